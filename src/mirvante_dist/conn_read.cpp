// The CONN action's reading of its bond report: the all-atoms listing (full or condensed),
// the block listing with its distance and species filters, each listed block's coordination
// statistics, the angle blocks with the largest angles and the tau indices, and the summary
// of the kept distances by species.
//
// The report is read one line at a time (it grows with the square of the neighbour count
// when angles are asked for). Its blocks come in the order of Atm_list, which is the model's
// order: block n belongs to atom n, whatever the report's short label field shows. Species
// are compared in one way throughout: the whole leading-letter part of a label, upper-cased.
//
// The angles of an atom are told apart by the position of their neighbours in its list, never
// by label: an image of the atom itself among its ligands carries the atom's label, so that
// every angle of a triangle of such images would read as centred on it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/atome_mod.h"
#include "src/atome_mod/atom_names.h"
#include "src/IO_console.h"
#include "src/cif_writing.h"
#include "src/macros/strings.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_dist/conn_internal.h"
#include "src/mirvante_mod.h"
#include "zanf/Geometry_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace {

using CONN_DETAIL::label_species;
using CONN_DETAIL::NB_DIST_MAX;
using CONN_DETAIL::REPORT_UNIT;
using CONN_DETAIL::Road;

constexpr int LINE_LENGTH = 256;
// The columns of a neighbour line: the distance with its uncertainty from column 34 to
// VALUE_END, the position after it, then the translation and operator texts from I4, and the
// line as shown up to SHOWN_END.
constexpr int VALUE_WIDTH = Geometry_Tools::DISTANCE_VALUE_WIDTH;
constexpr int VALUE_END = 33 + VALUE_WIDTH;
constexpr int I4 = VALUE_END + 27;
constexpr int SHOWN_END = VALUE_END + 63;

void blank() { IO_MODULE::WRITE_INFO(""); }
void put(std::string_view text) { IO_MODULE::WRITE_INFO(base::trim_view(text)); }
void put_message(std::string text) {
    MESSAGE_TEXT = std::move(text);
    IO_MODULE::WRITE_INFO(base::trim_view(MESSAGE_TEXT));
}

bool contains(std::string_view line, std::string_view text) { return line.find(text) != std::string_view::npos; }
bool begins(std::string_view line, std::string_view text) { return base::starts_with(base::adjustl(line), text); }
bool begins_with_dashes(std::string_view line) { return begins(line, "----------"); }
bool is_block_header(std::string_view line) {
    return contains(line, "Distances less than") && contains(line, "to atom:");
}
// The first word after the first colon of a line (blank when there is none).
std::string word_after_colon(std::string_view line) {
    const std::size_t colon = line.find(':');
    std::string word;
    if (colon != std::string_view::npos) base::read_free(line.substr(colon + 1), word);
    return base::cut(word, 8);
}
std::string columns(std::string_view line, int from, int to) { return base::substr(line, from, to); }
// The columns without their leading and trailing blanks.
std::string columns_adjusted(std::string_view line, int from, int to) {
    if (from < 1) from = 1;
    if (to > static_cast<int>(line.size())) to = static_cast<int>(line.size());
    if (to < from) return std::string();
    return base::strip(line.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1)));
}
// A neighbour line whose distance is below the request's minimum: the report holds every
// distance up to the maximum, the listing only those of the printed range.
bool below_minimum(std::string_view line) {
    std::string text = columns(line, 34, VALUE_END);
    if (const std::size_t esd = text.find('('); esd != std::string::npos) text.resize(esd);
    float distance = 0.0f;
    return base::read_free(text, distance) == 0 && distance < CONN_DIST_MIN;
}
float power_of_ten(int n) {
    float scale = 1.0f;
    for (int k = 0; k < n; ++k) scale *= 10.0f;
    return scale;
}

// The working tables of one request (entries of earlier requests are never read).
struct Tables {
    std::vector<std::string> ATOM1_S, ATOM2_S, A1S, A2S, DIST_A1A2, DIST_XX_STR;
    std::vector<float> DIST, DIST_ESD_R, DIST_XX, DIST_XX_ESD_R;
    Tables()
        : ATOM1_S(NB_DIST_MAX), ATOM2_S(NB_DIST_MAX), A1S(NB_DIST_MAX), A2S(NB_DIST_MAX), DIST_A1A2(NB_DIST_MAX),
          DIST_XX_STR(NB_DIST_MAX), DIST(NB_DIST_MAX), DIST_ESD_R(NB_DIST_MAX), DIST_XX(NB_DIST_MAX),
          DIST_XX_ESD_R(NB_DIST_MAX) {}
};

// The values that the block statistics and the distance summary share.
struct Statistics {
    int IP = 0;
    std::string ESD_DIGITS;
    std::string DIST_MIN_STRING, DIST_MAX_STRING;
};

// The neighbours of one atom, in the order of its distance block (the order of its
// coordination list): its atom number, the site code and the position of each one's image.
struct Neighbour {
    int atom = 0;  // 0 when the line's number does not read
    std::string code;
    std::array<float, 3> x{};
    bool placed = false;  // the position was read
};

// The three coordinates after the n-th ":" of a line (n = 1 or 2); false when they do not read.
bool position_after_colon(std::string_view line, int n, std::array<float, 3>& x) {
    std::size_t at = std::string_view::npos;
    for (int k = 0; k < n; ++k) {
        at = line.find(':', at == std::string_view::npos ? 0 : at + 1);
        if (at == std::string_view::npos) return false;
    }
    std::string_view text = line.substr(at + 1);
    // (The second position's label follows the first three numbers.)
    if (const std::size_t paren = text.find('('); paren != std::string_view::npos) text = text.substr(0, paren);
    return base::read_free(text, x[0], x[1], x[2]) == 0;
}

