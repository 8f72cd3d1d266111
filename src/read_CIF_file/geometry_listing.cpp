// The geometry loops of the input CIF listed in fixed columns: bonds, angles, torsion angles
// or hydrogen bonds, labels and values only, each value taken by its item name. The decimal points of angles and torsions are
// lined up by the cells of GET_FMT.
#include <string>
#include <string_view>
#include <vector>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/cif_extract.h"

namespace {

using CIF_EXTRACT_TOOLS::CIF_UNIT;

constexpr std::size_t FIELD_LEN = 16;
constexpr std::size_t LABEL_COLUMNS = 5;

struct Listing {
    std::string_view request;
    std::vector<std::string_view> names;  // the columns shown, in their order
    int n_labels;
    int fmt_mode;  // GET_FMT code of the value cell; 0: the value in value_width columns
    std::size_t value_width;
    std::string_view missing;
};

const std::vector<Listing> kListings = {
    {"BONDS",
     {"_geom_bond_atom_site_label_1", "_geom_bond_atom_site_label_2", "_geom_bond_distance"},
     2,
     0,
     12,
     "  No bonds founded in the CIF file !!"},
    {"ANGLES",
     {"_geom_angle_atom_site_label_1", "_geom_angle_atom_site_label_2", "_geom_angle_atom_site_label_3",
      "_geom_angle"},
     3,
     100,
     13,
     "  No angles founded in the CIF file !!"},
    {"TORSION",
     {"_geom_torsion_atom_site_label_1", "_geom_torsion_atom_site_label_2", "_geom_torsion_atom_site_label_3",
      "_geom_torsion_atom_site_label_4", "_geom_torsion"},
     4,
     -100,
     13,
     "  No torsion angles founded in the CIF file !!"},
    {"HTAB",
     {"_geom_hbond_atom_site_label_D", "_geom_hbond_atom_site_label_H", "_geom_hbond_atom_site_label_A",
      "_geom_hbond_distance_DH", "_geom_hbond_distance_HA", "_geom_hbond_distance_DA", "_geom_hbond_angle_DHA",
      "_geom_hbond_site_symmetry_A"},
     3,
     0,
     12,
     "  No hydrogen bonds founded in the CIF file !!"},
};

std::string column(std::string_view text, std::size_t width) { return base::pad(base::cut(text, width), width); }

// One row in the columns of its loop; fields a short row lacks stay blank.
std::string row_line(const Listing& l, const std::vector<std::string>& f) {
    std::string out;
    for (int i = 0; i < l.n_labels; ++i) out += column(f[static_cast<std::size_t>(i)], LABEL_COLUMNS);
    if (l.request == "BONDS") {
        out += column(f[2], l.value_width);
    } else if (l.request == "HTAB") {
        for (std::size_t i = 3; i < 7; ++i) out += column(f[i], l.value_width);
        out += column(f[7], 6);
    } else {
        const std::string& value = f[static_cast<std::size_t>(l.n_labels)];
        std::vector<FmtCell> cells;
        GET_FMT(1, {value}, cells, l.fmt_mode);
        const FmtCell cell = cells.empty() ? FmtCell{} : cells.front();
        out += base::blanks(cell.b) + column(value, static_cast<std::size_t>(cell.w));
    }
    return base::trim(out);
}

}  // namespace

void WRITE_CIF_OUTPUT(std::string_view kind) {
    const std::string_view request = base::trim_view(kind);
    const Listing* listing = nullptr;
    for (const Listing& l : kListings)
        if (l.request == request) listing = &l;
    if (listing == nullptr) return;
    // A CIF removed since READ_CIF is reported once.
    if (!CIF_EXTRACT_TOOLS::input_cif_present()) return;
    CIF_EXTRACT_TOOLS::forget_short_rows();
    base::close_unit(CIF_UNIT);
    if (!MACROS_MODULE::open_input_file(CIF_UNIT, CIF_EXTRACT_TOOLS::input_cif())) return;

    // A loop of the kind is one that holds its labels; a value column it lacks shows "?".
    const std::vector<std::string_view> labels(listing->names.begin(), listing->names.begin() + listing->n_labels);
    std::vector<std::string> fields(listing->names.size());
    const bool found = CIF_EXTRACT_TOOLS::for_each_geometry_loop(
        labels, [&](const Text_Tools::Cif_Loop& loop, const std::vector<CIF_EXTRACT_TOOLS::GeometryRow>& rows) {
            for (const CIF_EXTRACT_TOOLS::GeometryRow& row : rows) {
                // A row cut short shows blanks for what it lacks.
                for (std::size_t k = 0; k < fields.size(); ++k) {
                    const int c = loop.column(listing->names[k]);
                    fields[k] = c < 0                                           ? std::string("?")
                                : static_cast<std::size_t>(c) < row.values.size() ? base::cut(row.values[static_cast<std::size_t>(c)], FIELD_LEN)
                                                                                  : std::string();
                }
                IO_MODULE::WRITE_INFO(row_line(*listing, fields));
            }
        });
    base::close_unit(CIF_UNIT);
    if (!found) IO_MODULE::WRITE_INFO_FRAMED(listing->missing);
}
