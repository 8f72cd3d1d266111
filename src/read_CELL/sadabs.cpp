// The SADABS or TWINABS absorption-correction listing of a data set, and its summary.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CELL.h"
#include "src/read_CELL/data_set.h"
#include "src/keyword_args.h"
#include "src/write_debug.h"

using namespace GLOBAL_VARIABLES;

namespace {

// One unit number serves both the short search for the ratio line and the full reading, so the
// first must close it before the second opens it.
constexpr int ABS_UNIT = 65;
constexpr std::size_t LINE_LENGTH = 256;
// The remark in run() spells out 50 runs and 10 domains as text, so it has to change together with
// these two limits.
constexpr int MAX_RUNS = 50;
constexpr int MAX_DOMAINS = 10;
constexpr int MAX_ROW_FIELDS = 13;  // after the first five columns of a run-table row

// Run numbers come from file names and table rows and can be 0 or too large, so they are tested
// here before they index a run array, which counts from 1.
bool in_runs(int n) { return n >= 1 && n <= MAX_RUNS; }

// The first number of a text, into the target when it can be read.
template <class T>
bool read_first(std::string_view text, T& target) {
    // The number goes through a local value, so a failed read leaves the target as it was: a
    // default or an earlier reading survives.
    T value{};
    if (base::read_free(text, value) != 0) return false;
    target = value;
    return true;
}

// The text between the end of the first occurrence of a and the first occurrence of b after
// it (to the end when b does not follow).
std::string between(std::string_view line, std::string_view a, std::string_view b) {
    // b is searched only behind a, so a word that also stands earlier in the line does no harm.
    // With "Rint = 0.05 for all 900 observations and", the pair "Rint =" and "for all" gives "
    // 0.05 ". A missing a gives an empty text, and an empty b means up to the end of the line.
    const std::size_t p = line.find(a);
    if (p == std::string_view::npos) return "";
    const std::size_t from = p + a.size();
    const std::size_t q = b.empty() ? std::string_view::npos : line.find(b, from);
    return std::string(line.substr(from, q == std::string_view::npos ? std::string_view::npos : q - from));
}
std::string before(std::string_view line, std::string_view a) {
    // A missing marker gives a length of 0 and so an empty text, not the whole line.
    const std::size_t p = line.find(a);
    return std::string(line.substr(0, p == std::string_view::npos ? 0 : p));
}
std::string after_first(std::string_view line, char c) {
    const std::size_t p = line.find(c);
    return p == std::string_view::npos ? std::string() : std::string(line.substr(p + 1));
}

// Headers are found by exact substring search, so each blank inside these texts counts.
const char* const RUN_TABLE =
    "Run 2theta R(int) Incid. factors Diffr. factors    K      g   I/s(lim) Total I>2sig(I)";
const char* const OLD_RUN_TABLE =
    "Scan 2-theta  R(int)  Incid. factors  Diffr. factors    K     Total I>2sig(I)";
const char* const OUTLIER_TEXT = "unique reflections left after |I-<I>|/su test";

// Reads an ABS listing that the caller has already opened on ABS_UNIT, and leaves closing it to
// the caller. Three passes go over the same unit: the first two rewind it, the third runs to the
// end. Most results land in the global SADABS, SAINT and UNIT_CELL records; the members hold the
// current line, the state of the passes and the twin figures that summary() prints.
class ListingReader {
public:
    // The negative fill marks a fraction that was not read; summary() prints "unknown" for values
    // that are not above zero.
    explicit ListingReader(std::string name) : name_(std::move(name)) { twin_fraction_.fill(-999.0f); }

    // The order matters. pass_program() sets twin_, which chooses the markers of the later passes;
    // pass_input_files() sets run numbers and flags from the file names, which a run table met in
    // pass_values() then replaces. Entries out of bounds are only noted on the way and reported
    // once, before the summary.
    void run() {
        pass_program();
        pass_input_files();
        pass_values();
        if (beyond_bounds_)
            IO_MODULE::REMARK("  !! " + name_ + ": entries beyond 50 runs or 10 twin domains are ignored !!");
        summary();
    }

private:
    // The next line, cut to 256 characters, left-adjusted and blank-padded to 256.
    bool next() {
        // At the end of the file line_ keeps its previous content, so callers must go by the
        // return value.
        if (base::read_line(ABS_UNIT, raw_) != 0) return false;
        if (raw_.size() > LINE_LENGTH) raw_.resize(LINE_LENGTH);
        // raw_ keeps its leading blanks for run_table(), which needs the true columns. The padding
        // of line_ also lets a marker that ends in a blank match at the end of a short line.
        line_ = base::pad(base::adjustl(raw_), LINE_LENGTH);
        return true;
    }
    bool has(std::string_view marker) const { return line_.find(marker) != std::string::npos; }
    // Since line_ is left-adjusted, a marker at the start matches whatever the indentation in the
    // listing.
    bool starts(std::string_view marker) const { return line_.compare(0, marker.size(), marker) == 0; }
    std::string trimmed() const { return base::trim(line_); }
    void rewind() { base::rewind_unit(ABS_UNIT); }

