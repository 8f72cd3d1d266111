// The settings, external-program and report arms, the space-group and Laue-class list arms and
// the output checks of the current model (WRITE_CELL, WRITE_SG, WRITE_WAVE ...) of the
// command-keyword interpreter. The arms record the request; the dispatcher acts on it.
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/FileSys.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/macros/strings.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"
#include "src/keyword_args.h"

using namespace KEYWORD_ARGS;

namespace {

using READ_KEYW::KEYWORD_LINE;

constexpr const char* DEFAULT_REPORT_CIF = "archive.cif";

// Argument i of the line (upper case), without its trailing blanks.
std::string_view argument(int i) { return base::trim_view(KEYWORD_LINE.ARG_STRING(i)); }

// The program file named by a command: the text between enclosing double quotes, or the whole
// command (as the settings file reads it).
std::string program_file(std::string_view command) {
    std::string path = base::trim(command);
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    return path;
}

// The option word of REPORT that argument i begins with: applies it and returns true.
bool report_option(int i) {
    using namespace GLOBAL_VARIABLES;
    const std::string_view word = argument(i);
    if (base::starts_with(word, "LONG") || base::starts_with(word, "EXT")) {
        LONG_REPORT = true;
    } else if (base::starts_with(word, "TXT")) {
        LONG_REPORT = true;
        create_report_TXT = true;
    } else if (base::starts_with(word, "LATEX")) {
        LONG_REPORT = true;
        create_report_LATEX = true;
    } else {
        return false;
    }
    return true;
}

void all_systems() {
    for (bool& on : GLOBAL_VARIABLES::LIST_SG_SYSTEM) on = true;
}

bool one_of(std::string_view word, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words) {
        if (word == w) return true;
    }
    return false;
}

// The crystal system (1 to 7) of each Laue class of the list, in the order of LAUE_CLASS.
constexpr int LAUE_SYSTEM[14] = {1, 2, 3, 4, 4, 5, 5, 5, 5, 5, 6, 6, 7, 7};

// The Laue class n of a word "laue_n" (n from 1 to 14), or 0.
int laue_word(std::string_view word) {
    constexpr std::string_view prefix = "laue_";
    if (!base::starts_with(word, prefix)) return 0;
    const std::string_view digits = word.substr(prefix.size());
    if (digits.empty() || digits.size() > 2 || (digits.size() == 2 && digits[0] == '0')) return 0;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = 10 * n + (c - '0');
    }
    return n >= 1 && n <= 14 ? n : 0;
}

// One filter word of LIST_SG (lower case); a word of no row is ignored.
void list_sg_word(std::string_view word, bool only) {
    using namespace GLOBAL_VARIABLES;
    static constexpr std::string_view LATTICES = "pabcifr";
    if (word == "all") {
        all_systems();
    } else if (one_of(word, {"tri", "tric", "tricl", "tricli", "triclini", "triclinic"})) {
        LIST_SG_SYSTEM(1) = true;
    } else if (one_of(word, {"mono", "monoc", "monocl", "monocli", "monoclini", "monoclinic"})) {
        LIST_SG_SYSTEM(2) = true;
    } else if (one_of(word, {"ortho", "orthor", "orthorh", "orthorho", "orthorhom", "orthorhomb",
                             "orthorhombi", "orthorhombic"})) {
        LIST_SG_SYSTEM(3) = true;
    } else if (one_of(word, {"tetra", "tetrag", "tetrago", "tetragon", "tetragona", "tetragonal", "quadra",
                             "quadrat", "quadrati", "quadratiq", "quadratiqu", "quadratique"})) {
        LIST_SG_SYSTEM(4) = true;
    } else if (one_of(word, {"trig", "trigo", "trigon", "trigona", "trigonal"})) {
        LIST_SG_SYSTEM(5) = true;
    } else if (one_of(word, {"hex", "hexa", "hexag", "hexago", "hexagon", "hexagona", "hexagonal"})) {
        LIST_SG_SYSTEM(6) = true;
    } else if (one_of(word, {"cub", "cubi", "cubic"})) {
        LIST_SG_SYSTEM(7) = true;
    } else if (one_of(word, {"centric", "centro"})) {
        LIST_SG_CENTRIC(1) = true;
        LIST_SG_CENTRIC(2) = false;
        if (only) all_systems();
    } else if (one_of(word, {"acentric", "non-centro"})) {
        LIST_SG_CENTRIC(1) = false;
        LIST_SG_CENTRIC(2) = true;
        if (only) all_systems();
    } else if (one_of(word, {"enantio", "enantiomorphic"})) {
        LIST_SG_ENANTIO = true;
        if (only) all_systems();
    } else if (word == "chiral") {
        LIST_SG_CHIRAL = true;
        if (only) all_systems();
    } else if (word == "polar") {
        LIST_SG_POLAR = true;
        if (only) all_systems();
    } else if (one_of(word, {"mult", "multi", "multip", "multipl", "multiplicity"})) {
        LIST_SG_MULT = true;
        if (only) all_systems();
    } else if (word.size() == 1 && LATTICES.find(word[0]) != std::string_view::npos) {
        for (bool& on : LIST_SG_BRAVAIS) on = false;
        LIST_SG_BRAVAIS(static_cast<int>(LATTICES.find(word[0])) + 1) = true;
    } else if (const int n = laue_word(word); n != 0) {
        for (bool& on : LIST_SG_LAUE) on = false;
        LIST_SG_LAUE(n) = true;
        LIST_SG_SYSTEM(LAUE_SYSTEM[n - 1]) = true;
    }
}

