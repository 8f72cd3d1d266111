// The sort and shell step of the reflection list: one run per FILE, SORT or SHELL request.
//
// A run: the statistics after a read ("no_sort"), the E and E2 statistics, the sort of the
// list by the key of a sort word, the range of the key (the experimental one, the SHELL
// keyword's, or the user's reply), then one pass that writes every reflection inside the
// range to the file open on unit 12, the listings, the counts and the plot.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/macros.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/plot_files.h"
#include "src/sort.h"
#include "src/sort/extremes.h"
#include "src/stat_data.h"
#include "src/write_debug.h"
#include "zanf/Numeric_Tools.h"

namespace {

constexpr int SORTED_UNIT = 12;
const std::string NOT_INSTALLED = " Warning: Quendral is not installed ";

using GLOBAL_VARIABLES::MESSAGE_TEXT;

void write_message() { IO_MODULE::WRITE_INFO(base::trim_view(MESSAGE_TEXT)); }

std::span<float> column(MIRVANTE_MODULE::Array1D<float>& a) { return {a.data(), a.size()}; }

// The five key columns: what a run of each shows, asks and keeps.
enum Key { KEY_D, KEY_STL, KEY_THETA, KEY_INT, KEY_ISIG, KEY_NONE };

struct Range {
    float lo = 0.0f, hi = 0.0f;
};

// Smallest and largest of the first n values that are numbers; with none, the largest real
// and its negative.
Range extremes_of(const float* v, std::size_t n) {
    Range r;
    SORT_EXTREMES::shared_min_max(v, n, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), r.lo, r.hi);
    return r;
}

// The texts of one column in the limits step.
struct LimitTexts {
    bool blank_first;
    const char* experimental;
    const char* expected;
    const char* prompt;
    const char* reversed;
    bool refuse_when_reversed;  // a reversed range ends the run, else it keeps nothing
    const char* name;           // of the column's values
};

const LimitTexts& limit_texts(Key k) {
    static const LimitTexts table[] = {
        {false, "  Experimental d_hkl(A) shell:          ", "  >> Expected d_hkl min. and max. values: ",
         "  > Enter expected d_hkl min. and max. values [0. 0.: exp. values]: ", " !!! Min_value > Max_value !!!", true,
         "d_hkl"},
        {true, "  Experimental (sinTheta/lambda) shell: ", "  >> Expected (sinTheta/lambda) min. and max. values: ",
         " > Enter expected (sinTheta/lambda) min. and max. values [0. 0.: exp. values]: ",
         " !!! Min_value > Max_value !!!", true, "sinTheta/lambda"},
        {false, "  Experimental theta(deg) shell:        ", "  >>  Expected theta min. and max. values: ",
         " > Enter expected theta min. and max. values [0. 0.: exp. values]: ", " !!! Min_value > Max_value !!!", true,
         "theta"},
        {false, "  Experimental Intensities shell:        ",
         "  >>  Expected Intensity cut-off min. and max. values: ",
         " > Enter expected Intensity cut-off min. and max. values [0. 0.: exp. values]: ",
         " !!! Min_value > Max_value !!!", false, "intensity"},
        {true, "  Experimental (I/sig) shell:            ", "  >> Expected I/sig cut-off min. and max. values: ",
         " > Enter expected I/sig cut-off min. and max. values [0. 0.: exp. values]: ",
         "!!! Min_value > Max_value !!!", false, "I/sig"},
    };
    return table[k];
}

// The texts of one member of the output step.
struct MemberTexts {
    const char* kept_header;
    const char* excluded_header;
    int name_slot;
    const char* plot_file;  // nullptr: no plot
    const char* kind;
};

