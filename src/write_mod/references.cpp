// WRITE_REF: the framed literature, computing, absorption and data-collection blocks, and
// their share of the output CIF.
#include "src/write_mod/references.h"

#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_CIF.h"
#include "src/keys_cif_check.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/text_mod.h"
#include "src/write_mod.h"

namespace {
using namespace GLOBAL_VARIABLES;

constexpr const char* OUTPUT_CIF = "mirvante.cif";
constexpr const char* FRAME_RULE = "#----------------------------------------------------------------------------#";

void info(std::string_view text) { IO_MODULE::WRITE_INFO(base::trim_view(text)); }
// The same line as a refusal: said, and the step not done.
void refuse_info(std::string_view text) { IO_MODULE::REFUSE(base::trim_view(text)); }

void frame(std::string_view title, int offset, bool empty_line_before) {
    if (empty_line_before) info("");
    info(FRAME_RULE);
    std::string line = "#" + base::blanks(offset) + std::string(title);
    line = base::pad(line, 77) + "#";
    info(line);
    info(FRAME_RULE);
    info("");
}

// One CIF line of a block: an item (name and stored value) or a text line written as stored.
struct CifLine {
    std::string tag;  // empty for a text line
    std::string text;
};

bool cif_output_on() { return WRITE_REF_CIF || KEYWORD_ACTA; }

// The output CIF ready on its unit: left as it is when open; otherwise created with the head
// the ACTA keyword writes at the first opening of the run, appended to afterwards, so that a
// CIF this run has already written is never lost.
bool output_cif_ready() {
    if (base::unit_of_file(OUTPUT_CIF) == CIF_MODULE::OUTPUT_CIF_UNIT) return true;
    // Never over a file read in this run (said, and the step not done).
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(OUTPUT_CIF)) return false;
    const bool fresh = !KEYS_CIF_CHECK::OUTPUT_CIF_CREATED;
    const int status = base::open_unit(CIF_MODULE::OUTPUT_CIF_UNIT, OUTPUT_CIF,
                                       fresh ? base::OpenMode::Replace : base::OpenMode::Append);
    if (status != 0) {
        refuse_info("  !! Unable to open mirvante.cif: the CIF items are not written !!");
        return false;
    }
    if (fresh) {
        KEYS_CIF_CHECK::OUTPUT_CIF_CREATED = true;
        WRITE_REF_MODULE::CIF_BLOCKS_WRITTEN.clear();
        for (const std::string& line : TEXT_MODULE::CIF_TITLE_LINE) {
            base::write_line(CIF_MODULE::OUTPUT_CIF_UNIT, base::trim_view(line));
        }
        base::write_line(CIF_MODULE::OUTPUT_CIF_UNIT, "");
        base::write_line(CIF_MODULE::OUTPUT_CIF_UNIT, "data_mirvante");
        base::write_line(CIF_MODULE::OUTPUT_CIF_UNIT, "");
    }
    return true;
}

// The CIF step of a block: the banner (when it has one), its lines and an empty line, once
// per name and output CIF. Item values pass through the CIF value rule, so that a stored text
// of several words or an empty one still makes one valid value.
void write_cif_block(std::string_view name, std::string_view banner, int width, const std::vector<CifLine>& lines) {
    if (!cif_output_on()) return;
    if (!output_cif_ready()) return;
    if (!WRITE_REF_MODULE::CIF_BLOCKS_WRITTEN.insert(std::string(name)).second) {
        info("   >> " + std::string(name) + " items are already in mirvante.cif.");
        return;
    }
    // Written on the output CIF whatever the current target, and kept to one place per data
    // name of its block with the sections of the other keywords.
    const int target = CIF_MODULE::CIF_UNIT;
    CIF_MODULE::CIF_UNIT = CIF_MODULE::OUTPUT_CIF_UNIT;
    {
        const CIF_OUTPUT::Capture section;
        const int unit = CIF_MODULE::CIF_UNIT;
        if (!banner.empty()) WRITE_CIF_SECTION(banner);
        for (const CifLine& line : lines) {
            if (line.tag.empty()) {
                base::write_line(unit, base::trim_view(line.text));
            } else {
                base::write_line(unit,
                                 base::pad(line.tag, static_cast<std::size_t>(width)) + cif_item_value(line.text));
            }
        }
        base::write_line(unit, "");
    }
    CIF_MODULE::CIF_UNIT = target;
}

// ---- Diffractometer blocks -------------------------------------------------------------

enum Item {
    SOURCE,
    WAVE,
    TYPE,
    RAD_SOURCE,
    MONO,
    PROBE,
    DETECTOR,
    RESOL,
    DEVICE_,
    DEVICE_TYPE,
    METHOD
};

struct ItemRef {
    const char* tag;
    const std::string CIF_DEVICE_RECORD::*text;
};

