// The reflection-file driver of FILE, SORT and SHELL, the reader frame with its ending, and
// the reading statistics.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/cif_writing.h"
#include "src/kept_model.h"
#include "src/mirvante_end.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "src/sort/extremes.h"
#include "src/sort/read_shared.h"
#include "src/transf.h"
#include "src/write_debug.h"
#include "zanf/Numeric_Tools.h"

namespace {

constexpr int HKL_UNIT = 12;
constexpr int COPY_UNIT = 31;
// Some 300 000 SHELX lines.
constexpr long long LONG_FILE_BYTES = 8LL << 20;

void write_message() { IO_MODULE::WRITE_INFO(base::trim(GLOBAL_VARIABLES::MESSAGE_TEXT)); }

// "  >> <label>:   " count I8, 2X, " (", percentage F6.2, " %)".
void count_line(const char* label, int count, int n_ref) {
    std::string& m = GLOBAL_VARIABLES::MESSAGE_TEXT;
    m = label;
    base::append_I(m, count, 8);
    m += "   (";
    const float pct = static_cast<float>(count) / static_cast<float>(n_ref) * 100.0f;
    base::append_F(m, pct, 6, 2);
    m += " %)";
    write_message();
}

void extreme_line(const char* label, float f2, int h, int k, int l, int code) {
    std::string& m = GLOBAL_VARIABLES::MESSAGE_TEXT;
    m = label;
    base::append_F(m, f2, 15, 2);
    m += "     (";
    base::append_I(m, h, 4);
    base::append_I(m, k, 4);
    base::append_I(m, l, 4);
    if (code != 0) {
        m += ")   scan #";
        base::append_I(m, code, 3);
    } else {
        m += ")";
    }
    write_message();
}

// Smallest and largest of the values that are numbers; NaN when none is. A NaN is neither
// below nor above anything, so the passes from the infinities skip it; they end on an
// infinity only when no number is below (above) it, or none is a number at all.
void limits(const float* v, int n, float& lo, float& hi) {
    const std::size_t count = static_cast<std::size_t>(std::max(n, 0));
    constexpr float inf = std::numeric_limits<float>::infinity();
    SORT_EXTREMES::shared_min_max(v, count, inf, -inf, lo, hi);
    if (lo == inf && std::all_of(v, v + count, [](float x) { return std::isnan(x); }))
        lo = hi = std::numeric_limits<float>::quiet_NaN();
}

void limits_line(const char* label, const float* v, int n, int w, int d) {
    float lo = 0, hi = 0;
    limits(v, n, lo, hi);
    std::string& m = GLOBAL_VARIABLES::MESSAGE_TEXT;
    m = label;
    base::append_F(m, lo, w, d);
    m += "  ";
    base::append_F(m, hi, w, d);
    write_message();
}

// The positions (1-based) of the first largest and the first smallest intensity of the n
// reflections, and the sums of F2, sigma and F2/sigma in the list's order.
struct IntensitySums {
    std::size_t i_max = 1, i_min = 1;
    float f2 = 0.0f, sig = 0.0f, ratio = 0.0f;
};

// A function of its own, so that its sums stay in registers through the pass.
[[gnu::noinline]] IntensitySums intensity_sums(const float* f2, const float* sig, std::size_t n) {
    IntensitySums out;
    if (n == 0) return out;
    float f2_max = f2[0], f2_min = f2[0], s_f2 = 0.0f, s_sig = 0.0f, s_ratio = 0.0f;
    std::size_t j_max = 0, j_min = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const float v = f2[j];
        if (v > f2_max) {
            f2_max = v;
            j_max = j;
        }
        if (v < f2_min) {
            f2_min = v;
            j_min = j;
        }
        s_f2 += v;
        s_sig += sig[j];
        s_ratio += v / sig[j];
    }
    out.i_max = j_max + 1;
    out.i_min = j_min + 1;
    out.f2 = s_f2;
    out.sig = s_sig;
    out.ratio = s_ratio;
    return out;
}

