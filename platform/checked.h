// Checked integers: range-limited values and overflow-checked 32-bit arithmetic, with the run-time errors they raise.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace plat {

// Base of the run-time errors that the application's default error report shows. what() is UTF-8.
class ERunError : public std::exception {
public:
    explicit ERunError(const char* text) : text_(text) {}
    const char* what() const noexcept override { return text_; }

private:
    const char* text_;
};

class ERangeError : public ERunError {
public:
    ERangeError() : ERunError("範囲チェックエラー") {}
};

class EIntOverflow : public ERunError {
public:
    EIntOverflow() : ERunError("整数のオーバーフロー") {}
};

// Throws ERangeError unless lo <= v <= hi; returns v.
constexpr long long CheckRange(long long v, long long lo, long long hi)
{
    if (v < lo || v > hi)
        throw ERangeError();
    return v;
}

// Signed 32-bit arithmetic that raises EIntOverflow instead of wrapping.
inline std::int32_t CheckedAdd(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

inline std::int32_t CheckedSub(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

inline std::int32_t CheckedMul(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

// An integer variable that only ever holds a value in Lo..Hi, stored as Rep.
// Every assignment, construction from a value and step is checked; reading it gives a plain int.
// A default-constructed one is zero, like static storage before its first assignment, even where 0 is
// outside the range (a mark count before the first deal).
template <int Lo, int Hi, typename Rep = int>
class Ranged {
    static_assert(Lo <= Hi);

public:
    static constexpr int Min = Lo;
    static constexpr int Max = Hi;

    constexpr Ranged() = default;
    constexpr Ranged(long long v) : v_(static_cast<Rep>(CheckRange(v, Lo, Hi))) {}  // NOLINT: implicit on purpose

    constexpr operator int() const { return v_; }  // NOLINT: reads like the plain integer it stands for

    constexpr Ranged& operator++() { return *this = v_ + 1; }
    constexpr Ranged& operator--() { return *this = v_ - 1; }

private:
    Rep v_ = 0;
};

// A fixed array whose indices run from Lo to Hi and are checked on every access.
template <typename T, int Lo, int Hi>
class RangedArray {
public:
    constexpr T& operator[](long long i) { return items_[CheckRange(i, Lo, Hi) - Lo]; }
    constexpr const T& operator[](long long i) const { return items_[CheckRange(i, Lo, Hi) - Lo]; }

private:
    std::array<T, static_cast<std::size_t>(Hi - Lo + 1)> items_{};
};

}  // namespace plat