// The pairs of neighbours of an angle block, in the order in which the report lists its
// triangles: (1,2), (1,3), ..., (1,n), (2,3), ... Two neighbours on one site form no
// triangle, so the report leaves their pair out: each triangle is placed by the two positions
// of its coordinate line, on the first pair from the one expected next that holds them.
class Triangle_Pairs {
public:
    void start(const std::vector<Neighbour>* neighbours) {
        list_ = neighbours;
        a_ = b_ = 1;
        known_ = false;
    }
    // A triangle header: the pair after the one of the last triangle is expected.
    void next_triangle() {
        advance(a_, b_);
        known_ = false;
    }
    // The coordinate line of the triangle, "(A) : x y z  (B) : x y z".
    void place(std::string_view line) {
        known_ = false;
        std::array<float, 3> xa{}, xb{};
        if (!position_after_colon(line, 1, xa) || !position_after_colon(line, 2, xb)) return;
        int a = a_, b = b_;
        if (b <= a) advance(a, b);
        for (; a < count(); advance(a, b)) {
            if (at(a, xa) && at(b, xb)) {
                a_ = a;
                b_ = b;
                known_ = true;
                return;
            }
        }
    }
    // The site codes of the two neighbours of the triangle: "?" when it could not be placed.
    std::string code_1() const { return known_ ? code(a_) : "?"; }
    std::string code_3() const { return known_ ? code(b_) : "?"; }
    // Their atom numbers: 0 when it could not be placed.
    int atom_1() const { return known_ ? neighbour(a_).atom : 0; }
    int atom_3() const { return known_ ? neighbour(b_).atom : 0; }

private:
    int count() const { return list_ == nullptr ? 0 : static_cast<int>(list_->size()); }
    const Neighbour& neighbour(int i) const { return (*list_)[static_cast<std::size_t>(i - 1)]; }
    // The listing writes a neighbour's position with four decimals, the coordinate line with
    // five: the same position agrees within their roundings.
    bool at(int i, const std::array<float, 3>& x) const {
        const Neighbour& n = neighbour(i);
        if (!n.placed) return false;
        for (int c = 0; c < 3; ++c)
            if (!(std::fabs(n.x[c] - x[c]) <= 1.0e-4f)) return false;
        return true;
    }
    std::string code(int i) const {
        const std::string& c = neighbour(i).code;
        return c.empty() ? "?" : c;
    }
    void advance(int& a, int& b) const {
        if (++b > count()) {
            ++a;
            b = a + 1;
        }
    }
    const std::vector<Neighbour>* list_ = nullptr;
    int a_ = 1, b_ = 1;  // the pair of the current triangle (1, 1 before the first)
    bool known_ = false;
};

class ReportReader {
public:
    Road run();

private:
    bool read() {
        PREVIOUS_LINE = READ_LINE;
        IER = base::read_line(REPORT_UNIT, READ_LINE);
        if (IER != 0) {
            READ_LINE.clear();
            READ_LENGTH = 0;
            return false;
        }
        // A line of the report is a 256-character field: columns past its end are blank.
        READ_LENGTH = std::min(READ_LINE.size(), static_cast<std::size_t>(LINE_LENGTH));
        READ_LINE.resize(LINE_LENGTH, ' ');
        return true;
    }

    void all_atoms_full();
    void all_atoms_condensed();
    Road block_listing();
    Road neighbour_line();
    void full_form(bool kept);
    void condensed_form();
    bool passes_species_filters(bool count_ligand);
    std::string symop_text() const;
    void cif_bond_row();
    void block_statistics();
    void mean_line(std::string_view lead, std::string_view label, float value, bool with_digits, bool digits_shown);
    bool angle_block();
    void record_neighbour(int block);
    void start_angle_block(int block);
    void note_angle_line(std::string_view line);
    void cif_angle_row(std::string_view line);
    void flush_angle_row();
    void largest_angles();
    Road summary();

    std::string READ_LINE, PREVIOUS_LINE;
    std::size_t READ_LENGTH = 0;  // the columns of READ_LINE that were read (blanks follow)
    std::string CURRENT_ATOM;
    Tables T;
    Statistics S;
    int N_OUT = 0, ND = 0, NL = 0, NLX = 0, N_LIGAND = 0, NS = 0, N_D = 0;
    int I1_ESD = 0, I2_ESD = 0;
    float DIST_AB = 0.0f, DIST_AB_ESD_R = 0.0f;
    bool block_listed = false;
    bool bond_loop_written = false;
    bool ANGLE_LOOP_WRITTEN = false;
    // With CIF output, the neighbours of each distance block read (block n at n - 1), whose
    // site codes the angle rows of the same atom take by the pair of the triangle; the pair
    // of the triangle being read, the number of its angle lines read so far, and its angle
    // line waiting for the coordinate line that places the pair.
    std::vector<std::vector<Neighbour>> NEIGHBOURS;
    Triangle_Pairs PAIRS;
    int TRIANGLE_LINE = 0;
    std::string PENDING_ANGLE_ROW;
    int ANGLE_ATOM = 0;  // the atom of the angle block being read
    // With CIF output, the labels of the atom-site loop by atom number: the rows name the
    // sites by them, since the labels of the report repeat where the model's do.
    std::vector<std::string> SITE_LABELS;
    std::vector<float> ANGLE_M;
    int N_ANGLE_M = 0;
};

