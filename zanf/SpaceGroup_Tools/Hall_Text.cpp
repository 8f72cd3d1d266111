// The check of a generator text and the text of a real operator.
#include <cmath>
#include <string>

#include "base/Round.h"
#include "base/Text.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Text_Tools.h"

namespace SpaceGroup_Tools {

namespace {

// Converts between operator text and 3x3 matrices in two separate paths. Check_Generator_Text
// splits the text at its commas, lets linear_part drop the constant of each component, reads the
// rest into matrix rows and tests the result for integer elements and a determinant of +1 or -1; a
// refusal shows both in ok and in the module's error state. Real_SymOp_To_Text goes the other way,
// term by term, and allows fractional coefficients.
bool has_variable(std::string_view s) { return s.find_first_of("xyz") != std::string_view::npos; }

// The linear part of one component: a constant written before or after the terms is dropped
// with its sign (a leading "1/2-x" keeps the minus sign of x).
std::string linear_part(std::string component) {
    // The length shows later whether the plus step cut anything; the minus step runs only if it
    // did not, so at most one constant is dropped. "1/2+x-y" becomes "x-y" and skips the minus
    // step.
    const std::size_t length = component.size();
    const std::size_t last_plus = component.rfind('+');
    if (last_plus != std::string::npos) {
        const std::size_t first_plus = component.find('+');
        if (!has_variable(std::string_view(component).substr(last_plus + 1)))
            component = component.substr(0, last_plus);
        else if (first_plus != 0 && !has_variable(std::string_view(component).substr(0, first_plus)))
            component = component.substr(first_plus + 1);
    }
    if (component.size() == length) {
        const std::size_t last_minus = component.rfind('-');
        if (last_minus != std::string::npos) {
            // The cut keeps the minus, which belongs to the term behind it: "1/2-x" gives "-x",
            // while "x-1/2" gives "x". A minus at position 0 does not count as the end of a
            // leading constant.
            const std::size_t first_minus = component.find('-');
            if (!has_variable(std::string_view(component).substr(last_minus + 1)))
                component = component.substr(0, last_minus);
            else if (first_minus != 0 && !has_variable(std::string_view(component).substr(0, first_minus)))
                component = component.substr(first_minus);
        }
    }
    return component;
}

}  // namespace

void Check_Generator_Text(std::string_view text, bool& ok, std::string* symbol) {
    ok = false;
    Clear_Sym_Error();
    const std::string_view trimmed = base::trim_view(text);
    const std::size_t first = trimmed.find(',');
    const std::size_t last = trimmed.rfind(',');
    std::string parts[3];
    if (first == std::string_view::npos) {
        parts[2] = std::string(trimmed);
    } else {
        parts[0] = std::string(trimmed.substr(0, first));
        // With a single comma, last - first - 1 would wrap round to the largest size_t and copy
        // everything after the comma into the middle part. That part is left empty instead: "x,z"
        // fills parts 0 and 2.
        parts[1] = first == last ? std::string() : std::string(trimmed.substr(first + 1, last - first - 1));
        parts[2] = std::string(trimmed.substr(last + 1));
    }
    Mat3 m{};
    for (int i = 0; i < 3; ++i) {
        // Lower case must come before linear_part, which would take an upper-case X for a
        // constant.
        const std::string component =
            linear_part(base::trim(Text_Tools::To_Lower_Case(Text_Tools::Remove_Blanks(parts[i]))));
        Vec3 row{};
        Text_Tools::Read_Linear_Expression(component, row, "xyz");
        m[i] = row;
    }
    float deviation = 0.0f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) deviation += std::fabs(m[i][j] - static_cast<float>(base::nint(m[i][j])));
    const float det = Vector3D_Tools::Determinant_3x3(m);
    const int d = base::nint(det);

