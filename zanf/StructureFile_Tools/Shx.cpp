// StructureFile_Tools: the SHELX card readers, the SHELX atom-line reader and the SHELX
// structure reader.
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "zanf/SpaceGroup_Tools/Op_Text_Fault.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Search.h"
#include "zanf/Text_Tools.h"

namespace StructureFile_Tools {

using detail::find_card;
using detail::read_numbers;

namespace {

// A title or remark line: its "=" at the end, if any, continues nothing.
bool is_remark(std::string_view line) {
    const std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string_view::npos) return false;
    const std::string head = base::to_upper(line.substr(at, 4));
    return head == "TITL" || (head.starts_with("REM") && (head.size() == 3 || head[3] == ' ' || head[3] == '\t'));
}

// The text of a card after its keyword, without the comment that "!" begins, across the lines
// that go on with it (Shx_Card): "SYMM 0.5-X, 0.5+Y, =" and "   0.5-Z" is one operator, and a
// closing "=" with no line after it continues nothing. end, when passed, receives the card's
// last line.
int find_shx_card(Lines lines, int first, int last, std::string_view keyword, Card_Rule rule, std::string& rest,
                  int* end = nullptr) {
    const int at = find_card(lines, first, last, keyword, rule, rest);
    if (end) *end = at;
    if (at == 0) return 0;
    if (const std::size_t bang = rest.find('!'); bang != std::string::npos) rest = base::strip(rest.substr(0, bang));
    // A title or remark (TITL, REM) closes with no "=": its text is its own.
    if (is_remark(lines[static_cast<std::size_t>(at - 1)])) return at;
    std::string more;
    int card_end = at;
    Shx_Card(lines, at, &card_end, nullptr, &more);
    if (end) *end = card_end;
    if (!rest.empty() && rest.back() == '=') rest = base::strip(std::string_view(rest).substr(0, rest.size() - 1));
    if (!more.empty()) rest = rest.empty() ? more : rest + " " + more;
    return at;
}

// The numbers of a numeric card; first moves to the card only when they read without error.
int card_numbers(Lines lines, int& first, int last, std::string_view keyword, Card_Rule rule,
                 std::vector<float>& values, std::vector<int>& ints) {
    std::string rest;
    const int at = find_shx_card(lines, first, last, keyword, rule, rest);
    if (at == 0) {
        values.assign(values.size(), 0.0f);
        ints.assign(ints.size(), 0);
        return 0;
    }
    bool ok = false;
    const int count = read_numbers(rest, values, ints, ok);
    if (ok) first = at;
    return count;
}

// "CL" gives "Cl", "c" "C"; trailing blanks dropped. An ion's label keeps its charge ("O2-",
// "FE3+" gives "Fe3+"), so that its atoms scatter as the ion the long-form card describes.
std::string species_symbol(std::string_view text) {
    const std::string t = base::trim(text);
    const std::size_t letters = t.size() > 1 && std::isalpha(static_cast<unsigned char>(t[1])) ? 2 : 1;
    const std::string charge = t.size() > letters ? t.substr(letters) : std::string();
    const std::size_t sign = charge.find_first_of("+-");
    const bool ion = !charge.empty() && (sign == 0 || sign == charge.size() - 1) &&
                     charge.find_first_not_of("0123456789+-") == std::string::npos &&
                     charge.find_first_of("+-", sign + 1) == std::string::npos &&
                     std::isalpha(static_cast<unsigned char>(t[0]));
    std::string s;
    if (!t.empty()) s += base::upper(t[0]);
    if (ion) return (letters == 2 ? s + base::lower(t[1]) : s) + charge;
    if (t.size() > 1 && t[1] != ' ') s += base::lower(t[1]);
    return s;
}

// The instructions of the SHELX programs (refinement, structure solution, substructure search):
// a card whose first word is none of them is read by SHELX as an atom. SHELX tells an
// instruction by its first four characters, a residue suffix after "_" apart, and any word
// beginning REM as a remark; so does this.
bool is_instruction(std::string_view word) {
    // Four columns a name, as SHELX compares them; END is blank-filled.
    static constexpr std::string_view names =
        "ABINACTAAFIXANISANSCANSRBASFBEDEBINDBLOCBONDBUMPCELLCGLSCHIVCONFCONNDAMPDANGDEFSDELUDFIXDISPDSUL"
        "EADPEGENEND EQIVESELEXTIEXYZFENDFINDFLATFMAPFRAGFREEFVARGRIDHFIXHKLFHOPEHTABINITISORLATTLAUELIST"
        "L.S.LONEMERGMINDMOLEMOREMOVEMPLANCSYNEUTNTRYOMITPARTPATSPATTPHANPLANPRIGPSMFRESIRESORIGURTABSADI"
        "SAMESEEDSFACSHELSIMUSIZESKIPSPECSPINSTIRSUMPSWATSYMMTANGTEMPTESTTEXPTIMETITLTREFTWINTWSTUNITVECT"
        "WEEDWGHTWIGLWPDBXNPDZERR";
    static_assert(names.size() % 4 == 0);
    std::string w = base::to_upper(word.substr(0, word.find('_')));
    if (w.starts_with("REM")) return true;
    w.resize(4, ' ');
    for (std::size_t at = 0; at < names.size(); at += 4)
        if (names.substr(at, 4) == w) return true;
    return false;
}

// The card that ends the instructions: after it SHELX reads no atom (what follows END in a
// result file, the difference peaks, is read only on request).
bool is_ending(std::string_view word) {
    const std::string w = base::to_upper(word.substr(0, std::min<std::size_t>(word.size(), 4)));
    return w == "HKLF" || w.starts_with("END");
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The first word of a line, leading blanks and tabs passed over.
std::string_view first_word(std::string_view line) {
    const std::size_t from = std::min(line.find_first_not_of(" \t"), line.size());
    const std::size_t to = std::min(line.find_first_of(" \t", from), line.size());
    return line.substr(from, to - from);
}

// A word that reads as exactly one number.
bool is_number(std::string_view word) {
    std::vector<float> v;
    std::vector<int> n;
    bool ok = false;
    return read_numbers(word, v, n, ok) == 1 && ok;
}

// A word that reads as exactly one number, and that number.
bool number_of(std::string_view word, float& value) {
    std::vector<float> v;
    std::vector<int> n;
    bool ok = false;
    if (read_numbers(word, v, n, ok) != 1 || !ok) return false;
    value = v[0];
    return true;
}

// The card text of a line ends in "=": the card asks for a continuation line.
bool ends_open(std::string_view line) {
    const std::string_view piece = base::trim_view(Shx_Card_Text(line));
    return !piece.empty() && piece.back() == '=';
}

// The names of the values of an atom card, by word: those of an isotropic card (occupancy, U,
// the peak height of a solution program) or of an anisotropic one (six U values).
constexpr std::array<std::string_view, 12> kIsotropicWords{"", "", "x", "y", "z", "occupancy", "U", "peak height"};
constexpr std::array<std::string_view, 12> kAnisotropicWords{"",    "",    "x",   "y",   "z",   "occupancy",
                                                              "U11", "U22", "U33", "U23", "U13", "U12"};

// The names of the six U values in the order an atom record holds them.
constexpr std::array<std::string_view, 6> kHeldU{"U11", "U22", "U33", "U12", "U13", "U23"};

// Why a card read as an atom gives none SHELX could build: its words fit no atom form (5 to 8,
// or 12), its SFAC number names no species or a value is no number; empty when none of these.
// A card cut open (its last "=" without a continuation) is not counted, only its values read.
std::string atom_card_fault(std::span<const std::string> words, int n, bool open,
                            std::span<const std::string> species) {
    if (!open && (n < 5 || (n > 8 && n != 12)))
        return (n > 12 ? std::string("more than 12") : std::to_string(n)) +
               " words: an atom card holds 5 to 8, or 12 with six U values";
    if (n < 2) return {};
    std::vector<float> v;
    std::vector<int> ints;
    bool ok = false;
    const int count = read_numbers(words[1], v, ints, ok);
    // Held to int's range: a number of 34 digits names no species, and converts to none.
    const int index = count == 1 && ok ? base::trunc_int(v[0]) : 0;
    if (index < 1 || index > static_cast<int>(species.size())) {
        const std::string number = "SFAC number " + base::trim(words[1]);
        return species.empty() ? number + ": the file has no SFAC card"
                               : number + " names none of the " + std::to_string(species.size()) +
                                     " species of the SFAC card";
    }
    const auto& names = open || n == 12 ? kAnisotropicWords : kIsotropicWords;
    for (int i = 3; i <= std::min(n, 12); ++i) {
        const std::string& word = words[static_cast<std::size_t>(i - 1)];
        if (!is_number(word)) return std::string(names[static_cast<std::size_t>(i - 1)]) + " = " + word + " is no number";
    }
    return {};
}

}  // namespace

std::optional<float> Shx_Part_Sof(std::string_view card) {
    std::vector<std::string> words(4);
    int n = 0;
    Text_Tools::Split_Words(Shx_Card_Text(card), words, n);
    float part = 0.0f, sof = 0.0f;
    if (n < 3 || base::to_upper(base::cut(words[0], 4)) != "PART" || !number_of(words[1], part) ||
        !number_of(words[2], sof) || base::trunc_int(part) == 0 || sof == 0.0f)
        return std::nullopt;
    return sof;
}

std::string Shx_Atom_Species(std::string_view card, std::span<const std::string> species) {
    std::vector<std::string> words(3);
    int n = 0;
    Text_Tools::Split_Words(Shx_Card_Text(card), words, n);
    if (n < 2 || words[0].empty() || !is_letter(words[0][0]) || is_instruction(words[0])) return {};
    std::vector<float> v;
    std::vector<int> ints;
    bool ok = false;
    if (read_numbers(words[1], v, ints, ok) != 1 || !ok) return {};
    const int index = base::trunc_int(v[0]);
    if (index < 1 || index > static_cast<int>(species.size())) return {};
    return base::trim(species[static_cast<std::size_t>(index - 1)]);
}

bool Shx_Instruction(std::string_view word) { return is_instruction(word); }

bool Shx_Continued(std::string_view line, std::string_view next) {
    return !is_remark(line) && ends_open(line) && !next.empty() && (next[0] == ' ' || next[0] == '\t') &&
           !base::is_blank(next);
}

std::string Shx_Card(Lines lines, int at, int* end, bool* open, std::string* more) {
    std::string card;
    if (more) more->clear();
    const int n = static_cast<int>(lines.size());
    int j = std::max(at, 1);
    bool still = false;
    for (; j <= n; ++j) {
        const std::string_view text = lines[static_cast<std::size_t>(j - 1)];
        std::string_view piece = base::trim_view(base::left_trim_view(Shx_Card_Text(text)));
        // A title or remark keeps its text whole, "=" and all: it continues nothing.
        still = !is_remark(text) && !piece.empty() && piece.back() == '=';
        if (still) piece = base::trim_view(piece.substr(0, piece.size() - 1));
        if (j > at) {
            if (more && !piece.empty()) *more += more->empty() ? std::string(piece) : " " + std::string(piece);
            card += ' ';
        }
        card += piece;
        if (!still || j >= n || !Shx_Continued(text, lines[static_cast<std::size_t>(j)])) break;
    }
    if (end) *end = std::min(j, n);
    if (open) *open = still;
    for (char& c : card)
        if (c == '\t') c = ' ';
    return card;
}

std::vector<std::string> Shx_Card_Lines(Lines lines, int at, int* end) {
    std::vector<std::string> out;
    const int n = static_cast<int>(lines.size());
    int j = std::max(at, 1);
    for (; j <= n; ++j) {
        out.emplace_back(base::trim_view(lines[static_cast<std::size_t>(j - 1)]));
        if (j >= n || !Shx_Continued(lines[static_cast<std::size_t>(j - 1)], lines[static_cast<std::size_t>(j)])) break;
    }
    if (end) *end = std::min(j, n);
    // The "=" of the last line continues nothing: SHELX would take the next card for its
    // continuation, or refuse it. It goes, with the blanks before it; a comment stays. A "="
    // left before it then ends the card in its turn ("t = =" is "t"), so that the card written
    // is closed and writes again as it stands.
    while (!out.empty() && !is_remark(out.front()) && ends_open(out.back())) {
        std::string& last = out.back();
        const std::string_view text = Shx_Card_Text(last);
        const std::size_t eq = base::trim_view(text).size() - 1;
        const std::string comment(std::string_view(last).substr(text.size()));
        std::string closed(base::trim_view(std::string_view(last).substr(0, eq)));
        // A continuation line left with its comment alone keeps a blank before it, so that it
        // still goes on with the card (whose last "=" it continues).
        if (!comment.empty()) closed += (!base::is_blank(closed) ? " " : out.size() > 1 ? " " : "") + comment;
        // A continuation line that held the "=" alone goes whole.
        if (base::is_blank(closed) && out.size() > 1) {
            out.pop_back();
            continue;
        }
        last = std::move(closed);
    }
    return out;
}

std::string_view Shx_Card_Text(std::string_view line) {
    const std::size_t bang = line.find('!');
    if (bang == std::string_view::npos || is_remark(line)) return line;
    return line.substr(0, bang);
}

void Scan_Shx_Titl(Lines lines, int& first, int last, std::string& title, Card_Rule rule) {
    std::string rest;
    const int at = find_card(lines, first, last, "TITL", rule, rest);
    if (at > 0) first = at;
    title = rest;
}

void Scan_Shx_Cell(Lines lines, int& first, int last, std::array<float, 6>& cell, std::array<float, 6>* esd,
                   float* wavelength, int* z, Card_Rule rule, bool* given) {
    cell.fill(0.0f);
    std::vector<float> v;
    std::vector<int> n;
    float wave = 0.0f;
    const bool seven = card_numbers(lines, first, last, "CELL", rule, v, n) == 7;
    if (seven) {
        wave = v[0];
        std::copy(v.begin() + 1, v.begin() + 7, cell.begin());
    }
    if (given) *given = seven;
    std::array<float, 6> e{};
    int zz = 0;
    if (card_numbers(lines, first, last, "ZERR", rule, v, n) == 7) {
        zz = n[0];
        std::copy(v.begin() + 1, v.begin() + 7, e.begin());
    }
    if (esd) *esd = e;
    if (wavelength) *wavelength = wave;
    if (z) *z = zz;
}

std::vector<std::string> Shx_Sfac_Species(std::string_view rest) {
    std::vector<std::string> words(rest.size() / 2 + 2);
    int count = 0;
    Text_Tools::Split_Words(rest, words, count);
    words.resize(static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(words.size()))));
    // The long form: a label and its scattering-factor coefficients, one species. (A symbol
    // such as "E1" reads as a number, and no coefficient begins with a letter.)
    const auto coefficient = [](const std::string& w) {
        return !w.empty() && (std::isdigit(static_cast<unsigned char>(w[0])) || w[0] == '-' || w[0] == '+' || w[0] == '.') &&
               is_number(w);
    };
    if (words.size() >= 2 && coefficient(words[1])) words.resize(1);
    return words;
}

