// Internal to zanf/Eigen_Tools: only its own files, tests and benchmarks include it.
// The 1-based column-major accessor that lets the routines read like their algorithms, and
// the one store into the module's error state.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <string_view>

namespace Eigen_Tools::detail {

// Element (i, j), both from 1, of an array stored by columns with leading dimension ld.
template <typename T>
class ColumnMajor {
public:
    ColumnMajor(std::span<T> data, int ld) : data_(data), ld_(static_cast<std::size_t>(ld)) {}
    T& operator()(int i, int j) const {
        return data_[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * ld_];
    }

private:
    std::span<T> data_;
    std::size_t ld_;
};

// A vector with indices from 1.
template <typename T>
class OneBased {
public:
    explicit OneBased(std::span<T> data) : data_(data) {}
    T& operator()(int i) const { return data_[static_cast<std::size_t>(i - 1)]; }

private:
    std::span<T> data_;
};

// Number of elements of a rows by columns array, for the extent checks.
inline std::size_t extent(int rows, int columns) {
    return static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
}

// True when every element is a finite number; the routines that refuse NaN and infinite
// input test their arrays with it on entry.
inline bool all_finite(std::span<const double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Sets the error flag and stores the literal, blank-padded (or cut) to 150 characters.
void set_eigen_error(std::string_view message);

// Double steps spent by the last HQR or HQR2 call of this thread, for the tests of the
// shift strategy.
inline thread_local int last_double_steps = 0;

}  // namespace Eigen_Tools::detail
