/*
 * Turns file names as given into existing directory entries, and does the program's work on files
 * and folders with them. A name is trimmed, then passes through resolve_existing, which puts the
 * copy of an already read pipe first, then the exact entry, then a unique match without regard to
 * case; the queries, the listing, the lock, and the source side of copying and renaming build on
 * it. Temporary files live in one private folder made on first use, which is also noted in fixed
 * storage so that a signal handler can remove it. Failures come back as empty optionals, false,
 * error numbers or short texts.
 */
#include "base/FileSys.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "base/Env.h"
#include "base/Fields.h"
#include "base/Text.h"

namespace fs = std::filesystem;

namespace base {
namespace {

std::string name_of(std::string_view name) { return std::string(trim_view(name)); }

// The longest name of a folder entry.
constexpr std::size_t NAME_MAX_BYTES = 255;

// The first bytes of a name, at most max of them, not cut within a character of several bytes.
std::string_view name_start(std::string_view name, std::size_t max) {
    // Backs up while the first dropped byte is a UTF-8 continuation byte (10xxxxxx). With max 2,
    // "a" followed by a two-byte letter has its cut at byte 2, a continuation byte, so keep falls
    // to 1 and only "a" remains.
    std::size_t keep = std::min(name.size(), max);
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0u) == 0x80u) --keep;
    return name.substr(0, keep);
}

bool entry_exists(const std::string& name) {
    std::error_code ec;
    // A dangling symbolic link is an entry of its folder too.
    return fs::exists(fs::symlink_status(name, ec));
}

// The name to use for an existing entry: the exact one, or the unique case-insensitive match.
std::string existing_or_given(std::string_view name) {
    // When two entries differ only in case and neither is the exact name, resolve_existing gives
    // nothing, and the trimmed name is used as it stands.
    if (auto r = resolve_existing(name)) return *r;
    return name_of(name);
}

// "*" any run of characters, "?" any one character; letters match without regard to case.
bool glob_match(std::string_view pattern, std::string_view text) {
    // Greedy match with one point of return: star is the last "*" seen and resume the text
    // position from which its run is tried. On a mismatch the run grows by one character and
    // matching restarts after the star. "*ab" on "aab" takes the first "a", fails on the second,
    // resumes at text position 1 and then matches to the end.
    std::size_t p = 0, t = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(text[t]))) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            // Going back to the last star is enough: whatever an earlier star could still take,
            // the later one can take as well.
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The text is used up here, so what is left of the pattern must be stars only. An empty
    // pattern therefore matches only an empty text.
    return p == pattern.size();
}

DateTime from_timestamp(const struct statx_timestamp& ts) {
    return local_date_time(ts.tv_sec, static_cast<long>(ts.tv_nsec));
}

DateTime from_timespec(const struct timespec& ts) { return local_date_time(ts.tv_sec, ts.tv_nsec); }

// The private folder's name for a signal handler, in storage fixed before any signal: the
// handler reads it only while it is full (false while it is being filled or emptied).
std::atomic<bool> held_folder_full{false};
// PATH_MAX counts the terminating zero; note_private_folder leaves out a path that would not fit
// with it.
char held_folder[PATH_MAX];

