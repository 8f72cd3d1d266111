// The reflection arms of the command-keyword interpreter: lookup of one reflection (FIND_HKL,
// EQUIV, MULT_HKL), the selection lists (ABSENT_HKL, HKL_NEG, HKL_POS, FIND_HKL_LIST) with
// their options, the most intense reflections, Rint, merging
// and Friedel pairs in a chosen symmetry, sort and shell requests, and the requests for
// generated reflections and a simulated powder pattern. The arms record the requests; the
// actions run later. The selection lists name, open and close their reflection files
// themselves when they run (src/search_hkl/lists.cpp), so that several lists asked for in one
// command file each get their own file.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/FreeRead.h"
#include "base/Round.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/atom_line.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"
#include "src/space_group.h"
#include "src/transf.h"
#include "src/keyword_args.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace KEYWORD_ARGS;

namespace {

using READ_KEYW::KEYWORD_LINE;

// Capacity of the sort and shell request tables.
constexpr int MAX_REQUESTS = 100;
// Largest number of resolution shells of the per-shell Rint.
constexpr int MAX_RINT_SHELLS = 10;

int nb_arg() { return KEYWORD_LINE.NB_ARG; }
std::string_view arg(int i) { return base::trim_view(KEYWORD_LINE.ARG_STRING(i)); }
bool begins(int i, std::string_view word) { return base::starts_with(arg(i), word); }

// An integer typed in the text, read whole (ATOM_LINE::typed_number: "1,5" is no number); false
// (value unchanged) when it does not read.
bool read_int(std::string_view text, int& value) {
    const bool read = ATOM_LINE::typed_number(text, value);
    GLOBAL_VARIABLES::IER = read ? 0 : 1;
    return read;
}

// A real typed in the text, read whole; false (value unchanged) when it does not read or is not
// finite.
bool read_real(std::string_view text, float& value) {
    float v = NAN;
    const bool read = ATOM_LINE::typed_number(text, v) && std::isfinite(v);
    GLOBAL_VARIABLES::IER = read ? 0 : 1;
    if (read) value = v;
    return read;
}

// ---- Selection lists ----------------------------------------------------------------------

// ABSENT_HKL, HKL_NEG and HKL_POS: the options and the criterion.
void selection_list(bool& request, bool& out, bool& write, bool* all) {
    using namespace GLOBAL_VARIABLES;
    out = write = false;
    if (all != nullptr) *all = false;
    for (int i = 1; i <= nb_arg(); ++i) {
        if (begins(i, "ALL")) {
            if (all != nullptr) *all = true;
        } else if (begins(i, "OUT")) {
            out = true;
        } else if (begins(i, "WRITE")) {
            write = true;
        } else if (read_real(arg(i), I_SIG)) {
            // A number after ALL takes the criterion back.
            if (all != nullptr) *all = false;
        }
    }
    request = true;
}

// FIND_HKL_LIST: the rule of argument 1, from a centring letter or a number 1 to 35 (with an
// optional "#"), negative for the presence wording. False with the message when it is none.
bool selection_rule(int& rule) {
    const std::string_view a = arg(1);
    switch (a.empty() ? ' ' : a.front()) {
        case 'A': rule = 16; return true;
        case 'B': rule = 17; return true;
        case 'C': rule = 18; return true;
        case 'F': rule = 19; return true;
        case 'I': rule = 20; return true;
        default: break;
    }
    float number = 0.0f;
    read_real(a.substr(!a.empty() && a.front() == '#' ? 1 : 0), number);
    if (std::fabs(number) < 1.0f || std::fabs(number) > 35.0f) {
        IO_MODULE::REFUSE("... Wrong selection rule number ...");
        return false;
    }
    rule = base::trunc_int(number);
    return true;
}

// ---- Space group of the merging statistics ----------------------------------------------

// What a MERGE, RINT or FRIEDEL line replaced: the group its crystal-system word set, the
// trigonal search RINT P3P6 arms and the shells of RINT SHELL_n; put back when its
// computation refuses, so that the line sets and arms nothing.
struct ReplacedRequest {
    bool held = false;
    // The group with its operators, system, lattice and sites, as the line's group replaced them.
    std::shared_ptr<const MODEL_MATRIX::KeptGroup> group;
    bool group_given = false;
    bool p3p6 = false;
    int shells = 0;
    bool by_shells = false;
};
ReplacedRequest merging_replaced;

void keep_merging_request() {
    using namespace GLOBAL_VARIABLES;
    merging_replaced = {true, std::make_shared<const MODEL_MATRIX::KeptGroup>(), KEYWORD_SPGR, KEYWORD_SEARCH_P3P6,
                        RINT_SHELL_NB, RINT_SHELL};
}

// The current space group becomes the group of the symbol when the library builds it;
// otherwise its message is shown and the group in use stays.
void set_space_group(const std::string& symbol) {
    using namespace GLOBAL_VARIABLES;
    SpaceGroup_Tools::SpaceGroup_Record record;
    SpaceGroup_Tools::Set_SpaceGroup(symbol, record);
    if (SpaceGroup_Tools::Err_SpaceGroup) {
        IO_MODULE::REFUSE(base::trim_view(SpaceGroup_Tools::Err_SpaceGroup_Mess));
        return;
    }
    // Taken whole, as a typed SPGR takes it, so that no operator of the group before stays in
    // use; it is the merging's group, not one given (SPGR), which the line leaves as it was.
    const bool given = KEYWORD_SPGR;
    TAKE_SPACE_GROUP(std::move(record), symbol);
    KEYWORD_SPGR = given;
}

// A MERGE, RINT or FRIEDEL line whose group (of the symbol) the cell's metric cannot hold is
// refused whole, said by name: merged in it, reflections of other lengths would count as
// equivalents (and the completeness pass 100 %). True when refused; nothing is set but
// MERGING_LINE_REFUSED. Without reflections the computation says first that they are missing;
// a symbol the library does not build is the line's own affair.
bool group_off_the_metric(const std::string& symbol, std::string_view keyword, std::string_view verb) {
    using namespace GLOBAL_VARIABLES;
    if (symbol.empty() || !KEYWORD_FILE || !KEYWORD_CELL) return false;
    SpaceGroup_Tools::SpaceGroup_Record trial;
    SpaceGroup_Tools::Set_SpaceGroup(symbol, trial);
    const bool built = !SpaceGroup_Tools::Err_SpaceGroup;
    SpaceGroup_Tools::Clear_Sym_Error();
    if (!built || METRIC_HOLDS_GROUP(trial, UNIT_CELL.PARAM)) return false;
    IO_MODULE::REFUSE_FRAMED("  !! The metric of the cell can not hold the " +
                                 STRINGS_MODULE::L_CASE(base::trim_view(trial.CRYS_SYSTEM)) + " symmetry of " +
                                 base::trim(symbol) + ": " + std::string(keyword) + " " + std::string(arg(1)) + " " +
                                 std::string(verb) + " nothing, the space group in use stays !!");
    READ_KEYW::MERGING_LINE_REFUSED = true;
    return true;
}

// ---- The generation request a GEN_HKL line replaces ------------------------------------

// What a GEN_HKL line writes: the request it records (range kind and limits, listing and
// pattern options) and the pattern settings it stores (the normalisation and its height, the
// plot switches, the size and strain values, the pattern range of its beam kind, the shifts).
// Some of its values are checked only when the request runs (the height against the
// pattern's background, the range against the pattern's grid): a run that refuses puts all of
// it back, so that the line changes nothing and a later line or pattern keyword finds what
// held before it.
struct ReplacedGeneration {
    bool held = false;
    PATTERN_PROFILE_MODULE::PatternBlock pattern;
    bool keyword = false, two_theta = false, theta = false, stl = false, d = false, q = false;
    float range_min = 0.0f, range_max = 0.0f;
    bool list_out = false, out_max = false, create_out = false, pattern_mode = false, pattern_output = false,
         normalise = false, pm2k = false, create_prf = false, create_pdpf = false, on_screen = false;
    int n_max = 0;
    std::string sf_mode;
    MATH_MODULE::OneBased<float, 3> shifts{};
};
ReplacedGeneration generation_replaced;

// Each value kept with the state it keeps: one list for the keeping and the putting back.
template <class F>
void each_generation_value(ReplacedGeneration& r, F&& f) {
    using namespace GLOBAL_VARIABLES;
    f(r.pattern, PATTERN_PROFILE_MODULE::PATTERN);
    f(r.keyword, KEYWORD_GEN_HKL);
    f(r.two_theta, HKL_2THETA);
    f(r.theta, HKL_THETA);
    f(r.stl, HKL_STL);
    f(r.d, HKL_D);
    f(r.q, HKL_Q);
    f(r.range_min, HKL_RANGE_MIN);
    f(r.range_max, HKL_RANGE_MAX);
    f(r.list_out, HKL_LIST_OUT);
    f(r.out_max, HKL_OUT_MAX);
    f(r.create_out, CREATE_PAT_OUT);
    f(r.pattern_mode, PATTERN_MODE);
    f(r.pattern_output, PAT_OUTPUT);
    f(r.normalise, PAT_NORMA);
    f(r.pm2k, HKL_PM2K);
    f(r.create_prf, create_PAT_PRF);
    f(r.create_pdpf, create_PAT_PDPF);
    f(r.on_screen, PATTERN_ON_SCREEN);
    f(r.n_max, N_HKL_MAX);
    f(r.sf_mode, SF_MODE);
    f(r.shifts, SHIFT_2THETA);
}

void keep_generation_request() {
    each_generation_value(generation_replaced, [](auto& kept, const auto& state) { kept = state; });
    generation_replaced.held = true;
}

// ---- Sort and shell ------------------------------------------------------------------------

// The quantity of a sort or shell request, or "" when the word names none.
std::string_view quantity(std::string_view a) {
    auto begins_with = [a](std::string_view w) { return base::starts_with(a, w); };
    if (begins_with("D")) return "d";
    if (begins_with("STL")) return "stl";
    if (begins_with("THETA")) return "theta";
    if (begins_with("INT")) return "int";
    if (begins_with("ISIG")) return "isig";
    return "";
}

// The entry of a new sort or shell request: entry 1 at the prompt (it replaces the held
// one), the next entry while a command file is recorded; 0, with a message, when the table
// is full.
int next_request(int held, const char* keyword) {
    const int n = GLOBAL_VARIABLES::KEYBOARD_SESSION ? 1 : held + 1;
    if (n <= MAX_REQUESTS) return n;
    IO_MODULE::REFUSE_FRAMED("  !! At most " + std::to_string(MAX_REQUESTS) + " " + keyword +
           " requests can be held: this one is not recorded !!");
    return 0;
}

// SD7 and ST25: shell request 1 with fixed bounds.
void fixed_shell(const char* type, float low, float high) {
    using namespace GLOBAL_VARIABLES;
    NB_SHELL = 1;
    SHELL_TYPE(1) = type;
    SHELL_MIN(1) = low;
    SHELL_MAX(1) = high;
    SHELL_MIN_MAX = true;
}

// ---- Reflection generation -----------------------------------------------------------------

// A real read from the characters of an option word from position from (1-based) on.
void option_value(std::string_view option, int from, float& value) {
    read_real(base::substr(option, from, static_cast<int>(KEYWORD_ARGS::ARGUMENT_LENGTH)), value);
}

// A pattern word of GEN_HKL: PAT..., PROF... or PRF....
bool is_pattern_word(std::string_view option) {
    return base::starts_with(option, "PAT") || base::starts_with(option, "PROF") || base::starts_with(option, "PRF");
}

// The normalisation a pattern word holding "_NORMA" gives: the text after its last "_", or
// none when that text is the word's own (NORMA..., or a plot or file suffix after it), the
// word then keeping the normalisation held.
std::optional<std::string_view> normalisation_text(std::string_view option) {
    if (option.find("_NORMA") == std::string_view::npos) return std::nullopt;
    const std::string_view last = option.substr(option.rfind('_') + 1);
    if (base::starts_with(last, "NORMA")) return std::nullopt;
    for (const std::string_view suffix : {"PLOT", "NOPLOT", "XY", "PDPF"})
        if (last == suffix) return std::nullopt;
    return last;
}

// The pattern words of GEN_HKL and the plot, file and normalisation suffixes they carry.
void pattern_word(std::string_view option) {
    using namespace GLOBAL_VARIABLES;
    using PATTERN_PROFILE_MODULE::PDP_SIMU;
    SF_MODE = "P";
    PATTERN_MODE = true;
    PAT_OUTPUT = true;
    auto holds = [option](std::string_view text) { return option.find(text) != std::string_view::npos; };
    if (holds("_NOPLOT") || holds("_NO_PLOT")) {
        PDP_SIMU.plot_PRF = PDP_SIMU.plot_XY = false;
    } else if (holds("_PLOT")) {
        if (holds("_PLOT_XY")) {
            PDP_SIMU.plot_XY = true;
        } else {
            PDP_SIMU.plot_PRF = true;
        }
    }
    if (holds("_PDPF")) PATTERN_PROFILE_MODULE::PAT_PDPF = true;
    if (holds("_NORMA")) {
        PAT_NORMA = true;
        if (const auto text = normalisation_text(option)) read_real(*text, PDP_SIMU.pdp_norma);
    }
}

void generation_option(std::string_view option) {
    using namespace GLOBAL_VARIABLES;
    using namespace PATTERN_PROFILE_MODULE;
    auto begins_with = [option](std::string_view w) { return base::starts_with(option, w); };
    if (begins_with("OUT") || begins_with("MAX")) {
        HKL_LIST_OUT = true;
        if (option.size() >= 5 && option[3] == '_') {
            if (read_int(option.substr(4), N_HKL_MAX)) {
                HKL_OUT_MAX = true;
            } else if (option.size() == 7 && option.substr(3) == "_ALL") {
                N_HKL_MAX = -999;
                HKL_OUT_MAX = true;
            }
        }
    }
    if (is_pattern_word(option)) {
        pattern_word(option);
    } else if (begins_with("S")) {
        SF_MODE = "S";
    }
    // Broadening needs a pattern word earlier on the line.
    if (begins_with("SIZE=")) {
        option_value(option, 6, particle_size);
        if (PATTERN_MODE) SIZE_BROADENING = true;
    }
    if (begins_with("SIZE_Y=")) {
        option_value(option, 8, SIZE_Y);
        SIZE_Y_MODE = true;
        if (PATTERN_MODE) SIZE_BROADENING = true;
    }
    if (begins_with("STRAIN=")) {
        option_value(option, 8, strains);
        if (PATTERN_MODE) STRAIN_BROADENING = true;
    }
    if (begins_with("STRAIN_U=")) {
        option_value(option, 10, STRAIN_U);
        STRAIN_U_MODE = true;
        if (PATTERN_MODE) STRAIN_BROADENING = true;
    }
    if (begins_with("PM2K")) HKL_PM2K = true;
}

// The typed values of the line's words (the strain of STRAIN=, the crystallite size of SIZE=,
// the terms of STRAIN_U= and SIZE_Y=, the normalisation of a pattern word's "_NORMA_x"),
// checked before the line changes anything: false, with the refusal said, for a value no
// powder or pattern has (or no number). That a normalisation lies above the pattern's
// background is checked when the pattern is made, the background being the pattern's.
bool typed_values_taken(const std::string& line) {
    static constexpr struct {
        std::string_view word;
        const KEYWORD_ARGS::QuantityRange& range;
    } broadening[] = {{"STRAIN=", KEYWORD_ARGS::STRAIN_RANGE},
                      {"STRAIN_U=", KEYWORD_ARGS::STRAIN_TERM_RANGE},
                      {"SIZE=", KEYWORD_ARGS::CRYSTALLITE_SIZE_RANGE},
                      {"SIZE_Y=", KEYWORD_ARGS::SIZE_TERM_RANGE}};
    constexpr std::string_view in_use = "the line changes nothing";
    // The words of the line as typed, blank-separated: a number in one is read whole ("0,5" is a
    // decimal comma, no number).
    const std::vector<std::string_view> words = MACROS_MODULE::split_arguments(line);
    // The range bounds: the text after the first "MIN=" and the last "MAX=" of the line, in their
    // word or, for a word that ends there, the next word.
    const auto bound = [&words, &line](std::string_view mark, bool last) -> std::optional<std::string> {
        const std::size_t at = last ? line.rfind(mark) : line.find(mark);
        if (at == std::string::npos) return std::nullopt;
        for (std::size_t k = 0; k < words.size(); ++k) {
            const std::size_t from = static_cast<std::size_t>(words[k].data() - line.data());
            if (at < from || at >= from + words[k].size()) continue;
            std::string_view value = words[k].substr(at - from + mark.size());
            if (value.empty() && k + 1 < words.size()) value = words[k + 1];
            return std::string(value);
        }
        return std::nullopt;
    };
    for (const auto& [mark, last] : {std::pair<std::string_view, bool>{"MIN=", false}, {"MAX=", true}}) {
        const std::optional<std::string> value = bound(mark, last);
        float v = NAN;
        if (value && !KEYWORD_ARGS::number_or_refused("GEN_HKL", *value, v, in_use)) return false;
    }
    for (std::size_t k = 1; k < words.size(); ++k) {
        const std::string word = base::trim(words[k]);
        for (const auto& b : broadening) {
            if (!base::starts_with(word, b.word)) continue;
            // A value that is no number read whole stays NaN: the word is refused as no finite number.
            float value = NAN;
            read_real(word.substr(b.word.size()), value);
            if (!KEYWORD_ARGS::quantity_or_refused("GEN_HKL", word, value, b.range, in_use)) return false;
        }
        // A count of reflections listed (OUT_n, MAX_n) is a whole number or ALL.
        if ((base::starts_with(word, "OUT_") || base::starts_with(word, "MAX_")) && word.substr(4) != "ALL") {
            int count = 0;
            if (!KEYWORD_ARGS::number_or_refused("GEN_HKL", word.substr(4), count, in_use)) return false;
        }
        if (!is_pattern_word(word)) continue;
        if (const auto text = normalisation_text(word)) {
            float value = NAN;
            read_real(*text, value);
            if (!KEYWORD_ARGS::quantity_or_refused("GEN_HKL", word, value, KEYWORD_ARGS::PATTERN_NORMALISATION_RANGE,
                                                   "the line changes nothing"))
                return false;
        }
    }
    return true;
}

}  // namespace

