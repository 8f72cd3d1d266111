#include "src/mirvante_seq_to_table.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/create_CFL.h"
#include "src/macros.h"
#include "src/mirvante_build_settings.h"
#include "src/mirvante_mod.h"

namespace {

constexpr float UNREAD = std::numeric_limits<float>::quiet_NaN();
constexpr std::size_t LINE_LENGTH = 256;
constexpr std::size_t FIELD_LENGTH = 32;
constexpr int MAX_PHASES = 9;
// The cells of one table (rows times columns) the program writes at most.
constexpr long long MAX_TABLE_CELLS = 2'000'000;

void info(std::string_view text) { IO_MODULE::WRITE_INFO(base::trim_view(text)); }
// The same line as a remark: said, the step's result left alone.
void remark_info(std::string_view text) { IO_MODULE::REMARK(base::trim_view(text)); }
// The same line as a refusal: said, and the step not done.
void refuse_info(std::string_view text) { IO_MODULE::REFUSE(base::trim_view(text)); }

std::string at_column(int column, std::string_view text) { return base::blanks(column - 1) + std::string(text); }

void banner() {
    const std::string dashes = " " + std::string(65, '-');
    static const std::string year = std::string(__DATE__).substr(7);
    info("");
    info(dashes);
    info(at_column(26, "Routine SEQ_tables"));
    info("");
    info(at_column(16, ". read .SEQ file created by KESTRANE"));
    info(at_column(16, ". created columns file containing values"));
    info(at_column(18, "of refined parameters versus external parameter"));
    info("");
    info(at_column(6, std::string(MIRVANTE_BUILD::AUTHOR) + ", " + year));
    info(dashes);
    info("");
}

// The lines of the file, each its first 256 characters.
std::vector<std::string> lines_of(const std::string& name, bool& opened) {
    std::vector<std::string> lines;
    std::ifstream in(name, std::ios::binary);
    opened = static_cast<bool>(in);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > LINE_LENGTH) line.resize(LINE_LENGTH);
        lines.push_back(std::move(line));
    }
    return lines;
}

// The text from the 1-based column on ("" past the end).
std::string_view from_column(std::string_view line, std::size_t column) {
    return line.size() >= column ? line.substr(column - 1) : std::string_view{};
}

// The counts of the file: a later line replaces an earlier value, an unreadable number
// leaves it as it was.
struct Counts {
    long long npts = 0, npar = 0, nphase = 0;
    bool nphase_given = false;
};

Counts count(const std::vector<std::string>& lines) {
    Counts c;
    for (const std::string& line : lines) {
        if (line.find("NEW_REFINEMENT") != std::string::npos) ++c.npts;
        if (line.find("NUMPAR") != std::string::npos) {
            long long v = c.npar;
            if (base::FreeReader(from_column(line, 7)).read(v) == 0) c.npar = v;
        }
        if (line.find("NPHASE") != std::string::npos) {
            long long v = c.nphase;
            if (base::FreeReader(from_column(line, 7)).read(v) == 0) {
                c.nphase = v;
                c.nphase_given = true;
            }
        }
    }
    return c;
}

// The fields of a phase or parameter line: separated by blanks or commas, a field may be
// enclosed in quotes, each kept to its first 32 characters.
void split_fields(std::string_view line, std::vector<std::string>& fields) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == ',') {
            ++i;
            continue;
        }
        std::string field;
        if (c == '\'' || c == '"') {
            const std::size_t end = line.find(c, i + 1);
            field = std::string(line.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
            i = end == std::string_view::npos ? line.size() : end + 1;
        } else {
            const std::size_t end = line.find_first_of(" \t,", i);
            field = std::string(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
            i = end == std::string_view::npos ? line.size() : end;
        }
        if (field.size() > FIELD_LENGTH) field.resize(FIELD_LENGTH);
        fields.push_back(std::move(field));
    }
}

// What one block holds; every value starts undefined.
struct Block {
    std::string name;
    float parval = UNREAD, chi2 = UNREAD;
    std::vector<float> phase;  // per phase: RB, RF, VOL, VOL_ESD, WF, WF_ESD
    std::vector<float> param;
};

struct Reader {
    const std::vector<std::string>& lines;
    std::size_t next = 0;
    long long unread = 0;  // values that could not be read