    if (symbol) {
        // Determinant and trace fix the rotation type: "-x,-y,z" has 1 and -1, a twofold axis;
        // "x,y,-z" has -1 and 1, a mirror. With the constants dropped, screw axes and glide planes
        // cannot be told apart from these, hence the paired names.
        const int trace = base::nint(m[0][0] + m[1][1] + m[2][2]);
        std::string_view name;
        if (d == -1) {
            switch (trace) {
                case -3: name = "-1"; break;
                case -2: name = "-6"; break;
                case -1: name = "-4"; break;
                case 0: name = "-3"; break;
                case 1: name = "m or g"; break;
                default: break;
            }
        } else if (d == 1) {
            switch (trace) {
                case -1: name = "2 or 21"; break;
                case 0: name = "3 or 31/32"; break;
                case 1: name = "4 or 41,42..."; break;
                case 2: name = "6 or 61,62,..."; break;
                case 3: name = "1"; break;
                default: break;
            }
        }
        // Without a name the caller's text stays as it was.
        if (!name.empty()) *symbol = std::string(name);
        *symbol = base::trim(*symbol) + "  [undet. loc.]";
    }

    constexpr float tolerance = 0.0002f;
    // The integer test decides first: a coefficient of 1/2 stops here with a deviation of 0.5,
    // while "2x,y,z" passes and is refused below for its determinant of 2. Both tests use
    // unrounded values; d serves the naming only.
    if (deviation > tolerance) {
        Set_Sym_Error("The matrix corresponding to a generator has non-integer values!");
    } else if (std::fabs(std::fabs(det) - 1.0f) > tolerance) {
        Set_Sym_Error("The matrix corresponding to a generator has a determinant with absolute value different of 1.0");
    } else {
        ok = true;
    }
}

void Real_SymOp_To_Text(const Mat3& matrix, const Vec3& translation, std::string& text, std::size_t length) {
    static constexpr char Letters[3] = {'x', 'y', 'z'};
    std::string out;
    for (int i = 0; i < 3; ++i) {
        bool has_term = false;
        for (int j = 0; j < 3; ++j) {
            const float c = matrix[i][j];
            if (c == 0.0f) continue;
            std::string f;
            if (std::fabs(std::fabs(c) - 1.0f) <= 0.0002f) {
                // A unit coefficient is its sign alone; a leading "+" is not written.
                f = c < 0.0f ? "-" : (has_term ? "+" : "");
            } else {
                f = base::strip(Text_Tools::Real_To_Fraction_Text(c));
                if (!has_term && !f.empty() && f.front() == '+') f.erase(0, 1);
            }
            // The letter goes into the numerator: 1/2 gives x/2, 2/3 gives 2x/3, 11/12 gives
            // 11x/12; without a fraction it follows the coefficient (-x, 2x).
            const std::size_t slash = f.find('/');
            if (slash == std::string::npos) {
                f.push_back(Letters[j]);
            } else {
                // Starting at the first digit steps over a sign, so "-1/2" becomes "-x/2".
                const std::size_t digits = f.find_first_of("0123456789");
                if (digits != std::string::npos && f.substr(digits, slash - digits) == "1")
                    f[digits] = Letters[j];
                else
                    f.insert(slash, 1, Letters[j]);
            }
            out += f;
            has_term = true;
        }
        const float t = translation[i];
        // A zero translation is left out only behind a term; a row without terms still writes it,
        // so the component keeps a value. Behind a term the plus sign stays as the joint, as in
        // "x+1/2".
        if (!(std::fabs(t) <= 0.0002f && has_term)) {
            std::string f = base::strip(Text_Tools::Real_To_Fraction_Text(t));
            const float weight = std::fabs(matrix[i][0]) + std::fabs(matrix[i][1]) + std::fabs(matrix[i][2]);
            if (weight <= 0.0006f && !f.empty() && f.front() == '+') f.erase(0, 1);
            out += f;
        }
        if (i < 2) out.push_back(',');
    }
    std::string compact;
    for (char ch : out)
        if (ch != ' ') compact.push_back(ch);
    text = base::cut(compact, length);
}

}  // namespace SpaceGroup_Tools
