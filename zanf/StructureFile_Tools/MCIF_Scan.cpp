// The magnetic CIF reader: the call and the scan of the file into the working tables.
#include <cctype>
#include <cstdio>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/MCIF.h"
#include "zanf/Text_Tools.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace StructureFile_Tools {

namespace mcif_detail {

// Only the blank character is trimmed here. Tabs and carriage returns were already turned into
// blanks by Read_MCIF_Structure before the scan, so no other white space is looked for.
std::string ltrim(std::string_view s) {
    std::size_t p = s.find_first_not_of(' ');
    return p == std::string_view::npos ? std::string() : std::string(s.substr(p));
}
std::string rtrim(std::string_view s) {
    std::size_t p = s.find_last_not_of(' ');
    return p == std::string_view::npos ? std::string() : std::string(s.substr(0, p + 1));
}
std::string lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}
// True for an empty text as well, since the search then also returns npos. The row reader relies
// on this to stop at the end of the file.
bool is_blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// Reads the first integer of the text. Leading blanks and commas are skipped and the token ends at
// a blank, a comma or a slash, so " 62/3" gives 62 while "12.5" fails on the point. On failure
// value keeps what it had.
bool read_int(std::string_view s, int& value) {
    std::size_t b = s.find_first_not_of(" ,");
    if (b == std::string_view::npos) return false;
    std::size_t e = s.find_first_of(" ,/", b);
    std::string w(s.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b));
    std::size_t i = 0;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
    // Catches a lone sign and also an empty token: in "/5" the slash is both the first character
    // and the terminator, so w is empty. The later look at w[0] needs this check.
    if (i == w.size()) return false;
    long long v = 0;
    for (; i < w.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(w[i]))) return false;
        v = v * 10 + (w[i] - '0');
        // Tested after each digit, so v stays far inside the range of long long however long the
        // token is. The limit holds for both signs, so -2147483648 is refused too.
        if (v > 2147483647LL) return false;
    }
    value = static_cast<int>(w[0] == '-' ? -v : v);
    return true;
}

std::vector<std::string> words(std::string_view line) {
    // Words are separated by at least one blank, so a line of n characters holds at most (n + 1) /
    // 2 of them. For "a b c" that is 3 words against 5 / 2 + 2 = 4 slots.
    std::vector<std::string> w(line.size() / 2 + 2);
    int count = 0;
    Text_Tools::Split_Words(line, w, count);
    // The count is forced into the range 0 to w.size() before the resize, so the result holds no
    // more slots than were offered to Split_Words.
    if (count < 0) count = 0;
    if (count > static_cast<int>(w.size())) count = static_cast<int>(w.size());
    w.resize(static_cast<std::size_t>(count));
    return w;
}

}  // namespace mcif_detail

using namespace mcif_detail;
using SpaceGroup_Tools::Mag_Group_Record;

namespace {

// Longest text kept of an item line or of a loop row; what lies beyond is dropped without an
// error.
constexpr std::size_t Work_Length = 180;
// Longest value text kept for an item. The cut comes before the quotes are taken off, so a long
// quoted value can arrive at unquote without its closing quote.
constexpr std::size_t Value_Length = 50;

std::string cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, std::min(n, s.size()))); }

// The value of an item as CIF reads it: quoted or bare, the same value, without its quotes
// and without a comment after it. A bare text of several words (no CIF value, but written so)
// is taken whole; a quote that the value text, cut at its length, no longer closes is dropped.
std::string unquote(const std::string& value) {
    std::vector<Text_Tools::Cif_Word> w;
    const bool closed = Text_Tools::Cif_Line_Words(value, w);
    // A quoted first word is enough whatever follows it: 'P n m a' with a comment behind it gives
    // P n m a. A bare text counts only when it is a single word, so a bare P n m a, four words,
    // falls through and is returned whole.
    if (closed && !w.empty() && (w[0].quoted || w.size() == 1)) return ltrim(rtrim(w[0].text));
    const std::string t = ltrim(rtrim(value));
    // Reached with a quote in front when the line words were not closed: 'P n m becomes P n m.
    if (!t.empty() && (t[0] == '\'' || t[0] == '"')) return ltrim(t.substr(1));
    return t;
}

std::string no_blanks(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c != ' ') r += c;
    return r;
}

