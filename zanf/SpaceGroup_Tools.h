// The library's space-group module: the space-group record and its companion records, the
// module's error state and lattice state, and the space-group constructor.
//
// Arrays of the design are 1-based; here they are std::vector or std::array indexed from 0,
// so entry i of the design is element i-1 (operator 1, the identity, is SYMOP[0]; centring
// vector 1, the null vector, is LATT_TRANS[0]). An array "not allocated" is an empty vector.
// Texts are held trimmed and cut to their field length (given beside each field).
// Rotations are Rot3 values indexed [row][column]: x'_i = sum_j R[i][j] x_j + t_i.
//
// Module state (single-threaded program, not re-entrant): the error state Err_SpaceGroup /
// Err_SpaceGroup_Mess, cleared by Clear_Sym_Error and at the start of most public routines,
// set with a message on failure (callers test the flag after the call and show the
// message); the current lattice (Lattice_Letter, Lattice_Index, Centring_Count,
// Centring_Vectors), left by every construction road; the hexagonal-axes copy of the last
// group built.
//
// The operator, closure, symbol and classification routines of the module are declared in
// the part headers included at the end of this one; this header is the module's interface.
//
// Space-group record, error state, constructor; the change of basis and origin that takes a group
// in any setting to a table setting of its number (`Setting_Search.cpp`); the one test of an
// operator text that every reader of operators from a file or a typed line applies
// (`Op_Text_Fault.h`, code in `Ops.cpp`).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zanf/Vector3D_Tools.h"

namespace SpaceGroup_Tools {

using Vec3 = Vector3D_Tools::Vec3;           // three 32-bit floats
using Mat3 = Vector3D_Tools::Mat3;           // real 3x3, [row][column]
using Rot3 = Vector3D_Tools::Matrix3<int>;   // integer 3x3 rotation, [row][column]

// One symmetry operator: x' = ROT_MATRIX x + TRANS_VECTOR (fractions of the cell edges).
struct SymOp_Record {
    Rot3 ROT_MATRIX{};
    Vec3 TRANS_VECTOR{};
    bool operator==(const SymOp_Record&) const = default;
};

// One special Wyckoff position.
struct Wyckoff_Site_Record {
    int SITE_MULT = 0;                       // NUM_CENTRING x NUM_POS
    int NUM_POS = 0;                         // coordinate texts held in POS_TEXT
    std::array<std::string, 48> POS_TEXT{};  // 40 characters each; entry 1 the representative
    bool operator==(const Wyckoff_Site_Record&) const = default;
};

inline constexpr int Max_Wyckoff_Sites = 26;
inline constexpr int Max_Orbit_Texts = 48;

// The sites of a Wyckoff set, used as a std::array of 26 sites. The constructor leaves the
// orbits of a group to be worked out on the first access to its sites, read or write (most
// callers never read them): every access, copy and comparison sees the finished sites, the
// same as if they had been made with the group.
class Wyckoff_Site_Array {
public:
    using Sites = std::array<Wyckoff_Site_Record, 26>;
    using value_type = Wyckoff_Site_Record;
    using iterator = Sites::iterator;
    using const_iterator = Sites::const_iterator;

    // What makes the sites on first access: writes them into sites that are blank. Shared by
    // the arrays that wait for it (a count of holders; <memory> stays out of this header).
    class Source {
    public:
        virtual ~Source() = default;
        virtual void fill(Sites& sites) const = 0;
        void hold() const { ++holders_; }
        void release() const {
            if (--holders_ == 0) delete this;
        }

    private:
        mutable long holders_ = 0;
    };

    Wyckoff_Site_Array() = default;
    Wyckoff_Site_Array(const Wyckoff_Site_Array& other) : sites_(other.sites_), pending_(hold(other.pending_)) {}
    Wyckoff_Site_Array(Wyckoff_Site_Array&& other) noexcept : sites_(std::move(other.sites_)), pending_(other.pending_) {
        other.pending_ = nullptr;
    }
    Wyckoff_Site_Array& operator=(const Wyckoff_Site_Array& other) {
        if (this != &other) {
            sites_ = other.sites_;
            const Source* held = hold(other.pending_);
            release(pending_);
            pending_ = held;
        }
        return *this;
    }
    Wyckoff_Site_Array& operator=(Wyckoff_Site_Array&& other) noexcept {
        if (this != &other) {
            sites_ = std::move(other.sites_);
            release(pending_);
            pending_ = other.pending_;
            other.pending_ = nullptr;
        }
        return *this;
    }
    ~Wyckoff_Site_Array() { release(pending_); }

    Wyckoff_Site_Record& operator[](std::size_t i) { return sites()[i]; }
    const Wyckoff_Site_Record& operator[](std::size_t i) const { return sites()[i]; }
    iterator begin() { return sites().begin(); }
    iterator end() { return sites().end(); }
    const_iterator begin() const { return sites().begin(); }
    const_iterator end() const { return sites().end(); }
    static constexpr std::size_t size() { return 26; }
    bool operator==(const Wyckoff_Site_Array& other) const { return sites() == other.sites(); }

