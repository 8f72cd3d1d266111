// Operator texts of the space-group module: the Jones-faithful reader and writer, the
// magnetic and symmetry-code readers, the basis/translation and vector texts, operator
// inversion and the lattice letter of a set of centring vectors.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Round.h"
#include "base/Text.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/SpaceGroup_Tools/Op_Text_Fault.h"
#include "zanf/Text_Tools.h"

namespace SpaceGroup_Tools {

namespace {

constexpr float Translation_Threshold = 2.0e-4f;

bool is_variable(char c) {
    const char u = base::upper(c);
    return u == 'X' || u == 'Y' || u == 'Z';
}

int variable_column(char c) { return base::upper(c) - 'X'; }

// One field of an operator text in the course of being read.
struct FieldState {
    float sign = 1.0f;
    int coefficient = 1;
    float constant = 0.0f;     // numerator part, digits before any "/"
    float constant_sign = 1.0f;
    bool slash = false;        // a fraction bar has been seen
    bool point = false;        // a decimal point has been seen
    float decimal_scale = 1.0f;
    long long denominator = 0; // digits read after the last "/"
    bool denominator_open = false;  // digits after a "/" are waiting to divide
    bool empty = true;
};

// Divides the constant by the denominator read after the last "/". A "/" with no digits
// divides by nothing; a zero denominator is refused (false).
bool close_denominator(FieldState& f) {
    if (!f.denominator_open) return true;
    f.denominator_open = false;
    if (f.denominator == 0) return false;
    f.constant /= static_cast<float>(f.denominator);
    f.denominator = 0;
    return true;
}

// The reader shared by Read_SymOp_Text and Read_SymOp_Text_Check.
void read_operator(std::string_view text, int start, Rot3& rotation, Vec3* translation, bool check) {
    Clear_Sym_Error();
    rotation = Rot3{};
    if (translation) *translation = Vec3{};

    const int length = base::len_trim(text);
    const std::string_view whole = text.substr(0, static_cast<std::size_t>(length));
    int position = start < 1 ? 1 : start;  // 1-based start of the current field

    for (int row = 0; row < 3; ++row) {
        FieldState f;
        int k = position;
        bool ended_by_separator = false;
        for (; k <= length; ++k) {
            const char c = whole[static_cast<std::size_t>(k - 1)];
            if (c == ' ') continue;
            if (c == ',' || c == '*') {
                ended_by_separator = true;
                break;
            }
            f.empty = false;
            if (c == '+' || c == '-') {
                if (!close_denominator(f)) {
                    Set_Sym_Error(std::string(Zero_Denominator_Message) + std::string(whole));
                    return;
                }
                f.sign = c == '+' ? 1.0f : -1.0f;
            } else if (is_variable(c)) {
                if (!close_denominator(f)) {
                    Set_Sym_Error(std::string(Zero_Denominator_Message) + std::string(whole));
                    return;
                }
                rotation[row][variable_column(c)] = static_cast<int>(f.sign) * f.coefficient;
                f.sign = 1.0f;
                f.coefficient = 1;
            } else if (c == '/') {
                // Denominators in a row divide one after the other ("1/2/3" is 1/6).
                if (!close_denominator(f)) {
                    Set_Sym_Error(std::string(Zero_Denominator_Message) + std::string(whole));
                    return;
                }
                f.slash = true;
            } else if (c == '.') {
                f.point = true;
            } else if (c >= '0' && c <= '9') {
                const int digit = c - '0';
                const char next = k < length ? whole[static_cast<std::size_t>(k)] : ' ';
                if (is_variable(next)) {
                    f.coefficient = digit;
                    continue;
                }
                f.constant_sign = f.sign;
                if (f.slash) {
                    // The whole integer after "/" is the denominator (1/12 is one twelfth);
                    // digits after a "/" already used divide again, as a single digit did.
                    f.denominator_open = true;
                    if (f.denominator < 1000000000LL) f.denominator = f.denominator * 10 + digit;
                } else if (f.point) {
                    f.decimal_scale *= 10.0f;
                    f.constant += static_cast<float>(digit) / f.decimal_scale;
                } else {
                    f.constant = f.constant * 10.0f + static_cast<float>(digit);
                }
            } else {
                Set_Sym_Error(" Invalid character... " + std::string(1, c) + " in operator string");
                return;
            }
        }
        if (f.empty) {
            Set_Sym_Error(" Blank operator field");
            return;
        }
        if (!close_denominator(f)) {
            Set_Sym_Error(std::string(Zero_Denominator_Message) + std::string(whole));
            return;
        }
        if (translation) (*translation)[row] = f.constant * f.constant_sign;
        // A text with fewer than three fields reads its last field again.
        if (ended_by_separator) position = k + 1;
    }
    if (check && Vector3D_Tools::Determinant_3x3(rotation) == 0) {
        Set_Sym_Error(" The above operator is wrong: " + std::string(whole));
    }
}

// Real_To_Fraction_Text of a translation component. Components that are exact multiples of
// 1/24 within two cells (every translation the closures produce) take the text from a table
// of that same routine's texts; a float equal to k/24 gives the same text however it was
// computed, since the division is correctly rounded. The table holds the texts at the
// tolerance of its first use, as when it was written whole then; an entry is written when
// first asked (a process meets a dozen of the 97), with that tolerance.
const std::string& fraction_text(float value) {
    constexpr int Range = 48;
    static std::array<std::string, 2 * Range + 1> table;
    static std::array<bool, 2 * Range + 1> written{};
    static const float tolerance = Numeric_Tools::Get_Tolerance();
    static std::string other;
    if (std::fabs(value) <= 2.0f) {
        const int k = base::nint(value * 24.0f);
        if (static_cast<float>(k) / 24.0f == value) {
            const auto i = static_cast<std::size_t>(k + Range);
            if (!written[i]) {
                const float now = Numeric_Tools::Get_Tolerance();
                Numeric_Tools::Set_Tolerance(tolerance);
                table[i] = Text_Tools::Real_To_Fraction_Text(static_cast<float>(k) / 24.0f);
                Numeric_Tools::Set_Tolerance(now);
                written[i] = true;
            }
            return table[i];
        }
    }
    other = Text_Tools::Real_To_Fraction_Text(value);
    return other;
}

// A short text built in place (operator texts are at most about 80 characters).
class TextBuffer {
public:
    void add(char c) {
        if (n_ < sizeof buf_) buf_[n_++] = c;
    }
    void add(std::string_view s) {
        for (char c : s) add(c);
    }
    std::size_t size() const { return n_; }
    char& operator[](std::size_t i) { return buf_[i]; }
    void erase_at(std::size_t i) {
        for (std::size_t k = i; k + 1 < n_; ++k) buf_[k] = buf_[k + 1];
        --n_;
    }
    std::string str() const { return std::string(buf_, n_); }
    std::string_view view() const { return std::string_view(buf_, n_); }

private:
    char buf_[160];
    std::size_t n_ = 0;
};

// Row i of an operator as "-x+y+1/2" (no blanks, no leading "+"); without a translation
// the rotation part alone.
void add_row(TextBuffer& out, const Rot3& rotation, const Vec3* translation, int row) {
    static constexpr char letters[3] = {'x', 'y', 'z'};
    const std::size_t first = out.size();
    for (int j = 0; j < 3; ++j) {
        const int c = rotation[row][j];
        if (c == 1 || c == -1) {
            out.add(c == 1 ? '+' : '-');
            out.add(letters[j]);
        } else if (c != 0) {
            // The coefficient as an integer in three columns, signed, without blanks.
            if (c > 0) out.add('+');
            for (char d : base::fmt_I(c, 3))
                if (d != ' ') out.add(d);
            out.add(letters[j]);
        }
    }
    if (translation && std::fabs((*translation)[row]) > Translation_Threshold) {
        out.add(fraction_text((*translation)[row]));
    }
    if (out.size() > first && out[first] == '+') out.erase_at(first);
}

// add_row, with the texts of the rows nearly every operator of a group has (elements -1..1,
// no translation or one of k/24, 0 < k < 24) written once each: such a text depends on the
// row's elements and k alone, the fraction texts being fixed once written. The 27 x 24 texts
// of at most 12 characters take 10 KB, written as they are first asked for.
void add_row_text(TextBuffer& out, const Rot3& rotation, const Vec3* translation, int row) {
    int code = 0;
    for (int j = 0; j < 3; ++j) {
        const int c = rotation[row][j];
        if (c < -1 || c > 1) return add_row(out, rotation, translation, row);
        code = code * 3 + (c + 1);
    }
    int k = 0;
    if (translation && std::fabs((*translation)[row]) > Translation_Threshold) {
        const float t = (*translation)[row];
        if (!(t > 0.0f && t < 1.0f)) return add_row(out, rotation, translation, row);
        k = static_cast<int>(t * 24.0f + 0.5f);
        if (k < 1 || k > 23 || static_cast<float>(k) / 24.0f != t) return add_row(out, rotation, translation, row);
    }
    struct Row_Text {
        std::array<char, 15> text;
        std::uint8_t size;  // the text's length + 1; 0 while not written
    };
    static std::array<Row_Text, 24 * 27> texts{};
    Row_Text& known = texts[static_cast<std::size_t>(k * 27 + code)];
    if (known.size == 0) {
        TextBuffer one;
        add_row(one, rotation, translation, row);
        if (one.size() > known.text.size()) return out.add(one.view());
        std::copy_n(one.view().data(), one.size(), known.text.data());
        known.size = static_cast<std::uint8_t>(one.size() + 1);
    }
    out.add(std::string_view(known.text.data(), known.size - 1u));
}

std::string operator_text(const Rot3& rotation, const Vec3* translation) {
    TextBuffer out;
    for (int row = 0; row < 3; ++row) {
        if (row) out.add(',');
        add_row_text(out, rotation, translation, row);
    }
    return out.str();
}

// The three fraction texts of a vector, each followed by a comma: "+1/2,0,-1/4,".
std::string fraction_list(const Vec3& v) {
    std::string text;
    for (int i = 0; i < 3; ++i) {
        text += fraction_text(v[i]);
        text += ',';
    }
    return text;
}

std::string without(std::string_view text, char removed) {
    std::string out;
    for (char c : text)
        if (c != removed) out += c;
    return out;
}

}  // namespace

// ---- Readers ---------------------------------------------------------------------------------

void Read_SymOp_Text(std::string_view text, int start, Rot3& rotation) {
    read_operator(text, start, rotation, nullptr, true);
}

void Read_SymOp_Text(std::string_view text, int start, Rot3& rotation, Vec3& translation) {
    read_operator(text, start, rotation, &translation, true);
}

void Read_SymOp_Text_Check(std::string_view text, int start, Rot3& rotation, Vec3& translation, bool check) {
    read_operator(text, start, rotation, &translation, check);
}

void Read_SymOp_Text_Check(std::string_view text, int start, Rot3& rotation, bool check) {
    read_operator(text, start, rotation, nullptr, check);
}

std::string SymOp_Text_Fault(std::string_view text) {
    std::string t;
    for (const char c : text)
        if (c != ' ' && c != '\t') t += c;
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t comma = t.find(',', from);
        parts.emplace_back(std::string_view(t).substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    if (parts.size() != 3) return "it has " + std::to_string(parts.size()) + (parts.size() == 1 ? " part" : " parts") + ", not 3";
    static constexpr std::array<const char*, 3> kOrdinal = {"first", "second", "third"};
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto variable = [](char c) { return std::string_view("xyzXYZ").find(c) != std::string_view::npos; };
    for (std::size_t p = 0; p < 3; ++p) {
        const std::string_view part = parts[p];
        const std::string which = std::string(kOrdinal[p]) + " part '" + std::string(part) + "'";
        if (part.empty()) return "its " + which + " is empty";
        std::size_t i = 0;
        std::string seen;
        while (i < part.size()) {
            if (part[i] == '+' || part[i] == '-') ++i;
            else if (i > 0) return "its " + which + " is no sum of x, y, z and numbers";
            const std::size_t term = i;
            while (i < part.size() && digit(part[i])) ++i;
            const bool integer = i > term;
            if (i < part.size() && variable(part[i])) {
                const char v = base::lower(part[i]);
                if (seen.find(v) != std::string::npos) return "its " + which + " names " + std::string(1, v) + " twice";
                seen += v;
                ++i;
                continue;
            }
            if (i < part.size() && part[i] == '.') {
                ++i;
                while (i < part.size() && digit(part[i])) ++i;
            } else if (integer && i < part.size() && part[i] == '/') {
                ++i;
                const std::size_t d = i;
                while (i < part.size() && digit(part[i])) ++i;
                if (i == d) return "its " + which + " is no sum of x, y, z and numbers";
            }
            if (i == term || (i == term + 1 && part[term] == '.'))
                return "its " + which + " is no sum of x, y, z and numbers";
        }
    }
    // The reader's error state is the caller's: it is given back as it was.
    const bool had_error = Err_SpaceGroup;
    const std::string had_message = Err_SpaceGroup_Mess;
    Rot3 r{};
    Vec3 v{};
    Read_SymOp_Text(t, 1, r, v);
    const bool failed = Err_SpaceGroup;
    const std::string why = base::trim(Err_SpaceGroup_Mess);
    Err_SpaceGroup = had_error;
    Err_SpaceGroup_Mess = had_message;
    const int det = Vector3D_Tools::Determinant_3x3(r);
    if (det != 1 && det != -1) return "its rotation has the determinant " + std::to_string(det) + ", not 1 or -1";
    if (failed) return why;
    return {};
}

void Read_Mag_Op_Text(std::string_view text, Rot3& rotation, int& time_inversion, bool check) {
    Clear_Sym_Error();
    rotation = Rot3{};
    // Positions are taken in the lower-case, left-adjusted copy, so that leading blanks of
    // the text do not shift the parsing limit.
    const std::string work = base::adjustl(base::to_lower(text));
    const int length = base::len_trim(work);
    const int last_comma = base::index(std::string_view(work).substr(0, static_cast<std::size_t>(length)), ",", true);

    time_inversion = 0;
    {
        int value = 0;
        base::FreeReader reader(base::substr_from(work, last_comma + 1));
        if (reader.read(value) == 0) time_inversion = value;
    }

    const int limit = last_comma - 1;  // last position parsed
    int position = (work.compare(0, 4, "msym") == 0 || work.compare(0, 4, "dsym") == 0) ? 6 : 1;
    const std::string whole = std::string(base::trim_view(text));
    for (int row = 0; row < 3; ++row) {
        if (position > limit) {
            Set_Sym_Error(" Blank operator field " + whole);
            return;
        }
        // The field runs to the next separator of the whole copy; only positions up to the
        // limit are parsed.
        const int separator = [&] {
            const std::size_t found = work.find_first_of(",*", static_cast<std::size_t>(position - 1));
            return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
        }();
        const int end = separator ? std::min(separator - 1, limit) : limit;
        int sign = 1;
        bool empty = true;
        for (int k = position; k <= end; ++k) {
            const char c = work[static_cast<std::size_t>(k - 1)];
            if (c == ' ') continue;
            empty = false;
            if (c == '+') {
                sign = 1;
            } else if (c == '-') {
                sign = -1;
            } else if (c == 'u' || c == 'v' || c == 'w') {
                rotation[row][c - 'u'] = sign;
                sign = 1;
            } else {
                Set_Sym_Error(" Invalid character... " + std::string(1, c) + " in Sym. Op.");
                return;
            }
        }
        if (empty) {
            Set_Sym_Error(" Blank operator field " + whole);
            return;
        }
        if (separator) position = separator + 1;
    }
    if (check && Vector3D_Tools::Determinant_3x3(rotation) == 0) {
        Set_Sym_Error(" The above operator is wrong " + whole);
    }
}

void Read_Symmetry_Code(std::string_view code, int& number, Vec3& shift) {
    number = 1;
    shift = Vec3{};
    if (base::is_blank(code)) return;
    const std::string work = base::cut(base::adjustl(code), 20);
    const int length = base::len_trim(work);
    const int underscore = base::index(work, "_");
    const int point = base::index(work, ".");
    const int number_end = point ? point - 1 : length;

    {
        base::FreeReader reader(base::substr(work, underscore + 1, number_end));
        int value = number;
        if (reader.read(value) == 0) number = value;
    }
    if (point) {
        base::FreeReader reader(base::substr(work, point + 1, length));
        int e = 0;
        if (reader.read(e) == 0) {
            shift = Vec3{static_cast<float>(e / 100 - 5), static_cast<float>((e % 100) / 10 - 5),
                         static_cast<float>(e % 10 - 5)};
        }
    }
}

// ---- Writers ---------------------------------------------------------------------------------

std::string SymOp_To_Text(const Rot3& rotation, const Vec3& translation, std::size_t length) {
    std::string text = operator_text(rotation, &translation);
    if (text.size() > length) text.resize(length);
    return text;
}

std::string SymOp_To_Text(const SymOp_Record& op, std::size_t length) {
    return SymOp_To_Text(op.ROT_MATRIX, op.TRANS_VECTOR, length);
}

std::string Rot_Trans_Text(const Rot3& rotation, const Vec3& translation, bool order) {
    std::string basis = base::cut(operator_text(rotation, nullptr), 40);
    for (char& c : basis) {
        if (c == 'x') c = 'a';
        else if (c == 'y') c = 'b';
        else if (c == 'z') c = 'c';
    }
    std::string shift = without(fraction_list(translation), '+');
    shift.back() = ';';
    if (!order) return "(" + shift + " " + basis + ")";
    shift.pop_back();
    return "(" + basis + "; " + shift + ")";
}

std::string Vector_Fraction_Text(const Vec3& v) {
    std::string text = fraction_list(v);
    text.pop_back();  // the final comma
    // A plus sign becomes a blank that stays in the text: "( 1/2,0,-1/4)".
    for (char& c : text)
        if (c == '+') c = ' ';
    std::string out(1, '(');
    out += base::trim_view(text);
    out += ')';
    return out;
}

// ---- Utilities --------------------------------------------------------------------------------

void Invert_SymOp(const Rot3& rotation, const Vec3& translation, Rot3& inverse_rotation, Vec3& inverse_translation) {
    Clear_Sym_Error();
    inverse_rotation = Rot3{};
    inverse_translation = Vec3{};
    Mat3 real{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) real[i][j] = static_cast<float>(rotation[i][j]);
    Mat3 inverse{};
    int singular = 0;
    Vector3D_Tools::Invert_Matrix_3x3(real, inverse, singular);
    if (singular != 0) {
        Set_Sym_Error("Inversion Matrix Failed");
        return;
    }
    for (int i = 0; i < 3; ++i) {
        float s = 0.0f;
        for (int j = 0; j < 3; ++j) {
            inverse_rotation[i][j] = base::nint(inverse[i][j]);
            s += inverse[i][j] * translation[j];
        }
        inverse_translation[i] = -s;
    }
}

void Lattice_Letter_From_Centring(int n, std::span<const Vec3> vectors, char& letter) {
    static constexpr int table[6][3] = {{0, 6, 6}, {6, 0, 6}, {6, 6, 0}, {6, 6, 6}, {8, 4, 4}, {4, 8, 8}};
    enum { A, B, C, I, R, Flags };
    static constexpr int flag_of_row[6] = {A, B, C, I, R, R};
    bool raised[Flags] = {};
    const std::size_t count = n <= 0 ? 0 : std::min(static_cast<std::size_t>(n), vectors.size());
    for (std::size_t k = 0; k < count; ++k) {
        const int m[3] = {base::nint(12.0f * vectors[k][0]), base::nint(12.0f * vectors[k][1]),
                          base::nint(12.0f * vectors[k][2])};
        for (int row = 0; row < 6; ++row) {
            if (m[0] == table[row][0] && m[1] == table[row][1] && m[2] == table[row][2]) {
                raised[flag_of_row[row]] = true;
                break;
            }
        }
    }
    if (int(raised[A]) + int(raised[B]) + int(raised[C]) >= 2) letter = 'F';
    else if (raised[R]) letter = 'R';
    else if (raised[I]) letter = 'I';
    else if (raised[C]) letter = 'C';
    else if (raised[B]) letter = 'B';
    else if (raised[A]) letter = 'A';
    else letter = 'P';
}

}  // namespace SpaceGroup_Tools