ItemRef item_ref(Item item) {
    switch (item) {
        case SOURCE: return {"_diffrn_source", &CIF_DEVICE_RECORD::diffrn_source};
        case WAVE: return {"_diffrn_radiation_wavelength", &CIF_DEVICE_RECORD::diffrn_radiation_wavelength};
        case TYPE: return {"_diffrn_radiation_type", &CIF_DEVICE_RECORD::diffrn_radiation_type};
        case RAD_SOURCE: return {"_diffrn_radiation_source", &CIF_DEVICE_RECORD::diffrn_radiation_source};
        case MONO: return {"_diffrn_radiation_monochromator", &CIF_DEVICE_RECORD::diffrn_radiation_monochromator};
        case PROBE: return {"_diffrn_radiation_probe", &CIF_DEVICE_RECORD::diffrn_radiation_probe};
        case DETECTOR: return {"_diffrn_detector", &CIF_DEVICE_RECORD::diffrn_detector};
        case RESOL: return {"_diffrn_detector_area_resol_mean", &CIF_DEVICE_RECORD::diffrn_detector_area_resol_mean};
        case DEVICE_: return {"_diffrn_measurement_device", &CIF_DEVICE_RECORD::diffrn_measurement_device};
        case DEVICE_TYPE:
            return {"_diffrn_measurement_device_type", &CIF_DEVICE_RECORD::diffrn_measurement_device_type};
        case METHOD: return {"_diffrn_measurement_method", &CIF_DEVICE_RECORD::diffrn_measurement_method};
    }
    return {"", nullptr};
}

struct DeviceBlock {
    const char* name;
    const CIF_DEVICE_RECORD& preset;
    int screen_width;
    std::vector<Item> screen;
    int cif_width;
    std::vector<Item> cif;
};

void device_block(const DeviceBlock& block) {
    const bool kccd = std::string_view(block.name) == "KCCD";
    frame("DATA COLLECTION", 19, !kccd);
    for (Item item : block.screen) {
        const ItemRef ref = item_ref(item);
        info(base::pad(ref.tag, static_cast<std::size_t>(block.screen_width)) + base::trim(block.preset.*ref.text));
    }
    std::vector<CifLine> lines;
    for (Item item : block.cif) {
        const ItemRef ref = item_ref(item);
        lines.push_back({ref.tag, block.preset.*ref.text});
    }
    write_cif_block(block.name, "DATA COLLECTION", block.cif_width, lines);
}

const std::vector<Item> APEX_ITEMS = {DEVICE_TYPE, METHOD, WAVE, TYPE, RAD_SOURCE, MONO, PROBE, DETECTOR, RESOL};

std::vector<Item> without(std::vector<Item> items, std::initializer_list<Item> dropped) {
    for (Item d : dropped) std::erase(items, d);
    return items;
}

bool run_device_block(std::string_view name) {
    const std::vector<Item> kccd_screen = {SOURCE,   WAVE,  TYPE,    RAD_SOURCE,  MONO,  PROBE,
                                           DETECTOR, RESOL, DEVICE_, DEVICE_TYPE, METHOD};
    const std::vector<Item> kccd_cif = {SOURCE,   WAVE,  TYPE,    PROBE,       RAD_SOURCE, MONO,
                                        DETECTOR, RESOL, DEVICE_, DEVICE_TYPE, METHOD};
    const std::vector<Item> d8v_screen = without(APEX_ITEMS, {WAVE, TYPE});
    if (name == "KCCD") {
        device_block({"KCCD", CIF_parameter_DEVICE_KCCD, 40, kccd_screen, 39, kccd_cif});
    } else if (name == "APEX") {
        device_block({"APEX", CIF_parameter_DEVICE_APEX, 34, APEX_ITEMS, 35, APEX_ITEMS});
    } else if (name == "X2S") {
        device_block({"X2S", CIF_parameter_DEVICE_X2S, 34, APEX_ITEMS, 35, APEX_ITEMS});
    } else if (name == "D8V") {
        // The plain name is the Cu instrument.
        device_block({"D8V", CIF_parameter_DEVICE_D8V_CU, 34, d8v_screen, 35, without(d8v_screen, {RESOL})});
    } else if (name == "D8V_CU") {
        device_block({"D8V_CU", CIF_parameter_DEVICE_D8V_CU, 34, APEX_ITEMS, 35, without(APEX_ITEMS, {RESOL})});
    } else if (name == "D8V_MO") {
        device_block({"D8V_MO", CIF_parameter_DEVICE_D8V_MO, 34, APEX_ITEMS, 35, without(APEX_ITEMS, {RESOL})});
    } else if (name == "XCALIBUR") {
        const std::vector<Item> items = without(APEX_ITEMS, {TYPE});
        device_block({"XCALIBUR", CIF_parameter_DEVICE_XCALIBUR, 34, items, 34, items});
    } else if (name == "SUPERNOVA") {
        device_block({"SUPERNOVA", CIF_parameter_DEVICE_SUPERNOVA, 34, APEX_ITEMS, 34, without(APEX_ITEMS, {TYPE})});
    } else {
        return false;
    }
    return true;
}

// ---- Computing, absorption and literature blocks --------------------------------------

