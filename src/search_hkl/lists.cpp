// The reflection lists of the current data: strong, negative and absent reflections, the
// reflections of one reflection-condition class, the agreement of a marked set and the list
// of the rules.
//
// Each listing opens its own reflection file right before its pass, on a unit of its own,
// and closes it on every path: a command file that asks for several lists at once gets each
// list in its own file, whatever order the keywords were read in. Only a file written by the
// call is announced.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "base/FileSys.h"
#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "src/search_hkl.h"
#include "src/transf.h"
#include "src/write_debug.h"
#include "zanf/Hkl_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
namespace HM = HKL_MODULE;

// Units of the listed reflections and of the complement of a rule class.
constexpr int LIST_UNIT = 31;
constexpr int SUPPRESS_UNIT = 32;

constexpr int N_RULES = 35;

// The reflections that every array the listings read holds: none when one does not exist.
std::size_t held_count() {
    namespace HM = HKL_MODULE;
    return HM::HELD_REFLECTIONS({HM::H.size(), HM::K.size(), HM::L.size(), HM::F2.size(), HM::SIG_F2.size(), HM::CODE.size(), HM::COS_DIR.size()});
}

void refuse(std::string_view text) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(text);
    IO_MODULE::WRITE_INFO("");
}

// The reflection file's name without its extension. A name without "." gives "" for the
// positive, negative and absent lists and the whole name for the rule-class files.
std::string list_stem(bool whole_when_plain) {
    const std::string name = base::trim(HKL_FILE);
    if (base::file_part(name).find('.') == std::string::npos) return whole_when_plain ? name : std::string();
    return base::strip_extension(name);
}

std::string file_name(std::string name) { return base::trim(base::cut(name, READ_KEYW::FILE_NAME_LENGTH)); }

// data_exti_5.hkl, data_suppress_exti_m12.hkl: the files of a rule class.
std::string rule_file(std::string_view kind, int rule) {
    std::string name = list_stem(true);
    name += kind;
    if (rule < 0) name += 'm';
    name += std::to_string(rule < 0 ? -rule : rule);
    name += ".hkl";
    return file_name(std::move(name));
}

// One reflection file written by a listing: written whole when asked for (an earlier file of
// the name stays as it was until this one is complete), closed on every path, announced only
// when this call wrote it whole. A listing left by an orderly stop lets its file go.
class ListFile {
public:
    ListFile(int unit, bool wanted, std::string name) : unit_(unit), name_(std::move(name)) {
        if (!wanted) return;
        // Never written over a file read in this run (the reflections' own among them).
        if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(name_)) return;
        base::close_unit(unit_);
        if (const int status = base::open_unit(unit_, name_, base::OpenMode::Whole); status != 0) {
            IO_MODULE::REFUSE_FRAMED("  !! Problem opening " + name_ + " file (" + base::status_text(status) +
                                         ") !!");
            return;
        }
        open_ = true;
    }
    ListFile(const ListFile&) = delete;
    ListFile& operator=(const ListFile&) = delete;
    ~ListFile() {
        if (std::uncaught_exceptions() > 0) {
            if (open_) base::discard_unit(unit_);
            open_ = false;
        }
        close();
    }

    bool open() const { return open_; }
    const std::string& name() const { return name_; }
    void write(std::string_view line) {
        if (open_ && status_ == 0) status_ = base::write_line(unit_, line);
    }
    // Closes the file; true when it is complete under its name.
    bool close() {
        if (!open_) return false;
        open_ = false;
        status_ = base::close_or_discard(unit_, status_);
        return status_ == 0;
    }
    // Closes the file and says whether it was created.
    void close_and_announce() {
        if (!open_) return;
        const bool whole = close();
        IO_MODULE::WRITE_INFO("");
        if (whole)
            IO_MODULE::WRITE_INFO("  > The " + name_ + " file has been created.");
        else
            IO_MODULE::REFUSE("  !! Problem writing " + name_ + " file (" + base::status_text(status_) + ") !!");
        IO_MODULE::WRITE_INFO("");
    }

private:
    int unit_;
    std::string name_;
    bool open_ = false;
    int status_ = 0;  // the cause of the first failure
};

// h, k, l in 4 columns each.
void append_indices(std::string& line, std::size_t i) {
    base::append_I(line, HM::H(i), 4);
    base::append_I(line, HM::K(i), 4);
    base::append_I(line, HM::L(i), 4);
}

// The batch code and, when the list carries them, the six direction cosines.
void append_code_and_cosines(std::string& line, std::size_t i) {
    base::append_I(line, HM::CODE(i), 4);
    if (!COS_DIR_PRESENT) return;
    const float* c = HM::COS_DIR.row(i);
    for (int j = 0; j < 6; ++j) base::append_F(line, c[j], 8, 5);
}

