// A fixed set of node indices below 512 as eight machine words, for finding a step's candidates at once.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

class NodeSet {
public:
    static constexpr int Capacity = 512;
    static constexpr int WordCount = Capacity / 64;

    void Insert(int index) { words_[Word(index)] |= Bit(index); }
    bool Contains(int index) const { return (words_[Word(index)] & Bit(index)) != 0; }

    NodeSet operator&(const NodeSet& other) const
    {
        NodeSet result;
        for (int w = 0; w < WordCount; ++w) result.words_[w] = words_[w] & other.words_[w];
        return result;
    }

    std::uint64_t WordAt(int word) const { return words_[word]; }

    // The smallest member, or -1.
    int First() const
    {
        for (int w = 0; w < WordCount; ++w) {
            if (words_[w] != 0) return w * 64 + std::countr_zero(words_[w]);
        }
        return -1;
    }

    static int WordOf(int index) { return index >> 6; }

private:
    static std::size_t Word(int index) { return static_cast<std::size_t>(index >> 6); }
    static std::uint64_t Bit(int index) { return std::uint64_t{1} << (index & 63); }

    std::array<std::uint64_t, WordCount> words_{};
};
