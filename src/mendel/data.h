// Internal part of src/mendel: only the unit's own files include it.
//
// What the element data listings share: the elements listed, the plot arrays' capacity, the
// formatted line, and the plot steps (a one-pattern file through the plot-file writer, a
// several-pattern file written here, the plotting program shown each written file).
#pragma once

#include <string>
#include <string_view>

namespace MENDEL_DATA {

// Elements 1 (H) to 96 (Cm); the slots above are never listed.
inline constexpr int LISTED_ELEMENTS = 96;
// Slots of each plot array, made anew at every entry.
inline constexpr int PLOT_CAPACITY = 100;
// The unit on which the several-pattern files are written.
inline constexpr int PLOT_UNIT = 11;

// The element-table fills not run since the last reset of the defaults, each then marked done:
// symbols, features, neutron data (with the rare-earth tables), X-ray data.
void fill_element_tables();

// The line goes into MESSAGE_TEXT and is printed without its trailing blanks.
void print_line(std::string line);
// print_line as a refusal (the step not done) and as a remark (the step's result left alone).
void refuse_line(std::string line);
void remark_line(std::string line);

// After a plot file: nothing when it was not written; otherwise the plotting program shows it
// when installed, or, when it is not, the warning is printed (warn) or nothing is.
void show_plot(bool written, bool warn);

// The one-pattern file `name` of points 1..n of the plot arrays, with the legends of `kind`;
// true when it was written.
bool write_single_plot(std::string_view name, int n, std::string_view kind);

// A several-pattern plot file, written whole on PLOT_UNIT from its construction: it takes its
// name at finish() only when the open, every line and the close succeeded; a file that fails
// leaves an earlier one as it was, is reported once with "  >> <name> cannot be written !",
// and finish() gives false, so it is never shown. One dropped without finish() is let go.
class PatternFile {
public:
    explicit PatternFile(std::string_view name);
    PatternFile(const PatternFile&) = delete;
    PatternFile& operator=(const PatternFile&) = delete;
    ~PatternFile();

    void line(std::string_view text);
    // The data lines of points 1..n of the plot arrays.
    void points(int n);
    // "# END OF FILE", then the close; true when the whole file was written.
    bool finish();

private:
    std::string name_;
    int status_ = 0;  // the cause of the first failure
    bool open_ = false;
};

// The symbol as the X-ray listing shows it: a two-letter symbol with its second letter in
// lower case ("FE  " gives "Fe  "), 4 characters. The element table keeps its own form.
std::string display_symbol(std::string_view symbol);

// The branches.
void list_neutrons();
void list_rare_earth(bool one_file);
void list_xrays();
// The atomic-property kinds; false (and nothing done) for a word that is none of them.
bool list_property(std::string_view kind);

}  // namespace MENDEL_DATA
