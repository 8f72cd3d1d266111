// The anisotropic displacement loop of the archive: the header of the flavour of the
// refinement CIF over the rows, laid out in columns or copied; a loop that this header does
// not describe keeps its own.
#include <string>
#include <string_view>
#include <vector>

#include "src/IO_console.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/create_archive_CIF/loop_rows.h"
#include "src/create_archive_CIF/scan_input.h"
#include "src/mirvante_mod.h"

namespace ARCHIVE_BUILDER {

namespace {

using ARCHIVE_REALIGN::Field;

const Names kShelxl = {"_atom_site_aniso_label", "_atom_site_aniso_U_11", "_atom_site_aniso_U_22",
                       "_atom_site_aniso_U_33",  "_atom_site_aniso_U_23", "_atom_site_aniso_U_13",
                       "_atom_site_aniso_U_12"};
const Names kKestrane = {"_atom_site_aniso_label", "_atom_site_aniso_U_11", "_atom_site_aniso_U_22",
                         "_atom_site_aniso_U_33",  "_atom_site_aniso_U_12", "_atom_site_aniso_U_13",
                         "_atom_site_aniso_U_23",  "_atom_site_aniso_type_symbol"};
const Names kJana = {"_atom_site_aniso_label", "_atom_site_aniso_type_symbol", "_atom_site_aniso_U_11",
                     "_atom_site_aniso_U_22",  "_atom_site_aniso_U_33",        "_atom_site_aniso_U_12",
                     "_atom_site_aniso_U_13",  "_atom_site_aniso_U_23"};

// A row of eight "?" (blanks aside) stands for an atom without anisotropic terms.
bool placeholder_row(std::string_view row) {
    std::string packed;
    for (const char c : row)
        if (c != ' ') packed.push_back(c);
    return packed == "????????";
}

std::vector<Field> row_fields(const Names& names, const std::vector<std::string_view>& values) {
    if (&names == &kShelxl) {
        std::vector<Field> f = text_fields({6});
        add_cells(f, values, 1, 6, 0);
        return f;
    }
    if (&names == &kKestrane) {
        std::vector<Field> f = text_fields({4});
        add_cells(f, values, 1, 6, 0);
        f.push_back({0, 4, true});
        return f;
    }
    std::vector<Field> f = text_fields({4, 4});
    add_cells(f, values, 2, 6, 0);
    return f;
}

}  // namespace

void ANISO_LOOP(ScanInput& input) {
    using namespace GLOBAL_VARIABLES;
    if (ARCHIVE_ON_SCREEN) IO_MODULE::WRITE_INFO(extracted_prefix("_atom_type_aniso_") + input.name());
    const Names* names = nullptr;
    if (SHELXL_CIF || OLEX2_CIF) names = &kShelxl;
    else if (KS_CIF) names = &kKestrane;
    else if (JANA_CIF) names = &kJana;
    // The rest of the input header: every item line, whatever its count, so that no header
    // line is taken for a row nor a row for a header line.
    const std::vector<std::string_view> head = input.loop_head();
    const std::vector<std::string_view> more = input.take_item_lines();
    std::vector<std::string_view> rows = read_rows(input);
    if (rows.empty()) return;
    input.complete_rows(rows, !head.empty() ? item_count(head, more) : names != nullptr ? names->size() : 0);
    // The values are written in the order they stand in: the flavour's header holds only
    // when it names the input's items in that order.
    if (names == nullptr || (!head.empty() && !head_is(head, more, *names))) {
        write_own_loop(head, more, rows);
        return;
    }
    write_header(*names, "    ");
    std::vector<std::string_view> values;
    for (const std::string_view row : rows) {
        if (CIF_format80 && !placeholder_row(row) && plain_values(row, names->size(), values))
            write_archive(ARCHIVE_REALIGN::lay_out(row_fields(*names, values), values));
        else
            write_archive(row);
    }
    write_archive("");
}

}  // namespace ARCHIVE_BUILDER