// The summary of what the read stored. False when nothing was stored (the read then fails).
bool reading_statistics() {
    using namespace GLOBAL_VARIABLES;
    using namespace HKL_MODULE;
    using HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L;
    if (!OUT_EVERY_N) IO_MODULE::WRITE_INFO(" ");
    std::string& m = MESSAGE_TEXT;
    if (DETAILS_ON_SCREEN) {
        IO_MODULE::WRITE_INFO("");
        m = "  >> Total number of reflections                    :   ";
        base::append_I(m, N_REF, 8);
        write_message();
    }
    if (N_REF == 0) {
        OK = false;
        return false;
    }
    if (!DETAILS_ON_SCREEN) return true;
    const int n = N_REF;
    count_line("  >> Number of reflections with sig  < 0.01         :   ", N_REF_SIG_LOW, n);
    count_line("  >> Number of reflections with I/sig > 2.          :   ", N_REF_ISIG_2, n);
    count_line("  >> Number of reflections with I/sig > 3.          :   ", N_REF_ISIG_3, n);
    count_line("  >> Number of reflections with I = 0.              :   ", N_REF_ZERO, n);
    count_line(EXCLUDE_NEG_F2 ? "  >> Number of rejected reflections with I < 0.     :   "
                              : "  >> Number of reflections with I < 0.              :   ",
               N_REF_NEG, n);
    IO_MODULE::WRITE_INFO("");

    const auto range_line = [&](const char* label, const int* v) {
        // The values only: one pass without branches, several indices at a time.
        int lo = v[0], hi = v[0];
        for (int i = 1; i < n; ++i) {
            lo = std::min(lo, v[i]);
            hi = std::max(hi, v[i]);
        }
        m = label;
        base::append_I(m, lo, 4);
        m += "  ";
        base::append_I(m, hi, 4);
        write_message();
    };
    range_line("                           . h_min, h_max: ", H.data());
    range_line("                           . k_min, k_max: ", K.data());
    range_line("                           . l_min, l_max: ", L.data());
    IO_MODULE::WRITE_INFO("");

    const int max_code = *std::max_element(CODE.data(), CODE.data() + n);
    if (max_code != 0 && !COS_DIR_PRESENT) {
        m = "                           . number of scans: ";
        base::append_I(m, max_code, 3);
        write_message();
        const int last = std::min(max_code, Max_ref);
        for (int i = 1; i <= last; ++i) {
            m = "                                  scan #";
            base::append_I(m, i, 4);
            m += ": ";
            base::append_I(m, N_REF_CODE(static_cast<std::size_t>(i)), 6);
            m += " reflections";
            write_message();
        }
        IO_MODULE::WRITE_INFO("");
    }
    if (FORMAT_MUL && NB_DOMAINS != 1) {
        m = "                           . number of domains: ";
        base::append_I(m, NB_DOMAINS, 3);
        write_message();
        IO_MODULE::WRITE_INFO("");
    }
    const IntensitySums sums = intensity_sums(F2.data(), SIG_F2.data(), static_cast<std::size_t>(n));
    const std::size_t i_max = sums.i_max, i_min = sums.i_min;
    const float sum_f2 = sums.f2, sum_sig = sums.sig, sum_ratio = sums.ratio;
    extreme_line("                           . Max. of intensity: ", F2(i_max), H(i_max), K(i_max), L(i_max), CODE(i_max));
    extreme_line("                           . Min. of intensity: ", F2(i_min), H(i_min), K(i_min), L(i_min), CODE(i_min));
    const float fn = static_cast<float>(n);
    const auto mean_line = [&](const char* label, float v) {
        m = label;
        base::append_F(m, v, 15, 2);
        write_message();
    };
    mean_line("                           . <F2>             : ", sum_f2 / fn);
    mean_line("                           . <sig>            : ", sum_sig / fn);
    mean_line("                           . <F2/sig>         : ", sum_ratio / fn);
    mean_line("                           . <F2>/<sig>       : ", sum_f2 / sum_sig);
    IO_MODULE::WRITE_INFO("");
    if (KEYWORD_CELL) {
        limits_line("                           . STL_min, STL_max (A-1)     :  ", SINTHETA_LAMBDA.data(), n, 6, 3);
        limits_line("                           . d_min, d_max (A)           :  ", D_HKL.data(), n, 6, 3);
    }
    if ((KEYWORD_CELL && KEYWORD_WAVE) || FORMAT_KS) {
        limits_line("                           . theta_min, theta_max (deg.):  ", THETA_HKL.data(), n, 6, 2);
        // The reflections the wavelength cannot reach have no angle: counted and named.
        if (KEYWORD_CELL && KEYWORD_WAVE) {
            const float* t = THETA_HKL.data();
            const float* d = D_HKL.data();
            long long beyond = 0;
            for (int i = 0; i < n; ++i) beyond += std::isnan(t[i]) && d[i] > 0.0f ? 1 : 0;
            if (beyond > 0)
                IO_MODULE::WRITE_INFO("                           . beyond the reach of " + WAVELENGTH_REACH_TEXT() + ": " +
                                      base::fmt_I(beyond, 0) + " reflections, without theta");
        }
        IO_MODULE::WRITE_INFO("");
    }
    return true;
}

