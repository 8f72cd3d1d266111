// Internal to src/sort: only its own files, tests and benchmarks include it.
// The pieces of the Fo/Fc analysis (READ_FCF_FILE, declared in src/sort.h) shared by its
// source files and reached by its tests. (Code: sort/fcf.cpp, sort/fcf_parse.cpp,
// sort/fcf_omit.cpp, sort/fcf_report.cpp.)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace FCF_ANALYSIS_PARTS {

// The list type of an Fo/Fc file, from the first of its three header items.
enum class ListType { none, list4, list6, list8 };

// One reflection line as the file gives it: the values the list type uses, Fc squared for
// list 6; d and the refinement sigma for list 8 only.
struct FcfRecord {
    int h = 0, k = 0, l = 0;
    float f2 = 0.0f, sig_f2 = 0.0f, f2c = 0.0f, d = 0.0f, shelx_sig = 0.0f;
};

// A reflection line that was left out: its line in the file and what could not be taken.
struct UnreadableLine {
    int line = 0;
    std::string why;  // e.g. _refln_F_squared_sigma "?" is no number
};

// The file read once: header, list type and every reflection line up to the first empty or
// blank line (or the end); lines whose values cannot all be read, or hold a value that is no
// finite number, or a sigma not above 0, are counted and left out, the first kUnreadableNamed
// of them named.
struct FcfFile {
    static constexpr std::size_t kUnreadableNamed = 20;
    bool opened = false;     // the file could be opened
    bool empty = false;      // it holds no line at all
    ListType type = ListType::none;
    int NL = 0;              // lines in front of the first reflection line
    std::vector<FcfRecord> records;
    int unreadable = 0;
    // Lines that read but whose sigma (or refinement sigma of list 8) is not above 0: no
    // weight can be given to them, in wR2, the GooF or a screen in sigma; they are left out.
    int weightless = 0;
    // The first kUnreadableNamed lines left out, either kind, in file order.
    std::vector<UnreadableLine> unreadable_lines;
};

// Takes the values of one reflection line for the list type (blank-separated in free format:
// list 4 h k l Fc2 Fo2 sig flag, list 6 h k l Fo2 sig Fc phase, list 8 h k l Fo2 sig Fc2 x d
// sigma; values after these are ignored). False, with rec unchanged in meaning, when one of
// the values cannot be read.
bool parse_reflection_line(std::string_view line, ListType type, FcfRecord& rec);
// The two roads of parse_reflection_line. The plain one decodes blank-separated fields of the
// plain forms (an optional sign and digits, reals with at most 8 digits and one point) and
// returns false for anything else, leaving the line to the free-format reader; where it
// returns true its values are the free-format reader's.
bool fast_parse_reflection_line(std::string_view line, ListType type, FcfRecord& rec);
bool free_parse_reflection_line(std::string_view line, ListType type, FcfRecord& rec);
// What keeps a reflection line from being read, naming the loop item of its list type by
// position: `_refln_F_squared_sigma "?" is no number`, `the line ends before
// _refln_observed_status`; a value that reads as no finite number (NaN, Infinity) is no number.
// Empty when every value reads.
std::string unreadable_value(std::string_view line, ListType type);
// Why a line read into rec gives a reflection no weight: `_refln_F_squared_sigma "0.00" is not
// above 0: the reflection has no weight` (the refinement sigma of list 8 too); empty when its
// sigmas are above 0.
std::string weightless_value(std::string_view line, ListType type, const FcfRecord& rec);
// The header scan and the reading of the reflection lines, each line whole: a file with a line
// longer than a CIF line is refused by READ_FCF_FILE before it comes here.
FcfFile read_fcf_file(const std::string& name);

// The name of the file beside `name` made of its last path component cut before that
// component's first "." (the whole component when it has none), the folder kept, and `tail`:
// "job.fcf" + ".res" gives "job.res", "a.b.fcf" "a.res", "run.2/sample.fcf" + "_fcf.hkl"
// "run.2/sample_fcf.hkl".
std::string fcf_output_name(std::string_view name, std::string_view tail);

// The OMIT entry of a reflection: 5 blanks, "OMIT", 2 blanks, h, k, l in 4 columns each,
// blank-padded to 32 characters.
std::string omit_entry(int h, int k, int l);

// The merged OMIT proposal of the four outlier lists, in the order screen 1 (below -100),
// screen 4 (above 10 sigW), screen 2 (low angle), screen 5 (below -2 sigW): an entry of a later
// list is left out when an earlier list holds the same text; entries of one list are never
// compared with each other.
std::vector<std::string> merge_omit_lists(const std::vector<std::string>& l100, const std::vector<std::string>& l10,
                                          const std::vector<std::string>& l10_3, const std::vector<std::string>& l2s);

// Writes the instruction file `ins`: the held result-file lines without trailing blanks, the
// OMIT lines (stripped) after every line beginning with "FMAP". The file is written whole
// under a unique name in the folder of `ins` and renamed over it only when every write
// succeeded; on any failure a message, `ins` untouched and no file left behind. `res` names
// the result file in the messages.
void update_instruction_file(const std::string& res, const std::string& ins, const std::vector<std::string>& lines,
                             const std::vector<std::string>& omit);

// The analysis state of one run that the report steps read.
struct Analysis {
    ListType type = ListType::none;
    bool WEIGHT_LS = false;
    float W_A = 0.0f, W_B = 0.0f;
    int NREF_STRANGE_100 = 0, NREF_STRANGE_10 = 0;
    float NUM_R1 = 0.0f, DEN_R1 = 0.0f, NUM_WR2 = 0.0f, DEN_WR2 = 0.0f, NUM_R1_2S = 0.0f, DEN_R1_2S = 0.0f;
};

// The agreement summary of the reflections held (positions 1 to N_REF, file order).
void write_summary(const Analysis& a);
// The two group tables (by Fc squared, then by d); leaves the reflection list in increasing d.
void write_group_tables(const Analysis& a);
// The reflection and plot files asked for by the READ_FCF options.
void write_fcf_files(const std::string& fcf_name);

// The SHELX-column line of a reflection, 28 characters: h, k, l in 4 columns, Fo2 and sigma
// in 8 columns with 2 decimals (a negative value too wide for them with 1 or 0 decimals).
std::string shelx_line(int h, int k, int l, float f2, float sig);
// The power of ten by which the SHELX-column file is scaled for its largest Fo2.
int shelx_divisor_power(float largest);

}  // namespace FCF_ANALYSIS_PARTS
