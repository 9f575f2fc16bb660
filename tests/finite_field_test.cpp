// The finite fields obey the field laws, and their primitive elements and logarithms agree.
#include <gtest/gtest.h>

#include <set>

#include "designs/FiniteField.h"

namespace {

TEST(FiniteField, PrimePowersAreRecognised)
{
    EXPECT_EQ(PrimePower(9), (std::pair{3, 2}));
    EXPECT_EQ(PrimePower(64), (std::pair{2, 6}));
    EXPECT_EQ(PrimePower(61), (std::pair{61, 1}));
    for (const int q : {0, 1, 6, 10, 12, 100}) EXPECT_FALSE(PrimePower(q).has_value()) << q;
}

TEST(FiniteField, EveryFieldUpToOrder81ObeysTheFieldLaws)
{
    for (int q = 2; q <= 81; ++q) {
        if (!PrimePower(q)) continue;
        const FiniteField f(q);
        ASSERT_EQ(f.Order(), q);
        for (int a = 0; a < q; ++a) {
            EXPECT_EQ(f.Add(a, 0), a);
            EXPECT_EQ(f.Multiply(a, 1), a);
            EXPECT_EQ(f.Add(a, f.Negate(a)), 0);
            if (a != 0) {
                EXPECT_EQ(f.Multiply(a, f.Inverse(a)), 1) << q << ": " << a;
            }
            for (int b = 0; b < q; ++b) {
                EXPECT_EQ(f.Add(a, b), f.Add(b, a));
                EXPECT_EQ(f.Multiply(a, b), f.Multiply(b, a));
                if (a != 0 && b != 0) {
                    EXPECT_NE(f.Multiply(a, b), 0) << q << ": no zero divisors";
                }
                // Associativity and distributivity over a sample of third elements.
                for (int c = 0; c < q; c += 1 + q / 7) {
                    EXPECT_EQ(f.Add(f.Add(a, b), c), f.Add(a, f.Add(b, c)));
                    EXPECT_EQ(f.Multiply(f.Multiply(a, b), c), f.Multiply(a, f.Multiply(b, c)));
                    EXPECT_EQ(f.Multiply(a, f.Add(b, c)), f.Add(f.Multiply(a, b), f.Multiply(a, c)));
                }
            }
        }
        // The powers of the primitive element are every nonzero element once, and Log undoes Power.
        std::set<int> powers;
        for (int e = 0; e < q - 1; ++e) {
            powers.insert(f.Power(e));
            EXPECT_EQ(f.Log(f.Power(e)), e);
        }
        EXPECT_EQ(powers.size(), static_cast<std::size_t>(q - 1)) << q;
        EXPECT_EQ(powers.count(0), 0u);
    }
}

}  // namespace
