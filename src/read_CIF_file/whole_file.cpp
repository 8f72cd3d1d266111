// A text file written whole beside its target and renamed over it at the end.
#include "src/read_CIF_file/whole_file.h"

#include <sys/stat.h>

#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"

namespace CIF_TOOLS {

WholeFile::WholeFile(int unit, std::string target) : unit_(unit), target_(std::move(target)) {
    temp_ = base::make_temp_file_in(base::folder_part(target_), "." + base::file_part(target_) + ".");
    if (!temp_) return;
    open_ = base::open_unit(unit_, *temp_, base::OpenMode::Replace) == 0;
    if (!open_) discard();
}

WholeFile::~WholeFile() { discard(); }

void WholeFile::write(std::string_view line) {
    if (open_ && base::write_line(unit_, base::trim_view(line)) != 0) failed_ = true;
}

bool WholeFile::commit() {
    if (!open_) return false;
    const bool flushed = base::flush_unit(unit_) == 0 && !failed_;
    base::close_unit(unit_);
    open_ = false;
    if (flushed) {
        // The file is an ordinary one of the user's, not a private 0600 scratch file.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(temp_->c_str(), 0666 & ~mask);
        if (base::rename_file(*temp_, target_)) {
            temp_.reset();
            return true;
        }
    }
    discard();
    return false;
}

void WholeFile::discard() {
    if (open_) base::close_unit(unit_);
    open_ = false;
    if (temp_) base::remove_file(*temp_);
    temp_.reset();
}

std::string with_cif_extension(std::string_view name) {
    std::string n = base::trim(name);
    if (base::file_part(n).find('.') == std::string::npos) n += ".cif";
    return n;
}

}  // namespace CIF_TOOLS
