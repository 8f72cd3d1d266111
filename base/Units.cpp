#include "base/Units.h"

#include <cstdint>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <stdio_ext.h>
#endif

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "base/Console.h"
#include "base/FileSys.h"
#include "base/Text.h"

namespace fs = std::filesystem;

namespace base {
namespace {

constexpr int CONSOLE_IN = 5;
constexpr int CONSOLE_OUT = 6;
constexpr std::size_t FILE_BUFFER = std::size_t{1} << 16;
constexpr int WRITE_FAILED = EIO;
constexpr int NOT_CONNECTED = EBADF;
// A file that another unit of this run holds open is not replaced: what that unit writes or
// reads afterwards would be lost or mixed with the new file. Beyond every errno value.
constexpr int OPEN_IN_THIS_RUN = 4096;
// The longest record a read keeps (1 MiB, far beyond any record a reader holds); the rest of
// a longer one is passed over.
constexpr std::size_t MAX_RECORD = std::size_t{1} << 20;

enum class LastOp { None, Read, Write, Positioned };

std::uint64_t next_version() {
    static std::uint64_t last = 0;
    return ++last;
}

std::vector<UnitReleaseHook>& release_hooks() {
    static std::vector<UnitReleaseHook> hooks;
    return hooks;
}

std::vector<std::pair<int, UnitFailureHook>>& failure_hooks() {
    static std::vector<std::pair<int, UnitFailureHook>> hooks;
    return hooks;
}

void released(int number) {
    for (UnitReleaseHook hook : release_hooks()) hook(number);
}

// The names a signal handler removes, in storage fixed before any signal: the temporaries of
// the files being written whole (the private folder of make_temp_file is held by
// base/FileSys). A slot is free (0), being filled or emptied (1), or holds a name (2); the
// handler reads full slots only.
constexpr int HELD_SLOTS = 256;
struct HeldName {
    std::atomic<int> state{0};
    char path[PATH_MAX];
};
HeldName held_temporaries[HELD_SLOTS];

bool fill(HeldName& slot, const std::string& path) {
    if (path.empty() || path.size() >= sizeof slot.path) return false;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.state.store(2, std::memory_order_release);
    return true;
}

// The slot now holding the temporary's name, or -1 (no room: that temporary is not removed
// on a signal).
int hold_temporary(const std::string& path) {
    for (int i = 0; i < HELD_SLOTS; ++i) {
        int free_state = 0;
        if (held_temporaries[i].state.compare_exchange_strong(free_state, 1, std::memory_order_acquire)) {
            if (fill(held_temporaries[i], path)) return i;
            held_temporaries[i].state.store(0, std::memory_order_release);
            return -1;
        }
    }
    return -1;
}

void let_go_temporary(int& slot) {
    if (slot < 0) return;
    held_temporaries[slot].state.store(0, std::memory_order_release);
    slot = -1;
}

void on_ending_signal(int sig) {
    const int saved = errno;
    for (HeldName& slot : held_temporaries)
        if (slot.state.load(std::memory_order_acquire) == 2) ::unlink(slot.path);
    remove_private_folder_from_handler();
    // Ended by the signal itself, so that the status is the one it gives.
    ::signal(sig, SIG_DFL);
    sigset_t only;
    ::sigemptyset(&only);
    ::sigaddset(&only, sig);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(sig);
    errno = saved;
}

struct Unit {
    int number = 0;
    std::uint64_t version = next_version();  // renewed by every write
    std::FILE* file = nullptr;
    std::string name;     // as opened
    std::string path;     // the file actually opened (after case-insensitive resolution)
    std::string key;      // absolute, lexically normal, lower-case path: "the same file"
    std::string leaf;     // its last component
    OpenMode mode = OpenMode::Replace;
    bool regular = true;  // a regular file is written through its buffer; devices and pipes per record
    bool record_open = false;
    int pending = 0;      // blanks owed to the open record
    bool at_end = false;  // the last read met the end of the file
    LastOp last = LastOp::None;
    char* line = nullptr;  // getline's buffer
    std::size_t line_cap = 0;
    // The stream's buffer: one that the C library makes itself has the size of a disk block
    // whatever size is asked for.
    std::unique_ptr<char[]> buffer;
    int error = 0;        // the cause of the first failed write; later writes are dropped
    // A file written whole: path is the temporary beside the target, renamed over it by
    // close_unit once everything reached the disk. Empty for every other file.
    std::string target;
    mode_t target_mode = 0;
    int held = -1;  // the slot that names the temporary for a signal handler
    bool run_file = false;  // read as the run's own file (the command file being run): never replaced

