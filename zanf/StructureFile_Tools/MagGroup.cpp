// StructureFile_Tools: a magnetic space group from the magnetic database.
#include "zanf/StructureFile_Tools/MagGroup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>
#include <string>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "zanf/MagGroupDB_Tools.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/Text_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace StructureFile_Tools {

namespace {

using SpaceGroup_Tools::Mag_Group_Record;
using SpaceGroup_Tools::Rot3;
using SpaceGroup_Tools::Vec3;

// One integer read free-format: leading blanks skipped, the number ends at a blank, a comma
// or a slash. Nothing to read, a null item or a token that is not an integer fails.
std::optional<long> read_list_integer(std::string_view text) {
    base::FreeReader r(text, base::FreeReader::InPlace{});
    // The preset tells a null item from a number: such an item raises no read error but leaves v
    // as it was.
    constexpr long long unset = std::numeric_limits<long long>::min();
    long long v = unset;
    if (r.read(v) != 0 || v == unset) return std::nullopt;
    return static_cast<long>(v);
}

// Fixed width of four: 7 becomes three blanks and the digit. Numbers that need more places give
// stars, so the message keeps its layout.
std::string i4(long n) {
    if (n > 9999 || n < -999) return "****";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%4ld", n);
    return buf;
}

std::string first_word(std::string_view s) {
    const std::size_t b = s.find(' ');
    return std::string(b == std::string_view::npos ? s : s.substr(0, b));
}

// The text after the first blank, left-adjusted (blank when there is none).
std::string rest_after_word(std::string_view s) {
    const std::size_t b = s.find(' ');
    if (b == std::string_view::npos) return {};
    return base::strip(s.substr(b + 1));
}

bool is_glide(char c) { return c == 'a' || c == 'b' || c == 'c' || c == 'd' || c == 'e' || c == 'g' || c == 'n'; }

// The point-group symbol: glide letters become mirrors, screw subscripts vanish.
std::string magnetic_point_group(const std::string& bns, int kind) {
    // Kinds outside 1 to 4 have no symbol here and give an empty text. As an example, "P2_1/c"
    // loses its lattice letter, the underscore and the 1 after it turn into blanks, c becomes m,
    // and the result is "2/m".
    if (kind < 1 || kind > 4) return {};
    // Kind 4 symbols carry a three-character lattice part such as P_a; otherwise it is one letter.
    const int skip = kind == 4 ? 3 : 1;  // the lattice symbol dropped
    const int last = base::len_trim(bns);
    std::string t = bns.size() > static_cast<std::size_t>(skip) ? bns.substr(skip) : std::string();
    t.resize(std::max<std::size_t>(t.size(), 34), ' ');
    for (int i = skip + 1; i <= last; ++i) {
        const char c = bns[i - 1];
        const int j = i - skip;  // 1-based in t
        if (is_glide(c)) {
            t[j - 1] = 'm';
        } else if (c == '_') {
            t[j - 1] = ' ';
            if (static_cast<std::size_t>(j) < t.size()) t[j] = ' ';
        }
    }
    // Added behind the padding; the blanks between are removed on the next line, so "2/m" ends as
    // "2/m1'".
    if (kind == 4) t += "1'";
    return base::trim(Text_Tools::Remove_Blanks(t));
}

// Primes are turned into blanks and removed together with them, leaving the symbol without time
// reversal.
std::string parent_from_symbol(std::string sym) {
    std::replace(sym.begin(), sym.end(), '\'', ' ');
    return base::trim(Text_Tools::Remove_Blanks(sym));
}

// "62.441" gives 62. Without a dot the whole text is read, and a text that is no integer gives 0.
int number_before_dot(const std::string& num) {
    const auto v = read_list_integer(num.substr(0, num.find('.')));
    return v ? static_cast<int>(*v) : 0;
}

void crystal_system(int n, Mag_Group_Record& g) {
    struct Row {
        int hi;
        const char* system;
        const char* laue;
    };
    // Upper bounds in rising order; the first row whose bound is not below n is taken, so 98 is
    // still Monoclinic and 99 is Orthorhombic. The order must be kept. Numbers below 1 or above
    // 1651 keep the defaults set below.
    static constexpr Row rows[] = {{7, "Triclinic", "-1"},     {98, "Monoclinic", "2/m"},  {660, "Orthorhombic", "mmm"},
                                   {1230, "Tetragonal", "4/mmm"}, {1338, "Trigonal", "6/mmm"}, {1502, "Hexagonal", "6/mmm"},
                                   {1651, "Cubic", "m3m"}};
    g.Crystal_System_Text = "Unknown";
    g.Laue_Text = "-1";
    if (n < 1) return;
    for (const Row& r : rows) {
        if (n <= r.hi) {
            g.Crystal_System_Text = r.system;
            g.Laue_Text = r.laue;
            return;
        }
    }
}

// Splits "(pos;mom)" or "pos mom sign" into its two parts.
void split_operator_text(const std::string& text, bool mxyz, std::string& pos, std::string& mom) {
    // In this form the parts are separated by blanks: the first two words are taken and the sign
    // after them is dropped.
    if (mxyz) {
        const std::string s = base::strip(text);
        pos = first_word(s);
        mom = first_word(rest_after_word(s));
        return;
    }
    const std::size_t semi = text.find(';');
    const std::size_t last = static_cast<std::size_t>(base::len_trim(text));
    if (semi == std::string::npos || text.empty()) {
        pos = base::trim(text);
        mom.clear();
        return;
    }
    // Strips the brackets. In "(x,y;u,v)" the semicolon is at 4 and the length is 9, so pos takes
    // 3 characters from 1 and mom takes 9 - 4 - 2 = 3 from 5.
    pos = text.substr(1, semi - 1);
    mom = last > semi + 2 ? text.substr(semi + 1, last - semi - 2) : std::string();
}

bool is_identity(const Rot3& r) { return r == Rot3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }
bool is_inversion(const Rot3& r) { return r == Rot3{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}; }

Rot3 negated(Rot3 r) {
    for (auto& row : r)
        for (int& v : row) v = -v;
    return r;
}

void finish_database(const std::optional<bool>& keep) {
    if (!keep) MagGroupDB_Tools::Free_Mag_Database();
}

}  // namespace