// The fixed reflection line (3I4,2F8.2,I4[,6F8.5]).
void fixed_reflection_line(std::string& line, std::size_t i) {
    line.clear();
    append_indices(line, i);
    base::append_F_whole(line, HM::F2(i), 8, 2);
    base::append_F_whole(line, HM::SIG_F2(i), 8, 2);
    append_code_and_cosines(line, i);
}

// The reflection line whose F2 and sigma carry the decimals their values need (the layout of
// GET_WRITING_FMT for the reflection).
void fitted_reflection_line(std::string& line, std::size_t i) {
    line.clear();
    append_indices(line, i);
    const float f2 = HM::F2(i), sig = HM::SIG_F2(i);
    base::append_F_whole(line, f2, 8, WRITING_DECIMALS(f2));
    base::append_F_whole(line, sig, 8, WRITING_DECIMALS(sig));
    append_code_and_cosines(line, i);
}

// F2 >= 0.01 and F2 >= n sigma; a comparison with a value that is not a number passes.
inline bool strong(float f2, float sig, float n_sig) { return !(f2 < 0.01f) && !(f2 < n_sig * sig); }

enum class Mode { Pos, Neg, Absent };

struct ModeSetting {
    Mode mode;
    std::string_view header;
    bool out;
    bool write;
    std::string_view suffix;
};

bool mode_setting(std::string_view kind, ModeSetting& m) {
    if (kind == "POS") {
        m = {Mode::Pos, "  ... Search for positive intensity reflections: ", HKL_POS_OUT, HKL_POS_WRITE, "_POS.hkl"};
    } else if (kind == "NEG") {
        m = {Mode::Neg, "  ... Search for negative intensity reflections: ", HKL_NEG_OUT, HKL_NEG_WRITE, "_NEG.hkl"};
    } else if (kind == "ABSENT") {
        m = {Mode::Absent, "  ... Search for observed absent reflections: ", ABSENT_HKL_OUT, ABSENT_HKL_WRITE,
             "_ABSENT.hkl"};
    } else {
        return false;
    }
    return true;
}

// The running sums of one list, single precision, in reflection order.
struct Sums {
    int n = 0;
    float f2 = 0.0f, wf2 = 0.0f, weight = 0.0f, ratio = 0.0f;
    void add(float f, float s) {
        ++n;
        f2 += f;
        wf2 += f / (s * s);
        weight += 1.0f / (s * s);
        ratio += f / s;
    }
};

// The listing line (1x,2I8,2x,3I4,3F8.2).
void listing_line(std::string& line, int count, std::size_t i) {
    line.assign(1, ' ');
    base::append_I(line, count, 8);
    base::append_I(line, static_cast<long long>(i), 8);
    line += "  ";
    append_indices(line, i);
    const float f = HM::F2(i), s = HM::SIG_F2(i);
    base::append_F(line, f, 8, 2);
    base::append_F(line, s, 8, 2);
    base::append_F(line, f / s, 8, 2);
}

// Whether reflection i (0-based) belongs to the list of mode M.
template <Mode M>
inline bool selected(const int* h, const int* k, const int* l, float f, float e, std::size_t i, bool all,
                     float n_sig) {
    if constexpr (M == Mode::Pos) {
        return strong(f, e, n_sig);
    } else if constexpr (M == Mode::Neg) {
        return !(f > 0.0f);
    } else {
        return (all || strong(f, e, n_sig)) && Hkl_Tools::Is_Absent_Hkl(Hkl_Tools::Hkl3{h[i], k[i], l[i]}, SPG);
    }
}

// One pass of the list of mode M: the sums and, when asked for, the listing and the file.
template <Mode M>
Sums list_pass(std::size_t n, bool all, bool out, ListFile& file) {
    const int* h = HM::H.data();
    const int* k = HM::K.data();
    const int* l = HM::L.data();
    const float* f2 = HM::F2.data();
    const float* sig = HM::SIG_F2.data();
    const float n_sig = I_SIG;
    const bool per_reflection = out || file.open();
    std::string line;
    Sums s;
    for (std::size_t i = 0; i < n; ++i) {
        const float f = f2[i], e = sig[i];
        if (!selected<M>(h, k, l, f, e, i, all, n_sig)) continue;
        s.add(f, e);
        if (!per_reflection) continue;
        if (out) {
            listing_line(line, s.n, i + 1);
            IO_MODULE::WRITE_INFO(line);
        }
        if (file.open()) {
            if constexpr (M == Mode::Absent)
                fixed_reflection_line(line, i + 1);
            else
                fitted_reflection_line(line, i + 1);
            file.write(line);
        }
    }
    return s;
}

