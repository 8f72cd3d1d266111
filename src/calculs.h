// The cell, geometry and composition calculations: the cell report, d-spacings, crystal
// volume, distances and vector angles in the cell metric, angles and centroids; formula
// identification and decoding, molecular weight, densities, voids and absorption.
//
// Cell, geometry and composition calculations (their output-CIF sections go to `cif_block` of
// `src/cif_writing.h`), the cell a file gives taken as CELL takes it (its uncertainties or none,
// its volume, the crystal system of its metric, the end of a UB matrix read with the cell before; a
// cell CELL refuses or one given in part refused by name, and none where the file is read for its
// cell), for the reflection files' headers and the faces and charge-flipping CELL lines
// (`take_file_cell`, `cell.cpp`), the one test by which a UB matrix read with a cell is taken only
// when it gives that cell within the roundings of both, said and not taken otherwise, for the P4P
// file, the SAINT listing, the reflection CIF and the automatic collection's CIF
// (`ub_matrix_of_its_cell`, `cell.cpp`) (the cell content text), the cell-metric scalar product and
// distance and the label resolvers (`geometry.cpp`), the site content of the atom list
// (`SITE_CONTENT`, `site_content.cpp`), the chemical-formula services: verification and decoding of
// a formula into the cell content, the validator's form of a group (`formula.cpp`), the summaries
// of a model read: sites, species, reduced formula and the range of U_eq of the carbon atoms
// (`GET_DIFFERENT_SPECIES`, `GET_UEQ_C_MIN_MAX`, `species.cpp`), the 1/d**2 of a reflection
// (`calcul_q.cpp`), the cell content as it follows the model after every keyword (the atoms'
// content after a change of group, with Z and the formula unit of a content whose figures were
// made; the formula unit, weight and density after a change of content, Z or cell volume; the
// content once a typed atom joins the list: a typed content as given, the atoms' own, or a file's
// with what the atom adds; the species typed atoms brought into a content given apart from them,
// counting what those atoms put in the cell in every group; the element test of every species held,
// `elements_known`, before a figure reads the element table) and the content and Z scaled with a
// cell's volume (`content.cpp`), voids, absorption (the anode of the wavelength, or the mu at the
// seven anode lines listed, none kept, at another; the transmissions of import.cif,
// `sadabs_ratio.cpp`), the one door of the wavelength in use that every road giving one calls
// (`take_wavelength`: refused when no writer puts it whole, locked to an anode line on an X-ray
// beam and said; the wavelength of an energy and of a pattern, `wavelength.cpp`).
#pragma once

#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace MATH_MODULE {
struct Mat3;
}

// The cell report (src/calculs/cell.cpp). Every call first brings the derived cell up to
// date: LIBRARY_CELL rebuilt from PARAM and PARAM_ESD, then REC_PARAM, VOLUME, VOLUME_ESD
// and REC_VOLUME of UNIT_CELL copied from it (0 where the library leaves no number).
// KEYWORD_CELL_SUMMARY: the summary lines only, in any mode. Otherwise, while ON_SCREEN and
// DETAILS_ON_SCREEN hold, the parameter, volume, metric-tensor and base lines; only the mode
// "out" (case significant, trailing blanks ignored) adds the banner, the crystal-system and
// lattice lines, the uncertainty lines, S_delta_90 and the reciprocal cell. Then, in any
// mode, the cell blocks of the output CIF when KEYWORD_ACTA is set, and in mode "out" the
// UB-matrix report when UB_MATRIX_KNOWN is set: the matrix read with the file's cell and the
// cell it gives, listed beside the cell in use, which stays (a listing never changes the cell).
void VOLUME_CALCULATION(std::string_view mode);

// Whether WRITE_CELL has a cell to report: true with one; without, the refusal "  Cell
// parameters has to be known for WRITE_CELL keyword" (framed), the step not done
// (base::step_not_done), false. The prompt's group and the start menu's runner both ask it.
bool CELL_FOR_WRITE_CELL();

// A cell a file gives (a reflection file's header, a faces or charge-flipping file's CELL
// line), taken as CELL of it is: UNIT_CELL's values with the file's uncertainties (none when
// esd is null, never those of the cell before), KEYWORD_CELL_ESD and CELL_ESD_KNOWN as they
// are given, the crystal system of its metric, the derived cell (CREATE_CELL_OBJECT, so the
// volume is this cell's) and KEYWORD_CELL; the reflections' angles are outdated, and a UB
// matrix read before is not this cell's (STRUCTURE_READ::cell_without_its_ub_matrix). The cell
// in use given again changes nothing (it keeps its uncertainties, system and matrix). A value
// the file did not give is NaN (CELL_VALUE_NOT_GIVEN): none of the six leaves the cell in use,
// unless the file is read for its cell (cell_needed: CELL of a file, a reflection CIF, whose
// cell no other line gives); some of them, or a cell CELL refuses (STRUCTURE_READ::cell_fault),
// is refused: " Error reading <file>: <record>, <fault>." framed ("a cell given in part: no a",
// "no cell given"), nothing changed, and false. The caller leaves a group the new metric cannot
// hold behind (GROUP_OFF_THE_METRIC). (Code: calculs/cell.cpp.)
inline constexpr float CELL_VALUE_NOT_GIVEN = std::numeric_limits<float>::quiet_NaN();
bool take_file_cell(std::string_view file, std::string_view record, const std::array<float, 6>& cell,
                    const std::array<float, 6>* esd, bool cell_needed = false);

