// One text item of a CIF written out to a file of its own, and the name and copy helpers of
// the extractors of embedded files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Text_Tools/CifTokens.h"
#include "src/IO_console.h"
#include "src/cif_text.h"
#include "src/macros.h"
#include "src/mirvante_end.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/extract.h"

namespace EXTRACT {

std::string_view adjusted(std::string_view record) {
    return base::trim_view(Text_Tools::Cif_Left_Adjusted(record.substr(0, std::min(record.size(), LINE_LEN))));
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

void open_archive_or_end(const std::string& archive) {
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(archive, exists, "out");
    // The CIF test of every reader (a line longer than a CIF line among its faults: a line is
    // never cut, the file is refused whole).
    if (!exists || !cif_file_check(archive)) END_OF_FAILED_RUN();
    if (!cif_file_block_check(archive, "nothing is extracted")) END_OF_FAILED_RUN();
    if (!MACROS_MODULE::open_input_file(CIF_IN_UNIT, archive)) END_OF_FAILED_RUN();
}

bool copy_job_file(const std::string& from, const std::string& to) {
    // The job's copy never replaces the CIF it was extracted from ("EXTRACT job.fcf").
    if (MACROS_MODULE::OUTPUT_IS_AN_INPUT(to, {base::trim(GLOBAL_VARIABLES::ARCHIVE_CIF)})) {
        base::count_unwritten_product();
        return false;
    }
    if (base::copy_file(from, to)) {
        IO_MODULE::WRITE_INFO("   . " + from + " file has been copied to " + to);
        return true;
    }
    IO_MODULE::REFUSE("  !! " + from + " could not be copied to " + to + " !!");
    // A product of the run that is not written, as a file whose unit fails.
    base::count_unwritten_product();
    return false;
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

// The written line: its first LINE_LEN characters without trailing blanks.
std::string_view out_line(std::string_view record) {
    return base::trim_view(record.substr(0, std::min(record.size(), LINE_LEN)));
}

}  // namespace

namespace {

// The count of the lines read from the CIF unit, for the file the unit holds now.
struct LineCount {
    std::uint64_t version = 0;
    std::size_t read = 0;
    std::string last;  // the line read last (the item line when a copy begins)
    // The line of the item whose text the copy that follows takes (its count and its text from
    // the item's name on), as the scan found it: the lines passed over are no item line.
    std::size_t named = 0;
    std::string name_line;
};
LineCount& line_count() {
    static LineCount count;
    const std::uint64_t version = base::unit_version(CIF_IN_UNIT);
    if (count.version != version) count = {version, 0, {}, 0, {}};
    return count;
}

// The line opens an item of its own: its first word, in the first column, is a data name or a
// reserved word. No line of an embedded SHELX file has that form, so inside such a field it
// means that the field lost its closing ";" before the next item.
bool begins_item(std::string_view line) {
    return !line.empty() && line[0] != ' ' && line[0] != '\t' && Text_Tools::Cif_Line_Ends_Loop(line);
}

std::string not_written(const std::string& name) {
    return (name.empty() ? std::string("not extracted") : name + " not written") + " !!";
}

std::string first_word(std::string_view line) {
    std::vector<Text_Tools::Cif_Word> words;
    Text_Tools::Cif_Line_Words(line, words);
    return words.empty() ? std::string(line) : std::string(words[0].text);
}

}  // namespace

bool CifWalk::load() {
    text_.clear();
    if (base::read_unit_content(CIF_IN_UNIT, text_) != 0) return false;
    base::rewind_unit(CIF_IN_UNIT);
    line_count() = {base::unit_version(CIF_IN_UNIT), 0, {}, 0, {}};
    lines_ = Text_Tools::Cif_Split_Lines(text_);
    offsets_.resize(lines_.size());
    for (std::size_t k = 0; k < lines_.size(); ++k) offsets_[k] = static_cast<std::size_t>(lines_[k].data() - text_.data());
    rest_.clear();
    base_ = 0;
    scan_ = Text_Tools::Cif_Scan(lines_);
    return true;
}

void CifWalk::stand_before(std::size_t next, std::size_t name) {
    const Text_Tools::Cif_Scan_Name& n = scan_.names()[name];
    const std::size_t line = file_line(n.line);
    base::seek_unit(CIF_IN_UNIT, next < lines_.size() ? static_cast<std::int64_t>(offsets_[next])
                                                      : static_cast<std::int64_t>(text_.size()));
    LineCount& count = line_count();
    count.read = next;
    count.last.assign(next == 0 ? std::string_view() : lines_[next - 1].substr(0, LINE_LEN));
    // The item is named by its own name and line, whatever stands before it on the line.
    count.named = line + 1;
    count.name_line.assign(lines_[line].substr(n.column, LINE_LEN));
}

std::size_t CifWalk::go_on(std::size_t k, std::size_t expected) {
    const std::size_t at = std::min(line_count().read, lines_.size());
    const auto first_from = [&](std::size_t from, std::size_t line) {
        const std::vector<Text_Tools::Cif_Scan_Name>& names = scan_.names();
        while (from < names.size() && file_line(names[from].line) < line) ++from;
        return from;
    };
    // The copy ended past CIF's end over lines outside text fields and values: the scan still
    // reads the lines after them as they are.
    bool same = at >= expected;
    for (std::size_t line = expected; same && line < at; ++line) same = !scan_.in_text_field(line - base_);
    const std::vector<Text_Tools::Cif_Scan_Name>& names = scan_.names();
    for (std::size_t j = k + 1; same && j < names.size() && file_line(names[j].line) < at; ++j)
        same = file_line(names[j].end_line) < at || names[j].loop != Text_Tools::Cif_Scan::none;
    if (same) return first_from(k + 1, at);
    rest_.assign(lines_.begin() + static_cast<std::ptrdiff_t>(at), lines_.end());
    base_ = at;
    scan_ = Text_Tools::Cif_Scan(rest_);
    return 0;
}

int read_cif_line(std::string_view& line) {
    const int status = base::read_line_view(CIF_IN_UNIT, line);
    if (status == 0) {
        LineCount& count = line_count();
        ++count.read;
        count.last.assign(line.substr(0, std::min(line.size(), LINE_LEN)));
    }
    return status;
}

void unread_cif_line() {
    if (base::backspace_unit(CIF_IN_UNIT) == 0 && line_count().read > 0) --line_count().read;
}

Copied copy_item_text(std::string_view mode, std::string_view file_name, bool write, std::string_view announce,
                      const std::vector<std::string>& lead) {
    const std::string_view code = mode.substr(0, std::min<std::size_t>(mode.size(), 3));
    const bool from_shelx = mode.size() >= 4 && mode[3] == 'X';
    // The rows of a reflection loop (FCFX); FCF_ is a text field that carries an .fcf.
    const bool fcf = code == "FCF" && from_shelx;
    // A field that carries a CIF of its own: its lines begin with data names, loop_ and data_,
    // and only the ";" line that closes it ends it, as the CIF scan reads it.
    const bool embedded_cif = code == "FCF" && !from_shelx;
    const Kind kind = kind_of(code);
    const std::string name = base::trim(file_name);
    LineCount& count = line_count();
    const std::size_t item_line = count.named != 0 ? count.named : count.read;
    const std::string item_text = count.named != 0 ? count.name_line : count.last;
    count.named = 0;
    const std::string field =
        "  !! The text field" +
        (item_line == 0 ? std::string()
                        : " of " + first_word(adjusted(item_text)) + " (line " + std::to_string(item_line) + ")");

    // The lines go to the file written whole as they are read: a field found broken discards
    // it, and an earlier file of the name stays; the file is said only once the text is whole.
    const bool created = write && base::open_unit(kind.unit, name, base::OpenMode::Whole) == 0;
    std::size_t lines_written = 0;
    const auto put = [&](std::string_view text) {
        if (created) base::write_line(kind.unit, text);
        ++lines_written;
    };
    const auto broken = [&](const std::string& message) {
        if (created) base::discard_unit(kind.unit);
        IO_MODULE::WRITE_INFO(message);
        return Copied::broken;
    };
    if (created && from_shelx && fcf) {
        // A data_ heading first, so that the file opens as a CIF of its own.
        base::write_line(kind.unit, "data_" + safe_name_component(base::strip_extension(base::file_part(name))));
        for (const char* header : {"loop_", "_refln_index_h", "_refln_index_k", "_refln_index_l",
                                   "_refln_F_squared_calc", "_refln_F_squared_meas", "_refln_F_squared_sigma",
                                   "_refln_observed_status"})
            base::write_line(kind.unit, header);
    }
    std::string_view line;
    if (fcf) {
        // The rows end where the loop ends: at the next item, loop or block, which the caller's
        // scan then reads (the next structure of the file among them), or at the end of the
        // file. A blank line is white space between rows and is not copied. Names of the loop's
        // header after the one that called the copy are copied as they were, before any row. A
        // comment line is copied; one after a blank line only when a row follows it, for what
        // stands after the last row and a blank line belongs to no row.
        // The lines of `lead` come first, as if read from the unit.
        bool rows = false, blank = false;
        std::vector<std::string> held;
        // False where the line ends the loop.
        const auto take = [&](std::string_view t) {
            if (t.empty()) {
                blank = true;
                return true;
            }
            if (Text_Tools::Cif_Line_Before_Comment(t).empty()) {
                if (blank) held.emplace_back(t);
                else put(t);
                return true;
            }
            const bool ends = Text_Tools::Cif_Line_Ends_Loop(t);
            if (ends && (rows || t.front() != '_')) return false;
            rows = rows || !ends;
            for (const std::string& comment : held) put(comment);
            held.clear();
            put(t);
            return true;
        };
        bool ended = false;
        for (const std::string& t : lead) ended = ended || !take(out_line(t));
        while (!ended && read_cif_line(line) == 0) {
            if (!take(out_line(line))) {
                unread_cif_line();
                break;
            }
        }
    } else {
        // The field opens at its first ";" line and closes at the second; the text after the
        // opening ";" is the field's first line. In SHELX mode the lines after the close belong
        // to the text when the kind's checksum item follows them (they are held until then);
        // another item line, or the end of the file, ends the text at the close.
        int semicolons = 0;
        std::vector<std::string> after_close;
        bool closed = false;
        while (read_cif_line(line) == 0) {
            const std::string_view t = out_line(line);
            // Blank and comment lines between the name and its field are no text of it.
            if (semicolons == 0 && !Text_Tools::Cif_Text_Field_Delimiter(t) &&
                Text_Tools::Cif_Line_Before_Comment(t).empty())
                continue;
            if (Text_Tools::Cif_Text_Field_Delimiter(t)) {
                if (++semicolons == 2 && !from_shelx) break;
                if (semicolons >= 2) closed = true;
                const std::string_view first = Text_Tools::Cif_Text_Field_Opening(t);
                if (semicolons % 2 == 1 && !first.empty()) {
                    if (closed) after_close.emplace_back(first);
                    else put(first);
                }
                continue;
            }
            // The checksum item wherever its line begins, its name in any case.
            const std::string_view item = Text_Tools::Cif_Left_Adjusted(t);
            if (closed && !kind.checksum.empty() && item.size() >= 19 &&
                base::to_lower(item.substr(0, kind.checksum.size())) == kind.checksum) {
                for (const std::string& held : after_close) put(held);
                break;
            }
            // After the close the lines are the CIF's own, where an item begins wherever its line's
            // text does.
            if ((begins_item(t) && !embedded_cif) || (closed && Text_Tools::Cif_Line_Ends_Loop(t))) {
                // The line is named before the unit goes back over it (it is the unit's own
                // until then).
                const std::string before = first_word(t) + " (line " + std::to_string(line_count().read) + ")";
                unread_cif_line();
                if (!closed) return broken(field + " is not closed before " + before + ": " + not_written(name));
                break;
            }
            if (closed) after_close.emplace_back(t);
            else put(t);
        }
        closed = closed || (!from_shelx && semicolons == 2);
        if (!closed) return broken(field + " is not closed before the end of the file: " + not_written(name));
    }
    if (!write) return Copied::whole;

    // A file that cannot be created is not announced: the line would tell of a file not written.
    if (!announce.empty() && created) {
        if (code == "HKL" && from_shelx) {
            IO_MODULE::WRITE_INFO_NO_ADVANCE(announce);
        } else {
            IO_MODULE::WRITE_INFO(announce);
        }
    }
    if (!created) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  !! Unable to create " + name + " !!");
        IO_MODULE::WRITE_INFO("");
        return Copied::not_written;
    }
    if (!IO_MODULE::CLOSE_OUTPUT_FILE(kind.unit, name)) return Copied::not_written;
    if (from_shelx && code == "HKL" && lines_written > 0)
        IO_MODULE::WRITE_INFO("[" + std::to_string(lines_written) + " reflections]");
    return Copied::whole;
}

}  // namespace EXTRACT

bool EXTRACT_FILE_FROM_CIF(std::string_view INPUT_STRING, std::string_view file_name) {
    return EXTRACT::copy_item_text(INPUT_STRING, file_name, true) == EXTRACT::Copied::whole;
}

std::string safe_name_component(std::string_view text) {
    std::string safe(text);
    for (char& c : safe) {
        const bool outside = c < '!' || c > '~';
        if (outside || c == '/' || c == '\\' || c == ':') c = '_';
    }
    return safe;
}
