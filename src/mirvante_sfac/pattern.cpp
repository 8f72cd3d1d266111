// CREATE_DIFFRACTION_PATTERN: one simulated powder pattern and its files, the PRF file, the
// XY file and the PDPF file, then the plotting program.
//
// Where the plain reading would go wrong, the run does the sound thing:
// - the PDPF file is written first (it needs nothing of the computed counts); the pattern is
//   then computed and its largest count checked before the XY and PRF files are opened: a
//   count of 10^7 or more (a large cell at the default scale factor) is written whole, with
//   no decimals, between the tabs of the PRF fields, and the run goes on; only a count that
//   is not a finite number stops the program, without leaving half-written XY and PRF files;
// - the plotting program is started only on files that this simulation wrote;
// - an output file that cannot be created is named in one line and skipped; the others are
//   written;
// - a step so small that the grid would have more than MAX_PATTERN_POINTS points is refused
//   with its message before any file is written, and so is a normalisation that is not a
//   count above the pattern's background.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_sfac.h"
#include "src/mirvante_sfac/pattern_files.h"
#include "src/mirvante_sfac/pattern_sim.h"
#include "src/write_debug.h"

namespace {

using namespace GLOBAL_VARIABLES;
using namespace pattern_files;

// The PRF lines 1 to 4: title, counts and wavelength, reflection count, column titles.
void write_prf_head(std::string_view title, int npts, float wavelength, int nref) {
    base::write_line(PRF_UNIT, base::trim(title));
    std::string line = "  1" + base::fmt_I(npts, 7) + base::fmt_F(wavelength, 12, 5) + base::fmt_F(wavelength, 12, 5);
    for (int k = 0; k < 3; ++k) line += base::fmt_F(0.0, 12, 5);
    base::write_line(PRF_UNIT, line + base::fmt_I(0, 5));
    // A protein cell passes five digits of reflections: the count takes the width it needs.
    base::write_line(PRF_UNIT, base::fmt_I_whole(nref, 5) + base::fmt_I(0, 5) + base::fmt_I(0, 5));
    base::write_line(PRF_UNIT, " 2Theta\tYobs\tYcal\tYobs-Ycal\tBackg\tPosr\t(hkl)\tK");
}

struct Written {
    bool xy = false, prf = false;
};

// The XY and PRF files of a computed pattern whose largest count fits the PRF fields.
Written write_xy_and_prf(const PatternSimulation& sim, int decimals, std::string_view beam_letter, float wavelength,
                         float two_theta_min, float two_theta_max, const Hkl_Tools::Refl_List_Record& reflex,
                         const std::vector<float>& bragg_2theta, const StrFactor_Tools::Atom_Set& atoms,
                         const PATTERN_PROFILE_MODULE::PATTERN_PARAMETERS& shown) {
    Written w;
    w.xy = open_output(XY_UNIT, XY_FILE_NAME);
    w.prf = open_output(PRF_UNIT, PRF_FILE_NAME);
    const std::string broadening = broadening_string();
    const std::string beam = beam_word(beam_letter);
    if (w.xy) write_pat_header(XY_UNIT, wavelength, two_theta_min, two_theta_max, atoms, broadening, beam, shown);
    if (w.prf) {
        if (PATTERN_PROFILE_MODULE::PDP_SIMU.PRF_header)
            write_pat_header(PRF_UNIT, wavelength, two_theta_min, two_theta_max, atoms, broadening, beam, shown);
        write_prf_head(prf_title(beam, broadening), sim.NPTS, wavelength, reflex.Refl_Count);
    }

    std::string line;
    for (int i = 0; i < sim.NPTS; ++i) {
        const std::size_t p = static_cast<std::size_t>(i);
        const float x = sim.X_I[p];
        if (w.xy) {
            xy_line(line, x, sim.YB_I[p]);
            base::write_line(XY_UNIT, line);
        }
        CALCUL_BACKGROUND(x, sim.ORIGIN);
        if (w.prf) {
            prf_point_line(line, x, sim.YB_IN[p], sim.YB_I[p], PATTERN_PROFILE_MODULE::CURRENT_PATTERN.BACKGROUND,
                           decimals);
            IER = base::write_line(PRF_UNIT, line);
            if (IER != 0) {
                IO_MODULE::WRITE_FILE_ERROR(PRF_FILE_NAME, IER);
                stop_point_line_not_written();
            }
        }
    }
    if (w.xy) w.xy = IO_MODULE::CLOSE_OUTPUT_FILE(XY_UNIT, XY_FILE_NAME);
    if (w.prf) {
        const int nref = std::min<int>(reflex.Refl_Count, static_cast<int>(reflex.Refl.size()));
        for (int j = 0; j < nref; ++j) {
            const std::size_t r = static_cast<std::size_t>(j);
            base::write_line(PRF_UNIT, prf_reflection_line(bragg_2theta[r], reflex.Refl[r].Hkl));
        }
        w.prf = IO_MODULE::CLOSE_OUTPUT_FILE(PRF_UNIT, PRF_FILE_NAME);
    }
    IO_MODULE::WRITE_INFO("");
    if (SHOW_PROGRESS && w.xy && w.prf) {
        const std::string names = "(" + base::trim(XY_FILE_NAME) + " and " + base::trim(PRF_FILE_NAME) + " files).";
        if (base::trim(beam_letter) == "x") {
            IO_MODULE::WRITE_INFO("  X-ray diffraction pattern has been created " + names);
        } else {
            IO_MODULE::WRITE_INFO("  Neutrons diffraction pattern has been created " + names);
        }
    }
    return w;
}

}  // namespace

