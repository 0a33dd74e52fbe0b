#pragma once

#include <cfloat>
#include <cmath>
#include <concepts>

#include "engine/EngineError.h"

namespace cablesel {

[[noreturn]] void raiseDivisionByZero();
[[noreturn]] void raiseInvalidOperation();
[[noreturn]] void raiseOverflow();

// A value inside one formula, carried with a 64-bit mantissa (x87 long
// double). A formula of the method combines at most six finite doubles
// (below 2^1024 and, unless zero, at least 2^-1074), while a long double only
// overflows beyond 2^16384 and underflows below 2^-16445: within a formula,
// sums, differences, products and quotients can neither overflow nor turn a
// non-zero divisor into zero, so they need no check. The faults arise only
// where they are checked: a division by zero, a square root or arc cosine
// outside its domain, and the store of the result into a double. Constants
// written in a formula must be long double literals (9.8L); doubles enter as
// table values and fields.
class Ext {
public:
    template <typename T>
    requires std::floating_point<T> || std::integral<T>
    constexpr Ext(T x) : v_(static_cast<long double>(x)) {}

    long double raw() const { return v_; }

    // The formula's result as stored between formulas. Not-a-number cannot
    // arise from finite operands by the above; it is caught here all the same.
    double stored() const {
        const double d = static_cast<double>(v_);
        if (!std::isfinite(d)) [[unlikely]] {
            if (std::isnan(d)) raiseInvalidOperation();
            raiseOverflow();
        }
        return d;
    }

    friend Ext operator+(Ext a, Ext b) { return Ext(a.v_ + b.v_); }
    friend Ext operator-(Ext a, Ext b) { return Ext(a.v_ - b.v_); }
    friend Ext operator*(Ext a, Ext b) { return Ext(a.v_ * b.v_); }
    friend Ext operator/(Ext a, Ext b) {
        if (b.v_ == 0) [[unlikely]] {
            if (a.v_ == 0) raiseInvalidOperation();
            raiseDivisionByZero();
        }
        return Ext(a.v_ / b.v_);
    }
    friend Ext operator-(Ext a) { return Ext(-a.v_); }

    friend bool operator<(Ext a, Ext b) { return a.v_ < b.v_; }
    friend bool operator>(Ext a, Ext b) { return a.v_ > b.v_; }
    friend bool operator<=(Ext a, Ext b) { return a.v_ <= b.v_; }
    friend bool operator>=(Ext a, Ext b) { return a.v_ >= b.v_; }
    friend bool operator==(Ext a, Ext b) { return a.v_ == b.v_; }

private:
    long double v_;
};

inline Ext squareRoot(Ext x) {
    if (x.raw() < 0) raiseInvalidOperation();
    return Ext(std::sqrt(x.raw()));
}

inline Ext cosine(Ext x) { return Ext(std::cos(x.raw())); }

inline Ext arcCosine(Ext x) {
    if (x.raw() < -1 || x.raw() > 1) raiseInvalidOperation();
    return Ext(std::acos(x.raw()));
}

// |x| raised to the power one third, with the sign of x: the double cube
// root refined by one Newton step in long double. As accurate as cbrtl
// (within one unit in the last place of the 64-bit mantissa) at a fraction
// of its cost. Taken in two halves, so that the double roots of several
// arguments can be taken one after another before any of them is refined:
// doubleCubeRoot gives the cube root of x rounded to a double (0 where there
// is none to start from: x zero, or beyond the range of a double), and
// refinedCubeRoot the result.
inline double doubleCubeRoot(double xRounded) { return std::isnormal(xRounded) ? std::cbrt(xRounded) : 0; }

inline Ext refinedCubeRoot(Ext x, double doubleRoot) {
    const long double a = x.raw();
    if (doubleRoot == 0) return Ext(std::cbrt(a));
    const long double y = doubleRoot;
    return Ext(y - (y * y * y - a) / (3 * y * y));
}

inline Ext realCubeRootExt(Ext x) { return refinedCubeRoot(x, doubleCubeRoot(static_cast<double>(x.raw()))); }

}  // namespace cablesel
