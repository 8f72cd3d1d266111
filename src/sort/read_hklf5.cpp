// The HKLF 5 reader of twinned data (single and overlapping reflections per twin component,
// the report and the split files) and its redundancy analysis.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FormatRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "src/sort/read_shared.h"

namespace {

constexpr int INPUT_UNIT = 12;
constexpr int NOR_UNIT = 31;
constexpr int DOMAIN_1_UNIT = 32;
constexpr int COMPONENT_UNIT_BASE = 800;  // component c is written on unit 800 + c
// Components 1 to 99: the report prints the component number in 2 columns.
constexpr int MAX_COMPONENT = 99;
// The floor of sigma in every F2/sigma, the one the per-reflection checks apply.
constexpr float SIGMA_FLOOR = 0.01f;

struct Hklf5Line {
    int h = 0, k = 0, l = 0, m = 0;
    float f2 = 0.0f, sig = 0.0f;
};

float ratio(float f2, float sig) { return f2 / std::max(sig, SIGMA_FLOOR); }

// Decodes one line with the SHELX HKLF layout (columns after 32 ignored); false when its
// fields are not numbers or its component lies beyond the ones handled: such a line is passed
// over by the reader and the analysis alike.
bool decode(std::string_view text, Hklf5Line& r) {
    using REFLECTION_READER::quick_int_field, REFLECTION_READER::quick_real_field;
    if (quick_int_field(text, 0, 4, r.h) && quick_int_field(text, 4, 4, r.k) && quick_int_field(text, 8, 4, r.l) &&
        quick_real_field(text, 12, 8, 2, r.f2) && quick_real_field(text, 20, 8, 2, r.sig) &&
        quick_int_field(text, 28, 4, r.m)) {
        GLOBAL_VARIABLES::IER = 0;
        return std::abs(r.m) <= MAX_COMPONENT;
    }
    static const base::FormatLayout* layout = [] {
        int status = 0;
        return base::compile_layout("(3I4,2F8.2,I4)", status);
    }();
    base::FormattedReader fr(*layout, text);
    fr.read(r.h);
    fr.read(r.k);
    fr.read(r.l);
    fr.read(r.f2);
    fr.read(r.sig);
    GLOBAL_VARIABLES::IER = fr.read(r.m);
    return GLOBAL_VARIABLES::IER == 0 && std::abs(r.m) <= MAX_COMPONENT;
}

// h, k, l in 4 columns, F2 and sigma in F8.2, m in 4 columns.
void append_line(std::string& out, const Hklf5Line& r) {
    base::append_I(out, r.h, 4);
    base::append_I(out, r.k, 4);
    base::append_I(out, r.l, 4);
    base::append_F_whole(out, r.f2, 8, 2);
    base::append_F_whole(out, r.sig, 8, 2);
    base::append_I(out, r.m, 4);
}

void write_reflection(int unit, const Hklf5Line& r) {
    std::string line;
    append_line(line, r);
    base::write_line(unit, line);
}

void write_message() { IO_MODULE::WRITE_INFO(base::trim(GLOBAL_VARIABLES::MESSAGE_TEXT)); }

void value_line(std::string_view label, long long v, int w) {
    std::string& m = GLOBAL_VARIABLES::MESSAGE_TEXT;
    m = label;
    base::append_I(m, v, w);
    write_message();
}

void real_line(std::string_view label, float v, int w) {
    std::string& m = GLOBAL_VARIABLES::MESSAGE_TEXT;
    m = label;
    base::append_F(m, v, w, 2);
    write_message();
}

// The redundancy analysis of the counted lines, in file order.
void analyse_lines(const std::vector<Hklf5Line>& lines);

struct PerComponent {
    int nr = 0;
    float f2 = 0.0f, sig = 0.0f, f2_sig = 0.0f;
    std::string file;
    bool open = false;
    bool written = false;  // complete under its name
};

// A split file is written whole: until it is complete, an earlier file of its name stays.
bool open_split_file(int unit, const std::string& name) {
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(name)) return false;
    const int status = base::open_unit(unit, name, base::OpenMode::Whole);
    if (status != 0) IO_MODULE::WRITE_FILE_ERROR(name, status);
    return status == 0;
}

// Ends a split file that was opened: one that got no reflection is removed, an earlier file of
// its name with it, as a file replaced by nothing; any other takes its name once complete.
// True when it did.
bool end_split_file(int unit, const std::string& name, bool empty) {
    if (!empty) return IO_MODULE::CLOSE_OUTPUT_FILE(unit, name);
    base::discard_unit(unit);
    std::error_code ec;
    std::filesystem::remove(name, ec);
    return false;
}

}  // namespace

