// Molecule_Tools: the molecule block reader (text lines and file) and the free-atom block
// reader of keyword files.
#include "zanf/Molecule_Tools/Readers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Text_Tools.h"

namespace Molecule_Tools {

namespace {

// The two sources apply this limit at different moments. For a line of 10 blanks and 145
// characters, ArrayLines keeps all 145, while FileLines cuts first and keeps 140.
constexpr std::size_t LINE_LENGTH = 150;
constexpr std::size_t FREE_LINE_LENGTH = 80;
constexpr std::size_t WORD_LENGTH = 20;

// Room for ten numbers: every rule of the block needs fewer, so a line with more is refused
// by the rule that reads it rather than passing with its first ten.
constexpr std::size_t BLOCK_NUMBERS = 10;
// Room for six on a free-atom line, so that a sixth number is seen and refused.
constexpr std::size_t FREE_NUMBERS = 6;

// The numbers of a text, each as float and as integer under the same index. The arrays start at
// zero, so a caller may read a place beyond n and find 0 for a number that was not given.
template <std::size_t N>
struct Numbers {
    std::array<float, N> v{};
    std::array<int, N> i{};
    int n = 0;
};

template <std::size_t N = BLOCK_NUMBERS>
Numbers<N> numbers_of(std::string_view text) {
    Numbers<N> r;
    Text_Tools::GETNUM(text, r.v, r.i, r.n);
    return r;
}

// Only the blank character is skipped, so a tab stays at the head of the text. A text of blanks
// alone gives an empty view.
std::string_view without_leading_blanks(std::string_view s) {
    const std::size_t p = s.find_first_not_of(' ');
    return p == std::string_view::npos ? std::string_view{} : s.substr(p);
}

// The text before its first "!".
std::string_view drop_comment(std::string_view s) {
    // Quotes are not looked at, so a "!" inside a quoted word ends the text as well.
    const std::size_t p = s.find('!');
    return p == std::string_view::npos ? s : s.substr(0, p);
}

// Only s is turned to upper case, so head must be given in capitals. It is a prefix test:
// "Molecule" matches "MOLE".
bool upper_head_is(std::string_view s, std::string_view head) {
    if (s.size() < head.size()) return false;
    for (std::size_t k = 0; k < head.size(); ++k)
        if (base::upper(s[k]) != head[k]) return false;
    return true;
}

bool is_comment(std::string_view left) { return !left.empty() && left[0] == '!'; }

// ---- Where the lines of a molecule block come from ---------------------------------------

// An array of lines, 1-based, up to last; first follows the line in hand.
class ArrayLines {
public:
    // Tells read_block which source it works with, at compile time; the wording of some messages
    // and the folding of torsion angles depend on it.
    static constexpr bool file_form = false;

    // first is kept by reference, so the caller's variable moves along with the reading. last is
    // cut to the number of lines, which keeps every index up to last_ inside the array.
    ArrayLines(std::span<const std::string> lines, int& first, int last)
        : lines_(lines), first_(first),
          last_(static_cast<int>(std::min<long long>(last, static_cast<long long>(lines.size())))) {}

    // first_ moves only once the search is over: to the header found, or just past the last line
    // when there is none. A start below 1 is taken as 1.
    bool header(std::string& line) {
        for (int k = std::max(first_, 1); k <= last_; ++k) {
            const std::string_view left = take(k);
            if (upper_head_is(left, "MOLE")) {
                first_ = k;
                line.assign(left);
                return true;
            }
        }
        if (first_ <= last_) first_ = last_ + 1;
        return false;
    }

    // Starts after the line in hand, so header has to succeed first. Comment lines are passed
    // over, but a blank line is not: it comes back as an empty text and takes the place of a
    // record.
    bool next(std::string& line) {
        for (int k = first_ + 1; k <= last_; ++k) {
            const std::string_view left = take(k);
            if (is_comment(left)) continue;
            first_ = k;
            line.assign(drop_comment(left));
            return true;
        }
        first_ = last_ + 1;
        return false;
    }