namespace READ_KEYW {

// ---- Reflection lookup ------------------------------------------------------------------------

void arm_FIND_HKL() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("FIND_HKL", &KEYWORD_FIND_HKL)) return;
    if (nb_arg() < 3) {
        CHECK_ARG_NB("3", "FIND_HKL");
        KEYWORD_FIND_HKL = false;
        return;
    }
    const bool pattern = base::starts_with(arg(1), "H") || base::starts_with(arg(2), "K") ||
                         base::starts_with(arg(3), "L");
    MATH_MODULE::OneBased<int, 3> hkl = REQUESTED_HKL;
    if (!pattern) {
        // An index that is neither a whole number nor its pattern letter makes no request.
        for (int i = 1; i <= 3; ++i) {
            if (read_int(arg(i), hkl(i))) continue;
            CHECK_ARG_NB("unknown", "FIND_HKL");
            KEYWORD_FIND_HKL = false;
            return;
        }
    }
    for (int i = 1; i <= 3; ++i) REQUESTED_H_STRING(i) = base::trim(base::cut(arg(i), 4));
    FIND_HKL_PATTERN = pattern;
    REQUESTED_HKL = hkl;
    FIND_HKL_EQUIV = FIND_HKL_FRIEDEL = false;
    KEYWORD_FIND_HKL = true;
    for (int i = 4; i <= nb_arg(); ++i) {
        if (begins(i, "EQUIV")) FIND_HKL_EQUIV = true;
        if (begins(i, "FRIEDEL")) FIND_HKL_FRIEDEL = true;
    }
}

