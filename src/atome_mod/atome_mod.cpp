/*
 * Fills the element, ionic-radius and magnetic tables from constant data and answers look-ups on
 * them. Element data sit in slots counted from 1, where slots 1 to 103 are the atomic numbers and
 * deuterium has a slot of its own; the constant arrays count from 0, hence the shifts by one.
 * DEFINITION_ATOMIC_LABEL writes the symbols and then rebuilds the index through which GET_RADIUS
 * finds a slot. The "PLATON" radii it returns are the columns DEF_ATOMIC_FEATURES writes, while
 * the "ZANF" ones come from the library's own table. Everything lives in shared global state.
 */
#include "src/atome_mod.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "zanf/ElementData_Tables.h"

#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/macros/strings.h"
#include "src/macros/typo.h"

namespace {

// The slot search of GET_RADIUS, by the first two characters of the type: slot_of_key holds,
// for each two-character key (upper case, a one-letter symbol with a blank), the first slot
// whose symbol is that key; 0 for none. Rebuilt whenever the symbols are filled, and
// whenever a slot it names no longer holds its key. Symbols of more than two characters
// (none after a fill) make the search fall back to the scan of all slots.
struct RadiusIndex {
    // One entry for each pair of byte values (256 x 256). An entry is one byte wide, so slot
    // numbers must stay at or below 255.
    std::array<std::uint8_t, 65536> slot_of_key{};
    bool built = false;
    bool long_symbols = false;
};
RadiusIndex radius_index;

constexpr char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::size_t trimmed_length(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return n;
}

// The first character is the high byte: "C" with a blank gives 67 x 256 + 32 = 17184, and "fe" the
// same key as "FE", 17989. The casts to unsigned char keep a character above 127 from giving a
// negative index.
std::size_t key_of(char first, char second) {
    return static_cast<std::size_t>(static_cast<unsigned char>(ascii_upper(first))) * 256u +
           static_cast<unsigned char>(ascii_upper(second));
}

// Upper-cased texts equal when trailing blanks are ignored.
bool same_symbol(std::string_view a, std::string_view b) {
    const std::size_t n = trimmed_length(a);
    if (n != trimmed_length(b)) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    return true;
}

// Equal as written, trailing blanks ignored.
bool same_text(std::string_view a, std::string_view b) {
    // Only blanks at the end of a are passed over; b is compared whole, so callers put the padded
    // text first and the literal second.
    if (a.size() < b.size()) return false;
    for (std::size_t i = 0; i < b.size(); ++i)
        if (a[i] != b[i]) return false;
    for (std::size_t i = b.size(); i < a.size(); ++i)
        if (a[i] != ' ') return false;
    return true;
}

void rebuild_radius_index() {
    radius_index.slot_of_key.fill(0);
    radius_index.long_symbols = false;
    for (int slot = 1; slot <= ATOME_MODULE::ATOM_SLOTS; ++slot) {
        const std::string& sym = ATOME_MODULE::ATOM(slot).SYMBOL;
        const std::size_t n = trimmed_length(sym);
        // A blank symbol gets no entry, so the slots without an element can never be found by a
        // type.
        if (n == 0) continue;
        if (n > 2) {
            radius_index.long_symbols = true;
            continue;
        }
        std::uint8_t& entry = radius_index.slot_of_key[key_of(sym[0], n == 2 ? sym[1] : ' ')];
        // Only an empty entry is written, so the lowest slot wins when two hold the same symbol,
        // as in a scan from slot 1 upward.
        if (entry == 0) entry = static_cast<std::uint8_t>(slot);
    }
    radius_index.built = true;
}

// The first slot whose symbol equals the type; 0 for none (a blank type included).
int radius_slot(std::string_view type) {
    const std::size_t n = trimmed_length(type);
    if (n == 0) return 0;
    if (!radius_index.built) rebuild_radius_index();
    // If the slot found has lost its symbol, the index is rebuilt and the search made once more;
    // the bound of two keeps it from looping.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (radius_index.long_symbols) {
            for (int slot = 1; slot <= ATOME_MODULE::ATOM_SLOTS; ++slot)
                if (same_symbol(type, ATOME_MODULE::ATOM(slot).SYMBOL)) return slot;
            return 0;
        }
        // Without long symbols in the table, a type of three characters or more can match none.
        if (n > 2) return 0;
        const char first = ascii_upper(type[0]);
        const char second = n == 2 ? ascii_upper(type[1]) : ' ';
        const int slot = radius_index.slot_of_key[key_of(first, second)];
        if (slot == 0) return 0;
        // The slot still holds the key: two characters, then blanks only.
        const std::string& sym = ATOME_MODULE::ATOM(slot).SYMBOL;
        if (!sym.empty() && ascii_upper(sym[0]) == first && (sym.size() >= 2 ? ascii_upper(sym[1]) : ' ') == second &&
            trimmed_length(sym) <= 2)
            return slot;
        rebuild_radius_index();  // the symbols changed since the index was built
    }
    return 0;
}

}  // namespace

