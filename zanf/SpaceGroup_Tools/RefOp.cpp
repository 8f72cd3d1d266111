// One symmetry operator written against the reference operations of m-3m and 6/mmm: its
// running number, element symbol, reference label, operator text and Seitz symbol, and for
// magnetic work a second line with the action on a moment and the phase.
//
// The tables were transcribed mechanically by a throw-away script; the moment texts are
// derived from the Jones texts at compile time, so the two cannot disagree.

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/SpaceGroup_Tools.h"

namespace SpaceGroup_Tools {

// Numbers 1-48: m-3m on cubic axes; 49-72: 6/mmm on hexagonal axes, in the order of the
// general positions of P m -3 m and P 6/m m m. Within each group the second half is the
// first half multiplied by the inversion.
constexpr std::array<std::string_view, 72> Reference_Jones_Texts = {
    "( x, y, z)",  // 1
    "(-x,-y, z)",  // 2
    "(-x, y,-z)",  // 3
    "( x,-y,-z)",  // 4
    "( z, x, y)",  // 5
    "( z,-x,-y)",  // 6
    "(-z,-x, y)",  // 7
    "(-z, x,-y)",  // 8
    "( y, z, x)",  // 9
    "(-y, z,-x)",  // 10
    "( y,-z,-x)",  // 11
    "(-y,-z, x)",  // 12
    "( y, x,-z)",  // 13
    "(-y,-x,-z)",  // 14
    "( y,-x, z)",  // 15
    "(-y, x, z)",  // 16
    "( x, z,-y)",  // 17
    "(-x, z, y)",  // 18
    "(-x,-z,-y)",  // 19
    "( x,-z, y)",  // 20
    "( z, y,-x)",  // 21
    "( z,-y, x)",  // 22
    "(-z, y, x)",  // 23
    "(-z,-y,-x)",  // 24
    "(-x,-y,-z)",  // 25
    "( x, y,-z)",  // 26
    "( x,-y, z)",  // 27
    "(-x, y, z)",  // 28
    "(-z,-x,-y)",  // 29
    "(-z, x, y)",  // 30
    "( z, x,-y)",  // 31
    "( z,-x, y)",  // 32
    "(-y,-z,-x)",  // 33
    "( y,-z, x)",  // 34
    "(-y, z, x)",  // 35
    "( y, z,-x)",  // 36
    "(-y,-x, z)",  // 37
    "( y, x, z)",  // 38
    "(-y, x,-z)",  // 39
    "( y,-x,-z)",  // 40
    "(-x,-z, y)",  // 41
    "( x,-z,-y)",  // 42
    "( x, z, y)",  // 43
    "(-x, z,-y)",  // 44
    "(-z,-y, x)",  // 45
    "(-z, y,-x)",  // 46
    "( z,-y,-x)",  // 47
    "( z, y, x)",  // 48
    "( x  ,   y, z)",  // 49
    "(  -y, x-y, z)",  // 50
    "(-x+y,-x  , z)",  // 51
    "(-x  ,  -y, z)",  // 52
    "(   y,-x+y, z)",  // 53
    "( x-y, x  , z)",  // 54
    "(   y, x  ,-z)",  // 55
    "( x-y,  -y,-z)",  // 56
    "(-x  ,-x+y,-z)",  // 57
    "(  -y,-x  ,-z)",  // 58
    "(-x+y,   y,-z)",  // 59
    "( x  , x-y,-z)",  // 60
    "(-x  ,  -y,-z)",  // 61
    "(   y,-x+y,-z)",  // 62
    "( x-y, x  ,-z)",  // 63
    "( x  ,   y,-z)",  // 64
    "(  -y, x-y,-z)",  // 65
    "(-x+y,-x  ,-z)",  // 66
    "(  -y,-x  , z)",  // 67
    "(-x+y,   y, z)",  // 68
    "( x  , x-y, z)",  // 69
    "(   y, x  , z)",  // 70
    "( x-y,  -y, z)",  // 71
    "(-x  ,-x+y, z)",  // 72
};

const std::array<std::string_view, 72> Reference_Element_Symbols = {
    "  1           ",  // 1
    "  2 ( 0, 0, z)",  // 2
    "  2 ( 0, y, 0)",  // 3
    "  2 ( x, 0, 0)",  // 4
    " 3+ ( x, x, x)",  // 5
    " 3+ (-x, x,-x)",  // 6
    " 3+ ( x,-x,-x)",  // 7
    " 3+ (-x,-x, x)",  // 8
    " 3- ( x, x, x)",  // 9
    " 3- ( x,-x,-x)",  // 10
    " 3- (-x,-x, x)",  // 11
    " 3- (-x, x,-x)",  // 12
    "  2 ( x, x, 0)",  // 13
    "  2 ( x,-x, 0)",  // 14
    " 4- ( 0, 0, z)",  // 15
    " 4+ ( 0, 0, z)",  // 16
    " 4- ( x, 0, 0)",  // 17
    "  2 ( 0, y, y)",  // 18
    "  2 ( 0, y,-y)",  // 19
    " 4+ ( x, 0, 0)",  // 20
    " 4+ ( 0, y, 0)",  // 21
    "  2 ( x, 0, x)",  // 22
    " 4- ( 0, y, 0)",  // 23
    "  2 (-x, 0, x)",  // 24
    " -1           ",  // 25
    "  m ( x, y, 0)",  // 26
    "  m ( x, 0, z)",  // 27
    "  m ( 0, y, z)",  // 28
    "-3+ ( x, x, x)",  // 29
    "-3+ (-x, x,-x)",  // 30
    "-3+ ( x,-x,-x)",  // 31
    "-3+ (-x,-x, x)",  // 32
    "-3- ( x, x, x)",  // 33
    "-3- ( x,-x,-x)",  // 34
    "-3- (-x,-x, x)",  // 35
    "-3- (-x, x,-x)",  // 36
    "  m ( x,-x, z)",  // 37
    "  m ( x, x, z)",  // 38
    "-4- ( 0, 0, z)",  // 39
    "-4+ ( 0, 0, z)",  // 40
    "-4- ( x, 0, 0)",  // 41
    "  m ( x, y,-y)",  // 42
    "  m ( x, y, y)",  // 43
    "-4+ ( x, 0, 0)",  // 44
    "-4+ ( 0, y, 0)",  // 45
    "  m (-x, y, x)",  // 46
    "-4- ( 0, y, 0)",  // 47
    "  m ( x, y, x)",  // 48
    "  1           ",  // 49
    " 3+ ( 0, 0, z)",  // 50
    " 3- ( 0, 0, z)",  // 51
    "  2 ( 0, 0, z)",  // 52
    " 6- ( 0, 0, z)",  // 53
    " 6+ ( 0, 0, z)",  // 54
    "  2 ( x, x, 0)",  // 55
    "  2 ( x, 0, 0)",  // 56
    "  2 ( 0, y, 0)",  // 57
    "  2 ( x,-x, 0)",  // 58
    "  2 ( x,2x, 0)",  // 59
    "  2 (2x, x, 0)",  // 60
    " -1           ",  // 61
    "-3+ ( 0, 0, z)",  // 62
    "-3- ( 0, 0, z)",  // 63
    "  m ( x, y, 0)",  // 64
    "-6- ( 0, 0, z)",  // 65
    "-6+ ( 0, 0, z)",  // 66
    "  m ( x,-x, z)",  // 67
    "  m ( x,2x, z)",  // 68
    "  m (2x, x, z)",  // 69
    "  m ( x, x, z)",  // 70
    "  m ( x, 0, z)",  // 71
    "  m ( 0, y, z)",  // 72
};

const std::array<std::string_view, 72> Reference_Labels = {
    " h1",  // 1
    " h4",  // 2
    " h3",  // 3
    " h2",  // 4
    " h9",  // 5
    "h10",  // 6
    "h12",  // 7
    "h11",  // 8
    " h5",  // 9
    " h7",  // 10
    " h6",  // 11
    " h8",  // 12
    "h16",  // 13
    "h13",  // 14
    "h15",  // 15
    "h14",  // 16
    "h20",  // 17
    "h18",  // 18
    "h17",  // 19
    "h19",  // 20
    "h24",  // 21
    "h23",  // 22
    "h22",  // 23
    "h21",  // 24
    "h25",  // 25
    "h28",  // 26
    "h27",  // 27
    "h26",  // 28
    "h33",  // 29
    "h34",  // 30
    "h36",  // 31
    "h35",  // 32
    "h29",  // 33
    "h31",  // 34
    "h30",  // 35
    "h32",  // 36
    "h40",  // 37
    "h37",  // 38
    "h39",  // 39
    "h38",  // 40
    "h44",  // 41
    "h42",  // 42
    "h41",  // 43
    "h43",  // 44
    "h48",  // 45
    "h47",  // 46
    "h46",  // 47
    "h45",  // 48
    " h1",  // 49
    " h3",  // 50
    " h5",  // 51
    " h4",  // 52
    " h6",  // 53
    " h2",  // 54
    "h11",  // 55
    " h9",  // 56
    " h7",  // 57
    " h8",  // 58
    "h12",  // 59
    "h10",  // 60
    "h13",  // 61
    "h15",  // 62
    "h17",  // 63
    "h16",  // 64
    "h18",  // 65
    "h14",  // 66
    "h23",  // 67
    "h21",  // 68
    "h19",  // 69
    "h20",  // 70
    "h24",  // 71
    "h22",  // 72
};

const std::array<Seitz_Fraction, 16> Seitz_Fractions = {
    Seitz_Fraction{0.0f, " 0 "},
    Seitz_Fraction{1.0f / 2.0f, "1/2"},
    Seitz_Fraction{1.0f / 3.0f, "1/3"},
    Seitz_Fraction{2.0f / 3.0f, "2/3"},
    Seitz_Fraction{1.0f / 4.0f, "1/4"},
    Seitz_Fraction{3.0f / 4.0f, "3/4"},
    Seitz_Fraction{1.0f / 6.0f, "1/6"},
    Seitz_Fraction{5.0f / 6.0f, "5/6"},
    Seitz_Fraction{1.0f / 8.0f, "1/8"},
    Seitz_Fraction{3.0f / 8.0f, "3/8"},
    Seitz_Fraction{5.0f / 8.0f, "5/8"},
    Seitz_Fraction{7.0f / 8.0f, "7/8"},
    Seitz_Fraction{1.0f, "1  "},
    Seitz_Fraction{2.0f, "2  "},
    Seitz_Fraction{3.0f, "3  "},
    Seitz_Fraction{4.0f, "4  "},
};

namespace {

constexpr std::size_t Moment_Text_Length = 19;
using Moment_Chars = std::array<char, Moment_Text_Length>;

// A Jones text "( x  ,   y, z)" as a moment text "( Mx   ,    My, Mz)": the text is made of
// two-character parts (a sign or blank, then a letter) between commas; each part becomes
// sign, "M" and letter, a blank part three blanks; blank-padded to 19 characters.
constexpr Moment_Chars moment_of(std::string_view jones) {
    Moment_Chars m{};
    for (char& c : m) c = ' ';
    std::size_t o = 0;
    m[o++] = '(';
    for (std::size_t i = 1; i + 1 < jones.size();) {
        if (jones[i] == ',') {
            m[o++] = ',';
            ++i;
            continue;
        }
        const char sign = jones[i], letter = jones[i + 1];
        if (sign == ' ' && letter == ' ') {
            m[o++] = ' ';
            m[o++] = ' ';
            m[o++] = ' ';
        } else {
            m[o++] = sign;
            m[o++] = 'M';
            m[o++] = letter;
        }
        i += 2;
    }
    m[o] = ')';
    return m;
}

constexpr std::array<Moment_Chars, 72> moment_chars() {
    std::array<Moment_Chars, 72> all{};
    for (std::size_t r = 0; r < all.size(); ++r) all[r] = moment_of(Reference_Jones_Texts[r]);
    return all;
}

constexpr std::array<Moment_Chars, 72> Moment_Storage = moment_chars();

constexpr std::array<std::string_view, 72> moment_views() {
    std::array<std::string_view, 72> v{};
    for (std::size_t r = 0; r < v.size(); ++r) v[r] = std::string_view(Moment_Storage[r].data(), Moment_Text_Length);
    return v;
}

// The Seitz symbol "{-x,-y, z| 1/2  0 -1/4}" of reference operation r (1-based) and t: the
// Jones text without its brackets, then one 4-character field per component that is one of
// Seitz_Fractions in absolute value ("-" or a blank before its text); other components
// are left out.
std::string seitz_text(int r, const Vec3& t) {
    const std::string_view jones = Reference_Jones_Texts[static_cast<std::size_t>(r - 1)];
    std::string text = "{";
    text += jones.substr(1, jones.size() - 2);
    text += '|';
    for (float w : t) {
        for (const Seitz_Fraction& f : Seitz_Fractions) {
            if (std::fabs(std::fabs(w) - f.value) < 2.0e-4f) {
                text += w < 0.0f ? '-' : ' ';
                text += f.text;
                break;
            }
        }
    }
    text += '}';
    return base::cut(text, 40);
}

}  // namespace

const std::array<std::string_view, 72> Reference_Moment_Texts = moment_views();

void Write_Reference_Operator(int unit, int n, const Rot3& rotation, const Vec3& translation, float phase,
                              bool magnetic) {
    Clear_Sym_Error();
    const bool hexagonal = Hexagonal_Axes;
    const int first = hexagonal ? 25 : 1, last = hexagonal ? 36 : 24;
    int s = 0;
    SEARCHOP(rotation, first, last, s);
    if (s == 0) return;  // SEARCHOP has set the message of the range searched
    int r = 0;
    if (hexagonal)
        r = s > 0 ? s + 24 : -s + 36;
    else
        r = s > 0 ? s : -s + 24;
    const std::size_t k = static_cast<std::size_t>(r - 1);
    const std::string op_text = SymOp_To_Text(rotation, translation, 35);
    std::string line = base::fmt_I(n, 4);
    line += " :: ";
    line += base::trim(Reference_Element_Symbols[k]);
    line += " :: ";
    line += base::trim(Reference_Labels[k]);
    line += " :: ";
    line += base::trim(op_text);
    line += " :: ";
    line += base::trim(seitz_text(r, translation));
    base::write_line(unit, line);
    if (!magnetic) return;
    std::string second = "      (";
    second += base::fmt_I(n, 2);
    second += "): ";
    second += Reference_Moment_Texts[k].substr(0, r <= 48 ? 13 : 19);
    second += " MPhas: ";
    second += base::fmt_F(phase, 12, 4);
    base::write_line(unit, second);
}

}  // namespace SpaceGroup_Tools
