// The SHELX line store and the SFAC number of a species.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/macros.h"
#include "src/math_mod.h"
#include "src/matrix_mod.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_sfac.h"
#include "src/read_INS/services.h"
#include "src/write_debug.h"
#include "src/xrays_mod.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/Text_Tools.h"

namespace {

// The cards that the instruction-file writers build again from the model.
constexpr std::array<std::string_view, 7> kRebuiltCards = {"TITL", "CELL", "ZERR", "LATT", "SYMM", "SFAC", "UNIT"};

// The words of a card's text (its comment after "!" left out); 16 at most are kept.
std::vector<std::string> card_words(std::string_view card, int& n) {
    std::vector<std::string> words(16);
    Text_Tools::Split_Words(StructureFile_Tools::Shx_Card_Text(card), words, n);
    return words;
}

// Whether a word of an atom card reads as one number, and that number.
bool number_of(const std::string& word, float& value) {
    float v = 0.0f, more = 0.0f;
    const int status = base::read_free(word, v, more);
    if (status > 0 || word.find_first_of("0123456789") == std::string::npos) return false;
    value = v;
    return true;
}

}  // namespace

std::string SHELX_CARDS_NOT_CARRIED(int after) {
    using namespace SHELX_MODULE;
    std::vector<std::string> kinds;
    bool free_occupancy = false, riding = false;
    for (int i = std::max(after, 0) + 1; i <= SHELX_LINE_COUNT; ++i) {
        // The card: its line and those that continue it, as the reader joins them.
        const std::string card = StructureFile_Tools::Shx_Card(STORED_SHELX_LINES(), i, &i);
        int n = 0;
        const std::vector<std::string> words = card_words(card, n);
        if (n == 0) continue;
        const std::string head = base::to_upper(base::cut(words[0], 4));
        if (base::starts_with(head, "REM")) continue;
        if (head == "HKLF" || base::starts_with(head, "END")) break;
        if (StructureFile_Tools::Shx_Instruction(words[0])) {
            const std::string kind = base::trim(head.substr(0, head.find('_')));
            // The values of an FVAR card among the atoms are written with the others.
            if (kind == "FVAR") continue;
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
            // A PART card's sof is the occupancy of the atoms after it.
            const std::optional<float> sof = kind == "PART" ? StructureFile_Tools::Shx_Part_Sof(card) : std::nullopt;
            if (sof && std::fabs(*sof) > 15.0f) free_occupancy = true;
            continue;
        }
        // An atom: its occupancy 10 m + p with m above 1 is a free variable's share, an
        // isotropic U from -0.5 to -5 a multiple of the U of the atom it rides on.
        float occupancy = 0.0f, u = 0.0f;
        if (n >= 6 && number_of(words[5], occupancy) && std::fabs(occupancy) > 15.0f) free_occupancy = true;
        if ((n == 7 || n == 8) && number_of(words[6], u) && u <= -0.5f && u >= -5.0f) riding = true;
    }
    std::string text;
    for (std::size_t k = 0; k < kinds.size(); ++k) text += (k == 0 ? "" : ", ") + kinds[k];
    if (!text.empty()) text += kinds.size() == 1 ? " card" : " cards";
    if (free_occupancy || riding) {
        if (!text.empty()) text += "; ";
        text += free_occupancy && riding ? "free-variable occupancies and riding U"
                : free_occupancy         ? "free-variable occupancies"
                                         : "riding U";
        text += " written as fixed values";
    }
    return text;
}

std::optional<std::string> OMIT_CARD_ON_NEW_AXES(std::string_view line, const MATH_MODULE::Mat3& M) {
    int n = 0;
    const std::vector<std::string> words = card_words(line, n);
    MATH_MODULE::Vec3 h{};
    // "OMIT h k l": three whole numbers; "OMIT s 2theta" and an atom list name no reflection.
    if (n != 4 || base::to_upper(words[0]) != "OMIT") return std::string(line);
    for (int k = 1; k <= 3; ++k) {
        float v = 0.0f;
        if (!number_of(words[static_cast<std::size_t>(k)], v) || v != std::nearbyint(v)) return std::string(line);
        h(k) = v;
    }
    const MATH_MODULE::Vec3 moved = MATRIX_MODULE::MV_PRODUCT(h, M);
    std::string card = "OMIT";
    for (int k = 1; k <= 3; ++k) {
        const float v = moved(k);
        if (!std::isfinite(v) || std::fabs(v - std::nearbyint(v)) > 0.001f || std::fabs(v) > 9999.0f) return std::nullopt;
        card += base::fmt_I(static_cast<int>(std::nearbyint(v)), 5);
    }
    return card;
}

