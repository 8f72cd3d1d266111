#include "src/create_CFL.h"

#include <algorithm>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/Runner.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/atome_mod/atom_names.h"
#include "src/calculs.h"
#include "src/create_CIF/export_names.h"
#include "src/kept_model.h"
#include "src/macros.h"
#include "src/mirvante_symm.h"
#include "src/read_INS/services.h"
#include "src/space_group.h"
#include "src/write_mod.h"
#include "src/write_mod/atoms.h"
#include "src/write_debug.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using namespace CREATE_CFL_MODULE;
using MIRVANTE_MODULE::MY_INS_VIEWER;

constexpr std::string_view kShelxTakes = "names SHELX takes";
constexpr float kBFactor = 78.95684f;  // 8 pi^2: B = 8 pi^2 U

void framed(const std::string& text) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(text);
    IO_MODULE::WRITE_INFO("");
}

// The lines of one file, gathered in one buffer and shown as they come when asked.
class FileText {
public:
    explicit FileText(bool echo) : echo_(echo) {}
    // Adds the line without its trailing blanks; shown too unless quiet.
    void card(std::string_view line, bool quiet = false) {
        const std::string_view t = base::trim_view(line);
        if (!text_.empty()) text_ += '\n';
        text_ += t;
        if (echo_ && !quiet) IO_MODULE::WRITE_INFO(t);
    }
    void show(std::string_view line) const {
        if (echo_) IO_MODULE::WRITE_INFO(line);
    }
    std::string& buffer() { return text_; }
    bool echo() const { return echo_; }

private:
    bool echo_;
    std::string text_;
};

// A blank and the field.
void add_field(std::string& line, std::string_view field) {
    line += ' ';
    line += field;
}

std::string text_A(std::string_view s, std::size_t w) { return base::pad(base::cut(s, w), w); }


// The one-sided test of the writers: every wavelength below 0.72073 gets the SHEL card.
bool wants_shel() { return WAVELENGTH - 0.71073f < 0.01f; }

bool is_h_type(std::string_view type) { return base::trim_view(type) == "H"; }

// ---- Cards shared by both instruction-file writers ----------------------------------------

bool refused(bool need_atoms) {
    if (NOTHING_TO_WRITE("CREATE_INS", {.group = true, .atoms = need_atoms})) return true;
    if (NB_ATOMS_TYPE <= SHELX_MODULE::MAX_SFAC) return false;
    // The SFAC number of an atom line has two columns.
    IO_MODULE::REFUSE_FRAMED("  More than 99 atom types : CREATE_INS can not be performed !");
    return true;
}

std::string ins_name(std::string_view file_in, std::string_view kind) {
    const std::string_view trimmed = base::trim_view(file_in);
    if (trimmed.size() >= 12 && trimmed.substr(0, 12) == "mirvante.ins") return "mirvante.ins";
    return output_name_from_input(file_in, kind, ".INS");
}

void title_card(FileText& out) { out.card(SHELX_TITLE_CARD("TITL ", MAIN_TITLE)); }

void cell_cards(FileText& out) {
    std::string cell = "CELL " + base::fmt_F(INS_WAVELENGTH(), 8, 5);
    append_cell_fields(cell, UNIT_CELL.PARAM);
    out.card(cell);
    if (!KEYWORD_ZUNIT) return;
    std::string zerr = "ZERR " + base::fmt_F(Z_UNIT, 8, 2);
    append_cell_fields(zerr, UNIT_CELL.PARAM_ESD);
    out.card(zerr);
}

// The keyword file's count of a species: F6.1.
std::string keyword_unit_count(float n) { return base::fmt_F_whole(n, 6, 1, base::NumberLayout::free); }

// Species and their numbers in the cell, in card order.
struct Species {
    std::vector<std::string> type;
    std::vector<float> number;
};

// The cell content as the model holds it.
Species model_species() {
    Species s;
    for (int j = 1; j <= NB_ATOMS_TYPE; ++j) {
        s.type.push_back(base::trim(SFAC.TYPE(j)));
        s.number.push_back(SFAC.NUMBER(j));
    }
    return s;
}

// The SFAC and UNIT cards of every species of the keyword file: the instruction file's SFAC
// card, and the UNIT card in the keyword file's form.
void species_cards(FileText& out, const Species& species) {
    out.card(SFAC_CARD(species.type));
    std::string unit = "UNIT ";
    for (const float n : species.number) add_field(unit, keyword_unit_count(n));
    out.card(unit);
}