bool Shx_Sfac_Long_Form(std::string_view rest, Shx_Sfac_Form& form, std::string& fault) {
    fault.clear();
    const std::vector<std::string> species = Shx_Sfac_Species(rest);
    std::vector<std::string> words(rest.size() / 2 + 2);
    int count = 0;
    Text_Tools::Split_Words(rest, words, count);
    words.resize(static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(words.size()))));
    // A card of symbols: every word a species of its own.
    if (species.size() != 1 || words.size() < 2) return false;
    form = Shx_Sfac_Form{};
    form.Label = words[0];
    std::vector<float> v;
    for (std::size_t k = 1; k < words.size(); ++k) {
        if (!is_number(words[k])) {
            fault = "the SFAC card of " + form.Label + ": " + words[k] + " is no number";
            return true;
        }
        // Read to the nearest float, so that a card written back gives the number it was read as.
        v.push_back(std::strtof(words[k].c_str(), nullptr));
    }
    if (v.size() != 14) {
        fault = "the SFAC card of " + form.Label + " gives " + std::to_string(v.size()) +
                " numbers, not the 14 of its long form: a1 b1 a2 b2 a3 b3 a4 b4 c f' f'' mu r wt";
        return true;
    }
    for (std::size_t k = 0; k < 4; ++k) {
        form.A[k] = v[2 * k];
        form.B[k] = v[2 * k + 1];
    }
    form.C = v[8];
    form.Fp = v[9];
    form.Fpp = v[10];
    form.Mu = v[11];
    form.R = v[12];
    form.Wt = v[13];
    return true;
}

