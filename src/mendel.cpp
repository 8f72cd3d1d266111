/*
 * Looks up a species text among the element symbols of the shared ATOM table and reports a plain
 * yes or no; the listing commands here each print one information line. The lookup only reads the
 * table, so the symbols must be filled before it is called.
 */
#include "src/mendel.h"

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"

void WRITE_ATOMIC_FEATURES() {
    IO_MODULE::WRITE_INFO("> WRITE_ATOMIC_FEATURES is not available yet.");
}

void WRITE_DATA(std::string_view kind) {
    IO_MODULE::WRITE_INFO("> WRITE_DATA(" + std::string(kind) + ") is not available yet.");
}

void VERIF_ATOMIC_SPECIES(std::string_view species, bool& found) {
    using namespace ATOME_MODULE;
    constexpr int NOBELIUM_SLOT = 102;
    found = false;
    const std::string wanted = base::trim(base::to_upper(base::cut(species, 8)));
    // Without this return a blank species could match a slot whose symbol is blank.
    if (wanted.empty()) return;
    for (int i = 1; i <= ATOM_SLOTS; ++i) {
        if (i == NOBELIUM_SLOT) continue;
        if (base::equal_trim(ATOM(i).SYMBOL, wanted)) {
            found = true;
            return;
        }
    }
}

void WRITE_SHANNON_LINES() {
    IO_MODULE::WRITE_INFO("> WRITE_SHANNON_LINES is not available yet.");
}

void WRITE_MAG_LINES() {
    IO_MODULE::WRITE_INFO("> WRITE_MAG_LINES is not available yet.");
}