// One entry for each destination of a value, not for each spelling. The six cell parameters share
// Cell and are told apart by the cell_index of their row.
enum class Item { Standard, Parent_Symbol, Parent_Number, BNS_Num, BNS_Name, UNI, OG_Num, PG, OG_Name,
                  From_Parent, To_Parent, To_Standard, Cell };

// Ties the accepted spellings of an item to its destination. The spellings must be in lower case,
// because run() lowers the name before the comparison. cell_index has a meaning for Cell rows and
// stays -1 elsewhere.
struct Item_Row {
    std::vector<std::string_view> names;
    Item item;
    int cell_index = -1;
};

// Built once, on the first call, and shared afterwards. The string views point to literals, so
// they stay valid for the whole run. Magnetic and plain cell names lead to the same slot, so the
// one that comes later in the file wins.
const std::vector<Item_Row>& item_table() {
    static const std::vector<Item_Row> table = {
        {{"_magnetic_space_group_standard_setting", "_magnetic_space_group.standard_setting"}, Item::Standard},
        {{"_parent_space_group.name_h-m", "_parent_space_group_name_h-m", "_parent_space_group.name_h-m_alt"},
         Item::Parent_Symbol},
        {{"_parent_space_group.it_number", "_parent_space_group_it_number"}, Item::Parent_Number},
        {{"_magnetic_space_group_bns_number", "_space_group.magn_number_bns", "_space_group_magn.number_bns"},
         Item::BNS_Num},
        {{"_magnetic_space_group_bns_name", "_space_group_magn.name_bns", "_space_group.magn_name_bns"},
         Item::BNS_Name},
        {{"_space_group_magn.name_uni"}, Item::UNI},
        {{"_magnetic_space_group_og_number", "_space_group_magn.number_og", "_space_group.magn_number_og"},
         Item::OG_Num},
        {{"_magnetic_space_group_point_group", "_space_group_magn.point_group", "_space_group.magn_point_group"},
         Item::PG},
        {{"_magnetic_space_group_og_name", "_space_group_magn.name_og", "_space_group.magn_name_og"},
         Item::OG_Name},
        {{"_magnetic_space_group.transform_from_parent_pp_abc", "_magnetic_space_group_transform_from_parent_pp_abc",
          "_parent_space_group.child_transform_pp_abc"},
         Item::From_Parent},
        {{"_parent_space_group.transform_pp_abc"}, Item::To_Parent},
        {{"_magnetic_space_group.transform_to_standard_pp_abc", "_magnetic_space_group_transform_to_standard_pp_abc"},
         Item::To_Standard},
        {{"_space_group_magn.transform_bns_pp_abc"}, Item::To_Standard},
        {{"_magnetic_cell_length_a", "_cell_length_a"}, Item::Cell, 0},
        {{"_magnetic_cell_length_b", "_cell_length_b"}, Item::Cell, 1},
        {{"_magnetic_cell_length_c", "_cell_length_c"}, Item::Cell, 2},
        {{"_magnetic_cell_angle_alpha", "_cell_angle_alpha"}, Item::Cell, 3},
        {{"_magnetic_cell_angle_beta", "_cell_angle_beta"}, Item::Cell, 4},
        {{"_magnetic_cell_angle_gamma", "_cell_angle_gamma"}, Item::Cell, 5},
    };
    return table;
}

// The order must match the cell_index values 0 to 5 of the item table, since the error message for
// a bad cell parameter takes its name from here.
constexpr std::array<std::string_view, 6> Cell_Names = {"a", "b", "c", "alpha", "beta", "gamma"};

// The scan over the file image; every index is 1-based.
class Scanner {
public:
    // Lines, scan and group are held by reference and must outlive the scanner. Results go
    // straight into scan and group, so after a failure they hold whatever was read up to that
    // point.
    Scanner(const std::vector<std::string>& lines, MCIF_Scan_Record& scan, Mag_Group_Record& group)
        : lines_(lines), scan_(scan), group_(group), n_(static_cast<int>(lines.size())) {}