void Scan_Shx_Sfac(Lines lines, int& first, int last, int& n_species, std::vector<std::string>& species,
                   std::vector<float>* counts, Card_Rule rule, std::vector<Shx_Sfac_Form>* forms,
                   std::string* fault) {
    n_species = 0;
    if (forms) forms->clear();
    if (fault) fault->clear();
    const auto take_form = [&](const std::string& text) {
        if (!forms && !fault) return;
        Shx_Sfac_Form form;
        std::string why;
        if (!Shx_Sfac_Long_Form(text, form, why)) return;
        if (!why.empty()) {
            if (fault && fault->empty()) *fault = why;
            return;
        }
        if (forms) forms->push_back(std::move(form));
    };
    const std::size_t declared = species.size();
    species.assign(declared, std::string());
    if (counts) counts->assign(counts->size(), 0.0f);
    std::string rest;
    int at = find_shx_card(lines, first, last, "SFAC", rule, rest);
    std::vector<std::string> all;
    if (at > 0) {
        first = at;
        // SHELX numbers the species over every SFAC card before UNIT, in order (a species of
        // the long form has a card of its own).
        std::string unit_rest;
        const int unit = find_shx_card(lines, at, last, "UNIT", Card_Rule::First_Word, unit_rest);
        for (;;) {
            if (!base::is_blank(rest)) {
                take_form(rest);
                for (std::string& w : Shx_Sfac_Species(rest)) all.push_back(std::move(w));
            }
            if (unit <= at) break;
            const int next = find_shx_card(lines, at + 1, unit - 1, "SFAC", Card_Rule::First_Word, rest);
            if (next == 0) break;
            at = next;
        }
    }
    n_species = static_cast<int>(all.size());
    species.resize(std::max(declared, all.size()));
    std::copy(all.begin(), all.end(), species.begin());
    if (counts) {
        std::vector<float> v;
        std::vector<int> n;
        const int count = card_numbers(lines, first, last, "UNIT", rule, v, n);
        if (count > 0) {
            counts->resize(std::max(counts->size(), static_cast<std::size_t>(count)), 0.0f);
            std::copy_n(v.begin(), count, counts->begin());
        }
    }
}