void arm_EQUIV() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("EQUIV", &KEYWORD_EQUIV)) return;
    if (nb_arg() < 3) {
        CHECK_ARG_NB("3", "EQUIV");
        return;
    }
    for (int i = 1; i <= 3; ++i) read_int(arg(i), REQUESTED_HKL(i));
    FIND_HKL_FRIEDEL = false;
    KEYWORD_EQUIV = true;
    for (int i = 4; i <= nb_arg(); ++i)
        if (begins(i, "FRIEDEL")) FIND_HKL_FRIEDEL = true;
}

void arm_MULT_HKL() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("MULT_HKL", &KEYWORD_MULT_HKL)) return;
    if (nb_arg() < 3) {
        CHECK_ARG_NB("3", "HKL multiplicity");
        return;
    }
    for (int i = 1; i <= 3; ++i) read_int(arg(i), REQUESTED_HKL(i));
    KEYWORD_MULT_HKL = true;
}

void arm_STRUCT() {
    if (nb_arg() == 0) CHECK_ARG_NB("0", "STRUCTURE_FACTOR");
}

// ---- Selection lists and the most intense reflections ---------------------------------------

void arm_ABSENT_HKL() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("ABSENT_HKL", &KEYWORD_ABSENT_HKL)) return;
    selection_list(KEYWORD_ABSENT_HKL, ABSENT_HKL_OUT, ABSENT_HKL_WRITE, &ABSENT_HKL_ALL);
}