// ---- Roads ---------------------------------------------------------------------------------

Road ReportReader::run() {
    READ_LINE.clear();
    READ_LENGTH = 0;
    if (KEYWORD_ACTA) SITE_LABELS = ATOM_NAMES::cif_site_labels().name;
    bool started = false;
    while (read())
        if (begins_with_dashes(READ_LINE)) {
            started = true;
            break;
        }
    Road road = Road::go_on;
    if (started) {
        if (CONN_ALL && !CONN_CONDENSED) all_atoms_full();
        else if (CONN_ALL) all_atoms_condensed();
        else road = block_listing();
    }
    if (road == Road::go_on) base::rewind_unit(REPORT_UNIT);
    return road;
}

// Every line of the report, blank lines left out, the section titles set apart; with CIF
// output, every bond of the distance blocks and the angle at the centre of each triangle.
void ReportReader::all_atoms_full() {
    int block = 0;
    bool distances = true;  // the sections that follow the atoms' blocks have not begun
    do {
        const std::string& line = READ_LINE;
        if (base::is_blank(line)) continue;
        if (distances && begins(line, "{--- BONDS DISTRIBUTIONS")) {
            flush_angle_row();
            distances = false;
        }
        if (distances) {
            if (is_block_header(line)) {
                ++block;
            } else if (begins(line, "-  Angles around atom:")) {
                start_angle_block(block);
            } else if (columns(line, 32, 33) == "):") {
                record_neighbour(block);
                if (below_minimum(line)) continue;
                cif_bond_row();
            } else {
                note_angle_line(line);
                if (base::char_at(line, 5) == '(' && base::char_at(line, 14) == '(' && base::char_at(line, 23) == '(')
                    cif_angle_row(line);
            }
        }
        if (contains(line, "Orig. extr. p.equiv.")) {
            blank();
            put(base::blanks(33) + line.substr(line.find("Distance") == std::string::npos ? line.size()
                                                                                              : line.find("Distance")));
            blank();
        } else if (contains(line, "---------------")) {
            if (!base::is_blank(PREVIOUS_LINE)) {
                put(line);
                blank();
            } else {
                blank();
                put(line);
            }
        } else if (contains(line, "Bond type:") || contains(line, "Bond-Valence parameters") ||
                   contains(line, "Coordination number:")) {
            blank();
            put(line);
        } else {
            put(line);
        }
    } while (read());
    flush_angle_row();
}

// The kept neighbour lines of every atom, then (from a second pass over the report) the
// first angle of each triangle.
void ReportReader::all_atoms_condensed() {
    int N_ATM = 0, N_ATM1 = 0, N_ANG = 0;
    bool SEARCH_ANGLES = false;
    do {
        const std::string adjusted = base::adjustl(READ_LINE);
        if (!SEARCH_ANGLES && base::starts_with(adjusted, "{--- BONDS DISTRIBUTIONS")) {
            base::rewind_unit(REPORT_UNIT);
            SEARCH_ANGLES = true;
            continue;
        }
        if (SEARCH_ANGLES) {
            if (base::starts_with(adjusted, "-  Angles around atom:")) {
                start_angle_block(++N_ATM1);
                if (N_ATM1 == 1) {
                    blank();
                    IO_MODULE::WRITE_INFO("    ..... Interatomic angles .....");
                    blank();
                }
            } else {
                note_angle_line(READ_LINE);
            }
            if (base::starts_with(adjusted, "Atm-1")) {
                N_ANG = 0;
            } else if (base::char_at(READ_LINE, 5) == '(' && base::char_at(READ_LINE, 14) == '(' &&
                       base::char_at(READ_LINE, 23) == '(') {
                if (++N_ANG == 1) {
                    put(READ_LINE);
                    cif_angle_row(READ_LINE);
                }
            }
            continue;
        }
        if (base::starts_with(adjusted, "Distances less than")) {
            if (++N_ATM == 1) {
                blank();
                IO_MODULE::WRITE_INFO("    ..... Interatomic distances .....");
                blank();
            }
        }
        if (columns(READ_LINE, 32, 33) != "):") continue;
        record_neighbour(N_ATM);
        if (below_minimum(READ_LINE) || !passes_species_filters(false)) continue;
        blank();
        put("    " + columns(READ_LINE, 16, VALUE_END));
        cif_bond_row();
    } while (read());
    flush_angle_row();
}

