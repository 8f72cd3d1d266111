// The defaults of the program-wide state: MIRVANTE_INIT and the routines of its blocks,
// the X-ray anode selection, the diffractometer presets and the space-group reset.
//
// Defaults (`MIRVANTE_INIT`), anodes, presets, `SPG_INIT`.
#pragma once

#include <span>
#include <string_view>

// Gives every item of the shared state its default, in eight blocks: identity and log
// switches; outside programs, web addresses, user, staff switches, device and
// diffractometer flags; program citations; debug and screen switches; blank working
// records; options, limits, reports, pattern simulation and the anode table; the current
// model and keyword flags, ending with INIT_CREATE; CIF descriptions and presets,
// citation texts, the last keyword state and the keyword-name table. No input, no output;
// it cannot fail. Runs at start-up and on RESET (after SPG_INIT).
void MIRVANTE_INIT();

// Clears the 38 create-file flags: the settings-level set and the keyword-level set.
void INIT_CREATE();

// Clears the current space-group record SPG whole, as at start-up: number and multiplicity
// 0, every text blank (the lattice letter included), no operators.
void SPG_INIT();

// Makes one anode the current X-ray source from its name: "X" or "X_" followed by the
// upper-case anode symbol ("XCU", "X_CU"), compared exactly on the text without trailing
// blanks (leading blanks count). A recognised name sets WAVELENGTH to the anode's K-alpha1,
// selects that anode alone and sets X_TARGET_KNOWN and KEYWORD_WAVE; any other name
// deselects every anode and clears both flags, leaving WAVELENGTH as it was. No message.
void GET_X_RADIATION(std::string_view INPUT_STRING);
// The X_TARGET entry such a name gives, 0 for any other text; nothing changes.
int anode_named(std::string_view INPUT_STRING);

// With no settings file: the APEX preset becomes the current diffractometer description;
// while DEBUG_MODE is on, the values in use are listed in the debug file.
void CIF_DEFAULT_VALUES();

// The preset selection's copy: the preset of the key ("APEX", "X2S", "D8V_CU", "D8V_MO",
// "D8V_AG", "D8V", "KCCD", "CAD4", "XCALIBUR", "SUPERNOVA", "SYNERGY", "STOE") replaces the
// whole current description and its family flags are raised; the other flags keep their
// values. Returns false, changing nothing, for any other key.
bool apply_device_preset(std::string_view key);

// The transcribed tables of the defaults.
namespace MIRVANTE_INIT_DATA {

struct AnodeRow {
    const char* label;
    float ka1, ka2, kb1;
};

// One diffractometer preset as tabulated; nullptr where the text names people (built from
// the build settings), "" where the preset leaves the component empty.
struct PresetRow {
    const char* key;
    const char *device_type, *method, *detector, *resol_mean, *radiation_type, *wavelength,
        *radiation_source, *monochromator;
    const char *source, *source_current, *source_voltage, *source_power, *measurement_device;
    const char *data_collection, *cell_refinement, *data_reduction;
};

// A literature block: the program name, the reference after the authors, the title line
// and the DOI.
struct LiteratureRow {
    const char* name;
    const char* reference;
    const char* title;
    const char* doi;
};

// A CIF computing line: solution or refinement, the program label and the citation after
// the authors.
struct ComputingRow {
    bool solution;
    const char* label;
    const char* reference;
};

// The 172 keyword names in help-number order.
std::span<const std::string_view> keyword_names();
// Ag, Mo, Cu, Ni, Co, Fe, Cr.
std::span<const AnodeRow> anodes();
// APEX, X2S, D8V_CU, D8V_MO, D8V_AG, KCCD, CAD4, XCALIBUR, SUPERNOVA, SYNERGY, STOE.
std::span<const PresetRow> presets();
// SHELXL-97, SHELXL-2014, SHELXT, SIR92, SIR97, SIR2004, SIR2011, SIR2014, SUPERFLIP,
// PLATON, SQUEEZE.
std::span<const LiteratureRow> literature();
std::span<const ComputingRow> shelx_computing();
std::span<const ComputingRow> sir_computing();

}  // namespace MIRVANTE_INIT_DATA
