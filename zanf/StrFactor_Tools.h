// StrFactor_Tools: structure factors for X-rays, electrons and neutrons.
//
// F(h) = sum over atoms j and summed operators k of (scattering factor) x (occupancy and
// temperature factor) x exp(+2 pi i h.(R_k x_j + t_k)); the phase is atan2(B, A) in degrees,
// made non-negative. Only the reduced operators are summed (twice as many when the inversion
// centre is away from the origin, centre code 0); the centring translations and, with the
// centre at the origin (code 2), the inversion enter as multipliers of the scattering
// factors. Arithmetic is single precision; the phase bracket is multiplied by 2 pi in double.
//
// Module tables (below) are built by Make_SF_Tables for one reflection list, one atom list and
// one group; the list sums only combine their entries. Every routine reads at most the atoms
// an Atom_Set holds (min(N_ATOMS, ATOM.size())), the reflections a list holds and the operators
// SYMOP holds.
//
// Tables built for other extents are never read past: the full tables remember the atom,
// reflection and operator counts and the radiation code they were built for. Structure_Factors,
// Update_Structure_Factors and Fill_Aj_Bj_Tables build them first when they are missing or were
// built for other counts; Calc_StrFactor then gives sf2 = 0. Used in the designed order
// (Make_SF_Tables before every use) this changes nothing.
//
// Code: zanf/StrFactor_Tools/StrFactor_Tools.cpp (tables, set-ups, scattering factors per radiation),
// zanf/StrFactor_Tools/Sums.cpp (list sums and single reflections), zanf/StrFactor_Tools/Added.cpp
// (added scattering data, species record from the tables), zanf/StrFactor_Tools/Mag.cpp
// (nuclear and magnetic structure factors, listings).
//
// Structure factors for X-rays, electrons, neutrons.
#pragma once

#include <array>
#include <complex>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/Atom_Tools.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/SpaceGroup_Tools/Mag.h"
#include "zanf/StructureFile_Tools.h"

