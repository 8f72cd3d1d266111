// The files re-indexed by the current matrix: the reflection file (TRANSF_HKL_FILE), the
// crystal faces (TRANSF_FACES) and the two-component twin file in the HKLF 5 layout
// (CREATE_HKLF5_FILE). Declared in src/transf.h.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FormatRead.h"
#include "base/Round.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/macros.h"
#include "src/IO_console.h"
#include "src/matrix_mod.h"
#include "src/mirvante_mod.h"
#include "src/transf.h"
#include "src/write_debug.h"
#include "zanf/Text_Tools.h"

namespace {

// Output files are built in one reused buffer and written in large blocks.
constexpr std::size_t BLOCK = 1u << 20;

// One output file written whole through a buffer: it replaces the earlier file of its name
// only when every write, the flush, the close and the rename succeeded; a file given up
// (removed, or never closed) leaves the earlier file as it was.
class OutFile {
public:
    explicit OutFile(std::string name) : name_(std::move(name)) {}
    OutFile(const OutFile&) = delete;
    OutFile& operator=(const OutFile&) = delete;
    ~OutFile() { remove(); }
    bool open() {
        unit_ = Text_Tools::Free_Logical_Unit();
        status_ = unit_ < 0 ? EMFILE : base::open_unit(unit_, name_, base::OpenMode::Whole);
        if (status_ != 0) unit_ = -1;
        else buffer_.reserve(BLOCK);
        return unit_ >= 0;
    }
    const std::string& name() const { return name_; }
    std::string& line() { return buffer_; }
    // Called after each appended line.
    void commit() {
        if (buffer_.size() >= BLOCK - 256) flush();
    }
    // Writes what is pending and flushes; false when any write failed (the file stays open).
    bool flush_all() {
        flush();
        if (status_ == 0 && unit_ >= 0) status_ = base::flush_unit(unit_);
        return status_ == 0;
    }
    // Writes what is pending and closes; false when any step failed.
    bool close() {
        if (unit_ < 0) return status_ == 0;
        flush();
        status_ = base::close_or_discard(unit_, status_);
        unit_ = -1;
        return status_ == 0;
    }
    // Gives the file up: the earlier file of the name stays as it was.
    void remove() {
        if (unit_ >= 0) base::discard_unit(unit_);
        unit_ = -1;
    }
    // The cause of the first failure (0: none).
    int status() const { return status_; }

private:
    // The buffer holds whole lines, each ending with its line end.
    void flush() {
        if (status_ == 0 && unit_ >= 0 && !buffer_.empty()) {
            const std::string_view text(buffer_);
            status_ = text.back() == '\n' ? base::write_line(unit_, text.substr(0, text.size() - 1))
                                          : base::write_no_advance(unit_, text);
        }
        buffer_.clear();
    }
    std::string name_;
    int unit_ = -1;
    std::string buffer_;
    int status_ = 0;
};

void error_opening(std::string_view name) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   >>> Error opening the " + base::trim(name) + " file <<<");
    IO_MODULE::WRITE_INFO("");
}


// A name split into its folder part (with its last "/") and its last component, so that a
// "." is looked for only in the file's own name.
struct SplitName {
    std::string folder;
    std::string file;
};
SplitName split_name(std::string_view name) {
    const std::string n = base::trim(name);
    const std::size_t slash = n.rfind('/');
    if (slash == std::string::npos) return {std::string(), n};
    return {n.substr(0, slash + 1), n.substr(slash + 1)};
}

// A free unit for reading the input file.
int free_unit() {
    for (int unit = 70; unit < 100; ++unit)
        if (!base::unit_is_open(unit)) return unit;
    return 0;
}

// An index of a reflection file's fixed record (3I4): within -999 to 9999.
bool fits_i4(int n) { return n >= -999 && n <= 9999; }

bool near_integer(float v, int& n) {
    n = base::nint(v);
    return std::fabs(v - static_cast<float>(n)) < 0.001f;
}

// The base of the re-indexed files: the name up to the last "." of its last component.
std::string transf_base_name(std::string_view hkl_file) {
    const SplitName s = split_name(hkl_file);
    const std::size_t dot = s.file.rfind('.');
    return s.folder + (dot == std::string::npos ? std::string() : s.file.substr(0, dot));
}

// The new faces file: "_new" before the extension of the input's last component.
std::string faces_file_name(std::string_view input_name) {
    const SplitName s = split_name(input_name);
    const std::size_t dot = s.file.rfind('.');
    if (dot == std::string::npos) return s.folder + "absorb_new.ins";
    return s.folder + s.file.substr(0, dot) + "_new" + s.file.substr(dot);
}

}  // namespace

