// Reflection lists: their initialisation and listing, and the asymmetric-unit line.
#include <algorithm>
#include <limits>
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/Hkl_Tools/Internal.h"

namespace Hkl_Tools {

// Without N the list ends up empty with a count of zero. With N it holds that many default
// records, ready to be filled by index. Earlier contents are dropped in both cases.
void Init_Refl_List(Refl_List_Record& List, std::optional<int> N) {
    List.Refl.clear();
    // clear() keeps the allocated storage; this asks the library to give it back, so a long former
    // list does not go on holding memory.
    List.Refl.shrink_to_fit();
    if (!N) {
        List.Refl_Count = 0;
        return;
    }
    List.Refl_Count = *N;
    // The test keeps a negative N away from the cast, where it would turn into a huge unsigned
    // size. Such an N is still stored as the count, with no records behind it.
    if (*N > 0) List.Refl.assign(static_cast<std::size_t>(*N), Refl_Record{});
}

void Write_Refl_List(const Refl_List_Record& List, std::optional<int> unit, std::optional<std::string_view> Mode) {
    const int u = unit.value_or(6);
    auto out = [u](std::string_view text) { base::write_line(u, text); };
    if (Mode) {
        // Only the first three characters of the mode decide, padded so that a shorter text still
        // compares cleanly. "NUCLEAR" selects the neutron title, while a mixed-case "Nuc" falls
        // through to the X-ray one.
        const std::string three = base::pad(Mode->substr(0, std::min<std::size_t>(3, Mode->size())), 3);
        out("");
        out("");
        if (three == "NUC" || three == "nuc") {
            out("    LIST OF REFLECTIONS AND STRUCTURE FACTORS(NEUTRONS)");
            out("    " + std::string(51, '='));
        } else {
            out("    LIST OF REFLECTIONS AND STRUCTURE FACTORS(X-RAYS)");
            out("    " + std::string(49, '='));
        }
    } else {
        out("    LIST OF REFLECTIONS AND STRUCTURE FACTORS");
        out("    " + std::string(49, '='));
    }
    out("");
    out("   H   K   L   Mult  SinTh/Lda    |Fobs|      SFobs        |Fc|       Delta");
    out("");
    // The records shown are those counted; a count beyond the records held stops at them.
    const std::size_t shown = std::min<std::size_t>(static_cast<std::size_t>(std::max(List.Refl_Count, 0)), List.Refl.size());
    // One buffer serves all rows: it is cleared, then filled column by column, so its storage is
    // reused from row to row.
    std::string line;
    for (std::size_t i = 0; i < shown; ++i) {
        const Refl_Record& r = List.Refl[i];
        line.clear();
        for (int j = 0; j < 3; ++j) base::append_I(line, r.Hkl[j], 4);
        base::append_I(line, r.Mult, 5);
        base::append_F(line, r.Stl, 12, 5);
        base::append_F(line, r.Fobs, 12, 5);
        base::append_F(line, r.Sig_Fobs, 12, 5);
        base::append_F(line, r.Fcalc, 12, 5);
        // The last column is the signed difference: it is negative where the calculated value
        // exceeds the observed one.
        base::append_F(line, r.Fobs - r.Fcalc, 12, 5);
        out(line);
    }
    out(" ");
    out(" ");
    out(" => Number of Reflections: " + base::fmt_I(List.Refl_Count, 6));
    Hkl3 mx{}, mn{};
    // The maxima start at the smallest int and the minima at the largest, so the first record
    // replaces both, even with negative indices. A single record (-2, 0, 5) gives maxima and
    // minima that are both (-2, 0, 5).
    mx.fill(std::numeric_limits<int>::min());
    mn.fill(std::numeric_limits<int>::max());
    for (const Refl_Record& r : List.Refl)
        for (int j = 0; j < 3; ++j) {
            mx[j] = std::max(mx[j], r.Hkl[j]);
            mn[j] = std::min(mn[j], r.Hkl[j]);
        }
    out(" => H_max: " + base::fmt_I(mx[0], 4) + "   " + " K_max: " + base::fmt_I(mx[1], 4) + "   " + " L_max: " +
        base::fmt_I(mx[2], 4));
    out(" => H_min: " + base::fmt_I(mn[0], 4) + "   " + " K_min: " + base::fmt_I(mn[1], 4) + "   " + " L_min: " +
        base::fmt_I(mn[2], 4));
    out(" ");
}

namespace {

// These constants view string literals, so the view handed back by asu_description stays valid
// after it returns. Write_Asu_Info places the chosen one in a field of 110 characters.
constexpr std::string_view asu_triclinic = "hkl: l >=0    hk0: h >=0    0k0: k >=0";
constexpr std::string_view asu_mono_b = "hkl: k >=0, l >=0   hk0: h >=0";
constexpr std::string_view asu_mono_c = "hkl: k >=0, l >=0   h0l: h >=0";
constexpr std::string_view asu_mono_a = "hkl: h >=0, l >=0   0kl: l >=0";
constexpr std::string_view asu_mmm = "hkl: h >=0, k >=0, l >=0";
constexpr std::string_view asu_4m = "hkl: h >=0, l >=0 with k >=0 if h =0 and k >0 if h >0";
constexpr std::string_view asu_4mmm = "hkl: h >=0, k >=0, l >=0 and h >=k";
constexpr std::string_view asu_3 = "hkl: h+k>0, l>0    hk0: h>0, k>=0";
constexpr std::string_view asu_31m = "hkl: h >=0, h >=k >0   and  h0l: h >=0, l >=0";
constexpr std::string_view asu_3m1 = "hkl: h >=0  h >=k  and   hhl: h >=0, l >=0 ";
constexpr std::string_view asu_6m = "hkl: h > 0, k > 0, l >=0   and  0kl: k >=0, l >=0 ";
constexpr std::string_view asu_6mmm = "hkl: h >=0, k >=0, l >=0 with h >=k";
constexpr std::string_view asu_m3 = "hkl: h > l, k > l, l >=0  and   hkk: k >=0, h >=k";
constexpr std::string_view asu_m3m = "hkl: h >=0, k >=0, l >=0 with h >=k  and k >=l";

// The description of the group, or nothing for an unknown Laue class.
std::optional<std::string_view> asu_description(const SpaceGroup_Record& SpG) {
    const int n = SpG.SG_NUMBER;
    // A number in 1-230 settles the text by ascending upper bounds, so the order of the tests
    // matters: 80 fails n <= 74 and stops at n <= 88, the 4/m text. The Laue symbol is read only
    // for numbers outside this range.
    if (n >= 1 && n <= 230) {
        if (n <= 2) return asu_triclinic;
        if (n <= 15) {
            // A setting without an axis letter gets the text of the standard axis b.
            const char c = detail::unique_axis_letter(SpG.TABLE_SETTING);
            return c == 'c' ? asu_mono_c : c == 'a' ? asu_mono_a : asu_mono_b;
        }
        if (n <= 74) return asu_mmm;
        if (n <= 88) return asu_4m;
        if (n <= 142) return asu_4mmm;
        if (n <= 148) return asu_3;
        if (n <= 167) return detail::trigonal_kind(n) == 'a' ? asu_31m : asu_3m1;
        if (n <= 176) return asu_6m;
        if (n <= 194) return asu_6mmm;
        if (n <= 206) return asu_m3;
        // The outer test caps n at 230, so what remains here is 207-230.
        return asu_m3m;
    }
    // Padding to five characters lets the symbol match the literals below, which carry trailing
    // blanks. The comparisons are of whole texts, so "-3" and "-3m" cannot be confused. The
    // setting is not consulted on this path, hence "2/m" gets the axis b text.
    const std::string laue = base::pad(SpG.LAUE_SYMBOL, 5);
    if (laue == "-1   ") return asu_triclinic;
    if (laue == "2/m  ") return asu_mono_b;
    if (laue == "mmm  ") return asu_mmm;
    if (laue == "4/m  ") return asu_4m;
    if (laue == "4/mmm") return asu_4mmm;
    if (laue == "-3   ") return asu_3;
    if (laue == "-3m  ") return asu_3m1;
    if (laue == "-31m ") return asu_31m;
    if (laue == "6/m  ") return asu_6m;
    if (laue == "6/mmm") return asu_6mmm;
    if (laue == "m-3  ") return asu_m3;
    if (laue == "m-3m ") return asu_m3m;
    return std::nullopt;
}

}  // namespace

void Write_Asu_Info(const SpaceGroup_Record& SpG, std::optional<int> unit) {
    // Two characters, the five of the symbol and three more make exactly the ten replaced, so the
    // description keeps starting at position 10.
    Asu_Info_Line.replace(0, 10, " [" + base::pad(SpG.LAUE_SYMBOL, 5) + "]  ");
    const std::optional<std::string_view> text = asu_description(SpG);
    if (!text) {
        // The error flag is only raised here, not cleared on success, and nothing is written to
        // the unit for an unknown class.
        Hkl_Error = true;
        Hkl_Error_Message = base::pad(" SpaceGroup Laue Wrong", Hkl_Error_Message_Length);
        return;
    }
    Asu_Info_Line.replace(10, 110, base::pad(*text, 110));
    const int u = unit.value_or(6);
    base::write_line(u, " => Reciprocal Asymmetric Unit ");
    base::write_line(u, "   " + Asu_Info_Line);
}

}  // namespace Hkl_Tools