    // Walks the file once. Simple items take one line; a loop_ line hands over to loop(), which
    // says where to go on. The first false from either ends the scan, with the error message
    // already set by the callee.
    bool run() {
        int i = 1;
        while (i <= n_) {
            const std::string& raw = lines_[static_cast<std::size_t>(i - 1)];
            // The empty test must come first, as raw[0] is read next. The marks ! and # count in
            // column one only; an indented # line goes on as an item whose name matches nothing
            // and is passed over.
            if (raw.empty() || raw[0] == '!' || raw[0] == '#' || is_blank(raw)) {
                ++i;
                continue;
            }
            std::string work = cut(ltrim(raw), Work_Length);
            // Lowering changes no lengths, so a position found in key is valid in work. For
            // "_Cell_Length_a  5.43(2)" the first blank is at 14: name becomes "_cell_length_a",
            // while value is cut from work and keeps its case.
            std::string key = lower(work);
            std::size_t p = key.find(' ');
            std::string name = rtrim(key.substr(0, p));
            std::string value = p == std::string::npos ? std::string() : cut(ltrim(work.substr(p + 1)), Value_Length);
            // The numeric reading of the line starts at the blank itself and is not cut to
            // Value_Length; the parent number and the cell parameters are read from it.
            std::string numbers = p == std::string::npos ? std::string() : key.substr(p);
            if (name == "loop_") {
                int next = 0;
                // The header of the loop is expected to start on the line after loop_. If loop_ is
                // the last line, line() returns an empty text, no branch matches and the scan ends
                // normally.
                if (!loop(i + 1, next)) return false;
                i = next;
                continue;
            }
            if (!item(name, value, numbers)) return false;
            ++i;
        }
        return true;
    }

private:
    const std::vector<std::string>& lines_;
    MCIF_Scan_Record& scan_;
    Mag_Group_Record& group_;
    int n_;

    // An index outside 1 to n_ gives an empty text, so the header checks can look several lines
    // ahead near the end of the file without bounds tests of their own.
    std::string line(int k) const {
        return k >= 1 && k <= n_ ? lines_[static_cast<std::size_t>(k - 1)] : std::string();
    }
    // A substring test that respects case, unlike the comparison of the first loop name. A short
    // part also matches longer names: "_space_group_symop_magn_operation" is found in the name
    // ending in "_mxmymz".
    bool has(int k, std::string_view part) const { return line(k).find(part) != std::string::npos; }

    // Stores one item. A name that is not in the table is accepted silently, which is also how the
    // lines of unhandled loops get passed over. Only the parent number and the cell parameters can
    // make it return false.
    bool item(const std::string& name, const std::string& value, const std::string& numbers) {
        for (const Item_Row& row : item_table()) {
            bool hit = false;
            for (std::string_view n : row.names) hit = hit || n == name;
            if (!hit) continue;
            switch (row.item) {
                case Item::Standard: {
                    const std::string v = unquote(value);
                    // The flag is only ever raised here; any other answer leaves it as it was.
                    if (!v.empty() && (v[0] == 'y' || v[0] == 'Y')) group_.Is_Standard = true;
                    break;
                }
                // Blanks inside the symbol are kept here, while the magnetic symbols and the
                // transformations below have theirs removed.
                case Item::Parent_Symbol: group_.Parent_Symbol = cut(unquote(value), 20); break;
                case Item::Parent_Number: {
                    int v = 0;
                    // Quotes are not taken off here, so a quoted number or a ? placeholder is
                    // refused and ends the scan.
                    if (!read_int(numbers, v)) {
                        Set_StructureFile_Error(" Error reading the number of the parent space group");
                        return false;
                    }
                    group_.Parent_Number = v;
                    break;
                }
                case Item::BNS_Num: group_.BNS_Label = cut(rtrim(unquote(value)), 15); break;
                case Item::BNS_Name: group_.BNS_Text = cut(no_blanks(unquote(value)), 34); break;
                case Item::UNI: group_.Unified_Text = cut(no_blanks(unquote(value)), 34); break;
                case Item::OG_Num: group_.OG_Label = cut(rtrim(unquote(value)), 15); break;
                case Item::PG: group_.Mag_Point_Group = cut(no_blanks(unquote(value)), 34); break;
                case Item::OG_Name: group_.OG_Text = cut(no_blanks(unquote(value)), 34); break;
                case Item::From_Parent: group_.From_Parent_Text = cut(no_blanks(unquote(value)), 80); break;
                case Item::To_Parent: group_.To_Parent_Text = cut(no_blanks(unquote(value)), 80); break;
                // The transforms loop writes the same field, so whichever of the two stands later
                // in the file decides.
                case Item::To_Standard: group_.To_Standard_Text = cut(no_blanks(unquote(value)), 80); break;
                case Item::Cell: {
                    // Arrays of length one: each cell item carries a single value with its
                    // standard deviation.
                    std::array<float, 1> v{}, s{};
                    int count = 0;
                    Text_Tools::Read_Values_With_Esd(numbers, v, s, count);
                    // The reader reports failure through the shared Err_Text flag, so it has to be
                    // looked at right after the call and before v and s are used.
                    if (Text_Tools::Err_Text) {
                        Set_StructureFile_Error(" Error reading the magnetic unit cell parameter '" +
                                                std::string(Cell_Names[static_cast<std::size_t>(row.cell_index)]) +
                                                "' -> " + rtrim(Text_Tools::Err_Text_Mess));
                        return false;
                    }
                    scan_.Cell_Read[static_cast<std::size_t>(row.cell_index)] = v[0];
                    scan_.Cell_Read_Std[static_cast<std::size_t>(row.cell_index)] = s[0];
                    // The a length alone raises the flag, and Read_MCIF_Structure builds the cell
                    // only when it is raised.
                    if (row.cell_index == 0) group_.Cell_Given = true;
                    break;
                }
            }
            return true;
        }
        return true;
    }

