#include "src/mendel.h"

#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"

void WRITE_ATOMIC_FEATURES() {
    IO_MODULE::WRITE_INFO("> WRITE_ATOMIC_FEATURES is not available yet.");
}

void VERIF_ATOMIC_SPECIES(std::string_view species, bool& found) {
    using namespace ATOME_MODULE;
    constexpr int NOBELIUM_SLOT = 102;
    found = false;
    const std::string wanted = base::trim(base::to_upper(base::cut(species, 8)));
    if (wanted.empty()) return;
    for (int i = 1; i <= ATOM_SLOTS; ++i) {
        if (i == NOBELIUM_SLOT) continue;
        if (base::equal_trim(ATOM(i).SYMBOL, wanted)) {
            found = true;
            return;
        }
    }
}

void VERIF_ATOMIC_SYMBOL(std::string_view text, std::string& SYMB_CAR, bool& found) {
    using namespace ATOME_MODULE;
    SYMB_CAR = base::trim(base::cut(text, 4));
    found = false;
    const std::string wanted = base::to_upper(SYMB_CAR);
    // The slots without an element hold a blank symbol: a blank text is no element.
    if (base::is_blank(wanted)) return;
    for (int i = 1; i <= ATOM_SLOTS; ++i) {
        if (base::equal_trim(ATOM(i).SYMBOL, wanted)) {
            found = true;
            return;
        }
    }
}

void VERIF_ATOMIC_NUMBER(std::string& text, int& ATOM_NUMBER, bool& found) {
    using namespace ATOME_MODULE;
    constexpr int LAST_BY_NUMBER = 98;
    constexpr int DEUTERIUM = 201;
    found = false;
    int number = 0;
    GLOBAL_VARIABLES::IER = base::read_free(text, number);
    if (GLOBAL_VARIABLES::IER != 0) return;
    ATOM_NUMBER = number;
    if (number <= 0) return;
    if (number == DEUTERIUM) {
        text = "D";
        found = true;
    } else if (number > LAST_BY_NUMBER) {
        ATOM_NUMBER = -999;
    } else {
        text = base::trim(ATOM(number).SYMBOL);
        found = true;
    }
}

void WRITE_SHANNON_LINES() {
    IO_MODULE::WRITE_INFO("> WRITE_SHANNON_LINES is not available yet.");
}

void WRITE_MAG_LINES() {
    IO_MODULE::WRITE_INFO("> WRITE_MAG_LINES is not available yet.");
}