    // Lines after the header: no block can hold more atoms than that.
    long long room() const { return last_ - first_; }

private:
    // Left-adjusted, then cut.
    std::string_view take(int k) const {
        return without_leading_blanks(lines_[static_cast<std::size_t>(k - 1)]).substr(0, LINE_LENGTH);
    }

    std::span<const std::string> lines_;
    int& first_;
    int last_;
};

// The records of the file open on a unit, from its current position.
class FileLines {
public:
    static constexpr bool file_form = true;

    explicit FileLines(int unit) : unit_(unit) {}

    // Every record up to and including the header is consumed, so the unit then stands on the
    // first line of the block.
    bool header(std::string& line) {
        std::string_view left;
        while (read(left)) {
            if (upper_head_is(left, "MOLE")) {
                line.assign(left);
                return true;
            }
        }
        return false;
    }

    bool next(std::string& line) {
        std::string_view left;
        while (read(left)) {
            if (is_comment(left)) continue;
            line.assign(drop_comment(left));
            return true;
        }
        return false;
    }

    // Lines left after the header, counted ahead and the file put back where it was; -1 when
    // the unit cannot be put back (then the allocation alone tells a count too large).
    long long room() const {
        // Comment and blank lines are counted too, so the result is only an upper limit for the
        // number of atoms.
        const std::int64_t at = base::tell_unit(unit_);
        if (at < 0) return -1;
        long long lines = 0;
        std::string_view raw;
        while (base::read_line_view(unit_, raw) == 0) ++lines;
        return base::seek_unit(unit_, at) == 0 ? lines : -1;
    }

private:
    // Cut, then left-adjusted.
    bool read(std::string_view& left) {
        std::string_view raw;
        if (base::read_line_view(unit_, raw) != 0) return false;
        left = without_leading_blanks(raw.substr(0, std::min(raw.size(), LINE_LENGTH)));
        return true;
    }

