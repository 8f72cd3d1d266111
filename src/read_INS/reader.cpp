// The SHELX instruction and result file reader, its card scanner and the SFAC/UNIT check.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/kept_model.h"
#include "src/macros.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"
#include "src/space_group.h"
#include "src/write_debug.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/Text_Tools.h"

namespace {

namespace SF = StructureFile_Tools;

constexpr int kMaxAtoms = 2000;
constexpr int kMaxOperators = 192;
constexpr int kSfacUnitUnit = 46;
constexpr int kSizeHklfUnit = 22;
// Lines are read whole: the numbers of an atom card may run past column 80.
constexpr std::size_t kLineLength = std::string::npos;
// A SHELX card is an instruction by its first word, as the refinement program reads it; a
// title or remark that merely holds a card name is not that card.
constexpr SF::Card_Rule kRule = SF::Card_Rule::First_Word;

// The operators a LATT code implies beyond the inversion, and the word for its lattice.
struct Centring {
    std::array<std::string_view, 3> texts;
    std::string_view name;
};
constexpr std::array<Centring, 8> kCentrings = {{
    {{}, ""},
    {{}, ""},
    {{"x+1/2,y+1/2,z+1/2"}, "I centred)"},
    {{"x+2/3,y+1/3,z+1/3", "x+1/3,y+2/3,z+2/3"}, "Rhomb. Hex)"},
    {{"x,y+1/2,z+1/2", "x+1/2,y,z+1/2", "x+1/2,y+1/2,z"}, "F centred)"},
    {{"x,y+1/2,z+1/2"}, "A centred)"},
    {{"x+1/2,y,z+1/2"}, "B centred)"},
    {{"x+1/2,y+1/2,z"}, "C centred)"},
}};

// The (LATT, operator count) pairs of a group that is likely centrosymmetric with its
// inversion centre away from the origin.
constexpr std::array<std::array<int, 2>, 10> kInversionHints = {
    {{1, 4}, {7, 5}, {4, 7}, {2, 4}, {2, 8}, {1, 8}, {1, 12}, {1, 15}, {1, 27}, {4, 27}}};

void say(std::string_view text) { IO_MODULE::WRITE_INFO(base::trim_view(text)); }
// The same line as a remark: said, the step's result left alone.
void remark_say(std::string_view text) { IO_MODULE::REMARK(base::trim_view(text)); }
void framed(std::string_view text) {
    say("");
    say(text);
    say("");
}
// framed as a refusal: said, and the step not done.
void refuse_framed(std::string_view text) { IO_MODULE::REFUSE_FRAMED(base::trim_view(text)); }
// framed as a remark: said, the step's result left alone.
void remark_framed(std::string_view text) { IO_MODULE::REMARK_FRAMED(base::trim_view(text)); }

// A text right-aligned in w characters.
std::string right(std::string_view text, int w) {
    return base::adjustr(base::pad(text, static_cast<std::size_t>(std::max<int>(w, static_cast<int>(text.size())))));
}

// The three components of an operator text: blanks removed, split at its first and last commas.
std::array<std::string, 3> components(std::string_view text) {
    std::string op(text);
    std::erase(op, ' ');
    std::replace(op.begin(), op.end(), ',', ' ');
    const int i1 = base::index(op, " ");
    const int i2 = base::index(op, " ", true);
    std::array<std::string, 3> c;
    if (i1 == 0) {
        c[2] = op;
    } else {
        c[0] = base::substr(op, 1, i1 - 1);
        c[1] = base::substr(op, i1 + 1, i2 - 1);
        c[2] = base::substr_from(op, i2 + 1);
    }
    // Each part whole: one cut short would be another operator.
    for (std::string& s : c) s = base::trim(s);
    return c;
}

// The label of atom k after the rename of the unique-label pass: its label and the digit of
// its rank among the equal labels ("*" from 10 on), 10 characters at most.
std::string ranked_label(const std::string& label, int rank) {
    return base::cut(base::trim(label) + (rank < 10 ? std::to_string(rank) : std::string("*")), 10);
}

// Labels of ATM_LIST made unique: a label met again gets the rank of each later occurrence
// (C1, C1, C1 give C10, C11, C12), its first occurrence a 0. The later atoms with the label
// of atom I are found through a map from labels to the atoms that carry them, so the pass is
// not quadratic in the number of atoms; the result is that of comparing each atom with every
// later one, in file order.
void unique_labels() {
    using GLOBAL_VARIABLES::ATM_LIST;
    const int n = ATM_LIST.N_ATOMS;
    std::vector<std::string> new_label;
    try {
        new_label.resize(static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
        WRITE_ALLOC_ERROR("atom_new_label");
    }
    auto label_of = [&](int i) -> std::string& { return ATM_LIST.ATOM[static_cast<std::size_t>(i)].LABEL; };
    std::unordered_map<std::string, std::set<int>> carriers;
    for (int i = 0; i < n; ++i) carriers[base::trim(label_of(i))].insert(i);
    std::vector<int> later;
    for (int i = 0; i < n; ++i) {
        const std::string key = base::trim(label_of(i));
        new_label[static_cast<std::size_t>(i)] = base::cut(label_of(i), 8);
        std::set<int>& same = carriers[key];
        same.erase(i);
        if (same.empty()) continue;
        later.assign(same.begin(), same.end());
        same.clear();
        int rank = 0;
        for (const int k : later) {
            const std::string renamed = ranked_label(label_of(k), ++rank);
            label_of(k) = renamed;
            new_label[static_cast<std::size_t>(k)] = base::cut(renamed, 8);
            carriers[base::trim(renamed)].insert(k);
        }
        new_label[static_cast<std::size_t>(i)] = base::cut(key + "0", 8);
    }
    for (int i = 0; i < n; ++i) label_of(i) = new_label[static_cast<std::size_t>(i)];
}

// How many leading operators of the group the site multiplicities need: one per coset of the
// centring lattice is enough (an image under a centred operator is an image under its
// representative plus a centring vector), so a group that holds its representatives first
// gives its multiplicities from them, a quarter of the work in an F lattice. Any other
// operator list is taken whole; the multiplicities are the same either way.
int multiplicity_operators(const SpaceGroup_Tools::SpaceGroup_Record& spg) {
    const int g = std::min<int>(spg.GENERAL_MULTIPLICITY, static_cast<int>(spg.SYMOP.size()));
    const int nc = spg.NUM_CENTRING;
    if (nc <= 1 || g % nc != 0) return g;
    const int m = g / nc;
    for (int i = 1; i < m; ++i) {
        for (int j = 0; j < i; ++j) {
            const SpaceGroup_Tools::SymOp_Record& a = spg.SYMOP[static_cast<std::size_t>(i)];
            const SpaceGroup_Tools::SymOp_Record& b = spg.SYMOP[static_cast<std::size_t>(j)];
            if (a.ROT_MATRIX != b.ROT_MATRIX) continue;
            const SpaceGroup_Tools::Vec3 d{a.TRANS_VECTOR[0] - b.TRANS_VECTOR[0], a.TRANS_VECTOR[1] - b.TRANS_VECTOR[1],
                                           a.TRANS_VECTOR[2] - b.TRANS_VECTOR[2]};
            int index = 0;
            if (SpaceGroup_Tools::Is_Lattice_Vector_List(d, spg.LATT_TRANS, nc, index)) return g;
        }
    }
    return m;
}

// The multiplicity of a site from the m leading operators of the group. The count of distinct
// images (Position_Multiplicity, images compared within 0.001 modulo the centring lattice) is
// m times the centring count when no two images meet; two images j, k that meet put the image
// of x under the operator of coset k^-1 j within K x 0.001 of x, K the largest row sum of the
// rotations, so a site that every operator but the identity moves farther than that is a
// general one and needs no pairwise comparison. Any other site is counted as the group counts.
class SiteMultiplicity {
public:
    explicit SiteMultiplicity(const SpaceGroup_Tools::SpaceGroup_Record& spg) : spg_(spg), m_(multiplicity_operators(spg)) {
        const SpaceGroup_Tools::SymOp_Record* first = m_ > 0 ? &spg.SYMOP[0] : nullptr;
        identity_first_ = first != nullptr && first->ROT_MATRIX == SpaceGroup_Tools::Rot3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}} &&
                          first->TRANS_VECTOR == SpaceGroup_Tools::Vec3{0.0f, 0.0f, 0.0f};
        int k_max = 1;
        for (int k = 0; k < m_; ++k)
            for (const auto& row : spg.SYMOP[static_cast<std::size_t>(k)].ROT_MATRIX)
                k_max = std::max(k_max, std::abs(row[0]) + std::abs(row[1]) + std::abs(row[2]));
        // A margin for the rounding of the images.
        clear_ = static_cast<float>(k_max) * 0.001f + 1.0e-4f;
        const int nc = std::clamp<int>(spg.NUM_CENTRING, 1, static_cast<int>(spg.LATT_TRANS.size()));
        lattice_.assign(spg.LATT_TRANS.begin(), spg.LATT_TRANS.begin() + nc);
        if (lattice_.empty()) lattice_.push_back({0.0f, 0.0f, 0.0f});
    }

