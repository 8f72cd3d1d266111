// The neutron data listings: the scattering lengths and cross sections of the elements, and
// the energy-dependent scattering length of one rare-earth nuclide; with their plot files.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/atome_mod.h"
#include "src/mendel/data.h"
#include "src/mirvante_mod.h"
#include "src/plot_files.h"

namespace MENDEL_DATA {

namespace {

using ATOME_MODULE::ATOM;
using MIRVANTE_MODULE::PGF_DATA;

// ---- Elements -----------------------------------------------------------------------------

// A neutron quantity of the element record, with its plot file and plot kind.
struct NeutronPlot {
    float ATOME_MODULE::ELEMENT_RECORD::*value;
    const char* file;
    const char* kind;
};
constexpr std::array<NeutronPlot, 3> NEUTRON_PLOTS = {{
    {&ATOME_MODULE::ELEMENT_RECORD::B_COH, "neutrons_bcoh.pgf", "bcoh"},
    {&ATOME_MODULE::ELEMENT_RECORD::SIG_INC, "neutrons_sedinc.pgf", "sedinc"},
    {&ATOME_MODULE::ELEMENT_RECORD::SIG_ABS, "neutrons_sea.pgf", "sea"},
}};

// (A4,": ",F15.5): the label of an element's point.
std::string value_label(std::string_view symbol, float value) {
    return base::pad(symbol, 4) + ": " + base::fmt_F(value, 15, 5);
}

// ---- Rare earths ------------------------------------------------------------------------

// Scattering lengths are tabulated in fm and shown in 10^-12 cm.
constexpr float FM_TO_10M12CM = 0.1f;

// Wavelength (angstrom) of a neutron of energy E (eV), in single precision.
float wavelength(float energy) { return 9.045f / std::sqrt(1000.0f * energy); }

// (3(A,F8.3),A): the comment of a rare-earth point.
std::string re_comment(float energy, float lambda, std::string_view tag, float b) {
    return "E(ev)= " + base::fmt_F(energy, 8, 3) + ", l(A)= " + base::fmt_F(lambda, 8, 3) + std::string(tag) +
           base::fmt_F(b, 8, 3) + " 10^-12cm";
}

// Points 1..n of the plot arrays from the selected table: x the energy, y the column shown.
void fill_re_points(int n, int column, std::string_view tag) {
    using ATOME_MODULE::CURRENT_RE_DATA;
    for (int i = 1; i <= n; ++i) {
        const auto& row = CURRENT_RE_DATA[static_cast<std::size_t>(i - 1)];
        const float y = FM_TO_10M12CM * row[static_cast<std::size_t>(column - 1)];
        PGF_DATA.X(i) = row[0];
        PGF_DATA.Y(i) = y;
        PGF_DATA.STRING.set(i, re_comment(row[0], wavelength(row[0]), tag, y));
    }
}

// The three patterns of the one-file plot: column of the table, title, comment tag.
struct RePattern {
    int column;
    const char* title;
    const char* tag;
};
constexpr std::array<RePattern, 3> RE_PATTERNS = {{
    {2, "Re_b = f(energy)", ", Re(b)= "},
    {3, "Im_b = f(energy)", ", Im(b)= "},
    {4, "Mod(b) = f(energy)", ", |b|= "},
}};

// The three one-pattern files: file-name ending, column, plot kind.
struct ReFile {
    const char* ending;
    int column;
    const char* kind;
};
constexpr std::array<ReFile, 3> RE_FILES = {{
    {"_mod.pgf", 4, "RE_data_mod"},
    {"_Re.pgf", 2, "RE_data_Re"},
    {"_Im.pgf", 3, "RE_data_Im"},
}};

// The x-range line of a plot: 0 and the first tenth above the largest x.
std::string x_range_line(float xmax) {
    const float axis_max = static_cast<float>(base::trunc_int(xmax * 10.0f + 1.0f)) / 10.0f;
    return "#   XMIN XMAX     : " + (' ' + base::fmt_F(0.0f, 6, 2)) + ' ' + base::fmt_F(axis_max, 6, 2);
}

void write_re_file(const std::string& label, int n) {
    using ATOME_MODULE::CURRENT_RE_DATA;
    float xmax = CURRENT_RE_DATA[0][0];
    float lo = CURRENT_RE_DATA[0][1];
    float hi = lo;
    for (int i = 1; i <= n; ++i) {
        const auto& row = CURRENT_RE_DATA[static_cast<std::size_t>(i - 1)];
        xmax = std::max(xmax, row[0]);
        for (int c = 1; c <= 3; ++c) {
            lo = std::min(lo, row[static_cast<std::size_t>(c)]);
            hi = std::max(hi, row[static_cast<std::size_t>(c)]);
        }
    }
    PatternFile file("neutrons_" + label + ".pgf");
    file.line("# .PGF (Quendral Graphics file) created by MIRVANTE:");
    file.line("#");
    for (std::string_view source : RE_DATA_SOURCE_LINES) file.line(source);
    file.line("# MAIN LEGEND TEXT: Neutron coherent scattering length for " + label);
    file.line("# X LEGEND TEXT   : Energy (ev)");
    file.line("# Y LEGEND TEXT   : b (10^-12 cm) [Re, Im, Mod]");
    file.line(x_range_line(xmax));
    // The extremes are taken on the tabulated values, then scaled.
    file.line("#   YMIN YMAX     : " + (' ' + base::fmt_F(FM_TO_10M12CM * lo, 15, 5)) + ' ' +
              base::fmt_F(FM_TO_10M12CM * hi, 15, 5));
    file.line("# NUMBER OF PATTERNS: 3");
    for (std::size_t p = 0; p < RE_PATTERNS.size(); ++p) {
        file.line("#" + std::string(80, '-'));
        file.line("# >>>>>>>> PATTERN #: " + base::fmt_I(static_cast<long long>(p + 1), 6));
        file.line(std::string("#             TITLE : ") + RE_PATTERNS[p].title);
        file.line("#  NUMBER OF POINTS : " + base::fmt_I(n, 8));
        file.line("#            MARKER : 4");
        file.line("#              SIZE : 1.5");
        file.line("#             STYLE : 1");
        file.line("#   DATA: X Y COMM");
        fill_re_points(n, RE_PATTERNS[p].column, RE_PATTERNS[p].tag);
        file.points(n);
    }
    show_plot(file.finish(), true);
}

}  // namespace

void list_neutrons() {
    print_line("     Element        coherent scattering length (10-12 cm)");
    print_line("                    incoherent scattering cross section (in barns)");
    print_line("                    absorption cross section (in barns) for v=2200m/s");
    print_line("");
    for (int i = 1; i <= LISTED_ELEMENTS; ++i) {
        const ATOME_MODULE::ELEMENT_RECORD& e = ATOM(i);
        print_line("  " + base::fmt_I(i, 3) + "     " + base::pad(e.SYMBOL, 4) + std::string(10, ' ') +
                   base::fmt_F(e.B_COH, 15, 5) + base::fmt_F(e.SIG_INC, 15, 5) + base::fmt_F(e.SIG_ABS, 15, 5));
    }
    if (!GLOBAL_VARIABLES::DATA_NEUTRONS_PLOT) return;
    for (std::size_t k = 0; k < NEUTRON_PLOTS.size(); ++k) {
        const NeutronPlot& plot = NEUTRON_PLOTS[k];
        for (int i = 1; i <= LISTED_ELEMENTS; ++i) {
            const float value = ATOM(i).*plot.value;
            PGF_DATA.X(i) = static_cast<float>(i);
            PGF_DATA.Y(i) = value;
            PGF_DATA.STRING.set(i, value_label(ATOM(i).SYMBOL, value));
        }
        // A missing plotting program is told once, after the first file.
        show_plot(write_single_plot(plot.file, LISTED_ELEMENTS, plot.kind), k == 0);
    }
}

void list_rare_earth(bool one_file) {
    using namespace ATOME_MODULE;
    // No nuclide was ever named: nothing to list.
    if (CURRENT_RE_NUMBER < 1 || CURRENT_RE_NUMBER > RE_TABLES) return;
    const int n = std::clamp(CURRENT_RE_N, 0, RE_MAX_POINTS);
    const std::string label = base::trim(CURRENT_RE_LABEL);
    print_line("     Element : " + label);
    print_line("");
    print_line("       b : neutrons scattering length (10^-12cm)");
    print_line("");
    print_line("            E(ev)     l(A)     Re(b)     Im(b)       |b|");
    print_line("");
    const RE_POINT* table = RE_TABLE(CURRENT_RE_NUMBER);
    const int tabulated = std::min(n, RE_N(CURRENT_RE_NUMBER));
    for (int i = 1; i <= tabulated; ++i) CURRENT_RE_DATA[static_cast<std::size_t>(i - 1)] = table[i - 1];
    for (int i = 1; i <= tabulated; ++i) {
        const RE_POINT& row = CURRENT_RE_DATA[static_cast<std::size_t>(i - 1)];
        std::string line = "  " + base::fmt_I(i, 4);
        for (float v : {row[0], wavelength(row[0]), FM_TO_10M12CM * row[1], FM_TO_10M12CM * row[2],
                        FM_TO_10M12CM * row[3]})
            line += "  " + base::fmt_F(v, 8, 3);
        print_line(line);
    }
    if (!GLOBAL_VARIABLES::DATA_NEUTRONS_PLOT || tabulated == 0) return;
    if (one_file) {
        write_re_file(label, tabulated);
        return;
    }
    for (std::size_t k = 0; k < RE_FILES.size(); ++k) {
        fill_re_points(tabulated, RE_FILES[k].column, ", b= ");
        show_plot(write_single_plot("neutrons_" + label + RE_FILES[k].ending, tabulated, RE_FILES[k].kind), k == 0);
    }
}

}  // namespace MENDEL_DATA