    // Rows from line `first` up to the first blank line (or the end); `next` is the line after
    // that blank line. False when the table would grow beyond its capacity.
    bool rows(int first, std::vector<std::string>& table, int capacity, std::string_view loop_name, bool adjust,
              int& next, bool overwrite = false) {
        // Rows are gathered apart from the table, so a loop with too many rows leaves both table
        // and next untouched.
        std::vector<std::string> got;
        int k = first;
        for (; k <= n_; ++k) {
            std::string raw = line(k);
            if (is_blank(raw)) break;
            // Tested before the row is added: exactly capacity rows are accepted, and the next
            // non-blank row is the one that fails.
            if (static_cast<int>(got.size()) >= capacity) {
                Set_StructureFile_Error(" Too many rows in the " + std::string(loop_name) + " loop (at most " +
                                        std::to_string(capacity) + ")");
                return false;
            }
            // With adjust set, leading blanks go before the cut and do not use up the row length;
            // without it they stay and count towards it.
            got.push_back(adjust ? cut(ltrim(raw), Work_Length) : cut(raw, Work_Length));
        }
        next = k + 1;
        if (overwrite) {
            if (table.size() < got.size()) table.resize(got.size());
            for (std::size_t r = 0; r < got.size(); ++r) table[r] = got[r];
        } else {
            table = std::move(got);
        }
        return true;
    }

    // Returns false so that a caller can set the message and leave in one statement.
    bool fail(std::string_view message) {
        Set_StructureFile_Error(message);
        return false;
    }

    // The header of an atom loop: columns of names (each entry a list of spellings) from the
    // header lines after H; first_row is the line of the first row, 0 when beyond H+20.
    int atom_header(int H, const std::vector<std::vector<std::string_view>>& names, std::span<int> columns) {
        // Two passes: the first finds where the header ends, the second assigns the columns. Zero
        // means no end was found within 20 lines, and the columns then keep their former contents.
        int first_row = 0;
        // The bound n_ + 1 lets a header that runs to the end of the file still count as ended:
        // that line reads as empty and the row table comes out empty.
        for (int k = H + 1; k <= H + 20 && k <= n_ + 1; ++k) {
            std::string t = ltrim(line(k));
            if (t.empty() || t[0] != '_') {
                first_row = k;
                break;
            }
        }
        if (first_row == 0) return 0;
        for (int& c : columns) c = 0;
        // Stops at the first header line that matches no listed name. Columns named after it stay
        // 0, though first_row still lies behind the whole header.
        for (int k = H + 1; k < first_row; ++k) {
            std::string t = line(k);
            bool found = false;
            for (std::size_t j = 0; j < names.size() && !found; ++j)
                for (std::string_view s : names[j])
                    if (t.find(s) != std::string::npos) {
                        columns[j + 1] = k - H + 1;
                        found = true;
                        break;
                    }
            if (!found) break;
        }
        columns[0] = 1;
        return first_row;
    }

