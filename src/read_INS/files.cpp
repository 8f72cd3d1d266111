// The whole-file writer of the instruction files (see src/read_INS/files.h).
#include "src/read_INS/files.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "base/FileSys.h"
#include "base/Units.h"
#include "src/IO_console.h"

namespace READ_INS_FILES {

namespace {
constexpr int kWriteUnit = 24;
}  // namespace

bool replace_file(const std::string& target, const std::vector<std::string>& lines) {
    std::string prefix(1, '.');
    prefix += base::file_part(target);
    prefix += '.';
    const std::optional<std::string> temp = base::make_temp_file_in(base::folder_part(target), prefix);
    bool ok = temp.has_value() && base::open_unit(kWriteUnit, *temp, base::OpenMode::Replace) == 0;
    for (std::size_t i = 0; ok && i < lines.size(); ++i) {
        // A reader takes one CR before the line end as part of that end: a line whose text
        // itself ends in a CR is ended by CR LF, so that it reads back as it was.
        const std::string& line = lines[i];
        ok = base::write_line(kWriteUnit, !line.empty() && line.back() == '\r' ? line + '\r' : line) == 0;
    }
    if (ok) ok = base::flush_unit(kWriteUnit) == 0;
    base::close_unit(kWriteUnit);
    if (ok) {
        // The unique file is made private; the result must not be.
        std::error_code ec;
        const auto st = std::filesystem::status(target, ec);
        if (!ec && std::filesystem::exists(st)) {
            std::filesystem::permissions(*temp, st.permissions(), ec);
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            std::filesystem::permissions(*temp, static_cast<std::filesystem::perms>(0666 & ~mask), ec);
        }
        ok = base::rename_file(*temp, target);
    }
    if (!ok) {
        if (temp) base::remove_file(*temp);
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("   !! " + target + " can not be created !!");
        IO_MODULE::WRITE_INFO("");
    }
    return ok;
}

}  // namespace READ_INS_FILES
