// The value-list arms of the command-keyword interpreter (the six diffraction-space lists and
// the crystal dimensions of TRANSMISSION), the 2theta shift and the ADP conversion, and the
// readers of numbers and labels that the arms of this interpreter share.
//
// A list records the values actually read: a value that does not read ends the list there,
// with a warning, and the count says how many were read, so that no action works on entries
// left from an earlier list.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"
#include "src/atom_line.h"
#include "src/keyword_args.h"

using namespace KEYWORD_ARGS;

namespace READ_KEYW {

// The next value of a free-format list. False at a null item, a "/", the end or a failed
// item (a target that keeps its NaN got no value); an infinite value is a failed item.
static bool next_finite_value(base::FreeReader& reader, float& value, int& status) {
    float v = std::numeric_limits<float>::quiet_NaN();
    status = reader.read(v);
    if (status != 0 || reader.ended_by_slash() || std::isnan(v)) return false;
    if (!std::isfinite(v)) {
        status = 1;
        return false;
    }
    value = v;
    return true;
}

int read_real_list(int first, int last, float* values, int n, int& status, bool commas_separate) {
    if (!commas_separate) {
        int count = 0;
        status = 0;
        for (int i = std::max(first, 1); i <= last && i <= MAX_ARG && count < n; ++i) {
            if (!read_real_argument(i, values[count])) {
                status = 1;
                break;
            }
            ++count;
        }
        GLOBAL_VARIABLES::IER = status;
        return count;
    }
    std::vector<std::string> records;
    for (int i = std::max(first, 1); i <= last && i <= MAX_ARG; ++i)
        records.emplace_back(base::trim_view(KEYWORD_LINE.ARG_STRING(i)));
    base::FreeReader reader(records);
    int count = 0;
    status = 0;
    float v = 0.0f;
    while (count < n && next_finite_value(reader, v, status)) values[count++] = v;
    GLOBAL_VARIABLES::IER = status;
    return count;
}

bool read_real_argument(int i, float& value) {
    if (i < 1 || i > MAX_ARG) return false;
    float v = std::numeric_limits<float>::quiet_NaN();
    const bool read = ATOM_LINE::typed_number(KEYWORD_LINE.ARG_STRING(i), v) && std::isfinite(v);
    GLOBAL_VARIABLES::IER = read ? 0 : 1;
    if (read) value = v;
    return read;
}

bool numbers_whole(std::string_view keyword, bool* request) {
    for (int i = 1; i <= KEYWORD_LINE.NB_ARG && i <= MAX_ARG; ++i) {
        const std::string_view word = base::trim_view(KEYWORD_LINE.ARG_STRING(i));
        const std::size_t mark = word.find_last_of("_=");
        const std::string_view text = mark == std::string_view::npos ? word : word.substr(mark + 1);
        if (text.find_first_of("0123456789") == std::string_view::npos ||
            text.find_first_not_of("0123456789+-.,eEdD") != std::string_view::npos)
            continue;
        double v = 0.0;
        if (ATOM_LINE::typed_number(text, v)) continue;
        KEYWORD_ARGS::no_number_refused(keyword, word, "the request is not recorded");
        if (request != nullptr) *request = false;
        return false;
    }
    return true;
}

bool read_label_argument(int i, std::string& label) {
    if (i < 1 || i > MAX_ARG) return false;
    std::string text;
    GLOBAL_VARIABLES::IER = base::read_free(base::trim_view(KEYWORD_LINE.ARG_STRING(i)), text);
    if (GLOBAL_VARIABLES::IER != 0 || base::trim_view(text).empty()) return false;
    label = base::trim(base::cut(text, ATOM_LABEL_LENGTH));
    return true;
}

}  // namespace READ_KEYW

