// A list of references to records that it does not own: clearing it or removing an entry frees nothing.
#pragma once

#include <algorithm>
#include <memory>

namespace platform {

template <class Record>
class TObjectList {
public:
    int Count() const { return count_; }
    Record* Items(int index) const { return items_[index]; }

    void Add(Record* record)
    {
        if (count_ == capacity_) Grow();
        items_[count_++] = record;
    }
    void RemoveLast() { --count_; }
    void Clear() { count_ = 0; }

    // Room for this many entries, so that adding up to that count never allocates.
    void Reserve(int capacity)
    {
        if (capacity > capacity_) Reallocate(capacity);
    }

private:
    // Kept out of line so that Add stays small enough to be inlined where it is hot.
    [[gnu::noinline]] void Grow() { Reallocate(std::max(8, capacity_ * 2)); }
    void Reallocate(int capacity)
    {
        auto items = std::make_unique<Record*[]>(static_cast<std::size_t>(capacity));
        std::copy(items_.get(), items_.get() + count_, items.get());
        items_ = std::move(items);
        capacity_ = capacity;
    }

    std::unique_ptr<Record*[]> items_;
    int count_ = 0;
    int capacity_ = 0;
};

}  // namespace platform
