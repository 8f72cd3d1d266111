/*
 * Copies constant bond-valence data into module-level tables, answers bounds-checked look-ups in
 * them and creates the n x n species-pair tables. A Fill must run before its table gives results;
 * until then the look-ups return 0. Record and pair tables take their storage through one guarded
 * request that ends the run on exhausted memory, whereas the per-element tables live inside their
 * optionals and need no such request. Pair tables start from neutral values at each rebuild and
 * are written by other routines through their setters.
 */
#include "zanf/BondValence_Tables.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>

#include "base/Console.h"
#include "base/Stop.h"
#include "base/Text.h"

namespace BondValence_Tables {
namespace {

// Countdown shared by all guarded requests; 0 means off. With 2, the first request lowers it to 1
// and proceeds, the second reaches 0 and fails, which also leaves the hook off again.
int allocations_until_failure = 0;

// Runs one storage request; when the memory is exhausted the run ends through the orderly
// stop with a line naming the table.
template <class Allocate>
void allocate_or_stop(Allocate&& allocate, std::string_view name) {
    try {
        if (allocations_until_failure > 0 && --allocations_until_failure == 0) throw std::bad_alloc();
        allocate();
        return;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {  // more cells than any vector can hold
    }
    base::console::write_line(" => Memory exhausted: the table " + std::string(name) +
                              " cannot be allocated. Program will be stopped!");
    // Callers use the new storage right after this function, so they depend on the run ending
    // here.
    base::stop_program();
}

// The table is a fixed-size array held inside the optional, so a refill overwrites the same
// elements and references to them stay valid.
template <class Table>
void fill_fixed(std::optional<Table>& table, const Table& values) {
    if (!table) table.emplace();
    *table = values;
}

}  // namespace

void fail_allocation_for_test(int n) { allocations_until_failure = n > 0 ? n : 0; }

// ---- Fixed lists --------------------------------------------------------------------------

std::string_view anion_symbol(int k) {
    return k >= 1 && k <= Num_Anions ? Anion_List[static_cast<std::size_t>(k - 1)] : std::string_view();
}

float anion_radius(int k) {
    return k >= 1 && k <= Num_Anions ? Anion_Radius[static_cast<std::size_t>(k - 1)] : 0.0f;
}

// The result counts from 1 so that 0 can mean "not found"; subtract 1 before indexing a per-anion
// array. "F-1" matches the stored "F-1 " and gives 2.
int anion_column(std::string_view symbol) {
    for (int k = 1; k <= Num_Anions; ++k)
        if (base::equal_trim(Anion_List[static_cast<std::size_t>(k - 1)], symbol)) return k;
    return 0;
}

// Codes start at 0, so unlike the anion look-ups no 1 is subtracted.
std::string_view bv_reference(int code) {
    return code >= 0 && code <= Max_BV_Reference_Code ? BV_Reference_List[static_cast<std::size_t>(code)]
                                                      : std::string_view();
}

// ---- Record tables ------------------------------------------------------------------------

template <class Record, int N>
int Record_Table<Record, N>::find(std::string_view symbol) const {
    // The 0 returned here and after a failed search can be handed to row(), which answers nullptr
    // for it.
    if (!rows_) return 0;
    for (int i = 1; i <= N; ++i)
        if (base::equal_trim((*rows_)[static_cast<std::size_t>(i - 1)].Symb, symbol)) return i;
    return 0;
}

template <class Record, int N>
void Record_Table<Record, N>::fill(const std::array<Record, N>& constants, std::string_view name) {
    // An allocated table keeps its storage: a reader that gave up early left it filled.
    if (!rows_) allocate_or_stop([this] { rows_.emplace(static_cast<std::size_t>(N)); }, name);
    // Rows are assigned in place, so pointers from row() survive a refill but not a release. The
    // Symb views are copied as views and keep pointing at the constants' characters.
    std::copy(constants.begin(), constants.end(), rows_->begin());
}

// The member templates are defined in this source file, so each record type and size used
// elsewhere needs its instantiation here to link.
template class Record_Table<Species_Record, Num_Species>;
template class Record_Table<SoftCation_Record, Num_SoftCations>;
template class Record_Table<BV_Param_Record, Num_BV_Params>;
template class Record_Table<SoftBV_Param_Record, Num_SoftBV_Params>;

void Fill_Species_Table() { Species_Table.fill(Constants::Species_Rows, "Species_Table"); }
void Fill_SoftCation_Table() { SoftCation_Table.fill(Constants::SoftCation_Rows, "SoftCation_Table"); }
void Fill_BV_Param_Table() { BV_Param_Table.fill(Constants::BV_Param_Rows, "BV_Param_Table"); }
void Fill_SoftBV_Param_Table() { SoftBV_Param_Table.fill(Constants::SoftBV_Param_Rows, "SoftBV_Param_Table"); }

void Free_Species_Table() { Species_Table.release(); }
void Free_SoftCation_Table() { SoftCation_Table.release(); }
void Free_BV_Param_Table() { BV_Param_Table.release(); }
void Free_SoftBV_Param_Table() { SoftBV_Param_Table.release(); }

// ---- Per-element tables -------------------------------------------------------------------

void Fill_Common_OxStates() {
    std::array<std::array<int, Num_Common_OxStates>, Num_OxState_Elements> values{};
    // Here z counts from 0: index 0 holds atomic number 1.
    for (std::size_t z = 0; z < values.size(); ++z) values[z] = Constants::OxStates_Rows[z].Common;
    fill_fixed(Common_OxStates, values);
}

void Fill_All_OxStates() {
    std::array<std::array<int, Num_All_OxStates>, Num_OxState_Elements> values{};
    for (std::size_t z = 0; z < values.size(); ++z) values[z] = Constants::OxStates_Rows[z].All;
    fill_fixed(All_OxStates, values);
}

void Fill_Electroneg_Table() {
    std::array<double, Num_OxState_Elements> values{};
    for (std::size_t z = 0; z < values.size(); ++z) values[z] = Constants::OxStates_Rows[z].Electroneg;
    fill_fixed(Electroneg_Table, values);
}

int common_oxstate(int k, int z) {
    // The fill test comes first because the optional may be empty. State 1 of element 26 is read
    // from [25][0].
    if (!Common_OxStates || k < 1 || k > Num_Common_OxStates || z < 1 || z > Num_OxState_Elements) return 0;
    return (*Common_OxStates)[static_cast<std::size_t>(z - 1)][static_cast<std::size_t>(k - 1)];
}

int all_oxstate(int k, int z) {
    if (!All_OxStates || k < 1 || k > Num_All_OxStates || z < 1 || z > Num_OxState_Elements) return 0;
    return (*All_OxStates)[static_cast<std::size_t>(z - 1)][static_cast<std::size_t>(k - 1)];
}

double electroneg(int z) {
    if (!Electroneg_Table || z < 1 || z > Num_OxState_Elements) return 0.0;
    return (*Electroneg_Table)[static_cast<std::size_t>(z - 1)];
}

// ---- Species-pair tables ------------------------------------------------------------------

template <class T>
void Pair_Table<T>::rebuild(int n, T v, std::string_view name) {
    // Releasing first means the old and new cells are never held together, and leaves the size at
    // 0 until the new storage exists.
    release();
    const int extent = n > 0 ? n : 0;
    // Widening before multiplying avoids int overflow: n = 50000 gives 2500000000 cells, beyond a
    // 32-bit int.
    const std::size_t cells = static_cast<std::size_t>(extent) * static_cast<std::size_t>(extent);
    allocate_or_stop([&] { cells_.assign(cells, v); }, name);
    n_ = extent;
    // Set even for n <= 0, so a table can be allocated with size 0.
    allocated_ = true;
}

template class Pair_Table<float>;
template class Pair_Table<int>;

void rebuild_bv_pair_tables(int n) {
    BV_Pair_d0.rebuild(n, 0.0f, "BV_Pair_d0");
    BV_Pair_B0.rebuild(n, No_Param_B0, "BV_Pair_B0");
    BV_Pair_Ref.rebuild(n, 0, "BV_Pair_Ref");
}

void rebuild_bvel_pair_tables(int n) {
    BVEL_Pair_AvCoord.rebuild(n, 0.0f, "BVEL_Pair_AvCoord");
    BVEL_Pair_R0.rebuild(n, 0.0f, "BVEL_Pair_R0");
    BVEL_Pair_Cutoff.rebuild(n, 0.0f, "BVEL_Pair_Cutoff");
    BVEL_Pair_D0.rebuild(n, 0.0f, "BVEL_Pair_D0");
    BVEL_Pair_Rmin.rebuild(n, 0.0f, "BVEL_Pair_Rmin");
    BVEL_Pair_Alpha.rebuild(n, 0.0f, "BVEL_Pair_Alpha");
    // Both rebuild routines share this table: running this one clears the reference codes stored
    // for the ordinary pairs, while BV_Pair_d0 and BV_Pair_B0 keep their contents and size.
    BV_Pair_Ref.rebuild(n, 0, "BV_Pair_Ref");
}

}  // namespace BondValence_Tables
