// The space-group record on an unformatted sequential file: one layout shared by the writer
// and the reader, so that what is written reads back.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "zanf/SpaceGroup_Tools.h"

namespace SpaceGroup_Tools {

namespace {

// Converts a group record to a run of binary records and back. The writer gathers items in one
// byte buffer and sends it off at each record boundary; the reader loads one record at a time and
// takes items from it with a cursor. Nothing in the file names its items, so both sides must keep
// the same order, widths and record boundaries, and a change to one needs the same change in the
// other. Counts come before the items they size, and the reader checks them before using them.
constexpr int Max_File_Centrings = 192;
constexpr int Max_File_Operators = 384;
constexpr std::size_t Origin_Text_Length = 40;

// Collects the items of one record; the buffer is emptied after each write, so one object serves
// for the whole file.
class Bytes {
public:
    void put(std::int32_t v) {
        // Going through unsigned bits puts the lowest byte first on whatever machine runs this:
        // 258 becomes 2, 1, 0, 0, and -1 becomes four bytes of 255.
        const auto bits = static_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k) data_.push_back(static_cast<unsigned char>(bits >> (8 * k)));
    }
    // The bit pattern is stored, not a rounded or printed value, so a real comes back exactly.
    void put(float v) { put(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(v))); }
    void put(const Vec3& v) {
        for (float x : v) put(x);
    }
    // The field takes exactly n bytes: a longer text is cut and a shorter one filled with blanks,
    // so the items after it keep their places.
    void put(std::string_view text, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            data_.push_back(static_cast<unsigned char>(i < text.size() ? text[i] : ' '));
    }
    void write(int unit) {
        base::write_record(unit, data_.data(), data_.size());
        data_.clear();
    }

private:
    std::vector<unsigned char> data_;
};

// Items of one record read in order; an item is taken only when all its bytes are there.
class Record_Reader {
public:
    // Reads the next record; false at the end of the file or on a malformed record.
    bool next(int unit) {
        // Cursor and data are both reset, so leftovers of a longer record are never taken as items
        // of the next one.
        at_ = 0;
        data_.clear();
        const int status = base::read_record(unit, data_);
        return status == 0;
    }
    // When fewer than four bytes remain, neither v nor the cursor changes.
    bool get(int& v) {
        if (at_ + 4 > data_.size()) return false;
        std::uint32_t bits = 0;
        // Each byte is widened to unsigned before the shift; otherwise a top byte of 128 or more
        // would be shifted into the sign of an int.
        for (int k = 0; k < 4; ++k) bits |= static_cast<std::uint32_t>(data_[at_++]) << (8 * k);
        v = static_cast<std::int32_t>(bits);
        return true;
    }
    bool get(float& v) {
        int bits = 0;
        if (!get(bits)) return false;
        v = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        return true;
    }
    bool get(Vec3& v) {
        // All 12 bytes are checked beforehand, so a vector is taken whole or not at all and the
        // inner results need no test.
        if (at_ + 12 > data_.size()) return false;
        for (float& x : v) get(x);
        return true;
    }
    // A text field, held without its trailing blanks.
    bool get(std::string& s, std::size_t n) {
        if (at_ + n > data_.size()) return false;
        s = base::trim(std::string_view(reinterpret_cast<const char*>(data_.data() + at_), n));
        at_ += n;
        return true;
    }

private:
    std::vector<unsigned char> data_;
    std::size_t at_ = 0;
};

// The column index runs outside, giving r[0][0], r[1][0], r[2][0], r[0][1] and so on; get_rotation
// must loop the same way or matrices come back transposed.
void put_rotation(Bytes& b, const Rot3& r) {
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) b.put(static_cast<std::int32_t>(r[i][j]));
}

bool get_rotation(Record_Reader& in, Rot3& r) {
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (!in.get(r[i][j])) return false;
    return true;
}

}  // namespace

