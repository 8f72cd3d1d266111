#include "src/transf.h"

#include "src/IO_console.h"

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