// The SFAC number of an atom line has two columns.
bool too_many_species(const InsSpecies& species) {
    if (species.type.size() <= static_cast<std::size_t>(SHELX_MODULE::MAX_SFAC)) return false;
    IO_MODULE::REFUSE_FRAMED("  More than 99 atom types : CREATE_INS can not be performed !");
    return true;
}

void content_cards(FileText& out, const InsSpecies& species) {
    for (const std::string& card : INS_CONTENT_CARDS(species)) out.card(card);
}

void starting_set(FileText& out, std::string_view rem_more) {
    out.card("ACTA");
    out.card("BOND $H");
    if (wants_shel()) out.card("SHEL 20. 0.77");
    out.card("WPDB -2");
    out.card(rem_more);
}

int sfac_order(int i) {
    int order = 0;
    GET_ATOM_ORDER(base::trim_view(ATOM_TYP(i)), order);
    return order;
}

// ---- The supercell's own file ---------------------------------------------------------------

// The supercell store as the atoms of the P 1 model being written, isotropic, each with the
// occupancy of its site; the content counts the supercell's atoms by species.
void take_supercell() {
    const int n = std::min({NB_ATOMS_SUPERCELL, MAX_SUPERCELL_ATOMS, static_cast<int>(AT_LABEL.size()),
                            static_cast<int>(AT_TYP.size()), static_cast<int>(AT_COORD.size()),
                            static_cast<int>(AT_BISO.size()), static_cast<int>(AT_UEQ.size()),
                            static_cast<int>(AT_OCC.size())});
    NB_ATOM = std::max(n, 0);
    for (int j = 1; j <= NB_ATOMS_TYPE; ++j) SFAC.NUMBER(j) = 0.0f;
    for (int i = 1; i <= NB_ATOM; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        ATOM_LABEL(i) = AT_LABEL[k];
        ATOM_TYP(i) = base::cut(AT_TYP[k], 8);
        ATOM_COORD(i) = AT_COORD[k];
        ATOM_OCC(i) = AT_OCC[k];
        ATOM_OCC_PERC(i) = AT_OCC[k];
        ATOM_BISO(i) = AT_BISO[k];
        ATOM_UEQ(i) = AT_UEQ[k];
        ATOM_UISO(i) = AT_UEQ[k];
        ATOM_ADP_TYPE(i) = "isotr";
        const int order = sfac_order(i);
        if (order >= 1 && order <= NB_ATOMS_TYPE) SFAC.NUMBER(order) += AT_OCC[k];
    }
}

// ---- Kept cards of a SHELX file read earlier ------------------------------------------------