    // H is the first header line. The branch is chosen by its exact name in lower case; the lines
    // after it are checked with has(). Each handled loop sets next behind its rows, and a false
    // return means the error is set.
    bool loop(int H, int& next) {
        std::string first = lower(ltrim(line(H)));
        first = first.substr(0, first.find(' '));
        const std::string shown = first;
        // Default for loops that are not handled: the scan goes on with the second header line,
        // and the lines that follow are looked at as plain items.
        next = H + 1;
        if (first == "_space_group_magn_transforms.id") {
            if (!has(H + 1, "_space_group_magn_transforms") || !has(H + 2, "_space_group_magn_transforms"))
                return fail(" Error reading _space_group_magn_transforms in loop");
            // Header lines H to H + 2 are followed by one row, on H + 3. Its second word is the
            // transformation and its third names the target.
            std::vector<std::string> w = words(line(H + 3));
            // A row for another target is no error; it is simply not stored.
            if (w.size() >= 3 && w[2].substr(0, 3) == "BNS") group_.To_Standard_Text = cut(w[1], 80);
            next = H + 5;
            return true;
        }
        if (first == "_irrep_id") {
            // Column 1 is the id; 0 marks a column the file does not have. Up to six more names
            // may follow in free order, and the first line that matches none is taken as the first
            // row.
            scan_.Irrep_Col = {1, 0, 0, 0, 0, 0, 0};
            int k = 1;
            for (; k <= 6; ++k) {
                std::string t = line(H + k);
                int col = k + 1;
                // Must be tested before the plain dimension, because "_small_irrep_dimension"
                // contains "_irrep_dimension" and would otherwise land in the wrong column.
                if (t.find("_small_irrep_dimension") != std::string::npos ||
                    t.find("_irrep_small_dimension") != std::string::npos)
                    scan_.Irrep_Col[2] = col;
                else if (t.find("_irrep_dimension") != std::string::npos) scan_.Irrep_Col[1] = col;
                else if (t.find("_irrep_direction_type") != std::string::npos) scan_.Irrep_Col[3] = col;
                else if (t.find("_irrep_action") != std::string::npos) scan_.Irrep_Col[4] = col;
                else if (t.find("_irrep_modes_number") != std::string::npos) scan_.Irrep_Col[5] = col;
                else if (t.find("_irrep_presence") != std::string::npos) scan_.Irrep_Col[6] = col;
                else break;
            }
            return rows(H + k, scan_.Irrep_Rows, MCIF_Small_Table, shown, false, next);
        }
        if (first == "_magnetic_propagation_vector_seq_id") {
            // Two header forms are taken. A kxkykz name ends the header at once: on line H + 1 it
            // puts the rows at H + 2. With three separate component lines k runs past 3, is set
            // back, and the rows start at H + 4.
            int k = 1;
            for (; k <= 3; ++k) {
                if (!has(H + k, "_magnetic_propagation_vector")) return fail(" Error reading the propagation vector loop");
                if (has(H + k, "_magnetic_propagation_vector_kxkykz")) {
                    scan_.Kvec_Quoted = true;
                    break;
                }
            }
            if (k > 3) k = 3;
            if (!rows(H + k + 1, scan_.Kvec_Rows, MCIF_Small_Table, shown, false, next)) return false;
            // One vector and one label for each row, zero and empty at this point; the scan itself
            // fills in neither.
            group_.K_Count = static_cast<int>(scan_.Kvec_Rows.size());
            group_.K_Vectors.assign(static_cast<std::size_t>(group_.K_Count), SpaceGroup_Tools::Vec3{});
            group_.K_Labels.assign(static_cast<std::size_t>(group_.K_Count), std::string());
            return true;
        }
        if (first == "_atom_type_symbol") {
            // Exactly three more header lines are required, hence the fixed row start at H + 4.
            for (int k = 1; k <= 3; ++k)
                if (!has(H + k, "_atom_type")) return fail(" Error reading the _atom_type_symbol in loop");
            return rows(H + 4, scan_.Type_Rows, MCIF_Small_Table, shown, false, next);
        }
        if (first == "_magnetic_atom_site_moment_symmetry_constraints_label") {
            if (!has(H + 1, "_atom_site_magnetic_moment_symmetry_constraints_mxmymz"))
                return fail(" Error reading the magnetic_atom_site_moment_symmetry_constraints loop");
            group_.Moment_Constraints = true;
            return rows(H + 2, scan_.Constraint_Rows, MCIF_Small_Table, shown, false, next);
        }
        if (first == "_magnetic_space_group_symop_id") {
            // Here the header is fixed at four lines, the id and three operation names, so no
            // search for the first row is needed.
            for (int k = 1; k <= 3; ++k)
                if (!has(H + k, "_magnetic_space_group_symop_operation"))
                    return fail(" Error reading the _magnetic_space_group_symop_operation loop");
            return symop_rows(H + 4, shown, next);
        }
        if (first == "_space_group_symop_magn_operation.id" || first == "_space_group_symop_magn.id" ||
            first == "_space_group_symop.magn_operation_id") {
            if (!has(H + 1, "_space_group_symop_magn_operation.xyz") && !has(H + 1, "_space_group_symop.magn_operation_xyz"))
                return fail(" Error reading the _space_group_symop_magn_operation loop");
            // The writer of magnetic CIFs adds the moment part's name: it belongs to the header.
            int start = has(H + 2, "mxmymz") ? H + 3 : H + 2;
            return symop_rows(start, shown, next);
        }
        if (first == "_space_group_symop.magn_id") {
            if (!has(H + 1, "_space_group_symop.magn_operation") && !has(H + 1, "_space_group_symop_magn_operation"))
                return fail(" Error reading the _space_group_symop_magn_operation loop");
            int start = has(H + 2, "_space_group_symop.magn_operation_mxmymz") ||
                                has(H + 2, "_space_group_symop_magn_operation_mxmymz")
                            ? H + 3
                            : H + 2;
            // Goes to magn_op_rows and not to symop_rows: the rows land in the same table, but
            // they are counted apart and Multiplicity is not set by them.
            return magn_op_rows(start, shown, next);
        }
        if (first == "_space_group_symop_magn_id") {
            if (!has(H + 1, "_space_group_symop.magn_operation") && !has(H + 1, "_space_group_symop_magn_operation"))
                return fail(" Error reading the _space_group_symop.magn_operation loop");
            // This spelling has no separate moment line in its header, so the rows always start at
            // H + 2.
            return magn_op_rows(H + 2, shown, next);
        }
        if (first == "_space_group_symop.magn_centering_id") {
            if (!has(H + 1, "_space_group_symop.magn_centering") && !has(H + 1, "_space_group_symop_magn_centering"))
                return fail(" Error reading the _space_group_symop_magn_centering loop");
            int start = H + 2;
            if (has(H + 2, "_space_group_symop.magn_centering_mxmymz") ||
                has(H + 2, "_space_group_symop_magn_centering_mxmymz"))
                start = H + 3;
            else
                scan_.Cent_Without_Moment = true;
            // The start differs by the moment line: with H = 50 the rows begin at 53 if that name
            // is present, else at 52 with Cent_Without_Moment raised.
            if (!rows(start, scan_.Cent_Rows, MCIF_Large_Table, shown, false, next)) return false;
            // Lists the centring rows, numbered from 1, on standard output. The other centring
            // spelling below reads its rows without printing them.
            for (std::size_t r = 0; r < scan_.Cent_Rows.size(); ++r) {
                char number[16];
                std::snprintf(number, sizeof number, "%3d", static_cast<int>(r + 1));
                std::cout << number << "  " << rtrim(scan_.Cent_Rows[r]) << '\n';
            }
            std::cout.flush();
            return true;
        }
        if (first == "_space_group_symop_magn_centering.id") {
            if (!has(H + 1, "_space_group_symop_magn_centering.xyz") && !has(H + 1, "_space_group_symop.magn_centering.xyz"))
                return fail(" Error reading the _space_group_symop_magn_centering.xyz loop");
            // The moment name is optional in this header too; its presence only moves the first
            // row by one line.
            int start = has(H + 2, "mxmymz") ? H + 3 : H + 2;
            return rows(start, scan_.Cent_Rows, MCIF_Large_Table, shown, false, next);
        }
        if (first == "_magnetic_atom_site_label" || first == "_atom_site_label") {
            static const std::vector<std::vector<std::string_view>> names = {
                {"_atom_site_type_symbol"}, {"_atom_site_fract_x"}, {"_atom_site_fract_y"}, {"_atom_site_fract_z"},
                {"_atom_site_U_iso_or_equiv"}, {"_atom_site_occupancy"}, {"_atom_site_symmetry_multiplicity"},
                {"_atom_site_Wyckoff_label", "_atom_site_Wyckoff_symbol"}, {"_atom_site_B_iso_or_equiv"},
                {"_atom_site_fract_symmform"}};
            int row = atom_header(H, names, scan_.Site_Col);
            // Columns 2 to 4 are the fractional x, y and z, the second to fourth entries of names.
            // A site loop without all three is an error, while the other columns may be missing.
            if (row == 0 || scan_.Site_Col[2] == 0 || scan_.Site_Col[3] == 0 || scan_.Site_Col[4] == 0)
                return fail(" Error reading the asymmetric unit of atoms");
            return rows(row, scan_.Site_Rows, MCIF_Large_Table, shown, true, next);
        }
        if (first == "_atom_site_aniso_label") {
            static const std::vector<std::vector<std::string_view>> names = {
                {"_atom_site_aniso_U_11"}, {"_atom_site_aniso_U_22"}, {"_atom_site_aniso_U_33"},
                {"_atom_site_aniso_U_12"}, {"_atom_site_aniso_U_13"}, {"_atom_site_aniso_U_23"},
                {"_atom_site_aniso_type_symbol"}};
            int row = atom_header(H, names, scan_.Aniso_Col);
            // Unlike the site and moment loops, an overlong header is no error here, so the rest
            // of the file is still read.
            if (row == 0) {
                next = H + 1;  // beyond what the reader handles: the loop is passed over
                return true;
            }
            return rows(row, scan_.Aniso_Rows, MCIF_Large_Table, shown, true, next);
        }
        if (first == "_magnetic_atom_site_moment_label" || first == "_atom_site_moment_label" ||
            first == "_atom_site_moment.label") {
            static const std::vector<std::vector<std::string_view>> names = {
                {"_atom_site_moment.crystalaxis_x", "_atom_site_moment_crystalaxis_x"},
                {"_atom_site_moment.crystalaxis_y", "_atom_site_moment_crystalaxis_y"},
                {"_atom_site_moment.crystalaxis_z", "_atom_site_moment_crystalaxis_z"},
                {"_atom_site_moment.symmform"},
                {"_atom_site_moment.spherical_modulus", "_atom_site_moment.magnitude"},
                {"_atom_site_moment.spherical_azimuthal"},
                {"_atom_site_moment.spherical_polar"}};
            int row = atom_header(H, names, scan_.Moment_Col);
            // Columns 1 to 3 are the components along the crystal axes, and all of them are
            // required; the spherical ones are optional.
            if (row == 0 || scan_.Moment_Col[1] == 0 || scan_.Moment_Col[2] == 0 || scan_.Moment_Col[3] == 0)
                return fail(" Error reading the magnetic moments of magnetic atoms");
            // Counts the columns present, the label included: label, x, y and z give 4.
            scan_.Moment_Items = 0;
            for (int c : scan_.Moment_Col)
                if (c != 0) ++scan_.Moment_Items;
            return rows(row, scan_.Moment_Rows, MCIF_Large_Table, shown, true, next);
        }
        next = H + 1;
        return true;
    }

