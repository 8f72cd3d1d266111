/*
 * Reports that the guide is not available, and writes a page's style block, either copied from the
 * configured style sheet or as an empty style element.
 */
#include "src/create_HTML.h"

#include <fstream>
#include <string>

#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"

void CREATE_MIRVANTE_HTML() {
    IO_MODULE::WRITE_INFO("> CREATE_MIRVANTE_HTML is not available yet.");
}

void WRITE_HTML_CSS(int unit, std::string_view kind) {
    (void)kind;
    const std::string css = base::trim(MIRVANTE_MODULE::MIRVANTE.report_css_file);
    if (!css.empty()) {
        if (const auto found = base::resolve_existing(css)) {
            std::ifstream in(*found);
            std::string line;
            while (std::getline(in, line)) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (!line.empty() && (line[0] == '/' || line[0] == '*')) continue;
                base::write_line(unit, line);
            }
            return;
        }
    }
    base::write_line(unit, "<style TYPE='text/css'>");
    base::write_line(unit, "</style>");
}