    int operator()(const SpaceGroup_Tools::Vec3& x) const {
        if (identity_first_ && m_ > 1 && general(x)) return m_ * static_cast<int>(lattice_.size());
        return SpaceGroup_Tools::position_multiplicity_of_operators(x, spg_.SYMOP, m_, spg_.LATT_TRANS, spg_.NUM_CENTRING);
    }

private:
    // Every operator 2..m takes x farther than the margin from x modulo the lattice.
    bool general(const SpaceGroup_Tools::Vec3& x) const {
        for (int k = 1; k < m_; ++k) {
            const SpaceGroup_Tools::Vec3 y = SpaceGroup_Tools::Apply_SymOp(spg_.SYMOP[static_cast<std::size_t>(k)], x);
            for (const SpaceGroup_Tools::Vec3& c : lattice_) {
                float far = 0.0f;
                for (int i = 0; i < 3; ++i) {
                    const float d = y[i] - x[i] - c[i];
                    far = std::max(far, std::fabs(d - std::nearbyint(d)));
                }
                if (!(far > clear_)) return false;
            }
        }
        return true;
    }

    const SpaceGroup_Tools::SpaceGroup_Record& spg_;
    int m_;
    bool identity_first_ = false;
    float clear_ = 0.0f;
    std::vector<SpaceGroup_Tools::Vec3> lattice_;
};

// The SIZE and HKLF cards of the whole file, after END too.
void read_size_and_hklf(const std::string& name, bool report) {
    using namespace GLOBAL_VARIABLES;
    using namespace SHELX_MODULE;
    if (base::open_unit(kSizeHklfUnit, name, base::OpenMode::Old) != 0) {
        base::close_unit(kSizeHklfUnit);
        return;
    }
    std::vector<std::string> lines;
    for (std::string line; base::read_line(kSizeHklfUnit, line) == 0;) lines.push_back(std::move(line));
    base::close_unit(kSizeHklfUnit);
    for (int k = 1; k <= static_cast<int>(lines.size()); ++k) {
        const std::string_view raw = lines[static_cast<std::size_t>(k - 1)];
        const std::size_t lead = raw.find_first_not_of(" \t");
        if (lead == std::string_view::npos || raw[lead] == '!' || raw[lead] == '#') continue;
        // The card across its continuation lines.
        const std::string text = base::to_upper(base::strip(base::cut(SF::Shx_Card(lines, k, &k), 256)));
        if (base::starts_with(text, "SIZE")) {
            std::array<float, 3> size = CRYSTAL.SIZE;
            if (base::read_free(base::substr_from(text, 6), size[0], size[1], size[2]) != 0) {
                MACROS_MODULE::ERROR_MESSAGE("SIZE");
                break;
            }
            CRYSTAL.SIZE = size;
            GET_CRYSTAL_SIZE_MIN_MAX();
            CRYSTAL_VOLUME_CALCULATION(report ? "out" : "no_out");
            KEYWORD_SIZE = true;
            STRUCTURE_READ::file_gave_crystal();
        } else if (base::starts_with(text, "HKLF")) {
            std::string code;
            if (base::read_free(base::substr_from(text, 6), code) != 0) {
                MACROS_MODULE::ERROR_MESSAGE("HKLF");
                break;
            }
            code = base::adjustl(base::cut(code, 10));
            if (!code.empty() && code[0] == '4') {
                SHELX_HKLF4 = true;
                SHELX_HKLF5 = false;
            } else if (!code.empty() && code[0] == '5') {
                SHELX_HKLF4 = false;
                SHELX_HKLF5 = true;
            }
        }
    }
}

