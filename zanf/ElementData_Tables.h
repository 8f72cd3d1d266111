// The library's built-in element and scattering tables and the look-ups by chemical symbol.
//
// - `CHEM_INFO` (108 rows): the periodic table of the library, slots 1-105 the elements by
//   atomic number, 106 boron-11 ("BS"), 107 the zero-scattering dummy ("ZE"), 108 deuterium
//   ("D ").
// - `ANOMALOUS_SCFAC` (98 rows): f' and f'' for Cr, Fe, Cu, Mo and Ag K-alpha, with the fixed
//   anode table `ANODE_WAVELENGTHS` whose entries 1-5 name those five columns.
// - `XRAY_FORM` (214 rows): X-ray form-factor coefficients of atoms and ions.
// - `MAG_FORM_J0`, `MAG_FORM_J2`, `MAG_FORM_J4`, `MAG_FORM_J6` (119, 97, 97, 39 rows):
//   magnetic form-factor coefficients, with `Magnetic_Form_Label` giving the row label of a
//   scattering symbol.
//
// Each table exists only between its Fill and its Free: it is empty ("not allocated") at start
// and after a Free. A Fill creates the rows when the table is empty, then writes every row
// whole from the constants, so a second Fill keeps the same storage and undoes any change a
// caller made. A Free on an empty table does nothing. Rows count from 1; look-ups are linear
// scans in row order and the first equal key wins. Nothing here reports an error.
//
// The constants are in ElementData_Tables/data*.cpp, which name their sources.
// Module state; single-threaded, no Fill or Free while a caller holds a row.
//
// Element and scattering tables, look-ups by symbol.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ElementData_Tables {

inline constexpr int Num_ChemInfo = 108;
inline constexpr int Num_Anomalous = 98;
inline constexpr int Num_Anodes = 7;
inline constexpr int Num_XrayForm = 214;
inline constexpr int Num_MagForm_J0 = 119;
inline constexpr int Num_MagForm_J2 = 97;
inline constexpr int Num_MagForm_J4 = 97;
inline constexpr int Num_MagForm_J6 = 39;

// A table that exists only while allocated; rows 1..size().
template <class T>
class Table {
public:
    bool allocated() const { return !rows_.empty(); }
    int size() const { return static_cast<int>(rows_.size()); }
    T& operator()(int i) { return rows_[static_cast<std::size_t>(i - 1)]; }
    const T& operator()(int i) const { return rows_[static_cast<std::size_t>(i - 1)]; }
    const T* data() const { return rows_.data(); }
    auto begin() { return rows_.begin(); }
    auto end() { return rows_.end(); }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }
    // Creates n rows when the table is empty; keeps the storage otherwise.
    void allocate(int n) {
        if (rows_.empty()) rows_.resize(static_cast<std::size_t>(n));
    }
    // Releases the storage: the table is empty again.
    void release() { std::vector<T>().swap(rows_); }

private:
    std::vector<T> rows_;
};

// ---- Chemical-element information ---------------------------------------------------------
struct ChemInfo_Record {
    std::string SYMBOL;  // 2 characters, upper case, blank-filled ("FE", "H ")
    std::string NAME;    // 12 characters, blank-filled; all blanks in slots 104 and 105
    int Z = 0;
    float ATOMIC_WEIGHT = 0.0f;  // g/mol
    float COV_RADIUS = 0.0f;     // angstrom
    float VDW_RADIUS = 0.0f;     // angstrom
    float ATOMIC_VOLUME = 0.0f;  // cm3/mol
    std::array<int, 5> OXID{};   // oxidation states in table order, 0 beyond the last
    std::array<float, 5> RION{}; // ionic radius of the state at the same position, angstrom
    float FERMI_LENGTH = 0.0f;       // 10^-12 cm
    float INC_CROSS_SECTION = 0.0f;  // barns
    float ABS_CROSS_SECTION = 0.0f;  // barns, 2200 m/s
    bool operator==(const ChemInfo_Record&) const = default;
};

inline Table<ChemInfo_Record> CHEM_INFO;

void Fill_ChemInfo_Table();
void Free_ChemInfo_Table();

// The look-ups by chemical symbol: the key is the first two characters of the symbol in upper
// case; all but the weight and volume look-ups turn a second character that is not a letter
// into a blank ("C1" gives "C "). They fill CHEM_INFO when it is empty and leave it filled.
// Not found: 1.4 for the covalent radius, 0 otherwise.
void Lookup_Atomic_Weight(std::string_view symbol, float& weight);
void Lookup_Atomic_Volume(std::string_view symbol, float& volume);
void Lookup_Covalent_Radius(std::string_view symbol, float& radius);
void Lookup_Fermi_Length(std::string_view symbol, float& length);
void Lookup_Incoherent_Cross_Section(std::string_view symbol, float& cross_section);
void Lookup_Absorption_Cross_Section(std::string_view symbol, float& cross_section);
// RION at the first position whose OXID equals the state; 0 when the state is not listed.
void Lookup_Ionic_Radius(std::string_view symbol, int oxidation_state, float& radius);

