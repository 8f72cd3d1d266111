// The check every CIF reader makes before it reads a file: a CIF is text, and its data items
// stand in a data block.
#include "src/cif_text.h"

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "base/FileSys.h"
#include "base/Text.h"
#include "src/IO_console.h"

std::string cif_text_fault(std::string_view content) {
    std::size_t line = 1;
    bool block = false;
    for (std::size_t at = 0; at < content.size();) {
        std::size_t end = content.find('\n', at);
        if (end == std::string_view::npos) end = content.size();
        const std::string_view text = content.substr(at, end - at);
        if (text.find('\0') != std::string_view::npos)
            return "it is not text (a NUL byte in line " + std::to_string(line) + ")";
        if (!block) {
            const std::size_t first = text.find_first_not_of(" \t");
            const std::string_view t = first == std::string_view::npos ? std::string_view{} : text.substr(first);
            const std::string head = base::to_lower(t.substr(0, 5));
            if (head == "data_") block = true;
            else if (!t.empty() && (t.front() == '_' || head == "loop_"))
                return "no data_ line before its first data item (line " + std::to_string(line) + ")";
        }
        at = end + 1;
        ++line;
    }
    return {};
}

bool cif_text_check(std::string_view content, std::string_view file_name) {
    const std::string fault = cif_text_fault(content);
    if (fault.empty()) return true;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(" !! " + base::trim(file_name) + " is not a CIF file: " + fault + " !!");
    IO_MODULE::WRITE_INFO("");
    return false;
}

bool cif_file_check(std::string_view file_name) {
    const std::string name = base::trim(file_name);
    const auto found = base::resolve_existing(name);
    // A file that cannot be found or read is left to the reader's own message.
    if (!found) return true;
    std::ifstream in(*found, std::ios::binary);
    if (!in) return true;
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return cif_text_check(content, name);
}
