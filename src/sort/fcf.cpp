// READ_FCF_FILE: the Fo/Fc analysis of a finished refinement. The file is read once into
// records; the four passes of the analysis run over the records with the values of the file,
// each pass seeing them as a fresh reading would (the 0.01 that pass 3 puts for a negative Fo2
// never reaches pass 4).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/cif_text.h"
#include "src/kept_model.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/sort.h"
#include "src/sort/fcf_internal.h"
#include "src/write_debug.h"

namespace FCF_ANALYSIS_PARTS {

namespace {

constexpr int kResUnit = 33;

using base::blanks;
using base::fmt_F;
using base::fmt_I;

void info(const std::string& text) { IO_MODULE::WRITE_INFO(base::trim_view(text)); }
// The same line as a remark: said, the step's result left alone.
void remark_info(const std::string& text) { IO_MODULE::REMARK(base::trim_view(text)); }

std::string hkl_fields(int h, int k, int l) { return fmt_I(h, 4) + fmt_I(k, 4) + fmt_I(l, 4); }

// The running number, the position in the file and the indices that begin every screen line.
std::string line_start(int count, int n_ref, const FcfRecord& r) {
    return "  " + fmt_I(count, 8) + fmt_I(n_ref, 8) + "  " + hkl_fields(r.h, r.k, r.l);
}

void heading(const std::vector<std::string>& title, const std::string& columns) {
    info("");
    for (const std::string& t : title) info(t);
    MACROS_MODULE::BELL();
    info(blanks(23) + columns);
    info("");
}

// sigW of the reflection: from the weighting scheme (lists 4 and 6 with a WGHT line), the
// file's sigma (lists 4 and 6 without one) or the refinement sigma (list 8).
float sig_w(const Analysis& a, float f2, float sig_f2, float f2c, float shelx_sig) {
    if (a.type == ListType::list8) return shelx_sig;
    if (!a.WEIGHT_LS) return sig_f2;
    const float p = (f2 + 2.0f * f2c) / 3.0f;
    const float ap = a.W_A * p;
    const float wi = 1.0f / (sig_f2 * sig_f2 + ap * ap + a.W_B * p);
    return 1.0f / std::sqrt(wi);
}

// The weighting scheme of the result file: its lines held (all of them with OMIT_UPDATE,
// otherwise up to the first WGHT line) and a and b of the WGHT line.
void read_result_file(const std::string& res, Analysis& a) {
    using namespace GLOBAL_VARIABLES;
    SX_LINE.clear();
    SX_LINES_NB = 0;
    a.WEIGHT_LS = false;
    a.W_A = a.W_B = 0.0f;
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(res, exists, "said");
    if (!exists || base::open_unit(kResUnit, res, base::OpenMode::Old) != 0) return;
    std::string line;
    while (base::read_line(kResUnit, line) == 0) {
        if (line.size() > 256) line.resize(256);
        SX_LINE.push_back(line);
        ++SX_LINES_NB;
        if (base::to_upper(line.substr(0, 4)) != "WGHT") continue;
        const std::string text = line.size() > 5 ? line.substr(5) : std::string();
        float wa = a.W_A, wb = a.W_B;
        if (base::read_free(text, wa, wb) != 0) {
            wb = 0.0f;
            // A bare WGHT line: the refinement program's own defaults.
            if (base::read_free(text, wa) != 0) wa = 0.1f;
        }
        a.W_A = wa;
        a.W_B = wb;
        a.WEIGHT_LS = true;
        info("     . Shelxl weighting scheme :  w=1/[sig(Fo^2)+(aP)^2+bP] where P=(Fo^2+2Fc^2)/3");
        info("       (extract from .ins file)");
        info(blanks(32) + " a = " + fmt_F(a.W_A, 10, 4));
        info(blanks(32) + " b = " + fmt_F(a.W_B, 10, 4));
        if (!FCF_OMIT_UPDATE) break;
    }
    base::close_unit(kResUnit);
}

// The outlier lists of one run, filled only with the OMIT option.
struct OutlierLists {
    std::vector<std::string> l100, l10_3, l10, l2s;
};

void pass_1(const FcfFile& f, Analysis& a, OutlierLists& lists) {
    int n_ref = 0;
    for (const FcfRecord& r : f.records) {
        ++n_ref;
        const float ratio = (r.f2 - r.f2c) / r.sig_f2;
        if (!(ratio < -100.0f)) continue;
        if (++a.NREF_STRANGE_100 == 1)
            heading({"    . Strange reflections with (Fo^2 - Fc^2)/sig < -100."},
                    "h   k   l            F2c            F2o         sig_F2  (F2o-F2c)/sig_F2");
        info(line_start(a.NREF_STRANGE_100, n_ref, r) + fmt_F(r.f2c, 15, 2) + fmt_F(r.f2, 15, 2) +
             fmt_F(r.sig_f2, 15, 2) + "   " + fmt_F(ratio, 15, 2));
        if (GLOBAL_VARIABLES::FCF_OMIT) lists.l100.push_back(omit_entry(r.h, r.k, r.l));
    }
}

// Screen 2; without a wavelength there is no theta, and the screen does not run.
int pass_2(const FcfFile& f, OutlierLists& lists) {
    using namespace GLOBAL_VARIABLES;
    int count = 0;
    if (!KEYWORD_WAVE) return 0;
    int n_ref = 0;
    for (const FcfRecord& r : f.records) {
        ++n_ref;
        float d = r.d;
        if (f.type != ListType::list8) {
            if (n_ref == 1) CALCUL_CELL_REC();
            float stl = 0.0f;
            CALCUL_D_STL({float(r.h), float(r.k), float(r.l)}, d, stl);
        }
        const float z = WAVELENGTH / (2.0f * d);
        const float theta = !(z * z < 1.0f) ? 90.0f : std::atan(z / std::sqrt(1.0f - z * z)) * 180.0f / 3.1415927f;
        const float ratio = (r.f2 - r.f2c) / r.sig_f2;
        if (!(ratio < -10.0f) || !(theta < 3.0f)) continue;
        if (++count == 1)
            heading({"    . Strange reflections with (Fo^2 - Fc^2)/sig < -10 and theta < 3."},
                    "h   k   l            F2c            F2o         sig_F2  (F2o-F2c)/sig_F2       Theta");
        info(line_start(count, n_ref, r) + fmt_F(r.f2c, 15, 2) + fmt_F(r.f2, 15, 2) + fmt_F(r.sig_f2, 15, 2) + "   " +
             fmt_F(ratio, 15, 2) + "  " + fmt_F(theta, 10, 5));
        if (FCF_OMIT) lists.l10_3.push_back(omit_entry(r.h, r.k, r.l));
    }
    return count;
}

void pass_3(const FcfFile& f, Analysis& a, OutlierLists& lists) {
    using namespace GLOBAL_VARIABLES;
    int n_ref = 0, nref_3 = 0;
    float sum_ratio = 0.0f, sum_ratiow = 0.0f;
    for (const FcfRecord& rec : f.records) {
        ++n_ref;
        FcfRecord r = rec;
        if (r.f2 < 0.0f) r.f2 = 0.01f;
        const float sw = sig_w(a, r.f2, r.sig_f2, r.f2c, r.shelx_sig);
        const float dev = std::fabs(r.f2 - r.f2c) / sw;
        if (FCF_DETAILS && dev > 3.0f) {
            if (++nref_3 == 1)
                heading({"    . Outliers reflections with ABS(Fo^2 - Fc^2)/sigW > 3.",
                         "              ratio  = (F2o-F2c)/sig(F2)", "              ratioW = (F2o-F2c)/sigW"},
                        "h   k   l            F2o            F2c        sig(F2)          ratio              sigW"
                        "         ratioW");
            const float ratio = (r.f2 - r.f2c) / r.sig_f2;
            const float ratiow = (r.f2 - r.f2c) / sw;
            info(line_start(nref_3, n_ref, r) + fmt_F(r.f2, 15, 2) + fmt_F(r.f2c, 15, 2) + fmt_F(r.sig_f2, 15, 2) +
                 fmt_F(ratio, 15, 2) + "   " + fmt_F(sw, 15, 2) + fmt_F(ratiow, 15, 2));
            sum_ratio += ratio;
            sum_ratiow += ratiow;
        }
        if (dev > 10.0f) {
            if (++a.NREF_STRANGE_10 == 1)
                heading({"    . Outliers reflections with ABS(Fo^2 - Fc^2)/sigW > 10."},
                        "h   k   l            F2c            F2o           sigW    (F2o-F2c)/sigW");
            info(line_start(a.NREF_STRANGE_10, n_ref, r) + fmt_F(r.f2c, 15, 2) + fmt_F(r.f2, 15, 2) +
                 fmt_F(sw, 15, 2) + "   " + fmt_F((r.f2 - r.f2c) / sw, 15, 2));
            if (FCF_OMIT) lists.l10.push_back(omit_entry(r.h, r.k, r.l));
        }
    }
    if (nref_3 != 0) {
        sum_ratio /= static_cast<float>(nref_3);
        sum_ratiow /= static_cast<float>(nref_3);
        info("");
        info(blanks(85) + "Average = " + fmt_F(sum_ratio, 15, 2) + fmt_F(sum_ratiow, 15, 2));
        info("");
        info("     Note: sigW is the SHELXL optimized weight");
    }
}

// Pass 4: screen 5, the echo, the agreement sums; the values it leaves are those of the
// reflection arrays from here on.
int pass_4(const FcfFile& f, Analysis& a, OutlierLists& lists) {
    using namespace HKL_MODULE;
    using GLOBAL_VARIABLES::FCF_OMIT;
    using GLOBAL_VARIABLES::HKL_OUT;
    const bool list8 = f.type == ListType::list8;
    const int step = std::max(GLOBAL_VARIABLES::HKL_OUT_STEP, 1);  // a step below 1 echoes every reflection
    int count = 0;
    int n_ref = 0;
    HKL_STRING.settle();  // the index texts of the last read keep their reflections
    for (const FcfRecord& rec : f.records) {
        ++n_ref;
        FcfRecord r = rec;
        if (!list8 && a.WEIGHT_LS && r.f2 < 0.0f) r.f2 = 0.01f;
        const float sw = sig_w(a, r.f2, r.sig_f2, r.f2c, r.shelx_sig);
        if (r.f2 < -2.0f * sw) {
            if (++count == 1)
                heading({"    . Outliers reflections with Fo^2 < -2*sigW"},
                        "h   k   l            F2c            F2o           sigW       -F2o/2*sigW");
            info(line_start(count, n_ref, r) + fmt_F(r.f2c, 15, 2) + fmt_F(r.f2, 15, 2) + fmt_F(sw, 15, 2) + "   " +
                 fmt_F(-r.f2 / (2.0f * sw), 15, 2));
            if (FCF_OMIT) lists.l2s.push_back(omit_entry(r.h, r.k, r.l));
        }
        if (HKL_OUT && MACROS_MODULE::MULTIPLE(n_ref, step))
            info("  " + fmt_I(n_ref, 8) + "  " + hkl_fields(r.h, r.k, r.l) + fmt_F(r.f2c, 15, 2) + fmt_F(r.f2, 15, 2) +
                 fmt_F(r.sig_f2, 15, 2));
        // Agreement sums.
        const float fo = r.f2 > 0.0f ? std::sqrt(r.f2) : 0.0f;
        const float fc = std::sqrt(r.f2c);
        a.NUM_R1 += std::fabs(fo - fc);
        a.DEN_R1 += fo;
        const float weight = 1.0f / (sw * sw);
        const float diff = r.f2 - r.f2c;
        a.NUM_WR2 += weight * (diff * diff);
        a.DEN_WR2 += weight * (r.f2 * r.f2);
        if (r.f2 > 2.0f * r.sig_f2) {
            ++N_REF_ISIG_2;
            a.NUM_R1_2S += std::fabs(fo - fc);
            a.DEN_R1_2S += fo;
        }
        // The reflection arrays.
        const std::size_t i = static_cast<std::size_t>(n_ref);
        H(i) = r.h;
        K(i) = r.k;
        L(i) = r.l;
        F2(i) = r.f2;
        SIG_F2(i) = r.sig_f2;
        F2C(i) = r.f2c;
        if (list8) SHELX_SIG(i) = r.shelx_sig;
        if (n_ref == 1) CALCUL_CELL_REC();
        float d = 0.0f, stl = 0.0f;
        CALCUL_D_STL({float(r.h), float(r.k), float(r.l)}, d, stl);
        D_HKL(i) = d;
        SINTHETA_LAMBDA(i) = stl;
    }
    N_REF = n_ref;
    return count;
}

// One message between empty lines.
void framed(const std::string& text) {
    info("");
    info(text);
    info("");
}
// framed as a refusal: said, and the step not done.
void refuse_framed(const std::string& text) { IO_MODULE::REFUSE_FRAMED(base::trim_view(text)); }

}  // namespace

}  // namespace FCF_ANALYSIS_PARTS