// The blocks of the chosen atoms, each with its statistics and, with ANG, its angle block;
// then the summary by species.
Road ReportReader::block_listing() {
    N_OUT = N_LIGAND = NL = NLX = 0;
    block_listed = false;
    bool pending = false;  // READ_LINE ended a block and is still to be looked at
    bool more = true;
    while (more) {
        if (!pending && !read()) break;
        pending = false;
        if (!is_block_header(READ_LINE)) {
            if (CONN_ANG && !angle_block()) break;
            continue;
        }
        // A block header: block N_OUT is atom N_OUT of the model.
        ++N_OUT;
        CURRENT_ATOM = word_after_colon(READ_LINE);
        block_listed = false;
        if (CONN_ONLY_X) {
            CURRENT_ATOM = base::trim(STRINGS_MODULE::STRING_LABEL(CURRENT_ATOM));
            if (label_species(CURRENT_ATOM) != base::to_upper(base::trim(CONN_SPECIES_X))) continue;
            block_listed = true;
        } else if (N_OUT >= 1 && N_OUT <= NB_ATOM && N_OUT <= CONN_OUT.size()) {
            block_listed = (!base::is_blank(CONN_ATOM_LABEL) &&
                            base::equal_trim(base::to_upper(ATOM_LABEL(N_OUT)),
                                             base::to_upper(base::trim(base::cut(CONN_ATOM_LABEL, 8))))) ||
                           (CONN_ALL_X && CONN_OUT(N_OUT) != 0);
        }
        if (!block_listed) continue;

        blank();
        put(READ_LINE);
        if (read()) put(base::trim(READ_LINE) + "---");
        ND = N_D = NL = NS = I1_ESD = I2_ESD = 0;
        if (CONN_CONDENSED) blank();
        while (true) {
            if (!read()) {
                block_statistics();
                more = false;
                break;
            }
            if (begins_with_dashes(READ_LINE)) {
                blank();
                block_statistics();
                pending = true;
                break;
            }
            if (base::char_at(READ_LINE, 16) != '(') {
                if (!CONN_CONDENSED) full_form(false);
                continue;
            }
            record_neighbour(N_OUT);
            if (neighbour_line() == Road::end_action) return Road::end_action;
        }
    }

    // End of the report.
    if (CONN_WITH_LIGAND || CONN_ONLY_X || CONN_ALL_X) {
        if (summary() == Road::end_action) return Road::end_action;
    }
    if (CONN_CONDENSED) {
        CIF_DIST_TEXT.clear();
        CIF_DIST_TEXT.shrink_to_fit();
    }
    if (CONN_WITH_LIGAND && N_LIGAND == 0) {
        std::string label = base::trim(CONN_LIGAND_L);
        std::string name;
        GET_SPECIES_FROM_LABEL(label, name);
        blank();
        IO_MODULE::REMARK("    !! No " + base::trim(name) + " ligand present in the structure !!");
        blank();
    }
    return Road::go_on;
}

// ---- One neighbour line --------------------------------------------------------------------

Road ReportReader::neighbour_line() {
    const std::string& line = READ_LINE;
    // The distance text ends before its uncertainty, when it has one.
    int I1 = base::index(columns(line, 32, VALUE_END - 1), "(");
    int I2 = VALUE_END;
    if (I1 > 0) {
        I1_ESD = I1;
        I2 = I1 + 30;
    }
    I1 = base::index(line, ":");
    const std::string text = columns(line, I1 + 1, I2);
    float value = DIST_AB;
    IER = base::read_free(text, value);
    if (IER == 0) DIST_AB = value;
    const std::string DISTANCE_TEXT = base::cut(base::trim(base::adjustl(text)), VALUE_WIDTH);
    const std::string rest = base::substr_from(line, I1 + 1);
    I1_ESD = base::index(rest, "(");
    I2_ESD = base::index(rest, ")");
    if (I1_ESD >= VALUE_WIDTH && I2_ESD >= VALUE_WIDTH) I1_ESD = I2_ESD = 0;
    if (IER == 0) {
        if (I1_ESD > 0 && I2_ESD > 0) {
            DIST_AB_ESD_R = GET_ESD_R(columns(line, I1, I1 + I2_ESD));
        } else {
            DIST_AB_ESD_R = -999.0f;
            N_D = base::len_trim(DISTANCE_TEXT) - base::index(DISTANCE_TEXT, ".");
        }
    }
    if (IER != 0) return Road::go_on;

    if (DIST_AB < CONN_DIST_MIN) return Road::go_on;
    ++ND;
    if (ND <= NB_DIST_MAX) {
        T.ATOM1_S[ND - 1] = columns_adjusted(line, 17, 22);
        T.ATOM2_S[ND - 1] = columns_adjusted(line, 26, 31);
    }

    if (!passes_species_filters(true)) return Road::go_on;

    if (NL + 1 > NB_DIST_MAX || NLX + 1 > NB_DIST_MAX || ND > NB_DIST_MAX) {
        blank();
        IO_MODULE::REMARK(" !! Number of calculated distances too large (max=5000).");
        IO_MODULE::WRITE_INFO("    Try remove H atoms in the distances calculation (\"no_H\" argument) ?");
        blank();
        return Road::end_action;
    }
    ++NL;
    ++NLX;
    T.DIST[NL - 1] = T.DIST_XX[NLX - 1] = DIST_AB;
    T.A1S[NLX - 1] = columns_adjusted(line, 17, 22);
    T.A2S[NLX - 1] = columns_adjusted(line, 26, 31);
    T.DIST_A1A2[NLX - 1] = columns_adjusted(line, 34, VALUE_END);
    T.DIST_XX_STR[NLX - 1] = columns(line, 16, 32);
    T.DIST_ESD_R[NL - 1] = T.DIST_XX_ESD_R[NLX - 1] = DIST_AB_ESD_R < 0.0f ? 0.0f : DIST_AB_ESD_R;
    if (CONN_CONDENSED) condensed_form();
    else full_form(true);
    return Road::go_on;
}

// The exclusion, ONLY_ and ligand tests on the neighbour of the current line.
bool ReportReader::passes_species_filters(bool count_ligand) {
    const std::string neighbour = label_species(columns(READ_LINE, 26, 31));
    if (CONN_NO_X && neighbour == base::to_upper(base::trim(CONN_NO_SPECIES))) return false;
    if (count_ligand && CONN_ONLY_X && neighbour != base::to_upper(base::trim(CONN_SPECIES_X))) return false;
    if (CONN_WITH_LIGAND) {
        if (neighbour != base::to_upper(base::trim(CONN_LIGAND_L))) return false;
        if (count_ligand) ++N_LIGAND;
    }
    return true;
}