std::string real_line(std::string_view text, float v) { return std::string(text).append(base::fmt_F(v, 8, 2)); }

}  // namespace

void CALCUL_RINT() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "calcul_Rint");
    float deviation = 0.0f, f2_sum = 0.0f;
    std::size_t n = HM::N_REF < 1 ? 0 : static_cast<std::size_t>(HM::N_REF);
    n = std::min({n, HM::F2.size(), HM::HKL_SEARCH_OK.size()});
    const float* f2 = HM::F2.data();
    const bool* mark = HM::HKL_SEARCH_OK.data();
    const float mean = F2_MEAN;
    for (std::size_t i = 0; i < n; ++i) {
        if (!mark[i]) continue;
        deviation += std::fabs(f2[i] - mean);
        f2_sum += f2[i];
    }
    LAST_RINT = 100.0f * deviation / f2_sum;
}

void SEARCH_HKL_F2(std::string_view kind) {
    const std::string_view mode_text = base::trim_view(kind);
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, std::string("search_hkl_F2 (").append(mode_text).append(")"));
    if (!KEYWORD_FILE) {
        IO_MODULE::REFUSE_FRAMED("  !! FILE keyword mandatory for the search extinctions procedure !!");
        return;
    }
    ModeSetting m{};
    if (!mode_setting(mode_text, m)) return;
    // Only the absence list needs a group: the positive and negative lists run without one.
    if (m.mode == Mode::Absent && SPG.SG_NUMBER == 0) {
        IO_MODULE::REFUSE_FRAMED("  !! SPGR keyword mandatory for the search absent reflections procedure !!");
        return;
    }
    if (m.mode == Mode::Absent && NO_GROUP_OF_THE_INDICES("HKL_ABSENT")) return;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(m.header);
    IO_MODULE::WRITE_INFO("");

    const bool all = m.mode == Mode::Absent && ABSENT_HKL_ALL;
    std::string name;
    if (m.write) {
        name = list_stem(false);
        name += m.suffix;
        name = file_name(std::move(name));
        HKL_OUT_FILE = name;
    }
    ListFile file(LIST_UNIT, m.write, name);
    const std::size_t n = held_count();
    Sums s;
    switch (m.mode) {
        case Mode::Pos: s = list_pass<Mode::Pos>(n, all, m.out, file); break;
        case Mode::Neg: s = list_pass<Mode::Neg>(n, all, m.out, file); break;
        case Mode::Absent: s = list_pass<Mode::Absent>(n, all, m.out, file); break;
    }

    if (s.n == 0) {
        refuse("  >> No reflection founded !");
        return;
    }
    const float count = static_cast<float>(s.n);
    SET_SELECTION_MEANS(count, s.f2, s.wf2, s.weight, s.ratio);

    IO_MODULE::WRITE_INFO("");
    switch (m.mode) {
        case Mode::Pos:
            IO_MODULE::WRITE_INFO("   . Number of positive intensity reflections: " + base::fmt_I(s.n, 8));
            IO_MODULE::WRITE_INFO("     Criteria: F2/sig > " + base::fmt_F(I_SIG, 4, 0));
            break;
        case Mode::Neg:
            IO_MODULE::WRITE_INFO("   . Number of negative intensity reflections: " + base::fmt_I(s.n, 8));
            break;
        case Mode::Absent: {
            IO_MODULE::WRITE_INFO("   . Total number of reflections:             " + base::fmt_I(HM::N_REF, 8));
            IO_MODULE::WRITE_INFO("   . Number of authorized reflections:        " +
                                  base::fmt_I(static_cast<long long>(HM::N_REF) - s.n, 8));
            const float percent = 100.0f * count / static_cast<float>(HM::N_REF);
            IO_MODULE::WRITE_INFO("   . Number of systematic absence violations: " + base::fmt_I(s.n, 8) + " (" +
                                  base::fmt_F(percent, 6, 2) + " %)");
            if (ABSENT_HKL_ALL) {
                IO_MODULE::WRITE_INFO("     Criteria: no");
            } else {
                IO_MODULE::WRITE_INFO("     Criterias: . F2 > 0.");
                IO_MODULE::WRITE_INFO("                . F2/sig > " + base::fmt_F(I_SIG, 4, 0));
            }
            break;
        }
    }
    IO_MODULE::WRITE_INFO(real_line("    . <F2>     = ", F2_WEIGHTED_MEAN));
    IO_MODULE::WRITE_INFO(real_line("    . <sig>    = ", SIG_MEAN));
    IO_MODULE::WRITE_INFO(real_line("    . <F2/sig> = ", RATIO_MEAN));
    file.close_and_announce();
}

