/*
 * Each routine here writes one message line and leaves the group data untouched.
 */
#include "src/space_group.h"

#include "src/IO_console.h"

void SPACE_GROUP_INFO() {
    IO_MODULE::WRITE_INFO("> SPACE_GROUP_INFO is not available yet.");
}

void GET_SITE_INFO(std::string_view) {
    IO_MODULE::WRITE_INFO("> GET_SITE_INFO is not available yet.");
}