namespace ATOMIC_DATA {

namespace {

using ATOME_MODULE::ATOM;
using ATOME_MODULE::ATOM_SLOTS;
using ATOME_MODULE::DEUTERIUM_SLOT;

constexpr int SYMBOL_LEN = 4;
constexpr int NAME_LEN = 13;
constexpr int CONFIG_LEN = 22;
constexpr int REF_SYMBOL_LEN = 2;
constexpr int COLOR_NAME_LEN = 16;

// Slots 104 to 110 get a name and a colour but keep a blank symbol, so a search by symbol does not
// reach them.
constexpr int ELEMENTS_WITH_SYMBOL = 103;
constexpr int ELEMENTS_WITH_NAME = 110;
// Exactly 1/256 in binary, so the product adds no rounding: a component of 255 becomes 0.99609375,
// just below 1.
constexpr float ONE_256TH = 0.00390625f;

}  // namespace

// Starts every text column from blanks and fills it again, so it can be called repeatedly and
// undoes any change made to a symbol in between.
void DEFINITION_ATOMIC_LABEL() {
    for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).SYMBOL = base::blanks(SYMBOL_LEN);
    for (int i = 1; i <= ELEMENTS_WITH_SYMBOL; ++i)
        ATOM(i).SYMBOL = base::pad(tables::SYMBOLS[static_cast<std::size_t>(i - 1)], SYMBOL_LEN);
    ATOM(DEUTERIUM_SLOT).SYMBOL = base::pad("D", SYMBOL_LEN);
    // The symbols are stored in capitals, padded to their width ("FE  "); code that compares them
    // has to fold case and trim blanks.
    for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).SYMBOL = STRINGS_MODULE::U_CASE(ATOM(i).SYMBOL);

    for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).NAME = base::blanks(NAME_LEN);
    for (int i = 1; i <= ELEMENTS_WITH_NAME; ++i)
        ATOM(i).NAME = base::pad(tables::NAMES[static_cast<std::size_t>(i - 1)], NAME_LEN);
    ATOM(DEUTERIUM_SLOT).NAME = base::pad("Deuterium", NAME_LEN);

    for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).COLOR_NAME = base::blanks(COLOR_NAME_LEN);
    for (int i = 1; i <= ELEMENTS_WITH_NAME; ++i)
        ATOM(i).COLOR_NAME = base::pad(tables::COLOURS[static_cast<std::size_t>(i - 1)], COLOR_NAME_LEN);

    // Turns each colour name into a text and the text into three numbers. COULEUR_RGB,
    // COULEUR_RGB_VALUES and IER are shared work variables: after the loop they hold what the last
    // slot left, so IER says nothing of a read that failed earlier.
    for (int i = 1; i <= ATOM_SLOTS; ++i) {
        ATOME_MODULE::ELEMENT_RECORD& a = ATOM(i);
        COULEUR_MODULE::GET_RGB(a.COLOR_NAME, COULEUR_RGB);
        const int l = base::len_trim(COULEUR_RGB);
        COULEUR_RGB_VALUES = base::pad(base::substr(COULEUR_RGB, 2, l - 1), COULEUR_RGB.size());
        GLOBAL_VARIABLES::IER = base::read_free(COULEUR_RGB_VALUES, a.RGB[0], a.RGB[1], a.RGB[2]);
        for (std::size_t k = 0; k < 3; ++k) a.RGB_FRAC[k] = static_cast<float>(a.RGB[k]) * ONE_256TH;
    }
    // Has to follow the symbol fill, because the index is made from the symbols as they stand at
    // this moment.
    rebuild_radius_index();
}