void TAKE_TRANSFORMED_HKL_FILE() {
    using namespace GLOBAL_VARIABLES;
    HKL_FILE = HKL_FILE_TRANS;
    for (bool* kind : {&HKL_TYPE_CIF, &HKL_TYPE_HKL, &HKL_TYPE_KS, &HKL_TYPE_SCA, &HKL_TYPE_RAW, &HKL_TYPE_MUL,
                       &HKL_TYPE_M91, &HKL_TYPE_M95, &HKL_TYPE_INT, &HKL_TYPE_COL, &HKL_TYPE_FINAL_Y})
        *kind = false;
    HKL_TYPE_HKL = true;
    for (bool* option : {&HKL_FREE, &HKL_SEMIFREE, &MULT_F2, &NORM_F2}) *option = false;
    HKL_FORMAT = "(3I4,2F8.2,I4)";
    HKL_FILE_LOADED = false;
    HKL_THETA_SORTED = false;
    THETA_HKL_DONE = false;
}

void TRANSF_HKL_FILE() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "TRANSF_HKL_FILE");
    const std::string input = base::trim(HKL_FILE_SHELX);
    const int unit = free_unit();
    IER = input.empty() || unit == 0 ? 1 : base::open_unit(unit, input, base::OpenMode::Old);
    if (IER != 0) {
        error_opening(input);
        return;
    }
    const std::string base_name = transf_base_name(HKL_FILE);
    const bool split = !MAT_INTEGER;
    // Every output is opened before anything is read: a file that cannot be created leaves
    // none of the others behind.
    std::vector<std::string> names = {base_name + "_trans.HKL"};
    if (split) {
        names.push_back(base_name + "_ini_1.HKL");
        names.push_back(base_name + "_new_2.HKL");
        names.push_back(base_name + "_ini_2.HKL");
    }
    for (const std::string& name : names) {
        if (!MACROS_MODULE::OUTPUT_IS_A_FILE_READ(name)) continue;
        IER = 1;
        base::close_unit(unit);
        return;
    }
    std::vector<std::unique_ptr<OutFile>> out;
    for (const std::string& name : names) {
        out.push_back(std::make_unique<OutFile>(name));
        if (!out.back()->open()) {
            IER = 1;
            out.pop_back();
            for (auto& f : out) f->remove();
            base::close_unit(unit);
            error_opening(name);
            return;
        }
    }
    OutFile& trans = *out[0];
    OutFile* ini_1 = split ? out[1].get() : nullptr;
    OutFile* new_2 = split ? out[2].get() : nullptr;
    OutFile* ini_2 = split ? out[3].get() : nullptr;

    int status = 0;
    const base::FormatLayout* layout = base::compile_layout("(3I4,2F8.2,I4,6F8.5)", status);
    const MATH_MODULE::Mat3 M = MAT;
    long long unreadable = 0, dropped = 0;
    // The first reflection whose new indices the columns of a reflection file cannot hold
    // (a matrix of large elements): no file is written then, for the files would not be read
    // as the reflections they came from.
    std::string too_wide;
    std::string record;
    // A record that does not read as numbers is not used: its fields would be those of the
    // record before. The first 0 0 0 record (a blank one too) ends the data: it is written as
    // the end of each file that takes it, and nothing after it is read.
    bool ended = false;
    while (!ended && base::read_line(unit, record) == 0) {
        int h = 0, k = 0, l = 0, code = 0;
        float f2 = 0.0f, sig = 0.0f;
        base::FormattedReader r(*layout, record);
        r.read(h);
        r.read(k);
        r.read(l);
        r.read(f2);
        r.read(sig);
        if (r.read(code) > 0) {
            ++unreadable;
            continue;
        }
        ended = h == 0 && k == 0 && l == 0;
        MATH_MODULE::Vec3 hkl;
        hkl(1) = static_cast<float>(h);
        hkl(2) = static_cast<float>(k);
        hkl(3) = static_cast<float>(l);
        const MATH_MODULE::Vec3 NEW_H = MATRIX_MODULE::MV_PRODUCT(hkl, M);
        int n1 = 0, n2 = 0, n3 = 0;
        const bool a = near_integer(NEW_H(1), n1);
        const bool b = near_integer(NEW_H(2), n2);
        const bool c = near_integer(NEW_H(3), n3);
        const bool NEW_INDICES_ENTIERS = a && b && c;
        if (too_wide.empty() && NEW_INDICES_ENTIERS && !(fits_i4(n1) && fits_i4(n2) && fits_i4(n3)))
            too_wide = std::to_string(h) + " " + std::to_string(k) + " " + std::to_string(l) + " (" + std::to_string(n1) +
                       " " + std::to_string(n2) + " " + std::to_string(n3) + ")";
        if (too_wide.empty() && !NEW_INDICES_ENTIERS && new_2 != nullptr &&
            !(std::isfinite(NEW_H(1)) && std::isfinite(NEW_H(2)) && std::isfinite(NEW_H(3))))
            too_wide = std::to_string(h) + " " + std::to_string(k) + " " + std::to_string(l);
        const auto append_reflection = [&](OutFile& f, int i1, int i2, int i3) {
            std::string& s = f.line();
            base::append_I(s, i1, 4);
            base::append_I(s, i2, 4);
            base::append_I(s, i3, 4);
            base::append_F_whole(s, f2, 8, 2);
            base::append_F_whole(s, sig, 8, 2);
            base::append_I(s, code, 4);
            s += '\n';
            f.commit();
        };
        if (NEW_INDICES_ENTIERS) {
            append_reflection(trans, n1, n2, n3);
            if (ini_1 != nullptr) append_reflection(*ini_1, h, k, l);
        } else if (ini_2 != nullptr) {
            append_reflection(*ini_2, h, k, l);
        } else {
            // An integral matrix whose elements are whole numbers only within 0.001 can miss
            // an integral index; such a reflection has no file to go to.
            ++dropped;
        }
        if (new_2 != nullptr) {
            std::string& s = new_2->line();
            // A real index wider than its field at the width it needs.
            for (int i = 1; i <= 3; ++i) {
                s += ' ';
                base::append_F_free(s, NEW_H(i), 7, 3);
            }
            s += ' ';
            base::append_F_whole(s, f2, 8, 2);
            base::append_F_whole(s, sig, 8, 2);
            base::append_I(s, code, 4);
            s += '\n';
            new_2->commit();
        }
    }
    base::close_unit(unit);
    if (!too_wide.empty()) {
        for (auto& f : out) f->remove();
        IER = 1;
        IO_MODULE::REFUSE_FRAMED("  !! The new indices of the reflection " + too_wide +
                                     " do not fit the columns of a reflection file (-999 to 9999): no transformed "
                                     "reflection file written, the reflections in use stay !!");
        return;
    }
    IER = 0;
    // Every file is written out before any takes its name: a failed write keeps all the
    // earlier files.
    const OutFile* failed = nullptr;
    for (auto& f : out)
        if (failed == nullptr && !f->flush_all()) failed = f.get();
    for (auto& f : out)
        if (failed == nullptr && !f->close()) failed = f.get();
    if (failed != nullptr) {
        for (auto& f : out) f->remove();
        IER = 1;
        IO_MODULE::WRITE_FILE_ERROR(failed->name(), failed->status());
        return;
    }
    HKL_FILE_TRANS = names[0];
    if (unreadable > 0) IO_MODULE::WRITE_INFO("  >> " + std::to_string(unreadable) + " unreadable records skipped");
    if (dropped > 0)
        IO_MODULE::WRITE_INFO("  >> " + std::to_string(dropped) + " reflections with non-integral new indices dropped");
    IO_MODULE::WRITE_INFO(" ");
    IO_MODULE::WRITE_INFO("  >> HKL file after matrix transformation: " + HKL_FILE_TRANS);
    IO_MODULE::WRITE_INFO(" ");
    if (split) {
        IO_MODULE::WRITE_INFO("  >> HKL file after matrix transformation (reals indices): " + names[2]);
        IO_MODULE::WRITE_INFO(" ");
        IO_MODULE::WRITE_INFO("  >> Initial HKL file with \"even\" indices: " + names[1]);
        IO_MODULE::WRITE_INFO(" ");
        IO_MODULE::WRITE_INFO("  >> Initial HKL file with \"odd\" indices : " + names[3]);
        IO_MODULE::WRITE_INFO(" ");
    }
}