    // Reads the whole listing, as a mention of TWINABS on any line decides the program. The rewind
    // lets the next pass start from the first line again.
    void pass_program() {
        SADABS.TWINABS_OUTPUT = false;
        while (next())
            if (has("TWINABS")) SADABS.TWINABS_OUTPUT = true;
        twin_ = SADABS.TWINABS_OUTPUT;
        rewind();
    }

    // Collects the input files up to the error table, numbering them from 1 in listing order.
    // Files past the fiftieth are noted in beyond_bounds_ and skipped, which keeps k a valid
    // index.
    void pass_input_files() {
        const std::string_view marker = twin_ ? "from file" : "Reading file";
        int k = 0;
        while (next()) {
            if (has(marker)) {
                if (k >= MAX_RUNS) {
                    beyond_bounds_ = true;
                } else {
                    ++k;
                    input_file(k, marker);
                }
            }
            if (starts("Mean and maximum errors")) break;
        }
        nb_input_ = k;
        // A first value, from the number of files; run_table() replaces it with its number of
        // rows.
        SAINT.NB_SCAN_REDUCTION = k;
        // With a 0m input, input_file() has already marked every scan as effective, and there are
        // no single run numbers to settle.
        if (!SAINT.INPUT_0M) {
            for (int i = 1; i <= k; ++i) {
                if (in_runs(SAINT.RUN_NUMOR(i))) SCAN_EFF(SAINT.RUN_NUMOR(i)) = false;
                // For TWINABS the number taken from the file name is lowered by one: 3 clears
                // SCAN_EFF(3), becomes 2 and sets SCAN_EFF(2). A 0 means that no number was found
                // and stays 0. For SADABS the flag is cleared and set again under the same number.
                if (twin_ && SAINT.RUN_NUMOR(i) != 0) {
                    --SAINT.RUN_I(i);
                    --SAINT.RUN_NUMOR(i);
                }
                if (in_runs(SAINT.RUN_NUMOR(i))) SCAN_EFF(SAINT.RUN_NUMOR(i)) = true;
            }
        }
        rewind();
    }

    // Stores the file name and the run number held between the last underscore and the dot:
    // "x_03.raw" gives run 3. Positions from base::index count from 1, and 0 means not found.
    void input_file(int k, std::string_view marker) {
        const std::size_t m = line_.find(marker);
        // The extra 1 skips the character after the marker; the minimum keeps substr from throwing
        // when the marker ends the line.
        SAINT.INPUT_FILE(k) = base::trim(std::string_view(line_).substr(std::min(m + marker.size() + 1, line_.size())));
        // Zeroed before the early returns below, so a name without a readable number leaves 0 and
        // not the number of an earlier listing.
        SAINT.RUN_I(k) = SAINT.RUN_NUMOR(k) = SADABS.RUN_I(k) = SADABS.RUN_NUMOR(k) = 0;
        const int u = base::index(base::trim(line_), "_", true);
        const int d = base::index(line_, ".");
        const std::string t = base::trim(line_);
        // A name with "0m" after the underscore gives no run number, so all scans count as
        // effective and the zeros set above remain.
        if (u > 0 && base::substr(t, u + 1, u + 2) == "0m") {
            SAINT.INPUT_0M = true;
            for (bool& e : SCAN_EFF) e = true;
            return;
        }
        // At least one character must stand between underscore and dot: with u = 5 and d = 6 there
        // is nothing to read.
        if (!(u > 0 && d > 0 && u + 1 < d)) return;
        int n = 0;
        bool ok = base::read_free(base::substr(t, u + 1, d - 1), n) == 0;
        if (!ok) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::REMARK("  !! Problem detecting scan numor from " + SAINT.INPUT_FILE(k) + " file name !!");
            // The second try leaves out the last character before the dot, so that a number
            // followed by one letter can still be read.
            ok = base::read_free(base::substr(t, u + 1, d - 2), n) == 0;
        }
        if (!ok) return;
        SAINT.RUN_I(k) = SAINT.RUN_NUMOR(k) = SADABS.RUN_I(k) = SADABS.RUN_NUMOR(k) = n;
    }