// The arguments of WRITE_CELL and WC. For WC the frame letter counts only after "CART_"; the
// frame codes differ.
void write_cell(bool short_codes) {
    using namespace GLOBAL_VARIABLES;
    if (KEYWORD_LINE.NB_ARG == 0) {
        KEYWORD_WRITE_CELL = true;
        return;
    }
    CART_OPTION = false;
    for (int i = 1; i <= KEYWORD_LINE.NB_ARG; ++i) {
        const std::string_view word = argument(i);
        if (!base::starts_with(word, "CART")) continue;
        CART_OPTION = true;
        if (short_codes && (word.size() <= 5 || word[4] != '_')) continue;
        const char frame = base::char_at(word, 6);
        if (frame == 'A') {
            CARTESIAN_FRAME.code = short_codes ? "A" : "AB";
            CARTESIAN_FRAME.description = "a // x";
        } else if (frame == 'C') {
            CARTESIAN_FRAME.code = short_codes ? "C" : "CA";
            CARTESIAN_FRAME.description = "c // x";
        }
    }
    KEYWORD_WRITE_CELL = true;
}

// The refusal of an output keyword whose part of the model is not known.
bool known(bool condition, std::string_view message) {
    if (condition) return true;
    IO_MODULE::REFUSE_FRAMED(message);
    return false;
}

}  // namespace

