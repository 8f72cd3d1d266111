// The check every CIF reader makes before it reads a file: a CIF is text, and its data items
// stand in a data block.
#include "src/cif_text.h"

#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>

#include "base/FileSys.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

// The check taken a piece of the content at a time: what it keeps of a line is whether it
// held a NUL byte, its length and its first five characters after the leading blanks, so a
// file of any length, with or without line ends, is checked in a buffer of fixed size.
class TextCheck {
public:
    // With lines_only, a line longer than a CIF line is the one fault looked for.
    explicit TextCheck(bool lines_only = false) : lines_only_(lines_only) {}
    // False once a fault is found (the rest need not be given).
    bool feed(std::string_view piece) {
        for (std::size_t at = 0; at < piece.size() && fault_.empty();) {
            const std::size_t end = piece.find('\n', at);
            const std::string_view text = piece.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
            take(text);
            if (end == std::string_view::npos) break;
            end_line();
            at = end + 1;
        }
        return fault_.empty();
    }
    // A line that, left-adjusted, begins with "data_" (any case) has been given.
    bool holds_block() const { return block_; }
    // The fault, once the whole content has been given.
    std::string finish() {
        if (fault_.empty() && open_) end_line();
        return fault_;
    }

private:
    void take(std::string_view text) {
        if (text.empty()) return;
        open_ = true;
        if (text.find('\0') != std::string_view::npos) nul_ = true;
        length_ += text.size();
        cr_end_ = text.back() == '\r';
        for (const char c : text) {
            if (head_.size() == 5) break;
            if (head_.empty() && (c == ' ' || c == '\t')) continue;
            head_.push_back(c);
        }
    }
    void end_line() {
        // A CR that ends the line is its line end, no character of it.
        if (length_ > 0 && cr_end_) --length_;
        if (nul_ && !lines_only_) {
            fault_ = "it is not text (a NUL byte in line " + std::to_string(line_) + ")";
        } else if (length_ > Text_Tools::Cif_Line_Length) {
            // Read whole or not at all: a line is never cut.
            fault_ = "its line " + std::to_string(line_) + " holds " + std::to_string(length_) +
                     " characters, more than the " + std::to_string(Text_Tools::Cif_Line_Length) + " of a CIF line";
        } else if (!block_ && !lines_only_) {
            const std::string head = base::to_lower(head_);
            if (Text_Tools::Cif_Line_Opens_Block(head_)) block_ = true;
            else if (!head.empty() && (head.front() == '_' || head == "loop_"))
                fault_ = "no data_ line before its first data item (line " + std::to_string(line_) + ")";
        }
        ++line_;
        head_.clear();
        length_ = 0;
        nul_ = open_ = cr_end_ = false;
    }

    std::size_t line_ = 1;
    bool lines_only_ = false;
    bool block_ = false;
    bool nul_ = false;
    bool open_ = false;  // the current line has begun
    bool cr_end_ = false;  // the current line's last character so far is a CR
    std::size_t length_ = 0;
    std::string head_;
    std::string fault_;
};

// The fault found in the named file, said between empty lines; true when there is none.
bool said(std::string_view name, const std::string& fault) {
    if (fault.empty()) return true;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE(" !! " + std::string(name) + " is not a CIF file: " + fault + " !!");
    IO_MODULE::WRITE_INFO("");
    return false;
}

}  // namespace

std::string cif_text_fault(std::string_view content) {
    TextCheck check;
    check.feed(content);
    return check.finish();
}

bool cif_text_check(std::string_view content, std::string_view file_name) {
    return said(base::trim(file_name), cif_text_fault(content));
}

namespace {

std::string file_fault(const std::string& name, bool lines_only) {
    const auto found = base::resolve_existing(name);
    // A file that cannot be found or read is left to the reader's own message.
    if (!found) return {};
    std::ifstream in(*found, std::ios::binary);
    if (!in) return {};
    TextCheck check(lines_only);
    char piece[1 << 16];
    while (in) {
        in.read(piece, sizeof piece);
        if (in.gcount() <= 0 || !check.feed(std::string_view(piece, static_cast<std::size_t>(in.gcount())))) break;
    }
    return check.finish();
}

bool file_check(std::string_view file_name, bool lines_only) {
    const std::string name = base::trim(file_name);
    return said(name, file_fault(name, lines_only));
}

}  // namespace

std::string cif_file_fault(std::string_view file_name) { return file_fault(base::trim(file_name), false); }

bool cif_file_check(std::string_view file_name) { return file_check(file_name, false); }

bool cif_file_holds_block(std::string_view file_name) {
    const auto found = base::resolve_existing(base::trim(file_name));
    if (!found) return false;
    std::ifstream in(*found, std::ios::binary);
    TextCheck check;
    char piece[1 << 16];
    while (in && !check.holds_block()) {
        in.read(piece, sizeof piece);
        if (in.gcount() <= 0 || !check.feed(std::string_view(piece, static_cast<std::size_t>(in.gcount())))) break;
    }
    check.finish();
    return check.holds_block();
}

bool cif_file_block_check(std::string_view file_name, std::string_view consequence) {
    if (cif_file_holds_block(file_name)) return true;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE(" !! " + base::trim(file_name) + " holds no CIF data block: " + std::string(consequence) + " !!");
    IO_MODULE::WRITE_INFO("");
    return false;
}

bool cif_file_lines_check(std::string_view file_name) { return file_check(file_name, true); }
