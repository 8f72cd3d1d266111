/*
 * Answers each call with a single line saying that the routine is not available yet,
 * CREATE_CENTRIC_SG also echoing the Laue text it was given, without computing anything.
 */
#include "src/mirvante_lsg_zanf.h"

#include "src/IO_console.h"

void LIST_SPACE_GROUPS() {
    IO_MODULE::WRITE_INFO("> LIST_SPACE_GROUPS is not available yet.");
}

void STAR_K_ZANF() {
    IO_MODULE::WRITE_INFO("> STAR_K_ZANF is not available yet.");
}

void STAR_K_VQ() {
    IO_MODULE::WRITE_INFO("> STAR_K_VQ is not available yet.");
}

void LIST_LAUE_CLASS() {
    IO_MODULE::WRITE_INFO("> LIST_LAUE_CLASS is not available yet.");
}

void CREATE_CENTRIC_SG(std::string_view laue_class) {
    IO_MODULE::WRITE_INFO("> CREATE_CENTRIC_SG(" + std::string(laue_class) + ") is not available yet.");
}
