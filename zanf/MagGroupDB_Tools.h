// The magnetic space-group database: the 1651 groups with their BNS and OG numbers and
// symbols, types, operators, lattice translations and Wyckoff positions with their moment
// constraints. Loaded from "Databases/magnetic_data.txt" under KESTRANE, cached in
// "magnetic_data.bin", and written out for one group in three forms.
//
// Magnetic space-group database: arrays and text reader (`Database.cpp`, from
// `data/Databases/magnetic_data.txt` under `KESTRANE`, made by `scripts/make_magnetic_data.py`),
// binary cache (`Cache.cpp`), the three descriptions of one group (`Entry.cpp`).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace MagGroupDB_Tools {

inline constexpr int Num_Groups = 1651;
inline constexpr int Max_Ops = 96;       // operators per group and description
inline constexpr int Max_Lattice = 6;    // lattice vectors per group and description
inline constexpr int Max_Sites = 27;     // Wyckoff sites per group
inline constexpr int Max_Pos = 96;       // positions listed per site

// A module array of fixed extents, 1-based, first index fastest. Integers are allocated
// without clearing (the integer tables' full extents take some 8 MB; the positions, which
// would take far more, are packed apart below): only the pages the readers write are ever
// touched. Texts are blank-filled to their width.
template <class T, int... Ext>
class DbArray {
public:
    static constexpr std::size_t extent_count = sizeof...(Ext);
    static constexpr std::size_t size = (static_cast<std::size_t>(Ext) * ...);

    bool allocated() const { return data_ != nullptr; }
    void allocate(std::size_t text_width = 0) {
        if (data_) return;
        if constexpr (std::is_same_v<T, std::string>) {
            data_ = std::make_unique<T[]>(size);
            for (std::size_t i = 0; i < size; ++i) data_[i].assign(text_width, ' ');
        } else {
            data_ = std::make_unique_for_overwrite<T[]>(size);
        }
    }
    void release() { data_.reset(); }

    template <class... I>
    T& operator()(I... i) {
        return data_[offset(i...)];
    }
    template <class... I>
    const T& operator()(I... i) const {
        return data_[offset(i...)];
    }
    T* data() { return data_.get(); }

private:
    template <class... I>
    static std::size_t offset(I... i) {
        static_assert(sizeof...(I) == sizeof...(Ext));
        constexpr std::array<int, sizeof...(Ext)> ext{Ext...};
        const std::array<int, sizeof...(Ext)> idx{static_cast<int>(i)...};
        std::size_t off = 0, stride = 1;
        for (std::size_t k = 0; k < ext.size(); ++k) {
            off += static_cast<std::size_t>(idx[k] - 1) * stride;
            stride *= static_cast<std::size_t>(ext[k]);
        }
        return off;
    }
    std::unique_ptr<T[]> data_;
};

// The position arrays (inner extents, then position p, site j, group g). A site lists few of
// its 96 slots, so the slots of each site are packed in the order the sites are reserved: the
// readers reserve P positions per site before filling them, which keeps the memory to what
// the file holds. The room comes in chunks taken as the reservations need them, so the
// address space too stays near the data's size; a site's room never spans two chunks and
// never moves, so a reference to a stored value stays good. A site written or read without a
// reservation gets all 96 slots. Contents are undefined until written, as for the other
// arrays.
template <class T, int... Inner>
class DbPositions {
public:
    static constexpr std::size_t inner = (static_cast<std::size_t>(Inner) * ... * 1);
    static constexpr std::size_t sites = static_cast<std::size_t>(Max_Sites) * Num_Groups;
    // Elements of one chunk: room for many sites of 96 positions.
    static constexpr std::size_t chunk_size = 64 * Max_Pos * inner;