    ~Unit() {
        if (file) std::fclose(file);
        if (!target.empty()) ::unlink(path.c_str());
        let_go_temporary(held);
        std::free(line);
    }
};

void close_all_at_exit();

struct Registry {
    std::vector<std::unique_ptr<Unit>> units;
};

// Never destroyed, so that a writer running at exit still finds it; the exit handler ends the
// pending records and closes the files. The console is touched first so that its own exit
// handler (which writes out its buffer) runs after this one.
Registry& registry() {
    static Registry* r = [] {
        console::line_open();
        auto* created = new Registry;
        std::atexit(close_all_at_exit);
        return created;
    }();
    return *r;
}

Unit* find(int number) {
    for (auto& u : registry().units)
        if (u->number == number) return u.get();
    return nullptr;
}

std::string path_key(const std::string& name) {
    std::error_code ec;
    fs::path p(name);
    if (p.is_relative()) {
        const fs::path here = fs::current_path(ec);
        if (ec) return std::string();
        p = here / p;
    }
    return to_lower(p.lexically_normal().string());
}

int error_status() { return errno > 0 ? errno : WRITE_FAILED; }

// Switching between reading and writing a stream needs a positioning call in between. A
// write after a read or a repositioning ends the file there, as a sequential write does.
void before_write(Unit& u) {
    if (u.last == LastOp::Read || u.last == LastOp::Positioned) {
        const off_t at = ftello(u.file);
        if (at >= 0) {
            fseeko(u.file, at, SEEK_SET);
            if (u.regular && u.mode != OpenMode::Append) {
                if (::ftruncate(fileno(u.file), at) != 0) {
                    // A file that cannot be shortened is written over in place.
                }
            }
        }
    }
    u.last = LastOp::Write;
    u.at_end = false;
}

void before_read(Unit& u) {
    if (u.record_open) end_record(u.number);
    if (u.last == LastOp::Write) {
        std::fflush(u.file);
        fseeko(u.file, ftello(u.file), SEEK_SET);
    }
    u.last = LastOp::Read;
}

int failed(Unit& u) {
    if (u.error != 0) return u.error;
    u.error = error_status();
    for (const auto& [number, hook] : failure_hooks())
        if (number == u.number && hook) hook(u.number, u.error);
    return u.error;
}

int put(Unit& u, std::string_view text, bool end) {
    if (u.error != 0 || !u.file) {
        u.record_open = !end;
        return u.error != 0 ? u.error : NOT_CONNECTED;
    }
    before_write(u);
    errno = 0;
    u.version = next_version();
    std::FILE* f = u.file;
    if (!text.empty() && u.pending > 0) {
        for (int i = 0; i < u.pending; ++i) fputc_unlocked(' ', f);
        u.pending = 0;
    }
    if (!text.empty()) fwrite_unlocked(text.data(), 1, text.size(), f);
    if (end) {
        fputc_unlocked('\n', f);
        u.record_open = false;
        u.pending = 0;
    } else {
        u.record_open = true;
    }
    if (!u.regular) std::fflush(f);
    return ferror_unlocked(f) ? failed(u) : 0;
}

// The files the run was to write and did not (unwritten_products).
std::uint64_t& unwritten_count() {
    static std::uint64_t n = 0;
    return n;
}

// Ends the open record, flushes and closes the file: 0, or the cause of the first failure.
// A file written whole is renamed over its target only when all of that succeeded (commit);
// otherwise its temporary is removed and the target stays as it was.

int close_unit_object(Unit& u, bool commit) {
    if (u.record_open) put(u, {}, true);
    int status = u.error;
    if (u.file) {
        errno = 0;
        if (std::fflush(u.file) != 0 || std::ferror(u.file)) failed(u);
        if (u.regular && u.error == 0 && !u.target.empty() && ::fsync(fileno(u.file)) != 0) failed(u);
        errno = 0;
        if (std::fclose(u.file) != 0) failed(u);
        status = u.error;
    }
    u.file = nullptr;
    // A file let go after a failed write is a file not written, whoever lets it go.
    if (!commit && u.error != 0 && u.mode != OpenMode::Old) ++unwritten_count();
    if (u.target.empty()) {
        // A file written in place whose write, flush or close failed is a file not written.
        if (commit && status != 0 && (u.mode == OpenMode::Replace || u.mode == OpenMode::New)) ++unwritten_count();
        return status;
    }
    if (commit && status == 0) {
        if (::chmod(u.path.c_str(), u.target_mode) != 0 || ::rename(u.path.c_str(), u.target.c_str()) != 0)
            status = error_status();
    } else if (status == 0) {
        status = ECANCELED;
    }
    if (status != 0) ::unlink(u.path.c_str());
    if (commit && status != 0) ++unwritten_count();
    let_go_temporary(u.held);
    u.target.clear();
    return status;
}

int remove_unit(int number, bool commit = false) {
    auto& units = registry().units;
    for (auto it = units.begin(); it != units.end(); ++it) {
        if ((*it)->number == number) {
            const int status = close_unit_object(**it, commit);
            units.erase(it);
            released(number);
            return status;
        }
    }
    return 0;
}

// The file a whole write ends in: the file a symbolic link names, so that the link stays,
// whether or not that file exists yet (as the shell's ">" writes through a link).
std::string whole_target(const std::string& given) {
    std::string at = given;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::string to(PATH_MAX, '\0');
        const ssize_t n = ::readlink(at.c_str(), to.data(), to.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= to.size()) return at;
        to.resize(static_cast<std::size_t>(n));
        // A relative destination is taken from the link's folder.
        if (to.front() != '/') {
            const std::size_t slash = at.rfind('/');
            if (slash != std::string::npos) to = at.substr(0, slash + 1) + to;
        }
        at = std::move(to);
    }
    return std::string();  // a loop of links
}

// Opens the temporary of a whole write beside its target; target_mode gets the mode the
// finished file takes: the earlier file's, or the one a newly created file would get.
std::FILE* open_whole(const std::string& target, std::string& temp, mode_t& target_mode, int& status) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            status = EISDIR;
            return nullptr;
        }
        if (::access(target.c_str(), W_OK) != 0) {
            status = error_status();
            return nullptr;
        }
    }
    target_mode = replacement_mode(target);
    // ".name.XXXXXX" in the target's folder: hidden, and on the same file system; the name
    // is cut where it must be for the temporary's name to be a legal one.
    const std::size_t leaf = target.rfind('/') + 1;  // 0 when there is no folder part
    temp.assign(target, 0, leaf);
    temp.append(temporary_leaf(std::string_view(target).substr(leaf)));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        status = error_status();
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "w+");
    if (!f) {
        status = error_status();
        ::close(fd);
        ::unlink(temp.c_str());
        return nullptr;
    }
    status = 0;
    return f;
}

