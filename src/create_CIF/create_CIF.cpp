#include "src/create_CIF.h"

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"

void WRITE_CIF(int unit, std::string_view text) { base::write_line(unit, base::trim_view(text)); }

void CREATE_ACE_FROM_CIF() {
    IO_MODULE::WRITE_INFO("> CREATE_ACE_FROM_CIF is not available yet.");
}

void CREATE_CEL_FROM_CIF() {
    IO_MODULE::WRITE_INFO("> CREATE_CEL_FROM_CIF is not available yet.");
}

void CREATE_CIF_FROM_STRUCT() {
    IO_MODULE::WRITE_INFO("> CREATE_CIF_FROM_STRUCT is not available yet.");
}

void CREATE_PAT_PRF() {
    IO_MODULE::WRITE_INFO("> CREATE_PAT_PRF is not available yet.");
}
