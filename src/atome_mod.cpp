/*
 * Fills the element table ATOM and the table of Shannon radii from constant arrays. Slots count
 * from 1 and the arrays from 0, hence the shifts by one, and deuterium has a slot beyond the
 * arrays that is set separately. The label and features fills clear the element properties they
 * take from shorter arrays before writing them, so a repeated call leaves no stale value. The
 * fills write different fields of the same records, and none needs another to have run first.
 */
#include "src/atome_mod.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/macros_strings.h"
#include "src/macros_typo.h"

namespace ATOMIC_DATA {

namespace {

using ATOME_MODULE::ATOM;
using ATOME_MODULE::ATOM_SLOTS;
using ATOME_MODULE::DEUTERIUM_SLOT;

// Fixed widths to which the text fields are blank-padded, cleared slots included.
constexpr int SYMBOL_LEN = 4;
constexpr int NAME_LEN = 13;
constexpr int CONFIG_LEN = 22;
constexpr int REF_SYMBOL_LEN = 2;
constexpr int COLOR_NAME_LEN = 16;

// Fewer elements have a symbol than a name, so slots 104 to 110 end with a name and a blank
// symbol.
constexpr int ELEMENTS_WITH_SYMBOL = 103;
constexpr int ELEMENTS_WITH_NAME = 110;
// Exactly 1/256, so scaling adds no rounding: 25 becomes 0.09765625, and 255 becomes 0.99609375,
// not 1.
constexpr float ONE_256TH = 0.00390625f;

}  // namespace

void DEFINITION_ATOMIC_LABEL() {
    for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).SYMBOL = base::blanks(SYMBOL_LEN);
    for (int i = 1; i <= ELEMENTS_WITH_SYMBOL; ++i)
        ATOM(i).SYMBOL = base::pad(tables::SYMBOLS[static_cast<std::size_t>(i - 1)], SYMBOL_LEN);
    ATOM(DEUTERIUM_SLOT).SYMBOL = base::pad("D", SYMBOL_LEN);
    // Upper-cased after the deuterium slot is set, so one pass covers every symbol.
    for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).SYMBOL = STRINGS_MODULE::U_CASE(ATOM(i).SYMBOL);

    for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).NAME = base::blanks(NAME_LEN);
    for (int i = 1; i <= ELEMENTS_WITH_NAME; ++i)
        ATOM(i).NAME = base::pad(tables::NAMES[static_cast<std::size_t>(i - 1)], NAME_LEN);
    ATOM(DEUTERIUM_SLOT).NAME = base::pad("Deuterium", NAME_LEN);

    // Deuterium gets no colour name here; its slot stays blank and takes whatever colour the
    // conversion gives a blank name.
    for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).COLOR_NAME = base::blanks(COLOR_NAME_LEN);
    for (int i = 1; i <= ELEMENTS_WITH_NAME; ++i)
        ATOM(i).COLOR_NAME = base::pad(tables::COLOURS[static_cast<std::size_t>(i - 1)], COLOR_NAME_LEN);

    // Runs over all slots, unnamed ones too, so that each gets a colour; the two shared texts are
    // overwritten on every pass.
    for (int i = 1; i <= ATOM_SLOTS; ++i) {
        ATOME_MODULE::ELEMENT_RECORD& a = ATOM(i);
        COULEUR_MODULE::GET_RGB(a.COLOR_NAME, COULEUR_RGB);
        // The trimmed length locates the closing bracket, so that the cut below drops the first
        // and last characters and leaves the three numbers.
        const int l = base::len_trim(COULEUR_RGB);
        COULEUR_RGB_VALUES = base::pad(base::substr(COULEUR_RGB, 2, l - 1), COULEUR_RGB.size());
        GLOBAL_VARIABLES::IER = base::read_free(COULEUR_RGB_VALUES, a.RGB[0], a.RGB[1], a.RGB[2]);
        for (std::size_t k = 0; k < 3; ++k) a.RGB_FRAC[k] = static_cast<float>(a.RGB[k]) * ONE_256TH;
    }
}

