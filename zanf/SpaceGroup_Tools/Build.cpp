// The space-group constructor: the choice of the construction road from the caller's text
// and mode, the look-ups in the settings table, the five roads, and the completion of the
// record (full operator list, texts, classes, Wyckoff positions, symbol case).

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Text_Tools.h"

namespace SpaceGroup_Tools {

namespace {

using SpaceGroup_Tables::Setting_Row;

constexpr int Work_Operators = 384;
constexpr std::size_t Working_Symbol_Length = 20;
// The message of a symbol or number that builds no group, when the road gave none of its own.
constexpr std::string_view Symbol_Error = "Error in the provided symbol/number of the space group";

// Operator work arrays of one construction (the generation routines write the reduced set
// here, operator 1 the identity).
std::array<Rot3, Work_Operators> Work_Rot{};
std::array<Vec3, Work_Operators> Work_Tr{};

// What a road hands to the completion.
struct Road_Result {
    int crystal_system = 0;
    int centric = 1;
    int lattice_index = 1;
    int count = 0;
    std::string bravais;
    Vec3 centre{};
};

// ---- Look-ups in the settings table (the rows are constants) ----------------------------
// An open-addressing table from texts to values whose keys are views of texts that outlive
// it: built once, it makes no string of a key it stores or looks up.
template <class T>
class View_Map {
public:
    explicit View_Map(std::size_t keys = 0) {
        std::size_t n = 16;
        while (n < 2 * keys) n *= 2;
        slots_.resize(n);
    }
    void set(std::string_view key, T value) {
        Slot& slot = find_slot(key);
        slot.key = key;
        slot.used = true;
        slot.value = value;
        if (++used_ * 2 > slots_.size()) grow();
    }
    const T* find(std::string_view key) const {
        const Slot& slot = const_cast<View_Map*>(this)->find_slot(key);
        return slot.used ? &slot.value : nullptr;
    }

private:
    struct Slot {
        std::string_view key;
        bool used = false;
        T value{};
    };
    static std::size_t hash(std::string_view s) {
        std::uint64_t h = 0xCBF29CE484222325ull;
        for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
    Slot& find_slot(std::string_view key) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hash(key) & mask;
        while (slots_[i].used && slots_[i].key != key) i = (i + 1) & mask;
        return slots_[i];
    }
    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        used_ = 0;
        for (const Slot& slot : old)
            if (slot.used) {
                Slot& to = find_slot(slot.key);
                to = slot;
                ++used_;
            }
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

// The row of the table's own symbol for a cubic row in the older notation without the bar
// ("F M 3 M", a row of its own right after "F M -3 M", with the same number and Hall symbol):
// the table names the group, and keeps its sites, by the symbol with the bar. Any other row is
// its own.
int barred_row(int f) {
    if (f < 2) return f;
    // The rows themselves: the look-ups read them whether the table is filled or not.
    const auto& row = SpaceGroup_Tables::Setting_Table_Rows[static_cast<std::size_t>(f - 1)];
    const auto& before = SpaceGroup_Tables::Setting_Table_Rows[static_cast<std::size_t>(f - 2)];
    if (before.Group_Number != row.Group_Number || before.Hall_Symbol != row.Hall_Symbol) return f;
    const std::string unbarred = Unbarred_Cubic_Symbol(before.HM_Symbol);
    return !unbarred.empty() && unbarred == row.HM_Symbol ? f - 1 : f;
}

// The row whose HM symbol equals the first 12 characters of the text (the first such row, or
// the row with the bar of an older cubic symbol); -1 when none.
int row_of_hm(std::string_view work) {
    return barred_row(SpaceGroup_Tables::First_Row_Of_HM(
        base::trim_view(work.substr(0, std::min(work.size(), SpaceGroup_Tables::Setting_HM_Length)))));
}

// First row whose upper-cased Hall symbol equals the first 16 characters of the text.
int row_of_hall(std::string_view work) {
    return SpaceGroup_Tables::First_Row_Of_Hall(
        base::trim_view(work.substr(0, std::min(work.size(), SpaceGroup_Tables::Setting_Hall_Length))));
}

int first_row_of_number(int n) { return SpaceGroup_Tables::First_Row_Of_Number(n); }

bool row_has_colon(int f) { return Setting_Row(f).HM_Symbol.find(':') != std::string_view::npos; }

// The row of number n after the first (origin choice 2, or rhombohedral axes) when it
// belongs to the same number; the first row otherwise (numbers of one setting only, and 230
// at the end of the table).
int next_row_of_same_number(int i, int n) {
    return i < SpaceGroup_Tables::Num_Settings && Setting_Row(i + 1).Group_Number == n ? i + 1 : i;
}

// The row of number n that a setting letter after ":" names: "H" the row on hexagonal axes
// (setting code "H"), "R" the row on rhombohedral axes (":R"); 0 when the text is no such
// letter or the number has no such row.
int row_of_axes_letter(int n, std::string_view choice) {
    const std::string c = base::to_upper(base::trim_view(choice));
    if (c != "H" && c != "R") return 0;
    for (int f = first_row_of_number(n); f >= 1 && f <= SpaceGroup_Tables::Num_Settings && Setting_Row(f).Group_Number == n; ++f) {
        const auto& row = Setting_Row(f);
        if (c == "H" && base::equal_trim(row.Setting_Code, "H")) return f;
        if (c == "R" && row.HM_Symbol.ends_with(":R")) return f;
    }
    return 0;
}

// The row that a Hermann-Mauguin symbol with a setting suffix names when the table does not
// hold it as written. The row of the symbol written without blanks around the colon
// ("P n n n :1" is "P N N N:1"); else, when the suffix names the setting of the plain
// symbol's own row (":2" for an origin-choice-2 row, ":H" for the hexagonal axes of a group
// that the table also holds on rhombohedral axes), that row, with plain_row set; -1 when no
// setting rule reads the suffix.
int row_of_suffix(std::string_view symbol, bool& plain_row) {
    plain_row = false;
    const std::size_t colon = symbol.find(':');
    if (colon == std::string_view::npos) return -1;
    const std::string plain = base::to_upper(base::strip(symbol.substr(0, colon)));
    const std::string suffix = base::to_upper(base::strip(symbol.substr(colon + 1)));
    constexpr std::size_t length = SpaceGroup_Tables::Setting_HM_Length;
    if (suffix.empty() || plain.size() > length) return -1;
    if (const std::string compact = plain + ":" + suffix; compact.size() <= length)
        if (const int f = row_of_hm(compact); f >= 1) return f;
    const int f = row_of_hm(plain);
    if (f < 1) return -1;
    plain_row = (suffix == "2" && Setting_Row(f).Setting_Code.starts_with('2')) ||
                (suffix == "H" && plain.size() + 2 <= length && row_of_hm(plain + ":R") >= 1);
    return plain_row ? f : -1;
}

std::string without_blanks(std::string_view t) {
    std::string packed;
    for (const char c : t)
        if (c != ' ') packed += c;
    return packed;
}

// The table's spelling of a Hermann-Mauguin symbol written without some of its blanks
// ("PNMA", "P 212121", "P63/MMC", "PNNN:1"): the one tabulated symbol that, blanks left out,
// is the text's part before any ":", with the text's suffix after it. Empty when no tabulated
// symbol or more than one reads so, or when the text is already spelled as the table spells it.
std::string table_spelling_of(std::string_view work) {
    const std::string text = base::strip(work);
    const std::size_t colon = text.find(':');
    const std::string wanted = without_blanks(std::string_view(text).substr(0, colon));
    if (wanted.empty()) return {};
    std::string_view found;
    for (int f = 1; f <= SpaceGroup_Tables::Num_Settings; ++f) {
        const std::string_view hm = Setting_Row(f).HM_Symbol;
        const std::string_view body = base::trim_view(hm.substr(0, hm.find(':')));
        if (without_blanks(body) != wanted || body == found) continue;
        if (!found.empty()) return {};
        found = body;
    }
    if (found.empty()) return {};
    std::string spelled(found);
    if (colon != std::string::npos) spelled += ":" + base::strip(std::string_view(text).substr(colon + 1));
    return spelled == text ? std::string() : spelled;
}

// The current International Tables write the double glide of the centred face of the groups
// 39, 41, 64, 67 and 68 as e (C m c e), where the table's older symbols name one of its two
// glides (C m c a). In every setting of these groups the e stands in the direction normal to the
// centred face: the first for A, the second for B, the third for C. The older symbol of the
// first row that, so written, is the text (blanks left out), with the text's suffix; empty when
// no row reads so. Where two settings share an e symbol (C m m e for C m m a and C m m b), the
// first row, the one the tables name by it, is taken.
std::string older_symbol_of_e_glide(std::string_view work) {
    const std::string text = base::strip(work);
    const std::size_t colon = text.find(':');
    const std::string wanted = without_blanks(std::string_view(text).substr(0, colon));
    if (wanted.find('E') == std::string::npos) return {};
    constexpr std::array<int, 5> numbers = {39, 41, 64, 67, 68};
    for (int f = 1; f <= SpaceGroup_Tables::Num_Settings; ++f) {
        const auto& row = Setting_Row(f);
        if (std::find(numbers.begin(), numbers.end(), row.Group_Number) == numbers.end()) continue;
        const std::string_view hm = row.HM_Symbol;
        const std::string body(base::trim_view(hm.substr(0, hm.find(':'))));
        // The lattice letter and the three directions, one word each.
        std::array<std::string, 4> words;
        std::size_t count = 0, at = 0;
        while (at < body.size() && count < words.size()) {
            const std::size_t end = std::min(body.find(' ', at), body.size());
            words[count++] = body.substr(at, end - at);
            at = body.find_first_not_of(' ', end);
            if (at == std::string::npos) break;
        }
        const std::size_t normal = std::string_view("ABC").find(words[0]) + 1;
        if (count != 4 || words[0].size() != 1 || normal == 0) continue;
        std::string& glide = words[normal];
        if (glide.size() != 1 || std::string_view("ABC").find(glide) == std::string_view::npos) continue;
        glide = "E";
        if (words[0] + words[1] + words[2] + words[3] != wanted) continue;
        return colon == std::string::npos ? body : body + ":" + base::strip(std::string_view(text).substr(colon + 1));
    }
    return {};
}

// The Hall symbol of the tabulated setting that holds the operators of a built group, as
// Find_Hall_Symbol names a group known by its operators; empty when no row holds them. The
// search reads only the reduced operators, the lattice and the centre.
std::string tabulated_hall_of_operators(const SpaceGroup_Record& SPG) {
    SpaceGroup_Record ops;
    ops.LATTICE_LETTER = SPG.LATTICE_LETTER;
    ops.LATT_TRANS = SPG.LATT_TRANS;
    ops.NUM_CENTRING = SPG.NUM_CENTRING;
    ops.CENTRE_CODE = SPG.CENTRE_CODE;
    ops.CENTRE_AT = SPG.CENTRE_AT;
    ops.NUM_REDUCED_OPS = SPG.NUM_REDUCED_OPS;
    ops.SYMOP.assign(SPG.SYMOP.begin(), SPG.SYMOP.begin() + std::clamp<std::ptrdiff_t>(SPG.NUM_REDUCED_OPS, 0, std::ssize(SPG.SYMOP)));
    Find_Hall_Symbol(ops);
    if (Err_SpaceGroup) {
        // A search that fails leaves the group as built, unnamed.
        Clear_Sym_Error();
        return {};
    }
    return ops.SG_NUMBER != 0 ? base::trim(ops.HALL_SYMBOL) : std::string();
}

// ---- Record filling -------------------------------------------------------------------
void fill_from_row(SpaceGroup_Record& SPG, int f) {
    const auto& row = Setting_Row(f);
    SPG.SG_NUMBER = row.Group_Number;
    SPG.HM_SYMBOL.assign(row.HM_Symbol.substr(0, std::min(row.HM_Symbol.size(), HM_Symbol_Length)));
    SPG.HALL_SYMBOL.assign(row.Hall_Symbol.substr(0, std::min(row.Hall_Symbol.size(), Hall_Symbol_Length)));
    // The index look-ups clear the error state; a failure of the generation that ran before
    // must survive them, or it would be reported as success.
    const bool failed = Err_SpaceGroup;
    std::string message;
    if (failed) message = Err_SpaceGroup_Mess;
    Laue_Symbol_Of_Index(row.Laue_Index, SPG.LAUE_SYMBOL);
    const bool laue_failed = Err_SpaceGroup;
    std::string laue_message;
    if (laue_failed) laue_message = Err_SpaceGroup_Mess;
    Point_Group_Symbol_Of_Index(row.PG_Index, SPG.POINT_GROUP);
    if (failed) {
        Err_SpaceGroup = true;
        Err_SpaceGroup_Mess = message;
    } else if (laue_failed && !Err_SpaceGroup) {
        Err_SpaceGroup = true;
        Err_SpaceGroup_Mess = laue_message;
    }
    SPG.TABLE_SETTING.assign(row.Setting_Code.substr(0, std::min(row.Setting_Code.size(), Table_Setting_Length)));
    for (int i = 0; i < 3; ++i) {
        SPG.ASYM_UNIT[static_cast<std::size_t>(i)][0] = static_cast<float>(row.Asym_Box[static_cast<std::size_t>(i)]) / 24.0f;
        SPG.ASYM_UNIT[static_cast<std::size_t>(i)][1] = static_cast<float>(row.Asym_Box[static_cast<std::size_t>(i + 3)]) / 24.0f;
    }
}

void fill_common(SpaceGroup_Record& SPG, const Road_Result& r) {
    // Assigned from views, so that each text reuses the record's storage.
    SPG.CRYS_SYSTEM.assign(r.crystal_system >= 1 && r.crystal_system <= 7
                               ? Crystal_System_Names[static_cast<std::size_t>(r.crystal_system - 1)]
                               : std::string_view());
    SPG.LATTICE_LETTER.assign(base::trim_view(std::string_view(&Lattice_Letter, 1)));
    SPG.NUM_CENTRING = Centring_Count;
    const int n = std::clamp(Centring_Count, 0, Max_Centring_Vectors);
    // The family letter and the centring letter of the axes, but hR for the lattice of an R
    // group on rhombohedral axes (whose centring letter there is P).
    if (r.bravais.size() >= 2 && r.bravais[0] == 'h')
        SPG.LATTICE_SYMBOL = Lattice_Symbol(
            r.bravais[0], r.bravais[1],
            std::span<const Rot3>(Work_Rot.data(), static_cast<std::size_t>(std::clamp(r.count, 0, Work_Operators))),
            std::span<const Vec3>(Centring_Vectors.data(), static_cast<std::size_t>(n)));
    else
        SPG.LATTICE_SYMBOL.assign(std::string_view(r.bravais).substr(0, std::min<std::size_t>(r.bravais.size(), 2)));
    SPG.LATT_TRANS.assign(Centring_Vectors.begin(), Centring_Vectors.begin() + n);
    SPG.CENTRING_TEXT.assign(r.lattice_index >= 1 && r.lattice_index <= 8
                                 ? Centring_Texts[static_cast<std::size_t>(r.lattice_index - 1)]
                                 : std::string_view());
    SPG.CENTROSYMMETRY.assign(r.centric >= 0 && r.centric <= 2 ? Centrosymmetry_Texts[static_cast<std::size_t>(r.centric)]
                                                               : std::string_view());
    SPG.CENTRE_CODE = r.centric;
    SPG.CENTRE_AT = r.centre;
    SPG.NUM_REDUCED_OPS = r.count;
}

// Texts whose storage the next operator list reuses.
std::vector<std::string> Spare_Texts;

// The record at its defaults, field by field. The Wyckoff set keeps its storage: the
// constructor leaves every text beyond NUM_POS of a site, and every site beyond NUM_SITES,
// blank, so only the texts in use need blanking (a fresh record would construct and destroy
// 1,248 texts).
void reset_record(SpaceGroup_Record& SPG) {
    SPG.SG_NUMBER = 0;
    SPG.HM_SYMBOL.clear();
    SPG.HALL_SYMBOL.clear();
    SPG.GEN_HALL_SYMBOL.clear();
    SPG.CRYS_SYSTEM.clear();
    SPG.LAUE_SYMBOL.clear();
    SPG.POINT_GROUP.clear();
    SPG.TABLE_SETTING.clear();
    SPG.SETTING_TYPE.clear();
    SPG.HEXAGONAL_AXES = false;
    SPG.LATTICE_LETTER.clear();
    SPG.LATTICE_SYMBOL.clear();
    SPG.NUM_CENTRING = 0;
    SPG.LATT_TRANS.clear();
    SPG.CENTRING_TEXT.clear();
    SPG.CENTROSYMMETRY.clear();
    SPG.CENTRE_CODE = 0;
    SPG.CENTRE_AT = {};
    SPG.NUM_REDUCED_OPS = 0;
    SPG.GENERAL_MULTIPLICITY = 0;
    SPG.NUM_GENERATORS = 0;
    SPG.SYMOP.clear();
    // The operator texts of the former group lend their storage to the next list.
    if (SPG.SYMOPSYMB.size() > Spare_Texts.size()) std::swap(SPG.SYMOPSYMB, Spare_Texts);
    SPG.SYMOPSYMB.clear();
    Wyckoff_Set_Record& set = SPG.WYCKOFF_SET;
    set.SITE.blank(std::clamp(set.NUM_SITES, 0, Max_Wyckoff_Sites));
    set.NUM_SITES = 0;
    SPG.ASYM_UNIT = {};
}

// Numbers of generators of the Hermann-Mauguin road by the group number.
int hm_generator_count(int number) {
    if (number <= 2) return 0;
    if (number <= 15) return 1;
    if (number <= 74) return 2;
    if (number <= 88) return 1;
    if (number <= 142) return 2;
    if (number <= 148) return 1;
    if (number <= 167) return 2;
    if (number <= 176) return 1;
    if (number <= 194) return 2;
    return 3;
}

// ---- Generation roads -----------------------------------------------------------------
// What the Hall interpretation of a text leaves: its outputs, the operators it wrote (the
// rest of its room is zero) and its error state. On success it last set the working lattice
// from its letter, and setting it again from that letter leaves the same lattice state.
// Each operator is kept in 32 bits, its rotation (elements -1..1) by its code in base 3 and
// its translation in twelfths 0..11, which the routine writes divided by 12; the entries are
// small, so that the first builds of a process touch little new memory.
struct Hall_Road_Entry {
    std::uint32_t first_op = 0;
    std::int16_t crystal_system = 0;
    std::int8_t centric = 1;
    std::int8_t lattice_index = 0;
    std::int8_t count = 0;
    std::int8_t generators = 0;
    std::int16_t message = -1;  // the error message's number, -1 on success
    std::array<char, 2> bravais{};
    Vec3 centre{};
};

// The routine reads only the first Hall_Symbol_Length characters of its text: they are the key.
struct Hall_Key {
    std::array<char, Hall_Symbol_Length> text{};
    std::uint8_t size = 0;
    explicit Hall_Key(std::string_view hall) : size(static_cast<std::uint8_t>(std::min(hall.size(), Hall_Symbol_Length))) {
        std::copy_n(hall.data(), size, text.data());
    }
    bool operator==(const Hall_Key&) const = default;
};

struct Hall_Key_Hash {
    std::size_t operator()(const Hall_Key& k) const noexcept {
        return std::hash<std::string_view>{}(std::string_view(k.text.data(), k.size));
    }
};

// The operators in 32 bits each, or false when one is not exactly so written.
bool pack_hall_ops(std::span<const Rot3> rotations, std::span<const Vec3> translations, int count,
                   std::vector<std::uint32_t>& ops) {
    for (int k = 0; k < count; ++k) {
        std::uint32_t code = 0;
        for (const auto& row : rotations[static_cast<std::size_t>(k)])
            for (int v : row) {
                if (v < -1 || v > 1) return false;
                code = code * 3 + static_cast<std::uint32_t>(v + 1);
            }
        for (int i = 0; i < 3; ++i) {
            const float x = translations[static_cast<std::size_t>(k)][i];
            if (!(x >= 0.0f && x < 1.0f)) return false;
            const int q = static_cast<int>(std::lround(x * 12.0f));
            if (q > 11 || std::bit_cast<std::uint32_t>(static_cast<float>(q) / 12.0f) != std::bit_cast<std::uint32_t>(x))
                return false;
            code |= static_cast<std::uint32_t>(q) << (15 + 4 * i);
        }
        ops.push_back(code);
    }
    return true;
}

void unpack_hall_op(std::uint32_t code, Rot3& m, Vec3& t) {
    for (int i = 0; i < 3; ++i) t[i] = static_cast<float>((code >> (15 + 4 * i)) & 15u) / 12.0f;
    std::uint32_t r = code & 0x7FFFu;
    for (int e = 8; e >= 0; --e) {
        m[e / 3][e % 3] = static_cast<int>(r % 3) - 1;
        r /= 3;
    }
}

void from_hall(std::string_view hall, Road_Result& r, int& generators) {
    // The interpretation depends on the text alone; the memo is emptied at its bound.
    static std::unordered_map<Hall_Key, Hall_Road_Entry, Hall_Key_Hash> memo;
    static std::vector<std::uint32_t> ops;
    static std::vector<std::string> messages;
    static std::array<std::uint64_t, 512> seen{};  // a page
    constexpr std::size_t Memo_Capacity = 1024;
    // A Hall group has at most 24 reduced operators, and the routine clears the room it gets.
    const std::span<Rot3> rotations(Work_Rot.data(), Max_Table_Operators);
    const std::span<Vec3> translations(Work_Tr.data(), Max_Table_Operators);
    const Hall_Key key(hall);
    if (const auto it = memo.find(key); it != memo.end()) {
        const Hall_Road_Entry& e = it->second;
        r.crystal_system = e.crystal_system;
        r.centric = e.centric;
        r.lattice_index = e.lattice_index;
        r.count = e.count;
        r.bravais.assign(e.bravais.data(), e.message < 0 ? 2 : 0);
        r.centre = e.centre;
        generators = e.generators;
        std::memset(rotations.data(), 0, rotations.size_bytes());
        std::memset(translations.data(), 0, translations.size_bytes());
        for (int k = 0; k < e.count; ++k)
            unpack_hall_op(ops[e.first_op + static_cast<std::size_t>(k)], rotations[static_cast<std::size_t>(k)],
                           translations[static_cast<std::size_t>(k)]);
        if (e.message >= 0) {
            Err_SpaceGroup = true;
            Err_SpaceGroup_Mess = messages[static_cast<std::size_t>(e.message)];
        } else {
            Centring_Vectors_Of_Lattice(e.bravais[1]);
        }
        return;
    }
    Group_From_Hall_Symbol(r.crystal_system, r.centric, r.lattice_index, r.count, rotations, translations, r.bravais,
                           r.centre, generators, hall);
    // Only what the entry holds exactly is kept: a failure leaves no Bravais text, and a
    // success ends with the lattice set from the last letter of its two.
    const bool error = Err_SpaceGroup;
    if (r.count < 0 || r.count > Max_Table_Operators || r.bravais.size() != (error ? 0u : 2u) || r.crystal_system < 0 ||
        r.crystal_system > 1000 || r.centric < 0 || r.centric > 2 || r.lattice_index < 0 || r.lattice_index > 100 ||
        generators < -100 || generators > 100)
        return;
    // A text is kept when it is built a second time: a text built once costs no entry, and
    // the first builds of a process touch no memory for the memo (a bit per hash marks the
    // texts seen; a shared bit only keeps a text sooner).
    const std::size_t bit = Hall_Key_Hash{}(key) % (64 * seen.size());
    std::uint64_t& word = seen[bit / 64];
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    if ((word & mask) == 0) {
        word |= mask;
        return;
    }
    if (memo.size() >= Memo_Capacity) {
        memo.clear();
        ops.clear();
        messages.clear();
    }
    if (memo.empty()) memo.reserve(Memo_Capacity);
    const std::size_t first = ops.size();
    if (!pack_hall_ops(rotations, translations, r.count, ops)) {
        ops.resize(first);
        return;
    }
    Hall_Road_Entry e;
    e.first_op = static_cast<std::uint32_t>(first);
    e.crystal_system = static_cast<std::int16_t>(r.crystal_system);
    e.centric = static_cast<std::int8_t>(r.centric);
    e.lattice_index = static_cast<std::int8_t>(r.lattice_index);
    e.count = static_cast<std::int8_t>(r.count);
    e.generators = static_cast<std::int8_t>(generators);
    if (!error) std::copy_n(r.bravais.data(), 2, e.bravais.data());
    e.centre = r.centre;
    if (error) {
        e.message = static_cast<std::int16_t>(messages.size());
        messages.emplace_back(Err_SpaceGroup_Mess);
    }
    memo.try_emplace(key, e);
}

// The Hermann-Mauguin analysis gives generators; their closure on the symbol's lattice is
// the reduced set (the inversion is never among them: the centre code says it).
void from_hm(std::string_view symbol, Road_Result& r) {
    int generators = 0;
    HM_Symbol_To_Generators(r.crystal_system, r.centric, r.lattice_index, generators, Work_Rot, Work_Tr, r.bravais,
                            symbol);
    r.centre = {0.0f, 0.0f, 0.0f};
    if (Err_SpaceGroup) {
        r.count = 0;
        return;
    }
    if (generators > Max_Table_Operators) {
        Set_Sym_Error(" Dimension of Table exceeded (I)");
        r.count = 0;
        return;
    }
    Operator_Table_Array table{};
    for (int k = 0; k < generators; ++k)
        table[static_cast<std::size_t>(k)] = to_twelfths(Work_Rot[static_cast<std::size_t>(k)], Work_Tr[static_cast<std::size_t>(k)]);
    int count = std::max(generators, 1);
    if (generators < 1) table[0] = to_twelfths(Rot3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, Vec3{});
    Close_Operator_Table(table, count, r.lattice_index);
    if (Err_SpaceGroup) {
        r.count = 0;
        return;
    }
    for (int k = 0; k < count; ++k)
        from_twelfths(table[static_cast<std::size_t>(k)], Work_Rot[static_cast<std::size_t>(k)], Work_Tr[static_cast<std::size_t>(k)]);
    r.count = count;
}

void from_operators(int count, Road_Result& r, int& generators) {
    std::string letter;
    r.count = count;
    Generate_Group_From_Operators(r.crystal_system, r.centric, r.lattice_index, r.count, Work_Rot, Work_Tr, r.bravais,
                                  r.centre, generators, letter);
}

// Reads the first count generator texts into the work arrays.
void read_generators(std::span<const std::string> texts, int count) {
    for (int k = 0; k < count; ++k)
        Read_SymOp_Text(texts[static_cast<std::size_t>(k)], 1, Work_Rot[static_cast<std::size_t>(k)],
                        Work_Tr[static_cast<std::size_t>(k)]);
}

// ---- Completion -----------------------------------------------------------------------
// Translations into the cell (the shared reduction is inline: the orbit search reduces some
// hundred thousand translations per pass over the table).
// This is Numeric_Tools::Reduce_Translation with its floor and round done by integer
// conversion where that is exact (|v| < 2^31) and its quotients k / 24 read from a table,
// which gives the same doubles without library calls or divisions.
constexpr std::array<double, 25> Quotients_24 = [] {
    std::array<double, 25> q{};
    for (int k = 0; k <= 24; ++k) q[static_cast<std::size_t>(k)] = k / 24.0;
    return q;
}();

// |v| for the compiler's own evaluation of the tables below (std::fabs is not constexpr in
// every standard library); a NaN stays a NaN, as with fabs.
constexpr double magnitude(double v) { return v < 0.0 ? -v : v; }

constexpr float reduced_component(float x) {
    const double v = static_cast<double>(x);
    if (!(magnitude(v) < 2147483648.0)) return Numeric_Tools::Reduce_Translation(x);
    double f = static_cast<double>(static_cast<long long>(v));  // toward zero
    if (f > v) f -= 1.0;                                          // floor
    const double r = v - f;
    const double x24 = r * 24.0;  // 0 <= x24 <= 24
    double k = static_cast<double>(static_cast<long long>(x24));
    if (x24 - k >= 0.5) k += 1.0;  // round half away from zero, exact for x24 >= 0
    const double q = Quotients_24[static_cast<std::size_t>(k)];  // k is 0..24
    if (magnitude(r - q) <= Numeric_Tools::Translation_Snap) return static_cast<float>(k >= 24.0 ? 0.0 : q);
    return static_cast<float>(r);
}
inline Vec3 reduced(const Vec3& v) { return Vec3{reduced_component(v[0]), reduced_component(v[1]), reduced_component(v[2])}; }

// The operators of a group are spread by sums and differences of floats equal to k/24 (the
// reduced set, the centring vectors, twice the inversion centre): the reduced result of each
// such pair is read from tables made once by the same arithmetic, and other values take
// the arithmetic itself.
constexpr int Span_24 = 48;  // k/24 for k in 0..47
constexpr std::array<float, Span_24> Float_24 = [] {
    std::array<float, Span_24> v{};
    for (int k = 0; k < Span_24; ++k) v[static_cast<std::size_t>(k)] = static_cast<float>(k / 24.0);
    return v;
}();

// k when x is the float of k/24 (0 <= k < 48), else -1.
inline int index_24(float x) {
    if (!(x >= 0.0f && x < 2.0f)) return -1;
    const int k = static_cast<int>(x * 24.0f + 0.5f);
    return k < Span_24 && std::bit_cast<std::uint32_t>(Float_24[static_cast<std::size_t>(k)]) == std::bit_cast<std::uint32_t>(x) ? k : -1;
}

struct Pair_Tables {
    std::array<std::array<float, Span_24>, Span_24> sum;         // reduced(a + b)
    std::array<std::array<float, Span_24>, Span_24> difference;  // reduced(a - b)
};

// Made by the compiler (its arithmetic of floats and doubles is the processor's, correctly
// rounded), so that a process spends nothing on them at its first builds.
constexpr Pair_Tables Pair_24 = [] {
    Pair_Tables t{};
    for (std::size_t a = 0; a < Span_24; ++a)
        for (std::size_t b = 0; b < Span_24; ++b) {
            t.sum[a][b] = reduced_component(Float_24[a] + Float_24[b]);
            t.difference[a][b] = reduced_component(Float_24[a] - Float_24[b]);
        }
    return t;
}();

const Pair_Tables& pair_tables() { return Pair_24; }

inline float reduced_sum(float a, float b) {
    const int ka = index_24(a), kb = index_24(b);
    if (ka >= 0 && kb >= 0) return pair_tables().sum[static_cast<std::size_t>(ka)][static_cast<std::size_t>(kb)];
    return reduced_component(a + b);
}

inline float reduced_difference(float a, float b) {
    const int ka = index_24(a), kb = index_24(b);
    if (ka >= 0 && kb >= 0) return pair_tables().difference[static_cast<std::size_t>(ka)][static_cast<std::size_t>(kb)];
    return reduced_component(a - b);
}

// The Wyckoff table row of a symbol, and for a full monoclinic symbol with unique axis b
// ("P 1 21/C 1", the first row of its number) the row of its short form ("P 21/C").
const SpaceGroup_Tables::Wyckoff_Table_Record* wyckoff_row(std::string_view hm) {
    // First row of each symbol, rebuilt whenever the table views other rows. The keys are
    // the rows' own texts, constants of the program.
    static const SpaceGroup_Tables::Wyckoff_Table_Record* indexed = nullptr;
    static std::size_t indexed_size = 0;
    static View_Map<const SpaceGroup_Tables::Wyckoff_Table_Record*> first_row;
    const auto& table = SpaceGroup_Tables::Wyckoff_Table;
    if (table.data() != indexed || table.size() != indexed_size) {
        first_row = View_Map<const SpaceGroup_Tables::Wyckoff_Table_Record*>(table.size());
        for (auto it = table.rbegin(); it != table.rend(); ++it)
            if (!base::is_blank(it->HM_SYMBOL)) first_row.set(base::trim_view(it->HM_SYMBOL), &*it);
        indexed = table.data();
        indexed_size = table.size();
    }
    auto find = [](std::string_view k) -> const SpaceGroup_Tables::Wyckoff_Table_Record* {
        const auto* row = first_row.find(k);
        return row == nullptr ? nullptr : *row;
    };
    const std::string_view key = base::trim_view(hm.substr(0, std::min(hm.size(), SpaceGroup_Tables::Setting_HM_Length)));
    if (const auto* row = find(key)) return row;
    // The blank-separated parts, counted beyond the four kept (the key has at most 12
    // characters, so the short form fits a small buffer).
    std::array<std::string_view, 4> parts;
    std::size_t count = 0;
    std::size_t pos = key.find_first_not_of(' ');
    while (pos != std::string_view::npos) {
        const std::size_t end = std::min(key.find(' ', pos), key.size());
        if (count < parts.size()) parts[count] = key.substr(pos, end - pos);
        ++count;
        pos = key.find_first_not_of(' ', end);
    }
    if (count == 4 && parts[1] == "1" && parts[3] == "1" && parts[2] != "1") {
        std::array<char, 32> text{};
        if (parts[0].size() + 1 + parts[2].size() > text.size()) return nullptr;
        std::size_t n = parts[0].copy(text.data(), parts[0].size());
        text[n++] = ' ';
        n += parts[2].copy(text.data() + n, parts[2].size());
        return find(std::string_view(text.data(), n));
    }
    return nullptr;
}

// ---- Memos of the operator texts ---------------------------------------------------------
// The text writers are pure functions of the exact values they are given and of the
// Numeric_Tools tolerance; the groups of a session repeat the same few hundred operators and
// positions, so each text is written once and then looked up.
struct Text_Key {
    std::array<std::uint32_t, 13> words{};  // 9 matrix elements, 3 translations, the tolerance
    bool operator==(const Text_Key&) const = default;
};

struct Text_Key_Hash {
    std::size_t operator()(const Text_Key& k) const noexcept {
        std::uint64_t h = 0x9E3779B97F4A7C15ull;
        for (std::size_t i = 0; i + 1 < k.words.size(); i += 2)
            h = (h ^ (static_cast<std::uint64_t>(k.words[i]) << 32 | k.words[i + 1])) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ k.words.back()) * 0x94D049BB133111EBull;
        return static_cast<std::size_t>(h ^ (h >> 31));
    }
};

// An open-addressing table of texts; it starts small (on first use) and doubles up to its bound (a session
// that writes few texts touches little memory), and is emptied when half full at the bound,
// so that it stays bounded for any stream of inputs.
class Text_Memo {
public:
    template <class Make>
    const std::string& get(const Text_Key& key, Make make) {
        if (slots_.empty()) slots_.resize(First_Capacity);  // made on first use
        const std::size_t hash = Text_Key_Hash{}(key);
        std::size_t mask = slots_.size() - 1;
        std::size_t i = hash & mask;
        while (slots_[i].used) {
            if (std::memcmp(slots_[i].key.words.data(), key.words.data(), sizeof key.words) == 0) return slots_[i].text;
            i = (i + 1) & mask;
        }
        if (used_ >= slots_.size() / 2) {
            if (slots_.size() < Capacity) {
                grow();
            } else {
                for (Slot& slot : slots_) slot.used = false;
                used_ = 0;
            }
            mask = slots_.size() - 1;
            i = hash & mask;
            while (slots_[i].used) i = (i + 1) & mask;
        }
        Slot& slot = slots_[i];
        slot.used = true;
        slot.key = key;
        slot.text = make();
        ++used_;
        return slot.text;
    }

private:
    static constexpr std::size_t First_Capacity = 1u << 10;
    static constexpr std::size_t Capacity = 1u << 15;
    struct Slot {
        Text_Key key;
        bool used = false;
        std::string text;
    };

    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (Slot& from : old) {
            if (!from.used) continue;
            std::size_t i = Text_Key_Hash{}(from.key) & mask;
            while (slots_[i].used) i = (i + 1) & mask;
            slots_[i] = std::move(from);
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

template <class T>
Text_Key text_key(const std::array<std::array<T, 3>, 3>& m, const Vec3& t) {
    Text_Key k;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) k.words[static_cast<std::size_t>(3 * i + j)] = std::bit_cast<std::uint32_t>(m[i][j]);
    for (int i = 0; i < 3; ++i) k.words[static_cast<std::size_t>(9 + i)] = std::bit_cast<std::uint32_t>(t[i]);
    k.words[12] = std::bit_cast<std::uint32_t>(Numeric_Tools::Get_Tolerance());
    return k;
}

// Nearly every operator of a tabulated group has matrix elements -1, 0 or 1 and translations
// k/24 (the reduction snaps them there): such an operator is one 30-bit number, and its text
// is found in a small table of those numbers before the general memo is asked.
constexpr std::array<float, 24> Twenty_Fourths = [] {
    std::array<float, 24> v{};
    for (int k = 0; k < 24; ++k) v[static_cast<std::size_t>(k)] = static_cast<float>(k / 24.0);
    return v;
}();

[[gnu::always_inline]] inline bool small_operator_key(const SymOp_Record& op, std::uint32_t& key) {
    std::uint32_t code = 0;
    for (const auto& row : op.ROT_MATRIX)
        for (int x : row) {
            if (x < -1 || x > 1) return false;
            code = code * 3 + static_cast<std::uint32_t>(x + 1);
        }
    for (int i = 0; i < 3; ++i) {
        const float t = op.TRANS_VECTOR[i];
        if (!(t >= 0.0f && t < 1.0f)) return false;
        const int k = static_cast<int>(t * 24.0f + 0.5f);
        if (k > 23 || std::bit_cast<std::uint32_t>(Twenty_Fourths[static_cast<std::size_t>(k)]) != std::bit_cast<std::uint32_t>(t))
            return false;
        code |= static_cast<std::uint32_t>(k) << (15 + 5 * i);
    }
    key = code;
    return true;
}

// Whether op is the operator of a key of small_operator_key: its rotation code and the
// bits of its translations (cheaper than making the key of op).
bool is_small_operator(std::uint32_t key, const SymOp_Record& op) {
    std::uint32_t code = 0;
    for (const auto& row : op.ROT_MATRIX)
        for (int x : row) {
            const auto digit = static_cast<std::uint32_t>(x + 1);
            if (digit > 2) return false;
            code = code * 3 + digit;
        }
    if (code != (key & 0x7FFFu)) return false;
    for (int i = 0; i < 3; ++i)
        if (std::bit_cast<std::uint32_t>(op.TRANS_VECTOR[static_cast<std::size_t>(i)]) !=
            std::bit_cast<std::uint32_t>(Twenty_Fourths[(key >> (15 + 5 * i)) & 31u]))
            return false;
    return true;
}

// The operator of a key of small_operator_key.
SymOp_Record small_operator(std::uint32_t key) {
    SymOp_Record op;
    std::uint32_t r = key & 0x7FFFu;
    for (int e = 8; e >= 0; --e) {
        op.ROT_MATRIX[static_cast<std::size_t>(e / 3)][static_cast<std::size_t>(e % 3)] = static_cast<int>(r % 3) - 1;
        r /= 3;
    }
    for (int i = 0; i < 3; ++i) op.TRANS_VECTOR[static_cast<std::size_t>(i)] = Twenty_Fourths[(key >> (15 + 5 * i)) & 31u];
    return op;
}

class Small_Text_Memo {
public:
    // The text of key, made by make when missing. A change of the tolerance empties the
    // table, and so does its filling to half its size.
    template <class Make>
    const std::string& get(std::uint32_t key, std::uint32_t tolerance, Make make) {
        if (tolerance != tolerance_ || texts_.size() >= Capacity / 2) {
            slots_.fill(0);
            texts_.clear();
            tolerance_ = tolerance;
        }
        // Room for every text the table holds, reserved once: the list never moves its
        // texts, and its pages are touched only as texts come.
        if (texts_.capacity() < Capacity / 2) texts_.reserve(Capacity / 2);
        std::size_t i = (key * 0x9E3779B1u) >> (32 - Bits);
        while (slots_[i] != 0) {
            const std::uint64_t slot = slots_[i];
            if (static_cast<std::uint32_t>(slot) == key + 1) return texts_[static_cast<std::size_t>(slot >> 32)];
            i = (i + 1) & (Capacity - 1);
        }
        slots_[i] = static_cast<std::uint64_t>(texts_.size()) << 32 | (key + 1);
        texts_.push_back(make());
        return texts_.back();
    }

private:
    static constexpr int Bits = 12;
    static constexpr std::size_t Capacity = std::size_t{1} << Bits;
    std::array<std::uint64_t, Capacity> slots_{};  // text index << 32 | key + 1; 0 empty
    std::vector<std::string> texts_;
    std::uint32_t tolerance_ = 0;
};

const std::string& operator_text(const SymOp_Record& op) {
    static Text_Memo memo;
    static Small_Text_Memo small;
    auto make = [&] { return SymOp_To_Text(op, SymOp_Text_Length); };
    if (std::uint32_t key = 0; small_operator_key(op, key))
        return small.get(key, std::bit_cast<std::uint32_t>(Numeric_Tools::Get_Tolerance()), make);
    return memo.get(text_key(op.ROT_MATRIX, op.TRANS_VECTOR), make);
}

const std::string& position_text(const Mat3& m, const Vec3& t) {
    static Text_Memo memo;
    return memo.get(text_key(m, t), [&] {
        std::string text;
        Real_SymOp_To_Text(m, t, text, Orbit_Text_Length);
        return text;
    });
}

// ---- Wyckoff positions ------------------------------------------------------------------
// One position of an orbit: its map p -> M p + t (M in integers) and whether its text is the
// writer's text of that map (the representative keeps the table's own text, which may be
// written another way).
struct Orbit_Position {
    Rot3 M{};
    Vec3 t{};
    bool written = true;
};

Mat3 real_matrix(const Rot3& m) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = static_cast<float>(m[i][j]);
    return r;
}

bool same_matrix(const Rot3& a, const Rot3& b) { return std::memcmp(a.data(), b.data(), sizeof(Rot3)) == 0; }

enum class Same_Text { yes, no, unknown };

// Whether two maps with the same matrix have the same text, decided from their translations
// where that is certain: identical values give identical texts, and a component farther off
// than any fraction or decimal text can hide gives another text. Maps with other (integer)
// matrices have other texts. This holds while the text writer's tolerance is at most 0.001;
// above it every pair is compared by its texts.
Same_Text same_translation(const Vec3& ta, const Vec3& tb) {
    bool identical = true;
    for (int i = 0; i < 3; ++i) {
        if (std::bit_cast<std::uint32_t>(ta[i]) == std::bit_cast<std::uint32_t>(tb[i])) continue;
        identical = false;
        if (std::fabs(ta[i] - tb[i]) > 0.01f) return Same_Text::no;
    }
    return identical ? Same_Text::yes : Same_Text::unknown;
}

// The orbits of the sites of a table row under the operators ops (1..GENERAL_MULTIPLICITY /
// NUM_CENTRING of the group) and the nc centring vectors lattice. The sites are blank on
// entry.
void find_wyckoff_positions(Wyckoff_Site_Array::Sites& sites, int num_sites, std::span<const SpaceGroup_Tables::Wyckoff_Text> coords,
                            std::span<const SymOp_Record> ops, std::span<const Vec3> lattice, int nc) {
    const int last = static_cast<int>(ops.size());
    const bool decide_by_values = Numeric_Tools::Get_Tolerance() <= 0.001f;
    std::array<Orbit_Position, Max_Orbit_Texts> orbit;
    static std::vector<Vec3> shifted;  // work list, kept between calls
    for (int s = 0; s < num_sites; ++s) {
        Wyckoff_Site_Record& site = sites[static_cast<std::size_t>(s)];
        site.NUM_POS = 0;
        const std::string_view T = base::trim_view(coords[static_cast<std::size_t>(s)]);
        if (!T.empty()) {
            site.NUM_POS = 1;
            site.POS_TEXT[0] = base::cut(T, Orbit_Text_Length);
            // A representative is a special position, so the reader flags its singular matrix:
            // the values are read in full and the flag is not a failure.
            Rot3 S{};
            Vec3 u{};
            Read_SymOp_Text(T, 1, S, u);
            orbit[0] = Orbit_Position{S, u, position_text(real_matrix(S), u) == site.POS_TEXT[0]};

            // Is the text of (M, t), or of (M, t) plus a centring vector, one of the positions
            // found so far?
            auto known = [&](const Rot3& M, const Vec3& t) {
                shifted.clear();  // t plus each centring vector, made when first needed
                for (int j = 0; j < site.NUM_POS; ++j) {
                    const Orbit_Position& p = orbit[static_cast<std::size_t>(j)];
                    const bool by_values = decide_by_values && p.written;
                    if (by_values && !same_matrix(p.M, M)) continue;
                    if (shifted.empty()) {
                        shifted.push_back(t);
                        for (int L = 1; L < nc; ++L) {
                            const Vec3& c = lattice[static_cast<std::size_t>(L)];
                            shifted.push_back(reduced(Vec3{t[0] + c[0], t[1] + c[1], t[2] + c[2]}));
                        }
                    }
                    for (const Vec3& tl : shifted) {
                        const Same_Text same = by_values ? same_translation(tl, p.t) : Same_Text::unknown;
                        if (same == Same_Text::yes) return true;
                        if (same == Same_Text::unknown &&
                            position_text(real_matrix(M), tl) == site.POS_TEXT[static_cast<std::size_t>(j)])
                            return true;
                    }
                }
                return false;
            };
            for (int k = 1; k < last; ++k) {
                const SymOp_Record& op = ops[static_cast<std::size_t>(k)];
                const Rot3& R = op.ROT_MATRIX;
                Rot3 M{};
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) M[i][j] = R[i][0] * S[0][j] + R[i][1] * S[1][j] + R[i][2] * S[2][j];
                Vec3 t{};
                for (int i = 0; i < 3; ++i)
                    t[i] = static_cast<float>(R[i][0]) * u[0] + static_cast<float>(R[i][1]) * u[1] +
                           static_cast<float>(R[i][2]) * u[2] + op.TRANS_VECTOR[i];
                t = reduced(t);
                if (known(M, t)) continue;
                if (site.NUM_POS >= Max_Orbit_Texts) break;  // a full orbit list takes no more
                orbit[static_cast<std::size_t>(site.NUM_POS)] = Orbit_Position{M, t, true};
                site.POS_TEXT[static_cast<std::size_t>(site.NUM_POS)] = position_text(real_matrix(M), t);
                ++site.NUM_POS;
            }
        }
        site.SITE_MULT = nc * site.NUM_POS;
    }
}

// The positions are a function of the table row, the operators 1..GENERAL_MULTIPLICITY /
// NUM_CENTRING, the centring vectors and the text writer's tolerance. An entry holds these
// and makes the positions when a record first reads them; a group built again (a structure
// file read again, the subgroups of a search) shares the entry of the first build. The
// entry keeps what it reads (the row's constant texts, the operators, the tolerance), so
// what a record reads later does not depend on what happened in between. The operators of
// a tabulated group are kept in 32 bits each (small_operator_key, which holds them exactly),
// so that the first builds of a process touch little new memory; others are kept whole.
struct Wyckoff_Memo_Entry final : Wyckoff_Site_Array::Source {
    const SpaceGroup_Tables::Wyckoff_Table_Record* row = nullptr;
    float tolerance = 0.0f;
    int nc = 1;
    std::vector<std::uint32_t> packed;  // the operators in 32 bits, when every one is so written
    std::vector<SymOp_Record> ops;      // else the operators
    std::vector<Vec3> lattice;
    int num_sites = 0;
    const std::array<SpaceGroup_Tables::Wyckoff_Text, 26>* coords = nullptr;  // the row's texts
    bool reads_representative = false;  // a site has a representative
    // Made on first use: SITE_MULT and NUM_POS of each site, and the sites' texts in order.
    mutable bool made = false;
    mutable std::vector<std::array<int, 2>> counts;
    mutable std::vector<std::string> texts;