void READ_HKLF5_FILE() {
    using namespace GLOBAL_VARIABLES;
    float F2_MIN = 99999.0f, F2_MAX = -99999.0f;
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(HKL_FILE, exists, "out");
    if (!exists) {
        HKL_FILE.clear();
        return;
    }
    const std::string file = base::trim(HKL_FILE);
    IO_MODULE::WRITE_INFO(" ");
    IO_MODULE::WRITE_INFO("  >> HKLF5 file name: " + file);
    IO_MODULE::WRITE_INFO(" ");

    // The output names: the name split at the first "." of its last path component; a name
    // without one keeps it whole, with the extension ".hkl".
    const std::size_t slash = file.rfind('/');
    const std::size_t dot = file.find('.', slash == std::string::npos ? 0 : slash + 1);
    const std::string base_name = dot == std::string::npos ? file : file.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string(".hkl") : file.substr(dot);
    const std::string NOR_FILE = base_name + "_NOR" + extension;
    const std::string DOMAIN_1_FILE = base_name + "_1" + extension;
    const bool input_open = base::open_unit(INPUT_UNIT, file, base::OpenMode::Old) == 0;
    // Nothing is written from a file that cannot be read.
    const bool nor_open = input_open && HKLF5_NOR && open_split_file(NOR_UNIT, NOR_FILE);
    const bool domain_1_open = input_open && HKLF5_ONLY_1 && open_split_file(DOMAIN_1_UNIT, DOMAIN_1_FILE);
    NB_DOMAINS = 1;
    int NR_TOTAL = 0, NR_EFF = 0, NR_EFF_2 = 0, NR_COMMON = 0, N_NOR = 0, N_CL = 0, NR_1 = 0;
    std::vector<PerComponent> comp(MAX_COMPONENT + 1);
    int H_MIN = 999, K_MIN = 999, L_MIN = 999, H_MAX = -999, K_MAX = -999, L_MAX = -999;
    // The sums over the first line of every group read, and their number: a line that only goes
    // to the domain-1 file, or a cluster the file leaves unclosed, is in the sums and must be in
    // the count that turns them into means (the effective count leaves such lines out).
    float F2_MEAN = 0.0f, SIG_MEAN = 0.0f, F2_SIG_MEAN = 0.0f;
    int NR_SUMMED = 0;
    float F2_COMMON = 0.0f, SIG_COMMON = 0.0f, F2_SIG_COMMON = 0.0f;
    // The lines of the current cluster; it grows as the cluster needs.
    std::vector<Hklf5Line> cluster;
    // With the analysis, the counted lines are kept for it, so that the file is decoded once.
    std::vector<Hklf5Line> counted;
    std::string_view text;
    Hklf5Line r;

    // The next line that decodes: 0, or the read status (end of the file, an error). The
    // lines passed over are counted, to be said.
    int skipped = 0;
    const auto next = [&]() {
        for (;;) {
            const int s = base::read_line_view(INPUT_UNIT, text);
            if (s != 0) return s;
            if (decode(text, r)) return 0;
            ++skipped;
        }
    };
    const auto is_terminator = [&]() { return r.h == 0 && r.k == 0 && r.l == 0; };
    const auto list_cluster = [&]() {
        std::string& m = MESSAGE_TEXT;
        for (std::size_t i = 0; i < cluster.size(); ++i) {
            if (i == 0) {
                m = "        cluster #";
                base::append_I(m, N_CL, 4);
                m += "     ";
            } else {
                m = base::blanks(26);
            }
            const Hklf5Line& c = cluster[i];
            base::append_I(m, c.h, 4);
            base::append_I(m, c.k, 4);
            base::append_I(m, c.l, 4);
            base::append_I(m, c.m, 4);
            base::append_F(m, c.f2, 8, 2);
            base::append_F(m, c.sig, 8, 2);
            write_message();
        }
        IO_MODULE::WRITE_INFO("");
    };

    bool reading = input_open;
    if (!input_open) OK = false;
    while (reading) {
        cluster.clear();
        if (next() != 0) {
            OK = false;
            break;
        }
        if (is_terminator()) break;
        ++NR_TOTAL;
        if (HKLF5_ANA) counted.push_back(r);
        H_MIN = std::min(H_MIN, r.h);
        K_MIN = std::min(K_MIN, r.k);
        L_MIN = std::min(L_MIN, r.l);
        H_MAX = std::max(H_MAX, r.h);
        K_MAX = std::max(K_MAX, r.k);
        L_MAX = std::max(L_MAX, r.l);
        if (r.f2 > F2_MAX) F2_MAX = r.f2;
        if (r.f2 < F2_MIN) F2_MIN = r.f2;
        F2_MEAN += r.f2;
        F2_SIG_MEAN += ratio(r.f2, r.sig);
        SIG_MEAN += r.sig;
        ++NR_SUMMED;
        if (std::abs(r.m) > NB_DOMAINS) NB_DOMAINS = std::abs(r.m);
        if (HKLF5_ONLY_1 && r.m == 1) {
            ++NR_1;
            write_reflection(DOMAIN_1_UNIT, r);
            continue;
        }
        if (r.m > 0) {
            PerComponent& c = comp[static_cast<std::size_t>(r.m)];
            ++c.nr;
            ++NR_EFF;
            ++N_NOR;
            if (ratio(r.f2, r.sig) > 2.0f) ++NR_EFF_2;
            c.f2 += r.f2;
            c.sig += r.sig;
            c.f2_sig += ratio(r.f2, r.sig);
            if (HKLF5_NOR) {
                write_reflection(NOR_UNIT, r);
                if (c.nr == 1) {
                    c.file = base_name + "_NOR_t" + std::to_string(r.m) + ".hkl";
                    c.open = open_split_file(COMPONENT_UNIT_BASE + r.m, c.file);
                }
                write_reflection(COMPONENT_UNIT_BASE + r.m, r);
            }
            continue;
        }
        cluster.push_back(r);
        for (;;) {
            if (next() != 0) {
                OK = false;  // the unfinished cluster is dropped
                reading = false;
                break;
            }
            // A terminator ends the reading wherever it stands.
            if (is_terminator()) {
                reading = false;
                break;
            }
            ++NR_TOTAL;
            if (HKLF5_ANA) counted.push_back(r);
            cluster.push_back(r);
            if (r.m <= 0) continue;
            ++NR_COMMON;
            ++NR_EFF;
            F2_COMMON += r.f2;
            SIG_COMMON += r.sig;
            F2_SIG_COMMON += ratio(r.f2, r.sig);
            if (HKLF5_ONLY_1 && r.m == 1) {
                ++NR_1;
                write_reflection(DOMAIN_1_UNIT, r);
            }
            if (cluster.size() > 2) {
                ++N_CL;
                if (HKLF5_OUT) list_cluster();
            }
            break;
        }
    }
    base::close_unit(INPUT_UNIT);
    const bool nor_written = nor_open && end_split_file(NOR_UNIT, NOR_FILE, N_NOR == 0);
    for (int i = 1; i <= MAX_COMPONENT; ++i) {
        PerComponent& c = comp[static_cast<std::size_t>(i)];
        if (c.open) c.written = end_split_file(COMPONENT_UNIT_BASE + i, c.file, false);
    }
    const bool domain_1_written = domain_1_open && end_split_file(DOMAIN_1_UNIT, DOMAIN_1_FILE, NR_1 == 0);

    if (skipped > 0)
        IO_MODULE::REMARK_FRAMED("  !! " + std::to_string(skipped) + " line(s) of " + file +
                                     " could not be read and were skipped !!");
    // A file that gave no reflection has no statistics to show.
    if (NR_TOTAL == 0) {
        OK = false;
        IO_MODULE::REFUSE_FRAMED("  !! No reflection could be read in " + file + " !!");
        return;
    }
    value_line("   . Total number of reflections                         = ", NR_TOTAL, 6);
    value_line("   . Effective number of observed reflections            = ", NR_EFF, 6);
    value_line("   . Effective number of observed reflections (I/s > 2.) = ", NR_EFF_2, 6);
    value_line("   . Number of overlapping reflections                   = ", NR_COMMON, 6);
    value_line("   . Number of non-overlapping reflections               = ", N_NOR, 6);
    value_line("   . Number of domains                                   = ", NB_DOMAINS, 6);
    std::string& m = MESSAGE_TEXT;
    for (int i = 1; i <= NB_DOMAINS; ++i) {
        m = "   . Number of individual reflections in domain ";
        base::append_I(m, i, 2);
        m += "       = ";
        base::append_I(m, comp[static_cast<std::size_t>(i)].nr, 6);
        write_message();
    }
    if (NB_DOMAINS > 2) value_line("   . Number of clusters of reflections (> 2 domains) = ", N_CL, 6);
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   . Statistics for all reflections:");
    IO_MODULE::WRITE_INFO("     . hkl range:");
    const auto range = [&](int lo, const char* text_between, int hi) {
        m = base::blanks(8);
        base::append_I(m, lo, 4);
        m += text_between;
        base::append_I(m, hi, 4);
        write_message();
    };
    range(H_MIN, " <= h <= ", H_MAX);
    range(K_MIN, " <= k <= ", K_MAX);
    range(L_MIN, " <= l <= ", L_MAX);
    IO_MODULE::WRITE_INFO("");
    if (NR_SUMMED != 0) {
        const float n = static_cast<float>(NR_SUMMED);
        real_line("     . <F2>       = ", F2_MEAN / n, 8);
        real_line("     . <F2/sig>   = ", F2_SIG_MEAN / n, 8);
        real_line("     . <F2>/<sig> = ", ratio(F2_MEAN, SIG_MEAN), 8);
    }
    real_line("     . Max. of intensity: ", F2_MAX, 15);
    real_line("     . Min. of intensity: ", F2_MIN, 15);
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   . Statistics for non-overlapping reflections:");
    for (int i = 1; i <= NB_DOMAINS; ++i) {
        const PerComponent& c = comp[static_cast<std::size_t>(i)];
        IO_MODULE::WRITE_INFO("");
        value_line("     . Twin component: ", i, 2);
        value_line("        . Number of individual reflections  = ", c.nr, 6);
        if (c.nr != 0) {
            const float n = static_cast<float>(c.nr);
            real_line("        . <F2>       = ", c.f2 / n, 8);
            real_line("        . <F2/sig>   = ", c.f2_sig / n, 8);
            real_line("        . <F2>/<sig> = ", ratio(c.f2, c.sig), 8);
        }
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   . Statistics for overlapping reflections:");
    value_line("        . Number of overlapping reflections = ", NR_COMMON, 6);
    if (NR_COMMON != 0) {
        const float n = static_cast<float>(NR_COMMON);
        real_line("        . <F2>        = ", F2_COMMON / n, 8);
        real_line("        . <F2/sig>    = ", F2_SIG_COMMON / n, 8);
        real_line("        . <F2>/<sig>  = ", ratio(F2_COMMON, SIG_COMMON), 8);
    }
    // The analysis works on the lines counted here; N_REF keeps counting the reflections held.
    if (HKLF5_ANA) analyse_lines(counted);
    if (nor_written) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  " + NOR_FILE + " file has been created: it contains only non-overlapping reflections.");
        value_line("   . Number of individual reflections              = ", N_NOR, 6);
        for (int i = 1; i <= NB_DOMAINS; ++i) {
            const PerComponent& c = comp[static_cast<std::size_t>(i)];
            if (!c.written) continue;
            const std::string number = std::to_string(i);
            IO_MODULE::WRITE_INFO("  " + c.file +
                                  " file has been created: it contains only non-overlapping reflections for domain " + number);
            value_line("   . Number of individual reflections for domain " + number + " = ", c.nr, 6);
        }
        IO_MODULE::WRITE_INFO("");
    }
    if (domain_1_written) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  " + DOMAIN_1_FILE + " file has been created: it contains only reflections of domain #1");
        IO_MODULE::WRITE_INFO("  (single and overlapped reflections)");
        value_line("   . Number of reflections of domain #1              = ", NR_1, 6);
    }
}

