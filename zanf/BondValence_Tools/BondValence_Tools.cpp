/*
 * Turns the neighbour lists in Geometry_Tools::coordination into bond valences, their sums per
 * atom and four instability indices, written to a report unit and a summary file. Calc_BVS drives
 * the run: user lines go into the shared pair tables first, the cation-anion pairs are then
 * listed, and the walk over the atoms gathers the deviations that the closing lines normalise.
 * Species numbers, charges, occupancies, radii and the cell total must already be in the record,
 * because nothing here derives them. Failures do not stop the report; they go to the single module
 * error state, where a later message replaces an earlier one.
 */
#include "zanf/BondValence_Tools.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/BondValence_Tools/Internal.h"
#include "zanf/Geometry_Tools.h"
#include "zanf/Text_Tools.h"

namespace BondValence_Tools {

namespace detail {

// A tolerance of 15 gives 1.15. One of 0.05 gives t = 0.0005, which is too small to count, so the
// factor falls back to 1.2, the same as for 20 percent.
float bond_factor(float tolerance) {
    float t = tolerance * 0.01f;
    if (t <= 0.001f) t = 0.2f;
    return 1.0f + t;
}

// A species number outside the list yields four blanks instead of an out-of-range access. The
// fixed width matters: Apply_User_BV_Pairs compares this text with upper4 character by character.
std::string species4(const BV_Atoms_Record& record, int k) {
    if (k < 1 || k > static_cast<int>(record.Species_Symbol.size())) return std::string(4, ' ');
    return base::pad(base::cut(record.Species_Symbol[static_cast<std::size_t>(k - 1)], 4), 4);
}

// An unknown species counts as radius 0, so the bonding limit then rests on the other atom's
// radius alone.
float species_radius(const BV_Atoms_Record& record, int k) {
    if (k < 1 || k > static_cast<int>(record.Species_Radius.size())) return 0.0f;
    return record.Species_Radius[static_cast<std::size_t>(k - 1)];
}

// Brings a typed symbol to the stored form, so "o-2" becomes "O-2 " and matches the list entry.
std::string upper4(std::string_view s) { return base::pad(base::cut(base::to_upper(s), 4), 4); }

}  // namespace detail

namespace {

using detail::charge_sign;
using detail::species4;
using detail::species_radius;

// A text in W columns, its first W characters or blank-padded on the right.
std::string a_w(std::string_view s, std::size_t w) { return base::pad(base::cut(s, w), w); }

// A standard deviation in units of the last printed decimal: nearest integer, halves up.
int sigma_units(float sigma, float scale) { return base::nint(sigma * scale); }

const std::string HEADING_DASHES = "  " + std::string(48, '-');
const std::string BLOCK_DASHES = "    " + std::string(67, '-');

std::string reference_text(int code) { return std::string(base::trim_view(BondValence_Tables::bv_reference(code))); }

// The values arrive fully scaled; nothing is multiplied here. Calc_BVS sends the same four lines
// to the report and to the summary, so the two cannot differ.
std::array<std::string, 4> index_lines(float old_gii, float gii_a, float gii_b, float gii_c) {
    return {" =>  Old Global Instability Index (  GII=SQRT{SUM{|BVS-abs(q)|^2}/Num_Atoms} ) =" +
                base::fmt_F(old_gii, 7, 2) + " /100",
            " =>  Normalized   GII(a)=       SUM {|BVS-abs(q)|  *mult}       /N_Atoms_UCell =" +
                base::fmt_F(gii_a, 7, 2) + " /100",
            " =>  Normalized   GII(b)=       SUM {|BVS-abs(q)|  *mult/abs(q)}/N_Atoms_UCell =" +
                base::fmt_F(gii_b, 7, 2) + " %",
            " =>  Normalized   GII(c)= SQRT{ SUM {|BVS-abs(q)|^2*mult}       /N_Atoms_UCell}=" +
                base::fmt_F(gii_c, 7, 2) + " /100"};
}

}  // namespace

void Clear_Error() {
    Module_Error_State.Flag = false;
    Module_Error_State.Message.assign(Error_Message_Length, ' ');
}

// There is one message slot, so a second failure in the same run hides the first.
void set_error(std::string_view message) {
    Module_Error_State.Flag = true;
    Module_Error_State.Message = base::pad(base::cut(message, Error_Message_Length), Error_Message_Length);
}

void Make_BV_Atoms(int n, BV_Atoms_Record& record) {
    record.Num_Atoms = n;
    record.Species_Count = 0;
    record.Anion_Count = 0;
    record.Cation_Count = 0;
    record.Tolerance = 20.0f;
    record.N_Atoms_UCell = 0.0f;
    // With 5 records held and n = 8, Num_Atoms becomes 8 while ATOM stays at 5. Loops over the
    // atoms therefore have to test both limits, as Calc_BVS does.
    if (record.ATOM.empty()) record.ATOM.resize(static_cast<std::size_t>(std::max(n, 0)));
    // A reused record keeps its size: only the records it holds are reset.
    const int count = std::min(n, static_cast<int>(record.ATOM.size()));
    for (int i = 0; i < count; ++i) Atom_Tools::Reset_Atom(record.ATOM[static_cast<std::size_t>(i)]);
}

// At d = d0 the valence is 1; at d = d0 + b0 it is exp(-1), about 0.368. The deviation carries the
// error of the distance alone, d0 and b0 being taken as exact. b0 must not be 0.
void Bond_Valence(float d0, float b0, float d, float sigma_d, float& s, float& sigma_s) {
    s = std::exp((d0 - d) / b0);
    sigma_s = s * sigma_d / b0;
}

void Apply_User_BV_Pairs(const BV_Atoms_Record& record, int pair_count, std::span<const std::string> pair_lines) {
    if (pair_count <= 0) return;
    // The count may exceed the lines really supplied; the smaller of the two is used.
    const int lines = std::min(pair_count, static_cast<int>(pair_lines.size()));
    for (int l = 0; l < lines; ++l) {
        std::array<std::string, 5> words;
        int count = 0;
        Text_Tools::Split_Words(pair_lines[static_cast<std::size_t>(l)], words, count);
        count = std::min(count, 5);
        if (count == 0) continue;
        // Numbers are cut to 10 characters too, so digits beyond that are lost before the value is
        // read.
        for (std::string& w : words) w = base::cut(w, 10);
        if (count < 3) {
            set_error("Cation-Anion D0,b parameters must be provided");
            return;
        }
        auto species_of = [&](const std::string& word) {
            const std::string key = detail::upper4(word);
            // The search does not stop at a match: if a symbol occurs twice, the higher species
            // number is taken. 0 means not found, species numbers starting at 1.
            int found = 0;
            for (int k = 1; k <= record.Species_Count; ++k)
                if (species4(record, k) == key) found = k;
            return found;
        };
        const int c1 = species_of(words[0]);
        const int c2 = species_of(words[1]);
        if (c1 == 0 || c2 == 0) {
            set_error("The given Cation or Anion cannot be found in the atom list");
            return;
        }
        // Sorting makes the order of the two words irrelevant. Cations have the low numbers, so a
        // lower number above Cation_Count means both are anions: with 2 cations among 4 species,
        // the pair 3 and 4 is refused.
        const int lo = std::min(c1, c2), hi = std::max(c1, c2);
        if (lo > record.Cation_Count) {
            set_error("One of the given cations is not found in the atom list");
            return;
        }
        float d0 = 0.0f;
        // This default survives when the line has three words; a fourth word replaces it and must
        // be readable.
        float b0 = BondValence_Tables::No_Param_B0;
        bool ok = !base::is_blank(words[2]) && base::read_free(words[2], d0) == 0;
        if (ok && count >= 4) ok = base::read_free(words[3], b0) == 0;
        if (!ok) {
            set_error("Cation-Anion D0,b parameters must be provided");
            return;
        }
        // Both orders are stored because Calc_BVS looks up (central species, neighbour species),
        // and the central atom may be the anion. Writing one order alone would give an atom and
        // its neighbour different valences for the same bond.
        Pair_D0.set(lo, hi, d0);
        Pair_D0.set(hi, lo, d0);
        Pair_B0.set(lo, hi, b0);
        Pair_B0.set(hi, lo, b0);
        Pair_Reference.set(lo, hi, 0);
        Pair_Reference.set(hi, lo, 0);
    }
}

void Calc_BVS(BV_Atoms_Record& record, int unit, std::optional<int> pair_count,
              std::optional<std::span<const std::string>> pair_lines, std::optional<std::string_view> file_name,
              std::string* info) {
    // This also wipes errors left by earlier calls such as Set_BV_Table, so a caller has to check
    // those before coming here.
    Clear_Error();
    const float f = detail::bond_factor(record.Tolerance);
    const auto& coord = Geometry_Tools::coordination;
    auto out = [unit](std::string_view line) { base::write_line(unit, line); };

    out("");
    out(HEADING_DASHES);
    out("  {--- BOND-VALENCE AND POLYHEDRA DISTORTIONS ---}");
    out(HEADING_DASHES);
    out("");
    out(" Bond-Valence parameters (d0,B0) for Zachariasen formula:  s= exp{(d0-d)/B0}");
    out(pair_count ? "   (read from external conditions)" : "   (data read from internal table)");
    out("");
    // Must precede the listing and the sums, so that both use the user's values. After a bad line
    // the report goes on with the table as it then stands.
    if (pair_count && pair_lines) Apply_User_BV_Pairs(record, *pair_count, *pair_lines);

    for (int i = 1; i <= record.Cation_Count; ++i) {
        for (int j = 1; j <= record.Anion_Count; ++j) {
            const int a = record.Cation_Count + j;
            out("   Type" + base::fmt_I(i, 3) + ": " + species4(record, i) + " with type" + base::fmt_I(a, 3) + ": " +
                species4(record, a) + " d0=" + base::fmt_F(Pair_D0.get(i, a), 6, 3) + "    B0=" +
                base::fmt_F(Pair_B0.get(i, a), 6, 3) + "   => Reference: " + reference_text(Pair_Reference.get(i, a)));
            out("   Cation (Eff. radius): " + species4(record, i) + "(" + base::fmt_F(species_radius(record, i), 6, 3) +
                ")   " + "   Anion  (Eff. radius): " + species4(record, a) + "(" +
                base::fmt_F(species_radius(record, a), 6, 3) + ")");
            out("");
        }
    }

    // The summary file, written whole: its lines are dropped when it cannot be created, and an
    // earlier summary stays as it was until the new one is complete.
    const std::string summary_name =
        file_name ? std::string(base::trim_view(*file_name)) + "_sum.bvs" : std::string("summary.bvs");
    // Having no free unit is treated like a failed open. Setting sum_unit to -1 then makes sum_out
    // do nothing, so the rest of the routine needs no further checks until the close.
    int sum_unit = Text_Tools::Free_Logical_Unit();
    if (const int status = sum_unit <= 0 ? EMFILE : base::open_unit(sum_unit, summary_name, base::OpenMode::Whole);
        status != 0) {
        set_error(" Error opening the summary file: " + summary_name + " (" + base::status_text(status) + ")");
        sum_unit = -1;
    }
    auto sum_out = [sum_unit](std::string_view line) {
        if (sum_unit > 0) base::write_line(sum_unit, line);
    };
    sum_out("  Subroutine Calc_BVS (ZANF library, version: March-2005)");
    sum_out(file_name ? "  Title: Summary of Bond-Valence calculations for file: " +
                            std::string(base::trim_view(*file_name)) + ".cfl"
                      : std::string("  Title: Summary of Bond-Valence calculations "));
    sum_out("   Atom      Coord  D_aver Sigm   Distort(x10-4)    Valence    BVSum(Sigma)");

    float sum_old = 0.0f, sum_a = 0.0f, sum_b = 0.0f, sum_c = 0.0f;
    for (int i = 1; i <= record.Num_Atoms && i <= static_cast<int>(record.ATOM.size()); ++i) {
        const Atom_Record& atom = record.ATOM[static_cast<std::size_t>(i - 1)];
        const float q = atom.CHARGE;
        const int c = atom.INDICES[0];
        const float o = atom.FREE_VAR[0];
        const std::string label4 = a_w(atom.LABEL, 4);
        out("");
        out("");
        out(BLOCK_DASHES);
        out(" => Bond-valence and coordination of atom: " + label4 + " occupancy: " + base::fmt_F(o, 6, 3) + "(" +
            base::fmt_I(sigma_units(atom.FREE_VAR[1], 1000.0f), 3) + ")");
        out(BLOCK_DASHES);
        out("");

        int n = 0;
        float n_eff = 0.0f, sum_d = 0.0f, sum_d2 = 0.0f, sum_sd2 = 0.0f;
        float v_sum = 0.0f, sum_v2 = 0.0f, sum_sv2 = 0.0f;
        int last_species = 0;
        // An atom beyond the end of the coordination list has no neighbours and ends up in the
        // non-coordinated branch below.
        const int listed = i <= static_cast<int>(coord.COORD_NUM.size()) ? coord.COORD_NUM[static_cast<std::size_t>(i - 1)] : 0;
        for (int k = 1; k <= listed; ++k) {
            const int j = coord.N_COOATM(k, i);
            if (j < 1 || j > static_cast<int>(record.ATOM.size())) continue;
            const Atom_Record& nb = record.ATOM[static_cast<std::size_t>(j - 1)];
            if (charge_sign(nb.CHARGE) == charge_sign(q)) continue;
            const int cj = nb.INDICES[0];
            const float d = coord.DIST(k, i);
            // With radii 0.65 and 1.35 and f = 1.2 the limit is 2.4: a neighbour at 2.3 is a bond,
            // one at 2.5 is skipped and enters none of the sums.
            if (d > (species_radius(record, c) + species_radius(record, cj)) * f) continue;
            const float sd = coord.DIST_SIGMA(k, i);
            const float oj = nb.FREE_VAR[0];
            ++n;
            // n counts neighbours, n_eff their occupancies: two half-occupied neighbours give n =
            // 2 and n_eff = 1. Averages divide by n, the single bond valence by n_eff.
            n_eff += oj;
            sum_d += d;
            sum_d2 += d * d;
            sum_sd2 += sd * sd;
            const float b0 = Pair_B0.get(c, cj);
            const float s = std::exp((Pair_D0.get(c, cj) - d) / b0);
            // The valence is weighted by the neighbour's occupancy, and so is its deviation below;
            // the uncertainty of the occupancy itself is not propagated.
            const float v = oj * s;
            const float sv = oj * s * sd / b0;
            v_sum += v;
            sum_v2 += v * v;
            sum_sv2 += sv * sv;
            // The last bonded neighbour's species stands for all of them in the predicted
            // distance, which is why the closing notes restrict that value to atoms with one kind
            // of neighbour.
            last_species = cj;
            out(" (" + label4 + ")-(" + a_w(nb.LABEL, 4) + ") :" + base::fmt_F(d, 8, 4) + "(" +
                base::fmt_I(sigma_units(sd, 10000.0f), 4) + ")  " + base::fmt_F(v, 6, 3) + "(" +
                base::fmt_I(sigma_units(sv, 1000.0f), 3) + ")");
        }

        // Leaving here avoids dividing by n = 0. The atom gets no summary line and adds nothing to
        // the index sums, yet it still counts in the divisors Num_Atoms and N_Atoms_UCell.
        if (n == 0) {
            out("  => Warning!! atom: " + a_w(atom.LABEL, 20) + " is non-coordinated");
            out("     Increase the tolerance factor for ionic radii");
            continue;
        }
        const float rn = static_cast<float>(n);
        const float d_mean = sum_d / rn;
        // Error of a mean of independent distances: four with deviation 0.002 give sqrt(4 x
        // 0.000004) / 4 = 0.001.
        const float d_sigma = std::sqrt(sum_sd2) / rn;
        // Relative variance of the distances in units of 1E-4. For 1.9 and 2.1 the mean square is
        // 4.01 and the squared mean 4, giving 25; equal distances give 0 apart from rounding.
        const float distortion = (sum_d2 / rn / (d_mean * d_mean) - 1.0f) * 10000.0f;
        const float single = std::fabs(q) / n_eff;
        // Inverts s = exp((d0 - d) / b0) to find the distance at which each bond would carry the
        // equal share single.
        const float d_pred = Pair_D0.get(c, last_species) - Pair_B0.get(c, last_species) * std::log(single);
        const float v_sigma = std::sqrt(sum_sv2);
        // The sum is compared with the magnitude of the charge, so cations and anions are handled
        // alike. For q = -2 and a sum of 1.9, r1 is -0.1 and dev is 5 percent. The charge must not
        // be 0, since dev divides by it.
        const float r1 = v_sum - std::fabs(q);
        const float dev = std::fabs(r1 / q) * 100.0f;
        // Standard deviation of the valences: 0.3 and 0.5 give sqrt(0.17 - 0.16) = 0.1. With equal
        // valences rounding can make the difference slightly negative, and fabs keeps the square
        // root from returning NaN.
        const float r2 = std::sqrt(std::fabs(sum_v2 / rn - (v_sum / rn) * (v_sum / rn)));

        out("");
        out(" Coordination number: " + base::fmt_I(n, 5) + "      Eff.Coor. number: " + base::fmt_F(n_eff, 5, 2) +
            "  for atom: " + label4);
        out(" Average distance  :" + base::fmt_F(d_mean, 8, 4) + "(" + base::fmt_I(sigma_units(d_sigma, 10000.0f), 4) +
            ")  Distortion:  " + base::fmt_F(distortion, 8, 3) + " xE-04");
        out(" Predicted distance:" + base::fmt_F(d_pred, 8, 4) + "        Single bond-valence S=" +
            base::fmt_F(single, 6, 3));
        out(std::string(38, ' ') + "Valence: " + base::fmt_F(q, 8, 3));
        out(std::string(41, ' ') + "Sums: " + base::fmt_F(v_sum, 8, 3) + "(" +
            base::fmt_I(sigma_units(v_sigma, 1000.0f), 3) + ")");
        out(" Deviation from the Valence Sum Rule (r1,%dev):" + base::fmt_F(r1, 8, 3) + base::fmt_F(dev, 8, 3));
        out(" {r1=Sumj(sij)-Vi, %dev=100abs(r1)/Vi} ");
        out(" Deviation from the Equal Valence Rule    (r2):" + base::fmt_F(r2, 8, 3));
        out(" {r2=<sij-<sij>>rms}");

        sum_out("    " + label4 + "    " + base::fmt_F(n_eff, 6, 2) + base::fmt_F(d_mean, 8, 4) + "(" +
                base::fmt_I(sigma_units(d_sigma, 10000.0f), 4) + ")" + base::fmt_F(distortion, 14, 3) +
                base::fmt_F(q, 12, 3) + base::fmt_F(v_sum, 12, 3) + "(" +
                base::fmt_I(sigma_units(v_sigma, 1000.0f), 3) + ")");

        // The weight is the atom's share of the cell, the same product that N_Atoms_UCell sums. If
        // occupancies or multiplicities change without that total being renewed, the normalised
        // indices are wrongly scaled.
        const float w = static_cast<float>(atom.MULT) * o;
        // The old index takes each atom once, without the weight w, and so is divided by
        // Num_Atoms. Deviations of 0.1 and -0.3 on two atoms give 100 x sqrt(0.10 / 2), about
        // 22.36.
        sum_old += r1 * r1;
        sum_a += std::fabs(r1) * w;
        sum_b += dev * w;
        sum_c += r1 * r1 * w;
    }

    // An index whose divisor is 0 has nothing to average: it is written as 0.
    const float atoms = static_cast<float>(record.Num_Atoms);
    const float ucell = record.N_Atoms_UCell;
    const float old_gii = atoms != 0.0f ? 100.0f * std::sqrt(sum_old / atoms) : 0.0f;
    const float gii_a = ucell != 0.0f ? 100.0f * sum_a / ucell : 0.0f;
    // No factor of 100 here: dev was already a percentage when it was summed.
    const float gii_b = ucell != 0.0f ? sum_b / ucell : 0.0f;
    const float gii_c = ucell != 0.0f ? 100.0f * std::sqrt(sum_c / ucell) : 0.0f;

    out("");
    out(" => Lines concerning predicted average distances and single");
    out("    bond-valence values, as well as the deviations from the");
    out("    Equal Valence Rule,  apply only to those central atoms");
    out("    having N coordination-atoms of the same chemical species. ");
    out("    (The term 'single bond-valence' refers to the valence value");
    out("    of a single bond for a regular polyhedron, so S=Valence/N)");
    out("");
    out("");
    out(" => The Old Global Instability Index (GII) is calculated with the atoms of the asymetric unit (Num_Atoms).");
    out("    The normalized GII(a,b,c) below are calculated using the sum over asymmetric unit but multiplying ");
    out("    differences by the multiplicity of the site. N_Atoms_UCell is the total number of atoms in the ");
    out("    conventional unit cell. In all cases the result of the different expressions is multiplied by 100.0");
    out("");
    for (const std::string& line : index_lines(old_gii, gii_a, gii_b, gii_c)) {
        out(line);
        sum_out(line);
    }
    if (info) *info = " Normalized   GII(c): " + base::fmt_F(gii_c, 7, 2);
    if (sum_unit > 0) {
        // The close is where a failed write shows up, so its status has to be checked. By now the
        // report is complete, and the message replaces one left by a bad user line.
        if (const int status = base::close_unit(sum_unit); status != 0)
            set_error(" Error writing the summary file: " + summary_name + " (" + base::status_text(status) + ")");
    }
}

}  // namespace BondValence_Tools