void Scan_Shx_Fvar(Lines lines, int& first, int last, int& n_fvar, std::vector<float>& values, Card_Rule rule) {
    n_fvar = 1;
    values.assign(values.size(), 1.0f);
    // SHELX reads every FVAR card, each with its continuation lines, as one list in file order
    // (a result file of a disordered structure holds several); none after the card that ends
    // the instructions.
    const int n = static_cast<int>(lines.size());
    int stop = std::min(last, n);
    for (int k = std::max(first, 1); k <= stop; ++k)
        if (is_ending(first_word(lines[static_cast<std::size_t>(k - 1)]))) {
            stop = k - 1;
            break;
        }
    std::vector<float> all;
    int at = first;
    bool moved = false;
    for (;;) {
        std::string rest;
        int end = 0;
        const int found = find_shx_card(lines, at, stop, "FVAR", rule, rest, &end);
        if (found == 0) break;
        std::vector<float> v;
        std::vector<int> ints;
        bool ok = false;
        const int count = read_numbers(rest, v, ints, ok);
        if (!moved && ok) {
            first = found;
            moved = true;
        }
        // A value as the single real nearest its digits, which a writer gives back as written.
        std::vector<std::string> words;
        for (std::size_t from = rest.find_first_not_of(' '); from != std::string::npos;
             from = rest.find_first_not_of(' ', from)) {
            const std::size_t to = std::min(rest.find(' ', from), rest.size());
            words.push_back(rest.substr(from, to - from));
            from = to;
        }
        if (ok && static_cast<int>(words.size()) == count)
            for (int i = 0; i < count; ++i) {
                const std::string& w = words[static_cast<std::size_t>(i)];
                float exact = 0.0f;
                const auto [end_at, error] = std::from_chars(w.data(), w.data() + w.size(), exact);
                if (error == std::errc() && end_at == w.data() + w.size()) v[static_cast<std::size_t>(i)] = exact;
            }
        all.insert(all.end(), v.begin(), v.begin() + std::max(count, 0));
        at = std::max(end, found) + 1;
        if (at > stop) break;
    }
    if (all.empty()) return;
    n_fvar = static_cast<int>(all.size());
    values.assign(std::max(values.size(), all.size()), 0.0f);
    std::copy(all.begin(), all.end(), values.begin());
}

