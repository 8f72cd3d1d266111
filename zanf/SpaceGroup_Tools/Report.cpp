// The readable report of a space group, its special positions, the symmetry-element symbols of
// operator texts and the symmetry codes of atom images.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/SpaceGroup_Tools/Report_Lines.h"
#include "zanf/Text_Tools.h"

namespace SpaceGroup_Tools {

namespace {

using report_lines::Half_Line;
using report_lines::put_at;
using report_lines::Two_Columns;

// Turns a group record into printed lines, reading the record without changing it. The report
// prints its headings and symbols first, then the centring vectors, then one of two operator
// lists. The short form fills two columns with the reduced operators and returns. The complete
// form works out an element symbol from each operator text and ends with the special positions,
// which can also be printed on their own. Element symbols come from one routine, fed either by a
// parsed text or by a stored record, while symmetry codes are built separately from an operator
// number and a shift.
constexpr int Max_Report_Lines = 192;
// Indexed by a site's rank minus one, so the number of sites may not exceed 26.
constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyz";

std::string trimmed(const std::string& s) { return base::trim(s); }

}  // namespace

// Parses the text into rotation and translation first, so a text and a record of the same operator
// go through the same symbol routine.
std::string Symbol_Of_Op_Text(std::string_view text, std::size_t length) {
    Rot3 rotation{};
    Vec3 translation{};
    Read_SymOp_Text(text, 1, rotation, translation);
    return Symbol_Of_SymOp(rotation, translation, length);
}

std::string Symbol_Of_Op_Record(const SymOp_Record& op, std::size_t length) {
    return Symbol_Of_SymOp(op.ROT_MATRIX, op.TRANS_VECTOR, length);
}

// Operator 3 with shift (1, 0, -1) gives the digits 6, 5, 4 and so "_3.654"; operator 12 without a
// shift gives "_12". One digit covers shifts from -5 to 4.
std::string Symmetry_Code_Text(int n, const Vec3& t) {
    if (n < 1) return {};
    std::string code(1, '_');
    code += base::strip(base::fmt_I(n, 3));
    const int k = base::nint(t[0]) + 5, l = base::nint(t[1]) + 5, m = base::nint(t[2]) + 5;
    // 555 stands for no shift, so one differing digit is enough to bring in the whole suffix.
    if (k != 5 || l != 5 || m != 5) return code + "." + base::fmt_I(k, 1) + base::fmt_I(l, 1) + base::fmt_I(m, 1);
    // The length test keeps numbers such as 12, which also begin with 1, from being blanked along
    // with operator 1.
    if (code.size() == 2 && code[1] == '1') return {};
    return code;
}

// Letters follow the printing rank, not a stored name: with sorting on, the site ranked first
// becomes a wherever it stands in the set.
void Write_Wyckoff_Sites(const Wyckoff_Set_Record& set, std::string_view symbol, int unit,
                         std::optional<bool> Sorted) {
    const int n = std::clamp(set.NUM_SITES, 0, Max_Wyckoff_Sites);
    if (n == 0) return;
    std::array<int, Max_Wyckoff_Sites> keys{}, order{};
    for (int k = 1; k <= n; ++k) {
        keys[static_cast<std::size_t>(k - 1)] = set.SITE[static_cast<std::size_t>(k - 1)].NUM_POS;
        // Site numbers count from 1 and start in stored order, which is what gets printed when no
        // sorting is asked for.
        order[static_cast<std::size_t>(k - 1)] = k;
    }
    if (Sorted.value_or(false)) Numeric_Tools::SORT(std::span<const int>(keys), n, std::span<int>(order));

    auto out = [unit](std::string_view line) { base::write_line(unit, line); };
    out("");
    out(" => Special Wyckoff Positions for " + base::trim(symbol));
    out(" ");
    out("    Multp     Site        Representative Coordinates (centring translations excluded)");
    for (int p = n; p >= 1; --p) {
        const Wyckoff_Site_Record& site = set.SITE[static_cast<std::size_t>(order[static_cast<std::size_t>(p - 1)] - 1)];
        std::string multiplicity = base::fmt_I(site.SITE_MULT, 3);
        std::string site_text = base::pad(std::string(1, Letters[static_cast<std::size_t>(p - 1)]), 12);
        const int count = std::clamp(site.NUM_POS, 0, Max_Orbit_Texts);
        auto text = [&](int j) {
            return base::pad(j <= Max_Orbit_Texts ? site.POS_TEXT[static_cast<std::size_t>(j - 1)] : std::string(),
                             Orbit_Text_Length);
        };
        // Three representatives go on a line, so a site with 4 texts takes two lines. A site with
        // no texts leaves just the blank line that follows the loop.
        for (int j = 1; j <= count; j += 3) {
            std::string line = "    " + multiplicity;
            put_at(line, 15, site_text);
            // The columns of 20 characters; a representative as long as its column or longer
            // pushes the next one on, so that a blank always parts them.
            for (int k = 0; k < 3; ++k) {
                // The fixed columns are 30, 50 and 70. If the line already reaches 52 characters
                // after the first text, the second goes to column 54 instead of 50.
                const std::size_t column = std::max<std::size_t>(30 + 20 * static_cast<std::size_t>(k),
                                                                 static_cast<std::size_t>(base::len_trim(line)) + 2);
                put_at(line, column, text(j + k));
            }
            out(line);
            // Multiplicity and letter appear on the first line of a site only; continuation lines
            // carry blanks of the same width, so the columns stay aligned.
            multiplicity = "   ";
            site_text = std::string(12, ' ');
        }
        out(" ");
    }
}

void Write_SpaceGroup_Info(const SpaceGroup_Record& SPG, int unit, std::optional<bool> Full) {
    const bool full = Full.has_value();
    auto out = [unit](std::string_view line) { base::write_line(unit, line); };
    out("");
    out("");
    out("        Information on Space Group: ");
    out("        --------------------------- ");
    out("");
    out(" =>   Number of Space group: " + base::fmt_I(SPG.SG_NUMBER, 3));
    out(" =>  Hermann-Mauguin Symbol: " + trimmed(SPG.HM_SYMBOL));
    out(" =>             Hall Symbol: " + trimmed(SPG.HALL_SYMBOL));
    // This line and the next are left out when their text is shorter than two characters.
    if (base::len_trim(SPG.GEN_HALL_SYMBOL) >= 2) out(" => Generalized Hall Symbol: " + trimmed(SPG.GEN_HALL_SYMBOL));
    if (base::len_trim(SPG.TABLE_SETTING) >= 2) out(" =>    Table Setting Choice: " + trimmed(SPG.TABLE_SETTING));
    out(" =>            Setting Type: " + trimmed(SPG.SETTING_TYPE));
    out(" =>          Crystal System: " + trimmed(SPG.CRYS_SYSTEM));
    out(" =>              Laue Class: " + trimmed(SPG.LAUE_SYMBOL));
    out(" =>             Point Group: " + trimmed(SPG.POINT_GROUP));
    out(" =>         Bravais Lattice: " + trimmed(SPG.LATTICE_LETTER));
    out(" =>          Lattice Symbol: " + trimmed(SPG.LATTICE_SYMBOL));
    out(" =>  Reduced Number of S.O.: " + base::fmt_I(SPG.NUM_REDUCED_OPS, 3));
    out(" =>    General multiplicity: " + base::fmt_I(SPG.GENERAL_MULTIPLICITY, 3));
    out(" =>          Centrosymmetry: " + trimmed(SPG.CENTROSYMMETRY));
    out(" =>  Generators (exc. -1&L): " + base::fmt_I(SPG.NUM_GENERATORS, 3));

    const auto& au = SPG.ASYM_UNIT;
    const std::string indent(29, ' ');
    out(" =>         Asymmetric unit: " + base::fmt_F(au[0][0], 6, 3) + " <= x <= " + base::fmt_F(au[0][1], 6, 3));
    out(indent + base::fmt_F(au[1][0], 6, 3) + " <= y <= " + base::fmt_F(au[1][1], 6, 3));
    out(indent + base::fmt_F(au[2][0], 6, 3) + " <= z <= " + base::fmt_F(au[2][1], 6, 3));
    // The position of the centre is listed for code 0 alone.
    if (SPG.CENTRE_CODE == 0) out(" =>               Centre at: " + base::trim(Text_Tools::Padded_Fraction_Vector(SPG.CENTRE_AT)));

    const bool non_conventional = base::equal_trim(SPG.LATTICE_LETTER, "Z");
    if (non_conventional || full) {
        if (non_conventional)
            out(" => Non-conventional Centring vectors:" + base::fmt_I(SPG.NUM_CENTRING, 3));
        else
            out(" => Centring vectors:" + base::fmt_I(SPG.NUM_CENTRING - 1, 3));
        // The block grows with the vectors the record holds; it has no line limit of its own.
        Two_Columns block;
        // The count is held to the vectors really stored, so a record whose count exceeds its list
        // is not read past its end.
        const int held = std::min(SPG.NUM_CENTRING, static_cast<int>(SPG.LATT_TRANS.size()));
        // The first stored vector is passed over; the second is listed as number 1.
        for (int i = 2; i <= held; ++i) {
            const int e = i - 1;
            block.place(e, " => Latt(" + base::fmt_I(e, 2) + "): " +
                               base::trim(base::cut(Text_Tools::Padded_Fraction_Vector(SPG.LATT_TRANS[static_cast<std::size_t>(i - 1)]), 40)));
        }
        block.write(unit, false);
    }

    if (!full) {
        out("");
        out(" => List of S.O. without inversion and lattice centring translations");
        Two_Columns block;
        const int held = std::min(SPG.NUM_REDUCED_OPS, static_cast<int>(SPG.SYMOPSYMB.size()));
        for (int k = 1; k <= held; ++k) {
            block.place(k, " => SYMM(" + base::fmt_I(k, 3) + "): " + base::trim(SPG.SYMOPSYMB[static_cast<std::size_t>(k - 1)]));
            // The limit is tested only after an even k, when a pair is complete. On reaching it
            // the notice is stored through last() and the list stops.
            if (k % 2 == 0 && block.current() >= Max_Report_Lines) {
                block.last() = "   <= Maximum number of lines exhausted!";
                break;
            }
        }
        block.write(unit, true);
        // The short form ends here, without element symbols or special positions.
        return;
    }

    out("");
    out(" => List of all Symmetry Operators and Symmetry Symbols");
    out("");
    const int held = std::min(SPG.GENERAL_MULTIPLICITY, static_cast<int>(SPG.SYMOPSYMB.size()));
    for (int k = 1; k <= held; ++k) {
        const std::string& text = SPG.SYMOPSYMB[static_cast<std::size_t>(k - 1)];
        // The symbol is derived from the printed text, not from the stored matrix, so both halves
        // of a line describe the same operator. Reading it clears the error state, so a message
        // still wanted must be fetched before a complete report is written.
        const std::string symbol = base::trim(Symbol_Of_Op_Text(text, 100));
        std::string line = " => SYMM(" + base::fmt_I(k, 3) + "): " + base::trim(text);
        put_at(line, 50, "Symbol: " + symbol);
        out(line);
    }
    // No sorting is requested, so the letters follow the stored order of the sites.
    if (SPG.WYCKOFF_SET.NUM_SITES != 0) Write_Wyckoff_Sites(SPG.WYCKOFF_SET, SPG.HM_SYMBOL, unit);
}

}  // namespace SpaceGroup_Tools
