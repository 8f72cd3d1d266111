// The library's built-in bond-valence data and the species-pair tables of the bond-valence
// routines.
//
// - Fixed lists, constant for the whole run: the 14 anions (`Anion_List`, whose order is the
//   column order of every per-anion array below) with their radii (`Anion_Radius`), the 37
//   reference texts (`BV_Reference_List`, also named `BV_Reference_Text`; code c is element c,
//   c = 0..36) and the anion of the cation soft-parameter table (`SoftCation_Anion`).
// - Four record tables, not allocated until their Fill routine runs and released by their
//   Free routine: `Species_Table` (183 rows), `SoftCation_Table` (132), `BV_Param_Table` (247)
//   and `SoftBV_Param_Table` (168). A Fill on an allocated table keeps its storage and rewrites
//   every row from the constants; a Free on a table that is not allocated does nothing.
// - Three per-element tables by atomic number 1..108, filled on first use and never released:
//   `Common_OxStates`, `All_OxStates`, `Electroneg_Table`.
// - Nine species-pair tables, n x n over the species of the structure being prepared, rebuilt
//   by the bond-valence set-up routines (`rebuild_bv_pair_tables`, `rebuild_bvel_pair_tables`).
//
// Rows, columns, codes and atomic numbers count from 1 (reference codes from 0) through the
// accessors below; every accessor checks its bounds, so no index reads outside a table.
// Keys are blank-padded texts of 4 characters (5 in `SoftCation_Record`); a look-up compares
// with trailing blanks ignored and case respected and takes the first equal row.
// A table whose storage cannot be obtained ends the run through the orderly stop with a
// "memory exhausted" line. The module has no error state and reports nothing else.
//
// The table contents are defined in BondValence_Tables/data*.cpp, which name their sources.
// Module state; single-threaded program, not re-entrant: no Fill or Free may run while a reader
// holds a row of the same table.
//
// Built-in bond-valence data, species-pair tables.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace BondValence_Tables {

// ---- Sizes: the readers' loop bounds ------------------------------------------------------
inline constexpr int Num_Anions = 14;
inline constexpr int Num_BV_References = 37;  // codes 0..36
inline constexpr int Max_BV_Reference_Code = 36;
inline constexpr int Num_Species = 183;
inline constexpr int Num_SoftCations = 132;
inline constexpr int Num_BV_Params = 247;
inline constexpr int Num_SoftBV_Params = 168;
inline constexpr int Num_OxState_Elements = 108;  // atomic numbers 1..108
inline constexpr int Num_Common_OxStates = 8;
inline constexpr int Num_All_OxStates = 11;

inline constexpr std::size_t Symb_Length = 4;
inline constexpr std::size_t SoftCation_Symb_Length = 5;
inline constexpr std::size_t BV_Reference_Length = 80;  // every text fits; held trimmed

// B0 of a cell without a parameter, and of a pair-table cell after a rebuild.
inline constexpr float No_Param_B0 = 0.37f;

// ---- Fixed lists --------------------------------------------------------------------------
// Element k-1 is anion k (k = 1..14): "O-2 ", "F-1 ", "CL-1", ... "O-1 ", "SE-1".
extern const std::array<std::string_view, Num_Anions> Anion_List;
extern const std::array<float, Num_Anions> Anion_Radius;  // angstrom
// Element c is the text of reference code c (0..36), without trailing blanks. Code 0,
// "Unknown  (provided by the user)", is the code of user-given pairs and of every cell
// without a parameter.
extern const std::array<std::string_view, Num_BV_References> BV_Reference_List;
inline const std::array<std::string_view, Num_BV_References>& BV_Reference_Text = BV_Reference_List;
inline constexpr std::string_view SoftCation_Anion = "O-2 ";

// Anion k (1..14); an empty text outside 1..14.
std::string_view anion_symbol(int k);
// Radius of anion k (1..14); 0 outside.
float anion_radius(int k);
// Column (1..14) of an anion symbol in Anion_List, trailing blanks ignored and case respected;
// 0 when the symbol is not in the list ("OH-1").
int anion_column(std::string_view symbol);
// Text of reference code c (0..36); an empty text outside.
std::string_view bv_reference(int code);

