// The whole-file writer of the instruction files (see src/read_INS/files.h).
#include "src/read_INS/files.h"

#include "base/Units.h"
#include "src/IO_console.h"

namespace READ_INS_FILES {

namespace {
constexpr int kWriteUnit = 24;
}  // namespace

bool replace_file(const std::string& target, const std::vector<std::string>& lines) {
    // Written whole: the earlier file and its mode stay until the new one is complete.
    int status = base::open_unit(kWriteUnit, target, base::OpenMode::Whole);
    for (std::size_t i = 0; status == 0 && i < lines.size(); ++i) {
        // A reader takes one CR before the line end as part of that end: a line whose text
        // itself ends in a CR is ended by CR LF, so that it reads back as it was.
        const std::string& line = lines[i];
        status = base::write_line(kWriteUnit, !line.empty() && line.back() == '\r' ? line + '\r' : line);
    }
    status = base::close_or_discard(kWriteUnit, status);
    if (status != 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("   !! " + target + " can not be created !!");
        IO_MODULE::WRITE_INFO("");
    }
    return status == 0;
}

}  // namespace READ_INS_FILES
