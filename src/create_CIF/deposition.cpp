// The deposition tools of the command line: the buffer file that lists the CIFs of the
// current folder, and the global CIF that gathers the listed structures with their authors.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/FileSys.h"
#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Text_Tools/CifTokens.h"
#include "src/IO_console.h"
#include "src/cif_text.h"
#include "src/create_CIF.h"
#include "src/editor.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod2.h"

namespace {

using namespace GLOBAL_VARIABLES;

constexpr int BUFFER_UNIT = 22;
constexpr int GLOBAL_UNIT = 41;
constexpr int INPUT_UNIT = 21;
constexpr int MAX_CIF_FILES = 100;
constexpr std::string_view DEPOSITION_PAGE = "https://www.ccdc.cam.ac.uk/deposit";

void line(std::string_view text) { WRITE_CIF(CIF_MODULE::CIF_UNIT, text); }

// The listed file is the global CIF being written (after a first run the folder listing
// names it): reading it while it is written would copy it into itself.
bool is_the_global_cif(const std::string& listed, const std::string& global) { return base::same_file(listed, global); }

// The next existing CIF named by the buffer open on its unit; each missing one told by the
// existence test, each that is no CIF (not text, items before a block) by the CIF check, and
// neither counted nor copied. A blank line is passed over; a read error ends the pass like
// its end.
bool next_listed_file(const std::string& global, std::string& name) {
    std::string text;
    while (base::read_line(BUFFER_UNIT, text) == 0) {
        name = base::strip(text);
        if (name.empty()) continue;
        bool exists = false;
        MACROS_MODULE::TEST_FILE_EXIST(name, exists, "said");
        if (!exists) continue;
        if (is_the_global_cif(name, global)) {
            IO_MODULE::REMARK("  !! " + name + " is the global CIF itself: skipped");
            continue;
        }
        if (!cif_file_check(name)) continue;
        return true;
    }
    return false;
}

// A value that stays one value whatever it holds, by the one quoting rule.
void write_author_name(std::string_view lead, const std::string& text) { line(std::string(lead) + cif_value(text)); }

std::string author_text() {
    if (USER.first_name.empty()) return USER.name;
    return base::trim(USER.name) + ", " + base::trim(USER.first_name);
}

void write_author(std::string_view lead, int& rows) {
    write_author_name(lead, author_text());
    WRITE_CIF_ADDRESS(CIF_MODULE::CIF_UNIT, USER.address, USER.address_2, USER.address_3);
    line("");
    line("");
    ++rows;
}

void show_address(std::string& text) {
    VERIF_CIF_CHARACTER(text);
    IO_MODULE::WRITE_INFO("      " + base::trim(text));
}

// The author blocks of "authors_list.txt": "[AUTHOR]", the name line, one to three address
// lines (a blank line ends the address).
int authors_from_file(int& rows) {
    int n_author = 0;
    const bool opened = base::open_unit(INPUT_UNIT, "authors_list.txt", base::OpenMode::Old) == 0;
    IO_MODULE::WRITE_INFO("");
    (opened ? IO_MODULE::REMARK : IO_MODULE::REFUSE)(opened ? "  Author list extracted from \"authors_list.txt\" file."
                                 : "  !! Problem opening authors_list.txt file !!");
    IO_MODULE::WRITE_INFO("");
    std::string text;
    while (opened) {
        for (std::string* reset : {&USER.name, &USER.address, &USER.address_2, &USER.address_3}) reset->assign(1, '?');
        if (base::read_line(INPUT_UNIT, text) != 0) break;
        if (!base::starts_with(base::strip(text), "[AUTHOR]")) continue;
        if (base::read_line(INPUT_UNIT, text) != 0) break;
        USER.name = base::trim(text);
        VERIF_CIF_CHARACTER(USER.name);
        GET_NAME_FIRSTNAME();
        std::string shown = "   . ";
        shown += base::trim(USER.name);
        if (!USER.first_name.empty()) shown.append(", ").append(base::trim(USER.first_name));
        IO_MODULE::WRITE_INFO(shown);
        ++n_author;
        if (base::read_line(INPUT_UNIT, text) != 0) break;
        USER.address = base::trim(text);
        show_address(USER.address);
        if (base::read_line(INPUT_UNIT, text) == 0 && !base::is_blank(text)) {
            USER.address_2 = base::trim(text);
            show_address(USER.address_2);
            if (base::read_line(INPUT_UNIT, text) == 0 && !base::is_blank(text)) {
                USER.address_3 = base::trim(text);
                show_address(USER.address_3);
            }
        }
        write_author("  ", rows);
    }
    base::close_unit(INPUT_UNIT);
    IO_MODULE::WRITE_INFO("");
    // A count that does not fit its two columns is written in full.
    std::string count = " >> Number of authors : ";
    count += n_author < 100 ? base::fmt_I(n_author, 2) : std::to_string(n_author);
    IO_MODULE::WRITE_INFO(count);
    IO_MODULE::WRITE_INFO("");
    return n_author;
}

// One listed CIF from its first data block on, its own end marker replaced by the compound's;
// a block name already in the global CIF is made unique. Returns the sample name.
void copy_compound(const std::string& name, int number, bool multiple, std::set<std::string>& blocks) {
    const std::string count = std::to_string(number);
    if (multiple) {
        line(CIF_DASH_LINE);
        CIF_MODULE::CENTER_CIF_LINE("Compound " + count);
    }
    line(CIF_DASH_LINE);
    std::string sample;
    bool found = false;
    if (base::open_unit(INPUT_UNIT, name, base::OpenMode::Old) == 0) {
        std::string text;
        bool in_text_field = false;
        while (base::read_line(INPUT_UNIT, text) == 0) {
            const std::string left = base::strip(text);
            std::string_view opened;
            const bool block_line = !in_text_field && Text_Tools::Cif_Line_Opens_Block(left, &opened);
            if (!found && !block_line) continue;
            if (block_line) {
                std::string block(opened);
                if (!found) {
                    sample = block;
                    found = true;
                    line("");
                    IO_MODULE::WRITE_INFO_ADVANCE("(Sample ID: " + sample + ")");
                }
                const std::string key = base::to_lower(block.substr(0, block.find(' ')));
                if (blocks.count(key) != 0) {
                    const std::string renamed = block.substr(0, block.find(' ')) + "_" + count;
                    IO_MODULE::REMARK(" !! Data block " + block + " of " + name + " renamed " + renamed);
                    block = renamed;
                }
                blocks.insert(base::to_lower(block));
                line("data_" + block);
                continue;
            }
            if (!text.empty() && text.front() == ';') in_text_field = !in_text_field;
            if (!in_text_field && base::starts_with(text, "#===END OF CIF FILE FOR")) {
                CIF_MODULE::WRITE_CIF_LINE("===END OF CIF FILE FOR COMPOUND " + count + " (" + sample + ")");
                continue;
            }
            line(text);
        }
        base::close_unit(INPUT_UNIT);
    }
    if (!found) IO_MODULE::WRITE_INFO_ADVANCE("");
    line("");
    line("");
}

}  // namespace

