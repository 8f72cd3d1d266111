// The SAINT integration listings of a data set: one "._ls" file per run, and the merged one.
#include <array>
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
#include "src/write_debug.h"

using namespace GLOBAL_VARIABLES;

namespace {

constexpr int LS_UNIT = 65;
constexpr std::size_t LINE_LENGTH = 256;
constexpr std::size_t SIZE_LENGTH = 12;
constexpr int MAX_RUNS = 50;
// Runs 1 to 3 may be missing; from run 4 on, the first missing listing ends the search.
constexpr int LAST_OPTIONAL_RUN = 3;

// The statistics lines of the merged listing that are echoed and counted.
constexpr std::array<std::string_view, 30> STATISTICS_MARKERS = {
    "Spots with topped/rescanned pixels:",
    "Total topped/rescanned pixels:",
    "Total spots predicted:",
    "Spots with absolute HKL > 511:",
    "Spots outside resolution limit:",
    "Spots outside active detector area:",
    "Outside frame limits:",
    "Spots exceeding frame queue size:",
    "Collisions(same XY, adjacent frame):",
    "Spots exceeding dynamic range:",
    "Spots with too many spot components:",
    "Spots with large Lorentz factor:",
    "Spots with too much missing I:",
    "Spots with too few BG pixels:",
    "Spots below I/sigma threshold:",
    "Spots left in Write-Behind Cache:",
    "Spots with unwanted components:",
    "Total unwanted components:",
    "Good spots written:",
    "Total spot components written:",
    "Twin overlaps integrated:",
    "Partial, strong, full overlaps:",
    "Full overlaps collapsed to singlet:",
    "Singlets (used in stats below):",
    "Twin overlaps written:",
    "Average Intensity:",
    "Average I/sigma:",
    "% over \"strong\" threshold:",
    "% less than 2 sigma:",
    "% which spanned more than 1 frame:",
};
// The spot-shape filtering lines, echoed only.
constexpr std::array<std::string_view, 8> FILTERING_MARKERS = {
    "Number of spots read:",
    "LS-fit intensities scaled:",
    "Full overlaps included in above:",
    "Rejected due to poor spot shape:",
    "rejected due to poor spot shape:",
    "Unwritable (I, sigma too large):",
    "unwritable (I, sigma too large):",
    "Number written:",
};

// The listing of run n: base_01._ls ... base_09._ls, then base_10._ls and on.
std::string run_listing(const std::string& stem, int n) {
    return stem + (n < 10 ? "_0" + base::fmt_I(n, 1) : "_" + base::fmt_I(n, 2)) + "._ls";
}

bool exists(const std::string& name) {
    bool found = false;
    MACROS_MODULE::TEST_FILE_EXIST(name, found, "no_out");
    return found;
}

// Opens a listing on its unit; a file that exists but cannot be opened is reported.
bool open_listing(const std::string& name) {
    if (base::open_unit(LS_UNIT, name, base::OpenMode::Old) == 0) return true;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE("  !! " + name + " cannot be read !!");
    IO_MODULE::WRITE_INFO("");
    return false;
}

// The lines of the open listing, each as a 256-character, blank-padded field.
class Lines {
public:
    Lines() { line_.reserve(LINE_LENGTH); }

    // The next line, left-adjusted; false at the end of the file or on a read error.
    bool next() { return read(true); }
    // The next line as it stands (its leading blanks kept).
    bool next_as_read() { return read(false); }

    const std::string& line() const { return line_; }
    bool has(std::string_view marker) const { return line_.find(marker) != std::string::npos; }
    bool starts(std::string_view marker) const { return line_.compare(0, marker.size(), marker) == 0; }
    std::string trimmed() const { return base::trim(line_); }

private:
    bool read(bool left_adjusted) {
        std::string_view raw;
        IER = base::read_line_view(LS_UNIT, raw);
        if (IER != 0) return false;
        if (raw.size() > LINE_LENGTH) raw = raw.substr(0, LINE_LENGTH);
        if (left_adjusted) {
            const std::size_t first = raw.find_first_not_of(' ');
            raw.remove_prefix(first == std::string_view::npos ? raw.size() : first);
        }
        line_.assign(raw);
        line_.resize(LINE_LENGTH, ' ');
        return true;
    }