// The entries 0 0 0 the read passed over, in one line.
void say_origin_entries_passed() {
    const long long n = REFLECTION_READER::ORIGIN_ENTRIES_PASSED;
    if (n <= 0) return;
    const std::string file = base::trim(GLOBAL_VARIABLES::HKL_FILE);
    IO_MODULE::REMARK("  !! " + std::to_string(n) + (n == 1 ? " entry of " : " entries of ") + file +
                          (n == 1 ? " with the indices 0 0 0 is no reflection: it has been passed over !!"
                                  : " with the indices 0 0 0 are no reflections: they have been passed over !!"));
}

void most_intense_list() {
    REFLECTION_READER::WRITE_MOST_INTENSE(" List of most intensive reflections:", GLOBAL_VARIABLES::LIST_MOST_INTENSE_N);
}

// The format branch of READ_DATA_FILE the format flags choose, in their order; none for a file
// of no kind it reads.
using FormatBranch = bool (*)(bool&, bool&);
FormatBranch format_branch() {
    using namespace GLOBAL_VARIABLES;
    if (FORMAT_HKL) return READ_SHELX_REFLECTIONS;
    if (FORMAT_CIF) return READ_CIF_REFLECTIONS;
    if (FORMAT_KS) return READ_KS_REFLECTIONS;
    if (FORMAT_SCA) return READ_SCA_REFLECTIONS;
    if (FORMAT_RAW || FORMAT_MUL) return READ_RAW_MUL_REFLECTIONS;
    if (FORMAT_M91) return READ_M91_REFLECTIONS;
    if (FORMAT_M95) return READ_M95_REFLECTIONS;
    if (FORMAT_INT) return READ_INT_REFLECTIONS;
    if (FORMAT_COL) return READ_COL_REFLECTIONS;
    if (FORMAT_FINAL_Y) return READ_FINAL_Y_REFLECTIONS;
    return nullptr;
}

}  // namespace

void REFLECTION_READER::WRITE_MOST_INTENSE(std::string_view heading, int& count) {
    using namespace GLOBAL_VARIABLES;
    using namespace HKL_MODULE;
    using HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(heading);
    IO_MODULE::WRITE_INFO("");
    const int n = std::max(N_REF, 0);
    std::vector<int> order;
    try {
        order.resize(static_cast<std::size_t>(n) + 1);
    } catch (const std::bad_alloc&) {
        WRITE_ALLOC_ERROR("ordered_array");
    }
    if (count == -999 || count > N_REF) count = N_REF;
    // Only the last places of the order are listed: the sort settles just those.
    Numeric_Tools::sort_tail(std::span<const float>(F2.data(), static_cast<std::size_t>(n)), n,
                             std::span<int>(order.data(), static_cast<std::size_t>(n)), std::max(count, 0));
    stop_if_sort_had_no_room("ordered_array");
    std::string& m = MESSAGE_TEXT;
    int rank = 1;
    for (int i = N_REF; i >= N_REF - count + 1 && i >= 1; --i, ++rank) {
        const std::size_t j = static_cast<std::size_t>(order[static_cast<std::size_t>(i - 1)]);
        m.clear();
        base::append_I(m, rank, 6);
        base::append_I(m, static_cast<long long>(j), 6);
        base::append_I(m, H(j), 4);
        base::append_I(m, K(j), 4);
        base::append_I(m, L(j), 4);
        base::append_F(m, F2(j), 8, 2);
        base::append_F(m, SIG_F2(j), 8, 2);
        write_message();
    }
}

