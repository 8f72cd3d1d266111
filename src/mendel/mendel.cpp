/*
 * These functions decide whether a typed text names an element, by atomic number or by symbol, and
 * format symbols for display. A label is tried as a number first; if that fails, its charge is
 * stripped and the rest is searched as a symbol. They print nothing: the outcome goes back through
 * the found flag and the rewritten text.
 */
#include "src/mendel.h"

#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"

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
    // Set before the search, so a caller can still name the text when it is not found.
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
    // Tested before the upper limit, which would otherwise refuse 201.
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

void VERIF2_ATOMIC_SYMBOL(std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (c != '+' && c != '-' && !(c >= '1' && c <= '9')) kept += c;
    // The blanks restore the original length: Fe3+ becomes Fe and two blanks. The digit 0 is not
    // removed.
    kept.resize(text.size(), ' ');
    text = std::move(kept);
}

std::string SYMBOL_TO_WRITE(std::string_view symbol) {
    constexpr std::size_t WIDTH = 4;
    std::string ws;
    const std::size_t n = static_cast<std::size_t>(base::len_trim(symbol));
    if (n > 0) {
        ws += base::upper(symbol[0]);
        ws += base::to_lower(symbol.substr(1, n - 1));
    }
    return base::pad(base::cut(ws, WIDTH), WIDTH);
}
