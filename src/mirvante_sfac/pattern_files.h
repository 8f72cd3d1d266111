// What the writers of the simulated-pattern files share inside their unit: the output
// names, the common header, the line layouts of the PRF and XY files, the choice of the PRF
// decimals, the two stops of the PRF file, the PDPF file and the start of the plotting
// program (src/mirvante_sfac/pattern*.cpp). The unit's interface is src/mirvante_sfac.h.
#pragma once

#include <string>
#include <string_view>

#include "src/mirvante_mod.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/StrFactor_Tools.h"

namespace pattern_files {

inline constexpr int XY_UNIT = 74;
inline constexpr int PRF_UNIT = 75;
inline constexpr int PDPF_UNIT = 77;
inline constexpr int DSF_UNIT = 78;

// The input file of the current structure: a CIF when READ_CIF named one, else an
// instruction file when READ_INS named one, else none.
enum class InputKind { none, cif, ins };
InputKind input_kind();
// The trimmed name of that input file ("" without one).
std::string input_file_name();

// The stem of the output names made from an input name: the folder part is kept and the
// file-name part is cut at its first "." (a name without "." is kept whole).
std::string output_stem(std::string_view input_name);

struct OutputNames {
    std::string prf, xy, pdpf;
};
// stem + "_pat_" + letter + ".PRF" / ".XY" / ".PDPF" after an input file, else
// "mirvante_pat_" + letter + ".prf" / ".xy" / ".pdpf".
OutputNames output_names(std::string_view beam_letter);

// "X-ray" for the beam letter "x", "neutrons" for any other.
std::string beam_word(std::string_view beam_letter);
// The size and strain text of the title lines (blank without broadening).
std::string broadening_string();
// The PRF title line (written trimmed).
std::string prf_title(std::string_view beam_word, std::string_view broadening);

// The common header of the XY, PDPF and PRF files on the open unit, with the pattern values
// given (those in force before any automatic scaling).
void write_pat_header(int unit, float wavelength, float two_theta_min, float two_theta_max,
                      const StrFactor_Tools::Atom_Set& atoms, std::string_view broadening,
                      std::string_view beam_word, const PATTERN_PROFILE_MODULE::PATTERN_PARAMETERS& pattern);

// Decimals of the PRF point lines for the largest count: 5 below 100, one fewer per decade,
// 0 from 10^6 on (a count too wide for its field is written whole); -1 for a value that is not
// a finite number.
int prf_decimals(float y_max);
// One PRF point line: 2theta F12.4, then TAB and F8.d for Yobs, Ycal, Yobs-Ycal and Backg.
void prf_point_line(std::string& line, float two_theta, float y_obs, float y_cal, float back, int decimals);
// One PRF reflection line: the Bragg 2theta F12.4 and the columns that mark a reflection.
std::string prf_reflection_line(float two_theta, const Hkl_Tools::Hkl3& hkl);
// One XY line: 2 blanks, 2theta F15.5, 2 blanks, counts F15.5.
void xy_line(std::string& line, float two_theta, float counts);

// The stops of the PRF file: its largest count is not a finite number, or a point line
// cannot be written. Each writes its frame and stops the program.
[[noreturn]] void stop_count_too_high();
[[noreturn]] void stop_point_line_not_written();

// Opens a file on the unit to be written whole (it takes its name at a close that
// IO_MODULE::CLOSE_OUTPUT_FILE checks; an earlier file stays as it was until then); when it
// cannot be created, one line names it with the cause and false is returned.
bool open_output(int unit, const std::string& name);

// Starts the plotting program on the named file and waits, when it is installed
// (QUENDRAL_EXE not blank); one line when it cannot be started.
void start_plotter(const std::string& name);

// The PDPF file of one simulation: opened, identification header (CIF input), common header,
// the reflection list kept since the listing, closed. The list is used up. Returns whether
// the file was written.
// The common header shows CURRENT_PATTERN: call it before any automatic scaling.
bool write_pdpf_file(const std::string& name, std::string_view beam_letter, float wavelength, float two_theta_min,
                     float two_theta_max, const StrFactor_Tools::Atom_Set& atoms);

}  // namespace pattern_files