// ---- Records ------------------------------------------------------------------------------
struct Species_Record {
    int Z = 0;               // atomic number; -1 in "NH+1" and "DU-1"
    std::string_view Symb;   // 4 characters, blank-padded ("FE+3", "O-2 ", "AR-0")
    int Ox_State = 0;
    int Nom_Valence = 0;
    float Mass = 0.0f;       // g/mol
    int N_Quantum = 0;       // principal quantum number (period)
    int Group = 0;           // eight-group numbering
    int Block = 0;           // 0 hydrogen species, NH+1, DU-1; 1 s/p; 2 d; 3 La..Yb, Th, U
    float Radius = 0.0f;     // angstrom; 0 where none is given
    float Softness = 0.0f;
    bool operator==(const Species_Record&) const = default;
};

struct SoftCation_Record {
    std::string_view Symb;   // 5 characters, blank-padded ("H+1  ", "NH4+1")
    float Nc = 0.0f;         // average coordination by SoftCation_Anion
    float R0 = 0.0f;         // angstrom
    float Cutoff = 0.0f;     // angstrom
    float D0 = 0.0f;         // eV
    float Rmin = 0.0f;       // angstrom
    float Alpha = 0.0f;      // 1/angstrom
    int Ref = 0;
    bool operator==(const SoftCation_Record&) const = default;
};

// Column k-1 of each array belongs to anion k of Anion_List.
struct BV_Param_Record {
    std::string_view Symb;   // 4 characters, blank-padded ("AC+3", "B+3 ")
    std::array<float, Num_Anions> d0{};  // 0: no parameter for the pair
    std::array<float, Num_Anions> B0{};  // 0.37 on every cell without a parameter
    std::array<int, Num_Anions> Ref{};   // 0 exactly where d0 is 0
    bool operator==(const BV_Param_Record&) const = default;
};

struct SoftBV_Param_Record {
    std::string_view Symb;   // 4 characters, blank-padded ("AG+1", "B+3 ")
    std::array<float, Num_Anions> R0{};
    std::array<float, Num_Anions> B{};
    std::array<float, Num_Anions> Av_Coord{};  // 0: not given
    std::array<float, Num_Anions> R_Cutoff{};
    std::array<int, Num_Anions> Ref{};         // 0 exactly where the pair is absent
    bool operator==(const SoftBV_Param_Record&) const = default;
};

// ---- Record tables ------------------------------------------------------------------------
// A table of N rows, indexed 1..N, with an allocated state. Its storage is created by the
// first Fill and kept by later ones, released by Free.
template <class Record, int N>
class Record_Table {
public:
    static constexpr int rows = N;
    bool allocated() const { return rows_.has_value(); }
    // Row i (1..N); nullptr when the table is not allocated or i is outside 1..N.
    const Record* row(int i) const {
        if (!rows_ || i < 1 || i > N) return nullptr;
        return &(*rows_)[static_cast<std::size_t>(i - 1)];
    }
    // The first row whose Symb equals symbol with trailing blanks ignored and case respected;
    // 0 when no row does or the table is not allocated.
    int find(std::string_view symbol) const;
    // Storage of row 1 (nullptr when not allocated): kept across fills.
    const Record* data() const { return rows_ ? rows_->data() : nullptr; }

    // For the Fill and Free routines.
    void fill(const std::array<Record, N>& constants, std::string_view name);
    void release() { rows_.reset(); }

private:
    std::optional<std::vector<Record>> rows_;
};

inline Record_Table<Species_Record, Num_Species> Species_Table;
inline Record_Table<SoftCation_Record, Num_SoftCations> SoftCation_Table;
inline Record_Table<BV_Param_Record, Num_BV_Params> BV_Param_Table;
inline Record_Table<SoftBV_Param_Record, Num_SoftBV_Params> SoftBV_Param_Table;

void Fill_Species_Table();
void Fill_SoftCation_Table();
void Fill_BV_Param_Table();
void Fill_SoftBV_Param_Table();
void Free_Species_Table();
void Free_SoftCation_Table();
void Free_BV_Param_Table();
void Free_SoftBV_Param_Table();

