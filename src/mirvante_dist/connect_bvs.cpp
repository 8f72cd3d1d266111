// The bond-valence stage of CONN (species, tables and sums written into the bond report, and
// their read-back) and the read-back of the bond-type distributions with n_eff, r_eff and <r>.
// (Declared in mirvante_dist.h.)
#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"
#include "zanf/BondValence_Tools.h"
#include "zanf/Text_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace {

constexpr int REPORT = 22;
constexpr int NB_DIST_MAX = 5000;

// A report line on the console, right-trimmed.
std::string right_trimmed(std::string_view line) {
    return std::string(line.substr(0, static_cast<std::size_t>(base::len_trim(line))));
}
void info(std::string_view line) { IO_MODULE::WRITE_INFO(right_trimmed(line)); }
void blank() { IO_MODULE::WRITE_INFO(""); }

bool contains(std::string_view line, std::string_view marker) { return line.find(marker) != std::string_view::npos; }

// Next line of the report; false at the end of the file or on a read error.
bool next_line(std::string& line) {
    IER = base::read_line(REPORT, line);
    return IER == 0;
}

// The first word (blank- or comma-separated) of the text after the first occurrence of mark.
std::string word_after(std::string_view line, char mark) {
    const std::size_t at = line.find(mark);
    if (at == std::string_view::npos) return {};
    std::string_view rest = line.substr(at + 1);
    std::size_t b = rest.find_first_not_of(" ,");
    if (b == std::string_view::npos) return {};
    rest.remove_prefix(b);
    return std::string(rest.substr(0, rest.find_first_of(" ,")));
}

void error_lines() {
    IO_MODULE::WRITE_INFO(" ");
    IO_MODULE::REFUSE("   Species on list: " + base::trim(BondValence_Tools::Module_Error_State.Message));
    IO_MODULE::REFUSE("    ==> PROGRAM TARVELON finished in error!");
    blank();
}

std::span<const std::string> user_lines() {
    return std::span<const std::string>(BVPARM.a.data(), static_cast<std::size_t>(std::clamp(NB_BVPARM, 0, 15)));
}

// The summary is written under a private name, which the bond-valence routine puts into the
// title line; the title goes back to the one of an unnamed summary, so that what the user sees
// (and keeps as "summary.bvs") names no temporary file.
void untitle_summary(const std::string& name) {
    std::vector<std::string> lines;
    {
        std::ifstream in(name);
        if (!in) return;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    bool changed = false;
    for (std::string& l : lines)
        if (l.rfind("  Title: Summary of Bond-Valence calculations for file: ", 0) == 0) {
            l = "  Title: Summary of Bond-Valence calculations ";
            changed = true;
        }
    if (!changed) return;
    // Rewritten whole: a failed write keeps the summary as the routine wrote it.
    const int unit = Text_Tools::Free_Logical_Unit();
    if (unit < 0 || base::open_unit(unit, name, base::OpenMode::Whole) != 0) return;
    int status = 0;
    for (std::size_t k = 0; status == 0 && k < lines.size(); ++k) status = base::write_line(unit, lines[k]);
    base::close_or_discard(unit, status);
}

}  // namespace

bool conn_bvs_calculation() {
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "calcul BVS (ZANF)");
    using namespace BondValence_Tools;
    BV_Atoms_Record record;  // released on every way out
    Make_BV_Atoms(Atm_list.N_ATOMS, record);
    for (int i = 0; i < Atm_list.N_ATOMS && i < static_cast<int>(Atm_list.ATOM.size()) &&
                    i < static_cast<int>(record.ATOM.size());
         ++i)
        record.ATOM[static_cast<std::size_t>(i)] = Atm_list.ATOM[static_cast<std::size_t>(i)];
    // Each site's bonds weigh by the occupancy the site has, and its panel shows that
    // occupancy: the records take the model's occupancies as they stand (the share of the
    // cell that the list holds would be rescaled so that the first site counts whole, and a
    // half-occupied first site would count every shared site whole).
    for (int i = 0; i < Atm_list.N_ATOMS && i < static_cast<int>(record.ATOM.size()) && i < NB_ATOM; ++i)
        record.ATOM[static_cast<std::size_t>(i)].OCC = ATOM_OCC_PERC(i + 1);
    Clear_BV_Error();
    Set_BV_Species(record, std::nullopt, BVS_TOLERANCE);
    if (Module_Error_State.Flag) {
        error_lines();
        return false;
    }
    const bool given = NB_BVPARM > 0;
    if (given) Set_BV_Table(record, NB_BVPARM, user_lines());
    else Set_BV_Table(record);
    if (Module_Error_State.Flag) {
        error_lines();
        return false;
    }
    // The summary goes to the request's private file (CONN_SUMMARY_BASE + "_sum.bvs").
    if (given) Calc_BVS(record, REPORT, NB_BVPARM, user_lines(), CONN_SUMMARY_BASE);
    else Calc_BVS(record, REPORT, std::nullopt, std::nullopt, CONN_SUMMARY_BASE);
    untitle_summary(CONN_SUMMARY_BASE + "_sum.bvs");
    return true;
}

