// StrFactor_Tools: structure factors of a reflection list and of single reflections.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/StrFactor_Tools.h"
#include "zanf/StrFactor_Tools/Internal.h"
#include "zanf/Text_Tools.h"

namespace StrFactor_Tools {

using namespace detail;

namespace {

enum class Totals { Xray, Nuclear, None };

// The totals a code selects, the code read as the table set-up reads it.
Totals totals_of(std::optional<std::string_view> code) {
    const std::string rad = Radiation_Code(code);
    if (rad == "XRA" || rad == "ELE") return Totals::Xray;
    if (rad == "NUC" || rad == "NEU") return Totals::Nuclear;
    return Totals::None;
}

void run_totals(Totals t, Refl_List_Record& reflex, const Atom_Set& atoms, int centre_code) {
    switch (t) {
        case Totals::Xray: Total_AB_Xray(reflex, atoms, centre_code); break;
        case Totals::Nuclear: Total_AB_Nuclear(reflex, atoms, centre_code); break;
        case Totals::None: {
            // A code that names no radiation computes nothing: the reflections must not keep
            // the structure factors of an earlier computation as if they were these.
            const int nref = refl_count(reflex);
            for (int i = 0; i < nref; ++i) {
                Refl_Record& r = reflex.Refl[static_cast<std::size_t>(i)];
                r.Fcalc = r.Phase = r.F_Real = r.F_Imag = 0.0f;
            }
            break;
        }
    }
}

// Aj, Bj of atom j at reflection i from HR and HTR; with T when weighted.
void geometric_sums(const Atom_Record& atom, const Hkl3* hr, const float* htr, int nops, bool centric, float& a,
                    float& b) {
    const bool aniso = is_aniso(atom);
    const float x = atom.X[0], y = atom.X[1], z = atom.X[2];
    float sa = 0.0f, sb = 0.0f;
    for (int k = 0; k < nops; ++k) {
        const float h1 = static_cast<float>(hr[k][0]), h2 = static_cast<float>(hr[k][1]),
                    h3 = static_cast<float>(hr[k][2]);
        const float T = aniso ? beta_factor(atom.U, h1, h2, h3) : 1.0f;
        float c, s;
        cos_sin_turns(h1 * x + h2 * y + h3 * z + htr[k], c, s);
        sa += T * c;
        if (!centric) sb += T * s;
    }
    a = sa;
    b = sb;
}

void fill_tfac(const Refl_List_Record& reflex, const Atom_Set& atoms, int natoms, int nref) {
    const std::size_t na = static_cast<std::size_t>(natoms);
    for (int i = 0; i < nref; ++i) {
        const float s = reflex.Refl[static_cast<std::size_t>(i)].Stl;
        float* col = TFAC.data() + na * static_cast<std::size_t>(i);
        for (std::size_t j = 0; j < na; ++j) col[j] = atoms.ATOM[j].OCC * std::exp(-atoms.ATOM[j].BISO * (s * s));
    }
}

// The atoms of the side-by-side sums: their places in the atom list, their coordinates and,
// when anisotropic, their six beta values, each quantity in an array of its own.
struct Side_By_Side {
    std::vector<std::size_t> place;
    std::array<std::vector<float>, 3> x;
    std::array<std::vector<float>, 6> u;
    std::vector<float> sa, sb, q, T;  // per atom: the sums; the exponent and factor of one operator

