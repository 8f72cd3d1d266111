// One text item of a CIF written out to a file of its own, and the name and copy helpers of
// the extractors of embedded files.
#include <string>
#include <string_view>

#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/extract.h"

namespace EXTRACT {

std::string_view adjusted(std::string_view record) {
    std::string_view line = record.substr(0, std::min(record.size(), LINE_LEN));
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    line.remove_prefix(first);
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

std::string output_prefix(std::string& archive) {
    archive = base::trim(archive);
    const std::size_t slash = archive.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = archive.find('.', start);
    if (dot == std::string::npos) {
        archive += ".cif";
        dot = archive.find('.', start);
    }
    return archive.substr(0, dot);
}

void copy_job_file(const std::string& from, const std::string& to) {
    if (base::copy_file(from, to)) {
        IO_MODULE::WRITE_INFO("   . " + from + " file has been copied to " + to);
    } else {
        IO_MODULE::WRITE_INFO("  !! " + from + " could not be copied to " + to + " !!");
    }
}

namespace {

struct Kind {
    int unit;
    std::string_view checksum;  // the line that ends a SHELX field ("" for none)
};

Kind kind_of(std::string_view code) {
    if (code == "RES") return {46, "_shelx_res_checksum"};
    if (code == "HKL") return {12, "_shelx_hkl_checksum"};
    if (code == "FAB") return {12, "_shelx_fab_checksum"};
    return {14, ""};
}

bool lone_semicolon(std::string_view line) { return base::len_trim(line) == 1 && line[0] == ';'; }

// The written line: its first 256 characters without trailing blanks.
std::string_view out_line(std::string_view record) {
    return base::trim_view(record.substr(0, std::min(record.size(), LINE_LEN)));
}

}  // namespace

bool copy_item_text(std::string_view mode, std::string_view file_name, bool write) {
    const std::string_view code = mode.substr(0, std::min<std::size_t>(mode.size(), 3));
    const bool from_shelx = mode.size() >= 4 && mode[3] == 'X';
    const bool fcf = code == "FCF";
    const Kind kind = kind_of(code);
    const std::string name = base::trim(file_name);

    bool created = false;
    if (write) {
        // Written whole: an earlier file of the name stays until this one is complete.
        const int status = base::open_unit(kind.unit, name, base::OpenMode::Whole);
        created = status == 0;
        if (!created) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("  !! Unable to create " + name + " !!");
            IO_MODULE::WRITE_INFO("");
        }
    }
    // Without an output the lines are still read, so that the caller's scan resumes after them.
    const auto put = [&](std::string_view line) {
        if (created) base::write_line(kind.unit, line);
    };

    std::string_view line;
    if (from_shelx) {
        if (fcf) {
            // A data_ heading first, so that the file opens as a CIF of its own.
            put("data_" + safe_name_component(base::strip_extension(base::file_part(name))));
            for (const char* item : {"loop_", "_refln_index_h", "_refln_index_k", "_refln_index_l",
                                     "_refln_F_squared_calc", "_refln_F_squared_meas", "_refln_F_squared_sigma",
                                     "_refln_observed_status"})
                put(item);
        }
        long long NR = 0;
        while (base::read_line_view(CIF_IN_UNIT, line) == 0) {
            const std::string_view text = out_line(line);
            if (text.empty() && fcf) break;
            if (lone_semicolon(text)) continue;
            if (!kind.checksum.empty() && text.size() >= 19 && text.substr(0, kind.checksum.size()) == kind.checksum)
                break;
            ++NR;
            put(text);
        }
        if (created) created = IO_MODULE::CLOSE_OUTPUT_FILE(kind.unit, name);
        if (created && code == "HKL" && NR > 0) {
            std::string count = std::to_string(NR);
            count.insert(0, 1, '[');
            count += " reflections]";
            IO_MODULE::WRITE_INFO(count);
        }
        return created || !write;
    }

    int semicolons = 0;
    while (base::read_line_view(CIF_IN_UNIT, line) == 0) {
        const std::string_view text = out_line(line);
        if (lone_semicolon(text)) {
            if (++semicolons == 2) break;
            continue;
        }
        // Inside the field a line of one character is a stray delimiter, not text.
        if (semicolons > 0 && text.size() == 1) continue;
        put(text);
    }
    if (created) created = IO_MODULE::CLOSE_OUTPUT_FILE(kind.unit, name);
    return created || !write;
}

}  // namespace EXTRACT

bool EXTRACT_FILE_FROM_CIF(std::string_view INPUT_STRING, std::string_view file_name) {
    return EXTRACT::copy_item_text(INPUT_STRING, file_name, true);
}

std::string safe_name_component(std::string_view text) {
    std::string safe(text);
    for (char& c : safe) {
        const bool outside = c < '!' || c > '~';
        if (outside || c == '/' || c == '\\' || c == ':') c = '_';
    }
    return safe;
}