namespace StrFactor_Tools {

using Atom_Tools::Atom_Record;
using Atom_Tools::Atom_Set;
using CellMetrics_Tools::Cell_Type;
using Hkl_Tools::Hkl3;
using Hkl_Tools::Hkl_Entry_Record;
using Hkl_Tools::Refl_List_Record;
using Hkl_Tools::Refl_Record;
using SpaceGroup_Tools::Mag_Group_Record;
using SpaceGroup_Tools::SpaceGroup_Record;
using Vec3 = Vector3D_Tools::Vec3;
using Rot3 = Vector3D_Tools::Matrix3<int>;
using Complex = std::complex<float>;

// ---- Module tables --------------------------------------------------------------------------
// Column-major, first index fastest: table(j, i) of atom j, reflection i (both from 1) is
// element (j - 1) + natoms (i - 1); HR(k, i) and HTR(k, i) of operator k likewise with nops.
inline std::vector<float> AF0;   // (natoms, nref) scattering factor with f' and multipliers
inline std::vector<float> AFP;   // (natoms) f' (X-rays with a wavelength) or Fermi length
inline std::vector<float> AFPP;  // (natoms) f''
inline std::vector<Hkl3> HR;     // (nops, nref) h R_k
inline std::vector<float> HTR;   // (nops, nref) h . t_k in cycles
inline std::vector<float> TFAC;  // (natoms, nref) Occ exp(-B s^2)
inline std::vector<float> Aj;    // (natoms, nref) real geometric sum
inline std::vector<float> Bj;    // (natoms, nref) imaginary geometric sum

// Species tables of the single-reflection set-up: Atom_Species[j - 1] of atom j (1..count);
// Species_A[s - 1][m - 1] is a_m of species s.
inline int Species_Count = 0;
inline std::vector<int> Atom_Species;
inline std::vector<std::array<float, 4>> Species_A;
inline std::vector<std::array<float, 4>> Species_B;
inline std::vector<float> Species_C;
inline std::vector<float> Species_Z;

// Scattering factors given with a structure in place of the tables' (a SHELX file's long-form
// SFAC card): the atoms whose SCAT_SYMBOL is Label (case aside) scatter X-rays with the Gaussians
// of Form, and electrons from them with the Z of Form, whatever the table holds for that symbol;
// with X-rays their f' and f'' are Fp and Fpp at any wavelength (none given, too). Set by the
// caller with the atoms it computes; none by default.
struct Given_Xray_Form {
    std::string Label;
    ElementData_Tables::XrayForm_Record Form;
    float Fp = 0.0f, Fpp = 0.0f;
};
inline std::vector<Given_Xray_Form> Given_Xray_Forms;

// Set by a successful Make_SF_Tables or Make_SF_Tables_Single; never reset.
inline bool SF_Tables_Ready = false;

// What the full tables of the last complete allocation by Make_SF_Tables were built for.
struct SF_Table_Extents {
    bool Built = false;   // all eight tables allocated
    int Natoms = 0;
    int Nref = 0;
    int Nops = 0;
    std::string Code;     // radiation code as formed by the set-up ("XRA", "NUC", ...)
};
inline SF_Table_Extents SF_Tables_Built;

// Error state: flag and 150-character message (blank-padded). The table set-ups and the
// radiation set-ups clear it at entry and set it on failure; the sums neither set nor test it.
inline constexpr std::size_t Error_Message_Length = 150;
struct Error_State {
    bool Flag = false;
    std::string Message = std::string(Error_Message_Length, ' ');
};
inline Error_State Module_Error_State;

// Flag false, message blank.
void Clear_SFac_Error();

// The three-character radiation code of a code argument: its first three characters,
// blank-padded, upper-cased; "XRA" when absent.
std::string Radiation_Code(std::optional<std::string_view> code);

// ---- Table set-up ---------------------------------------------------------------------------
// natoms = the atoms held, nref = the reflections held, nops = NUM_REDUCED_OPS (twice that for
// centre code 0, never more than SYMOP holds).
//
// Make_SF_Tables: clears the error state; allocates AF0, AFP, AFPP, HR, HTR, TFAC, Aj, Bj
// zero-filled at the extents of the call (a failed allocation sets "Error on memory for AF0",
// ... "Error on memory for TFAC", "Error in Memory for Aj(h)", "Error in Memory for Bj(h)" and
// returns); fills HR = h R_k and HTR = (t1 h + t2 k) + t3 l; runs the set-up of the code
// ("XRA" X-rays, "ELE" electrons, "NUC" or "NEU" neutrons, any other none); multiplies the
// tables of that radiation by 2 for centre code 2 and by the number of centring vectors
// (X-rays: AF0 and AFPP; electrons: AF0, AFPP set to 0; neutrons: AFP), also after a failed
// set-up; sets SF_Tables_Ready when the error flag is still false. unit receives the set-up's
// report. A wavelength with no anode within 1000 A (or NaN) gives no anomalous terms.
void Make_SF_Tables(const Refl_List_Record& reflex, const Atom_Set& atoms, const SpaceGroup_Record& grp,
                    std::optional<std::string_view> code = std::nullopt, std::optional<float> lambda = std::nullopt,
                    std::optional<int> unit = std::nullopt);
// Make_SF_Tables, then TFAC(j, i) = Occ_j exp(-(s_i^2 B_j)). When the tables could not be
// allocated it returns with the error state as Make_SF_Tables left it.
void Make_SF_Tables_With_TF(const Refl_List_Record& reflex, const Atom_Set& atoms, const SpaceGroup_Record& grp,
                            std::optional<std::string_view> code = std::nullopt,
                            std::optional<float> lambda = std::nullopt, std::optional<int> unit = std::nullopt);
// Clears the error state, reallocates AFP and AFPP (natoms, zero) and, by code: "XRA" the
// species tables with f' and f'' at the wavelength ("Fill_Species_Xray_Elec", X-ray form),
// "ELE" the species tables (electron form, no anomalous terms), "NUC" or "NEU" the Fermi
// lengths in AFP; any other code nothing. AFP and AFPP are not multiplied. No other table is
// touched. Sets SF_Tables_Ready when the error flag is false.
void Make_SF_Tables_Single(const Atom_Set& atoms, std::optional<std::string_view> code = std::nullopt,
                           std::optional<float> lambda = std::nullopt, std::optional<int> unit = std::nullopt);

// ---- Structure factors of a reflection list -------------------------------------------------
// Builds the tables (Make_SF_Tables, no unit) when SF_Tables_Ready is false or the full tables
// do not match the call, and returns when they still cannot be had; then TFAC, Aj, Bj, and the
// totals of the code: "XRA" (or absent) and "ELE" Total_AB_Xray, "NUC" and "NEU"
// Total_AB_Nuclear, the code read as the set-up reads it (first three characters, upper-cased).
// A code that names no radiation sets Fcalc, Phase, F_Real and F_Imag to 0. The isotropic
// factor is always applied through TFAC; an "aniso" atom also gets its beta factor (U read as
// beta11, beta22, beta33, beta12, beta13, beta23).
void Structure_Factors(const Atom_Set& atoms, const SpaceGroup_Record& grp, Refl_List_Record& reflex,
                       std::optional<std::string_view> code = std::nullopt, std::optional<float> lambda = std::nullopt);
// Recomputes the listed atoms (1-based numbers, the first count entries; numbers outside
// 1..natoms are skipped): change kind "CO" (default; leading blanks removed, first two
// characters upper-cased) the geometric sums, with the anisotropic factor as Structure_Factors
// uses it; "TH" TFAC; any other kind nothing; then the totals of the code as above. When the
// tables do not match the call, the whole Structure_Factors computation is done instead.
void Update_Structure_Factors(Refl_List_Record& reflex, const Atom_Set& atoms, const SpaceGroup_Record& grp,
                              std::span<const int> atom_list, int count,
                              std::optional<std::string_view> kind = std::nullopt,
                              std::optional<std::string_view> code = std::nullopt);
// Totals from the tables: X-rays/electrons from AF0 and AFPP, neutrons from AFP; Fcalc,
// Phase (0..360), F_Real, F_Imag of every reflection. Nothing is done when the tables do not
// match the counts.
void Total_AB_Xray(Refl_List_Record& reflex, const Atom_Set& atoms, int centre_code);
void Total_AB_Nuclear(Refl_List_Record& reflex, const Atom_Set& atoms, int centre_code);
// TFAC alone; HR and HTR alone. Nothing is done when the tables do not match the counts.
void Fill_TFAC_Table(const Refl_List_Record& reflex, const Atom_Set& atoms);
void Fill_HR_HTR_Tables(const Refl_List_Record& reflex, const SpaceGroup_Record& grp);
// Aj and Bj from HR and HTR (building the tables first, with the code they were last built
// for, when they do not match).
void Fill_Aj_Bj_Tables(const Refl_List_Record& reflex, const Atom_Set& atoms, const SpaceGroup_Record& grp);

// ---- Structure factor of one reflection -----------------------------------------------------
// mode: first character upper-cased, "P" powder (Friedel-averaged |F|^2), any other single
// crystal. radiation: first character, case-sensitive: "N" neutrons; Calc_StrFactor takes any
// other as X-rays/electrons (AF0), Calc_hkl_StrFactor knows "X" and "E" and gives sf2 = 0, fc = 0
// for any other. sn = (sin theta / lambda)^2. deriv, when given, receives the derivatives of
// sf2 added at deriv[code - 1] for each refined parameter (code >= 1 and within the span; the
// sign of the multiplier applied); an atom with occupancy 0 adds 0 for its occupancy.
//
// Calc_StrFactor reads reflection nn of the tables of Make_SF_Tables (TFAC filled by
// Structure_Factors or Make_SF_Tables_With_TF); it gives sf2 = 0 (fc 0) when the full tables
// are missing or nn, the atoms or the operators lie outside them.
void Calc_StrFactor(std::string_view mode, std::string_view radiation, int nn, float sn, const Atom_Set& atoms,
                    const SpaceGroup_Record& grp, float& sf2, std::optional<std::span<float>> deriv = std::nullopt,
                    Complex* fc = nullptr);
// Calc_hkl_StrFactor computes everything for h, k, l from the species tables and AFP/AFPP of
// Make_SF_Tables_Single, applying the multiplier itself; electrons at sn = 0 take the limit
// 0.023934 sum(a_m b_m). sf2 = 0 when those tables do not cover the atoms.
void Calc_hkl_StrFactor(std::string_view mode, std::string_view radiation, const Hkl3& hkl, float sn,
                        const Atom_Set& atoms, const SpaceGroup_Record& grp, float& sf2,
                        std::optional<std::span<float>> deriv = std::nullopt, Complex* fc = nullptr);

// ---- Added scattering data ------------------------------------------------------------------
// Per-species scattering data. The six per-species arrays hold Num_Species entries, the two
// magnetic arrays Num_Mag_Species; empty = not allocated. Labels held trimmed (6 characters).
struct Scatt_Add_Record {
    int Num_Species = 0;
    int Num_Mag_Species = 0;
    std::vector<std::string> Species_Label;
    std::vector<std::string> Mag_Species_Label;
    std::vector<float> B_Real;
    std::vector<float> B_Imag;
    std::vector<float> Delta_Fp;
    std::vector<float> Delta_Fpp;
    std::vector<ElementData_Tables::XrayForm_Record> Xray_Coef;
    std::vector<ElementData_Tables::MagForm_Record> Mag_Coef;
};

inline constexpr int Max_Added_Species = 20;
inline constexpr std::size_t Species_Label_Length = 6;

// The record emptied, Num_Species = n, the six per-species arrays with max(n, 0) zero entries
// (blank labels; Xray_Coef symbols blank); the magnetic arrays stay empty.
void Make_Scatt_Add_Record(int n, Scatt_Add_Record& rec);
// Lines beginning (after leading blanks, any case) with "B_" (2 values: b real, imaginary),
// "DELT_" (f', f'') or "XCOEFF_" (a1..a4, b1..b4, c) each make one entry, labelled by the
// first 4 characters between the prefix and the first blank of the line's first 132
// characters; the values follow that blank. At most 20 entries. Failures (ok false, the record
// left empty): "The number of additional scattering factors is limited to  20 !!!"; the read
// error text of the prefix followed by the line ("Error reading scattering length on line
// containing: ", "Error reading anomalous scattering terms on line containing: ", "Error
// reading X-ray scattering coefficients on line containing: "), also for a line with no blank.
// message: a non-empty text on entry keeps its length (the result cut or blank-padded to it);
// an empty one receives the whole text.
void Read_Added_Scattering_Factors(const StructureFile_Tools::File_Lines& lines, Scatt_Add_Record& rec, bool& ok,
                                   std::string& message);
// sum a_m exp(-b_m s^2) + c.
float Fit_Form_Factor(float s, const std::array<float, 4>& a, const std::array<float, 4>& b, float c);
// Nuclear (Fn), X-ray (Fx) and electron sum (Fe; the electron structure factor is
// 0.023934 Fe / sn) of real indices h over every operator of SYMOP, from the record's
// per-species values (species = the atom's first index; an atom outside 1..Num_Species adds
// nothing).
void Calc_StrFactor_Added(const Vec3& h, float sn, const Atom_Set& atoms, const SpaceGroup_Record& grp,
                          const Scatt_Add_Record& rec, Complex& Fn, Complex& Fx, Complex& Fe);
// The record of the species (elements) of the atoms from the tabulated data: Fermi lengths,
// f' and f'' at the anode nearest lambda (none when no anode lies within 1000 A), X-ray
// coefficients, and with magnetic the magnetic form factors of the scattering symbols that
// begin with M or J. Writes each atom's CHEM_SYMBOL (capitalised), Z, INDICES[0] (species) and,
// with magnetic, INDICES[1] (magnetic species). Values of added replace the tabulated ones
// (matched by label). Failures: ok false with "The Fermi Length of Species XX   was not found"
// or "Error: X-ray scattering form factor coefficients not found for xxxx". message as for
// Read_Added_Scattering_Factors. The module error state is not touched.
void Fill_Species_Tabulated(Atom_Set& atoms, Scatt_Add_Record& rec, bool& ok, std::string& message,
                            std::optional<float> lambda = std::nullopt, std::optional<int> unit = std::nullopt,
                            const Scatt_Add_Record* added = nullptr, std::optional<bool> magnetic = std::nullopt);

// ---- Nuclear and magnetic structure factors -------------------------------------------------
struct NucMag_SF_Record {
    float sqNuc = 0.0f;
    float sqMiV = 0.0f;
    Complex Nuc{};
    std::array<Complex, 3> MsF{};
    std::array<Complex, 3> MiV{};
    std::array<Complex, 3> MiV_Cartesian{};
};
// count entries in each; entry i of the one belongs to entry i of the other.
struct NucMag_SF_List {
    int count = 0;
    std::vector<NucMag_SF_Record> records;
};
struct Hkl_Entry_List {
    int count = 0;
    std::vector<Hkl_Entry_Record> entries;
};

// The reflections of the magnetic group up to stlmax (Gen_Mag_Hkl_Sorted), the species record
// of the atoms (Fill_Species_Tabulated, magnetic, report on unit when given) and one record per
// reflection. A failed species record writes " => " and its message on the console (unit 6)
// and leaves every record zero.
void NucMag_Structure_Factors(std::string_view text, const Cell_Type& cell, Atom_Set& atoms,
                              const Mag_Group_Record& grp, float stlmax, Hkl_Entry_List& hkl, NucMag_SF_List& sf,
                              std::optional<int> unit = std::nullopt);
// One reflection: nuclear part for Kind 0 or 2 (unless nuclear_off is true), magnetic part for
// Kind 1 or 2, over all operators of the group, the beta factor of U applied to every atom.
// With M and a code beginning "T" the phases use h M; with M and t0 the positions M x + t0.
// A reflection with Stl = 0 has no projection: MiV is the whole magnetic structure factor.
void Calc_NucMag_StrFactor(std::string_view text, const Hkl_Entry_Record& entry, const Cell_Type& cell,
                           const Mag_Group_Record& grp, const Atom_Set& atoms, const Scatt_Add_Record& rec,
                           NucMag_SF_Record& sf, std::optional<bool> nuclear_off = std::nullopt,
                           const Rot3* M = nullptr, const Vec3* t0 = nullptr,
                           std::optional<std::string_view> code = std::nullopt);

// ---- Listings -------------------------------------------------------------------------------
// The table of a list after Structure_Factors; the title by the code's first three characters
// ("NUC"/"nuc" neutrons, "ELE"/"ele" electrons, else X-rays; two empty lines before it only
// with a code). d of a reflection with Stl = 0 is written as asterisks.
void Write_SF_List(int unit, const Refl_List_Record& reflex, std::optional<std::string_view> code = std::nullopt);
// The nuclear and magnetic table; with full also the table of the complex components. A Kind
// outside 0..2 is written "  ???  ".
void Write_Mag_SF_List(int unit, const Hkl_Entry_List& hkl, const NucMag_SF_List& sf,
                       std::optional<bool> full = std::nullopt);

}  // namespace StrFactor_Tools