namespace {

// A face's indices on the axes of M: whole within 0.001, or multiplied by the smallest n from 2
// to 12 that makes them whole (fractional indices name the same plane once multiplied; cutting
// the fractions off would name another plane), `factor` then n. Only when none does are they
// truncated, `factor` 0: the plane is then not the face's.
std::array<int, 3> face_on_new_axes(const std::array<int, 3>& f, const MATH_MODULE::Mat3& M, MATH_MODULE::Vec3& new_h,
                                    int& factor) {
    MATH_MODULE::Vec3 old_h;
    for (int i = 1; i <= 3; ++i) old_h(i) = static_cast<float>(f[static_cast<std::size_t>(i - 1)]);
    new_h = MATRIX_MODULE::MV_PRODUCT(old_h, M);
    std::array<int, 3> idx{0, 0, 0};
    bool integral = true;
    for (int i = 0; i < 3; ++i) integral = near_integer(new_h(i + 1), idx[static_cast<std::size_t>(i)]) && integral;
    factor = 1;
    if (integral) return idx;
    for (int n = 2; n <= 12; ++n) {
        bool all = true;
        for (int i = 0; i < 3; ++i)
            all = near_integer(static_cast<float>(n) * new_h(i + 1), idx[static_cast<std::size_t>(i)]) && all;
        if (all) {
            factor = n;
            return idx;
        }
    }
    factor = 0;
    for (int i = 0; i < 3; ++i) idx[static_cast<std::size_t>(i)] = base::trunc_int(new_h(i + 1));
    return idx;
}

}  // namespace