std::string ReportReader::symop_text() const {
    std::string SYMOP_TEXT;
    // (The blanks that only fill the field are left out.)
    const std::string_view line = std::string_view(READ_LINE).substr(0, READ_LENGTH);
    GET_SYM_OP_LIGAND(line.substr(std::min<std::size_t>(I4 - 1, line.size())), SYMOP_TEXT);
    return base::trim(SYMOP_TEXT);
}

// The full form of a line of a listed block (kept is true for a kept neighbour line).
void ReportReader::full_form(bool kept) {
    const std::string& line = READ_LINE;
    bool printed = false;
    if (CONN_SELF) {
        if (contains(line, "Orig. extr. p.equiv.")) {
            blank();
            put(base::blanks(53) + line.substr(line.find("Distance") == std::string::npos ? line.size()
                                                                                             : line.find("Distance")));
        } else if (columns(line, 18, 22) == columns(line, 27, 31)) {
            if (contains(line, ":")) {
                put_message(base::blanks(5) + base::fmt_I(NL, 3) + ". " + columns(line, 1, SHOWN_END) + symop_text());
                printed = true;
            } else {
                put(line);
            }
            ++NS;
        }
    } else if (!base::is_blank(line)) {
        if (contains(line, "Orig. extr. p.equiv.")) {
            put(base::blanks(33) + line.substr(line.find("Distance") == std::string::npos ? line.size()
                                                                                             : line.find("Distance")));
        } else if (contains(line, ":")) {
            const int open = base::index(line, "(");
            put_message(base::blanks(5) + columns(line, open, SHOWN_END) + symop_text());
            printed = true;
        }
    }
    if (kept && printed) cif_bond_row();
}

void ReportReader::condensed_form() {
    if (CONN_SELF && columns(READ_LINE, 18, 22) != columns(READ_LINE, 27, 31)) return;
    put_message(base::blanks(5) + base::fmt_I(NL, 3) + ". " + columns(READ_LINE, 16, VALUE_END) + base::blanks(5) +
                symop_text());
    cif_bond_row();
}

void ReportReader::cif_bond_row() {
    if (!KEYWORD_ACTA) return;
    if (!bond_loop_written) cif_block("DIST");
    bond_loop_written = true;
    WRITE_DIST_CIF(base::pad(READ_LINE, LINE_LENGTH), nullptr, SITE_LABELS);
}

// With CIF output, the neighbour of the current line, the next of its block's list (whatever
// the filters make of the line: the angle block lists the pairs of all neighbours).
void ReportReader::record_neighbour(int block) {
    if (!KEYWORD_ACTA || block < 1) return;
    if (NEIGHBOURS.size() < static_cast<std::size_t>(block)) NEIGHBOURS.resize(static_cast<std::size_t>(block));
    // (The reading of the line must not change the status that the caller reads next.)
    const int status = IER;
    Neighbour n;
    n.code = DIST_SITE_CODE(base::pad(READ_LINE, LINE_LENGTH));
    // The neighbour's number is the second of the three before the labels (a list of 1000
    // atoms or more sets them one column apart).
    int origin = 0;
    if (base::read_free(columns(READ_LINE, 1, 15), origin, n.atom) != 0) n.atom = 0;
    n.placed = base::read_free(columns(READ_LINE, VALUE_END + 1, VALUE_END + 24), n.x[0], n.x[1], n.x[2]) == 0;
    NEIGHBOURS[static_cast<std::size_t>(block - 1)].push_back(std::move(n));
    IER = status;
}

// The angle block of atom block begins: its triangles are the pairs of that block's list.
void ReportReader::start_angle_block(int block) {
    flush_angle_row();
    const bool known = block >= 1 && static_cast<std::size_t>(block) <= NEIGHBOURS.size();
    PAIRS.start(known ? &NEIGHBOURS[static_cast<std::size_t>(block - 1)] : nullptr);
    ANGLE_ATOM = block;
    TRIANGLE_LINE = 0;
}

// Follows the triangles of an angle block: a header begins the next pair, the angle lines are
// counted, and the coordinate line that ends the triangle places its pair.
void ReportReader::note_angle_line(std::string_view line) {
    if (!KEYWORD_ACTA) return;
    if (contains(line, "Atm-1   Atm-2   Atm-3")) {
        flush_angle_row();
        PAIRS.next_triangle();
        TRIANGLE_LINE = 0;
        return;
    }
    const std::string adjusted = base::adjustl(line);
    if (!base::starts_with(adjusted, "(")) return;
    if (base::char_at(adjusted, 10) != ':') {
        ++TRIANGLE_LINE;
    } else if (!PENDING_ANGLE_ROW.empty()) {
        PAIRS.place(line);
        flush_angle_row();
    }
}

// The waiting angle row, with the site codes of the two neighbours of its triangle ("?" when
// its coordinate line did not come).
void ReportReader::flush_angle_row() {
    if (PENDING_ANGLE_ROW.empty()) return;
    WRITE_ANG_CIF(PENDING_ANGLE_ROW, PAIRS.code_1(), PAIRS.code_3(), {PAIRS.atom_1(), ANGLE_ATOM, PAIRS.atom_3()},
                  SITE_LABELS);
    PENDING_ANGLE_ROW.clear();
}

