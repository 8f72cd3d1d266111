// The symmetry groups of the data-keyword interpreter: SYMM, which adds one user operator to
// the operator store, and SO_XXX, which keeps the text of a request to apply one of them.
// Neither decodes anything: the keyword dispatch turns the texts into matrices, prints and
// applies them once the line is recorded.
//
// An operator is counted only once it is accepted, and a line that is refused (no comma in
// the x,y,z form, a text that is no symmetry operator,
// unreadable or missing numbers, the store full) leaves the store, its count
// and the flags exactly as they were: a counted slot always holds a whole operator.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "src/keyword_args.h"
#include "zanf/SpaceGroup_Tools/Op_Text_Fault.h"

namespace READ_CFL {
namespace {

constexpr int MAX_SYMM_OP = 200;

// The argument text without the option words NO_DETAILS and NO_OUT, which the interpreter has
// already acted on (taken as whole words only, as there): glued into the operator they would
// become part of its last expression.
std::string operator_text(std::string_view arg_line) {
    std::string text;
    for (std::string_view word : MACROS_MODULE::split_columns(arg_line)) {
        const std::string upper = base::to_upper(word);
        if (upper == "NO_DETAILS" || upper == "NO_OUT") continue;
        if (!text.empty()) text += ' ';
        text += word;
    }
    return text;
}

// The x,y,z form: three expressions separated by commas, blanks anywhere. False (after the
// message) for a text without a comma.
bool read_as_text(std::string text, MATH_MODULE::OneBased<std::string, 3>& parts) {
    std::erase(text, ' ');
    if (text.find(',') == std::string::npos) {
        IO_MODULE::REFUSE_FRAMED("   Wrong input format of symmetry operator: use comma !!");
        return false;
    }
    for (char& c : text) {
        if (c == ',') c = ' ';
    }
    // Cut at the first and at the last blank of the text: with one comma the middle part is
    // empty, with more than two the middle part holds the middle expressions.
    const std::string trimmed = text.substr(0, static_cast<std::size_t>(base::len_trim(text)));
    const std::size_t p = trimmed.find(' ');
    const std::size_t q = trimmed.rfind(' ');
    // Each part is kept whole: a part cut short ("0.66666667-x+y" to 12 characters) would be
    // another operator.
    parts(1) = trimmed.substr(0, p);
    parts(2) = p == std::string::npos || q <= p ? std::string() : trimmed.substr(p + 1, q - p - 1);
    parts(3) = q == std::string::npos ? std::string() : trimmed.substr(q + 1);
    return true;
}

// The numeric form: twelve reals, each rotation row followed by its translation. False when
// fewer than twelve numbers can be read.
bool read_as_numbers(std::string_view text, MATH_MODULE::Mat3& rot, MATH_MODULE::Vec3& trans) {
    float v[12];
    base::FreeReader reader(text);
    for (float& x : v) {
        x = std::numeric_limits<float>::quiet_NaN();
        reader.read(x);
    }
    GLOBAL_VARIABLES::IER = reader.status();
    if (reader.status() != 0) return false;
    // A "/" or a null item leaves a number unread.
    for (const float x : v) {
        if (std::isnan(x)) return false;
    }
    for (int i = 1; i <= 3; ++i) {
        const int row = 4 * (i - 1);
        for (int j = 1; j <= 3; ++j) rot(i, j) = v[row + j - 1];
        trans(i) = v[row + 3];
    }
    return true;
}

}  // namespace

void group_SYMM() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_LINE_RECORD& K = KEYWORD_LINE;
    if (K.NB_ARG == 0) {
        KEYWORD_ARGS::CHECK_ARG_NB("0", "SYMM");
        return;
    }
    if (NB_SYMM_OP >= MAX_SYMM_OP) {
        IO_MODULE::REFUSE_FRAMED("  > Too many symmetry operators for SYMM keyword (at most " + std::to_string(MAX_SYMM_OP) + ") !");
        return;
    }
    const int n = NB_SYMM_OP + 1;

    K.ARG_LINE = base::adjustl(base::to_lower(K.ARG_LINE));
    const std::string text = operator_text(K.ARG_LINE);
    if (text.find('x') != std::string::npos) {
        MATH_MODULE::OneBased<std::string, 3> parts;
        if (!read_as_text(text, parts)) {
            base::step_not_done();
            return;
        }
        // A text the operator reader would read as some other operator (a letter it passes
        // over, a part read twice, a fourth part dropped) is refused whole.
        if (const std::string why = SpaceGroup_Tools::SymOp_Text_Fault(text); !why.empty()) {
            IO_MODULE::REFUSE_FRAMED("   " + text + " is no symmetry operator (" + why + ") !!");
            return;
        }
        SYMM_OP_STRING(n) = parts;
        SYMM_OP_AS_TEXT = true;
        SYMM_OP_AS_MATRIX = false;
        TYPED_OPERATORS.resize(static_cast<std::size_t>(n - 1));
        TYPED_OPERATORS.push_back(parts);
    } else {
        MATH_MODULE::Mat3 rot;
        MATH_MODULE::Vec3 trans;
        if (!read_as_numbers(text, rot, trans)) {
            MACROS_MODULE::ERROR_MESSAGE("SYMM");
            return;
        }
        SYMM_OP_ROT(n) = rot;
        SYMM_OP_TRANS(n) = trans;
        SYMM_OP_AS_TEXT = false;
        SYMM_OP_AS_MATRIX = true;
        TYPED_OPERATORS.resize(std::min(TYPED_OPERATORS.size(), static_cast<std::size_t>(n - 1)));
    }
    NB_SYMM_OP = n;
    KEYWORD_SYMM = true;
}

void group_SO_XXX() {
    using namespace GLOBAL_VARIABLES;
    if (KEYWORD_LINE.NB_ARG == 0) {
        KEYWORD_ARGS::CHECK_ARG_NB("0", "SO_XXX");
        return;
    }
    MIRVANTE_MODULE::SO_XXX_STRING = base::cut(KEYWORD_LINE.ARG_LINE, ARG_LINE_LENGTH);
    KEYWORD_SO_XXX = true;
}

}  // namespace READ_CFL