// Opens the file with the flags of the mode; where read and write access is refused, the
// mode's write-only (or read-only) form is tried.
std::FILE* open_file(const std::string& path, OpenMode mode, int& status) {
    int flags = 0, fallback = -1;
    const char* how = nullptr;
    const char* fallback_how = nullptr;
    switch (mode) {
        case OpenMode::Replace:
            flags = O_RDWR | O_CREAT | O_TRUNC;
            fallback = O_WRONLY | O_CREAT | O_TRUNC;
            how = "w+";
            fallback_how = "w";
            break;
        case OpenMode::Whole:  // a device or a pipe: written as it comes
        case OpenMode::New:
            if (mode == OpenMode::Whole) {
                flags = O_WRONLY;
                how = "w";
                break;
            }
            flags = O_RDWR | O_CREAT | O_EXCL;
            how = "w+";
            break;
        case OpenMode::Append:
            flags = O_RDWR | O_CREAT | O_APPEND;
            fallback = O_WRONLY | O_CREAT | O_APPEND;
            how = "a+";
            fallback_how = "a";
            break;
        case OpenMode::Old:
            flags = O_RDONLY;
            how = "r";
            break;
        case OpenMode::ReadWrite:
            flags = O_RDWR | O_CREAT;
            how = "r+";
            break;
    }
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EACCES && fallback >= 0) {
        fd = ::open(path.c_str(), fallback | O_CLOEXEC, 0666);
        how = fallback_how;
    }
    if (fd < 0) {
        status = error_status();
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        status = EISDIR;
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, how);
    if (!f) {
        status = error_status();
        ::close(fd);
        return nullptr;
    }
    status = 0;
    return f;
}

void close_all_at_exit() {
    close_all_units();
}

}  // namespace