// Reads the first nr_lines lines of the file that decode, then analyses them.
void ANALYSE_HKLF5_2(int nr_lines) {
    using namespace GLOBAL_VARIABLES;
    const std::size_t n = static_cast<std::size_t>(std::max(nr_lines, 0));
    std::vector<Hklf5Line> lines;
    try {
        lines.reserve(n);
    } catch (const std::bad_alloc&) {
        WRITE_ALLOC_ERROR("rline");
    }
    if (n > 0 && base::open_unit(INPUT_UNIT, base::trim(HKL_FILE), base::OpenMode::Old) == 0) {
        std::string_view text;
        Hklf5Line r;
        while (lines.size() < n) {
            if (base::read_line_view(INPUT_UNIT, text) != 0) {
                OK = false;
                break;
            }
            if (decode(text, r)) lines.push_back(r);
        }
        base::close_unit(INPUT_UNIT);
    } else if (n > 0) {
        OK = false;
    }
    analyse_lines(lines);
}

namespace {

// The lines' keys (h, k, l, |m|) with one value each, in an open-addressing table that
// doubles when half full: a file holds far fewer distinct keys than lines.
class KeyTable {
public:
    KeyTable() { resize(1024); }
    // The value of the key, inserted with `fresh` when new; inserted tells which.
    int& find_or_insert(std::uint64_t key, int fresh, bool& inserted) {
        if (2 * (used_ + 1) > keys_.size()) grow();
        std::size_t i = slot(key);
        while (keys_[i] != kEmpty && keys_[i] != key) i = (i + 1) & mask_;
        inserted = keys_[i] == kEmpty;
        if (inserted) {
            keys_[i] = key;
            values_[i] = fresh;
            ++used_;
        }
        return values_[i];
    }
    template <class F>
    void for_each_value(F f) const {
        for (std::size_t i = 0; i < keys_.size(); ++i)
            if (keys_[i] != kEmpty) f(values_[i]);
    }

private:
    // No key is all ones: |m| is at most 99.
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
    std::size_t slot(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift_) & mask_;
    }
    void resize(std::size_t n) {
        keys_.assign(n, kEmpty);
        values_.assign(n, 0);
        mask_ = n - 1;
        shift_ = 64 - std::countr_zero(n);
    }
    void grow() {
        std::vector<std::uint64_t> keys = std::move(keys_);
        std::vector<int> values = std::move(values_);
        resize(2 * keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == kEmpty) continue;
            std::size_t j = slot(keys[i]);
            while (keys_[j] != kEmpty) j = (j + 1) & mask_;
            keys_[j] = keys[i];
            values_[j] = values[i];
        }
    }
    std::vector<std::uint64_t> keys_;
    std::vector<int> values_;
    std::size_t mask_ = 0;
    int shift_ = 0;
    std::size_t used_ = 0;
};