void kept_cards(FileText& out, int kept) {
    using namespace SHELX_MODULE;
    if (!INS_HAS_LS) {
        out.card("ACTA");
        out.card("BOND $H");
        if (wants_shel()) out.card("SHEL 20. 0.77");
        out.card("WPDB -2");
        out.card("REM MORE -1   ! output correlation matrix");
        out.card("L.S. 4");
    } else if (!INS_HAS_ACTA) {
        out.card("ACTA");
    }
    if (CREATE_INS_FLACK) {
        out.card("TWIN", true);
        out.card("BASF 0.02", true);
    }
    if (CREATE_INS_ANIS && !CREATE_FILE_ISO) out.card("ANIS", true);
    // Card by card: each stored card goes out with its continuation lines, or rewritten whole.
    const StructureFile_Tools::Lines stored = STORED_SHELX_LINES();
    for (int i = 1; i <= kept; ++i) {
        int end = i;
        const std::vector<std::string> card = StructureFile_Tools::Shx_Card_Lines(stored, i, &end);
        const std::string_view line = card.front();
        const std::string key = base::cut(line, 4);
        const auto rest = [&] {
            for (std::size_t k = 1; k < card.size(); ++k) out.card(card[k]);
        };
        i = end;
        if (key == "ANIS") {
            if (CREATE_INS_ANIS || CREATE_FILE_ISO) continue;
            out.card(line);
            rest();
        } else if (key == "REM ") {
            continue;
        } else if (key == "LIST") {
            if (INS_HAS_LIST6) {
                out.card("LIST 4");
            } else {
                out.card(line);
                rest();
            }
        } else if (key == "EADP" && CREATE_INS_SIMU) {
            // Every "EADP " with its blank, so that one blank stays after the new card name. The
            // card is changed in the file only: the stored line stays the file's own, for the
            // next instruction file written without SIMU.
            std::string changed;
            for (std::size_t p = 0; p < line.size();) {
                if (line.compare(p, 5, "EADP ") == 0) {
                    changed += "SIMU 0.003 ";
                    p += 5;
                } else {
                    changed += line[p++];
                }
            }
            out.card(base::cut(changed, std::max<std::size_t>(line.size(), 80)));
            rest();
        } else {
            out.card(line);
            rest();
        }
        if (key == "PLAN" && !INS_HAS_FVAR) {
            if (base::starts_with(STORED_SHELX_LINE(i + 1), "FVAR")) {
                for (const std::string& l : StructureFile_Tools::Shx_Card_Lines(stored, i + 1)) out.card(l);
            } else {
                out.card("FVAR 0.1");
            }
            if (!CREATE_INS_SIMU) break;
        }
    }
    // The FVAR cards among the atoms (the atoms themselves are written from the model): their
    // values follow the head's, as SHELX joins every FVAR card into one list.
    int head_end = kept;
    StructureFile_Tools::Shx_Card_Lines(stored, kept, &head_end);
    for (int i = head_end + 1; i <= static_cast<int>(stored.size()); ++i) {
        int end = i;
        const std::vector<std::string> card = StructureFile_Tools::Shx_Card_Lines(stored, i, &end);
        i = end;
        const std::string key = base::cut(card.front(), 4);
        if (key == "HKLF" || base::starts_with(key, "END")) break;
        if (key == "FVAR")
            for (const std::string& l : card) out.card(l);
    }
}

// The SHELX file the line store holds, as its name was given.
std::string read_file_name() {
    const std::string name = base::trim(FILENAME_IN.INS);
    return name.empty() ? std::string("the SHELX file read") : base::file_part(name);
}

void start_viewer() {
    if (!CREATE_INS_VIEW) return;
    if (!MY_INS_VIEWER.EXIST) {
        framed("   > INSviewer not defined in the mirvante.ini setting file !");
        return;
    }
    // The file name is one argument: no shell ever sees it.
    std::vector<std::string> argv = base::split_words(base::trim(MY_INS_VIEWER.COMMAND));
    if (argv.empty()) return;
    argv.push_back(base::trim(INS_FILE_NAME));
    base::run_program(argv);
}

// ---- Keyword file ----------------------------------------------------------------------------

std::string cfl_name(std::string_view file_in, std::string_view kind) {
    // Only a name given on CREATE_CFL's own line: a FILE= name of another keyword names that
    // keyword's file.
    const std::string given = std::exchange(EXPORT_NAMES::CFL, std::string());
    if (!given.empty()) return base::to_lower(given).find(".cfl") != std::string::npos ? given : given + ".CFL";
    if (base::file_part(base::trim(file_in)).find('.') == std::string::npos) return "mirvante_.CFL";
    return output_name_from_input(file_in, kind, ".CFL");
}

// The displacement column of an ATOM line in the unit the command files are read in.
float adp_column(bool from_biso, int n) {
    if (from_biso) return ATOM_ADP_MODE == 0 ? ATOM_BISO(n) : ATOM_BISO(n) / kBFactor;
    return ATOM_ADP_MODE == 0 ? ATOM_UEQ(n) * kBFactor : ATOM_UEQ(n);
}

}  // namespace

namespace CREATE_CFL_MODULE {

std::string output_name_from_input(std::string_view file_in, std::string_view kind, std::string_view extension) {
    return base::output_name(file_in, base::NameCut::first_dot, "_" + base::trim(kind) + std::string(extension));
}

void append_cell_fields(std::string& line, const std::array<float, 6>& p) {
    for (std::size_t i = 0; i < p.size(); ++i)
        add_field(line, base::fmt_F_whole(p[i], 8, i < 3 ? 4 : 3, base::NumberLayout::free));
}

float written_occupancy(int i) { return WRITING_SUPERCELL ? ATOM_OCC(i) : site_occupation_factor(i); }

int cell_shift(float x) {
    if (!std::isfinite(x)) return 0;
    if (x < 0.0f) return static_cast<int>(std::min(std::ceil(-static_cast<double>(x)), 2.0e9));
    if (x > 1.0f) return -static_cast<int>(std::min(std::ceil(static_cast<double>(x)) - 1.0, 2.0e9));
    return 0;
}

}  // namespace CREATE_CFL_MODULE