void SEARCH_HKL_LIST() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "search_HKL_list");
    if (!KEYWORD_FILE) {
        IO_MODULE::REFUSE_FRAMED("  !! FILE keyword mandatory for the search extinctions procedure !!");
        return;
    }
    const HKL_LIST_SELECTION_RECORD& sel = HKL_LIST_SELECTION;
    const int rule = sel.RULE;
    const int r = rule < 0 ? -rule : rule;
    if (r < 1 || r > N_RULES) return;
    const std::string text = base::trim(HKL_RULE(rule > 0 ? r : N_RULES + r));

    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(std::string("  ... Search for reflections: ")
                              .append(text)
                              .append("  [#")
                              .append(base::fmt_I(rule, rule > 0 ? 2 : 3))
                              .append("]"));
    IO_MODULE::WRITE_INFO("");

    SEARCH_HKL_EXTI(rule);

    ListFile class_file(LIST_UNIT, sel.WRITE, sel.WRITE ? rule_file("_exti_", rule) : std::string());
    ListFile complement(SUPPRESS_UNIT, sel.SUPPRESS, sel.SUPPRESS ? rule_file("_suppress_exti_", rule) : std::string());
    if (sel.WRITE) HKL_OUT_FILE = class_file.name();
    if (sel.SUPPRESS) HKL_SUPPRESS_FILE = complement.name();

    // A listing step below 1 lists every reflection.
    const int step = std::max(HKL_OUT_STEP, 1);
    const std::size_t n = std::min(held_count(), HM::HKL_SEARCH_OK.size());
    const bool* mark = HM::HKL_SEARCH_OK.data();
    const float* f2 = HM::F2.data();
    const float* sig = HM::SIG_F2.data();
    int c = 0;
    float sum_f2 = 0.0f, sum_weight = 0.0f, ratio = 0.0f;
    const bool per_reflection = sel.OUT || class_file.open() || complement.open();
    std::string line;
    for (std::size_t i = 0; i < n; ++i) {
        if (mark[i]) {
            ++c;
            const float f = f2[i], s = sig[i];
            if (per_reflection) {
                const std::size_t at = i + 1;
                if (sel.OUT && MACROS_MODULE::MULTIPLE(c, step)) {
                    line.clear();
                    base::append_I(line, c, 8);
                    line += ' ';
                    base::append_I(line, static_cast<long long>(at), 8);
                    line += "  ";
                    append_indices(line, at);
                    base::append_F(line, f, 10, 2);
                    base::append_F(line, s, 10, 2);
                    base::append_F(line, f / s, 10, 2);
                    IO_MODULE::WRITE_INFO(line);
                }
                if (class_file.open()) {
                    fixed_reflection_line(line, at);
                    class_file.write(line);
                }
            }
            sum_f2 += f;
            sum_weight += 1.0f / (s * s);
            ratio += f / s;
        } else if (complement.open()) {
            fixed_reflection_line(line, i + 1);
            complement.write(line);
        }
    }
    N_ODD = c;
    SUM_F2_ODD = sum_f2;
    if (c > 0) {
        F2_MEAN = sum_f2 / static_cast<float>(c);
        SIG_MEAN = std::sqrt(1.0f / sum_weight);
        RATIO_MEAN = ratio / static_cast<float>(c);
        if (c > 1) CALCUL_RINT();
    }

    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  >>>> reflections : " + text);
    IO_MODULE::WRITE_INFO("");
    if (sel.ALL) {
        IO_MODULE::WRITE_INFO("    Criteria: no");
    } else {
        IO_MODULE::WRITE_INFO("    Criterias: . F2 > 0.");
        IO_MODULE::WRITE_INFO("               . F2/sig > " + base::fmt_F(I_SIG, 4, 0));
    }
    IO_MODULE::WRITE_INFO("         . number of reflections: " + base::fmt_I(c, 8));
    if (c == 0) return;
    if (c > 1) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(real_line("         . Rint     = ", LAST_RINT));
    }
    IO_MODULE::WRITE_INFO(real_line("         . <F2>     = ", F2_MEAN));
    IO_MODULE::WRITE_INFO(real_line("         . <sig>    = ", SIG_MEAN));
    IO_MODULE::WRITE_INFO(real_line("         . <F2/sig> = ", RATIO_MEAN));
    IO_MODULE::WRITE_INFO("");
    class_file.close_and_announce();
    complement.close_and_announce();
}

void LIST_EXTI_RULE() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "list_exti_rule");
    DEF_HKL_RULE();
    for (int n = 1; n <= N_RULES; ++n) {
        std::string line = n < 10 ? std::string("  #") : std::string(" #");
        line += std::to_string(n);
        line += base::trim_view(HKL_RULE(n));
        IO_MODULE::WRITE_INFO(line);
    }
}