namespace {

// Whether the file a writing would replace is one that another unit writes, or reads as the
// run's own: what that unit writes or reads afterwards would be lost. A file another unit writes
// is known by its name in any case, as every name of the run is (or by another path to it); the
// file read as the run's own by the very file (device and inode), since another name may be
// another file. A file merely read while it is rewritten whole beside itself is no loss.
bool replaced_file_is_held(const std::string& path) {
    if (path.empty()) return false;
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    const std::string key = path_key(path);
    for (const auto& u : registry().units) {
        const bool writes = u->mode != OpenMode::Old;
        if (!writes && !u->run_file) continue;
        if (writes && !key.empty() && u->key == key) return true;
        struct stat held {};
        const std::string& file = u->target.empty() ? u->path : u->target;
        if (exists && ::stat(file.c_str(), &held) == 0 && held.st_dev == st.st_dev && held.st_ino == st.st_ino)
            return true;
    }
    return false;
}

}  // namespace

void hold_for_the_run(int unit) {
    if (Unit* u = find(unit)) u->run_file = true;
}

namespace {
int open_unit_as_asked(int unit, const std::string& name, OpenMode mode);
}  // namespace

std::uint64_t unwritten_products() { return unwritten_count(); }

void count_unwritten_product() { ++unwritten_count(); }

namespace {
std::uint64_t& begun_count() {
    static std::uint64_t n = 0;
    return n;
}
}  // namespace

std::uint64_t products_begun() { return begun_count(); }

int open_unit(int unit, const std::string& name, OpenMode mode) {
    const int status = open_unit_as_asked(unit, name, mode);
    if (status != 0 && (mode == OpenMode::Whole || mode == OpenMode::Replace)) ++unwritten_count();
    if (status == 0 && (mode == OpenMode::Whole || mode == OpenMode::Replace || mode == OpenMode::New)) ++begun_count();
    return status;
}

namespace {
int open_unit_as_asked(int unit, const std::string& name, OpenMode mode) {
    if (unit == CONSOLE_IN || unit == CONSOLE_OUT) return EINVAL;
    const std::string given(trim_view(name));
    if (given.empty()) return ENOENT;
    remove_unit(unit);
    const bool replaces = mode == OpenMode::Whole || mode == OpenMode::Replace || mode == OpenMode::New;
    if (replaces && replaced_file_is_held(mode == OpenMode::Whole ? whole_target(given) : given)) return OPEN_IN_THIS_RUN;

    std::string path = given;
    if (mode == OpenMode::Old || mode == OpenMode::Append || mode == OpenMode::ReadWrite) {
        if (auto found = resolve_existing(given)) path = *found;
    }
    int status = 0;
    std::string temp, target;
    mode_t target_mode = 0;
    std::FILE* f = nullptr;
    if (mode == OpenMode::Whole) {
        target = whole_target(given);
        if (target.empty()) return ELOOP;
        struct stat st {};
        if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
            target.clear();
            f = open_file(path, mode, status);
        } else {
            f = open_whole(target, temp, target_mode, status);
            path = temp;
        }
    } else {
        f = open_file(path, mode, status);
    }
    if (!f) return status;

    auto u = std::make_unique<Unit>();
    u->number = unit;
    u->file = f;
    u->name = given;
    u->path = path;
    u->key = path_key(target.empty() ? path : target);
    u->leaf = file_part(target.empty() ? path : target);
    u->mode = mode;
    u->target = target;
    u->target_mode = target_mode;
    if (!target.empty()) u->held = hold_temporary(path);
    struct stat st {};
    u->regular = ::fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode);
    if (u->regular) {
        u->buffer = std::make_unique_for_overwrite<char[]>(FILE_BUFFER);
        std::setvbuf(f, u->buffer.get(), _IOFBF, FILE_BUFFER);
    }
    if (mode == OpenMode::Append) fseeko(f, 0, SEEK_END);
    registry().units.push_back(std::move(u));
    return 0;
}
}  // namespace

int open_memory_unit(int unit) {
    if (unit == CONSOLE_IN || unit == CONSOLE_OUT) return EINVAL;
    remove_unit(unit);
    const int fd = ::memfd_create("unit", MFD_CLOEXEC);
    if (fd < 0) return error_status();
    std::FILE* f = ::fdopen(fd, "w+");
    if (!f) {
        const int status = error_status();
        ::close(fd);
        return status;
    }
    auto u = std::make_unique<Unit>();
    u->number = unit;
    u->file = f;
    u->buffer = std::make_unique_for_overwrite<char[]>(FILE_BUFFER);
    std::setvbuf(f, u->buffer.get(), _IOFBF, FILE_BUFFER);
    registry().units.push_back(std::move(u));
    return 0;
}