void CREATE_INS_FILE(std::string_view file_name, std::string_view extension) {
    using namespace SHELX_MODULE;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "create_INS_file");
    if (refused(false)) return;
    const bool supercell = WRITING_SUPERCELL;
    const std::string name = supercell ? std::string(file_name) : ins_name(file_name, extension);
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(name)) return;
    INS_FILE_NAME = name;
    // The cards kept from a SHELX file name the model's atoms, none of the supercell's.
    const int kept = supercell ? 0 : SHELX_FVAR_INDEX;
    FileText out(CREATE_FILE_OUT);

    title_card(out);
    if (kept > 1) {
        for (int i = 1; i <= 4; ++i) {
            const std::string_view line = STORED_SHELX_LINE(i);
            if (!base::starts_with(line, "REM ")) continue;
            out.card(line);
            out.show(".........");
        }
    }
    // The cards of the SHELX file read that the file written leaves out, said in it and below.
    const std::string not_carried = supercell ? std::string() : SHELX_CARDS_NOT_CARRIED(kept);
    if (!not_carried.empty())
        for (const std::string& rem : SHELX_REMARK_CARDS("Not carried: " + not_carried)) out.card(rem);
    cell_cards(out);

    // A supercell is written in P1. The lattice card is the group's, or without a group the
    // one the SHELX file read gave; the model keeps its own.
    std::vector<std::string> symm;
    int latt = SHELX_NLATT;
    if (supercell) {
        take_supercell();
        latt = -1;
    } else {
        ShelxSymmetryCards cards = shelx_symmetry_cards(SPG);
        if (KEYWORD_SPGR) latt = cards.latt;
        symm = std::move(cards.symm);
    }
    out.card("LATT " + base::fmt_I(latt, 6));
    for (const std::string& s : symm) out.card("SYMM " + s);
    const InsSpecies species = INS_SPECIES(WRITING_SUPERCELL);
    if (too_many_species(species)) return;
    content_cards(out, species);

    if (kept < 2) {
        starting_set(out, "REM   MORE   -1   ! output correlation matrix");
        out.card("L.S. 4");
        out.card("WGHT 0.2");
        out.card("FVAR 0.1");
    } else {
        kept_cards(out, kept);
    }

    // A threshold the settings leave unset is 0.1 for this file; the settings keep their own.
    const float u_threshold = U_THRESHOLD < 0.0f ? 0.1f : U_THRESHOLD;
    // The atoms that get a line, so that their names are known before the first is written.
    std::vector<int> written;
    for (int i = 1; i <= NB_ATOM; ++i) {
        if (CREATE_FILE_NO_H && is_h_type(ATOM_TYP(i))) continue;
        if (CREATE_INS_PURGE && (ATOM_UEQ(i) < 0.0f || ATOM_UEQ(i) > u_threshold)) continue;
        const std::string adp = base::trim(ATOM_ADP_TYPE(i));
        if (adp == "isotr" || adp == "aniso" || CREATE_FILE_ISO) written.push_back(i);
    }
    // The supercell's labels carry "_" and the running number, which SHELX would read as a
    // residue: its atoms take element names.
    const ATOM_NAMES::UniqueNames names =
        ATOM_NAMES::unique(written, supercell ? ATOM_NAMES::kShelxSupercellNames : ATOM_NAMES::kShelxNames);
    int n_spurious = 0;
    std::string line;
    for (int i = 1; i <= NB_ATOM; ++i) {
        const int order = species.order[static_cast<std::size_t>(i - 1)];
        SFAC_NUMBER = order;
        if (CREATE_FILE_NO_H && is_h_type(ATOM_TYP(i))) continue;
        if (CREATE_INS_PURGE) {
            const std::string label = "     " + text_A(base::trim(ATOM_LABEL(i)), 6);
            if (ATOM_UEQ(i) < 0.0f) {
                IO_MODULE::WRITE_INFO(label + " atom has been removed due to Ueq < 0. !");
                ++n_spurious;
                continue;
            }
            if (ATOM_UEQ(i) > u_threshold) {
                IO_MODULE::WRITE_INFO(label + " atom has been removed due to Ueq > " + base::fmt_F(u_threshold, 6, 2) +
                                      " !");
                ++n_spurious;
                continue;
            }
        }
        const std::string adp = base::trim(ATOM_ADP_TYPE(i));
        const bool iso = adp == "isotr" || CREATE_FILE_ISO;
        if (!iso && adp != "aniso") continue;
        line.clear();
        if (iso) {
            INS_ISO_ATOM_CARD(line, text_A(names.name[static_cast<std::size_t>(i)], 4), order, ATOM_COORD(i),
                              written_occupancy(i), INS_WRITTEN_U(i));
            out.card(line);
        } else {
            const std::array<float, 6>& u = ATOM_ADP_ANISO(i);
            INS_ATOM_SITE(line, text_A(names.name[static_cast<std::size_t>(i)], 4), order, ATOM_COORD(i),
                          written_occupancy(i));
            base::append_F(line, u[0], 11, 5);
            base::append_F(line, u[1], 11, 5);
            line += " =";
            out.card(line);
            line = "     ";
            for (const int k : {2, 5, 4, 3}) base::append_F(line, u[static_cast<std::size_t>(k)], 11, 5);
            out.card(line);
        }
    }

    if (SHELX_HKLF4)
        out.card("HKLF  4  2.0   1 0 0   0 1 0   0 0 1");
    else if (SHELX_HKLF5)
        out.card("HKLF  5  2.0   1 0 0   0 1 0   0 0 1");
    out.card("END");
    out.show(".........");

    if (!write_whole_file(name, out.buffer())) return;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("    >> " + name + " file has been created.");
    if (CREATE_FILE_NO_H) IO_MODULE::WRITE_INFO("        . H atoms have been excluded");
    if (CREATE_INS_PURGE)
        IO_MODULE::WRITE_INFO(n_spurious > 0 ? "        ." + base::fmt_I(n_spurious, 4) + " spurious atoms has been purged."
                                             : std::string("        . no spurious atoms !"));
    if (CREATE_FILE_ISO) IO_MODULE::WRITE_INFO("        . ADP's has been forced to ISO");
    if (CREATE_INS_ANIS) IO_MODULE::WRITE_INFO("        . ADP's has been forced to ANISO");
    if (CREATE_INS_SIMU) IO_MODULE::WRITE_INFO("        . EADP keywords has been changed to 'SIMU 0.003' keywords");
    if (!not_carried.empty()) IO_MODULE::WRITE_INFO("        . not carried from " + read_file_name() + ": " + not_carried);
    ATOM_NAMES::say_renamed(names, kShelxTakes);
    IO_MODULE::WRITE_INFO("");
    if (!supercell) start_viewer();
}