void SAY_OMIT_LEFT_OUT(std::string_view card) {
    IO_MODULE::WRITE_INFO("   > " + base::trim(card) + ": the reflection has no whole indices on the new axes; the card is left out");
}

void CARRY_OMIT_CARDS() {
    using namespace SHELX_MODULE;
    // The store follows the model: a matrix that updates nothing, or a singular one, leaves it.
    if (!GLOBAL_VARIABLES::update_parameters || !(std::fabs(GLOBAL_VARIABLES::MAT_DET) >= 1.0e-4f) ||
        SHELX_LINE_COUNT == 0)
        return;
    const MATH_MODULE::Mat3 M = GLOBAL_VARIABLES::MAT;
    std::vector<std::string> kept;
    int fvar_index = 0;
    for (int i = 1; i <= SHELX_LINE_COUNT; ++i) {
        const std::string line(STORED_SHELX_LINE(i));
        const std::optional<std::string> carried = OMIT_CARD_ON_NEW_AXES(line, M);
        if (!carried) {
            SAY_OMIT_LEFT_OUT(line);
            continue;
        }
        kept.push_back(*carried);
        if (i == SHELX_FVAR_INDEX) fvar_index = static_cast<int>(kept.size());
    }
    SHELX_LINE = std::move(kept);
    SHELX_LINE_COUNT = static_cast<int>(SHELX_LINE.size());
    SHELX_FVAR_INDEX = fvar_index;
}

void READ_INS_SHELX_LINES() {
    using namespace GLOBAL_VARIABLES;
    using namespace SHELX_MODULE;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "read_INS_SHELX_lines");
    SHELX_LINE.clear();
    SHELX_LINE_COUNT = 0;
    SHELX_FVAR_INDEX = 0;
    base::rewind_unit(INS_UNIT);
    std::string_view view;
    // The line before, and whether it belongs to a card the writers build again: the lines that
    // go on with such a card go with it.
    std::string previous;
    bool dropped = false;
    // Whether an atom card has been stored: an FVAR card after it stands among the atoms, and the
    // head of the file the writers copy ends before the first atom.
    bool atoms = false;
    // The store grows with the file: a long instruction file is kept whole, not refused.
    while ((IER = base::read_line_view(INS_UNIT, view)) == 0) {
        const std::string line = base::to_upper(view.substr(0, std::min<std::size_t>(view.size(), 256)));
        const bool goes_on = StructureFile_Tools::Shx_Continued(previous, line);
        previous = line;
        const std::string_view head = std::string_view(line).substr(0, std::min<std::size_t>(line.size(), 4));
        bool rebuilt = false;
        for (const std::string_view card : kRebuiltCards) rebuilt = rebuilt || head == card;
        dropped = goes_on ? dropped : rebuilt;
        if (dropped) continue;
        SHELX_LINE.push_back(base::trim(base::cut(line, 80)));
        SHELX_LINE_COUNT = static_cast<int>(SHELX_LINE.size());
        if (head == "FVAR" && !atoms) SHELX_FVAR_INDEX = SHELX_LINE_COUNT;
        int n = 0;
        const std::vector<std::string> words = card_words(line, n);
        if (!goes_on && n > 0 && std::isalpha(static_cast<unsigned char>(words[0][0])) &&
            !StructureFile_Tools::Shx_Instruction(words[0]))
            atoms = true;
    }
}

void GET_ATOM_ORDER(std::string_view ATOM_STRING, int& ATOM_ORDER) {
    using namespace GLOBAL_VARIABLES;
    using namespace SHELX_MODULE;
    // Letter case is ignored: the atom symbols of a file are written "Cl" while its SFAC card
    // may say "CL", and an atom line numbered 0 is refused by every refinement program.
    for (int j = 1; j <= NB_ATOMS_TYPE; ++j) {
        const bool by_sfac = j <= MAX_SFAC && base::iequal_trim(ATOM_STRING, ELEM_ATM(j));
        if (by_sfac || (j <= 2000 && base::iequal_trim(ATOM_STRING, SFAC.TYPE(j)))) {
            ATOM_ORDER = j;
            return;
        }
    }
}