int rewrite_appended_file(int unit, std::string_view content) {
    Unit* u = find(unit);
    if (!u || !u->file || !u->regular || !u->target.empty() || u->mode == OpenMode::Old) return EINVAL;
    if (u->record_open) put(*u, {}, true);
    errno = 0;
    if (std::fflush(u->file) != 0) return failed(*u);
    const std::string target = whole_target(u->path);
    if (target.empty()) return ELOOP;
    std::string temp;
    mode_t target_mode = 0;
    int status = 0;
    std::FILE* f = open_whole(target, temp, target_mode, status);
    if (!f) {
        ++unwritten_count();
        return status;
    }
    int held = hold_temporary(temp);
    errno = 0;
    bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    ok = ok && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    if (!ok) status = error_status();
    errno = 0;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        status = error_status();
    }
    // The unit's new stream is opened on the temporary before the rename: once the new file
    // stands, nothing is left that could fail.
    std::FILE* next = ok ? open_file(temp, OpenMode::Append, status) : nullptr;
    ok = next != nullptr;
    if (ok && (::chmod(temp.c_str(), target_mode) != 0 || ::rename(temp.c_str(), target.c_str()) != 0)) {
        status = error_status();
        std::fclose(next);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        let_go_temporary(held);
        ++unwritten_count();
        return status != 0 ? status : WRITE_FAILED;
    }
    let_go_temporary(held);
    std::fclose(u->file);
    u->file = next;
    u->mode = OpenMode::Append;
    std::setvbuf(next, u->buffer.get(), _IOFBF, FILE_BUFFER);
    fseeko(next, 0, SEEK_END);
    u->version = next_version();
    u->last = LastOp::None;
    u->at_end = false;
    u->pending = 0;
    return 0;
}

int close_unit(int unit) {
    if (unit == CONSOLE_OUT) {
        console::end_pending();
        return 0;
    }
    return remove_unit(unit, true);
}

void discard_unit(int unit) {
    if (unit == CONSOLE_OUT) {
        console::end_pending();
        return;
    }
    remove_unit(unit);
}

int close_or_discard(int unit, int status) {
    if (status == 0) return close_unit(unit);
    if (find(unit)) ++unwritten_count();
    discard_unit(unit);
    return status;
}

int unit_status(int unit) {
    const Unit* u = find(unit);
    return u ? u->error : 0;
}

std::string status_text(int status) {
    if (status == ECANCELED) return "the file was not completed";
    if (status == OPEN_IN_THIS_RUN) return "it is open in this run";
    return std::strerror(status);
}

void close_and_delete_unit(int unit) {
    Unit* u = find(unit);
    if (!u) return;
    const std::string path = u->path;
    remove_unit(unit);
    std::error_code ec;
    fs::remove(path, ec);
}

bool unit_is_open(int unit) { return unit == CONSOLE_IN || unit == CONSOLE_OUT || find(unit) != nullptr; }

int unit_of_file(std::string_view name) {
    const std::string given(trim_view(name));
    auto& units = registry().units;
    if (given.empty() || units.empty()) return 0;
    // The spelling it was opened with, or the file it resolved to, answers most questions
    // without a look at the file system.
    for (auto& u : units)
        if (iequal_trim(u->name, given) || iequal_trim(u->path, given)) return u->number;
    // Another path to an open file ends in that file's name (unless it ends in "." or "..").
    const std::string_view leaf = std::string_view(given).substr(given.rfind('/') + 1);
    if (!leaf.empty() && leaf != "." && leaf != "..") {
        bool candidate = false;
        for (auto& u : units) candidate = candidate || iequal_trim(u->leaf, leaf);
        if (!candidate) return 0;
    }
    const std::string key = path_key(given);
    if (key.empty()) return 0;
    for (auto& u : units)
        if (u->key == key) return u->number;
    return 0;
}

bool file_is_open(std::string_view name) { return unit_of_file(name) != 0; }

std::string unit_file_name(int unit) {
    const Unit* u = find(unit);
    return u ? u->name : std::string();
}

std::string unit_written_path(int unit) {
    const Unit* u = find(unit);
    return u ? u->path : std::string();
}

int write_line(int unit, std::string_view text) {
    if (unit == CONSOLE_OUT) {
        console::write_line(text);
        return 0;
    }
    Unit* u = find(unit);
    return u ? put(*u, text, true) : 0;
}

int write_no_advance(int unit, std::string_view text) {
    if (unit == CONSOLE_OUT) {
        console::write(text);
        return 0;
    }
    Unit* u = find(unit);
    return u ? put(*u, text, false) : 0;
}

