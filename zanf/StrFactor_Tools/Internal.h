// Internal to StrFactor_Tools: the radiation set-ups called by the table set-ups, the counts
// of a call and the shared pieces of the sums.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "zanf/StrFactor_Tools.h"

namespace StrFactor_Tools::detail {

inline constexpr double Two_Pi = 6.283185307179586;
inline constexpr float Mott_Bethe = 0.023934f;   // angstrom
inline constexpr float Magnetic_Length = 0.269542f;  // 10^-12 cm per Bohr magneton

// Largest table, in bytes, that an allocation may take. Larger requests are refused as failed
// allocations (the tests lower it to reach the failure paths without exhausting memory).
inline std::size_t Table_Byte_Limit = std::numeric_limits<std::size_t>::max();

// Counts of a call: the atoms held, the reflections held, the operators summed.
int atom_count(const Atom_Set& atoms);
int refl_count(const Refl_List_Record& reflex);
int summed_ops(const SpaceGroup_Record& grp);
// The symmetry multiplier of Calc_hkl_StrFactor: 2 for centre code 2, times the centring
// count when above 1.
float multiplier(const SpaceGroup_Record& grp);

// True when the full tables exist at exactly these extents (AFP and AFPP too).
bool full_tables_match(int natoms, int nref, int nops);

// 2 pi times the bracket, the bracket in single precision, the product in double, the result
// rounded back to single.
inline float phase_of(float bracket) { return static_cast<float>(static_cast<double>(bracket) * Two_Pi); }

// cos(2 pi t) and sin(2 pi t) of a bracket t in turns, for |t| < 2^22. The whole turns are
// taken off exactly first (t - nearest integer is exact in single precision), then the
// quarter turns, so the polynomials see only an eighth of a turn either side of zero: the
// result is within a few units of the last place of the exact value of the bracket, where
// the radian phase 2 pi t rounded to single precision loses about 1e-5 rad at t ~ 100. No
// branch and no library call: the loops over atoms compile to vector code.
inline constexpr float Turns_Limit = 4194304.0f;  // 2^22: below it the rounding trick is exact
inline void cos_sin_turns_reduced(float t, float& c, float& s) {
    constexpr float M = 12582912.0f;  // 1.5 x 2^23: adding and taking it off rounds to an integer
    const float r = t - ((t + M) - M);         // [-0.5, 0.5], exact
    const float y = 4.0f * r;                  // quarter turns, [-2, 2], exact
    const float q = (y + M) - M;               // the nearest quarter
    const float u = y - q;                     // [-0.5, 0.5] quarter turns, exact
    const float u2 = u * u;
    const float S = u * (1.5707963f + u2 * (-0.64596410f + u2 * (0.079692626f + u2 * (-0.0046817541f + u2 * 1.6044118e-4f))));
    const float C = 1.0f + u2 * (-1.2337006f + u2 * (0.25366951f + u2 * (-0.020863481f + u2 * (9.1926027e-4f + u2 * -2.5202042e-5f))));
    const int m = static_cast<int>(q) & 3;     // the quadrant, 0..3
    const float c0 = (m & 1) ? S : C;
    const float s0 = (m & 1) ? C : S;
    c = ((m + 1) & 2) ? -c0 : c0;
    s = (m & 2) ? -s0 : s0;
}
// Any bracket: beyond the limit (or not a number) through the radian phase and the library
// functions.
inline void cos_sin_turns(float t, float& c, float& s) {
    if (std::fabs(t) < Turns_Limit) return cos_sin_turns_reduced(t, c, s);
    const float phi = phase_of(t);
    c = std::cos(phi);
    s = std::sin(phi);
}

// b11 h1^2 + b22 h2^2 + b33 h3^2 + 2 b12 h1h2 + 2 b13 h1h3 + 2 b23 h2h3, in this order (the
// sums side by side take the same steps, so that they give the same bits).
inline float beta_exponent(float b11, float b22, float b33, float b12, float b13, float b23, float h1, float h2,
                           float h3) {
    return b11 * h1 * h1 + b22 * h2 * h2 + b33 * h3 * h3 + 2.0f * b12 * h1 * h2 + 2.0f * b13 * h1 * h3 +
           2.0f * b23 * h2 * h3;
}
// exp(-(b11 h1^2 + b22 h2^2 + b33 h3^2 + 2 b12 h1h2 + 2 b13 h1h3 + 2 b23 h2h3)).
inline float beta_factor(const std::array<float, 6>& b, float h1, float h2, float h3) {
    return std::exp(-beta_exponent(b[0], b[1], b[2], b[3], b[4], b[5], h1, h2, h3));
}
// Inline, character by character: the test runs once per atom and reflection.
inline bool is_aniso(const Atom_Record& a) {
    const std::string& k = a.ADP_KIND;
    return k.size() == 5 && k[0] == 'a' && k[1] == 'n' && k[2] == 'i' && k[3] == 's' && k[4] == 'o';
}

// Sets the error flag and the message, blank-padded (cut) to 150 characters.
void set_error(std::string_view message);

// The four-character lower-case scattering symbol of an atom, and its XRAY_FORM entry (0 when
// none); the anode column 1..5 nearest lambda (0 when none lies within 1000 A).
std::string scat_key(const Atom_Record& atom);
int xray_entry(std::string_view key4);
int anode_column(float lambda);

// The radiation set-ups. AF0, AFP, AFPP are allocated and zeroed by the callers.
void Fill_Species_Xray(const Refl_List_Record& reflex, const Atom_Set& atoms, std::optional<float> lambda,
                       std::optional<int> unit);
void Fill_Species_Electron(const Refl_List_Record& reflex, const Atom_Set& atoms, std::optional<int> unit);
void Fill_Species_Neutron(const Atom_Set& atoms, std::optional<int> unit);
void Fill_Species_Xray_Elec(const Atom_Set& atoms, std::optional<float> lambda, bool electron,
                            std::optional<int> unit);

}  // namespace StrFactor_Tools::detail
