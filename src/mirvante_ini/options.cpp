// The settings section "[OPTIONS]": log and journals, start-up switches, debug output,
// reflection format, Cartesian frame, search and internal-agreement criteria, file
// conventions and the column separator of the sequential-refinement table.
//
// A yes/no key moves its switch one way only, away from its start value; when its value does
// not answer the way the key reacts to, the line goes on to the later tests (and, matching
// nothing else, is ignored). The numeric keys and a few text keys take the line as soon as
// the key matches.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "src/macros.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace SETTINGS_FILE {

namespace {

using namespace GLOBAL_VARIABLES;
using MIRVANTE_MODULE::CFL_FILE_APPEND;  // APPEND_CFL_file
using MIRVANTE_MODULE::CHECK_UPDATE;
using MIRVANTE_MODULE::CREATE_CFL_file;
using MIRVANTE_MODULE::CREATE_LOG_file;
using MIRVANTE_MODULE::CREATE_OOL;
using MIRVANTE_MODULE::WARNING_BELL;

// A wavelength within the lock value of a tabulated anode wavelength is replaced by it. The
// closest tabulated K-alpha1 lines (Cu and Ni) lie 0.117 angstrom apart: a lock value below
// half of that can never snap a wavelength to the wrong anode.
constexpr float LOCK_WAVE_LIMIT = 0.05f;
constexpr float REF_OVERLAP_LIMIT = 0.25f;
constexpr float SEARCH_MONO_LIMIT = 2.5f;
constexpr float BAD_RINT_FLOOR = 10.0f;
constexpr int MAX_RINT_SHELLS = 10;

// What a range test takes, as its refusal says it.
std::string above_and_below(float floor, float limit, bool floor_taken) {
    return std::string(floor_taken ? "at least " : "above ") + value_text(floor) + " and below " + value_text(limit);
}

// The number of theta shells: its whole part, at most ten (a larger count is said and ten
// taken). A count below one would leave the per-shell calculation nothing to divide into and
// is refused.
bool read_rint_shell(const KeyLine& k) {
    float v = 0.0f;
    if (!read_real(k.value, v)) return false;
    if (!(v >= 1.0f)) {
        name_value_refused(k, "at least 1", "its value " + std::to_string(RINT_SHELL_NUMBER));
        return true;
    }
    RINT_SHELL_NUMBER = std::min(base::trunc_int(v), MAX_RINT_SHELLS);
    if (v >= static_cast<float>(MAX_RINT_SHELLS + 1))
        name_value_said(k, "is more than " + std::to_string(MAX_RINT_SHELLS) + " shells; the key takes " +
                               std::to_string(MAX_RINT_SHELLS));
    RINT_SHELL = true;
    return true;
}

bool apply_options_key(const KeyLine& k) {
    const std::string& value = INI_STRING;
    const bool yes = value_is_yes(value);
    const bool no = value_is_no(value);

    if (key_is(k, "LockWaveValue"))
        return read_checked(k, LOCK_wave_value, [](float v) { return v >= 0.0f && v < LOCK_WAVE_LIMIT; },
                            above_and_below(0.0f, LOCK_WAVE_LIMIT, true));
    if ((key_is(k, "LogFile") || key_is(k, "CreateLogFile")) && no) {
        CREATE_LOG_file = false;
        return true;
    }
    if (key_is(k, "CflFile") && no) {
        CREATE_CFL_file = false;
        return true;
    }
    if (key_is(k, "createCFLFile")) {
        switch (base::char_at(value, 1)) {
            case '0': CREATE_CFL_file = false; break;
            case '1': CREATE_CFL_file = true; CFL_FILE_APPEND = false; break;
            case '2': CREATE_CFL_file = true; CFL_FILE_APPEND = true; break;
            default: break;
        }
        return true;
    }
    if (key_is(k, "WarningBell") && yes && LAB_USER) {
        WARNING_BELL = true;
        return true;
    }
    if (key_is(k, "CheckUpdate") && yes) {
        CHECK_UPDATE = true;
        return true;
    }
    if (key_is(k, "CifFormat80") && no) {
        CIF_format80 = false;
        return true;
    }
    // The command line's NO_RES / INCLUDE_RES (NO_HKL / INCLUDE_HKL) has the last word.
    if (key_is(k, "IncludeRESFile") && yes && INCLUDE_RES_FIXED == 0) {
        Include_RES_file = true;
        return true;
    }
    if (key_is(k, "IncludeHKLFile") && yes && INCLUDE_HKL_FIXED == 0) {
        Include_HKL_file = true;
        return true;
    }
    if (key_is(k, "IncludeFCFFile") && yes) {
        Include_FCF_file = true;
        return true;
    }
    if (key_is(k, "IncludeVRF") && yes) {
        Include_VRF = true;
        return true;
    }
    if (key_is(k, "IncludeExperimenter") && yes) {
        Include_experimenter = true;
        return true;
    }
    if (key_is(k, "UpdateParameters") && no) {
        Update_parameters = false;
        return true;
    }
    if (key_is(k, "ExpertMode") && yes) {
        EXPERT_MODE = true;
        return true;
    }
    if (key_is(k, "ShowSetup") && yes) {
        SHOW_SETUP = true;
        return true;
    }
    if (key_is(k, "CreateOol") && yes) {
        CREATE_OOL = true;
        return true;
    }
    // Only for experts, and only once expert mode is on when the line is read.
    if (key_is(k, "Tarvelon.out") && yes && EXPERT_MODE) {
        KEEP_TARVELON_OUT = true;
        return true;
    }
    // Any line that begins with "debug" and says yes opens the debug file.
    if (line_key_is(k, "debug") && yes) {
        if (key_is(k, "DebugLevel3")) {
            DEBUG_LEVEL_3 = true;
            DEBUG_LEVEL_2 = true;
        } else if (key_is(k, "DebugLevel2")) {
            DEBUG_LEVEL_2 = true;
        }
        DEBUG_MODE = true;
        OPEN_DEBUG_FILE();
        return true;
    }
    if (key_is(k, "HKLstatistics") && no) {
        hkl_statistics = false;
        return true;
    }
    // Matched on the line itself: "hkl_format" is not this key.
    if (line_key_is(k, "hklformat")) {
        // An empty value would give the empty format "()": the format stays.
        if (!value.empty()) HKL_FORMAT = base::trim(MACROS_MODULE::VERIF_HKL_FORMAT(value));
        return true;
    }
    if (key_is(k, "SkipStartMenu") && no) {
        SKIP_START_MENU = false;
        return true;
    }
    if (key_is(k, "CartesianFrameType")) {
        if (base::upper(base::char_at(value, 1)) == 'C') {
            CARTESIAN_FRAME.code = "C";
            CARTESIAN_FRAME.description = "x // c";
        }
        return true;
    }
    // Matched on the line itself and in small letters only: "Separator" is not this key.
    if (base::starts_with(k.line, "separator")) {
        if (value.starts_with("tab")) {
            SEQ_SEPARATOR = '\t';
            SEQ_SEPARATOR_NAME = "tab";
        } else if (value.starts_with("space")) {
            SEQ_SEPARATOR = ' ';
            SEQ_SEPARATOR_NAME = "space";
        } else if (value.starts_with("comma")) {
            SEQ_SEPARATOR = ',';
            SEQ_SEPARATOR_NAME = "comma";
        }
        return true;
    }
    // The criteria are positive: a negative tolerance would make every test fail (or pass).
    if (key_is(k, "RefOverlapCriteria"))
        return read_checked(k, REF_OVERLAP_CRITERIA, [](float v) { return v > 0.0f && v < REF_OVERLAP_LIMIT; },
                            above_and_below(0.0f, REF_OVERLAP_LIMIT, false));
    if (key_is(k, "SearchMonoCriteria"))
        return read_checked(k, SEARCH_MONO_CRITERIA[0],
                            [](float v) { return v > 0.0f && v < SEARCH_MONO_LIMIT; },
                            above_and_below(0.0f, SEARCH_MONO_LIMIT, false));
    if ((key_is(k, "SearchMonoSg") || key_is(k, "SearchSgOnlyMono")) && !no) {
        SEARCH_SG_ONLY_MONO = true;
        SEARCH_SG_ONLY_MONO_INI = true;
        return true;
    }
    if (key_is(k, "RintCentric") && yes) {
        RINT_CENTRIC = true;
        return true;
    }
    if (key_is(k, "RintMissingReflections") && yes) {
        RINT_MISSING_REFLECTIONS = true;
        return true;
    }
    if (key_is(k, "RintShell")) return read_rint_shell(k);
    if (key_is(k, "BadRintCriteria") || key_is(k, "HighRintCriteria"))
        return read_checked(k, BAD_RINT_CRITERIA, [](float v) { return v > BAD_RINT_FLOOR; },
                            "above " + value_text(BAD_RINT_FLOOR));
    if (key_is(k, "AtomOccType") && yes) {
        ATOM_OCC_TYPE = 1;
        return true;
    }
    if (key_is(k, "AtomAdpType") && yes) {
        ATOM_ADP_MODE = 1;
        return true;
    }
    return true;
}

// A number in its field followed by "   ! ".
std::string number_text(float v, int decimals) { return base::fmt_F_whole(v, 6, decimals, base::NumberLayout::free) + "   ! "; }

}  // namespace