    // Reads into a local table first, so Op_Rows is touched only after the whole loop has been
    // accepted. Sets Multiplicity from the number of rows.
    bool symop_rows(int start, std::string_view shown, int& next) {
        std::vector<std::string> got;
        if (!rows(start, got, MCIF_Large_Table, shown, false, next)) return false;
        store_ops(got);
        scan_.Num_Symop_Rows = static_cast<int>(got.size());
        group_.Multiplicity = scan_.Num_Symop_Rows;
        return true;
    }
    // Counterpart of symop_rows for the other family of names. Only the row count differs, and
    // Read_MCIF_Structure accepts either count as proof that operators were given.
    bool magn_op_rows(int start, std::string_view shown, int& next) {
        std::vector<std::string> got;
        if (!rows(start, got, MCIF_Large_Table, shown, false, next)) return false;
        store_ops(got);
        scan_.Num_Magn_Op_Rows = static_cast<int>(got.size());
        return true;
    }
    // A later operator loop writes over the earlier rows from row 1 on.
    void store_ops(const std::vector<std::string>& got) {
        // The table grows but never shrinks. After 8 rows, a later loop of 4 replaces rows 1 to 4
        // and leaves 5 to 8, so the size of Op_Rows can exceed the count of the last loop.
        if (scan_.Op_Rows.size() < got.size()) scan_.Op_Rows.resize(got.size());
        for (std::size_t r = 0; r < got.size(); ++r) scan_.Op_Rows[r] = got[r];
    }
};

}  // namespace