namespace {

using READ_KEYW::KEYWORD_LINE;

// One value list: its keyword text for the warnings, its flag, its count and its values.
void value_list(const char* keyword, bool& flag, int& count, MATH_MODULE::OneBased<float, 100>& values,
                bool from_line_text = false) {
    const int nb_arg = KEYWORD_LINE.NB_ARG;
    if (nb_arg == 0) {
        KEYWORD_ARGS::CHECK_ARG_NB("0", keyword);
        return;
    }
    int status = 0;
    int read = 0;
    // The values may be separated by commas as well as blanks ("1.5,2.0" is two values). A list
    // with a word, or a value no number, is refused whole, named: the list held stays.
    MATH_MODULE::OneBased<float, 100> taken = values;
    if (from_line_text) {
        // The values are read from the text after the keyword, as many as it has words.
        base::FreeReader reader(KEYWORD_LINE.ARG_LINE);
        float v = 0.0f;
        while (read < nb_arg && read < taken.size() && READ_KEYW::next_finite_value(reader, v, status))
            taken(++read) = v;
        GLOBAL_VARIABLES::IER = status;
    } else {
        read = READ_KEYW::read_real_list(1, nb_arg, taken.a.data(), nb_arg, status, true);
    }
    if (status > 0) {
        KEYWORD_ARGS::CHECK_ARG_NB("unknown", keyword);
        // The word named is the first that is not numbers separated by commas.
        std::string_view unread = base::trim_view(KEYWORD_LINE.ARG_LINE);
        for (int i = 1; i <= nb_arg; ++i) {
            const std::string_view word = base::trim_view(KEYWORD_LINE.ARG_STRING(i));
            bool numbers = !word.empty();
            for (std::size_t from = 0; numbers && from <= word.size();) {
                const std::size_t comma = std::min(word.find(',', from), word.size());
                float v = 0.0f;
                numbers = comma == from || (ATOM_LINE::typed_number(word.substr(from, comma - from), v) && std::isfinite(v));
                from = comma + 1;
            }
            if (!numbers) {
                unread = word;
                break;
            }
        }
        KEYWORD_ARGS::no_number_refused(keyword, unread, "the list held stays");
        return;
    }
    values = taken;
    count = read;
    flag = read > 0;
}

}  // namespace