// Whether the file holds the card KW in column 1, any case; for "LIST", whether its first LIST
// card has 6 as its first number. In the FVAR search npos_plan becomes the line of the last PLAN
// card before the first FVAR card.
bool card_in_file(const std::string& name, std::string_view kw, int& npos_plan) {
    using namespace GLOBAL_VARIABLES;
    // Opening the unit again rewinds it on the file.
    if (base::open_unit(INS_UNIT, name, base::OpenMode::Old) != 0) return false;
    std::string_view view;
    int counter = 0;
    while (base::read_line_view(INS_UNIT, view) == 0) {
        ++counter;
        const std::string head = base::to_upper(view.substr(0, std::min<std::size_t>(view.size(), 4)));
        if (head == "PLAN" && kw == "FVAR") npos_plan = counter;
        if (head != kw) continue;
        // Only the LIST search ends at a LIST card: one before FVAR must not end that search.
        if (kw != "LIST") return true;
        int list = 0;
        const std::string rest = view.size() > 4 ? std::string(view.substr(4, 252)) : std::string();
        return base::read_free(rest, list) == 0 && list == 6;
    }
    return false;
}

// The head of the file as its cards give it, and the search position its TITL and SYMM cards
// leave for the cards after them.
struct Head {
    int npos = 1;
    std::string title;
    std::array<float, 6> cell{}, esd{};
    bool cell_given = false;  // the CELL card gave its seven numbers
    float wavelength = 0.0f;
    int z = 0;
    int latt = 1;
    std::string latt_fault;  // why the LATT card names no lattice; empty when it names one
    std::string symm_fault;  // why a SYMM card is no operator; empty when every one is
    // A LATT card out of its order: its line and where it stands ("before the ZERR card (line
    // 4)"); 0 when the card stands in its order.
    int latt_out_of_order = 0;
    std::string latt_place;
    // One text more than the list holds, to tell a list that would not fit.
    std::vector<std::string> symm = std::vector<std::string>(kMaxOperators + 1);
    int n_symm = 0;
};

Head scan_head(const std::vector<std::string>& fileshx) {
    const int nb_lines = static_cast<int>(fileshx.size());
    Head h;
    SF::Scan_Shx_Titl(fileshx, h.npos, nb_lines, h.title, kRule);
    SF::Scan_Shx_Cell(fileshx, h.npos, nb_lines, h.cell, &h.esd, &h.wavelength, &h.z, kRule, &h.cell_given);
    // The LATT card is read where it stands; one out of SHELX's order (TITL, CELL, ZERR,
    // LATT, SYMM, SFAC, UNIT) is named.
    const int after_cell = h.npos;
    int latt_at = 0;
    SF::Scan_Shx_Lattice(fileshx, h.npos, nb_lines, h.latt, &h.latt_fault, h.n_symm, h.symm, kRule, &latt_at,
                         &h.symm_fault);
    const auto card_word = [&](int line) {
        return base::to_upper(base::cut(base::adjustl(fileshx[static_cast<std::size_t>(line - 1)]), 4));
    };
    if (latt_at > 0 && latt_at < after_cell) {
        h.latt_out_of_order = latt_at;
        h.latt_place = "before the " + card_word(after_cell) + " card (line " + std::to_string(after_cell) + ")";
    } else if (latt_at > after_cell && h.n_symm > 0) {
        // A SYMM card above the LATT card: the last one there is named.
        int above = after_cell, n_above = 0;
        std::vector<std::string> texts(h.symm.size());
        SF::Scan_Shx_Symm(fileshx, above, latt_at - 1, n_above, texts, kRule);
        if (n_above > 0) {
            h.latt_out_of_order = latt_at;
            h.latt_place = "after the SYMM card (line " + std::to_string(above - 1) + ")";
        }
    }
    return h;
}

// A LATT card read out of its order, named.
void say_latt_out_of_order(const std::string& name, const Head& h) {
    if (h.latt_out_of_order == 0) return;
    remark_framed("  !! " + name + ": the LATT card (line " + std::to_string(h.latt_out_of_order) + ") stands " + h.latt_place +
           ", out of SHELX's order TITL, CELL, ZERR, LATT, SYMM, SFAC, UNIT: it is read where it stands !!");
}

// The head gives no cell: no CELL card with its seven numbers.
void say_no_cell(const std::string& name) {
    refuse_framed("  !! No valid CELL card in " + name + " (wavelength and six cell parameters expected) !!");
}

// Whether the head names what no crystal can have, said: a cell that no crystal has on a CELL
// card of seven numbers, or a LATT card that names no lattice (a code SHELX does not know, or
// no one number), or a SYMM card that is no operator. Nothing of such a file is taken (nor of a
// file without a cell): a group built from a code SHELX refuses or from a card read as some
// other operator, or the displacements, distances and densities of no cell or of an impossible
// one, would be another structure than the file's.
bool head_refused(const std::string& name, const Head& h) {
    if (h.cell_given && STRUCTURE_READ::said_impossible_cell(name, "the CELL card", h.cell)) return true;
    if (!h.latt_fault.empty()) {
        STRUCTURE_READ::said_refused(name, "the LATT card, " + h.latt_fault);
        return true;
    }
    if (!h.symm_fault.empty()) {
        STRUCTURE_READ::said_refused(name, h.symm_fault);
        return true;
    }
    return false;
}