// Half a unit of the last decimal a number's text gives: "12.4567" 0.00005, "90" 0.5,
// "101.23(4)" 0.005 (an uncertainty in parentheses and what follows it are not the number's),
// "3.00E-05" 0.5E-7 (the decimals of the mantissa moved by the exponent).
// A text without a digit gives the rounding of a cell written with four decimals of its
// lengths and three of its angles, for index 0..2 and 3..5 of cell_rounding.
float rounding_of_number_text(std::string_view text);

// The decimals a matrix element is written with when its file's last decimal had the rounding
// r (half a unit of it): no digit the file did not write, seven when no file gave one.
int decimals_of_rounding(float r);
std::array<float, 6> cell_rounding(const std::array<std::string_view, 6>& texts);

// Half a unit of the last decimal each element of a UB matrix is written with in its file
// (rounding_of_number_text of the element's text), row i column j as UB_MATRIX(i + 1, j + 1).
// Every reader of a matrix hands it over with the matrix: the value a single real holds says
// nothing of the digits written (0.0000300 is written to the seventh decimal).
using UbRounding = std::array<std::array<float, 3>, 3>;

// A UB matrix read with a cell belongs to it only when the matrix gives that cell, each of the
// six within the rounding of the value given and the change the rounding of the matrix's own
// elements as the file writes them makes in it (ub_rounding). A matrix that gives another cell
// is said (" !! <file>: the UB matrix gives the cell ..., not the cell of the file (...): the
// matrix is not taken !!") and is not taken: the matrix held before the read comes back and
// UB_MATRIX_KNOWN is false, so that the file's cell stays the cell in use. A matrix taken
// leaves the file's cell in use too: no listing replaces it. True when no matrix is known or
// it agrees.
bool ub_matrix_of_its_cell(std::string_view file, const std::array<float, 6>& cell,
                           const std::array<float, 6>& rounding, const MATH_MODULE::Mat3& matrix_before,
                           const UbRounding& ub_rounding);
// The same for a cell a file gives only as texts (the six CIF items, "10.2345(12)" read by its
// leading number); texts that do not give six numbers give no cell to hold the matrix to.
bool ub_matrix_of_its_cell(std::string_view file, const std::array<std::string_view, 6>& texts,
                           const MATH_MODULE::Mat3& matrix_before, const UbRounding& ub_rounding);

// The integer digits of a standard uncertainty in units of the fourth decimal (nint(esd x
// 10^4)), right-aligned in the first 12 of 64 characters.
void GET_ESD_STRING(float esd, std::string& text);

// The cell, crystal-size, composition and absorption reports hand their output-CIF section
// keys to cif_block (src/cif_writing.h).

// d, sin(theta)/lambda and Q (with theta and 2theta, shifted by SHIFT_2THETA, when the
// wavelength is known) of the reflections given with HKL; with KEYWORD_QVEC each with its two
// satellites, every row tested against the space group with its own indices. Without a
// cell: a refusal between empty lines. A cell volume below 0.1 first runs the cell report.
void CALCUL_DHKL();

// The reciprocal cell of PARAM and UNIT_CELL VOLUME (set and not zero) into CELL_REC_ABC
// (a*, b*, c*) and CELL_REC_COS (cosines of the reciprocal angles).
void CALCUL_CELL_REC();
// d (angstrom) and sin(theta)/lambda of the indices from the kept reciprocal cell: the cell of
// the last CALCUL_CELL_REC, whatever happened to PARAM since.
void CALCUL_D_STL(const std::array<float, 3>& hkl, float& d, float& stl);
// The same with Q = 12.566371 x sin(theta)/lambda first.
void CALCUL_Q_D_STL(const std::array<float, 3>& hkl, float& q, float& d, float& stl);
// 2theta (degrees) of sin(theta)/lambda at WAVELENGTH; 180 beyond reach (sin(theta) of 1 or
// more, or not a number).
void CALCUL_2THETA(float stl, float& two_theta);

// The reciprocal-cell terms of 1/d**2 for one cell, computed once so that a pass over many
// reflections does not rebuild them: Q = h h A11 + k k A22 + l l A33 + h k A12 + k l A23 +
// l h A31, with A11 = a*^2, A12 = 2 a* b* cos(gamma*) and the others cyclically. CALCUL_Q
// is this same arithmetic made at every call, so both give identical bits. (Code:
// calculs/calcul_q.cpp.)
struct QTerms {
    float A11 = 0.0f, A22 = 0.0f, A33 = 0.0f, A12 = 0.0f, A23 = 0.0f, A31 = 0.0f;
};
QTerms q_terms_of_cell(const std::array<float, 6>& cell);
inline float q_of_terms(float h, float k, float l, const QTerms& t) {
    return h * h * t.A11 + k * k * t.A22 + l * l * t.A33 + h * k * t.A12 + k * l * t.A23 + l * h * t.A31;
}

// Q = 1/d**2 of the reflection (h, k, l) in the cell (a, b, c in angstrom; alpha, beta,
// gamma in degrees), the reciprocal cell being rebuilt from the six parameters at each call.
// No check of the cell, no message.
void CALCUL_Q(float h, float k, float l, const std::array<float, 6>& cell, float& Q);

