/*
 * Prints conversion tables between the quantities that describe a point of reciprocal space. The
 * entry function matches the requested kind against a fixed table, which also supplies the column
 * heading, then takes the global value array of that kind and prints a row for each usable entry.
 * A row is worked out through s and d, and its fields must come in the order of the heading. The
 * wavelength flag selects the heading and the angle columns together, and the two angle kinds stop
 * early without it.
 */
#include "src/X_space.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace {

// Entries below this are skipped, which keeps zero out of the divisions by s, d and dstar;
// negative entries fail the same test.
constexpr float EPS = 0.001f;
constexpr float FOUR_PI = 12.566371f;
constexpr float PI = 3.1415927f;

// The single-precision functions, correctly rounded: evaluated in double and rounded once
// (the float versions of the C library are a unit in the last place off for some arguments,
// which shows in the printed digits).
float sin_f(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float atan_f(float x) { return static_cast<float>(std::atan(static_cast<double>(x))); }

enum class Kind { stl, dhkl, dstar, qhkl, theta, two_theta };

// The headings name the columns in the order in which row_of writes them, so a change of order
// there needs the same change here.
struct KindText {
    Kind kind;
    std::string_view text;
    std::string_view header_with_angles;
    std::string_view header_without_angles;  // empty for the angle kinds, which need a wavelength
};

// In the order in which the argument is compared with them.
constexpr KindText KINDS[] = {
    {Kind::stl, "STL",
     "       STL(A-1)         Q(A-1)           d(A)     dstar(A-1)     theta(deg)   2theta(deg)",
     "       STL(A-1)         Q(A-1)           d(A)     dstar(A-1)"},
    {Kind::dhkl, "DHKL",
     "           d(A)     dstar(A-1)       STL(A-1)         Q(A-1)     theta(deg)    2theta(deg)",
     "           d(A)     dstar(A-1)       STL(A-1)         Q(A-1)"},
    {Kind::dstar, "DSTAR",
     "        d*(A-1)           d(A)       STL(A-1)         Q(A-1)     theta(deg)    2theta(deg)",
     "        d*(A-1)           d(A)       STL(A-1)         Q(A-1)"},
    {Kind::qhkl, "QHKL",
     "         Q(A-1)           d(A)     dstar(A-1)       STL(A-1)     theta(deg)    2theta(deg)",
     "         Q(A-1)           d(A)     dstar(A-1)       STL(A-1)"},
    {Kind::theta, "THETA", "     Theta(deg)           d(A)     dstar(A-1)         Q(A-1)       STL(A-1)", ""},
    {Kind::two_theta, "2THETA", "    2Theta(deg)           d(A)     dstar(A-1)         Q(A-1)       STL(A-1)", ""},
};

// Refers to the global array without copying it; count is the global counter as it stands, and the
// caller caps it.
struct Values {
    const MATH_MODULE::OneBased<float, 100>& value;
    int count;
};

Values values_of(Kind kind) {
    using namespace GLOBAL_VARIABLES;
    switch (kind) {
        case Kind::stl: return {STL_VALUE, NB_STL_VALUE};
        case Kind::dhkl: return {DHKL_VALUE, NB_DHKL_VALUE};
        case Kind::dstar: return {DSTAR_VALUE, NB_DSTAR_VALUE};
        case Kind::qhkl: return {QHKL_VALUE, NB_QHKL_VALUE};
        case Kind::theta: return {THETA_VALUE, NB_THETA_VALUE};
        // Leaves the switch for the final return, so that every path returns a value.
        case Kind::two_theta: break;
    }
    return {TWO_THETA_VALUE, NB_TWO_THETA_VALUE};
}

void add_field(std::string& row, float v) { row += base::fmt_F(v, 15, 5); }

// theta and 2theta of the d-spacing at the wavelength, or "?" twice where it cannot diffract.
void add_angle_fields(std::string& row, float d, float lambda) {
    // By Bragg's law, lambda = 2 d sin(theta), this is sin(theta).
    const float sigma = lambda / (2.0f * d);
    // The negated test also sends a NaN to the question marks; a sigma of exactly 1 would make the
    // square root below a zero divisor.
    if (!(sigma * sigma < 1.0f)) {
        // Fourteen blanks and the mark fill the same 15 characters as a number from add_field.
        row += std::string(14, ' ') + "?";
        row += std::string(14, ' ') + "?";
        return;
    }
    // Arcsine written as an arctangent: lambda 1.5 and d 1.5 give sigma 0.5, then 0.5 / 0.86603 =
    // 0.57735, so theta is 30 and 2theta 60.
    const float theta = atan_f(sigma / std::sqrt(1.0f - sigma * sigma)) * 180.0f / PI;
    add_field(row, theta);
    add_field(row, 2.0f * theta);
}

// The row of one given value x.
std::string row_of(Kind kind, float x, bool with_angles, float lambda) {
    std::string row;
    float s = 0.0f, q = 0.0f, d = 0.0f, dstar = 0.0f;
    switch (kind) {
        // An s of 0.25 gives q = 3.14159, d = 2 and dstar = 0.5.
        case Kind::stl:
            s = x;
            q = FOUR_PI * s;
            d = 1.0f / (2.0f * s);
            dstar = 1.0f / d;
            for (float v : {s, q, d, dstar}) add_field(row, v);
            break;
        case Kind::dhkl:
            d = x;
            s = 1.0f / (2.0f * d);
            q = FOUR_PI * s;
            dstar = 1.0f / d;
            for (float v : {d, dstar, s, q}) add_field(row, v);
            break;
        case Kind::dstar:
            dstar = x;
            d = 1.0f / dstar;
            s = 1.0f / (2.0f * d);
            q = FOUR_PI * s;
            for (float v : {dstar, d, s, q}) add_field(row, v);
            break;
        case Kind::qhkl:
            q = x;
            s = q / FOUR_PI;
            d = 1.0f / (2.0f * s);
            dstar = 1.0f / d;
            for (float v : {q, d, dstar, s}) add_field(row, v);
            break;
        case Kind::theta:
        case Kind::two_theta: {
            // Both angle kinds work on theta in degrees: 2THETA 60 at lambda 1.5 becomes theta 30,
            // s = 0.5 / 1.5 = 0.33333 and d = 1.5.
            const float theta = kind == Kind::theta ? x : x / 2.0f;
            s = sin_f(theta * PI / 180.0f) / lambda;
            d = 1.0f / (2.0f * s);
            dstar = 1.0f / d;
            q = FOUR_PI * s;
            // The first field is x as given, so a 2theta is shown unhalved; the early return skips
            // the angle columns, which these headings do not have.
            for (float v : {x, d, dstar, q, s}) add_field(row, v);
            return row;
        }
    }
    // For the four kinds that reach this point lambda matters only here, so without a wavelength
    // its value is never used.
    if (with_angles) add_angle_fields(row, d, lambda);
    return row;
}

}  // namespace