const MemberTexts& member_texts(Key k) {
    static const MemberTexts table[] = {
        {"    h   k   l      F2     sig          d (A)", "    h   k   l      F2  sig_F2          d_hkl", 1,
         "F2_versus_d_hkl.pgf", "d_hkl"},
        {"    h   k   l      F2     sig      stl (A-1)", "    h   k   l      F2  sig_F2        stl_hkl", 2,
         "F2_versus_sintheta_lambda.pgf", "sinTheta"},
        {"    h   k   l      F2     sig    theta (deg)", "    h   k   l      F2  sig_F2      theta_hkl", 3,
         "F2_versus_Theta.pgf", "theta"},
        {"    h   k   l      F2     sig", "    h   k   l      F2  sig_F2", 4, nullptr, nullptr},
        {"    h   k   l      F2     sig         F2/sig", "    h   k   l      F2  sig_F2  F2/sig", 5, nullptr, nullptr},
    };
    return table[k];
}

Key key_of_suffix(std::string_view s) {
    if (s == "d") return KEY_D;
    if (s == "stl") return KEY_STL;
    if (s == "theta") return KEY_THETA;
    if (s == "int") return KEY_INT;
    if (s == "isig") return KEY_ISIG;
    return KEY_NONE;
}

// One run's state: the mode, the key and the expected range of each column.
struct Run {
    int n = 0;
    std::string mode;
    bool sort = false, shell = false;
    Key key = KEY_NONE;
    Range experimental[5];
    Range expected[5];
};

// The plot of F2/sigma against theta of the n reflections held. Without a wavelength (and
// without the theta of a KS file) no reflection has a theta: the plot is refused by name and
// an earlier plot file stays. A reflection beyond the reach of the wavelength has no theta
// either: it is left out of the plot and counted, so that no point of the file is NaN.
void isig_theta_plot(int n) {
    using namespace GLOBAL_VARIABLES;
    using namespace HKL_MODULE;
    const std::string name = "F2_isig_versus_theta.pgf";
    if (!KEYWORD_WAVE && !FORMAT_KS) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  !! FILE: PLOT_ISIG is refused: no wavelength is known (WAVE), so the reflections have no "
                              "theta; " + name + " is not written !!");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    int without = 0;
    for (int i = 1; i <= n; ++i) without += std::isfinite(THETA_HKL(static_cast<std::size_t>(i))) ? 0 : 1;
    PGF_FILE_NAME = name;
    bool written = false;
    if (without == 0) {
        written = CREATE_PGF_FILE(column(THETA_HKL), column(I_SIGMA), HKL_STRING, n, "I_sig_Theta");
    } else {
        const std::string reach = KEYWORD_WAVE ? " beyond the reach of " + WAVELENGTH_REACH_TEXT() : "";
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  >> PLOT_ISIG: " + base::fmt_I(without, 0) + " reflections" + reach +
                              " have no theta: they are left out of " + name);
        if (without == n) {
            IO_MODULE::REFUSE("  !! FILE: PLOT_ISIG is refused: no reflection has a theta; " + name +
                                  " is not written !!");
            IO_MODULE::WRITE_INFO("");
            return;
        }
        const std::size_t kept = static_cast<std::size_t>(n - without);
        std::vector<float> x, y;
        std::string labels;
        x.reserve(kept);
        y.reserve(kept);
        labels.reserve(kept * HKL_STRING_LEN);
        for (int r = 1; r <= n; ++r) {
            const std::size_t i = static_cast<std::size_t>(r);
            if (!std::isfinite(THETA_HKL(i))) continue;
            x.push_back(THETA_HKL(i));
            y.push_back(I_SIGMA(i));
            labels += HKL_STRING(i);
        }
        written = CREATE_PGF_FILE(x, y, TextColumn(labels.data(), HKL_STRING_LEN, kept), static_cast<int>(kept),
                                  "I_sig_Theta");
    }
    if (written) LAUNCH_QUENDRAL("   Warning: Quendral is not installed ");
}

