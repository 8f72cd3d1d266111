// The soft bond-valence pair tables of a structure's species: Nc, R0, cut-off, D0, Rmin and
// alpha of every cation-anion pair, from the internal tables or from user lines.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "zanf/BondValence_Tables.h"
#include "zanf/BondValence_Tools.h"
#include "zanf/BondValence_Tools/Internal.h"
#include "zanf/Text_Tools.h"

namespace BondValence_Tools {
namespace {

using detail::species4;

// Shared by the two ways the numbers of a user line can fail: too few words, or a word that does
// not read as a number.
const std::string Missing_Parameters = "Cation-Anion {Nc,R0,Cutoff,D0,Rmin,alpha} parameters must be provided";

// The members follow the order of the numbers on a user line, because the struct is filled by
// position; moving one would silently swap parameters. User lines give ref 0, internal pairs carry
// the table's own Ref.
struct Pair_Values {
    float nc = 0, r0 = 0, cutoff = 0, d0 = 0, rmin = 0, alpha = 0;
    int ref = 0;
};

// Stores the values under (i, j) and (j, i), so a lookup gives the same answer whichever species
// comes first. The tables must already fit the species count; Set_BVEL_Table sees to that before
// it writes a pair.
void write_pair(int i, int j, const Pair_Values& p) {
    for (auto [a, b] : {std::pair{i, j}, std::pair{j, i}}) {
        BondValence_Tables::BVEL_Pair_AvCoord.set(a, b, p.nc);
        BondValence_Tables::BVEL_Pair_R0.set(a, b, p.r0);
        BondValence_Tables::BVEL_Pair_Cutoff.set(a, b, p.cutoff);
        BondValence_Tables::BVEL_Pair_D0.set(a, b, p.d0);
        BondValence_Tables::BVEL_Pair_Rmin.set(a, b, p.rmin);
        BondValence_Tables::BVEL_Pair_Alpha.set(a, b, p.alpha);
        BondValence_Tables::BV_Pair_Ref.set(a, b, p.ref);
    }
}

}  // namespace

// Each line holds a cation, an anion and six numbers: Nc, R0, cut-off, D0, Rmin, alpha. The first
// bad line stops the work with an error, and pairs from the lines before it stay written.
void Set_BVEL_User_Pairs(const BV_Atoms_Record& record, int n, std::span<const std::string> lines) {
    // A negative n becomes 0 and an n beyond the span becomes its size, so the loop cannot index
    // past the lines.
    const int count = std::clamp(n, 0, static_cast<int>(lines.size()));
    for (int l = 0; l < count; ++l) {
        std::array<std::string, 9> words;
        int nw = 0;
        Text_Tools::Split_Words(lines[static_cast<std::size_t>(l)], words, nw);
        if (nw <= 0) continue;
        if (nw < 8) {
            set_error(Missing_Parameters);
            return;
        }
        // Each word keeps its first 12 characters, so a number written as 1.234567890123 is read
        // as 1.2345678901.
        for (auto& w : words) w = base::cut(w, 12);
        const std::string cation = detail::upper4(words[0]);
        const std::string anion = detail::upper4(words[1]);
        int ic = 0, ia = 0;
        // Species are numbered from 1, which leaves 0 free to mean "not found". If a name occurs
        // twice, the lower number is kept.
        for (int k = 1; k <= record.Species_Count; ++k) {
            const std::string s = species4(record, k);
            if (ic == 0 && s == cation) ic = k;
            if (ia == 0 && s == anion) ia = k;
        }
        if (ic == 0 || ia == 0) {
            set_error("The given Cation or Anion cannot be found in the atom list");
            return;
        }
        // Cations hold the numbers 1 to Cation_Count and anions follow, so sorting the two numbers
        // lets the user name them in either order. With Cation_Count 2, species 3 and 4 give lo =
        // 3 and the line is refused, since neither is a cation.
        const int lo = std::min(ic, ia), hi = std::max(ic, ia);
        if (lo > record.Cation_Count) {
            set_error("One of the given cations is not found in the atom list");
            return;
        }
        // All six numbers are read before anything is stored, so a bad word leaves the pair as it
        // was.
        float v[6];
        for (int k = 0; k < 6; ++k) {
            // A word that is not a number cannot stand for a parameter.
            float x = 0.0f;
            if (base::read_free(words[static_cast<std::size_t>(k + 2)], x) != 0) {
                set_error(Missing_Parameters);
                return;
            }
            v[k] = x;
        }
        write_pair(lo, hi, Pair_Values{v[0], v[1], v[2], v[3], v[4], v[5], 0});
    }
}

// Two internal sources exist. Without full, ready-made values come from the soft-cation table;
// with full, Rmin, D0 and alpha are computed from R0, b and the species data. User lines fill the
// gaps on the way and are applied once more at the end. Both n and m count entries of the same
// lines: n for complete pairs, m for lines that give only R0, b and Nc.
void Set_BVEL_Table(const BV_Atoms_Record& record, std::optional<int> n, std::optional<std::span<const std::string>> lines,
                    std::optional<bool> full, std::optional<int> m) {
    // Checked before the rebuild, so this error leaves the existing pair tables untouched.
    if (record.Species_Count == 0) {
        set_error(" The number of different species is zero, tables cannot be set");
        return;
    }
    BondValence_Tables::rebuild_bvel_pair_tables(record.Species_Count);
    const bool user = n.has_value() && lines.has_value();
    // Applies all user lines, not just the one for the current species. The result is false only
    // if the error flag went from clear to set during the call; a flag raised earlier does not
    // stop the fill.
    auto apply_user = [&]() {
        const bool before = Module_Error_State.Flag;
        Set_BVEL_User_Pairs(record, *n, *lines);
        return !Module_Error_State.Flag || before;
    };
    const int first_anion = record.Cation_Count + 1;

    if (!full.value_or(false)) {
        BondValence_Tables::Fill_SoftCation_Table();
        const auto& table = BondValence_Tables::SoftCation_Table;
        for (int c = 1; c <= record.Cation_Count; ++c) {
            const std::string cation = species4(record, c);
            const BondValence_Tables::SoftCation_Record* rec = table.row(table.find(base::trim(cation)));
            if (rec == nullptr) {
                if (!user) {
                    set_error(" Cation not found on the internal list: " + cation);
                    return;
                }
                // The user lines are expected to cover this cation, so its internal values are
                // skipped and the loop goes on with the next one.
                if (!apply_user()) return;
                continue;
            }
            for (int a = first_anion; a <= record.Species_Count; ++a) {
                const std::string anion = species4(record, a);
                // The soft-cation table describes pairs with this single anion, so any other anion
                // needs user lines.
                if (anion == BondValence_Tables::SoftCation_Anion) {
                    write_pair(c, a, Pair_Values{rec->Nc, rec->R0, rec->Cutoff, rec->D0, rec->Rmin, rec->Alpha, rec->Ref});
                } else if (user) {
                    if (!apply_user()) return;
                } else {
                    set_error(" Anion not found on the internal list: " + anion);
                    return;
                }
            }
        }
        BondValence_Tables::Free_SoftCation_Table();
    } else {
        // Both tables are needed: the parameter table gives R0, b, coordination and cut-off per
        // anion column, the species table gives oxidation state, softness, block and quantum
        // number.
        BondValence_Tables::Fill_Species_Table();
        BondValence_Tables::Fill_SoftBV_Param_Table();
        const auto& soft = BondValence_Tables::SoftBV_Param_Table;
        const auto& species = BondValence_Tables::Species_Table;
        float D0 = 0.0f;
        for (int c = 1; c <= record.Cation_Count; ++c) {
            const std::string cation = species4(record, c);
            const std::string cat = base::trim(cation);
            const BondValence_Tables::SoftBV_Param_Record* rec = soft.row(soft.find(cat));
            const BondValence_Tables::Species_Record* sc = species.row(species.find(cat));
            if (rec == nullptr || sc == nullptr) {
                if (!user) {
                    set_error(" Cation not found on the internal list: " + cation);
                    return;
                }
                if (!apply_user()) return;
                continue;
            }
            for (int a = first_anion; a <= record.Species_Count; ++a) {
                const std::string anion = species4(record, a);
                // Columns count from 1 and 0 means the anion has none, hence the k - 1 used as
                // array index below.
                const int k = BondValence_Tables::anion_column(base::trim(anion));
                const BondValence_Tables::Species_Record* sa = species.row(species.find(anion));
                if (k == 0 || sa == nullptr) {
                    if (!user) {
                        set_error(" Anion not found on the internal list: " + anion);
                        return;
                    }
                    if (!apply_user()) return;
                    continue;
                }
                const std::size_t col = static_cast<std::size_t>(k - 1);
                float R0 = rec->R0[col], b = rec->B[col], Nc = rec->Av_Coord[col];
                // A sum of R0 and b near zero is taken as a pair without tabulated values. The m
                // lines are tried first, then the complete user pairs, and with neither the pair
                // is an error.
                if (R0 + b < 1e-5f) {
                    if (m.has_value() && lines.has_value()) {
                        const int mm = std::clamp(*m, 0, static_cast<int>(lines->size()));
                        const std::string an = base::trim(anion);
                        int found = -1;
                        for (int l = 0; l < mm && found < 0; ++l) {
                            const std::string& line = (*lines)[static_cast<std::size_t>(l)];
                            if (line.find(cat) != std::string::npos && line.find(an) != std::string::npos) found = l;
                        }
                        if (found < 0) {
                            set_error(" In the user-provided bond-Valence parameters there's no pair: " + cat + "-" + anion);
                            return;
                        }
                        const std::string& line = (*lines)[static_cast<std::size_t>(found)];
                        // Drops everything up to the first blank after the anion symbol. From
                        // "CA+2 O-2 1.967 0.37 6.0" with anion O-2, " 1.967 0.37 6.0" remains,
                        // read in the order R0, b, Nc.
                        std::string rest = line.substr(line.find(an));
                        const std::size_t blank = rest.find(' ');
                        rest = blank == std::string::npos ? std::string() : rest.substr(blank);
                        base::read_free(rest, R0, b, Nc);
                    } else if (user) {
                        // The user lines store finished values, so the formulas below are skipped
                        // for this pair.
                        if (!apply_user()) return;
                        continue;
                    } else {
                        set_error(" Bond-Valence parameters not found for pair: " + cat + "-" + anion);
                        return;
                    }
                }
                // A coordination near zero counts as not given; without the default of 6 the
                // division in the logarithm below would break down.
                if (Nc < 0.1f) Nc = 6.0f;
                const float cutoff = std::max(rec->R_Cutoff[col], 4.5f);
                const float alpha = 1.0f / b;
                const float Vc = static_cast<float>(std::abs(sc->Ox_State));
                const float Va = static_cast<float>(std::abs(sa->Ox_State));
                const float nc = static_cast<float>(sc->N_Quantum), na = static_cast<float>(sa->N_Quantum);
                // For equal softness, R0 = 2, b = 0.4, Vc = 2 and Nc = 6, this is 0.9185 * 2 + 0.4
                // * ln 3 = 1.837 + 0.439 = 2.276.
                const float Rmin =
                    (0.9185f + 0.2285f * std::fabs(sc->Softness - sa->Softness)) * R0 - b * std::log(Vc / Nc);
                // The magnitudes of the two oxidation states keep D0 positive in both forms.
                if (sc->Block == 0 || sc->Block == 1)
                    D0 = 14.4f * b * b * Vc * Va / (2.0f * Rmin * std::sqrt(nc * na));
                else if (sc->Block >= 2)
                    D0 = 14.4f * b * b * std::sqrt(Vc * Va) / (Rmin * std::sqrt(nc * na));
                write_pair(c, a, Pair_Values{Nc, R0, cutoff, D0, Rmin, alpha, rec->Ref[col]});
            }
        }
        BondValence_Tables::Free_SoftBV_Param_Table();
        BondValence_Tables::Free_Species_Table();
    }
    // User pairs override the internal ones.
    if (user) Set_BVEL_User_Pairs(record, *n, *lines);
}

}  // namespace BondValence_Tools