// VOLUME and EQUIV_RADIUS of CRYSTAL from SIZE (in the order given; a zero or negative
// dimension is not refused). Prints when the first three letters of the mode, lower-cased,
// are "out"; writes the crystal block of the output CIF when KEYWORD_ACTA is set, in any mode.
void CRYSTAL_VOLUME_CALCULATION(std::string_view mode);

// Lengths of the recorded vector pairs and their angles in the metric of PARAM: exactly
// "direct" (U1_DA, U2_DA) or "reciprocal" (U1_RA, U2_RA); any other text does nothing. A zero
// vector or a zero cell prints NaN where no number exists.
void CALCUL_VECTOR_ANGLE(std::string_view space);

// Angles of the recorded ANG requests: one line per request whose labels all resolve (the
// resolver tells why the others do not), the labels as typed, the angle with 2 decimals.
// (The labelled-atom geometry lives in calculs/geometry.cpp.)
void CALCUL_ANGLES();

// Label J of request I of a request family, as an atom of the current model and a position.
// Mode "dist" (positions 1, 2: ATOM1_DIST, ATOM2_DIST), "col" (position 3: ATOM3_DIST),
// "diff" (1, 2), "ang" (1 to 4), "plane" (1 to 20: ATOM_PLANE(I)(J)) or "clone" (1:
// MODEL_LABEL(I), 2: MODEL_LABEL(I+1), 3: CLONE_START). The first 8 characters of the label
// are used: a name, compared with the atom labels without regard to case (the last atom of
// that label wins, 0 when none), optionally followed by "_$n", the atom moved by operator n of
// SYMM_OP_ROT / SYMM_OP_TRANS (never reduced into the cell). On success atom_number and
// LABEL_ATOM_COORD are set and ok becomes true. Otherwise ok is left as the caller set it and
// one message tells why: a label holding "$*" (" ... Wrong input label ...", before any
// search), an operator number that does not read as a whole number from 1 to NB_SYMM_OP
// ("   ... Symmetry operator not available ..."), no such atom ("   ... NAME atom not
// available ...", atom_number 0). The operator number read sets IER. A mode or position
// outside these does nothing.
void GET_LABEL_ATOM_COORD(std::string_view INPUT_STRING, int I, int J, int& atom_number, bool& ok);

// GET_LABEL_ATOM_COORD for a label given as text rather than through a request table (so
// that no stored request is overwritten and every one of the 2000 atoms can be named): the
// first 8 characters, the same "$*" and "_$n" rules, the same messages, the last atom of that
// label (case ignored); LABEL_ATOM_COORD receives the position.
void GET_LABEL_ATOM_COORD_TEXT(std::string_view LABEL, int& atom_number, bool& ok);

// The scalar product of two difference vectors of fractional coordinates in the direct
// metric of the current cell (UNIT_CELL PARAM, read afresh at every call), in square
// angstrom: (P2 - P1) . G . (P4 - P3), summed term by term in single precision
// (a^2, b^2, c^2, then the a b cos(gamma), a c cos(beta), b c cos(alpha) cross terms, the
// cosines of angle x 3.1415927 / 180). The result is handed over in SCALAR_PRODUCT_VALUE,
// which every call overwrites; callers read it right after their own call.
inline float SCALAR_PRODUCT_VALUE = 0.0f;
void SCALAR_PRODUCT(const std::array<float, 3>& P1, const std::array<float, 3>& P2,
                    const std::array<float, 3>& P3, const std::array<float, 3>& P4);

// The distance in angstrom between two fractional positions taken as they are (no symmetry,
// no lattice translation): the square root of SCALAR_PRODUCT(X1, X2, X1, X2), which leaves
// the squared distance in SCALAR_PRODUCT_VALUE.
void DISTANCE_CALCULATION(const std::array<float, 3>& X1, const std::array<float, 3>& X2, float& D);

// The angle in degrees (0 to 180) between X1 - X2 and X3 - X2 when every component of X4 is
// below -98, else between X1 - X2 and X4 - X3, in the metric of the current cell; a cosine
// within 0.00001 of +-1 is taken as +-1. A zero-length vector gives NaN.
void ANGLE_CALCULATION(const std::array<float, 3>& X1, const std::array<float, 3>& X2,
                       const std::array<float, 3>& X3, const std::array<float, 3>& X4, float& angle);

// result: the angle at atom 2 of labels 1-2-3, or else at atom 3 of labels 2-3-4, exceeds 179
// degrees. The triples are resolved through entry 1 of ATOM1_ANG..ATOM3_ANG (each label cut to
// 8 characters), which keep the last triple tested; a label that does not resolve ends the
// test with false after the resolver's message.
void VERIF_LINEARITY(std::string_view label_1, std::string_view label_2, std::string_view label_3,
                     std::string_view label_4, bool& result);

// Centroids of the recorded BARY groups, with the atoms taken, their vectors to the centroid
// and, for a centroid outside the cell, the MOVE instruction that brings it in. Labels match
// the atom labels without regard to case (the last atom of a label wins). A group with a label
// of no atom (or of more than 500 labels) is told, taken out of the held groups (the later
// ones move down) and ends the call.
void CALCUL_BARYCENTRE();

// ---- Composition, densities, voids and absorption (src/calculs/chem.cpp, src/calculs/voids.cpp,
// src/calculs/absorption.cpp)
//
// They work on the cell content (NB_ATOMS_TYPE species of SFAC, STO), the element table
// ATOME_MODULE::ATOM through NUM_ATOM, the cell volume of UNIT_CELL and LIBRARY_CELL. The
// detailed lines are printed only while ON_SCREEN and DETAILS_ON_SCREEN both hold; results
// and CIF sections do not depend on them. CIF sections go through cif_block.