void READ_DATA_FILE(bool& OK, std::string_view OUTPUT_MODE) {
    using namespace GLOBAL_VARIABLES;
    using namespace HKL_MODULE;
    using HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ_DATA_FILE");
    REFLECTION_READER::N_DOMAINS = 1;
    // Nothing of an earlier file may describe this one.
    NB_DOMAINS = 1;
    COS_DIR_PRESENT = false;
    THETA_HKL_COMPUTED = false;
    if (DETAILS_ON_SCREEN) {
        IO_MODULE::WRITE_INFO("");
        if (!NEG_F2_AS_IS)
            IO_MODULE::WRITE_INFO("  ... Reading data (All negative intensities reflections will be replaced by 0.0001) ...");
        else if (EXCLUDE_NEG_F2)
            IO_MODULE::WRITE_INFO("  ... Reading data (Negative intensities reflections will be rejected ...)");
        else
            IO_MODULE::WRITE_INFO("  ... Reading data (All negative intensities reflections will be treated as they are) ...");
        IO_MODULE::WRITE_INFO("");
    }
    OK = false;
    // A long file fills a large part of every column: huge pages spare most of the faults of
    // their first touch.
    if (HKL_FILE_SIZE[0] >= LONG_FILE_BYTES) ADVISE_HUGE_PAGES();
    // Zeros without a pass over the pages (the read writes the codes of its slots).
    if (CODE.allocated()) REFLECTION_READER::zero_fill(CODE.data(), CODE.size() * sizeof(int));
    if (N_REF_CODE.allocated()) REFLECTION_READER::zero_fill(N_REF_CODE.data(), N_REF_CODE.size() * sizeof(int));
    N_REF = 0;
    N_REF_ISIG_2 = N_REF_ISIG_3 = N_REF_NEG = N_REF_ZERO = N_REF_SIG_LOW = 0;
    REFLECTION_READER::COS_DIR_ = {};
    HKL_OUT_FILE.clear();
    HKL_FILE_SHELX.clear();
    M95_COMMENT_LINES_NB = 0;
    REFLECTION_READER::ORIGIN_ENTRIES_PASSED = 0;

    bool copy_written = false;
    bool read_ok = false;
    // What the file's header may give the model before its reflections (the cell, the
    // wavelength, the UB matrix, the group, the experiment, crystal and formula items with the
    // content made of them, the sample name and the reading layout) and the sections the
    // branch writes into the output CIF as it meets them: every format branch takes its header
    // as it meets it, and a read that ends with no reflection held gives all of it back, so
    // that a refused file changes nothing of the model or the session's CIF, whatever its format.
    const STRUCTURE_READ::KeptRead model_before;
    // The file read gives nothing: the model as it was, nothing read.
    const auto refused = [&]() {
        model_before.put_back();
        OK = false;
    };
    // What the file's header may give in place of the cell and group in use.
    const CellAndGroupBefore before;
    REFLECTION_READER::GeometryBatches geometry;
    const auto branch = format_branch();
    if (branch != nullptr) {
        read_ok = branch(OK, copy_written);
    } else {
        IO_MODULE::REFUSE_FRAMED("  >>>> Unknown extension for data file <<<<");
        base::close_unit(HKL_UNIT);
        base::close_unit(COPY_UNIT);
        OK = false;
        return;
    }
    geometry.finish();
    // A branch that failed (a row it cannot read in its columns, a header it cannot take) has
    // shown its message and returns at once: the step is refused, so that a command list that
    // holds it ends failed.
    if (!read_ok) {
        base::count_refused_step();
        return refused();
    }
    // The file's cell (its group after it) is the model's as after CELL and SPGR of them: a
    // group the cell's metric cannot hold is left behind and said, and nothing writes it or
    // merges in it on that cell. A file that gave no reflection gives its cell back below.
    if (HKL_MODULE::N_REF > 0) before.off_the_metric("FILE");
    // A header's cell states the lattice of the group in use it holds (or the file gave), or
    // none, as a typed one; the reflection CIF states its symbol's itself.
    if (HKL_MODULE::N_REF > 0 && !FORMAT_CIF && before.changed()) CELL_STATES_ITS_LATTICE(CRYSTAL_SYSTEM, {}, false);
    say_origin_entries_passed();
    // The file in SHELX form that the transformations read: the file itself or its copy.
    HKL_FILE_SHELX = HKL_OUT_FILE;

    base::close_unit(HKL_UNIT);
    // A copy still open is announced only once it is whole under its name.
    if (base::unit_is_open(COPY_UNIT) && !IO_MODULE::CLOSE_OUTPUT_FILE(COPY_UNIT, HKL_OUT_FILE)) copy_written = false;
    if (base::len_trim(OUTPUT_MODE) != 6) {
        if (!reading_statistics()) return refused();
    }
    // Without the statistics too, a file that gave no reflection gives nothing: no ending, and
    // the model as it was.
    if (N_REF == 0) return refused();
    std::string& m = MESSAGE_TEXT;
    if (copy_written) {
        IO_MODULE::WRITE_INFO(" ");
        if (REFLECTION_READER::N_DOMAINS != 1) {
            m = "    ==> " + base::trim(HKL_OUT_FILE) + " file has been created (HKLF5 SHELX format).";
            write_message();
            m = "        Crystal is twinned and contains " + base::fmt_I(REFLECTION_READER::N_DOMAINS, 2) + " domains.";
            write_message();
        } else {
            m = "    ==> " + base::trim(HKL_OUT_FILE) + " file has been created (SHELX format).";
            write_message();
        }
    }
    IO_MODULE::WRITE_INFO(" ");
    if (LIST_MOST_INTENSE) most_intense_list();
    if (KEYWORD_ACTA) {
        cif_block("DATA_LIMITS");
        cif_block("HKL_DATA");
    }
    if (REFLECTION_READER::N_DOMAINS >= 2) {
        HKL_FILE = HKL_OUT_FILE;
        READ_HKLF5_FILE();
    }
}

