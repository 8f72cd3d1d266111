// READ_CIF ... CLEAR: the CIF copied without its blank lines, the copy read in its place.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/whole_file.h"

namespace {

// Streams of their own: the CIF readers' unit 61 and the output CIF stay as they are.
constexpr int kInUnit = 62;
constexpr int kCopyUnit = 63;

// The copy beside the file: the last component's first "." becomes "_" ("job.cif" gives
// "job_cif"), and a component without "." gets "_" in front of it.
std::string copy_name(std::string_view name) {
    const std::string n = base::trim(name);
    const std::size_t slash = n.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = n.find('.', start);
    if (dot == std::string::npos) return n.substr(0, start) + "_" + n.substr(start);
    return n.substr(0, dot) + "_" + n.substr(dot + 1);
}

void unable_to_create(const std::string& name) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE("  !! Unable to create " + name + " !!");
    IO_MODULE::WRITE_INFO("");
}

}  // namespace

void CLEAR_FILE(std::string& file_name) {
    const std::string input = base::trim(file_name);
    const std::string copy = copy_name(input);
    if (base::open_unit(kInUnit, input, base::OpenMode::Old) != 0) return;
    CIF_TOOLS::WholeFile out(kCopyUnit, copy);
    if (!out.is_open()) {
        base::close_unit(kInUnit);
        unable_to_create(copy);
        return;
    }
    std::string_view record;
    while (base::read_line_view(kInUnit, record) == 0) {
        const std::string_view line = CIF_TOOLS::cif_line(record);
        if (!base::is_blank(line)) out.write(line);
    }
    base::close_unit(kInUnit);
    // The readers that follow would otherwise be handed a name with no file behind it.
    if (!out.commit()) {
        unable_to_create(copy);
        return;
    }
    file_name = copy;
}