Shx_Code Shx_Split_Code(double code) {
    // The multiple of ten nearest the code, a half going to the even one: |p| <= 5.
    const double m = std::nearbyint(code / 10.0);
    return {static_cast<int>(std::clamp(m, -1.0e9, 1.0e9)), code - 10.0 * m};
}

int Shx_Decode(double code, std::span<const float> fvar, int n_fvar, float& value) {
    const Shx_Code c = Shx_Split_Code(code);
    if (c.m == 0 || c.m == 1) {
        value = static_cast<float>(c.p);
        return 0;
    }
    // -11 and the like: SHELX takes the parameter as 0.
    if (c.m == -1) {
        value = 0.0f;
        return 0;
    }
    const int j = std::abs(c.m);
    if (j > n_fvar || j > static_cast<int>(fvar.size())) return j;
    const double fv = fvar[static_cast<std::size_t>(j - 1)];
    value = static_cast<float>(c.m > 0 ? c.p * fv : c.p * (fv - 1.0));
    return 0;
}

namespace {

// What a LATT code must be, as a refusal of the card says it.
constexpr std::string_view kLattCodes = " (1 to 7, or -1 to -7 without a centre of symmetry)";

// A refusal of the file, its reason said as a sentence, into the error state.
void set_refusal(std::string why) {
    if (!why.empty()) why[0] = base::upper(why[0]);
    Set_StructureFile_Error(why);
}

}  // namespace

void Scan_Shx_Latt(Lines lines, int& first, int last, int& latt, Card_Rule rule, std::string* fault) {
    latt = 1;
    if (fault) fault->clear();
    std::string rest;
    const int at = find_shx_card(lines, first, last, "LATT", rule, rest);
    if (at == 0) return;
    std::vector<float> v;
    std::vector<int> n;
    bool ok = false;
    const int count = read_numbers(rest, v, n, ok);
    if (count == 1) latt = n[0];
    if (ok) first = at;
    if (!fault) return;
    if (count == 1 && ok) {
        *fault = Shx_Latt_Fault(latt);
        return;
    }
    // A LATT card without its one number names no lattice: 1 is the code of a file without the card.
    *fault = (rest.empty() ? std::string("no lattice code is given") : rest + " is no lattice code") +
             std::string(kLattCodes);
}

void Scan_Shx_Lattice(Lines lines, int& first, int last, int& latt, std::string* fault, int& n_ops,
                      std::span<std::string> ops, Card_Rule rule, int* latt_line, std::string* symm_fault) {
    // Line 1 may be the card itself: the search starts before it.
    int latt_at = 0;
    Scan_Shx_Latt(lines, latt_at, last, latt, rule, fault);
    if (latt_line) *latt_line = latt_at;
    int symm_end = first;
    Scan_Shx_Symm(lines, symm_end, last, n_ops, ops, rule, symm_fault);
    first = std::max({first, latt_at, symm_end});
}

std::string Shx_Latt_Fault(int latt) {
    if (latt != 0 && latt >= -7 && latt <= 7) return {};
    return std::to_string(latt) + " is no lattice code" + std::string(kLattCodes);
}

namespace {

// The last card of a file without an HKLF or END card: the line the file ends at and the line
// its card begins at (its continuation lines go on from it), 0 and 0 for a file of no card;
// false when the file has either card.
bool last_card_without_end(Lines lines, int& last, int& card) {
    last = card = 0;
    for (int k = 1; k <= static_cast<int>(lines.size()); ++k) {
        const std::string_view line = lines[static_cast<std::size_t>(k - 1)];
        if (base::is_blank(line)) continue;
        last = k;
        if (is_ending(first_word(line))) return false;
    }
    card = last;
    while (card > 1 && Shx_Continued(lines[static_cast<std::size_t>(card - 2)], lines[static_cast<std::size_t>(card - 1)]))
        --card;
    return true;
}

// "the file ends at line 37, in the card C1"
std::string end_of_file_text(Lines lines, int last, int card) {
    return "the file ends at line " + std::to_string(last) + ", in the card " +
           std::string(first_word(lines[static_cast<std::size_t>(card - 1)]));
}

// Whether the card of lines card .. last stops inside itself: its last line asks for a
// continuation ("=") the file does not give, or, read as an atom, its words fit no atom form
// (5 to 8 words, or 12 with six U values), a line cut short.
bool card_cut_inside(Lines lines, int card, int last) {
    if (ends_open(lines[static_cast<std::size_t>(last - 1)])) return true;
    const std::string joined = Shx_Card(lines.first(static_cast<std::size_t>(last)), card);
    // 13 words are kept: a 13th only tells that the card has more than 12.
    std::vector<std::string> words(13);
    int n = 0;
    Text_Tools::Split_Words(joined, words, n);
    if (n == 0 || words[0].empty() || is_instruction(words[0]) || !is_letter(words[0][0])) return false;
    return !((n >= 5 && n <= 8) || n == 12);
}

}  // namespace

