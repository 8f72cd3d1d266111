#include "src/space_group.h"

#include "src/IO_console.h"

void SPACE_GROUP_INFO() {
    IO_MODULE::WRITE_INFO("> SPACE_GROUP_INFO is not available yet.");
}