namespace {

// The species under the labels SHELX reads (INS_LABEL): two that scatter alike (an "Fe4+" the
// table has no row of, which scatters as the "Fe" beside it) become one, their counts summed and
// their atoms numbered by it.
InsSpecies labelled(InsSpecies s) {
    InsSpecies out;
    std::vector<int> moved(s.type.size(), 0);
    for (std::size_t k = 0; k < s.type.size(); ++k) {
        const std::string label = INS_LABEL(s.type[k]);
        std::size_t at = 0;
        while (at < out.type.size() && !base::iequal_trim(out.type[at], label)) ++at;
        if (at == out.type.size()) {
            out.type.push_back(label);
            out.number.push_back(0.0f);
        }
        out.number[at] += s.number[k];
        moved[k] = static_cast<int>(at + 1);
    }
    for (const int order : s.order) out.order.push_back(order >= 1 ? moved[static_cast<std::size_t>(order - 1)] : 0);
    return out;
}

}  // namespace

InsSpecies INS_SPECIES(bool supercell) {
    using namespace GLOBAL_VARIABLES;
    InsSpecies s;
    for (int j = 1; j <= NB_ATOMS_TYPE; ++j) {
        s.type.push_back(base::trim(SFAC.TYPE(j)));
        s.number.push_back(SFAC.NUMBER(j));
    }
    const std::vector<std::string> content = s.type;
    // A species added here, compared as the content compares its own: case aside.
    const auto added = [&s, &content](std::string_view type) -> int {
        for (std::size_t k = content.size(); k < s.type.size(); ++k)
            if (base::iequal_trim(type, s.type[k])) return static_cast<int>(k + 1);
        return 0;
    };
    // An atom that scatters otherwise than the species of the content it counts in (an "O2-"
    // atom of the ion's own form factor beside a formula's "O"): its own species, which takes
    // its atoms from that one's count; `apart` holds the two numbers, 1-based.
    std::vector<std::pair<int, int>> apart;
    for (int i = 1; i <= NB_ATOM; ++i) {
        const std::string type = base::trim(ATOM_TYP(i));
        int order = type.empty() ? 0 : CELL_CONTENT::entry_of(content, type) + 1;
        const int in_content = order;
        if (order != 0 && ION_FORM_ENTRY(type) != ION_FORM_ENTRY(content[static_cast<std::size_t>(order - 1)])) order = 0;
        if (order == 0 && !type.empty()) {
            order = added(type);
            if (order == 0) {
                s.type.push_back(type);
                s.number.push_back(0.0f);
                order = static_cast<int>(s.type.size());
                if (in_content != 0) apart.emplace_back(order, in_content);
            }
            if (supercell) {
                s.number[static_cast<std::size_t>(order - 1)] += ATOM_OCC(i);
                if (in_content != 0) {
                    float& n = s.number[static_cast<std::size_t>(in_content - 1)];
                    n = std::max(0.0f, n - ATOM_OCC(i));
                }
            }
        }
        s.order.push_back(order);
    }
    if (supercell || s.type.size() == content.size()) return labelled(std::move(s));
    const SiteContent sites = SITE_CONTENT();
    for (std::size_t c = 0; c < sites.type.size(); ++c) {
        const int k = added(sites.type[c]);
        const auto split = std::find_if(apart.begin(), apart.end(), [k](const auto& p) { return p.first == k; });
        if (k != 0 && split != apart.end()) {
            s.number[static_cast<std::size_t>(k - 1)] += sites.number[c];
            float& n = s.number[static_cast<std::size_t>(split->second - 1)];
            n = std::max(0.0f, n - sites.number[c]);
            continue;
        }
        if (CELL_CONTENT::entry_of(content, sites.type[c]) >= 0) continue;
        if (k != 0) s.number[static_cast<std::size_t>(k - 1)] += sites.number[c];
    }
    return labelled(std::move(s));
}

std::string INS_LABEL(std::string_view type) {
    const std::string t = base::strip(type);
    if (const StructureFile_Tools::Shx_Sfac_Form* card = SFAC_CARD_FORM(t)) return card->Label;
    if (ION_FORM_ENTRY(t) != 0) return t;
    const TypeCharge ion = TYPE_CHARGE(t);
    if (ion.charge != 0 && TYPE_ELEMENT_SLOT(t) != 0) return ELEMENT_CASE(ion.letters);
    return t;
}

float INS_WAVELENGTH() {
    using namespace GLOBAL_VARIABLES;
    return KEYWORD_WAVE && WAVELENGTH > 0.0f ? WAVELENGTH : WAVELENGTH < 0.01f ? 0.71073f : WAVELENGTH;
}

std::string SHELX_TITLE_CARD(std::string_view head, std::string_view title) {
    return base::cut(std::string(head) + base::trim(title), 80);
}