bool REFLECTIONS_HELD() { return GLOBAL_VARIABLES::HKL_DATA_READ && HKL_MODULE::N_REF > 0; }

namespace {

// What a trial of a file may touch besides the model (STRUCTURE_READ::KeptRead): the reading
// state, the counts and the slot count of the list held (no slot is written: the trial stores
// nothing), the name of a copy and the header lines of a JANA file; given back when it ends.
class ReadingBeforeTheTrial {
public:
    ReadingBeforeTheTrial() {
        // From an empty list, as a read starts: the checks take its first slot.
        HKL_MODULE::N_REF = 0;
        REFLECTION_READER::N_DOMAINS = 1;
        REFLECTION_READER::COS_DIR_ = {};
        REFLECTION_READER::ORIGIN_ENTRIES_PASSED = 0;
        REFLECTION_READER::TRIAL_READ = true;
    }
    ReadingBeforeTheTrial(const ReadingBeforeTheTrial&) = delete;
    ReadingBeforeTheTrial& operator=(const ReadingBeforeTheTrial&) = delete;
    ~ReadingBeforeTheTrial() {
        REFLECTION_READER::TRIAL_READ = false;
        kept_.put_back();
    }

private:
    STRUCTURE_READ::KeptValues<GLOBAL_VARIABLES::ReflectionReadingBlock, MATH_MODULE::OneBased<std::string, 10>,
                               std::string, int, int, int, int, int, int, int, std::array<float, 6>, int, long long>
        kept_{GLOBAL_VARIABLES::REFLECTION_READING, GLOBAL_VARIABLES::M95_COMMENT_LINE, GLOBAL_VARIABLES::HKL_OUT_FILE,
              GLOBAL_VARIABLES::IER, HKL_MODULE::N_REF, HKL_MODULE::N_REF_NEG, HKL_MODULE::N_REF_ZERO,
              HKL_MODULE::N_REF_ISIG_2, HKL_MODULE::N_REF_ISIG_3, HKL_MODULE::N_REF_SIG_LOW,
              REFLECTION_READER::COS_DIR_, REFLECTION_READER::N_DOMAINS, REFLECTION_READER::ORIGIN_ENTRIES_PASSED};
};

}  // namespace