// ---- Block statistics ----------------------------------------------------------------------

// The mean and RMS lines share one layout: with usable uncertainty digits of the mean the
// value has IP decimals (the digits follow on the mean line only), otherwise the decimals of
// the report's distance texts.
void ReportReader::mean_line(std::string_view lead, std::string_view label, float value, bool with_digits,
                             bool digits_shown) {
    std::string text = std::string(lead) + std::string(label) + base::fmt_F(value, 9, with_digits ? S.IP : N_D);
    if (with_digits && digits_shown) text += "(" + base::trim(S.ESD_DIGITS) + ")";
    put_message(text + " A");
}

// True when the uncertainty of a mean shows as digits in the IP decimals.
bool has_digits(float esd, const Statistics& S) { return base::nint(esd * power_of_ten(S.IP)) != 0; }

// The decimals of a mean and its uncertainty digits.
void decimals_of_mean(float mean, float esd, Statistics& S) {
    if (esd > 1e-6f) {
        S.IP = std::abs(base::nint(std::log10(esd))) + 1;
        S.ESD_DIGITS = base::adjustl(base::fmt_I(base::nint(esd * power_of_ten(S.IP)), 8));
    } else {
        S.IP = std::abs(base::nint(std::log10(mean))) + 1;
    }
}

void ReportReader::block_statistics() {
    if (NL < 2 || NS != 0 || CONN_SELF || CONN_ONLY_X) return;
    float sum = 0.0f, sum_esd = 0.0f;
    for (int i = 0; i < NL; ++i) {
        sum += T.DIST[i];
        sum_esd += T.DIST_ESD_R[i] * T.DIST_ESD_R[i];
    }
    const float n = static_cast<float>(NL);
    const float DIST_MOY = sum / n;
    const float DIST_MOY_ESD_R = std::sqrt(sum_esd / n);
    decimals_of_mean(DIST_MOY, DIST_MOY_ESD_R, S);
    float DISTORSION = 0.0f, sum_sq = 0.0f;
    for (int i = 0; i < NL; ++i) {
        const float r = (T.DIST[i] - DIST_MOY) / DIST_MOY;
        DISTORSION += r * r;
        sum_sq += T.DIST[i] * T.DIST[i];
    }
    DISTORSION /= n;
    const float RMS = std::sqrt(sum_sq / n);

    blank();
    const bool digits = has_digits(DIST_MOY_ESD_R, S);
    mean_line("   ", " Mean distance         = ", DIST_MOY, digits, true);
    float d_min = 0.0f, d_max = 0.0f;
    GET_MIN_MAX(std::span<const float>(T.DIST.data(), static_cast<std::size_t>(NL)),
                std::span<const float>(T.DIST_ESD_R.data(), static_cast<std::size_t>(NL)), NL, d_min, d_max,
                S.DIST_MIN_STRING, S.DIST_MAX_STRING);
    put_message("    Min. distance         = " + base::trim(S.DIST_MIN_STRING) + " A");
    put_message("    Max. distance         = " + base::trim(S.DIST_MAX_STRING) + " A");
    put_message("    Number of ligands     = " + base::fmt_I(NL, 4));
    const char* label = nullptr;
    if (NL == 6) label = "*Octaedron distortion  = ";
    else if (NL == 5) label = "*Square-based pyramidal distortion = ";
    else if (NL == 4) label = "*Tetraedron distortion = ";
    else if (NL >= 7) label = "*Polyedron distortion  = ";
    if (label != nullptr) put_message(std::string("   ") + label + base::fmt_ES(DISTORSION, 10, 1));
    else blank();
    mean_line("   ", " RMS                   = ", RMS, digits, false);
    blank();
    IO_MODULE::WRITE_INFO(" * distortion = Sum[(di - <d>)/<d>]**2 / nl");
    blank();
}

// ---- Angle blocks ----------------------------------------------------------------------------

