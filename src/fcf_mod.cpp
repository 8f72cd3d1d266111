/*
 * Builds the missing-file message in the shared MESSAGE_TEXT, cut to 512 characters, and prints it
 * before base::stop_on_failure, after which nothing more would be written.
 */
#include "src/fcf_mod.h"

#include <string>

#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"

void STOP_PROGRAM(std::string_view file_name) {
    using GLOBAL_VARIABLES::MESSAGE_TEXT;
    IO_MODULE::WRITE_INFO("");
    MESSAGE_TEXT = base::cut(
        "  !! " + std::string(base::trim_view(file_name)) + " does not exist." + " Program is stopped !!",
        512);
    IO_MODULE::WRITE_INFO(base::trim_view(MESSAGE_TEXT));
    IO_MODULE::WRITE_INFO("");
    base::stop_on_failure();
}