void CREATE_DIFFRACTION_PATTERN(std::string_view beam_letter, float wavelength, float two_theta_min,
                                float two_theta_max, const Hkl_Tools::Refl_List_Record& reflex,
                                const std::vector<float>& two_theta, const std::vector<float>& intensity,
                                const StrFactor_Tools::Atom_Set& atoms) {
    using namespace PATTERN_PROFILE_MODULE;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "create_diffraction_pattern (" + base::trim(beam_letter) + ")");
    const bool write_prf = PATTERN_WRITES_PRF_FILE();
    const bool write_pdpf = PAT_PDPF;

    SELECT_PATTERN_PARAMETER_SETS(beam_letter);
    // A grid too fine to hold, or a normalisation the pattern cannot reach (no count, or not
    // above its background: the peaks would be dips), is refused before any file is opened;
    // the reflection list kept for the PDPF file is used up as by a simulation.
    const bool too_many_points =
        pattern_point_count(two_theta_min, two_theta_max, CURRENT_PATTERN.STEP) > MAX_PATTERN_POINTS;
    if (too_many_points) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(TOO_MANY_POINTS_MESSAGE);
        IO_MODULE::WRITE_INFO("");
    }
    if (too_many_points || !PATTERN_NORMALISATION_HOLDS(two_theta_min, two_theta_max)) {
        // The pattern asked for is not made: a one-shot road's status tells it.
        base::count_unwritten_product();
        PATTERN_FILES.PDPF_REFLECTION_LINES.clear();
        PATTERN_FILES.PDPF_LIST_KEPT = false;
        return;
    }
    const OutputNames names = output_names(beam_letter);
    if (write_prf) {
        PRF_FILE_NAME = names.prf;
        XY_FILE_NAME = names.xy;
    }
    if (write_pdpf) PDPF_FILE_NAME = names.pdpf;
    // The headers show the parameters as chosen, before any automatic scaling.
    const PATTERN_PARAMETERS shown = CURRENT_PATTERN;
    const bool pdpf_written =
        write_pdpf && write_pdpf_file(PDPF_FILE_NAME, beam_letter, wavelength, two_theta_min, two_theta_max, atoms);

    Written files;
    {
        const PatternSimulation sim =
            SIMULATE_DIFFRACTION_PATTERN(beam_letter, two_theta_min, two_theta_max, two_theta, intensity);
        if (write_prf) {
            const int decimals = prf_decimals(sim.Y_MAX);
            if (decimals < 0) stop_count_too_high();
            files = write_xy_and_prf(sim, decimals, beam_letter, wavelength, two_theta_min, two_theta_max, reflex,
                                     two_theta, atoms, shown);
        }
    }
    if (pdpf_written) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  " + base::trim(PDPF_FILE_NAME) +
                              " file has been created: it contains hkl list and relative intensities.");
    }
    if (PDP_SIMU.plot_PRF && files.prf) start_plotter(base::trim(PRF_FILE_NAME));
    if (PDP_SIMU.plot_XY && files.xy) start_plotter(base::trim(XY_FILE_NAME));
}
