// StructureFile_Tools: the CFL keyword readers, the ATOM and anisotropic lines, and the line
// search the CFL readers share.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Cfl.h"
#include "zanf/StructureFile_Tools/Search.h"
#include "zanf/Text_Tools.h"

namespace StructureFile_Tools {

namespace detail {

namespace {

// Reads the keyword lines of a CFL text held in memory into the caller's variables. Line numbers
// count from 1 and ranges include both ends. Failures are reported through the shared error state,
// which each reader of a single card or line clears on entry, so a loop over several lines keeps
// the first failure in a First_Failure. begin_cfl_phase picks the lines of one phase and reads its
// cell; Read_Cfl_Atoms can then walk the same range, giving each ATOM line to Read_Cfl_Atom_Line
// and the line below it to Read_Cfl_Aniso.
std::string_view line_at(Lines lines, int k) {
    // The k < 1 test is needed for 0, which the size comparison would let through to index k - 1,
    // wrapping round to a huge value.
    if (k < 1 || static_cast<std::size_t>(k) > lines.size()) return {};
    return lines[static_cast<std::size_t>(k - 1)];
}

// Only blanks count as leading space; a tab stays as the first character. Text of blanks alone is
// caught first, since substr at npos would throw.
std::string_view left(std::string_view s) {
    const std::size_t lead = s.find_first_not_of(' ');
    return lead == std::string_view::npos ? std::string_view() : s.substr(lead);
}

}  // namespace

std::string upper_head(Lines lines, int k, std::size_t n) {
    std::string_view text = left(line_at(lines, k));
    // Cut before the conversion, so a long line costs no more than its first n characters.
    if (n > 0 && text.size() > n) text = text.substr(0, n);
    return base::to_upper(text);
}

// Only four characters are compared, so a first word such as ATOMS passes too. Read_Cfl_Atom_Line
// cuts its first word to four characters as well, which keeps the two tests in step.
bool is_atom_line(Lines lines, int k) { return upper_head(lines, k, 4) == "ATOM"; }

bool begin_cfl_phase(Lines lines, int n_lines, CellMetrics_Tools::Cell_Type& cell, Atom_Tools::Atom_Set& atoms,
                     std::optional<std::string_view> frame, std::optional<int> phase, Job_Record* job, int& first,
                     int& last) {
    // Everything below works with this clamped count, so a caller's n_lines beyond the text or
    // below zero cannot lead outside the lines.
    const int n = std::clamp(n_lines, 0, static_cast<int>(lines.size()));
    if (job) *job = Job_Record{};
    Atom_Tools::Free_Atom_Set(atoms);
    // Zeroed before anything can fail, so a false return leaves no atoms of an earlier structure
    // counted.
    atoms.N_ATOMS = 0;
    first = 1;
    last = n;
    Cfl_Phase_Range(lines, n, phase.value_or(1), first, last);
    if (job) Read_Cfl_Job(lines, 1, n, *job);
    // The cell comes last: Read_Cfl_Cell clears the error state on entry, so the result returned
    // below speaks of the cell alone.
    Read_Cfl_Cell(lines, first, last, cell, frame);
    return !Err_StructureFile;
}

void First_Failure::note() {
    // Once a failure is held, later calls return here, which protects the first message from being
    // overwritten.
    if (failed_ || !Err_StructureFile) return;
    failed_ = true;
    message_ = Err_StructureFile_Mess;
}

void First_Failure::restore() const {
    // Sets the error only when the current state differs from the one held. With no failure noted
    // the state is left as the last step made it.
    if (failed_ && (!Err_StructureFile || Err_StructureFile_Mess != message_)) Set_StructureFile_Error(message_);
}

}  // namespace detail

using detail::find_card;

namespace {

// Counts runs of characters between blanks or tabs, so "1.0   2.0" gives 2. The two number readers
// below size their buffers with it.
int word_count(std::string_view text) {
    int n = 0;
    bool in = false;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\t';
        if (!blank && !in) ++n;
        in = !blank;
    }
    return n;
}

// Every number of text from the left up to the first word that is not one.
std::vector<float> numbers_of(std::string_view text) {
    // The extra element keeps the buffers non-empty even for a blank text.
    const std::size_t n = static_cast<std::size_t>(word_count(text)) + 1;
    std::vector<float> values(n);
    std::vector<int> ints(n);
    int count = 0;
    // GETNUM fills a real and an integer list side by side; only the reals are handed on, cut to
    // the count found.
    Text_Tools::GETNUM(text, values, ints, count);
    values.resize(static_cast<std::size_t>(count));
    return values;
}

// Every value v or v(e) of text from the left up to the first word that is not one.
int values_of(std::string_view text, std::vector<float>& values, std::vector<float>& esds) {
    const std::size_t n = static_cast<std::size_t>(word_count(text)) + 1;
    values.assign(n, 0.0f);
    esds.assign(n, 0.0f);
    int count = 0;
    Text_Tools::Read_Values_With_Esd(text, values, esds, count);
    // The count becomes a vector size below, so it is held to the buffer length first. Both lists
    // are cut alike, which keeps values[i] and esds[i] a pair.
    count = std::clamp(count, 0, static_cast<int>(n));
    values.resize(static_cast<std::size_t>(count));
    esds.resize(static_cast<std::size_t>(count));
    return count;
}

// Takes the first word off line, so repeated calls step through the fields. The limit n applies to
// the returned copy only: ATOMS with n 4 returns ATOM.
std::string first_word_cut(std::string& line, std::size_t n) {
    std::string word;
    Text_Tools::Cut_First_Word(line, nullptr, &word);
    return base::cut(base::trim(word), n);
}

bool digit_or_sign(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-'; }

std::string label20(const Atom_Tools::Atom_Record& atom) { return base::pad(atom.LABEL, Atom_Tools::Label_Length); }

}  // namespace

// Gives the line range of one phase. With PHASE_ lines at 3 and 40 in a text of 80 lines, phase 1
// gets 3 to 40 and phase 2 gets 40 to 80: a range ends on the PHASE_ line of the next phase. Lines
// above the first PHASE_ line belong to no range.
void Cfl_Phase_Range(Lines lines, int n_lines, int phase, int& first, int& last) {
    const int n = std::clamp(n_lines, 0, static_cast<int>(lines.size()));
    std::vector<int> starts;
    for (int k = 1; k <= n; ++k)
        if (base::to_lower(detail::upper_head(lines, k, 6)) == "phase_") starts.push_back(k);
    if (starts.empty()) starts.push_back(1);
    const int count = static_cast<int>(starts.size());
    // A phase number that does not exist gives the last line alone, not an error.
    if (phase < 1 || phase > count) {
        first = last = n;
        return;
    }
    first = starts[static_cast<std::size_t>(phase - 1)];
    last = phase < count ? starts[static_cast<std::size_t>(phase)] : n;
}

// line is changed for the caller: its leading blanks and the keyword are gone afterwards. cell is
// written only on success.
void Scan_Cfl_Cell_Line(std::string& line, std::array<float, 6>& cell) {
    Clear_StructureFile_Error();
    line = base::adjustl(line);
    if (base::to_upper(first_word_cut(line, 4)) != "CELL") {
        Set_StructureFile_Error(" Error reading the CELL keyword");
        return;
    }
    const std::vector<float> v = numbers_of(line);
    // The count must be exactly six, so a seventh number is refused just like a missing one.
    if (v.size() != 6) {
        Set_StructureFile_Error(" Error reading the Cell Parameters");
        return;
    }
    std::copy(v.begin(), v.end(), cell.begin());
}

void Scan_Cfl_Cell(Lines lines, int first, int last, std::array<float, 6>& cell) {
    Clear_StructureFile_Error();
    std::string rest;
    const std::vector<float> v =
        find_card(lines, first, last, "cell", Card_Rule::First_Word, rest) ? numbers_of(base::to_lower(rest))
                                                                           : std::vector<float>{};
    // A card that was not found left v empty, so this one test covers both the missing card and a
    // wrong count, and cell keeps its old values.
    if (v.size() != 6) {
        Set_StructureFile_Error(" Bad Cell Parameters...");
        return;
    }
    std::copy(v.begin(), v.end(), cell.begin());
}

// A missing or empty WAVE card is no error and leaves the defaults. One number sets both
// wavelengths with ratio 0; "WAVE 1.2 1.3" gives 1.2, 1.3 and ratio 0.5; a third number replaces
// that 0.5.
void Scan_Cfl_Wave(Lines lines, int first, int last, float& lambda1, float& lambda2, float& ratio) {
    Clear_StructureFile_Error();
    lambda1 = lambda2 = 1.54056f;
    ratio = 0.0f;
    std::string rest;
    if (!find_card(lines, first, last, "wave", Card_Rule::First_Word, rest)) return;
    const std::vector<float> v = numbers_of(base::to_lower(rest));
    if (v.empty()) return;
    lambda1 = lambda2 = v[0];
    if (v.size() >= 2) {
        lambda2 = v[1];
        ratio = v.size() >= 3 ? v[2] : 0.5f;
    }
}

void Scan_Cfl_Rngsl(Lines lines, int first, int last, float& stl_min, float& stl_max) {
    Clear_StructureFile_Error();
    stl_min = 0.0f;
    stl_max = 1.0f;
    std::string rest;
    if (!find_card(lines, first, last, "rngsl", Card_Rule::First_Word, rest)) return;
    const std::vector<float> v = numbers_of(base::to_lower(rest));
    // A single number is the upper limit: "RNGSL 0.6" gives 0 to 0.6. Two numbers are taken in the
    // order written, without sorting.
    if (v.size() == 1) stl_max = v[0];
    if (v.size() >= 2) {
        stl_min = v[0];
        stl_max = v[1];
    }
}

void Scan_Cfl_Spg(Lines lines, int first, int last, std::string& symbol, bool subgroup) {
    Clear_StructureFile_Error();
    symbol.clear();
    // The keywords are tried in this order until one yields text. With subgroup set, "subg" takes
    // the place of "spgr", which is then not looked for.
    for (const std::string_view key : {subgroup ? "subg" : "spgr", "spaceg", "shub"}) {
        find_card(lines, first, last, key, Card_Rule::First_Word, symbol);
        // Tests the text and not the result of the search, so a keyword with nothing after it
        // falls through to the next one.
        if (!base::is_blank(symbol)) return;
    }
    Set_StructureFile_Error(" Problems reading the Space Group symbol/number");
}

void Scan_Cfl_Trans(Lines lines, int first, int last, Vector3D_Tools::Mat3& matrix, Vector3D_Tools::Vec3& origin) {
    Clear_StructureFile_Error();
    std::string rest;
    find_card(lines, first, last, "trans", Card_Rule::First_Word, rest, "#");
    const std::string text = base::to_lower(rest);
    const std::vector<float> v = numbers_of(text);
    // Twelve numbers are the matrix row by row, then the origin: number 5 counted from 0 goes to
    // row 1, column 2, and number 9 to origin[0]. Any other count falls through to the reading as
    // a setting text.
    if (v.size() == 12 && !Text_Tools::Err_Text) {
        for (std::size_t i = 0; i < 9; ++i) matrix[i / 3][i % 3] = v[i];
        for (std::size_t i = 0; i < 3; ++i) origin[i] = v[9 + i];
        return;
    }
    // rest starts empty, so a card that supplied no text ends here, before the setting reader is
    // asked to make sense of nothing.
    if (base::is_blank(text)) {
        Set_StructureFile_Error(" Bad matrix/origin setting...");
        return;
    }
    Text_Tools::Read_Setting_Text(text, matrix, origin);
    if (Text_Tools::Err_Text)
        Set_StructureFile_Error(" Bad matrix/origin setting in string: " + base::trim(text) + " -> " +
                                base::trim(Text_Tools::Err_Text_Mess));
}

// Reads the ATOM lines of the range as named points. A line that fails is left out and the reading
// goes on, so the points may be valid in part even when the error is set at the end.
void Scan_Cfl_Atom_Points(Lines lines, int first, int last, Geometry_Tools::Point_Set& points) {
    detail::First_Failure failure;
    const int end = std::min(last, static_cast<int>(lines.size()));
    int n = 0;
    Atom_Tools::Atom_Record atom;
    for (int k = std::max(first, 1); k <= end; ++k) {
        if (!detail::is_atom_line(lines, k)) continue;
        std::string line(lines[static_cast<std::size_t>(k - 1)]);
        Read_Cfl_Atom_Line(line, atom);
        failure.note();
        if (Err_StructureFile) continue;
        const auto at = static_cast<std::size_t>(n);
        // The three lists grow separately because the caller may pass them with different lengths.
        // They are not shortened, so POINT_COUNT, not a list's size, tells how many entries belong
        // to this read.
        if (points.POINT_NAME.size() <= at) points.POINT_NAME.resize(at + 1, std::string(Geometry_Tools::Point_Name_Length, ' '));
        if (points.POINT_TAG.size() <= at) points.POINT_TAG.resize(at + 1, 0);
        if (points.POINT_X.size() <= at) points.POINT_X.resize(at + 1, Vector3D_Tools::Vec3{});
        points.POINT_NAME[at] = base::pad(atom.LABEL, Geometry_Tools::Point_Name_Length);
        points.POINT_TAG[at] = 0;
        points.POINT_X[at] = atom.X;
        ++n;
    }
    points.POINT_COUNT = n;
    // Needed because a good ATOM line after a bad one clears the error state on entry.
    failure.restore();
}

// "O-2" has its sign second and takes the digit after it, giving -2; "CA2+" has it fourth and
// takes the digit before it, giving 2. In "FE+3" the sign is third and the character before it is
// a letter, so the digit after it gives 3.
float Cfl_Species_Charge(std::string_view species) {
    // The digit next to the first "+" (else "-"): before it when the sign stands third, after it
    // when it stands second, either when it stands third and the one before is no digit.
    auto digit_at = [&](std::size_t p) -> int {  // 1-based
        if (p < 1 || p > species.size()) return -1;
        const char c = species[p - 1];
        return c >= '0' && c <= '9' ? c - '0' : -1;
    };
    for (const char sign : {'+', '-'}) {
        const std::size_t at = species.find(sign);
        if (at == std::string_view::npos) continue;
        const std::size_t p = at + 1;
        int d = -1;
        if (p == 2 || p == 4) d = digit_at(3);
        if (p == 3) {
            d = digit_at(2);
            if (d < 0) d = digit_at(4);
        }
        // A sign with no digit in the expected place gives 0, as in "NA+". A minus is looked at
        // only when the text holds no plus.
        if (d < 0) return 0.0f;
        return sign == '+' ? static_cast<float>(d) : -static_cast<float>(d);
    }
    return 0.0f;
}

// Works by taking pieces off line: the info text, then the moment, then word by word from the
// left, so line is used up for the caller. On an error atom may be partly filled, with its label
// and symbols set but no coordinates; the loops in this file skip such an atom.
void Read_Cfl_Atom_Line(std::string& line, Atom_Tools::Atom_Record& atom) {
    Clear_StructureFile_Error();
    Atom_Tools::Reset_Atom(atom);
    line = base::adjustl(line);
    // The info text goes first, so that "Moment:" or numbers inside it are not taken for data.
    const std::size_t hash = line.find('#');
    if (hash != std::string::npos) {
        // The text after "#" keeps its leading blank: "# apical" gives " apical".
        atom.INFO = base::pad(base::cut(line.substr(hash + 1), Atom_Tools::Info_Length), Atom_Tools::Info_Length);
        line.erase(hash);
    }
    std::string moment;
    bool magnetic = false;
    // The match is exact in case. It must be removed before the numbers are read, and its presence
    // also changes how the species word is understood.
    const std::size_t mom = line.find("Moment:");
    if (mom != std::string::npos) {
        magnetic = true;
        moment = base::cut(line.substr(mom + 7), 40);
        line.erase(mom);
    }
    if (base::to_upper(first_word_cut(line, 4)) != "ATOM") {
        Set_StructureFile_Error(" Error reading the ATOM keyword");
        return;
    }
    atom.LABEL = first_word_cut(line, 5);
    const std::string species = first_word_cut(line, 5);
    // Gives a blank beyond the end, so a species of one or two letters, or an empty one, can be
    // tested without an index check.
    const auto ch = [&](std::size_t i) { return i < species.size() ? species[i] : ' '; };
    if (magnetic) {
        const char m = base::upper(ch(0));
        if (m != 'M' && m != 'J') {
            Set_StructureFile_Error(" Error reading the magnetic form factor of ATOM: " + base::trim(atom.LABEL));
            return;
        }
        // MFE3 is Fe, MU3 is U: a digit or sign in third place is the charge.
        atom.CHEM_SYMBOL = std::string(1, base::upper(ch(1)));
        if (species.size() > 2 && !digit_or_sign(ch(2))) atom.CHEM_SYMBOL += base::lower(ch(2));
    } else {
        atom.CHEM_SYMBOL = std::string(1, base::upper(ch(0)));
        // The second character belongs to the symbol unless it starts a charge: "FE+3" gives Fe,
        // "O-2" gives O.
        if (species.size() > 1 && !digit_or_sign(ch(1))) atom.CHEM_SYMBOL += base::lower(ch(1));
    }
    atom.CHEM_SYMBOL = base::trim(atom.CHEM_SYMBOL);
    // Keeps the species as written, charge and magnetic prefix included, unlike the chemical
    // symbol above.
    atom.SCAT_SYMBOL = base::cut(species, Atom_Tools::Scat_Symbol_Length);

    std::vector<float> v, e;
    // Reading stops at the first word that is no number, so n counts the leading values: x, y, z,
    // then optional Biso, occupancy, moment and charge.
    const int n = values_of(base::trim(line), v, e);
    if (n == 0) {
        Set_StructureFile_Error("Error reading parameters of atom:" + label20(atom));
        return;
    }
    if (n < 3) {
        Set_StructureFile_Error("Error reading Coordinates of atom:" + label20(atom));
        return;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        atom.X[i] = v[i];
        atom.X_STD[i] = e[i];
    }
    float charge = 0.0f;
    // A value left out keeps what Reset_Atom gave it, so a line may stop after the coordinates or
    // after any later value.
    if (n > 3) atom.BISO = v[3], atom.BISO_STD = e[3];
    if (n > 4) atom.OCC = v[4], atom.OCC_STD = e[4];
    if (n > 5) atom.MOMENT = v[5];
    if (n > 6) charge = v[6];
    // A charge that is missing or written as 0 is taken from the species, so "FE+3" with no
    // seventh value gives 3. A written non-zero charge wins.
    if (std::fabs(charge) < 1e-5f) charge = Cfl_Species_Charge(species);
    atom.CHARGE = charge;

    if (magnetic) {
        // v and e are reused here, which is possible because the coordinates and their deviations
        // have already been copied out.
        const int m = values_of(base::trim(moment), v, e);
        if (m < 3) {
            Set_StructureFile_Error("Error reading magnetic moment components of atom:" + label20(atom));
            return;
        }
        for (std::size_t i = 0; i < 3; ++i) {
            atom.MOM_XYZ[i] = v[i];
            atom.MOM_XYZ_STD[i] = e[i];
        }
        // A moment not given, or below 0.001, is replaced by the largest component in absolute
        // value: components 1.0, -2.5 and 0 give 2.5.
        if (atom.MOMENT < 0.001f)
            atom.MOMENT = std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
    }
}

void Read_Cfl_Aniso(std::string_view line, Atom_Tools::Atom_Record& atom, std::string_view kind) {
    Clear_StructureFile_Error();
    atom.U_KIND = std::string(kind);
    std::string rest = base::adjustl(line);
    Text_Tools::Cut_First_Word(rest);
    std::vector<float> v, e;
    // Exactly six values are required. On failure U_KIND has already been changed, but ADP_KIND
    // has not.
    if (values_of(base::trim(rest), v, e) != 6) {
        Set_StructureFile_Error("  Error reading the anisotropic thermal parameters of atom:" + label20(atom));
        return;
    }
    std::copy(v.begin(), v.end(), atom.U.begin());
    std::copy(e.begin(), e.end(), atom.U_STD.begin());
    // Set last, once all six values are stored: adp_to_beta and the CFL writer treat an atom as
    // anisotropic by this word alone.
    atom.ADP_KIND = "aniso";
}

// Collects the atoms of the range in file order. A bad ATOM line or a bad anisotropic line drops
// that one atom, the rest are still read, and the first failure is reported at the end.
void Read_Cfl_Atoms(Lines lines, int first, int last, Atom_Tools::Atom_Set& atoms) {
    detail::First_Failure failure;
    const int size = static_cast<int>(lines.size());
    const int end = std::min(last, size);
    int n = 0;
    Atom_Tools::Atom_Record atom;
    for (int k = std::max(first, 1); k <= end; ++k) {
        if (!detail::is_atom_line(lines, k)) continue;
        std::string line(lines[static_cast<std::size_t>(k - 1)]);
        Read_Cfl_Atom_Line(line, atom);
        failure.note();
        if (Err_StructureFile) continue;
        // The anisotropic line belongs to the atom above it, even past the end of the range.
        if (k < size) {
            const std::string head = detail::upper_head(lines, k + 1, 4);
            // An empty kind means the next line is something else, and the atom is kept without
            // anisotropic values.
            const std::string_view kind = head == "U_IJ" ? "u_ij" : head == "B_IJ" ? "b_ij" : head == "BETA" ? "beta" : "";
            if (!kind.empty()) {
                // k counts from 1, so index k is the line below the atom.
                Read_Cfl_Aniso(lines[static_cast<std::size_t>(k)], atom, kind);
                failure.note();
                if (Err_StructureFile) continue;
            }
        }
        // The list grows as needed but does not shrink; N_ATOMS marks how many entries are in use.
        if (atoms.ATOM.size() <= static_cast<std::size_t>(n)) atoms.ATOM.resize(static_cast<std::size_t>(n) + 1);
        atoms.ATOM[static_cast<std::size_t>(n)] = atom;
        ++n;
    }
    atoms.N_ATOMS = n;
    failure.restore();
}

void Read_Cfl_Cell(Lines lines, int first, int last, CellMetrics_Tools::Cell_Type& cell,
                   std::optional<std::string_view> frame) {
    Clear_StructureFile_Error();
    std::string rest;
    std::vector<float> v, e;
    // Values may carry deviations, as in 5.431(2), and there must be exactly six. The cell record
    // is untouched on this and the next failure.
    if (!find_card(lines, first, last, "cell", Card_Rule::First_Word, rest) || values_of(rest, v, e) != 6) {
        Set_StructureFile_Error(" Bad Cell Parameters...");
        return;
    }
    // A cell no crystal can have builds no frame: refused with the reason.
    const CellMetrics_Tools::Cell_Fault fault = CellMetrics_Tools::Impossible_Cell({v[0], v[1], v[2], v[3], v[4], v[5]});
    if (fault.parameter >= 0) {
        Set_StructureFile_Error(" The CELL keyword, " + fault.reason);
        return;
    }
    const Vector3D_Tools::Vec3 abc{v[0], v[1], v[2]}, ang{v[3], v[4], v[5]};
    const Vector3D_Tools::Vec3 abc_e{e[0], e[1], e[2]}, ang_e{e[3], e[4], e[5]};
    CellMetrics_Tools::SET_CRYSTAL_CELL(abc, ang, cell, frame.value_or("A"));
    // SET_CRYSTAL_CELL is given the values only, so the deviations are stored here.
    cell.cell_std = abc_e;
    cell.ang_std = ang_e;
}

}  // namespace StructureFile_Tools