// The statistics and the optional plot of a newly read list.
void statistics_block() {
    using namespace GLOBAL_VARIABLES;
    using namespace HKL_MODULE;
    if (HKL_STATISTICS && DETAILS_ON_SCREEN) TEST_RATIO_I_SIG();
    if (!KEYWORD_CELL) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(
            "   Warning: Cell parameters have to be known for analysis of intensities repartition versus "
            "sinTheta/lambda.");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    if (HKL_STATISTICS && DETAILS_ON_SCREEN) STAT_REPARTITION_TABLES();
    const int n = std::max(N_REF, 0);
    if (FILE_PLOT_STL) {
        PGF_FILE_NAME = "F2_versus_sintheta_lambda.pgf";
        if (CREATE_PGF_FILE(column(SINTHETA_LAMBDA), column(F2), HKL_STRING, n, "sinTheta"))
            LAUNCH_QUENDRAL(NOT_INSTALLED);
    } else if (FILE_PLOT_ISIG) {
        isig_theta_plot(n);
    }
}

// The sort of a sort word, with its message and its extra step.
void sort_step(const Run& run) {
    using namespace HKL_MODULE;
    struct SortWord {
        Key key;
        const char* message;
        const char* direction;
    };
    static const SortWord words[] = {
        {KEY_STL, "  ... Sorting hkl in increasing SinTheta...", "+"},
        {KEY_D, " ... Sorting hkl in increasing d_hkl...", "+"},
        {KEY_THETA, " ... Sorting hkl in increasing theta...", "+"},
        {KEY_INT, "  ... Sorting hkl in decreasing intensities ...", "-"},
        {KEY_ISIG, "  ... Sorting hkl in decreasing intensities/sigma ...", "-"},
    };
    for (const SortWord& w : words) {
        if (w.key != run.key) continue;
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(w.message);
        if (w.key != KEY_THETA) IO_MODULE::WRITE_INFO("");
        MIRVANTE_MODULE::Array1D<float>& key = w.key == KEY_STL     ? SINTHETA_LAMBDA
                                               : w.key == KEY_D     ? D_HKL
                                               : w.key == KEY_THETA ? THETA_HKL
                                               : w.key == KEY_INT   ? I_
                                                                    : I_SIGMA;
        SORT_LIST_BY_KEY(run.mode, w.direction, key, "out", "ordered_arrays");
        if (w.key == KEY_D) {
            STAT_REPARTITION_D_HKL();
            // Its merging may have put the list in theta order: the file is to come out in d.
            if (GLOBAL_VARIABLES::HKL_SORTED_BY_THETA)
                SORT_LIST_BY_KEY(run.mode, "+", D_HKL, "no_out", "ordered_arrays");
        } else if (w.key == KEY_INT) {
            for (int i = 1; i <= N_REF; ++i) F2(static_cast<std::size_t>(i)) = I_(static_cast<std::size_t>(i));
        }
        return;
    }
}

// The run's file is not written: said once, so that no announced file is left unexplained.
void not_written(const std::string& output) {
    if (output.empty()) return;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  >>> " + output + " file is not written.");
    IO_MODULE::WRITE_INFO("");
}

// Reads the user's range for one column; false when the reply was not two numbers, or when a
// range of d, sin(theta)/lambda or theta comes out reversed (the run is refused, the keywords
// after it still run). At the end of input the range is the one the prompt offers by default,
// the experimental one.
bool ask_range(Key k, Range& r, const Range& experimental) {
    const LimitTexts& t = limit_texts(k);
    IO_MODULE::WRITE_INFO(t.prompt);
    std::string line;
    IO_MODULE::READ_INPUT_LINE(line);
    if (GLOBAL_VARIABLES::IER < 0) {
        GLOBAL_VARIABLES::IER = 0;
        r = experimental;
        return true;
    }
    if (GLOBAL_VARIABLES::IER != 0) return false;
    float v1 = 0.0f, v2 = 0.0f;
    base::FreeReader reader(line);
    reader.read(v1);
    GLOBAL_VARIABLES::IER = reader.read(v2);
    if (GLOBAL_VARIABLES::IER != 0) return false;
    r = {v1, v2};
    if (v1 < 1.0e-6f && v2 < 1.0e-6f) r = experimental;
    if (r.lo > r.hi) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(t.reversed);
        if (t.refuse_when_reversed) return false;
    }
    return true;
}