// Each column is set to zero or blank before its table is copied, so slots beyond the end of a
// table hold no leftover value. Entry k goes to slot k + 1, which means the tables must stay in
// order of atomic number.
void DEF_ATOMIC_FEATURES() {
    for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).WEIGHT = 0.0f;
    for (std::size_t k = 0; k < tables::WEIGHTS.size(); ++k) ATOM(static_cast<int>(k) + 1).WEIGHT = tables::WEIGHTS[k];
    ATOM(DEUTERIUM_SLOT).WEIGHT = tables::DEUTERIUM_WEIGHT;

    for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).Z = 0;
    for (int i = 1; i <= ELEMENTS_WITH_SYMBOL; ++i) ATOM(i).Z = i;
    ATOM(DEUTERIUM_SLOT).Z = 1;

    for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).CONFIG = base::blanks(CONFIG_LEN);
    for (std::size_t k = 0; k < tables::CONFIGS.size(); ++k)
        ATOM(static_cast<int>(k) + 1).CONFIG = base::pad(tables::CONFIGS[k], CONFIG_LEN);
    ATOM(DEUTERIUM_SLOT).CONFIG = base::pad("1s1", CONFIG_LEN);

    for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).DENSITY = 0.0f;
    for (std::size_t k = 0; k < tables::DENSITIES.size(); ++k)
        ATOM(static_cast<int>(k) + 1).DENSITY = tables::DENSITIES[k];

    for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).RADIUS = 0.0f;
    for (std::size_t k = 0; k < tables::RADII.size(); ++k) ATOM(static_cast<int>(k) + 1).RADIUS = tables::RADII[k];

    // REF_SYMBOL, REF_Z and REF_VALUE are indexed by row of the reference set, not by element:
    // ATOM(r).REF_Z says which element row r describes, whatever element slot r itself holds.
    const int rows = static_cast<int>(tables::REFERENCE_SET.size());
    for (int r = 1; r <= rows; ++r) {
        const tables::ReferenceRow& row = tables::REFERENCE_SET[static_cast<std::size_t>(r - 1)];
        ATOM(r).REF_SYMBOL = base::pad(row.symbol, REF_SYMBOL_LEN);
        ATOM(r).REF_Z = row.z;
    }

    // The reference set comes in its own row order: each column is staged in REF_VALUE by
    // row, then copied to the slot of the row's atomic number (the first row wins, so
    // hydrogen takes the H row and only slot 201 takes the deuterium row).
    struct Column {
        // Pointers to members let one loop serve all the columns; a further column needs only a
        // line in COLUMNS.
        float tables::ReferenceRow::*source;
        float ATOME_MODULE::ELEMENT_RECORD::*target;
        // When set, the magnitude is stored, so a radius written with a minus sign in the
        // reference set comes out positive.
        bool absolute;
    };
    static constexpr Column COLUMNS[] = {
        {&tables::ReferenceRow::r_vdw, &ATOME_MODULE::ELEMENT_RECORD::R_VDW, true},
        {&tables::ReferenceRow::r_cov, &ATOME_MODULE::ELEMENT_RECORD::R_COV, false},
        {&tables::ReferenceRow::v_atom, &ATOME_MODULE::ELEMENT_RECORD::V_ATOM, false},
        {&tables::ReferenceRow::weight, &ATOME_MODULE::ELEMENT_RECORD::W_REF, false},
    };
    for (const Column& c : COLUMNS) {
        // REF_VALUE is reused for each column in turn, so after the loop it holds the last one,
        // the weights, still in row order.
        for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).REF_VALUE = 0.0f;
        for (int r = 1; r <= rows; ++r) ATOM(r).REF_VALUE = tables::REFERENCE_SET[static_cast<std::size_t>(r - 1)].*c.source;
        if (c.absolute)
            for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).REF_VALUE = std::fabs(ATOM(i).REF_VALUE);
        // An element for which the search below finds no row keeps this zero.
        for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).*c.target = 0.0f;
        for (int i = 1; i <= ELEMENTS_WITH_SYMBOL; ++i) {
            for (int r = 1; r <= rows; ++r) {
                if (ATOM(r).REF_Z == i) {
                    ATOM(i).*c.target = ATOM(r).REF_VALUE;
                    break;
                }
            }
        }
        ATOM(DEUTERIUM_SLOT).*c.target = ATOM(tables::REFERENCE_DEUTERIUM_ROW).REF_VALUE;
    }
}

