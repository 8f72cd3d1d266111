// Files on numbered units, as the design addresses them: "write to unit 2", "close if
// open", "is a file of this name open". Unit 6 is the console for writes and unit 5 for
// reads. Writes to a unit that is not connected are dropped (status 0).
//
// File names are taken without their trailing blanks. A regular file is written through a
// large buffer (no system call per record; a failure such as a full disk shows at the write
// that fills the buffer, at flush_unit, or at close); any other target (a device, a pipe) is
// flushed at every write, so its failure shows at once. After a failed write a unit writes no
// further: later writes return the same status. Files are not inherited by programs the runner
// starts. Statuses > 0 are errno values.
//
// Files on numbered units (a file another unit holds is never replaced: every writer's product over
// a file the run holds open is refused, "it is open in this run"); files written whole
// (`OpenMode::Whole`: a temporary renamed at a checked close, through a link to the file it names),
// the cause of a failed write, the first failure of a file kept open reported once, byte offsets of
// records (`tell_unit`, `seek_unit`), records read in bounded memory (a longer one cut at 1 MiB),
// the temporaries and the private folder (through `base/FileSys`) removed when SIGINT, SIGTERM,
// SIGHUP or SIGPIPE ends the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

enum class OpenMode {
    Replace,  // write; create, or truncate an existing file
    New,      // write; the file must not exist yet
    Append,   // write at the end; create when missing
    Old,      // read; the file must exist
    ReadWrite, // read and write an existing file, or create it
    // write a file whole: the lines go to a new temporary beside the target, which close_unit
    // renames over the target only when every write, the flush and the close succeeded, with
    // the earlier file's mode or, for a new file, the one the umask gives. Until then the
    // target is untouched; a failure, a unit connected to another file and close_all_units
    // remove the temporary. A target that is a device or a pipe is written as it comes.
    Whole
};

// Connects the file to the unit (closing what the unit held). Old, Append and ReadWrite first try the exact name,
// then a unique case-insensitive match in its folder. Returns 0 or > 0 (also for units 5 and 6, which stay the console,
// for a folder, and for Replace, New or Whole of a file another unit writes: "it is open in this run").
int open_unit(int unit, const std::string& name, OpenMode mode);
// How many files the run was to write and did not: a Replace or Whole opening refused or
// failed, a whole file not committed, a unit given up on a failed write, and each product a
// writer refused before opening its file (count_unwritten_product). A one-shot road compares
// it before and after the products it was asked for, so that its status tells a product that
// is missing.
std::uint64_t unwritten_products();
void count_unwritten_product();
// How many files the run has opened to write (Replace, New or Whole), whatever became of them.
// With unwritten_products a road tells a writer that gave up on its product before it opened a
// file (nothing to write it of), which it counts as unwritten itself.
std::uint64_t products_begun();
// Marks the file the unit reads as the run's own while it stays connected (the command file
// being run): Replace, New and Whole of it are refused, as for a file another unit writes.
void hold_for_the_run(int unit);
// Connects an anonymous file held in memory to the unit (closing what the unit held): it is
// written, rewound and read back as a file is, has no name in any folder (nothing to clash
// with a user's file, nothing left behind) and vanishes when the unit is closed. Returns 0
// or > 0.
int open_memory_unit(int unit);
// Replaces the whole content of the regular file the unit writes in place (opened Replace,
// New, Append or ReadWrite), keeping the unit connected: the content goes to a temporary
// beside the file (through a link to the file it names), which is renamed over it, with the
// file's mode, only once every write, the flush and the sync succeeded; the unit then appends
// to the new file, so it never lets go of the file before the new one stands. On a failure (a
// file or folder that cannot be written, a full disk) the file and the unit stay as they were
// and the cause is returned (a product not written, as for a whole file); EINVAL for a unit
// that writes no regular file in place.
int rewrite_appended_file(int unit, std::string_view content);
// Ends a pending record and closes the unit; nothing happens when it is not connected.
// Closing unit 6 only ends the console's open line. Returns 0, or the cause of the first
// failed write, flush, close or (for a file written whole) rename.
int close_unit(int unit);
// The cause of the unit's first failed write so far (0: none, or not connected).
int unit_status(int unit);
// The cause of a status in words ("No space left on device", "File too large").
std::string status_text(int status);
// Lets go of the unit without completing it: a file written whole loses its temporary and its
// target stays as it was; any other file is closed as close_unit does.
void discard_unit(int unit);
// The end of a writing whose status so far is given: the unit closed (close_unit's status)
// when that status is 0, else let go as discard_unit does and the status returned.
int close_or_discard(int unit, int status);
// Deletes the file after closing the unit (Fortran CLOSE with STATUS='DELETE').
void close_and_delete_unit(int unit);
bool unit_is_open(int unit);
// True when a file of this name is connected to some unit; names are compared without
// regard to case, and a name also matches the same file reached by another path.
bool file_is_open(std::string_view name);
// The unit the named file is connected to, or 0.
int unit_of_file(std::string_view name);
// The name the unit was opened with ("" when not connected).
std::string unit_file_name(int unit);
// The file the unit's lines reach now, to read back what was written so far: for a file
// written whole its temporary, else the file opened ("" when not connected).
std::string unit_written_path(int unit);