// Links every species of the cell content to its element-table slot (NUM_ATOM), the
// symbol left-adjusted in place and compared without regard to case (D is slot 201); the
// element labels and features are filled once per run. SPECIES_IDENTIFIED (also known as
// ATOMIC_IDENTIFICATION_OK) ends true when every species was found. At the first unknown or
// blank symbol: "   !!! <symbol>: incorrect atomic symbol !!!" after an empty line (preceded
// by the "Analysing" notice when the argument is "chemical_formula_sum"), then, in P4P
// import mode or with a CIF reflection file, two further lines and the orderly stop;
// otherwise it returns with the flag false. The text parses nothing.
void ATOMIC_IDENTIFICATION(std::string_view formula);

// The element-table slot of a species symbol as ATOMIC_IDENTIFICATION finds it (blanks at its
// ends removed, cut to 8 characters, any case); 0 for a blank symbol or one the table lacks.
int ELEMENT_SLOT(std::string_view symbol);
// An atom type read as an element's letters and a charge, in either order: "O-2", "O2-",
// "Fe+3", "Fe3+", "K+" and "Cl-" (charge 1). A type of another form (letters alone, "C1",
// "OW") has charge 0 and its whole text as letters.
struct TypeCharge {
    std::string letters;
    int charge = 0;
};
TypeCharge TYPE_CHARGE(std::string_view type);
// Letters written as the element table writes a symbol: the first capital, the rest small
// ("CL" and "cl" are "Cl").
std::string ELEMENT_CASE(std::string_view letters);
// The element-table slot of an atom type: the type itself, else the element its letters name
// when it is an ion type ("O-2" is oxygen's slot); 0 when neither names an element.
int TYPE_ELEMENT_SLOT(std::string_view type);
// The report of a symbol the element table lacks: an empty line, then
// "   !!! <symbol>: incorrect atomic symbol !!!".
void REPORT_INCORRECT_SYMBOL(std::string_view symbol);
// What ATOMIC_IDENTIFICATION does at a symbol the element table lacks: the report, preceded by
// the "Analysing" notice when the text is "chemical_formula_sum", the step not done, then, in
// P4P import mode or with a CIF reflection file, the two further lines and the orderly stop,
// unless may_end_the_run is false (a structure file's formula: the read goes on without it).
void UNKNOWN_SPECIES(std::string_view symbol, std::string_view formula, bool may_end_the_run = true);

// Atoms per cm3 of each species (NB_AT) from NUMBER and the cell volume, with their table
// and total (0 for every species when the volume is not positive).
void ATOMIC_DENSITY_CALCULATION();

// The chemistry of one formula unit: STO (from NUMBER / Z_UNIT unless the content came from
// CHEM), FORMULA (one label per element, its species' atoms together, an element of no atom
// left out; the labels that fit in 64 characters, the cut told),
// WEIGHT, NB_ELECTRONS, HEAVY_ATOM, NB_ATOMS_NO_H and COMPOUND_TYPE; with details, the
// summary lines, F(000), the composition table of the beam and the thresholds, then the
// Friedif estimate when FRIEDIF_CALC (which ends the report early, no CIF items, when a
// species has no anomalous data); the CIF chemistry sections when KEYWORD_ACTA. Z_UNIT of 0
// or less: one message and nothing else.
void MOLECULAR_WEIGHT();

// COMPOUND_TYPE of the current content: "organic", "molecular", "mineral", a metal with its
// anion word ("Copper oxyde", "metal chloride") or "molecular <metal> complex".
void GET_COMPOUND_TYPE();

// F(000) of the cell content into F000: the electrons ("X", upper case) or the coherent
// scattering lengths in fm (any other first character), with the hydrogen part; printed with
// details, CIF section "F000" when KEYWORD_ACTA. A neutron sum that lacks a species' length
// is said partial in one line and kept as none (0, "?" in the CIF).
void F000_CALCULATION(std::string_view beam);

// The crystal density Z x WEIGHT / (0.6022 V) into DENSITY of MOLECULE with Z_UNIT, whole or
// not (the Z the content and F(000) follow), with the non-hydrogen atom count and mean atomic
// volume; CIF section "CRYSTAL_DENSITY". A volume, weight or Z that is not positive: one
// message, nothing computed.
void DENSITY_CALCULATION();

// Makes sure that the library's chemical table is built.
void COMPACITY_CALCULATION();

// Z_UNIT = nint(0.90345 V / WEIGHT + 0.5), NUMBER = STO x Z_UNIT, the content text rebuilt,
// KEYWORD_ZUNIT set; the integer Z is left alone. Nothing printed unless the volume or the
// weight is not positive (then the density message and nothing changes).
void ESTIMATE_ZUNIT();

// Void estimate by Monte Carlo, once with the radii of the library table ("ZANF"), once with
// those of the element table ("PLATON"): 100000 points drawn as fractional coordinates of the
// cell, inside when within the van der Waals sphere of a listed atom or of one of its images
// under the current operators and lattice translations (nearest image). The random source is
// seeded from the clock unless VOIDS_CLOCK_SEED is false.
void VOIDS_CALCULATION();
void VOID_VOLUME_MONTE_CARLO(std::string_view source);
inline bool VOIDS_CLOCK_SEED = true;
// The number of points, of n drawn from the base random source (three deviates per point),
// that fall inside an atom, with the radii of the source; each unknown atom type (radius 0)
// is told once.
int VOIDS_INSIDE_COUNT(std::string_view source, int n);