// The limits step: the experimental range of each column, the expected range of the key,
// the sigma divider and the import report at the head of the file. False when the run ends
// here (a reply that was not two numbers, or the file could not take the report).
bool limits_step(Run& run, const std::string& output) {
    using namespace GLOBAL_VARIABLES;
    using namespace HKL_MODULE;
    const std::size_t n = static_cast<std::size_t>(std::max(N_REF, 0));
    if (KEYWORD_CELL) {
        run.experimental[KEY_STL] = extremes_of(SINTHETA_LAMBDA.data(), n);
        run.experimental[KEY_D] = extremes_of(D_HKL.data(), n);
        run.experimental[KEY_THETA] = extremes_of(THETA_HKL.data(), n);
    }
    run.experimental[KEY_ISIG] = extremes_of(I_SIGMA.data(), n);
    run.experimental[KEY_INT] = extremes_of(F2.data(), n);
    for (int k = 0; k < 5; ++k) run.expected[k] = run.experimental[k];

    if (KEYWORD_CELL) {
        const bool jana = HKL_FILE_M91 || HKL_FILE_M95;
        for (Key k : {KEY_STL, KEY_D, KEY_THETA, KEY_INT, KEY_ISIG}) {
            if (!(run.sort || (run.shell && run.key == k))) continue;
            const LimitTexts& t = limit_texts(k);
            if (t.blank_first) IO_MODULE::WRITE_INFO("");
            // A column of which no reflection holds a value (theta without a wavelength) has
            // no range: it is shown as such, and a run keyed on it has nothing to sort or cut.
            if (run.experimental[k].lo > run.experimental[k].hi) {
                if (run.key == k) {
                    IO_MODULE::REFUSE("  !! No " + std::string(t.name) +
                                          " value in the reflections held: nothing to sort or cut !!");
                    not_written(output);
                    return false;
                }
                IO_MODULE::WRITE_INFO(std::string(t.experimental) + "  none");
                IO_MODULE::WRITE_INFO("");
                continue;
            }
            MESSAGE_TEXT = t.experimental;
            for (float v : {run.experimental[k].lo, run.experimental[k].hi}) {
                if (k == KEY_INT || k == KEY_ISIG) {
                    MESSAGE_TEXT += jana ? base::fmt_F(v, 9, 1) : base::fmt_F(v, 8, 2);
                } else {
                    MESSAGE_TEXT += "  " + base::fmt_F(v, 8, k == KEY_THETA ? 3 : 5);
                }
            }
            write_message();
            IO_MODULE::WRITE_INFO("");
            if (run.key != k) continue;
            // A shell request takes the limits its SHELL keyword recorded; a sort, or a
            // shell whose keyword gave none, asks.
            if (run.shell && SHELL_LIMITS_GIVEN && run.n >= 1 && run.n <= NB_SHELL) {
                run.expected[k] = {SHELL_MIN(run.n), SHELL_MAX(run.n)};
                MESSAGE_TEXT = std::string(t.expected) + base::fmt_F(run.expected[k].lo, 10, 5) +
                               base::fmt_F(run.expected[k].hi, 10, 5);
                write_message();
            } else if (!ask_range(k, run.expected[k], run.experimental[k])) {
                not_written(output);
                return false;
            }
        }
    }
    IO_MODULE::WRITE_INFO("");
    // The answers are in: only now does the output exist, so an earlier file of its name
    // stays whole through the questions and a run ended there.
    if (!output.empty() && (run.sort || run.shell)) {
        // The reflections are read from their file while the sorted list is written.
        if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(output)) return false;
        if (const int status = base::open_unit(SORTED_UNIT, output, base::OpenMode::Whole); status != 0) {
            IER = status;
            IO_MODULE::WRITE_FILE_ERROR(output, status);
            return false;
        }
    }
    SIGMA_DIVIDER = 1.0f;
    if (HKL_FILE_M95 && M95_COMMENT_LINES_NB != 0 && (run.sort || run.shell)) {
        int status = base::write_line(SORTED_UNIT, "import_report_begin");
        for (int i = 1; i <= 8 && status == 0; ++i) status = base::write_line(SORTED_UNIT, base::trim(M95_COMMENT_LINE(i)));
        if (status != 0) {
            IER = status;
            IO_MODULE::WRITE_FILE_ERROR(output, status);
            return false;
        }
    }
    return true;
}