std::string global_cif_name(std::string_view buffer) {
    const std::string name = base::trim(buffer);
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.find('.', slash == std::string::npos ? 0 : slash + 1);
    return (dot == std::string::npos ? name : name.substr(0, dot)) + "_global.cif";
}

void GET_NAME_FIRSTNAME() {
    const std::string text = base::strip(USER.name);
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        // Without a comma the whole line is the family name.
        USER.name = base::to_upper(text);
        USER.first_name.clear();
        return;
    }
    std::string first = base::strip(text.substr(comma + 1));
    int nb_col = 0;
    MACROS_MODULE::GET_NB_COL(first, nb_col);
    if (nb_col > 1) {
        std::string words;
        std::size_t at = 0;
        while (at < first.size()) {
            const std::size_t start = first.find_first_not_of(" ,", at);
            if (start == std::string::npos) break;
            const std::size_t end = std::min(first.find_first_of(" ,", start), first.size());
            std::string word = base::to_lower(first.substr(start, end - start));
            word[0] = base::upper(word[0]);
            words += " " + word;
            at = end;
        }
        first = words;
    }
    const std::size_t hyphen = first.find('-');
    if (hyphen != std::string::npos && hyphen + 1 < first.size()) first[hyphen + 1] = base::upper(first[hyphen + 1]);
    USER.first_name = first;
    USER.name = base::to_upper(base::strip(text.substr(0, comma)));
}