    bool allocated() const { return start_ != nullptr; }
    void allocate(std::size_t = 0) {
        if (start_) return;
        start_ = std::make_unique<T*[]>(sites);      // null: not reserved
        capacity_ = std::make_unique<int[]>(sites);  // zero: not reserved
        chunks_.clear();
        used_ = chunk_size;
    }
    void release() {
        chunks_.clear();
        start_.reset();
        capacity_.reset();
    }
    // Room for positions 1..count of site j of group g; what was stored there stays when the
    // site already has that room.
    void reserve(int j, int g, int count) {
        const std::size_t s = site(j, g);
        if (capacity_[s] >= count) return;
        const int cap = capacity_[s] == 0 ? (count < 1 ? 1 : count) : Max_Pos;
        const std::size_t need = static_cast<std::size_t>(cap) * inner;
        if (chunk_size - used_ < need) {
            chunks_.push_back(std::make_unique_for_overwrite<T[]>(chunk_size));
            used_ = 0;
        }
        start_[s] = chunks_.back().get() + used_;
        capacity_[s] = cap;
        used_ += need;
    }
    template <class... I>
    T& operator()(I... i) {
        static_assert(sizeof...(I) == sizeof...(Inner) + 3);
        const std::array<int, sizeof...(I)> idx{static_cast<int>(i)...};
        constexpr std::size_t n = sizeof...(Inner);
        const int p = idx[n], j = idx[n + 1], g = idx[n + 2];
        const std::size_t s = site(j, g);
        if (capacity_[s] < p) reserve(j, g, Max_Pos);
        std::size_t off = 0, stride = 1;
        if constexpr (n > 0) {
            constexpr std::array<int, n> ext{Inner...};
            for (std::size_t k = 0; k < n; ++k) {
                off += static_cast<std::size_t>(idx[k] - 1) * stride;
                stride *= static_cast<std::size_t>(ext[k]);
            }
        }
        return start_[s][static_cast<std::size_t>(p - 1) * inner + off];
    }

private:
    static std::size_t site(int j, int g) {
        return static_cast<std::size_t>(j - 1) + static_cast<std::size_t>(g - 1) * Max_Sites;
    }
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::unique_ptr<T*[]> start_;
    std::unique_ptr<int[]> capacity_;
    std::size_t used_ = chunk_size;  // of the last chunk
};

using Text = std::string;
constexpr int G = Num_Groups;

// ---- The 44 module arrays, in the order they are made and released ----------------------
inline DbArray<Text, 48> nonhex_op_name;                 // 8 characters
inline DbArray<Text, 48> nonhex_op_text;                 // 10
inline DbArray<int, 3, 3, 48> nonhex_op_rot;             // (row, column, n)
inline DbArray<Text, 24> hex_op_name;
inline DbArray<Text, 24> hex_op_text;
inline DbArray<int, 3, 3, 24> hex_op_rot;
inline DbArray<Text, G> bns_number;                      // 12
inline DbArray<int, 2, G> bns_number_pair;
inline DbArray<Text, G> bns_symbol;                      // 14
inline DbArray<Text, G> og_number;                       // 12
inline DbArray<int, 3, G> og_number_triple;
inline DbArray<Text, G> og_symbol;                       // 14
inline DbArray<Text, G> uni_symbol;                      // 27
inline DbArray<int, G> magtype;
inline DbArray<int, 3, 3, G> bnsog_point_op;
inline DbArray<int, 3, G> bnsog_origin;
inline DbArray<int, G> bnsog_origin_denom;
inline DbArray<int, G> n_ops;
inline DbArray<int, G> n_wyckoff;
inline DbArray<int, Max_Sites, G> wyckoff_npos;
inline DbArray<int, Max_Sites, G> wyckoff_multiplicity;
inline DbArray<Text, Max_Sites, G> wyckoff_letter;       // 1
inline DbArray<int, G> n_bns_lattice;
inline DbArray<int, 3, Max_Lattice, G> bns_lattice;
inline DbArray<int, Max_Lattice, G> bns_lattice_denom;
inline DbArray<int, Max_Ops, G> bns_op_point;
inline DbArray<int, 3, Max_Ops, G> bns_op_transl;
inline DbArray<int, Max_Ops, G> bns_op_transl_denom;
inline DbArray<int, Max_Ops, G> bns_op_time_rev;
inline DbPositions<int, 3> bns_wyck_transl;
inline DbPositions<int> bns_wyck_transl_denom;
inline DbPositions<int, 3, 3> bns_wyck_rot;
inline DbPositions<int, 3, 3> bns_wyck_moment;
inline DbArray<int, G> n_og_lattice;
inline DbArray<int, 3, Max_Lattice, G> og_lattice;
inline DbArray<int, Max_Lattice, G> og_lattice_denom;
inline DbArray<int, Max_Ops, G> og_op_point;
inline DbArray<int, 3, Max_Ops, G> og_op_transl;
inline DbArray<int, Max_Ops, G> og_op_transl_denom;
inline DbArray<int, Max_Ops, G> og_op_time_rev;
inline DbPositions<int, 3> og_wyck_transl;
inline DbPositions<int> og_wyck_transl_denom;
inline DbPositions<int, 3, 3> og_wyck_rot;
inline DbPositions<int, 3, 3> og_wyck_moment;

