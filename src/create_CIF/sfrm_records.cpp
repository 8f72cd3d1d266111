// Frame-file header records: the bounded record reader and the ways a value is taken.
#include "src/create_CIF/sfrm_records.h"

#include <cstring>
#include <optional>

#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/mirvante_mod.h"

namespace SFRM_RECORDS {

namespace {

// The amount read from disk at a time, not a limit on records: one record may run over several
// chunks, and one chunk may hold several records.
constexpr std::size_t CHUNK_LENGTH = 1 << 16;

// The comparison is made on the unsigned value, since bytes above 127 are negative where char is
// signed. Each byte is replaced by exactly one character, so key positions do not shift.
char printable(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 32 && u <= 126) ? c : ' ';
}

// Positions count from one. A position of 0 or past the end gives an empty view instead of an
// exception from substr.
std::string_view from(std::string_view line, int value_pos) {
    if (value_pos < 1 || static_cast<std::size_t>(value_pos) > line.size()) return {};
    return line.substr(static_cast<std::size_t>(value_pos - 1));
}

template <class T>
bool read_numbers(std::string_view line, int value_pos, T* x, int n) {
    base::FreeReader reader(from(line, value_pos), base::FreeReader::InPlace{});
    // Numbers gather here first and reach x only once all are read, so a short record never leaves
    // the target half changed. The array bounds n at 8.
    T values[8] = {};
    for (int i = 0; i < n; ++i) {
        reader.read(values[i]);
        // A "/" met before this number ends the list: the record did not give them all.
        if (reader.status() != 0 || reader.ended_by_slash()) {
            GLOBAL_VARIABLES::IER = reader.status() != 0 ? reader.status() : -1;
            return false;
        }
    }
    GLOBAL_VARIABLES::IER = 0;
    for (int i = 0; i < n; ++i) x[i] = values[i];
    return true;
}

}  // namespace

FrameFile::FrameFile(std::string_view name) {
    const std::optional<std::string> found = base::resolve_existing(name);
    // A file that is not found leaves file_ null, which is_open and next both report.
    if (!found || !base::file_exists(*found)) return;
    file_ = std::fopen(found->c_str(), "rb");
    if (file_ != nullptr) chunk_.resize(CHUNK_LENGTH);
}

FrameFile::~FrameFile() {
    if (file_ != nullptr) std::fclose(file_);
}

bool FrameFile::fill() {
    at_ = 0;
    end_ = std::fread(chunk_.data(), 1, chunk_.size(), file_);
    // The error is noted only when no byte came. Bytes delivered before it are still used, and the
    // next refill meets the error.
    if (end_ == 0 && std::ferror(file_)) error_ = true;
    return end_ > 0;
}

int FrameFile::next(std::string& line) {
    line.clear();
    if (file_ == nullptr || error_) return 1;
    std::size_t kept = 0;
    bool any = false;
    for (;;) {
        if (at_ == end_ && !fill()) break;
        // Set once any byte is seen, so a last record without a line feed still counts as a
        // record, not as the end of the file.
        any = true;
        const char* begin = chunk_.data() + at_;
        const std::size_t left = end_ - at_;
        const void* lf = std::memchr(begin, '\n', left);
        const std::size_t len = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : left;
        // Once the buffer is full this is 0, while at_ still advances by the whole length. Of a
        // record of 10000 characters, 8192 are kept and the rest passed over.
        const std::size_t take = std::min(len, BUFFER_LENGTH - kept);
        line.append(begin, take);
        for (std::size_t i = kept; i < kept + take; ++i) line[i] = printable(line[i]);
        kept += take;
        at_ += len;
        if (lf) {
            ++at_;
            return 0;
        }
    }
    // A read error outranks whatever part of the record has already been gathered in line.
    if (error_) return 1;
    return any ? 0 : -1;
}

int key_position(std::string_view line, std::string_view key, bool last) { return base::index(line, key, last); }

std::string whole_text(std::string_view line, int value_pos, std::size_t n) {
    return base::pad(from(line, value_pos).substr(0, n), n);
}

int first_word(std::string_view line, int value_pos, std::string& word, std::size_t max_len) {
    base::FreeReader reader(from(line, value_pos), base::FreeReader::InPlace{});
    std::string value;
    const int status = reader.read(value, max_len);
    GLOBAL_VARIABLES::IER = status;
    // A "/" ends the reading with status 0 although no item was given; it is turned into -1 so
    // that callers do not take it for a word.
    if (status == 0 && reader.ended_by_slash()) {
        GLOBAL_VARIABLES::IER = -1;
        return -1;
    }
    if (status == 0) word = value;
    return status;
}

bool numbers(std::string_view line, int value_pos, double* x, int n) { return read_numbers(line, value_pos, x, n); }
bool numbers(std::string_view line, int value_pos, float* x, int n) { return read_numbers(line, value_pos, x, n); }
bool integer(std::string_view line, int value_pos, int& n) { return read_numbers(line, value_pos, &n, 1); }

}  // namespace SFRM_RECORDS