void skip_columns(int unit, int n) {
    if (unit == CONSOLE_OUT) {
        console::skip(n);
        return;
    }
    Unit* u = find(unit);
    if (!u) return;
    if (n > 0) u->pending += n;
    u->record_open = true;
}

void end_record(int unit) {
    if (unit == CONSOLE_OUT) {
        console::end_pending();
        return;
    }
    Unit* u = find(unit);
    if (u && u->record_open) put(*u, {}, true);
}

int flush_unit(int unit) {
    if (unit == CONSOLE_OUT) {
        console::flush();
        return 0;
    }
    Unit* u = find(unit);
    if (!u) return 0;
    if (u->error != 0) return u->error;
    errno = 0;
    if (std::fflush(u->file) != 0 || std::ferror(u->file)) return failed(*u);
    return 0;
}

namespace {

// Moves the stream past the next line end (or to the end of the file), holding nothing.
void skip_to_line_end(std::FILE* f) {
#if defined(__GLIBC__)
    while (true) {
        char* const begin = f->_IO_read_ptr;
        char* const end = f->_IO_read_end;
        if (begin != nullptr && begin < end) {
            if (auto* const nl = static_cast<char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)))) {
                f->_IO_read_ptr = nl + 1;
                return;
            }
            f->_IO_read_ptr = end;
        }
        const int c = getc_unlocked(f);  // fills the buffer again
        if (c == EOF || c == '\n') return;
    }
#else
    for (int c; (c = getc_unlocked(f)) != EOF && c != '\n';) {
    }
#endif
}

}  // namespace

int read_line_view(int unit, std::string_view& line) {
    line = {};
    if (unit == CONSOLE_IN) {
        static std::string held;
        const int status = console::read_line(held);
        line = held;
        return status;
    }
    Unit* u = find(unit);
    if (!u) return NOT_CONNECTED;
    before_read(*u);
#if defined(__GLIBC__)
    // A whole record already in the stream's read buffer is handed out where it lies, the
    // stream moved past it as a read moves it (positions, backspace and rewind see the same
    // stream); a record that runs past the buffer takes the copying read below.
    if (__freading(u->file) != 0) {
        char* const begin = u->file->_IO_read_ptr;
        char* const end = u->file->_IO_read_end;
        if (begin != nullptr && begin < end) {
            if (auto* const nl = static_cast<char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)))) {
                u->file->_IO_read_ptr = nl + 1;
                std::size_t len = static_cast<std::size_t>(nl - begin);
                if (len > 0 && begin[len - 1] == '\r') --len;
                line = std::string_view(begin, len);
                return 0;
            }
        }
    }
#endif
    // A record that runs past the buffer is gathered piece by piece, up to the longest record
    // kept; the rest of a longer one is passed over, so that a file without line ends takes
    // no more memory than that.
    if (u->line == nullptr) {
        u->line = static_cast<char*>(std::malloc(256));
        if (u->line == nullptr) return ENOMEM;
        u->line_cap = 256;
    }
    errno = 0;
    std::FILE* const f = u->file;
    std::size_t len = 0;
    bool any = false, ended = false;
    for (int c; (c = getc_unlocked(f)) != EOF;) {
        any = true;
        if (c == '\n') {
            ended = true;
            break;
        }
        if (len == MAX_RECORD) {
            skip_to_line_end(f);
            ended = true;
            break;
        }
        if (len == u->line_cap) {
            const std::size_t cap = std::min(2 * u->line_cap, MAX_RECORD);
            char* const grown = static_cast<char*>(std::realloc(u->line, cap));
            if (grown == nullptr) return ENOMEM;
            u->line = grown;
            u->line_cap = cap;
        }
        u->line[len++] = static_cast<char>(c);
    }
    if (!ended && std::ferror(f)) {
        const int status = error_status();
        std::clearerr(f);
        return status;
    }
    if (!any) {
        u->at_end = true;
        return -1;
    }
    if (len > 0 && u->line[len - 1] == '\r') --len;
    line = std::string_view(u->line, len);
    return 0;
}