void TRANSF_FACES() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "TRANSF_FACES");
    // Faces come from a faces file or from a diffractometer P4P file.
    const std::string input = base::is_blank(FILENAME_IN.FACES) ? FILENAME_IN.P4P : FILENAME_IN.FACES;
    const std::string name = faces_file_name(input);
    OutFile file(name);
    if (!file.open()) {
        error_opening(name);
        return;
    }
    std::string& s = file.line();
    // A matrix that gives no cell leaves the faces without one.
    if (KEYWORD_CELL && NEW_CELL_IS_A_CELL()) {
        s += "# The unit cell upon which faces are based:\n";
        s += "# CELL ";
        for (const float v : UNIT_CELL.NEW_PARAM) base::append_F(s, v, 10, 4);
        s += '\n';
    }
    const MATH_MODULE::Mat3 M = MAT;
    for (int j = 1; j <= CRYSTAL.NB_FACE; ++j) {
        const std::array<int, 3>& f = CRYSTAL.FACE_INDEX(j);
        MATH_MODULE::Vec3 new_h;
        int factor = 1;
        const std::array<int, 3> idx = face_on_new_axes(f, M, new_h, factor);
        std::string m = " FACE #" + base::fmt_I(j, 3) + ":  h1 k1 l1 : ";
        for (const int h : f) m += base::fmt_F(static_cast<float>(h), 6, 2);
        m += base::blanks(10) + "   h2 k2 l2 : ";
        for (int i = 1; i <= 3; ++i) m += base::fmt_F(new_h(i), 6, 2);
        MESSAGE_TEXT = m;
        IO_MODULE::WRITE_INFO(base::trim(MESSAGE_TEXT));
        if (factor > 1)
            IO_MODULE::WRITE_INFO(" FACE #" + std::to_string(j) + ": indices multiplied by " + std::to_string(factor));
        else if (factor == 0)
            IO_MODULE::WRITE_INFO(" FACE #" + std::to_string(j) + ": non-integral indices truncated");
        s += "FACE ";
        for (const int v : idx) {
            s += ' ';
            base::append_I(s, v, 5);
        }
        s += ' ';
        base::append_F(s, CRYSTAL.FACE_DISTANCE(j), 9, 4);
        s += '\n';
        file.commit();
    }
    if (!file.close()) {
        IO_MODULE::WRITE_FILE_ERROR(name, file.status());
        return;
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(name + " has been created.");
    IO_MODULE::WRITE_INFO("");
}

void CARRY_FACES() {
    using namespace GLOBAL_VARIABLES;
    if (!update_parameters || CRYSTAL.NB_FACE <= 0) return;
    const MATH_MODULE::Mat3 M = MAT;
    std::array<std::array<int, 3>, 100> carried{};
    const int n = std::min(CRYSTAL.NB_FACE, 100);
    for (int j = 1; j <= n; ++j) {
        MATH_MODULE::Vec3 new_h;
        int factor = 1;
        carried[static_cast<std::size_t>(j - 1)] = face_on_new_axes(CRYSTAL.FACE_INDEX(j), M, new_h, factor);
        if (factor != 0 && carried[static_cast<std::size_t>(j - 1)] != std::array<int, 3>{0, 0, 0}) continue;
        // A face no whole indices name on the new axes: indices that name another plane would
        // describe another crystal, so the faces go, said, and no file lists them.
        CRYSTAL.NB_FACE = 0;
        IO_MODULE::REMARK_FRAMED("   !! The crystal faces can not follow the new axes (FACE #" + std::to_string(j) +
                                     "): they are left out of the CIF !!");
        return;
    }
    for (int j = 1; j <= n; ++j) {
        CRYSTAL.FACE_INDEX(j) = carried[static_cast<std::size_t>(j - 1)];
        // The line the diffractometer file gave names the old indices.
        CRYSTAL.FACE_LINE(j) = "?";
    }
}

