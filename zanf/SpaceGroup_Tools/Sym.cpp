// Symbol checks and generators of Hermann-Mauguin symbols, crystal system and lattice letter
// of operator lists, Laue-class and point-group texts, and the texts of the reference
// operators of m-3m and 6/mmm.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Round.h"
#include "base/Text.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Text_Tools.h"

namespace SpaceGroup_Tools {

namespace {

// ---- Hermann-Mauguin character classes ----------------------------------------------------
constexpr std::string_view Allowed_Characters = "123456ABCDMNP/- ";
bool is_axis_digit(char c) { return c >= '1' && c <= '6'; }
// Upper-case letters only. P passes the allowed characters but counts neither as plane nor as
// axis, so the adjacency and counting checks ignore it.
bool is_plane(char c) { return std::string_view("ABCDMN").find(c) != std::string_view::npos; }

// ---- Reference operators (transcribed from the operator tables of m-3m and 6/mmm) -----------
struct Reference_Row {
    std::string_view triplet;  // 10 (cubic) or 14 (hexagonal) characters
    std::string_view element;  // 14
    std::string_view code;     // 3
    std::string_view moment;   // 19
};

// Row order matters: the first 24 rows are the proper rotations, and row i+24 is the negative of
// row i, as (-x,-y, z) in C2 and ( x, y,-z) in C26. reference_row reaches the negatives by that
// offset alone, so a row may not be moved without its partner.
constexpr std::array<Reference_Row, 48> Cubic_Rows = {{
    {"( x, y, z)", "  1           ", " h1", "( Mx, My, Mz)      "},  // C1
    {"(-x,-y, z)", "  2 ( 0, 0, z)", " h4", "(-Mx,-My, Mz)      "},  // C2
    {"(-x, y,-z)", "  2 ( 0, y, 0)", " h3", "(-Mx, My,-Mz)      "},  // C3
    {"( x,-y,-z)", "  2 ( x, 0, 0)", " h2", "( Mx,-My,-Mz)      "},  // C4
    {"( z, x, y)", " 3+ ( x, x, x)", " h9", "( Mz, Mx, My)      "},  // C5
    {"( z,-x,-y)", " 3+ (-x, x,-x)", "h10", "( Mz,-Mx,-My)      "},  // C6
    {"(-z,-x, y)", " 3+ ( x,-x,-x)", "h12", "(-Mz,-Mx, My)      "},  // C7
    {"(-z, x,-y)", " 3+ (-x,-x, x)", "h11", "(-Mz, Mx,-My)      "},  // C8
    {"( y, z, x)", " 3- ( x, x, x)", " h5", "( My, Mz, Mx)      "},  // C9
    {"(-y, z,-x)", " 3- ( x,-x,-x)", " h7", "(-My, Mz,-Mx)      "},  // C10
    {"( y,-z,-x)", " 3- (-x,-x, x)", " h6", "( My,-Mz,-Mx)      "},  // C11
    {"(-y,-z, x)", " 3- (-x, x,-x)", " h8", "(-My,-Mz, Mx)      "},  // C12
    {"( y, x,-z)", "  2 ( x, x, 0)", "h16", "( My, Mx,-Mz)      "},  // C13
    {"(-y,-x,-z)", "  2 ( x,-x, 0)", "h13", "(-My,-Mx,-Mz)      "},  // C14
    {"( y,-x, z)", " 4- ( 0, 0, z)", "h15", "( My,-Mx, Mz)      "},  // C15
    {"(-y, x, z)", " 4+ ( 0, 0, z)", "h14", "(-My, Mx, Mz)      "},  // C16
    {"( x, z,-y)", " 4- ( x, 0, 0)", "h20", "( Mx, Mz,-My)      "},  // C17
    {"(-x, z, y)", "  2 ( 0, y, y)", "h18", "(-Mx, Mz, My)      "},  // C18
    {"(-x,-z,-y)", "  2 ( 0, y,-y)", "h17", "(-Mx,-Mz,-My)      "},  // C19
    {"( x,-z, y)", " 4+ ( x, 0, 0)", "h19", "( Mx,-Mz, My)      "},  // C20
    {"( z, y,-x)", " 4+ ( 0, y, 0)", "h24", "( Mz, My,-Mx)      "},  // C21
    {"( z,-y, x)", "  2 ( x, 0, x)", "h23", "( Mz,-My, Mx)      "},  // C22
    {"(-z, y, x)", " 4- ( 0, y, 0)", "h22", "(-Mz, My, Mx)      "},  // C23
    {"(-z,-y,-x)", "  2 (-x, 0, x)", "h21", "(-Mz,-My,-Mx)      "},  // C24
    {"(-x,-y,-z)", " -1           ", "h25", "(-Mx,-My,-Mz)      "},  // C25
    {"( x, y,-z)", "  m ( x, y, 0)", "h28", "( Mx, My,-Mz)      "},  // C26
    {"( x,-y, z)", "  m ( x, 0, z)", "h27", "( Mx,-My, Mz)      "},  // C27
    {"(-x, y, z)", "  m ( 0, y, z)", "h26", "(-Mx, My, Mz)      "},  // C28
    {"(-z,-x,-y)", "-3+ ( x, x, x)", "h33", "(-Mz,-Mx,-My)      "},  // C29
    {"(-z, x, y)", "-3+ (-x, x,-x)", "h34", "(-Mz, Mx, My)      "},  // C30
    {"( z, x,-y)", "-3+ ( x,-x,-x)", "h36", "( Mz, Mx,-My)      "},  // C31
    {"( z,-x, y)", "-3+ (-x,-x, x)", "h35", "( Mz,-Mx, My)      "},  // C32
    {"(-y,-z,-x)", "-3- ( x, x, x)", "h29", "(-My,-Mz,-Mx)      "},  // C33
    {"( y,-z, x)", "-3- ( x,-x,-x)", "h31", "( My,-Mz, Mx)      "},  // C34
    {"(-y, z, x)", "-3- (-x,-x, x)", "h30", "(-My, Mz, Mx)      "},  // C35
    {"( y, z,-x)", "-3- (-x, x,-x)", "h32", "( My, Mz,-Mx)      "},  // C36
    {"(-y,-x, z)", "  m ( x,-x, z)", "h40", "(-My,-Mx, Mz)      "},  // C37
    {"( y, x, z)", "  m ( x, x, z)", "h37", "( My, Mx, Mz)      "},  // C38
    {"(-y, x,-z)", "-4- ( 0, 0, z)", "h39", "(-My, Mx,-Mz)      "},  // C39
    {"( y,-x,-z)", "-4+ ( 0, 0, z)", "h38", "( My,-Mx,-Mz)      "},  // C40
    {"(-x,-z, y)", "-4- ( x, 0, 0)", "h44", "(-Mx,-Mz, My)      "},  // C41
    {"( x,-z,-y)", "  m ( x, y,-y)", "h42", "( Mx,-Mz,-My)      "},  // C42
    {"( x, z, y)", "  m ( x, y, y)", "h41", "( Mx, Mz, My)      "},  // C43
    {"(-x, z,-y)", "-4+ ( x, 0, 0)", "h43", "(-Mx, Mz,-My)      "},  // C44
    {"(-z,-y, x)", "-4+ ( 0, y, 0)", "h48", "(-Mz,-My, Mx)      "},  // C45
    {"(-z, y,-x)", "  m (-x, y, x)", "h47", "(-Mz, My,-Mx)      "},  // C46
    {"( z,-y,-x)", "-4- ( 0, y, 0)", "h46", "( Mz,-My,-Mx)      "},  // C47
    {"( z, y, x)", "  m ( x, y, x)", "h45", "( Mz, My, Mx)      "},  // C48
}};
// Built like the cubic table with an offset of 12: H2 (  -y, x-y, z) has its negative in H14 (
// y,-x+y,-z).
constexpr std::array<Reference_Row, 24> Hexagonal_Rows = {{
    {"( x  ,   y, z)", "  1           ", " h1", "( Mx   ,    My, Mz)"},  // H1
    {"(  -y, x-y, z)", " 3+ ( 0, 0, z)", " h3", "(   -My, Mx-My, Mz)"},  // H2
    {"(-x+y,-x  , z)", " 3- ( 0, 0, z)", " h5", "(-Mx+My,-Mx   , Mz)"},  // H3
    {"(-x  ,  -y, z)", "  2 ( 0, 0, z)", " h4", "(-Mx   ,   -My, Mz)"},  // H4
    {"(   y,-x+y, z)", " 6- ( 0, 0, z)", " h6", "(    My,-Mx+My, Mz)"},  // H5
    {"( x-y, x  , z)", " 6+ ( 0, 0, z)", " h2", "( Mx-My, Mx   , Mz)"},  // H6
    {"(   y, x  ,-z)", "  2 ( x, x, 0)", "h11", "(    My, Mx   ,-Mz)"},  // H7
    {"( x-y,  -y,-z)", "  2 ( x, 0, 0)", " h9", "( Mx-My,   -My,-Mz)"},  // H8
    {"(-x  ,-x+y,-z)", "  2 ( 0, y, 0)", " h7", "(-Mx   ,-Mx+My,-Mz)"},  // H9
    {"(  -y,-x  ,-z)", "  2 ( x,-x, 0)", " h8", "(   -My,-Mx   ,-Mz)"},  // H10
    {"(-x+y,   y,-z)", "  2 ( x,2x, 0)", "h12", "(-Mx+My,    My,-Mz)"},  // H11
    {"( x  , x-y,-z)", "  2 (2x, x, 0)", "h10", "( Mx   , Mx-My,-Mz)"},  // H12
    {"(-x  ,  -y,-z)", " -1           ", "h13", "(-Mx   ,   -My,-Mz)"},  // H13
    {"(   y,-x+y,-z)", "-3+ ( 0, 0, z)", "h15", "(    My,-Mx+My,-Mz)"},  // H14
    {"( x-y, x  ,-z)", "-3- ( 0, 0, z)", "h17", "( Mx-My, Mx   ,-Mz)"},  // H15
    {"( x  ,   y,-z)", "  m ( x, y, 0)", "h16", "( Mx   ,    My,-Mz)"},  // H16
    {"(  -y, x-y,-z)", "-6- ( 0, 0, z)", "h18", "(   -My, Mx-My,-Mz)"},  // H17
    {"(-x+y,-x  ,-z)", "-6+ ( 0, 0, z)", "h14", "(-Mx+My,-Mx   ,-Mz)"},  // H18
    {"(  -y,-x  , z)", "  m ( x,-x, z)", "h23", "(   -My,-Mx   , Mz)"},  // H19
    {"(-x+y,   y, z)", "  m ( x,2x, z)", "h21", "(-Mx+My,    My, Mz)"},  // H20
    {"( x  , x-y, z)", "  m (2x, x, z)", "h19", "( Mx   , Mx-My, Mz)"},  // H21
    {"(   y, x  , z)", "  m ( x, x, z)", "h20", "(    My, Mx   , Mz)"},  // H22
    {"( x-y,  -y, z)", "  m ( x, 0, z)", "h24", "( Mx-My,   -My, Mz)"},  // H23
    {"(-x  ,-x+y, z)", "  m ( 0, y, z)", "h22", "(-Mx   ,-Mx+My, Mz)"},  // H24
}};
// These names follow the h codes of Cubic_Rows, not its row order: (-x,-y, z) is the second row
// but carries h4, and its name 2z stands fourth here. The same n therefore means different
// operators in Seitz_Triplet_Text and Seitz_Symbol_Text.
constexpr std::array<std::string_view, 48> Cubic_Seitz_Names = {
    "1", "2x", "2y", "2z", "3xyz-1", "3xy-z", "3-xyz", "3x-yz", "3xyz", "3x-yz-1", "3xy-z-1", "3-xyz-1",
    "2-xy", "4z", "4z-1", "2xy", "2-yz", "2yz", "4x", "4x-1", "2-xz", "4y-1", "2xz", "4y", "-1", "mx", "my",
    "mz", "-3xyz-1", "-3xy-z", "-3-xyz", "-3x-yz", "-3xyz", "-3x-yz-1", "-3xy-z-1", "-3-xyz-1", "m-xy", "-4z",
    "-4z-1", "mxy", "m-yz", "myz", "-4x", "-4x-1", "m-xz", "-4y-1", "mxz", "-4y",
};
constexpr std::array<std::string_view, 24> Hexagonal_Seitz_Names = {
    "1", "6z", "3z", "2z", "3z-1", "6z-1", "2x", "21", "2xy", "22", "2y", "23", "-1", "-6z", "-3z", "mz",
    "-3z-1", "-6z-1", "mx", "m1", "mxy", "m2", "my", "m3",
};

// Magnitudes only, paired by index with Seitz_Fraction_Texts; both arrays must change together.
// Neighbouring values lie at least 1/24 apart, so no component can match two of them within the
// 2e-4 used in the comparison.
constexpr std::array<float, 16> Seitz_Fraction_Values = {0.0f,   0.5f,   1.0f / 3.0f, 2.0f / 3.0f, 0.25f, 0.75f,
                                                         1.0f / 6.0f, 5.0f / 6.0f, 0.125f, 0.375f, 0.625f, 0.875f,
                                                         1.0f,   2.0f,   3.0f,        4.0f};
// Each text is three characters wide, so that with its sign a matched component fills four
// columns.
constexpr std::array<std::string_view, 16> Seitz_Fraction_Texts = {
    " 0 ", "1/2", "1/3", "2/3", "1/4", "3/4", "1/6", "5/6", "1/8", "3/8", "5/8", "7/8", "1  ", "2  ", "3  ", "4  "};

// The row of the text tables for the rotation R searched among the reference rotations
// first..last and their negatives; nullptr (error state set by the search) when none matches.
const Reference_Row* reference_row(const Rot3& r, int first, int last) {
    // Zero stands for "not found", which works because the reference rotations are numbered from
    // 1.
    int index = 0;
    SEARCHOP(r, first, last, index);
    if (index == 0) return nullptr;
    const int j = std::abs(index);
    const bool positive = index > 0;
    // The sign of index tells R from its negative. Number 2 gives element 1 (C2) and -2 gives
    // element 25 (C26); the hexagonal rotations continue the numbering at 25, so 26 gives element
    // 1 (H2) and -26 gives element 13 (H14).
    if (j <= 24) return &Cubic_Rows[static_cast<std::size_t>(positive ? j - 1 : j + 23)];
    return &Hexagonal_Rows[static_cast<std::size_t>(positive ? j - 25 : j - 13)];
}

// Searches one family only, since the two tables label shared rotations differently: the inversion
// is h25 among the cubic rows and h13 among the hexagonal ones.
const Reference_Row* element_row(const Rot3& r) {
    return Hexagonal_Axes ? reference_row(r, 25, 36) : reference_row(r, 1, 24);
}

}  // namespace

// ---- Hermann-Mauguin symbols -------------------------------------------------------------------

void Check_HM_Syntax(const HM_Symbol_Grid& symbol) {
    // The checks are separate passes over all three directions, and the first failure returns. A
    // forbidden character in direction 3 is therefore reported ahead of a repeated one in
    // direction 1.
    Clear_Sym_Error();
    auto c = [&](int d, int p) { return symbol[static_cast<std::size_t>(d)][static_cast<std::size_t>(p)]; };
    for (int d = 0; d < 3; ++d)
        for (int p = 0; p < 4; ++p) {
            // Unused cells must hold blanks: a zero character is not in the list and is refused,
            // as are lower-case letters.
            if (Allowed_Characters.find(c(d, p)) == std::string_view::npos) {
                Set_Sym_Error(" The symbol: " + std::string(1, c(d, p)) + " is not allowed");
                return;
            }
            // Only the opening place is tested, because a 5 further on can be a screw subscript,
            // as in "65".
            if (p == 0 && c(d, p) == '5') {
                Set_Sym_Error(" The fivefold axis is not allowed");
                return;
            }
        }
    // Stops at the third character, since each step also looks at the one after it.
    for (int d = 0; d < 3; ++d)
        for (int p = 0; p < 3; ++p) {
            const char ch = c(d, p);
            // Blanks are padding and may repeat; without this skip a short direction such as "M"
            // would fail the repetition test.
            if (ch == ' ') continue;
            for (int q = p + 1; q < 4; ++q)
                if (c(d, q) == ch) {
                    Set_Sym_Error(" The symbol: " + std::string(1, ch) + " has been repeated within the same symmetry direction");
                    return;
                }
            const char next = c(d, p + 1);
            // Only direct neighbours count: "4M" is refused, while "4/M" passes because the slash
            // stands between the axis and the plane.
            if (is_axis_digit(ch) && is_plane(next)) {
                Set_Sym_Error(std::string(" A rotation axis cannot be immediately followed by a plane") + '\r' +
                              " within the same symmetry direction");
                return;
            }
            if (is_plane(ch) && is_axis_digit(next)) {
                Set_Sym_Error(std::string(" A mirror plane cannot be immediately followed by a rotation axis") + '\r' +
                              " within the same symmetry direction");
                return;
            }
        }
    for (int d = 0; d < 3; ++d) {
        int planes = 0;
        for (int p = 0; p < 4; ++p)
            if (is_plane(c(d, p))) ++planes;
        // Catches what the pair tests above let through, such as "MC" or "M/C", where two
        // different planes share a direction.
        if (planes > 1) {
            Set_Sym_Error(" There is more than one plane within the same symmetry direction");
            return;
        }
    }
    for (int d = 0; d < 3; ++d) {
        int digits = 0;
        for (int p = 0; p < 4; ++p)
            if (is_axis_digit(c(d, p))) ++digits;
        // Compares the character codes of the first two places. "42" passes because '4' is above
        // '2', "24" is refused; equal digits never get here, as the repetition test has already
        // returned.
        if (digits > 1 && static_cast<unsigned char>(c(d, 0)) < static_cast<unsigned char>(c(d, 1))) {
            Set_Sym_Error(" Screw axis: " + std::string(1, c(d, 0)) + " " + std::string(1, c(d, 1)) + " not allowed");
            return;
        }
    }
}

// Works in three stages: cut the symbol into components, reduce each to the form an element symbol
// opens with, then walk the operators once and give each to at most one open component. For "P
// 21/c" the components 21 and c become "2" and "c"; with the screw axis as operator 2 and the
// glide plane as operator 4, numbers becomes 2, 4.
void HM_Symbol_Generators(const SpaceGroup_Record& SPG, std::span<std::string> texts, std::span<int> numbers,
                          int& count) {
    // Clears the whole span, also beyond count; the final loop reads 0 as "no operator found".
    std::fill(numbers.begin(), numbers.end(), 0);
    // The symbol without its lattice letter and without an origin or axes choice.
    std::string symbol = SPG.HM_SYMBOL.empty() ? std::string() : base::adjustl(SPG.HM_SYMBOL.substr(1));
    // Whatever follows the colon must go before the words are cut, or the last component of "R -3
    // m:H" would be "m:H" and match nothing.
    if (const auto colon = symbol.find(':'); colon != std::string::npos) symbol.resize(colon);
    // Components: the first three words, a word with "/" giving two.
    std::vector<std::string> components;
    // A view into symbol, which must stay unchanged while the words are cut from it.
    std::string_view rest = symbol;
    for (int word = 0; word < 3; ++word) {
        const auto start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        // The last word has no blank after it; find then returns npos, and the minimum turns that
        // into the end of the text.
        const auto end = std::min(rest.find(' '), rest.size());
        const std::string_view w = rest.substr(0, end);
        rest.remove_prefix(end);
        // "2/m" gives "2" and "m". A slash at either end of a word gives an empty component, which
        // the next loop drops.
        if (const auto slash = w.find('/'); slash != std::string_view::npos) {
            components.emplace_back(w.substr(0, slash));
            components.emplace_back(w.substr(slash + 1));
        } else {
            components.emplace_back(w);
        }
    }
    std::vector<std::string> kept;
    for (const std::string& g : components) {
        // A 1 only marks a direction without symmetry: "P 1 21/c 1" leaves 21 and c. The component
        // "-1" opens with a minus sign and is kept.
        if (g.empty() || g.front() == '1') continue;
        static constexpr std::array<std::string_view, 11> screws = {"21", "31", "32", "41", "42", "43",
                                                                    "61", "62", "63", "64", "65"};
        // Element symbols write a screw axis as its digit followed by the translation, as in "2
        // (0,1/2,0)", so "21" could never be found in one and is searched as "2". The whole
        // component must equal an entry, which leaves "-3" or "6" alone.
        if (std::find(screws.begin(), screws.end(), g) != screws.end())
            kept.emplace_back(1, g.front());
        else
            kept.push_back(g);
    }
    // Components beyond the room of the shorter span are dropped here, and count does not include
    // them.
    const std::size_t n = std::min({kept.size(), texts.size(), numbers.size()});
    std::vector<bool> matched(n, false);
    std::size_t unmatched = n;
    // Guards the indexing below when the record holds fewer operator texts than its multiplicity
    // claims.
    const int gm = std::min(SPG.GENERAL_MULTIPLICITY, static_cast<int>(SPG.SYMOPSYMB.size()));
    // k is the 1-based operator number; the search starts after the first operator and ends as
    // soon as every component has one.
    for (int k = 2; k <= gm && unmatched > 0; ++k) {
        Rot3 r{};
        Vec3 t{};
        Read_SymOp_Text(SPG.SYMOPSYMB[static_cast<std::size_t>(k - 1)], 1, r, t);
        const std::string s = Symbol_Of_SymOp(r, t);
        // Keeps only the text before the first blank. Searching the full symbol would let
        // component "2" match the fraction in "n (1/2,1/2,0) x,y,1/4".
        const std::string word = s.substr(0, std::min<std::size_t>(s.find(' '), 6));
        for (std::size_t g = 0; g < n; ++g) {
            // A substring test, because the word may carry a sense or a sign: "3" is found in "3+"
            // and also in "-3+".
            if (matched[g] || word.find(kept[g]) == std::string::npos) continue;
            matched[g] = true;
            numbers[g] = k;
            --unmatched;
            // One operator serves one component. In "P m m 2" with a twofold axis followed by two
            // mirrors, the first mirror goes to the first m and the second mirror to the other,
            // giving 3, 4, 2.
            break;
        }
    }
    // Components without an operator are counted too; they show up as number 0 with a blank text.
    count = static_cast<int>(n);
    for (std::size_t g = 0; g < n; ++g)
        texts[g] = numbers[g] > 0 ? SPG.SYMOPSYMB[static_cast<std::size_t>(numbers[g] - 1)] : std::string();
}

void Read_Rotation_Text(std::string_view text, int start, Rot3& rotation) {
    Clear_Sym_Error();
    const int n = base::len_trim(text);
    // Starting from zeros means that rows not reached before an error are zero rather than left
    // over from the caller's matrix.
    rotation = Rot3{};
    // col is a 1-based column that runs on through all three rows; a start below 1 is read as 1.
    int col = std::max(start, 1);
    auto is_letter = [](char c) { return std::string_view("xXyYzZ").find(c) != std::string_view::npos; };
    for (int i = 0; i < 3; ++i) {
        // Reached when the text has fewer than three fields: after "x,y" nothing is left for the
        // third row.
        if (col > n) {
            Set_Sym_Error(" Blank operator field");
            return;
        }
        int sign = 1, factor = 1;
        bool any = false;
        while (col <= n) {
            const char c = text[static_cast<std::size_t>(col - 1)];
            // Advanced before c is examined, so from here on col - 1 indexes the character after
            // c.
            ++col;
            if (c == ' ') continue;
            // Ends the field; the next row continues behind the separator. The last field may
            // instead end with the text.
            if (c == ',' || c == '*') {
                if (!any) {
                    Set_Sym_Error(" Blank operator field");
                    return;
                }
                break;
            }
            // Any other character makes the field non-blank, even one that gives no coefficient. A
            // field "1/2" leaves its row zero, which the determinant test then reports.
            any = true;
            if (is_letter(c)) {
                const int j = (c == 'x' || c == 'X') ? 0 : ((c == 'y' || c == 'Y') ? 1 : 2);
                rotation[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = sign * factor;
                // Sign and factor belong to one letter only. In "x-y" the x stores 1, both return
                // to 1, the minus sets the sign, and y stores -1, giving the row 1, -1, 0.
                sign = 1;
                factor = 1;
            } else if (c == '+') {
                sign = 1;
            } else if (c == '-') {
                sign = -1;
            } else if (c == '/' || c == '.') {
            } else if (c >= '0' && c <= '9') {
                // A digit counts only when a letter follows at once. "2x" stores 2; in "1/2+x" the
                // 1 is followed by a slash and the 2 by a plus, so both are passed over and x
                // stores 1.
                if (col <= n && is_letter(text[static_cast<std::size_t>(col - 1)])) factor = c - '0';
            } else {
                Set_Sym_Error(" Invalid character... " + std::string(1, c) + " in operator string");
                return;
            }
        }
    }
    // Tested once all three rows are read. It catches well-formed texts that are no rotation, such
    // as "x,x,z" with two equal rows; the matrix stays as read.
    if (Vector3D_Tools::Determinant_3x3(rotation) == 0)
        Set_Sym_Error(" The above operator is wrong: " + base::trim(text));
}

void Crystal_System_From_Rotations(int n, std::span<const Rot3> rotations, int& code, char& letter) {
    Crystal_System_Of_Rotations(n, rotations, code, letter);
}

void Crystal_System_From_Op_Texts(int n, std::span<const std::string> texts, int& code, char& letter) {
    // A negative n has to be caught before the cast, which would turn it into a huge count and
    // make the whole span be read.
    const std::size_t m = n <= 0 ? 0 : std::min(static_cast<std::size_t>(n), texts.size());
    std::vector<Rot3> rotations(m);
    for (std::size_t k = 0; k < m; ++k) Read_Rotation_Text(texts[k], 1, rotations[k]);
    Crystal_System_From_Rotations(static_cast<int>(m), rotations, code, letter);
}

std::string Lattice_Letter_From_Vectors(int n, std::span<const Vec3> vectors) {
    const std::size_t m = n <= 0 ? 0 : std::min(static_cast<std::size_t>(n), vectors.size());
    // Judged by n itself, before the vectors are looked at, so four or more give "Z" whatever the
    // span holds.
    if (n >= 4) return "Z";
    if (m == 0) return "P";
    // In twelfths, where halves and thirds are whole numbers: A, B, C, I, then the two R vectors,
    // (8,4,4) being (2/3,1/3,1/3). The switch below depends on this order.
    static constexpr std::array<std::array<int, 3>, 6> patterns = {
        {{0, 6, 6}, {6, 0, 6}, {6, 6, 0}, {6, 6, 6}, {8, 4, 4}, {4, 8, 8}}};
    bool a = false, b = false, c = false, i = false, r = false;
    for (std::size_t k = 0; k < m; ++k) {
        std::array<int, 3> v{};
        // Rounding absorbs the inexact thirds: 0.3333 gives 3.9996 and so 4. Nothing is brought
        // into the cell, so a component of -1/2 gives -6 and matches no pattern.
        for (int j = 0; j < 3; ++j) v[static_cast<std::size_t>(j)] = base::nint(12.0f * vectors[k][static_cast<std::size_t>(j)]);
        const auto hit = std::find(patterns.begin(), patterns.end(), v);
        switch (hit - patterns.begin()) {
            case 0: a = true; break;
            case 1: b = true; break;
            case 2: c = true; break;
            case 3: i = true; break;
            case 4: case 5: r = true; break;
            // One unknown vector decides the result, even when earlier ones were recognised.
            default: return "Z";
        }
    }
    // The last letter present in the order P, A, B, C, I, R, F.
    if (static_cast<int>(a) + static_cast<int>(b) + static_cast<int>(c) >= 2) return "F";
    if (r) return "R";
    if (i) return "I";
    if (c) return "C";
    if (b) return "B";
    if (a) return "A";
    return "P";
}

void Get_Laue_Symbol(int index, std::string& text) {
    Clear_Sym_Error();
    // Tested before the 1-based index is turned into an element number; text is not touched on
    // failure.
    if (index < 1 || index > static_cast<int>(Laue_Symbol_List.size())) {
        Set_Sym_Error(" Laue Number Incorrect");
        return;
    }
    text = Laue_Symbol_List[static_cast<std::size_t>(index - 1)];
}

void Get_Point_Group_Symbol(int index, std::string& text) {
    Clear_Sym_Error();
    // The bound is written out here, not taken from the list as for the Laue classes, so the list
    // must hold at least 41 entries and an added one stays out of reach until the bound is raised.
    if (index < 1 || index > 41) {
        Set_Sym_Error(" Point Group Number Incorrect");
        return;
    }
    text = Point_Group_Symbol_List[static_cast<std::size_t>(index - 1)];
}

// ---- Reference operators -------------------------------------------------------------------------

std::string Moment_Transform_Text(const Rot3& rotation) {
    // The range 1 to 36 takes in the 24 cubic and the 12 hexagonal rotations, so Hexagonal_Axes
    // plays no part here.
    const Reference_Row* row = reference_row(rotation, 1, 36);
    return row ? base::trim(row->moment) : std::string();
}

std::string Reference_Element_Text(const Rot3& rotation) {
    const Reference_Row* row = element_row(rotation);
    return row ? base::trim(row->element) : std::string();
}

std::string Reference_Element_Code_Text(const Rot3& rotation) {
    const Reference_Row* row = element_row(rotation);
    // The element is left untrimmed so that the arrow stands in the same column for every
    // operator.
    return row ? std::string(row->element) + " -> " + std::string(row->code) : std::string();
}

std::string Seitz_Triplet_Text(int n, const Vec3& translation) {
    // Read once, so that the bound on n and the table chosen below belong to the same setting.
    const bool hexagonal = Hexagonal_Axes;
    if (n < 1 || n > (hexagonal ? 24 : 48)) return {};
    const std::string_view triplet = hexagonal ? Hexagonal_Rows[static_cast<std::size_t>(n - 1)].triplet
                                               : Cubic_Rows[static_cast<std::size_t>(n - 1)].triplet;
    std::string text = "{";
    // Drops the parentheses of the table text: "(-x,-y, z)" becomes "-x,-y, z".
    text.append(triplet.substr(1, triplet.size() - 2));
    text += '|';
    for (float t : translation) {
        // The magnitude is matched and the sign written separately, so -0.5 gives "-1/2" and
        // 0.3333 still counts as 1/3. A component that matches no entry adds nothing to the text.
        for (std::size_t v = 0; v < Seitz_Fraction_Values.size(); ++v)
            if (std::fabs(std::fabs(t) - Seitz_Fraction_Values[v]) < 2.0e-4f) {
                text += t < 0.0f ? '-' : ' ';
                text += Seitz_Fraction_Texts[v];
                break;
            }
    }
    text += '}';
    return text;
}

std::string Seitz_Symbol_Text(int n, int time_inversion, const Vec3& translation) {
    const bool hexagonal = Hexagonal_Axes;
    if (n < 1 || n > (hexagonal ? 24 : 48)) return {};
    const std::string_view name = hexagonal ? Hexagonal_Seitz_Names[static_cast<std::size_t>(n - 1)]
                                            : Cubic_Seitz_Names[static_cast<std::size_t>(n - 1)];
    std::string vector;
    for (float t : translation) vector += base::trim(Text_Tools::Real_To_Fraction_Text(t)) + ",";
    // Every component has added a comma, so one too many stands at the end.
    vector.pop_back();
    // A plus becomes a blank, which Remove_Blanks below takes out together with those around the
    // bar: "(2z | 0,0,+1/2)" ends as "(2z|0,0,1/2)".
    std::replace(vector.begin(), vector.end(), '+', ' ');
    std::string raw = "(";
    raw.append(name);
    raw.append(" | ");
    raw.append(vector);
    raw += ')';
    std::string text = base::trim(Text_Tools::Remove_Blanks(raw));
    // Only -1 adds the prime; any other value leaves the symbol unmarked.
    if (time_inversion == -1) text += "'";
    return text;
}

}  // namespace SpaceGroup_Tools