bool REFLECTION_FILE_GIVES_A_REFLECTION(const std::string& file) {
    using namespace GLOBAL_VARIABLES;
    const FormatBranch branch = format_branch();
    // A final.y file is copied as it is read: it is not read for a trial.
    if (branch == nullptr || branch == READ_FINAL_Y_REFLECTIONS) return true;
    if (base::unit_is_open(HKL_UNIT) || base::unit_is_open(COPY_UNIT)) return true;
    if (base::open_unit(HKL_UNIT, file, base::OpenMode::Old) != 0) return true;
    bool found = false;
    {
        const STRUCTURE_READ::KeptRead model_before;
        IO_MODULE::HeldLines lines;
        {
            const ReadingBeforeTheTrial reading_before;
            bool ok = false, copy_written = false;
            try {
                branch(ok, copy_written);
            } catch (const REFLECTION_READER::FirstReflection&) {
                found = true;
            } catch (...) {
                // A reader that stops the program (a capacity passed, an item that cannot be
                // read) stops it here, as the read would, its lines shown.
                lines.show();
                throw;
            }
        }
        model_before.put_back();
        // The reader's own lines say why the file gives none.
        if (!found) lines.show();
    }
    base::close_unit(HKL_UNIT);
    if (found) return true;
    IO_MODULE::REFUSE_FRAMED("  !! " + file + " gives no reflection: nothing is read from it !!");
    return false;
}