void CREATE_HKLF5_FILE() {
    using namespace GLOBAL_VARIABLES;
    using HKL_MODULE::F2, HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L, HKL_MODULE::SIG_F2;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "Create_HKLF5");
    if (!KEYWORD_MAT) {
        IO_MODULE::REFUSE_FRAMED("  >> Transformation matrix not known !");
        return;
    }
    if (!KEYWORD_FILE) {
        IO_MODULE::REFUSE_FRAMED("  >> hkl file not known !");
        return;
    }
    // The "." is looked for in the file's own name, so the twin file lies beside the
    // reflection file.
    if (split_name(HKL_FILE).file.find('.') == std::string::npos) {
        IO_MODULE::WRITE_INFO_FRAMED("  >> Erroneous hkl file name !");
        return;
    }
    const std::string name = OBV_REV_FILE_NAME(HKL_FILE);
    OutFile file(name);
    if (!file.open()) {
        error_opening(name);
        return;
    }
    const MATH_MODULE::Mat3 M = MAT;
    const float criterion = REF_OVERLAP_CRITERIA;
    const bool mult = HKLF5_MULT_GIVEN;
    const float factor = HKLF5_MULT;
    int N1 = 0, N2 = 0;
    long long too_wide = 0;
    std::string& s = file.line();
    std::string values;
    const int n_ref = HKL_MODULE::N_REF;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n_ref > 0 ? n_ref : 0); ++i) {
        const int h = H(i), k = K(i), l = L(i);
        const float fh = static_cast<float>(h), fk = static_cast<float>(k), fl = static_cast<float>(l);
        int n[3];
        int counted = 0;
        for (int r = 1; r <= 3; ++r) {
            const float v = M(r, 1) * fh + M(r, 2) * fk + M(r, 3) * fl;
            n[r - 1] = base::nint(v);
            // A component that is not a number is not counted.
            if (std::fabs(v - static_cast<float>(n[r - 1])) < criterion) ++counted;
        }
        const float f2 = F2(i), sig = SIG_F2(i);
        // The two intensity fields, laid out once for both lines of an overlap.
        std::size_t start = s.size();
        if (mult) {
            base::append_truncated_whole(s, f2 * factor, 8);
            base::append_truncated_whole(s, sig * factor, 8);
        } else {
            base::append_F_whole(s, f2, 8, 2);
            base::append_F_whole(s, sig, 8, 2);
        }
        values.assign(s, start, std::string::npos);
        s.resize(start);
        // A value too wide for the layout is written in the widest form its columns take: with
        // fewer decimals (no point in the sixth column of F8.2) or with an exponent.
        if (values.find_first_of("*E") != std::string::npos || (!mult && (values[5] != '.' || values[13] != '.')))
            ++too_wide;
        const auto append_line = [&](int a, int b, int c, int component) {
            base::append_I(s, a, 4);
            base::append_I(s, b, 4);
            base::append_I(s, c, 4);
            s += values;
            base::append_I(s, component, 4);
            s += '\n';
        };
        if (counted == 3) {
            ++N2;
            append_line(n[0], n[1], n[2], -2);
            append_line(h, k, l, 1);
        } else {
            ++N1;
            append_line(h, k, l, 1);
        }
        file.commit();
    }
    if (!file.close()) {
        IO_MODULE::WRITE_FILE_ERROR(name, file.status());
        return;
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  >> " + name + " has been created (hklf5 format):");
    IO_MODULE::WRITE_INFO("      . reflections overlapping criteria= " + base::fmt_F(criterion, 6, 2));
    IO_MODULE::WRITE_INFO("      . number of overlapped reflections= " + base::fmt_I(N2, 6));
    IO_MODULE::WRITE_INFO("      . number of single reflections=     " + base::fmt_I(N1, 6));
    // Such a value keeps fewer digits than the layout gives.
    if (too_wide > 0)
        IO_MODULE::WRITE_INFO("      . " + std::to_string(too_wide) +
                              " intensities do not fit their field: use MULT= to scale them");
    if (mult) IO_MODULE::WRITE_INFO("      . Multiplicator of F2 and sig_F2=   " + base::fmt_F(factor, 8, 4));
    IO_MODULE::WRITE_INFO("");
}
