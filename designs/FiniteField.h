// Arithmetic in the finite field GF(p^k), by tables: the one home of field arithmetic for every
// construction that works over a field.
#pragma once

#include <optional>
#include <utility>
#include <vector>

// Whether q is a prime power p^k: p and k, or nothing.
std::optional<std::pair<int, int>> PrimePower(int q);

// GF(p^k) for a prime p. Its elements are 0 .. q - 1: the polynomials over GF(p) of degree below k,
// digit i in base p the coefficient of x^i, so that for k = 1 they are the integers modulo p and 0
// and 1 are the field's zero and one. Multiplication is modulo the first monic irreducible
// polynomial of degree k. Tables of q * q entries: meant for q up to a few thousand.
class FiniteField {
public:
    explicit FiniteField(int q);  // q a prime power

    int Order() const { return q_; }
    int Characteristic() const { return p_; }
    int Add(int a, int b) const { return add_[At(a, b)]; }
    int Multiply(int a, int b) const { return mul_[At(a, b)]; }
    int Negate(int a) const { return negative_[static_cast<std::size_t>(a)]; }
    int Subtract(int a, int b) const { return Add(a, Negate(b)); }
    int Inverse(int a) const { return inverse_[static_cast<std::size_t>(a)]; }  // a nonzero
    // The first element whose powers are every nonzero element.
    int Primitive() const { return primitive_; }
    // primitive^e, for any e >= 0.
    int Power(int e) const { return powers_[static_cast<std::size_t>(e % (q_ - 1))]; }
    // The e in [0, q - 1) with primitive^e = a, for a nonzero.
    int Log(int a) const { return log_[static_cast<std::size_t>(a)]; }

private:
    std::size_t At(int a, int b) const
    {
        return static_cast<std::size_t>(a) * static_cast<std::size_t>(q_) + static_cast<std::size_t>(b);
    }

    int p_ = 0, k_ = 0, q_ = 1;
    std::vector<int> add_, mul_, negative_, inverse_, powers_, log_;
    int primitive_ = 1;
};