// The cards after SYMM as the reader takes them: the SFAC symbols (cut to 2 characters) and
// UNIT numbers, the cards found in the file, the free variables and the line the atom search
// starts from (0 when neither an FVAR nor a PLAN card says where).
struct Body {
    int n_species = 0;
    std::vector<std::string> symbols = std::vector<std::string>(SHELX_MODULE::MAX_SFAC);
    std::vector<float> counts = std::vector<float>(SHELX_MODULE::MAX_SFAC, 0.0f);
    bool fvar = false, ls = false, patt = false, acta = false, list6 = false;
    int n_fvar = 1;
    std::vector<float> fvar_values = std::vector<float>(SHELX_MODULE::MAX_FVAR, 1.0f);
    int atoms_from = 0;
    // Why the file is cut (its last card stops inside itself, before any HKLF or END card);
    // empty when it is whole.
    std::string cut;
    // What a whole file ending at its last line lacks: its HKLF or END card.
    std::string missing_end;
    // The long-form SFAC cards, their labels as the symbols hold them, and why one of them
    // gives no values (empty when every one does).
    std::vector<SF::Shx_Sfac_Form> forms;
    std::string sfac_fault;
    // Why the free variables cannot all be kept; empty when they can.
    std::string fvar_fault;
};

Body scan_body(const std::string& name, const std::vector<std::string>& fileshx, int npos) {
    using namespace SHELX_MODULE;
    const int nb_lines = static_cast<int>(fileshx.size());
    Body b;
    // The lines held stop before an END card unless the whole file is read: a file with more
    // lines than that has its END card.
    if (Text_Tools::Count_File_Lines(name) == nb_lines) {
        b.cut = SF::Shx_Cut_Fault(fileshx);
        b.missing_end = SF::Shx_Missing_End(fileshx);
    }
    std::vector<std::string> species(MAX_SFAC);
    int n_species = 0;
    SF::Scan_Shx_Sfac(fileshx, npos, nb_lines, n_species, species, &b.counts, kRule, &b.forms, &b.sfac_fault);
    b.n_species = std::min(n_species, MAX_SFAC);
    // An element is its first two characters; an ion's label (a long-form card's "O2-") is
    // kept whole, as the model types its atoms.
    const auto symbol = [](const std::string& label) {
        const bool ion = TYPE_CHARGE(label).charge != 0 && TYPE_ELEMENT_SLOT(label) != 0;
        return base::trim(base::cut(label, ion ? 4 : 2));
    };
    for (std::size_t i = 0; i < static_cast<std::size_t>(b.n_species); ++i) b.symbols[i] = symbol(species[i]);
    for (SF::Shx_Sfac_Form& form : b.forms) form.Label = symbol(form.Label);

    int npos_plan = 0;
    b.fvar = card_in_file(name, "FVAR", npos_plan);
    b.ls = card_in_file(name, "L.S.", npos_plan);
    b.patt = card_in_file(name, "PATT", npos_plan);
    b.acta = card_in_file(name, "ACTA", npos_plan);
    b.list6 = card_in_file(name, "LIST", npos_plan);

    if (b.fvar) {
        int n_fvar = 1;
        SF::Scan_Shx_Fvar(fileshx, npos, nb_lines, n_fvar, b.fvar_values, kRule);
        b.n_fvar = std::clamp(n_fvar, 0, MAX_FVAR);
        if (n_fvar > MAX_FVAR)
            b.fvar_fault = "the FVAR cards give " + std::to_string(n_fvar) + " free variables, more than the " +
                           std::to_string(MAX_FVAR) + " this reader keeps";
    } else if (!b.patt) {
        if (npos_plan == 0) return b;
        npos = npos_plan;
    }
    // Past an FVAR card of two numbers or more, whose words would fit an atom line.
    b.atoms_from = b.n_fvar >= 2 ? npos + 1 : npos;
    return b;
}

// The atoms of the file from the line the body gives, on the cell given.
void scan_atoms(const std::vector<std::string>& fileshx, const Body& b, const CellMetrics_Tools::Cell_Type& cell,
                Atom_Tools::Atom_Set& atoms, std::string* refusal = nullptr) {
    SF::Scan_Shx_Atoms(fileshx, b.atoms_from, static_cast<int>(fileshx.size()), b.n_fvar, b.fvar_values,
                       std::span<const std::string>(b.symbols.data(), static_cast<std::size_t>(b.n_species)), cell,
                       atoms, refusal);
}

// Whether the reading of the file would end before its atoms, told in the words of that ending.
// Nothing is taken from the file: the atoms are counted in a list of their own, on the cell
// held now (their number does not depend on it), and the scan's error state is given back.
bool ends_before_atoms(const std::string& name, const std::vector<std::string>& fileshx, const Body& b) {
    if (!b.fvar && !b.patt && b.atoms_from == 0) {
        remark_framed("   FVAR and PLAN keywords are missing in the .INS/.RES file !!");
        return true;
    }
    if (b.n_species == 0) {
        framed("   SFAC/UNIT is missing in the .INS/.RES file !");
        return true;
    }
    // A long card without its values would scatter as no card says.
    if (!b.sfac_fault.empty()) {
        STRUCTURE_READ::said_refused(name, b.sfac_fault);
        return true;
    }
    if (!b.fvar_fault.empty()) {
        STRUCTURE_READ::said_refused(name, b.fvar_fault);
        return true;
    }
    if (b.patt) {
        framed("   PATT card: a Patterson result holds no atoms !");
        return true;
    }
    // A cut file would give the atoms before the cut as the whole structure.
    if (!b.cut.empty()) {
        STRUCTURE_READ::said_refused(name, b.cut);
        return true;
    }
    const bool error = SF::Err_StructureFile;
    const std::string message = SF::Err_StructureFile_Mess;
    Atom_Tools::Atom_Set atoms;
    std::string refusal;
    scan_atoms(fileshx, b, GLOBAL_VARIABLES::LIBRARY_CELL, atoms, &refusal);
    SF::Err_StructureFile = error;
    SF::Err_StructureFile_Mess = message;
    // An atom without its element would be dropped, or come out of no species.
    if (!refusal.empty()) {
        STRUCTURE_READ::said_refused(name, refusal);
        return true;
    }
    if (atoms.N_ATOMS == 0) {
        framed("  No atomic coordinates in the .INS file !");
        return true;
    }
    for (int i = 0; i < b.n_species; ++i) {
        const std::string& symbol = b.symbols[static_cast<std::size_t>(i)];
        // (An ion's label names its element: "O2-" of a long-form card.)
        if (TYPE_ELEMENT_SLOT(symbol) != 0) continue;
        REPORT_INCORRECT_SYMBOL(symbol);
        return true;
    }
    return false;
}

