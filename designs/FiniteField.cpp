// The field's tables, built once from polynomial arithmetic over GF(p).
#include "designs/FiniteField.h"

#include <stdexcept>

namespace {

using Poly = std::vector<int>;  // coefficients, lowest first

Poly Digits(int value, int p, int k)
{
    Poly digits(static_cast<std::size_t>(k), 0);
    for (int i = 0; i < k; ++i, value /= p) digits[static_cast<std::size_t>(i)] = value % p;
    return digits;
}

int FromDigits(const Poly& digits, int p)
{
    int value = 0;
    for (std::size_t i = digits.size(); i-- > 0;) value = value * p + digits[i];
    return value;
}

// The remainder of a modulo the monic polynomial m.
Poly Reduce(Poly a, const Poly& m, int p)
{
    const std::size_t degree = m.size() - 1;
    for (std::size_t i = a.size(); i-- > degree;) {
        const int c = a[i];
        if (c == 0) continue;
        for (std::size_t j = 0; j <= degree; ++j) a[i - degree + j] = ((a[i - degree + j] - c * m[j]) % p + p) % p;
    }
    a.resize(degree);
    return a;
}

Poly Product(const Poly& a, const Poly& b, const Poly& m, int p)
{
    Poly product(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) product[i + j] = (product[i + j] + a[i] * b[j]) % p;
    }
    return Reduce(product, m, p);
}

// The monic polynomial of the degree whose lower coefficients are the digits of tail in base p.
Poly Monic(int degree, int tail, int p)
{
    Poly m = Digits(tail, p, degree);
    m.push_back(1);
    return m;
}

bool HasFactor(const Poly& m, int p)
{
    const int k = static_cast<int>(m.size()) - 1;
    for (int degree = 1; 2 * degree <= k; ++degree) {
        int count = 1;
        for (int i = 0; i < degree; ++i) count *= p;
        for (int tail = 0; tail < count; ++tail) {
            const Poly rest = Reduce(m, Monic(degree, tail, p), p);
            bool zero = true;
            for (const int c : rest) zero = zero && c == 0;
            if (zero) return true;
        }
    }
    return false;
}

// The first monic polynomial of degree k that no monic polynomial of lower degree divides.
Poly Irreducible(int p, int k)
{
    if (k == 1) return {0, 1};
    for (int tail = 0;; ++tail) {
        const Poly m = Monic(k, tail, p);
        if (m[0] != 0 && !HasFactor(m, p)) return m;
    }
}

}  // namespace

std::optional<std::pair<int, int>> PrimePower(int q)
{
    if (q < 2) return std::nullopt;
    int p = 2;
    while (q % p != 0) ++p;
    int k = 0;
    for (int rest = q; rest > 1; rest /= p, ++k) {
        if (rest % p != 0) return std::nullopt;
    }
    return std::pair{p, k};
}

FiniteField::FiniteField(int q)
{
    const auto power = PrimePower(q);
    if (!power) throw std::invalid_argument("GF(q) needs a prime power q");
    p_ = power->first;
    k_ = power->second;
    q_ = q;
    const Poly modulus = Irreducible(p_, k_);
    const std::size_t cells = static_cast<std::size_t>(q_) * static_cast<std::size_t>(q_);
    add_.assign(cells, 0);
    mul_.assign(cells, 0);
    for (int a = 0; a < q_; ++a) {
        const Poly x = Digits(a, p_, k_);
        for (int b = 0; b < q_; ++b) {
            Poly sum = Digits(b, p_, k_);
            for (std::size_t i = 0; i < sum.size(); ++i) sum[i] = (sum[i] + x[i]) % p_;
            add_[At(a, b)] = FromDigits(sum, p_);
            mul_[At(a, b)] = FromDigits(Product(x, Digits(b, p_, k_), modulus, p_), p_);
        }
    }
    negative_.assign(static_cast<std::size_t>(q_), 0);
    inverse_.assign(static_cast<std::size_t>(q_), 0);
    for (int a = 0; a < q_; ++a) {
        for (int b = 0; b < q_; ++b) {
            if (Add(a, b) == 0) negative_[static_cast<std::size_t>(a)] = b;
            if (Multiply(a, b) == 1) inverse_[static_cast<std::size_t>(a)] = b;
        }
    }
    // The first element of multiplicative order q - 1.
    for (primitive_ = 1; q_ > 2; ++primitive_) {
        int order = 1;
        for (int x = primitive_; x != 1; x = Multiply(x, primitive_)) ++order;
        if (order == q_ - 1) break;
    }
    powers_.assign(static_cast<std::size_t>(q_ - 1), 1);
    log_.assign(static_cast<std::size_t>(q_), 0);
    for (int e = 1; e < q_ - 1; ++e)
        powers_[static_cast<std::size_t>(e)] = Multiply(powers_[static_cast<std::size_t>(e - 1)], primitive_);
    for (int e = 0; e < q_ - 1; ++e) log_[static_cast<std::size_t>(powers_[static_cast<std::size_t>(e)])] = e;
}