// ---- Per-element tables -------------------------------------------------------------------
// Element [Z-1][k-1] is state k of the element Z; a list ends at its first 0. Not allocated
// (empty) until the first Fill; never released.
inline std::optional<std::array<std::array<int, Num_Common_OxStates>, Num_OxState_Elements>> Common_OxStates;
inline std::optional<std::array<std::array<int, Num_All_OxStates>, Num_OxState_Elements>> All_OxStates;
// Element [Z-1]: Pauling electronegativity of Z; 0 where none is given (He, Ne, Ar and
// Z 104-108; Kr, Xe and Rn have values).
inline std::optional<std::array<double, Num_OxState_Elements>> Electroneg_Table;

void Fill_Common_OxStates();
void Fill_All_OxStates();
void Fill_Electroneg_Table();

// State k of element Z, k = 1..8 (common) or 1..11 (all); 0 ("no state") outside the bounds
// or while the table is not filled.
int common_oxstate(int k, int z);
int all_oxstate(int k, int z);
// Electronegativity of Z (1..108); 0 outside or while the table is not filled.
double electroneg(int z);

// ---- Species-pair tables ------------------------------------------------------------------
// n x n cells (i, j), i and j = 1..n; the builders write a cation-anion pair into both (i, j)
// and (j, i). Kept until the next rebuild.
template <class T>
class Pair_Table {
public:
    bool allocated() const { return allocated_; }
    int size() const { return n_; }
    // Cell (i, j); T{} outside 1..n.
    T get(int i, int j) const {
        return inside(i, j) ? cells_[index(i, j)] : T{};
    }
    // Stores v in cell (i, j); nothing happens outside 1..n.
    void set(int i, int j, T v) {
        if (inside(i, j)) cells_[index(i, j)] = v;
    }
    // Releases the table, creates it anew with n x n cells (none for n <= 0), all equal to v.
    void rebuild(int n, T v, std::string_view name);
    void release() {
        cells_ = std::vector<T>();
        n_ = 0;
        allocated_ = false;
    }

private:
    bool inside(int i, int j) const { return i >= 1 && j >= 1 && i <= n_ && j <= n_; }
    std::size_t index(int i, int j) const {
        return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n_) + static_cast<std::size_t>(j - 1);
    }
    std::vector<T> cells_;
    int n_ = 0;
    bool allocated_ = false;
};

inline Pair_Table<float> BV_Pair_d0;
inline Pair_Table<float> BV_Pair_B0;
inline Pair_Table<int> BV_Pair_Ref;
inline Pair_Table<float> BVEL_Pair_AvCoord;
inline Pair_Table<float> BVEL_Pair_R0;
inline Pair_Table<float> BVEL_Pair_Cutoff;
inline Pair_Table<float> BVEL_Pair_D0;
inline Pair_Table<float> BVEL_Pair_Rmin;
inline Pair_Table<float> BVEL_Pair_Alpha;

// The ordinary pair tables for n species: BV_Pair_d0 0, BV_Pair_B0 0.37, BV_Pair_Ref 0.
void rebuild_bv_pair_tables(int n);
// The six soft pair tables for n species, all 0, and BV_Pair_Ref 0.
void rebuild_bvel_pair_tables(int n);

// ---- Constants the Fill routines copy (BondValence_Tables/data*.cpp) ----------------------
namespace Constants {
struct OxStates_Row {
    std::array<int, Num_Common_OxStates> Common{};
    std::array<int, Num_All_OxStates> All{};
    double Electroneg = 0.0;
};
extern const std::array<Species_Record, Num_Species> Species_Rows;
extern const std::array<SoftCation_Record, Num_SoftCations> SoftCation_Rows;
extern const std::array<BV_Param_Record, Num_BV_Params> BV_Param_Rows;
extern const std::array<SoftBV_Param_Record, Num_SoftBV_Params> SoftBV_Param_Rows;
extern const std::array<OxStates_Row, Num_OxState_Elements> OxStates_Rows;
}  // namespace Constants

// Test hook: the n-th storage request from now on (n >= 1) fails as if memory were exhausted;
// 0 switches the hook off.
void fail_allocation_for_test(int n);

}  // namespace BondValence_Tables