    std::string line_;
};

// Entries x = 1, 2, 3 of run n in the 150-entry spot-size tables.
std::string& size_entry(MATH_MODULE::OneBased<std::string, 150>& table, int n, int x) {
    return table(3 * (n - 1) + x);
}

// The three words after a spot-size marker into entries 1 to 3 of the run; words not on the
// line leave their entries as they were.
void read_sizes(const Lines& lines, std::string_view marker, MATH_MODULE::OneBased<std::string, 150>& table, int n) {
    std::array<std::string, 3> words;
    for (int x = 1; x <= 3; ++x) words[static_cast<std::size_t>(x - 1)] = size_entry(table, n, x);
    IER = base::read_free_array(std::string_view(lines.line()).substr(marker.size()), words.data(), 3);
    for (int x = 1; x <= 3; ++x) size_entry(table, n, x) = base::cut(words[static_cast<std::size_t>(x - 1)], SIZE_LENGTH);
}

bool unknown(const std::string& entry) { return base::trim(entry) == "?"; }

// One per-run listing, open on its unit, into the spot sizes of run n and the shutter mode.
void read_run_listing(int n) {
    bool version_838 = false;
    Lines lines;
    while (lines.next()) {
        if (lines.line().compare(0, 13, "SAINT V8.38A ") == 0) version_838 = true;
        if (lines.starts("Shutterless data:")) SHUTTERLESS = true;
        // The first initial size of a listing counts; current sizes only until one is known.
        if (unknown(size_entry(SAINT.BOX_SIZE_INI, n, 1))) {
            const std::string_view initial = version_838 ? "Old XYZ spot size:" : "Input X,Y,Z spot spread (deg):";
            if (lines.starts(initial)) read_sizes(lines, initial, SAINT.BOX_SIZE_INI, n);
        }
        const std::string_view refined = version_838 ? "New XYZ spot size:" : "New (refined) XYZ spot spread:";
        if (lines.starts(refined)) read_sizes(lines, refined, SAINT.BOX_SIZE_END, n);
        if (unknown(size_entry(SAINT.BOX_SIZE_INI, n, 1)) && lines.starts("Current XYZ spot size:"))
            read_sizes(lines, "Current XYZ spot size:", SAINT.BOX_SIZE_CURRENT, n);
    }
}

std::string three_sizes(MATH_MODULE::OneBased<std::string, 150>& table, int n) {
    std::string text;
    for (int x = 1; x <= 3; ++x) text += base::pad(size_entry(table, n, x), SIZE_LENGTH);
    return text;
}

void report_spot_sizes(int n, const std::string& name) {
    if (NB_SCAN == 1) IO_MODULE::WRITE_INFO("  . SAINT integration : XYZ spot size");
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("     . XYZ spot size for scan #: " + base::fmt_I(n, 2) + " (extracted from " + name + ")");
    bool initial_known = true;
    for (int x = 1; x <= 3; ++x) initial_known = initial_known && !unknown(size_entry(SAINT.BOX_SIZE_INI, n, x));
    if (initial_known) {
        IO_MODULE::WRITE_INFO("     . initial values:   " + three_sizes(SAINT.BOX_SIZE_INI, n));
        IO_MODULE::WRITE_INFO("     . refined values:   " + three_sizes(SAINT.BOX_SIZE_END, n));
    } else {
        IO_MODULE::WRITE_INFO("     . fixed values:   " + three_sizes(SAINT.BOX_SIZE_CURRENT, n));
    }
}

void report_collection() {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  . Incident X-ray radiation: " + base::trim(CIF_PARAMETER_DEVICE.diffrn_radiation_type) + " (" +
                          base::trim(base::adjustl(CIF_PARAMETER_DEVICE.diffrn_radiation_wavelength)) + " A)");
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  . Sample ID: " + base::trim(CIF_PARAMETER.sample_ID));
    IO_MODULE::WRITE_INFO("");
    if (SHUTTERLESS && NB_SCAN != 0)
        IO_MODULE::WRITE_INFO("  . Number of scans: " + base::fmt_I(NB_SCAN, 2) + " (Shutterless data)");
    else if (!SHUTTERLESS && SAINT.NB_SCAN_REDUCTION != 0)
        IO_MODULE::WRITE_INFO("  . Number of scans in data reduction: " + base::fmt_I(SAINT.NB_SCAN_REDUCTION, 2));
}

template <std::size_t N>
bool has_any(const Lines& lines, const std::array<std::string_view, N>& markers) {
    for (std::string_view m : markers)
        if (lines.has(m)) return true;
    return false;
}

// The twin-law block after its "Twin Law" line: a line passed over, then three matrix rows,
// echoed as they stand. Matrix 1 takes the law only when every row gave three numbers.
// False when the file ends inside the block.
bool twin_law(Lines& lines) {
    if (!lines.next_as_read()) return false;
    MATH_MODULE::Mat3 law{};
    bool whole = true;
    for (int row = 1; row <= 3; ++row) {
        if (!lines.next_as_read()) return false;
        std::array<float, 3> v{};
        whole = base::read_free_array(lines.line(), v.data(), 3) == 0 && whole;
        for (int col = 1; col <= 3; ++col) law(row, col) = v[static_cast<std::size_t>(col - 1)];
        IO_MODULE::WRITE_INFO("           " + base::trim(lines.line()));
    }
    if (whole) {
        TWIN_MODULE::MAT(1) = law;
        TWIN_MODULE::TWIN_LAW_READ = true;
    }
    return true;
}

}  // namespace