void READ_AND_SORT_HKL(std::string_view INPUT_STRING, std::string_view OUTPUT_MODE) {
    using namespace GLOBAL_VARIABLES;
    const std::string mode = base::trim(INPUT_STRING);
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ_AND_SORT_HKL (" + mode + ")");
    const bool input_shell = mode == "shell";
    if (!KEYWORD_FILE) {
        IO_MODULE::REFUSE_FRAMED("  >>> FILE is a mandatory keyword !");
        return;
    }
    if (input_shell && NB_DOMAINS > 1) {
        IO_MODULE::WRITE_INFO_FRAMED("  >>> SHELL keyword is not compatible with twinned data  !");
        return;
    }
    HKL_EXTENSION = FORMAT_INT ? ".int" : FORMAT_COL ? ".col" : FORMAT_M91 ? ".m91" : FORMAT_M95 ? ".m95" : ".hkl";
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(HKL_FILE, exists, "out");
    if (!exists) {
        HKL_FILE.clear();
        return;
    }
    std::string& m = MESSAGE_TEXT;
    if (DETAILS_ON_SCREEN) {
        IO_MODULE::WRITE_INFO(" ");
        IO_MODULE::WRITE_INFO("     . HKL file name     : " + base::trim(HKL_FILE));
        if (EXPERT_MODE) {
            m = "     . Size of input file: " + base::fmt_I(HKL_FILE_SIZE[0], 10) + " octets";
            write_message();
            IO_MODULE::WRITE_INFO("     . Date of creation:   " + base::trim(HKL_FILE_DATES[0]));
            IO_MODULE::WRITE_INFO("     . Last writing:       " + base::trim(HKL_FILE_DATES[1]));
            IO_MODULE::WRITE_INFO("     . Last access:        " + base::trim(HKL_FILE_DATES[2]));
        }
        IO_MODULE::WRITE_INFO(" ");
    }
    // The requests run are those of the mode when it has some, so that SORT never runs the
    // shell requests under the sort names; otherwise the shells first, as recorded.
    const bool run_shells = input_shell ? NB_SHELL_TYPE != 0 : (NB_SORT_TYPE == 0 && NB_SHELL_TYPE != 0);
    const bool run_sorts = !run_shells && NB_SORT_TYPE != 0;
    const std::string kind = run_shells ? "_shell_" : "_sort_";
    if (run_shells && NB_DOMAINS > 1) {
        IO_MODULE::WRITE_INFO_FRAMED("  >>> SHELL keyword is not compatible with twinned data  !");
        return;
    }
    const std::string ext = base::trim(HKL_EXTENSION);
    SORTED_FILE_D = REFLECTION_OUTPUT_NAME(HKL_FILE, kind + "d" + ext);
    SORTED_FILE_STL = REFLECTION_OUTPUT_NAME(HKL_FILE, kind + "stl" + ext);
    SORTED_FILE_THETA = REFLECTION_OUTPUT_NAME(HKL_FILE, kind + "theta" + ext);
    SORTED_FILE_I = REFLECTION_OUTPUT_NAME(HKL_FILE, kind + "i" + ext);
    SORTED_FILE_ISIG = REFLECTION_OUTPUT_NAME(HKL_FILE, kind + "isig" + ext);

    const std::string file = base::trim(HKL_FILE);
    // The data of the file, read unless they are held; false when the read failed. A file the
    // reader refused, or that gave no reflection, leaves none held and is forgotten as a
    // missing one is, so that every reflection keyword after it says, as without any file,
    // that FILE is wanted, and none computes or writes from the lines read before the fault.
    const auto obtain = [&]() {
        if (!HKL_DATA_READ) {
            READ_DATA_FILE(OK, OUTPUT_MODE);
            if (!OK || HKL_MODULE::N_REF <= 0) {
                OK = false;
                HKL_MODULE::N_REF = 0;
                HKL_DATA_READ = false;
                KEYWORD_FILE = false;
                HKL_FILE.clear();
            }
        }
        return OK;
    };
    if (!run_shells && !run_sorts) {
        base::open_unit(HKL_UNIT, file, base::OpenMode::Old);
        if (!obtain()) return;
        CLASSEMENT(0, "no_sort");
        base::close_unit(HKL_UNIT);
        return;
    }
    const auto needs = [&](const char* no_cell, const char* no_wave, bool always) {
        const bool shown = always || DETAILS_ON_SCREEN;
        if (!KEYWORD_CELL) {
            if (shown) {
                IO_MODULE::WRITE_INFO(" ");
                IO_MODULE::REFUSE(no_cell);
                IO_MODULE::WRITE_INFO(" ");
            } else {
                base::step_not_done();
            }
            return false;
        }
        if (no_wave != nullptr && !KEYWORD_WAVE) {
            if (shown) {
                IO_MODULE::WRITE_INFO(" ");
                IO_MODULE::REFUSE(no_wave);
                IO_MODULE::WRITE_INFO(" ");
            } else {
                base::step_not_done();
            }
            return false;
        }
        return true;
    };
    const auto announce = [&](const std::string& text) {
        if (!DETAILS_ON_SCREEN) return;
        IO_MODULE::WRITE_INFO(" ");
        IO_MODULE::WRITE_INFO(text);
        IO_MODULE::WRITE_INFO(" ");
    };
    if (run_shells) base::open_unit(HKL_UNIT, file, base::OpenMode::Old);
    const int count = run_shells ? NB_SHELL_TYPE : NB_SORT_TYPE;
    for (int i = 1; i <= std::min(count, 100); ++i) {
        if (!run_shells) base::open_unit(HKL_UNIT, file, base::OpenMode::Old);
        const std::string request = base::trim(run_shells ? SHELL_TYPE(i) : SORT_TYPE(i));
        const std::string* name = nullptr;
        std::string sort_kind;
        std::string text;
        bool accepted = false;
        if (request == "d") {
            // A d needs a cell in both modes: without one no d was computed for the file.
            accepted = run_shells ? needs("  >>> cell parameters are mandatory to calculate d values <<<", nullptr, false)
                                  : needs("  >>> cell parameters are mandatory to calculate d values <<<",
                                          "  >>> wavelength is a mandatory parameter to calculate SinTheta/lambda <<<", false);
            name = &SORTED_FILE_D;
            sort_kind = "d";
            text = "  >>> SORT HKL file in increasing d(A) and create ";
        } else if (request == "stl") {
            accepted = needs("  >>> cell parameters are mandatory to calculate SinTheta/lambda <<<",
                             "  >>> wavelength is a mandatory parameter to calculate SinTheta/lambda <<<", false);
            name = &SORTED_FILE_STL;
            sort_kind = "stl";
            text = "  >>> SORT HKL file in increasing SinTheta/lambda and create ";
        } else if (request == "theta") {
            accepted = needs("  >>> cell parameters are mandatory to calculate Theta angles <<<",
                             "  >>> wavelength is a mandatory parameter to calculate Theta angles <<<", !run_shells);
            name = &SORTED_FILE_THETA;
            sort_kind = "theta";
            text = "  >>> SORT HKL file in increasing Theta and create ";
        } else if (request == "int") {
            accepted = true;
            name = &SORTED_FILE_I;
            sort_kind = "int";
            text = "  >>> SORT HKL file in decreasing intensities and create ";
        } else if (request == "isig") {
            accepted = true;
            name = &SORTED_FILE_ISIG;
            sort_kind = "isig";
            text = "  >>> SORT HKL file in decreasing I/sig and create ";
        }
        if (!accepted) continue;
        const std::string out_name = base::trim(*name);
        announce(run_shells ? "  >>> Create " + out_name + " file ..." : text + out_name + " file ...");
        if (!obtain()) return;
        CLASSEMENT(i, (run_shells ? "shell_" : "sort_") + sort_kind, out_name);
    }
    base::close_unit(HKL_UNIT);
}