bool CREATE_GLOBAL_CIF_FILE() {
    const std::string buffer = base::trim(CIF_BUFFER);
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("    Creation of a global CIF file for multiple structures deposition:");
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("     CIF buffer: " + buffer);
    IO_MODULE::WRITE_INFO("");
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(buffer, exists, "out");
    if (!exists) return false;
    const std::string global = global_cif_name(buffer);

    std::vector<std::string> files;
    std::string name;
    if (base::open_unit(BUFFER_UNIT, buffer, base::OpenMode::Old) == 0) {
        while (next_listed_file(global, name)) files.push_back(name);
        base::close_unit(BUFFER_UNIT);
    }
    const int n = static_cast<int>(files.size());
    for (int i = MAX_CIF_FILES + 1; i <= n; ++i) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("Buffer file contains more than 100 CIF files.");
        IO_MODULE::WRITE_INFO("");
    }
    // Told before the file is made, so that a good global CIF of an earlier run stays whole.
    if (n >= MAX_CIF_FILES) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("   !!! Number of CIF files can not exceed 99 !!");
        IO_MODULE::REFUSE("   !!! MIRVANTE will be stopped !!!");
        IO_MODULE::WRITE_INFO("");
        return false;
    }
    const bool multiple = n != 1;

    if (CIF_MODULE::OPEN_WHOLE_CIF_TARGET(GLOBAL_UNIT, global) != 0) {
        IO_MODULE::REFUSE("  !! Problem opening " + global + " file !!");
        return false;
    }
    line("");
    line(CIF_HASH_LINE);
    CIF_MODULE::CENTER_CIF_LINE("");
    CIF_MODULE::CENTER_CIF_LINE(multiple ? "GLOBAL CIF FILE FOR MULTIPLE STRUCTURES DEPOSITION AT CCDC"
                                         : "CIF FILE FOR STRUCTURE DEPOSITION AT CCDC");
    CIF_MODULE::CENTER_CIF_LINE("(" + std::string(DEPOSITION_PAGE) + ")");
    CIF_MODULE::CENTER_CIF_LINE("");
    line(CIF_HASH_LINE);
    if (multiple) {
        WRITE_CIF_SECTION("EMBEDDED CIF FILES");
        CIF_MODULE::WRITE_CIF_LINE("");
        for (const std::string& name : files) CIF_MODULE::WRITE_CIF_LINE(name);
        CIF_MODULE::WRITE_CIF_LINE("");
        line(CIF_HASH_LINE);
    }
    line("");
    line("");
    line("data_global");
    line("");
    WRITE_CIF_SECTION("AUTHORS INFORMATIONS");
    line("");
    line("loop_");
    line("_publ_author_name");
    line("_publ_author_address");
    line("");
    line("");

    ACCENTS_MODULE::DEF_ACCENTS();
    int rows = 0;
    bool authors_file = false;
    MACROS_MODULE::TEST_FILE_EXIST("authors_list.txt", authors_file, "no_out");
    if (authors_file) {
        authors_from_file(rows);
    } else {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  !! Authors_list.txt file does not exist !!");
        IO_MODULE::WRITE_INFO("");
        for (std::string* text : {&USER.name, &USER.first_name, &USER.address, &USER.address_2, &USER.address_3})
            VERIF_CIF_CHARACTER(*text);
        write_author("   ", rows);
    }
    // A loop without a row is not a valid CIF.
    if (rows == 0) {
        line("  ?");
        line("  ?");
        line("");
        line("");
    }

    std::set<std::string> blocks = {"global"};
    // The buffer is read again, by name, with the same tests.
    if (base::open_unit(BUFFER_UNIT, buffer, base::OpenMode::Old) == 0) {
        for (int number = 1; next_listed_file(global, name); ++number) {
            if (number == 1) IO_MODULE::WRITE_INFO("     Input CIF files: ");
            IO_MODULE::WRITE_INFO_NO_ADVANCE(std::string(10, ' ') + base::fmt_I(number, 2) + ". " + name);
            copy_compound(name, number, multiple, blocks);
        }
        base::close_unit(BUFFER_UNIT);
    }
    if (multiple) {
        line("");
        line(CIF_HASH_LINE);
        CIF_MODULE::CENTER_CIF_LINE("");
        CIF_MODULE::CENTER_CIF_LINE("END OF GLOBAL CIF FILE");
        CIF_MODULE::CENTER_CIF_LINE("");
        line(CIF_HASH_LINE);
        line("");
    }
    // The global CIF takes its name only complete: a failed write keeps the earlier one.
    const int status = CIF_MODULE::CLOSE_CIF_TARGET();
    if (status != 0) {
        IO_MODULE::WRITE_FILE_ERROR(global, status);
        return false;
    }

    if (n > 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("     >>> " + global + (n == 1 ? std::string(" has been created: it contains just 1 CIF file.")
                                                        : " has been created: it contains " + std::to_string(n) + " CIF files."));
    }
    EDIT_A_FILE(global);
    return true;
}