// Removes the entries of the folder, then the folder: the calls a signal handler may make
// (open, getdents64 straight to the kernel, unlinkat, close, rmdir), into a buffer of its own.
void remove_folder_from_handler(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // Aligned to 8 because the records are read in place through Entry, whose first members
        // are 64-bit.
        alignas(8) char entries[4096];
        // Each call returns the number of bytes filled with whole records; 0 at the end of the
        // folder and a negative result on failure both end the loop.
        for (long n; (n = ::syscall(SYS_getdents64, fd, entries, sizeof entries)) > 0;) {
            for (long at = 0; at < n;) {
                // The layout of the kernel's linux_dirent64 record. name is only the start of a
                // zero-terminated name that runs on past the struct.
                struct Entry {
                    std::uint64_t ino;
                    std::int64_t off;
                    unsigned short reclen;
                    unsigned char type;
                    char name[1];
                };
                const auto* e = reinterpret_cast<const Entry*>(entries + at);
                // True for "." and ".." only; a hidden file such as ".a" is still removed. The
                // tests stop at the terminating zero, so no byte after it is read.
                const bool dot = e->name[0] == '.' && (e->name[1] == '\0' || (e->name[1] == '.' && e->name[2] == '\0'));
                // With flags 0, unlinkat does not remove a subfolder; one left in place makes the
                // final rmdir fail.
                if (!dot) ::unlinkat(fd, e->name, 0);
                // Records vary in length, so the step to the next one is its own reclen, not the
                // size of Entry.
                at += e->reclen;
            }
        }
        ::close(fd);
    }
    ::rmdir(path);
}

// The private folder of make_temp_file: made on first use, removed with its files at exit.
struct TempFolder {
    std::string path;
    ~TempFolder() {
        if (path.empty()) return;
        // The note is cleared before the removal starts, so a signal arriving during it finds no
        // folder to walk.
        note_private_folder("");
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const std::string& temp_folder() {
    // The static is initialised once, so a failed mkdtemp leaves the path empty for the rest of
    // the run and make_temp_file then gives nothing.
    static TempFolder folder = [] {
        TempFolder f;
        std::string root = get_env("TMPDIR");
        if (root.empty() || !fs::is_directory(root)) root = "/tmp";
        std::string templ = join_path(root, "mirvante-XXXXXX");
        if (::mkdtemp(templ.data()) != nullptr) f.path = templ;
        // A run ended by a signal removes it too.
        if (!f.path.empty()) note_private_folder(f.path);
        return f;
    }();
    return folder.path;
}

// The pipes given as input, each with the regular copy of what it gave, in the private folder:
// a pipe gives its content once, while the readers open their file again and go back in it.
std::vector<std::pair<std::string, std::string>>& pipe_copies() {
    static std::vector<std::pair<std::string, std::string>> copies;
    return copies;
}

// The pointer goes into the vector and holds only until the next pipe is added; resolve_existing
// copies the string at once. Names are compared by their exact trimmed spelling.
const std::string* copy_of_pipe(const std::string& given) {
    for (const auto& [name, copy] : pipe_copies())
        if (name == given) return &copy;
    return nullptr;
}

// Reads the pipe at path to its end into a new file of the private folder, kept for the name
// given; the cause of a failure otherwise (the partial copy removed).
std::string copy_pipe(const std::string& path, const std::string& given) {
    const std::optional<std::string> copy = make_temp_file("pipe-");
    if (!copy) return "no room for its copy";
    // Opening a pipe for reading without O_NONBLOCK waits until some process opens it for writing.
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = in < 0 ? -1 : ::open(copy->c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    // The output is not opened when the input failed, so errno still belongs to the open that went
    // wrong.
    int error = in < 0 || out < 0 ? errno : 0;
    std::vector<char> buffer(1 << 16);
    while (error == 0) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        // A read of 0 bytes means that all writers have closed the pipe: the copy is complete.
        if (n <= 0) break;
        // A write may take fewer bytes than asked. If 65536 were read and 40000 written, the next
        // round writes the remaining 25536 from offset 40000.
        for (ssize_t done = 0; done < n && error == 0;) {
            const ssize_t w = ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) error = errno;
            else done += w;
        }
    }
    if (in >= 0) ::close(in);
    // A delayed write error can show up at close, so it counts as a failure, unless an earlier
    // cause is already recorded.
    if (out >= 0 && ::close(out) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(copy->c_str());
        return std::strerror(error);
    }
    // Noted only after the whole copy succeeded; from here on resolve_existing answers this name
    // with the copy.
    pipe_copies().emplace_back(given, *copy);
    return std::string();
}

}  // namespace

