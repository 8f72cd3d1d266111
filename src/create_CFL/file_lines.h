// Internal part of create_CFL (only its PCR, tidying and P4P writers include it): the lines
// of one file gathered in one buffer, and shown as they come when the file is echoed.
#pragma once

#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/IO_console.h"

namespace CREATE_CFL_MODULE {

class FileLines {
public:
    explicit FileLines(bool echo) : echo_(echo) {}
    // Adds the line without its trailing blanks (its leading blanks kept); shown too when
    // echoing.
    void add(std::string_view line) {
        const std::string_view t = base::trim_view(line);
        if (n_++ != 0) text_ += '\n';
        text_ += t;
        if (echo_) IO_MODULE::WRITE_INFO(t);
    }
    // A screen-only line of the echo.
    void show(std::string_view line) const {
        if (echo_) IO_MODULE::WRITE_INFO(line);
    }
    void reserve(std::size_t n) { text_.reserve(n); }
    const std::string& text() const { return text_; }

private:
    bool echo_;
    std::size_t n_ = 0;
    std::string text_;
};

}  // namespace CREATE_CFL_MODULE