void arm_HKL_NEG() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("HKL_NEG", &KEYWORD_HKL_NEG)) return;
    selection_list(KEYWORD_HKL_NEG, HKL_NEG_OUT, HKL_NEG_WRITE, nullptr);
}

void arm_HKL_POS() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("HKL_POS", &KEYWORD_HKL_POS)) return;
    selection_list(KEYWORD_HKL_POS, HKL_POS_OUT, HKL_POS_WRITE, nullptr);
}

void arm_LIST_HKL_FO_MAX() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("LIST_HKL_FO_MAX", &KEYWORD_LIST_HKL_FO_MAX)) return;
    N_HKL_MAX = -999;
    if (nb_arg() == 0) {
        CHECK_ARG_NB("0", "LIST_HKL_MAX");
        return;
    }
    if (read_int(arg(1), N_HKL_MAX)) {
        HKL_OUT_MAX = true;
    } else if (arg(1).size() == 7 && arg(1).substr(4) == "ALL") {
        HKL_OUT_MAX = true;
    }
    KEYWORD_LIST_HKL_FO_MAX = true;
}

void arm_FIND_HKL_LIST() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("FIND_HKL_LIST", &KEYWORD_FIND_HKL_LIST)) return;
    HKL_LIST_SELECTION_RECORD& s = HKL_LIST_SELECTION;
    if (nb_arg() == 0) {
        CHECK_ARG_NB("0", "FIND_HKL_LIST");
        s.RULE = 0;
        return;
    }
    if (!selection_rule(s.RULE)) return;
    s.ALL = s.OUT = s.WRITE = s.SUPPRESS = false;
    for (int i = 2; i <= nb_arg(); ++i) {
        if (begins(i, "OUT")) {
            s.OUT = true;
            if (begins(i, "OUT_")) read_int(arg(i).substr(4), HKL_OUT_STEP);
        } else if (begins(i, "ALL")) {
            s.ALL = true;
        } else if (begins(i, "WRITE")) {
            s.WRITE = true;
        } else if (begins(i, "SUPPRESS") || begins(i, "REMOVE")) {
            s.SUPPRESS = true;
        } else {
            read_real(arg(i), I_SIG);
        }
    }
    KEYWORD_FIND_HKL_LIST = true;
}

