/*
 * Every function here only reports: it sends one line with its own name to WRITE_INFO and returns,
 * with no file written, no model state touched and no status for the caller.
 */
#include "src/create_CFL.h"

#include <string>

#include "src/IO_console.h"

namespace {

// Until the writers are built, their line names the input they were given.
void not_available_with_input(std::string_view name, std::string_view file_name, std::string_view extension) {
    // The views are copied into strings because std::string has no operator+ for a string_view
    // before C++26. Quotes keep an empty argument visible: CREATE_PCR_FILE("a.cif", "") gives >
    // CREATE_PCR_FILE("a.cif", "") is not available yet.
    IO_MODULE::WRITE_INFO("> " + std::string(name) + "(\"" + std::string(file_name) + "\", \"" + std::string(extension) +
                          "\") is not available yet.");
}

}  // namespace

// The name is a literal, so renaming the function means changing it here too.
void CREATE_CFL_FILE(std::string_view file_name, std::string_view extension) {
    not_available_with_input("CREATE_CFL_FILE", file_name, extension);
}

void CREATE_PCR_FILE(std::string_view file_name, std::string_view extension) {
    not_available_with_input("CREATE_PCR_FILE", file_name, extension);
}

void CREATE_INS_FILE(std::string_view file_name, std::string_view extension) {
    not_available_with_input("CREATE_INS_FILE", file_name, extension);
}

void CREATE_FST_FILE(std::string_view file_name, std::string_view extension) {
    not_available_with_input("CREATE_FST_FILE", file_name, extension);
}

void CREATE_INS_FILE_P1(std::string_view file_name, std::string_view extension) {
    not_available_with_input("CREATE_INS_FILE_P1", file_name, extension);
}

void CREATE_TIDY_FILE(std::string_view file_name, std::string_view extension) {
    not_available_with_input("CREATE_TIDY_FILE", file_name, extension);
}

// Without arguments to show, the message is a fixed text and bypasses the helper.
void CREATE_SOLVE_INPUT_FILES() {
    IO_MODULE::WRITE_INFO("> CREATE_SOLVE_INPUT_FILES is not available yet.");
}

void CREATE_P4P_FILE() {
    IO_MODULE::WRITE_INFO("> CREATE_P4P_FILE is not available yet.");
}

void CREATE_SIR_FILE() {
    IO_MODULE::WRITE_INFO("> CREATE_SIR_FILE is not available yet.");
}
