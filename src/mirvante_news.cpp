#include "src/mirvante_news.h"

#include "src/IO_console.h"

void WRITE_MIRVANTE_NEWS(std::string_view) {
    IO_MODULE::WRITE_INFO("> WRITE_MIRVANTE_NEWS is not available yet.");
}