std::string_view buffered_records(int unit) {
#if defined(__GLIBC__)
    if (unit == CONSOLE_IN || unit == CONSOLE_OUT) return {};
    Unit* u = find(unit);
    if (!u || u->last != LastOp::Read || u->record_open || __freading(u->file) == 0) return {};
    char* const begin = u->file->_IO_read_ptr;
    char* const end = u->file->_IO_read_end;
    if (begin == nullptr || begin >= end) return {};
    const auto* const nl = static_cast<const char*>(::memrchr(begin, '\n', static_cast<std::size_t>(end - begin)));
    return nl == nullptr ? std::string_view{} : std::string_view(begin, static_cast<std::size_t>(nl + 1 - begin));
#else
    (void)unit;
    return {};
#endif
}

void skip_buffered(int unit, std::size_t n) {
#if defined(__GLIBC__)
    if (n == 0) return;
    Unit* u = find(unit);
    if (u) u->file->_IO_read_ptr += n;
#else
    (void)unit;
    (void)n;
#endif
}

int read_line(int unit, std::string& line) {
    if (unit == CONSOLE_IN) return console::read_line(line);
    std::string_view held;
    const int status = read_line_view(unit, held);
    line.assign(held);
    return status;
}

namespace {

void put_marker(unsigned char* out, std::uint32_t n) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>((n >> (8 * i)) & 0xFFu);
}

std::uint32_t get_marker(const unsigned char* in) {
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return n;
}

}  // namespace

int write_record(int unit, const void* data, std::size_t n) {
    Unit* u = find(unit);
    if (!u) return 0;
    if (n > 0xFFFFFFFFu) return EINVAL;
    if (u->record_open) put(*u, {}, true);
    before_write(*u);
    u->version = next_version();
    unsigned char marker[4];
    put_marker(marker, static_cast<std::uint32_t>(n));
    std::FILE* f = u->file;
    fwrite_unlocked(marker, 1, 4, f);
    if (n > 0) fwrite_unlocked(data, 1, n, f);
    fwrite_unlocked(marker, 1, 4, f);
    if (!u->regular) std::fflush(f);
    return ferror_unlocked(f) ? WRITE_FAILED : 0;
}

int read_record(int unit, std::vector<unsigned char>& data) {
    data.clear();
    Unit* u = find(unit);
    if (!u) return NOT_CONNECTED;
    before_read(*u);
    unsigned char marker[4];
    const std::size_t got = std::fread(marker, 1, 4, u->file);
    if (got == 0 && std::feof(u->file)) {
        u->at_end = true;
        return -1;
    }
    if (got != 4) return EIO;
    const std::uint32_t n = get_marker(marker);
    // A count beyond what the file still holds is a short (or damaged) record: the bytes
    // that are there are handed back with the error, never a buffer sized by a bad count.
    std::size_t want = n;
    struct stat st {};
    const off_t at = ftello(u->file);
    if (u->regular && ::fstat(fileno(u->file), &st) == 0 && at >= 0 && static_cast<off_t>(n) > st.st_size - at)
        want = static_cast<std::size_t>(st.st_size - at);
    data.resize(want);
    const std::size_t read = want > 0 ? std::fread(data.data(), 1, want, u->file) : 0;
    if (read != n) {
        data.resize(read);
        return EIO;
    }
    unsigned char tail[4];
    if (std::fread(tail, 1, 4, u->file) != 4 || get_marker(tail) != n) return EIO;
    return 0;
}

namespace {

// Before the unit is positioned: ends a partial record and writes out what is buffered.
int settle_for_positioning(Unit& u) {
    if (u.record_open) put(u, {}, true);
    return std::fflush(u.file) != 0 ? WRITE_FAILED : 0;
}

}  // namespace

int rewind_unit(int unit) {
    Unit* u = find(unit);
    if (!u) return 0;
    if (settle_for_positioning(*u) != 0) return WRITE_FAILED;
    if (fseeko(u->file, 0, SEEK_SET) != 0) return error_status();
    u->at_end = false;
    u->last = LastOp::Positioned;
    return 0;
}