    void fill(Wyckoff_Site_Array::Sites& sites) const override {
        if (!made) {
            make(sites);
            return;
        }
        std::size_t next = 0;
        for (int s = 0; s < num_sites; ++s) {
            Wyckoff_Site_Record& to = sites[static_cast<std::size_t>(s)];
            to.SITE_MULT = counts[static_cast<std::size_t>(s)][0];
            to.NUM_POS = counts[static_cast<std::size_t>(s)][1];
            for (int j = 0; j < to.NUM_POS; ++j) to.POS_TEXT[static_cast<std::size_t>(j)] = texts[next++];
        }
    }

private:
    // The work runs with the tolerance of the build and leaves the module states as it found
    // them: the constructor has already left the error state the orbit search leaves.
    void make(Wyckoff_Site_Array::Sites& sites) const {
        const float tolerance_now = Numeric_Tools::Get_Tolerance();
        const bool error = Err_SpaceGroup;
        const std::string message = Err_SpaceGroup_Mess;
        Numeric_Tools::Set_Tolerance(tolerance);
        std::span<const SymOp_Record> all = ops;
        std::vector<SymOp_Record> unpacked;
        if (!packed.empty()) {
            unpacked.resize(packed.size());
            for (std::size_t k = 0; k < packed.size(); ++k) unpacked[k] = small_operator(packed[k]);
            all = unpacked;
        }
        find_wyckoff_positions(sites, num_sites,
                               std::span<const SpaceGroup_Tables::Wyckoff_Text>(coords->data(), static_cast<std::size_t>(num_sites)), all,
                               lattice, nc);
        Numeric_Tools::Set_Tolerance(tolerance_now);
        Err_SpaceGroup = error;
        Err_SpaceGroup_Mess = message;
        counts.clear();
        texts.clear();
        for (int s = 0; s < num_sites; ++s) {
            const Wyckoff_Site_Record& site = sites[static_cast<std::size_t>(s)];
            counts.push_back({site.SITE_MULT, site.NUM_POS});
            for (int j = 0; j < site.NUM_POS; ++j) texts.push_back(site.POS_TEXT[static_cast<std::size_t>(j)]);
        }
        made = true;
    }
};

// Operators and vectors are compared by their bytes: no padding lies between their values.
static_assert(sizeof(SymOp_Record) == sizeof(Rot3) + sizeof(Vec3));

bool same_bytes(const void* a, const void* b, std::size_t n) { return n == 0 || std::memcmp(a, b, n) == 0; }

// The memo's share of an entry.
class Entry_Handle {
public:
    explicit Entry_Handle(const Wyckoff_Memo_Entry* e) : e_(e) { e_->hold(); }
    Entry_Handle(const Entry_Handle&) = delete;
    Entry_Handle& operator=(const Entry_Handle&) = delete;
    ~Entry_Handle() { e_->release(); }
    const Wyckoff_Memo_Entry* get() const { return e_; }

private:
    const Wyckoff_Memo_Entry* e_;
};

void fill_wyckoff(SpaceGroup_Record& SPG) {
    const SpaceGroup_Tables::Wyckoff_Table_Record* row = wyckoff_row(SPG.HM_SYMBOL);
    if (row == nullptr) return;
    static std::unordered_map<std::uint64_t, Entry_Handle> memo;
    constexpr std::size_t Memo_Capacity = 1024;

    const int nc = std::max(SPG.NUM_CENTRING, 1);
    const std::size_t last = static_cast<std::size_t>(std::clamp(SPG.GENERAL_MULTIPLICITY / nc, 0, static_cast<int>(SPG.SYMOP.size())));
    const std::size_t lattice = std::min(static_cast<std::size_t>(nc), SPG.LATT_TRANS.size());
    const float tolerance = Numeric_Tools::Get_Tolerance();
    const std::uint32_t tolerance_bits = std::bit_cast<std::uint32_t>(tolerance);
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(row) * 0x9E3779B97F4A7C15ull ^ tolerance_bits ^ (last << 40) ^ (lattice << 52);
    for (std::size_t k = 0; k < last; ++k) {
        const SymOp_Record& op = SPG.SYMOP[k];
        std::uint64_t w = 0;
        for (const auto& r : op.ROT_MATRIX)
            for (int v : r) w = w * 3 + static_cast<std::uint64_t>(v + 1);
        for (float t : op.TRANS_VECTOR) w = (w << 21) ^ std::bit_cast<std::uint32_t>(t);
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 29;
    }
    for (std::size_t L = 0; L < lattice; ++L)
        for (float c : SPG.LATT_TRANS[L]) h = (h ^ std::bit_cast<std::uint32_t>(c)) * 0x94D049BB133111EBull;

    const Wyckoff_Memo_Entry* entry = nullptr;
    if (const auto it = memo.find(h); it != memo.end()) {
        const Wyckoff_Memo_Entry& e = *it->second.get();
        bool same_ops = false;
        if (!e.packed.empty()) {
            same_ops = e.packed.size() == last;
            for (std::size_t k = 0; k < last && same_ops; ++k) same_ops = is_small_operator(e.packed[k], SPG.SYMOP[k]);
        } else {
            same_ops = e.ops.size() == last && same_bytes(e.ops.data(), SPG.SYMOP.data(), last * sizeof(SymOp_Record));
        }
        if (e.row == row && std::bit_cast<std::uint32_t>(e.tolerance) == tolerance_bits && e.nc == nc && same_ops &&
            e.lattice.size() == lattice && same_bytes(e.lattice.data(), SPG.LATT_TRANS.data(), lattice * sizeof(Vec3)))
            entry = &e;
    }
    if (entry == nullptr) {
        auto* e = new Wyckoff_Memo_Entry();
        e->row = row;
        e->tolerance = tolerance;
        e->nc = nc;
        // The operators in 32 bits each when every one is so written, else whole.
        e->packed.reserve(last);
        for (std::size_t k = 0; k < last; ++k) {
            std::uint32_t key = 0;
            if (!small_operator_key(SPG.SYMOP[k], key)) {
                e->packed.clear();
                e->packed.shrink_to_fit();
                break;
            }
            e->packed.push_back(key);
        }
        if (e->packed.empty()) e->ops.assign(SPG.SYMOP.begin(), SPG.SYMOP.begin() + static_cast<std::ptrdiff_t>(last));
        e->lattice.assign(SPG.LATT_TRANS.begin(), SPG.LATT_TRANS.begin() + static_cast<std::ptrdiff_t>(lattice));
        e->num_sites = std::clamp(row->NUM_SITES, 0, Max_Wyckoff_Sites);
        e->coords = &SpaceGroup_Tables::Wyckoff_Row_Texts(static_cast<int>(row - SpaceGroup_Tables::Wyckoff_Table.data()) + 1);
        for (int s = 0; s < e->num_sites && !e->reads_representative; ++s)
            e->reads_representative = (*e->coords)[static_cast<std::size_t>(s)].find_first_not_of(' ') != std::string_view::npos;
        if (memo.size() >= Memo_Capacity) memo.clear();
        if (memo.empty()) memo.reserve(Memo_Capacity);
        memo.erase(h);
        memo.try_emplace(h, e);
        entry = e;
    }
    Wyckoff_Set_Record& set = SPG.WYCKOFF_SET;
    set.NUM_SITES = entry->num_sites;
    // Reading a site's representative clears the error state; the orbit search, made later,
    // leaves it alone.
    if (entry->reads_representative) Clear_Sym_Error();
    set.SITE.defer(entry);
}

// Lower case after the lattice letter, up to a setting suffix ":...".
void symbol_case(std::string& hm) {
    const std::size_t colon = hm.find(':');
    const std::size_t end = colon == std::string::npos ? std::min<std::size_t>(hm.size(), HM_Symbol_Length) : colon;
    for (std::size_t i = 1; i < end; ++i) hm[i] = base::lower(hm[i]);
}

void complete(SpaceGroup_Record& SPG, std::string_view mode, int f) {
    // 1. A failure of the road.
    if (Err_SpaceGroup) {
        if (base::is_blank(Err_SpaceGroup_Mess)) Set_Sym_Error(Symbol_Error);
        return;
    }
    const bool fixed = mode == "FIX";
    const int n = std::clamp(SPG.NUM_REDUCED_OPS, 0, Work_Operators);
    // 2. Operators written on hexagonal axes.
    SPG.HEXAGONAL_AXES = Has_Hexagonal_Axes(n, std::span<const Rot3>(Work_Rot.data(), static_cast<std::size_t>(n)));
    Hexagonal_Axes = SPG.HEXAGONAL_AXES;
    // 3. Multiplicity.
    const int nc = std::max(SPG.NUM_CENTRING, 1);
    int gm = 0;
    if (fixed)
        gm = n;
    else if (SPG.CENTRE_CODE == 0 || SPG.CENTRE_CODE == 2)
        gm = 2 * nc * n;
    else if (SPG.CENTRE_CODE == 1)
        gm = nc * n;
    SPG.GENERAL_MULTIPLICITY = gm;
    // 4. The reduced set.
    SPG.SYMOP.resize(static_cast<std::size_t>(std::max(gm, 0)));
    if (gm > 0) {
        std::swap(SPG.SYMOPSYMB, Spare_Texts);
        Spare_Texts.clear();
        SPG.SYMOPSYMB.resize(static_cast<std::size_t>(gm));
    }
    for (int i = 0; i < std::min(n, gm); ++i) {
        SPG.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX = Work_Rot[static_cast<std::size_t>(i)];
        SPG.SYMOP[static_cast<std::size_t>(i)].TRANS_VECTOR = Work_Tr[static_cast<std::size_t>(i)];
    }
    // 5. Inversion images, then the centring translates.
    if (!fixed && gm > 0) {
        int m = n;
        if (SPG.CENTRE_CODE == 0 || SPG.CENTRE_CODE == 2) {
            const Vec3 shift = SPG.CENTRE_CODE == 0
                                   ? Vec3{2.0f * SPG.CENTRE_AT[0], 2.0f * SPG.CENTRE_AT[1], 2.0f * SPG.CENTRE_AT[2]}
                                   : Vec3{0.0f, 0.0f, 0.0f};
            for (int i = 0; i < n; ++i) {
                const SymOp_Record& a = SPG.SYMOP[static_cast<std::size_t>(i)];
                SymOp_Record& b = SPG.SYMOP[static_cast<std::size_t>(n + i)];
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c) b.ROT_MATRIX[r][c] = -a.ROT_MATRIX[r][c];
                for (int k = 0; k < 3; ++k) b.TRANS_VECTOR[k] = reduced_difference(shift[k], a.TRANS_VECTOR[k]);
            }
            m = 2 * n;
        }
        for (int L = 1; L < nc; ++L) {
            const Vec3& c = SPG.LATT_TRANS[static_cast<std::size_t>(L)];
            for (int j = 0; j < m; ++j) {
                const SymOp_Record& a = SPG.SYMOP[static_cast<std::size_t>(j)];
                SymOp_Record& b = SPG.SYMOP[static_cast<std::size_t>(m * L + j)];
                b.ROT_MATRIX = a.ROT_MATRIX;
                for (int k = 0; k < 3; ++k) b.TRANS_VECTOR[k] = reduced_sum(a.TRANS_VECTOR[k], c[k]);
            }
        }
    }
    // 6. Operator texts.
    for (int i = 0; i < gm; ++i)
        SPG.SYMOPSYMB[static_cast<std::size_t>(i)] = operator_text(SPG.SYMOP[static_cast<std::size_t>(i)]);
    // 7. Classes of a group that is no tabulated setting.
    if (f < 1) Point_Group_From_Ops(SPG, SPG.LAUE_SYMBOL, SPG.POINT_GROUP);
    // 8. The inversion through a centre off the origin. A fixed list holds no inversion
    // images after its operators: its own inversion operator is named, when it has one.
    if (SPG.CENTRE_CODE == 0) {
        int inversion = -1;
        if (n < gm) {
            inversion = n;
        } else {
            constexpr Rot3 minus_one{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
            for (int i = 0; i < gm && inversion < 0; ++i)
                if (SPG.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX == minus_one) inversion = i;
        }
        std::string text = base::trim(SPG.CENTROSYMMETRY) + "  Gen(-1):";
        if (inversion >= 0) text += SPG.SYMOPSYMB[static_cast<std::size_t>(inversion)];
        SPG.CENTROSYMMETRY = base::cut(text, Centrosymmetry_Length);
    }
    // 9. A group built from generators is identified by its Hall symbol.
    if (mode == "GEN") Find_Hall_Symbol(SPG);
    // 10-12. Wyckoff positions and the case of the symbol.
    if (base::is_blank(SPG.HM_SYMBOL)) return;
    fill_wyckoff(SPG);
    symbol_case(SPG.HM_SYMBOL);
}

}  // namespace

