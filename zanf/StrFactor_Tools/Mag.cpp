// StrFactor_Tools: nuclear and magnetic structure factors, and the structure-factor listings.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/StrFactor_Tools.h"
#include "zanf/StrFactor_Tools/Internal.h"

namespace StrFactor_Tools {

using namespace detail;

// Sums the atoms over the operators once, gathering the nuclear and the magnetic part together,
// then takes from the magnetic vector its component along the scattering vector. The species
// numbers in INDICES must match the tables in rec, so the species step has to run first, as
// NucMag_Structure_Factors does.
void Calc_NucMag_StrFactor(std::string_view /*text*/, const Hkl_Entry_Record& entry, const Cell_Type& cell,
                           const Mag_Group_Record& grp, const Atom_Set& atoms, const Scatt_Add_Record& rec,
                           NucMag_SF_Record& sf, std::optional<bool> nuclear_off, const Rot3* M, const Vec3* t0,
                           std::optional<std::string_view> code) {
    // The reset matters because parts that are not computed are never written: a nuclear
    // reflection returns early and its magnetic fields keep these defaults.
    sf = NucMag_SF_Record{};
    // Kind 0 is nuclear only, 1 magnetic only, 2 both. nuclear_off removes only the nuclear sum
    // and leaves the magnetic one untouched.
    const bool nuclear = (entry.Kind == 0 || entry.Kind == 2) && !(nuclear_off && *nuclear_off);
    const bool magnetic = entry.Kind != 0;
    const bool centric = grp.Centric_Code == 2;
    const float s = entry.Stl;
    const float s2 = s * s;

    Vec3 h{static_cast<float>(entry.Hkl[0]), static_cast<float>(entry.Hkl[1]), static_cast<float>(entry.Hkl[2])};
    // The indices transform as a row vector, h' = h M, and only when code begins with a capital T.
    // The copy hh is needed because h is overwritten component by component. With M rows (0,1,0),
    // (1,0,0), (0,0,1), the indices 1 2 3 become 2 1 3.
    if (M && code && !code->empty() && (*code)[0] == 'T') {
        const Vec3 hh = h;
        for (int j = 0; j < 3; ++j)
            h[static_cast<std::size_t>(j)] = hh[0] * static_cast<float>((*M)[0][static_cast<std::size_t>(j)]) +
                                             hh[1] * static_cast<float>((*M)[1][static_cast<std::size_t>(j)]) +
                                             hh[2] * static_cast<float>((*M)[2][static_cast<std::size_t>(j)]);
    }

    const int natoms = atom_count(atoms);
    // Each count is held between zero and the size of its vector, so a stored count larger than
    // its array cannot index past the end.
    const int nops = std::max(0, std::min(grp.Multiplicity, static_cast<int>(grp.SYMOP.size())));
    const int nmops = std::min(nops, static_cast<int>(grp.Moment_Ops.size()));
    const int ns = std::max(0, std::min(rec.Num_Species, static_cast<int>(rec.B_Real.size())));
    const int nms = std::max(0, std::min(rec.Num_Mag_Species, static_cast<int>(rec.Mag_Coef.size())));
    const Vec3& abc = cell.cell;

    double A = 0.0, B = 0.0;
    std::array<float, 3> msr{}, msi{};
    for (int j = 0; j < natoms; ++j) {
        const Atom_Record& at = atoms.ATOM[static_cast<std::size_t>(j)];
        const int K = at.INDICES[0];
        // Species numbers start at 1. The skip comes before the magnetic test, so such an atom
        // adds no magnetic part either.
        if (K < 1 || K > ns) continue;  // no species: no contribution
        Vec3 x = at.X;
        // The position transforms as a column, x' = M x + t0, and only when both are given; M
        // alone leaves the positions as they are.
        if (M && t0) {
            for (int r = 0; r < 3; ++r) {
                const std::size_t rr = static_cast<std::size_t>(r);
                x[rr] = static_cast<float>((*M)[rr][0]) * at.X[0] + static_cast<float>((*M)[rr][1]) * at.X[1] +
                        static_cast<float>((*M)[rr][2]) * at.X[2] + (*t0)[rr];
            }
        }
        const float tiso = std::exp(-at.BISO * s2);
        // With the nuclear part off the weight is zero, so the shared loop below can run unchanged
        // and A and B stay at zero.
        const float w = nuclear ? at.OCC * tiso * rec.B_Real[static_cast<std::size_t>(K - 1)] : 0.0f;
        const int m = at.INDICES[1];
        const bool has_mag = magnetic && m >= 1 && m <= nms;
        float fm = 0.0f;
        if (has_mag) {
            const std::array<float, 7>& c = rec.Mag_Coef[static_cast<std::size_t>(m - 1)].COEFF;
            // Three Gaussians in s^2 plus a constant; at s = 0 this is c[0] + c[2] + c[4] + c[6].
            const float f = c[0] * std::exp(-c[1] * s2) + c[2] * std::exp(-c[3] * s2) + c[4] * std::exp(-c[5] * s2) + c[6];
            fm = Magnetic_Length * at.OCC * tiso * f;
        }
        float Sc = 0.0f, Ss = 0.0f;
        float Cm[3][3] = {}, Sm[3][3] = {};
        // The magnetic sums read Moment_Ops[k] beside SYMOP[k], so the loop must stop at the
        // shorter of the two lists.
        const int nk = has_mag ? nmops : nops;
        for (int k = 0; k < nk; ++k) {
            const SpaceGroup_Tools::SymOp_Record& op = grp.SYMOP[static_cast<std::size_t>(k)];
            // Rotating the indices instead of the atom gives the same phase, h.(R x + t) = g.x +
            // h.t, and the same g serves the displacement factor.
            const Vec3 g = Hkl_Tools::Real_Hkl_Times_Rot(h, op.ROT_MATRIX);
            const float T = beta_factor(at.U, g[0], g[1], g[2]);
            float cp, sp;
            // The bracket is passed in turns, without 2 pi. For g = (1,0,0), x = (0.25,0,0) and no
            // translation it is 0.25, which gives cosine 0 and sine 1.
            cos_sin_turns(g[0] * x[0] + g[1] * x[1] + g[2] * x[2] +
                              (h[0] * op.TRANS_VECTOR[0] + h[1] * op.TRANS_VECTOR[1] + h[2] * op.TRANS_VECTOR[2]),
                          cp, sp);
            const float c = T * cp, sn = T * sp;
            Sc += c;
            // A centre at the origin pairs each sine term with its opposite, so the nuclear
            // imaginary part is left at zero. The magnetic sine sums are gathered regardless.
            if (!centric) Ss += sn;
            if (has_mag) {
                const Rot3& Q = grp.Moment_Ops[static_cast<std::size_t>(k)].Rotation;
                for (int r = 0; r < 3; ++r)
                    for (int q = 0; q < 3; ++q) {
                        const float v = static_cast<float>(Q[static_cast<std::size_t>(r)][static_cast<std::size_t>(q)]);
                        // Weighting the rotation matrices here lets the moment be applied once per
                        // atom, after the loop, instead of once per operator.
                        Cm[r][q] += c * v;
                        Sm[r][q] += sn * v;
                    }
            }
        }
        A += static_cast<double>(w * Sc);
        B += static_cast<double>(w * Ss);
        if (has_mag) {
            // The rotations act on components in units of the cell edges, so the moment is divided
            // by the edge lengths first and multiplied back after. With an edge of 5, a component
            // of 2 becomes 0.4 and returns as 2 under the identity. The edge lengths must not be
            // zero.
            const float mp[3] = {at.MOM_XYZ[0] / abc[0], at.MOM_XYZ[1] / abc[1], at.MOM_XYZ[2] / abc[2]};
            for (int r = 0; r < 3; ++r) {
                const float cr = Cm[r][0] * mp[0] + Cm[r][1] * mp[1] + Cm[r][2] * mp[2];
                const float sr = Sm[r][0] * mp[0] + Sm[r][1] * mp[1] + Sm[r][2] * mp[2];
                msr[static_cast<std::size_t>(r)] += fm * abc[static_cast<std::size_t>(r)] * cr;
                msi[static_cast<std::size_t>(r)] += fm * abc[static_cast<std::size_t>(r)] * sr;
            }
        }
    }
    if (nuclear) {
        sf.Nuc = Complex(static_cast<float>(A), static_cast<float>(B));
        // Taken from the double sums, not from the rounded values in Nuc.
        sf.sqNuc = static_cast<float>(A * A + B * B);
    }
    if (!magnetic) return;

    for (int r = 0; r < 3; ++r) sf.MsF[static_cast<std::size_t>(r)] = Complex(msr[static_cast<std::size_t>(r)], msi[static_cast<std::size_t>(r)]);
    // Unit scattering vector in the Cartesian frame (none for Stl = 0).
    Vec3 ec{};
    // Stl is 1/(2d), so dividing by 2s scales the vector to unit length: d = 4 gives s = 0.125 and
    // a divisor of 0.25. At s = 0 ec stays zero and the projection below removes nothing. The
    // indices come from the entry, not from the transformed h.
    if (s != 0.0f) {
        const Vec3 e{static_cast<float>(entry.Hkl[0]) / (2.0f * s), static_cast<float>(entry.Hkl[1]) / (2.0f * s),
                     static_cast<float>(entry.Hkl[2]) / (2.0f * s)};
        Vec3 v{};
        for (int r = 0; r < 3; ++r)
            v[static_cast<std::size_t>(r)] = cell.GR[static_cast<std::size_t>(r)][0] * e[0] +
                                             cell.GR[static_cast<std::size_t>(r)][1] * e[1] +
                                             cell.GR[static_cast<std::size_t>(r)][2] * e[2];
        for (int r = 0; r < 3; ++r)
            ec[static_cast<std::size_t>(r)] = cell.Cr_Orth_cel[static_cast<std::size_t>(r)][0] * v[0] +
                                              cell.Cr_Orth_cel[static_cast<std::size_t>(r)][1] * v[1] +
                                              cell.Cr_Orth_cel[static_cast<std::size_t>(r)][2] * v[2];
    }
    std::array<Complex, 3> mm{}, Mc{};
    // Back to units of the cell edges, the form in which Cr_Orth_cel takes components to the
    // Cartesian frame.
    for (int r = 0; r < 3; ++r) mm[static_cast<std::size_t>(r)] = sf.MsF[static_cast<std::size_t>(r)] / abc[static_cast<std::size_t>(r)];
    for (int r = 0; r < 3; ++r) {
        const std::size_t rr = static_cast<std::size_t>(r);
        Mc[rr] = cell.Cr_Orth_cel[rr][0] * mm[0] + cell.Cr_Orth_cel[rr][1] * mm[1] + cell.Cr_Orth_cel[rr][2] * mm[2];
    }
    const Complex dot = ec[0] * Mc[0] + ec[1] * Mc[1] + ec[2] * Mc[2];
    // Removes the component along ec, leaving the part perpendicular to it. With ec = (0,0,1) and
    // Mc = (1,0,2), dot is 2 and the result is (1,0,0). ec is real, so no conjugate is needed.
    for (int r = 0; r < 3; ++r) sf.MiV_Cartesian[static_cast<std::size_t>(r)] = Mc[static_cast<std::size_t>(r)] - ec[static_cast<std::size_t>(r)] * dot;
    for (int r = 0; r < 3; ++r) {
        const std::size_t rr = static_cast<std::size_t>(r);
        const Complex u = cell.Orth_Cr_cel[rr][0] * sf.MiV_Cartesian[0] + cell.Orth_Cr_cel[rr][1] * sf.MiV_Cartesian[1] +
                          cell.Orth_Cr_cel[rr][2] * sf.MiV_Cartesian[2];
        // Multiplying by the edge lengths undoes the division above, so MiV is on the same scale
        // and axes as MsF.
        sf.MiV[rr] = abc[rr] * u;
    }
    // std::norm is the squared modulus. The sum is taken on the Cartesian components because the
    // squares of components on oblique axes do not add up to a squared length.
    sf.sqMiV = std::norm(sf.MiV_Cartesian[0]) + std::norm(sf.MiV_Cartesian[1]) + std::norm(sf.MiV_Cartesian[2]);
}

// Generates the reflections up to stlmax, fills the species tables, then evaluates each
// reflection. Earlier contents of hkl and sf are discarded. Only the species step can alter atoms;
// the evaluation reads them as const.
void NucMag_Structure_Factors(std::string_view text, const Cell_Type& cell, Atom_Set& atoms,
                              const Mag_Group_Record& grp, float stlmax, Hkl_Entry_List& hkl, NucMag_SF_List& sf,
                              std::optional<int> unit) {
    Scatt_Add_Record rec;
    hkl = Hkl_Entry_List{};
    sf = NucMag_SF_List{};
    std::vector<Hkl_Entry_Record> work;
    int num = 0;
    Hkl_Tools::Gen_Mag_Hkl_Sorted(cell, grp, stlmax, num, work);
    num = std::max(0, std::min(num, static_cast<int>(work.size())));
    hkl.count = num;
    sf.count = num;
    // Both lists are sized before the species step, so when it fails they hold num default records
    // and only the message is written.
    sf.records.assign(static_cast<std::size_t>(num), NucMag_SF_Record{});
    hkl.entries.assign(static_cast<std::size_t>(num), Hkl_Entry_Record{});
    bool ok = false;
    std::string message(50, ' ');
    Fill_Species_Tabulated(atoms, rec, ok, message, std::nullopt, unit, nullptr, true);
    if (ok) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(num); ++i) {
            hkl.entries[i] = work[i];
            // The optional arguments are left out, so neither the indices nor the positions are
            // transformed here. Records and entries share the index i, which Write_Mag_SF_List
            // relies on.
            Calc_NucMag_StrFactor(text, work[i], cell, grp, atoms, rec, sf.records[i]);
        }
    } else {
        base::write_line(6, " => " + base::trim(message));
    }
}

