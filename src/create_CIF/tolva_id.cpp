// The laboratory's sample identifier ("yy-nnnn", drawn from the installation's counter file),
// the institute's team codes and the staff list.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_CIF.h"
#include "src/mirvante_build_settings.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_mod.h"

using namespace GLOBAL_VARIABLES;

namespace {

constexpr std::size_t ID_LENGTH = 256;
constexpr int LAST_NUMBER = 9999;

// The first line of a text without its line end.
std::string first_line_of(const std::string& content) {
    std::string line = content.substr(0, content.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return base::trim(base::cut(line, ID_LENGTH));
}

// The counter file held open and locked from its reading to its rewriting, so that two runs
// drawing at the same moment never give out the same number.
class LockedCounter {
public:
    explicit LockedCounter(const std::string& path) {
        // A run that rewrote the counter replaced the file: lock the file the name now holds.
        for (int attempt = 0; attempt < 100; ++attempt) {
            fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd_ < 0) return;
            if (::flock(fd_, LOCK_EX) != 0) {
                close();
                return;
            }
            struct stat held{}, named{};
            if (::fstat(fd_, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
                held.st_dev == named.st_dev)
                return;
            close();
        }
    }
    ~LockedCounter() { close(); }
    LockedCounter(const LockedCounter&) = delete;
    LockedCounter& operator=(const LockedCounter&) = delete;

    bool is_open() const { return fd_ >= 0; }
    // The whole content (the file is small); false on a read error.
    bool read(std::string& content) const {
        content.clear();
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n < 0) return false;
            if (n == 0) return true;
            content.append(buffer, static_cast<std::size_t>(n));
            if (content.size() > 65536) return true;
        }
    }

private:
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
};

// Writes the line as the only content of the target, which it replaces only complete (every
// write, the flush, the close and the rename checked); false, the earlier file as it was and
// nothing left behind, on any failure.
bool write_by_rename(const std::string& target, const std::string& line) {
    constexpr int ID_UNIT = 22;
    int status = base::open_unit(ID_UNIT, target, base::OpenMode::Whole);
    if (status == 0) status = base::write_line(ID_UNIT, line);
    return base::close_or_discard(ID_UNIT, status) == 0;
}

void cannot_be_written(const std::string& path) { IO_MODULE::REFUSE_FRAMED("  >>> " + path + " cannot be written !!"); }

void wrong_format(const std::string& path) { IO_MODULE::REMARK_FRAMED("  >>> " + path + " has a wrong format !!"); }

// An integer that a text gives whole (free format, one item).
bool whole_integer(std::string_view text, int& value) {
    base::FreeReader reader(text, base::FreeReader::InPlace{});
    int v = 0;
    if (reader.read(v) != 0 || reader.ended_by_slash()) return false;
    std::string more;
    if (reader.read(more) == 0 && !reader.ended_by_slash()) return false;
    value = v;
    return true;
}

}  // namespace

void GET_TOLVA_ID(std::string& tolva_id) {
    const std::string date_exp = base::substr(tolva_id, 1, 2);
    const std::string sample_file = "../TOLVA_ID";
    if (const std::optional<std::string> found = base::resolve_existing(sample_file);
        found && base::file_exists(*found)) {
        std::ifstream in(*found, std::ios::binary);
        std::string line;
        if (std::getline(in, line)) tolva_id = first_line_of(line);
        return;
    }
    const std::string named_counter = base::trim(MIRVANTE_MODULE::MIRVANTE.folder) + "/TOLVA_ID";
    const std::optional<std::string> counter_path = base::resolve_existing(named_counter);
    if (!counter_path || !base::file_exists(*counter_path)) return;
    const std::string& counter = *counter_path;

    LockedCounter lock(counter);
    std::string content;
    if (!lock.is_open() || !lock.read(content)) {
        cannot_be_written(counter);
        return;
    }
    const std::string line = first_line_of(content);
    const std::size_t hyphen = line.find('-');
    if (line.empty()) {
        wrong_format(counter);
        return;
    }
    if (hyphen == std::string::npos) {
        wrong_format(counter);
        tolva_id = line;
        return;
    }
    int year = 0;
    int number = 0;
    if (!whole_integer(std::string_view(line).substr(0, hyphen), year) ||
        !whole_integer(std::string_view(line).substr(hyphen + 1), number) || year < 0 || year > 99 || number < 0) {
        wrong_format(counter);
        tolva_id = line;
        return;
    }
    if (base::substr(line, 1, 2) == date_exp) {
        if (number >= LAST_NUMBER) {
            IO_MODULE::REMARK_FRAMED("  >>> " + counter + ": number 9999 reached for year " + date_exp + " !!");
            return;
        }
        ++number;
    } else {
        // A new year: its first number.
        const std::string date = base::trim(EXPERIMENT.EXPERIMENT_DATE);
        const std::string yy = date.size() >= 2 ? date.substr(date.size() - 2) : std::string();
        if (yy.size() != 2 || !std::isdigit(static_cast<unsigned char>(yy[0])) ||
            !std::isdigit(static_cast<unsigned char>(yy[1]))) {
            IO_MODULE::REMARK_FRAMED("  >>> The experiment date " + date + " does not end with a two-digit year !!");
            return;
        }
        year = (yy[0] - '0') * 10 + (yy[1] - '0');
        number = 1;
    }
    const std::string id = base::fmt_I(year, 2, 2) + "-" + base::fmt_I(number, 4, 4);
    // The sample's file first, then the counter: a counter that cannot be rewritten takes the
    // sample's file back, so the two never disagree.
    if (!write_by_rename(sample_file, id)) {
        cannot_be_written(sample_file);
        return;
    }
    if (!write_by_rename(counter, id)) {
        base::remove_file(sample_file);
        cannot_be_written(counter);
        return;
    }
    tolva_id = id;
}

void TEST_ORVE(std::string_view team_code, bool& answer) {
    answer = false;
    for (std::string_view code : MIRVANTE_BUILD::ORVE_TEAM_CODES)
        if (base::equal_trim(team_code, code)) answer = true;
}

void ORVE_EFFECTIFS() {
    const std::string folder = installation_folder();
    if (folder.empty()) return;
    MIRVANTE_MODULE::MIRVANTE.folder = folder;
    const std::string path = folder + "/ORVE_effectif.txt";
    WORKING.staff_text = path;
    const std::optional<std::string> found = base::resolve_existing(path);
    if (!found || !base::file_exists(*found)) return;
    std::ifstream in(*found, std::ios::binary);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = base::adjustl(base::cut(line, 256));
        if (base::is_blank(line) || line.front() == '!' || line.front() == '#') continue;
        // The table holds 50 persons; a longer list is read no further.
        if (count == 50) break;
        ++count;
        WORKING.staff_name(count) = base::trim(base::substr(line, 1, 16));
        WORKING.staff_team(count) = base::trim(base::substr(line, 40, 50));
    }
    WORKING.nb_staff = count;
}

void GET_TEAM_ORVE(std::string_view proposer_name, std::string& team) {
    ORVE_EFFECTIFS();
    for (int i = 1; i <= WORKING.nb_staff; ++i) {
        if (base::iequal_trim(proposer_name, WORKING.staff_name(i))) {
            team = WORKING.staff_team(i);
            return;
        }
    }
}