// Only the last part of the path is matched without regard to case; its folder must be spelled
// exactly. With "Data.txt" and "DATA.TXT" present, "Data.txt" finds itself, while "data.txt" finds
// nothing.
std::optional<std::string> resolve_existing(std::string_view name) {
    const std::string given = name_of(name);
    // This must come before the test for an exact entry: the pipe is still in its folder and would
    // be returned instead of its copy.
    if (given.empty()) return std::nullopt;
    // A pipe already read stands for its copy.
    if (const std::string* copy = copy_of_pipe(given)) return *copy;
    if (entry_exists(given)) return given;
    const std::string leaf = file_part(given);
    if (leaf.empty()) return std::nullopt;
    const std::string folder = folder_part(given);
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    if (ec) return std::nullopt;
    std::optional<std::string> found;
    for (const fs::directory_entry& e : it) {
        const std::string entry = e.path().filename().string();
        // The equal length is asked for as well, so an entry that compares equal but is longer or
        // shorter than the name is passed over.
        if (!iequal_trim(entry, leaf) || entry.size() != leaf.size()) continue;
        if (found) return std::nullopt;  // two spellings of it: neither is "the" file
        // An empty folder adds nothing in join_path, so a name given without a folder is returned
        // without one.
        found = join_path(folder, entry);
    }
    return found;
}

bool same_file(std::string_view a, std::string_view b) {
    const std::optional<std::string> ra = resolve_existing(a), rb = resolve_existing(b);
    std::error_code ec;
    // equivalent compares the files themselves, so two hard links, or a link and its target, count
    // as the same file.
    if (ra && rb && fs::equivalent(*ra, *rb, ec) && !ec) return true;
    const auto normal = [](const std::string& name) {
        std::error_code error;
        const fs::path path = fs::absolute(name, error);
        return (error ? fs::path(name) : path).lexically_normal();
    };
    // Reached also when one or both files do not exist yet, as with an output still to be written.
    // The names are then compared as absolute paths with "." and ".." worked out: "a/../out.txt"
    // equals "out.txt".
    const std::string na = ra ? *ra : name_of(a), nb = rb ? *rb : name_of(b);
    if (na.empty() || nb.empty()) return false;
    return normal(na) == normal(nb);
}

bool file_exists(std::string_view name) {
    std::error_code ec;
    auto r = resolve_existing(name);
    // Links are followed, so a dangling link, which resolve_existing does find, is not a file
    // here.
    return r && fs::is_regular_file(*r, ec);
}

bool folder_exists(std::string_view name) {
    std::error_code ec;
    auto r = resolve_existing(name);
    return r && fs::is_directory(*r, ec);
}

// An empty text means that the file can be read; otherwise the text is a predicate to put after
// the name. Calling it again for a pipe already copied checks the regular copy, reads nothing more
// from the pipe and leaves *copied false.
std::string input_file_problem(std::string_view name, bool* copied) {
    if (copied) *copied = false;
    const auto r = resolve_existing(name);
    struct stat st {};
    if (!r || ::stat(r->c_str(), &st) != 0) return "does not exist";
    if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
    if (S_ISFIFO(st.st_mode)) {
        const std::string cause = copy_pipe(*r, name_of(name));
        if (!cause.empty()) return "is a pipe that could not be read (" + cause + ")";
        if (copied) *copied = true;
        return std::string();
    }
    if (!S_ISREG(st.st_mode)) return "is a device, not a file";
    // A trial open, since permission is best learned by asking for it. O_NONBLOCK keeps it from
    // waiting.
    const int fd = ::open(r->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::string("cannot be opened: ") + std::strerror(errno);
    ::close(fd);
    return std::string();
}

// Returns 0 when the lock is held, -1 when another holder has it, and otherwise a positive errno
// value. A missing file is created by the open.
int hold_file_lock(std::string_view name) {
    const std::string given = name_of(name);
    if (given.empty()) return ENOENT;
    const std::string path = resolve_existing(given).value_or(given);
    std::error_code ec;
    const std::string key = to_lower(fs::absolute(fs::path(path), ec).lexically_normal().string());
    // The locks held, by file: their descriptors stay open until the process ends.
    static std::vector<std::string> held;
    // flock belongs to the open file description, so a second open of the same file in this
    // process would be refused by its own first lock.
    if (std::find(held.begin(), held.end(), key) != held.end()) return 0;
    int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    // flock needs a descriptor but no particular access, so a file that may be written but not
    // read is opened for writing.
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return errno > 0 ? errno : EIO;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may change errno.
        const int cause = errno;
        ::close(fd);
        return cause == EWOULDBLOCK ? -1 : (cause > 0 ? cause : EIO);
    }
    // The descriptor is deliberately left open: closing it would release the lock.
    held.push_back(key);
    return 0;
}