    int unit_;
};

// The first blank-separated word of text, which keeps what follows it, leading blanks
// removed (the word-by-word cut of Cut_First_Word, without copies).
std::string_view cut_first_word(std::string_view& text) {
    // With "C1  C  0.1" the word is "C1" and the text left is "C  0.1". On an empty text both come
    // out empty. The word is a view into the same characters, so the string behind it must not
    // change while it is in use.
    text = without_leading_blanks(text);
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view{} : without_leading_blanks(text.substr(blank));
    return word;
}

// The connectivity N1, N2, N3 of atom i is wrong when a reference is negative or not an
// earlier atom, or when atom 3 lacks N1 or N2, or a later atom lacks any of the three.
bool wrong_connectivity(const IVec3& c, int i) {
    // i counts from 1 and 0 means no reference. Atom 1 can therefore have only zeros, and atom 2
    // may still be without any. For atom 3, (2, 1, 0) passes and (3, 1, 0) does not; for atom 4,
    // (3, 2, 0) fails because N3 is missing.
    for (int r : c)
        if (r < 0 || r >= i) return true;
    if (i == 3 && (c[0] == 0 || c[1] == 0)) return true;
    if (i >= 4 && (c[0] == 0 || c[1] == 0 || c[2] == 0)) return true;
    return false;
}

// At most ten words of at most 20 characters (a quoted word may hold blanks).
void split(std::string_view line, std::array<std::string, 10>& words, int& count) {
    Text_Tools::Split_Words(line, words, count);
    for (std::string& w : words) w = base::cut(w, WORD_LENGTH);
}

// Reads one block in the order its lines must have: header, for MOLEX the placement, codes and
// tensors, then the atoms. The first error sets the module's error state and returns, leaving in m
// what was read so far, so a caller has to test Err_Molec before using it.
template <class Source>
void read_block(Source& source, Molecule_Record& m) {
    Make_Molecule(m);
    Clear_Mol_Error();

    std::string line;
    if (!source.header(line)) {
        Set_Molecule_Error(Source::file_form ? "Molecule not found in file! " : "Not found Molecule");
        return;
    }
    // A MOLEX header also passes the MOLE test of the search, so the two forms are told apart only
    // here. It is the keyword that decides whether placement lines are expected.
    const bool molex = upper_head_is(line, "MOLEX");
    const std::string header = base::trim(drop_comment(line));

    std::array<std::string, 10> words;
    int count = 0;
    split(header, words, count);
    if (count != 4) {
        Set_Molecule_Error(Source::file_form
                               ? "Instruction: MOLE[X] N_Atoms Molecule_Name Coordinates_Type, not found in file! "
                               : "Instruction: MOLE[X] N_Atoms Molecule_Name Coordinates_Type, not found! ");
        return;
    }

    // Made from the header before the checks because three different failures report it: an
    // unreadable count, more atoms than lines, and a failed allocation.
    const std::string count_message = "Error reading the number of atoms in a molecule: " + header;
    int n_atoms = 0;
    if (base::read_free(words[1], n_atoms) != 0 || n_atoms < 1) {
        Set_Molecule_Error(count_message);
        return;
    }
    if (n_atoms > Max_Mol_Atoms) {
        Set_Molecule_Error("More than " + std::to_string(Max_Mol_Atoms) + " atoms in a molecule: " + header);
        return;
    }
    // A count with more atoms than lines cannot be right, and this finds it before memory is
    // taken: 50 atoms with 30 lines left is refused. A room of -1 means unknown and skips the
    // test.
    if (const long long room = source.room(); room >= 0 && n_atoms > room) {
        Set_Molecule_Error(count_message);
        return;
    }
    try {
        Make_Molecule(m, n_atoms);
    } catch (const std::bad_alloc&) {
        // Making the record again without a count drops the arrays already allocated and the atom
        // count set before them.
        Make_Molecule(m);
        Set_Molecule_Error(count_message);
        return;
    } catch (const std::length_error&) {
        Make_Molecule(m);
        Set_Molecule_Error(count_message);
        return;
    }
    m.MOL_NAME = base::pad(words[2], Mol_Name_Length);
    const std::string name = base::trim(words[2]);
    // If the word is empty, index 0 gives the terminating NUL of the string, which is none of the
    // four letters and is refused below.
    const char kind = base::upper(words[3][0]);
    if (kind != 'C' && kind != 'F' && kind != 'S' && kind != 'Z') {
        Set_Molecule_Error("Coordinates Type for Molecule Unknown! ");
        return;
    }
    m.COORD_KIND.assign(1, kind);

    constexpr std::string_view MISSING = "Error reading Molecule information! ";
    if (molex) {
        const std::string placement = "Error reading the position and angles of the molecule: " + name;
        if (!source.next(line)) return Set_Molecule_Error(MISSING);
        // Eight words: three for the centre, three angles, the kind of angles and the TLS flags.
        split(line, words, count);
        if (count != 8) return Set_Molecule_Error(placement);
        // The three words are joined again with blanks and must give exactly three numbers; any
        // other amount is refused before the centre is stored.
        const auto centre = numbers_of(words[0] + ' ' + words[1] + ' ' + words[2]);
        if (centre.n != 3) return Set_Molecule_Error(placement);
        m.CENTRE = {centre.v[0], centre.v[1], centre.v[2]};
        const auto angles = numbers_of(words[3] + ' ' + words[4] + ' ' + words[5]);
        if (angles.n != 3) return Set_Molecule_Error(placement);
        m.ORIENT = {angles.v[0], angles.v[1], angles.v[2]};
        // Stored as capital "E" or "P", the form Rotation_ZYZ_Angles tests for. Any word that does
        // not begin with E or e counts as polar.
        m.ANGLE_KIND = base::upper(words[6][0]) == 'E' ? "E" : "P";
        // Cut and padded to exactly 3 characters, so the index tests below hold for any word. "tl"
        // becomes "TL " and asks for the T and L tensors but not for S.
        m.TLS_FLAGS = base::pad(base::to_upper(base::cut(words[7], 3)), 3);

        if (!source.next(line)) return Set_Molecule_Error(MISSING);
        const auto codes = numbers_of(line);
        if (codes.n != 6) return Set_Molecule_Error(placement);
        m.CENTRE_CODES = {codes.v[0], codes.v[1], codes.v[2]};
        m.ORIENT_CODES = {codes.v[3], codes.v[4], codes.v[5]};
        m.IN_CRYSTAL = true;
        // ANGLE_KIND and ORIENT have to be set before this call, as the matrix is built from both.
        Rotation_ZYZ_Angles(m.ANGLE_KIND, m.ORIENT, m.EULER);
        m.EULER_SET = true;

        // A tensor's values line and its codes line, each of exactly `size` numbers.
        auto tensor = [&](std::size_t size, std::string_view values_text, std::string_view codes_text,
                          float* values, float* codes_out) {
            // Returns false so that the error can be set and the lambda left in one statement; the
            // caller then only has to return.
            auto fail = [&](std::string_view message) {
                Set_Molecule_Error(message);
                return false;
            };
            if (!source.next(line)) return fail(MISSING);
            const auto v = numbers_of(line);
            if (v.n != static_cast<int>(size)) return fail(std::string(values_text) + name);
            std::copy_n(v.v.begin(), size, values);
            if (!source.next(line)) return fail(MISSING);
            const auto c = numbers_of(line);
            if (c.n != static_cast<int>(size)) return fail(std::string(codes_text) + name);
            std::copy_n(c.v.begin(), size, codes_out);
            return true;
        };
        // The tensors come in the order T, L, S, and a flag that is set takes two lines from the
        // source. A flag that does not match its lines would make the atom loop start at the wrong
        // place.
        if (m.TLS_FLAGS[0] == 'T' &&
            !tensor(6, "Error reading the tensor T of the molecule: ",
                    "Error reading the codes of tensor T of the molecule: ", m.T_TENSOR.data(), m.T_CODES.data()))
            return;
        if (m.TLS_FLAGS[1] == 'L' &&
            !tensor(6, "Error reading the tensor L of the molecule: ",
                    "Error reading the codes of the tensor L of the molecule: ", m.L_TENSOR.data(),
                    m.L_CODES.data()))
            return;
        if (m.TLS_FLAGS[2] == 'S') {
            // Both lines are read into these flat buffers first, so the matrices of the record are
            // filled only when values and codes were both accepted.
            std::array<float, 9> s{}, sc{};
            if (!tensor(9, "Error reading the tensor S of the molecule: ",
                        "Error reading the code of tensor S of the molecule: ", s.data(), sc.data()))
                return;
            for (std::size_t r = 0; r < 3; ++r)
                for (std::size_t c = 0; c < 3; ++c) {
                    // The nine numbers run row by row: the sixth, at index 5 = 3 * 1 + 2, is S23
                    // and goes to [1][2].
                    m.S_TENSOR[r][c] = s[3 * r + c];
                    m.S_CODES[r][c] = sc[3 * r + c];
                }
        }
    }

    // Starts as true and is turned off by the first atom with unusable references, for the whole
    // molecule. Fix_Reference then leaves the CONN numbers as they are when it moves atoms.
    m.CONN_VALID = true;
    const bool zmatrix = kind == 'Z';
    const std::string codes_message = "Error reading the refinement codes of atoms in the molecule: " + name;
    for (int i = 1; i <= n_atoms; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        if (!source.next(line)) return Set_Molecule_Error(MISSING);
        // rest is a view into line, so it must not be used once the codes line has been read into
        // the same string further down.
        std::string_view rest = line;
        m.ATNAME[k] = base::pad(cut_first_word(rest), At_Name_Length);
        m.ATSYMB[k] = base::pad(cut_first_word(rest), At_Symb_Length);

        // A last word that begins with VARY (whatever the number of words before it) asks
        // for a codes line and is no part of the numbers.
        rest = base::trim_view(rest);
        bool vary = false;
        if (!rest.empty()) {
            // For "0.1 0.2 0.3 VARY" the last word is cut off and "0.1 0.2 0.3" remains. A line
            // with VARY but no number before it is an error.
            const std::size_t blank = rest.rfind(' ');
            const std::string_view last_word = blank == std::string_view::npos ? rest : rest.substr(blank + 1);
            if (upper_head_is(last_word, "VARY")) {
                if (blank == std::string_view::npos) return Set_Molecule_Error("Error reading Molecule information (II)! ");
                vary = true;
                rest = base::trim_view(rest.substr(0, blank));
            }
        }

        const auto x = numbers_of(rest);
        if (x.n > 8) return Set_Molecule_Error("Error reading the atoms in the molecule: " + name);
        // Numbers not given are zero here. A line with only "0.1 0.2 0.3" thus gets the references
        // (0, 0, 0), and below Biso 0.5 and occupancy 1.0.
        m.I_COOR[k] = {x.v[0], x.v[1], x.v[2]};
        const IVec3 read_conn{x.i[3], x.i[4], x.i[5]};
        m.CONN[k] = read_conn;
        m.BISO[k] = x.n >= 7 ? x.v[6] : 0.5f;
        m.OCC[k] = x.n >= 8 ? x.v[7] : 1.0f;

        if (zmatrix) {
            // Atom 2 can only refer to atom 1, so that reference may be left out and is filled in
            // here. The check below uses the numbers as read and accepts both forms.
            if (i == 2 && read_conn == IVec3{0, 0, 0}) m.CONN[k][0] = 1;
            if constexpr (Source::file_form) {
                float& t = m.I_COOR[k][2];
                // Brings a torsion angle into -180 to 180 by one full turn at most: 270 becomes
                // -90 and -200 becomes 160. Lines from an array keep the angle as written.
                if (t > 180.0f) t -= 360.0f;
                if (t < -180.0f) t += 360.0f;
            }
            if (wrong_connectivity(read_conn, i))
                return Set_Molecule_Error("The Z-matrix connectivity is wrong: " + std::string(rest));
        } else if (wrong_connectivity(read_conn, i)) {
            // Only a Z-matrix needs the references to place its atoms, so other kinds read on. A
            // plain list of coordinates without references therefore loses CONN_VALID at its third
            // atom.
            m.CONN_VALID = false;
        }

        m.I_COOR_CODES[k] = {};
        m.BISO_CODES[k] = 0.0f;
        m.OCC_CODES[k] = 0.0f;
        // Without VARY no codes line may be read, as the next line already belongs to the next
        // atom.
        if (!vary) continue;
        if (!source.next(line)) return Set_Molecule_Error(codes_message);
        const auto c = numbers_of(line);
        // Either the three coordinate codes or those three with Biso and occupancy; four numbers
        // are refused. With three, the last two codes stay at zero.
        if (c.n != 3 && c.n != 5) return Set_Molecule_Error(codes_message);
        m.I_COOR_CODES[k] = {c.v[0], c.v[1], c.v[2]};
        if (c.n == 5) {
            m.BISO_CODES[k] = c.v[3];
            m.OCC_CODES[k] = c.v[4];
        }
    }
}

}  // namespace

// first is the line, counted from 1, where the search for the header begins. After a complete
// block it is the last line read; if the lines run out it is one past the last.
void Scan_Molecule_Block(std::span<const std::string> lines, int& first, int last, Molecule_Record& molecule) {
    ArrayLines source(lines, first, last);
    read_block(source, molecule);
}

// Reads from where the unit stands and leaves it after the last line taken, so the order of calls
// on one unit decides which block is found.
void Read_Molecule_Block(int unit, Molecule_Record& molecule) {
    FileLines source(unit);
    read_block(source, molecule);
}

// Lets atoms grow one by one as lines arrive, so a large announced count takes no memory by
// itself. The vector is never shortened, and count keeps the announced number even if a later line
// fails; callers should go by Err_Molec before count.
void Read_Free_Atoms(int unit, std::vector<Atom_Tools::Atom_Record>& atoms, int& count) {
    Clear_Mol_Error();
    count = 0;
    std::string line;
    // One record, cut to its 80 characters.
    auto read = [&]() {
        std::string_view raw;
        if (base::read_line_view(unit, raw) != 0) return false;
        line.assign(raw.substr(0, std::min(raw.size(), FREE_LINE_LENGTH)));
        return true;
    };

    for (;;) {
        if (!read()) return Set_Molecule_Error("Atoms Information not found in file! ");
        if (upper_head_is(without_leading_blanks(line), "ATOM")) break;
    }
    // The keyword has to go before the numbers are read, and exactly one number must remain. With
    // 0 or a negative number the loop below does not run.
    Text_Tools::Cut_First_Word(line);
    const auto announced = numbers_of<FREE_NUMBERS>(line);
    if (announced.n != 1) return Set_Molecule_Error("Number of Free atoms not found in file! ");
    count = announced.i[0];

    std::string label, species;
    for (int i = 1; i <= count; ++i) {
        // Each record is taken as an atom line as it comes; comment lines are passed over only
        // ahead of a codes line.
        if (!read()) return Set_Molecule_Error("Free atoms Information was incomplete ");
        Text_Tools::Cut_First_Word(line, nullptr, &label);
        Text_Tools::Cut_First_Word(line, nullptr, &species);
        std::string rest = Text_Tools::To_Upper_Case(line);
        // Here VARY is found at any place in the line and cuts off all that follows it, while the
        // molecule block looks only at the last word.
        const std::size_t vary_at = rest.find("VARY");
        const bool vary = vary_at != std::string::npos;
        if (vary) rest.resize(vary_at);
        const auto x = numbers_of<FREE_NUMBERS>(rest);
        if (x.n > 5) return Set_Molecule_Error("Error reading the free atoms: more than five numbers on an atom line ");

        const auto k = static_cast<std::size_t>(i - 1);
        // Only an atom added here goes through Reset_Atom. One that was already in the vector is
        // written over field by field and keeps the fields this reader does not set.
        if (atoms.size() <= k) {
            atoms.emplace_back();
            Atom_Tools::Reset_Atom(atoms.back());
        }
        Atom_Tools::Atom_Record& a = atoms[k];
        a.LABEL = base::pad(base::cut(label, 6), At_Name_Length);
        a.CHEM_SYMBOL = base::pad(base::cut(species, 2), 2);
        // With fewer than three numbers the position is zero as a whole: "0.1 0.2" does not give x
        // = 0.1. Biso comes fourth and occupancy fifth, the reverse of their order in the listing,
        // and the default Biso is 0.0 and not the 0.5 of molecule atoms.
        a.X = x.n >= 3 ? Vec3{x.v[0], x.v[1], x.v[2]} : Vec3{};
        a.BISO = x.n >= 4 ? x.v[3] : 0.0f;
        a.OCC = x.n >= 5 ? x.v[4] : 1.0f;
        if (!vary) continue;

        do {
            if (!read()) return Set_Molecule_Error("Error reading the refinement codes of free atoms ");
        } while (is_comment(without_leading_blanks(line)));
        const auto c = numbers_of<FREE_NUMBERS>(line);
        if (c.n != 3 && c.n != 5) return Set_Molecule_Error("Error reading the refinement codes of free atoms  ");
        a.X_MULT = {c.v[0], c.v[1], c.v[2]};
        // With three codes the multipliers of Biso and occupancy are left as they were.
        if (c.n == 5) {
            a.BISO_MULT = c.v[3];
            a.OCC_MULT = c.v[4];
        }
    }
}

}  // namespace Molecule_Tools