std::string Shx_Cut_Fault(Lines lines) {
    int last = 0, card = 0;
    if (!last_card_without_end(lines, last, card)) return {};
    if (last == 0) return "the file holds no card: it is cut";
    if (!card_cut_inside(lines, card, last)) return {};
    return end_of_file_text(lines, last, card) + ", before any HKLF or END card: it is cut";
}

std::string Shx_Missing_End(Lines lines) {
    int last = 0, card = 0;
    if (!last_card_without_end(lines, last, card) || last == 0 || card_cut_inside(lines, card, last)) return {};
    return end_of_file_text(lines, last, card) + ", without an HKLF or END card: it is read to its last line";
}

void Scan_Shx_Symm(Lines lines, int& first, int last, int& n_ops, std::span<std::string> ops, Card_Rule rule,
                   std::string* fault) {
    n_ops = 0;
    for (std::string& op : ops) op.clear();
    if (fault) fault->clear();
    std::string rest;
    int from = first;
    while (true) {
        int end = 0;
        const int at = find_shx_card(lines, from, last, "SYMM", rule, rest, &end);
        if (at == 0 || base::is_blank(rest)) break;
        // A card the operator reader would read as some other operator (a letter it passes
        // over, a part read twice, a fourth part dropped) would build another group.
        if (fault && fault->empty())
            if (const std::string why = SpaceGroup_Tools::SymOp_Text_Fault(rest); !why.empty())
                *fault = "the SYMM card of line " + std::to_string(at) + ": " + base::trim(rest) +
                         " is no symmetry operator (" + why + ")";
        if (static_cast<std::size_t>(n_ops) < ops.size()) ops[static_cast<std::size_t>(n_ops++)] = rest;
        from = end + 1;
        first = from;
    }
}

