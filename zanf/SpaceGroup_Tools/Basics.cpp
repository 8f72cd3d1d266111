/*
 * Holds the small operations on symmetry operators: applying and composing them, comparing them,
 * testing lattice translations and counting the distinct images of a position. The lattice tests
 * accept a whole-number vector first and only then ask centring_match, which compares the rest
 * with the centring vectors of a letter. The multiplicity count maps the position with
 * Apply_SymOp, reduces each image into the cell and keeps those that no lattice translation joins
 * to an earlier one. Two pieces of state from outside steer the results: the Numeric_Tools
 * tolerance, and for the letter Z the module's current centring vectors.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/Text.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/SpaceGroup_Tools/Slots.h"

namespace SpaceGroup_Tools {

namespace {

// An absolute limit per component: 0.3333 equals 1/3 (they differ by about 0.00003), 0.333 does
// not (about 0.0003).
constexpr float Translation_Tolerance = 2.0e-4f;

constexpr std::array<Vec3, 1> A_vectors = {{{0.0f, 0.5f, 0.5f}}};
constexpr std::array<Vec3, 1> B_vectors = {{{0.5f, 0.0f, 0.5f}}};
constexpr std::array<Vec3, 1> C_vectors = {{{0.5f, 0.5f, 0.0f}}};
constexpr std::array<Vec3, 1> I_vectors = {{{0.5f, 0.5f, 0.5f}}};
// The second vector is twice the first up to whole numbers: (4/3, 2/3, 2/3) becomes (1/3, 2/3,
// 2/3). It is also the negative of the first, so a difference of two translations matches
// whichever is subtracted from the other.
constexpr std::array<Vec3, 2> R_vectors = {{{2.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f},
                                            {1.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f}}};
constexpr std::array<Vec3, 3> F_vectors = {{{0.0f, 0.5f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.5f, 0.0f}}};

using detail::integral;

Vec3 minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// v differs from one of the vectors by a lattice vector.
bool matches_one_of(const Vec3& v, std::span<const Vec3> vectors) {
    // Whole-number offsets drop out: v = (0.5, -0.5, 1) against the C vector leaves (0, 1, -1),
    // which is integral, so v matches.
    return std::any_of(vectors.begin(), vectors.end(), [&](const Vec3& l) { return integral(minus(l, v)); });
}

// The module's current centring vectors 2..Centring_Count.
std::span<const Vec3> module_centrings() {
    // The clamp keeps the span inside the array and n at least 1, so n - 1 cannot wrap round. With
    // n = 1 the span is empty and Z matches nothing.
    const int n = std::clamp(Centring_Count, 1, Max_Centring_Vectors);
    return std::span<const Vec3>(Centring_Vectors).subspan(1, static_cast<std::size_t>(n - 1));
}

// Step 2 of the letter test: a non-integral v against the centring vectors of the letter.
// The letter is one character here (blank-padded comparison done by the caller).
bool centring_match(const Vec3& v, char letter) {
    switch (letter) {
        case 'A': case 'a': return matches_one_of(v, A_vectors);
        case 'B': case 'b': return matches_one_of(v, B_vectors);
        case 'C': case 'c': return matches_one_of(v, C_vectors);
        case 'I': case 'i': return matches_one_of(v, I_vectors);
        case 'R': case 'r': return matches_one_of(v, R_vectors);
        case 'F': case 'f': return matches_one_of(v, F_vectors);
        case 'Z': return matches_one_of(v, module_centrings());
        // P, unknown letters and the NUL of single_letter end here. Whole-number vectors are not
        // recognised by this function, so callers must test integral first.
        default: return false;
    }
}

// The one letter a text names when compared blank-padded over `width` characters (or over
// the whole text when width is 0): NUL when the text holds more than one character there.
char single_letter(std::string_view text, std::size_t width) {
    if (width > 0 && text.size() > width) text = text.substr(0, width);
    // An empty or blank text trims to size 0, and the size is tested first, so front() is not
    // called on an empty text. " A" trims to one letter but is refused for its leading blank.
    const std::string_view t = base::trim_view(text);
    // Leading blanks make the text differ from a one-letter text.
    if (t.size() != 1 || text.front() == ' ') return '\0';
    return t.front();
}

// A fixed-text comparison, blank-padded: text equals one of the words.
bool equals_one_of(std::string_view text, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return base::equal_trim(text, w); });
}

// Index of a symbol in a list, compared over the first five characters, blank-padded.
template <std::size_t N>
int index_in_list(std::string_view symbol, const std::array<std::string_view, N>& list) {
    // The blanks must go before the cut: "   6/mmm" cut first would keep only "   6/".
    const std::string key = base::cut(base::adjustl(symbol), 5);
    for (std::size_t i = 0; i < N; ++i)
        if (base::equal_trim(key, list[i])) return static_cast<int>(i) + 1;
    // Positions are returned counting from 1, which leaves 0 free for a symbol that is not in the
    // list.
    return 0;
}

}  // namespace

Vec3 Apply_SymOp(const SymOp_Record& op, const Vec3& x) {
    Vec3 y{};
    for (int i = 0; i < 3; ++i)
        y[i] = static_cast<float>(op.ROT_MATRIX[i][0]) * x[0] + static_cast<float>(op.ROT_MATRIX[i][1]) * x[1] +
               static_cast<float>(op.ROT_MATRIX[i][2]) * x[2] + op.TRANS_VECTOR[i];
    return y;
}

SymOp_Record SymOp_Product(const SymOp_Record& A, const SymOp_Record& B) {
    SymOp_Record C;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            C.ROT_MATRIX[i][j] = A.ROT_MATRIX[i][0] * B.ROT_MATRIX[0][j] + A.ROT_MATRIX[i][1] * B.ROT_MATRIX[1][j] +
                                 A.ROT_MATRIX[i][2] * B.ROT_MATRIX[2][j];
    // A(Bx) = A.R B.R x + (A.R B.t + A.t), and the bracket is A applied to the point B.t. The
    // screw axis -x,-y,z+1/2 multiplied by itself gives the identity rotation with translation (0,
    // 0, 1).
    C.TRANS_VECTOR = Apply_SymOp(A, B.TRANS_VECTOR);
    return C;
}

SymOp_Record SymOp_Product_Reduced(const SymOp_Record& A, const SymOp_Record& B, std::optional<bool> reduce) {
    SymOp_Record C = SymOp_Product(A, B);
    // An absent value means reduce. The squared screw axis then ends at (0, 0, 0), which
    // Equal_SymOp takes for the identity; with (0, 0, 1) it would not.
    if (!reduce.has_value() || *reduce) C.TRANS_VECTOR = Numeric_Tools::Reduce_Translation(C.TRANS_VECTOR);
    return C;
}

bool Equal_SymOp(const SymOp_Record& A, const SymOp_Record& B) {
    if (A.ROT_MATRIX != B.ROT_MATRIX) return false;
    // There is no wrapping round the cell: 0 and 1 count as different, so both translations should
    // be reduced alike beforehand. The negated <= also makes a NaN component unequal.
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(A.TRANS_VECTOR[i] - B.TRANS_VECTOR[i]) <= Translation_Tolerance)) return false;
    return true;
}

bool Is_New_SymOp(const SymOp_Record& A, int n, std::span<const SymOp_Record> list) {
    // A negative n is raised to 0 before the cast, which would otherwise turn it into a huge
    // count.
    const std::size_t m = std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), list.size());
    return std::none_of(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(m),
                        [&](const SymOp_Record& B) { return Equal_SymOp(A, B); });
}

bool Equal_SymOp_Lattice(const SymOp_Record& A, const SymOp_Record& B, std::string_view letter) {
    const Vec3 d = minus(A.TRANS_VECTOR, B.TRANS_VECTOR);
    if (!integral(d) && !centring_match(d, single_letter(letter, 0))) return false;
    return A.ROT_MATRIX == B.ROT_MATRIX;
}

bool Is_Lattice_Vector_Letter(const Vec3& v, std::string_view letter) {
    if (integral(v)) return true;
    return centring_match(v, single_letter(letter, 0));
}

bool Is_Lattice_Vector(const Vec3& v, std::string_view letter) {
    if (integral(v)) return true;
    // Only the first character counts, so "Abc" is read as A here but names no lattice in
    // Is_Lattice_Vector_Letter.
    return !letter.empty() && centring_match(v, letter.front());
}

bool Is_Lattice_Vector_Mag(const Vec3& v, std::string_view lattice) {
    if (integral(v)) return true;
    // "C  x" is cut to "C  " and passes as C, while three characters without blanks name no letter
    // and leave only whole-number vectors.
    return centring_match(v, single_letter(lattice, 3));
}

bool Is_Lattice_Vector_List(const Vec3& v, std::span<const Vec3> vectors, int n, int& index) {
    // An index of 0 comes back both with true (v integral) and with false (no match), so the
    // caller must look at the returned value first.
    index = 0;
    if (integral(v)) return true;
    const std::size_t m = std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), vectors.size());
    for (std::size_t i = 0; i < m; ++i) {
        if (integral(minus(vectors[i], v))) {
            index = static_cast<int>(i) + 1;
            return true;
        }
    }
    return false;
}

// Counts x itself as the first position and starts the loop at the second operator, so the
// identity must be entry 0 of ops. For x = (0, 0, z) and a twofold axis along z the only image
// falls on x, and the result is 1 * num_centring.
int position_multiplicity_of_operators(const Vec3& x, std::span<const SymOp_Record> ops, int count,
                                       std::span<const Vec3> centrings, int num_centring) {
    const detail::Tolerance_Guard guard(Multiplicity_Tolerance);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), ops.size());
    if (n < 2) return num_centring;
    // The centring vectors besides the null vector (entry 1).
    const std::size_t nc = std::min<std::size_t>(static_cast<std::size_t>(std::max(num_centring, 1)), centrings.size());
    const std::span<const Vec3> lattice = nc > 1 ? centrings.subspan(1, nc - 1) : std::span<const Vec3>{};
    std::vector<Vec3> positions;
    positions.reserve(n);
    positions.push_back(x);
    // On a C lattice (0.1, 0.2, 0) and (0.6, 0.7, 0) differ by (-0.5, -0.5, 0), a centring vector
    // up to whole numbers, and so count as one position.
    auto same = [&](const Vec3& p, const Vec3& y) {
        const Vec3 d = minus(p, y);
        return integral(d) || matches_one_of(d, lattice);
    };
    // The positions filed by their first coordinate: an image can only equal a position whose
    // first coordinate is its own, or its own plus that of a centring vector, up to a whole
    // number; only those are compared (in full, so the count is the same).
    detail::PositionSlots slots;
    const bool filed = detail::PositionSlots::usable();
    if (filed) slots.add(x, 0);
    for (std::size_t k = 1; k < n; ++k) {
        const Vec3 y = Numeric_Tools::Reduce_Into_Cell(Apply_SymOp(ops[k], x));
        bool known = false;
        if (filed) {
            auto test = [&](int p) { return same(positions[static_cast<std::size_t>(p)], y); };
            known = slots.any(y[0], test);
            for (std::size_t c = 0; c < lattice.size() && !known; ++c) known = slots.any(y[0] + lattice[c][0], test);
        } else {
            known = std::any_of(positions.begin(), positions.end(), [&](const Vec3& p) { return same(p, y); });
        }
        if (!known) {
            // The slot stores the index that y is about to get, so this must come before
            // push_back; afterwards the size would be one too high and the test would read the
            // wrong entry.
            if (filed) slots.add(y, static_cast<int>(positions.size()));
            positions.push_back(y);
        }
    }
    // Centring translates were merged above, so the factor restores them: 8 operators on a C
    // lattice that leave 4 distinct positions give 4 * 2 = 8.
    return static_cast<int>(positions.size()) * num_centring;
}

int Position_Multiplicity(const Vec3& x, const SpaceGroup_Record& SPG) {
    return position_multiplicity_of_operators(x, SPG.SYMOP, SPG.GENERAL_MULTIPLICITY, SPG.LATT_TRANS,
                                              SPG.NUM_CENTRING);
}

float Site_Occupancy_Factor(const Vec3& x, const SpaceGroup_Record& SPG) {
    // A record without operators has no sites: 0 rather than a division by zero.
    if (SPG.GENERAL_MULTIPLICITY <= 0) return 0.0f;
    const detail::Tolerance_Guard guard(Multiplicity_Tolerance);
    const int m = Position_Multiplicity(x, SPG);
    // A position with 4 images in a group of multiplicity 8 gives 0.5. The casts come before the
    // division, as an integer division would give 0.
    return static_cast<float>(m) / static_cast<float>(SPG.GENERAL_MULTIPLICITY);
}

bool Has_Hexagonal_Axes(int n, std::span<const Rot3> rotations) {
    const std::size_t m = std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), rotations.size());
    // Skips the identity. The threefold rotation -y,x-y,z has the second column (-1, -1, 0) with
    // sum 2, whereas operators that only permute or negate axes have sum 1 in each column.
    for (std::size_t k = 1; k < m; ++k) {
        const Rot3& R = rotations[k];
        for (int j = 0; j < 2; ++j)
            if (std::abs(R[0][j]) + std::abs(R[1][j]) + std::abs(R[2][j]) > 1) return true;
    }
    return false;
}

int Laue_Index_Of_Symbol(std::string_view symbol) {
    const int i = index_in_list(symbol, Laue_Symbol_List);
    // Entries 15 and 16 are second spellings of classes 13 and 14. These numbers depend on the
    // order of Laue_Symbol_List and must change with it.
    if (i == 15) return 13;
    if (i == 16) return 14;
    return i;
}

int Point_Group_Index_Of_Symbol(std::string_view symbol) {
    const int i = index_in_list(symbol, Point_Group_Symbol_List);
    // As for the Laue symbols, the entries after 39 are folded onto the classes they respell, so
    // this too relies on the order of the list.
    if (i == 40) return 36;
    if (i == 41) return 39;
    if (i == 42) return 23;
    return i;
}

bool Equal_Groups(const SpaceGroup_Record& G1, const SpaceGroup_Record& G2) {
    // Two records without operators are not equal, although their empty lists would compare so.
    if (G1.GENERAL_MULTIPLICITY <= 0 || G2.GENERAL_MULTIPLICITY <= 0) return false;
    if (G1.GENERAL_MULTIPLICITY != G2.GENERAL_MULTIPLICITY) return false;
    // The same set of texts (each list is free of repeats): equal once both are sorted.
    auto sorted_texts = [](const SpaceGroup_Record& G) {
        const std::size_t n = std::min(static_cast<std::size_t>(G.GENERAL_MULTIPLICITY), G.SYMOPSYMB.size());
        std::vector<std::string_view> t;
        t.reserve(n);
        // The views point into the records' own texts, which outlive the comparison; trimming
        // makes blank padding irrelevant.
        for (std::size_t i = 0; i < n; ++i) t.push_back(base::trim_view(G.SYMOPSYMB[i]));
        std::sort(t.begin(), t.end());
        return t;
    };
    return sorted_texts(G1) == sorted_texts(G2);
}

bool Is_Rotation_Digit(std::string_view text) { return equals_one_of(text, {"1", "2", "3", "4", "5", "6"}); }

bool Is_Digit_Text(std::string_view text) {
    // A substring of the digit row; an empty needle would match anywhere, so it does not count.
    return !text.empty() && std::string_view("0123456789").find(text) != std::string_view::npos;
}

bool Is_Plane_Letter(std::string_view text) { return equals_one_of(text, {"A", "B", "C", "D", "M", "N"}); }

bool Is_Xyz_Letter(std::string_view text) { return equals_one_of(text, {"x", "X", "y", "Y", "z", "Z"}); }

std::string Xyz_To_Moment_Text(std::string_view text, bool moment_letters) {
    std::string result;
    const std::size_t n = static_cast<std::size_t>(base::len_trim(text));
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        switch (c) {
            case 'x': result += moment_letters ? "mx" : "u"; break;
            case 'y': result += moment_letters ? "my" : "v"; break;
            case 'z': result += moment_letters ? "mz" : "w"; break;
            case ' ': break;
            default: result += c; break;
        }
    }
    // With moment letters the text grows: "x,y,z" becomes "mx,my,mz" and is cut to "mx,my" unless
    // the input carries enough trailing blanks. Upper-case letters pass through unchanged.
    return base::pad(base::cut(result, text.size()), text.size());
}

void Init_Int_Vector_List(Int_Vector_List_Record& list, int n, std::optional<bool> four_components) {
    list = Int_Vector_List_Record{};
    // The count keeps n as given, so a negative n leaves a negative count beside an empty list of
    // vectors.
    list.count = n;
    list.reserved = 0;
    const std::size_t components = four_components.value_or(false) ? 4 : 3;
    list.vectors.assign(static_cast<std::size_t>(std::max(n, 0)), std::vector<int>(components, 0));
}

}  // namespace SpaceGroup_Tools
