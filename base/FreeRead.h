// The one free-format (list-directed) reader.
//
// Rules: blanks and commas separate items (several blanks count as one separator, a comma
// between blanks too); an item that begins with ' or " is a quoted text that ends at its
// matching quote and loses the quotes (a doubled quote inside stands for one); "/" ends the
// list: the targets not yet read keep their values and the status is 0; "r*v" repeats v r
// times and "r*" gives r null items; a null item (two commas in a row, or "r*") leaves its
// target unchanged; a failed item leaves its target unchanged and stops the reading.
// Status: 0 success, > 0 error (an item that is not of the target's type), < 0 end of the
// text before all targets were read.
//
// File names never go through this reader: it ends an unquoted item at "/".
//
// In detail, as the Fortran runtime reads an internal record:
// - Blanks are the blank, tab, CR and LF. The semicolon is an ordinary character (it
//   separates items only in decimal-comma mode, which this system never uses).
// - A comma right at the start, or a comma after a comma, gives a null item (",,3" into
//   three targets sets only the third); a comma at the end of the text does not ("1 2 ,"
//   into three targets is an end, status < 0; "1 2 ,," sets two and gives a null, status 0).
// - "r*" needs a repeat count r >= 1 (digits only; "0*5" and "*5" are errors into a number;
//   into a text "*5" is the text "*5" and "-3*a" the text "-3*a").
// - A quoted text runs to its closing quote; an unclosed one runs to the end of the text. A
//   closing quote must be followed by a separator ("'abc'def" is an error).
// - Integers: an optional sign and digits, nothing else ("1.5", "5.", "12abc", "5e1" are
//   errors); a value outside the target's range is an error.
// - Reals: an optional sign, digits with an optional point (at least one digit: "5.", ".5"),
//   and an optional exponent: a letter E, D or Q (either case) with optional sign and
//   digits, or a sign and digits without a letter ("1.5+3" is 1500, "1.5-3" 0.0015). "inf",
//   "infinity" and "nan" (any case, with a sign; "nan(...)" too) are accepted. A float target
//   gets the text rounded once, directly to float. A magnitude beyond the range gives an
//   infinity, one below the smallest subnormal zero. "1.5(3)", "1.5e", "1.5E 3" are errors.
// - Logicals: an optional ".", then T or F (either case); whatever follows up to the next
//   separator is ignored ("T", ".true.", "Tx", "false" are accepted; "1", "yes" are errors).
// - Texts: an unquoted text ends at a blank, comma or slash; a quoted one may hold them.
// - A quoted item into a number or logical target is an error ("'5'").
// - After an error the status stays > 0, after an end < 0, after a "/" 0 with
//   ended_by_slash(); every later read leaves its target unchanged.
// Where the Fortran runtime of the GNU compiler differs, this reader follows the rules above:
// that runtime of some versions treats ";" as a separator, and it sets a real target to 0
// for the malformed items "." and ".e5" while reporting the error.
//
// The free-format (list-directed) reader.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace base {

class FreeReader {
public:
    // Reads a copy of the text.
    explicit FreeReader(std::string_view text);
    // Reads the text in place, without copying it: the text must outlive the reader.
    struct InPlace {};
    FreeReader(std::string_view text, InPlace);
    // Reads consecutive records, as from an internal file of several records: an item ends at
    // the end of its record (a text too), a record without items is skipped, and a comma at
    // the start of a record belongs to the separator after the last item of the record
    // before it (so {"1", ",2"} gives 1 and 2, and {"1,", ",2"} 1, a null item and 2). The
    // records must outlive the reader.
    explicit FreeReader(const std::vector<std::string>& records);
    // Items may point into the reader's own copy of the text.
    FreeReader(const FreeReader&) = delete;
    FreeReader& operator=(const FreeReader&) = delete;

