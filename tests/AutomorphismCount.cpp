// The backtracking count of automorphisms used to check the classifier's group orders.
#include "tests/AutomorphismCount.h"

#include <array>

namespace {

constexpr int N = schoolgirls::Girls;

class Counter {
public:
    Counter(const Schedule& schedule, bool keepDays) : keepDays_(keepDays)
    {
        for (int t = 0; t < schoolgirls::Triples; ++t) {
            const auto& triple = schedule.triples[static_cast<std::size_t>(t)];
            for (int a = 0; a < 3; ++a) {
                for (int b = 0; b < 3; ++b) {
                    if (a == b) continue;
                    third_[triple[a]][triple[b]] = triple[3 - a - b];
                    day_[triple[a]][triple[b]] = t / schoolgirls::TriplesPerDay;
                }
            }
        }
        image_.fill(-1);
        preimage_.fill(-1);
        dayImage_.fill(-1);
        dayPreimage_.fill(-1);
    }

    std::uint64_t Count() { return Extend(); }

private:
    std::uint64_t Extend()
    {
        int girl = 0;
        while (girl < N && image_[girl] >= 0) ++girl;
        if (girl == N) return 1;
        std::uint64_t count = 0;
        for (int target = 0; target < N; ++target) {
            if (preimage_[target] >= 0) continue;
            const auto saved = Save();
            if (Assign(girl, target)) count += Extend();
            Restore(saved);
        }
        return count;
    }

    // Maps girl to target and follows what that forces; false on a contradiction.
    bool Assign(int girl, int target)
    {
        std::array<std::pair<int, int>, N * N> queue{};
        int head = 0, tail = 0;
        queue[tail++] = {girl, target};
        while (head < tail) {
            const auto [g, h] = queue[head++];
            if (image_[g] == h) continue;
            if (image_[g] >= 0 || preimage_[h] >= 0) return false;
            image_[g] = h;
            preimage_[h] = g;
            for (int other = 0; other < N; ++other) {
                if (other == g || image_[other] < 0) continue;
                const int otherImage = image_[other];
                if (keepDays_ && !MapDay(day_[g][other], day_[h][otherImage])) return false;
                queue[tail++] = {third_[g][other], third_[h][otherImage]};
                if (tail == static_cast<int>(queue.size())) return false;
            }
        }
        return true;
    }

    bool MapDay(int from, int to)
    {
        if (dayImage_[from] == to) return true;
        if (dayImage_[from] >= 0 || dayPreimage_[to] >= 0) return false;
        dayImage_[from] = to;
        dayPreimage_[to] = from;
        return true;
    }

    struct State {
        std::array<int, N> image, preimage;
        std::array<int, schoolgirls::Days> dayImage, dayPreimage;
    };
    State Save() const { return {image_, preimage_, dayImage_, dayPreimage_}; }
    void Restore(const State& s)
    {
        image_ = s.image;
        preimage_ = s.preimage;
        dayImage_ = s.dayImage;
        dayPreimage_ = s.dayPreimage;
    }

    bool keepDays_;
    std::array<std::array<int, N>, N> third_{};
    std::array<std::array<int, N>, N> day_{};
    std::array<int, N> image_{}, preimage_{};
    std::array<int, schoolgirls::Days> dayImage_{}, dayPreimage_{};
};

}  // namespace

std::uint64_t CountAutomorphisms(const Schedule& schedule, bool keepDays)
{
    return Counter(schedule, keepDays).Count();
}