    // tests() may read further lines itself, so the end of the file can be met in either place;
    // both end the loop.
    void pass_values() {
        bool eof = false;
        while (!eof && next()) eof = !tests();
    }

    // The tests of one line, in their order; false when a test met the end of the file.
    bool tests() {
        // The tests do not exclude one another, and one line may satisfy several. A block that
        // calls next() replaces line_, so the tests after it look at the last line that block
        // read. Moving a block therefore changes what the later ones see.
        SADABS_RECORD& s = SADABS;
        const bool hklf4 = s.HKLF4_OUTPUT;
        if (twin_) {
            if (starts("TWINABS")) {
                const int p = base::index(line_, "-", true);
                s.VERSION = base::trim(base::adjustl(base::substr(line_, p + 1, p + 16)));
            }
            SAINT.ABS_VERSION = s.VERSION;
            if (has("twin components present")) {
                // n_component_ bounds the loops over arrays of ten entries, so a count outside 1
                // to 10 is refused and the earlier count stays.
                int n = n_component_;
                if (read_first(before(line_, "twin components present"), n)) {
                    if (n >= 1 && n <= MAX_DOMAINS) n_component_ = n;
                    else beyond_bounds_ = true;
                }
            }
            if (has("data (") && has("unique ) involve domain") && has("only,  mean I/sigma")) domain_line();
        } else if (starts("SADABS-")) {
            const int p = base::index(line_, "-", true);
            // "SADABS-" fills positions 1 to 7, so the version starts at 8 and runs to just before
            // the last dash. In "SADABS-X - text" that dash is at 10 and positions 8 to 9 are
            // taken.
            s.VERSION = base::cut(base::substr(line_, 8, p - 1), 16);
        }
        if (!twin_ && starts("Linear absorption coefficient set to") && has("mm-1"))
            s.MU = between(line_, "Linear absorption coefficient set to", "mm-1");
        // READ_SADABS_FILE() sets the text to "?", so the first point-group line fills it and
        // later ones are passed over.
        if (base::trim(s.POINT_GROUP) == "?") {
            if (twin_ && starts("Equivalent reflections defined according to point group"))
                s.POINT_GROUP = between(line_, "Equivalent reflections defined according to point group", "");
            if (!twin_ && starts("Equivalent reflections defined by point group"))
                s.POINT_GROUP = between(line_, "Equivalent reflections defined by point group",
                                        has("for scaling") ? "for scaling" : "");
        }
        // The values stand on the line after this title: the wavelength first, the maximum 2-theta
        // in degrees eighth.
        if (starts("Approximate wavelength, cell and maximum 2-theta (from cosines etc.):")) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("   ** " + trimmed());
            if (!next()) return false;
            IO_MODULE::WRITE_INFO("      " + trimmed());
            std::array<float, 8> x{};
            base::read_free_array(line_, x.data(), 8);
            // Without a wavelength in the model the listing's own one serves.
            const float wave = WAVELENGTH > 0.0f ? WAVELENGTH : x[0];
            // Bragg's law, d = wavelength / (2 sin(theta)), with theta as half of 2-theta in
            // radians. A wavelength of 0.71 and a 2-theta of 60 give sin(30 degrees) = 0.5 and d =
            // 0.71. An angle of 0 is left out, as its sine would put a zero in the divisor.
            if (x[7] > 0.0f)
                HIGHEST_RESOLUTION = 1.0f / (2.0f * std::sin(x[7] / 2.0f * 3.1415927f / 180.0f) / wave);
        }
        if (starts("Potential fast scans (2-theta < 10 deg.)")) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("   ** " + trimmed());
            // Echoes the block up to and including its "Fast scans:" line. These lines are used up
            // here, so the other tests do not see them, apart from the last.
            while (next()) {
                IO_MODULE::WRITE_INFO("      " + trimmed());
                if (starts("Fast scans:")) break;
            }
            IO_MODULE::WRITE_INFO("");
        }
        if (twin_ && has("Approximate highest resolution =")) read_first(after_first(line_, '='), HIGHEST_RESOLUTION);
        if (twin_ && (has("Cycle   N(1) Rint(1)  N(all) Rint(all) Twin fractions") ||
                      has("Cycle   N(2) Rint(2)  N(all) Rint(all) Twin fractions"))) {
            // The twentieth line after the header is the one used; the 19 before it are skipped. A
            // listing that ends sooner keeps the fractions it had.
            int read = 0;
            while (read < 20 && next()) ++read;
            if (read < 20) return false;
            int cycle = 0, n = 0;
            float rint = 0.0f, n_all = 0.0f, rint_all = 0.0f;
            std::array<float, MAX_DOMAINS> f = twin_fraction_;
            // The five leading columns are read just to get past them to the fractions. Only
            // n_component_ fractions follow, so the line with the number of components must have
            // come earlier. A later cycle table replaces the fractions of an earlier one.
            base::FreeReader r(line_, base::FreeReader::InPlace{});
            r.read(cycle);
            r.read(n);
            r.read(rint);
            r.read(n_all);
            r.read(rint_all);
            for (int i = 0; i < n_component_; ++i) r.read(f[static_cast<std::size_t>(i)]);
            twin_fraction_ = f;
        }
        // The HKLF4 flag chooses the set of statistics: merged counts and Rint values here, or the
        // refinement, rejection and run-table figures in the other branch.
        if (hklf4) {
            // The first line of this kind is kept; the flag shuts out later ones, which would
            // overwrite the counts.
            if (!hklf4_counts_seen_ && has("total and") && has("unique reflections assuming Friedel's law")) {
                hklf4_counts_seen_ = true;
                read_first(before(line_, "total and"), s.HKLF4_NTOT);
                read_first(between(line_, "total and", "unique reflections"), s.HKLF4_NUNIQUE);
            }
            if (has("observations and") && has("Rint =") && has("for all")) {
                // The line "Rint = 0.05 for all 900 observations and" gives RINT_ALL 0.05 and
                // NB_OBS 900. RINT_ALL_READ is set only once a number was really read.
                if (read_first(between(line_, "Rint =", "for all"), s.RINT_ALL)) s.RINT_ALL_READ = true;
                read_first(between(line_, "for all", "observations and"), s.NB_OBS);
            }
            if (has("observations with I > 3sigma(I)") && has("Rint =") && has("for all")) {
                read_first(between(line_, "Rint =", "for all"), s.RINT_3S);
                read_first(between(line_, "for all", "observations with"), s.NB_OBS_3S);
            }
        } else {
            if (has("Scan  2-theta  high res  %[I>3sig(I)]")) {
                // Passes over the rows of this table up to its blank line, so that none of them is
                // taken for another entry.
                while (next())
                    if (base::is_blank(line_)) break;
            }
            if (has("wR2(int) =") && has("(selected reflections only, before parameter refinement)"))
                read_first(between(line_, "wR2(int) =", "(selected reflections only, before parameter refinement)"), s.WR2_INI);
            if (has("wR2(int) =") && has("(selected reflections only, after parameter refinement)"))
                read_first(between(line_, "wR2(int) =", "(selected reflections only, after parameter refinement)"), s.WR2_FINAL);
            // The unique count stands between "total and" and one of two endings: "5000 total and
            // 1200 unique reflections." gives 5000 and 1200. Lines with "plus" are left out.
            if (has("total and") && !has("plus")) {
                const char* unique = has("unique reflections assuming Friedel's law ") ? "unique reflections assuming Friedel's law "
                                     : has("unique reflections.")                       ? "unique reflections."
                                                                                        : nullptr;
                if (unique != nullptr) {
                    read_first(before(line_, "total and"), s.NTOT_INI);
                    read_first(between(line_, "total and", unique), s.NUNIQUE_INI);
                }
            }
            // Needs the initial counts from an earlier line. With 5000 reflections at first and
            // 4900 left, the rejected fraction is 100 / 5000 = 0.02, which summary() prints as
            // 2.00 percent.
            if (has("total and") && has(OUTLIER_TEXT)) {
                read_first(before(line_, "total and"), s.NTOT_LEFT);
                read_first(between(line_, "total and", OUTLIER_TEXT), s.NUNIQUE_LEFT);
                // A fraction needs its initial count.
                if (s.NTOT_INI > 0)
                    s.REJECTED_TOT = static_cast<float>(s.NTOT_INI - s.NTOT_LEFT) / static_cast<float>(s.NTOT_INI);
                if (s.NUNIQUE_INI > 0)
                    s.REJECTED_UNIQUE =
                        static_cast<float>(s.NUNIQUE_INI - s.NUNIQUE_LEFT) / static_cast<float>(s.NUNIQUE_INI);
            }
            if (has(RUN_TABLE)) run_table();
            else if (has(OLD_RUN_TABLE)) old_run_table();
            if (has("Estimated minimum and maximum transmission:")) read_two(after_first(line_, ':'), s.T_MIN, s.T_MAX);
            if (has("Overloads replaced by fast scan measurements"))
                read_first(before(line_, "Overloads replaced by fast scan measurements"), s.NB_REPLACED);
            if (has("Additional spherical absorption correction applied with mu*r ="))
                read_first(after_first(line_, '='), s.MU_R);
        }
        // In HKLF4 mode the line must also name a file ending in 4.hkl, so the count of another
        // output file does not replace it. In the other mode the last such line wins.
        if (hklf4 && (has("_4.hkl") || has("4.hkl")) && has("Corrected reflections written to file"))
            read_first(before(line_, "Corrected reflections written to file"), s.NB_CORRECTED);
        if (!hklf4 && has("Corrected reflections written to file"))
            read_first(before(line_, "Corrected reflections written to file"), s.NB_CORRECTED);
        // HKLF4 output takes the first of these lines, other output the second, so every one must
        // be counted, even when its values are not used.
        if (twin_ && starts("Minimum and maximum apparent transmission:")) {
            ++apparent_seen_;
            if (apparent_seen_ == (hklf4 ? 1 : 2)) {
                s.TRANSMISSION_LINE = trimmed();
                read_two(after_first(line_, ':'), s.T_MIN, s.T_MAX);
            }
        }
        if (twin_ && has("Additional spherical absorption correction applied with mu*r ="))
            read_first(after_first(line_, '='), s.MU_R);
        // Works in both output modes, unlike the similar test in the branch without HKLF4, and
        // also keeps the line as text.
        if (!twin_ && starts("Estimated minimum and maximum transmission:")) {
            s.TRANSMISSION_LINE = trimmed();
            read_two(after_first(line_, ':'), s.T_MIN, s.T_MAX);
        }
        return true;
    }

    static void read_two(std::string_view text, float& a, float& b) {
        // The array starts from the present values, not from zeros, as both entries are copied
        // back whatever was read.
        std::array<float, 2> v = {a, b};
        base::read_free_array(text, v.data(), 2);
        a = v[0];
        b = v[1];
    }

    // Takes the figures of one twin domain. "100 data ( 50 unique ) involve domain 2 only,  mean
    // I/sigma 12.3" stores 100, 50 and 12.3 at index 1. The caller must have found all three
    // markers, as the searches here are not tested for failure.
    void domain_line() {
        int d = 0;
        if (!read_first(between(line_, "unique ) involve domain", "only"), d)) return;
        if (d < 1 || d > MAX_DOMAINS) {
            beyond_bounds_ = true;
            return;
        }
        const auto i = static_cast<std::size_t>(d - 1);
        read_first(before(line_, "data ("), nd_[i]);
        // "data (" has six characters; the seventh step skips the one after the parenthesis.
        const std::size_t p = line_.find("data (") + 7;
        const std::size_t q = line_.find("unique ) involve domain");
        // Both positions are unsigned, so q - p would wrap to a huge length if q came first.
        if (q > p) read_first(std::string_view(line_).substr(p, q - p), ndu_[i]);
        const std::size_t r = line_.find("only,  mean I/sigma") + std::string_view("only,  mean I/sigma").size() + 1;
        if (r < line_.size()) read_first(std::string_view(line_).substr(r), mis_[i]);
    }

    // Reads rows until a blank line, with the header as current line. The table overrides what the
    // file names gave, so the row count and the effective and fast flags are cleared first.
    void run_table() {
        SAINT.NB_SCAN_REDUCTION = 0;
        for (bool& e : SCAN_EFF) e = false;
        for (bool& f : SAINT.FAST_SCAN) f = false;
        int r = 0;
        while (next() && !base::is_blank(line_)) {
            // The row as read: its first five columns hold the run number.
            const std::string row = base::pad(raw_, LINE_LENGTH);
            if (r >= MAX_RUNS) {
                // Continues instead of leaving the loop, so surplus rows are still read up to the
                // blank line and do not reach the other tests.
                beyond_bounds_ = true;
                continue;
            }
            std::string first = base::trim(base::adjustl(row.substr(0, 5)));
            const std::string rest = row.substr(5);
            int nb = 0;
            MACROS_MODULE::GET_NB_COL(rest, nb);
            // str has 14 places and leaves index 0 out of the reading, so more than 13 fields
            // would write past its end.
            if (nb > MAX_ROW_FIELDS) {
                beyond_bounds_ = true;
                continue;
            }
            // The row counts before its run number is read, so one with an unreadable number still
            // adds to NB_SCAN_REDUCTION but sets no run values.
            ++r;
            SAINT.NB_SCAN_REDUCTION = r;
            std::array<std::string, MAX_ROW_FIELDS + 1> str;
            str.fill("0");
            base::read_free_array(rest, str.data() + 1, nb);
            // A trailing f marks a fast scan and must go before the number is read: "12f" becomes
            // run 12 with the fast flag.
            const bool fast = !first.empty() && first.back() == 'f';
            if (fast) first.pop_back();
            int n = 0;
            if (!read_first(first, n)) continue;
            // RUN_I is filled by row, the arrays below by run number. If the first row holds run
            // 4, RUN_I(1) is 4 and RUN_NUMOR(4) is 4.
            SAINT.RUN_I(r) = n;
            if (!in_runs(n)) {
                beyond_bounds_ = true;
                continue;
            }
            SAINT.RUN_NUMOR(n) = n;
            SAINT.FAST_SCAN(n) = fast;
            SCAN_EFF(n) = true;
            read_first(str[1], TWOTHETA(n));
            read_first(str[2], SADABS.RINT_S(n));
            // The two counts are taken from the end of the row, so they do not depend on how many
            // columns precede them: with ten fields they are 9 and 10. At nb = 1 the first of them
            // is the "0" filled in at index 0.
            if (nb >= 1 && read_first(str[static_cast<std::size_t>(nb - 1)], SADABS.NTOT(n)))
                read_first(str[static_cast<std::size_t>(nb)], SADABS.NTOT_2(n));
        }
    }

    // Here values are stored by row, not by run number, and the scan flags and the number of scans
    // stay as the file names set them.
    void old_run_table() {
        int r = 0;
        while (next() && !base::is_blank(line_)) {
            if (r >= MAX_RUNS) {
                beyond_bounds_ = true;
                continue;
            }
            ++r;
            std::array<std::string, 3> str = {"0", "0", "0"};
            base::read_free_array(line_, str.data(), 3);
            read_first(str[0], SADABS.RUN_I(r));
            read_first(str[1], TWOTHETA(r));
            read_first(str[2], SADABS.RINT_S(r));
        }
    }

    // ---- the summary ----------------------------------------------------------------------
    static void put(std::string_view blanks, std::string_view label, const std::string& value = "") {
        // MESSAGE_TEXT is a shared global and keeps the last summary line after the call.
        MESSAGE_TEXT = std::string(blanks) + std::string(label) + value;
        IO_MODULE::WRITE_INFO(base::trim(MESSAGE_TEXT));
    }

    // Prints what the passes gathered, with separate blocks for SADABS and TWINABS. It is not
    // output alone: point_group_step() changes the unit cell texts halfway.
    void summary() {
        const SADABS_RECORD& s = SADABS;
        const char* five = "     ";
        const char* three = "   ";
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(std::string(twin_ ? "  . TWINABS output file: " : "  . SADABS output file: ") + name_);
        // Uses the reader's own file count, because run_table() may have changed NB_SCAN_REDUCTION
        // to a number of rows.
        for (int k = 1; k <= nb_input_; ++k)
            put(five, twin_ ? ". input .mul file                       : " : ". input .raw file                       : ",
                base::trim(SAINT.INPUT_FILE(k)));
        put(five, ". Point group                           : ", base::trim(s.POINT_GROUP));
        if (n_component_ != 1) {
            put(five, ". Number of twin components             : ", base::fmt_I(n_component_, 2));
            for (int i = 1; i <= n_component_; ++i) {
                const auto j = static_cast<std::size_t>(i - 1);
                put(five, ". Involving domain #" + base::fmt_I(i, 1) + " only .....................");
                put(five, "  . Number of data                      : ", base::fmt_I(nd_[j], 6));
                put(five, "  . Number of unique data               : ", base::fmt_I(ndu_[j], 6));
                put(five, "  . mean I/sig                          : ", base::fmt_F(mis_[j], 6, 2));
            }
            for (int i = 1; i <= n_component_; ++i) {
                const float f = twin_fraction_[static_cast<std::size_t>(i - 1)];
                put(five, ". Twin fraction of component #" + base::fmt_I(i, 1) + "         : ",
                    f > 0.0f ? base::fmt_F(f, 8, 4) : std::string("unknown"));
            }
        }
        point_group_step();
        if (!twin_) {
            put(five, ". Initial reflections : ");
            put(five, "  . Total                               : ", base::fmt_I(s.NTOT_INI, 8));
            put(five, "  . Unique                              : ", base::fmt_I(s.NUNIQUE_INI, 8));
            if (s.WR2_INI > 0.0f) {
                put(five, ". wR2(int) parameter refinement : ");
                put(five, "  . initial                             : ", base::fmt_F(s.WR2_INI, 8, 4));
                put(five, "  . final                               : ", base::fmt_F(s.WR2_FINAL, 8, 4));
            }
            // A fraction never computed (no initial count) is unknown, not a percentage.
            const SADABS_RECORD defaults;
            put(five, ". Reflections after outlier rejection   : ");
            put(five, "  . Total                               : ", base::fmt_I(s.NTOT_LEFT, 8));
            put(five, "  . Percent rejected (%)                : ",
                s.REJECTED_TOT == defaults.REJECTED_TOT ? std::string("?") : base::fmt_F(100.0f * s.REJECTED_TOT, 8, 2));
            put(five, "  . Unique                              : ", base::fmt_I(s.NUNIQUE_LEFT, 8));
            put(five, "  . Percent rejected (%)                : ",
                s.REJECTED_UNIQUE == defaults.REJECTED_UNIQUE ? std::string("?")
                                                              : base::fmt_F(100.0f * s.REJECTED_UNIQUE, 8, 2));
            put(five, ". HKL transmission data : ");
            put(five, "  . Number of corrected reflections     : ",
                s.NB_CORRECTED != 0 ? base::fmt_I(s.NB_CORRECTED, 8) : std::string("?"));
            // A zero count is printed only for the D8V diffractometer, with a question beside it;
            // otherwise the line is dropped.
            if (s.NB_REPLACED != 0)
                put(five, "  . Number of replaced reflections      : ", base::fmt_I(s.NB_REPLACED, 8));
            else if (DIFFRACTOMETER_D8V)
                put(five, "  . Number of replaced reflections      : ",
                    base::fmt_I(s.NB_REPLACED, 8) + "  ... No fast scan measurement ?");
            if (s.T_MIN > 0.0f) put(five, "  . Estimated minimum transmission      : ", base::fmt_F(s.T_MIN, 8, 4));
            if (s.T_MAX > 0.0f) put(five, "  . Estimated maximum transmission      : ", base::fmt_F(s.T_MAX, 8, 4));
            // A ratio of two unknown transmissions would read as no absorption at all.
            put(five, "  . Ratio of Min/Max transmission       : ",
                s.T_MIN > 0.0f && s.T_MAX > 0.0f ? base::fmt_F(s.T_MIN / s.T_MAX, 8, 4) : std::string("?"));
        } else {
            if (s.HKLF4_OUTPUT) {
                put(five, ". Initial reflections : ");
                put(five, "  . Total                               : ", base::fmt_I(s.HKLF4_NTOT, 8));
                put(five, "  . Unique                              : ", base::fmt_I(s.HKLF4_NUNIQUE, 8));
                put(three, "  . Number of observations                : ", base::fmt_I(s.NB_OBS, 8));
                put(three, "  . Number of observations (> 3s)         : ", base::fmt_I(s.NB_OBS_3S, 8));
                put(three, "  . Rint                                  : ", base::fmt_F(s.RINT_ALL, 8, 4));
                put(three, "  . Rint (for I_obs > 3s)                 : ", base::fmt_F(s.RINT_3S, 8, 4));
                put(three, "  . HKLF4 file : ");
            } else {
                put(three, "  . HKLF5 file : ");
            }
            put(five, "  . Number of corrected reflections     : ", base::fmt_I(s.NB_CORRECTED, 8));
            // Zero is printed as a value here, while the SADABS block asks for more than zero; "?"
            // stands for a negative number.
            put(five, "  . Minimum apparent transmission       : ",
                s.T_MIN >= 0.0f ? base::fmt_F(s.T_MIN, 8, 4) : std::string("?"));
            put(five, "  . Maximum apparent transmission       : ",
                s.T_MAX >= 0.0f ? base::fmt_F(s.T_MAX, 8, 4) : std::string("?"));
        }
        if (s.MU_R > 0.0f) {
            put(five, "  . Additionnal spherical absorption correction");
            put(five, "    with mu*R of equivalent sphere      : ", base::fmt_F(s.MU_R, 8, 4));
        }
    }

    // The merging point group gives the crystal system and the space-group text on the lattice
    // of the P4P file; without a point-group line, or without a lattice, the texts of the P4P
    // file stay.
    void point_group_step() {
        SADABS_RECORD& s = SADABS;
        // "?" is the reset text from READ_SADABS_FILE(), so it means that no point-group line was
        // found.
        if (base::strip(s.POINT_GROUP) == "?") return;
        s.POINT_GROUP = base::trim(base::adjustl(s.POINT_GROUP));
        const std::string& pg = s.POINT_GROUP;
        const std::string lattice = UNIT_CELL.HM_SYMBOL.substr(0, 1);
        // Without a lattice (a P4P file without BRAVAIS) the point group names no space group:
        // the texts stay unknown rather than another group's.
        if (lattice.empty() || lattice.find_first_of("PABCFIRH") != 0) return;
        // These are compared as prefixes, so text after the group does no harm. All four give the
        // same symbol, for example "R 3" on an R lattice, and return before GET_SPG is called.
        for (std::string_view trigonal : {"3(H)", "-3(H)", "-31m", "-3m1"}) {
            if (pg.compare(0, trigonal.size(), trigonal) == 0) {
                UNIT_CELL.BRAVAIS_SYSTEM = "trigonal";
                UNIT_CELL.HM_SYMBOL = lattice + " 3";
                return;
            }
        }
        // The joined text, "Pmmm" for lattice P and group mmm, has to be in HM_SYMBOL before the
        // call; afterwards it gives way to the content of SPACE_GROUP_SYMBOL.
        UNIT_CELL.HM_SYMBOL = lattice + pg;
        KEYWORD_ARGS::GET_SPG(UNIT_CELL.BRAVAIS_SYSTEM);
        UNIT_CELL.HM_SYMBOL = SPACE_GROUP_SYMBOL;
    }

    std::string name_;
    std::string raw_, line_;
    bool twin_ = false;
    // Set by several passes when a file, run or domain falls outside the arrays; run() turns it
    // into a single remark.
    bool beyond_bounds_ = false;
    bool hklf4_counts_seen_ = false;
    int apparent_seen_ = 0;
    int nb_input_ = 0;
    // Stays 1 unless a TWINABS line gives a count, and summary() then leaves out the twin block.
    int n_component_ = 1;
    std::array<float, MAX_DOMAINS> twin_fraction_{};
    std::array<int, MAX_DOMAINS> nd_{}, ndu_{};
    std::array<float, MAX_DOMAINS> mis_{};
};

}  // namespace