void Set_SpaceGroup(std::string_view symbol, SpaceGroup_Record& SPG, std::optional<std::span<const std::string>> generators,
                    std::optional<int> count, std::optional<std::string_view> mode,
                    std::optional<std::string_view> hall_flag) {
    // Reset.
    reset_record(SPG);
    Clear_Sym_Error();
    for (auto& bounds : SPG.ASYM_UNIT) bounds[1] = 1.0f;
    SPG.GEN_HALL_SYMBOL.clear();
    SpaceGroup_Tables::Fill_Setting_Table();
    SpaceGroup_Tables::Fill_Wyckoff_Table();
    std::string road;
    // The symbol left-adjusted, cut or padded to 20 characters, upper case.
    std::string work(Working_Symbol_Length, ' ');
    {
        std::size_t first = 0;
        while (first < symbol.size() && symbol[first] == ' ') ++first;
        const std::size_t n = std::min(symbol.size() - first, Working_Symbol_Length);
        for (std::size_t i = 0; i < n; ++i) work[i] = base::upper(symbol[first + i]);
    }

    // The generator texts given, and how many of them to use.
    const bool have_generators = generators.has_value() && count.has_value();
    const int num_texts = have_generators ? std::clamp(*count, 0, std::min<int>(static_cast<int>(generators->size()), Work_Operators)) : 0;

    // Choice of the road and of the table row f (-1: no row applies).
    int f = -1;
    if (mode.has_value()) {
        road = base::to_upper(base::trim(base::cut(base::adjustl(*mode), 3)));
        if (road == "HMS") {
            f = row_of_hm(work);
        } else if (road == "ITC") {
            const std::string saved = work;
            int c = 0;
            if (const std::size_t colon = work.find(':'); colon != std::string::npos) {
                base::read_free(std::string_view(work).substr(colon + 1), c);
                work = base::pad(work.substr(0, colon), Working_Symbol_Length);
            }
            int number = 0;
            const bool is_number = base::read_free(work, number) == 0;
            if (!is_number) {
                work = saved;
                f = row_of_hm(work);
            } else if (number < 1 || number > 230) {
                Set_Sym_Error(" The number of the space group should be in the interval [1,230]");
                return;
            } else {
                f = first_row_of_number(number);
                if (row_has_colon(f) && (c == 0 || c == 2)) f = next_row_of_same_number(f, number);
            }
        } else if (road == "HAL") {
            f = row_of_hall(work);
        }
    } else {
        int c = 0;
        std::string_view numbers_text = work;
        std::string_view choice;
        if (const std::size_t colon = work.find(':'); colon != std::string::npos) {
            choice = std::string_view(work).substr(colon + 1);
            base::read_free(choice, c);
            numbers_text = std::string_view(work).substr(0, colon);
        }
        std::array<float, 20> values{};
        std::array<int, 20> ints{};
        int found = 0;
        Text_Tools::GETNUM(numbers_text, values, ints, found);
        if (found == 1) {
            const int number = ints[0];
            // The integer part holds only the digits before the point: 14.5, 14E3 and 1E9
            // name no group, and are not taken for 14 or 1.
            if (values[0] != static_cast<float>(number)) {
                Set_Sym_Error(" The number of the space group should be a whole number in the interval [1,230]");
                return;
            }
            if (number < 1 || number > 230) {
                Set_Sym_Error(" Number of Space Group out of limits");
                return;
            }
            const int i = first_row_of_number(number);
            if (!choice.empty() || work.find(':') != std::string::npos) {
                // "H" and "R" after the colon name the axes of a rhombohedral group.
                if (const int axes = row_of_axes_letter(number, choice); axes > 0)
                    f = axes;
                else
                    f = (c == 0 || c == 2) ? next_row_of_same_number(i, number) : i;
            } else {
                f = row_has_colon(i) ? next_row_of_same_number(i, number) : i;
            }
            work = base::pad(Setting_Row(f).Hall_Symbol, Working_Symbol_Length);
            road = "HAL";
        } else {
            f = row_of_hm(work);
            if (f >= 1) {
                road = "HMS";
                if (hall_flag.has_value()) {
                    road = "HAL";
                    work = base::pad(Setting_Row(f).Hall_Symbol, Working_Symbol_Length);
                }
                // The symbol analysis gives the wrong group for these settings (P N M 21,
                // P 21 N M, P M 21 N, B A M B, C 4 2 21, C -4 B 2, F -4 D 2): they are built
                // from their Hall symbols. A caller who asks for mode "HMS" gets the analysis.
                constexpr std::array<int, 7> hall_rows = {211, 213, 215, 375, 429, 457, 463};
                if (road == "HMS" && std::find(hall_rows.begin(), hall_rows.end(), f) != hall_rows.end()) {
                    road = "HAL";
                    work = base::pad(Setting_Row(f).Hall_Symbol, Working_Symbol_Length);
                }
            } else {
                f = row_of_hall(work);
                if (f >= 1) {
                    road = "HAL";
                } else if (const std::string older = older_symbol_of_e_glide(work); !older.empty()) {
                    // An e-glide symbol is the group of the older symbol it stands for.
                    Set_SpaceGroup(older, SPG, generators, count, mode, hall_flag);
                    return;
                } else if (const std::string spelled = table_spelling_of(work); !spelled.empty()) {
                    // A symbol written without its blanks is the tabulated symbol it spells.
                    Set_SpaceGroup(spelled, SPG, generators, count, mode, hall_flag);
                    return;
                } else if (work.find(':') != std::string::npos)
                    // A Hall symbol holds no colon: this is a Hermann-Mauguin symbol whose
                    // setting the table does not hold ("P 42/n:2", the table naming origin
                    // choice 2 without a suffix), built by the symbol analysis. Read as a Hall
                    // symbol it gave a wrong group or none.
                    road = "HMS";
                else
                    road = generators.has_value() ? "GEN" : "HAL";
            }
        }
    }

    // The road of the mode.
    Road_Result r;
    int returned_generators = 0;
    if (road == "FIX") {
        if (!have_generators) {
            Set_Sym_Error(" Generators should be provided if FIX option is Used");
            return;
        }
        read_generators(*generators, num_texts);
        const std::string_view given = symbol;
        const std::string letter_text = base::is_blank(given) ? std::string("Z") : std::string(1, given.front());
        std::string letter;
        r.count = num_texts;
        Lattice_Of_Fixed_Operators(r.crystal_system, r.centric, r.lattice_index, num_texts,
                                   std::span<const Rot3>(Work_Rot.data(), static_cast<std::size_t>(num_texts)),
                                   std::span<const Vec3>(Work_Tr.data(), static_cast<std::size_t>(num_texts)), r.bravais,
                                   r.centre, letter, letter_text);
        fill_common(SPG, r);
        SPG.HM_SYMBOL = "unknown";
        SPG.HALL_SYMBOL = "unknown";
        SPG.LAUE_SYMBOL.clear();
        SPG.CRYS_SYSTEM.clear();
        SPG.TABLE_SETTING = "Fixed";
        SPG.SETTING_TYPE = "Non-Conventional (user-given operators)";
        SPG.NUM_REDUCED_OPS = num_texts;
        SPG.NUM_GENERATORS = std::max(num_texts - 1, 0);
    } else if (road == "GEN") {
        if (!have_generators) {
            Set_Sym_Error(" Generators should be provided in GEN calling Set_SpaceGroup");
            return;
        }
        for (int k = 0; k < num_texts; ++k) {
            bool ok = false;
            Check_Generator_Text((*generators)[static_cast<std::size_t>(k)], ok);
            if (!ok) return;
        }
        read_generators(*generators, num_texts);
        from_operators(num_texts, r, returned_generators);
        fill_common(SPG, r);
        SPG.HM_SYMBOL = "unknown";
        SPG.SETTING_TYPE = "Non-Conventional (user-given operators)";
        SPG.NUM_GENERATORS = std::max(returned_generators, 0);
    } else if (road == "HAL") {
        from_hall(work, r, returned_generators);
        if (f < 1)
            SPG.HALL_SYMBOL = base::trim(base::cut(work, Hall_Symbol_Length));
        else
            fill_from_row(SPG, f);
        SPG.SETTING_TYPE = "Generated from Hall symbol";
        SPG.NUM_GENERATORS = std::max(returned_generators, 0);
        fill_common(SPG, r);
    } else if (road == "HMS") {
        // The analysis reads the caller's text as given (it accepts either case). Asked for
        // by mode, it also builds the settings that the road without a mode takes through
        // their Hall symbols, although it gives wrong groups for them.
        const std::size_t k = symbol.find(':');
        // A suffix the table does not hold as written names a tabulated row, or the setting of
        // the plain symbol's row, which the analysis of the symbol before it builds; any other
        // suffix is read by no rule.
        bool plain_row = false;
        if (k != std::string_view::npos && f < 1) {
            f = row_of_suffix(symbol, plain_row);
            if (f < 1) {
                Set_Sym_Error(Symbol_Error);
                return;
            }
        }
        const bool from_row_hall = k != std::string_view::npos && f >= 1 && !plain_row;
        if (from_row_hall) {
            from_hall(base::pad(Setting_Row(f).Hall_Symbol, Working_Symbol_Length), r, returned_generators);
        } else {
            const std::string_view analysed = k == std::string_view::npos ? symbol : symbol.substr(0, k);
            from_hm(analysed, r);
        }
        if (f < 1) {
            SPG.HM_SYMBOL = base::cut(symbol, HM_Symbol_Length);
            SPG.NUM_GENERATORS = 0;
        } else {
            fill_from_row(SPG, f);
        }
        if (from_row_hall) {
            SPG.SETTING_TYPE = "Generated from Hall symbol";
            SPG.NUM_GENERATORS = std::max(returned_generators, 0);
        } else {
            SPG.SETTING_TYPE = "IT (Generated from Hermann-Mauguin symbol)";
            if (f >= 1) SPG.NUM_GENERATORS = hm_generator_count(SPG.SG_NUMBER);
        }
        fill_common(SPG, r);
    } else if (road == "ITC") {
        std::string list;
        SpaceGroup_Tables::Get_IT_Generators(base::trim(work), list);
        if (SpaceGroup_Tables::Err_Tables) {
            Set_Sym_Error(" Problems in SpaceGroup: " + base::trim(work) + " => the HM symbol or the number is incorrect ");
            return;
        }
        const std::string_view text = base::trim_view(list);
        int pieces = 0;
        std::size_t start = 0;
        while (pieces < Work_Operators) {
            const std::size_t semi = text.find(';', start);
            const std::string_view piece = text.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start);
            // Left-adjusted before the cut, so that a 20-character operator keeps its last digit.
            Read_SymOp_Text(base::cut(base::adjustl(piece), Working_Symbol_Length), 1, Work_Rot[static_cast<std::size_t>(pieces)],
                            Work_Tr[static_cast<std::size_t>(pieces)]);
            ++pieces;
            if (semi == std::string_view::npos) break;
            start = semi + 1;
        }
        from_operators(pieces, r, returned_generators);
        if (f < 1) {
            SPG.HM_SYMBOL = base::cut(symbol, HM_Symbol_Length);
        } else {
            fill_from_row(SPG, f);
            SPG.SETTING_TYPE = "Generated from explicit IT generators";
        }
        SPG.NUM_GENERATORS = std::max(returned_generators, 0);
        fill_common(SPG, r);
    } else {
        Set_Sym_Error(" Problems in SpaceGroup");
        return;
    }

    complete(SPG, road, f);
    // A Hall symbol that the table spells otherwise ("-C 2ac 2" for its "-C 2bc 2") is named by
    // its operators, as a group built from generators is, and is then the table's setting
    // itself, built from the table's symbol. A group that no row holds keeps the text.
    if (road == "HAL" && f < 1 && !Err_SpaceGroup && SPG.GENERAL_MULTIPLICITY > 0) {
        const std::string hall = tabulated_hall_of_operators(SPG);
        if (!hall.empty()) Set_SpaceGroup(hall, SPG, std::nullopt, std::nullopt, "HAL");
    }
}