// ---- Rint, merging and Friedel pairs ------------------------------------------------------

void arm_RINT() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("RINT", &KEYWORD_RINT)) {
        READ_KEYW::MERGING_LINE_REFUSED = true;
        return;
    }
    MERGING_LINE_REFUSED = false;
    if (nb_arg() != 0 && group_off_the_metric(KEYWORD_ARGS::GET_SPG_SYMBOL(arg(1)), "RINT", "computes")) return;
    KEYWORD_RINT = true;
    keep_merging_request();
    if (nb_arg() == 0) return;
    GET_SPG(arg(1));
    for (int i = 1; i <= nb_arg(); ++i) {
        const std::string_view a = arg(i);
        if (a == "P3P6") KEYWORD_SEARCH_P3P6 = true;
        const std::size_t underscore = a.find('_');
        if (!base::starts_with(a, "SHELL") || underscore == std::string_view::npos) continue;
        float count = 0.0f;
        if (read_real(a.substr(underscore + 1), count)) {
            const int n = base::trunc_int(count);
            if (n < 1) {
                IO_MODULE::REFUSE_FRAMED("  !! The number of resolution shells must lie between 1 and " +
                       std::to_string(MAX_RINT_SHELLS) + " !!");
                continue;
            }
            RINT_SHELL_NB = n;
        }
        if (RINT_SHELL_NB >= MAX_RINT_SHELLS) RINT_SHELL_NB = MAX_RINT_SHELLS;
        if (RINT_SHELL_NB != 0) RINT_SHELL = true;
    }
}

