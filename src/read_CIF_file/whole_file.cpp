// A text file written whole beside its target and renamed over it at the end.
#include "src/read_CIF_file/whole_file.h"

#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"

namespace CIF_TOOLS {

// A failed open does not throw: status_ keeps the cause and open_ stays false, which turns later
// writes into no-ops and makes commit() return false.
WholeFile::WholeFile(int unit, std::string target) : unit_(unit), target_(std::move(target)) {
    status_ = base::open_unit(unit_, target_, base::OpenMode::Whole);
    open_ = status_ == 0;
}

WholeFile::~WholeFile() { discard(); }

void WholeFile::write(std::string_view line) {
    if (open_) base::write_line(unit_, base::trim_view(line));
}

void WholeFile::write_as_is(std::string_view line) {
    if (open_) base::write_line(unit_, line);
}

bool WholeFile::commit() {
    if (!open_) return false;
    // Cleared before the close so that the destructor's discard() does nothing to a unit already
    // closed, even when the close fails.
    open_ = false;
    status_ = base::close_unit(unit_);
    return status_ == 0;
}

void WholeFile::discard() {
    if (open_) base::discard_unit(unit_);
    open_ = false;
}

std::string with_cif_extension(std::string_view name) {
    std::string n = base::trim(name);
    // Only the last component counts: "run.1/data" becomes "run.1/data.cif", while "data.txt"
    // stays as it is.
    if (base::file_part(n).find('.') == std::string::npos) n += ".cif";
    return n;
}

}  // namespace CIF_TOOLS
