// The element-data fills of the element table ATOME_MODULE::ATOM (symbols, names and viewer
// colours; atomic features and the reference element set; Pauling electronegativities) and
// the table of Shannon's crystal and effective ionic radii; the element name of an atom label.
//
// No fill runs at start-up: each user calls the fills it needs right before it reads the
// table. A fill resets its whole group of fields in all 201 slots and writes fixed values,
// so it can run any number of times, in any order, and repairs what a user changed. The
// fills print nothing and cannot fail.
//
// Element-table fills, Shannon radii, their data files, the element name of an atom label
// (`GET_SPECIES_FROM_LABEL`).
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

// The constants behind the fills (src/atome_mod/data.cpp). Index 0 is atomic number 1.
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

extern const std::array<ShannonRow, SHANNON_ROWS> ROWS;  // src/atome_mod/shannon_data.cpp

}  // namespace tables

}  // namespace SHANNON_MODULE

// ---------------------------------------------------------------------------------------
// The energy-dependent neutron scattering lengths of 14 rare-earth nuclides and natural
// elements, beside the element table ATOM; filled by NEUTRONS_DATA (src/neutrons_mod.h).
namespace ATOME_MODULE {

// One point: E (eV, ascending), Re b, Im b (never positive), |b| (fm).
using RE_POINT = std::array<float, 4>;

inline constexpr int RE_TABLES = 14;
inline constexpr int RE_MAX_POINTS = 100;

inline std::array<RE_POINT, 50> RE_SM_NAT{};
inline std::array<RE_POINT, 50> RE_SM_149{};
inline std::array<RE_POINT, 60> RE_EU_NAT{};
inline std::array<RE_POINT, 60> RE_EU_151{};
inline std::array<RE_POINT, 66> RE_GD_NAT{};
inline std::array<RE_POINT, 90> RE_GD_155{};
inline std::array<RE_POINT, 100> RE_GD_157{};
inline std::array<RE_POINT, 11> RE_DY_164{};
inline std::array<RE_POINT, 60> RE_ER_NAT{};
inline std::array<RE_POINT, 60> RE_ER_167{};
inline std::array<RE_POINT, 40> RE_YB_NAT{};
inline std::array<RE_POINT, 40> RE_YB_168{};
inline std::array<RE_POINT, 11> RE_YB_174{};
inline std::array<RE_POINT, 50> RE_LU_176{};

// Labels (12 characters, blank-padded) and point counts of tables 1..14.
inline const MATH_MODULE::OneBased<std::string, RE_TABLES> RE_LABEL = {{
    "Sm_nat      ", "Sm_149      ", "Eu_nat      ", "Eu_151      ", "Gd_nat      ", "Gd_155      ",
    "Gd_157      ", "Dy_164      ", "Er_nat      ", "Er_167      ", "Yb_nat      ", "Yb_168      ",
    "Yb_174      ", "Lu_176      "}};
inline constexpr MATH_MODULE::OneBased<int, RE_TABLES> RE_N = {{50, 50, 60, 60, 66, 90, 100, 11, 60, 60, 40, 40, 11, 50}};

// Point p (1..RE_N(n)) of table n (1..14): RE_TABLE(n)[p - 1][c - 1] is column c.
RE_POINT* RE_TABLE(int n);

// The selection of the neutron-data keyword: request flags, the selected table, its point
// count and label, and the working copy the listing fills. CURRENT_RE_NUMBER is 0 until a
// keyword line names a nuclide; the defaults never touch the selection.
inline MATH_MODULE::OneBased<bool, RE_TABLES> DATA_NEUTRONS_RE;
inline int CURRENT_RE_NUMBER = 0;
inline int CURRENT_RE_N = 0;
inline std::string CURRENT_RE_LABEL = std::string(12, ' ');
inline std::array<RE_POINT, RE_MAX_POINTS> CURRENT_RE_DATA{};

}  // namespace ATOME_MODULE

// ---------------------------------------------------------------------------------------
// The 3d and 4f magnetic-ion tables of the magnetic-ion listing. Every field is a text,
// stored and printed as it stands; no calculation reads them.
namespace MAGNETIC_MODULE {

inline constexpr int MAG_ROWS = 13;

// 31 characters: widths 4, 3, 5, 5, 4, 3, 4, 3.
struct MAG_3D_RECORD {
    std::string ION, EC, LEVEL, G, P_CALC_G, S, P_CALC_S, P_EXP;
    std::string text() const { return ION + EC + LEVEL + G + P_CALC_G + S + P_CALC_S + P_EXP; }
};
// 38 characters: widths 4, 4, 6, 1, 3, 4, 5, 6, 5.
struct MAG_4F_RECORD {
    std::string ION, EC, LEVEL, L, S, J, G, P, GJ;
    std::string text() const { return ION + EC + LEVEL + L + S + J + G + P + GJ; }
};

// Rows 1..13; empty until the first fill, kept for the rest of the run.
inline MIRVANTE_MODULE::Array1D<MAG_3D_RECORD> MAG_3D;
inline MIRVANTE_MODULE::Array1D<MAG_4F_RECORD> MAG_4F;

// Create the table when it does not exist, then write rows 1..13 whole.
void SET_MAG_3D();
void SET_MAG_4F();

// Runs both fills when GLOBAL_VARIABLES::MAG_DATA_DEFINED is false, then sets it.
void ensure_mag_data();

// The listing's row selection: the label (4 characters) trimmed to n characters and upper-
// cased equals the upper-cased first n characters of the row's ION; a blank label selects
// every row.
bool ion_selected(std::string_view ion, std::string_view label);

namespace tables {

struct Mag3DRow {
    std::string_view ion, ec, level, g, p_calc_g, s, p_calc_s, p_exp;
};
struct Mag4FRow {
    std::string_view ion, ec, level, l, s, j, g, p, gj;
};

extern const std::array<Mag3DRow, MAG_ROWS> MAG_3D_ROWS;  // src/atome_mod/magnetic_data.cpp
extern const std::array<Mag4FRow, MAG_ROWS> MAG_4F_ROWS;

}  // namespace tables

}  // namespace MAGNETIC_MODULE

// The van der Waals ("vdw") or covalent ("cov") radius of the element named by an atom type,
// from the library table CHEM_INFO (source "ZANF") or from the element table ATOM (source
// "PLATON"). The slot is the first whose symbol equals the upper-cased type, trailing blanks
// ignored; deuterium (slot 201) reads CHEM_INFO's deuterium row. Source and kind are compared
// as written, case included. The radius is written only for a known type, source and kind;
// a blank type finds no slot. The callers have filled the symbols, the radius fields and, for
// "ZANF", CHEM_INFO; this builds neither table and allocates nothing.
void GET_RADIUS(std::string_view ATOMIC_TYPE, std::string_view kind, std::string_view source, float& radius);

// The English element name of an atom label by its leading letters. LABEL (8 characters) is
// cut in place before its first character that is not a letter (a label that begins with a
// blank or a non-letter becomes blank; Fe1A becomes Fe), so callers that must keep the label
// pass a copy. The element labels are filled afresh; SPECIES receives the first 12
// characters of the name of the first slot (1 to 201) whose symbol equals the label without
// regard to case ("Copper"; D gives "Deuterium"), and is blank when none does or the label
// is blank. No message.
void GET_SPECIES_FROM_LABEL(std::string& LABEL, std::string& SPECIES);