// The second half of the road: content, free variables, atoms, summaries, composition and the
// SIZE and HKLF cards, from the cards after SYMM as scanned. The file reaches its atoms.
void read_content_and_atoms(const std::string& name, const std::vector<std::string>& fileshx, const Body& b,
                            bool input_out) {
    using namespace GLOBAL_VARIABLES;
    using namespace SHELX_MODULE;
    const bool report = input_out && DETAILS_ON_SCREEN;

    // What an earlier file left must not decode or describe this one.
    SHELX_HKLF4 = true;
    SHELX_HKLF5 = false;
    N_ELEM_ATM = b.n_species;
    for (int i = 1; i <= MAX_SFAC; ++i) {
        ELEM_ATM(i) = b.symbols[static_cast<std::size_t>(i - 1)];
        N_ELEM(i) = b.counts[static_cast<std::size_t>(i - 1)];
    }
    KEYWORD_SFAC_UNIT = true;
    SFAC_FORMS = b.forms;
    INS_HAS_FVAR = b.fvar;
    INS_HAS_LS = b.ls;
    INS_HAS_PATT = b.patt;
    INS_HAS_ACTA = b.acta;
    INS_HAS_LIST6 = b.list6;
    N_FVAR = b.n_fvar;
    for (int i = 1; i <= MAX_FVAR; ++i) FVAR_VALUES(i) = b.fvar_values[static_cast<std::size_t>(i - 1)];

    if (report) {
        say("");
        std::string sfac = "  . SFAC: ", unit = "  . UNIT: ";
        for (int i = 1; i <= N_ELEM_ATM; ++i) {
            sfac += " " + right(ELEM_ATM(i), 6);
            unit += " " + base::fmt_F(N_ELEM(i), 6, 1);
        }
        say(sfac);
        say(unit);
        if (INS_HAS_FVAR && N_FVAR != 0) {
            say("");
            std::string fvar = " . FVAR:";
            for (int i = 1; i <= N_FVAR; ++i) fvar += " " + base::strip(base::free_out(FVAR_VALUES(i)));
            say(fvar);
        }
    }

    SF::Clear_StructureFile_Error();
    scan_atoms(fileshx, b, LIBRARY_CELL, ATM_LIST);
    // The atoms whose card is cut are named; the others are kept.
    if (SF::Err_StructureFile) refuse_framed("  !! " + base::trim(SF::Err_StructureFile_Mess) + " !!");
    const int n_atoms = ATM_LIST.N_ATOMS;
    if (n_atoms > kMaxAtoms) {
        framed("  Number of atoms is greater than ATOM array dimension (max=" + base::fmt_I(kMaxAtoms, 4) +
               "). Program will be stopped !");
        base::stop_on_failure();
    }

    NB_ATOM = n_atoms;
    say("");
    ADP_BETA = false;
    ADP_BIJ = false;
    ADP_UIJ = true;
    if (report) {
        std::string head(15, ' ');
        for (const char* t : {"x", "y", "z", "Occ", "Ueq"}) head += right(t, 10);
        head += right("Mult", 6);
        for (const char* t : {"Occ(%)", "U11", "U22", "U33", "U12", "U13", "U23"}) head += right(t, 10);
        say(head);
        say("");
    }
    const bool numbered = SPG.SG_NUMBER != 0;
    const float general = static_cast<float>(SPG.GENERAL_MULTIPLICITY);
    const SiteMultiplicity multiplicity(SPG);
    std::string line;
    for (int i = 1; i <= NB_ATOM; ++i) {
        const Atom_Tools::Atom_Record& a = ATM_LIST.ATOM[static_cast<std::size_t>(i - 1)];
        ATOM_LABEL(i) = base::trim(a.LABEL);
        ATOM_TYP(i) = base::trim(a.CHEM_SYMBOL);
        ATOM_COORD(i) = a.X;
        ATOM_COORD_S(i) = a.X_STD;
        ATOM_OCC(i) = a.OCC;
        ATOM_MULT(i) = a.MULT;
        ATOM_ADP_TYPE(i) = a.ADP_KIND;
        // The flags are the file's: an anisotropic atom makes the list not all isotropic.
        if (a.ADP_KIND == "isotr") ALL_ATOMS_ANISO = false;
        if (a.ADP_KIND == "aniso") ALL_ATOMS_ISOTROPIC = false;
        if (numbered) {
            ATOM_MULT(i) = multiplicity(ATOM_COORD(i));
            ATOM_OCC_PERC(i) = ATOM_MULT(i) != 0 ? ATOM_OCC(i) * general / static_cast<float>(ATOM_MULT(i)) : ATOM_OCC(i);
        } else {
            // Without a group the site is taken as it is: the ratio of an earlier model would
            // otherwise stay with this atom.
            ATOM_OCC_PERC(i) = ATOM_OCC(i);
        }
        ATOM_UEQ(i) = a.UEQ;
        ATOM_BISO(i) = a.UEQ * 8.0f * 3.1415927f * 3.1415927f;
        ATOM_ADP_ANISO(i) = a.U;
        if (report) {
            line = "  " + base::fmt_I(i, 3) + " " + base::pad(base::cut(ATOM_LABEL(i), 4), 4) + " " +
                   base::pad(base::cut(ATOM_TYP(i), 4), 4);
            for (const float x : ATOM_COORD(i)) base::append_F(line, x, 10, 5);
            base::append_F(line, ATOM_OCC(i), 10, 5);
            base::append_F(line, ATOM_UEQ(i), 10, 5);
            base::append_I(line, ATOM_MULT(i), 6);
            base::append_F(line, ATOM_OCC_PERC(i), 10, 5);
            for (const float u : a.U) base::append_F(line, u, 10, 5);
            say(line);
        }
    }

    if (report) GET_DIFFERENT_SPECIES();
    GET_UEQ_C_MIN_MAX();
    if (!input_out) unique_labels();

    // The content is the file's SFAC/UNIT cards: a formula of an earlier file or typed before
    // names other species in another order, and must not give this one its weight and density.
    KEYWORD_CHEM = false;
    NB_ATOMS_TYPE = N_ELEM_ATM;
    for (int i = 1; i <= N_ELEM_ATM; ++i) {
        SFAC.TYPE(i) = ELEM_ATM(i);
        SFAC.NUMBER(i) = N_ELEM(i);
    }
    STRUCTURE_READ::take_z(static_cast<float>(SHELX_Z));
    STRUCTURE_READ::file_gave_z();

    ATOMIC_IDENTIFICATION("");
    if (!SPECIES_IDENTIFIED) return;
    GET_CONTENT();
    MOLECULAR_WEIGHT();
    DENSITY_CALCULATION();
    COMPACITY_CALCULATION();
    KEYWORD_CONT = true;
    read_size_and_hklf(name, report);
}

}  // namespace

