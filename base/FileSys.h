// File-system queries, made directly (no shell, no scratch files).
//
// File-system queries, no shell, no scratch files; the output-name rule of the writers
// (`output_name`, cut at the first or last "." of the last path component); why an input cannot be
// read as a file, and the copy of a pipe given as an input that its later openings read
// (`input_file_problem`); the lock a run keeps on a file the runs of one folder share
// (`hold_file_lock`, on the log); the private folder of `make_temp_file` noted for the signal
// handler and removed from it (`note_private_folder`, `remove_private_folder_from_handler`).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Clock.h"

namespace base {

// Names are taken without their trailing blanks (a blank-padded field names the same file).

// The existing file of this name: the exact name when it exists, else the unique entry of its
// folder whose name matches without regard to case (the folder part is kept as given).
std::optional<std::string> resolve_existing(std::string_view name);
// True when a regular file of this name exists (after resolution).
bool file_exists(std::string_view name);
bool folder_exists(std::string_view name);
std::optional<std::int64_t> file_size(std::string_view name);
// Why a named input cannot be read as a file, in words that follow its name: empty when it is
// a regular file this process can open for reading; otherwise "does not exist", "is a folder,
// not a file", "is a device, not a file" or "cannot be opened: " and the cause ("Permission
// denied"). A pipe (a FIFO, or "<(zcat x.hkl.gz)") is read once to its end into a copy in the
// private folder, which every later opening of that name reads (copied, when passed, says that
// this call made it); "is a pipe that could not be read (cause)" where that fails.
std::string input_file_problem(std::string_view name, bool* copied = nullptr);

// An exclusive lock (flock, not waited for) on the named file, kept for the rest of the run
// on a descriptor of its own, so that the file's own opens and closes leave it held: taken
// before a file shared by the runs of one folder is opened for writing, so that a second run
// is refused before it writes (or empties) anything. The file is made, empty, when missing.
// Returns 0 when this process holds the lock (now or from before), -1 when another process
// holds it, or the cause (> 0) when the file cannot be opened.
int hold_file_lock(std::string_view name);

struct FileTimes {
    std::optional<DateTime> created;   // when the file system records it
    std::optional<DateTime> modified;
    std::optional<DateTime> accessed;
};
FileTimes file_times(std::string_view name);
// A date as a folder listing shows it: "DD/MM/YYYY  HH:MM" (17 characters, 24-hour clock,
// every field with leading zeros).
std::string listing_date(const DateTime& t);

// Names (not paths) of the regular files of folder whose name matches pattern ("*" and "?",
// without regard to case), sorted by name without regard to case.
std::vector<std::string> list_folder(std::string_view folder, std::string_view pattern);
// The current folder, or "?" when it cannot be known.
std::string current_folder();
// The existing names (from, and the file to remove) are resolved as above; a target name is
// used as given. copy_file replaces an existing target whole: the copy is made beside it and
// renamed over it only when complete, with the earlier file's mode (a link there is kept), so a
// failed copy leaves the target as it was. A folder is never removed.
bool remove_file(std::string_view name);
// True when the two names reach one file: both existing (resolved as above) and the same file
// to the file system (a link, another spelling of the path), or the same path once made
// absolute and normal (a file not made yet). The test of a writer whose output must not be
// a file it reads.
bool same_file(std::string_view a, std::string_view b);
bool copy_file(std::string_view from, std::string_view to);
bool rename_file(std::string_view from, std::string_view to);

// What follows the last "." of the last path component ("" when none).
std::string extension(std::string_view name);
// The name without that extension and its ".".
std::string strip_extension(std::string_view name);
// Where an output name cuts the input name it is formed from. The writers' rules differ:
// last_dot serves the XYZ and PDB files of the atom list (src/write_mod), first_dot the
// SHELX, command-file, PCR, FST and tidy writers of src/create_CFL.
enum class NameCut { first_dot, last_dot };
// The output name of a file formed from an input name: the trimmed input name up to, not
// including, the first (first_dot) or the last (last_dot) "." of its last path component,
// followed by the tail. The folder part is kept whole, so a "." in a folder never cuts. A last
// component without "." is kept whole under last_dot and gives an empty first part under
// first_dot ("dir/x" gives "dir/" + tail).
std::string output_name(std::string_view input, NameCut cut, std::string_view tail);
// The last path component, and the folder part before it ("" when none, "/" for the root).
std::string file_part(std::string_view name);
std::string folder_part(std::string_view name);
bool is_absolute_path(std::string_view name);
// Joins a folder and a name with "/".
std::string join_path(std::string_view folder, std::string_view name);

// A new empty file (mode 0600) in a private temporary folder; its path, or nothing. The
// folder (mode 0700, under TMPDIR or /tmp) is made once per process and removed at exit.
std::optional<std::string> make_temp_file(std::string_view prefix);
// The private folder of make_temp_file, for the handler of remove_temporaries_on_signals
// (base/Units.h) ("" forgets it): held in storage fixed before any signal.
void note_private_folder(const std::string& path);
// For that handler: removes the noted folder with what it holds, by the calls a signal handler
// may make; nothing when none is noted.
void remove_private_folder_from_handler();
// A new empty file (mode 0600) with a unique name in the given folder ("" for the current
// one): for a file that is written whole and then renamed over another of that folder. The
// prefix is cut where it must be for the name to stay within the 255 bytes a name may have.
std::optional<std::string> make_temp_file_in(std::string_view folder, std::string_view prefix);
// The name of a temporary beside a file named leaf, a template for mkstemp: "." + leaf + "."
// + "XXXXXX", leaf cut (at a character's start) so that the whole stays within the 255 bytes
// a name may have.
std::string temporary_leaf(std::string_view leaf);
// The permission bits that a file written whole under a temporary name takes when it is
// renamed over `path`: those of the regular file there, else those that a newly created file
// gets (0666 less the umask's bits).
unsigned replacement_mode(const std::string& path);

}  // namespace base