// The MU keyword: the cell and the wavelength are checked (one message each), then the
// species identification, the atomic densities and the absorption report.
void ABSORPTION_ROUTINE();

// The absorption report: header, F(000), the beam path (neutrons at the wavelength in use, or
// X-rays for the selected anode; at a wavelength of no anode line the mu at each of the seven
// anode lines is listed with details, said to be at the lines, and one line says that no mu is
// known) and the transmission report. It keeps what it worked from in LAST_ABSORPTION_INPUTS.
void ABSORPTION_CALCULATION();
// What mu and F(000) are worked out from: the content (species and atoms per cell), Z, the cell
// volume, the wavelength in use and the beam's kind (electrons or neutron lengths).
struct AbsorptionInputs {
    std::vector<std::string> types;
    std::vector<float> counts;
    float z = 0.0f, volume = 0.0f, wavelength = 0.0f;
    bool wave_known = false, neutrons = false;
    bool operator==(const AbsorptionInputs&) const = default;
};
AbsorptionInputs absorption_inputs_now();
// Those of the last absorption report: the output CIF's follower works mu out again only when
// they are not those of now (the report a keyword ran has written and said its own).
inline AbsorptionInputs LAST_ABSORPTION_INPUTS;
// X-ray mu for the anode of that label (one of "Ag" ... "Cr").
void CALCUL_X_MU(std::string_view anode);
// Cross section TICS of anode k (1-7) into TICS_USED of every species' slot and the sum mu;
// a species not tabulated for the anode is told and left out (WRITE_MU says the sum partial).
void X_ATTENUATION_CALCULATION(int anode);
// Neutron velocity 3952 / WAVELENGTH, cross sections of every species' slot and their table.
void NEUTRON_CROSS_SECTION();
// Neutron mu: absorption at the current wavelength plus coherent and incoherent scattering.
void NEUTRON_ABSORPTION();
// mu in cm-1 and mm-1, <R>, expected transmissions from the crystal size, the note on the
// relative correction, the TRANSMISSION table and ("yes") the citation; CIF sections
// ABSORPTION, SADABS (once when any device reference is set), TMIN and TMAX. After a
// calculation ("yes") that left species out or found no mu, the one line said, mu and the
// transmissions are unknown (0, "?" in the CIF) and nothing else is printed.
void WRITE_MU(std::string_view input);

// The relative correction factor and the minimum and maximum transmissions of SADABS, read
// from the comment lines of "import.cif" when that file exists.
void GET_SADABS_RATIO();  // (Code: calculs/sadabs_ratio.cpp.)

// The beam becomes X-rays and the wavelength is locked to an anode wavelength within
// LOCK_wave_value (strictly; the first anode in table order wins; said when the value moves)
// (src/calculs/absorption.cpp).
void INCIDENT_BEAM();

// The wavelength in use, one door for every road that gives one (src/calculs/wavelength.cpp).
// A road is `given` (a keyword, the settings, a data file: it stands over a structure file's
// at the next structure read) or a structure file's own.
enum class WaveRoad { given, structure_file };
// The wavelengths of every beam: from that of electrons of some 10 MeV (the beams of
// electron diffraction reach 0.004 A at a few MeV; neutrons and X-rays stay above 0.01 A) to
// what every writer puts whole (at least eight columns with five decimals: the SHELX CELL
// card, the GEN_HKL header). Below it a typing slip (0.0001 for 0.1) would have the reflection
// generators run for minutes.
inline constexpr float SMALLEST_WAVELENGTH = 0.001f;
inline constexpr float LARGEST_WAVELENGTH = 99.99999f;
// A wavelength of some beam, that every writer puts whole: from SMALLEST_WAVELENGTH to
// LARGEST_WAVELENGTH.
bool wavelength_writable(float value);
// The refusal of a wavelength (of an energy, with energy), named with the road (source) and
// what stays in use; nothing changes.
void say_wavelength_refused(std::string_view text, std::string_view source, bool energy = false);
// Takes value as the wavelength in use (KEYWORD_WAVE on, the energy of the beam off), or
// refuses it (said, nothing changes, false). On a laboratory X-ray beam (not synchrotron) the
// value is locked to an anode line within LOCK_wave_value, the move said with both values and the key; on another beam no
// anode is selected. The reflection angles are outdated. Without say, nothing is said (a
// reading of the settings that names nothing).
bool take_wavelength(float value, std::string_view source, WaveRoad road, bool say = true);
// Clears the anode flags and locks WAVELENGTH to the first anode line within LOCK_wave_value,
// said (with say) when the value moves.
void lock_wavelength_to_anode(std::string_view source, bool say = true);
// The wavelength (A) of the current beam given by its energy: keV for X-rays and electrons
// (relativistic), meV for neutrons.
float wavelength_of_energy(float energy);
// The X-ray energy (keV) of a wavelength (A), by the constant of wavelength_of_energy.
float x_ray_energy(float wavelength);
// The wavelength of a simulated pattern and of the Rietveld input: the one in use, else the
// pattern setting's for the beam (neutrons, synchrotron, else pdp_wave).
float pattern_wavelength();