void arm_MERGE() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("MERGE", &KEYWORD_MERGE)) {
        READ_KEYW::MERGING_LINE_REFUSED = true;
        return;
    }
    MERGING_LINE_REFUSED = false;
    // A primitive centrosymmetric group of the system; the trigonal one is P -3.
    struct Row {
        std::string_view word;
        const char* symbol;
    };
    static constexpr Row rows[] = {{"TRIC", "P -1"}, {"MONO", "P 2/m"}, {"ORTHO", "P m m m"}, {"TETRA", "P 4/m"},
                                   {"TRIG", "P -3"}, {"HEXA", "P 6/m"}, {"CUB", "P m -3"}};
    for (const Row& row : rows) {
        if (nb_arg() == 0 || !begins(1, row.word)) continue;
        if (group_off_the_metric(row.symbol, "MERGE", "merges")) return;
        KEYWORD_MERGE = true;
        keep_merging_request();
        set_space_group(row.symbol);
        return;
    }
    KEYWORD_MERGE = true;
    keep_merging_request();
}

void withdraw_merging_request() {
    using namespace GLOBAL_VARIABLES;
    if (!merging_replaced.held) return;
    merging_replaced.group->put_back();
    merging_replaced.group.reset();
    KEYWORD_SPGR = merging_replaced.group_given;
    KEYWORD_SEARCH_P3P6 = merging_replaced.p3p6;
    RINT_SHELL_NB = merging_replaced.shells;
    RINT_SHELL = merging_replaced.by_shells;
    merging_replaced.held = false;
}

void arm_FRIEDEL() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("FRIEDEL", &KEYWORD_FRIEDEL)) {
        READ_KEYW::MERGING_LINE_REFUSED = true;
        return;
    }
    MERGING_LINE_REFUSED = false;
    if (nb_arg() != 0 && group_off_the_metric(KEYWORD_ARGS::GET_SPG_SYMBOL(arg(1)), "FRIEDEL", "counts")) return;
    KEYWORD_FRIEDEL = true;
    keep_merging_request();
    if (nb_arg() == 0) return;
    GET_SPG(arg(1));
}