// With the field widths given in the header, the first record takes 327 bytes plus 12 for each
// centring vector, so 375 bytes for four vectors.
void Write_SpaceGroup_Binary(const SpaceGroup_Record& SPG, int unit) {
    Bytes b;
    b.put(static_cast<std::int32_t>(SPG.SG_NUMBER));
    b.put(SPG.HM_SYMBOL, HM_Symbol_Length);
    b.put(SPG.HALL_SYMBOL, Hall_Symbol_Length);
    b.put(SPG.CRYS_SYSTEM, Crys_System_Length);
    b.put(SPG.LAUE_SYMBOL, Laue_Symbol_Length);
    b.put(SPG.POINT_GROUP, Point_Group_Length);
    b.put(SPG.TABLE_SETTING, Table_Setting_Length);
    b.put(SPG.SETTING_TYPE, Setting_Type_Length);
    b.put(static_cast<std::int32_t>(SPG.HEXAGONAL_AXES ? -1 : 0));
    b.put(SPG.LATTICE_LETTER, 1);
    b.put(SPG.LATTICE_SYMBOL, 2);
    b.put(static_cast<std::int32_t>(SPG.NUM_CENTRING));
    // As many vectors must follow as the count just written says, or the reader would take the
    // centring text from the wrong place.
    for (int i = 0; i < SPG.NUM_CENTRING; ++i)
        b.put(static_cast<std::size_t>(i) < SPG.LATT_TRANS.size() ? SPG.LATT_TRANS[static_cast<std::size_t>(i)] : Vec3{});
    b.put(SPG.CENTRING_TEXT, Centring_Text_Length);
    b.put(SPG.CENTROSYMMETRY, Centrosymmetry_Length);
    b.put(static_cast<std::int32_t>(SPG.CENTRE_CODE));
    b.put(SPG.CENTRE_AT);
    b.put(static_cast<std::int32_t>(SPG.NUM_REDUCED_OPS));
    b.put(static_cast<std::int32_t>(SPG.GENERAL_MULTIPLICITY));
    b.put(static_cast<std::int32_t>(SPG.NUM_GENERATORS));
    b.write(unit);

    // Each operator takes two records: 48 bytes of matrix and translation, then its text.
    for (int k = 0; k < SPG.GENERAL_MULTIPLICITY; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const SymOp_Record op = i < SPG.SYMOP.size() ? SPG.SYMOP[i] : SymOp_Record{};
        put_rotation(b, op.ROT_MATRIX);
        b.put(op.TRANS_VECTOR);
        b.write(unit);
        b.put(i < SPG.SYMOPSYMB.size() ? std::string_view(SPG.SYMOPSYMB[i]) : std::string_view(), SymOp_Text_Length);
        b.write(unit);
    }

    // The record pairs lower and upper limit by axis, while the file holds the three lower limits
    // first and then the three upper ones.
    for (int lim = 0; lim < 2; ++lim)
        for (int c = 0; c < 3; ++c) b.put(SPG.ASYM_UNIT[static_cast<std::size_t>(c)][static_cast<std::size_t>(lim)]);
    b.write(unit);

    // The clamped count is what goes into the file, so it agrees with the number of sites written
    // after it.
    const int sites = std::clamp(SPG.WYCKOFF_SET.NUM_SITES, 0, Max_Wyckoff_Sites);
    b.put(static_cast<std::int32_t>(sites));
    b.write(unit);
    for (int s = 0; s < sites; ++s) {
        const Wyckoff_Site_Record& site = SPG.WYCKOFF_SET.SITE[static_cast<std::size_t>(s)];
        const int texts = std::clamp(site.NUM_POS, 0, Max_Orbit_Texts);
        b.put(static_cast<std::int32_t>(texts));
        b.write(unit);
        // The reader expects this record before the position texts, even though it carries only
        // blanks.
        b.put(std::string_view(), Origin_Text_Length);
        b.write(unit);
        for (int j = 0; j < texts; ++j) {
            b.put(site.POS_TEXT[static_cast<std::size_t>(j)], Orbit_Text_Length);
            b.write(unit);
        }
    }
}

