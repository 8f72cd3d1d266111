// The atom-site loop of the archive: the header of the flavour of the refinement CIF, and the
// rows copied or laid out in columns whose widths follow the widest value of each column.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/create_archive_CIF/loop_rows.h"
#include "src/create_archive_CIF/scan_input.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/realign.h"

namespace ARCHIVE_BUILDER {

namespace {

using ARCHIVE_REALIGN::Field;
// The rows are never reordered to suit these names, so the order here has to be the column order
// of the rows; ATOM_SITE_LOOP uses a list only when the loop's own header, if it has one, matches
// it.
const Names kShelxl13 = {"_atom_site_label",       "_atom_site_type_symbol",           "_atom_site_fract_x",
                         "_atom_site_fract_y",     "_atom_site_fract_z",               "_atom_site_U_iso_or_equiv",
                         "_atom_site_adp_type",    "_atom_site_occupancy",             "_atom_site_symmetry_multiplicity",
                         "_atom_site_calc_flag",   "_atom_site_refinement_flags",      "_atom_site_disorder_assembly",
                         "_atom_site_disorder_group"};
// Differs from the 13-item list in the name of the symmetry item and in giving the refinement
// flags as three items, which makes 15. The item count alone decides between the two lists.
const Names kShelxl15 = {"_atom_site_label",
                         "_atom_site_type_symbol",
                         "_atom_site_fract_x",
                         "_atom_site_fract_y",
                         "_atom_site_fract_z",
                         "_atom_site_U_iso_or_equiv",
                         "_atom_site_adp_type",
                         "_atom_site_occupancy",
                         "_atom_site_site_symmetry_order",
                         "_atom_site_calc_flag",
                         "_atom_site_refinement_flags_posn",
                         "_atom_site_refinement_flags_adp",
                         "_atom_site_refinement_flags_occupancy",
                         "_atom_site_disorder_assembly",
                         "_atom_site_disorder_group"};
// The type symbol comes last here, not second, so the coordinates begin at index 1;
// kestrane_fields depends on that.
const Names kKestrane = {"_atom_site_label",          "_atom_site_fract_x",   "_atom_site_fract_y",
                         "_atom_site_fract_z",        "_atom_site_U_iso_or_equiv", "_atom_site_occupancy",
                         "_atom_site_adp_type",       "_atom_site_type_symbol"};
const Names kJana = {"_atom_site_label",       "_atom_site_type_symbol",      "_atom_site_fract_x",
                     "_atom_site_fract_y",     "_atom_site_fract_z",          "_atom_site_adp_type",
                     "_atom_site_U_iso_or_equiv", "_atom_site_site_symmetry_multiplicity", "_atom_site_occupancy",
                     "_atom_site_calc_flag",   "_atom_site_refinement_flags", "_atom_site_disorder_assembly",
                     "_atom_site_disorder_group"};

enum class Variant { shelxl, kestrane, jana };

// A text field of w columns: a 16-character value in a wider field stands at its right.
Field text_field(int w) { return w > static_cast<int>(kLongestValue) ? Field{w - 16, 16, true} : Field{0, w, true}; }

// The widest trimmed value of each column over the rows that will be laid out.
struct Widths {
    // A width stays 0 when its column is absent from the loop or when no row could be split into
    // plain values.
    int label = 0, symbol = 0, occ = 0, order = 0, calc = 0, ref = 0, posn = 0, adp = 0, ref_occ = 0, group = 0;