// ---- Listings -------------------------------------------------------------------------------

namespace {

// d = 0.5 / Stl, asterisks for Stl = 0.
void append_d(std::string& line, float stl, int w) {
    // A spacing for Stl = 0.25 prints as 2.00000; the test keeps the division away from zero.
    if (stl == 0.0f)
        line += std::string(static_cast<std::size_t>(w), '*');
    else
        base::append_F(line, 0.5f / stl, w, 5);
}

}  // namespace

// The code only selects the heading; the columns are the same for all three radiations. Without a
// code the X-ray heading is printed, without the two blank lines before it.
void Write_SF_List(int unit, const Refl_List_Record& reflex, std::optional<std::string_view> code) {
    auto out = [unit](std::string_view t) { base::write_line(unit, t); };
    if (code) {
        // Cut and padded to three characters, so longer codes match on their beginning. Only
        // all-capital or all-lower-case forms are recognised: "Nuc" gets the X-ray heading.
        const std::string three = base::pad(base::cut(*code, 3), 3);
        out("");
        out("");
        if (three == "NUC" || three == "nuc") {
            out("    LIST OF REFLECTIONS AND STRUCTURE FACTORS(NEUTRONS)");
            out("    " + std::string(51, '='));
        } else if (three == "ELE" || three == "ele") {
            out("    LIST OF REFLECTIONS AND STRUCTURE FACTORS(ELECTRONS)");
            out("    " + std::string(52, '='));
        } else {
            out("    LIST OF REFLECTIONS AND STRUCTURE FACTORS(X-RAYS)");
            out("    " + std::string(49, '='));
        }
    } else {
        out("    LIST OF REFLECTIONS AND STRUCTURE FACTORS(X-RAYS)");
        out("    " + std::string(49, '='));
    }
    out("");
    out("   H   K   L   Mult    SinTh/Lda       dspc          |Fc|         Phase          F-Real        F-Imag       "
        "|Fc|^2      Num");
    out("");
    const int nref = refl_count(reflex);
    std::string line;
    for (int i = 0; i < nref; ++i) {
        const Refl_Record& r = reflex.Refl[static_cast<std::size_t>(i)];
        line.clear();
        // The widths add up to 123 characters: 3 x 4 for the indices, 5, seven columns of 14, and
        // 8. Changing one shifts the row against the heading text above.
        for (int j = 0; j < 3; ++j) base::append_I(line, r.Hkl[static_cast<std::size_t>(j)], 4);
        base::append_I(line, r.Mult, 5);
        base::append_F(line, r.Stl, 14, 5);
        append_d(line, r.Stl, 14);
        base::append_F(line, r.Fcalc, 14, 5);
        base::append_F(line, r.Phase, 14, 5);
        base::append_F(line, r.F_Real, 14, 5);
        base::append_F(line, r.F_Imag, 14, 5);
        base::append_F(line, r.Fcalc * r.Fcalc, 14, 3);
        base::append_I(line, i + 1, 8);
        out(line);
    }
}