bool READ_INS_INPUT_FILE(std::string_view FILE_IN, std::string_view INPUT_STRING) {
    using namespace GLOBAL_VARIABLES;
    using namespace SHELX_MODULE;
    const std::string name = base::trim(FILE_IN);
    if (DEBUG_MODE) WRITE_DEBUG_PROC_LEVEL(2, "read_INS_input_file (" + name + ")");
    const std::string option = base::strip(INPUT_STRING);
    const bool input_out = option != "NO_OUT";
    const bool cell_only = option == "CELL";
    const bool report = input_out && DETAILS_ON_SCREEN && !cell_only;
    auto info = [&](std::string_view text) {
        if (report) say(text);
    };

    if (name.size() >= 4 && base::to_upper(name.substr(name.size() - 4)) == ".HKL") {
        say("");
        IO_MODULE::REFUSE("  !! .hkl file is not comptabible with READ_INS keyword !! ");
        say("");
        return false;
    }

    const int nb_lines = KEYWORD_Q_PEAKS ? Text_Tools::Count_File_Lines(name) : Text_Tools::Count_File_Lines(name, "END");
    if (nb_lines <= 0) {
        // CELL of a file asks for its cell alone: the file is refused by name, the cell in use
        // stays and the run goes on.
        if (cell_only) {
            STRUCTURE_READ::said_refused(name, "no lines can be read");
            structure_file_refused(name);
            return false;
        }
        say(" > No lines can be read. Program will be stopped");
        base::stop_on_failure();
    }
    std::vector<std::string> fileshx;
    try {
        fileshx.reserve(static_cast<std::size_t>(nb_lines));
    } catch (const std::bad_alloc&) {
        WRITE_ALLOC_ERROR("fileshx");
    }
    Text_Tools::Read_File_Lines(name, nb_lines, fileshx, kLineLength);
    fileshx.resize(static_cast<std::size_t>(nb_lines));
    // A tab between the words of a card is a blank.
    for (std::string& line : fileshx) std::replace(line.begin(), line.end(), '\t', ' ');

    // A file whose reading would end before its atoms gives nothing of itself: a model of its
    // head alone, beside the atoms and content of the model before it, would describe neither.
    const Head head = scan_head(fileshx);
    const auto refuse = [&] {
        if (!head.cell_given) say_no_cell(name);
        structure_file_refused(name);
        return false;
    };
    if (head_refused(name, head) || (cell_only && !head.cell_given)) return refuse();
    say_latt_out_of_order(name, head);
    Body body;
    if (!cell_only) {
        body = scan_body(name, fileshx, head.npos);
        if (ends_before_atoms(name, fileshx, body) || !head.cell_given) return refuse();
        STRUCTURE_READ::start_model(STRUCTURE_READ::Source::ins);
        // A file ends at its END, HKLF or last line: one without the card is read to its end.
        if (!body.missing_end.empty()) {
            say("");
            say("     >> " + name + ": " + body.missing_end);
        }
    }

    // Title.
    MAIN_TITLE = base::trim(base::cut(head.title, 80));
    std::string job;
    if (base::read_free(MAIN_TITLE, job) == 0) {
        if (!job.empty()) SAMPLE_JOB = base::cut(job, 256);
    } else {
        MAIN_TITLE = "?";
    }
    info("");
    info("  . TITL: " + MAIN_TITLE);

    // Cell, wavelength, Z.
    UNIT_CELL.PARAM = head.cell;
    UNIT_CELL.PARAM_ESD = head.esd;
    // The CELL card's wavelength through the door of every road: one no wavelength can have is
    // refused and named, the one in use stays; an X-ray one is locked to an anode line.
    const bool wave_taken =
        take_wavelength(head.wavelength, name + ", the CELL card", cell_only ? WaveRoad::given : WaveRoad::structure_file);
    SHELX_Z = head.z;
    KEYWORD_CELL_ESD = true;
    // The ZERR uncertainties are the cell's own, as a CIF's are: the cell report, the volume
    // and the output CIF give them.
    CELL_ESD_KNOWN =
        std::any_of(UNIT_CELL.PARAM_ESD.begin(), UNIT_CELL.PARAM_ESD.end(), [](float e) { return e > 0.0f; });
    // The CIF's cell block beside them gives the Z of the ZERR card, not one of an earlier file.
    CIF_PARAMETER.cell_formula_units_Z = SHELX_Z > 0 ? std::to_string(SHELX_Z) : std::string("?");
    if (SHELX_Z == 0) SHELX_Z = 1;
    CREATE_CELL_OBJECT();
    if (UNIT_CELL.VOLUME < 0.1f) VOLUME_CALCULATION("no_out");
    KEYWORD_CELL = true;
    KEYWORD_ZUNIT = true;
    if (!cell_only && wave_taken) STRUCTURE_READ::file_gave_wavelength();
    if (report) {
        say("");
        std::string values = "  . CELL: ", esds(10, ' ');
        for (int i = 0; i < 6; ++i) {
            base::append_F(values, UNIT_CELL.PARAM[static_cast<std::size_t>(i)], 10, 4);
            base::append_F(esds, UNIT_CELL.PARAM_ESD[static_cast<std::size_t>(i)], 10, 4);
        }
        say(values);
        say(esds);
        say("  . WAVE: " + base::fmt_F(WAVELENGTH, 10, 5));
        say("  . Z:    " + base::fmt_I(SHELX_Z, 3));
    }

    // LATT and SYMM, the operators the LATT code implies, the group.
    SHELX_NLATT = head.latt;
    const std::vector<std::string>& texts = head.symm;
    const int n_texts = head.n_symm;
    bool cut_list = n_texts > kMaxOperators;
    NB_SYMM_OP = std::min(n_texts, kMaxOperators);
    for (int i = 1; i <= NB_SYMM_OP; ++i) CAR_SYMOP(i) = base::trim(texts[static_cast<std::size_t>(i - 1)]);
    SHELX_NB_SYMM = NB_SYMM_OP;
    SHELX_NB_SYMM_CARDS = NB_SYMM_OP;
    auto append = [&](std::string_view text) {
        if (NB_SYMM_OP >= kMaxOperators) {
            cut_list = true;
            return;
        }
        CAR_SYMOP(++NB_SYMM_OP) = std::string(text);
    };
    if (SHELX_NLATT < 1) {
        LATT_CENTRIC_TEXT = "acentric";
    } else {
        append("-X,-Y,-Z");
        LATT_CENTRIC_TEXT = "centric";
    }
    KEYWORD_SYMM = true;
    const int lattice = std::abs(SHELX_NLATT);
    if (lattice >= 2 && lattice <= 7) {
        const Centring& c = kCentrings[static_cast<std::size_t>(lattice)];
        for (const std::string_view t : c.texts)
            if (!t.empty()) append(t);
        LATT_CENTRING_TEXT = std::string(c.name);
    }
    if (cut_list) remark_framed("     !! More than 192 symmetry operators: the list is cut !!");
    SHELX_NB_SYMM = NB_SYMM_OP;

    info("");
    if (lattice == 1)
        info("  . LATT: " + base::fmt_I(SHELX_NLATT, 2) + " (" + base::trim(LATT_CENTRIC_TEXT) + " )");
    else
        info("  . LATT: " + base::fmt_I(SHELX_NLATT, 2) + " (" + base::trim(LATT_CENTRIC_TEXT) + " / " +
             base::trim(LATT_CENTRING_TEXT));

    for (int i = 1; i <= NB_SYMM_OP; ++i) {
        const std::array<std::string, 3> c = components(CAR_SYMOP(i));
        for (int k = 1; k <= 3; ++k) SYMM_OP_STRING(i)(k) = c[static_cast<std::size_t>(k - 1)];
    }
    if (report && NB_SYMM_OP > 0) {
        say("");
        say(" . Number of symmetry operations: " + std::to_string(NB_SYMM_OP));
        for (int i = 1; i <= NB_SYMM_OP; ++i) {
            std::string l = "     #" + base::fmt_I(i, 3) + ": ";
            for (int k = 1; k <= 3; ++k) {
                const std::string part = base::to_lower(SYMM_OP_STRING(i)(k));
                l += part.size() < 12 ? base::pad(part, 12) : part + " ";
            }
            say(l);
        }
    }

    {
        std::vector<std::string> generators(CAR_SYMOP.begin(), CAR_SYMOP.begin() + NB_SYMM_OP);
        SpaceGroup_Tools::Set_SpaceGroup(std::string(40, ' '), SPG, std::span<const std::string>(generators),
                                         NB_SYMM_OP, "gen");
    }
    if (SPG.SG_NUMBER == 0) {
        // The file's list: the identity, the SYMM cards and, for a centric lattice, their
        // inverses.
        std::vector<std::string> listed{"x,y,z"};
        for (int i = 1; i <= SHELX_NB_SYMM_CARDS; ++i) listed.push_back(CAR_SYMOP(i));
        if (SHELX_NLATT >= 1) {
            const std::size_t m = listed.size();
            for (std::size_t i = 0; i < m; ++i) {
                SpaceGroup_Tools::Rot3 r;
                SpaceGroup_Tools::Vec3 t;
                SpaceGroup_Tools::Read_SymOp_Text(listed[i], 1, r, t);
                for (std::size_t a = 0; a < 3; ++a) {
                    t[a] = -t[a];
                    for (std::size_t b = 0; b < 3; ++b) r[a][b] = -r[a][b];
                }
                listed.push_back(SpaceGroup_Tools::SymOp_To_Text(r, t));
            }
        }
        SpaceGroup_Tools::SpaceGroup_Record table, found;
        // Operators that are the whole group of a table row in another origin are that
        // group, named by the row, as a CIF's are: the row's own operators would be another
        // structure. The centring comes with the row.
        FileOperators verdict = SPG.GENERAL_MULTIPLICITY > 0 ? TABLE_GROUP_OF_OPERATOR_TEXTS(listed, SPG, table, found)
                                                             : FileOperators::unknown;
        // Operators whose rotations stand on axes no table row holds (a three-fold along a, as
        // the file of a structure written after a change of axes gives them) are taken as the
        // whole list, moved by each centring translation of the lattice, when it is a group,
        // named by the group it is, as the CIF reader takes such a list.
        if (verdict != FileOperators::untabulated) {
            std::vector<std::string> whole = listed;
            const int lattice = std::abs(SHELX_NLATT);
            if (lattice >= 2 && lattice <= 7)
                for (const std::string_view c : kCentrings[static_cast<std::size_t>(lattice)].texts) {
                    if (c.empty()) continue;
                    SpaceGroup_Tools::Rot3 unit;
                    SpaceGroup_Tools::Vec3 shift;
                    SpaceGroup_Tools::Read_SymOp_Text(c, 1, unit, shift);
                    for (std::size_t i = 0; i < listed.size(); ++i) {
                        SpaceGroup_Tools::Rot3 r;
                        SpaceGroup_Tools::Vec3 t;
                        SpaceGroup_Tools::Read_SymOp_Text(listed[i], 1, r, t);
                        for (std::size_t a = 0; a < 3; ++a) t[a] = t[a] + shift[a] - std::floor(t[a] + shift[a]);
                        whole.push_back(SpaceGroup_Tools::SymOp_To_Text(r, t));
                    }
                }
            verdict = WHOLE_GROUP_OF_OPERATOR_TEXTS(whole, table, found);
        }
        if (verdict == FileOperators::untabulated) {
            say("");
            say(FILE_OPERATORS_LINE(base::trim(table.HM_SYMBOL), FileOperators::untabulated, table, found));
            SPG = std::move(found);
            SPACE_GROUP_SYMBOL = base::trim(base::cut(SPG.HM_SYMBOL, 20));
        }
    }
    if (SPG.SG_NUMBER == 0 || base::starts_with(base::to_lower(base::adjustl(SPG.HM_SYMBOL)), "unknown")) {
        say("");
        remark_say("     !! Unknown space group. Please verify the symmetry operators list !!");
        const bool hint = std::any_of(kInversionHints.begin(), kInversionHints.end(), [&](const auto& p) {
            return p[0] == SHELX_NLATT && p[1] == NB_SYMM_OP;
        });
        if (hint) remark_say("     !!           If -1 (inversion center) at the cell origin ?        !!");
    } else if (!NAMED_GROUP_OF_FILE_OPERATORS(SPG)) {
        // The builder names the group in its usual mixed case ("P 1 21/c 1"); the table
        // look-up gives the same symbol in capitals, which is kept only when it differs.
        const std::string built = SPG.HM_SYMBOL;
        SpaceGroup_Tools::Find_Hall_Symbol(SPG);
        if (base::iequal_trim(built, SPG.HM_SYMBOL)) SPG.HM_SYMBOL = built;
        SPACE_GROUP_SYMBOL = base::trim(base::cut(SPG.HM_SYMBOL, 20));
    }
    if (cell_only) return true;

    if (SPACE_GROUP_SYMBOL.substr(0, std::min<std::size_t>(3, SPACE_GROUP_SYMBOL.size())) != "???") KEYWORD_SPGR = true;
    if (KEYWORD_SPGR) {
        info("");
        info("     >> SPACE GROUP : " + base::trim(SPACE_GROUP_SYMBOL));
    }

    read_content_and_atoms(name, fileshx, body, input_out);
    return true;
}

