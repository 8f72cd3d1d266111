/*
 * Copies compiled-in element, anomalous-scattering, X-ray and magnetic form-factor rows into
 * shared tables indexed from 1, and answers queries by chemical symbol. The element queries turn
 * the caller's text into a two-character upper-case key, scan the element table for it and hand
 * back one field or a fallback. That table is filled by the first query that finds it unallocated,
 * so even a look-up can change shared state. The other tables are filled only by an explicit call
 * to their fill functions. Choosing an anode column and building a magnetic label need none of
 * these tables.
 */
#include "zanf/ElementData_Tables.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "zanf/Text_Tools.h"

namespace ElementData_Tables {

using Text_Tools::To_Lower_Case;
using Text_Tools::To_Upper_Case;

namespace {

// Must equal the two characters first_two produces: SYMBOL is compared as a whole string, so a
// different width would make every look-up miss.
constexpr std::size_t CHEM_SYMBOL_LEN = 2;
constexpr std::size_t CHEM_NAME_LEN = 12;
constexpr std::size_t ANOMALOUS_SYMBOL_LEN = 2;
constexpr std::size_t XRAY_SYMBOL_LEN = 4;
constexpr std::size_t MAG_SYMBOL_LEN = 4;
constexpr std::size_t MAG_LABEL_LEN = 6;
constexpr int ANOMALOUS_COLUMNS = 5;

// The first two characters of a text, blank-filled when it is shorter.
std::string first_two(std::string_view text) { return base::pad(text.substr(0, std::min<std::size_t>(2, text.size())), 2); }

// The look-up key: first two characters in upper case; with letters_only, a second character
// outside "A"-"Z" becomes a blank.
std::string lookup_key(std::string_view symbol, bool letters_only) {
    std::string key = To_Upper_Case(first_two(symbol));
    // With letters_only "O1" becomes "O " and can match oxygen; without it the key stays "O1".
    if (letters_only && (key[1] < 'A' || key[1] > 'Z')) key[1] = ' ';
    return key;
}

// The first CHEM_INFO row whose SYMBOL is the key, filling the table when it is empty.
const ChemInfo_Record* find_chem(const std::string& key) {
    // The returned pointer refers into CHEM_INFO, so it must not be kept across
    // Free_ChemInfo_Table or another fill.
    if (!CHEM_INFO.allocated()) Fill_ChemInfo_Table();
    for (const ChemInfo_Record& row : CHEM_INFO)
        if (row.SYMBOL == key) return &row;
    return nullptr;
}

// The field is a template argument, so each public look-up differs only in its member, key rule
// and fallback.
template <float ChemInfo_Record::*field>
void lookup(std::string_view symbol, bool letters_only, float fallback, float& value) {
    // Stored before the search, so an unknown symbol still leaves a defined result and overwrites
    // what the caller had.
    value = fallback;
    const ChemInfo_Record* row = find_chem(lookup_key(symbol, letters_only));
    if (row) value = row->*field;
}

// The row count N comes from the array's type, so the table size follows the data with no separate
// constant to maintain.
template <std::size_t N>
void fill_mag(Table<MagForm_Record>& table, const std::array<data::MagFormRow, N>& rows) {
    table.allocate(static_cast<int>(N));
    for (std::size_t i = 0; i < N; ++i) {
        MagForm_Record& r = table(static_cast<int>(i) + 1);
        r.SYMBOL = base::pad(rows[i].symbol, MAG_SYMBOL_LEN);
        r.COEFF = rows[i].coeff;
    }
}

// A one-digit charge, "*" for any other value.
char charge_char(int charge) { return (charge >= 0 && charge <= 9) ? static_cast<char>('0' + charge) : '*'; }

// The integer a free-format read takes from the text; fallback when the read fails or gives
// no value (blanks, a lone comma or slash).
int read_charge(std::string_view text, int fallback) {
    // INT_MIN marks "nothing read": a blank text can succeed without storing a value, and the
    // status alone would not show it.
    int value = INT_MIN;
    const int status = base::read_free(text, value);
    return (status == 0 && value != INT_MIN) ? value : fallback;
}

}  // namespace

// ---- Chemical-element information ---------------------------------------------------------

void Fill_ChemInfo_Table() {
    CHEM_INFO.allocate(Num_ChemInfo);
    for (int i = 1; i <= Num_ChemInfo; ++i) {
        // Table rows count from 1 and the source array from 0, hence i - 1; the array must hold at
        // least Num_ChemInfo rows.
        const data::ChemInfoRow& d = data::CHEM_INFO_ROWS[static_cast<std::size_t>(i - 1)];
        ChemInfo_Record& r = CHEM_INFO(i);
        r.SYMBOL = base::pad(d.symbol, CHEM_SYMBOL_LEN);
        r.NAME = base::pad(d.name, CHEM_NAME_LEN);
        r.Z = d.z;
        r.ATOMIC_WEIGHT = d.weight;
        r.COV_RADIUS = d.cov_radius;
        r.VDW_RADIUS = d.vdw_radius;
        r.ATOMIC_VOLUME = d.volume;
        r.OXID = d.oxid;
        r.RION = d.rion;
        r.FERMI_LENGTH = d.fermi;
        r.INC_CROSS_SECTION = d.inc;
        r.ABS_CROSS_SECTION = d.abs;
    }
}

void Free_ChemInfo_Table() { CHEM_INFO.release(); }

void Lookup_Atomic_Weight(std::string_view symbol, float& weight) {
    lookup<&ChemInfo_Record::ATOMIC_WEIGHT>(symbol, false, 0.0f, weight);
}

void Lookup_Atomic_Volume(std::string_view symbol, float& volume) {
    lookup<&ChemInfo_Record::ATOMIC_VOLUME>(symbol, false, 0.0f, volume);
}

void Lookup_Covalent_Radius(std::string_view symbol, float& radius) {
    // Unknown elements get 1.4 here, not 0, so a caller cannot detect a miss by testing for zero.
    lookup<&ChemInfo_Record::COV_RADIUS>(symbol, true, 1.4f, radius);
}

void Lookup_Fermi_Length(std::string_view symbol, float& length) {
    lookup<&ChemInfo_Record::FERMI_LENGTH>(symbol, true, 0.0f, length);
}

void Lookup_Incoherent_Cross_Section(std::string_view symbol, float& cross_section) {
    lookup<&ChemInfo_Record::INC_CROSS_SECTION>(symbol, true, 0.0f, cross_section);
}

void Lookup_Absorption_Cross_Section(std::string_view symbol, float& cross_section) {
    lookup<&ChemInfo_Record::ABS_CROSS_SECTION>(symbol, true, 0.0f, cross_section);
}

void Lookup_Ionic_Radius(std::string_view symbol, int oxidation_state, float& radius) {
    // A result of 0 covers both an unknown element and an oxidation state the element does not
    // list.
    radius = 0.0f;
    const ChemInfo_Record* row = find_chem(lookup_key(symbol, true));
    if (!row) return;
    for (std::size_t k = 0; k < row->OXID.size(); ++k) {
        if (row->OXID[k] == oxidation_state) {
            radius = row->RION[k];
            return;
        }
    }
}

void Label_To_Element_Symbol(std::string_view label, std::string& symbol) {
    std::string key = first_two(label);
    // Only a digit, sign or point in second place is dropped: "O1" gives "O ", while "FE1" keeps
    // both letters and ends as "Fe".
    if (std::string_view("1234567890+-.").find(key[1]) != std::string_view::npos) key[1] = ' ';
    key = To_Upper_Case(key);
    key[1] = To_Lower_Case(std::string_view(&key[1], 1))[0];
    // The incoming length of symbol acts as its field width: a longer string keeps its size and is
    // blank-filled, a shorter one grows to two characters.
    symbol = base::pad(key, std::max<std::size_t>(CHEM_SYMBOL_LEN, symbol.size()));
}

void Label_To_Element_Symbol(std::string_view label, std::string& symbol, int& atomic_number) {
    Label_To_Element_Symbol(label, symbol);
    const ChemInfo_Record* row = find_chem(To_Upper_Case(first_two(symbol)));
    // An unknown element leaves atomic_number as the caller set it, so it should be preset to a
    // recognisable value.
    if (row) atomic_number = row->Z;
}

// ---- Anomalous scattering -------------------------------------------------------------------

void Fill_Anomalous_Table() {
    ANOMALOUS_SCFAC.allocate(Num_Anomalous);
    for (int i = 1; i <= Num_Anomalous; ++i) {
        const data::AnomalousRow& d = data::ANOMALOUS_ROWS[static_cast<std::size_t>(i - 1)];
        Anomalous_Record& r = ANOMALOUS_SCFAC(i);
        r.SYMBOL = base::pad(d.symbol, ANOMALOUS_SYMBOL_LEN);
        r.FP = d.fp;
        r.FPP = d.fpp;
    }
}

void Free_Anomalous_Table() { ANOMALOUS_SCFAC.release(); }

// Returns the column, counted from 1, whose KALPHA1 is nearest to the wavelength; there is no
// distance limit, so any wavelength gets a column.
int Anomalous_Column(float wavelength) {
    int best = 1;
    float best_distance = std::fabs(ANODE_WAVELENGTHS[0].KALPHA1 - wavelength);
    for (int c = 2; c <= ANOMALOUS_COLUMNS; ++c) {
        const float distance = std::fabs(ANODE_WAVELENGTHS[static_cast<std::size_t>(c - 1)].KALPHA1 - wavelength);
        // The strict comparison gives a tie to the lower column.
        if (distance < best_distance) {
            best = c;
            best_distance = distance;
        }
    }
    return best;
}

// ---- X-ray form factors ---------------------------------------------------------------------

void Fill_XrayForm_Table() {
    XRAY_FORM.allocate(Num_XrayForm);
    for (int i = 1; i <= Num_XrayForm; ++i) {
        const data::XrayFormRow& d = data::XRAY_FORM_ROWS[static_cast<std::size_t>(i - 1)];
        XrayForm_Record& r = XRAY_FORM(i);
        r.SYMBOL = base::pad(d.symbol, XRAY_SYMBOL_LEN);
        r.Z = d.z;
        r.A = d.a;
        r.B = d.b;
        r.C = d.c;
    }
}

void Free_XrayForm_Table() { XRAY_FORM.release(); }

// ---- Magnetic form factors ------------------------------------------------------------------

void Fill_MagForm_Tables() {
    fill_mag(MAG_FORM_J0, data::MAG_FORM_J0_ROWS);
    fill_mag(MAG_FORM_J2, data::MAG_FORM_J2_ROWS);
    fill_mag(MAG_FORM_J4, data::MAG_FORM_J4_ROWS);
    fill_mag(MAG_FORM_J6, data::MAG_FORM_J6_ROWS);
}

void Free_MagForm_Tables() {
    MAG_FORM_J0.release();
    MAG_FORM_J2.release();
    MAG_FORM_J4.release();
    MAG_FORM_J6.release();
}

// Builds a six-character upper-case label: J for rare earths or M for the rest, then the element,
// then a one-character charge. "Ho3+" gives "JHO3  " and "Mn3+" gives "MMN3  "; with no sign the
// charge defaults to 3 for J and 2 for M, so "Fe" gives "MFE2  ".
std::string Magnetic_Form_Label(std::string_view symbol) {
    static constexpr std::array<std::string_view, 12> RARE_EARTHS = {
        "ce", "pr", "nd", "sm", "eu", "gd", "tb", "dy", "ho", "er", "tm", "yb"};
    std::string w = base::pad(base::cut(To_Lower_Case(symbol), MAG_LABEL_LEN), MAG_LABEL_LEN);

    bool rare_earth = false;
    for (std::string_view pair : RARE_EARTHS)
        if (w.find(pair) != std::string::npos) rare_earth = true;

    std::string label;
    if (rare_earth) {
        // The text after the two-letter element is read as a number once its sign is blanked: "3+"
        // gives 3, a bare "+" keeps 3, and "12+" gives 12, which charge_char turns into "*".
        std::string t = w.substr(2, 4);
        int charge = 3;
        const std::size_t plus = t.find('+');
        if (plus != std::string::npos) {
            t[plus] = ' ';
            charge = read_charge(t, 3);
        }
        label.assign(1, 'J');
        label.append(w, 0, 2);
        label.push_back(charge_char(charge));
    } else {
        const std::size_t plus = w.find('+');  // 0-based: position p is plus + 1
        int charge = 2;
        if (plus != std::string::npos) {
            w[plus] = ' ';
            charge = 3;
            // A sign in the first place has no character before it: the charge stays 3.
            if (plus >= 1) {
                // Only the single character before the sign is taken as the charge. It is then
                // blanked so that the trimmed symbol no longer contains it; otherwise "mn3+" would
                // carry the 3 twice.
                charge = read_charge(std::string_view(&w[plus - 1], 1), 3);
                w[plus - 1] = ' ';
            }
        }
        label.assign(1, 'M');
        label.append(w, 0, static_cast<std::size_t>(base::len_trim(w)));
        label.push_back(charge_char(charge));
    }
    // A symbol of five or six characters could make the label longer: it is cut to six.
    return To_Upper_Case(base::pad(base::cut(label, MAG_LABEL_LEN), MAG_LABEL_LEN));
}

}  // namespace ElementData_Tables