// Prints a summary row per reflection and, on request, a second table with the complex components.
// Both run over the same n and number their rows from 1, so NumRef links them.
void Write_Mag_SF_List(int unit, const Hkl_Entry_List& hkl, const NucMag_SF_List& sf, std::optional<bool> full) {
    auto out = [unit](std::string_view t) { base::write_line(unit, t); };
    out("");
    out("");
    out("    LIST OF REFLECTIONS AND STRUCTURE FACTORS(NUCLEAR and MAGNETIC)");
    out("    " + std::string(63, '='));
    out("");
    out("   H   K   L Mult SinTh/Lda d-spacing  ref-type       sqNuc       sqMiV  NumRef");
    out("");
    // Entries beyond either list's records are not shown.
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(hkl.count, 0)), hkl.entries.size(), sf.records.size()});
    // Indexed by Kind, so the order must follow the meaning of 0, 1 and 2 in
    // Calc_NucMag_StrFactor. The names are all seven characters wide to keep the columns aligned.
    static const char* const kinds[] = {"  Nuc  ", "  Mag  ", "Nuc+Mag"};
    std::string line;
    for (std::size_t i = 0; i < n; ++i) {
        const Hkl_Entry_Record& e = hkl.entries[i];
        line.clear();
        for (int j = 0; j < 3; ++j) base::append_I(line, e.Hkl[static_cast<std::size_t>(j)], 4);
        base::append_I(line, e.Mult, 5);
        base::append_F(line, e.Stl, 10, 5);
        append_d(line, e.Stl, 10);
        line += "   ";
        line += (e.Kind >= 0 && e.Kind <= 2) ? kinds[e.Kind] : "  ???  ";
        base::append_F(line, sf.records[i].sqNuc, 12, 5);
        base::append_F(line, sf.records[i].sqMiV, 12, 5);
        base::append_I(line, static_cast<long long>(i) + 1, 8);
        out(line);
    }
    // What counts is whether full was given; its value is not read.
    if (!full) return;
    out("");
    out("   H   K   L    Nuc-Real    Nuc-Imag  (MsFx-Real  MsFx-Imag)  (MsFy-Real  MsFy-Imag)  (MsFz-Real  MsFz-Imag)  "
        "(MiVx-Real  MiVx-Imag)  (MiVy-Real  MiVy-Imag)  (MiVz-Real  MiVz-Imag)  NumRef");
    out("");
    for (std::size_t i = 0; i < n; ++i) {
        const Hkl_Entry_Record& e = hkl.entries[i];
        const NucMag_SF_Record& r = sf.records[i];
        line.clear();
        for (int j = 0; j < 3; ++j) base::append_I(line, e.Hkl[static_cast<std::size_t>(j)], 4);
        base::append_F(line, r.Nuc.real(), 12, 5);
        base::append_F(line, r.Nuc.imag(), 12, 5);
        // Three real and imaginary pairs, in the x, y, z order of the heading, followed by the
        // three of MiV.
        for (const Complex& c : r.MsF) {
            base::append_F(line, c.real(), 12, 5);
            base::append_F(line, c.imag(), 12, 5);
        }
        for (const Complex& c : r.MiV) {
            base::append_F(line, c.real(), 12, 5);
            base::append_F(line, c.imag(), 12, 5);
        }
        base::append_I(line, static_cast<long long>(i) + 1, 8);
        out(line);
    }
}

}  // namespace StrFactor_Tools
