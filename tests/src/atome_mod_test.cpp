/*
 * Checks the element table ATOM and the ion-radius table SHANNON against fixed values and against
 * rules on order, counts and uniqueness. Separate routines fill ATOM: one writes symbols, names
 * and colours, another weights, radii, configurations and reference values, a third the
 * electronegativities. The table is global and outlives each test, so most tests first call the
 * fill they need, and some put back what they spoiled. The SHANNON tests fill their table once for
 * the suite and then read it by row, by ion and by sort key.
 */
#include "src/atome_mod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "src/macros/typo.h"
#include "src/mirvante_mod.h"

using ATOME_MODULE::ATOM;
using ATOME_MODULE::ELEMENT_RECORD;
using base::pad;

namespace {

// The users' look-up by symbol: upper case, blank-padded, slots 1..201 in order; 0 when no
// slot holds the symbol.
int find_symbol(std::string_view symbol) {
    // Symbols are stored four characters wide and compared whole, so "he" becomes "HE  " and "H"
    // cannot match helium.
    const std::string wanted = pad(base::to_upper(symbol), 4);
    for (int i = 1; i <= ATOME_MODULE::ATOM_SLOTS; ++i)
        if (ATOM(i).SYMBOL == wanted) return i;
    // Slots count from 1, which leaves 0 free to mean that nothing was found.
    return 0;
}

// GET_RGB hands its text back through an argument; this wrapper returns it so that it can stand
// inside an expectation.
std::string rgb(std::string_view name) {
    std::string out;
    COULEUR_MODULE::GET_RGB(name, out);
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The table before any fill

TEST(ElementTable, StartsWithZeroBytesNotBlanks) {
    // A string built from a count of zero bytes keeps its length, so each line checks the width of
    // the field as well as its content.
    const ELEMENT_RECORD fresh;
    EXPECT_EQ(fresh.SYMBOL, std::string(4, '\0'));
    EXPECT_EQ(fresh.NAME, std::string(13, '\0'));
    EXPECT_EQ(fresh.CONFIG, std::string(22, '\0'));
    EXPECT_EQ(fresh.COLOR_NAME, std::string(16, '\0'));
    EXPECT_EQ(fresh.REF_SYMBOL, std::string(2, '\0'));
    EXPECT_EQ(fresh.Z, 0);
    EXPECT_EQ(fresh.CAM[6], 0.0f);
}

// ---------------------------------------------------------------------------------------
// Label fill

TEST(LabelFill, SlotsHoldSymbolNameAndColour) {
    ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
    struct Case {
        int slot;
        const char* symbol;
        const char* name;
        const char* colour;
        int r, g, b;
    };
    // The rows cover the kinds of slot: symbol, name and colour up to 103, a name and colour
    // without symbol from 104 to 110, nothing at 150, and deuterium in the last slot with a name
    // but no colour name. Without a colour name the slot gets the default 25, 25, 25.
    const Case cases[] = {
        {1, "H", "Hydrogen", "White", 255, 200, 50},
        {2, "HE", "Helium", "Aquamarine", 127, 255, 212},
        {11, "NA", "Natrium", "Yellow", 236, 162, 12},
        {52, "TE", "Tellure", "OldGold", 207, 181, 59},
        {74, "W", "Tungten", "Gray75", 191, 191, 191},
        {103, "LR", "Lawrencium", "Gray75", 191, 191, 191},
        {104, "", "Rutherfordium", "Gray75", 191, 191, 191},
        {109, "", "Meitneriume", "Gray75", 191, 191, 191},
        {110, "", "Ununnilium", "Gray75", 191, 191, 191},
        {150, "", "", "", 25, 25, 25},
        {201, "D", "Deuterium", "", 25, 25, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const ELEMENT_RECORD& a = ATOM(c.slot);
        EXPECT_EQ(a.SYMBOL, pad(c.symbol, 4));
        EXPECT_EQ(a.NAME, pad(c.name, 13));
        EXPECT_EQ(a.COLOR_NAME, pad(c.colour, 16));
        EXPECT_EQ(a.RGB, (std::array<int, 3>{c.r, c.g, c.b}));
        // The divisor is 256, not 255, so 255 gives 0.99609375. Dividing by a power of two is
        // exact for these small numbers, and the comparison needs no tolerance.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(a.RGB_FRAC[k], static_cast<float>(a.RGB[k]) / 256.0f);
    }
    // Exact fractions of 256: full intensity stays below 1.
    EXPECT_EQ(ATOM(2).RGB_FRAC[1], 0.99609375f);
    EXPECT_EQ(ATOM(74).RGB_FRAC[0], 0.74609375f);
    EXPECT_EQ(ATOM(201).RGB_FRAC, (std::array<float, 3>{0.09765625f, 0.09765625f, 0.09765625f}));
    // The conversion texts hold the last slot's colour.
    EXPECT_EQ(ATOMIC_DATA::COULEUR_RGB, pad("[25,25,25]", 16));
    // The same three numbers as in the text above without the brackets, padded to the same 16
    // characters.
    EXPECT_EQ(ATOMIC_DATA::COULEUR_RGB_VALUES, pad("25,25,25", 16));
}

TEST(LabelFill, CoversTheElementsAndUsesKnownColoursOnly) {
    ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
    std::set<std::string> symbols;
    int gray = 0;
    for (int i = 1; i <= 110; ++i) {
        SCOPED_TRACE(i);
        const ELEMENT_RECORD& a = ATOM(i);
        EXPECT_FALSE(base::is_blank(a.NAME));
        // find_symbol searches in upper case, so a lower-case letter stored here would make the
        // slot impossible to find.
        EXPECT_EQ(a.SYMBOL, base::to_upper(a.SYMBOL));
        if (i <= 103) {
            EXPECT_FALSE(base::is_blank(a.SYMBOL));
            // insert reports false for a symbol already seen, which would mean that two elements
            // share it and the later one cannot be reached by look-up.
            EXPECT_TRUE(symbols.insert(a.SYMBOL).second) << a.SYMBOL;
        } else {
            EXPECT_TRUE(base::is_blank(a.SYMBOL));
        }
        if (a.COLOR_NAME == pad("Gray75", 16)) ++gray;
        // A name GET_RGB does not know would give its default text.
        EXPECT_NE(rgb(a.COLOR_NAME), pad("[25,25,25]", 16)) << a.COLOR_NAME;
    }
    // An exact count, so giving one more or one fewer element this colour name has to be matched
    // here.
    EXPECT_EQ(gray, 61);
    for (int i = 111; i <= 200; ++i) {
        EXPECT_TRUE(base::is_blank(ATOM(i).SYMBOL) && base::is_blank(ATOM(i).NAME) &&
                    base::is_blank(ATOM(i).COLOR_NAME))
            << i;
        // Slots without an element still get a colour: the fill writes the default into them and
        // does not leave zeros.
        EXPECT_EQ(ATOM(i).RGB, (std::array<int, 3>{25, 25, 25})) << i;
    }
}

TEST(LabelFill, LookUpBySymbol) {
    ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
    EXPECT_EQ(find_symbol("he"), 2);
    EXPECT_EQ(find_symbol("Lr"), 103);
    // "LW" finds nothing because lawrencium is stored as LR.
    EXPECT_EQ(find_symbol("LW"), 0);
    EXPECT_EQ(find_symbol("D"), 201);
    EXPECT_EQ(find_symbol("H"), 1);
    EXPECT_EQ(find_symbol("Xx"), 0);
}

TEST(LabelFill, SpeciesFromTheLeadingLettersOfALabel) {
    struct Case {
        std::string label, cut, species;
    };
    const Case cases[] = {{"C12", "C", "Carbon"},     {"Fe1A", "Fe", "Iron"},      {"CA1", "CA", "Calcium"},
                          {"D1", "D", "Deuterium"},   {"Ow1", "Ow", ""},           {"1C", "", ""},
                          {"Water", "Water", ""},     {"H", "H", "Hydrogen"},      {" C1", "", ""},
                          {"", "", ""}};
    for (const Case& c : cases) {
        // The routine changes both arguments. The label is cut to its leading letters with their
        // case kept, as "Fe1A" becomes "Fe", and the stale species must be emptied when those
        // letters are no symbol. "Water" stays whole and is not taken for W, and a label that
        // starts with a digit or a blank is cut to nothing.
        std::string label = c.label, species = "stale";
        GET_SPECIES_FROM_LABEL(label, species);
        EXPECT_EQ(label, c.cut) << c.label;
        EXPECT_EQ(species, c.species) << c.label;
    }
}

TEST(LabelFill, RepeatsIdenticallyAndRepairsUserChanges) {
    ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
    // A full copy of the table, taken before the changes below, so that the last comparison covers
    // every field of every slot.
    const auto once = ATOM;
    // What the element listing does to the table, and stale colour values.
    ATOM(2).SYMBOL = "He  ";
    ATOM(150).RGB = {1, 2, 3};
    ATOM(7).COLOR_NAME = pad("Red", 16);
    // A leftover error code; the fill has to set it back to 0.
    GLOBAL_VARIABLES::IER = 99;
    ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
    EXPECT_EQ(GLOBAL_VARIABLES::IER, 0);
    EXPECT_EQ(ATOM(2).SYMBOL, "HE  ");
    EXPECT_TRUE(ATOM == once);
}

TEST(LabelFill, WritesOnlyItsOwnFields) {
    // Values that the features fill would not leave behind. "kept" is also shorter than the 22
    // characters of a stored configuration, so even padding it would show.
    ATOM(5).WEIGHT = 123.0f;
    ATOM(5).CONFIG = "kept";
    ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
    EXPECT_EQ(ATOM(5).WEIGHT, 123.0f);
    EXPECT_EQ(ATOM(5).CONFIG, "kept");
    // Puts the real weight and configuration back, because later tests share this table.
    ATOMIC_DATA::DEF_ATOMIC_FEATURES();
}

TEST(ColourNames, CaseMattersAndUnknownNamesGetTheDefault) {
    // The texts differ in form: this one has blanks after its commas and the Gray75 one has none.
    // Code that reads numbers from them has to accept both, as the label fill does for slot 52.
    EXPECT_EQ(rgb("OldGold"), pad("[207, 181, 59]", 16));
    EXPECT_EQ(rgb("oldgold"), pad("[25,25,25]", 16));
    EXPECT_EQ(rgb("Gray75"), pad("[191,191,191]", 16));
    EXPECT_EQ(rgb(""), pad("[25,25,25]", 16));
}

// ---------------------------------------------------------------------------------------
// Features fill

TEST(FeaturesFill, ReferenceSetReachesSlotsByAtomicNumber) {
    // The reference rows have an order of their own and are spread to the slots by atomic number.
    // Hydrogen and deuterium both have number 1, so deuterium goes to slot 201 instead; the two
    // share their radii and volume, and the weights 1.00794 and 2.014 tell them apart.
    ATOMIC_DATA::DEF_ATOMIC_FEATURES();
    // He and Xe weights and the Xe van der Waals radius from pymatgen:
    //   /usr/bin/python3 -c "from pymatgen.core import Element as E; print(float(E('He').atomic_mass),
    //     float(E('Xe').atomic_mass), E('Xe').van_der_waals_radius)"  -> 4.002602 131.293 2.16
    struct Case {
        int slot;
        float r_vdw, r_cov, v_atom, w_ref;
    };
    const Case cases[] = {
        {1, 1.2f, 0.35f, 5.08f, 1.00794f},    // the H row, not deuterium's
        {201, 1.2f, 0.35f, 5.08f, 2.014f},    // the D row
        {6, 1.7f, 0.68f, 13.87f, 12.011f},
        {7, 1.55f, 0.68f, 11.8f, 14.0067f},
        {8, 1.52f, 0.68f, 11.39f, 15.9994f},
        {40, 2.36f, 1.56f, 27.0f, 91.224f},   // the last row, stored with a minus sign
        {26, 2.14f, 1.35f, 30.4f, 55.845f},
        {2, 1.4f, 0.0f, 0.0f, 4.002602f},
        {54, 2.16f, 1.406f, 45.0f, 131.293f},
        {85, 0.0f, 0.0f, 0.0f, 209.99f},
        {103, 0.0f, 0.0f, 0.0f, 262.11f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(ATOM(c.slot).R_VDW, c.r_vdw);
        EXPECT_EQ(ATOM(c.slot).R_COV, c.r_cov);
        EXPECT_EQ(ATOM(c.slot).V_ATOM, c.v_atom);
        EXPECT_EQ(ATOM(c.slot).W_REF, c.w_ref);
    }
    // Negative van der Waals radii of the set arrive as their absolute values.
    EXPECT_EQ(ATOM(89).R_VDW, 2.68f);
    EXPECT_EQ(ATOM(13).R_VDW, 2.15f);
    EXPECT_EQ(ATOM(5).R_VDW, 1.63f);
    EXPECT_EQ(ATOM(26).R_VDW, 2.14f);
    // No slot may keep a minus sign, including the slots that no reference row reaches.
    for (int i = 1; i <= 201; ++i) EXPECT_GE(ATOM(i).R_VDW, 0.0f) << i;
    // Working fields: slot r is reference row r; REF_VALUE ends with the weights.
    EXPECT_EQ(ATOM(33).REF_SYMBOL, "D ");
    // These fields follow the row and not the element of the slot: slot 33 carries deuterium's row
    // with number 1 beside the data of element 33.
    EXPECT_EQ(ATOM(33).REF_Z, 1);
    EXPECT_EQ(ATOM(33).REF_VALUE, 2.014f);
    EXPECT_EQ(ATOM(104).REF_SYMBOL, "Zr");
    EXPECT_EQ(ATOM(104).REF_VALUE, 91.224f);
    // The set has 104 rows, so the first slot after them holds zero.
    EXPECT_EQ(ATOM(105).REF_VALUE, 0.0f);
}

TEST(FeaturesFill, SlotsHoldNumberWeightConfigurationDensityRadius) {
    ATOMIC_DATA::DEF_ATOMIC_FEATURES();
    // Weights, densities (kg/m3 there) and radii not fixed by the program's own values, from
    // the published element data in pymatgen:
    //   /usr/bin/python3 -c "from pymatgen.core import Element as E; print([(e,
    //     float(E(e).atomic_mass), E(e).density_of_solid, E(e).atomic_radius) for e in
    //     ['Li','Fe','Ni','Ga','Pd','Cs','La','Lu','Tl','Ac']])"
    //   -> Li (6.941, 535, 1.45), Fe (55.845, 7874, 1.4), Ni (58.6934, 8908, 1.35),
    //      Ga (69.723, 5904, 1.3), Pd (106.42, 12023, 1.4), Cs (132.9054519, 1879, 2.6),
    //      La (138.90547, 6146, 1.95), Lu (174.967, 9841, 1.75), Tl (204.3833, 11850, 1.9),
    //      Ac (227.0, 10070, 1.95); the Li density 0.53 and the Cs radius 2.65 are the
    //      program's own values and stay.
    struct Case {
        int slot;
        int z;
        float weight;
        const char* config;
        float density, radius;
    };
    // WEIGHT and W_REF are separate values and not interchangeable: hydrogen has 1.0079 here and
    // 1.00794 in the reference set, slot 85 has 210 and 209.99, slot 103 has 260 and 262.11. Slots
    // 104 to 110 have a configuration but number and weight 0, and deuterium in slot 201 has
    // number 1, so Z does not always equal the slot.
    const Case cases[] = {
        {1, 1, 1.0079f, "1s1", 0.0899f, 0.78f},
        {2, 2, 4.0026f, "1s2", 0.1787f, 1.28f},
        {3, 3, 6.941f, "1s2 2s1", 0.53f, 1.45f},
        {6, 6, 12.011f, "1s2 2s2 2p2", 2.267f, 0.65f},
        {7, 7, 14.0067f, "1s2 2s2 2p3", 1.251f, 0.65f},
        {11, 11, 22.98976928f, "[Ne] 3s1", 0.968f, 1.54f},
        {26, 26, 55.845f, "[Ar] 3d6 4s2", 7.86f, 1.24f},
        {28, 28, 58.7f, "[Ar] 3d8 4s2", 8.908f, 1.35f},
        {31, 31, 69.723f, "[Ar] 3d10 4s2 4p1", 5.904f, 1.3f},
        {46, 46, 106.42f, "[Kr] 4d10", 12.023f, 1.4f},
        {55, 55, 132.9054519f, "[Xe] 6s1", 1.879f, 2.65f},
        {57, 57, 138.90547f, "[Xe] 5d1 6s2", 6.146f, 1.95f},
        {71, 71, 174.967f, "[Xe] 4f14 5d1 6s2", 9.841f, 1.75f},
        {80, 80, 200.59f, "[Xe] 4f14 5d10 6s2", 13.53f, 1.5f},
        {81, 81, 204.3833f, "[Xe] 4f14 5d10 6s2 6p1", 11.85f, 1.9f},
        {85, 85, 210.0f, "[Xe] 4f14 5d10 6s2 6p5", 0.0f, 0.0f},
        {86, 86, 222.0f, "[Xe] 4f14 5d10 6s2 6p6", 9.91f, 0.0f},
        {87, 87, 223.0f, "[Rn] 7s1", 0.0f, 2.7f},
        {89, 89, 227.0f, "[Rn] 6d1 7s2", 10.07f, 1.95f},
        {95, 95, 243.0f, "[Rn] 5f7 6d0 7s2", 0.0f, 1.84f},
        {96, 96, 247.0f, "[Rn] 5f7 6d1 7s2", 13.511f, 0.0f},
        {97, 97, 247.0f, "[Rn] 5f9 6d0 7s2", 0.0f, 0.0f},
        {101, 101, 258.0f, "[Rn] 5f13 + 6d0 7s2", 0.0f, 0.0f},
        {103, 103, 260.0f, "[Rn] 5f14 + 6d1 7s2", 0.0f, 0.0f},
        {104, 0, 0.0f, "[Rn] 5f14 + 6d2 7s2", 0.0f, 0.0f},
        {105, 0, 0.0f, "[Rn] 5f14 + 6d3 7s2 ?", 0.0f, 0.0f},
        {110, 0, 0.0f, "[Rn] 5f14 + 6d8 7s2 ?", 0.0f, 0.0f},
        {150, 0, 0.0f, "", 0.0f, 0.0f},
        {201, 1, 2.0141f, "1s1", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(ATOM(c.slot).Z, c.z);
        // Exact comparison works because the expected decimals and the stored values round to the
        // same float.
        EXPECT_EQ(ATOM(c.slot).WEIGHT, c.weight);
        EXPECT_EQ(ATOM(c.slot).CONFIG, pad(c.config, 22));
        EXPECT_EQ(ATOM(c.slot).DENSITY, c.density);
        EXPECT_EQ(ATOM(c.slot).RADIUS, c.radius);
    }
    for (int i = 104; i <= 200; ++i) {
        const ELEMENT_RECORD& a = ATOM(i);
        EXPECT_TRUE(a.Z == 0 && a.WEIGHT == 0.0f && a.DENSITY == 0.0f && a.RADIUS == 0.0f && a.R_VDW == 0.0f &&
                    a.R_COV == 0.0f && a.V_ATOM == 0.0f && a.W_REF == 0.0f)
            << i;
        // Slots 104 to 110 are left out because they hold a configuration although their numbers
        // are all zero.
        if (i > 110) {
            EXPECT_TRUE(base::is_blank(a.CONFIG)) << i;
        }
    }
}

TEST(FeaturesFill, EveryElementAndDeuteriumHasWeightAndReferenceValues) {
    ATOMIC_DATA::DEF_ATOMIC_FEATURES();
    for (int i : {1, 2, 6, 26, 40, 79, 92, 103, 201}) EXPECT_GT(ATOM(i).WEIGHT, 0.0f) << i;
    for (int i = 1; i <= 103; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(ATOM(i).WEIGHT, 0.0f);
        EXPECT_GT(ATOM(i).W_REF, 0.0f);
        EXPECT_FALSE(base::is_blank(ATOM(i).CONFIG));
        // The longest texts just fit: "[Xe] 4f14 5d10 6s2 6p6" has exactly 22 characters.
        EXPECT_LE(base::len_trim(ATOM(i).CONFIG), 22);
    }
    // Up to uranium the weights rise with the atomic number except at the known inversions
    // (Ar/K, Co/Ni, Te/I, Th/Pa): a shifted row would break this.
    const std::set<int> inversions = {19, 28, 53, 91};
    for (int i = 2; i <= 92; ++i) {
        // Each excepted number is the second of its pair, the element lighter than the one before
        // it: 19 is potassium, which weighs less than argon at 18.
        if (!inversions.count(i)) {
            EXPECT_GT(ATOM(i).WEIGHT, ATOM(i - 1).WEIGHT) << i;
        }
    }
}

TEST(FeaturesFill, ReferenceSetCoversEachElementOnceInItsOwnOrder) {
    const auto& set = ATOMIC_DATA::tables::REFERENCE_SET;
    ASSERT_EQ(set.size(), 104u);
    std::map<int, int> rows_of_z;
    for (const auto& r : set) ++rows_of_z[r.z];
    for (int z = 1; z <= 103; ++z) EXPECT_EQ(rows_of_z[z], z == 1 ? 2 : 1) << z;
    // Reading rows_of_z[z] above adds any number that was missing, so all of 1 to 103 are keys by
    // now. A size of 103 therefore shows that no row has a number outside that range. With 104
    // rows, the one spare row is hydrogen's second.
    EXPECT_EQ(rows_of_z.size(), 103u);
    const char* head[] = {"H ", "C ", "O ", "N ", "Cl", "S ", "Br", "P ", "I ", "Cu", "Ni"};
    for (int r = 0; r < 11; ++r) EXPECT_EQ(set[r].symbol, head[r]);
    // From row 12 on by symbol, except Lu (55) before Lr (56).
    for (std::size_t r = 12; r < set.size(); ++r) {
        // Indices count from 0 and rows from 1, so r = 55 compares row 55 with row 56, Lu with Lr,
        // the one pair out of order. One-letter symbols end in a blank, which sorts before any
        // letter, so "B " comes before "Ba".
        if (r != 55) {
            EXPECT_LT(set[r - 1].symbol, set[r].symbol) << r + 1;
        }
    }
    EXPECT_EQ(set[54].symbol, "Lu");
    EXPECT_EQ(set[55].symbol, "Lr");
    // The constant is a row number that starts at 1, hence the minus one for the array.
    EXPECT_EQ(set[ATOMIC_DATA::tables::REFERENCE_DEUTERIUM_ROW - 1].symbol, "D ");
    for (const auto& r : set) EXPECT_GT(r.weight, 0.0f) << r.symbol;
}

TEST(FeaturesFill, RepeatsIdenticallyWhateverRanBefore) {
    ATOMIC_DATA::DEF_ATOMIC_FEATURES();
    const auto once = ATOM;
    // Damage of three kinds: a negative radius, a working field in slot 120 beyond the 104
    // reference rows, and a text. The fill has to rewrite slots without a reference row too, or
    // the second one would survive.
    ATOM(40).R_VDW = -1.0f;
    ATOM(120).REF_VALUE = 5.0f;
    ATOM(3).CONFIG = "changed";
    ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
    ATOMIC_DATA::DEF_ATOMIC_FEATURES();
    // The label fill writes other fields only, so compare without them.
    auto strip_labels = [](auto table) {
        // The table is passed by value, so the label fields are emptied in a copy and ATOM keeps
        // them.
        for (auto& a : table) {
            a.SYMBOL = a.NAME = a.COLOR_NAME = "";
            a.RGB = {};
            a.RGB_FRAC = {};
        }
        return table;
    };
    EXPECT_TRUE(strip_labels(ATOM) == strip_labels(once));
    // Once more without a label fill in between: running the features fill twice in a row must not
    // change its result either.
    ATOMIC_DATA::DEF_ATOMIC_FEATURES();
    EXPECT_TRUE(strip_labels(ATOM) == strip_labels(once));
}

TEST(Electronegativity, FillsSlots1To108Only) {
    // A marker that is no real result here. After the fill, 0 in slots 104 and 108 shows that they
    // were written, while 9 in slots 109 and 201 shows that they were left alone, deuterium
    // included.
    for (int i = 1; i <= 201; ++i) ATOM(i).ELECTRONEG = 9.0f;
    ATOMIC_DATA::SET_PAULING_ELECTRONEGATIVITY();
    struct Case {
        int slot;
        float value;
    };
    const Case cases[] = {{1, 2.20f},  {2, 0.0f},   {3, 0.98f},  {6, 2.55f},   {9, 3.98f},  {10, 0.0f},
                          {18, 0.0f},  {36, 3.00f}, {54, 2.60f}, {55, 0.79f},  {57, 1.10f}, {71, 1.27f},
                          {86, 2.20f}, {87, 0.70f}, {95, 1.13f}, {96, 1.28f},  {97, 1.30f}, {103, 1.30f},
                          {104, 0.0f}, {108, 0.0f}, {109, 9.0f}, {201, 9.0f}};
    for (const Case& c : cases) EXPECT_EQ(ATOM(c.slot).ELECTRONEG, c.value) << c.slot;
    // Removes the marker, so that later tests do not find it in the shared table.
    for (int i = 1; i <= 201; ++i) ATOM(i).ELECTRONEG = 0.0f;
}

// ---------------------------------------------------------------------------------------
// Shannon table

namespace {

using SHANNON_MODULE::SHANNON;
using SHANNON_MODULE::SHANNON_RECORD;

// The ion-radius listing's selection: rows whose ION begins with the label, upper-cased and
// without trailing blanks.
std::vector<int> select_rows(std::string_view label) {
    // The stored ions are in upper case, so the label is raised to match. This is a test on the
    // beginning only: "C" also selects CA, CO and CU.
    const std::string l = base::to_upper(base::trim_view(label));
    std::vector<int> rows;
    for (int i = 1; i <= SHANNON_MODULE::SHANNON_ROWS; ++i)
        if (base::starts_with(SHANNON(i).ION, l)) rows.push_back(i);
    return rows;
}

// Both ends are included, so range(117, 120) holds four rows.
std::vector<int> range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i) r.push_back(i);
    return r;
}

// The symbol is the text before the sign, "OH" for "OH-1". Each ion needs a sign, because
// charge_of reads the character after it.
std::string symbol_of(const SHANNON_RECORD& r) { return r.ION.substr(0, r.ION.find_first_of("+-")); }
int charge_of(const SHANNON_RECORD& r) {
    const std::size_t p = r.ION.find_first_of("+-");
    // One digit is read as the charge, so "AC+3" gives 3 and "O-2 " gives -2.
    const int q = r.ION[p + 1] - '0';
    return r.ION[p] == '-' ? -q : q;
}

// Coordination rank: the numeral's value, a qualified form right after the plain one.
int cn_rank(const SHANNON_RECORD& r) {
    static const std::map<std::string, int> value = {{"I", 1}, {"II", 2},  {"III", 3}, {"IV", 4},  {"V", 5},
                                                     {"VI", 6}, {"VII", 7}, {"VIII", 8}, {"IX", 9}, {"X", 10},
                                                     {"XI", 11}, {"XII", 12}, {"XIV", 14}};
    // Doubling leaves a free place after each number: IV ranks 8, IVsq and IVpy 9, V 10. The cut
    // is at the first lower-case s or p. A numeral missing from the map makes at() throw, so a
    // misspelt cell fails the test instead of getting a rank.
    const std::string cn = base::trim(r.CN);
    const std::size_t q = cn.find_first_of("sp");
    const std::string numeral = cn.substr(0, q);
    return value.at(numeral) * 2 + (q == std::string::npos ? 0 : 1);
}

class ShannonTable : public ::testing::Test {
protected:
    // Filled once for all these tests, since the others only read the table; the test that damages
    // it fills it again.
    static void SetUpTestSuite() { SHANNON_MODULE::SET_SHANNON(); }
};

}  // namespace

TEST_F(ShannonTable, TelltaleRowsAsStored) {
    struct Case {
        int row;
        const char *ion, *ec, *cn, *sp;
        float cr, ir;
    };
    // Radii of the published table (Shannon 1976), through its copy in pymatgen:
    //   /usr/bin/python3 -c "import json; d=json.load(open('/usr/lib/python3/dist-packages/
    //     pymatgen/core/periodic_table.json')); print(d['Ac']['Shannon radii']['3']['VI'])"
    //   -> {'': {'crystal_radius': 1.26, 'ionic_radius': 1.12}}, and likewise
    //   Ca 2 XII (1.48, 1.34), Eu 2 VIII (1.39, 1.25), H 1 II (-0.04, -0.18),
    //   In 3 VI (0.94, 0.8), Rh 3 VI (0.805, 0.665), Ru 7 IV (0.52, 0.38).
    const Case cases[] = {
        {1, "AC+3", "6p6 ", "VI   ", "  ", 1.26f, 1.12f},
        {13, "AL+3", "2p6 ", "VI   ", "  ", 0.675f, 0.535f},
        {29, "B+3 ", "1s2 ", "III  ", "  ", 0.15f, 0.01f},
        {49, "BR-1", "4p6 ", "VI   ", "  ", 1.82f, 1.96f},
        {51, "BR+5", "4s2 ", "IIIpy", "  ", 0.45f, 0.31f},
        {54, "C+4 ", "1s2 ", "III  ", "  ", 0.06f, -0.08f},
        {62, "CA+2", "3p6 ", "XII  ", "  ", 1.48f, 1.34f},
        {89, "CO+2", "3d7 ", "IV   ", "HS", 0.72f, 0.58f},
        {91, "CO+2", "3d7 ", "VI   ", "LS", 0.79f, 0.65f},
        {92, "CO+2", "3d7 ", "VI   ", "HS", 0.885f, 0.745f},
        {117, "CU+2", "3d9 ", "IV   ", "  ", 0.71f, 0.57f},
        {118, "CU+2", "3d9 ", "IVsq ", "  ", 0.71f, 0.57f},
        {121, "CU+3", "3d8 ", "VI   ", "LS", 0.68f, 0.54f},
        {122, "D+1 ", "1s0 ", "II   ", "  ", 0.04f, -0.1f},
        {136, "EU+2", "4f7 ", "VIII ", "  ", 1.39f, 1.25f},
        {149, "FE+2", "3d6 ", "IVsq ", "HS", 0.78f, 0.64f},
        {171, "H+1 ", "1s0 ", "I    ", "  ", -0.24f, -0.38f},
        {172, "H+1 ", "1s0 ", "II   ", "  ", -0.04f, -0.18f},
        {193, "IN+3", "4d10", "VI   ", "  ", 0.94f, 0.8f},
        {219, "MG+2", "2p6 ", "VI   ", "  ", 0.86f, 0.72f},
        {246, "N+5 ", "1s2 ", "III  ", "  ", 0.044f, -0.104f},
        {286, "O-2 ", "2p6 ", "VI   ", "  ", 1.26f, 1.4f},
        {291, "OH-1", "    ", "VI   ", "  ", 1.23f, 1.37f},
        {308, "PB+2", "6s2 ", "IVpy ", "  ", 1.12f, 0.98f},
        {354, "RB+1", "4p6 ", "XIV  ", "  ", 1.97f, 1.83f},
        {360, "RH+3", "4d6 ", "VI   ", "  ", 0.805f, 0.665f},
        {366, "RU+7", "4d1 ", "IV   ", "  ", 0.52f, 0.38f},
        {418, "TE-2", "5p6 ", "VI   ", "  ", 2.07f, 2.21f},
        {495, "ZR+4", "4p6 ", "IX   ", "  ", 1.03f, 0.89f},
    };
    // Some cases are near twins that a shifted or swapped row would mix up: rows 91 and 92 differ
    // in spin and radii, rows 117 and 118 only in IV against IVsq. The texts are compared with
    // their padding, and ionic radii may be negative.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const SHANNON_RECORD& r = SHANNON(c.row);
        EXPECT_EQ(r.ION, c.ion);
        EXPECT_EQ(r.EC, c.ec);
        EXPECT_EQ(r.CN, c.cn);
        EXPECT_EQ(r.SP, c.sp);
        EXPECT_EQ(r.CR, c.cr);
        EXPECT_EQ(r.IR, c.ir);
    }
}

TEST_F(ShannonTable, CountsOfCoordinationsSpinsChargesAndIons) {
    ASSERT_EQ(SHANNON.size(), 495u);
    std::map<std::string, int> cn, sp;
    std::map<int, int> charge;
    std::map<std::string, int> rows_of_ion;
    std::set<std::string> symbols;
    for (int i = 1; i <= 495; ++i) {
        const SHANNON_RECORD& r = SHANNON(i);
        // The widths are asserted before the helpers cut the ion apart.
        ASSERT_EQ(r.ION.size(), 4u);
        ASSERT_EQ(r.EC.size(), 4u);
        ASSERT_EQ(r.CN.size(), 5u);
        ASSERT_EQ(r.SP.size(), 2u);
        // Coordinations are counted without padding, spins and ions with it, which is why the
        // expected spin keys include two blanks.
        ++cn[base::trim(r.CN)];
        ++sp[r.SP];
        ++charge[charge_of(r)];
        ++rows_of_ion[r.ION];
        symbols.insert(symbol_of(r));
    }
    // Ru+7 is four-coordinated in the published table.
    const std::map<std::string, int> cn_expected = {
        {"I", 1},    {"II", 10},   {"III", 9}, {"IIIpy", 3}, {"IV", 63}, {"IVpy", 2}, {"IVsq", 10}, {"V", 25},
        {"VI", 196}, {"VII", 34},  {"VIII", 73}, {"IX", 32},  {"X", 13},  {"XI", 5},   {"XII", 18},  {"XIV", 1}};
    EXPECT_EQ(cn, cn_expected);
    // 467, 18 and 10 add up to the 495 rows, as do the coordination and charge counts. A row that
    // slips from one class to another therefore shows up in two counts.
    EXPECT_EQ(sp, (std::map<std::string, int>{{"  ", 467}, {"HS", 18}, {"LS", 10}}));
    EXPECT_EQ(charge, (std::map<int, int>{{-3, 1}, {-2, 8}, {-1, 11}, {1, 51}, {2, 108}, {3, 128}, {4, 94}, {5, 45},
                                          {6, 28}, {7, 17}, {8, 4}}));
    EXPECT_EQ(rows_of_ion.size(), 206u);
    EXPECT_EQ(symbols.size(), 96u);
    EXPECT_EQ(rows_of_ion["PB+2"], 8);
    EXPECT_EQ(rows_of_ion["RB+1"], 8);
    for (const char* absent : {"HE", "NE", "AR", "KR", "RN", "ES", "FM", "MD"}) EXPECT_FALSE(symbols.count(absent));
    EXPECT_TRUE(symbols.count("D") && symbols.count("OH") && symbols.count("NO"));
}

TEST_F(ShannonTable, RowOrderAndUniqueKeys) {
    auto key = [](const SHANNON_RECORD& r) {
        // A blank spin and LS both give 0, so LS comes before HS: the rows of CO+2 in VI have the
        // keys (CO, 2, 12, 0) and (CO, 2, 12, 1). The charge sorts as a number, which puts BR-1
        // before BR+5.
        const int spin = r.SP == "HS" ? 1 : 0;
        return std::make_tuple(symbol_of(r), charge_of(r), cn_rank(r), spin);
    };
    // Strictly less, so two rows with equal keys fail as well as two in the wrong order.
    for (int i = 2; i <= 495; ++i) EXPECT_LT(key(SHANNON(i - 1)), key(SHANNON(i))) << i;
    // Every ion in one unbroken run, with one configuration.
    std::map<std::string, std::string> ec_of;
    std::set<std::string> finished;
    for (int i = 1; i <= 495; ++i) {
        const SHANNON_RECORD& r = SHANNON(i);
        // An ion counts as finished once the next row has another one; meeting it again later
        // means that its rows are split.
        if (i > 1 && SHANNON(i - 1).ION != r.ION) finished.insert(SHANNON(i - 1).ION);
        EXPECT_FALSE(finished.count(r.ION)) << i;
        // emplace stores the configuration of an ion's first row and leaves it alone afterwards,
        // so the later rows are compared with the first.
        auto [it, fresh] = ec_of.emplace(r.ION, r.EC);
        if (!fresh) {
            EXPECT_EQ(it->second, r.EC) << i;
        }
    }
    // Configurations of the published ground states.
    EXPECT_EQ(ec_of["CE+3"], "4f1 ");
    EXPECT_EQ(ec_of["LA+3"], "5p6 ");
    EXPECT_EQ(ec_of["PB+4"], "5d10");
    EXPECT_EQ(ec_of["CF+3"], "5f9 ");
    EXPECT_EQ(ec_of["PA+4"], "5f1 ");
    EXPECT_EQ(ec_of["RH+5"], "4d4 ");
    EXPECT_EQ(ec_of["H+1 "], "1s0 ");
    EXPECT_EQ(ec_of["OH-1"], "    ");
}

TEST_F(ShannonTable, CrystalRadiusIsIonicRadiusPlusPointFourteen) {
    int regular = 0;
    for (int i = 1; i <= 495; ++i) {
        const SHANNON_RECORD& r = SHANNON(i);
        // The shift changes sign with the charge: O-2 in VI has 1.26 and 1.40, AC+3 in VI has 1.26
        // and 1.12.
        const float shift = charge_of(r) > 0 ? 0.14f : -0.14f;
        // The tolerance absorbs float rounding but still catches an error of 0.001, the last
        // decimal of the radii.
        if (std::fabs(r.CR - r.IR - shift) < 5e-4f) {
            ++regular;
        } else {
            EXPECT_EQ(i, 246) << r.ION << r.CN;  // N+5 III, as published
        }
    }
    // Requires row 246 to stay the exception: its radii 0.044 and -0.104 differ by 0.148, and
    // bringing them into line would make this count 495.
    EXPECT_EQ(regular, 494);
}

TEST_F(ShannonTable, SelectionByTheStartOfTheIon) {
    EXPECT_EQ(select_rows("Cu"), range(114, 121));
    EXPECT_EQ(select_rows("cu+2"), range(117, 120));
    EXPECT_EQ(select_rows("CU+2"), range(117, 120));
    // The stored form has the sign before the digit, so "Cu2+" matches no row while "cu+2" matches
    // four.
    EXPECT_TRUE(select_rows("Cu2+").empty());
    EXPECT_EQ(select_rows("O"), range(283, 297));
    EXPECT_EQ(select_rows("C"), range(54, 121));
    EXPECT_EQ(select_rows("D"), range(122, 129));
    EXPECT_EQ(select_rows("Pb"), range(308, 319));
}

TEST_F(ShannonTable, SecondFillReusesTheStorage) {
    const SHANNON_RECORD* storage = SHANNON.data();
    // The first and the last row are spoiled, so that a fill that stops early or starts late is
    // noticed.
    SHANNON(1).CR = 0.0f;
    SHANNON(495).ION = "XX+9";
    SHANNON_MODULE::SET_SHANNON();
    // The same address means that the rows were overwritten in place and that pointers into the
    // table stay valid after a second fill.
    EXPECT_EQ(SHANNON.data(), storage);
    EXPECT_EQ(SHANNON.size(), 495u);
    EXPECT_EQ(SHANNON(1).CR, 1.26f);
    EXPECT_EQ(SHANNON(495).ION, "ZR+4");
}