std::vector<std::string> SHELX_REMARK_CARDS(std::string_view text) {
    // A remark continues nothing: each line is a REM card of its own.
    std::vector<std::string> lines;
    std::string line = "REM";
    for (const std::string_view word : MACROS_MODULE::split_columns(text)) {
        if (line.size() > 3 && line.size() + 1 + word.size() > 80) {
            lines.push_back(line);
            line = "REM";
        }
        line += ' ';
        line += word;
    }
    lines.push_back(base::cut(line, 80));
    return lines;
}

std::vector<std::string> SHELX_CARD_LINES(std::string_view head, const std::vector<std::string>& fields) {
    // 80 columns, the " =" of a line that goes on included.
    constexpr std::size_t kColumns = 80;
    std::vector<std::string> lines;
    std::string line(head);
    bool holds = false;  // the line holds a field
    for (const std::string& field : fields) {
        if (holds && base::trim(line + " " + field).size() + 2 > kColumns) {
            lines.push_back(base::trim(line) + " =");
            // SHELX reads a line that begins with a blank as the card going on.
            line = "   ";
        }
        line += ' ';
        line += field;
        holds = true;
    }
    lines.push_back(base::trim(line));
    return lines;
}

std::string SFAC_CARD(const std::vector<std::string>& types) {
    std::string sfac = "SFAC ";
    for (const std::string& type : types) sfac += " " + base::pad(base::cut(type, 6), 6);
    return base::trim(sfac);
}

namespace {

// The SFAC card of the types as SFAC_CARD writes it, in lines of 80 columns at most.
std::vector<std::string> sfac_card_lines(const std::vector<std::string>& types) {
    std::vector<std::string> fields;
    for (const std::string& type : types) fields.push_back(base::pad(base::cut(type, 6), 6));
    return SHELX_CARD_LINES("SFAC ", fields);
}

}  // namespace

namespace {

// A count of the UNIT card as SHELX reads it, in free format.
std::string unit_count(float n) {
    if (!std::isfinite(n) || !(std::fabs(n) >= 0.0005f)) return "0";
    // F0.3 leaves out the zero before the point.
    const std::string field = base::trim(base::fmt_F(std::fabs(n), 0, 3));
    std::string_view digits = field;
    while (digits.back() == '0') digits.remove_suffix(1);
    if (digits.back() == '.') digits.remove_suffix(1);
    return std::string(n < 0.0f ? "-" : "") + (digits.front() == '.' ? "0" : "") + std::string(digits);
}

}  // namespace

void INS_ATOM_SITE(std::string& line, std::string_view label, int order, const std::array<float, 3>& xyz, float sof) {
    line += label;
    line += ' ';
    if (order == 0)
        line += " ?";
    else
        base::append_I(line, order, 2);
    for (const float c : xyz) base::append_F_free(line, c, 12, 6);
    base::append_F_free(line, sof + 10.0f, 12, 6);
}

void INS_ISO_ATOM_CARD(std::string& line, std::string_view label, int order, const std::array<float, 3>& xyz, float sof,
                       float u) {
    INS_ATOM_SITE(line, label, order, xyz, sof);
    base::append_F_free(line, u, 12, 6);
}

float INS_WRITTEN_U(int i) {
    using GLOBAL_VARIABLES::ATOM_UEQ;
    using GLOBAL_VARIABLES::ATOM_UISO;
    if (ATOM_UEQ(i) >= 1e-5f) return ATOM_UEQ(i);
    return ATOM_UISO(i) >= 1e-5f ? ATOM_UISO(i) : 0.03f;
}

