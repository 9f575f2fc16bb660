// The combination enumerator: set-up with its selection count, and the two lexicographic steps.
#include "combinatorics/Combo.h"

TComboSet ComboSet;

std::int64_t Factorial(std::uint16_t n)
{
    // Unsigned, so that arguments above 20 wrap instead of overflowing a signed integer.
    std::uint64_t product = 1;
    for (std::uint64_t k = 2; k <= n; ++k) product *= k;
    return static_cast<std::int64_t>(product);
}

void TComboSet::Setup(std::uint16_t r, std::uint16_t n, std::uint8_t kind)
{
    ItemCount = n > MaxPositions ? static_cast<std::uint16_t>(MaxPositions) : n;
    PickCount = r > ItemCount ? ItemCount : r;
    Kind = kind;
    exhausted_ = false;
    for (int i = 1; i <= PickCount; ++i) {
        Selected[i] = static_cast<std::uint8_t>(i);
        PlaceCount[i] = 0;
    }
    // The selection just before the first one, so that the first GetNext yields 1, 2, ..., r.
    if (PickCount > 0) Selected[PickCount] = static_cast<std::uint8_t>(PickCount - 1);

    SelectionCount = Factorial(ItemCount) / Factorial(static_cast<std::uint16_t>(ItemCount - PickCount));
    if (Kind == Combinations) {
        const long double quotient =
            static_cast<long double>(SelectionCount) / static_cast<long double>(Factorial(PickCount));
        SelectionCount = static_cast<std::int64_t>(quotient);
    }
}

bool TComboSet::GetNext()
{
    if (exhausted_) return false;
    exhausted_ = !(Kind == Combinations ? NextCombination() : NextPermutation());
    return !exhausted_;
}

bool TComboSet::NextCombination()
{
    const int n = ItemCount;
    const int r = PickCount;
    int i = r;
    while (i > 0) {
        int v = Selected[i] + 1;
        while (i <= r && v <= n) {
            Selected[i] = static_cast<std::uint8_t>(v);
            ++i;
            if (i <= r) v = Selected[i - 1] + 1;
        }
        if (v <= n) return true;
        --i;  // the refill ran past n: grow the position before the one that failed
    }
    return false;
}

bool TComboSet::NextPermutation()
{
    const int n = ItemCount;
    const int r = PickCount;
    int i = r;
    while (i > 0) {
        // A position that has held every value still free for it fails without scanning.
        int v = PlaceCount[i] > n - i ? n + 1 : Selected[i] + 1;
        while (i <= r && v <= n) {
            bool taken = false;
            for (int j = 1; j < i && !taken; ++j) taken = Selected[j] == v;
            if (taken) {
                ++v;
                continue;
            }
            Selected[i] = static_cast<std::uint8_t>(v);
            ++PlaceCount[i];
            ++i;
            if (i <= r) v = 1;
        }
        if (v <= n) return true;
        Selected[i] = 0;
        PlaceCount[i] = 0;
        --i;
    }
    return false;
}
