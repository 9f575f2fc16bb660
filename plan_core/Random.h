// Draws that every standard library makes alike: std::uniform_int_distribution and std::shuffle are
// each library's own, so that one seed would give one plan from the command and another from the
// page's WebAssembly. The engine, std::mt19937_64, is the same everywhere.
#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <utility>

using RandomEngine = std::mt19937_64;

// A whole number from low to high, each as likely: the engine's draws past the last whole multiple
// of the range are drawn again.
template <typename Int>
Int UniformIn(RandomEngine& engine, Int low, Int high)
{
    const std::uint64_t range = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1;
    if (range == 0) return static_cast<Int>(engine());  // the whole range of the engine
    const std::uint64_t limit = RandomEngine::max() - RandomEngine::max() % range;
    std::uint64_t draw = engine();
    while (draw >= limit) draw = engine();
    return static_cast<Int>(static_cast<std::uint64_t>(low) + draw % range);
}

// UniformIn as std::uniform_int_distribution is called: the bounds once, a draw at each call.
template <typename Int>
class Uniform {
public:
    Uniform(Int low, Int high) : low_(low), high_(high) {}
    Int operator()(RandomEngine& engine) const { return UniformIn(engine, low_, high_); }

private:
    Int low_, high_;
};

// The elements in an order each as likely, by Fisher and Yates's exchanges from the back.
template <typename Iterator>
void Shuffled(Iterator first, Iterator last, RandomEngine& engine)
{
    using Difference = typename std::iterator_traits<Iterator>::difference_type;
    for (Difference i = last - first - 1; i > 0; --i) {
        using std::swap;
        swap(first[i], first[UniformIn<Difference>(engine, 0, i)]);
    }
}