void DEF_ATOMIC_FEATURES() {
    for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).WEIGHT = 0.0f;
    for (std::size_t k = 0; k < tables::WEIGHTS.size(); ++k) ATOM(static_cast<int>(k) + 1).WEIGHT = tables::WEIGHTS[k];
    ATOM(DEUTERIUM_SLOT).WEIGHT = tables::DEUTERIUM_WEIGHT;

    for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).Z = 0;
    for (int i = 1; i <= ELEMENTS_WITH_SYMBOL; ++i) ATOM(i).Z = i;
    // Deuterium shares atomic number 1 with hydrogen, so a search by Z alone cannot tell the two
    // slots apart.
    ATOM(DEUTERIUM_SLOT).Z = 1;

    for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).CONFIG = base::blanks(CONFIG_LEN);
    for (std::size_t k = 0; k < tables::CONFIGS.size(); ++k)
        ATOM(static_cast<int>(k) + 1).CONFIG = base::pad(tables::CONFIGS[k], CONFIG_LEN);
    ATOM(DEUTERIUM_SLOT).CONFIG = base::pad("1s1", CONFIG_LEN);

    // The array covers 96 elements; later slots, deuterium included, keep 0, and the radius below
    // does the same after 95.
    for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).DENSITY = 0.0f;
    for (std::size_t k = 0; k < tables::DENSITIES.size(); ++k)
        ATOM(static_cast<int>(k) + 1).DENSITY = tables::DENSITIES[k];

    for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).RADIUS = 0.0f;
    for (std::size_t k = 0; k < tables::RADII.size(); ++k) ATOM(static_cast<int>(k) + 1).RADIUS = tables::RADII[k];

    // From here slot r holds reference row r, not element r: REF_SYMBOL and REF_Z of slot 33
    // describe deuterium, while its other fields belong to element 33.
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
        // Member pointers let one loop handle all four columns; source is read from the reference
        // row and target is written in the element slot.
        float tables::ReferenceRow::*source;
        float ATOME_MODULE::ELEMENT_RECORD::*target;
        bool absolute;
    };
    static constexpr Column COLUMNS[] = {
        {&tables::ReferenceRow::r_vdw, &ATOME_MODULE::ELEMENT_RECORD::R_VDW, true},
        {&tables::ReferenceRow::r_cov, &ATOME_MODULE::ELEMENT_RECORD::R_COV, false},
        {&tables::ReferenceRow::v_atom, &ATOME_MODULE::ELEMENT_RECORD::V_ATOM, false},
        {&tables::ReferenceRow::weight, &ATOME_MODULE::ELEMENT_RECORD::W_REF, false},
    };
    // REF_VALUE is reused for every column, so the order of COLUMNS decides what it holds at the
    // end.
    for (const Column& c : COLUMNS) {
        for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).REF_VALUE = 0.0f;
        for (int r = 1; r <= rows; ++r) ATOM(r).REF_VALUE = tables::REFERENCE_SET[static_cast<std::size_t>(r - 1)].*c.source;
        // Some van der Waals radii carry a minus sign in the set, and only their size is wanted in
        // the target.
        if (c.absolute)
            for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).REF_VALUE = std::fabs(ATOM(i).REF_VALUE);
        // An element that has no row in the reference set keeps this zero.
        for (int i = 1; i <= ATOM_SLOTS; ++i) ATOM(i).*c.target = 0.0f;
        for (int i = 1; i <= ELEMENTS_WITH_SYMBOL; ++i) {
            for (int r = 1; r <= rows; ++r) {
                if (ATOM(r).REF_Z == i) {
                    ATOM(i).*c.target = ATOM(r).REF_VALUE;
                    break;
                }
            }
        }
        // Taken by row number, because the search by atomic number would stop at hydrogen.
        ATOM(DEUTERIUM_SLOT).*c.target = ATOM(tables::REFERENCE_DEUTERIUM_ROW).REF_VALUE;
    }
}

void SET_PAULING_ELECTRONEGATIVITY() {
    // Writes slots 1 to 108 only and clears nothing; later slots keep what they hold.
    for (std::size_t k = 0; k < tables::ELECTRONEGATIVITIES.size(); ++k)
        ATOM(static_cast<int>(k) + 1).ELECTRONEG = tables::ELECTRONEGATIVITIES[k];
}

}  // namespace ATOMIC_DATA

namespace SHANNON_MODULE {

void SET_SHANNON() {
    // Storage is created once; later calls overwrite the same rows.
    if (!SHANNON.allocated()) SHANNON.create(SHANNON_ROWS);
    for (int i = 1; i <= SHANNON_ROWS; ++i) {
        const tables::ShannonRow& r = tables::ROWS[static_cast<std::size_t>(i - 1)];
        // Each record is replaced whole and owns copies of its texts, so changes to it never reach
        // the constants.
        SHANNON(static_cast<std::size_t>(i)) =
            SHANNON_RECORD{std::string(r.ion), std::string(r.ec), std::string(r.cn), std::string(r.sp), r.cr, r.ir};
    }
}

}  // namespace SHANNON_MODULE