// Repeats are found by grouping the lines on (h, k, l, |m|) in one pass: the output is that
// of comparing every line with every later one, in the same order.
void analyse_lines(const std::vector<Hklf5Line>& lines) {
    using namespace GLOBAL_VARIABLES;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   ... Analysis of hklf5 file ... (can be very slow)");
    IO_MODULE::WRITE_INFO("");
    const auto key = [](const Hklf5Line& r) {
        // The I4 fields hold -999 to 9999 and |m| at most 99: 16 bits each.
        return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(r.h)) << 48) |
               (static_cast<std::uint64_t>(static_cast<std::uint16_t>(r.k)) << 32) |
               (static_cast<std::uint64_t>(static_cast<std::uint16_t>(r.l)) << 16) |
               static_cast<std::uint64_t>(std::abs(r.m));
    };
    std::vector<int> next_same;  // the next line of the same (h, k, l, |m|), or -1
    std::vector<bool> first_of_group;
    KeyTable table;
    long long NR = 0;
    if (!HKLF5_ANA_OUT) {
        // Lines a, b, c, d, ... of one group: a finds b, c finds d, ...: k lines give k / 2.
        for (const Hklf5Line& r : lines) {
            bool inserted = false;
            int& count = table.find_or_insert(key(r), 0, inserted);
            ++count;
        }
        table.for_each_value([&](int count) { NR += count / 2; });
    } else {
        try {
            next_same.assign(lines.size(), -1);
            first_of_group.assign(lines.size(), false);
        } catch (const std::bad_alloc&) {
            WRITE_ALLOC_ERROR("itreat");
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            bool inserted = false;
            int& last = table.find_or_insert(key(lines[i]), static_cast<int>(i), inserted);
            if (inserted) {
                first_of_group[i] = true;
            } else {
                next_same[static_cast<std::size_t>(last)] = static_cast<int>(i);
                last = static_cast<int>(i);
            }
        }
    }
    std::string& m = MESSAGE_TEXT;
    for (std::size_t i = 0; i < first_of_group.size(); ++i) {
        if (!first_of_group[i]) continue;
        const Hklf5Line& r1 = lines[i];
        for (int j = next_same[i]; j >= 0; j = next_same[static_cast<std::size_t>(j)]) {
            ++NR;
            const Hklf5Line& r2 = lines[static_cast<std::size_t>(j)];
            const Hklf5Line& rp = lines[static_cast<std::size_t>(j - 1)];
            m.clear();
            base::append_I(m, NR, 8);
            m += ".     ";
            append_line(m, r1);
            if (r1.m < 0) m += "   ***";
            write_message();
            m = base::blanks(14);
            append_line(m, r2);
            if (r2.m < 0 || rp.m < 0) m += "   ***";
            write_message();
            IO_MODULE::WRITE_INFO("");
        }
    }
    if (NR == 0) {
        IO_MODULE::WRITE_INFO("      >>> HKLF5 file seems to be correct (no redondant reflections in the merged file).");
    } else {
        if (HKLF5_ANA_OUT) {
            IO_MODULE::WRITE_INFO("     *** common reflections");
            IO_MODULE::WRITE_INFO("");
        }
        IO_MODULE::WRITE_INFO("      >>> " + std::to_string(NR) +
                              " reflections are appearing several times. Has HKLF5 file really been merged ?");
    }
    IO_MODULE::WRITE_INFO("");
}

}  // namespace
