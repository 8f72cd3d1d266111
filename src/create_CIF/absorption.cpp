// The absorption-correction and SQUEEZE sections of the output CIF.
#include <array>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/create_CIF.h"
#include "src/create_CIF/sections.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"

using namespace GLOBAL_VARIABLES;

namespace {

constexpr int kNameWidth = 54;

void out(std::string_view line) { WRITE_CIF(CIF_MODULE::CIF_UNIT, line); }

// The item line "name:54" + value, and its ?-line ("?" in column 54).
void item(std::string_view name, std::string_view value) { out(cif_item_line(name, kNameWidth, value, true)); }
void missing(std::string_view name) { out(base::pad(name, kNameWidth - 1) + "?"); }

// A listing text that holds a value: neither blank nor "?".
bool known(std::string_view text) {
    const std::string_view t = base::trim_view(text);
    return !t.empty() && t.front() != '?';
}

constexpr std::array<std::string_view, 6> kRatioBoxHead = {
    "#----------------------------- Remark ---------------------------------#",
    "# Tmax and Tmin values correspond to EXPECTED values calculated        #",
    "# from crystal size. In the case of absorption correction performed    #",
    "# with SADABS program, Tmax should be given as Tmax_expected and       #",
    "# and Tmin = Tmax * 'relative-correction-factor'.                      #",
    "# SADABS output:                                                       #",
};
constexpr std::string_view kRatioBoxFoot = "#----------------------------------------------------------------------#";

constexpr std::string_view kMinMaxBoxHead = "#-------------------------------- Remark --------------------------------------#";
constexpr std::string_view kTwinabsOutput = "# TWINABS output:                                                              #";
constexpr std::string_view kSadabsOutput = "# SADABS output:                                                               #";
constexpr std::string_view kReliable = "# The ratio of these values is more reliable than their absolute values!       #";
constexpr std::string_view kMinMaxBoxFoot = "#------------------------------------------------------------------------------#";

constexpr std::array<std::string_view, 5> kAbspackField = {
    ";",
    "CrysAlisPro 1.171.44.117a (Rigaku Oxford Diffraction, 2025)",
    "Empirical absorption correction using spherical harmonics,",
    "implemented in SCALE3 ABSPACK scaling algorithm.",
    ";",
};

}  // namespace

namespace CIF_SECTIONS {

void absorption(std::string_view) {
    constexpr std::string_view name = "_exptl_absorpt_coefficient_mu";
    WRITE_CIF_SECTION("ABSORPTION CORRECTION");
    if (CIF_powder) out("# The next fields are normally only needed for transmission experiments");
    // The listing's value (mm-1) wins over the computed one (cm-1); a blank text is missing.
    if (known(SADABS.MU)) {
        item(name, base::trim_view(SADABS.MU));
    } else if (ABSORPTION_MU > 0) {
        item(name, base::fmt_F_whole(ABSORPTION_MU * 0.1, 7, 3, base::NumberLayout::free));
    } else {
        missing(name);
    }
}

void tmin(std::string_view) {
    constexpr std::string_view name = "_exptl_absorpt_correction_T_min";
    // An archive keeps the transmission its refinement CIF gives.
    if (CREATE_ARCHIVE_MODE && known(CIF_PARAMETER.exptl_absorpt_correction_T_min))
        return item(name, base::trim_view(CIF_PARAMETER.exptl_absorpt_correction_T_min));
    if (!(ABSORPTION_TMIN > 0)) return missing(name);
    double t = ABSORPTION_TMIN;
    if (ARCHIVE_COMPLETION) {
        t = ABSORPTION_TMAX > 0 && SADABS.T_RATIO > 0 ? static_cast<double>(ABSORPTION_TMAX) * SADABS.T_RATIO
                                                        : ABSORPTION_TMIN * 0.985;
    }
    item(name, base::fmt_F(t, 7, 3));
}

void tmax(std::string_view) {
    constexpr std::string_view name = "_exptl_absorpt_correction_T_max";
    if (CREATE_ARCHIVE_MODE && known(CIF_PARAMETER.exptl_absorpt_correction_T_max)) {
        item(name, base::trim_view(CIF_PARAMETER.exptl_absorpt_correction_T_max));
    } else if (ABSORPTION_TMAX > 0) {
        item(name, base::fmt_F(ABSORPTION_TMAX, 7, 3));
    } else {
        missing(name);
    }
    if (CREATE_ARCHIVE_MODE) return;
    if (!base::trim_view(SADABS.RATIO_LINE).starts_with('?')) {
        out("");
        for (std::string_view line : kRatioBoxHead) out(line);
        CIF_MODULE::WRITE_CIF_LINE(SADABS.RATIO_LINE);
        out(kRatioBoxFoot);
    } else if (known(SADABS.TRANSMISSION_LINE)) {
        // A maximum that was not read leaves the ratio unknown: "?" in its field, not a NaN.
        const std::string ratio = SADABS.T_MAX > 0
                                      ? base::fmt_F(static_cast<double>(SADABS.T_MIN) / SADABS.T_MAX, 8, 4)
                                      : std::string(7, ' ') + "?";
        out("");
        out(kMinMaxBoxHead);
        out(TWINABS_DATA ? kTwinabsOutput : kSadabsOutput);
        CIF_MODULE::WRITE_CIF_LINE(SADABS.TRANSMISSION_LINE);
        out(kReliable);
        CIF_MODULE::WRITE_CIF_LINE("Ratio of Min/Max transmission: " + std::string(12, ' ') + ratio);
        out(kMinMaxBoxFoot);
    }
}

void sadabs(std::string_view) {
    // The correction that the structure CIF names, with its own process details ("?" when it
    // gives none): the archive and the output CIF state the correction that was made. The
    // built-in record, or that of a listing read in this run, only fills it for a CIF that
    // names none. The files of a data collection (P4P.cif, import.cif) describe their own.
    const auto type = INPUT_CIF::INPUT_EXPERIMENT.find("_exptl_absorpt_correction_type");
    if ((CREATE_ARCHIVE_MODE || CIF_OUTPUT::for_output_cif()) && type != INPUT_CIF::INPUT_EXPERIMENT.end()) {
        // The column where the built-in record and the "?" lines put their values.
        constexpr std::size_t width = kNameWidth - 1;
        out(cif_item_line("_exptl_absorpt_correction_type", width, type->second));
        out(cif_item_line("_exptl_absorpt_process_details", width,
                          INPUT_CIF::input_or("_exptl_absorpt_process_details", "?")));
        return;
    }
    if (!CIF_SINGLE_CRYSTAL) {
        missing("_exptl_absorpt_correction_type");
        missing("_exptl_absorpt_process_details");
        return;
    }
    out(SADABS.correction_type_line);
    const auto& details = TWINABS_DATA ? SADABS.TW_DETAILS : SADABS.DETAILS;
    for (int i = 1; i <= 4; ++i) out(details(i));
}

void abspack(std::string_view) {
    missing("_exptl_absorpt_correction_type");
    out("_exptl_absorpt_process_details");
    for (std::string_view line : kAbspackField) out(line);
}

void squeeze(std::string_view) {
    WRITE_CIF_SECTION("SQUEEZE RESULTS");
    // The store's first line is the results file's own heading.
    for (int i = 2; i <= SQUEEZE_FILE_LINES_NB; ++i) out(SQUEEZE_FILE_LINES(i));
}

}  // namespace CIF_SECTIONS
