// The merged reflection file (its name, its lines) and the stand-alone merge CALCUL_MERGE_HKL.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/macros.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "src/search_hkl.h"
#include "src/search_hkl/internal.h"
#include "src/write_debug.h"

namespace SEARCH_HKL_INTERNAL {

namespace {
// Averages symmetry-equivalent reflections and writes one line of indices, mean and sigma per
// averaged group. The helpers share one file unit, so a run must open, write and close in that
// order, and two merged files cannot be open at once. CALCUL_MERGE_HKL checks its keywords, sorts
// the list by theta if needed, groups the equivalents and averages the groups. A file failure is
// carried in a flag to the end, where it is reported once.
constexpr int MERGED_UNIT = 34;
// The merged file last refused as a file read (its refusal said, no second report).
std::string refused_merged;
}

// "data/x.1/quartz.01.hkl" gives "data/x.1/quartz_merge.hkl": the dot search starts after the last
// slash, so a dot in a folder name is not taken. Without a dot the last component is dropped, and
// "data/quartz" gives "data/merge.hkl".
std::string merged_file_name(std::string_view hkl_file) {
    const std::string name = base::trim(hkl_file);
    // The folder stays as given: only the last path component is cut at its first ".".
    const std::size_t slash = name.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = name.find('.', start);
    if (dot == std::string::npos) return base::cut(name.substr(0, start) + "merge.hkl", 256);
    return base::cut(name.substr(0, dot) + "_merge.hkl", 256);
}

bool open_merged_file(const std::string& name) {
    // Cleared first, or a refusal from an earlier run would silence report_unwritable for a later
    // failure on the same name.
    refused_merged.clear();
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(name)) {
        refused_merged = name;
        return false;
    }
    // Written whole: an earlier merged file stays until this one is complete.
    return base::open_unit(MERGED_UNIT, name, base::OpenMode::Whole) == 0;
}

bool write_merged_line(int h, int k, int l, float mean, float sigma) {
    char buf[64];
    char* p = buf;
    p = base::put_I(p, h, 4);
    p = base::put_I(p, k, 4);
    p = base::put_I(p, l, 4);
    p = base::put_F_whole(p, mean, 8, WRITING_DECIMALS(mean));
    p = base::put_F_whole(p, sigma, 8, WRITING_DECIMALS(sigma));
    return base::write_line(MERGED_UNIT, std::string_view(buf, static_cast<std::size_t>(p - buf))) == 0;
}

// The result matters as much as that of the writes: a file that fails to close is reported as
// unwritable.
bool close_merged_file() { return base::close_unit(MERGED_UNIT) == 0; }

void report_unwritable(const std::string& name) {
    if (!refused_merged.empty() && refused_merged == name) return;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE("  !! Unable to write the merged HKL file " + base::trim(name) + " !!");
    IO_MODULE::WRITE_INFO("");
}

}  // namespace SEARCH_HKL_INTERNAL

void CALCUL_MERGE_HKL() {
    using namespace GLOBAL_VARIABLES;
    using namespace SEARCH_HKL_INTERNAL;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "calcul_MERGE_hkl");
    if (SPG.SG_NUMBER == 0) {
        IO_MODULE::REFUSE_FRAMED("  !! SPGR keyword mandatory for the HKL merging procedure !!");
        return;
    }
    if (!KEYWORD_FILE) {
        IO_MODULE::REFUSE_FRAMED("  !! FILE keyword mandatory for the HKL merging procedure !!");
        return;
    }
    MERGED_HKL_FILE = merged_file_name(HKL_FILE);
    // A failed open does not end the run: the sort, the grouping and the final count still take
    // place.
    bool file_ok = open_merged_file(MERGED_HKL_FILE);
    // A list whose theta values no longer stand in increasing order is sorted again; theta
    // values never computed (not numbers) leave the order as it is.
    if (HKL_SORTED_BY_THETA && THETA_HKL_COMPUTED && !theta_ascending()) HKL_SORTED_BY_THETA = false;
    if (!HKL_SORTED_BY_THETA) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  ... Sort reflections in ascending theta values ...");
        sort_by_theta("out");
        IO_MODULE::WRITE_INFO("");
        // Without theta values the order means nothing, so the flag stays down and the next run
        // sorts again.
        if (!THETA_HKL_COMPUTED) HKL_SORTED_BY_THETA = false;
    }
    IO_MODULE::WRITE_INFO("   ... Merging the data ...");
    IO_MODULE::WRITE_INFO("");
    const bool friedel = SPG.CENTRE_CODE != 1;
    const int n = std::max(HKL_MODULE::N_REF, 0);
    const std::size_t un = static_cast<std::size_t>(n);
    Grouping g;
    group_equivalents(n, {HKL_MODULE::H.data(), un}, {HKL_MODULE::K.data(), un}, {HKL_MODULE::L.data(), un},
                      {HKL_MODULE::THETA_HKL.data(), un}, SPG, friedel, THETA_HKL_COMPUTED, g);
    const float* f2 = HKL_MODULE::F2.data();
    const float* sig = HKL_MODULE::SIG_F2.data();
    for (const Group& gr : g.groups) {
        F2_MEAN = 0.0f;
        // A group of one has nothing to average and gets no line in the file.
        if (gr.count < 2) continue;
        float mean = 0.0f, v = 0.0f;
        bool zero = false;
        const std::span<const int> mem(g.members.data() + gr.first, static_cast<std::size_t>(gr.count));
        group_mean(mem, {f2, un}, {sig, un}, mean, v, zero);
        // Weights are 1/sigma², so this path needs group_mean to leave its zero flag down;
        // otherwise the mean and variance it returned stand. Values 100 (sigma 1) and 110 (sigma
        // 2) give s = 127.5 and w = 1.25, hence mean 102, variance 0.8 and a written sigma of
        // about 0.89.
        if (!zero) {
            float s = 0.0f, w = 0.0f;
            for (int p : mem) {
                const float sk = sig[p];
                s += f2[p] / (sk * sk);
                w += 1.0f / (sk * sk);
            }
            mean = s / w;
            v = 1.0f / w;
        }
        F2_MEAN = mean;
        const std::size_t o = static_cast<std::size_t>(gr.opener);
        if (file_ok)
            file_ok = write_merged_line(HKL_MODULE::H.data()[o], HKL_MODULE::K.data()[o], HKL_MODULE::L.data()[o], mean,
                                        std::sqrt(v));
    }
    // The unit is closed on both paths, but a good close cannot make up for an earlier failed
    // write.
    if (file_ok) file_ok = close_merged_file();
    else close_merged_file();
    if (!file_ok) {
        report_unwritable(MERGED_HKL_FILE);
    } else {
        IO_MODULE::WRITE_INFO("  >>> merged HKL file: " + base::trim(MERGED_HKL_FILE));
    }
    IO_MODULE::WRITE_INFO("    . Number of valid independent reflections            : " +
                          base::fmt_I(static_cast<long long>(g.groups.size()), 8));
}