// A line that does not open a distance block, on the block road with ANG: when it is the
// title of an angle block of a listed atom, the block is shown. False when the report ended.
bool ReportReader::angle_block() {
    int NA = 0;
    if (!contains(READ_LINE, "Angles around atom")) return true;
    CURRENT_ATOM = word_after_colon(READ_LINE);
    if (!block_listed) return true;

    blank();
    put(READ_LINE);
    if (!read()) return false;
    put(READ_LINE);
    if (CONN_CONDENSED) blank();
    start_angle_block(N_OUT);
    // Every line read from here on is followed by the triangle count.
    const auto read_line = [&] {
        if (!read()) return false;
        note_angle_line(READ_LINE);
        return true;
    };
    bool EXCLUDED_LINE = false;
    N_ANGLE_M = 0;
    if (ANGLE_M.size() < static_cast<std::size_t>(NB_DIST_MAX)) ANGLE_M.assign(NB_DIST_MAX, 0.0f);
    // Collects one angle at the central atom; beyond the capacity the angle is not kept.
    const auto collect = [&](std::string_view line) {
        if (N_ANGLE_M >= NB_DIST_MAX) return false;
        float angle = 0.0f;
        GET_ANGLE(line, angle);
        ANGLE_M[static_cast<std::size_t>(N_ANGLE_M++)] = angle;
        return true;
    };
    const auto excluded = [&](std::initializer_list<int> starts) {
        EXCLUDED_LINE = false;
        for (int from : starts) TEST_EXCLUDED_LINE(columns(READ_LINE, from, from + 5), EXCLUDED_LINE);
        return EXCLUDED_LINE;
    };
    int N_A = 0;
    bool more = true;
    while ((more = read_line())) {
        std::string adjusted = base::adjustl(READ_LINE);
        if (CONN_CONDENSED) {
            if (base::is_blank(READ_LINE)) continue;
            if (base::starts_with(adjusted, "Atm")) {
                N_A = 0;
                continue;
            }
            if (CONN_NO_X && excluded({6, 15, 24, 11})) continue;
            if (base::char_at(adjusted, 10) == ':') continue;
            if (base::starts_with(adjusted, "(")) {
                if (++N_A != 1) continue;
                collect(READ_LINE);
                ++NA;
                put(base::blanks(5) + base::fmt_I(NA, 3) + ". " + adjusted);
                cif_angle_row(READ_LINE);
                continue;
            }
        }
        if (begins_with_dashes(READ_LINE)) break;
        if (contains(READ_LINE, "d12 =")) {
            DIST_AB = -1.0f;
            GET_DISTANCE(READ_LINE, DIST_AB);
            if (IER != 0 || DIST_AB < CONN_DIST_MIN) continue;
        }
        if (CONN_SELF) {
            if (contains(READ_LINE, "Atm-1   Atm-2   Atm-3")) {
                put(READ_LINE);
            } else if (columns(READ_LINE, 6, 10) == columns(READ_LINE, 15, 19) &&
                       columns(READ_LINE, 6, 10) == columns(READ_LINE, 24, 28)) {
                put(READ_LINE);
                cif_angle_row(READ_LINE);
            }
            continue;
        }
        if (contains(READ_LINE, "Atm-1   Atm-2   Atm-3")) {
            const std::string ANGLE_HEADER_LINE = READ_LINE;
            if (!(more = read_line())) break;
            adjusted = base::adjustl(READ_LINE);
            if (CONN_NO_X && excluded({6, 15, 24})) {
                for (int k = 0; k < 3 && (more = read_line()); ++k) {
                }
                if (!more) break;
            } else if (CONN_NO_X) {
                collect(READ_LINE);
                put(ANGLE_HEADER_LINE);
                put(READ_LINE);
            } else {
                collect(READ_LINE);
                put(READ_LINE);
            }
            cif_angle_row(READ_LINE);
            continue;
        }
        if (base::char_at(adjusted, 10) == ':') continue;
        if (!CONN_CONDENSED) put(READ_LINE);
        cif_angle_row(READ_LINE);
    }
    flush_angle_row();
    if (CONN_CONDENSED) blank();
    largest_angles();
    return more;
}

// A CIF angle row for an angle centred on the block's atom: the first angle line of its
// triangle. (The two others are centred on the neighbours, which may carry the atom's label.)
void ReportReader::cif_angle_row(std::string_view line) {
    if (!KEYWORD_ACTA || TRIANGLE_LINE != 1) return;
    if (!ANGLE_LOOP_WRITTEN) cif_block("ANG");
    ANGLE_LOOP_WRITTEN = true;
    PENDING_ANGLE_ROW = line;
}

// The two largest angles at the central atom and the tau index of a four- or five-fold
// coordination.
void ReportReader::largest_angles() {
    if ((NL != 4 && NL != 5) || N_ANGLE_M == 0) return;
    const auto largest = [&](int& at) {
        float best = ANGLE_M[0];
        at = 0;
        for (int i = 1; i < N_ANGLE_M; ++i)
            if (ANGLE_M[static_cast<std::size_t>(i)] > best) best = ANGLE_M[static_cast<std::size_t>(i)], at = i;
        return best;
    };
    int at = 0;
    const float ANGLE_MAX_1 = largest(at);
    ANGLE_M[static_cast<std::size_t>(at)] = -1.0f;
    const float ANGLE_MAX_2 = largest(at);
    put_message("   Angle max #1: " + base::fmt_F(ANGLE_MAX_1, 8, 3) + " deg.");
    put_message("   Angle max #2: " + base::fmt_F(ANGLE_MAX_2, 8, 3) + " deg.");
    const std::string tau4_reference = "   [ref: Dalton Trans., 2007, 955-964; https://doi.org/10.1039/b617136b]";
    if (NL == 5) {
        const float tau = (ANGLE_MAX_1 - ANGLE_MAX_2) / 60.0f;
        put_message("   Tau 5 index (degree of trigonality)  : " + base::fmt_F(tau, 8, 2));
        blank();
        IO_MODULE::WRITE_INFO("   [ref: J. Chem. Soc., Dalton Trans., 1984, 1349-1356]");
        IO_MODULE::WRITE_INFO(tau4_reference);
        IO_MODULE::WRITE_INFO("   [tau 5 = (angle_max_1 - angle_max_2)/60.]");
    } else {
        const float tau = (360.0f - (ANGLE_MAX_1 + ANGLE_MAX_2)) / 141.0f;
        put_message("   Tau 4 index : " + base::fmt_F(tau, 8, 3));
        blank();
        IO_MODULE::WRITE_INFO(tau4_reference);
        IO_MODULE::WRITE_INFO("   [tau 4 = (360. - (angle_max_1 + angle_max_2))/141.]");
        IO_MODULE::WRITE_INFO("   [tau 4 = 0 : planar geometry]");
        IO_MODULE::WRITE_INFO("   [tau 4 = 1 : ideal tetraedron]");
    }
    blank();
}