// Builds the CONTENT text of MOLECULE from the species TYPE and their numbers NUMBER: for each
// species a blank, the symbol, a blank and the number as F8.2 (" C    24.00 H    32.00").
void GET_CONTENT();  // (Code: calculs/chem.cpp.)

// Residuals for the pseudo-Voigt widths, with the values they read: ETA_PV (mixing value),
// GAMMA_PV (total width) and L_PV (Lorentzian width).
inline float ETA_PV = 0.0f;
inline float GAMMA_PV = 0.0f;
inline float L_PV = 0.0f;
float FETA(float q);
float FGAU(float x);
// Brent's root finder of f over [x1, x2] with tolerance tol (at most 100 iterations);
// ZBRENT_BRACKETED tells whether f(x1) and f(x2) had opposite signs (it goes on either way).
inline bool ZBRENT_BRACKETED = false;
float ZBRENT(float (*f)(float), float x1, float x2, float tol);

// Asks for two 3x3 matrices and prints their product. Each matrix is asked for until nine
// numbers are typed; when the console input ends the routine gives up without printing
// more. (Code of the next four routines: calculs/values.cpp.)
void MULTI_MATRIX();

// sin(theta)/lambda, d and theta of reflections 1..N_REF from the current cell and
// wavelength, then THETA_HKL_DONE set; theta is NaN (no angle: the wavelength cannot reach
// the reflection, and the sort puts it last) where lambda/2d reaches 1, and kept
// where d is not above 1e-6. Without CELL, or else without WAVE, a three-line message and
// nothing changed.
void CALCUL_THETA();
// The reach of the wavelength in use, for the lines that name the reflections beyond it:
// "the wavelength 1.54059 A (d < 0.7703 A)" (code: calculs/values.cpp).
std::string WAVELENGTH_REACH_TEXT();

// theta (degrees) of one sin(theta)/lambda at the current wavelength (90 where it cannot
// diffract). Without CELL, or else without WAVE, a three-line message and theta unchanged.
void STL_TO_THETA(float stl, float& theta);

// Prints UB_MATRIX (in expert mode also its inverse, transpose and transpose x UB) and the
// first 5 (expert: 10) lines of the library's printout of it, and takes the direct cell of
// that printout over into PARAM with KEYWORD_CELL only when it is a cell (six finite numbers,
// lengths above 0, angles strictly between 0 and 180); otherwise one line says the current
// cell is kept. The cell is taken whole: its uncertainties are none (those of the cell it
// replaces are cleared, KEYWORD_CELL_ESD false), and the volume and the derived fields of
// UNIT_CELL are brought up to date at once, and the crystal system is the new metric's, as a
// typed CELL gives it. (From the cell report, a matrix read with the cell from one file is
// listed and its cell not taken: the file's cell stays in use.) The printout goes to a private scratch file, removed
// at once; in expert mode it is kept whole in "tmp_ub.txt" of the current folder. True when
// the cell of the matrix replaced the current one.
bool WRITE_UB_MATRIX();

// Eigenvalues and eigenvectors of the current matrix MAT, taken as the symmetric matrix of
// its diagonal and upper triangle, in the order the diagonalisation leaves them.
void DIAG_MATRICE();

// SIZE_MIN, SIZE_MID, SIZE_MAXIMUM of CRYSTAL from SIZE (ties to the first position; the middle
// is the last position that is neither).
void GET_CRYSTAL_SIZE_MIN_MAX();

// Metal-ligand distances, angles and the Tolman cone angle of the recorded request (details
// only when DETAILS_ON_SCREEN). A label of no atom is told and clears the request; a ligand
// whose type is no element (nor an atomic number, which is rewritten to its symbol in
// ATOM_TYP), or that has neither a radius given nor one in the library table, ends it silently.
void CALCUL_TOLMAN_CONE_ANGLE();

// Mean planes through the recorded labelled atoms, fitted on their fractional coordinates,
// with the uncertainties of the four coefficients. A request with a label that does not
// resolve is left after the resolver's message; a failed fit prints the library message and
// ends the call.
void CALCUL_PLANE();

// The exact plane through the first three atoms of each plane request, without uncertainties.
void CALCUL_PLANE_OLD();

// Reads the text file open on unit 22 to its end, closes the unit and prints an empty line,
// name + " CHECKSUM = " and the sum of the character codes (unsigned bytes) of every line up
// to its last non-blank character (the first 256 characters of a record), in I16, wrapped
// modulo 2^32 and shown signed, and an empty line. (Code: calculs/stat_checksum.cpp.)
void CHECKSUM_CALCULATION(std::string_view name);

// ---- The summaries of a model read (src/calculs/species.cpp) --------------------------------
// The summaries the structure readers print once a model is read: cell content, sites per
// species and reduced formula of the current atom list; smallest and largest U_eq of the atom
// list with their ratio.
void GET_DIFFERENT_SPECIES();
void GET_UEQ_C_MIN_MAX();