int backspace_unit(int unit) {
    Unit* u = find(unit);
    if (!u) return 0;
    if (settle_for_positioning(*u) != 0) return WRITE_FAILED;
    if (u->at_end) {
        // Back over the end of the file only: the unit stands after its last record, so the
        // next read meets the end again and a write adds a record.
        u->at_end = false;
        u->last = LastOp::Positioned;
        return 0;
    }
    off_t pos = ftello(u->file);
    if (pos < 0) return error_status();
    if (pos == 0) return 0;
    if (!u->regular) return ESPIPE;
    const int fd = fileno(u->file);
    // The record before the position ends with the line end just before it (if any); its
    // start follows the line end before that one.
    char c = 0;
    off_t end = pos;
    if (::pread(fd, &c, 1, pos - 1) == 1 && c == '\n') end = pos - 1;
    off_t start = 0;
    char chunk[4096];
    while (end > 0) {
        const off_t from = end > static_cast<off_t>(sizeof chunk) ? end - static_cast<off_t>(sizeof chunk) : 0;
        const ssize_t got = ::pread(fd, chunk, static_cast<std::size_t>(end - from), from);
        if (got <= 0) return got == 0 ? 0 : error_status();
        bool found = false;
        for (ssize_t i = got - 1; i >= 0; --i) {
            if (chunk[i] == '\n') {
                start = from + i + 1;
                found = true;
                break;
            }
        }
        if (found) break;
        end = from;
    }
    if (fseeko(u->file, start, SEEK_SET) != 0) return error_status();
    u->last = LastOp::Positioned;
    return 0;
}

void close_all_units() {
    console::end_pending();
    auto& units = registry().units;
    std::vector<int> numbers;
    for (auto& u : units) {
        close_unit_object(*u, false);
        numbers.push_back(u->number);
    }
    units.clear();
    for (int number : numbers) released(number);
}

void remove_temporaries_on_signals() {
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        struct sigaction now {};
        if (::sigaction(sig, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) continue;
        struct sigaction act {};
        act.sa_handler = on_ending_signal;
        ::sigemptyset(&act.sa_mask);
        for (const int other : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::sigaddset(&act.sa_mask, other);
        ::sigaction(sig, &act, nullptr);
    }
}

std::uint64_t unit_version(int unit) {
    const Unit* u = find(unit);
    return u ? u->version : 0;
}

namespace {

// The unit's file from its start to its end, in pieces of at most 64 KiB handed to take in the
// file's order; sized first hears the size of a regular file, so that a reader keeping it all
// makes its room once. The unit is left at the end of the file.
int read_from_start(int unit, const std::function<void(std::size_t)>& sized,
                    const std::function<void(std::string_view)>& take) {
    Unit* u = find(unit);
    if (!u) return NOT_CONNECTED;
    if (settle_for_positioning(*u) != 0) return WRITE_FAILED;
    if (fseeko(u->file, 0, SEEK_SET) != 0) return error_status();
    u->last = LastOp::Read;
    struct stat st {};
    if (sized && u->regular && ::fstat(fileno(u->file), &st) == 0 && st.st_size > 0)
        sized(static_cast<std::size_t>(st.st_size));
    char chunk[1 << 16];
    while (true) {
        const std::size_t got = fread_unlocked(chunk, 1, sizeof chunk, u->file);
        if (got > 0) take(std::string_view(chunk, got));
        if (got < sizeof chunk) break;
    }
    if (std::ferror(u->file)) {
        const int status = error_status();
        std::clearerr(u->file);
        return status;
    }
    u->at_end = true;
    return 0;
}

}  // namespace

int read_unit_content(int unit, std::string& content) {
    content.clear();
    return read_from_start(
        unit, [&content](std::size_t size) { content.reserve(size); },
        [&content](std::string_view piece) { content.append(piece); });
}

int read_unit_pieces(int unit, const std::function<void(std::string_view)>& take) {
    return read_from_start(unit, nullptr, take);
}

int position_unit(int unit, std::uint64_t offset) {
    Unit* u = find(unit);
    if (!u) return NOT_CONNECTED;
    if (settle_for_positioning(*u) != 0) return WRITE_FAILED;
    if (fseeko(u->file, static_cast<off_t>(offset), SEEK_SET) != 0) return error_status();
    u->at_end = false;
    u->last = LastOp::Positioned;
    return 0;
}

std::int64_t tell_unit(int unit) {
    Unit* u = find(unit);
    if (!u) return -1;
    if (settle_for_positioning(*u) != 0) return -1;
    const off_t at = ftello(u->file);
    return at < 0 ? -1 : std::int64_t(at);
}

int seek_unit(int unit, std::int64_t offset) {
    if (offset < 0) return EINVAL;
    return position_unit(unit, std::uint64_t(offset));
}

void report_unit_failure(int unit, UnitFailureHook hook) {
    for (auto& entry : failure_hooks()) {
        if (entry.first == unit) {
            entry.second = hook;
            return;
        }
    }
    failure_hooks().emplace_back(unit, hook);
}

void add_unit_release_hook(UnitReleaseHook hook) {
    auto& hooks = release_hooks();
    for (UnitReleaseHook h : hooks)
        if (h == hook) return;
    hooks.push_back(hook);
}

}  // namespace base