    bool take(std::string_view& line) {
        if (next >= lines.size()) return false;
        line = lines[next++];
        return true;
    }
    // Four fields, the next lines continuing a line that has fewer; false at the end of the file.
    bool four_fields(std::vector<std::string>& fields) {
        fields.clear();
        std::string_view line;
        while (fields.size() < 4) {
            if (!take(line)) return false;
            split_fields(line, fields);
        }
        return true;
    }
    template <class T>
    bool number(const std::string& text, T& value) {
        T v{};
        if (base::FreeReader(text).read(v) != 0) {
            ++unread;
            return false;
        }
        value = v;
        return true;
    }
    float real(const std::string& text) {
        float v = UNREAD;
        number(text, v);
        return v;
    }
};

// A column name from a label: the label without its trailing blanks and its last
// character, "_" and the phase number in one digit.
std::string column_name(std::string_view label, int phase) {
    std::string name = base::trim(label);
    if (!name.empty()) name.pop_back();
    return name + "_" + base::fmt_I(phase, 1);
}

void append_F(std::string& out, float v, int w, int d) { out += base::fmt_F(v, w, d); }

}  // namespace

bool SEQ_TABLES() {
    using namespace GLOBAL_VARIABLES;
    banner();
    const std::string input = base::trim(FILENAME_IN.SEQ);
    const std::string table = base::trim(FILENAME_OUT.SEQ_TABLE);
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(input, exists, "out");
    if (!exists) return false;

    bool opened = false;
    const std::vector<std::string> lines = lines_of(input, opened);
    const Counts c = count(lines);
    const auto total_lines = static_cast<long long>(lines.size());
    if (!opened || !c.nphase_given) {
        refuse_info("  !! " + input + ": no NPHASE line (or no block could be read): no table written !!");
        return false;
    }
    info(" > number of data files        : " + base::fmt_I(c.npts, 3));
    info(" > number of phases            : " + base::fmt_I(c.nphase, 3));
    info(" > number of refined parameters: " + base::fmt_I(c.npar, 3));
    if (c.nphase > MAX_PHASES) {
        info("");
        refuse_info(" Number of phases too large !!");
        return false;
    }
    // The counts are the file's own word: a count it cannot hold is refused before anything
    // is set aside for it.
    if (c.npar < 0 || c.nphase < 0 || c.npar > total_lines || c.nphase > total_lines) {
        refuse_info("  !! " + input + ": its NPHASE or NUMPAR count does not fit the file: no table written !!");
        return false;
    }
    // Every announced block but the last, which the file may cut, takes its full count of
    // lines; a table of more rows than that would be rows the file cannot hold.
    const long long block_lines = 6 + 3 * c.nphase + c.npar;
    if (c.npts > 1 && (c.npts - 1) * block_lines >= total_lines) {
        refuse_info("  !! " + input + ": its " + std::to_string(c.npts) + " blocks of " + std::to_string(block_lines) +
             " lines do not fit the file: no table written !!");
        return false;
    }
    const long long cells = c.npts * (3 + 6 * c.nphase + c.npar);
    if (cells > MAX_TABLE_CELLS) {
        refuse_info("  !! " + input + ": a table of " + std::to_string(c.npts) + " rows and " +
             std::to_string(3 + 6 * c.nphase + c.npar) + " columns is more than the program can hold (at most " +
             std::to_string(MAX_TABLE_CELLS) + " cells): no table written !!");
        return false;
    }
    const int nphase = static_cast<int>(c.nphase);
    const int npar = static_cast<int>(c.npar);

    // The labels of the header are those of the last block read.
    std::vector<int> i_phase(static_cast<std::size_t>(nphase) * 3, 0);
    std::vector<std::string> string_phase(static_cast<std::size_t>(nphase) * 3);
    std::vector<std::string> string_param(static_cast<std::size_t>(npar));

    Reader reader{lines};
    std::vector<Block> blocks;
    std::vector<std::string> fields;
    for (long long i = 0; i < c.npts; ++i) {
        std::string_view opening[6];
        bool complete = true;
        for (std::string_view& line : opening) {
            if (!reader.take(line)) {
                complete = false;
                break;
            }
        }
        if (!complete) break;
        Block b;
        b.name = std::string(from_column(opening[0], 15));
        {
            base::FreeReader r(from_column(opening[4], 7));
            int n = 0;
            float v = UNREAD;
            if (r.read(n) == 0 && r.read(v) == 0) {
                b.parval = v;
            } else {
                ++reader.unread;
            }
        }
        {
            float v = UNREAD;
            if (base::FreeReader(from_column(opening[5], 13)).read(v) == 0) {
                b.chi2 = v;
            } else {
                ++reader.unread;
            }
        }
        b.phase.assign(static_cast<std::size_t>(nphase) * 6, UNREAD);
        for (int j = 0; j < nphase; ++j) {
            for (int l = 0; l < 3; ++l) {
                if (!reader.four_fields(fields)) {
                    reader.unread += 2;
                    continue;
                }
                const std::size_t at = static_cast<std::size_t>(j) * 3 + static_cast<std::size_t>(l);
                int number = i_phase[at];
                if (base::FreeReader(fields[0]).read(number) == 0) i_phase[at] = number;
                string_phase[at] = fields[1];
                b.phase[static_cast<std::size_t>(j) * 6 + 2 * l] = reader.real(fields[2]);
                b.phase[static_cast<std::size_t>(j) * 6 + 2 * l + 1] = reader.real(fields[3]);
            }
        }
        b.param.assign(static_cast<std::size_t>(npar), UNREAD);
        for (int k = 0; k < npar; ++k) {
            if (!reader.four_fields(fields)) {
                ++reader.unread;
                continue;
            }
            string_param[static_cast<std::size_t>(k)] = fields[1];
            b.param[static_cast<std::size_t>(k)] = reader.real(fields[2]);
        }
        blocks.push_back(std::move(b));
    }
    if (c.npts > 0 && blocks.empty()) {
        refuse_info("  !! " + input + ": no NPHASE line (or no block could be read): no table written !!");
        return false;
    }
    // The blocks the file announces but never holds: every cell of their rows is undefined.
    const long long missing = c.npts - static_cast<long long>(blocks.size());
    const long long unread = reader.unread + missing * (2 + 6LL * nphase + npar);

    info(" > separator                   : " + base::pad(SEQ_SEPARATOR_NAME, 8));
    info("");

    const char sep = SEQ_SEPARATOR;
    // The table is made whole in memory and then replaces the file in one step.
    std::string text;
    std::string line = "     file_name";
    line += sep;
    line += "external_parameter";
    line += sep;
    line += "GLOBAL_CHI_2";
    for (int j = 0; j < nphase; ++j) {
        const auto at = [&](int l) { return static_cast<std::size_t>(j) * 3 + static_cast<std::size_t>(l); };
        const std::string volume = column_name(string_phase[at(1)], i_phase[at(1)]);
        const std::string fraction = column_name(string_phase[at(2)], i_phase[at(2)]);
        for (const std::string& name : {column_name("R_Bragg(%):", i_phase[at(0)]), column_name("R_F(%):", i_phase[at(0)]),
                                        volume, "esd_" + volume, fraction, "esd_" + fraction}) {
            line += sep;
            line += name;
        }
    }
    for (const std::string& name : string_param) {
        line += sep;
        line += base::trim_view(name);
    }
    line += '\n';
    text += line;

    const Block empty{"", UNREAD, UNREAD, std::vector<float>(static_cast<std::size_t>(nphase) * 6, UNREAD),
                      std::vector<float>(static_cast<std::size_t>(npar), UNREAD)};
    for (long long i = 0; i < c.npts; ++i) {
        const Block& b = i < static_cast<long long>(blocks.size()) ? blocks[static_cast<std::size_t>(i)] : empty;
        line = base::pad(b.name, 24);
        const auto cell = [&](float v) {
            line += ' ';
            line += sep;
            append_F(line, v, 8, 2);
        };
        cell(b.parval);
        cell(b.chi2);
        for (float v : b.phase) cell(v);
        for (float v : b.param) {
            line += sep;
            append_F(line, v, 10, 5);
        }
        line += '\n';
        text += line;
    }
    text.pop_back();  // the writer ends the last line
    if (!CREATE_CFL_MODULE::write_whole_file(table, text)) return false;

    if (unread > 0) {
        remark_info("  !! " + std::to_string(unread) + " values of " + input + " could not be read: their cells hold NaN !!");
    }
    info("");
    info(" >>> " + table + " file has been created.");
    return true;
}
