#include "src/macros.h"

#include <algorithm>
#include <cmath>

#include "base/Clock.h"
#include "base/Console.h"
#include "base/Env.h"
#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/fcf_mod.h"
#include "src/macros/strings.h"
#include "src/mirvante_mod.h"

namespace MACROS_MODULE {

namespace {

constexpr std::size_t npos = std::string_view::npos;
// The mark of a text value that could not be found.
constexpr std::string_view kUnknown = "?";
// Path separators: "/", and "\\" in names written on other systems.
constexpr std::string_view kSeparators = "/\\";
// Only this much of a line (after its leading blanks) is looked at for its columns.
constexpr std::size_t kColumnWorkLength = 256000;
constexpr int kSettingsUnit = 22;
// The status left in IER by a query that found no answer (as a read that met the end).
constexpr int kNoAnswer = -1;

// The column scan shared by GET_NB_COL and split_columns. The first column reaches from the
// first non-blank character to the blank after the anchor: the closing double quote, else the
// single opening one, else the first character itself. Every later run of non-blanks is one
// more column. emit receives each column as a view into the line.
template <class Emit>
void scan_columns(std::string_view line, Emit&& emit) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == npos) return;
    const std::string_view w = line.substr(first, kColumnWorkLength);
    std::size_t anchor = 0;
    if (const std::size_t open = w.find('"'); open != npos) {
        const std::size_t close = w.find('"', open + 1);
        anchor = close != npos ? close : open;
    }
    std::size_t end = std::min(w.find(' ', anchor), w.size());
    emit(w.substr(0, end));
    for (std::size_t start = w.find_first_not_of(' ', end); start != npos;
         start = w.find_first_not_of(' ', end)) {
        end = std::min(w.find(' ', start), w.size());
        emit(w.substr(start, end - start));
    }
}

bool multiple_of(long long n, long long p) {
    if (p == 0) return n == 0;
    return n % p == 0;
}

std::string two_digits(int v) { return base::fmt_I(v, 2, 2); }

// The components c1..cm of a path (c1 is empty for a path that starts at the root).
std::vector<std::string_view> path_components(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t sep = path.find_first_of(kSeparators, start);
        if (sep == npos) {
            parts.push_back(path.substr(start));
            return parts;
        }
        parts.push_back(path.substr(start, sep - start));
        start = sep + 1;
    }
}

// Digits of the value between its decimal point and its exponent letter (or its end), and the
// exponent: the uncertainty in parentheses counts in units of the value's last digit.
int last_digit_power(std::string_view value_text) {
    const std::size_t exp_at = value_text.find_first_of("EeDd");
    const std::string_view mantissa = value_text.substr(0, exp_at);
    int exponent = 0;
    if (exp_at != npos) {
        std::size_t at = exp_at + 1;
        base::read_exponent(value_text, at, exponent);
        exponent = std::clamp(exponent, -60, 60);
    }
    int decimals = 0;
    if (const std::size_t point = mantissa.find('.'); point != npos)
        decimals = static_cast<int>(std::count_if(mantissa.begin() + point + 1, mantissa.end(),
                                                  [](char c) { return c >= '0' && c <= '9'; }));
    return exponent - decimals;
}

int progress_step(std::int64_t size) {
    // The thresholds are compared in single precision, as the reflection-file checks always did.
    const float s = static_cast<float>(size);
    if (s < 1.0e6f) return 100;
    if (s < 1.0e7f) return 250;
    if (s < 1.0e8f) return 500;
    if (s < 1.0e9f) return 1000;
    return 5000;
}

}  // namespace

// ---- Line columns -------------------------------------------------------------------------

void GET_NB_COL(std::string_view line, int& count) {
    count = 0;
    scan_columns(line, [&count](std::string_view) { ++count; });
}

std::vector<std::string_view> split_columns(std::string_view line) {
    std::vector<std::string_view> columns;
    scan_columns(line, [&columns](std::string_view column) { columns.push_back(column); });
    return columns;
}