void Set_SpaceGroup_From_Hall_Item(std::string_view text, SpaceGroup_Record& SPG) {
    Set_SpaceGroup(text, SPG, std::nullopt, std::nullopt, "HAL");
    if (Err_SpaceGroup || SPG.GENERAL_MULTIPLICITY <= 0) Set_SpaceGroup(text, SPG);
}

void Wyckoff_Site_Array::defer(const Source* source) {
    const Source* held = hold(source);
    release(pending_);
    pending_ = held;
}

void Wyckoff_Site_Array::blank(int count) {
    if (pending_) {
        release(pending_);  // the sites were never made: they are blank
        pending_ = nullptr;
        return;
    }
    for (int k = 0; k < count; ++k) {
        Wyckoff_Site_Record& site = sites_[static_cast<std::size_t>(k)];
        const int used = std::clamp(site.NUM_POS, 0, Max_Orbit_Texts);
        for (int j = 0; j < used; ++j) site.POS_TEXT[static_cast<std::size_t>(j)].clear();
        site.SITE_MULT = 0;
        site.NUM_POS = 0;
    }
}

std::string Unbarred_Cubic_Symbol(std::string_view hm) {
    std::string unbarred(hm);
    const std::size_t bar = unbarred.find("-3");
    if (bar == std::string::npos) return {};
    unbarred.erase(bar, 1);
    return unbarred;
}

}  // namespace SpaceGroup_Tools