// Unlike the columns above, this one is not cleared first: slots beyond the table keep the value
// they had.
void SET_PAULING_ELECTRONEGATIVITY() {
    for (std::size_t k = 0; k < tables::ELECTRONEGATIVITIES.size(); ++k)
        ATOM(static_cast<int>(k) + 1).ELECTRONEG = tables::ELECTRONEGATIVITIES[k];
}

}  // namespace ATOMIC_DATA

namespace SHANNON_MODULE {

void SET_SHANNON() {
    // The array is created only once; a later call writes the same rows over the existing records.
    if (!SHANNON.allocated()) SHANNON.create(SHANNON_ROWS);
    for (int i = 1; i <= SHANNON_ROWS; ++i) {
        const tables::ShannonRow& r = tables::ROWS[static_cast<std::size_t>(i - 1)];
        SHANNON(static_cast<std::size_t>(i)) =
            SHANNON_RECORD{std::string(r.ion), std::string(r.ec), std::string(r.cn), std::string(r.sp), r.cr, r.ir};
    }
}

}  // namespace SHANNON_MODULE

namespace ATOME_MODULE {

// n runs from 1 to RE_TABLES and is not checked; the order of the list is the numbering, from 1
// for RE_SM_NAT to 14 for RE_LU_176. The pointer leads to the shared table itself, so writing
// through it changes the data for every user.
RE_POINT* RE_TABLE(int n) {
    static const std::array<RE_POINT*, RE_TABLES> TABLES = {
        RE_SM_NAT.data(), RE_SM_149.data(), RE_EU_NAT.data(), RE_EU_151.data(), RE_GD_NAT.data(),
        RE_GD_155.data(), RE_GD_157.data(), RE_DY_164.data(), RE_ER_NAT.data(), RE_ER_167.data(),
        RE_YB_NAT.data(), RE_YB_168.data(), RE_YB_174.data(), RE_LU_176.data()};
    return TABLES[static_cast<std::size_t>(n - 1)];
}

}  // namespace ATOME_MODULE

namespace MAGNETIC_MODULE {

void SET_MAG_3D() {
    if (!MAG_3D.allocated()) MAG_3D.create(MAG_ROWS);
    for (int i = 1; i <= MAG_ROWS; ++i) {
        const tables::Mag3DRow& r = tables::MAG_3D_ROWS[static_cast<std::size_t>(i - 1)];
        // A fresh record for each row, filled field by field by name, so the order of the fields
        // in the two structures does not matter.
        MAG_3D_RECORD work;
        work.ION = r.ion;
        work.EC = r.ec;
        work.LEVEL = r.level;
        work.G = r.g;
        work.P_CALC_G = r.p_calc_g;
        work.S = r.s;
        work.P_CALC_S = r.p_calc_s;
        work.P_EXP = r.p_exp;
        MAG_3D(static_cast<std::size_t>(i)) = work;
    }
}

void SET_MAG_4F() {
    if (!MAG_4F.allocated()) MAG_4F.create(MAG_ROWS);
    for (int i = 1; i <= MAG_ROWS; ++i) {
        const tables::Mag4FRow& r = tables::MAG_4F_ROWS[static_cast<std::size_t>(i - 1)];
        MAG_4F_RECORD work;
        work.ION = r.ion;
        work.EC = r.ec;
        work.LEVEL = r.level;
        work.L = r.l;
        work.S = r.s;
        work.J = r.j;
        work.G = r.g;
        work.P = r.p;
        work.GJ = r.gj;
        MAG_4F(static_cast<std::size_t>(i)) = work;
    }
}

// Fills both magnetic tables at the first call and returns at once afterwards. The flag is set
// last, so a fill cut short by an exception is made again at the next call.
void ensure_mag_data() {
    if (GLOBAL_VARIABLES::MAG_DATA_DEFINED) return;
    SET_MAG_3D();
    SET_MAG_4F();
    GLOBAL_VARIABLES::MAG_DATA_DEFINED = true;
}

// A match on the beginning of the ion's name, case ignored, with the label cut to 4 characters:
// "fe" selects both "Fe2+" and "Fe3+", "fe3+" only the second. A blank label has length 0 and
// selects every ion.
bool ion_selected(std::string_view ion, std::string_view label) {
    constexpr std::size_t LABEL_LEN = 4;
    const std::string key = base::to_upper(base::cut(label, LABEL_LEN));
    const std::size_t n = static_cast<std::size_t>(base::len_trim(key));
    if (ion.size() < n) return false;
    return base::to_upper(ion.substr(0, n)) == key.substr(0, n);
}

}  // namespace MAGNETIC_MODULE

