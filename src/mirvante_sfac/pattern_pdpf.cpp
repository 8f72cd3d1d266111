// The PDPF file of a simulated pattern: identification header (WRITE_PDPF_HEADER), common
// header and the reflection list with 2theta, d and relative intensity.
//
// The reflection list is held in memory from the intensity listing to the simulation, so no
// scratch file is written in the user's folder, none can clash with one of the user's files
// and none is left behind when no simulation follows.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_sfac.h"
#include "src/mirvante_sfac/pattern_files.h"

namespace {

using namespace GLOBAL_VARIABLES;

void put(const std::string& text) { base::write_line(pattern_files::PDPF_UNIT, text); }

}  // namespace

void OPEN_PDPF_REFLECTION_LIST() {
    PATTERN_FILES.PDPF_REFLECTION_LINES.clear();
    PATTERN_FILES.PDPF_REFLECTION_LINES.push_back("!  h   k   l          2Theta           d_A      I/Imax");
    PATTERN_FILES.PDPF_REFLECTION_LINES.push_back("!" + std::string(80, '-'));
    PATTERN_FILES.PDPF_LIST_KEPT = true;
}

void WRITE_PDPF_REFLECTION_LINE(const Hkl_Tools::Hkl3& hkl, float two_theta, float d, float intensity) {
    if (!PATTERN_FILES.PDPF_LIST_KEPT) return;
    std::string line;
    for (int k = 0; k < 3; ++k) line += base::fmt_I_free(hkl[static_cast<std::size_t>(k)], 4);
    line += "  ";
    base::append_F(line, two_theta, 14, 5);
    base::append_F(line, d, 14, 5);
    line += "  ";
    base::append_F(line, intensity, 10, 3);
    PATTERN_FILES.PDPF_REFLECTION_LINES.push_back(std::move(line));
}

// The list stays kept until a simulation writes it or a new listing starts another.
void CLOSE_PDPF_REFLECTION_LIST() {}

void WRITE_PDPF_HEADER(std::string_view file_name) {
    const std::string s80 = "!" + std::string(80, '-');
    put(s80);
    put("! Powder Diffraction Pattern File created by MIRVANTE (ver. " + base::trim(MIRVANTE_MODULE::MIRVANTE.version) +
        ")");
    put(s80);
    put("! Input CIF file   : " + base::trim(file_name));
    put("! Sample ID        : " + base::trim(CIF_PARAMETER.sample_ID));
    put("! Compound formula : " + base::trim(CIF_PARAMETER.chemical_formula_sum));
    put("! Compound name    : " + base::trim(COMPOUND_NAME));
    // "?" with trailing blanks counts as unknown; any other text is written.
    if (base::trim(CIF_PARAMETER.chemical_name_mineral) != "?")
        put("! Mineral name     : " + base::trim(CIF_PARAMETER.chemical_name_mineral));
    if (base::trim(CIF_PARAMETER.database_code_ICSD) != "?")
        put("! code ISCD        : " + base::trim(CIF_PARAMETER.database_code_ICSD));
}

namespace pattern_files {

bool write_pdpf_file(const std::string& name, std::string_view beam_letter, float wavelength, float two_theta_min,
                     float two_theta_max, const StrFactor_Tools::Atom_Set& atoms) {
    // The list is used up by this simulation, written or not.
    std::vector<std::string> lines;
    lines.swap(PATTERN_FILES.PDPF_REFLECTION_LINES);
    const bool kept = PATTERN_FILES.PDPF_LIST_KEPT;
    PATTERN_FILES.PDPF_LIST_KEPT = false;
    if (!open_output(PDPF_UNIT, name)) return false;
    if (input_kind() == InputKind::cif) WRITE_PDPF_HEADER(input_file_name());
    std::string broadening, beam;
    WRITE_PAT_HEADER(PDPF_UNIT, beam_letter, wavelength, two_theta_min, two_theta_max, atoms, broadening, beam);
    if (kept) {
        for (const std::string& line : lines) put(base::trim(line));
    }
    return IO_MODULE::CLOSE_OUTPUT_FILE(PDPF_UNIT, name);
}

}  // namespace pattern_files
