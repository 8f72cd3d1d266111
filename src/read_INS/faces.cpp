// The crystal-faces file: its cell and the indices and dimension of each face.
#include <array>
#include <string>
#include <string_view>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"

// Reads the already opened INS_UNIT from its current position, handing CELL lines to
// take_cell_line and storing FACE lines in CRYSTAL; file_name serves that call and the closing
// remark, not the reading.
void READ_FACES_FILE(std::string_view file_name) {
    using namespace GLOBAL_VARIABLES;
    constexpr int kMaxFaces = 100;
    CRYSTAL.NB_FACE = 0;
    bool too_many = false;
    std::string READ_LINE;
    while (base::read_line(INS_UNIT, READ_LINE) == 0) {
        const std::string line = base::adjustl(base::cut(READ_LINE, 256));
        if (line.empty() || line.front() == '#') continue;
        // The match is case-sensitive and on four characters: a line starting with "face" is
        // passed over.
        const std::string_view head = std::string_view(line).substr(0, 4);
        // substr(4) throws on a line shorter than four characters, hence the size test.
        const std::string_view rest = line.size() > 4 ? std::string_view(line).substr(4) : std::string_view();
        if (head == "CELL") {
            take_cell_line(line, file_name);
        } else if (head == "FACE") {
            if (CRYSTAL.NB_FACE == 0 && !too_many) IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("     " + base::trim(line));
            std::array<int, 3> hkl{};
            float dim = 0.0f;
            IER = base::read_free(rest, hkl[0], hkl[1], hkl[2], dim);
            // A line that fails to read has already been echoed, but takes no slot.
            if (IER != 0) continue;
            // The arrays hold 100 faces: the first 100 readable lines are kept.
            if (CRYSTAL.NB_FACE == kMaxFaces) {
                // Reading goes on past the limit, so a later CELL line still counts and the remark
                // comes once.
                too_many = true;
                continue;
            }
            // Raised before storing, as the arrays count from 1.
            ++CRYSTAL.NB_FACE;
            CRYSTAL.FACE_INDEX(CRYSTAL.NB_FACE) = hkl;
            CRYSTAL.FACE_DISTANCE(CRYSTAL.NB_FACE) = dim;
        }
    }
    if (too_many) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REMARK("  !! More than 100 faces in " + std::string(base::trim(file_name)) +
                              ": the others are ignored !!");
        IO_MODULE::WRITE_INFO("");
    }
}