// ---- Sort and shell ---------------------------------------------------------------------------

void arm_SORT() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("SORT")) return;
    if (nb_arg() == 0) {
        CHECK_ARG_NB("0", "SORT");
        return;
    }
    // A request is counted, and its entry cleared, only when its quantity is known and the
    // table has room: the options of the other requests stay.
    const std::string_view type = quantity(arg(1));
    if (type.empty()) {
        CHECK_ARG_NB("unknown", "SORT");
        return;
    }
    const int n = next_request(NB_SORT, "SORT");
    if (n == 0) return;
    NB_SORT = n;
    SORT_PLOT(n) = SORT_OUT(n) = false;
    for (int i = 2; i <= nb_arg(); ++i) {
        if (begins(i, "PLOT")) {
            SORT_PLOT(n) = true;
        } else if (begins(i, "OUT")) {
            SORT_OUT(n) = true;
            if (arg(i).size() >= 4 && arg(i)[3] == '_') read_int(arg(i).substr(4), SORT_OUT_N(n));
        }
    }
    SORT_TYPE(n) = std::string(type);
}

void arm_SHELL() {
    using namespace GLOBAL_VARIABLES;
    if (!READ_KEYW::numbers_whole("SHELL")) return;
    SHELL_MIN_MAX = SHELL_OUT = false;
    if (nb_arg() == 0) {
        CHECK_ARG_NB("0", "SHELL");
        return;
    }
    const std::string_view type = quantity(arg(1));
    if (type.empty()) {
        CHECK_ARG_NB("unknown", "SHELL");
        return;
    }
    // The bounds are numbers read whole ("0,5" is a decimal comma): one that is none (an option
    // word aside) refuses the request, named, before the table changes.
    for (int i = 2; i <= 3 && nb_arg() >= 3; ++i) {
        float bound = 0.0f;
        if (!begins(i, "PLOT") && !begins(i, "OUT") &&
            !KEYWORD_ARGS::number_or_refused("SHELL", arg(i), bound, "the shell requests stay"))
            return;
    }
    const int n = next_request(NB_SHELL, "SHELL");
    if (n == 0) return;
    NB_SHELL = n;
    SHELL_PLOT(n) = false;
    SHELL_TYPE(n) = std::string(type);
    if (nb_arg() >= 3) {
        read_real(arg(2), SHELL_MIN(n));
        read_real(arg(3), SHELL_MAX(n));
        SHELL_MIN_MAX = true;
    }
    if (nb_arg() > 1) {
        for (int i = 1; i <= nb_arg(); ++i) {
            if (begins(i, "PLOT")) SHELL_PLOT(n) = true;
            if (begins(i, "OUT")) SHELL_OUT = true;
        }
    }
}

void arm_SD7() { fixed_shell("d", 0.77f, 7.0f); }

void arm_ST25() { fixed_shell("theta", 0.25f, 25.0f); }

// ---- Reflection generation and the powder pattern --------------------------------------------

