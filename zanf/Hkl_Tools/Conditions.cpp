// The reflection-condition report: each catalogue condition is decided by testing every
// reflection of -6..6 that it forbids with Is_Absent_Hkl.
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Hkl_Tools.h"

namespace Hkl_Tools {

namespace {

// Reports which reflection conditions a space group obeys by experiment, not from a table of
// groups. Each section pairs a catalogue number with a rule for the reflections the condition
// forbids, and the holds functions accept it when all of those within the index range are absent.
// Gates taken from the crystal system, lattice symbol and Laue class decide which zonal and serial
// conditions are tried. Accepted numbers become lines through Sink, so the same section code
// serves both a unit and a list in memory. The condition texts are shared state and must be filled
// before a line is written.
constexpr int range = 6;

// Where the lines of a section go: a unit, a list of lines, or nowhere (the tests still run).
struct Sink {
    std::optional<int> unit;
    // Not owned: the list must outlive the sink. If both targets are set, put writes to both.
    std::vector<std::string>* lines = nullptr;
    void put(std::string_view text) const {
        if (lines) lines->emplace_back(text);
        if (unit) base::write_line(*unit, text);
    }
};

// Compares with 0, not 1, because the remainder of a negative odd number is -1 in C++.
bool odd(int n) { return n % 2 != 0; }
bool multiple(int n, int m) { return n % m == 0; }

// True when every forbidden reflection of the range is absent (as many absences as tests).
template <class Make, class Violates>
bool holds_2(const SpaceGroup_Record& SpG, Make make, Violates violates) {
    // make builds the full triple from the two free indices, while violates sees just those two.
    // For 0kl with k + l odd, 84 of the 169 pairs are forbidden; a single one that is present
    // leaves 83 absences and the condition fails. A rule that forbade nothing would count 0
    // against 0 and hold.
    int calls = 0, absent = 0;
    for (int a = -range; a <= range; ++a)
        for (int b = -range; b <= range; ++b) {
            if (!violates(a, b)) continue;
            ++calls;
            if (Is_Absent_Hkl(make(a, b), SpG)) ++absent;
        }
    return calls == absent;
}

template <class Make, class Violates>
bool holds_1(const SpaceGroup_Record& SpG, Make make, Violates violates) {
    // The same count along one row: for odd indices the tests are at plus and minus 1, 3 and 5,
    // six in all.
    int calls = 0, absent = 0;
    for (int a = -range; a <= range; ++a) {
        if (!violates(a)) continue;
        ++calls;
        if (Is_Absent_Hkl(make(a), SpG)) ++absent;
    }
    return calls == absent;
}

template <class Violates>
bool holds_3(const SpaceGroup_Record& SpG, Violates violates) {
    // All three indices are free here, so the triple needs no make function.
    int calls = 0, absent = 0;
    for (int h = -range; h <= range; ++h)
        for (int k = -range; k <= range; ++k)
            for (int l = -range; l <= range; ++l) {
                if (!violates(h, k, l)) continue;
                ++calls;
                if (Is_Absent_Hkl(Hkl3{h, k, l}, SpG)) ++absent;
            }
    return calls == absent;
}

void header(const Sink& sink, std::string_view title, int hyphens) {
    sink.put("  ");
    std::string line(1, ' ');
    line.append(title);
    sink.put(line);
    line.assign(1, ' ');
    // The number of hyphens is passed by hand and not taken from the title, so a changed title
    // needs its own number.
    line.append(static_cast<std::size_t>(hyphens), '-');
    sink.put(line);
    sink.put("  ");
}

void condition_line(const Sink& sink, int number) {
    // Condition numbers start at 1 and the table at 0. The number is not checked, so it must
    // belong to the table.
    const std::string& text = Refl_Condition_Texts[static_cast<std::size_t>(number - 1)];
    sink.put("     #" + base::fmt_I(number, 2) + ": " + base::trim(text));
}

// The crystal-system text compared on a fixed prefix of its 12 characters, case-sensitive.
bool system_is(const SpaceGroup_Record& SpG, std::string_view name, std::size_t n) {
    // Padding to 12 guarantees that the n characters compared exist, even for a short or blank
    // system text; n must not exceed 12.
    const std::string s = base::pad(SpG.CRYS_SYSTEM, 12);
    return s.compare(0, n, base::pad(name, n)) == 0;
}

struct Gates {
    bool M, O, T, C, hex, hex6;
};

Gates gates_of(const SpaceGroup_Record& SpG) {
    Gates g{};
    g.M = system_is(SpG, "Monoclinic", 10);
    g.T = system_is(SpG, "Tetragonal", 10);
    g.O = system_is(SpG, "Orthorhombic", 12);
    g.C = system_is(SpG, "Cubic", 5);
    // The hexagonal gate comes from the lattice symbol and not from the crystal system, so it is
    // independent of the four gates above.
    g.hex = !SpG.LATTICE_SYMBOL.empty() && SpG.LATTICE_SYMBOL[0] == 'h';
    // Three characters are compared, so both 6/m and 6/mmm open this gate.
    g.hex6 = g.hex && base::pad(SpG.LAUE_SYMBOL, 5).compare(0, 3, "6/m") == 0;
    return g;
}

void fill_if_needed() {
    if (!Refl_Conditions_Filled) {
        Fill_Refl_Condition_Texts();
        // The flag is set here and not in Fill_Refl_Condition_Texts, so calling that function
        // directly does not prevent a later refill.
        Refl_Conditions_Filled = true;
    }
}

void integral(const SpaceGroup_Record& SpG, const Sink& sink) {
    header(sink, " >>> Integral reflections conditions for centred lattices:", 58);
    bool any = false;
    auto report = [&](bool holds, int number) {
        if (!holds) return;
        any = true;
        condition_line(sink, number);
    };
    // The conditions are tested independently and may overlap. A face-centred lattice has every
    // triple of mixed parity absent, so it prints 1, 2, 3 and 5, but not 4, since (1, 1, 1) is
    // present.
    report(holds_3(SpG, [](int h, int k, int) { return odd(h + k); }), 1);
    report(holds_3(SpG, [](int, int k, int l) { return odd(k + l); }), 2);
    report(holds_3(SpG, [](int h, int, int l) { return odd(h + l); }), 3);
    report(holds_3(SpG, [](int h, int k, int l) { return odd(h + k + l); }), 4);
    report(holds_3(SpG, [](int h, int k, int l) {
               const bool all_even = !odd(h) && !odd(k) && !odd(l), all_odd = odd(h) && odd(k) && odd(l);
               return !all_even && !all_odd;
           }),
           5);
    // The sum may be negative, as for (1, 0, 0), which gives -1; the remainder is still non-zero,
    // so the triple counts as forbidden.
    report(holds_3(SpG, [](int h, int k, int l) { return !multiple(-h + k + l, 3); }), 6);
    if (!any) sink.put("      =====>>> no general reflection condition");
}

void zonal(const SpaceGroup_Record& SpG, const Sink& sink) {
    header(sink, " >>> Zonal reflections conditions for glide planes:", 51);
    const Gates g = gates_of(SpG);
    const bool MTOC = g.M || g.T || g.O || g.C, OC = g.O || g.C, TC = g.T || g.C;
    bool any = false;
    auto report = [&](bool gate, int number, auto make, auto violates) {
        // A closed gate skips the test altogether, so the 169 pairs are examined just for
        // conditions that apply to the system.
        if (!gate || !holds_2(SpG, make, violates)) return;
        any = true;
        condition_line(sink, number);
    };
    // Parameters (a, b) name the two free indices of the examined reflection, in order.
    auto _0kl = [](int a, int b) { return Hkl3{0, a, b}; };
    auto h0l = [](int a, int b) { return Hkl3{a, 0, b}; };
    auto hk0 = [](int a, int b) { return Hkl3{a, b, 0}; };
    // First and second mean positions, not index names: with _0kl the first is k, with h0l and hk0
    // it is h. Pairing a predicate with another triple therefore changes the condition tested.
    auto first_odd = [](int a, int) { return odd(a); };
    auto second_odd = [](int, int b) { return odd(b); };
    auto sum_odd = [](int a, int b) { return odd(a + b); };
    // Stricter than an even sum: (0, 1, 1) has sum 2 and must be absent too.
    auto sum_not_4 = [](int a, int b) { return !multiple(a + b, 4); };
    report(MTOC, 7, _0kl, first_odd);
    report(MTOC, 8, _0kl, second_odd);
    report(MTOC, 9, _0kl, sum_odd);
    report(OC, 10, _0kl, sum_not_4);
    report(MTOC, 11, h0l, first_odd);
    report(MTOC, 12, h0l, second_odd);
    report(MTOC, 13, h0l, sum_odd);
    report(OC, 14, h0l, sum_not_4);
    report(MTOC, 15, hk0, first_odd);
    report(MTOC, 16, hk0, second_odd);
    report(MTOC, 17, hk0, sum_odd);
    report(OC, 18, hk0, sum_not_4);
    // Four-index conditions, examined through their three-index equivalents.
    report(g.hex, 19, [](int h, int l) { return Hkl3{h, -h, l}; }, second_odd);
    report(g.hex, 20, _0kl, second_odd);
    report(g.hex, 21, h0l, second_odd);
    report(g.hex, 22, [](int h, int l) { return Hkl3{h, h, l}; }, second_odd);
    // The omitted third index is minus the sum of the first two, here k. The range limits the free
    // index, so the first one reaches 12 in size.
    report(g.hex, 23, [](int k, int l) { return Hkl3{-2 * k, k, l}; }, second_odd);
    report(g.hex, 24, [](int h, int l) { return Hkl3{h, -2 * h, l}; }, second_odd);
    auto hhl = [](int h, int l) { return Hkl3{h, h, l}; };
    auto hkk = [](int h, int k) { return Hkl3{h, k, k}; };
    auto hkh = [](int h, int k) { return Hkl3{h, k, h}; };
    auto hmhl = [](int h, int l) { return Hkl3{h, -h, l}; };
    auto hkmk = [](int h, int k) { return Hkl3{h, k, -k}; };
    auto mhkh = [](int h, int k) { return Hkl3{-h, k, h}; };
    // An odd second index can never give a multiple of 4, so a group that passes this test also
    // passes second_odd on the same triples, and both lines are printed.
    auto twice_first_plus_second = [](int a, int b) { return !multiple(2 * a + b, 4); };
    auto first_plus_twice_second = [](int a, int b) { return !multiple(a + 2 * b, 4); };
    // Conditions 25 to 27 have no gate and are tried in every system. Condition 28 repeats the
    // test of 25, so a tetragonal or cubic group prints both or neither.
    report(true, 25, hhl, second_odd);
    report(true, 26, hkk, first_odd);
    report(true, 27, hkh, second_odd);
    report(TC, 28, hhl, second_odd);
    report(TC, 29, hhl, twice_first_plus_second);
    report(TC, 30, hmhl, second_odd);
    report(TC, 31, hmhl, twice_first_plus_second);
    report(g.C, 32, hkk, first_odd);
    report(g.C, 33, hkk, first_plus_twice_second);
    report(g.C, 34, hkmk, first_odd);
    report(g.C, 35, hkmk, first_plus_twice_second);
    report(g.C, 36, hkh, second_odd);
    report(g.C, 37, hkh, twice_first_plus_second);
    report(g.C, 38, mhkh, second_odd);
    report(g.C, 39, mhkh, twice_first_plus_second);
    if (!any) sink.put("      =====>>> no zonal reflection condition");
}

void serial(const SpaceGroup_Record& SpG, const Sink& sink) {
    header(sink, " >>> Serial reflections conditions for screw axes:", 51);
    const Gates g = gates_of(SpG);
    const bool MOTC = g.M || g.O || g.T || g.C, MOC = g.M || g.O || g.C, TC = g.T || g.C;
    bool any = false;
    // One test, one or two numbered lines.
    auto report = [&](bool gate, int number, int second, auto make, auto violates) {
        if (!gate || !holds_1(SpG, make, violates)) return false;
        any = true;
        condition_line(sink, number);
        // Zero can mean "no second line" because condition numbers start at 1.
        if (second != 0) condition_line(sink, second);
        return true;
    };
    auto h00 = [](int a) { return Hkl3{a, 0, 0}; };
    auto _0k0 = [](int a) { return Hkl3{0, a, 0}; };
    auto _00l = [](int a) { return Hkl3{0, 0, a}; };
    auto is_odd = [](int a) { return odd(a); };
    auto not_4 = [](int a) { return !multiple(a, 4); };
    auto not_3 = [](int a) { return !multiple(a, 3); };
    auto not_6 = [](int a) { return !multiple(a, 6); };
    report(MOTC, 40, 0, h00, is_odd);
    report(g.C, 41, 0, h00, is_odd);
    // Cubic groups go through the general tests as well as their own. If h00 needs h = 4n, the odd
    // ones are absent too, and 40, 41, 42 and 43 all appear.
    report(g.C, 42, 43, h00, not_4);
    report(MOTC, 44, 0, _0k0, is_odd);
    report(g.C, 45, 0, _0k0, is_odd);
    report(g.C, 46, 47, _0k0, not_4);
    report(MOC, 48, 0, _00l, is_odd);
    report(TC, 49, 0, _00l, is_odd);
    report(TC, 50, 51, _00l, not_4);
    report(g.hex, 52, 0, _00l, is_odd);
    // The result of report is used here: the two further lines depend on the same test having
    // held, and on a 6/m or 6/mmm class.
    if (report(g.hex, 53, 54, _00l, not_3) && g.hex6) {
        condition_line(sink, 55);
        condition_line(sink, 56);
    }
    // Absence of everything but l = 6n includes the odd values and those not divisible by 3, so a
    // group passing this test has already printed 52 to 56.
    report(g.hex6, 57, 58, _00l, not_6);
    if (!any) sink.put("      =====>>> no serial reflection condition");
}

}  // namespace

void Fill_Refl_Condition_Texts() {
    for (std::size_t i = 0; i < Refl_Condition_Texts.size(); ++i)
        Refl_Condition_Texts[i] = base::pad(Refl_Condition_Source[i], Refl_Condition_Text_Length);
}

void Write_Refl_Conditions(const SpaceGroup_Record& SpG, std::optional<int> unit) {
    // Must come first, as the section writers read the texts without filling them.
    fill_if_needed();
    Write_Integral_Conditions(SpG, unit);
    Write_Zonal_Conditions(SpG, unit);
    Write_Serial_Conditions(SpG, unit);
}

// Called on their own, these three expect the texts to have been filled already.
void Write_Integral_Conditions(const SpaceGroup_Record& SpG, std::optional<int> unit) { integral(SpG, Sink{unit}); }
void Write_Zonal_Conditions(const SpaceGroup_Record& SpG, std::optional<int> unit) { zonal(SpG, Sink{unit}); }
void Write_Serial_Conditions(const SpaceGroup_Record& SpG, std::optional<int> unit) { serial(SpG, Sink{unit}); }

void Get_Refl_Condition_Lines(const SpaceGroup_Record& SpG, int& Count, std::span<std::string> Lines,
                              std::size_t Line_Length) {
    Count = 0;
    // Blanks every line first, so those beyond the report do not keep old text.
    for (std::string& line : Lines) line.assign(Line_Length, ' ');
    fill_if_needed();
    // The lines are built in memory by the same section writers: no scratch file in the
    // user's folder.
    std::vector<std::string> printout;
    const Sink sink{std::nullopt, &printout};
    integral(SpG, sink);
    zonal(SpG, sink);
    serial(SpG, sink);
    // Counts the whole report, even when Lines is shorter. With 30 lines for 20 places, Count is
    // 30 and the first 20 are stored, so a caller must not use Count as an index limit without
    // comparing it with the size.
    Count = static_cast<int>(printout.size());
    for (std::size_t i = 0; i < printout.size() && i < Lines.size(); ++i)
        Lines[i] = base::pad(base::cut(base::trim(printout[i]), Line_Length), Line_Length);
}

}  // namespace Hkl_Tools