void CREATE_INS_FILE_P1(std::string_view file_name, std::string_view extension) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "create_INS_file");
    if (refused(true)) return;
    // The atoms of the cell are the images of the operators: without any, the file would hold
    // none of the model's atoms.
    if (std::min(NB_SYMM_OP, SYMM_OP_ROT.size()) <= 0) {
        IO_MODULE::REFUSE_FRAMED("  Symmetry operators are missing : CREATE_INS can not be performed !");
        return;
    }
    const std::string name = ins_name(file_name, extension);
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(name)) return;
    INS_FILE_NAME = name;
    FileText out(CREATE_FILE_OUT);
    title_card(out);
    cell_cards(out);
    out.card("LATT -1");
    const InsSpecies species = INS_SPECIES(WRITING_SUPERCELL);
    if (too_many_species(species)) return;
    content_cards(out, species);
    starting_set(out, "REM   MORE   -1   ! output correlation matrix");
    out.card("L.S. 4");
    out.card("WGHT 0.2");
    out.card("FVAR 0.1");

    // Which atoms are written, with their SFAC numbers and labels, once for all residues.
    std::vector<int> counted;
    std::vector<std::string> labels;
    counted.reserve(static_cast<std::size_t>(NB_ATOM));
    for (int i = 1; i <= NB_ATOM; ++i)
        if (!(CREATE_FILE_NO_H && is_h_type(ATOM_TYP(i)))) counted.push_back(i);
    const ATOM_NAMES::UniqueNames names = ATOM_NAMES::unique(counted, ATOM_NAMES::kShelxNames);
    for (const int i : counted) labels.push_back(text_A(names.name[static_cast<std::size_t>(i)], 4));
    const auto n_eff = static_cast<float>(counted.size());
    // Each image of an atom takes the factor of its site in the group: the images of a special
    // position that fall together add up to the site's occupancy.
    std::vector<float> occupancy;
    for (const int i : counted) occupancy.push_back(site_occupation_factor(i));

    std::string& text = out.buffer();
    std::string line;
    std::array<float, 3> xyz{};
    const int n_ops = std::min(NB_SYMM_OP, SYMM_OP_ROT.size());
    text.reserve(text.size() + static_cast<std::size_t>(std::max(n_ops, 0)) * (counted.size() * 72 + 10));
    for (int num = 1; num <= n_ops; ++num) {
        line = "RESI ";
        base::append_I(line, num, 3);
        out.card(line, true);
        std::array<float, 3> sum{};
        for (const int i : counted) {
            GET_NEW_COORD(i, num, xyz);
            for (int k = 0; k < 3; ++k) sum[static_cast<std::size_t>(k)] += xyz[static_cast<std::size_t>(k)];
        }
        std::array<float, 3> move{};
        if (!counted.empty())
            for (int k = 0; k < 3; ++k) move[static_cast<std::size_t>(k)] = static_cast<float>(cell_shift(sum[static_cast<std::size_t>(k)] / n_eff));
        for (std::size_t a = 0; a < counted.size(); ++a) {
            const int i = counted[a];
            GET_NEW_COORD(i, num, xyz);
            for (int k = 0; k < 3; ++k) xyz[static_cast<std::size_t>(k)] += move[static_cast<std::size_t>(k)];
            line.clear();
            INS_ISO_ATOM_CARD(line, labels[a], species.order[static_cast<std::size_t>(i - 1)], xyz, occupancy[a],
                              INS_WRITTEN_U(i));
            out.card(line);
        }
    }
    out.card("HKLF  4");
    out.card("END");
    out.show(".........");
    if (!write_whole_file(name, out.buffer())) return;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("    >> " + name + " file has been created.");
    ATOM_NAMES::say_renamed(names, kShelxTakes);
    IO_MODULE::WRITE_INFO("");
}

