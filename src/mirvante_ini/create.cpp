// The settings section "[COMMAND LINE ARGUMENTS]": the files written by themselves after a
// structure file named on the command line has been read.
//
// Each key answered with a yes-word raises the request of the settings file (CLA_CREATE_...,
// also known to the shell as create_...) and the action flag that the CREATE_ keyword of the
// same name raises (KEYWORD_CREATE_...); no key lowers a flag. The key is the first
// list-directed item before the "=" (a key with blanks must be quoted), lower-cased and
// compared whole with the spellings below.
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/macros.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace SETTINGS_FILE {

namespace {

using namespace GLOBAL_VARIABLES;
using PATTERN_PROFILE_MODULE::PATTERN_PDPF_FILE;
using PATTERN_PROFILE_MODULE::PATTERN_PRF_FILE;
using PATTERN_PROFILE_MODULE::PATTERN_QUIET;

bool spelled(std::string_view key, std::initializer_list<std::string_view> spellings) {
    for (std::string_view s : spellings)
        if (key == s) return true;
    return false;
}

// The PCR key: a yes-word asks for one pattern and a simulation; -2, mp_ref or ref_mp for the
// multi-pattern refinement; 2 or mp for the multi-pattern simulation; -1 or ref for the
// one-pattern refinement (the values the settings writer uses are read back as written).
void apply_pcr_value(std::string_view value) {
    const auto request = [] { CLA_CREATE_PCR = KEYWORD_CREATE_PCR = create_PCR = true; };
    if (MACROS_MODULE::ANSWER_YES(value)) {
        request();
        CREATE_PCR_MP = false;
        CREATE_PCR_REF = false;
    }
    const std::string lower = base::to_lower(value);
    if (value.starts_with("-2") || lower.starts_with("mp_ref") || lower.starts_with("ref_mp")) {
        request();
        CREATE_PCR_MP = true;
        CREATE_PCR_REF = true;
    } else if (value.starts_with("2") || lower.starts_with("mp")) {
        request();
        CREATE_PCR_MP = true;
        CREATE_PCR_REF = false;
    } else if (value.starts_with("-1") || lower.starts_with("ref")) {
        request();
        CREATE_PCR_MP = false;
        CREATE_PCR_REF = true;
    }
}

bool apply_command_line_key(const KeyLine& k) {
    std::string item;
    // A line whose key part cannot be read as one item matches no key.
    if (!read_item(k.raw_key, item)) return true;
    const std::string key = base::to_lower(base::trim(item));
    const std::string value = base::trim(k.value_left());

    // The PCR key reads other values than the yes-words.
    if (spelled(key, {"create_pcr", "create pcr", "createpcr"})) {
        apply_pcr_value(value);
        return true;
    }
    if (!MACROS_MODULE::ANSWER_YES(value)) return true;

    if (spelled(key, {"create_ace", "create ace", "createace"})) {
        CLA_CREATE_ACE = KEYWORD_CREATE_ACE = create_ACE = true;
    } else if (spelled(key, {"create_cel", "create cel", "createcel"})) {
        CLA_CREATE_CEL = KEYWORD_CREATE_CEL = create_CEL = true;
    } else if (spelled(key, {"create_cfl", "create cfl", "createcfl"})) {
        CLA_CREATE_CFL = KEYWORD_CREATE_CFL = create_CFL = true;
    } else if (spelled(key, {"create_cif", "create cif", "createcif"})) {
        CLA_CREATE_CIF = KEYWORD_CREATE_CIF = create_CIF = true;
    } else if (spelled(key, {"create_fst", "create fst", "createfst"})) {
        CLA_CREATE_FST = KEYWORD_CREATE_FST = create_FST = true;
    } else if (spelled(key, {"create_fhz", "create fhz", "createfhz"})) {
        CLA_CREATE_FHZ = KEYWORD_CREATE_FHZ = create_FHZ = true;
    } else if (spelled(key, {"create_cif_pymol", "create cif pymol", "createcifpymol"})) {
        CLA_CREATE_CIF_PYMOL = KEYWORD_CREATE_CIF_PYMOL = create_CIF_PYMOL = true;
    } else if (spelled(key, {"create_ins", "create ins", "createins"})) {
        CLA_CREATE_INS = KEYWORD_CREATE_INS = create_INS = true;
    } else if (spelled(key, {"create_pat_prf", "create pat prf", "createpatprf"})) {
        CLA_CREATE_PAT_PRF = KEYWORD_CREATE_PAT_PRF = create_PAT_PRF = PATTERN_PRF_FILE = true;
    } else if (spelled(key, {"create_pat_prf_1", "create pat prf 1", "createpatprf1", "create_pat_prf_out",
                             "create pat prf out", "createpatprfout"})) {
        // The quiet simulated pattern: the same request, and nothing written on the screen.
        CLA_CREATE_PAT_PRF = KEYWORD_CREATE_PAT_PRF = create_PAT_PRF = PATTERN_PRF_FILE = true;
        PATTERN_QUIET = true;
    } else if (spelled(key, {"create_pat_pdpf", "create pat pdpf", "createpatpdpf"})) {
        CLA_CREATE_PAT_PDPF = KEYWORD_CREATE_PAT_PDPF = create_PAT_PDPF = true;
        KEYWORD_CREATE_PAT_PRF = true;  // the pattern itself is simulated too
        PATTERN_PDPF_FILE = true;
    } else if (spelled(key, {"extract_res_hkl", "extract res hkl", "extractreshkl"})) {
        CLA_EXTRACT_RES_HKL = extract_RES_HKL = true;
        EXTRACT_RUNNING = false;
    } else if (spelled(key, {"create_report_txt", "create report txt", "createreporttxt"})) {
        CLA_CREATE_REPORT_TXT = KEYWORD_CREATE_REPORT_TXT = create_report_TXT = REPORT_KIND_TXT = true;
    } else if (spelled(key, {"create_report_summ", "create report summ", "createreportsumm"})) {
        CLA_CREATE_REPORT_SUMM = KEYWORD_CREATE_REPORT_SUMM = create_report_SUMM = REPORT_KIND_SUMM = true;
    } else if (spelled(key, {"create_report_vss", "create report very short summ", "createreportveryshortsumm"})) {
        CLA_CREATE_REPORT_VSS = KEYWORD_CREATE_REPORT_VSS = create_report_VSS = REPORT_KIND_VSS = true;
    } else if (spelled(key, {"create_report_latex", "create report latex", "createreportlatex"})) {
        CLA_CREATE_REPORT_LATEX = KEYWORD_CREATE_REPORT_LATEX = create_report_LATEX = REPORT_KIND_LATEX = true;
    } else if (spelled(key, {"create_report_html", "create report html", "createreporthtml"})) {
        CLA_CREATE_REPORT_HTML = KEYWORD_CREATE_REPORT_HTML = create_report_HTML = REPORT_KIND_HTML = true;
    } else if (spelled(key, {"create_xyz", "create xyz", "createxyz"})) {
        CLA_CREATE_XYZ = KEYWORD_CREATE_XYZ = create_XYZ = true;
    } else if (spelled(key, {"create_pdb", "create pdb", "createpdb"})) {
        CLA_CREATE_PDB = KEYWORD_CREATE_PDB = create_PDB = true;
    }
    // No value ends this block: only the general ends do.
    return true;
}

// The two "create_PCR" dump lines name the variant; they differ only for one pattern and a
// simulation.
std::string pcr_text(bool second_line) {
    if (!KEYWORD_CREATE_PCR) return "0     ! .PCR file for KESTRANE";
    if (CREATE_PCR_MP && CREATE_PCR_REF) return "-2    ! .PCR file for KESTRANE (multi patterns format and refinement)";
    if (CREATE_PCR_MP) return "2     ! .PCR file for KESTRANE (multi patterns format and simulation)";
    if (CREATE_PCR_REF) return "-1    ! .PCR file for KESTRANE (refinement)";
    return second_line ? "1     ! .PCR file for KESTRANE (simulation)" : "1     ! .PCR file for KESTRANE (calculation)";
}

}  // namespace

void command_line_key_block() { run_key_block(apply_command_line_key); }

void command_line_end() {
    if (!dumping()) return;
    dump("create_ACE", debug_on_off(KEYWORD_CREATE_ACE, ".ACE file for Carine"));
    dump("create_CEL", debug_on_off(KEYWORD_CREATE_CEL, ".CEL file for PowderCELL"));
    dump("create_CFL", debug_on_off(KEYWORD_CREATE_CFL, ".CFL file for MIRVANTE"));
    dump("create_CIF", debug_on_off(KEYWORD_CREATE_CIF, ".CIF file"));
    dump("create_FST", debug_on_off(KEYWORD_CREATE_FST, ".FST file for KS_Studio"));
    dump("create_FHZ", debug_on_off(KEYWORD_CREATE_FHZ, ".FHZ file (Z-matrix)"));
    dump("create_CIF_PYMOL", debug_on_off(KEYWORD_CREATE_CIF_PYMOL, ".CIF file for PYMOL"));
    dump("create_INS", debug_on_off(KEYWORD_CREATE_INS, ".INS file for SHELXL"));
    dump("create_PCR", pcr_text(false));
    dump("create_PAT_PRF", debug_on_off(KEYWORD_CREATE_PAT_PRF, ".PRF file for KESTRANE"));
    dump("create_PAT_PDPF", debug_on_off(KEYWORD_CREATE_PAT_PDPF, ".pdpf file"));
    dump("create_PCR", pcr_text(true));
    dump("extract_RES_HKL", debug_on_off(CLA_EXTRACT_RES_HKL, "extract .RES and .HKL from .CIF"));
    dump("create_XYZ", debug_on_off(KEYWORD_CREATE_XYZ, ".XYZ file (Cart. coordinates)"));
    dump("create_PDB", debug_on_off(KEYWORD_CREATE_PDB, ".PDB file (Cart. coordinates)"));
    dump("create_report_TXT", debug_on_off(KEYWORD_CREATE_REPORT_TXT, ".TXT structural report"));
    dump("create_report_SUMM", debug_on_off(KEYWORD_CREATE_REPORT_SUMM, ".SUMM structural report"));
    dump("create_report_VSS",
         debug_on_off(KEYWORD_CREATE_REPORT_VSS, ".VSS structural report (very short summary)"));
    dump("create_report_LATEX", debug_on_off(KEYWORD_CREATE_REPORT_LATEX, "LATEX structural report"));
    dump("create_report_HTML", debug_on_off(KEYWORD_CREATE_REPORT_HTML, ".HTML structural report"));
}

}  // namespace SETTINGS_FILE
