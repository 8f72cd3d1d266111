// The reports of the Fo/Fc analysis after its passes: the agreement summary, the group tables
// by Fc squared and by d, and the reflection and plot files.
#include <cfloat>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Runner.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/macros.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/plot_files.h"
#include "src/sort.h"
#include "src/sort/fcf_internal.h"
#include "zanf/Numeric_Tools.h"

namespace FCF_ANALYSIS_PARTS {

namespace {

constexpr int kHklOutUnit = 31;

using base::fmt_F;
using base::fmt_I;

void info(const std::string& text) { IO_MODULE::WRITE_INFO(base::trim_view(text)); }
// The same line as a remark: said, the step's result left alone.
void remark_info(const std::string& text) { IO_MODULE::REMARK(base::trim_view(text)); }
// The same line as a refusal: said, and the step not done.
void refuse_info(const std::string& text) { IO_MODULE::REFUSE(base::trim_view(text)); }

std::string hkl_fields(int h, int k, int l) { return fmt_I(h, 4) + fmt_I(k, 4) + fmt_I(l, 4); }

// A value in 8 columns with 2 decimals, or, too wide for them, in the widest form the
// columns take.
std::string f8_fitting(float v) { return base::fmt_F_whole(v, 8, 2, base::NumberLayout::column); }

// d and sin(theta)/lambda of every position again, from its indices.
void recompute_d_stl(std::size_t n) {
    using namespace HKL_MODULE;
    for (std::size_t i = 1; i <= n; ++i) {
        float d = 0.0f, stl = 0.0f;
        CALCUL_D_STL({float(H(i)), float(K(i)), float(L(i))}, d, stl);
        D_HKL(i) = d;
        SINTHETA_LAMBDA(i) = stl;
    }
}

struct Groups {
    int nr[10] = {};
    float kf[10] = {}, goof[10] = {}, top[10] = {};
};

// The ten groups of the positions in their present order: counts, ratio, goodness of fit and
// the largest value of `key` in each group.
Groups make_groups(const Analysis& a, const float* key) {
    using namespace HKL_MODULE;
    Groups g;
    const int n = N_REF;
    const int m = n / 10;
    for (int i = 0; i < 10; ++i) {
        const int first = i * m + 1;
        const int last = i < 9 ? (i + 1) * m : n;
        g.nr[i] = last - first + 1;
        float sum_fo = 0.0f, sum_fc = 0.0f, sum_w = 0.0f, top = -FLT_MAX;
        for (int j = first; j <= last; ++j) {
            const std::size_t p = static_cast<std::size_t>(j);
            sum_fo += F2(p);
            sum_fc += F2C(p);
            float weight = 0.0f;
            if (a.type == ListType::list8) {
                weight = 1.0f / (SHELX_SIG(p) * SHELX_SIG(p));
            } else {
                const float wp = (2.0f * F2C(p) + std::max(F2(p), 0.0f)) / 3.0f;
                const float ap = a.W_A * wp;
                weight = 1.0f / (SIG_F2(p) * SIG_F2(p) + ap * ap + a.W_B * wp);
            }
            const float diff = F2(p) - F2C(p);
            sum_w += weight * (diff * diff);
            if (key[j - 1] > top) top = key[j - 1];
        }
        g.kf[i] = sum_fo / sum_fc;
        g.goof[i] = std::sqrt(sum_w / static_cast<float>(g.nr[i]));
        g.top[i] = top;
    }
    return g;
}

void write_rows(const std::string& label, float first, const float (&bounds)[10], const Groups& g) {
    std::string row = "     " + label + "     " + fmt_F(first, 8, 3);
    for (float b : bounds) row += "     " + fmt_F(b, 8, 3);
    info(row);
    row = "     " + std::string(" Number in group") + "     ";
    for (int v : g.nr) row += "     " + fmt_I(v, 8);
    info(row);
    row = "     " + std::string(" Goof           ") + "     ";
    for (float v : g.goof) row += "     " + fmt_F(v, 8, 3);
    info(row);
    row = "     " + std::string(" <Fo^2>/<Fc^2>  ") + "     ";
    for (float v : g.kf) row += "     " + fmt_F(v, 8, 3);
    info(row);
}

}  // namespace

void write_summary(const Analysis& a) {
    using namespace HKL_MODULE;
    using GLOBAL_VARIABLES::FCF_PLOT_STL;
    using GLOBAL_VARIABLES::HKL_OUT;
    const std::size_t n = static_cast<std::size_t>(N_REF);
    float fo_max = -FLT_MAX, fo_min = FLT_MAX, fc_max = -FLT_MAX, fc_min = FLT_MAX;
    std::size_t i_fo_max = 1, i_fo_min = 1, i_fc_max = 1, i_fc_min = 1;
    int h_min = 0, h_max = 0, k_min = 0, k_max = 0, l_min = 0, l_max = 0;
    float sum_fo = 0.0f, sum_fc = 0.0f;
    for (std::size_t i = 1; i <= n; ++i) {
        if (F2(i) > fo_max) fo_max = F2(i), i_fo_max = i;
        if (F2(i) < fo_min) fo_min = F2(i), i_fo_min = i;
        if (F2C(i) > fc_max) fc_max = F2C(i), i_fc_max = i;
        if (F2C(i) < fc_min) fc_min = F2C(i), i_fc_min = i;
        if (i == 1) {
            h_min = h_max = H(i);
            k_min = k_max = K(i);
            l_min = l_max = L(i);
        }
        h_min = std::min(h_min, H(i));
        h_max = std::max(h_max, H(i));
        k_min = std::min(k_min, K(i));
        k_max = std::max(k_max, K(i));
        l_min = std::min(l_min, L(i));
        l_max = std::max(l_max, L(i));
        sum_fo += F2(i);
        sum_fc += F2C(i);
    }
    const float mean_fo = sum_fo / static_cast<float>(N_REF);
    const float mean_fc = sum_fc / static_cast<float>(N_REF);
    const float r1 = a.NUM_R1 / a.DEN_R1;
    const float wr2 = std::sqrt(a.NUM_WR2 / a.DEN_WR2);
    const float r1_2s = a.NUM_R1_2S / a.DEN_R1_2S;
    const auto extreme = [](const char* label, float v, std::size_t i) {
        info(std::string("     ") + label + fmt_F(v, 12, 2) + "     (" + hkl_fields(H(i), K(i), L(i)) + ")");
    };

    if (FCF_PLOT_STL || HKL_OUT) info("");
    if (a.NREF_STRANGE_10 != 0 || a.NREF_STRANGE_100 != 0) info("");
    info("     Number of reflections                 = " + fmt_I(N_REF, 8));
    info("     Number of reflections with F2o > 2sig = " + fmt_I(N_REF_ISIG_2, 8));
    info("");
    extreme("Max. of observed   intensity          =  ", fo_max, i_fo_max);
    extreme("Max. of calculated intensity          =  ", fc_max, i_fc_max);
    extreme("Min. of observed   intensity          =  ", fo_min, i_fo_min);
    extreme("Min. of calculated intensity          =  ", fc_min, i_fc_min);
    info("");
    info("     Scale factor to get Iobs_max = 9999.00 : " + fmt_F(std::sqrt(9999.0f / fo_max), 12, 4));
    info("");
    info("     h_min = " + fmt_I(h_min, 4) + ", k_min = " + fmt_I(k_min, 4) + ", l_min = " + fmt_I(l_min, 4));
    info("     h_max = " + fmt_I(h_max, 4) + ", k_max = " + fmt_I(k_max, 4) + ", l_max = " + fmt_I(l_max, 4));
    info("");
    info("     R1 (for all data)    = " + fmt_F(r1, 10, 4));
    info("     wR2 (for all data)   = " + fmt_F(wr2, 10, 4));
    info("     R1 (for F2o > 2sig)  = " + fmt_F(r1_2s, 10, 4));
    info("     <Fo**2> / <Fc**2>    = " + fmt_F(mean_fo / mean_fc, 12, 4));
    info("     (Fo**2)_min          = " + fmt_F(fo_min, 12, 2));
    info("     (Fo**2)_max          = " + fmt_F(fo_max, 12, 2));
    info("     (Fc**2)_min          = " + fmt_F(fc_min, 12, 2));
    info("     (Fc**2)_max          = " + fmt_F(fc_max, 12, 2));
}

void write_group_tables(const Analysis& a) {
    using namespace HKL_MODULE;
    const int n = N_REF;
    const std::size_t count = static_cast<std::size_t>(n);
    std::vector<int> ordered;
    try {
        ordered.resize(count);
    } catch (const std::bad_alloc&) {
        WRITE_ALLOC_ERROR("ordered_array");
    }

    info("");
    // By Fc squared.
    Numeric_Tools::SORT(std::span<const float>(F2C.data(), count), n, ordered);
    stop_if_sort_had_no_room("ordered_array");
    SORT_ARRAYS("sort_F2c", "+", ordered, std::span<float>(F2C.data(), count), "xxx");
    recompute_d_stl(count);
    Groups g = make_groups(a, F2C.data());
    const float fc_top = n > 0 ? std::sqrt(F2C(count)) : NAN;
    float bounds[10];
    for (int i = 0; i < 10; ++i) bounds[i] = std::sqrt(g.top[i]) / fc_top;
    write_rows(" Fc/Fc_max      ", 0.0f, bounds, g);
    for (int i = 0; i < 10; ++i) {
        if (g.kf[i] < 0.0f) {
            info("");
            remark_info(" WARNING: <Fo^2>/<Fc^2> is negative in the Fc/Fc_max domain #" + fmt_I(i + 1, 2) + " !!");
            MACROS_MODULE::BELL();
        }
    }
    info("");
    // By d.
    Numeric_Tools::SORT(std::span<const float>(D_HKL.data(), count), n, ordered);
    stop_if_sort_had_no_room("ordered_array");
    SORT_ARRAYS("sort_d", "+", ordered, std::span<float>(D_HKL.data(), count), "xxx");
    recompute_d_stl(count);
    g = make_groups(a, D_HKL.data());
    const float res_min = n > 0 ? D_HKL(1) : NAN;
    for (int i = 0; i < 10; ++i) bounds[i] = g.top[i];
    write_rows(" d (A)          ", res_min, bounds, g);
    info("");
}

std::string shelx_line(int h, int k, int l, float f2, float sig) {
    return hkl_fields(h, k, l) + f8_fitting(f2) + f8_fitting(sig);
}

int shelx_divisor_power(float largest) {
    int p = 0;
    while (largest > 99999.99f) {
        largest /= 10.0f;
        ++p;
    }
    return p;
}

void write_fcf_files(const std::string& fcf_name) {
    using namespace HKL_MODULE;
    using GLOBAL_VARIABLES::FCF_CREATE_HKL;
    using GLOBAL_VARIABLES::FCF_CREATE_HKL_FREE;
    using GLOBAL_VARIABLES::FCF_PLOT;
    using GLOBAL_VARIABLES::FCF_PLOT_STL;
    using GLOBAL_VARIABLES::HKL_OUT_FILE_NAME;
    using GLOBAL_VARIABLES::PGF_FILE_NAME;
    using MIRVANTE_MODULE::QUENDRAL_EXE;
    const std::size_t n = static_cast<std::size_t>(std::max(N_REF, 0));
    const std::string hkl_out = fcf_output_name(fcf_name, FCF_CREATE_HKL_FREE ? "_fcf.hkl" : "_fcf_sx.hkl");
    if (FCF_CREATE_HKL && !MACROS_MODULE::OUTPUT_IS_A_FILE_READ(hkl_out)) {
        const bool free_columns = FCF_CREATE_HKL_FREE;
        int div_10 = 0;
        if (!free_columns) {
            float largest = -FLT_MAX;
            for (std::size_t i = 1; i <= n; ++i) largest = std::max(largest, F2(i));
            div_10 = shelx_divisor_power(largest);
        }
        float divisor = 1.0f;
        for (int i = 0; i < div_10; ++i) divisor *= 10.0f;
        HKL_OUT_FILE_NAME = fcf_output_name(fcf_name, free_columns ? "_fcf.hkl" : "_fcf_sx.hkl");
        // Written whole: a failed write keeps an earlier file of the name as it was.
        int status = base::open_unit(kHklOutUnit, HKL_OUT_FILE_NAME, base::OpenMode::Whole);
        std::string line;
        for (std::size_t i = 1; status == 0 && i <= n; ++i) {
            if (free_columns)
                line = hkl_fields(H(i), K(i), L(i)) + base::fmt_F_whole(F2(i), 15, 2, base::NumberLayout::free) +
                       base::fmt_F_whole(SIG_F2(i), 15, 2, base::NumberLayout::free);
            else
                line = shelx_line(H(i), K(i), L(i), F2(i) / divisor, SIG_F2(i) / divisor);
            status = base::write_line(kHklOutUnit, line);
        }
        status = base::close_or_discard(kHklOutUnit, status);
        info("");
        if (status != 0) {
            refuse_info("  !! Unable to write " + HKL_OUT_FILE_NAME + " (" + base::status_text(status) + ") !!");
        } else {
            info("  >> HKL file name: " + HKL_OUT_FILE_NAME + " has been created " +
                 (free_columns ? "(free format)." : "(SHELX format)."));
            if (div_10 > 0)
                info("     (F2 and sigmas have been divided by 1" + std::string(static_cast<std::size_t>(div_10), '0') +
                     ")");
        }
        info("");
    }

    if (FCF_PLOT) {
        const int points = static_cast<int>(n);
        MIRVANTE_MODULE::ALLOCATE_PGF_DATA_ARRAYS(points);
        auto& pgf = MIRVANTE_MODULE::PGF_DATA;
        for (std::size_t i = 1; i <= n; ++i) {
            if (FCF_PLOT_STL) {
                pgf.X(i) = SINTHETA_LAMBDA(i);
                pgf.Y(i) = F2C(i) - F2(i);
            } else {
                pgf.X(i) = F2(i);
                pgf.Y(i) = F2C(i);
            }
            pgf.STRING.set(i, "(" + hkl_fields(H(i), K(i), L(i)) + ")");
        }
        PGF_FILE_NAME = fcf_output_name(fcf_name, FCF_PLOT_STL ? "_FCF_stl.pgf" : "_FCF.pgf");
        const bool written =
            CREATE_PGF_FILE(std::span<const float>(pgf.X.data(), n), std::span<const float>(pgf.Y.data(), n),
                            TextColumn(pgf.STRING), points, FCF_PLOT_STL ? "fcf_stl" : "fcf");
        MIRVANTE_MODULE::DEALLOCATE_PGF_DATA_ARRAYS();
        // A plot file that could not be written is not shown.
        if (written) {
            if (base::is_blank(QUENDRAL_EXE)) {
                info("");
                info(" Warning: Quendral is not installed ");
                info("");
            } else {
                base::run_program({"Quendral", base::trim(PGF_FILE_NAME)});
            }
        }
    }
}

}  // namespace FCF_ANALYSIS_PARTS