// The separator is the tab unless this reading of the file says otherwise.
void options_begin() {
    SEQ_SEPARATOR = '\t';
    SEQ_SEPARATOR_NAME = "tab";
}

void options_key_block() { run_key_block(apply_options_key); }

void options_end() {
    if (!dumping()) return;
    dump("CREATE_LOG_file", debug_on_off(CREATE_LOG_file));
    dump("CREATE_CFL_file", CREATE_CFL_file && CFL_FILE_APPEND ? "2     ! " : debug_on_off(CREATE_CFL_file));
    dump("WARNING_BELL", debug_on_off(WARNING_BELL && LAB_USER));
    dump("CHECK_update", debug_on_off(CHECK_UPDATE));
    dump("LOCK_wave_value", number_text(LOCK_wave_value, 3));
    dump("CIF_format80", debug_on_off(CIF_format80));
    dump("CIF_torsion_limit", number_text(CIF_torsion_limit, 2));
    dump("Hbond_limit", number_text(Hbond_limit, 2));
    dump("MAX_geom", base::fmt_I(MAX_GEOM, 8) + "   ! ");
    dump("Include_RES_file", debug_on_off(Include_RES_file));
    dump("Include_HKL_file", debug_on_off(Include_HKL_file));
    dump("Include_FCF_file", debug_on_off(Include_FCF_file));
    dump("Include_VRF", debug_on_off(Include_VRF));
    dump("Update_parameters", debug_on_off(Update_parameters));
    if (EXPERT_MODE) {
        dump("Expert_mode", "1     ! ");
        dump("Keep tarvelon.out", debug_on_off(KEEP_TARVELON_OUT));
    } else {
        dump("Expert_mode", "0     ! ");
    }
    dump("Show_Setup ", debug_on_off(SHOW_SETUP));
    if (DEBUG_LEVEL_3) {
        dump("Debug_mod_level_3", "1     ! ");
    } else if (DEBUG_LEVEL_2) {
        dump("Debug_mod_level_2", "1     ! ");
    }
    dump("Skip_start_menu", SKIP_START_MENU ? "1     !" : "0     !");
    dump("hkl_statistics", debug_on_off(hkl_statistics));
    dump("hkl_format", base::trim(HKL_FORMAT) + "  !");
    dump("cartesian_frame_type", base::pad(CARTESIAN_FRAME.code, 2) + " " + base::trim(CARTESIAN_FRAME.description));
    dump("atom_occ_type", std::string(ATOM_OCC_TYPE == 0 ? "0" : "1") + "           ! 0: %occ ; 1: n_occ*%occ");
    dump("atom_adp_type",
         std::string(ATOM_ADP_MODE == 0 ? "0" : "1") + "           ! 0: B_iso ; 1: U_iso (only for CFL file)");
    if (EXPERT_MODE)
        dump("create_ool", std::string(CREATE_OOL ? "1" : "0") + "           ! create OOL file (only for experts)");
    dump("ref_overlap_criteria", number_text(REF_OVERLAP_CRITERIA, 3));
    dump("search_mono_criteria", number_text(SEARCH_MONO_CRITERIA[0], 3));
    dump("search_SG_only_mono", debug_on_off(SEARCH_SG_ONLY_MONO));
    dump("Rint_centric", debug_on_off(RINT_CENTRIC));
    dump("Rint_missing_reflections", debug_on_off(RINT_MISSING_REFLECTIONS));
    dump("Rint_shell", debug_on_off(RINT_SHELL));
}

}  // namespace SETTINGS_FILE
