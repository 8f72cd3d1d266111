// The element-data fills of the element table ATOME_MODULE::ATOM (symbols, names and viewer
// colours; atomic features and the reference element set; Pauling electronegativities) and
// the table of Shannon's crystal and effective ionic radii.
//
// No fill runs at start-up: each user calls the fills it needs right before it reads the
// table. A fill resets its whole group of fields in all 201 slots and writes fixed values,
// so it can run any number of times, in any order, and repairs what a user changed. The
// fills print nothing and cannot fail.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "src/mirvante_mod.h"

namespace ATOMIC_DATA {

// Colour text of the slot being converted (16 characters) and its part between the brackets;
// after a label fill they hold the conversion of slot 201.
inline std::string COULEUR_RGB;
inline std::string COULEUR_RGB_VALUES;

// The label fill: SYMBOL (upper case; slots 1-103 and "D" in slot 201), NAME (slots 1-110,
// "Deuterium" in 201), COLOR_NAME (slots 1-110), RGB and RGB_FRAC (= RGB / 256) of all 201
// slots; a slot without a known colour gets 25, 25, 25. Sets GLOBAL_VARIABLES::IER to the
// status of the last colour conversion (slot 201), which is always 0.
void DEFINITION_ATOMIC_LABEL();

// The features fill: Z, WEIGHT, CONFIG, DENSITY, RADIUS by atomic number, and R_VDW (its
// absolute value), R_COV, V_ATOM, W_REF copied from the reference element set by atomic
// number (slot 201 from the deuterium row), with the working fields REF_SYMBOL, REF_Z and
// REF_VALUE of slots 1-104 (slot r = reference row r; REF_VALUE ends holding the weights).
// Reads only fields it writes itself.
void DEF_ATOMIC_FEATURES();

// ELECTRONEG of slots 1-108 from the Pauling scale (0 where none is defined); no other field.
void SET_PAULING_ELECTRONEGATIVITY();

// The constants behind the fills (src/atome_mod_data.cpp). Index 0 is atomic number 1.
namespace tables {

struct ReferenceRow {
    std::string_view symbol;  // 2 characters, "H " or "Cl"
    int z;
    float r_vdw;  // A; some rows carry a minus sign
    float r_cov;  // A
    float v_atom;  // A3
    float weight;  // g/mol
};

extern const std::array<std::string_view, 103> SYMBOLS;  // 2 characters, mixed case
extern const std::array<std::string_view, 110> NAMES;
extern const std::array<std::string_view, 110> COLOURS;
extern const std::array<float, 103> WEIGHTS;
extern const std::array<float, 96> DENSITIES;
extern const std::array<float, 95> RADII;
extern const std::array<std::string_view, 110> CONFIGS;
extern const std::array<float, 108> ELECTRONEGATIVITIES;
// In the set's own row order; row 33 is deuterium.
extern const std::array<ReferenceRow, 104> REFERENCE_SET;

inline constexpr int REFERENCE_DEUTERIUM_ROW = 33;
// Atomic weight of deuterium (2H), g/mol.
inline constexpr float DEUTERIUM_WEIGHT = 2.0141f;

}  // namespace tables

}  // namespace ATOMIC_DATA

namespace SHANNON_MODULE {

// One row of the table: texts blank-padded to 4, 4, 5 and 2 characters.
struct SHANNON_RECORD {
    std::string ION;  // "AC+3", "K+1 "
    std::string EC;   // "4d10", "3d5 "; blank for OH-1
    std::string CN;   // "VI   ", "IVsq ", "IIIpy"
    std::string SP;   // "HS", "LS" or blanks
    float CR = 0.0f;  // crystal radius, A
    float IR = 0.0f;  // effective ionic radius, A
};

inline constexpr int SHANNON_ROWS = 495;

// Rows 1..495 in the listing's order: by element symbol (a one-letter symbol before the
// two-letter ones it begins), then signed charge, coordination (a qualified one after the
// plain one), LS before HS. Does not exist until the first SET_SHANNON; never released.
inline MIRVANTE_MODULE::Array1D<SHANNON_RECORD> SHANNON;

// Creates SHANNON (495 rows) when it does not exist yet, else reuses its storage, and writes
// every row whole.
void SET_SHANNON();

namespace tables {

struct ShannonRow {
    std::string_view ion, ec, cn, sp;  // already blank-padded
    float cr, ir;
};

extern const std::array<ShannonRow, SHANNON_ROWS> ROWS;  // src/atome_mod_shannon_data.cpp

}  // namespace tables

}  // namespace SHANNON_MODULE