// Adds to scan and group as they are passed in; resetting them beforehand is the caller's part.
bool Scan_MCIF_Lines(const std::vector<std::string>& lines, MCIF_Scan_Record& scan, Mag_Group_Record& group) {
    return Scanner(lines, scan, group).run();
}

// Runs in a fixed order: clear, load, scan, cell, operators, group, atoms. Nothing is returned;
// failure shows in the StructureFile error state. After an early return group may be partly
// filled, and cell is written only if the file gave an acceptable one.
void Read_MCIF_Structure(std::string_view file_name, CellMetrics_Tools::Cell_Type& cell, Mag_Group_Record& group,
                         Atom_Tools::Atom_Set& atoms) {
    atoms.ATOM.clear();
    atoms.N_ATOMS = 0;
    group = Mag_Group_Record{};
    Clear_StructureFile_Error();
    const std::string name = rtrim(file_name);
    const int n = Text_Tools::Count_File_Lines(name);
    if (n <= 0) {
        Set_StructureFile_Error("The file " + name + " contains nothing");
        return;
    }
    std::vector<std::string> lines;
    Text_Tools::Read_File_Lines(name, n, lines);
    // Makes the vector agree with the counted number of lines, as the scanner takes its end from
    // lines.size().
    lines.resize(static_cast<std::size_t>(n));
    for (std::string& l : lines) {
        // The blank tests further on know only ' '. Without this replacement a line holding just a
        // carriage return would not count as blank and would not end the rows of a loop.
        if (l.size() > Text_Tools::File_Line_Length) l.resize(Text_Tools::File_Line_Length);
        for (char& c : l)
            if (c == '\t' || c == '\r') c = ' ';
    }
    MCIF_Scan_Record scan;
    SpaceGroup_Tools::Reset_Mag_Group(group);
    if (!Scan_MCIF_Lines(lines, scan, group)) return;
    if (group.Cell_Given) {
        // A cell no crystal can have builds no frame: refused with the reason.
        const CellMetrics_Tools::Cell_Fault fault = CellMetrics_Tools::Impossible_Cell(scan.Cell_Read);
        // A negative parameter means that no fault was found. The check comes before
        // SET_CRYSTAL_CELL, so a refused cell leaves the caller's cell unchanged.
        if (fault.parameter >= 0) {
            Set_StructureFile_Error(" The _cell items, " + fault.reason);
            return;
        }
        SpaceGroup_Tools::Vec3 lengths{scan.Cell_Read[0], scan.Cell_Read[1], scan.Cell_Read[2]};
        SpaceGroup_Tools::Vec3 angles{scan.Cell_Read[3], scan.Cell_Read[4], scan.Cell_Read[5]};
        CellMetrics_Tools::SET_CRYSTAL_CELL(lengths, angles, cell);
        cell.cell_std = {scan.Cell_Read_Std[0], scan.Cell_Read_Std[1], scan.Cell_Read_Std[2]};
        cell.ang_std = {scan.Cell_Read_Std[3], scan.Cell_Read_Std[4], scan.Cell_Read_Std[5]};
    }
    // One operator loop of either family is enough. By now the cell has already been stored, so it
    // stays set even when this error is raised.
    if (scan.Num_Symop_Rows == 0 && scan.Num_Magn_Op_Rows == 0) {
        Set_StructureFile_Error(" No symmetry operators have been provided in the MCIF file " + name);
        return;
    }
    // Decoding, completing and loading build on one another and report through Err_StructureFile,
    // so the flag is tested before the next step may use the group.
    Decode_MCIF_Operators(scan, group);
    if (Err_StructureFile) return;
    Complete_MCIF_Group(group);
    if (Err_StructureFile) return;
    Load_MCIF_Content(scan, group, atoms);
}

}  // namespace StructureFile_Tools