// Fills SPG as it goes and sets ok only after the last item, so each early return reports failure.
// Callers must test ok before using SPG, which may be partly filled. GEN_HALL_SYMBOL and SITE_MULT
// keep their reset values, since the file does not hold them.
void Read_SpaceGroup_Binary(SpaceGroup_Record& SPG, int unit, bool& ok) {
    SPG = SpaceGroup_Record{};
    ok = false;
    Record_Reader in;

    if (!in.next(unit)) return;
    int hexagonal = 0;
    // The chain runs left to right in file order and stops at the first item that does not fit.
    if (!(in.get(SPG.SG_NUMBER) && in.get(SPG.HM_SYMBOL, HM_Symbol_Length) &&
          in.get(SPG.HALL_SYMBOL, Hall_Symbol_Length) && in.get(SPG.CRYS_SYSTEM, Crys_System_Length) &&
          in.get(SPG.LAUE_SYMBOL, Laue_Symbol_Length) && in.get(SPG.POINT_GROUP, Point_Group_Length) &&
          in.get(SPG.TABLE_SETTING, Table_Setting_Length) && in.get(SPG.SETTING_TYPE, Setting_Type_Length) &&
          in.get(hexagonal)))
        return;
    SPG.HEXAGONAL_AXES = hexagonal != 0;
    if (!(in.get(SPG.LATTICE_LETTER, 1) && in.get(SPG.LATTICE_SYMBOL, 2) && in.get(SPG.NUM_CENTRING))) return;
    // Tested before the list is sized, so a damaged count cannot ask for a huge allocation. The
    // refused number itself stays in SPG.
    if (SPG.NUM_CENTRING < 1 || SPG.NUM_CENTRING > Max_File_Centrings) return;
    SPG.LATT_TRANS.assign(static_cast<std::size_t>(SPG.NUM_CENTRING), Vec3{});
    for (Vec3& v : SPG.LATT_TRANS)
        if (!in.get(v)) return;
    if (!(in.get(SPG.CENTRING_TEXT, Centring_Text_Length) && in.get(SPG.CENTROSYMMETRY, Centrosymmetry_Length) &&
          in.get(SPG.CENTRE_CODE) && in.get(SPG.CENTRE_AT) && in.get(SPG.NUM_REDUCED_OPS) &&
          in.get(SPG.GENERAL_MULTIPLICITY) && in.get(SPG.NUM_GENERATORS)))
        return;
    if (SPG.GENERAL_MULTIPLICITY < 1 || SPG.GENERAL_MULTIPLICITY > Max_File_Operators) return;

    const auto ops = static_cast<std::size_t>(SPG.GENERAL_MULTIPLICITY);
    // Both lists get their full size first; if reading breaks off, the operators not reached keep
    // their default values.
    SPG.SYMOP.assign(ops, SymOp_Record{});
    SPG.SYMOPSYMB.assign(ops, std::string());
    for (std::size_t k = 0; k < ops; ++k) {
        if (!in.next(unit) || !get_rotation(in, SPG.SYMOP[k].ROT_MATRIX) || !in.get(SPG.SYMOP[k].TRANS_VECTOR)) return;
        if (!in.next(unit) || !in.get(SPG.SYMOPSYMB[k], SymOp_Text_Length)) return;
    }

    if (!in.next(unit)) return;
    for (int lim = 0; lim < 2; ++lim)
        for (int c = 0; c < 3; ++c)
            if (!in.get(SPG.ASYM_UNIT[static_cast<std::size_t>(c)][static_cast<std::size_t>(lim)])) return;

    // Read into a local, so NUM_SITES is set only once the count is known to fit the site array.
    int sites = 0;
    if (!in.next(unit) || !in.get(sites)) return;
    if (sites < 0 || sites > Max_Wyckoff_Sites) return;
    SPG.WYCKOFF_SET.NUM_SITES = sites;
    for (int s = 0; s < sites; ++s) {
        Wyckoff_Site_Record& site = SPG.WYCKOFF_SET.SITE[static_cast<std::size_t>(s)];
        int texts = 0;
        if (!in.next(unit) || !in.get(texts)) return;
        if (texts < 0 || texts > Max_Orbit_Texts) return;
        site.NUM_POS = texts;
        // Read to move past its record, then dropped.
        std::string origin;
        if (!in.next(unit) || !in.get(origin, Origin_Text_Length)) return;
        for (int j = 0; j < texts; ++j)
            if (!in.next(unit) || !in.get(site.POS_TEXT[static_cast<std::size_t>(j)], Orbit_Text_Length)) return;
    }
    ok = true;
}

}  // namespace SpaceGroup_Tools
