// The numeric sections of the settings file: search criteria and connectivity distances,
// array capacities, and the choices for instruction files built from a structure solution.
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_mod.h"

namespace SETTINGS_FILE {

namespace {

using namespace GLOBAL_VARIABLES;

// The reflection capacity can be lowered, never raised: its limit is the start value. The scan
// capacity bounds the batch codes a read takes (no array is sized by it): it goes up to 9999, the
// largest batch of four columns, so that the setting the stop at a larger batch names can be
// raised to read it.
constexpr float MAX_REF_LIMIT = 1500000.0f;
constexpr float MAX_SCANS_LIMIT = 10000.0f;

// ---- [PARAMETERS] -------------------------------------------------------------------------

bool apply_parameters_key(const KeyLine& k) {
    if (key_is(k, "ISig")) return read_real(k.value, I_SIG);
    // Matched on the line itself: blanks and "_" inside the first nine characters count.
    if (line_key_is(k, "threshold")) return read_real(k.value, THRESHOLD);
    if (key_is(k, "DMinA")) {
        if (!read_real(k.value, D_MIN_A)) return false;
        CONN_DMIN = D_MIN_A;
        return true;
    }
    if (key_is(k, "DMaxA")) {
        if (!read_real(k.value, D_MAX_A)) return false;
        CONN_DMAX = D_MAX_A;
        return true;
    }
    return true;
}

// ---- [ARRAYS DIMENSIONS] ------------------------------------------------------------------

// A capacity of zero or below would leave no room for a single reflection or scan: read_capacity
// passes it over.
bool apply_arrays_key(const KeyLine& k) {
    if (key_is(k, "HKLReflections")) return read_capacity(k, MAX_REF_LIMIT, Max_ref);
    if (key_is(k, "NbScans")) return read_capacity(k, MAX_SCANS_LIMIT, Max_scans);
    return true;
}

// ---- [CREATE INS] -------------------------------------------------------------------------

// A temperature ending in "K" (either case, with or without a blank before it) is in kelvin
// and is kept in degrees Celsius, 273.0 below; any other is in degrees Celsius already.
bool read_temperature(std::string_view value, float& target) {
    const std::string text = base::trim(without_leading_blanks(value));
    if (!text.empty() && base::upper(text.back()) == 'K') {
        float kelvin = 0.0f;
        if (!read_real(std::string_view(text).substr(0, text.size() - 1), kelvin)) return false;
        target = kelvin - 273.0f;
        return true;
    }
    return read_real(text, target);
}

bool apply_create_ins_key(const KeyLine& k) {
    // Only a yes-word sets the switch; another value leaves the line to the tests below,
    // which cannot take it.
    if (key_is(k, "GetSampleID") && value_is_yes(INI_STRING)) {
        SAMPLE_ID_FROM_FOLDER = true;
        return true;
    }
    if (line_key_is(k, "temperature")) return read_temperature(k.value, INS_TEMPERATURE);
    if (key_is(k, "UThreshold")) return read_real(k.value, INS_U_THRESHOLD);
    return true;
}

}  // namespace

void parameters_key_block() { run_key_block(apply_parameters_key); }

void parameters_end() {
    if (!dumping()) return;
    dump("SEARCH_I_sig", base::fmt_F_whole(I_SIG, 5, 2, base::NumberLayout::free) + "    ! sigma_I (used in the SEARCH_GROUP routine)");
    dump("SEARCH_threshold",
         base::fmt_F(THRESHOLD, 6, 3) + "   ! I > threshold * I_max (used in the SEARCH_GROUP routine)");
    dump("CONNECTIVITY_dmax", base::fmt_F_whole(D_MAX_A, 6, 2, base::NumberLayout::free) + "    ! (in A) for connectivity calculations ");
}

void arrays_key_block() { run_key_block(apply_arrays_key); }

void arrays_end() {
    if (!dumping()) return;
    dump("Max_ref", base::fmt_I(Max_ref, 10) + "    ! Max. number of hkl reflections in a file");
}

void create_ins_key_block() { run_key_block(apply_create_ins_key); }

void create_ins_end() {
    if (!dumping()) return;
    dump("get sample_ID", SAMPLE_ID_FROM_FOLDER ? "             1     ! get sample_ID"
                                                : "             0     ! sample_ID = job");
    dump("temperature", base::fmt_F_whole(INS_TEMPERATURE, 8, 2, base::NumberLayout::free) + "  ! experimental temperature");
    dump("U_threshold", base::fmt_F_whole(INS_U_THRESHOLD, 8, 2, base::NumberLayout::free) + "    ! atoms with Uiso > U_threshold are excluded");
}

}  // namespace SETTINGS_FILE
