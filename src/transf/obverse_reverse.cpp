#include <cerrno>
#include <cmath>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/transf.h"
#include "src/write_debug.h"
#include "zanf/Text_Tools.h"

namespace {

// Count, intensity sum and I/sigma sum of one class; the sums become means at the end. The
// sum of the squared sigmas gives the uncertainty of the mean intensity.
struct ReflectionClass {
    int n = 0;
    float mean_i = 0.0f;
    float mean_i_sig = 0.0f;
    double sum_var = 0.0;
    void add(float f2, float sig) {
        ++n;
        mean_i += f2;
        mean_i_sig += f2 / sig;
        sum_var += static_cast<double>(sig) * sig;
    }
    void average() {
        if (n == 0) return;
        mean_i /= static_cast<float>(n);
        mean_i_sig /= static_cast<float>(n);
    }
    double sigma_of_mean() const { return n == 0 ? 0.0 : std::sqrt(sum_var) / n; }
};

// A twin shows as a weaker one-component class well above the class that neither lattice
// allows: at a tenth of it at most, and more than three of their uncertainties apart. An
// untwinned crystal's other class is as absent as the "neither" class, whatever the noise.
bool twin_shown(const ReflectionClass& obv_only, const ReflectionClass& rev_only, const ReflectionClass& neither) {
    const ReflectionClass& weaker = rev_only.mean_i < obv_only.mean_i ? rev_only : obv_only;
    if (weaker.n == 0 || !(weaker.mean_i > 0.0f)) return false;
    const float q = neither.mean_i / weaker.mean_i;
    if (std::isnan(q) || q >= 0.1f) return false;
    const double spread = std::hypot(weaker.sigma_of_mean(), neither.sigma_of_mean());
    return static_cast<double>(weaker.mean_i) - neither.mean_i > 3.0 * spread;
}

// One reflection line in the layout (3I4,2F8.2,I4,6F8.5), appended to the output buffer.
void append_line(std::string& out, int h, int k, int l, float f2, float sig, int component, const float* cosines) {
    base::append_I(out, h, 4);
    base::append_I(out, k, 4);
    base::append_I(out, l, 4);
    base::append_F_whole(out, f2, 8, 2);
    base::append_F_whole(out, sig, 8, 2);
    base::append_I(out, component, 4);
    for (int c = 0; c < 6; ++c) base::append_F(out, cosines[c], 8, 5);
    out += '\n';
}

void write_class(std::string_view heading, const ReflectionClass& c) {
    using GLOBAL_VARIABLES::MESSAGE_TEXT;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(heading);
    MESSAGE_TEXT = "       . number of reflections : " + base::fmt_I(c.n, 8);
    IO_MODULE::WRITE_INFO(MESSAGE_TEXT);
    MESSAGE_TEXT = "       . mean intensity        : " + base::fmt_F(c.mean_i, 8, 2);
    IO_MODULE::WRITE_INFO(base::trim(MESSAGE_TEXT));
    MESSAGE_TEXT = "       . mean intensity/sigma  : " + base::fmt_F(c.mean_i_sig, 8, 2);
    IO_MODULE::WRITE_INFO(base::trim(MESSAGE_TEXT));
}

}  // namespace

std::string OBV_REV_FILE_NAME(std::string_view hkl_file) {
    // Only the last path component is cut, so that the twin file lies beside its reflection
    // file whatever dots the folders hold.
    const std::string name = base::trim(hkl_file);
    const std::size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::size_t dot = file.find('.');
    const std::string stem = (dot == std::string::npos || dot == 0) ? std::string() : base::trim(file.substr(0, dot));
    return folder + stem + "_hklf5.hkl";
}