void READ_LS_FILES() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ_LS_FILES");
    NB_RUN = 0;
    for (int n = 1; n <= MAX_RUNS; ++n) {
        EXPOSITION_TIME(n) = 0.0f;
        FRAME_WIDTH(n) = 0.0f;
        NB_FRAMES(n) = 0;
    }
    SHUTTERLESS = false;
    std::string stem;
    if (!READ_CELL::data_set_base(FILENAME_IN.P4P, stem)) return;

    // Discovery; run 50 is the last the tables hold.
    for (bool& e : EFF) e = false;
    int found = 0;
    NB_RUN = MAX_RUNS;
    for (int n = 1; n <= MAX_RUNS; ++n) {
        LS_FILE = run_listing(stem, n);
        if (exists(LS_FILE)) {
            ++found;
            SADABS.RUN_I(found) = n;
            EFF(n) = true;
        } else if (n > LAST_OPTIONAL_RUN) {
            NB_RUN = n - 1;
            break;
        }
    }
    if (found == 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REMARK("    !! No " + stem + "_*._ls file in the current folder : Scan features will not be extracted !!");
    }

    IO_MODULE::WRITE_INFO("");
    // The scans counted are the listings read.
    NB_SCAN = 0;
    for (int n = 1; n <= NB_RUN; ++n) {
        if (SADABS.TWINABS_OUTPUT && !SCAN_EFF(n)) continue;
        LS_FILE = run_listing(stem, n);
        if (!exists(LS_FILE) || !open_listing(LS_FILE)) continue;
        ++NB_SCAN;
        read_run_listing(n);
        if (EXPERT_MODE) {
            report_spot_sizes(n, LS_FILE);
            SAINT.SPOT_SIZE_EXTRACTED = true;
        }
        base::close_unit(LS_UNIT);
    }
    report_collection();
}

void READ_0M_LS_FILE() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ_0m_LS_FILES");
    // The base name of the per-run listings: without it the names would be those of no data set.
    std::string stem;
    if (!READ_CELL::data_set_base(FILENAME_IN.P4P, stem)) return;
    LS_FILE = stem + "_0m._ls";
    if (!exists(LS_FILE)) {
        LS_FILE = stem + "_01._ls";
        if (!exists(LS_FILE)) return;
    }
    const std::string name = base::trim(LS_FILE);
    if (!open_listing(name)) return;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  . Global Integration Statistics for all runs (extracted from " + name + ")");
    IO_MODULE::WRITE_INFO("");
    int statistics = 0;
    bool excluded = false;
    Lines lines;
    while (lines.next()) {
        if (has_any(lines, STATISTICS_MARKERS)) {
            const std::string text = lines.trimmed();
            IO_MODULE::WRITE_INFO("     . " + text);
            if (!text.empty() && text.back() == '*') excluded = true;
            if (lines.has("% which spanned more than 1 frame:")) IO_MODULE::WRITE_INFO("");
            ++statistics;
        }
        if (lines.has("Global Sums for Filtering Based on Spot Shape")) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("     . " + lines.trimmed());
        }
        if (has_any(lines, FILTERING_MARKERS)) IO_MODULE::WRITE_INFO("     . " + lines.trimmed());
        if (lines.starts("Twin Law")) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("     . " + lines.trimmed());
            if (!twin_law(lines)) break;
        }
    }
    base::close_unit(LS_UNIT);
    if (statistics == 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REMARK("  >> No Global Integration Statistics for all runs in " + name + " file !!");
        IO_MODULE::REMARK("  >> Something wrong in the integration processus !!");
        IO_MODULE::WRITE_INFO("");
    }
    if (excluded) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("       * : excluded from output");
    }
    IO_MODULE::WRITE_INFO("");
}
