/*
 * Sends one fixed notice to IO_MODULE::WRITE_INFO, whatever text or part code is passed.
 */
#include "src/mirvante_main_banners.h"

#include "src/IO_console.h"

void WRITE_MIRVANTE_TEXT(std::string_view, std::string_view) {
    IO_MODULE::WRITE_INFO("> WRITE_MIRVANTE_TEXT is not available yet.");
}
