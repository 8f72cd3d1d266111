// The framed lines of the title box and of the one-shot action banners.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/text_mod.h"

namespace TEXT_MODULE {

namespace {

std::string_view significant(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

char frame_char(std::string_view INPUT_CAR) { return INPUT_CAR.empty() ? ' ' : INPUT_CAR.front(); }

}  // namespace

void WRITE_TXT_LINE(std::string_view text, std::string_view INPUT_CAR) {
    const std::string_view body = significant(text);
    const char frame = frame_char(INPUT_CAR);
    const int fill = 63 - static_cast<int>(body.size());
    std::string line = "    ";
    line += frame;
    if (fill > 0) {
        line += body;
        line.append(static_cast<std::size_t>(fill), ' ');
    } else {
        // No room for fill: the text loses its leading blanks and the line grows with it.
        const std::size_t first = body.find_first_not_of(' ');
        if (first != std::string_view::npos) line += body.substr(first);
    }
    line += frame;
    IO_MODULE::WRITE_INFO(significant(line));
}

void CENTER_TXT_LINE(std::string_view text, std::string_view INPUT_CAR) {
    const std::string_view body = significant(text);
    // 65 rather than 63: the left side gets the extra blank or two of an uneven split.
    const int left = (65 - static_cast<int>(body.size())) / 2;
    std::string line;
    // A text too long to centre (left 0 or below) goes on without centring blanks.
    if (left > 0) line.assign(static_cast<std::size_t>(left), ' ');
    line += body;
    WRITE_TXT_LINE(line, INPUT_CAR);
}

}  // namespace TEXT_MODULE

namespace {

const std::string& dotted_line() {
    static const std::string line = std::string(4, ' ') + std::string(65, '.');
    return line;
}

void framed_line(std::string_view text) { TEXT_MODULE::CENTER_TXT_LINE(base::trim(text), "."); }

}  // namespace

void WRITE_MIRVANTE_TEXT(std::string_view text, std::string_view INPUT_CAR) {
    const std::string_view code = base::trim_view(INPUT_CAR);
    if (code == "0") {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(dotted_line());
        framed_line("");
        framed_line(text);
        IO_MODULE::WRITE_INFO(dotted_line());
        IO_MODULE::WRITE_INFO("");
    } else if (code == "1") {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(dotted_line());
        framed_line("");
        framed_line(text);
    } else if (code == "2") {
        framed_line(text);
    } else if (code == "3") {
        framed_line(text);
        IO_MODULE::WRITE_INFO(dotted_line());
        IO_MODULE::WRITE_INFO("");
    }
}
