// Markup of the CIF formulae and of the space-group symbol for the report kinds.
#include <array>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/create_report.h"
#include "src/macros/strings.h"
#include "src/macros/typo.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace {

// A formula is read in 256 columns, each of its words counts for up to 16 characters, and the
// marked-up result is held to 512, so the subscript marks have room to lengthen the text.
constexpr std::size_t FORMULA_LENGTH = 256;
constexpr std::size_t OUTPUT_LENGTH = 512;
constexpr std::size_t WORD_LENGTH = 16;
constexpr std::size_t LETTER_WORK_LENGTH = 256;

struct FormulaMarks {
    std::string_view open, close, comma;
    // Called for single characters other than a comma; the marks themselves go out unescaped.
    std::string (*escape)(char);
};

std::string escape_html_char(char c) { return TYPO_MODULE::escape_html(std::string_view(&c, 1)); }
std::string escape_latex_char(char c) { return TYPO_MODULE::escape_latex(std::string_view(&c, 1)); }
// In a typewriter (alltt) block only the backslash and the braces are active.
std::string escape_alltt_char(char c) {
    switch (c) {
        case '\\': return "\\textbackslash{}";
        case '{': return "\\{";
        case '}': return "\\}";
        default: return std::string(1, c);
    }
}
std::string plain_char(char c) { return std::string(1, c); }

bool letter_class(char c) {
    bool alpha = false, numeric = false;
    STRINGS_MODULE::CHECK_CHARACTER(std::string_view(&c, 1), alpha, numeric);
    return alpha;
}

// The result of the formula markup: pieces are appended while they fit the 512 characters,
// room being kept for the mark that closes an open subscript.
class FormulaOutput {
public:
    explicit FormulaOutput(const FormulaMarks& marks) : marks_(marks) {}

    void character(char c) {
        append(c == ',' ? std::string(marks_.comma) : marks_.escape(c), open_);
    }
    void open_with(char c) { append(std::string(marks_.open) + marks_.escape(c), true); }
    // The closing mark and the next character travel as one piece: either both fit or neither is
    // added. In the second case open_ stays true and result() still closes the subscript.
    void close_with(char c) {
        append(std::string(marks_.close) + (c == ',' ? std::string(marks_.comma) : marks_.escape(c)), false);
    }
    void close() { append(std::string(marks_.close), false); }
    // Call it once: the mark goes into text_ itself and open_ stays set, so a second call on an
    // open subscript would add the mark again.
    std::string result() {
        if (open_) text_ += marks_.close;  // its room was kept
        return text_;
    }

private:
    // The first piece that does not fit stops the output for good, so a shorter later piece cannot
    // slip in after a gap. With the HTML marks an open subscript reserves 6 characters: at 505
    // characters one more digit fits (505 + 1 + 6 = 512), at 506 it does not.
    void append(const std::string& piece, bool open_after) {
        if (full_) return;
        const std::size_t room = open_after ? marks_.close.size() : 0;
        if (text_.size() + piece.size() + room > OUTPUT_LENGTH) {
            full_ = true;
            return;
        }
        text_ += piece;
        open_ = open_after;
    }

    // Held by reference, so the FormulaMarks object has to outlive this one.
    const FormulaMarks& marks_;
    std::string text_;
    bool open_ = false;
    bool full_ = false;
};

}  // namespace

// Digits after a letter become a subscript and the blanks between words are dropped: with the
// LATEX marks "C12 H10" gives "C_{12}H_{10}". An unknown kind gets the formula back padded,
// without markup.
void TRANSF_MOIETY_STRING(std::string_view kind, std::string_view formula, std::string& OUTPUT_STRING) {
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_3)
        WRITE_DEBUG_PROC_LEVEL(3, "transf_moiety_string (" + base::trim(formula) + ")");

    const std::string_view k = base::trim_view(kind);
    FormulaMarks marks;
    if (k == "HTML") {
        marks = {"<sub>", "</sub>", "&#8226;", escape_html_char};
    } else if (k == "LATEX") {
        marks = {"_{", "}", "\\cdot ", escape_latex_char};
    } else if (k == "LATEX_alltt") {
        marks = {"\\sb{", "}", ",", escape_alltt_char};
    } else if (k == "CIF") {
        marks = {"~", "~", ",", plain_char};
    } else {
        OUTPUT_STRING = base::pad(formula, OUTPUT_LENGTH);
        return;
    }

    FormulaOutput out(marks);
    // Words are cut at blanks; a text without a single blank in its 256 characters has none.
    std::string rest = base::pad(formula, FORMULA_LENGTH);
    while (!base::is_blank(rest)) {
        const int blank = base::index(rest, " ");
        if (blank == 0) break;
        // Characters of a word past the sixteenth are dropped, while rest moves on from the blank
        // and not from the cut.
        const std::string word = base::cut(base::substr(rest, 1, blank - 1), WORD_LENGTH);
        rest = base::substr_from(rest, blank + 1);

        // num counts the non-letters since the last letter, num_alpha the letters of the word.
        // Both restart with each word, so a subscript does not cross a blank.
        int num = 0, num_alpha = 0;
        const int last = base::len_trim(word);
        for (int i = 1; i <= last; ++i) {
            const char c = word[static_cast<std::size_t>(i - 1)];
            if (letter_class(c)) {
                ++num_alpha;
                // Digits ahead of the first letter opened nothing, so nothing is closed: in "2C6"
                // the C arrives with num 1 and num_alpha 1 and is written plainly, then the 6
                // opens a subscript.
                if (num > 0 && num_alpha > 1)
                    out.close_with(c);
                else
                    out.character(c);
                num = 0;
            } else {
                ++num;
                if (num == 1 && num_alpha > 0)
                    out.open_with(c);
                else
                    out.character(c);
            }
        }
        // A word that ends in digits has no later letter to close its subscript.
        if (num > 0 && num_alpha > 0) out.close();
    }
    OUTPUT_STRING = base::pad(out.result(), OUTPUT_LENGTH);
}

