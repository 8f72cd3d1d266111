// The items that the archive builder takes from the experiment-description CIF of a data
// collection: the crystal, the cell-measurement conditions, the diffractometer, detector,
// radiation and source, and for twinned data refined against a non-split reflection file
// the merging agreement and the index limits.
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/write_debug.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

using namespace GLOBAL_VARIABLES;

constexpr std::size_t kEchoNameWidth = 48;

// When a usable value may replace the destination's text.
enum class When {
    question_first,    // the destination begins with "?"
    exactly_question,  // the destination is "?"
    always,
};

// How the value becomes the destination's text.
enum class As {
    whole,       // as the getter hands it back, cut to the width
    first_word,  // the first free-format word (quotes removed), cut to the width
};

struct ArchiveItem {
    std::string_view name;
    std::string& (*field)();
    When when;
    As as;
    std::size_t width;
};

// The items after the three crystal sizes, in the order they are sought; the last seven
// only for twinned data refined against a non-split reflection file.
const ArchiveItem kArchiveItems[] = {
    {"_cell_measurement_wavelength", []() -> std::string& { return CIF_CELL_MEASUREMENT.wavelength; }, When::always,
     As::first_word, 64},
    {"_cell_measurement_reflns_used", []() -> std::string& { return CIF_CELL_MEASUREMENT.reflns_used; },
     When::exactly_question, As::first_word, 64},
    {"_cell_measurement_theta_min", []() -> std::string& { return CIF_CELL_MEASUREMENT.theta_min; },
     When::exactly_question, As::first_word, 64},
    {"_cell_measurement_theta_max", []() -> std::string& { return CIF_CELL_MEASUREMENT.theta_max; },
     When::exactly_question, As::first_word, 64},
    {"_diffrn_measurement_device_type",
     []() -> std::string& { return CIF_PARAMETER_DEVICE.diffrn_measurement_device_type; }, When::always, As::whole,
     256},
    {"_diffrn_measurement_method", []() -> std::string& { return CIF_PARAMETER_DEVICE.diffrn_measurement_method; },
     When::always, As::whole, 256},
    {"_diffrn_detector", []() -> std::string& { return CIF_PARAMETER_DEVICE.diffrn_detector; }, When::always, As::whole,
     256},
    {"_diffrn_detector_area_resol_mean",
     []() -> std::string& { return CIF_PARAMETER_DEVICE.diffrn_detector_area_resol_mean; }, When::always, As::whole,
     256},
    {"_diffrn_radiation_wavelength", []() -> std::string& { return CIF_PARAMETER_DEVICE.diffrn_radiation_wavelength; },
     When::always, As::whole, 256},
    {"_diffrn_radiation_type", []() -> std::string& { return CIF_PARAMETER_DEVICE.diffrn_radiation_type; },
     When::always, As::whole, 256},
    {"_diffrn_radiation_probe", []() -> std::string& { return CIF_PARAMETER_DEVICE.diffrn_radiation_probe; },
     When::always, As::whole, 256},
    {"_diffrn_radiation_source", []() -> std::string& { return CIF_PARAMETER_DEVICE.diffrn_radiation_source; },
     When::always, As::whole, 256},
    {"_diffrn_radiation_monochromator",
     []() -> std::string& { return CIF_PARAMETER_DEVICE.diffrn_radiation_monochromator; }, When::always, As::whole,
     256},
    {"_diffrn_source_voltage", []() -> std::string& { return CIF_PARAMETER_DEVICE.diffrn_source_voltage; },
     When::always, As::whole, 256},
    {"_diffrn_source_current", []() -> std::string& { return CIF_PARAMETER_DEVICE.diffrn_source_current; },
     When::always, As::whole, 256},
    {"_diffrn_source", []() -> std::string& { return CIF_PARAMETER_DEVICE.diffrn_source; }, When::always, As::whole,
     256},
    {"_cell_measurement_temperature", []() -> std::string& { return CIF_CELL_MEASUREMENT.temperature; },
     When::question_first, As::whole, 64},
    {"_diffrn_reflns_av_R_equivalents", []() -> std::string& { return CIF_PARAMETER.diffrn_reflns_av_R_equivalents; },
     When::question_first, As::whole, 256},
    {"_diffrn_reflns_limit_h_min", []() -> std::string& { return CIF_PARAMETER.diffrn_reflns_limit_h_min; },
     When::exactly_question, As::whole, 256},
    {"_diffrn_reflns_limit_h_max", []() -> std::string& { return CIF_PARAMETER.diffrn_reflns_limit_h_max; },
     When::exactly_question, As::whole, 256},
    {"_diffrn_reflns_limit_k_min", []() -> std::string& { return CIF_PARAMETER.diffrn_reflns_limit_k_min; },
     When::exactly_question, As::whole, 256},
    {"_diffrn_reflns_limit_k_max", []() -> std::string& { return CIF_PARAMETER.diffrn_reflns_limit_k_max; },
     When::exactly_question, As::whole, 256},
    {"_diffrn_reflns_limit_l_min", []() -> std::string& { return CIF_PARAMETER.diffrn_reflns_limit_l_min; },
     When::exactly_question, As::whole, 256},
    {"_diffrn_reflns_limit_l_max", []() -> std::string& { return CIF_PARAMETER.diffrn_reflns_limit_l_max; },
     When::exactly_question, As::whole, 256},
};
constexpr std::size_t kTwinnedItems = 7;

