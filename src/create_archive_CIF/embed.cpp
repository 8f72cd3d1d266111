// The companion files of the refinement (.res, .hkl, .fab, .fcf) embedded in the archive.
#include <string>
#include <string_view>

#include "base/FileSys.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_CIF.h"
#include "src/create_archive_CIF.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/mirvante_mod.h"

namespace {

using namespace GLOBAL_VARIABLES;

constexpr int EMBEDDED_UNIT = 22;

// An embedded .res file held an ABIN instruction: a missing companion file is then told.
bool res_held_abin = false;

void out(std::string_view text) { ARCHIVE_BUILDER::write_archive_line(text); }

std::string checksum_of(std::string_view extension) {
    if (extension == "res") return base::strip(CIF_PARAMETER.shelx_res_checksum);
    if (extension == "hkl") return base::strip(CIF_PARAMETER.shelx_hkl_checksum);
    if (extension == "fab") return base::strip(CIF_PARAMETER.shelx_fab_checksum);
    return "?";
}

}  // namespace

void INCLUDE_FILE_INTO_CIF(std::string_view extension) {
    const std::string refinement = base::trim(INPUT_CIF_FILE(1));
    // The companion of "job.cif" is "job.res": the extension of the last path component is
    // replaced, so that a folder with a "." in its name does not cut the name.
    if (base::extension(refinement).empty()) return;
    const std::string name = base::strip_extension(refinement) + "." + std::string(extension);
    if (extension == "res") res_held_abin = false;

    if (!base::file_exists(name)) {
        if (extension == "res") {
            IO_MODULE::WRITE_INFO("  ... Include " + name + " SHELXL file: file does not exist !");
            IO_MODULE::WRITE_INFO("  ... Program will be stopped !");
            base::stop_program();
        }
        if (res_held_abin) IO_MODULE::WRITE_INFO("  ... Include " + name + " SHELXL file: file does not exist !");
        return;
    }
    base::close_unit(EMBEDDED_UNIT);
    if (base::open_unit(EMBEDDED_UNIT, name, base::OpenMode::Old) != 0) {
        IO_MODULE::WRITE_INFO("  ... Include " + name + " SHELXL file: file cannot be read !");
        return;
    }
    IO_MODULE::WRITE_INFO("  ... Include " + name + " SHELXL file: ok");
    const bool fcf = extension == "fcf";
    const std::string dots(79, '.');
    out("");
    out("#" + dots);
    out("# ." + std::string(extension) + " SHELXL file: " + name);
    out("#" + dots);
    out("");
    if (!fcf) {
        out("_shelx_" + std::string(extension) + "_file");
        out(";");
    }

    std::string_view line;
    bool field_closed = false;
    int fab_separators = 0;
    // The .fcf reflections begin on the second line after its multiplier item.
    int fcf_skip = -1;
    while (base::read_line_view(EMBEDDED_UNIT, line) == 0) {
        const std::string_view text = base::trim_view(line);
        if (fcf) {
            if (fcf_skip < 0) {
                if (text.find("_shelx_F_squared_multiplier") != std::string_view::npos) fcf_skip = 1;
                continue;
            }
            if (fcf_skip > 0) {
                --fcf_skip;
                continue;
            }
            out(text);
            continue;
        }
        if (extension == "fab" && !text.empty() && text.front() == ';') {
            out(")");
            if (++fab_separators == 2) {
                out(";");
                field_closed = true;
            }
            continue;
        }
        if (extension == "res" && base::starts_with(base::to_upper(text.substr(0, 4)), "ABIN")) res_held_abin = true;
        // A line of the file that begins with ";" would end the text field early.
        out(cif_text_line(text));
    }
    base::close_unit(EMBEDDED_UNIT);

    if (!fcf) {
        if (!field_closed) out(";");
        const std::string checksum = checksum_of(extension);
        if (!checksum.empty() && checksum.front() != '?') {
            out("");
            out("_shelx_" + std::string(extension) + "_checksum              " + checksum);
            out("");
        }
    }
    out("# ............... End of ." + std::string(extension) + " file " + std::string(43, '.') + " #");
    out(CIF_SEP_LINE);
}
