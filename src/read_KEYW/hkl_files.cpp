// The reflection-file arms of the command-keyword interpreter: FILE and its four expert
// shortcuts, the Fo/Fc file and the two files of HKL_DIFF. They record names and switches
// and test that the files exist; the readers run later.
#include <array>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/atom_line.h"
#include "src/cif_text.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_KEYW.h"
#include "src/keyword_args.h"
#include "src/kept_model.h"
#include "src/sort.h"

using namespace KEYWORD_ARGS;

namespace {

using READ_KEYW::KEYWORD_LINE;

// The trimmed argument i.
std::string_view arg(int i) { return base::trim_view(KEYWORD_LINE.ARG_STRING(i)); }

bool begins(std::string_view a, std::string_view word) { return base::starts_with(a, word); }

// A name without an extension in its last path component (a "." in a folder name does not
// count) gets the default one.
bool has_extension(std::string_view name) { return base::file_part(name).find('.') != std::string::npos; }

void clear_kind_flags() {
    using namespace GLOBAL_VARIABLES;
    for (bool* flag : {&HKL_TYPE_CIF, &HKL_TYPE_HKL, &HKL_TYPE_KS, &HKL_TYPE_SCA, &HKL_TYPE_RAW, &HKL_TYPE_MUL,
                       &HKL_TYPE_M91, &HKL_TYPE_M95, &HKL_TYPE_INT, &HKL_TYPE_COL, &HKL_TYPE_FINAL_Y})
        *flag = false;
}

// The kind flag of a reflection file named with an extension, from the last three characters
// of its name; none (nullptr) for a name shorter than three characters or another ending.
bool* kind_of_name(std::string_view name) {
    using namespace GLOBAL_VARIABLES;
    if (name.size() < 3) return nullptr;
    const std::string last = base::to_upper(name.substr(name.size() - 3));
    const std::array<std::pair<std::string_view, bool*>, 9> kinds = {{{"HKL", &HKL_TYPE_HKL},
                                                                      {"CIF", &HKL_TYPE_CIF},
                                                                      {"RAW", &HKL_TYPE_RAW},
                                                                      {"MUL", &HKL_TYPE_MUL},
                                                                      {"M91", &HKL_TYPE_M91},
                                                                      {"M95", &HKL_TYPE_M95},
                                                                      {"SCA", &HKL_TYPE_SCA},
                                                                      {"INT", &HKL_TYPE_INT},
                                                                      {"COL", &HKL_TYPE_COL}}};
    for (const auto& [suffix, flag] : kinds)
        if (last == suffix) return flag;
    return nullptr;
}

// The integer after the first four characters of an option word (OUT_n, MAX_n); false when
// it does not read.
bool count_after_prefix(std::string_view word, int& n) {
    int value = 0;
    if (!ATOM_LINE::typed_number(base::substr(word, 5, 64), value)) return false;
    n = value;
    return true;
}

// Repeat groups of one item lose their parentheses (2(F8.2) is 2F8.2); a group of several
// items keeps them, since 2(I4,F8.2) and 2I4,F8.2 read differently.
std::string unwrap_single_item_groups(std::string text) {
    bool changed = true;
    while (changed) {
        changed = false;
        for (std::size_t open = text.find('('); open != std::string::npos; open = text.find('(', open + 1)) {
            const std::size_t close = text.find_first_of("(),", open + 1);
            if (close == std::string::npos || text[close] != ')') continue;
            text.erase(close, 1);
            text.erase(open, 1);
            changed = true;
            break;
        }
    }
    return text;
}

// FMT=text: the format of the reflection lines, normalised; FMT=FREE asks for free-format
// reading. A format too long for HKL_FORMAT is refused (VERIF_FORMAT says so) and the
// format in use stays.
void format_option(std::string_view word) {
    using namespace GLOBAL_VARIABLES;
    std::string format = base::trim(base::substr(word, 5, 64));
    if (!KEYWORD_ARGS::VERIF_FORMAT(format)) return;
    const std::string inner = format.substr(1, format.size() - 2);
    if (base::starts_with(inner, "FREE")) {
        HKL_FREE = true;
        HKL_FORMAT = format;
        return;
    }
    HKL_FORMAT = "(" + unwrap_single_item_groups(inner) + ")";
}

// One option word of the line; its values have been found to read (reflection_file_acceptable).
void reflection_file_option(std::string_view a) {
    using namespace GLOBAL_VARIABLES;
    const std::size_t L = a.size();
    if (a == "KS") {
        HKL_FORMAT = KS_HKL_FORMAT;
        HKL_TYPE_HKL = false;
        HKL_TYPE_KS = true;
    }
    if (a == "PLOT") HKL_PLOT = true;
    if (a == "PLOT_ISIG") HKL_PLOT_ISIG = true;
    if (a == "NEG") HKL_NEG_KEEP = false;
    if (a == "EXCLUDE_NEG") HKL_NEG_EXCLUDE = true;
    if (begins(a, "OUT_")) {
        int n = 0;
        if (count_after_prefix(a, n)) {
            HKL_OUT_STEP = n;
            HKL_OUT = true;
        }
    }
    if (begins(a, "MAX_")) {
        int n = 0;
        if (count_after_prefix(a, n)) {
            N_HKL_MAX = n;
            HKL_OUT_MAX = true;
        }
        if (a == "MAX_ALL") {
            N_HKL_MAX = -999;
            HKL_OUT_MAX = true;
        }
    }
    if (L >= 4 && begins(a, "STAT")) HKL_STATISTICS = true;
    if (L >= 4 && begins(a, "FREE")) HKL_FREE = true;
    if (a == "NO_STAT") HKL_STATISTICS = false;
    if (a == "SEMIFREE") HKL_SEMIFREE = true;
    if (a == "SHELX") HKL_FORMAT = DEFAULT_HKL_FORMAT;
    if (begins(a, "FMT=")) format_option(a);
    if (begins(a, "CREATE_P4P")) {
        P4P_CREATE = true;
        if (L == 15) P4P_EDIT = true;
    }
    if (begins(a, "EXTRACT_P4P")) {
        P4P_CREATE = true;
        if (L == 16) P4P_EDIT = true;
    }
    if (begins(a, "MULT=")) {
        // Set before the factor is read: a factor that does not read keeps the previous one.
        HKLF5_MULT_GIVEN = true;
        float factor = HKLF5_MULT;
        if (ATOM_LINE::typed_number(a.substr(5), factor)) HKLF5_MULT = factor;
    }
    if (a == "NORM") HKL_NORM = true;
}

// Whether a reflection file named by FILE or a shortcut exists and is not empty, said by name
// when not.
bool reflection_file_present(const std::string& name) {
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(name, exists, "out");
    if (!exists) {
        return false;
    }
    if (base::file_size(name).value_or(0) == 0) {
        IO_MODULE::REFUSE_FRAMED("  !! " + name + " is empty !!");
        return false;
    }
    return true;
}

// Whether a CIF named as a reflection file holds reflection rows (in any of its blocks), said by
// name when not, the step then refused.
bool cif_reflections_present(const std::string& name) {
    // A line longer than a CIF line is never cut: the file is refused whole, by name.
    if (!cif_file_lines_check(name)) {
        base::step_not_done();
        return false;
    }
    if (CIF_HOLDS_REFLECTION_ROWS(name)) return true;
    IO_MODULE::REFUSE_FRAMED("  !! No reflection loop (_refln_F_squared_sigma and its rows) in " + name +
                                 ": nothing is read from it !!");
    return false;
}

// Whether a file gives a reflection read by the reading options in force, said by name when
// not: one the SHELX reader takes (the kind HKL, not KS) must begin with a record it reads, and
// while reflections are held the reader of its kind must come to a reflection in it. A file that
// gives none is refused as a missing one is, whatever its kind, before the reflections held give
// way. Without reflections held, the read itself says what the file gives (and gives back what
// its header gave when it gives none).
bool first_record_reads(const std::string& name, bool reflections_held) {
    using namespace GLOBAL_VARIABLES;
    if (HKL_TYPE_HKL && !HKL_TYPE_KS && !SHELX_FIRST_RECORD_READS(name)) {
        IO_MODULE::REFUSE_FRAMED("  !! " + name + " begins with no reflection: nothing is read from it !!");
        return false;
    }
    if (!reflections_held) return true;
    if (REFLECTION_FILE_GIVES_A_REFLECTION(name)) return true;
    base::step_not_done();
    return false;
}

// Whether the FILE line can be taken whole, said by name when it cannot: the file exists and is
// not empty, a reader takes its kind (from the name, or KS), a CIF holds a reflection loop with
// rows, and the option values are numbers. Tested before anything of the file in use is
// cleared, so that a refused line leaves it, and the reflections read from it, as they were.
bool reflection_file_acceptable(const std::string& name, const bool* kind) {
    using namespace GLOBAL_VARIABLES;
    if (!reflection_file_present(name)) return false;
    bool ks = false;
    for (int i = 2; i <= KEYWORD_LINE.NB_ARG; ++i) {
        const std::string_view a = arg(i);
        if (a == "KS") ks = true;
        if (begins(a, "MULT=")) {
            float factor = 0.0f;
            // The factor is a number read whole: one that is none refuses the line, named.
            if (!ATOM_LINE::typed_number(a.substr(5), factor)) {
                KEYWORD_ARGS::no_number_refused("FILE", a, "the reflection file in use stays");
                return false;
            }
            if (!KEYWORD_ARGS::finite_or_refused("FILE", a, factor)) return false;
        }
    }
    if (kind == nullptr && !ks) {
        IO_MODULE::REFUSE_FRAMED("  >>>> Unknown extension for data file <<<<");
        return false;
    }
    if (kind == &HKL_TYPE_CIF && !cif_reflections_present(name)) return false;
    return true;
}

// The fixed reflection file of a shortcut, recorded as FILE records it, with less cleared. A
// file missing, empty, without reflection rows (a CIF), whose first line is no reflection or
// that gives none is refused before anything is cleared: the file in use and the reflections
// held stay.
void shortcut(const char* name, bool& kind) {
    using namespace GLOBAL_VARIABLES;
    if (!reflection_file_present(name)) return;
    if (&kind == &HKL_TYPE_CIF && !cif_reflections_present(name)) return;
    // The file is tried by the reader of its kind, with the reading options in force.
    {
        STRUCTURE_READ::KeptValues kinds(HKL_TYPE_CIF, HKL_TYPE_HKL, HKL_TYPE_KS, HKL_TYPE_SCA, HKL_TYPE_RAW,
                                         HKL_TYPE_MUL, HKL_TYPE_M91, HKL_TYPE_M95, HKL_TYPE_INT, HKL_TYPE_COL,
                                         HKL_TYPE_FINAL_Y);
        clear_kind_flags();
        kind = true;
        const bool present = first_record_reads(name, REFLECTIONS_HELD());
        kinds.put_back();
        if (!present) return;
    }
    HKL_FILE.clear();
    HKL_PLOT = false;
    HKL_NEG_EXCLUDE = false;
    HKL_FILE_LOADED = false;
    HKL_OUT = false;
    HKL_NEG_KEEP = true;
    // All kind flags go, the twin kind too: the name sets exactly one.
    clear_kind_flags();
    NB_SHELL = 0;
    NB_SORT = 0;
    HKL_FILE = name;
    kind = true;
    KEYWORD_FILE = true;
}

}  // namespace