// The result is fitted back into the length STRING came with, so a caller pads STRING first to
// leave room for the markup. With neither report flag on, the text stays as it is.
void CHECK_LETTER_STRING(std::string& STRING, bool /*option*/) {
    const bool latex = GLOBAL_VARIABLES::LATEX_REPORT;
    // LaTeX takes precedence when both flags are on.
    const bool html = GLOBAL_VARIABLES::HTML_REPORT && !latex;
    if (!latex && !html) return;
    std::string work;
    const int last = base::len_trim(STRING);
    for (int i = 1; i <= last; ++i) {
        const char c = STRING[static_cast<std::size_t>(i - 1)];
        const std::string escaped = latex ? escape_latex_char(c) : escape_html_char(c);
        if (c == '/')
            work += '/';
        else if (c == ' ')
            work += latex ? "~" : "&nbsp;";
        else if (letter_class(c))
            work += base::trim(TYPO_MODULE::ITALIC(escaped));
        else
            work += escaped;
    }
    STRING = base::pad(base::cut(work, LETTER_WORK_LENGTH), STRING.size());
}

// A non-blank option selects the LaTeX forms without dollar signs, for text that already stands in
// math mode; the HTML forms do not depend on it.
void CHECK_INDICE_STRING(std::string& STRING, std::string_view option) {
    struct Row {
        std::string_view found, html, latex, latex_tt;
    };
    static constexpr std::array<Row, 14> ROWS = {{
        {"21", "2<sub>1</sub>", "$\\mathsf{2_{1}}$", "2\\sb{1}"},
        {"31", "3<sub>1</sub>", "$\\mathsf{3_{1}}$", "3\\sb{1}"},
        {"32", "3<sub>2</sub>", "$\\mathsf{3_{2}}$", "3\\sb{2}"},
        {"41", "4<sub>1</sub>", "$\\mathsf{4_{1}}$", "4\\sb{1}"},
        {"42", "4<sub>2</sub>", "$\\mathsf{4_{2}}$", "4\\sb{2}"},
        {"43", "4<sub>3</sub>", "$\\mathsf{4_{3}}$", "4\\sb{3}"},
        {"61", "6<sub>1</sub>", "$\\mathsf{6_{1}}$", "6\\sb{1}"},
        {"62", "6<sub>2</sub>", "$\\mathsf{6_{2}}$", "6\\sb{2}"},
        {"63", "6<sub>3</sub>", "$\\mathsf{6_{3}}$", "6\\sb{3}"},
        {"64", "6<sub>4</sub>", "$\\mathsf{6_{4}}$", "6\\sb{4}"},
        {"65", "6<sub>5</sub>", "$\\mathsf{6_{5}}$", "6\\sb{5}"},
        {"-1", "", "$\\mathsf{\\overline{1}}$", "\\overline{1}"},
        {"-3", "", "$\\mathsf{\\overline{3}}$", "\\overline{3}"},
        {"-4", "", "$\\mathsf{\\overline{4}}$", "\\overline{4}"},
    }};
    const bool latex = GLOBAL_VARIABLES::LATEX_REPORT;
    const bool html = GLOBAL_VARIABLES::HTML_REPORT && !latex;
    if (!latex && !html) return;
    const bool tt = !base::is_blank(option);
    // The rows can run one after another because no replacement holds a pair that a later row
    // seeks: a mark now separates the digits. Digits separated by blanks, as in "P 3 2 1", match
    // no row.
    for (const Row& row : ROWS) {
        if (html && row.html.empty()) continue;  // HTML shows rotoinversions as written
        if (base::index(STRING, row.found) == 0) continue;
        const std::string_view by = html ? row.html : (tt ? row.latex_tt : row.latex);
        STRING = STRINGS_MODULE::REPLACE_CAR(STRING, row.found, by);
    }
}