void CREATE_CFL_FILE(std::string_view file_name, std::string_view extension) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "create_CFL_file");
    const std::string name = cfl_name(file_name, extension);
    if (NOTHING_TO_WRITE("CREATE_CFL")) return;
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(name)) return;
    FileText out(CREATE_FILE_OUT);
    out.show(".........");
    out.card("TITL  " + base::trim(base::cut(MAIN_TITLE, 80)));
    std::string line = "CELL  ";
    append_cell_fields(line, UNIT_CELL.PARAM);
    out.card(line);
    if (KEYWORD_WAVE) out.card("WAVE  " + base::fmt_F(WAVELENGTH, 8, 5));
    if (KEYWORD_ZUNIT) out.card("ZUNIT " + base::fmt_F_whole(Z_UNIT, 4, 1, base::NumberLayout::free));
    if (KEYWORD_SIZE) {
        line = "SIZE  ";
        for (const float s : CRYSTAL_SIZE) add_field(line, base::fmt_F_given(s, 6, 3));
        out.card(line);
    }
    if (KEYWORD_SFAC_UNIT) {
        // Every species, however many.
        species_cards(out, model_species());
    }
    if (KEYWORD_SPGR) {
        // A group a file's operators make in an origin no table row holds is written as those
        // operators, typed before the symbol that names it: the symbol alone would read back as
        // the table's origin.
        if (NAMED_GROUP_OF_FILE_OPERATORS(SPG)) {
            const int n = std::min(SPG.GENERAL_MULTIPLICITY, static_cast<int>(SPG.SYMOPSYMB.size()));
            for (int k = 0; k < n; ++k) out.card("SYMM " + base::trim(SPG.SYMOPSYMB[static_cast<std::size_t>(k)]));
        }
        out.card("SPGR " + base::strip(base::cut(SPACE_GROUP_SYMBOL, 20)));
    }

    for (int n = 1; n <= NB_ATOM; ++n) {
        if (CREATE_FILE_NO_H && is_h_type(ATOM_TYP(n))) continue;
        // Every atom carries its occupancy, whatever its value: the file holds the model.
        const bool form2 = ATOM_OCC_TYPE != 0;
        line = form2 ? "ATOM " : "ATOM  ";
        // A label that fills its field is kept apart from its type.
        const std::string label = base::cut(base::trim(ATOM_LABEL(n)), 6);
        line += label.size() >= 6 ? label + " " : base::pad(label, 6);
        line += text_A(base::trim(ATOM_TYP(n)), 6);
        for (const float x : ATOM_COORD(n)) add_field(line, base::fmt_F_whole(x, 8, 5, base::NumberLayout::free));
        add_field(line, base::fmt_F_whole(adp_column(false, n), 10, 4, base::NumberLayout::free));
        // The crystallographic form is made here, from the group: the model keeps its own. It
        // is a small share of a site on a special position (1/48, 1/192), so it takes the
        // digits that it needs to be read back as the same occupancy.
        const float occ = form2 ? site_occupation_factor(n) : ATOM_OCC_PERC(n);
        const bool four = std::fabs(occ * 1.0e4f - std::nearbyint(occ * 1.0e4f)) < 5.0e-3f;
        add_field(line, base::fmt_F_whole(occ, 10, four ? 4 : 6, base::NumberLayout::free));
        out.card(line);
    }
    if (NB_ATOM != 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(ATOM_OCC_TYPE != 0
                                  ? "   Occupation number is considered as a crystallographical occupancy in .CFL file."
                                  : "   Occupation number is considered as a chemical occupancy in .CFL file.");
    }
    out.show(".........");
    if (!write_whole_file(name, out.buffer())) return;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   >> " + name + " file has been created.");
    if (CREATE_FILE_NO_H) IO_MODULE::WRITE_INFO("        . H atoms have been excluded");
    IO_MODULE::WRITE_INFO("");
}