// Writes text and ends the record. Returns 0 or > 0 (a failed write).
int write_line(int unit, std::string_view text);
// Writes text and leaves the record open.
int write_no_advance(int unit, std::string_view text);
// Pending blanks on the open record (see console::skip).
void skip_columns(int unit, int n);
// Ends an open record, if any.
void end_record(int unit);
int flush_unit(int unit);

// Reads one record without its line end and one trailing CR: 0, < 0 at end, > 0 error (also
// for a unit that is not connected). A write after a read, rewind or backspace ends the file
// after the record it writes, as a sequential write does.
int read_line(int unit, std::string& line);
// The same read without a copy: the record stays in the unit's own buffer, valid until the
// next operation on the unit (a read, a write, a positioning, closing it).
int read_line_view(int unit, std::string_view& line);
// The whole records that the unit's read buffer holds from the next one on, as one stretch
// of text, each with its line end (empty when no whole record is buffered: before the first
// read, or when the next record runs past the buffer; a read_line_view then takes it and
// fills the buffer again), for readers that split many records in one loop. skip_buffered
// moves the unit past the first n bytes of that stretch (whole records), as reads of them
// would. The stretch is valid until the next operation on the unit.
std::string_view buffered_records(int unit);
void skip_buffered(int unit, std::size_t n);
// Sequential unformatted records: the bytes framed by their count as a 4-byte
// little-endian marker before and after, as a Fortran unformatted file holds them.
// write_record returns 0 or > 0; read_record returns 0, < 0 at the end of the file, > 0 for
// a short or malformed record (the unit then stands where the read stopped).
int write_record(int unit, const void* data, std::size_t n);
int read_record(int unit, std::vector<unsigned char>& data);
// Goes back to the start of the file.
int rewind_unit(int unit);
// Goes back one record (Fortran BACKSPACE); after a read met the end of the file, the first
// backspace goes back over that end only.
int backspace_unit(int unit);

// Ends pending records and closes every unit (the orderly stop).
void close_all_units();

// A run ended by SIGINT, SIGTERM, SIGHUP or SIGPIPE leaves nothing half written behind: the
// temporaries of the files being written whole are removed, and so is the private folder of
// make_temp_file with what it holds; then the signal ends the process as it would have (its
// usual status). The earlier files stay as they were. A signal ignored when this is called
// stays ignored. The handler only unlinks and removes names held in fixed storage.
// (The private folder is noted by base/FileSys: note_private_folder.)
void remove_temporaries_on_signals();

// For readers that keep a unit's content in memory between calls.
// A number that changes whenever the unit is connected to a file or written: two equal
// numbers mean the unit still reads the same content. 0 when the unit is not connected
// (and for the console units).
std::uint64_t unit_version(int unit);
// Reads the whole file of the unit, from its start, into content; the unit is left at the
// end of the file. Returns 0, or > 0 (also for a unit that is not connected).
int read_unit_content(int unit, std::string& content);
// The same read in pieces of at most 64 KiB, each handed to take in the file's order, for a
// reader that keeps less than the whole file. Returns 0, or > 0.
int read_unit_pieces(int unit, const std::function<void(std::string_view)>& take);
// Puts the unit at the byte offset from the start of its file, so that the next read takes
// the record that begins there (an offset at the end of the file: the next read meets the
// end). Returns 0 or > 0.
int position_unit(int unit, std::uint64_t offset);
// For files kept open for a whole run (a journal, the run's output CIF): registers the function
// called once per connection of that unit number, at its first failed write, flush or close,
// with the unit and the cause; later writes are dropped as always. Null stops the reports.
using UnitFailureHook = void (*)(int unit, int status);
void report_unit_failure(int unit, UnitFailureHook hook);
// Registers a function called with the unit number each time a unit lets go of its file:
// closed, closed and deleted, connected to another file, or closed with all the others.
// Holders of a unit's content drop it there. Registering the same function twice is one.
using UnitReleaseHook = void (*)(int unit);
void add_unit_release_hook(UnitReleaseHook hook);

// Byte offsets of records, for readers that come back to a record they passed: the offset
// from the start of the file at which the next record read begins (-1 when the unit is not
// connected or the offset cannot be had), and the unit put back at an offset tell_unit gave
// (0 or > 0, as position_unit).
std::int64_t tell_unit(int unit);
int seek_unit(int unit, std::int64_t offset);

}  // namespace base