void X_SPACE_CALCULATION(std::string_view kind) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "X_space_calculation (" + base::trim(kind) + ")");
    const KindText* chosen = nullptr;
    for (const KindText& k : KINDS) {
        if (base::equal_trim(kind, k.text)) {
            chosen = &k;
            break;
        }
    }
    if (chosen == nullptr) return;
    const bool angle_kind = chosen->kind == Kind::theta || chosen->kind == Kind::two_theta;
    // Tested before any heading is printed, because row_of divides by the wavelength for these
    // kinds and their second heading is empty.
    if (angle_kind && !KEYWORD_WAVE) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  !! WAVE keyword is a mandatory keyword !!");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    if (chosen->kind == Kind::stl) IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(KEYWORD_WAVE ? chosen->header_with_angles : chosen->header_without_angles);
    IO_MODULE::WRITE_INFO("");
    const Values values = values_of(chosen->kind);
    // The counter is capped at the array size, 100, so the loop cannot index past the last slot.
    const int count = std::min(values.count, values.value.size());
    for (int i = 1; i <= count; ++i) {
        const float x = values.value(i);
        // The cutoff applies to theta: a 2THETA of 0.0015 is tested as 0.00075 and skipped.
        const float tested = chosen->kind == Kind::two_theta ? x / 2.0f : x;
        if (tested < EPS) continue;
        // The row goes through the shared global message text, which still holds the last printed
        // row afterwards.
        MESSAGE_TEXT = row_of(chosen->kind, x, KEYWORD_WAVE, WAVELENGTH);
        IO_MODULE::WRITE_INFO(base::trim_view(MESSAGE_TEXT));
    }
    IO_MODULE::WRITE_INFO("");
}