// ---- Summary of the kept distances -----------------------------------------------------------

Road ReportReader::summary() {
    if (NLX == 0) {
        IO_MODULE::WRITE_INFO("  >> No interatomic distance has been founded in the current distance range.");
        IO_MODULE::WRITE_INFO("     Please check min. and max. for distances calculation.");
        blank();
        return Road::end_action;
    }
    float sum = 0.0f, sum_esd = 0.0f;
    for (int i = 0; i < NLX; ++i) {
        sum += T.DIST_XX[i];
        sum_esd += T.DIST_XX_ESD_R[i] * T.DIST_XX_ESD_R[i];
    }
    const float n = static_cast<float>(NLX);
    const float DIST_MOY = sum / n;
    const float DIST_MOY_ESD_R = std::sqrt(sum_esd / n);
    decimals_of_mean(DIST_MOY, DIST_MOY_ESD_R, S);

    // A two-letter species is written as chemists do (FE becomes Fe), in the request too.
    for (std::string* text : {&CONN_SPECIES_X, &CONN_LIGAND_L}) {
        const std::string t = base::trim(*text);
        if (t.size() == 2) *text = std::string(1, t[0]) + base::lower(t[1]);
    }

    // The same pair seen from its other atom, with the same distance text, is listed once.
    std::vector<bool> D_OUT(static_cast<std::size_t>(NLX), true);
    for (int i = 0; i < NLX; ++i)
        for (int j = i + 1; j < NLX; ++j)
            if (D_OUT[j] && T.A1S[j] == T.A2S[i] && T.A2S[j] == T.A1S[i] && T.DIST_A1A2[j] == T.DIST_A1A2[i]) {
                D_OUT[j] = false;
                break;
            }
    int NDI = 0;
    for (int i = 0; i < NLX; ++i) NDI += D_OUT[i] ? 1 : 0;
    int NLX_OUT = NDI;

    const std::string species = base::trim(CONN_SPECIES_X), ligand = base::trim(CONN_LIGAND_L);
    std::string title;
    if (CONN_ONLY_X) {
        title = " Summary of interatomic " + species + "-" + species + " distances : ";
    } else if (CONN_ALL_X && CONN_WITH_LIGAND) {
        title = " Summary of interatomic " + species + "-" + ligand + " distances : ";
    } else if (CONN_ALL_X) {
        title = " Summary of interatomic " + species + "-X distances : ";
    } else {
        title = " Summary of interatomic " + species + "-" + ligand + " distances : ";
        if (species == ligand) NLX_OUT = static_cast<int>(0.5f * n);
    }
    put_message("   " + title);
    IO_MODULE::WRITE_INFO("    --------------------------------------");
    blank();
    put_message("     Number of different distances values:   " + base::fmt_I(NLX_OUT, 3));
    blank();

    if (NLX_OUT < 2) {
        if (NLX_OUT == 1) {
            put_message(base::blanks(5) + base::fmt_I(1, 3) + base::blanks(4) + base::trim(T.A1S[0]) + " - " +
                        base::trim(T.A2S[0]) + " = " + base::trim(T.DIST_A1A2[0]) + " A");
            blank();
        }
        return Road::go_on;
    }
    int I_OUT = 0;
    for (int i = 0; i < NLX; ++i) {
        if (!D_OUT[i]) continue;
        ++I_OUT;
        put_message("   " + base::fmt_I(I_OUT, 3) + ": " + base::blanks(4) + base::pad(T.A1S[i], 4).substr(0, 4) +
                    " - " + base::pad(T.A2S[i], 4).substr(0, 4) + " = " + base::trim(T.DIST_A1A2[i]) + " A");
    }
    blank();
    mean_line("     ", " Mean distance   = ", DIST_MOY, has_digits(DIST_MOY_ESD_R, S), true);

    float d_min = 0.0f, d_max = 0.0f;
    GET_MIN_MAX(std::span<const float>(T.DIST_XX.data(), static_cast<std::size_t>(NLX)),
                std::span<const float>(T.DIST_XX_ESD_R.data(), static_cast<std::size_t>(NLX)), NLX, d_min, d_max,
                S.DIST_MIN_STRING, S.DIST_MAX_STRING);
    int IP_MIN = 0, IP_MAX = 0;
    for (int i = 1; i < NLX; ++i) {
        if (T.DIST_XX[i] < T.DIST_XX[IP_MIN]) IP_MIN = i;
        if (T.DIST_XX[i] > T.DIST_XX[IP_MAX]) IP_MAX = i;
    }
    for (int at : {IP_MIN, IP_MAX}) {
        std::string& pair = T.DIST_XX_STR[static_cast<std::size_t>(at)];
        pair = base::adjustl(STRINGS_MODULE::REMOVE_STRING(STRINGS_MODULE::REMOVE_STRING(pair, "("), ")"));
    }
    put_message("      Min. distance   = " + base::trim(S.DIST_MIN_STRING) + " A (" +
                base::trim(T.DIST_XX_STR[static_cast<std::size_t>(IP_MIN)]) + ")");
    put_message("      Max. distance   = " + base::trim(S.DIST_MAX_STRING) + " A (" +
                base::trim(T.DIST_XX_STR[static_cast<std::size_t>(IP_MAX)]) + ")");
    return Road::go_on;
}

}  // namespace

namespace CONN_DETAIL {

Road read_distance_blocks() {
    ReportReader reader;
    return reader.run();
}

}  // namespace CONN_DETAIL