// ---- Module scalars -------------------------------------------------------------------
inline bool magdb_loaded = false;        // the arrays exist (not: they hold data)
inline bool magdb_error = false;
inline std::string magdb_error_message;  // at most 256 characters, held trimmed

// Other names of the same arrays, as the magnetic-group input calls them.
inline auto& DB_BNS_Number = bns_number;
inline auto& DB_OG_Number = og_number;
inline auto& DB_BNS_Label = bns_symbol;
inline auto& DB_OG_Label = og_symbol;
inline auto& DB_UNI_Label = uni_symbol;
inline auto& DB_Lattice_Count = n_bns_lattice;
inline auto& DB_Lattice_Vec = bns_lattice;
inline auto& DB_Lattice_Den = bns_lattice_denom;
inline auto& DB_Site_Pos_Count = wyckoff_npos;
inline auto& DB_Site_Mult = wyckoff_multiplicity;
inline auto& DB_Site_Trans = bns_wyck_transl;
inline auto& DB_Site_Trans_Den = bns_wyck_transl_denom;
inline auto& DB_Site_Rot = bns_wyck_rot;
inline auto& DB_Site_Mom_Rot = bns_wyck_moment;
inline auto& DB_Loaded = magdb_loaded;
inline auto& DB_Error = magdb_error;

// ---- Making, loading, caching ----------------------------------------------------------
// Allocates every array not yet allocated (contents undefined) and sets magdb_loaded.
void Make_Mag_Database();
// Releases every array and clears magdb_loaded.
void Free_Mag_Database();
// Reads KESTRANE/Databases/magnetic_data.txt into the arrays (making them when needed);
// clears, then on failure sets magdb_error and magdb_error_message.
void Read_Mag_Database();
// Room for positions 1..count of site j of group g in the four BNS (og false) or OG position
// arrays; the readers call it before storing a site's positions.
void reserve_positions(bool og, int j, int g, int count);
// The database as raw little-endian items in "magnetic_data.bin" of the current folder
// (uni_symbol excluded). Both clear magdb_error on entry and set it on failure. The cache is
// written whole: a failed write leaves an earlier cache as it was and no partial file, and its
// message ends with the cause in parentheses.
void Write_Mag_Database_Bin();
void Read_Mag_Database_Bin();

// ---- Descriptions of one group ---------------------------------------------------------
// Point-operator names follow the group's own family (hexagonal list for BNS numbers 143 to
// 194), whatever group was built last; the space-group module's flag is restored after the
// call. A group outside 1..1651 or an unloaded database gives the console line
// " => Magnetic group number out of range in <routine>!" and nothing on the unit.

// Annotated description; without a unit, on the console with several items per line. With
// both matrix (rows: the new basis vectors in a, b, c) and origin, the Wyckoff positions in
// that setting; direction false: matrix and origin lead from the wanted to the standard
// setting. setting "OG" selects the OG description of a type-4 group.
void write_magnetic_data(int group, std::optional<int> unit = std::nullopt,
                         const std::array<std::array<float, 3>, 3>* matrix = nullptr,
                         const std::array<float, 3>* origin = nullptr,
                         std::optional<bool> direction = std::nullopt,
                         std::optional<std::string_view> setting = std::nullopt);
// The group as unformatted records on a record unit (base::write_record frames them).
void Write_Mag_Group_Entry_Binary(int group, int unit);
// Terse text listing, one item per line.
void Write_Mag_Group_Entry(int group, int unit);

}  // namespace MagGroupDB_Tools
