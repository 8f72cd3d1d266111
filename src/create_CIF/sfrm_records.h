// Internal part of create_CIF: only the unit's own files include it.
//
// The text header of a frame file (".sfrm"): fixed-width records "KEY    :value" with no line
// end between them, followed by raw image bytes. A record of the file is everything up to
// the next line feed; the reader keeps at most its first 8192 characters and passes over the
// rest without holding it, so a frame of many megabytes without a
// line feed costs one sequential pass and no more memory than the buffer. Every byte outside
// the printable ASCII range becomes a blank as it enters the buffer: the texts taken from a
// header reach console lines and CIF files.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace SFRM_RECORDS {

inline constexpr std::size_t BUFFER_LENGTH = 8192;

class FrameFile {
public:
    // Opens the existing file of that name (exact name, then a unique case-insensitive match).
    explicit FrameFile(std::string_view name);
    ~FrameFile();
    FrameFile(const FrameFile&) = delete;
    FrameFile& operator=(const FrameFile&) = delete;

    bool is_open() const { return file_ != nullptr; }
    // The next record into line (at most BUFFER_LENGTH characters; the blanks that would pad
    // it to that length are not held, and every reading treats the end of the record as the
    // end of those blanks): 0, < 0 at the end of the file (nothing read), > 0 on a read error
    // or when the file is not open.
    int next(std::string& line);

private:
    // Refills the chunk; false at the end of the file or on an error (error_ then set).
    bool fill();
    std::FILE* file_ = nullptr;
    std::vector<char> chunk_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    bool error_ = false;
};

// 1-based position of the eight-character key field in the line (the first occurrence, or the
// last when last is true); 0 when the record is absent.
int key_position(std::string_view line, std::string_view key, bool last = false);

// The value position of a key found at pos: the character after its colon.
inline int value_position(int pos) { return pos + 8; }

// The n characters from the value position on, as they stand (blank-padded to n).
std::string whole_text(std::string_view line, int value_pos, std::size_t n);

// Free-format reading of one text item from the value position to the end of the line, into
// a field of max_len characters (kept trimmed). Returns the read status (also left in IER);
// the word is set only on success.
int first_word(std::string_view line, int value_pos, std::string& word, std::size_t max_len = 48);

// Free-format reading of n numbers from the value position to the end of the line. True only
// when all n were read: a record that runs short (into the next key field, the end of the
// buffer or a "/") supplies none of them, and the targets keep their values. The status is
// left in IER (a short reading ended by "/" leaves -1 there).
bool numbers(std::string_view line, int value_pos, double* x, int n);
bool numbers(std::string_view line, int value_pos, float* x, int n);
bool integer(std::string_view line, int value_pos, int& n);

}  // namespace SFRM_RECORDS