std::vector<std::string_view> split_arguments(std::string_view line) {
    std::vector<std::string_view> columns;
    const std::string_view w = line.substr(0, std::min(line.size(), kColumnWorkLength));
    std::size_t start = w.find_first_not_of(' ');
    while (start != npos) {
        std::size_t end = start;
        while (end < w.size() && w[end] != ' ') {
            if (w[end] == '"') {
                const std::size_t close = w.find('"', end + 1);
                if (close != npos) end = close;
            }
            ++end;
        }
        columns.push_back(w.substr(start, end - start));
        start = w.find_first_not_of(' ', end);
    }
    return columns;
}

std::string remove_quoting_apostrophes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto word_start = [&](std::size_t k) { return k == 0 || text[k - 1] == ' ' || text[k - 1] == '='; };
    const auto word_end = [&](std::size_t k) { return k + 1 == text.size() || text[k + 1] == ' '; };
    bool open = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '\'' && !open && word_start(k)) {
            open = true;
            continue;
        }
        if (c == '\'' && open && word_end(k)) {
            open = false;
            continue;
        }
        out.push_back(c);
    }
    return out;
}

// ---- File tests ---------------------------------------------------------------------------

bool OUTPUT_IS_AN_INPUT(std::string_view output, const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) {
        if (!base::same_file(output, input)) continue;
        const std::string out(base::trim_view(output)), in(base::trim_view(input));
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  !! " + out + (out == in ? std::string() : " is " + in + ",") +
                              (out == in ? " is a file this run reads: it is not written over !!"
                                         : " a file this run reads: it is not written over !!"));
        IO_MODULE::WRITE_INFO("");
        return true;
    }
    return false;
}

namespace {

// The files a structure, a cell or the reflections held were read from.
// (The SHELX writer keeps the name it writes in INS_FILE_NAME: that name is no input.)
std::vector<std::string_view> files_read_now() {
    using namespace GLOBAL_VARIABLES;
    const FILE_NAME_RECORD& in = FILENAME_IN;
    return {in.CIF, in.INS,   in.PCR,   in.CEL,        in.ACE,        in.XYZ,
            in.PDB, in.SPF,   in.TIDY,  in.P4P,        in.HKL,        HKL_FILE,
            CIF_FILE_NAME,    PCR_FILE_NAME,           P4P_FILE_NAME};
}

// Those of the run before the files in use now (NOTE_FILES_READ).
std::vector<std::string>& files_read_before() {
    static std::vector<std::string> files;
    return files;
}

void refuse_output(std::string_view output, std::string_view input, bool now) {
    const std::string out(base::trim_view(output)), from(base::trim_view(input));
    IO_MODULE::WRITE_INFO("");
    if (now) {
        IO_MODULE::REFUSE("  !! " + out + (out == from ? std::string(" is") : " is " + from + ",") +
                              " the file the structure or the reflections were read from: it is not written over !!");
    } else {
        IO_MODULE::REFUSE("  !! " + out + (out == from ? std::string(" is") : " is " + from + ",") +
                              " a file a structure or reflections were read from in this run: it is not written over !!");
    }
    IO_MODULE::WRITE_INFO("     (read " + from + " under another name to have " + out + " written)");
    IO_MODULE::WRITE_INFO("");
}

}  // namespace

bool OUTPUT_IS_A_FILE_READ(std::string_view output) {
    if (base::trim_view(output).empty()) return false;
    for (std::string_view input : files_read_now()) {
        if (base::trim_view(input).empty() || !base::same_file(output, base::trim_view(input))) continue;
        refuse_output(output, input, true);
        return true;
    }
    for (const std::string& input : files_read_before()) {
        if (!base::same_file(output, input)) continue;
        refuse_output(output, input, false);
        return true;
    }
    return false;
}

void NOTE_FILES_READ() {
    std::vector<std::string>& before = files_read_before();
    for (std::string_view input : files_read_now()) {
        const std::string name(base::trim_view(input));
        // Only a file that is there was read; one of the same name already known is the same.
        if (name.empty() || !base::file_exists(name)) continue;
        if (std::find(before.begin(), before.end(), name) == before.end()) before.push_back(name);
    }
}