namespace READ_KEYW {

void arm_SET() {
    using namespace MIRVANTE_MODULE;
    if (KEYWORD_LINE.NB_ARG != 2) {
        CHECK_ARG_NB("2", "SET");
        return;
    }
    const std::string_view word = argument(1);
    APPLICATION_RECORD* program = nullptr;
    if (base::starts_with(word, "BROWSER")) {
        program = &MY_BROWSER;
    } else if (base::starts_with(word, "EDITOR")) {
        program = &MY_EDITOR;
    } else if (base::starts_with(word, "PDFLATEX")) {
        program = &MY_PDFLATEX;
    } else if (base::starts_with(word, "CONVERT")) {
        program = &MY_CONVERT;
    } else if (base::starts_with(word, "CIFVIEWER")) {
        program = &MY_CIF_VIEWER;
    } else {
        CHECK_ARG_NB("unknown", "SET");
        return;
    }
    // A command keeps the case in which it was typed; it counts as present as a settings-file
    // command does: when its program file exists.
    program->COMMAND = base::trim(KEYWORD_LINE.TYPED_ARG_STRING(2));
    program->EXIST = base::file_exists(program_file(program->COMMAND));
    GLOBAL_VARIABLES::KEYWORD_SET = true;
}

void arm_REPORT() {
    using namespace GLOBAL_VARIABLES;
    create_report_HTML = true;
    create_report_TXT = false;
    create_report_LATEX = false;
    LONG_REPORT = false;
    const int n = KEYWORD_LINE.NB_ARG;
    if (n == 0) {
        INPUT_CIF_FILE(1) = DEFAULT_REPORT_CIF;
    } else if (n == 1) {
        // A lone word that is no option is the name of the CIF, as in the two-word form.
        INPUT_CIF_FILE(1) = report_option(1) ? std::string(DEFAULT_REPORT_CIF) : file_name_argument(1);
    } else if (n == 2) {
        if (report_option(1)) {
            INPUT_CIF_FILE(1) = file_name_argument(2);
        } else if (report_option(2)) {
            INPUT_CIF_FILE(1) = file_name_argument(1);
        }
    }
    KEYWORD_REPORT = true;
}

void arm_SETTING() { GLOBAL_VARIABLES::KEYWORD_SETTING = true; }

void arm_SAVE_SETTING() { GLOBAL_VARIABLES::KEYWORD_SAVE_SETTING = true; }

void arm_LIST_SG() {
    using namespace GLOBAL_VARIABLES;
    for (bool& on : LIST_SG_SYSTEM) on = false;
    for (bool& on : LIST_SG_BRAVAIS) on = true;
    for (bool& on : LIST_SG_CENTRIC) on = false;
    for (bool& on : LIST_SG_LAUE) on = true;
    LIST_SG_MULT = false;
    LIST_SG_ENANTIO = false;
    LIST_SG_CHIRAL = false;
    LIST_SG_POLAR = false;
    const int n = KEYWORD_LINE.NB_ARG;
    if (n == 0) all_systems();
    for (int i = 1; i <= n; ++i) list_sg_word(STRINGS_MODULE::L_CASE(argument(i)), n == 1);
    KEYWORD_LIST_SG = true;
}

void arm_LST_LAUE() {}

void arm_WRITE_CELL() { write_cell(false); }

void arm_WC() { write_cell(true); }

void arm_WRITE_CHEM() {
    const std::string_view formula = base::strip(GLOBAL_VARIABLES::MOLECULE.FORMULA) == "?"
                                         ? std::string_view()
                                         : base::trim_view(GLOBAL_VARIABLES::MOLECULE.FORMULA);
    known(!base::is_blank(formula), "  Chemical formula not known !");
}

void arm_WRITE_QVEC() {
    using namespace GLOBAL_VARIABLES;
    if (known(KEYWORD_QVEC, "  QVEC has to be known for WRITE_QVEC keyword")) KEYWORD_WRITE_QVEC = true;
}

void arm_WRITE_SUPERCELL() {
    using namespace GLOBAL_VARIABLES;
    if (known(KEYWORD_SUPERCELL, "  SUPERCELL has to be known for WRITE_SUPERCELL keyword")) {
        KEYWORD_WRITE_SUPERCELL = true;
    }
}

void arm_WRITE_SG() {
    using namespace GLOBAL_VARIABLES;
    if (!known(KEYWORD_SPGR, "  SPGR keyword is mandatory for WRITE_SG keyword")) return;
    all_systems();
    KEYWORD_WRITE_SG = true;
}

void arm_WRITE_WAVE() {
    using namespace GLOBAL_VARIABLES;
    if (known(KEYWORD_WAVE, "  Wave has to be known for WRITE_WAVE keyword")) KEYWORD_WRITE_WAVE = true;
}

void arm_WRITE_Z() {
    using namespace GLOBAL_VARIABLES;
    if (known(KEYWORD_ZUNIT, "  ZUNIT has to be known for WRITE_ZUNIT keyword")) KEYWORD_WRITE_Z = true;
}

void arm_WRITE_DEVICE() { GLOBAL_VARIABLES::KEYWORD_WRITE_DEVICE = true; }

void arm_WRITE_BEAM() { GLOBAL_VARIABLES::KEYWORD_WRITE_BEAM = true; }

}  // namespace READ_KEYW