    // The constructor's side: sites made later by source (the sites are blank now; a source
    // made with new, deleted when its last holder lets it go), and the reset of a record (the
    // first `count` sites blanked, without making pending ones).
    void defer(const Source* source);
    void blank(int count);

private:
    static const Source* hold(const Source* source) {
        if (source) source->hold();
        return source;
    }
    static void release(const Source* source) {
        if (source) source->release();
    }
    Sites& sites() const {
        if (pending_) {
            const Source* source = pending_;
            pending_ = nullptr;
            source->fill(sites_);
            release(source);
        }
        return sites_;
    }
    mutable Sites sites_{};
    mutable const Source* pending_ = nullptr;
};

struct Wyckoff_Set_Record {
    int NUM_SITES = 0;                               // 0..26; site k carries the k-th letter
    Wyckoff_Site_Array SITE{};
    bool operator==(const Wyckoff_Set_Record&) const = default;
};

// Field lengths of the record's texts.
inline constexpr std::size_t HM_Symbol_Length = 20;
inline constexpr std::size_t Hall_Symbol_Length = 16;
inline constexpr std::size_t Gen_Hall_Symbol_Length = 90;
inline constexpr std::size_t Crys_System_Length = 12;
inline constexpr std::size_t Laue_Symbol_Length = 5;
inline constexpr std::size_t Point_Group_Length = 5;
inline constexpr std::size_t Table_Setting_Length = 5;
inline constexpr std::size_t Setting_Type_Length = 90;
inline constexpr std::size_t Centring_Text_Length = 51;
inline constexpr std::size_t Centrosymmetry_Length = 80;
inline constexpr std::size_t SymOp_Text_Length = 50;
inline constexpr std::size_t Orbit_Text_Length = 40;

// The library's description of one space group. Built only by Set_SpaceGroup; a record never
// built holds these defaults. A copy copies the arrays.
struct SpaceGroup_Record {
    int SG_NUMBER = 0;                  // 1..230 for a tabulated setting, 0 otherwise
    std::string HM_SYMBOL;              // 20
    std::string HALL_SYMBOL;            // 16
    std::string GEN_HALL_SYMBOL;        // 90
    std::string CRYS_SYSTEM;            // 12: "Triclinic" ... "Cubic"
    std::string LAUE_SYMBOL;            // 5
    std::string POINT_GROUP;            // 5
    std::string TABLE_SETTING;          // 5: "b1", "cab", "1", "2", "H", "R", ...; "Fixed"
    std::string SETTING_TYPE;           // 90
    bool HEXAGONAL_AXES = false;        // operators written on hexagonal axes
    std::string LATTICE_LETTER;         // 1: P, A, B, C, I, R, F or Z
    std::string LATTICE_SYMBOL;         // 2: family letter and lattice letter, "mC"
    int NUM_CENTRING = 0;               // centring vectors, the null vector included
    std::vector<Vec3> LATT_TRANS;       // NUM_CENTRING vectors; vector 1 is 0,0,0
    std::string CENTRING_TEXT;          // 51: one of Centring_Texts
    std::string CENTROSYMMETRY;         // 80
    int CENTRE_CODE = 0;                // 0 centre off the origin, 1 acentric, 2 at the origin
    Vec3 CENTRE_AT{};                   // the inversion centre (code 0)
    int NUM_REDUCED_OPS = 0;            // without inversion and centring translations
    int GENERAL_MULTIPLICITY = 0;       // operators in SYMOP
    int NUM_GENERATORS = 0;             // without the inversion and the lattice
    std::vector<SymOp_Record> SYMOP;    // GENERAL_MULTIPLICITY operators
    std::vector<std::string> SYMOPSYMB; // their texts, 50 characters each
    Wyckoff_Set_Record WYCKOFF_SET;
    std::array<std::array<float, 2>, 3> ASYM_UNIT{};  // [coordinate][0 lower, 1 upper]
    bool operator==(const SpaceGroup_Record&) const = default;
};

// Centring descriptions by lattice index 1..8 (P, A, B, C, I, R, F, Z): element index-1.
inline constexpr std::array<std::string_view, 8> Centring_Texts = {
    "  P: { 000 }",
    "  A: { 000;  0  1/2 1/2 }+",
    "  B: { 000; 1/2  0  1/2 }+",
    "  C: { 000; 1/2 1/2  0  }+",
    "  I: { 000; 1/2 1/2 1/2 }+",
    "  R: { 000; 2/3 1/3 1/3; 1/3 2/3 2/3   }+",
    "  F: { 000;  0  1/2 1/2; 1/2  0  1/2; 1/2 1/2  0 }+",
    "  Z: { 000;  Unconventional Z-centering vectors  }+",
};

// Crystal-system names by index 1..7: element index-1.
inline constexpr std::array<std::string_view, 7> Crystal_System_Names = {
    "Triclinic", "Monoclinic", "Orthorhombic", "Tetragonal", "Trigonal", "Hexagonal", "Cubic"};

// Centrosymmetry texts by CENTRE_CODE 0, 1, 2.
inline constexpr std::array<std::string_view, 3> Centrosymmetry_Texts = {
    "Centric (-1 not at origin)", "Acentric", "Centric (-1 at origin)"};

// ---- Module error state ------------------------------------------------------------------
// The flag and its 150-character message (most messages begin with a blank).
inline constexpr std::size_t Err_SpaceGroup_Mess_Length = 150;
inline bool Err_SpaceGroup = false;
inline std::string Err_SpaceGroup_Mess(Err_SpaceGroup_Mess_Length, ' ');

// Err_SpaceGroup false, Err_SpaceGroup_Mess 150 blanks.
void Clear_Sym_Error();
// Sets the flag and the message, cut or padded to 150 characters.
void Set_Sym_Error(std::string_view message);

// ---- Module lattice state ----------------------------------------------------------------
// The current lattice, left by every construction road and copied by Set_SpaceGroup into
// LATTICE_LETTER, NUM_CENTRING and LATT_TRANS. Centring_Vectors[0] is the null vector;
// [1..Centring_Count-1] are the centring translations; entries beyond keep old contents.
inline constexpr int Max_Centring_Vectors = 192;
inline char Lattice_Letter = ' ';
inline int Lattice_Index = 1;        // 1 P, 2 A, 3 B, 4 C, 5 I, 6 R, 7 F, 8 Z
inline int Centring_Count = 1;
inline std::array<Vec3, Max_Centring_Vectors> Centring_Vectors{};

// Copy of HEXAGONAL_AXES of the last group Set_SpaceGroup built.
inline bool Hexagonal_Axes = false;

// ---- Constructor -------------------------------------------------------------------------
// Builds SPG from what the caller knows about a group; success or failure is read from the
// error state. Inputs:
//   symbol      a number with an optional setting choice ("62", "48:1", "146:H"), a
//               Hermann-Mauguin symbol ("P N M A", "P 4/N:1") or a Hall symbol ("-P 2ac 2n");
//               only its first 20 characters after left adjustment count;
//   generators  coordinate-triplet texts ("-x+1/2,y,-z"), for the modes "GEN" and "FIX";
//   count       how many of them to use;
//   mode        "HMS", "ITC", "HAL", "GEN" or "FIX" (first three characters after left
//               adjustment, either case); absent: the road is chosen from the symbol;
//   hall_flag   a text whose presence alone (its content is not read) makes a tabulated
//               Hermann-Mauguin symbol be built from its tabulated Hall symbol.
// A Hermann-Mauguin symbol that the table does not hold as written but spells without some
// of its blanks ("PNMA", "P 212121", "PNNN:1") is the tabulated symbol it spells, when only
// one does. A Hall symbol that the table spells otherwise ("-C 2ac 2" for "-C 2bc 2") is
// named by its operators and built as the table's setting; one of no tabulated setting keeps
// its text and no number. A cubic symbol in the older notation without the bar ("F m 3 m"),
// which the table holds in a row of its own after the symbol with the bar, is named by the
// symbol with the bar ("F m -3 m") and gets its special positions.
// The record is reset to its defaults first (so nothing survives from an earlier group);
// after a failure it holds no operators (GENERAL_MULTIPLICITY 0).
// Code: zanf/SpaceGroup_Tools/Build.cpp.
void Set_SpaceGroup(std::string_view symbol, SpaceGroup_Record& SPG,
                    std::optional<std::span<const std::string>> generators = std::nullopt,
                    std::optional<int> count = std::nullopt,
                    std::optional<std::string_view> mode = std::nullopt,
                    std::optional<std::string_view> hall_flag = std::nullopt);

// The older cubic notation of a Hermann-Mauguin symbol with "-3" ("F m -3 m" gives "F m 3 m"):
// the symbol without the bar of its first "-3"; empty for a symbol without one. Both spellings
// name one group, which the table names with the bar. (Code: zanf/SpaceGroup_Tools/Build.cpp.)
std::string Unbarred_Cubic_Symbol(std::string_view hm);

// The group of a file's Hall-symbol item: its text built as a Hall symbol ("P 2" is also the
// Hermann-Mauguin symbol of another setting), or, when it builds nothing so, as any symbol, as
// a file may write a Hermann-Mauguin symbol there. Code: zanf/SpaceGroup_Tools/Build.cpp.
void Set_SpaceGroup_From_Hall_Item(std::string_view text, SpaceGroup_Record& SPG);

}  // namespace SpaceGroup_Tools

// The module's routines, one part header per group of routines.
#include "zanf/SpaceGroup_Tools/Ops.h"
#include "zanf/SpaceGroup_Tools/Ref.h"
#include "zanf/SpaceGroup_Tools/Hall.h"
#include "zanf/SpaceGroup_Tools/HM.h"
#include "zanf/SpaceGroup_Tools/Basics.h"
#include "zanf/SpaceGroup_Tools/HallId.h"
#include "zanf/SpaceGroup_Tools/Sym.h"
#include "zanf/SpaceGroup_Tools/Report.h"
#include "zanf/SpaceGroup_Tools/Setting.h"
#include "zanf/SpaceGroup_Tools/NonConv.h"
#include "zanf/SpaceGroup_Tools/Mag.h"
#include "zanf/SpaceGroup_Tools/RefOp.h"