    // Each read takes the next item into its target and returns the reader's status. Once the
    // status is not 0, or after a "/", further reads leave their targets unchanged.
    int read(int& v);
    int read(long long& v);
    int read(float& v);
    int read(double& v);
    int read(bool& v);
    // A text item; the target gets at most max_len characters (blank-padded to max_len when
    // pad_to_max is true, as a fixed-length field receives it).
    int read(std::string& v, std::size_t max_len = std::string::npos, bool pad_to_max = false);
    int status() const { return status_; }
    // What is left after the items read, found without taking them one by one: a repeat
    // count is counted, never spelt out, so the work is that of the text's length.
    struct Rest {
        long long items = 0;    // items up to the end or a "/": the r of "r*v" and "r*" each, the
                                // values left of a repeat partly read, a null or malformed item 1
        bool repeated = false;  // a repeat count among them (or one partly read)
        std::string_view text;  // the current text from the first item left (the whole "r*v"
                                // of one partly read) to the end of the last, as written
    };
    // Takes what is left (the reader then stands at the end or at the "/").
    Rest skip_rest();
    // True once a "/" ended the list.
    bool ended_by_slash() const { return slash_; }

private:
    struct Item {
        std::string_view text;
        bool null = false;
        bool quoted = false;
        bool bad = false;  // malformed: a bad repeat count, or junk after a closing quote
    };
    // The next item for a target: false (with the status set, or the slash noted) when the
    // target is to stay unchanged without an item to convert.
    bool next_item(Item& item);
    // Takes the value that begins at pos into item; returns the position after it.
    std::size_t parse_value(std::string_view text, std::size_t pos, Item& item);
    // The next item when it is a plain one: no quote, no repeat count, no null item before it.
    bool plain_item(std::string_view& token, std::size_t& end) const;
    template <class Convert>
    int read_item(bool text_target, Convert convert);
    std::string own_;
    std::string_view text_;
    const std::vector<std::string>* records_ = nullptr;
    std::size_t record_ = 0;
    std::size_t pos_ = 0;
    int status_ = 0;
    bool slash_ = false;
    // The last item was a value (or "r*") whose separator may still take one comma.
    bool after_value_ = false;
    int repeat_left_ = 0;
    std::size_t repeat_begin_ = 0;  // where the pending "r*v" begins in the current text
    Item repeat_item_;
    std::string unquoted_;  // a quoted text that held doubled quotes, undoubled
};

// The exponent written in a number text, the one rule of every reader that takes one apart
// by hand: an optional sign, then the digits from text[i] on. A double means decimal exponents
// from -324 to 308 only, so the value is held to +-EXPONENT_BOUND as the digits are read (no
// mantissa of a line's length brings a value beyond that back into range), and a sum or
// difference with it, or with a count of digits of the text, cannot overflow. True with i
// after the last digit; false, i unchanged, when no digit follows the sign.
inline constexpr int EXPONENT_BOUND = 100000;
inline bool read_exponent(std::string_view text, std::size_t& i, int& exponent) {
    std::size_t k = i;
    const bool negative = k < text.size() && text[k] == '-';
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    const std::size_t first = k;
    int value = 0;
    for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k)
        if (value < EXPONENT_BOUND) value = value * 10 + (text[k] - '0');
    if (k == first) return false;
    if (value > EXPONENT_BOUND) value = EXPONENT_BOUND;
    exponent = negative ? -value : value;
    i = k;
    return true;
}

// Reads the targets in order from one text; returns the status.
template <class... T>
int read_free(std::string_view text, T&... targets) {
    FreeReader r(text, FreeReader::InPlace{});
    (r.read(targets), ...);
    return r.status();
}

// Reads n values into first[0..n-1].
template <class T>
int read_free_array(std::string_view text, T* first, int n) {
    FreeReader r(text, FreeReader::InPlace{});
    for (int i = 0; i < n; ++i) r.read(first[i]);
    return r.status();
}

// Reads n values from consecutive records (as a list of argument words read as successive
// records): each record may give several values; a record with no item is skipped; the
// records are read as by FreeReader(records). Status as for read_free: < 0 when the records
// end before n values.
int read_free_records(const std::vector<std::string>& records, float* first, int n);
int read_free_records(const std::vector<std::string>& records, double* first, int n);
int read_free_records(const std::vector<std::string>& records, int* first, int n);

}  // namespace base