void READ_INS_TO_DETECT_KW(std::string_view file_name, std::string_view KW, int& NPOS_PLAN) {
    using namespace GLOBAL_VARIABLES;
    using namespace SHELX_MODULE;
    if (DEBUG_MODE) WRITE_DEBUG_PROC_LEVEL(2, "read_INS_to_detect_" + std::string(KW));
    const std::string kw = base::trim(KW);
    if (!card_in_file(base::trim(file_name), kw, NPOS_PLAN)) return;
    if (kw == "FVAR") INS_HAS_FVAR = true;
    if (kw == "L.S.") INS_HAS_LS = true;
    if (kw == "PATT") INS_HAS_PATT = true;
    if (kw == "ACTA") INS_HAS_ACTA = true;
    if (kw == "LIST") INS_HAS_LIST6 = true;
}

void VERIF_SFAC_UNIT(std::string_view file_name) {
    using namespace GLOBAL_VARIABLES;
    const std::string name = base::trim(file_name);
    if (DEBUG_MODE) WRITE_DEBUG_PROC_LEVEL(2, "Verif_SFAC_UNIT (" + name + ")");
    int n_sfac = 1;
    int n_unit = 1;
    bool sfac_seen = false;
    if (base::open_unit(kSfacUnitUnit, name, base::OpenMode::Old) == 0) {
        std::vector<std::string> lines;
        std::string_view view;
        while (base::read_line_view(kSfacUnitUnit, view) == 0) lines.emplace_back(view);
        base::close_unit(kSfacUnitUnit);
        for (int k = 1; k <= static_cast<int>(lines.size()); ++k) {
            // The card across its continuation lines; a comment after "!" holds no column of it.
            const std::string line = SF::Shx_Card(lines, k, &k);
            const std::string_view rest = line.size() > 5 ? std::string_view(line).substr(5) : std::string_view();
            if (base::starts_with(line, "SFAC")) {
                // The species of every SFAC card before UNIT, as SHELX numbers them: a card of
                // the long form (a label and its coefficients) is one.
                const int n = static_cast<int>(SF::Shx_Sfac_Species(rest).size());
                n_sfac = sfac_seen ? n_sfac + n : n;
                sfac_seen = true;
            } else if (base::starts_with(line, "UNIT")) {
                MACROS_MODULE::GET_NB_COL(rest, n_unit);
                break;
            }
        }
    }
    STATUS_OK = n_sfac == n_unit;
}