    // Called once per row that will be laid out. Rows copied as they stand are not measured, so
    // one odd row cannot widen the columns of the others.
    void take(const std::vector<std::string_view>& values) {
        // Column numbers count from 1, so column 3 reads values[2]. A number below 1 or past the
        // end of the row is skipped, which keeps the index in range when the loop lacks that item.
        const auto raise = [&](int& m, int column) {
            if (column >= 1 && column <= static_cast<int>(values.size()))
                m = std::max(m, static_cast<int>(values[static_cast<std::size_t>(column - 1)].size()));
        };
        raise(label, NUMOR_LABEL);
        raise(symbol, NUMOR_TYPE_SYMBOL);
        raise(occ, NUMOR_OCCUPANCY);
        raise(order, NUMOR_MULTIPLICITY);
        raise(calc, NUMOR_CALC_FLAG);
        raise(ref, NUMOR_REFINEMENT_FLAGS);
        raise(posn, NUMOR_REFINEMENT_FLAGS_POSN);
        raise(adp, NUMOR_REFINEMENT_FLAGS_ADP);
        raise(ref_occ, NUMOR_REFINEMENT_FLAGS_OCCUPANCY);
        raise(group, NUMOR_DISORDER_GROUP);
    }
};

// Builds the fields in header order, one per value: 2 + 4 + 1 + 3, then 3 or 1 for the flags, then
// 2, giving 15 or 13. A longest label of 4 characters gives a field of 5; one of 16 gives 17,
// which text_field turns into {1, 16, true}.
std::vector<Field> shelxl_fields(const Widths& w, const std::vector<std::string_view>& values) {
    std::vector<Field> f = {text_field(w.label + 1), text_field(w.symbol + 2)};
    // Covers the values at indices 2 to 5: the three coordinates and U_iso_or_equiv. The fixed
    // field of 5 after them is the adp type.
    add_cells(f, values, 2, 4, 0);
    f.push_back(text_field(5));
    for (const int m : {w.occ, w.order, w.calc}) f.push_back(text_field(m + 1));
    // The number of values tells the two layouts apart, so the flag fields stay in step with the
    // header chosen from ATOM_SITE_NB_ITEM.
    if (values.size() == 15) {
        for (const int m : {w.posn, w.adp, w.ref_occ}) f.push_back(text_field(m + 1));
    } else {
        f.push_back(text_field(w.ref + 1));
    }
    f.push_back(text_field(2));
    // Nothing follows the last column, so it gets no extra width.
    f.push_back(text_field(w.group));
    return f;
}

// Eight fields for the eight names, with fixed widths: label, four cells from index 1, then
// occupancy (12), adp type (6) and type symbol (6).
std::vector<Field> kestrane_fields(const std::vector<std::string_view>& values) {
    std::vector<Field> f = {text_field(5)};
    add_cells(f, values, 1, 4, 0);
    for (const int w : {12, 6, 6}) f.push_back(text_field(w));
    return f;
}

// Thirteen fields: label, symbol, three coordinate cells, then eight fixed ones. The adp type
// comes before U_iso_or_equiv here, so only the coordinates go through add_cells, and
// U_iso_or_equiv and the occupancy take the fields of 12.
std::vector<Field> jana_fields(const std::vector<std::string_view>& values) {
    std::vector<Field> f = {text_field(8), text_field(4)};
    add_cells(f, values, 2, 3, 0);
    for (const int w : {6, 12, 4, 12, 4, 4, 4, 4}) f.push_back(text_field(w));
    return f;
}

}  // namespace

void ATOM_SITE_LOOP(ScanInput& input, char flavour) {
    using namespace GLOBAL_VARIABLES;
    if (ARCHIVE_ON_SCREEN) IO_MODULE::WRITE_INFO(extracted_prefix("_atom_site_") + input.name());
    // Any flavour other than 'S' or 'K' is handled as Jana.
    const Variant variant = flavour == 'S' ? Variant::shelxl : flavour == 'K' ? Variant::kestrane : Variant::jana;
    const Names* names = &kJana;
    if (variant == Variant::kestrane) names = &kKestrane;
    // Any count other than 13 or 15 leaves names null, which sends the loop to the plain copy
    // below; names may be dereferenced only after that test.
    if (variant == Variant::shelxl) names = ATOM_SITE_NB_ITEM == 13 ? &kShelxl13 : ATOM_SITE_NB_ITEM == 15 ? &kShelxl15 : nullptr;
    // A loop of another shape than the header of its flavour (other items, another order, or
    // a header that goes on after the line that called) keeps its own header and its rows.
    const std::vector<std::string_view> head = input.loop_head();
    // The builder's header describes only the rows whose items stand in its order.
    if (names == nullptr || (!head.empty() && !head_is(head, {}, *names)) ||
        input.head_goes_on()) {
        copy_loop_as_read(input, head);
        return;
    }
    std::vector<std::string_view> rows = read_rows(input);
    // Returning before "loop_" is written avoids a header without rows, which is not valid CIF.
    if (rows.empty()) return;
    // Has to come before the header and the measuring pass, since both the copied and the laid-out
    // rows are described by this number of names.
    input.complete_rows(rows, names->size());
    write_archive("loop_");
    const std::string indent = variant == Variant::shelxl ? "    " : variant == Variant::kestrane ? "   " : " ";
    for (const std::string_view name : *names) write_archive(indent + std::string(name));
    std::vector<std::string_view> values;
    // Without the 80-column format the rows go out unchanged under the new header, and long lines
    // are not counted.
    if (!CIF_format80) {
        for (const std::string_view row : rows) write_archive(row);
        write_archive("");
        return;
    }
    Widths widths;
    // The widths need a pass of their own, because the first row written may depend on a longer
    // value further down. The other two flavours use fixed widths.
    if (variant == Variant::shelxl)
        for (const std::string_view row : rows)
            if (plain_values(row, names->size(), values)) widths.take(values);
    int N80 = 0;
    for (const std::string_view row : rows) {
        // The trimmed row is the fallback: it is written as it is when plain_values does not
        // accept the row.
        std::string line(base::trim_view(row));
        // The vector is shared by all rows and by the measuring pass, so it has to be filled again
        // here before the fields are built from it.
        if (plain_values(row, names->size(), values)) {
            const std::vector<Field> fields = variant == Variant::shelxl     ? shelxl_fields(widths, values)
                                              : variant == Variant::kestrane ? kestrane_fields(values)
                                                                             : jana_fields(values);
            line = ARCHIVE_REALIGN::lay_out(fields, values);
        }
        write_archive(line);
        // Counts laid-out and copied rows alike, ignoring trailing blanks: a line of 80 characters
        // passes, one of 81 is counted.
        if (base::len_trim(line) > 80) ++N80;
    }
    write_archive("");
    // The rows are already written by now; the warning only reports them, and it is left out when
    // the archive goes to the screen.
    if (N80 != 0 && !ARCHIVE_ON_SCREEN) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("   Warning: " + base::fmt_I(N80, 4) + " CIF lines exceed 80 characters in the _atom_site_ loop !");
    }
}

}  // namespace ARCHIVE_BUILDER
