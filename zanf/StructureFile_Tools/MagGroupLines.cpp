// StructureFile_Tools: a magnetic space group from the lines of a PCR phase block or a CFL
// file.
#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/MagGroup.h"
#include "zanf/Text_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace StructureFile_Tools {

namespace {

using SpaceGroup_Tools::Mag_Group_Record;
using SpaceGroup_Tools::Rot3;
using SpaceGroup_Tools::Vec3;

// Builds a magnetic space group from text lines. Read_MagGroup_Lines resets the group, settles
// which of three roads applies and hands it the lines through a Block. The cfl and database roads
// cut out texts and pass them to Set_Mag_Group_From_Database; the pcr road parses the operators
// itself, taking group line, header, counts, vectors and operator lines in file order, and then
// multiplies the list out by inversion, centrings and anti-centrings. The helpers col and cols
// count columns from 1, with 0 for a text that is absent. A failure sets the error state and ends
// the road at once, which can leave a partly filled group.
constexpr std::size_t Work_Length = 180;

struct Block {
    std::span<const std::string> lines;
    // Line k as it stands in the array (blank beyond its end).
    std::string raw(int k) const {
        // A number outside 1..size gives an empty string, so the roads can look at first + 1 and
        // beyond without testing for the end.
        return k >= 1 && static_cast<std::size_t>(k) <= lines.size() ? lines[k - 1] : std::string();
    }
    // Line k left-adjusted, in the 180-column working line.
    std::string work(int k) const { return base::pad(base::strip(raw(k)), Work_Length); }
};

// 1-based column of sub in s, 0 when absent.
int col(std::string_view s, std::string_view sub) {
    const std::size_t p = s.find(sub);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

// Columns a..b (1-based, inclusive) of s; empty when the range is.
std::string cols(const std::string& s, int a, int b) {
    // Both ends are clamped: cols("abcdef", 2, 4) gives "bcd". An end of -1, which is what
    // col(...) - 1 yields for an absent text, gives an empty string.
    a = std::max(a, 1);
    b = std::min(b, static_cast<int>(s.size()));
    return b >= a ? s.substr(a - 1, b - a + 1) : std::string();
}

std::string lower(std::string_view s) { return Text_Tools::To_Lower_Case(s); }

std::vector<std::string> words_of(std::string_view s) {
    std::vector<std::string> w;
    std::istringstream in{std::string(s)};
    for (std::string t; in >> t;) w.push_back(t);
    return w;
}

std::string first_word(const std::string& s) {
    const auto w = words_of(s);
    return w.empty() ? std::string() : w[0];
}

// Numbers read free-format from the start of text: as many as read before the first item
// that does not (a null item, a "/" or the end stop the list).
template <class T>
std::vector<T> read_numbers(const std::string& text, std::size_t want) {
    base::FreeReader r(text);
    std::vector<T> v;
    while (v.size() < want) {
        // The start value marks an x that the reader left untouched (a null item), so a real entry
        // equal to lowest() would end the list too.
        T x = std::numeric_limits<T>::lowest();
        if (r.read(x) != 0 || r.ended_by_slash() || x == std::numeric_limits<T>::lowest()) break;
        v.push_back(x);
    }
    return v;
}

// The integer that a whole word holds.
bool read_int_word(const std::string& word, int& value) {
    const std::string w = base::strip(word);
    // A free-format read would stop at one of these separators and accept the part before it,
    // "1,2" as 1; refusing them makes the whole word count.
    if (w.empty() || w.find_first_of(",/ ") != std::string::npos) return false;
    const auto v = read_numbers<int>(w, 1);
    if (v.empty()) return false;
    value = v[0];
    return true;
}

std::string cut_before_bang(const std::string& s) {
    const std::size_t p = s.find('!');
    return p == std::string::npos ? s : s.substr(0, p);
}

bool is_comment(const std::string& raw) {
    // A blank line is no comment: among the operator lines of a PCR block it counts as an operator
    // line and is not skipped.
    const std::string s = base::strip(raw);
    return !s.empty() && s[0] == '!';
}

Rot3 scaled(const Rot3& r, int f) {
    Rot3 m = r;
    for (auto& row : m)
        for (int& v : row) v *= f;
    return m;
}

Vec3 reduced_sum(const Vec3& a, const Vec3& b) {
    return Numeric_Tools::Reduce_Into_Cell(Vec3{a[0] + b[0], a[1] + b[1], a[2] + b[2]});
}

// A text taken from column from up to "<-" (or column 180), left-adjusted.
std::string text_to_arrow(const std::string& w, int from) {
    const int e = col(w, "<-");
    return base::strip(cols(w, from, e > 0 ? e - 1 : static_cast<int>(Work_Length)));
}

void cfl_road(const Block& b, int last, Mag_Group_Record& group, std::optional<std::string_view> notation) {
    int line = 0;
    for (int k = 1; k <= last && line == 0; ++k)
        if (col(lower(b.work(k)), "shubnikov") > 0) line = k;
    if (line == 0) {
        Set_StructureFile_Error(" Error reading the keyword SHUBNIKOV: the keyword is not found! ");
        return;
    }
    const std::string w = b.work(line);
    // Columns are looked up in the lower-case copy but cut from the original, so the symbol keeps
    // its case. This needs both strings to have the same length.
    const std::string lw = lower(w);
    const int k = col(lw, "shubnikov");
    // The offsets 9 and 8 below are the lengths of the two keywords. In "SHUBNIKOV 62.448 setting:
    // a,b,c;0,0,0 !" they start at columns 1 and 18, so the group text is cut from columns 10..17
    // and the setting from column 26 up to the "!".
    const int s = col(lw, "setting:");
    if (s == 0) {
        Set_StructureFile_Error(" Error reading the keyword SHUBNIKOV: 'setting:' is missing! ");
        return;
    }
    // Left-adjusted, so that a symbol and the standard setting are recognised as written.
    const std::string group_text = base::strip(cols(w, k + 9, s - 1));
    const int e = col(w, "!");
    const std::string setting = e > 0 ? base::strip(cols(w, s + 8, e - 1)) : std::string("a,b,c;0,0,0");
    std::optional<bool> mx;
    // The test is case-sensitive, and mx is either left empty or set to true; an explicit false is
    // not handed on.
    if (notation && notation->find("mx") != std::string_view::npos) mx = true;
    Set_Mag_Group_From_Database(group_text, setting, group, std::nullopt, mx, std::nullopt, true);
    // To_Standard_Text is filled in by the call above, so this test has to come after it.
    if (base::trim(group.To_Standard_Text) == "a,b,c;0,0,0") group.Is_Standard = true;
}

void database_road(const Block& b, int first, Mag_Group_Record& group) {
    const std::string l1 = b.work(first);
    if (col(l1, "Magnetic Space") == 0) {
        Set_StructureFile_Error(" The Magnetic Space Group symbol is not provided in the PCR/CFL file! ");
        return;
    }
    const std::string group_text = first_word(l1);

    const std::string l2 = b.work(first + 1);
    if (col(l2, "Transform to standard:") == 0) {
        Set_StructureFile_Error(" The transformation to standard is needed even if it is: a,b,c;0,0,0 ");
        return;
    }
    // Column 23 follows the 22 characters of the label, which therefore has to open the line. With
    // an arrow the setting may contain blanks; without one the first word is taken, so a remark
    // behind it stays out.
    const int k = col(l2, "<--");
    const std::string setting = k > 0 ? base::strip(cols(l2, 23, k - 1)) : first_word(cols(l2, 23, 180));

    std::string parent;
    const std::string l3 = b.work(first + 2);
    const int g = col(l3, "IT_number:");
    if (col(l3, "Parent space group:") > 0 && g > 0) {
        // Column 20 follows the 19 characters of the label, and "IT_number:" is 10 long. The
        // number is taken from between that label and the arrow; with no arrow the symbol goes on
        // without a number.
        parent = base::strip(cols(l3, 20, g - 1));
        const int a = col(l3, "<--");
        parent = base::trim(parent) + " " + (a > 0 ? cols(l3, g + 10, a - 1) : std::string());
    }
    const std::string l4 = b.work(first + 3);
    if (col(l4, "Transform from Parent:") > 0) {
        const int a = col(l4, "<--");
        parent = base::trim(parent) + "  " + (a > 0 ? cols(l4, 23, a - 1) : std::string());
    }
    std::optional<std::string_view> parent_arg;
    // parent_arg is a view into parent, so parent must not be changed or go out of scope before
    // the call below.
    if (!base::is_blank(parent)) parent_arg = parent;
    Set_Mag_Group_From_Database(group_text, setting, group, parent_arg, std::nullopt, std::nullopt, true);
}

// Reads count vectors of three numbers from the lines after the header holding key.
bool read_vectors(const Block& b, int& next, int last, std::string_view key, std::vector<Vec3>& out, int offset) {
    int header = 0;
    for (int k = next; k <= last && header == 0; ++k)
        if (col(b.work(k), key) > 0) header = k;
    if (header == 0) return false;
    // The caller's sizing of out decides how many lines are read. A LATT_TRANS of size 4 with
    // offset 1 takes 3 vectors into slots 1..3 and leaves slot 0 alone.
    const int count = static_cast<int>(out.size()) - offset;
    for (int i = 1; i <= count; ++i) {
        const int k = header + i;
        if (k > last) return false;
        // The vectors stand one to a line directly under the header; comment lines are not skipped
        // here.
        const auto v = read_numbers<float>(b.raw(k), 3);
        if (v.size() < 3) return false;
        out[offset + i - 1] = Vec3{v[0], v[1], v[2]};
    }
    next = header + count + 1;
    return true;
}

void pcr_road(const Block& b, int first, int last, Mag_Group_Record& g, std::optional<std::string_view> notation) {
    const std::string l1 = b.work(first);
    const int a_col = col(l1, "Magnetic Space");
    if (a_col == 0) {
        Set_StructureFile_Error(" The Magnetic Space Group symbol is not provided in the PCR file! ");
        return;
    }
    const int c_col = col(l1, "number:");
    g.BNS_Text = base::trim(cols(l1, 1, c_col - 1));
    if (g.BNS_Text.find('.') != std::string::npos) g.Unified_Text = g.BNS_Text;
    // The 7 is the length of "number:". Ending at a_col - 4 leaves out the three columns before
    // "Magnetic Space", the width of a "<--" arrow.
    g.BNS_Label = base::trim(cols(l1, c_col + 7, a_col - 4));

    const std::string no_count = " The number of symmetry operators is not provided in the PCR file! ";
    int n = 0, inv = 0, c = 0, a = 0, next = 0;
    bool counted = false;
    // The header lines may come in any order and their labels at any column, but they have to
    // precede "N_Clat": the scan stops there.
    for (int k = first + 1; k <= last; ++k) {
        const std::string w = b.work(k);
        if (const int u = col(w, "Transform to standard:"); u > 0) {
            g.To_Standard_Text = text_to_arrow(w, u + 22);
            if (g.To_Standard_Text == "a,b,c;0,0,0") g.Is_Standard = true;
        }
        if (const int v = col(w, "Parent Space Group:"); v > 0) {
            if (const int it = col(w, "IT_number:"); it > 0) {
                g.Parent_Symbol = base::strip(cols(w, v + 19, it - 1));
                const auto num = read_numbers<int>(cols(w, it + 10, 180), 1);
                g.Parent_Number = num.empty() ? 0 : num[0];
            } else {
                g.Parent_Symbol = base::strip(cols(w, v + 19, 180));
            }
        }
        if (const int f = col(w, "Transform from Parent:"); f > 0) g.From_Parent_Text = text_to_arrow(w, f + 22);
        if (col(w, "N_Clat") > 0) {
            const auto v = k + 1 <= last ? read_numbers<int>(b.raw(k + 1), 4) : std::vector<int>();
            if (v.size() < 4) {
                Set_StructureFile_Error(no_count);
                return;
            }
            // In order: operator lines written out, inversion code, centring vectors,
            // anti-centring vectors. The line after the counts is where the search for vectors or
            // operators begins.
            n = v[0], inv = v[1], c = v[2], a = v[3];
            next = k + 2;
            counted = true;
            break;
        }
    }
    // The inversion code is 0, 1 or 2; negative counts cannot describe a group.
    if (!counted || n <= 0 || inv > 2 || inv < 0 || c < 0 || a < 0) {
        Set_StructureFile_Error(no_count);
        return;
    }

    // Slot 0 of LATT_TRANS stays the zero vector, so the total is one more than the vectors in the
    // block.
    g.Centring_Total = c + 1;
    g.LATT_TRANS.assign(c + 1, Vec3{});
    if (a > 0) {
        g.Anti_Centrings.assign(a, Vec3{});
        g.Anti_Centring_Total = a;
        g.Mag_Kind = 4;
    }
    // Codes 0 and 1 both count as 1, since just code 2 adds inverted operators below.
    g.Centric_Code = inv > 1 ? inv : 1;
    // This has to match what the completion at the end appends, because the arrays get their final
    // size from it. With n = 4, inv = 2, c = 1 and a = 1 it is 2 * (2 + 1) * 4 = 24.
    g.Multiplicity = g.Centric_Code * (g.Centring_Total + g.Anti_Centring_Total) * n;
    g.Reduced_Count = n;
    g.SYMOP.assign(g.Multiplicity, {});
    g.Moment_Ops.assign(g.Multiplicity, {});
    g.SYMOPSYMB.assign(g.Multiplicity, {});
    g.Moment_Op_Texts.assign(g.Multiplicity, {});

    // The centring block has to stand before the anti-centring one: next moves forward only, and
    // the key "Centring vectors" is also found inside "Anti-Centring vectors".
    if (c > 0 && !read_vectors(b, next, last, "Centring vectors", g.LATT_TRANS, 1)) {
        Set_StructureFile_Error(" 'Centring vectors' line is not provided in the PCR file! ");
        return;
    }
    if (a > 0 && !read_vectors(b, next, last, "Anti-Centring vectors", g.Anti_Centrings, 0)) {
        Set_StructureFile_Error(" 'Anti-Centring vectors' line is not provided in the PCR file! ");
        return;
    }

    // The first operator line fixes the layout of all of them.
    int w0 = 0;
    // Words include the leading label of the line. Two words: label and position with the time
    // sign as its last item; three: label, position, moment; four: the same with a separate time
    // sign.
    bool U = false, MX = false;
    for (int k = next; k <= last; ++k) {
        if (is_comment(b.raw(k))) continue;
        const std::string text = cut_before_bang(b.work(k));
        w0 = static_cast<int>(words_of(text).size());
        U = text.find_first_of("uU") != std::string::npos;
        MX = text.find("mx") != std::string::npos || text.find("MX") != std::string::npos;
        const bool derived = !U && !MX;
        // Three words without a moment form, or two with one, leave the moment undefined.
        if (w0 < 2 || w0 > 4 || (w0 == 3 && derived) || (w0 == 2 && !derived)) {
            Set_StructureFile_Error(" Error in Shubnikov operator: " + base::trim(base::strip(text)));
            return;
        }
        break;
    }
    const bool derived = !U && !MX;

    int count = 0;
    for (int k = next; k <= last; ++k) {
        if (is_comment(b.raw(k))) continue;
        std::string rest = cut_before_bang(b.work(k));
        const auto all = words_of(rest);
        // Stops at the first line past the n-th operator, so count ends as n + 1 there, or as n
        // when the block ends with the operators.
        if (++count > n) break;
        // Drops the label; a line of one word or none leaves an empty list, and word() then gives
        // empty texts.
        const std::vector<std::string> words(all.size() > 1 ? all.begin() + 1 : all.end(), all.end());
        auto word = [&](std::size_t i) { return i < words.size() ? words[i] : std::string(); };
        std::string pos, mom;
        int time = 0;
        bool time_read = false;
        if (w0 == 2) {
            const std::string w = word(0);
            // The last comma parts the time sign from the position: "-x,y,-z,-1" gives "-x,y,-z"
            // and -1.
            const std::size_t comma = w.rfind(',');
            pos = comma == std::string::npos ? w : w.substr(0, comma);
            time_read = comma != std::string::npos && read_int_word(w.substr(comma + 1), time);
        } else {
            pos = word(0);
            mom = word(1);
            if (w0 == 4) time_read = read_int_word(word(2), time);
        }
        // The three-word layout carries no time sign; it is found from the two matrices further
        // down.
        if (w0 != 3 && !time_read) {
            Set_StructureFile_Error(" Error reading the time inversion in line: " + base::trim(b.raw(k)));
            return;
        }
        auto& op = g.SYMOP[count - 1];
        auto& mop = g.Moment_Ops[count - 1];
        if (time_read) mop.Time_Sign = static_cast<float>(time);
        SpaceGroup_Tools::Read_SymOp_Text_Check(pos, 1, op.ROT_MATRIX, op.TRANS_VECTOR);
        if (derived) {
            // A moment is an axial vector, so its matrix is determinant times time sign times
            // rotation. The mirror diag(1,1,-1) with time +1 has determinant -1 and gives
            // diag(-1,-1,1); with time -1 it gives diag(1,1,-1).
            const int d = Vector3D_Tools::Determinant_3x3(op.ROT_MATRIX);
            const int s = static_cast<int>(std::lround(mop.Time_Sign));
            mop.Rotation = scaled(op.ROT_MATRIX, d * s);
        } else {
            std::string m = base::trim(mom);
            if (!U) {
                // Brings the text to the u,v,w form that the reader below is given: "-mx,my,-mz"
                // turns into "-u,v,-w" once the blanks left by the m's are removed.
                for (char& ch : m) {
                    if (ch == 'm' || ch == 'M') ch = ' ';
                    else if (ch == 'x' || ch == 'X') ch = 'u';
                    else if (ch == 'y' || ch == 'Y') ch = 'v';
                    else if (ch == 'z' || ch == 'Z') ch = 'w';
                }
                m = base::trim(Text_Tools::Remove_Blanks(m));
            }
            // The value returned here is dropped; the time sign comes from Mag_SymOp_To_Text
            // below.
            int ignored = 0;
            SpaceGroup_Tools::Read_Mag_Op_Text(m + ",0.0", mop.Rotation, ignored);
        }
        // The time sign is set anew from the rotation and moment matrices, replacing one read from
        // the line. Mxyz_Form must be set here because the completion step writes its moment texts
        // in that form.
        int ti = 1;
        if (MX && !notation) {
            const std::string t =
                SpaceGroup_Tools::Mag_SymOp_To_Text(op.ROT_MATRIX, mop.Rotation, op.TRANS_VECTOR, 256, true, &ti);
            g.Mxyz_Form = true;
            const auto tw = words_of(t);
            mom = tw.size() > 1 ? tw[1] : std::string();
        } else {
            const std::string t =
                SpaceGroup_Tools::Mag_SymOp_To_Text(op.ROT_MATRIX, mop.Rotation, op.TRANS_VECTOR, 256, false, &ti);
            g.Mxyz_Form = false;
            const std::size_t semi = t.find(';'), close = t.find(')');
            mom = semi != std::string::npos && close != std::string::npos && close > semi
                      ? t.substr(semi + 1, close - semi - 1)
                      : std::string();
        }
        mop.Time_Sign = static_cast<float>(ti);
        // The position text is stored as written in the block, whereas operators added later get a
        // generated one.
        g.SYMOPSYMB[count - 1] = base::cut(pos, 40);
        g.Moment_Op_Texts[count - 1] = base::cut(mom, 40);
    }
    if (count < n) {
        Set_StructureFile_Error(" Error in Shubnikov operator: the block ends after " + std::to_string(count) + " of " +
                                std::to_string(n) + " operators");
        return;
    }

    // m is the next free slot. add takes references into the very arrays it writes to; they stay
    // valid because the arrays already have their full size, which growing them here would break.
    int m = n;
    auto add = [&](const Rot3& r, const Vec3& t, const SpaceGroup_Tools::MSymOp_Record& mo) {
        g.SYMOP[m].ROT_MATRIX = r;
        g.SYMOP[m].TRANS_VECTOR = t;
        g.Moment_Ops[m] = mo;
        g.SYMOPSYMB[m] = base::cut(SpaceGroup_Tools::SymOp_To_Text(r, t), 40);
        g.Moment_Op_Texts[m] = base::cut(
            base::trim(SpaceGroup_Tools::Xyz_To_Moment_Text(SpaceGroup_Tools::SymOp_To_Text(mo.Rotation, Vec3{}),
                                                            g.Mxyz_Form)),
            40);
        ++m;
    };
    if (inv == 2) {
        // Inversion turns (R, t) into (-R, -t) but leaves an axial moment alone, so the moment
        // operator is copied with its time sign.
        for (int i = 0; i < n; ++i) {
            const Vec3& t = g.SYMOP[i].TRANS_VECTOR;
            add(scaled(g.SYMOP[i].ROT_MATRIX, -1), Numeric_Tools::Reduce_Into_Cell(Vec3{-t[0], -t[1], -t[2]}),
                g.Moment_Ops[i]);
        }
    }
    // h fixes the operators that get translated, so that centrings do not act on one another's
    // results. With n = 4, inv = 2, c = 1 and a = 1, h is 8: centring fills slots 8..15 and
    // anti-centring 16..23.
    const int h = m;
    for (int cv = 1; cv <= c; ++cv)
        for (int j = 0; j < h; ++j)
            add(g.SYMOP[j].ROT_MATRIX, reduced_sum(g.LATT_TRANS[cv], g.SYMOP[j].TRANS_VECTOR), g.Moment_Ops[j]);
    for (int av = 0; av < a; ++av) {
        for (int j = 0; j < h; ++j) {
            // An anti-centring joins its translation with time reversal, so the moment matrix and
            // the time sign both change sign. It is not combined with the centring vectors; the
            // block has to list such sums itself.
            SpaceGroup_Tools::MSymOp_Record mo{scaled(g.Moment_Ops[j].Rotation, -1), -g.Moment_Ops[j].Time_Sign};
            add(g.SYMOP[j].ROT_MATRIX, reduced_sum(g.Anti_Centrings[av], g.SYMOP[j].TRANS_VECTOR), mo);
        }
    }
}

}  // namespace

void Read_MagGroup_Lines(std::span<const std::string> lines, int first, int last, Mag_Group_Record& group,
                         std::string_view mode, std::optional<std::string_view> notation) {
    // Done before any test, so that nothing of an earlier group survives a failed read.
    group = Mag_Group_Record{};
    SpaceGroup_Tools::Reset_Mag_Group(group);
    const Block b{lines};

    // Cutting to eight characters lets a longer word that begins with "database" pass, while "cfl
    // file" matches no road.
    std::string m = base::cut(lower(base::strip(mode)), 8);
    if (m != "database") {
        bool standard = false, nonmagnetic = false;
        for (int k = first; k <= last; ++k) {
            // The two marks may stand on different lines and in either order, hence the two flags
            // carried through the loop.
            const std::string l = lower(base::strip(b.raw(k)));
            standard = standard || col(l, "transform to standard:") > 0;
            nonmagnetic = nonmagnetic || col(l, "<--nonmagnetic") > 0;
            if (standard && nonmagnetic) {
                m = "database";
                break;
            }
        }
    }
    if (m == "cfl") {
        cfl_road(b, last, group, notation);
    } else if (m == "database") {
        database_road(b, first, group);
    } else if (m == "pcr") {
        pcr_road(b, first, last, group, notation);
    } else {
        Set_StructureFile_Error(" Unknown mode of magnetic group lines: " + base::trim(mode));
    }
}

}  // namespace StructureFile_Tools
