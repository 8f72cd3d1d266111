// The whole-file writing of the structure writers (declared in src/macros.h).
#include <string>
#include <string_view>

#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"

namespace CREATE_CFL_MODULE {

namespace {

// The unit the writers write their files on.
constexpr int kFileUnit = 4;

}  // namespace

int replace_whole_file(const std::string& name, std::string_view text, int unit) {
    int status = base::open_unit(unit, name, base::OpenMode::Whole);
    if (status == 0) status = base::close_or_discard(unit, base::write_line(unit, text));
    return status;
}

bool write_whole_file(const std::string& name, std::string_view text) {
    // No writer writes over the file the structure or the reflections came from.
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(name)) return false;
    base::close_unit(kFileUnit);
    const int status = replace_whole_file(name, text, kFileUnit);
    if (status != 0) IO_MODULE::REFUSE_FRAMED("  !! " + name + " can not be written (" + base::status_text(status) + ") !!");
    return status == 0;
}

}  // namespace CREATE_CFL_MODULE
