#include "src/mirvante_main/banners.h"

#include <array>
#include <string>
#include <utility>

#include "base/Text.h"
#include "src/text_mod.h"
#include "src/IO_console.h"

namespace {

const std::string& dotted_line() {
    static const std::string line = std::string(4, ' ') + std::string(65, '.');
    return line;
}

void framed_line(std::string_view text) { TEXT_MODULE::CENTER_TXT_LINE(base::trim(text), "."); }

}  // namespace

void WRITE_MIRVANTE_TEXT(std::string_view text, std::string_view INPUT_CAR) {
    const std::string_view code = base::trim_view(INPUT_CAR);
    if (code == "0") {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(dotted_line());
        framed_line("");
        framed_line(text);
        IO_MODULE::WRITE_INFO(dotted_line());
        IO_MODULE::WRITE_INFO("");
    } else if (code == "1") {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(dotted_line());
        framed_line("");
        framed_line(text);
    } else if (code == "2") {
        framed_line(text);
    } else if (code == "3") {
        framed_line(text);
        IO_MODULE::WRITE_INFO(dotted_line());
        IO_MODULE::WRITE_INFO("");
    }
}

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