// Leaves radius as the caller set it when the type, the kind or the source is not recognised, so
// the caller must give it a starting value that can be told from a result. Case is ignored in the
// type but counts in kind and source.
void GET_RADIUS(std::string_view ATOMIC_TYPE, std::string_view kind, std::string_view source, float& radius) {
    const int slot = radius_slot(ATOMIC_TYPE);
    if (slot == 0) return;
    const bool vdw = same_text(kind, "vdw");
    const bool cov = same_text(kind, "cov");
    if (!vdw && !cov) return;
    if (same_text(source, "ZANF")) {
        // Rows 1-103 of the library table are the elements of slots 1-103; deuterium has its
        // own row at the end of the table. Other slots have no row there.
        using ElementData_Tables::CHEM_INFO;
        constexpr int LAST_ELEMENT_ROW = 103;
        int row = 0;
        if (slot <= LAST_ELEMENT_ROW) row = slot;
        if (slot == ATOME_MODULE::DEUTERIUM_SLOT) row = ElementData_Tables::Num_ChemInfo;
        // A library table with fewer rows than the one asked for, an empty one included, also
        // leaves the radius unchanged.
        if (row == 0 || row > CHEM_INFO.size()) return;
        radius = vdw ? CHEM_INFO(row).VDW_RADIUS : CHEM_INFO(row).COV_RADIUS;
    } else if (same_text(source, "PLATON")) {
        const ATOME_MODULE::ELEMENT_RECORD& a = ATOME_MODULE::ATOM(slot);
        radius = vdw ? a.R_VDW : a.R_COV;
    }
}

// Cuts LABEL in place to its leading letters and looks these up among the symbols: "D3" becomes
// "D" and SPECIES "Deuterium". All the letters are taken together, so "CA1" is read as calcium,
// not carbon. SPECIES is empty when no symbol matches.
void GET_SPECIES_FROM_LABEL(std::string& LABEL, std::string& SPECIES) {
    constexpr std::size_t LABEL_LENGTH = 8;
    constexpr std::size_t SPECIES_LENGTH = 12;
    const std::string label = base::cut(LABEL, LABEL_LENGTH);
    std::size_t letters = 0;
    while (letters < label.size() && ((label[letters] >= 'A' && label[letters] <= 'Z') ||
                                      (label[letters] >= 'a' && label[letters] <= 'z')))
        ++letters;
    // A label made of letters and trailing blanks keeps all its letters.
    if (letters < label.size() && !base::is_blank(label.substr(letters))) LABEL = label.substr(0, letters);
    else LABEL = base::trim(label.substr(0, letters));
    // The whole label table is filled again at each call, so the search does not depend on an
    // earlier fill; calling this in a long loop repeats that work each time.
    ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
    SPECIES.clear();
    // A blank label names no element (the slots without a symbol are blank too).
    if (LABEL.empty()) return;
    const std::string key = base::to_upper(LABEL);
    for (int j = 1; j <= ATOME_MODULE::ATOM_SLOTS; ++j) {
        const ATOME_MODULE::ELEMENT_RECORD& slot = ATOME_MODULE::ATOM(j);
        if (base::to_upper(base::trim(slot.SYMBOL)) == key) {
            // Only 12 characters are kept of a name field that holds 13.
            SPECIES = base::trim(base::cut(slot.NAME, SPECIES_LENGTH));
            return;
        }
    }
}