// ---- Chemical formulas and the cell content (src/calculs/formula.cpp) ----------------------
//
// A formula is a sequence of groups, each a symbol (letter-class characters of
// STRINGS_MODULE::CHECK_CHARACTER) followed by a count (numeric-class characters read as a
// real; none means 1): C6H12O6, C6 H12 O6, C H4, Fe2O3. The verification and the decoders
// work in a field of 256 characters, so that the blanks and counts they insert into a typed
// formula (64 characters) never push a group out; a letters-only word is spaced in a field of
// 64, so only its first 32 letters count. The routines that take a formula return it without
// trailing blanks.
//
// The cell content (NB_ATOMS_TYPE, SFAC TYPE and NUMBER, STO, the content text and its three
// flags) is written only by a decoding that succeeds, whole: a formula that fails leaves the
// previous content as it was. A decoding reads at most 20 groups.

// verify_and_decode_formula without its verdict: the formula read whole into the cell content
// or refused by name; a call that decodes nothing writes "  ... Wrong input chemical
// formula! ..." between two empty lines. FORMULA is rewritten.
void VERIF_CHEM_STRING(std::string& FORMULA);
// The earlier stages of the formula check, each rewriting the text (no reading of a formula
// calls them now): the letters-only check (any other text goes on to VERIF_CHEM_STRING_2), the
// counts of a text with groups, and the decoding with the removal of a repeated last group.
void VERIF_CHEM_STRING_1(std::string& FORMULA);
void VERIF_CHEM_STRING_2(std::string& FORMULA);
void VERIF_CHEM_STRING_3(std::string& FORMULA);
// Takes species I out of the working list TYPE (1..NB, NB decreased by one) of a spaced
// letters-only formula. MODE "1" for the last species: the formula loses its last letter, no
// message. Otherwise a one-letter species followed by a one-letter one is joined with it (N A C
// L with I = 2 becomes N Ac L) and the message "          >>> Rejected atomic species: X"
// (REASON "rejected") or "          >>> Redondant atomic species: X" ("doublon") is written
// with an empty line. The list is then read again from the formula: when the formula holds
// fewer symbols than NB, NB becomes their number.
void EXCLUDE_SPECIES(std::string& FORMULA, int I, int& NB, std::string_view MODE, std::string_view REASON,
                     std::vector<std::string>& TYPE);

// Decodes the formula into the cell content, looking every symbol up in the element table
// (case ignored; symbols stored as written). "FRIEDIF" anywhere (any case) is taken out and
// sets FRIEDIF_CALC (so does P4P_MODE); enclosing quotes, "~" and "_" are dropped. On success
// the text reads C6 H12 O6, SPECIES_OK is set, Z becomes 1 unless known, NUMBER = STO x Z_UNIT,
// the content text is rebuilt and KEYWORD_CHEM is the one content flag left on. A symbol the
// table does not hold rewrites the text so that a further call can read it (NaCl becomes
// Na1_Cl1, read next as Na1Cl1) and clears SPECIES_OK, silently. A text beginning with a
// count writes "   ... WRONG CHEMICAL FORMULA ..."; an unreadable count writes
// " Wrong molecular formula: <text> !!".
void NEW_DECODE_CHEM_STRING(std::string& ARG_LINE);
// Decodes a CIF formula sum (blank-separated groups, count 1 left out, or one compact group)
// without looking the symbols up; N is the number of groups the caller counted (GET_NB_COL),
// counted again when "FRIEDIF" was taken out; when it is 1 the groups are formed by blank
// insertion and N receives their number. Only "~" is dropped. Outcome and messages as for
// NEW_DECODE_CHEM_STRING. True when the formula became the cell content.
bool DECODE_CHEM_STRING(std::string& ARG_LINE, int& N);
// A structure file's formula sum (the CIF readers' one road), read as a typed formula is
// (verify_and_decode_formula: groups in parentheses counted, species written twice summed) and
// taken as the cell content only when the element table knows every species; N receives the
// number of species. A formula refused is said, SPECIES_OK is false and the step is not done;
// the content, Z and the structure stay as they were. A species the table lacks is named as
// ATOMIC_IDENTIFICATION names it for "chemical_formula_sum" (UNKNOWN_SPECIES): on the road of a
// data collection or a reflection CIF (import), which ends the run there; on the road of a
// structure read (structure), which goes on. True when the formula was taken.
enum class CifFormulaRoad { structure, import };
bool TAKE_CIF_FORMULA(std::string& ARG_LINE, int& N, CifFormulaRoad road);
// A blank before every letter-class character that follows a count (C6H12O6 gives C6 H12 O6);
// N = the inserted blanks + 1. The text keeps its length. A text beginning with a count is
// refused with "   ... WRONG CHEMICAL FORMULA ..." and an empty line, both arguments
// unchanged.
void INSERT_BLANK(std::string& ARG_LINE, int& N);
// The first N free-format items of the text, a "1" appended to each that ends in a letter,
// joined without blanks (C and H4 give C1H4). The text keeps its length.
void INSERT_1(std::string& STRING, int N);

// The group without a count of 1 written, for the validator's formula sum: C1 gives C, Cl1
// gives Cl; H11, C21, O0.1 and N1.5 are unchanged. The text keeps its length.
void ADAPT_STRING_TO_CHECKCIF(std::string& STRING);