bool conn_bvs_read_back() {
    if (!CONN_BVS || CONN_ALL) return true;
    std::string line;
    base::rewind_unit(REPORT);
    bool found = false;
    while (next_line(line))
        if (contains(line, "{--- BOND-VALENCE AND POLYHEDRA DISTORTIONS")) {
            found = true;
            break;
        }
    if (!found) return true;
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "bond valence");
    base::backspace_unit(REPORT);
    base::backspace_unit(REPORT);

    std::string last;
    for (int k = 1; k <= 8; ++k) {
        if (!next_line(line)) break;
        info(line);
        last = line;
    }
    if (contains(last, "d0= 0.000")) {
        if (next_line(line)) info(line);
        blank();
        IO_MODULE::REFUSE("   !! d0= 0.000 !! BVS calculation is aborted !!");
        base::close_unit(REPORT);
        return false;
    }
    bool rule = false;
    while (next_line(line)) {
        if (contains(line, "----------")) {
            rule = true;
            break;
        }
        info(line);
    }
    if (!rule) return true;  // the section ends before its first atom block
    IO_MODULE::WRITE_INFO("   TOL = " + base::fmt_F(BVS_TOLERANCE, 5, 1) + "%");
    blank();
    info(line);

    // The atom blocks come in atom-list order: block n belongs to atom n, whose whole label
    // is compared (the block header shows only four characters). No central atom on the
    // ONLY_ road: no block.
    const std::string wanted = base::to_upper(base::trim(CONN_ATOM_LABEL));
    if (wanted.empty()) return true;
    int n_block = 0;
    while (next_line(line)) {
        if (!contains(line, "=> Bond-valence and coordination of atom:")) continue;
        ++n_block;
        if (n_block > NB_ATOM || base::to_upper(base::trim(ATOM_LABEL(n_block))) != wanted) continue;
        info(line);
        while (next_line(line)) {
            info(line);
            if (contains(line, "{r2=<sij-<sij>>rms}")) break;
        }
        break;
    }
    return true;
}

bool conn_bond_distributions() {
    if (!CONN_BD || CONN_ALL) return true;
    std::string line;
    bool found = false;
    while (next_line(line))
        if (contains(line, "{--- BONDS DISTRIBUTIONS")) {
            found = true;
            break;
        }
    if (!found) return true;
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "bond distributions");
    blank();
    IO_MODULE::WRITE_INFO(right_trimmed(line) + " ... for all atoms from the current species");
    blank();

    const std::string central = base::to_upper(base::trim(ATOM_CONN_SPECIES));
    const std::string excluded = base::to_upper(base::trim(CONN_NO_SPECIES));
    auto overflow = [](const std::string& l) {
        blank();
        IO_MODULE::WRITE_INFO("  >> " + right_trimmed(l));
        blank();
        base::close_unit(REPORT);
        return false;
    };

    while (next_line(line)) {
        if (contains(line, "Overflow the number of distances the program can handle:")) return overflow(line);
        if (!contains(line, "Bond type:")) continue;
        const std::string current = word_after(line, ':');
        const std::string ligand = word_after(line, '-');
        // One species rule everywhere: the whole symbol, upper-cased (NO_H does not hide HG).
        if (CONN_NO_X && !excluded.empty() && base::to_upper(ligand) == excluded) continue;
        if (base::to_upper(current) != central) continue;
        if (CONN_SELF && current != ligand) continue;
        info(line);
        if (!next_line(line)) return true;
        info(line);

        // Each group line stands for its count of bonds: n_eff is the number of bonds and
        // every bond enters r_eff and <r>.
        int n_groups = 0;
        int n_eff = 0;
        float s = 0.0f, sum = 0.0f;
        while (next_line(line)) {
            if (contains(line, "Overflow the number of distances the program can handle:")) return overflow(line);
            int count = 0;
            float dist_ab = 0.0f;
            if (base::is_blank(line) || base::read_free(line, count, dist_ab) != 0) {
                blank();
                break;
            }
            if (!(dist_ab > CONN_DIST_MIN)) continue;
            if (++n_groups > NB_DIST_MAX) {
                blank();
                IO_MODULE::REMARK(" !! Number of calculated distances too large (max=5000).");
                IO_MODULE::WRITE_INFO("    Try remove H atoms in the distances calculation (\"no_H\" argument) ?");
                blank();
                return false;
            }
            n_eff += count;
            s += static_cast<float>(count) * std::pow(dist_ab, -3.0f);
            sum += static_cast<float>(count) * dist_ab;
            info(line);
        }
        if (n_eff > 0) {
            const float r_eff = std::cbrt(static_cast<float>(n_eff) / s);
            const float mean = sum / static_cast<float>(n_eff);
            IO_MODULE::WRITE_INFO("  >> n_eff = " + base::fmt_I(n_eff, 4));
            IO_MODULE::WRITE_INFO("  >> r_eff = " + base::fmt_F(r_eff, 15, 5));
            IO_MODULE::WRITE_INFO("  >> <r>   = " + base::fmt_F(mean, 15, 5));
        } else {
            IO_MODULE::WRITE_INFO("  >> No atomic distance between " + base::fmt_F(CONN_DIST_MIN, 6, 2) + " and " +
                                  base::fmt_F(CONN_DIST_MAX, 6, 2) + " A !");
        }
        blank();
    }
    return true;
}