void TWIN_OBVERSE_REVERSE() {
    using namespace GLOBAL_VARIABLES;
    using HKL_MODULE::COS_DIR, HKL_MODULE::F2, HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L, HKL_MODULE::N_REF,
        HKL_MODULE::SIG_F2;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "twin_obverse_reverse");
    if (!KEYWORD_FILE) {
        IO_MODULE::REFUSE_FRAMED(" Please input hkl file !");
        return;
    }
    // The obverse and reverse classes hold the reflections of one component each: those that
    // meet both conditions hold both components at any fraction and tell nothing of it.
    ReflectionClass obv, rev, both, neither;
    IO_MODULE::WRITE_INFO_FRAMED(" Criteria: zero intensity criteria applied on reflections.");

    const std::string file_name = OBV_REV_FILE_NAME(HKL_FILE);
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(file_name)) return;
    // The file is written in large blocks from one reused buffer; it is emptied at every call.
    // Written whole: a failed write keeps the earlier file of the name.
    const int unit = Text_Tools::Free_Logical_Unit();
    int status = unit < 0 ? EMFILE : base::open_unit(unit, file_name, base::OpenMode::Whole);
    const bool opened = status == 0;
    // The buffer holds whole lines, each ending with its line end.
    const auto write_buffer = [&](std::string& text) {
        if (status == 0 && !text.empty()) status = base::write_line(unit, std::string_view(text).substr(0, text.size() - 1));
        text.clear();
    };
    std::string buffer;
    buffer.reserve(1 << 20);
    const bool matrix_1 = OBV_REV_MATRIX == 1;
    const int n_ref = N_REF;
    for (int i = 1; i <= n_ref; ++i) {
        const int h = H(i), k = K(i), l = L(i);
        const float f2 = F2(i);
        const float sig = SIG_F2(i);
        const bool is_obv = MACROS_MODULE::MULTIPLE(-h + k + l, 3);
        const bool is_rev = MACROS_MODULE::MULTIPLE(h - k + l, 3);
        if (is_obv && is_rev) both.add(f2, sig);
        else if (is_obv) obv.add(f2, sig);
        else if (is_rev) rev.add(f2, sig);
        else neither.add(f2, sig);
        if (status != 0) continue;
        const float* cosines = COS_DIR.row(static_cast<std::size_t>(i));
        if (is_obv && is_rev) {
            if (matrix_1) append_line(buffer, -h, -k, l, f2, SIG_F2(i), -2, cosines);
            else append_line(buffer, -k, -h, -l, f2, SIG_F2(i), -2, cosines);
            append_line(buffer, h, k, l, f2, SIG_F2(i), 1, cosines);
        } else if (is_obv || is_rev) {
            append_line(buffer, h, k, l, f2, SIG_F2(i), is_obv ? 1 : 2, cosines);
        }
        if (buffer.size() >= (1u << 20) - 256) write_buffer(buffer);
    }
    if (opened) {
        write_buffer(buffer);
        status = base::close_or_discard(unit, status);
    }
    const bool written = opened && status == 0;

    obv.average();
    rev.average();
    both.average();
    neither.average();
    const float fraction_rev = rev.mean_i / (obv.mean_i + rev.mean_i);
    const float fraction_rev2 = rev.mean_i_sig / (obv.mean_i_sig + rev.mean_i_sig);

    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   ANALYSIS OF THE " + base::fmt_I(n_ref, 8) + " reflections:");
    write_class("   >> Obverse only reflections (-h +k +l = 3n) :  ", obv);
    write_class("   >> Reverse only reflections (+h -k +l = 3n) :  ", rev);
    write_class("   >> Obverse and reverse reflections :  ", both);
    write_class("   >> Neither obverse nor reverse reflections :  ", neither);

    if (!twin_shown(obv, rev, neither)) {
        IO_MODULE::WRITE_INFO_FRAMED("   >> No obverse/reverse twinning detected.");
    } else {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("   >> Estimated fractionnal contribution of reverse component: ");
        IO_MODULE::WRITE_INFO("       . from mean intensities:            " + base::fmt_F(fraction_rev, 6, 3));
        IO_MODULE::WRITE_INFO("       . from mean intensity/sigma values: " + base::fmt_F(fraction_rev2, 6, 3));
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("");
    if (written) {
        IO_MODULE::WRITE_INFO("   >>>>> " + file_name + " file has been created (HKLF5 format)");
    } else {
        IO_MODULE::REFUSE_FRAMED("  !! Unable to create the file " + file_name + " !!");
    }
}