void TEST_FILE_EXIST(std::string_view file_name, bool& exists, std::string_view action) {
    const std::string_view name = base::trim_view(file_name);
    // A folder, a pipe or a file that cannot be opened is named for what it is, not as missing.
    bool copied = false;
    const std::string problem = base::input_file_problem(name, &copied);
    exists = problem.empty();
    if (copied) IO_MODULE::WRITE_INFO("    >>> " + std::string(name) + " is a pipe: read once, the run reads its copy");
    if (exists) return;
    // A missing picture (.gif) is reported without the empty lines around the report.
    const bool framed = file_name.find(".gif") == npos;
    const bool needed = base::starts_with(action, "out");
    if (needed || base::starts_with(action, "said")) {
        if (framed) IO_MODULE::WRITE_INFO("");
        const std::string report = base::cut("    >>> " + std::string(name) + " " + problem + " !", 256);
        // The step cannot be done without the file it needs: a refusal; a file only named is a
        // remark.
        if (needed)
            IO_MODULE::REFUSE(base::trim_view(report));
        else
            IO_MODULE::REMARK(base::trim_view(report));
        if (framed) IO_MODULE::WRITE_INFO("");
    } else if (base::starts_with(action, "stop")) {
        STOP_PROGRAM(name);
    }
}

void DEL_FORT() {
    if (base::file_exists("fort.2")) base::remove_file("fort.2");
}

bool open_input_file(int unit, const std::string& name) {
    if (base::open_unit(unit, name, base::OpenMode::Old) == 0) return true;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE("  !! Problem opening " + name + " file !!");
    IO_MODULE::WRITE_INFO("");
    return false;
}

// ---- Small values -------------------------------------------------------------------------

float SIGNE_REAL(float x) { return x < 0.0f ? -1.0f : 1.0f; }

float SIGNE_INT(int i) { return SIGNE_REAL(static_cast<float>(i)); }

bool MULTIPLE(int n, int p) { return multiple_of(n, p); }

bool ANSWER_YES(std::string_view answer) {
    if (answer.empty()) return false;
    const char c = base::upper(answer.front());
    return c == '1' || c == 'Y' || c == 'T';
}

bool ANSWER_NO(std::string_view answer) {
    if (answer.empty()) return false;
    const char c = base::upper(answer.front());
    return c == '0' || c == 'N' || c == 'F';
}

std::string VERIF_HKL_FORMAT(std::string_view format) {
    std::string text = base::pad(format, 32);
    // Quotes and parentheses go, the text closing up: inner parentheses are lost with them.
    for (std::string_view taken_out : {"'", "\"", "(", ")"})
        text = STRINGS_MODULE::REMOVE_STRING(text, taken_out);
    std::string wrapped(1, '(');
    wrapped += base::trim_view(text);
    wrapped += ')';
    return base::cut(wrapped, 32);
}

void GET_VALUE_ESD(std::string_view text, float& value, float& esd) {
    using GLOBAL_VARIABLES::IER;
    value = 0.0f;
    esd = -999.0f;
    const int open = base::index(text, "(");
    const int close = base::index(text, ")");
    if (open > 0 && close > 0 && close - open > 1) {
        const std::string_view value_text = text.substr(0, static_cast<std::size_t>(open - 1));
        float v = value;
        IER = base::read_free(value_text, v);
        // A value that is not a number leaves both results at their markers.
        if (IER != 0) return;
        value = v;
        float e = esd;
        const std::string_view esd_text =
            text.substr(static_cast<std::size_t>(open), static_cast<std::size_t>(close - open - 1));
        IER = base::read_free(esd_text, e);
        if (IER != 0) return;
        const int power = last_digit_power(value_text);
        esd = power == 0 ? e : e * static_cast<float>(std::pow(10.0, power));
    } else if (open == 0 && close == 0) {
        float v = value;
        IER = base::read_free(text, v);
        value = v;
    }
}

// ---- Console ------------------------------------------------------------------------------

void ERROR_MESSAGE(std::string_view line) {
    // The report line is the refusal; the lines around it are one blank each, on the console
    // and in the log alike.
    const auto blank = [] {
        base::console::write_line(" ");
        if (MIRVANTE_MODULE::CREATE_LOG_file) base::write_line(IO_MODULE::LOG_UNIT, " ");
    };
    blank();
    IO_MODULE::REFUSE(" >> Error reading file at line: " + base::trim(line) + " !");
    blank();
}

