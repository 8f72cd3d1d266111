// The structure-solution inputs: the keyword guard, the file-name stem of the SUPERFLIP/EDMA
// files, the one way these files are written, and the SOLVE action.
#include "src/create_CFL/solve_inputs.h"

#include <string>

#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/create_CFL.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"

using namespace GLOBAL_VARIABLES;

namespace {

constexpr const char* SOLVE_KEYWORDS[] = {"CELL", "SPGR", "FILE", "CHEM"};

bool keyword_present(const std::string& key) {
    if (key == "CELL") return KEYWORD_CELL;
    if (key == "SPGR") return SPG.SG_NUMBER != 0;
    if (key == "FILE") return KEYWORD_FILE && REFLECTIONS_HELD();
    return KEYWORD_CONT || KEYWORD_SFAC_UNIT || (KEYWORD_CHEM && KEYWORD_ZUNIT);
}

}  // namespace

void MANDATORY_KEYWORD(std::string_view keyword, std::string_view program, bool& result) {
    result = false;
    const std::string key = base::trim(keyword);
    const CREATE_CFL_MODULE::KeywordRefusal* refusal = nullptr;
    for (const auto& r : CREATE_CFL_MODULE::KEYWORD_REFUSALS)
        if (key == r.keyword) refusal = &r;
    if (refusal == nullptr) return;
    result = keyword_present(key);
    if (result) return;
    // A FILE given whose reflections could not be read is said as such, not as a missing FILE.
    if (key == "FILE" && KEYWORD_FILE)
        IO_MODULE::REFUSE_FRAMED("  >>> Reflections of " + base::trim(HKL_FILE) +
                                     " could not be read: no input file for " + base::trim(program) + " <<<");
    else
        // A writer with nothing to write writes nothing and its step is not done.
        IO_MODULE::REFUSE_FRAMED(std::string(refusal->head) + base::trim(program) + refusal->tail);
}

void CREATE_SOLVE_INPUT_FILES() {
    if (SOLVE_SIR) CREATE_SIR_FILE();
    if (SOLVE_SXT) CREATE_SHELXT_FILE();
    if (SOLVE_SPF) CREATE_SUPERFLIP_EDMA_FILE();
}

namespace CREATE_CFL_MODULE {

bool solve_inputs_present() {
    for (const char* key : SOLVE_KEYWORDS)
        if (!keyword_present(key)) return false;
    return true;
}

bool solve_inputs_allowed(std::string_view program) {
    for (const char* key : SOLVE_KEYWORDS) {
        bool ok = false;
        MANDATORY_KEYWORD(key, program, ok);
        if (!ok) return false;
    }
    return true;
}

std::string solve_title() {
    if (base::is_blank(MAIN_TITLE) && base::trim(SAMPLE_JOB) != "job") return base::cut(SAMPLE_JOB, 80);
    return MAIN_TITLE;
}

std::string solve_title_without_blanks() {
    std::string title;
    for (const char c : solve_title())
        if (c != ' ') title += c;
    return title;
}

std::string solve_file_stem() {
    const std::string title = solve_title_without_blanks();
    if (title.empty()) return {};
    // The title comes from outside files: it must not lead the files out of the folder.
    std::string stem = title;
    for (char& c : stem)
        if (c == '/' || static_cast<unsigned char>(c) < 32 || c == 127) c = '_';
    if (stem == "." || stem == "..") stem = "_";
    return stem;
}

bool write_solution_file(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return write_whole_file(name, text);
}

}  // namespace CREATE_CFL_MODULE