    void add(const Atom_Record& at, std::size_t j, bool aniso) {
        place.push_back(j);
        for (std::size_t d = 0; d < 3; ++d) x[d].push_back(at.X[d]);
        if (aniso)
            for (std::size_t d = 0; d < 6; ++d) u[d].push_back(at.U[d]);
    }
    void size_sums() {
        for (std::vector<float>* v : {&sa, &sb, &q, &T}) v->resize(place.size());
    }
};

// a and b of geometric_sums at one reflection for the atoms of w, operator by operator over
// the atoms side by side (loops the compiler turns into vector code), in the same operator
// order and with the same steps, so with the same bits. When Aniso, the factors T of an
// operator are taken first (the exponential atom by atom); otherwise T = 1 and is left out. b
// is summed in the centric case too (it is not used then): the loop stays free of branches. A
// bracket outside the reduction's range (or not a number) sends the whole reflection through
// the general cosine and sine; true when that was needed.
template <bool Aniso, bool General>
bool side_by_side_sums(Side_By_Side& w, const Hkl3* hr, const float* htr, std::size_t no) {
    const std::size_t np = w.place.size();
    const float *X0 = w.x[0].data(), *X1 = w.x[1].data(), *X2 = w.x[2].data();
    float *sa = w.sa.data(), *sb = w.sb.data(), *q = w.q.data(), *T = w.T.data();
    for (std::size_t m = 0; m < np; ++m) sa[m] = sb[m] = 0.0f;
    int outside = 0;
    for (std::size_t k = 0; k < no; ++k) {
        const float o0 = static_cast<float>(hr[k][0]), o1 = static_cast<float>(hr[k][1]),
                    o2 = static_cast<float>(hr[k][2]), o3 = htr[k];
        if constexpr (Aniso) {
            const float *U0 = w.u[0].data(), *U1 = w.u[1].data(), *U2 = w.u[2].data(), *U3 = w.u[3].data(),
                        *U4 = w.u[4].data(), *U5 = w.u[5].data();
            for (std::size_t m = 0; m < np; ++m) q[m] = beta_exponent(U0[m], U1[m], U2[m], U3[m], U4[m], U5[m], o0, o1, o2);
            for (std::size_t m = 0; m < np; ++m) T[m] = std::exp(-q[m]);
        }
        for (std::size_t m = 0; m < np; ++m) {
            const float t = o0 * X0[m] + o1 * X1[m] + o2 * X2[m] + o3;
            float c, s;
            if constexpr (General) {
                cos_sin_turns(t, c, s);
            } else {
                outside += !(std::fabs(t) < Turns_Limit);
                cos_sin_turns_reduced(t, c, s);
            }
            if constexpr (Aniso) {
                sa[m] += T[m] * c;
                sb[m] += T[m] * s;
            } else {
                sa[m] += c;
                sb[m] += s;
            }
        }
    }
    return outside != 0;
}

// The sums of w at reflection ci into Aj and Bj.
template <bool Aniso>
void side_by_side_row(Side_By_Side& w, const Hkl3* hr, const float* htr, std::size_t no, bool centric,
                      std::size_t ci) {
    if (w.place.empty()) return;
    if (side_by_side_sums<Aniso, false>(w, hr, htr, no)) side_by_side_sums<Aniso, true>(w, hr, htr, no);
    for (std::size_t m = 0; m < w.place.size(); ++m) {
        Aj[ci + w.place[m]] = w.sa[m];
        Bj[ci + w.place[m]] = centric ? 0.0f : w.sb[m];
    }
}

void fill_aj_bj(const Atom_Set& atoms, int centre_code, int natoms, int nref, int nops) {
    const bool centric = centre_code == 2;
    const std::size_t na = static_cast<std::size_t>(natoms), no = static_cast<std::size_t>(nops);
    // The isotropic and the anisotropic atoms, each kind side by side. Every element of Aj and
    // Bj is written below.
    Side_By_Side iso, aniso;
    for (std::size_t j = 0; j < na; ++j) {
        const Atom_Record& at = atoms.ATOM[j];
        const bool a = is_aniso(at);
        (a ? aniso : iso).add(at, j, a);
    }
    iso.size_sums();
    aniso.size_sums();
    for (int i = 0; i < nref; ++i) {
        const std::size_t ci = na * static_cast<std::size_t>(i);
        const Hkl3* hr = HR.data() + no * static_cast<std::size_t>(i);
        const float* htr = HTR.data() + no * static_cast<std::size_t>(i);
        side_by_side_row<false>(iso, hr, htr, no, centric, ci);
        side_by_side_row<true>(aniso, hr, htr, no, centric, ci);
    }
}

float phase_deg(float B, float A) {
    float p = Numeric_Tools::Arc_Tan2_Deg(B, A);
    if (p < 0.0f) p += 360.0f;
    return p;
}

}  // namespace

void Structure_Factors(const Atom_Set& atoms, const SpaceGroup_Record& grp, Refl_List_Record& reflex,
                       std::optional<std::string_view> code, std::optional<float> lambda) {
    const int natoms = atom_count(atoms), nref = refl_count(reflex), nops = summed_ops(grp);
    if (!SF_Tables_Ready || !full_tables_match(natoms, nref, nops)) {
        Make_SF_Tables(reflex, atoms, grp, code, lambda);
        if (!full_tables_match(natoms, nref, nops)) return;  // tables missing: error state set
    }
    fill_tfac(reflex, atoms, natoms, nref);
    fill_aj_bj(atoms, grp.CENTRE_CODE, natoms, nref, nops);
    run_totals(totals_of(code), reflex, atoms, grp.CENTRE_CODE);
}

void Update_Structure_Factors(Refl_List_Record& reflex, const Atom_Set& atoms, const SpaceGroup_Record& grp,
                              std::span<const int> atom_list, int count, std::optional<std::string_view> kind,
                              std::optional<std::string_view> code) {
    const int natoms = atom_count(atoms), nref = refl_count(reflex), nops = summed_ops(grp);
    if (!full_tables_match(natoms, nref, nops)) {
        // No current sums to update: the partial update means the full computation.
        Structure_Factors(atoms, grp, reflex, code);
        return;
    }
    std::string change = "CO";
    if (kind) change = Text_Tools::To_Upper_Case(base::pad(base::cut(base::adjustl(*kind), 2), 2));
    const int n = std::max(0, std::min(count, static_cast<int>(atom_list.size())));
    const std::size_t na = static_cast<std::size_t>(natoms), no = static_cast<std::size_t>(nops);
    if (change == "CO") {
        for (int i = 0; i < nref; ++i) {
            const std::size_t ci = na * static_cast<std::size_t>(i);
            const Hkl3* hr = HR.data() + no * static_cast<std::size_t>(i);
            const float* htr = HTR.data() + no * static_cast<std::size_t>(i);
            for (int m = 0; m < n; ++m) {
                const int j = atom_list[static_cast<std::size_t>(m)];
                if (j < 1 || j > natoms) continue;
                const std::size_t jj = static_cast<std::size_t>(j - 1);
                float a = 0.0f, b = 0.0f;
                // The anisotropic factor as the full computation applies it, so that an update
                // equals a new Structure_Factors for the changed atoms.
                geometric_sums(atoms.ATOM[jj], hr, htr, nops, grp.CENTRE_CODE == 2, a, b);
                Aj[ci + jj] = a;
                if (grp.CENTRE_CODE != 2) Bj[ci + jj] = b;
            }
        }
    } else if (change == "TH") {
        for (int i = 0; i < nref; ++i) {
            const float s = reflex.Refl[static_cast<std::size_t>(i)].Stl;
            for (int m = 0; m < n; ++m) {
                const int j = atom_list[static_cast<std::size_t>(m)];
                if (j < 1 || j > natoms) continue;
                const Atom_Record& at = atoms.ATOM[static_cast<std::size_t>(j - 1)];
                TFAC[static_cast<std::size_t>(j - 1) + na * static_cast<std::size_t>(i)] =
                    at.OCC * std::exp(-at.BISO * (s * s));
            }
        }
    }
    run_totals(totals_of(code), reflex, atoms, grp.CENTRE_CODE);
}

void Total_AB_Xray(Refl_List_Record& reflex, const Atom_Set& atoms, int centre_code) {
    const int natoms = atom_count(atoms), nref = refl_count(reflex);
    if (!full_tables_match(natoms, nref, SF_Tables_Built.Nops)) return;
    const std::size_t na = static_cast<std::size_t>(natoms);
    for (int i = 0; i < nref; ++i) {
        const std::size_t ci = na * static_cast<std::size_t>(i);
        float A = 0.0f, B = 0.0f;
        if (centre_code != 2) {
            for (std::size_t j = 0; j < na; ++j) {
                A += TFAC[ci + j] * (AF0[ci + j] * Aj[ci + j] - AFPP[j] * Bj[ci + j]);
                B += TFAC[ci + j] * (AF0[ci + j] * Bj[ci + j] + AFPP[j] * Aj[ci + j]);
            }
        } else {
            for (std::size_t j = 0; j < na; ++j) {
                A += TFAC[ci + j] * AF0[ci + j] * Aj[ci + j];
                B += TFAC[ci + j] * AFPP[j] * Aj[ci + j];
            }
        }
        Refl_Record& r = reflex.Refl[static_cast<std::size_t>(i)];
        r.Fcalc = std::sqrt(A * A + B * B);
        r.Phase = phase_deg(B, A);
        r.F_Real = A;
        r.F_Imag = B;
    }
}

void Total_AB_Nuclear(Refl_List_Record& reflex, const Atom_Set& atoms, int centre_code) {
    const int natoms = atom_count(atoms), nref = refl_count(reflex);
    if (!full_tables_match(natoms, nref, SF_Tables_Built.Nops)) return;
    const std::size_t na = static_cast<std::size_t>(natoms);
    for (int i = 0; i < nref; ++i) {
        const std::size_t ci = na * static_cast<std::size_t>(i);
        Refl_Record& r = reflex.Refl[static_cast<std::size_t>(i)];
        float A = 0.0f, B = 0.0f;
        if (centre_code != 2) {
            for (std::size_t j = 0; j < na; ++j) {
                A += AFP[j] * TFAC[ci + j] * Aj[ci + j];
                B += AFP[j] * TFAC[ci + j] * Bj[ci + j];
            }
            r.Fcalc = std::sqrt(A * A + B * B);
            r.Phase = phase_deg(B, A);
            r.F_Real = A;
            r.F_Imag = B;
        } else {
            for (std::size_t j = 0; j < na; ++j) A += AFP[j] * TFAC[ci + j] * Aj[ci + j];
            r.Fcalc = std::fabs(A);
            r.Phase = A >= 0.0f ? 0.0f : 180.0f;
            r.F_Real = A;
            r.F_Imag = 0.0f;
        }
    }
}

void Fill_TFAC_Table(const Refl_List_Record& reflex, const Atom_Set& atoms) {
    const int natoms = atom_count(atoms), nref = refl_count(reflex);
    if (!full_tables_match(natoms, nref, SF_Tables_Built.Nops)) return;
    fill_tfac(reflex, atoms, natoms, nref);
}

void Fill_HR_HTR_Tables(const Refl_List_Record& reflex, const SpaceGroup_Record& grp) {
    const int nref = refl_count(reflex), nops = summed_ops(grp);
    const std::size_t no = static_cast<std::size_t>(nops);
    if (HR.size() != no * static_cast<std::size_t>(nref) || HTR.size() != HR.size()) return;
    for (int i = 0; i < nref; ++i) {
        const Hkl3& h = reflex.Refl[static_cast<std::size_t>(i)].Hkl;
        for (std::size_t k = 0; k < no; ++k) {
            const SpaceGroup_Tools::SymOp_Record& op = grp.SYMOP[k];
            HR[k + no * static_cast<std::size_t>(i)] = Hkl_Tools::Hkl_Times_Rot(h, op.ROT_MATRIX);
            HTR[k + no * static_cast<std::size_t>(i)] = op.TRANS_VECTOR[0] * static_cast<float>(h[0]) +
                                                         op.TRANS_VECTOR[1] * static_cast<float>(h[1]) +
                                                         op.TRANS_VECTOR[2] * static_cast<float>(h[2]);
        }
    }
}

void Fill_Aj_Bj_Tables(const Refl_List_Record& reflex, const Atom_Set& atoms, const SpaceGroup_Record& grp) {
    const int natoms = atom_count(atoms), nref = refl_count(reflex), nops = summed_ops(grp);
    if (!full_tables_match(natoms, nref, nops)) {
        if (SF_Tables_Built.Built)
            Make_SF_Tables(reflex, atoms, grp, std::string(SF_Tables_Built.Code));
        else
            Make_SF_Tables(reflex, atoms, grp);
        if (!full_tables_match(natoms, nref, nops)) return;
    }
    fill_aj_bj(atoms, grp.CENTRE_CODE, natoms, nref, nops);
}

// ---- Single reflections ---------------------------------------------------------------------

namespace {

using Op_Terms = std::vector<std::array<float, 4>>;  // h'1, h'2, h'3, tau of each operator

// Working storage of the single-reflection routines, kept from call to call (one set per
// thread): once the largest model has been seen, a reflection allocates nothing.
struct Single_Work {
    std::vector<float> f, fpp, t;   // per atom: real and imaginary scattering parts (with the
                                    // multiplier), occupancy times temperature factor
    std::vector<float> fs;          // per species: its form factor at this sn
    std::vector<float> a, b;        // per atom: the geometric sums
    std::vector<float> Fp, Fpp;     // per atom: f t and fpp t
    std::size_t n_plain = 0;        // the atoms of the plain sums (isotropic, no derivatives):
    std::vector<std::size_t> plain; // their places in the atom list (the first n_plain entries)
    std::vector<float> x0, x1, x2;  // and their coordinates side by side
    std::vector<float> phi;         // the phases of one block of atoms, operator by operator
    Op_Terms ops;
};

Single_Work& single_work() {
    thread_local Single_Work w;
    return w;
}

// Room for every atom in the per-atom arrays; no plain atom yet.
void size_work(Single_Work& w, std::size_t na) {
    for (std::vector<float>* v : {&w.f, &w.fpp, &w.t, &w.a, &w.b, &w.Fp, &w.Fpp, &w.x0, &w.x1, &w.x2}) v->resize(na);
    w.plain.resize(na);
    w.n_plain = 0;
}

// Notes the atoms of the plain sums (isotropic, and no derivatives wanted) as they are met.
class Plain_Notes {
public:
    explicit Plain_Notes(Single_Work& w)
        : w_(w), plain_(w.plain.data()), x0_(w.x0.data()), x1_(w.x1.data()), x2_(w.x2.data()) {}
    ~Plain_Notes() { w_.n_plain = n_; }
    Plain_Notes(const Plain_Notes&) = delete;
    Plain_Notes& operator=(const Plain_Notes&) = delete;
    void note(const Atom_Record& at, std::size_t j, bool deriv) {
        if (deriv || is_aniso(at)) return;
        plain_[n_] = j;
        x0_[n_] = at.X[0];
        x1_[n_] = at.X[1];
        x2_[n_] = at.X[2];
        ++n_;
    }

private:
    Single_Work& w_;
    std::size_t* plain_;
    float *x0_, *x1_, *x2_;
    std::size_t n_ = 0;
};

// Atoms per block of the plain sums.
constexpr std::size_t Plain_Block = 256;

// a_j = sum_k cos(phi_jk) and b_j = sum_k sin(phi_jk) (0 when centric) of the plain atoms: the
// sums of the per-atom loop with T = 1, in the same operator order. A block of atoms at a
// time: the brackets of the block first, then operator by operator the cosines and sines of
// the whole block added to its sums (a loop the compiler turns into vector code).
void plain_sums(Single_Work& w, std::size_t no, bool centric) {
    const std::size_t np = w.n_plain;
    if (np == 0) return;
    if (no == 0) {
        for (std::size_t m = 0; m < np; ++m) w.a[w.plain[m]] = w.b[w.plain[m]] = 0.0f;
        return;
    }
    const std::size_t need = Plain_Block * no;
    if (w.phi.size() < need) w.phi.resize(need);
    float* phi = w.phi.data();
    float sa[Plain_Block], sb[Plain_Block];
    for (std::size_t m0 = 0; m0 < np; m0 += Plain_Block) {
        const std::size_t nb = std::min(Plain_Block, np - m0);
        const float* X0 = w.x0.data() + m0;
        const float* X1 = w.x1.data() + m0;
        const float* X2 = w.x2.data() + m0;
        int outside = 0;  // brackets beyond the reduction's range (or not numbers)
        for (std::size_t k = 0; k < no; ++k) {
            const float o0 = w.ops[k][0], o1 = w.ops[k][1], o2 = w.ops[k][2], o3 = w.ops[k][3];
            float* p = phi + k * nb;
            for (std::size_t m = 0; m < nb; ++m) p[m] = o0 * X0[m] + o1 * X1[m] + o2 * X2[m] + o3;
            for (std::size_t m = 0; m < nb; ++m) outside += !(std::fabs(p[m]) < Turns_Limit);
        }
        for (std::size_t m = 0; m < nb; ++m) sa[m] = sb[m] = 0.0f;
        for (std::size_t k = 0; k < no; ++k) {
            const float* p = phi + k * nb;
            if (outside == 0) {
                for (std::size_t m = 0; m < nb; ++m) {
                    float c, s;
                    cos_sin_turns_reduced(p[m], c, s);
                    sa[m] += c;
                    sb[m] += s;
                }
            } else {
                for (std::size_t m = 0; m < nb; ++m) {
                    float c, s;
                    cos_sin_turns(p[m], c, s);
                    sa[m] += c;
                    sb[m] += s;
                }
            }
        }
        for (std::size_t m = 0; m < nb; ++m) {
            const std::size_t j = w.plain[m0 + m];
            w.a[j] = sa[m];
            w.b[j] = centric ? 0.0f : sb[m];
        }
    }
}

// The common part of Calc_StrFactor and Calc_hkl_StrFactor, from the per-atom real scattering
// part f_j (with multiplier), imaginary part fpp_j (with multiplier), temperature factor t_j,
// the plain atoms and h' and tau of each operator, all in w (sized by size_work).
void single_reflection(std::string_view mode, int nops, int centre_code, float sn, const Atom_Set& atoms,
                       int natoms, Single_Work& w, float& sf2, std::optional<std::span<float>> deriv, Complex* fc) {
    const bool powder = !mode.empty() && base::upper(mode[0]) == 'P';
    const bool centric = centre_code == 2;
    const std::size_t na = static_cast<std::size_t>(natoms), no = static_cast<std::size_t>(nops);
    const std::vector<float>& f = w.f;
    const std::vector<float>& fpp = w.fpp;
    const std::vector<float>& t = w.t;
    const Op_Terms& ops = w.ops;
    std::vector<float>& a = w.a;
    std::vector<float>& b = w.b;
    std::vector<float>& Fp = w.Fp;
    std::vector<float>& Fpp = w.Fpp;
    std::vector<std::array<float, 9>> D, E;
    if (deriv) {
        D.assign(na, {});
        E.assign(na, {});
    }

    // Isotropic atoms without derivatives (the common case) take the plain sums; the others
    // are summed atom by atom.
    plain_sums(w, no, centric);
    std::size_t next_plain = 0;
    for (std::size_t j = 0; j < na; ++j) {
        if (next_plain < w.n_plain && w.plain[next_plain] == j) {
            ++next_plain;
            continue;
        }
        const Atom_Record& at = atoms.ATOM[j];
        const bool aniso = is_aniso(at);
        float sa = 0.0f, sb = 0.0f;
        for (std::size_t k = 0; k < no; ++k) {
            const auto& o = ops[k];
            const float h1 = o[0], h2 = o[1], h3 = o[2], tau = o[3];
            const float T = aniso ? beta_factor(at.U, h1, h2, h3) : 1.0f;
            float c, s;
            cos_sin_turns(h1 * at.X[0] + h2 * at.X[1] + h3 * at.X[2] + tau, c, s);
            sa += T * c;
            if (!centric) sb += T * s;
            if (deriv) {
                const float hh[3] = {h1, h2, h3};
                const float q[6] = {h1 * h1, h2 * h2, h3 * h3, h1 * h2, h1 * h3, h2 * h3};
                for (int m = 0; m < 3; ++m) {
                    D[j][static_cast<std::size_t>(m)] += T * s * hh[m];
                    if (!centric) E[j][static_cast<std::size_t>(m)] += T * c * hh[m];
                }
                for (int m = 0; m < 6; ++m) {
                    D[j][static_cast<std::size_t>(3 + m)] += T * c * q[m];
                    if (!centric) E[j][static_cast<std::size_t>(3 + m)] += T * s * q[m];
                }
            }
        }
        a[j] = sa;
        b[j] = sb;
    }

    // The totals in atom order.
    float Ar = 0.0f, Ai = 0.0f, Br = 0.0f, Bi = 0.0f;
    for (std::size_t j = 0; j < na; ++j) {
        Fp[j] = f[j] * t[j];
        Fpp[j] = fpp[j] * t[j];
        Ar += Fp[j] * a[j];
        Ai += Fpp[j] * a[j];
        Br += Fp[j] * b[j];
        Bi += Fpp[j] * b[j];
    }
    const float A = Ar - Bi, B = Ai + Br;
    sf2 = powder ? Ar * Ar + Ai * Ai + Br * Br + Bi * Bi : A * A + B * B;
    if (fc) *fc = Complex(A, B);
    if (!deriv) return;

    std::span<float> d = *deriv;
    const float tp = static_cast<float>(Two_Pi);
    auto add = [&](int code, float mult, float value) {
        // Codes outside the array are skipped: nothing is written past it.
        if (code < 1 || static_cast<std::size_t>(code) > d.size()) return;
        d[static_cast<std::size_t>(code - 1)] += (mult < 0.0f ? -1.0f : 1.0f) * value;
    };
    for (std::size_t j = 0; j < na; ++j) {
        const Atom_Record& at = atoms.ATOM[j];
        const float fp = Fp[j], fq = Fpp[j];
        for (int m = 0; m < 3; ++m) {
            const std::size_t mm = static_cast<std::size_t>(m);
            if (at.X_CODE[mm] == 0) continue;
            const float Dm = D[j][mm], Em = E[j][mm];
            const float v = powder ? 2.0f * tp * (fp * (-Ar * Dm + Br * Em) + fq * (-Ai * Dm + Bi * Em))
                                   : 2.0f * tp * (-A * (fp * Dm + fq * Em) - B * (fq * Dm - fp * Em));
            add(at.X_CODE[mm], at.X_MULT[mm], v);
        }
        const float g = powder ? fp * (Ar * a[j] + Br * b[j]) + fq * (Ai * a[j] + Bi * b[j])
                               : A * (fp * a[j] - fq * b[j]) + B * (fq * a[j] + fp * b[j]);
        if (at.OCC_CODE != 0) add(at.OCC_CODE, at.OCC_MULT, at.OCC == 0.0f ? 0.0f : 2.0f * g / at.OCC);
        if (at.BISO_CODE != 0) add(at.BISO_CODE, at.BISO_MULT, -2.0f * sn * g);
        for (int m = 0; m < 6; ++m) {
            const std::size_t mm = static_cast<std::size_t>(m);
            if (at.U_CODE[mm] == 0) continue;
            const float w6 = m < 3 ? 2.0f : 4.0f;
            const float Dm = D[j][3 + mm], Em = E[j][3 + mm];
            const float v = powder ? -w6 * (fp * (Ar * Dm + Br * Em) + fq * (Ai * Dm + Bi * Em))
                                   : -w6 * (A * (fp * Dm - fq * Em) + B * (fq * Dm + fp * Em));
            add(at.U_CODE[mm], at.U_MULT[mm], v);
        }
    }
}

void zero_result(float& sf2, Complex* fc) {
    sf2 = 0.0f;
    if (fc) *fc = Complex(0.0f, 0.0f);
}

}  // namespace

void Calc_StrFactor(std::string_view mode, std::string_view radiation, int nn, float sn, const Atom_Set& atoms,
                    const SpaceGroup_Record& grp, float& sf2, std::optional<std::span<float>> deriv, Complex* fc) {
    const int natoms = atom_count(atoms), nops = summed_ops(grp);
    const SF_Table_Extents& e = SF_Tables_Built;
    if (!full_tables_match(natoms, e.Nref, nops) || nn < 1 || nn > e.Nref) return zero_result(sf2, fc);
    const std::size_t na = static_cast<std::size_t>(natoms), no = static_cast<std::size_t>(nops);
    const std::size_t ci = na * static_cast<std::size_t>(nn - 1);
    const bool neutron = !radiation.empty() && radiation[0] == 'N';
    Single_Work& w = single_work();
    size_work(w, na);
    {
        Plain_Notes plain(w);
        for (std::size_t j = 0; j < na; ++j) {
            w.f[j] = neutron ? AFP[j] : AF0[ci + j];
            w.fpp[j] = AFPP[j];
            w.t[j] = TFAC[ci + j];
            plain.note(atoms.ATOM[j], j, deriv.has_value());
        }
    }
    const Hkl3* hr = HR.data() + no * static_cast<std::size_t>(nn - 1);
    const float* htr = HTR.data() + no * static_cast<std::size_t>(nn - 1);
    w.ops.resize(no);
    for (std::size_t k = 0; k < no; ++k)
        w.ops[k] = {static_cast<float>(hr[k][0]), static_cast<float>(hr[k][1]), static_cast<float>(hr[k][2]), htr[k]};
    single_reflection(mode, nops, grp.CENTRE_CODE, sn, atoms, natoms, w, sf2, deriv, fc);
}

void Calc_hkl_StrFactor(std::string_view mode, std::string_view radiation, const Hkl3& hkl, float sn,
                        const Atom_Set& atoms, const SpaceGroup_Record& grp, float& sf2,
                        std::optional<std::span<float>> deriv, Complex* fc) {
    const int natoms = atom_count(atoms), nops = summed_ops(grp);
    const std::size_t na = static_cast<std::size_t>(natoms);
    const char r = radiation.empty() ? ' ' : radiation[0];
    if (r != 'N' && r != 'X' && r != 'E') return zero_result(sf2, fc);
    if (AFP.size() < na || AFPP.size() < na) return zero_result(sf2, fc);
    const float M = multiplier(grp);
    Single_Work& w = single_work();
    size_work(w, na);
    float* f = w.f.data();
    float* fpp = w.fpp.data();
    float* t = w.t.data();
    if (r == 'N') {
        for (std::size_t j = 0; j < na; ++j) f[j] = AFP[j];
    } else {
        const std::size_t ns = static_cast<std::size_t>(std::max(0, Species_Count));
        if (Atom_Species.size() < na || Species_A.size() < ns || Species_B.size() < ns || Species_C.size() < ns ||
            Species_Z.size() < ns)
            return zero_result(sf2, fc);
        std::vector<float>& fs = w.fs;
        fs.resize(ns);
        for (std::size_t s = 0; s < ns; ++s) {
            float f0 = Species_C[s];
            for (int m = 0; m < 4; ++m)
                f0 += Species_A[s][static_cast<std::size_t>(m)] * std::exp(-Species_B[s][static_cast<std::size_t>(m)] * sn);
            if (r == 'E') {
                if (sn == 0.0f) {
                    // Reflection 000: the s -> 0 limit of the Mott-Bethe relation.
                    float ab = 0.0f;
                    for (int m = 0; m < 4; ++m)
                        ab += Species_A[s][static_cast<std::size_t>(m)] * Species_B[s][static_cast<std::size_t>(m)];
                    f0 = Mott_Bethe * ab;
                } else {
                    f0 = Mott_Bethe * (Species_Z[s] - f0) / sn;
                }
            }
            fs[s] = f0;
        }
        for (std::size_t j = 0; j < na; ++j) {
            const int s = Atom_Species[j];
            if (s < 1 || static_cast<std::size_t>(s) > ns) return zero_result(sf2, fc);
            f[j] = fs[static_cast<std::size_t>(s - 1)] + (r == 'X' ? AFP[j] : 0.0f);
        }
    }
    // Atoms mostly share their B: the exponential is taken again only when B changes from the
    // atom before (the same argument gives the same value).
    std::uint32_t last_biso = 0;
    float last_exp = 0.0f;
    const bool with_deriv = deriv.has_value();
    {
        Plain_Notes plain(w);
        for (std::size_t j = 0; j < na; ++j) {
            const Atom_Record& at = atoms.ATOM[j];
            f[j] *= M;
            fpp[j] = AFPP[j] * M;
            const std::uint32_t biso = std::bit_cast<std::uint32_t>(at.BISO);
            if (j == 0 || biso != last_biso) {
                last_exp = std::exp(-sn * at.BISO);
                last_biso = biso;
            }
            t[j] = at.OCC * last_exp;
            plain.note(at, j, with_deriv);
        }
    }
    const float hf = static_cast<float>(hkl[0]), kf = static_cast<float>(hkl[1]), lf = static_cast<float>(hkl[2]);
    // Rotated indices and phase shifts once per operator, not once per atom.
    w.ops.resize(static_cast<std::size_t>(nops));
    for (std::size_t k = 0; k < w.ops.size(); ++k) {
        const SpaceGroup_Tools::SymOp_Record& op = grp.SYMOP[k];
        const Hkl3 hp = Hkl_Tools::Hkl_Times_Rot(hkl, op.ROT_MATRIX);
        w.ops[k] = {static_cast<float>(hp[0]), static_cast<float>(hp[1]), static_cast<float>(hp[2]),
                    hf * op.TRANS_VECTOR[0] + kf * op.TRANS_VECTOR[1] + lf * op.TRANS_VECTOR[2]};
    }
    single_reflection(mode, nops, grp.CENTRE_CODE, sn, atoms, natoms, w, sf2, deriv, fc);
}

}  // namespace StrFactor_Tools
