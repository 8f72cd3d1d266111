// The atom-set binary file: a sequential unformatted file of one count record and one
// 639-byte record per atom, little-endian, logicals written as -1 / 0.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Atom_Tools.h"

namespace Atom_Tools {
namespace {

// The Reader makes no bounds checks of its own, so Read_Atom_Set_Binary compares each record with
// this size before decode runs. A field added, dropped or resized in encode and decode has to
// change this number too, or the read stops at the first atom.
constexpr std::size_t Atom_Record_Bytes = 639;

static_assert(std::endian::native == std::endian::little, "the file layout is little-endian");

class Writer {
public:
    // Cutting first and padding second yields exactly n bytes for short and long strings alike,
    // which keeps the later fields at fixed offsets.
    void text(const std::string& s, std::size_t n) {
        const std::string t = base::pad(base::cut(s, n), n);
        bytes_.insert(bytes_.end(), t.begin(), t.end());
    }
    void i4(std::int32_t v) { raw(&v); }
    void r4(float v) { raw(&v); }
    void l4(bool v) { i4(v ? -1 : 0); }
    template <std::size_t N>
    void r4(const std::array<float, N>& a) {
        for (float v : a) r4(v);
    }
    template <std::size_t N>
    void i4(const std::array<int, N>& a) {
        for (int v : a) i4(v);
    }
    const std::vector<unsigned char>& bytes() const { return bytes_; }

private:
    template <class T>
    void raw(const T* v) {
        // T is a 4-byte type in both uses, and its bytes are appended in memory order; the
        // assertion on the byte order above makes that the order of the file.
        const auto* p = reinterpret_cast<const unsigned char*>(v);
        bytes_.insert(bytes_.end(), p, p + 4);
    }
    std::vector<unsigned char> bytes_;
};

class Reader {
public:
    // Only a reference is kept, so the buffer has to outlive the Reader.
    explicit Reader(const std::vector<unsigned char>& b) : b_(b) {}
    std::string text(std::size_t n) {
        std::string s(reinterpret_cast<const char*>(b_.data() + at_), n);
        at_ += n;
        return base::trim(s);
    }
    std::int32_t i4() { return get<std::int32_t>(); }
    float r4() { return get<float>(); }
    // Only the lowest bit decides: -1, with all bits set, reads as true and 0 as false.
    bool l4() { return (i4() & 1) != 0; }
    template <std::size_t N>
    void r4(std::array<float, N>& a) {
        for (float& v : a) v = r4();
    }
    template <std::size_t N>
    void i4(std::array<int, N>& a) {
        for (int& v : a) v = i4();
    }

private:
    template <class T>
    T get() {
        T v;
        // The 5-character ADP_KIND puts later numbers at offsets that need not be multiples of
        // four, so the value is copied out instead of read through a cast pointer.
        std::memcpy(&v, b_.data() + at_, 4);
        at_ += 4;
        return v;
    }
    const std::vector<unsigned char>& b_;
    std::size_t at_ = 0;
};

// The order of these calls is the record layout. No tags or offsets are stored, so decode has to
// take the same fields, with the same widths, in the same sequence.
std::vector<unsigned char> encode(const Atom_Record& a) {
    Writer w;
    w.text(a.LABEL, Label_Length);
    w.text(a.CHEM_SYMBOL, Chem_Symbol_Length);
    w.text(a.SCAT_SYMBOL, Scat_Symbol_Length);
    w.l4(a.ACTIVE);
    w.i4(a.Z);
    w.i4(a.MULT);
    w.r4(a.X);
    w.r4(a.X_STD);
    w.r4(a.X_MULT);
    w.i4(a.X_CODE);
    w.r4(a.OCC);
    w.r4(a.OCC_STD);
    w.r4(a.OCC_MULT);
    w.i4(a.OCC_CODE);
    w.r4(a.BISO);
    w.r4(a.BISO_STD);
    w.r4(a.BISO_MULT);
    w.i4(a.BISO_CODE);
    w.text(a.U_KIND, 4);
    w.text(a.ADP_KIND, 5);
    w.r4(a.U);
    w.r4(a.U_STD);
    w.r4(a.UEQ);
    w.r4(a.U_MULT);
    w.i4(a.U_CODE);
    w.r4(a.CHARGE);
    w.r4(a.MOMENT);
    w.i4(a.INDICES);
    w.i4(a.N_FREE);
    w.r4(a.FREE_VAR);
    w.r4(a.FREE_VAR_MULT);
    w.i4(a.FREE_VAR_CODE);
    w.text(a.INFO, Info_Length);
    return w.bytes();
}

void decode(const std::vector<unsigned char>& b, Atom_Record& a) {
    Reader r(b);
    a.LABEL = r.text(Label_Length);
    a.CHEM_SYMBOL = r.text(Chem_Symbol_Length);
    a.SCAT_SYMBOL = r.text(Scat_Symbol_Length);
    a.ACTIVE = r.l4();
    a.Z = r.i4();
    a.MULT = r.i4();
    r.r4(a.X);
    r.r4(a.X_STD);
    r.r4(a.X_MULT);
    r.i4(a.X_CODE);
    a.OCC = r.r4();
    a.OCC_STD = r.r4();
    a.OCC_MULT = r.r4();
    a.OCC_CODE = r.i4();
    a.BISO = r.r4();
    a.BISO_STD = r.r4();
    a.BISO_MULT = r.r4();
    a.BISO_CODE = r.i4();
    a.U_KIND = r.text(4);
    a.ADP_KIND = r.text(5);
    r.r4(a.U);
    r.r4(a.U_STD);
    a.UEQ = r.r4();
    r.r4(a.U_MULT);
    r.i4(a.U_CODE);
    a.CHARGE = r.r4();
    a.MOMENT = r.r4();
    r.i4(a.INDICES);
    a.N_FREE = r.i4();
    r.r4(a.FREE_VAR);
    r.r4(a.FREE_VAR_MULT);
    r.i4(a.FREE_VAR_CODE);
    // INFO is held blank-padded to its 80 characters.
    a.INFO = base::pad(r.text(Info_Length), Info_Length);
}

}  // namespace

void Write_Atom_Set_Binary(const Atom_Set& atoms, int unit, bool* failed) {
    if (failed != nullptr) *failed = false;
    const std::int32_t n = atoms.N_ATOMS;
    if (base::write_record(unit, &n, 4) != 0) {
        if (failed != nullptr) *failed = true;
        return;
    }
    // The count goes out as it stands, but atom records are limited to the entries held; a
    // negative count writes none.
    const std::size_t held = std::min(static_cast<std::size_t>(std::max(n, 0)), atoms.ATOM.size());
    for (std::size_t i = 0; i < held; ++i) {
        const std::vector<unsigned char> b = encode(atoms.ATOM[i]);
        if (base::write_record(unit, b.data(), b.size()) != 0) {
            if (failed != nullptr) *failed = true;
            return;
        }
    }
}

void Read_Atom_Set_Binary(Atom_Set& atoms, int unit, bool& ok) {
    ok = true;
    std::vector<unsigned char> b;
    if (base::read_record(unit, b) != 0 || b.size() != 4) {
        ok = false;
        return;
    }
    std::int32_t n = 0;
    std::memcpy(&n, b.data(), 4);
    // The count is set before it is judged: zero is a valid empty set and returns with ok still
    // true, while a negative count stays in N_ATOMS with ok false.
    atoms.N_ATOMS = n;
    if (n == 0) return;
    if (n < 0) {
        ok = false;
        return;
    }
    // The records are read before the list is sized, so that a damaged count never asks for
    // more storage than the file holds: the list grows only with records actually found.
    std::vector<Atom_Record> read;
    bool complete = true;
    try {
        for (std::int32_t i = 0; i < n; ++i) {
            if (base::read_record(unit, b) != 0 || b.size() != Atom_Record_Bytes) {
                complete = false;
                break;
            }
            // The new entry starts with its defaults, and decode then fills it in place.
            read.emplace_back();
            decode(b, read.back());
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory while the list grows is treated like a file that ends early.
        complete = false;
    }
    // A count beyond the records found and the one the file was cut in cannot be a count of
    // this file: it is refused like a list that cannot be had.
    if (!complete && static_cast<std::size_t>(n) > read.size() + 1) {
        // With a count of 10, nine records found pass the test, since 10 is not above 9 + 1, and
        // are kept; eight are refused and the set is emptied.
        Free_Atom_Set(atoms);
        atoms.N_ATOMS = 0;
        ok = false;
        return;
    }
    bool failed = false;
    Allocate_Atom_List(n, atoms, &failed);
    if (failed) {
        ok = false;
        return;
    }
    // The loop never collects more than n records, so they fit the list just sized. After a cut
    // file the last entry stays as the allocation left it, and ok reports the loss.
    std::move(read.begin(), read.end(), atoms.ATOM.begin());
    if (!complete) ok = false;
}

}  // namespace Atom_Tools