// The formula of a typed text read whole into the content, or refused by name: the formula of
// CHEM, of a P4P file, of the lab settings. Element symbols follow each other, each with its
// count or none (1), between blanks, commas, "_" or "-" or none (C6H12O6, C6 H12 O6, C-H4); "~",
// enclosing quotes and FRIEDIF (which sets FRIEDIF_CALC) are taken out. Symbols written in
// their case are read as written (NaCl is Na and Cl, Co2 cobalt, CO2 carbon and oxygen); a run
// of letters in one case is read as symbols of two letters where the table has them, else of
// one, and said when it could be read otherwise. A species written twice counts both times
// (CH3CH2OH is C2 H6 O1). The text becomes the groups read, each with its count (Na1 Cl1), and
// the content is replaced as the decoders replace it. Refused, with the part named and the
// content as it was: a symbol the table lacks, a count that stands alone (H 12, 2H2O), a
// count that is no number (NaN, 1.2.3) or no number of atoms (below 0, or beyond 99999.99 in
// the cell), any other character, more than 20 species; then "  ... Wrong input chemical
// formula! ..." between empty lines. True when the formula was read.
bool verify_and_decode_formula(std::string& FORMULA);

// The most atoms of one species a content may put in the cell: the panels and the absorption
// table write a count in eight columns with two decimals.
inline constexpr float MOST_ATOMS_OF_A_SPECIES = 99999.99f;
// A number of atoms of a species (typed as typed) that no content can hold (not finite, below 0,
// or beyond MOST_ATOMS_OF_A_SPECIES) refused by name: an empty line and
// "   !!! <type> <typed>: no number of atoms in <where> (0 to 99999.99) !!!"; true when it
// can be held. where is "the cell" or "the formula unit".
bool atom_count_possible(std::string_view type, std::string_view typed, float count, float in_cell,
                         std::string_view where);

// ---- The cell content of the atom sites (src/calculs/site_content.cpp) --------------------

// The cell content of the atom list, species by species in the order of their first atom:
// each atom counts its site multiplicity in SPG times its occupancy ATOM_OCC_PERC. Types are
// the same species when their first 8 characters are equal, case aside ("CL" is "Cl"; the
// charge counts), and a species is named as its first atom names it. The model is not changed.
struct SiteContent {
    std::vector<std::string> type;
    std::vector<float> number;
};
SiteContent SITE_CONTENT();

// ---- The cell content as it follows the model (src/calculs/content.cpp) ------------------
//
// The species and their numbers in the cell from the atoms and the group, and what is made of
// the content with Z and the cell (the formula unit, its weight, the density). One place for
// these dependencies, so that a keyword that changes the group, the cell or Z leaves no panel,
// writer or CIF item with the figures of the model before it.
namespace CELL_CONTENT {

// The content and Z times `times` (a cell of |det| times the volume, or back), counts that are
// whole staying whole, with the content text of the panels when there is one.
void scale(float times);

// After every keyword (before the output CIF follows the model):
// - a content that is the atoms' (what their sites make in the group) follows the atoms and
//   the group when they have changed since the last keyword (a typed SPGR), unless the atoms
//   are left in an old cell; a content given apart from the atoms (CONT, SFAC/UNIT, CHEM, a
//   file's formula that is not its sites') stays as given, but for the species typed atoms
//   brought into it (FROM_ATOMS), which count what those atoms put in the cell now (SPGR after
//   the atom as before it);
// - once the formula unit has been worked out, its formula and weight follow the content and
//   Z (STO = NUMBER / Z unless the content came from a formula), and the density follows them
//   and the cell volume; the CIF items of those figures are written again with ACTA. Figures
//   that the keyword made itself (a content keyword, a read) stand as it made them.
// Quiet: nothing printed.
void follow_model();

// Every species of the content names an element of the table (an ion type its element's):
// their element slots (NUM_ATOM) are then set, quietly; false, the slots left as they were,
// when one names none (a file's "Xx" site), or when there is no content.
bool elements_known();

// The entry (0-based) of a content, given by its species' types, that atoms of `species` count
// in: the one of its own type, case aside, else the one of its element (an "O2-" atom counts in
// a formula's "O", an "O" atom in a content's "O2-"); -1 when there is none.
int entry_of(const std::vector<std::string>& types, std::string_view species);

// The content counted as a formula's (CHEM, or the formula unit ESTIMATE_ZUNIT worked out) once
// Z_UNIT has changed: its species count Z formula units in the cell, but for those that typed
// atoms joined it with, which stay as the atoms put them in the cell (their count per formula
// unit follows); with the content text of the panels.
void counts_for_z();

// The content once an ATOM line has joined the atom list; `before` is the atoms' content
// before it (SITE_CONTENT), `anew` says that the atom started the list again. Species are
// compared as elements are, case aside ("CL" is the file's "Cl"):
// - a content the user typed (CHEM, CONT, SFAC with UNIT) stands as given; a species of the
//   atoms that it does not name joins it with what the atoms put in the cell, and follows what
//   they put there as atoms of it are typed (per cell beside a formula's species too:
//   FROM_ATOMS); a species that names no element joins no such content (said);
// - a content that is the atoms' (or none, or the atom starts the list) becomes theirs;
// - a content a file gave beside its atoms (a SHELX UNIT card with hydrogen atoms the model
//   lacks, a CIF formula) gains what the new atom puts in the cell, species by species; a
//   species it did not name comes with the atoms' count of it (but for one that names no
//   element, which stays as the file counted it, said). That content is then one per
//   cell (as SFAC and UNIT give one), no longer the file's formula: the formula unit is the
//   content over the Z in use.
// The content text of the panels follows; the figures made of it follow after the keyword
// (follow_model).
void atom_typed(const SiteContent& before, bool anew);

}  // namespace CELL_CONTENT