// One listing line: h, k, l, F2 and sigma (F8.2, or F9.1 for JANA files), then the third
// column when there is one.
void listing_line(std::size_t i, bool jana, Key k, float key, bool excluded) {
    using namespace HKL_MODULE;
    std::string& m = MESSAGE_TEXT;
    m = " ";
    base::append_I(m, H(i), 4);
    base::append_I(m, K(i), 4);
    base::append_I(m, L(i), 4);
    const auto intensity = [&](float v) { jana ? base::append_F(m, v, 9, 1) : base::append_F(m, v, 8, 2); };
    intensity(F2(i));
    intensity(SIG_F2(i));
    if (k == KEY_ISIG && excluded) {
        intensity(key);
    } else if (k != KEY_INT) {
        base::append_F(m, key, 15, 5);
    }
    write_message();
}

// The output step: the pass over the list, the counts and the plot.
void output_step(const Run& run) {
    using namespace HKL_MODULE;
    using GLOBAL_VARIABLES::DEBUG_LEVEL_2, GLOBAL_VARIABLES::SORT_OUT, GLOBAL_VARIABLES::SORT_OUT_N,
        GLOBAL_VARIABLES::SORT_PLOT, GLOBAL_VARIABLES::SHELL_PLOT, GLOBAL_VARIABLES::SHELL_OUT,
        GLOBAL_VARIABLES::HKL_FILE_M91, GLOBAL_VARIABLES::HKL_FILE_M95, GLOBAL_VARIABLES::IER,
        GLOBAL_VARIABLES::SORTED_FILE_NAME, GLOBAL_VARIABLES::PGF_FILE_NAME;
    const Key k = run.key;
    const MemberTexts& t = member_texts(k);
    if (DEBUG_LEVEL_2 && k != KEY_ISIG) WRITE_DEBUG_PROC_LEVEL(2, "WRITE_SORTED_FILE");
    const bool in_requests = run.n >= 1 && run.n <= 100;
    const bool sort_out = in_requests && SORT_OUT(run.n);
    const int sort_out_n = in_requests ? SORT_OUT_N(run.n) : 0;
    const bool plot = in_requests && (SORT_PLOT(run.n) || SHELL_PLOT(run.n));
    const bool jana = HKL_FILE_M91 || HKL_FILE_M95;
    const bool geometric = t.plot_file != nullptr;
    const Range range = run.expected[k];
    auto& pgf = MIRVANTE_MODULE::PGF_DATA;

    int kept = 0, excluded = 0;
    for (int r = 1; r <= N_REF; ++r) {
        const std::size_t i = static_cast<std::size_t>(r);
        const float key = k == KEY_D       ? D_HKL(i)
                          : k == KEY_STL   ? SINTHETA_LAMBDA(i)
                          : k == KEY_THETA ? THETA_HKL(i)
                          : k == KEY_INT   ? F2(i)
                                           : F2(i) / SIG_F2(i);
        if (range.lo <= key && key <= range.hi) {
            bool ok = false;
            WRITE_SORTED_FILE(r, ok);
            if (!ok) {
                if (const int status = base::unit_status(SORTED_UNIT); status != 0)
                    IO_MODULE::WRITE_FILE_ERROR(SORTED_FILE_NAME(t.name_slot), status);
                return;
            }
            ++kept;
            if (geometric) {
                const std::size_t p = static_cast<std::size_t>(kept);
                pgf.X(p) = key;
                pgf.Y(p) = F2(i);
                pgf.H(p) = H(i);
                pgf.K(p) = K(i);
                pgf.L(p) = L(i);
                // "(" h k l ")" blank-filled to 64, built in place.
                char* f = pgf.STRING.field(p);
                f[0] = '(';
                base::put_I(base::put_I(base::put_I(f + 1, H(i), 4), K(i), 4), L(i), 4)[0] = ')';
                std::memset(f + 14, ' ', 64 - 14);
            }
            if (sort_out && kept <= sort_out_n) {
                if (kept == 1) {
                    IO_MODULE::WRITE_INFO(t.kept_header);
                    IO_MODULE::WRITE_INFO("");
                }
                listing_line(i, jana, k, key, false);
            }
        } else {
            ++excluded;
            if (SHELL_OUT) {
                if (excluded == 1) {
                    IO_MODULE::WRITE_INFO("  List of excluded reflections:");
                    IO_MODULE::WRITE_INFO(t.excluded_header);
                    IO_MODULE::WRITE_INFO("");
                }
                listing_line(i, jana, k, key, true);
            }
        }
    }
    // The file is whole on the disk under its name before it is announced.
    if (const int status = base::close_unit(SORTED_UNIT); status != 0) {
        IER = status;
        IO_MODULE::WRITE_FILE_ERROR(SORTED_FILE_NAME(t.name_slot), status);
        return;
    }
    if (SHELL_OUT || sort_out) IO_MODULE::WRITE_INFO(" ");
    IO_MODULE::WRITE_INFO("  >>> " + base::trim(SORTED_FILE_NAME(t.name_slot)) + " file has been created.");
    MESSAGE_TEXT = "     . number of reflections          : " + base::fmt_I(kept, 8);
    write_message();
    const int out = std::max(N_REF, 0) - kept;
    // An empty list excludes nothing: 0 %.
    const float percent = N_REF > 0 ? static_cast<float>(out) * 100.0f / static_cast<float>(N_REF) : 0.0f;
    MESSAGE_TEXT = "     . number of excluded reflections : " + base::fmt_I(out, 8) + " (" + base::fmt_F(percent, 7, 3) + "%)";
    write_message();
    IO_MODULE::WRITE_INFO(" ");
    if (plot && geometric) {
        PGF_FILE_NAME = t.plot_file;
        if (CREATE_PGF_FILE(column(pgf.X), column(pgf.Y), pgf.STRING, kept, t.kind)) LAUNCH_QUENDRAL(NOT_INSTALLED);
    }
}

}  // namespace