std::optional<std::int64_t> file_size(std::string_view name) {
    auto r = resolve_existing(name);
    if (!r) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*r, ec)) return std::nullopt;
    const auto size = fs::file_size(*r, ec);
    if (ec) return std::nullopt;
    return static_cast<std::int64_t>(size);
}

FileTimes file_times(std::string_view name) {
    FileTimes times;
    auto r = resolve_existing(name);
    if (!r) return times;
    struct statx sx {};
    if (::statx(AT_FDCWD, r->c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0) {
        // stx_mask tells which times the file system really supplied; a creation time is missing
        // on some of them.
        if (sx.stx_mask & STATX_BTIME) times.created = from_timestamp(sx.stx_btime);
        if (sx.stx_mask & STATX_MTIME) times.modified = from_timestamp(sx.stx_mtime);
        if (sx.stx_mask & STATX_ATIME) times.accessed = from_timestamp(sx.stx_atime);
        return times;
    }
    struct stat st {};
    // Only a kernel without statx leads to the fallback, and stat has no creation time, so created
    // is left as it was.
    if (errno == ENOSYS && ::stat(r->c_str(), &st) == 0) {
        times.modified = from_timespec(st.st_mtim);
        times.accessed = from_timespec(st.st_atim);
    }
    return times;
}

// Day 5, month 3, year 2024 at 9:07 gives "05/03/2024  09:07". A number too wide for its field
// comes out as asterisks, as fmt_I does.
std::string listing_date(const DateTime& t) {
    return fmt_I(t.day, 2, 2) + "/" + fmt_I(t.month, 2, 2) + "/" + fmt_I(t.year, 4, 4) + "  " +
           fmt_I(t.hour, 2, 2) + ":" + fmt_I(t.minute, 2, 2);
}

// An unreadable folder gives an empty list, and so does an empty pattern, since no entry has an
// empty name.
std::vector<std::string> list_folder(std::string_view folder, std::string_view pattern) {
    std::vector<std::string> names;
    const std::string given = name_of(folder);
    const std::string where = given.empty() ? std::string(".") : existing_or_given(given);
    const std::string pat = name_of(pattern);
    std::error_code ec;
    fs::directory_iterator it(where, ec);
    if (ec) return names;
    for (const fs::directory_entry& e : it) {
        std::error_code ec2;
        if (!e.is_regular_file(ec2)) continue;
        std::string entry = e.path().filename().string();
        if (glob_match(pat, entry)) names.push_back(std::move(entry));
    }
    // Names equal without case are ordered by their bytes, so the result does not depend on the
    // order of the folder: "b.txt", "a.txt", "A.txt" become "A.txt", "a.txt", "b.txt".
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = to_lower(a), lb = to_lower(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

std::string current_folder() {
    std::error_code ec;
    fs::path p = fs::current_path(ec);
    if (ec || p.empty()) return "?";
    return p.string();
}

bool remove_file(std::string_view name) {
    auto r = resolve_existing(name);
    if (!r) return false;
    std::error_code ec;
    // The link itself is looked at, so a link to a folder can be removed while a real folder is
    // refused.
    if (fs::is_directory(fs::symlink_status(*r, ec))) return false;
    return fs::remove(*r, ec) && !ec;
}

bool copy_file(std::string_view from, std::string_view to) {
    auto src = resolve_existing(from);
    std::string dst = name_of(to);
    if (!src || dst.empty()) return false;
    std::error_code ec;
    // A link at the target is kept: the file it points to is the one replaced.
    if (fs::is_symlink(fs::symlink_status(dst, ec))) {
        // Renaming onto a link would replace the link itself. canonical needs an existing target,
        // so a dangling link makes the copy fail.
        const fs::path real = fs::canonical(dst, ec);
        if (ec) return false;
        dst = real.string();
    }
    struct stat old_stat {};
    const bool existed = ::stat(dst.c_str(), &old_stat) == 0;
    // A device or a pipe is written as it comes; a regular file is copied whole beside itself
    // and then renamed over it, so that a full disk or a cap leaves the earlier file.
    if (existed && !S_ISREG(old_stat.st_mode)) {
        fs::copy_file(*src, dst, fs::copy_options::overwrite_existing, ec);
        return !ec;
    }
    // The temporary file is made in the target's own folder because rename cannot cross file
    // systems.
    const auto temp = make_temp_file_in(folder_part(dst), "." + file_part(dst) + ".");
    if (!temp) return false;
    bool ok = fs::copy_file(*src, *temp, fs::copy_options::overwrite_existing, ec) && !ec;
    if (ok) {
        // The data is forced to disk before the rename; otherwise a crash could leave the target's
        // name on a file whose content was not yet written.
        const int fd = ::open(temp->c_str(), O_RDONLY | O_CLOEXEC);
        ok = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0 && ::close(fd) != 0) ok = false;
    }
    if (ok) {
        // The mode is set before the rename, so the target's name never shows the temporary file's
        // own mode. The rename replaces the earlier file in one step.
        ok = ::chmod(temp->c_str(), replacement_mode(dst)) == 0 && ::rename(temp->c_str(), dst.c_str()) == 0;
    }
    if (!ok) ::unlink(temp->c_str());
    return ok;
}

bool rename_file(std::string_view from, std::string_view to) {
    auto src = resolve_existing(from);
    const std::string dst = name_of(to);
    if (!src || dst.empty()) return false;
    std::error_code ec;
    // An existing file at the target is replaced. A target on another file system makes the rename
    // fail, since no copy is tried.
    fs::rename(*src, dst, ec);
    return !ec;
}

// The text after the last dot, without the dot: "a.tar.gz" gives "gz", "name." an empty text and
// ".profile" gives "profile".
std::string extension(std::string_view name) {
    const std::string leaf = file_part(name);
    const std::size_t dot = leaf.rfind('.');
    return dot == std::string::npos ? std::string() : leaf.substr(dot + 1);
}

std::string strip_extension(std::string_view name) {
    const std::string whole = name_of(name);
    const std::size_t slash = whole.rfind('/');
    const std::size_t dot = whole.rfind('.');
    // A dot before the last slash belongs to a folder, so "run.1/data" is returned whole.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return whole;
    return whole.substr(0, dot);
}

// Dots in the folder part are not cut at. With the tail ".out", "run.1/a.b.c" becomes
// "run.1/a.out" for first_dot and "run.1/a.b.out" for a cut at the last dot.
std::string output_name(std::string_view input, NameCut cut, std::string_view tail) {
    std::string name = name_of(input);
    const std::size_t slash = name.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = cut == NameCut::first_dot ? name.find('.', start) : name.rfind('.');
    if (dot != std::string::npos && dot >= start) {
        name.resize(dot);
    } else if (cut == NameCut::first_dot) {
        // Without a dot, first_dot drops the whole leaf and keeps the folder: "out/data" with the
        // tail ".lst" gives "out/.lst". The other cut keeps the leaf.
        name.resize(start);
    }
    return name.append(tail);
}

std::string file_part(std::string_view name) {
    const std::string whole = name_of(name);
    const std::size_t slash = whole.rfind('/');
    return slash == std::string::npos ? whole : whole.substr(slash + 1);
}

std::string folder_part(std::string_view name) {
    const std::string whole = name_of(name);
    const std::size_t slash = whole.rfind('/');
    if (slash == std::string::npos) return std::string();
    // Cutting at the slash would leave an empty text, which stands for the current folder; "/a"
    // must give "/".
    if (slash == 0) return "/";
    return whole.substr(0, slash);
}

bool is_absolute_path(std::string_view name) { return !name.empty() && name.front() == '/'; }

std::string join_path(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    // An absolute name ignores the folder.
    if (is_absolute_path(name)) return std::string(name);
    std::string r(folder);
    if (r.back() != '/') r.push_back('/');
    r.append(name);
    return r;
}

void note_private_folder(const std::string& path) {
    // Emptied before the buffer is touched, so a handler that interrupts the copying does not read
    // a half-written path. The flag is set again only after the terminating zero is in place.
    held_folder_full.store(false, std::memory_order_release);
    if (path.empty() || path.size() >= sizeof held_folder) return;
    std::memcpy(held_folder, path.c_str(), path.size() + 1);
    held_folder_full.store(true, std::memory_order_release);
}

void remove_private_folder_from_handler() {
    if (held_folder_full.load(std::memory_order_acquire)) remove_folder_from_handler(held_folder);
}

std::optional<std::string> make_temp_file(std::string_view prefix) {
    const std::string& folder = temp_folder();
    if (folder.empty()) return std::nullopt;
    std::string leaf(trim_view(prefix));
    // A slash in the prefix would point into a subfolder, so "a/b-" becomes "a_b-".
    std::replace(leaf.begin(), leaf.end(), '/', '_');
    std::string templ = join_path(folder, leaf + "XXXXXX");
    // mkstemp creates the file and writes the chosen characters over the X's in templ. The file
    // stays, empty and closed, until it is removed or the private folder goes at exit.
    const int fd = ::mkstemp(templ.data());  // O_EXCL, mode 0600
    if (fd < 0) return std::nullopt;
    ::close(fd);
    return templ;
}

std::string temporary_leaf(std::string_view leaf) {
    std::string name = ".";
    // At the longest, 1 + 247 + 7 = 255 bytes, just within the limit. Only a pattern is built
    // here; no file is created.
    name.append(name_start(leaf, NAME_MAX_BYTES - 8));  // "." before it, "." and 6 random after
    name.append(".XXXXXX");
    return name;
}

unsigned replacement_mode(const std::string& path) {
    struct stat st {};
    // An existing regular file passes on its permission bits, set-id and sticky bits included.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    // umask can be read only by setting it, so it is put back at once. With a mask of 022 a new
    // file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Unlike files of make_temp_file, this one lies outside the private folder and is not removed at
// exit: the caller must rename or unlink it, as copy_file does.
std::optional<std::string> make_temp_file_in(std::string_view folder, std::string_view prefix) {
    std::string leaf(name_start(trim_view(prefix), NAME_MAX_BYTES - 6));
    std::replace(leaf.begin(), leaf.end(), '/', '_');
    const std::string_view where = trim_view(folder);
    // With an empty folder the name stays relative, so the file is made in the current folder.
    std::string templ = where.empty() ? leaf + "XXXXXX" : join_path(where, leaf + "XXXXXX");
    const int fd = ::mkstemp(templ.data());  // O_EXCL, mode 0600
    if (fd < 0) return std::nullopt;
    ::close(fd);
    return templ;
}

}  // namespace base