void Scan_Shx_Atoms(Lines lines, int first, int last, int n_fvar, std::span<const float> fvar,
                    std::span<const std::string> species, const CellMetrics_Tools::Cell_Type& cell,
                    Atom_Tools::Atom_Set& atoms, std::string* refusal) {
    Atom_Tools::Free_Atom_Set(atoms);
    atoms.N_ATOMS = 0;
    if (refusal) refusal->clear();
    std::vector<Atom_Tools::Atom_Record> found;
    const int n_lines = static_cast<int>(lines.size());
    const int end = std::min(last, n_lines);
    // 15 words are kept; a 13th only tells that the card has more than 12.
    std::vector<std::string> words(16);
    std::vector<float> tail;
    std::vector<int> tail_ints;
    std::string card, joined;
    int n_cut = 0;
    std::string first_cut;
    // Past an HKLF or END card SHELX reads no atom: what stands there is taken as an atom only
    // when it fits an atom form (the difference peaks after END, read on request).
    bool ended = false;
    std::string refused;
    // The occupancy the last PART card gives its atoms, and that card's line.
    bool part_gives = false;
    float part_sof = 0.0f;
    int part_line = 0;
    const int fvars = std::min<int>(n_fvar, static_cast<int>(fvar.size()));
    for (int k = std::max(first, 1); k <= end; ++k) {
        const std::string_view line = lines[static_cast<std::size_t>(k - 1)];
        if (base::is_blank(line) || is_remark(line)) continue;
        const int card_line = k;
        // The card: its lines joined across their "=" ends, wherever the lines break.
        bool open = false;
        card = Shx_Card(lines, k, &k, &open);
        const bool continued = k > card_line;
        int n = 0;
        Text_Tools::Split_Words(card, words, n);
        if (n == 0) continue;
        if (is_instruction(words[0])) {
            ended = ended || is_ending(words[0]);
            // The cards after HKLF or END (the difference peaks of a result file) stand in no
            // part: a PART card left open above them gives them nothing.
            if (ended) part_gives = false;
            // PART n sof: the atoms after it, until the next PART card, take sof for their own
            // occupancy, in any part but 0 (a sof of 0 gives none: the atoms keep theirs).
            if (!ended && base::to_upper(words[0].substr(0, 4)) == "PART") {
                part_line = card_line;
                const std::optional<float> sof = Shx_Part_Sof(card);
                part_gives = sof.has_value();
                part_sof = sof.value_or(0.0f);
            }
            continue;
        }
        // A card SHELX reads as an atom (its first word a name and no instruction, before HKLF
        // or END) that gives no atom SHELX could build: SHELX refuses the file.
        if (!ended && is_letter(words[0][0])) {
            if (const std::string fault = atom_card_fault(words, n, open, species); !fault.empty()) {
                refused = "the card of atom " + base::trim(words[0]) + " (line " + std::to_string(card_line) + "), " +
                          fault;
                break;
            }
        }
        if (n < 5) continue;
        // w[i - 1] is word i; words 2 .. numeric + 1 are numbers. One GETNUM pass over the words
        // from 2 on finds them: it stops at the first word that is not a number, and a quoted
        // word holding a blank, which is not one number, ends the text given to it.
        std::array<float, 13> w{};
        joined.clear();
        for (int i = 2; i <= std::min(n, 12); ++i) {
            const std::string& word = words[static_cast<std::size_t>(i - 1)];
            if (word.find(' ') != std::string::npos) break;
            joined += word;
            joined += ' ';
        }
        bool numbers_ok = false;
        const int numeric = read_numbers(joined, tail, tail_ints, numbers_ok);
        for (int i = 0; i < numeric && i < 11; ++i) w[static_cast<std::size_t>(i + 2)] = tail[static_cast<std::size_t>(i)];
        auto numbers_upto = [&](int upto) { return numeric >= upto - 1; };
        const int index = numeric >= 1 ? base::trunc_int(w[2]) : 0;
        const bool named = numeric >= 1 && index >= 1 && index <= static_cast<int>(species.size());
        if (!numbers_upto(5) || !named) continue;
        Atom_Tools::Atom_Record atom;
        atom.LABEL = base::cut(words[0], 20);
        atom.CHEM_SYMBOL = species_symbol(species[static_cast<std::size_t>(index - 1)]);
        atom.X = {w[3], w[4], w[5]};
        atom.U_KIND = "u_ij";
        bool take = false;
        if (open) {
            // The card goes on past the last line: it was cut.
        } else if (n == 5) {
            atom.LABEL = base::cut(words[0], 4);
            take = true;
        } else if (n == 6) {
            if (numbers_upto(6)) {
                atom.OCC = w[6];
                take = true;
            }
        } else if (n == 7 || n == 8) {
            // A card beginning 11.0 is the occupancy and U values of a continued card, not an atom.
            if (!base::starts_with(base::strip(card), "11.0") && numbers_upto(7)) {
                atom.OCC = w[6];
                atom.UEQ = w[7];
                atom.ADP_KIND = "isotr";
                take = true;
            }
        } else if (n == 12) {
            // occupancy U11 U22 U33 U23 U13 U12.
            if (numbers_upto(12)) {
                atom.OCC = w[6];
                atom.U = {w[7], w[8], w[9], w[12], w[11], w[10]};
                atom.ADP_KIND = "aniso";
                take = true;
            }
        }
        if (take) {
            // Every value as SHELX decodes it: a fixed one (10 + p), or a share of a free
            // variable, which the FVAR cards must give.
            if (part_gives) atom.OCC = part_sof;
            const auto decoded = [&](float& v, std::string_view what, bool of_part = false) {
                const double code = v;
                const int missing = Shx_Decode(code, fvar, fvars, v);
                if (missing == 0 || !refused.empty()) return;
                refused = "the card of atom " + base::trim(words[0]) + " (line " + std::to_string(card_line) + "), " +
                          std::string(what) + " " + base::strip(base::fmt_F_given(static_cast<float>(code), 12, 2)) +
                          (of_part ? " of the PART card (line " + std::to_string(part_line) + ")" : std::string()) +
                          " names free variable " + std::to_string(missing) + ", which the FVAR cards do not give (" +
                          std::to_string(fvars) + (fvars == 1 ? " value)" : " values)");
            };
            decoded(atom.X[0], "x");
            decoded(atom.X[1], "y");
            decoded(atom.X[2], "z");
            decoded(atom.OCC, "occupancy", part_gives);
            // A riding U (-0.5 to -5, m = 0) stays as it is for the completion below.
            if (atom.ADP_KIND == "isotr") decoded(atom.UEQ, "U");
            if (atom.ADP_KIND == "aniso")
                for (std::size_t u = 0; u < 6; ++u) decoded(atom.U[u], kHeldU[u]);
            if (!refused.empty() && !ended) break;
            refused.clear();
            found.push_back(std::move(atom));
        } else if (continued || open) {
            // An atom card continued and left without a form: the file ends, or a line is
            // missing, inside it.
            if (n_cut++ == 0) first_cut = base::trim(words[0]);
        }
    }
    if (!refused.empty()) {
        // The file is refused: no atom of it is given.
        set_refusal(refused);
        if (refusal) *refusal = refused;
        return;
    }
    if (n_cut == 1)
        Set_StructureFile_Error("The card of atom " + first_cut + " is cut: the atom is not read");
    else if (n_cut > 1)
        Set_StructureFile_Error("The cards of " + std::to_string(n_cut) + " atoms are cut (the first: " + first_cut +
                                "): they are not read");

    // Completion in list order; the riding parent is the last atom so far that is not H.
    int parent = -1;
    for (std::size_t i = 0; i < found.size(); ++i) {
        Atom_Tools::Atom_Record& a = found[i];
        if (a.ADP_KIND == "aniso") {
            a.UEQ = CellMetrics_Tools::U_EQUIV(cell, a.U);
            a.BISO = B_Over_U * a.UEQ;
        } else if (a.UEQ < 0.0f && i > 0 && parent >= 0) {
            const float ride = -a.UEQ;
            if (ride >= 0.5f && ride <= 5.0f) {
                a.UEQ = ride * found[static_cast<std::size_t>(parent)].UEQ;
                a.BISO = B_Over_U * a.UEQ;
            }
        }
        if (a.CHEM_SYMBOL != "H") parent = static_cast<int>(i);
    }

    // The list found is the atom set: one record per atom, in the order of the lines.
    atoms.N_ATOMS = static_cast<int>(found.size());
    atoms.ATOM = std::move(found);
}