void COLUMN_EXTREMES(const float* v, std::size_t n, float lo_start, float hi_start, float& lo, float& hi) {
    SORT_EXTREMES::shared_min_max(v, n, lo_start, hi_start, lo, hi);
}

void CLASSEMENT(int n, std::string_view kind, std::string_view output) {
    using namespace GLOBAL_VARIABLES;
    Run run;
    run.n = n;
    run.mode = base::trim(kind);
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "CLASSEMENT (" + run.mode + ")");
    const bool no_sort = run.mode == "no_sort";
    if (run.mode.starts_with("sort_")) {
        run.sort = true;
        run.key = key_of_suffix(std::string_view(run.mode).substr(5));
    } else if (run.mode.starts_with("shell_")) {
        run.shell = true;
        run.key = key_of_suffix(std::string_view(run.mode).substr(6));
    }
    if (run.key == KEY_NONE) run.sort = run.shell = false;

    if (no_sort && (n == 0 || n == 1)) statistics_block();
    STATISTICS_ON_E2();
    if (run.sort) sort_step(run);
    const std::string file(base::trim_view(output));
    // A file not completed (no answer, a failed write) keeps its earlier content.
    const auto drop_unfinished = [&] {
        if (!file.empty()) base::discard_unit(SORTED_UNIT);
    };
    if (!limits_step(run, file)) return drop_unfinished();
    MIRVANTE_MODULE::ALLOCATE_PGF_DATA_ARRAYS(HKL_MODULE::N_REF);
    if (run.sort || run.shell) output_step(run);
    drop_unfinished();
}