void PLOT_CHARACTER_ON_SCREEN(std::string_view mark_1, std::string_view mark_2, int n, int step) {
    // A blank text moves the open line on without writing: the marks start ten columns in.
    static const std::string blank_line = base::blanks(256);
    if (n == 1) {
        IO_MODULE::WRITE_INFO_NO_ADVANCE(blank_line);
        return;
    }
    if (!multiple_of(n, step)) return;
    const std::string_view mark = base::trim_view(multiple_of(n, 2LL * step) ? mark_2 : mark_1);
    if (multiple_of(n, 100LL * step)) {
        IO_MODULE::WRITE_INFO_ADVANCE(mark);
        IO_MODULE::WRITE_INFO_NO_ADVANCE(blank_line);
    } else {
        IO_MODULE::WRITE_INFO_NO_ADVANCE(mark);
    }
}

void STOP_MIRVANTE(int status) {
    base::console::write_line("");
    if (status > 0) {
        std::string text = "  !! Problem opening mirvante.log file: ";
        text += base::status_text(status);
        text += " !!";
        base::console::write_line(text);
    } else {
        base::console::write_line(
            "  !! Problem opening mirvante.log file. Please exit other instances of MIRVANTE. !!");
    }
    base::console::write_line("  !! Program will be stopped. !!");
    base::console::write_line("");
    base::stop_on_failure();
}

void BELL() { base::console::write_line("\a"); }

void WRITE_MESSAGE(std::string_view text) {
    const std::string_view trimmed = base::trim_view(text);
    base::console::write_line(trimmed);
    base::write_line(IO_MODULE::LOG_UNIT, trimmed);
}

void WRITE_NREF(int n) {
    // The console cannot step back one record: a carriage return takes the counter back to
    // the start of its line instead.
    base::console::write("\r");
    base::console::write(base::fmt_I(n, 9));
}

void WAITING(float delay) {
    constexpr long long day_ms = 86'400'000;
    // A not-a-number delay waits as for 0 (more than no time at all), so that the wait ends.
    const double limit_ms = std::isnan(delay) ? 0.0 : 1000.0 * static_cast<double>(delay);
    const long long start = base::milliseconds_of_day();
    long long previous = start;
    long long days = 0;
    while (true) {
        const long long t = base::milliseconds_of_day();
        if (t < previous) ++days;  // midnight has passed
        previous = t;
        const double elapsed = static_cast<double>(t + days * day_ms - start);
        if (elapsed > limit_ms) return;
        const double left = std::min(limit_ms - elapsed + 1.0, 1000.0);
        base::sleep_milliseconds(static_cast<long long>(std::max(1.0, std::ceil(left))));
    }
}

// ---- Folder, job, date and file queries ---------------------------------------------------

void GET_CURRENT_FOLDER_NAME(std::string& folder) {
    folder = base::current_folder();
    GLOBAL_VARIABLES::IER = folder == "?" ? kNoAnswer : 0;
}

void GET_SAMPLE_ID_FROM_FOLDER_NAME(std::string_view folder, std::string& sample_id) {
    sample_id = "job";
    const std::size_t sep = folder.find_last_of(kSeparators);
    if (sep == npos) return;
    const std::string_view name = folder.substr(sep + 1);
    const std::size_t underscore = name.find('_');
    if (underscore == npos) return;
    sample_id = base::trim(name.substr(0, underscore));
}

void GET_PROPOSER_FROM_CURRENT_FOLDER_NAME(std::string_view folder, std::string& proposer,
                                           std::string& team) {
    const std::vector<std::string_view> c = path_components(base::trim_view(folder));
    // Numbered from 1 as c1..cm; only a component preceded by a separator (number 2 or more)
    // names a folder.
    const long long m = static_cast<long long>(c.size());
    const long long up = c.back() == "work" ? 1 : 0;
    const auto component = [&c](long long k) -> std::string {
        return std::string(k >= 2 ? base::trim_view(c[static_cast<std::size_t>(k - 1)]) : kUnknown);
    };
    proposer = component(m - 1 - up);
    team = component(m - 2 - up);
}

