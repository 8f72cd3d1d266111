// The atomic-property listings: one table per property of the elements, the numeric ones
// also as a plot file.
#include <array>
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/atome_mod.h"
#include "src/mendel/data.h"
#include "src/mirvante_mod.h"
#include "zanf/ElementData_Tables.h"

namespace MENDEL_DATA {

namespace {

using ATOME_MODULE::ATOM;
using ElementData_Tables::CHEM_INFO;
using MIRVANTE_MODULE::PGF_DATA;

// Tells which member of a Property row is valid and which record field receives the value:
// DATA_VALUE for the first two, DATA_TEXT for the configuration.
enum class Source { element_table, library, configuration };

// A property: its kind word, the source and field of its value, its label (heading, plot
// kind and plot-file stem).
struct Property {
    const char* kind;
    Source source;
    // Null unless source is element_table, as library_field is null unless source is library. The
    // switch in list_property follows the pointer without a test, so source and the filled pointer
    // must agree in each row.
    float ATOME_MODULE::ELEMENT_RECORD::*element_field;
    float ElementData_Tables::ChemInfo_Record::*library_field;
    const char* label;
};
constexpr std::array<Property, 7> PROPERTIES = {{
    {"radius", Source::element_table, &ATOME_MODULE::ELEMENT_RECORD::RADIUS, nullptr, "atomic_radius"},
    {"covalent_radius", Source::library, nullptr, &ElementData_Tables::ChemInfo_Record::COV_RADIUS,
     "covalent_radius"},
    {"vdw_radius", Source::library, nullptr, &ElementData_Tables::ChemInfo_Record::VDW_RADIUS, "vdw_radius"},
    {"volume", Source::library, nullptr, &ElementData_Tables::ChemInfo_Record::ATOMIC_VOLUME, "atomic_volume"},
    {"density", Source::element_table, &ATOME_MODULE::ELEMENT_RECORD::DENSITY, nullptr, "atomic_density"},
    {"weight", Source::library, nullptr, &ElementData_Tables::ChemInfo_Record::ATOMIC_WEIGHT, "atomic_weight"},
    {"electr_config", Source::configuration, nullptr, nullptr, "electr. configuration"},
}};

constexpr int CONFIG_LENGTH = 22;

}  // namespace

// Finds the row of the kind word, copies the chosen value of each listed element into its record,
// then prints and plots from those copies. A later call overwrites them.
bool list_property(std::string_view kind) {
    const Property* property = nullptr;
    // The kind words all differ, so at most one row matches and the loop needs no early exit.
    for (const Property& p : PROPERTIES)
        if (base::equal_trim(kind, p.kind)) property = &p;
    if (property == nullptr) return false;

    // The listing fields of the element records hold what the table and the plot show.
    for (int i = 1; i <= LISTED_ELEMENTS; ++i) {
        // A reference, since the value is stored in the shared table itself and read back by the
        // loops below.
        ATOME_MODULE::ELEMENT_RECORD& e = ATOM(i);
        switch (property->source) {
        case Source::element_table: e.DATA_VALUE = e.*property->element_field; break;
        case Source::library: e.DATA_VALUE = CHEM_INFO(i).*property->library_field; break;
        case Source::configuration: e.DATA_TEXT = base::pad(e.CONFIG, CONFIG_LENGTH); break;
        }
    }
    const bool numeric = property->source != Source::configuration;
    // Text has no y value, and DATA_VALUE may still hold the numbers of an earlier listing. The
    // global switch itself is cleared, so it stays off after this call.
    if (!numeric) GLOBAL_VARIABLES::DATA_ATOMIC_PLOT = false;

    const std::string label = property->label;
    print_line("     Element       " + label);
    print_line("");
    for (int i = 1; i <= LISTED_ELEMENTS; ++i) {
        const ATOME_MODULE::ELEMENT_RECORD& e = ATOM(i);
        print_line("  " + base::fmt_I(i, 3) + "     " + base::pad(e.SYMBOL, 4) + std::string(10, ' ') +
                   (numeric ? base::fmt_F(e.DATA_VALUE, 15, 5) : e.DATA_TEXT));
    }
    // The kind was known and its table is printed, so the result is true with or without a plot.
    if (!GLOBAL_VARIABLES::DATA_ATOMIC_PLOT) return true;
    for (int i = 1; i <= LISTED_ELEMENTS; ++i) {
        // x is the atomic number; the 96 points fit the 100 slots made at entry.
        PGF_DATA.X(i) = static_cast<float>(i);
        PGF_DATA.Y(i) = ATOM(i).DATA_VALUE;
        PGF_DATA.STRING.set(i, base::pad(ATOM(i).SYMBOL, 4) + ": " + base::fmt_F(ATOM(i).DATA_VALUE, 15, 5));
    }
    // The label serves as both file stem and plot kind: "weight" gives atomic_weight.pgf with the
    // kind "atomic_weight". Only one file is written, so a missing plotting program is always
    // told.
    show_plot(write_single_plot(label + ".pgf", LISTED_ELEMENTS, label), true);
    return true;
}

}  // namespace MENDEL_DATA