// Finds the listing, either under the name already set or beside the P4P file, and hands it to
// ListingReader. Without a file that opens, it returns with the "?" texts below in place.
void READ_SADABS_FILE() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ_SADABS_FILE");
    SADABS.RATIO_LINE = "?";
    SADABS.RINT_ALL_READ = false;
    SADABS.TRANSMISSION_LINE = "?";
    SADABS.MU = "?";
    // The reader relies on this reset: it takes a point group only while the text is "?".
    SADABS.POINT_GROUP = "?";
    bool exists = false;
    std::string name = base::trim(FILENAME_IN.ABS);
    MACROS_MODULE::TEST_FILE_EXIST(name, exists, "no_out");
    if (exists) {
        if (base::open_unit(ABS_UNIT, name, base::OpenMode::Old) == 0) {
            std::string line;
            // Looks for the ratio line alone and stops at the first one. The unit is closed
            // afterwards, so the full reading below opens the file again from its start.
            while (base::read_line(ABS_UNIT, line) == 0) {
                const std::string left = base::adjustl(line.substr(0, std::min<std::size_t>(line.size(), LINE_LENGTH)));
                if (left.rfind("Ratio of minimum to maximum apparent transmission:", 0) == 0) {
                    SADABS.RATIO_LINE = base::trim(left);
                    break;
                }
            }
            base::close_unit(ABS_UNIT);
        }
    } else {
        // The listing beside the P4P file, under the data set's name.
        std::string stem;
        READ_CELL::data_set_base(FILENAME_IN.P4P, stem);
        name = stem + ".abs";
        MACROS_MODULE::TEST_FILE_EXIST(name, exists, "no_out");
        if (!exists) {
            name = stem + "_0m.abs";
            MACROS_MODULE::TEST_FILE_EXIST(name, exists, "said");
        }
        // Stored before the test for existence, so the last name tried remains there even when no
        // listing was found.
        FILENAME_IN.ABS = name;
        if (!exists) {
            IO_MODULE::WRITE_INFO("   Warning : Data collection features (number of and type of scans, exposition time, ... ),");
            IO_MODULE::WRITE_INFO("             data integration and data reduction features can not be extracted.");
            MACROS_MODULE::BELL();
            return;
        }
    }
    IO_MODULE::WRITE_INFO("  . ABS file: " + name);
    // A file can exist and still fail to open; that case is refused here, before the reader
    // touches the unit.
    if (base::open_unit(ABS_UNIT, name, base::OpenMode::Old) != 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  !! " + name + " cannot be read !!");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    ListingReader reader(name);
    reader.run();
    base::close_unit(ABS_UNIT);
}