bool may_write(std::string_view field, When when) {
    switch (when) {
        case When::question_first:
            return base::char_at(field, 1) == '?';
        case When::exactly_question:
            return base::trim(field) == "?";
        case When::always:
            break;
    }
    return true;
}

struct Source {
    int unit;
    std::string name;  // the trimmed file name, for the echo lines

    // The usable value of the item, or false.
    bool value(std::string_view item, std::string& text) const {
        bool found = false;
        GET_CHAMP_VALUE(unit, item, text, found);
        return found;
    }
    void echo(std::string_view item, std::string_view text) const {
        if (EXTRACTED_CIF_ON_SCREEN) WRITE_EXTRACTED_CIF_PARAMETER(base::pad(item, kEchoNameWidth), name, text);
    }
};

// One crystal size: a usable value, read as the number it gives (quoted or not, its uncertainty
// aside) into SIZE(element) and the named dimension when it gives one; echoed either way. False
// when the value is not usable: "?" unknown, "." absent.
bool crystal_size(const Source& source, std::string_view item, int element, float& dimension) {
    std::string text;
    if (!source.value(item, text) || base::strip(text) == ".") return false;
    float number = 0.0f;
    if (Text_Tools::Cif_Number(text, number)) {
        CRYSTAL.SIZE[static_cast<std::size_t>(element - 1)] = number;
        dimension = number;
    }
    source.echo(item, text);
    return true;
}

}  // namespace

void GET_CIF_PARAMETERS_FROM_IMPORT_CIF_2(int unit, std::string_view file_name) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "GET_CIF_PARAMETERS_FROM_IMPORT_CIF_2");
    const Source source{unit, base::trim(file_name)};
    base::close_unit(unit);
    if (base::open_unit(unit, source.name, base::OpenMode::Old) != 0) {
        IO_MODULE::REFUSE(" !! " + source.name + " cannot be opened !!");
        return;
    }

    std::string text;
    if (source.value("_exptl_crystal_description", text) &&
        may_write(CRYSTAL.CRYSTAL_DESCRIPTION, When::question_first)) {
        CRYSTAL.CRYSTAL_DESCRIPTION = base::trim(base::cut(text, 32));
        source.echo("_exptl_crystal_description", text);
    }
    if (source.value("_exptl_crystal_colour", text) && may_write(CRYSTAL.CRYSTAL_COLOUR, When::question_first)) {
        CRYSTAL.CRYSTAL_COLOUR = base::trim(base::cut(text, 32));
        source.echo("_exptl_crystal_colour", text);
    }
    // The sizes, largest first: each is sought only when the one before was usable.
    const bool size_max = crystal_size(source, "_exptl_crystal_size_max", 1, CRYSTAL.SIZE_MAXIMUM);
    if (size_max && crystal_size(source, "_exptl_crystal_size_mid", 2, CRYSTAL.SIZE_MID) &&
        crystal_size(source, "_exptl_crystal_size_min", 3, CRYSTAL.SIZE_MIN))
        KEYWORD_SIZE = true;
    if (size_max && KEYWORD_SIZE) CRYSTAL_VOLUME_CALCULATION("no_out");
    if (CRYSTAL.SIZE[0] < 1.0e-6f && CRYSTAL.SIZE[1] < 1.0e-6f && CRYSTAL.SIZE[2] < 1.0e-6f) KEYWORD_SIZE = false;

    const std::size_t count = std::size(kArchiveItems) - (TWINNED_DATA && HKLF4_DATA ? 0 : kTwinnedItems);
    for (std::size_t k = 0; k < count; ++k) {
        const ArchiveItem& item = kArchiveItems[k];
        if (!source.value(item.name, text)) continue;
        std::string& field = item.field();
        if (!may_write(field, item.when)) continue;
        if (item.as == As::first_word) {
            std::string word;
            if (base::read_free(text, word) != 0) continue;
            field = base::trim(base::cut(word, item.width));
        } else {
            // A number is kept as the number it writes, without the quotes it may stand in.
            const std::string whole =
                Text_Tools::Cif_Is_Number(text) ? base::strip(Text_Tools::Cif_Value_Text(text)) : text;
            field = base::trim(base::cut(whole, item.width));
        }
        source.echo(item.name, text);
    }
}