// The element symbol of an atom label: its first two characters, a second character among
// "1234567890+-." blanked, the first in upper and the second in lower case ("FE12" -> "Fe",
// "o1w" -> "O ", "O'1" -> "O'"). The symbol is blank-filled to its length, at least 2. The
// second form also gives Z of the CHEM_INFO row with that symbol (filling the table when
// empty) and leaves the number as it was when no row matches.
void Label_To_Element_Symbol(std::string_view label, std::string& symbol);
void Label_To_Element_Symbol(std::string_view label, std::string& symbol, int& atomic_number);

// ---- Anomalous scattering -------------------------------------------------------------------
struct Anomalous_Record {
    std::string SYMBOL;         // 2 characters, lower case ("c ", "fe"); entry 98 "ze"
    std::array<float, 5> FP{};  // f', columns Cr, Fe, Cu, Mo, Ag K-alpha
    std::array<float, 5> FPP{}; // f'', same columns
    bool operator==(const Anomalous_Record&) const = default;
};

struct AnodeWavelength_Record {
    std::string_view ANODE;  // "CR", "FE", "CU", "MO", "AG", "CO", "NI"
    float KALPHA1 = 0.0f;    // angstrom
    float KALPHA2 = 0.0f;
    float KBETA = 0.0f;
};

inline Table<Anomalous_Record> ANOMALOUS_SCFAC;

namespace data {
extern const std::array<AnodeWavelength_Record, Num_Anodes> ANODE_WAVELENGTHS_ROWS;
}
// Fixed for the run; element i-1 is entry i. Entries 1-5 are the columns of FP and FPP.
inline const std::array<AnodeWavelength_Record, Num_Anodes>& ANODE_WAVELENGTHS = data::ANODE_WAVELENGTHS_ROWS;

void Fill_Anomalous_Table();
void Free_Anomalous_Table();

// The column (1-5) of FP and FPP for a working wavelength: the entry whose KALPHA1 lies
// nearest, the lower one on a tie.
int Anomalous_Column(float wavelength);

// ---- X-ray form factors ---------------------------------------------------------------------
// f0(s) = sum A(i) exp(-B(i) s^2) + C, s = sin(theta)/lambda.
struct XrayForm_Record {
    std::string SYMBOL;       // 4 characters, lower case, blank-filled ("fe+3", "cv  ", "d   ")
    int Z = 0;
    std::array<float, 4> A{};
    std::array<float, 4> B{};
    float C = 0.0f;
    bool operator==(const XrayForm_Record&) const = default;
};

inline Table<XrayForm_Record> XRAY_FORM;

void Fill_XrayForm_Table();
void Free_XrayForm_Table();

// ---- Magnetic form factors ------------------------------------------------------------------
// <j0>(s) = a1 exp(-b1 s^2) + a2 exp(-b2 s^2) + a3 exp(-b3 s^2) + c; <jl> is s^2 times the
// same sum for l = 2, 4, 6.
struct MagForm_Record {
    std::string SYMBOL;           // 4 characters, upper case ("MFE3", "JCE3", "FE3 ")
    std::array<float, 7> COEFF{}; // a1, b1, a2, b2, a3, b3, c
    bool operator==(const MagForm_Record&) const = default;
};

inline Table<MagForm_Record> MAG_FORM_J0;
inline Table<MagForm_Record> MAG_FORM_J2;
inline Table<MagForm_Record> MAG_FORM_J4;
inline Table<MagForm_Record> MAG_FORM_J6;

void Fill_MagForm_Tables();
void Free_MagForm_Tables();

// The 6-character upper-case label under which MAG_FORM_J0 holds the ion of a scattering
// symbol: "J", the rare-earth symbol and the charge (3 unless "+" follows a readable number:
// "Ce4+" -> "JCE4  "), or "M", the symbol and the charge (the digit before "+", 3 when that
// is not a digit, 2 without "+": "Fe3+" -> "MFE3  ", "Fe" -> "MFE2  "). A charge outside 0-9
// is written "*". Any text is accepted.
std::string Magnetic_Form_Label(std::string_view symbol);

// ---- The constants (ElementData_Tables/data*.cpp) -----------------------------------------------
namespace data {

struct ChemInfoRow {
    std::string_view symbol, name;
    int z;
    float weight, cov_radius, vdw_radius, volume;
    std::array<int, 5> oxid;
    std::array<float, 5> rion;
    float fermi, inc, abs;
};
struct AnomalousRow {
    std::string_view symbol;
    std::array<float, 5> fp, fpp;
};
struct XrayFormRow {
    std::string_view symbol;
    int z;
    std::array<float, 4> a, b;
    float c;
};
struct MagFormRow {
    std::string_view symbol;
    std::array<float, 7> coeff;
};

extern const std::array<ChemInfoRow, Num_ChemInfo> CHEM_INFO_ROWS;
extern const std::array<AnomalousRow, Num_Anomalous> ANOMALOUS_ROWS;
extern const std::array<XrayFormRow, Num_XrayForm> XRAY_FORM_ROWS;
extern const std::array<MagFormRow, Num_MagForm_J0> MAG_FORM_J0_ROWS;
extern const std::array<MagFormRow, Num_MagForm_J2> MAG_FORM_J2_ROWS;
extern const std::array<MagFormRow, Num_MagForm_J4> MAG_FORM_J4_ROWS;
extern const std::array<MagFormRow, Num_MagForm_J6> MAG_FORM_J6_ROWS;

}  // namespace data

}  // namespace ElementData_Tables