namespace {

// A number of a long-form SFAC card, in free format.
std::string card_number(float x, int decimals) { return base::strip(base::fmt_F(x, 14, decimals)); }

// A number a card read gave, in free format with the fewest decimals (from `least` on) that
// give it back: written back as it was read.
std::string read_number(float x, int least) {
    for (int d = least; d < 9; ++d) {
        const std::string text = card_number(x, d);
        float back = 0.0f;
        if (base::read_free(text, back) == 0 && back == x) return text;
    }
    return card_number(x, 9);
}

// The long-form SFAC card of its values, as SHELX reads it: "SFAC label a1 b1 a2 b2 a3 b3 a4 b4
// c f' f'' mu r wt", continued with "=" after the third Gaussian (and wherever else a line would
// pass 80 columns: eight numbers of five decimals after a long label would, Sr2+, Zr4+).
// A card read (exact) gives its numbers back as they were read; one of the tables in five and
// three decimals.
std::vector<std::string> long_form_card(const StructureFile_Tools::Shx_Sfac_Form& card, bool exact) {
    const auto number = [exact](float x, int decimals) {
        return exact ? read_number(x, decimals) : card_number(x, decimals);
    };
    std::vector<std::string> first, second;
    for (std::size_t k = 0; k < 3; ++k) {
        first.push_back(number(card.A[k], 5));
        first.push_back(number(card.B[k], 5));
    }
    for (const float x : {card.A[3], card.B[3], card.C}) second.push_back(number(x, 5));
    for (const float x : {card.Fp, card.Fpp, card.Mu, card.R, card.Wt}) second.push_back(number(x, 3));
    std::vector<std::string> lines = SHELX_CARD_LINES("SFAC " + base::cut(card.Label, 6), first);
    lines.back() += " =";
    for (std::string& line : SHELX_CARD_LINES("", second)) lines.push_back("    " + line);
    return lines;
}

// The values of the long-form card of an ion of a form factor of its own (XRAY_FORM entry
// `entry`): that form factor; the element's dispersion at the anode of the wavelength the CELL
// card writes, as the structure factors take them at it; mu, in barns, the element's at that
// anode where it is tabulated; r the covalent radius and wt the atomic weight.
StructureFile_Tools::Shx_Sfac_Form table_form(const std::string& type, int entry) {
    const ElementData_Tables::XrayForm_Record& form = ElementData_Tables::XRAY_FORM(entry);
    StructureFile_Tools::Shx_Sfac_Form card;
    card.Label = type;
    card.A = form.A;
    card.B = form.B;
    card.C = form.C;
    const float wavelength = INS_WAVELENGTH();
    const int slot = TYPE_ELEMENT_SLOT(type);
    const std::string element = base::pad(base::to_lower(base::cut(ELEMENT_CASE(TYPE_CHARGE(type).letters), 2)), 2);
    ElementData_Tables::Fill_Anomalous_Table();
    const std::size_t column = static_cast<std::size_t>(ElementData_Tables::Anomalous_Column(wavelength) - 1);
    for (int e = 1; e <= ElementData_Tables::ANOMALOUS_SCFAC.size(); ++e) {
        const ElementData_Tables::Anomalous_Record& r = ElementData_Tables::ANOMALOUS_SCFAC(e);
        if (base::pad(r.SYMBOL, 2) != element) continue;
        card.Fp = r.FP[column];
        card.Fpp = r.FPP[column];
        break;
    }
    int anode = 1;
    for (int k = 2; k <= WAVELENGTH_MODULE::NB_X_TARGET; ++k)
        if (std::fabs(WAVELENGTH_MODULE::X_TARGET(k).ka1 - wavelength) <
            std::fabs(WAVELENGTH_MODULE::X_TARGET(anode).ka1 - wavelength))
            anode = k;
    XRAYS_DATA::ensure_xray_data();
    if (slot != 0) {
        card.Mu = std::max(0.0f, ATOME_MODULE::ATOM(slot).TICS[static_cast<std::size_t>(anode - 1)]);
        card.R = ATOME_MODULE::ATOM(slot).R_COV;
        card.Wt = ATOME_MODULE::ATOM(slot).WEIGHT;
    }
    return card;
}

}  // namespace

std::vector<std::string> INS_CONTENT_CARDS(const InsSpecies& species) {
    if (species.type.empty()) return {"SFAC ?", "UNIT ?"};
    // The species in their order: a run of those SHELX knows by their symbol on one card, an
    // ion of a form factor of its own on a long-form card, so that each scatters in the file
    // as in the model.
    std::vector<std::string> cards, run;
    const auto end_run = [&] {
        for (std::string& line : sfac_card_lines(run)) cards.push_back(std::move(line));
        run.clear();
    };
    for (const std::string& type : species.type) {
        // A species of a long card read is written back with that card's values.
        const StructureFile_Tools::Shx_Sfac_Form* read = SFAC_CARD_FORM(type);
        const int entry = read ? 0 : ION_FORM_ENTRY(type);
        if (!read && entry == 0) {
            run.push_back(type);
            continue;
        }
        if (!run.empty()) end_run();
        for (std::string& line : long_form_card(read ? *read : table_form(type, entry), read != nullptr)) cards.push_back(std::move(line));
    }
    if (!run.empty()) end_run();
    std::vector<std::string> counts;
    for (const float n : species.number) counts.push_back(unit_count(n));
    for (std::string& line : SHELX_CARD_LINES("UNIT", counts)) cards.push_back(std::move(line));
    return cards;
}
