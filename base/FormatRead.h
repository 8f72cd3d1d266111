// The one formatted (edit-descriptor) input reader: a line of a file read with a layout such
// as "(3I4,2F8.2,I4,6F8.5)".
//
// A layout is compiled once (and kept by its text) into its fields: Iw, Fw.d, Ew.d, Dw.d,
// Gw.d (Ew.dEe and the like too), Aw and A, nX, "/", repeat counts ("3I4", "2(I4,F8.2)"),
// nested groups, commas and blanks between descriptors, letters of either case. Layout texts
// come from users and from data files, so they are bounded: widths 1 to 256, repeat counts 1
// to 256, nesting up to 8, at most 4096 fields once expanded; anything else (an unknown
// descriptor, a literal, an unbalanced parenthesis) is refused with a status > 0.
//
// Reading a field:
// - The field is the next w columns of the line; a line shorter than the layout reads as if
//   filled with blanks. Blanks inside a numeric field are ignored and a blank field is 0.
// - Iw: an optional sign and digits.
// - Fw.d, Ew.d, Dw.d, Gw.d: an optional sign, digits with an optional point and an optional
//   exponent (a letter E, D or Q with an optional sign, or a bare sign, then digits). A field
//   without a point takes its last d digits as decimals ("12345" in F8.2 is 123.45); a point
//   overrides that. The value is rounded once, directly to the target's precision.
// - Aw into a text of length n: w >= n takes the last n characters of the field, w < n the w
//   characters followed by blanks; A without a width takes n characters.
// - nX skips n columns; "/" goes on with the next record.
// - Anything else in a numeric field is an error: status > 0, the target unchanged.
// When the fields run out with targets left, reading goes on with the next record from the
// last outermost group of the layout (the whole layout when it has no group). The next
// record comes from the reader's source of lines; a line held as text has none, and then the
// status is < 0 (end of record). A layout without any data field gives status > 0 at the
// first target, never a loop.
//
// The formatted (edit-descriptor) line reader.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// A compiled layout. Obtain it with compile_layout.
struct FormatLayout {
    enum class Kind : unsigned char { Int, Real, Text, Skip, NextRecord };
    struct Field {
        Kind kind;
        int w;  // columns; 0 for A without a width
        int d;  // decimals of a real field
    };
    std::vector<Field> fields;
    std::size_t revert_at = 0;  // index of the field where a new record starts reading again
    bool has_data = false;
};

// The compiled layout of the text, or nullptr with status > 0 when the text is refused.
// Layouts are kept by text, so compiling the same text again costs one look-up.
const FormatLayout* compile_layout(std::string_view text, int& status);

class FormattedReader {
public:
    // Reads the line with the layout; next_record, when given, supplies the following lines
    // (returning false at the end of the file).
    FormattedReader(const FormatLayout& layout, std::string_view line,
                    std::function<bool(std::string_view&)> next_record = {});

    // Each read takes the next data field into its target and returns the status (0 success,
    // > 0 error, < 0 end of the records). Once the status is not 0, further reads leave their
    // targets unchanged.
    int read(int& v);
    int read(float& v);
    int read(double& v);
    // A text field into a target of length n (blank-padded).
    int read(std::string& v, std::size_t n);
    int status() const { return status_; }

private:
    // Goes on with the next record; false (status < 0) when there is none.
    bool next_line();
    // The next data field's columns, the fields before it applied; false when none.
    bool next_data_field(FormatLayout::Field& f, std::string_view& columns, std::size_t text_width = 0);
    const FormatLayout& layout_;
    std::string_view line_;
    std::function<bool(std::string_view&)> next_record_;
    std::size_t pos_ = 0;    // column position in the line
    std::size_t field_ = 0;  // next field of the layout
    int status_ = 0;
};

}  // namespace base
