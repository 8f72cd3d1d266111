// Console listings of vectors and matrices in fixed-width fields, matrices in strips of at
// most five columns.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/Console.h"
#include "base/Fields.h"
#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

// Cuts trailing blanks and keeps leading ones. The result is a view into the caller's text, and an
// all-blank title becomes empty.
std::string_view trimmed(std::string_view title) {
    const auto last = title.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : title.substr(0, last + 1);
}

void line(std::string_view text) { base::console::write_line(text); }

// A double that is a whole number inside the 32-bit range; anything else must not be cast.
bool whole_int32(double v) { return v == std::trunc(v) && v >= -2147483648.0 && v <= 2147483647.0; }

// A whole number takes 8 places and 6 blanks, matching the 14 of the other form and of the column
// headings, so the strips line up.
std::string matrix_cell(double v) {
    if (whole_int32(v)) return base::fmt_F(v, 8, 0) + "      ";
    return base::fmt_G(v, 14, 6);
}

}  // namespace

// A vector shorter than n prints nothing at all, while n <= 0 still prints the heading.
void PRINT_INT_VECTOR(int n, std::span<const int> A, std::string_view TITLE) {
    if (n > 0 && A.size() < static_cast<std::size_t>(n)) return;
    const std::string_view title = trimmed(TITLE);
    // A blank title is dropped together with its leading blank line, unlike in the listings of
    // reals below, which print the title line even when it is empty.
    if (!title.empty()) {
        line(" ");
        line(title);
    }
    line(" ");
    for (int i = 1; i <= n; ++i)
        line("  " + base::fmt_I(i, 8) + ":  " +
             base::fmt_I(A[static_cast<std::size_t>(i - 1)], 12));
}

void PRINT_REAL_VECTOR(int n, std::span<const double> A, std::string_view TITLE) {
    if (n > 0 && A.size() < static_cast<std::size_t>(n)) return;
    line("");
    line(trimmed(TITLE));
    line("");
    for (int i = 1; i <= n; ++i)
        line("  " + base::fmt_I(i, 8) + "  " +
             base::fmt_G(A[static_cast<std::size_t>(i - 1)], 16, 8));
}

// One format is chosen for the whole listing from both vectors: a single 4.5 among whole numbers
// moves every value to six decimals.
void PRINT_REAL_VECTOR_PAIR(int n, std::span<const double> A1, std::span<const double> A2,
                            std::string_view TITLE) {
    // A negative n would otherwise turn into a huge unsigned count.
    const auto un = static_cast<std::size_t>(std::max(n, 0));
    if (A1.size() < un || A2.size() < un) return;
    line("");
    line(trimmed(TITLE));
    line("");
    bool all_integer = true, all_small = true;
    for (std::size_t i = 0; i < un; ++i) {
        for (const double v : {A1[i], A2[i]}) {
            if (v != std::trunc(v)) all_integer = false;
            // Written as a negation so that NaN counts as not small.
            if (!(std::fabs(v) < 1.0e6)) all_small = false;
        }
    }
    for (std::size_t i = 0; i < un; ++i) {
        std::string text = base::fmt_I(static_cast<long long>(i + 1), 8);
        for (const double v : {A1[i], A2[i]}) {
            if (all_integer)
                text += whole_int32(v) ? base::fmt_I(static_cast<int>(v), 8) : "********";
            else if (all_small)
                text += base::fmt_F(v, 14, 6);
            else
                text += base::fmt_G(v, 14, 6);
        }
        line(text);
    }
}

// A is always the full m by n array, and the requested ranges are clipped to it. Columns 1 to 12
// print as strips 1-5, 6-10 and 11-12. The title appears even when no column is left.
void PRINT_REAL_MATRIX_PART(int m, int n, std::span<const double> A, int ILO, int JLO, int IHI,
                            int JHI, std::string_view TITLE) {
    if (m > 0 && n > 0 && A.size() < detail::extent(m, n)) return;
    line("");
    line(trimmed(TITLE));
    const int first_col = std::max(JLO, 1);
    const int last_col = std::min(JHI, n);
    const int first_row = std::max(ILO, 1);
    const int last_row = std::min(IHI, m);
    if (first_col > last_col) return;
    // The leading dimension is the full row count m, not the number of rows printed.
    const detail::ColumnMajor<const double> a(A, std::max(m, 1));
    // Strips start every five columns; the guard keeps c + 5 within int.
    for (long long c = first_col; c <= last_col; c += 5) {
        const int start = static_cast<int>(c);
        const int end = static_cast<int>(std::min<long long>(c + 4, last_col));
        line("");
        std::string header = "  Col   ";
        for (int j = start; j <= end; ++j) header += base::fmt_I(j, 8) + "      ";
        line(header);
        line("  Row");
        line("");
        for (int i = first_row; i <= last_row; ++i) {
            std::string text = base::fmt_I(i, 5) + " ";
            for (int j = start; j <= end; ++j) text += matrix_cell(a(i, j));
            line(text);
        }
    }
}

void PRINT_REAL_MATRIX(int m, int n, std::span<const double> A, std::string_view TITLE) {
    PRINT_REAL_MATRIX_PART(m, n, A, 1, 1, m, n, TITLE);
}

}  // namespace Eigen_Tools