namespace READ_KEYW {

void arm_STL() { value_list("STL", GLOBAL_VARIABLES::KEYWORD_STL, GLOBAL_VARIABLES::NB_STL_VALUE, GLOBAL_VARIABLES::STL_VALUE); }
void arm_D_HKL() {
    value_list("D_HKL", GLOBAL_VARIABLES::KEYWORD_D_HKL, GLOBAL_VARIABLES::NB_DHKL_VALUE, GLOBAL_VARIABLES::DHKL_VALUE,
               true);
}
void arm_D_STAR() {
    value_list("D_STAR", GLOBAL_VARIABLES::KEYWORD_D_STAR, GLOBAL_VARIABLES::NB_DSTAR_VALUE,
               GLOBAL_VARIABLES::DSTAR_VALUE);
}
void arm_Q_HKL() {
    value_list("Q_HKL", GLOBAL_VARIABLES::KEYWORD_Q_HKL, GLOBAL_VARIABLES::NB_QHKL_VALUE, GLOBAL_VARIABLES::QHKL_VALUE);
}
void arm_THETA() {
    value_list("THETA_HKL", GLOBAL_VARIABLES::KEYWORD_THETA, GLOBAL_VARIABLES::NB_THETA_VALUE,
               GLOBAL_VARIABLES::THETA_VALUE);
}
void arm_2THETA() {
    value_list("2THETA_HKL", GLOBAL_VARIABLES::KEYWORD_2THETA, GLOBAL_VARIABLES::NB_TWO_THETA_VALUE,
               GLOBAL_VARIABLES::TWO_THETA_VALUE);
}
void arm_TRANSMISSION() {
    using namespace GLOBAL_VARIABLES;
    // The dimensions are taken whole or not at all: a line with one no crystal has keeps the
    // dimensions in use.
    bool given = KEYWORD_TRANSMISSION;
    int count = NB_DIM_TRANSMISSION;
    MATH_MODULE::OneBased<float, 100> dimensions = DIM_TRANSMISSION;
    value_list("TRANSMISSION", given, count, dimensions);
    for (int k = 1; given && k <= count; ++k)
        if (!KEYWORD_ARGS::quantity_or_refused(
                "TRANSMISSION", k <= KEYWORD_LINE.NB_ARG ? KEYWORD_LINE.TYPED_ARG_STRING(k) : std::string(), dimensions(k),
                KEYWORD_ARGS::CRYSTAL_DIMENSION_RANGE,
                KEYWORD_TRANSMISSION ? "the dimensions in use stay" : "no dimension is in use"))
            return;
    KEYWORD_TRANSMISSION = given;
    NB_DIM_TRANSMISSION = count;
    DIM_TRANSMISSION = dimensions;
}

void arm_SHIFT_2TH() {
    using namespace GLOBAL_VARIABLES;
    const int nb_arg = KEYWORD_LINE.NB_ARG;
    if (nb_arg == 0) {
        CHECK_ARG_NB("0", "SHIFT_2TH");
        return;
    }
    // Coefficients not given are zero (VAR is zero at every line); one that does not read, or
    // lies beyond the shift terms' range, stops the keyword with the earlier coefficients kept.
    for (int i = 1; i <= 3 && i <= nb_arg; ++i) {
        const std::string_view text = base::trim_view(KEYWORD_LINE.ARG_STRING(i));
        // Each coefficient is one field read whole ("0,05" is a decimal comma, no number).
        const bool read = ATOM_LINE::typed_number(text, KEYWORD_LINE.VAR(i));
        IER = read ? 0 : 1;
        if (!read) {
            MACROS_MODULE::ERROR_MESSAGE("SHIFT_2TH");
            base::step_not_done();
            KEYWORD_ARGS::no_number_refused("SHIFT_2TH", text, "the shifts in use stay");
            return;
        }
        if (!KEYWORD_ARGS::quantity_or_refused("SHIFT_2TH", text, KEYWORD_LINE.VAR(i), KEYWORD_ARGS::TWO_THETA_SHIFT_RANGE,
                                               "the shifts in use stay"))
            return;
    }
    KEYWORD_SHIFT_2TH = true;
    for (int i = 1; i <= 3; ++i) SHIFT_2THETA(i) = KEYWORD_LINE.VAR(i);
    SHIFT_2TH_GIVEN = true;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  > Shift 2theta (deg):" + base::fmt_F(SHIFT_2THETA(1), 10, 5));
    IO_MODULE::WRITE_INFO("     . cosTheta shift :" + base::fmt_F(SHIFT_2THETA(2), 10, 5));
    IO_MODULE::WRITE_INFO("     . sinTheta shift :" + base::fmt_F(SHIFT_2THETA(3), 10, 5));
}

void arm_THERM() {
    using namespace GLOBAL_VARIABLES;
    for (bool* field : {&THERM.U_ISO, &THERM.B_ISO, &THERM.U_IJ, &THERM.B_IJ, &THERM.BETA_IJ, &THERM.ANISO,
                        &KEYWORD_THERM, &KEYWORD_THERM_SHELX})
        *field = false;
    const std::string_view keyword = base::trim_view(KEYWORD_LINE.INPUT_KEYWORD);
    for (std::string_view shelx : {"THERM_SHELX", "THERMAL_SHELX", "ADP_SHELX"})
        if (base::starts_with(keyword, shelx)) KEYWORD_THERM_SHELX = true;

    const int nb_arg = KEYWORD_LINE.NB_ARG;
    if (nb_arg < 2) {
        CHECK_ARG_NB("at least 2", "THERM");
        return;
    }
    const std::string_view kind = base::trim_view(KEYWORD_LINE.ARG_STRING(1));
    auto begins = [kind](std::initializer_list<std::string_view> words) {
        for (std::string_view w : words)
            if (base::starts_with(kind, w)) return true;
        return false;
    };
    if (begins({"BISO", "B_ISO"})) {
        THERM.B_ISO = true;
    } else if (begins({"UISO", "U_ISO"})) {
        THERM.U_ISO = true;
    } else if (begins({"U_IJ", "UIJ"})) {
        THERM.U_IJ = THERM.ANISO = true;
    } else if (begins({"B_IJ", "BIJ"})) {
        THERM.B_IJ = THERM.ANISO = true;
    } else if (begins({"BETA_IJ", "BETAIJ", "BETA"})) {
        THERM.BETA_IJ = THERM.ANISO = true;
    } else {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("    Wrong THERM argument #1: Please give ADP type !");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    const int given = nb_arg - 1;
    if (THERM.ANISO) {
        if (!KEYWORD_CELL) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::REFUSE("  Cell parameters have to be known for anisotropic ADP calculations");
            IO_MODULE::WRITE_INFO("");
            return;
        }
        if (given < 6) {
            CHECK_ARG_NB("6", "THERM");
            return;
        }
    }
    // The whole set or nothing: a value that does not read refuses the request.
    MATH_MODULE::OneBased<float, 100> values = THERM.VALUES;
    int status = 0;
    const int read = read_real_list(2, nb_arg, values.a.data(), given, status);
    if (read < given) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("    Wrong THERM argument #" + base::fmt_I(read + 2, 0) + ": a number is expected !");
        IO_MODULE::WRITE_INFO("");
        base::step_not_done();
        KEYWORD_ARGS::no_number_refused("THERM", KEYWORD_LINE.ARG_STRING(read + 2), "no conversion is recorded");
        return;
    }
    // SHELX order 11 22 33 23 13 12 into the program's order 11 22 33 12 13 23; an isotropic
    // list is a list of separate values and keeps its order.
    if (KEYWORD_THERM_SHELX && THERM.ANISO) std::swap(values(4), values(6));
    THERM.VALUES = values;
    THERM.NB_VALUES = given;
    KEYWORD_THERM = true;
}

}  // namespace READ_KEYW