void GET_WINGX_JOB(std::string& job, std::string& structure_folder) {
    using GLOBAL_VARIABLES::IER;
    job = std::string(kUnknown);
    structure_folder = std::string(kUnknown);
    std::string folder = base::trim(base::get_env("WINGXDIR"));
    if (base::is_blank(folder)) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REMARK("  !! WinGX not installed !!");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    if (folder.back() == '\\' || folder.back() == '/') folder.pop_back();
    const std::string settings = folder + "/wingx.ini";
    // Only read: a missing settings file in an existing folder gives no values, as an empty
    // one would, and nothing is created in the other program's folder.
    const bool folder_there = base::folder_exists(folder.empty() ? std::string("/") : folder);
    if (folder_there && !base::file_exists(settings)) {
        IER = kNoAnswer;
        return;
    }
    IER = base::open_unit(kSettingsUnit, settings, base::OpenMode::Old);
    if (IER != 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REMARK("Error opening the " + settings + " WinGX setting file !!");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    std::string record;
    while ((IER = base::read_line(kSettingsUnit, record)) == 0) {
        const std::string line = base::cut(record, 256);
        const std::size_t first = line.find_first_not_of(' ');
        const std::string_view left =
            first == npos ? std::string_view() : std::string_view(line).substr(first);
        const std::size_t equal = left.find('=');
        if (left.find("StructureDirectory=") != npos) {
            structure_folder = base::trim(left.substr(equal + 1));
        } else if (left.find("StructureName=") != npos) {
            job = base::trim(base::cut(left.substr(equal + 1), 32));
            break;
        }
    }
    base::close_unit(kSettingsUnit);
}

void GET_DATE_AND_TIME(std::string& date_text) {
    const base::DateTime t = base::now();
    date_text = two_digits(t.day) + "-" + two_digits(t.month) + "-" + base::fmt_I(t.year, 4, 4) +
                " at " + two_digits(t.hour) + ":" + two_digits(t.minute) + ":" + two_digits(t.second);
}

void GET_FILE_FEATURES(std::string_view file_name, std::string_view feature) {
    auto& ff = GLOBAL_VARIABLES::FILE_FEATURES;
    const bool all = base::equal_trim(feature, "all");
    if (all || base::equal_trim(feature, "size")) GET_FILE_SIZE(file_name, ff.SIZE, ff.STEP);
    if (all || base::equal_trim(feature, "creation_date"))
        GET_FILE_DATE(file_name, "creation", ff.DATES[0]);
    if (all || base::equal_trim(feature, "last_modif_date"))
        GET_FILE_DATE(file_name, "modif", ff.DATES[1]);
    if (all) GET_FILE_DATE(file_name, "last", ff.DATES[2]);
}

void GET_FILE_SIZE(std::string_view file_name, std::int64_t& size, int& step) {
    const std::optional<std::int64_t> bytes = base::file_size(base::trim_view(file_name));
    size = bytes.value_or(0);
    step = progress_step(size);
    GLOBAL_VARIABLES::IER = bytes ? 0 : kNoAnswer;
}

void GET_FILE_DATE(std::string_view file_name, std::string_view kind, std::string& date) {
    date.clear();
    std::optional<base::DateTime> when;
    const bool creation = base::equal_trim(kind, "creation");
    const bool modif = base::equal_trim(kind, "modif");
    if (creation || modif || base::equal_trim(kind, "last")) {
        const base::FileTimes times = base::file_times(base::trim_view(file_name));
        when = creation ? times.created : modif ? times.modified : times.accessed;
    }
    if (when) date = base::listing_date(*when);
    GLOBAL_VARIABLES::IER = when ? 0 : kNoAnswer;
}

}  // namespace MACROS_MODULE

std::string REFLECTION_OUTPUT_NAME(std::string_view hkl_file, std::string_view suffix) {
    const std::string name = base::trim(hkl_file);
    const std::size_t slash = name.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = name.find('.', start);
    return (dot == std::string::npos ? name : name.substr(0, dot)) + std::string(suffix);
}
