// The X-ray attenuation listing: total interaction cross sections and mass attenuation
// coefficients of the elements for the seven anodes, with a seven-pattern plot file each.
#include <algorithm>
#include <array>
#include <string>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "src/atome_mod.h"
#include "src/mendel/data.h"
#include "src/mirvante_mod.h"

namespace MENDEL_DATA {

namespace {

using ATOME_MODULE::ATOM;
using MIRVANTE_MODULE::PGF_DATA;

constexpr int ANODES = WAVELENGTH_MODULE::NB_X_TARGET;
// The anode whose column gives the y range of a plot file (Cr).
constexpr int RANGE_ANODE = 7;

// One of the two tables: its values, title, plot file and plot legends.
struct XrayTable {
    std::array<float, 7> ATOME_MODULE::ELEMENT_RECORD::*values;
    const char* title;
    const char* file;
    const char* main_legend;
    const char* y_legend;
};
constexpr std::array<XrayTable, 2> XRAY_TABLES = {{
    {&ATOME_MODULE::ELEMENT_RECORD::TICS, "                    total interaction cross section (in barns)",
     "X_rays_tics.pgf", "# MAIN LEGEND TEXT: Total X-rays interaction cross section", "# Y LEGEND TEXT   : barns"},
    {&ATOME_MODULE::ELEMENT_RECORD::CAM, "                    Mass attenuation coefficient (cm2/g)", "X_rays_mac.pgf",
     "# MAIN LEGEND TEXT: Mass attenuation coefficient", "# Y LEGEND TEXT   : cm2/g"},
}};

// Each anode name ends in the last column of its value field.
const std::string COLUMN_HEADER = std::string("     Element               Ag             Mo             Cu             ") +
                                  "Ni             Co             Fe             Cr";

void write_plot(const XrayTable& table) {
    // The y range runs over every slot of the table, unfilled ones included.
    float ymin = (ATOM(1).*table.values)[RANGE_ANODE - 1];
    float ymax = ymin;
    for (const ATOME_MODULE::ELEMENT_RECORD& e : ATOM) {
        ymin = std::min(ymin, (e.*table.values)[RANGE_ANODE - 1]);
        ymax = std::max(ymax, (e.*table.values)[RANGE_ANODE - 1]);
    }
    const float xmax = static_cast<float>(LISTED_ELEMENTS);
    const float axis_max = static_cast<float>(base::trunc_int(10.0f * xmax + 1.0f)) / 10.0f;

    PatternFile file(table.file);
    file.line(table.main_legend);
    file.line("# X LEGEND TEXT   : Atomic number");
    file.line(table.y_legend);
    file.line("#   XMIN XMAX     : " + (' ' + base::fmt_F(0.0f, 6, 2)) + ' ' + base::fmt_F(axis_max, 6, 2));
    file.line("#   YMIN YMAX     : " + (' ' + base::fmt_F(ymin, 15, 5)) + ' ' + base::fmt_F(ymax, 15, 5));
    file.line("# NUMBER OF PATTERNS: " + base::fmt_I(ANODES, 6));
    for (int k = 1; k <= ANODES; ++k) {
        file.line("#" + std::string(70, '-'));
        file.line("# >>>>>>>> PATTERN #: " + base::fmt_I(k, 6));
        file.line("#             TITLE : " + WAVELENGTH_MODULE::X_TARGET(k).label);
        file.line("#  NUMBER OF POINTS : " + base::fmt_I(LISTED_ELEMENTS, 8));
        file.line("#            MARKER : 4");
        file.line("#              SIZE : 1.5");
        file.line("#             STYLE : 1");
        file.line("#   DATA: X Y COMM");
        for (int i = 1; i <= LISTED_ELEMENTS; ++i) {
            const float value = (ATOM(i).*table.values)[static_cast<std::size_t>(k - 1)];
            PGF_DATA.X(i) = static_cast<float>(i);
            PGF_DATA.Y(i) = value;
            PGF_DATA.STRING.set(i, display_symbol(ATOM(i).SYMBOL) + ": " + base::fmt_F(value, 15, 5));
        }
        file.points(LISTED_ELEMENTS);
    }
    show_plot(file.finish(), true);
}

void list_table(const XrayTable& table) {
    print_line(table.title);
    print_line(COLUMN_HEADER);
    print_line("");
    for (int i = 1; i <= LISTED_ELEMENTS; ++i) {
        std::string line = "  " + base::fmt_I(i, 3) + "     " + display_symbol(ATOM(i).SYMBOL);
        for (float v : ATOM(i).*table.values) line += base::fmt_F(v, 15, 5);
        print_line(line);
    }
}

}  // namespace

std::string display_symbol(std::string_view symbol) {
    std::string shown = base::pad(symbol, 4);
    if (base::len_trim(shown) == 2) shown[1] = base::lower(shown[1]);
    return shown;
}

void list_xrays() {
    list_table(XRAY_TABLES[0]);
    if (GLOBAL_VARIABLES::DATA_XRAYS_PLOT) write_plot(XRAY_TABLES[0]);
    print_line("");
    list_table(XRAY_TABLES[1]);
    if (GLOBAL_VARIABLES::DATA_XRAYS_PLOT) write_plot(XRAY_TABLES[1]);
}

}  // namespace MENDEL_DATA