namespace READ_KEYW {

void arm_FILE() {
    using namespace GLOBAL_VARIABLES;
    // Without a name the file in use stays as it is, options included.
    if (KEYWORD_LINE.NB_ARG == 0) {
        CHECK_ARG_NB("0", "FILE");
        return;
    }
    std::string name = file_name_argument(1);
    bool* kind = &HKL_TYPE_HKL;
    if (!has_extension(name)) name += ".hkl";
    else kind = kind_of_name(name);
    if (!reflection_file_acceptable(name, kind)) return;
    // Whether the line may make the reflections held give way (the line clears its record).
    const bool reflections_held = REFLECTIONS_HELD();

    // What the line records, given back when the file it names is refused once its reading
    // options are known.
    STRUCTURE_READ::KeptValues recorded(
        HKL_FILE, HKL_PLOT, HKL_NEG_EXCLUDE, HKL_FILE_LOADED, HKL_THETA_SORTED, HKL_FREE, HKL_OUT, HKL_OUT_MAX,
        HKLF5_MULT_GIVEN, HKL_NORM, P4P_CREATE, P4P_EDIT, KEYWORD_FILE_HKLF5, KEYWORD_CREATE_P4P, KEYWORD_EDIT_P4P,
        HKL_TYPE_CIF, HKL_TYPE_HKL, HKL_TYPE_KS, HKL_TYPE_SCA, HKL_TYPE_RAW, HKL_TYPE_MUL, HKL_TYPE_M91, HKL_TYPE_M95,
        HKL_TYPE_INT, HKL_TYPE_COL, HKL_TYPE_FINAL_Y, HKL_NEG_KEEP, N_HKL_MAX, NB_SHELL, NB_SORT, KEYWORD_FILE,
        HKL_FORMAT, HKL_PLOT_ISIG, HKL_OUT_STEP, HKL_STATISTICS, HKL_SEMIFREE, HKLF5_MULT);
    HKL_FILE.clear();
    for (bool* flag : {&HKL_PLOT, &HKL_NEG_EXCLUDE, &HKL_FILE_LOADED, &HKL_THETA_SORTED, &HKL_FREE, &HKL_OUT,
                       &HKL_OUT_MAX, &HKLF5_MULT_GIVEN, &HKL_NORM, &P4P_CREATE, &P4P_EDIT, &KEYWORD_FILE_HKLF5,
                       &KEYWORD_CREATE_P4P, &KEYWORD_EDIT_P4P})
        *flag = false;
    clear_kind_flags();
    HKL_NEG_KEEP = true;
    N_HKL_MAX = -999;
    NB_SHELL = 0;
    NB_SORT = 0;

    HKL_FILE = name;
    if (kind != nullptr) *kind = true;
    KEYWORD_FILE = true;
    HKL_FORMAT = DEFAULT_HKL_FORMAT;
    // The values have been found to read: every option is taken.
    for (int i = 2; i <= KEYWORD_LINE.NB_ARG; ++i) reflection_file_option(arg(i));
    if (!first_record_reads(name, reflections_held)) {
        recorded.put_back();
        return;
    }
    // The P4P request of the line is the one the dispatcher answers after the file is read.
    KEYWORD_CREATE_P4P = P4P_CREATE;
    KEYWORD_EDIT_P4P = P4P_EDIT;
    if (HKLF5_MULT_GIVEN) {
        IO_MODULE::WRITE_INFO("     . Multiplicator of F2 and sig_F2=   " + base::fmt_F(HKLF5_MULT, 8, 4));
    }
}

void arm_FIC() { shortcut("import.cif", GLOBAL_VARIABLES::HKL_TYPE_CIF); }
void arm_FST() { shortcut("import_shell_theta.hkl", GLOBAL_VARIABLES::HKL_TYPE_HKL); }
void arm_FSD() { shortcut("import_shell_d.hkl", GLOBAL_VARIABLES::HKL_TYPE_HKL); }
void arm_FIT() { shortcut("import_trans.hkl", GLOBAL_VARIABLES::HKL_TYPE_HKL); }

void arm_FCF_FILE() {
    using namespace GLOBAL_VARIABLES;
    // Without a name the Fo/Fc file in use stays as it is, options included.
    if (KEYWORD_LINE.NB_ARG == 0) {
        CHECK_ARG_NB("0", "FILE_FCF");
        return;
    }
    FILENAME_IN.FCF.clear();
    for (bool* flag : {&FCF_PLOT, &FCF_PLOT_STL, &FCF_OMIT, &FCF_OMIT_UPDATE, &FCF_DETAILS, &FCF_CREATE_HKL,
                       &FCF_CREATE_HKL_FREE})
        *flag = false;

    std::string name = file_name_argument(1);
    if (!has_extension(name)) name += ".fcf";
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(name, exists, "out");
    if (!exists) {
        KEYWORD_FCF_FILE = false;
        return;
    }
    FILENAME_IN.FCF = name;
    KEYWORD_FCF_FILE = true;

    for (int i = 2; i <= KEYWORD_LINE.NB_ARG; ++i) {
        const std::string_view a = arg(i);
        if (a.size() >= 4) {
            if (begins(a, "PLOT")) {
                FCF_PLOT = true;
                if (a == "PLOT_STL") FCF_PLOT_STL = true;
            } else if (begins(a, "OUT_")) {
                HKL_OUT = true;
                count_after_prefix(a, HKL_OUT_STEP);
            } else if (begins(a, "CREATE_HKL_FREE")) {
                FCF_CREATE_HKL = true;
                FCF_CREATE_HKL_FREE = true;
            } else if (begins(a, "CREATE_HKL")) {
                FCF_CREATE_HKL = true;
            } else if (a == "OMIT_UPDATE") {
                FCF_OMIT_UPDATE = true;
                FCF_OMIT = true;
            } else if (begins(a, "OMIT")) {
                FCF_OMIT = true;
            } else if (begins(a, "DETAILS")) {
                FCF_DETAILS = true;
            }
        }
        if (a == "HKL") FCF_CREATE_HKL = true;
        if (a == "HKL_FREE") {
            FCF_CREATE_HKL = true;
            FCF_CREATE_HKL_FREE = true;
        }
    }
}

void arm_HKL_DIFF() {
    using namespace GLOBAL_VARIABLES;
    if (KEYWORD_LINE.NB_ARG != 2) {
        CHECK_ARG_NB("0", "HKL_DIFF");
        return;
    }
    for (int i = 1; i <= 2; ++i) FILENAME_IN.HKL_DIFF(i) = file_name_argument(i);
    for (int i = 1; i <= 2; ++i) {
        bool exists = false;
        MACROS_MODULE::TEST_FILE_EXIST(FILENAME_IN.HKL_DIFF(i), exists, "out");
        if (!exists) {
            KEYWORD_HKL_DIFF = false;
            return;
        }
    }
    KEYWORD_HKL_DIFF = true;
}

}  // namespace READ_KEYW