// Looks the group up by number or symbol, builds it in the database setting and then, if asked,
// changes the setting. The work is done in a local record, so after an error group holds only
// default values.
void Set_Mag_Group_From_Database(std::string_view group_text, std::string_view setting_text, Mag_Group_Record& group,
                                 std::optional<std::string_view> parent_text, std::optional<bool> mxyz_notation,
                                 std::optional<bool> keep_database, std::optional<bool> setting_flag) {
    namespace db = MagGroupDB_Tools;
    group = Mag_Group_Record{};
    Mag_Group_Record g;

    Clear_StructureFile_Error();
    db::Make_Mag_Database();
    db::Read_Mag_Database();
    if (db::magdb_error) {
        Set_StructureFile_Error(" => Error reading the magnetic database: " + base::trim(db::magdb_error_message));
        return;
    }

    int n = 0;
    // A plain integer is the running number of the group. Other texts, such as "62.441", are
    // refused by the integer reader and compared with the BNS, OG and UNI labels.
    if (const auto num = read_list_integer(group_text)) {
        if (*num < 1 || *num > db::Num_Groups) {
            Set_StructureFile_Error(" => The number of the Shubnikov group: " + i4(*num) + " is illegal!");
            finish_database(keep_database);
            return;
        }
        n = static_cast<int>(*num);
    } else {
        const std::string_view want = base::trim_view(group_text);
        for (int k = 1; k <= db::Num_Groups && n == 0; ++k) {
            // An empty request is kept from matching a blank label. The loop stops at the first
            // hit, so the lowest number wins.
            if (!want.empty() && (base::trim_view(db::DB_BNS_Label(k)) == want ||
                                  base::trim_view(db::DB_OG_Label(k)) == want ||
                                  base::trim_view(db::DB_UNI_Label(k)) == want))
                n = k;
        }
        if (n == 0) {
            Set_StructureFile_Error(" => The BNS symbol: " + std::string(want) + " is illegal! ");
            finish_database(keep_database);
            return;
        }
    }

    const std::string_view setting = base::trim_view(setting_text);
    // Only an empty text or this exact spelling counts as no change; any other text goes through
    // the setting change.
    const bool change = !setting.empty() && setting != "a,b,c;0,0,0";

    g.Shubnikov_Number = n;
    g.BNS_Label = base::trim(db::DB_BNS_Number(n));
    g.OG_Label = base::trim(db::DB_OG_Number(n));
    g.BNS_Text = base::trim(db::DB_BNS_Label(n));
    g.OG_Text = base::trim(db::DB_OG_Label(n));
    g.Unified_Text = base::trim(db::DB_UNI_Label(n));
    g.Mag_Kind = db::magtype(n);
    // Needs the BNS text and the kind, so both must be set before this line.
    g.Mag_Point_Group = magnetic_point_group(g.BNS_Text, g.Mag_Kind);

    g.Mxyz_Form = mxyz_notation.value_or(false);
    g.Cell_Given = true;
    g.Moment_Constraints = false;
    g.From_Parent_Text.clear();
    g.To_Standard_Text = g.From_Standard_Text = "a,b,c;0,0,0";

    // Expected are a symbol, an optional number and a transformation. "Pnma 62 a,b,c;0,0,0" fills
    // all three; in "Pnma a,b,c;0,0,0" the second word is no integer, so it becomes the
    // transformation and the number is 0.
    if (parent_text) {
        const std::string work = base::strip(*parent_text);
        g.Parent_Symbol = base::cut(first_word(work), 20);
        const std::string rest = rest_after_word(work);
        const std::string w1 = first_word(rest);
        if (const auto pn = read_list_integer(w1)) {
            g.Parent_Number = static_cast<int>(*pn);
            g.From_Parent_Text = first_word(rest_after_word(rest));
        } else {
            g.Parent_Number = 0;
            g.From_Parent_Text = w1;
        }
    } else if (g.Mag_Kind == 4) {
        g.Parent_Number = number_before_dot(g.OG_Label);
        // Padding guarantees that s[2] exists. The lattice subscript is blanked, three characters
        // if it starts with 2 and two otherwise: "P_2a2/m" becomes "P2/m".
        std::string s = base::pad(g.OG_Text, 20);
        const int upto = s[2] == '2' ? 4 : 3;
        for (int i = 2; i <= upto; ++i) s[i - 1] = ' ';
        g.Parent_Symbol = parent_from_symbol(s);
    } else {
        g.Parent_Number = number_before_dot(g.BNS_Label);
        std::string s = base::cut(g.BNS_Text, 20);
        // Drops the closing 1' of a kind 2 symbol: "Pnma1'" becomes "Pnma".
        if (g.Mag_Kind == 2) s = s.substr(0, std::max(0, base::len_trim(s) - 2));
        g.Parent_Symbol = parent_from_symbol(s);
    }
    g.Is_Standard = true;
    crystal_system(n, g);

    g.Lattice_Type = g.Mag_Kind == 4 ? base::cut(g.BNS_Text, 3) : base::cut(g.BNS_Text, 1);
    g.Lattice_Label = g.Lattice_Type;

    const int L = db::DB_Lattice_Count(n);
    // The first three database vectors are not stored, and slot 0 stays the zero translation. With
    // L = 4 the total is 2: slot 0 and the vector j = 4 in slot 1. With L = 3 only the zero
    // translation remains.
    g.Centring_Total = std::max(L - 2, 0);
    g.LATT_TRANS.assign(g.Centring_Total, Vec3{});
    for (int j = 4; j <= L; ++j) {
        const float den = static_cast<float>(db::DB_Lattice_Den(j, n));
        for (int i = 1; i <= 3; ++i) g.LATT_TRANS[j - 3][i - 1] = static_cast<float>(db::DB_Lattice_Vec(i, j, n)) / den;
    }

    // Sized by what is filled: the listed positions times the centring vectors (the database
    // gives the general-position multiplicity equal to it for every group).
    const int A = db::DB_Site_Pos_Count(1, n);
    // At least one block, so the listed operators are kept even when no centring vector is
    // counted.
    const int centrings = std::max(g.Centring_Total, 1);
    g.Multiplicity = A * centrings;
    g.SYMOP.assign(g.Multiplicity, {});
    g.Moment_Ops.assign(g.Multiplicity, {});
    g.SYMOPSYMB.assign(g.Multiplicity, {});
    g.Moment_Op_Texts.assign(g.Multiplicity, {});

    int anti = 0;
    for (int k = 1; k <= A; ++k) {
        auto& op = g.SYMOP[k - 1];
        auto& mop = g.Moment_Ops[k - 1];
        const float den = static_cast<float>(db::DB_Site_Trans_Den(k, 1, n));
        for (int i = 1; i <= 3; ++i) {
            op.TRANS_VECTOR[i - 1] = static_cast<float>(db::DB_Site_Trans(i, k, 1, n)) / den;
            for (int j = 1; j <= 3; ++j) {
                op.ROT_MATRIX[i - 1][j - 1] = db::DB_Site_Rot(i, j, k, 1, n);
                mop.Rotation[i - 1][j - 1] = db::DB_Site_Mom_Rot(i, j, k, 1, n);
            }
        }
        const int d = Vector3D_Tools::Determinant_3x3(op.ROT_MATRIX);
        // Moments are axial vectors: without time reversal their matrix is the rotation times its
        // determinant. For an inversion with the unit matrix on the moment, d is -1 and the
        // negated rotation matches, so the sign is +1. A mismatch gives -1.
        const bool proper_kept = d > 0 && mop.Rotation == op.ROT_MATRIX;
        const bool improper_kept = d <= 0 && mop.Rotation == negated(op.ROT_MATRIX);
        mop.Time_Sign = (proper_kept || improper_kept) ? 1.0f : -1.0f;
        const std::string text =
            SpaceGroup_Tools::Mag_SymOp_To_Text(op.ROT_MATRIX, mop.Rotation, op.TRANS_VECTOR, 256, g.Mxyz_Form);
        split_operator_text(text, g.Mxyz_Form, g.SYMOPSYMB[k - 1], g.Moment_Op_Texts[k - 1]);
        if (g.Mag_Kind != 2 && is_identity(op.ROT_MATRIX) && mop.Time_Sign < 0.0f) ++anti;
    }

    // Block 1 holds the listed operators, so copying starts at 2. With A = 4, operator 1 of block
    // 2 lands at m = 5.
    for (int c = 2; c <= g.Centring_Total; ++c) {
        for (int k = 1; k <= A; ++k) {
            const int m = (c - 1) * A + k;
            auto& op = g.SYMOP[m - 1];
            op.ROT_MATRIX = g.SYMOP[k - 1].ROT_MATRIX;
            Vec3 t{};
            for (int i = 0; i < 3; ++i) t[i] = g.SYMOP[k - 1].TRANS_VECTOR[i] + g.LATT_TRANS[c - 1][i];
            // The sum of two fractions can reach 1 or more, as 0.5 + 0.5 does, so it is brought
            // back into the cell before the text is made.
            op.TRANS_VECTOR = Numeric_Tools::Reduce_Into_Cell(t);
            g.Moment_Ops[m - 1] = g.Moment_Ops[k - 1];
            g.Moment_Op_Texts[m - 1] = g.Moment_Op_Texts[k - 1];
            std::string mom;
            // The translation has changed, so the position text is made anew, always in the
            // bracket form. The moment text was copied above, and the one split off here is
            // discarded.
            split_operator_text(SpaceGroup_Tools::Mag_SymOp_To_Text(op.ROT_MATRIX, g.Moment_Ops[m - 1].Rotation,
                                                                    op.TRANS_VECTOR, 256, false),
                                false, g.SYMOPSYMB[m - 1], mom);
        }
    }

    // Each copied block repeats the rotations and time signs of the first, so this product equals
    // the number of vectors gathered below. For kind 2 both are zero.
    g.Anti_Centring_Total = anti * centrings;
    g.Anti_Centrings.clear();
    if (g.Mag_Kind != 2) {
        for (int m = 1; m <= g.Multiplicity; ++m) {
            if (is_identity(g.SYMOP[m - 1].ROT_MATRIX) && g.Moment_Ops[m - 1].Time_Sign < 0.0f)
                g.Anti_Centrings.push_back(g.SYMOP[m - 1].TRANS_VECTOR);
        }
    }
    g.Anti_Centrings.resize(g.Anti_Centring_Total);

    g.Centric_Code = 1;
    g.Centre_Position = Vec3{};
    int remembered = 0;
    // Searches the listed operators for an inversion without time reversal. One at the origin ends
    // the search with code 2, even after a shifted one had set 0. Of several shifted ones the last
    // is remembered.
    for (int k = 1; k <= A; ++k) {
        const auto& op = g.SYMOP[k - 1];
        if (!is_inversion(op.ROT_MATRIX) || g.Moment_Ops[k - 1].Time_Sign <= 0.0f) continue;
        const Vec3& t = op.TRANS_VECTOR;
        if (std::abs(t[0]) + std::abs(t[1]) + std::abs(t[2]) < 0.001f) {
            g.Centric_Code = 2;
            break;
        }
        g.Centric_Code = 0;
        remembered = k;
    }
    if (g.Centric_Code == 1) {
        g.Centre_Text = "Non-Centrosymmetric";
    } else if (g.Centric_Code == 0) {
        g.Centre_Text = "Centrosymmetric, -1 not @the origin ";
        const Vec3& t = g.SYMOP[remembered - 1].TRANS_VECTOR;
        // An inversion with translation t maps x to t - x, so its fixed point is t / 2: a shift of
        // 0.5 along a puts the centre at 0.25.
        g.Centre_Position = Vec3{0.5f * t[0], 0.5f * t[1], 0.5f * t[2]};
    } else {
        g.Centre_Text = "Centrosymmetric, -1@the origin ";
    }
    // With the inversion at the origin, half of the listed operators follow from the other half.
    g.Reduced_Count = g.Centric_Code == 2 ? A / 2 : A;

    if (change) {
        // The flag is handed on only when the caller gave one; otherwise the callee's own choice
        // holds.
        if (setting_flag)
            SpaceGroup_Tools::Setting_Change_MagGroup(setting_text, g, group, *setting_flag);
        else
            SpaceGroup_Tools::Setting_Change_MagGroup(setting_text, g, group);
    } else {
        group = g;
    }
    finish_database(keep_database);
}

}  // namespace StructureFile_Tools