void READ_FCF_FILE() {
    using namespace GLOBAL_VARIABLES;
    using namespace FCF_ANALYSIS_PARTS;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ_FCF_FILE");
    const std::string name = base::trim(FILENAME_IN.FCF);
    info(" ");
    info("  >> FCF file name: " + name);
    info(" ");

    // Nothing to analyse: one message and the analysis ends (no OMIT, no files).
    if (!base::file_exists(name)) {
        bool exists = false;
        MACROS_MODULE::TEST_FILE_EXIST(name, exists, "out");
        return;
    }
    const auto size = base::file_size(name);
    if (!size || *size == 0) {
        refuse_framed("  !! " + name + " is empty !!");
        return;
    }
    // An Fo/Fc file is a CIF: its lines are read whole, and a line longer than a CIF line is
    // never cut; the file is refused by name before anything of it is taken, the reflections and
    // the model held staying as they were.
    if (!cif_file_lines_check(name)) return;
    FcfFile f = read_fcf_file(name);
    if (f.empty) {
        refuse_framed("  !! " + name + " is empty !!");
        return;
    }
    if (f.type == ListType::none) {
        refuse_framed("  !! No reflection list (list 4, 6 or 8) in " + name + " !!");
        return;
    }
    if (f.records.empty()) {
        refuse_framed("  !! No reflection in " + name + " !!");
        return;
    }
    // More reflections than the arrays hold: refused before the passes.
    const std::size_t capacity = static_cast<std::size_t>(std::max(Max_ref, 0));
    if (f.records.size() > capacity) {
        refuse_framed("  !! " + name + " holds " + std::to_string(f.records.size()) + " reflections, more than the " +
               std::to_string(Max_ref) + " of the reflection arrays (settings: [ARRAYS DIMENSIONS]) !!");
        return;
    }

    // The reflections are those of the file's cell and group: both become the model, which
    // gives way whole as after any structure read (the file holds no atoms), so that no later
    // keyword puts the file's reflections beside another structure's group and atoms. A cell
    // no crystal can have, or operators that are none, are said by the reader and give nothing.
    // What the last read left to be worked out later is settled in the cell it was read in.
    HKL_MODULE::HKL_STRING.settle();
    const int held = HKL_MODULE::N_REF;
    const std::string held_file = KEYWORD_FILE && HKL_DATA_READ ? base::trim(HKL_FILE) : std::string();
    // The analysis is the report: the reader says only what the file lacks or gets wrong.
    const bool details = DETAILS_ON_SCREEN;
    KEYWORD_OPEN_FCF = true;
    DETAILS_ON_SCREEN = false;
    const bool model_read = READ_CIF_INPUT_FILE(name, "?");
    DETAILS_ON_SCREEN = details;
    KEYWORD_OPEN_FCF = false;
    if (!model_read) return;
    // The model is no longer that of the structure file read before.
    KEYWORD_READ_CIF = false;
    FILENAME_IN.CIF.clear();
    STRUCTURE_READ::cif_read_for_items("");
    if (held > 0) {
        framed("  . The " + std::to_string(held) + " reflections held" +
               (held_file.empty() ? std::string() : " (" + held_file + ")") + " are replaced by the " +
               std::to_string(f.records.size()) + " of " + name + ".");
    }

    Analysis a;
    a.type = f.type;
    const std::string res = fcf_output_name(name, ".res");
    read_result_file(res, a);

    // Only now is the list held replaced: a file refused above leaves it whole, to every keyword.
    // The records read are the new list until the arrays take it.
    HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    // The state of the analysis, cleared when the passes begin.
    HKL_MODULE::N_REF = 0;
    HKL_MODULE::N_REF_ISIG_2 = 0;
    HKL_MODULE::N_REF_ISIG_3 = 0;
    // The list is about to be replaced: no theta of another list, no theta order.
    THETA_HKL_COMPUTED = false;
    HKL_SORTED_BY_THETA = false;

    OutlierLists lists;
    // What the reading left out or changed, before the passes that use the reflections.
    if (f.unreadable > 0 || f.weightless > 0) {
        info("");
        for (const UnreadableLine& u : f.unreadable_lines)
            remark_info("  !! Line " + std::to_string(u.line) + " of " + name + ": " + u.why + "; reflection skipped !!");
        if (f.unreadable > 0)
            remark_info("  !! " + std::to_string(f.unreadable) + " unreadable reflection lines of " + name +
                 " have been skipped !!");
        if (f.weightless > 0)
            remark_info("  !! " + std::to_string(f.weightless) + " reflections of " + name +
                 " without a sigma above 0 have been left out of the analysis !!");
        info("");
    }
    pass_1(f, a, lists);
    const int nref_10_3 = pass_2(f, lists);
    pass_3(f, a, lists);
    const int nref_2s = pass_4(f, a, lists);
    f.records = {};
    // The angles of the new list, for the statistics and files below and every later keyword:
    // the arrays still hold those of the list before.
    if (KEYWORD_CELL && KEYWORD_WAVE) CALCUL_THETA();

    if (a.NREF_STRANGE_100 == 0) {
        info("");
        info("    . No outliers reflections with    (Fo^2 - Fc^2)/sig  < -100.");
    }
    if (!KEYWORD_WAVE) {
        info("");
        info("    . Low-angle screen (theta < 3) not run: no wavelength known.");
    } else if (nref_10_3 == 0) {
        info("");
        info("    . No outliers reflections with    (Fo^2 - Fc^2)/sig  <  -10. and theta_hkl < 3. (affected by the "
             "beamstop)");
    }
    if (a.NREF_STRANGE_10 == 0) {
        info("");
        info("    . No outliers reflections with ABS(Fo^2 - Fc^2)/sigW >   10.");
    }
    if (nref_2s == 0) {
        info("");
        info("    . No outliers reflections with Fo^2 < -2sigW");
        info("");
    }

    if (FCF_OMIT) {
        const std::vector<std::string> omit = merge_omit_lists(lists.l100, lists.l10, lists.l10_3, lists.l2s);
        lists = {};
        for (std::size_t i = 0; i < omit.size(); ++i) {
            if (i == 0) {
                info("");
                info("     ... Reflections to exclude in SHELXL refinement:");
                info("");
            }
            info(omit[i]);
        }
        if (!omit.empty()) info("");
        MESSAGE_TEXT = "     >> Number of reflections to omit: " + base::fmt_I(static_cast<long long>(omit.size()), 6);
        info(MESSAGE_TEXT);
        info("");
        if (FCF_OMIT_UPDATE) update_instruction_file(res, fcf_output_name(name, ".ins"), SX_LINE, omit);
    }

    write_summary(a);
    write_group_tables(a);
    write_fcf_files(name);
}