void computing_block(std::string_view name, const std::string& collection, const std::string& cell,
                     const std::string& reduction) {
    frame("COMPUTER PROGRAMS USED", 19, true);
    const std::pair<const char*, const std::string&> items[] = {{"_computing_data_collection", collection},
                                                                {"_computing_cell_refinement", cell},
                                                                {"_computing_data_reduction", reduction}};
    std::vector<CifLine> lines;
    for (const auto& [tag, text] : items) {
        info(base::pad(tag, 32) + base::trim(text));
        lines.push_back({tag, text});
    }
    info("");
    write_cif_block(name, "COMPUTER PROGRAMS USED", 31, lines);
}

void sadabs_block() {
    frame("ABSORPTION CORRECTION", 19, true);
    info(SADABS.correction_type_line);
    for (int i = 1; i <= 4; ++i) info(SADABS.DETAILS(i));
    info("");
    for (int i = 5; i <= 8; ++i) info(SADABS.DETAILS(i));
    std::vector<CifLine> lines = {{"", SADABS.correction_type_line}};
    for (int i = 1; i <= 4; ++i) lines.push_back({"", SADABS.DETAILS(i)});
    write_cif_block("SADABS", "", 0, lines);
}

void crysalis_block() {
    frame("ABSORPTION CORRECTION", 19, true);
    std::vector<CifLine> lines = {{"", CRYSALIS_ABSORPTION.correction_type_line}};
    for (int i = 1; i <= 6; ++i) lines.push_back({"", CRYSALIS_ABSORPTION.DETAILS(i)});
    for (const CifLine& line : lines) info(line.text);
    // Both spellings name the same block: one copy in the CIF.
    write_cif_block("CRYSALIS", "", 0, lines);
}

void references(const LITERATURE_RECORD& record, int first, int count) {
    for (int k = 0; k < count; ++k) {
        info("");
        for (int i = 0; i < 4; ++i) info(record.DETAILS(first + 4 * k + i));
    }
}

void shelx_block() {
    frame("SHELX PROGRAMS", 27, true);
    for (int i = 1; i <= 6; ++i) info(SHELX_REFERENCE.DETAILS(i));
    if (DETAILS_ON_SCREEN) references(SHELX_REFERENCE, 7, 3);
    // A ";" field with no tag before it, and the two pairs of alternative programs, would
    // break the CIF: the choice is kept visible as comment lines.
    std::vector<CifLine> lines;
    for (int i = 1; i <= 6; ++i) lines.push_back({"", "#" + base::trim(SHELX_REFERENCE.DETAILS(i))});
    write_cif_block("SHELX", "", 0, lines);
}

void sir_block() {
    frame("SIR TEAM PROGRAMS", 24, true);
    for (int i = 1; i <= 7; ++i) info(SIR_REFERENCE.DETAILS(i));
    if (DETAILS_ON_SCREEN) {
        references(SIR_REFERENCE, 8, 5);
    } else {
        info("");
        for (int i = 8; i <= 24; i += 4) info(SIR_REFERENCE.DETAILS(i));
    }
}

void single_reference(const LITERATURE_RECORD& record, std::string_view title, int offset) {
    frame(title, offset, true);
    if (DETAILS_ON_SCREEN) {
        references(record, 1, 1);
    } else {
        info(record.DETAILS(1));
    }
}

}  // namespace

void WRITE_REF(std::string_view INPUT_STRING) {
    const std::string_view name = base::trim_view(INPUT_STRING);
    if (name.empty()) {
        info("");
        refuse_info("   >> Reference not implemented.");
        info("");
        return;
    }
    if (run_device_block(name)) return;
    if (name == "EVAL") {
        computing_block("EVAL", COMPUTING_EVAL(1), COMPUTING_EVAL(2), COMPUTING_EVAL(3));
    } else if (name == "DENZO") {
        const CIF_DEVICE_RECORD& kccd = CIF_parameter_DEVICE_KCCD;
        computing_block("DENZO", kccd.computing_data_collection, kccd.computing_cell_refinement,
                        kccd.computing_data_reduction);
    } else if (name == "SADABS") {
        sadabs_block();
    } else if (name == "CRYSALIS" || name == "ABS_CRYSALIS") {
        crysalis_block();
    } else if (name == "SHELX") {
        shelx_block();
    } else if (name == "SIR") {
        sir_block();
    } else if (name == "SPF") {
        single_reference(SUPERFLIP_REFERENCE, "SUPERFLIP PROGRAM", 24);
    } else if (name == "KESTRANE") {
        single_reference(KESTRANE_REFERENCE, "KESTRANE PROGRAM", 24);
    } else if (name == "QUENDRAL") {
        single_reference(QUENDRAL_REFERENCE, "QUENDRAL PROGRAM", 24);
    } else if (name == "PLATON") {
        single_reference(PLATON_REFERENCE, "PLATON/CHECKCIF PROGRAM", 26);
    } else if (name == "SQUEEZE") {
        single_reference(SQUEEZE_REFERENCE, "SQUEEZE/PLATON PROGRAM", 24);
    }
}
