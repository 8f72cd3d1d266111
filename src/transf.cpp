/*
 * Turns a typed line into six cell values or their uncertainties; the other functions print a
 * one-line notice and change no model data. The parser strips parenthesised uncertainties, counts
 * the columns, reads them into a local array and expands short forms to six values. The caller's
 * array is written only after everything has been read, and the outcome goes both to the OK
 * argument and to the shared IER.
 */
#include "src/transf.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"

void FIND_NEW_GROUP() {
    IO_MODULE::WRITE_INFO("> FIND_NEW_GROUP is not available yet.");
}

void TRANSF_TRICLINIC() {
    IO_MODULE::WRITE_INFO("> TRANSF_TRICLINIC is not available yet.");
}

void TRANSF_MONOCLINIC() {
    IO_MODULE::WRITE_INFO("> TRANSF_MONOCLINIC is not available yet.");
}

void TRANSF_RHOMB_TO_HEX() {
    IO_MODULE::WRITE_INFO("> TRANSF_RHOMB_TO_HEX is not available yet.");
}

void TRANSF_HEX_TO_RHOMB() {
    IO_MODULE::WRITE_INFO("> TRANSF_HEX_TO_RHOMB is not available yet.");
}

void PERMUTATION_ABC() {
    IO_MODULE::WRITE_INFO("> PERMUTATION_ABC is not available yet.");
}

void TWIN_HEXA() {
    IO_MODULE::WRITE_INFO("> TWIN_HEXA is not available yet.");
}

void TWIN_PSEUDO_HEXA() {
    IO_MODULE::WRITE_INFO("> TWIN_PSEUDO_HEXA is not available yet.");
}

void TWIN_OBVERSE_REVERSE() {
    IO_MODULE::WRITE_INFO("> TWIN_OBVERSE_REVERSE is not available yet.");
}

void WRITE_LIST_MATRICE() {
    IO_MODULE::WRITE_INFO("> WRITE_LIST_MATRICE is not available yet.");
}

void WRITE_LIST_MATRICE_USER() {
    IO_MODULE::WRITE_INFO("> WRITE_LIST_MATRICE_USER is not available yet.");
}

void WRITE_MATRICE() {
    IO_MODULE::WRITE_INFO("> WRITE_MATRICE is not available yet.");
}

void TRANSF_CELL_PARAMETERS() {
    IO_MODULE::WRITE_INFO("> TRANSF_CELL_PARAMETERS is not available yet.");
}

void TRANSF_HKL() {
    IO_MODULE::WRITE_INFO("> TRANSF_HKL is not available yet.");
}

void TRANSF_COORD() {
    IO_MODULE::WRITE_INFO("> TRANSF_COORD is not available yet.");
}

void TRANSF_HKL_FILE() {
    IO_MODULE::WRITE_INFO("> TRANSF_HKL_FILE is not available yet.");
}

void TRANSL_COORD() {
    IO_MODULE::WRITE_INFO("> TRANSL_COORD is not available yet.");
}

void INSIDE_UNIT_CELL() {
    IO_MODULE::WRITE_INFO("> INSIDE_UNIT_CELL is not available yet.");
}

// KIND selects the wording of the error message and the default angles; the parsing itself is the
// same for both kinds.
void GET_CELL_PARAM_FROM_LINE(std::string_view LINE, std::string_view KIND, std::array<float, 6>& VALUES, bool& OK) {
    const bool cell = base::starts_with(KIND, "CELL");
    // The numbers without the uncertainties written behind them in parentheses.
    std::string work;
    const std::string line = base::cut(LINE, 256);
    for (std::size_t k = 0; k < line.size(); ++k) {
        // Nothing replaces the removed group, so "10.234(5) 90" becomes "10.234 90", while digits
        // directly behind a closing parenthesis would join the number before it.
        if (line[k] == '(') {
            const std::size_t close = line.find(')', k);
            // An unclosed parenthesis drops the rest of the line: "5.1 6.2(3" is read as two
            // values.
            if (close == std::string::npos) break;
            // Continuing from the closing parenthesis lets the loop increment step past it.
            k = close;
            continue;
        }
        work += line[k];
    }
    int count = 0;
    MACROS_MODULE::GET_NB_COL(work, count);
    std::array<float, 6> read{};
    // Starting at 1 makes a refused count, such as 0, 4 or 5, fail without any read, and IER then
    // holds 1.
    int status = 1;
    if (count == 1 || count == 2 || count == 3 || count == 6) {
        base::FreeReader reader(work);
        for (int i = 0; i < count; ++i) {
            // A fresh NaN for each item means that one left unassigned by the reader fails the
            // finite test below.
            float v = NAN;
            status = reader.read(v);
            // A null item, a "/" or a value out of range leaves the set incomplete.
            if (status == 0 && (reader.ended_by_slash() || !std::isfinite(v))) status = 1;
            if (status != 0) break;
            read[static_cast<std::size_t>(i)] = v;
        }
    }
    // IER is set on success as well, so a status from an earlier command does not linger.
    GLOBAL_VARIABLES::IER = status;
    if (status != 0) {
        IO_MODULE::WRITE_INFO(cell ? "  !! Wrong input cell parameters !!" : "  !! Wrong input ESD cell parameters !!");
        IO_MODULE::WRITE_INFO("");
        OK = false;
        return;
    }
    std::array<float, 6> v = VALUES;
    // Shorter input repeats edges: "5.4 12.1" gives a = b = 5.4 and c = 12.1. The default branch
    // is reached only with six values, as other counts have already been refused.
    switch (count) {
        case 1: v[0] = v[1] = v[2] = read[0]; break;
        case 2: v[0] = v[1] = read[0]; v[2] = read[1]; break;
        case 3: v[0] = read[0]; v[1] = read[1]; v[2] = read[2]; break;
        default: v = read; break;
    }
    // Angles not typed become 90 for a cell, and 0 for uncertainties, where a right angle is taken
    // as exact.
    if (count != 6) v[3] = v[4] = v[5] = cell ? 90.0f : 0.0f;
    // This is the only write to the caller's array, so a failed line leaves the previous values
    // whole.
    VALUES = v;
    OK = true;
}

void TRANSF_FACES() {
    IO_MODULE::WRITE_INFO("> TRANSF_FACES is not available yet.");
}

void REDUCE_CELL() {
    IO_MODULE::WRITE_INFO("> REDUCE_CELL is not available yet.");
}

void GET_TRANSFORMATION_MATRIX() {
    IO_MODULE::WRITE_INFO("> GET_TRANSFORMATION_MATRIX is not available yet.");
}

void CREATE_HKLF5_FILE() {
    IO_MODULE::WRITE_INFO("> CREATE_HKLF5_FILE is not available yet.");
}

void DIFFRACTOMETER_GEOMETRY(std::string_view, MATH_MODULE::OneBased<float, 3>&) {
    IO_MODULE::WRITE_INFO("> DIFFRACTOMETER_GEOMETRY is not available yet.");
}