namespace {

// The supercell generator of write_mod sits below these writers and reaches them here.
[[maybe_unused]] const bool supercell_files_here =
    (CREATE_CFL_MODULE::SUPERCELL_FILES_WRITER = CREATE_CFL_MODULE::CREATE_SUPERCELL_FILES, true);

}  // namespace

void CREATE_CFL_MODULE::CREATE_SUPERCELL_FILES() {
    // The model as it stands: the supercell is put in its place only while its files are
    // written.
    struct Kept {
        ModelBlock model = MODEL;
        UNIT_CELL_RECORD cell = UNIT_CELL;
        CellMetrics_Tools::Cell_Type library_cell = LIBRARY_CELL;
        int nlatt = SHELX_MODULE::SHELX_NLATT;
    };
    struct Writing {
        std::unique_ptr<const Kept> kept = std::make_unique<const Kept>();
        Writing() { WRITING_SUPERCELL = true; }
        ~Writing() {
            WRITING_SUPERCELL = false;
            put_back();
        }
        void put_back() const {
            MODEL = kept->model;
            UNIT_CELL = kept->cell;
            LIBRARY_CELL = kept->library_cell;
            SHELX_MODULE::SHELX_NLATT = kept->nlatt;
        }
    } writing;
    const WRITE_MOD::SupercellCell cell = WRITE_MOD::supercell_cell();
    const float times = static_cast<float>(SUP_CELL(1) * SUP_CELL(2) * SUP_CELL(3));
    const auto as_supercell = [&] {
        UNIT_CELL.PARAM = cell.param;
        UNIT_CELL.PARAM_ESD = cell.esd;
        UNIT_CELL.VOLUME = cell.volume;
        const auto& p = cell.param;
        CellMetrics_Tools::SET_CRYSTAL_CELL({p[0], p[1], p[2]}, {p[3], p[4], p[5]}, LIBRARY_CELL);
        Z_UNIT *= times;
        // The options of the last CREATE_INS or CREATE_PCR line are for the model's files.
        CREATE_FILE_NO_H = CREATE_FILE_OUT = CREATE_FILE_ISO = CREATE_INS_PURGE = CREATE_INS_ANIS = false;
        CREATE_INS_SIMU = CREATE_INS_FLACK = CREATE_INS_VIEW = PCR_NO_H = false;
    };
    if (SUPERCELL_INS) {
        as_supercell();
        CREATE_INS_FILE("supercell.ins", "");
        writing.put_back();
    }
    if (SUPERCELL_PCR) {
        as_supercell();
        CREATE_PCR_FILE("supercell.pcr", "");
        writing.put_back();
    }
}