bool CREATE_CIF_BUFFER_FILE() {
    const std::string buffer = base::trim(CIF_BUFFER);
    // The buffer is a list of the folder's CIFs, never one of them: a name that ends in .cif
    // (a structure named as the second word), or one that reaches a file the list names, is
    // refused before anything is written or removed.
    if (base::iequal_trim(base::extension(buffer), "cif")) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  !! " + buffer + ": a CIF buffer name may not end in .cif: nothing is written !!");
        IO_MODULE::WRITE_INFO("");
        return false;
    }
    // The folder is listed directly: no shell reads the buffer name.
    std::vector<std::string> names;
    for (const std::string& name : base::list_folder(".", "*.cif")) {
        if (base::iequal_trim(base::extension(name), "cif")) names.push_back(name);
    }
    if (MACROS_MODULE::OUTPUT_IS_AN_INPUT(buffer, names)) return false;
    if (names.empty()) {
        std::error_code error;
        std::filesystem::remove(buffer, error);
    } else {
        // Written whole: a failed write keeps the buffer of the run before.
        int status = base::open_unit(BUFFER_UNIT, buffer, base::OpenMode::Whole);
        for (std::size_t k = 0; status == 0 && k < names.size(); ++k) status = base::write_line(BUFFER_UNIT, names[k]);
        status = base::close_or_discard(BUFFER_UNIT, status);
        if (status != 0) {
            IO_MODULE::WRITE_FILE_ERROR(buffer, status);
            return false;
        }
    }
    const int count = static_cast<int>(names.size());
    IO_MODULE::WRITE_INFO("");
    if (count > 0) {
        std::string message = "     >>> " + buffer;
        if (count == 1) {
            message += " has been created: it contains just " + base::fmt_I(count, 2) + " CIF file.";
        } else {
            message += " has been created: it contains " + std::to_string(count) +
                       " CIF files.";
        }
        IO_MODULE::WRITE_INFO(message);
        EDIT_A_FILE(buffer);
    } else {
        IO_MODULE::REFUSE("   No .CIF files in the current folder !!");
    }
    IO_MODULE::WRITE_INFO("");
    return true;
}
