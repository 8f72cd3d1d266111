#include "src/mirvante_main/banners.h"

#include <array>
#include <string>
#include <utility>

void GET_SP_FROM_SYSTEM(std::string_view system, std::string& SYMBOL) {
    // Each symbol is the primitive centrosymmetric group of the system's lowest Laue class;
    // for the trigonal system that is P -3.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> SYSTEMS = {{
        {"triclinic", "P -1"},
        {"monoclinic", "P 2/m"},
        {"orthorhombic", "P m m m"},
        {"tetragonal", "P 4/m"},
        {"trigonal", "P -3"},
        {"hexagonal", "P 6/m"},
        {"cubic", "P m-3"},
    }};
    for (const auto& [name, symbol] : SYSTEMS) {
        if (system.substr(0, name.size()) == name) {
            SYMBOL = std::string(symbol);
            return;
        }
    }
}