void arm_GEN_HKL() {
    using namespace GLOBAL_VARIABLES;
    using namespace PATTERN_PROFILE_MODULE;
    // The range bounds are found in the line itself, upper-cased.
    const std::string line = base::to_upper(KEYWORD_LINE.TYPED_LINE);
    GEN_HKL_LINE_REFUSED = false;
    if (line.find('=') == std::string::npos) {
        CHECK_ARG_NB("", "GEN_HKL");
        return;
    }
    if (!typed_values_taken(line)) {
        GEN_HKL_LINE_REFUSED = true;
        return;
    }
    keep_generation_request();
    const std::string_view first = arg(1);
    // The line's kind of range replaces the one of an earlier line: exactly one stays set.
    for (const std::string_view kind : {"2TH", "TH", "STL", "D", "Q"})
        if (base::starts_with(first, kind)) {
            HKL_2THETA = HKL_THETA = HKL_STL = HKL_D = HKL_Q = false;
            break;
        }
    if (base::starts_with(first, "2TH")) {
        HKL_2THETA = true;
    } else if (base::starts_with(first, "TH")) {
        HKL_THETA = true;
    } else if (base::starts_with(first, "STL")) {
        HKL_STL = true;
    } else if (base::starts_with(first, "D")) {
        HKL_D = true;
    } else if (base::starts_with(first, "Q")) {
        HKL_Q = true;
    }
    HKL_RANGE_MIN = 0.0f;
    const std::size_t min_at = line.find("MIN=");
    if (min_at != std::string::npos) {
        float v = NAN;
        GLOBAL_VARIABLES::IER = base::read_free(std::string_view(line).substr(min_at + 4), v);
        if (IER == 0 && std::isfinite(v)) HKL_RANGE_MIN = v;
    }
    const std::size_t max_at = line.rfind("MAX=");
    if (max_at == std::string::npos) return;

    // The maximum and the options after it: the columns of the rest of the line.
    const std::string rest = line.substr(max_at + 4);
    int n = 0;
    MACROS_MODULE::GET_NB_COL(rest, n);
    std::vector<std::string> items;
    base::FreeReader reader(rest);
    for (int j = 0; j < n; ++j) {
        std::string item;
        if (reader.read(item, ARGUMENT_LENGTH) != 0 || reader.ended_by_slash()) break;
        items.push_back(base::trim(item));
    }

    for (bool* flag : {&HKL_LIST_OUT, &HKL_OUT_MAX, &CREATE_PAT_OUT, &PATTERN_MODE, &PAT_OUTPUT, &SIZE_BROADENING,
                       &SIZE_Y_MODE, &STRAIN_BROADENING, &STRAIN_U_MODE, &create_PAT_PRF, &create_PAT_PDPF, &PAT_PDPF})
        *flag = false;
    PAT_DSF = PDP_SIMU.plot_DSF;
    if (!items.empty()) read_real(items.front(), HKL_RANGE_MAX);
    for (std::size_t j = 1; j < items.size(); ++j) generation_option(items[j]);
    // OUT lists the reflections of a pattern run too, whichever of the two words comes first.
    PATTERN_ON_SCREEN = PATTERN_MODE && HKL_LIST_OUT;
    KEYWORD_GEN_HKL = true;

    PATTERN_PARAMETERS& pattern = base::starts_with(BEAM_TYPE, "neutrons") ? N_PATTERN : X_PATTERN;
    // A pattern request over a reversed range is refused when it runs: it leaves the pattern
    // settings as they were.
    if (HKL_2THETA && !(PATTERN_MODE && !(HKL_RANGE_MAX > HKL_RANGE_MIN))) {
        pattern.XMIN = HKL_RANGE_MIN;
        pattern.XMAX = HKL_RANGE_MAX;
    }
    // The shifts given with SHIFT_2TH stand until the keyword is given again; without them the
    // line takes the pattern shifts of its beam kind.
    if (!SHIFT_2TH_GIVEN)
        for (int k = 1; k <= 3; ++k) SHIFT_2THETA(k) = pattern.SHIFTS[static_cast<std::size_t>(k - 1)];
}

void withdraw_generation_request() {
    if (!generation_replaced.held) return;
    each_generation_value(generation_replaced, [](const auto& kept, auto& state) { state = kept; });
    generation_replaced = {};
}

void arm_D_HKL_MAX() {
    using namespace GLOBAL_VARIABLES;
    // A count that is no number (a word, a decimal comma) refuses the line, named.
    int count = N_DHKL_MAX;
    if (nb_arg() != 0 && !KEYWORD_ARGS::number_or_refused("D_HKL_MAX", arg(1), count, "nothing is listed")) return;
    HKL_D = true;
    N_DHKL_MAX = nb_arg() == 0 ? 100 : count;
    if (N_DHKL_MAX == 0) N_DHKL_MAX = 100;
    KEYWORD_D_HKL_MAX = true;
}

void arm_LIST_HKL_FC_MAX() {
    using namespace GLOBAL_VARIABLES;
    int count = 10;
    if (nb_arg() >= 1 && !KEYWORD_ARGS::number_or_refused("LIST_HKL_FC_MAX", arg(1), count, "nothing is listed")) return;
    N_HKL_MAX = count;
    HKL_THETA = true;
    HKL_RANGE_MIN = 0.0f;
    HKL_RANGE_MAX = 15.0f;
    KEYWORD_LIST_HKL_FC_MAX = true;
}

void arm_PDP() {
    using namespace GLOBAL_VARIABLES;
    // The X-ray pattern range, whatever the beam: a pattern's range is 2-theta, and no range of
    // another kind an earlier GEN_HKL gave stays beside it.
    HKL_THETA = HKL_STL = HKL_D = HKL_Q = false;
    HKL_2THETA = true;
    HKL_RANGE_MIN = PATTERN_PROFILE_MODULE::X_PATTERN.XMIN;
    HKL_RANGE_MAX = PATTERN_PROFILE_MODULE::X_PATTERN.XMAX;
    PATTERN_MODE = HKL_LIST_OUT = KEYWORD_GEN_HKL = true;
}

void arm_GEN_SAT() {}

void arm_INSIDE() { GLOBAL_VARIABLES::KEYWORD_INSIDE = true; }

}  // namespace READ_KEYW
