// The X-ray blocks of MENDEL: the form-factor coefficients of a species with f0 at s = 0 (and,
// with PLOT, f0 over 0 <= s <= 1.5 as a plot file), and f', f'' for five anodes.
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mendel.h"
#include "src/mendel/data.h"
#include "src/mirvante_mod.h"
#include "src/plot_files.h"
#include "src/write_debug.h"
#include "zanf/ElementData_Tables.h"

namespace {

using MENDEL_DATA::print_line;

void literal(std::string_view text) { IO_MODULE::WRITE_INFO(text); }

std::string F(float v, int w, int d) { return base::fmt_F(static_cast<double>(v), w, d); }

// Whole-label match: case and trailing blanks ignored, no prefix; a leading blank matches
// nothing.
template <class T>
int record_of(const ElementData_Tables::Table<T>& table, std::string_view label) {
    // Records count from 1, which leaves 0 to mean that the label is not tabulated.
    for (int j = 1; j <= table.size(); ++j)
        if (base::iequal_trim(table(j).SYMBOL, label)) return j;
    return 0;
}

// Steps of 0.02 from 0 to 1.5 make 75 intervals and so 76 points.
constexpr int PLOT_POINTS = 76;
// Must not be smaller than PLOT_POINTS, since the plot loop fills the arrays below without a
// bounds check.
constexpr int WORK_SLOTS = 100;
// s and f0 of the last plot, kept for the run.
std::array<float, WORK_SLOTS> STL{};
std::array<float, WORK_SLOTS> F0{};

}  // namespace

// Prints the nine coefficients of the species and f0 at s = 0, and with the plot flag set also
// tabulates the curve and hands it to the plot file writer. An untabulated label gives one message
// line and no plot.
void WRITE_X_RAYS_SCATT_FACTORS(std::string_view SYMB_CAR) {
    using ElementData_Tables::XRAY_FORM;
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_X_rays_scatt_factors");
    MIRVANTE_MODULE::ALLOCATE_PGF_DATA_ARRAYS(PLOT_POINTS);
    const int j = record_of(XRAY_FORM, SYMB_CAR);
    if (j == 0) {
        literal("");
        print_line("  . X-ray scattering factors not tabulated for: " + base::trim(SYMB_CAR));
        literal("");
        return;
    }
    const ElementData_Tables::XrayForm_Record& r = XRAY_FORM(j);
    literal("");
    literal("  . Coefficients for calculating the X-ray scattering factors");
    literal("       f(s) = Sum_{i=1,4} { a(i) exp(-b(i)*s^2) } + c");
    literal("");
    literal("    where s=sinTheta/Lambda");
    literal("");
    literal("    => X-ray scattering coeff. (A1,B1,A2,B2,A3,B3,A4,B4,C):");
    literal("");
    print_line("    Element: " + SYMBOL_TO_WRITE(r.SYMBOL));
    std::string coef = "    coef:    ";
    for (std::size_t k = 0; k < 4; ++k) coef += F(r.A[k], 9, 4) + F(r.B[k], 9, 4);
    print_line(coef + F(r.C, 9, 4));
    literal("");
    // At s = 0 every exponential is 1, so f0 is just the sum of the four a and c. With a = 2.31,
    // 1.02, 1.5886, 0.865 and c = 0.2156 the sum is 5.9992, printed as 5.999, close to the six
    // electrons of neutral carbon.
    const float f_zero = (((r.A[0] + r.A[1]) + r.A[2]) + r.A[3]) + r.C;
    print_line("     at s = 0 : f(O) = " + F(f_zero, 8, 3));
    if (!GLOBAL_VARIABLES::MENDEL_PLOT) return;

    MIRVANTE_MODULE::PGF_DATA_RECORD& pgf = MIRVANTE_MODULE::PGF_DATA;
    for (int i = 1; i <= PLOT_POINTS; ++i) {
        const std::size_t p = static_cast<std::size_t>(i - 1);
        // Each s is computed from its index instead of by repeated addition, so rounding errors do
        // not build up: i = 1 gives 0 and i = 76 gives 1.50.
        STL[p] = 0.02f * static_cast<float>(i - 1);
        // The arrays keep their values between calls, so the sum has to start again from 0 at each
        // point.
        F0[p] = 0.0f;
        for (std::size_t k = 0; k < 4; ++k) F0[p] = F0[p] + r.A[k] * std::exp(-(r.B[k] * (STL[p] * STL[p])));
        F0[p] = F0[p] + r.C;
        // The point texts are numbered from 1 while STL and F0 start at 0, hence the separate
        // index p.
        pgf.STRING.set(static_cast<std::size_t>(i), "stl (A-1) = " + F(STL[p], 6, 2) + "  f0 = " + F(F0[p], 6, 3));
    }
    const std::string label = base::to_upper(base::pad(r.SYMBOL, 4));
    // The padding is trimmed off for the file name, so a record FE gives a name beginning with
    // FE_X. The curve title below keeps the padded label.
    GLOBAL_VARIABLES::PGF_FILE_NAME = base::trim(label) + "_X_scat_fact_versus_stl.pgf";
    // The spans cover the 76 computed points only, not the unused slots at the end of the work
    // arrays.
    const bool written = CREATE_PGF_FILE(std::span<const float>(STL.data(), PLOT_POINTS),
                                         std::span<const float>(F0.data(), PLOT_POINTS), pgf.STRING, PLOT_POINTS,
                                         "f0_:" + label);
    // The program is started by its bare name with the file as its one argument, never
    // through a shell command line: the name comes from the table label.
    MENDEL_DATA::show_plot(written, true);
}

// Finds the record by whole label and prints its f' and f'' values as two rows under a fixed
// header. The label must match the table entry itself, since no prefix is accepted.
void WRITE_X_RAYS_ANOMALOUS_FACTORS(std::string_view SYMB_CAR) {
    using ElementData_Tables::ANOMALOUS_SCFAC;
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_X_rays_anomalous_factors");
    const int j = record_of(ANOMALOUS_SCFAC, SYMB_CAR);
    if (j == 0) {
        literal("");
        print_line("  . Values of Delta_Fp and Delta_Fpp not tabulated for: " + base::trim(SYMB_CAR));
        literal("");
        return;
    }
    const ElementData_Tables::Anomalous_Record& r = ANOMALOUS_SCFAC(j);
    literal("");
    literal("  . Values of Delta_Fp and Delta_Fpp anomalous dispersion coefficients");
    literal("    for 5 common radiations");
    literal("");
    literal("    Wavelenghts:       Cr        Fe        Cu        Mo        Ag");
    // These wavelengths are heading text only; nothing is calculated from them.
    literal("         Lambda   2.28962   1.93597   1.54051   0.70926  0.556363");
    literal("");
    print_line("    Element: " + SYMBOL_TO_WRITE(r.SYMBOL));
    std::string fp = "    Fp coef:   ";
    std::string fpp = "    Fpp coef:  ";
    // FP and FPP must be stored in the order of the header: Cr, Fe, Cu, Mo, Ag. Two blanks and a
    // width of 8 make the 10 columns between the anode names.
    for (std::size_t k = 0; k < 5; ++k) {
        fp += "  " + F(r.FP[k], 8, 3);
        fpp += "  " + F(r.FPP[k], 8, 3);
    }
    print_line(fp);
    print_line(fpp);
    literal("");
}