void Read_Shx_Structure(Lines lines, int n_lines, CellMetrics_Tools::Cell_Type& cell,
                        SpaceGroup_Tools::SpaceGroup_Record& spg, Atom_Tools::Atom_Set& atoms,
                        std::optional<std::string_view> frame) {
    Atom_Tools::Free_Atom_Set(atoms);
    atoms.N_ATOMS = 0;
    spg = SpaceGroup_Tools::SpaceGroup_Record{};
    // A tab between the words of a card is a blank.
    std::vector<std::string> text(lines.begin(),
                                  lines.begin() + static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(
                                                      static_cast<std::size_t>(std::max(n_lines, 0)), 0, lines.size())));
    for (std::string& line : text) std::replace(line.begin(), line.end(), '\t', ' ');
    const Lines range(text);
    const int last = static_cast<int>(range.size());
    constexpr Card_Rule rule = Card_Rule::First_Word;
    int first = 1;

    // A file cut before its ending cards, without a cell, with a cell no crystal can have or
    // with a lattice code SHELX does not know gives nothing: the error state says why.
    if (const std::string cut = Shx_Cut_Fault(range); !cut.empty()) {
        set_refusal(cut);
        return;
    }
    std::array<float, 6> values{}, esd{};
    bool given = false;
    Scan_Shx_Cell(range, first, last, values, &esd, nullptr, nullptr, rule, &given);
    if (!given) {
        set_refusal("no CELL card with the wavelength and six cell parameters");
        return;
    }
    if (const CellMetrics_Tools::Cell_Fault fault = CellMetrics_Tools::Impossible_Cell(values);
        fault.parameter >= 0) {
        set_refusal("the CELL card, " + fault.reason);
        return;
    }
    int latt = 1;
    std::string latt_fault, symm_fault;
    std::vector<std::string> gens(192);
    int n_gens = 0;
    Scan_Shx_Lattice(range, first, last, latt, &latt_fault, n_gens, gens, rule, nullptr, &symm_fault);
    if (!latt_fault.empty()) {
        set_refusal("the LATT card, " + latt_fault);
        return;
    }
    if (!symm_fault.empty()) {
        set_refusal(symm_fault);
        return;
    }
    const CellMetrics_Tools::Vec3 abc{values[0], values[1], values[2]}, ang{values[3], values[4], values[5]};
    const CellMetrics_Tools::Vec3 abc_e{esd[0], esd[1], esd[2]}, ang_e{esd[3], esd[4], esd[5]};
    CellMetrics_Tools::SET_CRYSTAL_CELL(abc, ang, cell, frame ? *frame : std::string_view("A"), &abc_e, &ang_e);

    auto append = [&](std::string_view text) {
        if (n_gens < static_cast<int>(gens.size())) gens[static_cast<std::size_t>(n_gens++)] = std::string(text);
    };
    if (latt > 0) append("-X,-Y,-Z");
    const int lattice = std::abs(latt);
    if (lattice >= 1 && lattice <= 7)
        for (const std::string_view t : Shx_Centring_Texts[static_cast<std::size_t>(lattice)])
            if (!t.empty()) append(t);
    SpaceGroup_Tools::Set_SpaceGroup(" ", spg, std::span<const std::string>(gens.data(), static_cast<std::size_t>(n_gens)),
                                     n_gens, "GEN");

    std::vector<std::string> species(15);
    int n_species = 0;
    Scan_Shx_Sfac(range, first, last, n_species, species, nullptr, rule);
    std::vector<float> fvar(10, 1.0f);
    int n_fvar = 1;
    Scan_Shx_Fvar(range, first, last, n_fvar, fvar, rule);
    // Past an FVAR card of two or more numbers, so that the card itself is not read.
    // An atom card cut short sets the error state, which the atoms read still complete through.
    const bool failed = Err_StructureFile;
    std::string refusal;
    // The species of the card only: an SFAC number beyond them names none.
    const std::span<const std::string> named(species.data(), static_cast<std::size_t>(std::clamp<int>(
                                                                   n_species, 0, static_cast<int>(species.size()))));
    Scan_Shx_Atoms(range, n_fvar >= 2 ? first + 1 : first, last, n_fvar, fvar, named, cell, atoms, &refusal);

    if (!refusal.empty()) spg = SpaceGroup_Tools::SpaceGroup_Record{};
    if (failed || !refusal.empty()) return;
    for (Atom_Tools::Atom_Record& a : atoms.ATOM) {
        a.MULT = SpaceGroup_Tools::Position_Multiplicity(a.X, spg);
        if (a.ADP_KIND == "aniso") {
            a.UEQ = CellMetrics_Tools::U_EQUIV(cell, a.U);
            a.BISO = B_Over_U * a.UEQ;
            if (a.U_KIND == "u_ij")
                a.U = CellMetrics_Tools::U_To_Beta(a.U, cell);
            else if (a.U_KIND == "b_ij")
                a.U = CellMetrics_Tools::B_To_Beta(a.U, cell);
            a.U_KIND = "beta";
        } else {
            a.BISO = B_Over_U * a.UEQ;
        }
    }
}

}  // namespace StructureFile_Tools
