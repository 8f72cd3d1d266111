#include "src/transf.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"

void REMOVE_ESD(std::string& CELL_LINE) {
    for (;;) {
        const std::size_t open = CELL_LINE.find('(');
        const std::size_t close = CELL_LINE.find(')');
        if (close != std::string::npos && (open == std::string::npos || close < open)) {
            // A stray ")" before any "(" goes alone; cutting from it would never end.
            CELL_LINE.erase(close, 1);
            continue;
        }
        if (open == std::string::npos || close == std::string::npos) return;
        CELL_LINE.erase(open, close - open + 1);
    }
}

void GET_CELL_PARAM_FROM_LINE(std::string_view TEXT_LINE, std::string_view INPUT_STRING, std::array<float, 6>& CELL_ARRAY,
                              bool& OK) {
    const bool cell = INPUT_STRING.substr(0, 4) == "CELL";
    std::string CELL_LINE = base::trim(base::cut(TEXT_LINE, 256));
    GLOBAL_VARIABLES::IER = 0;
    REMOVE_ESD(CELL_LINE);
    int NB_ARG = 0;
    MACROS_MODULE::GET_NB_COL(CELL_LINE, NB_ARG);
    const auto refuse = [&] {
        IO_MODULE::REFUSE(cell ? "  !! Wrong input cell parameters !!" : "  !! Wrong input ESD cell parameters !!");
        IO_MODULE::WRITE_INFO("");
        OK = false;
    };
    if (NB_ARG != 1 && NB_ARG != 2 && NB_ARG != 3 && NB_ARG != 6) {
        refuse();
        return;
    }
    // Every value must read: a field that is no number, or too few values, refuses the line
    // as a wrong count does, so that no value of an earlier line is taken for a typed one.
    std::array<float, 6> read{};
    base::FreeReader reader(CELL_LINE);
    for (int i = 0; i < NB_ARG; ++i) {
        float v = NAN;
        int status = reader.read(v);
        if (status == 0 && (reader.ended_by_slash() || !std::isfinite(v))) status = 1;
        if (status != 0) {
            GLOBAL_VARIABLES::IER = status;
            refuse();
            return;
        }
        read[static_cast<std::size_t>(i)] = v;
    }
    std::array<float, 6> v = CELL_ARRAY;
    switch (NB_ARG) {
        case 1: v[0] = v[1] = v[2] = read[0]; break;
        case 2: v[0] = v[1] = read[0]; v[2] = read[1]; break;
        case 3: v[0] = read[0]; v[1] = read[1]; v[2] = read[2]; break;
        default: v = read; break;
    }
    if (NB_ARG != 6) v[3] = v[4] = v[5] = cell ? 90.0f : 0.0f;
    CELL_ARRAY = v;
    OK = true;
}
