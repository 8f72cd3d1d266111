/*
 * Compares the built-in element tables with reference values: chemical data, anomalous scattering,
 * X-ray form factors and magnetic form factors. The tables are global, count their rows from 1,
 * and exist between a Fill and a Free call; the fixture frees them before each of its tests. The
 * tests first fill a table, then check its order, selected rows and sums, then damage an entry and
 * fill again to see it restored at the same address. The look-ups of chemical data need no prior
 * fill, because they load their table on first use. Anode wavelengths and magnetic labels are
 * tested without the fixture, since they need no filled table.
 */
#include "zanf/ElementData_Tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ElementData_Tables;

// Every table starts empty in each test.
class ElementDataTables : public ::testing::Test {
protected:
    // The tests share one process and therefore the same tables, so what an earlier test left
    // behind must go. Freeing a table that was never filled is allowed, which makes this work for
    // the first test as well.
    void SetUp() override {
        Free_ChemInfo_Table();
        Free_Anomalous_Table();
        Free_XrayForm_Table();
        Free_MagForm_Tables();
    }
};

// Splits at runs of white space. The long lists below are built from adjacent string literals, so
// each piece but the last needs its trailing blank; without it two symbols would fuse into one
// word.
std::vector<std::string> split_words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// ---- CHEM_INFO -------------------------------------------------------------------------------

TEST_F(ElementDataTables, ChemInfoRowsInSlotOrder) {
    Fill_ChemInfo_Table();
    ASSERT_EQ(CHEM_INFO.size(), 108);
    // The first 105 slots follow the atomic number. The three extra entries come last: boron-11,
    // the zero scatterer and deuterium.
    const auto symbols = split_words(
        "H HE LI BE B C N O F NE NA MG AL SI P S CL AR K CA SC TI V CR MN FE CO NI CU ZN GA GE AS SE BR "
        "KR RB SR Y ZR NB MO TC RU RH PD AG CD IN SN SB TE I XE CS BA LA CE PR ND PM SM EU GD TB DY HO ER "
        "TM YB LU HF TA W RE OS IR PT AU HG TL PB BI PO AT RN FR RA AC TH PA U NP PU AM CM BK CF ES FM MD "
        "NO LR KU HA BS ZE D");
    // Checks the reference list itself, so that the loop below cannot index past its end.
    ASSERT_EQ(symbols.size(), 108u);
    for (int i = 1; i <= 108; ++i) {
        // The list counts from 0 and the table from 1, hence the shift. Symbols have a fixed width
        // of two, so H is stored as H and a blank.
        std::string expected = symbols[static_cast<std::size_t>(i - 1)];
        expected.resize(2, ' ');
        EXPECT_EQ(CHEM_INFO(i).SYMBOL, expected) << i;
        EXPECT_EQ(CHEM_INFO(i).NAME.size(), 12u) << i;
        // The slot equals Z only up to 105. The extra rows carry the Z of the element they stand
        // for: 5, 1 and 1.
        if (i <= 105) {
            EXPECT_EQ(CHEM_INFO(i).Z, i);
        }
    }
    EXPECT_EQ(CHEM_INFO(13).NAME, "Aluminum    ");
    EXPECT_EQ(CHEM_INFO(55).NAME, "Cesium      ");
    EXPECT_EQ(CHEM_INFO(16).NAME, "Sulfur      ");
    EXPECT_EQ(CHEM_INFO(104).NAME, std::string(12, ' '));
    EXPECT_EQ(CHEM_INFO(105).NAME, std::string(12, ' '));
    EXPECT_EQ(CHEM_INFO(106).NAME, "Boron-11    ");
    EXPECT_EQ(CHEM_INFO(107).NAME, "Zero-scatter");
    EXPECT_EQ(CHEM_INFO(108).NAME, "Deuterium   ");
    EXPECT_EQ(CHEM_INFO(106).Z, 5);
    EXPECT_EQ(CHEM_INFO(107).Z, 1);
    EXPECT_EQ(CHEM_INFO(108).Z, 1);
    // A set drops repeats, so 108 entries mean that no symbol occurs twice and a search by symbol
    // has one possible answer.
    std::set<std::string> unique;
    for (const auto& r : CHEM_INFO) unique.insert(r.SYMBOL);
    EXPECT_EQ(unique.size(), 108u);
}

// One reference row, in the order of the initialisers below. The two arrays run in parallel:
// radius k belongs to oxidation state k, so iron's {2, 3} and {0.76, 0.64} mean 0.64 for Fe with
// state 3. Entries left out are 0.
struct FullRow {
    int slot;
    float weight, cov, vdw, volume;
    std::array<int, 5> oxid;
    std::array<float, 5> rion;
    float fermi, inc, abs;
};

TEST_F(ElementDataTables, ChemInfoFullRows) {
    const FullRow rows[] = {
        {1, 1.00797f, 0.32f, 1.33f, 14.1f, {-1, 1}, {2.08f, 0}, -0.3739f, 80.26f, 0.3326f},
        {2, 4.0026f, 0.93f, 1.5f, 31.8f, {}, {}, 0.326f, 0, 0.00747f},
        {3, 6.941f, 1.28f, 1.82f, 13.1f, {1}, {0.9f}, -0.19f, 0.92f, 70.5f},
        {6, 12.011f, 0.77f, 1.7f, 5.3f, {2, -4, 4}, {2.6f, 0.15f, 0}, 0.6646f, 0.001f, 0.0035f},
        {5, 10.81f, 0.82f, 1.93f, 4.6f, {3}, {0.2f}, 0.53f, 1.7f, 767},
        {7, 14.0067f, 0.75f, 1.7f, 17.3f, {2, -3, 3, 4, 5}, {0, 1.71f, 0, 0, 0.11f}, 0.936f, 0.5f, 1.9f},
        {26, 55.847f, 1.17f, 2.44f, 7.1f, {2, 3}, {0.76f, 0.64f}, 0.945f, 0.4f, 2.56f},
        {64, 157.25f, 1.61f, 2.89f, 19.9f, {3}, {1.02f}, 0.65f, 0, 49700},
        {70, 173.04f, 0, 3.04f, 24.8f, {2, 3}, {1.13f, 0.94f}, 1.243f, 4, 34.8f},
        {92, 238.029f, 1.42f, 2.68f, 12.5f, {3, 4, 5, 6}, {1.11f, 0.97f, 0, 0}, 0.8417f, 0.005f, 7.57f},
        {104, 261, 0, 0, 0, {4}, {0}, 0, 0, 0},
        {105, 262, 0, 0, 0, {}, {}, 0, 0, 0},
        {106, 10.81f, 0.82f, 1.93f, 4.6f, {3}, {0.2f}, 0.665f, 1.7f, 767},
        {107, 0, 0.82f, 1.93f, 4.6f, {}, {}, 0, 0, 0},
        // Deuterium's own atomic weight, 2.0141.
        {108, 2.0141f, 0.32f, 1.33f, 14.1f, {-1, 1}, {2.08f, 0}, 0.6671f, 0, 0},
    };
    Fill_ChemInfo_Table();
    // Exact comparison is right here: both sides come from decimal constants rounded to float,
    // with no arithmetic in between.
    for (const FullRow& e : rows) {
        const ChemInfo_Record& r = CHEM_INFO(e.slot);
        EXPECT_EQ(r.ATOMIC_WEIGHT, e.weight) << e.slot;
        EXPECT_EQ(r.COV_RADIUS, e.cov) << e.slot;
        EXPECT_EQ(r.VDW_RADIUS, e.vdw) << e.slot;
        EXPECT_EQ(r.ATOMIC_VOLUME, e.volume) << e.slot;
        EXPECT_EQ(r.OXID, e.oxid) << e.slot;
        EXPECT_EQ(r.RION, e.rion) << e.slot;
        EXPECT_EQ(r.FERMI_LENGTH, e.fermi) << e.slot;
        EXPECT_EQ(r.INC_CROSS_SECTION, e.inc) << e.slot;
        EXPECT_EQ(r.ABS_CROSS_SECTION, e.abs) << e.slot;
    }
}

// Each column holds 0 exactly in the listed rows.
TEST_F(ElementDataTables, ChemInfoZeroEntriesExactly) {
    // The pointer to member lets one loop test different columns of the record.
    struct Column {
        const char* name;
        float ChemInfo_Record::*field;
        const char* zeros;
    };
    // The lists name the rows where a value of 0 is expected. A new or corrected value in the
    // table has to be reflected here.
    const Column columns[] = {
        {"weight", &ChemInfo_Record::ATOMIC_WEIGHT, "ZE"},
        {"cov", &ChemInfo_Record::COV_RADIUS, "YB AT RN FR RA AC PA NP PU AM CM BK CF ES FM MD NO LR KU HA"},
        {"vdw", &ChemInfo_Record::VDW_RADIUS, "ES FM MD NO LR KU HA"},
        {"volume", &ChemInfo_Record::ATOMIC_VOLUME, "TC PM AT RN FR AC PU CM BK CF ES FM MD NO LR KU HA"},
        {"fermi", &ChemInfo_Record::FERMI_LENGTH, "PO AT RN FR AC BK CF ES FM MD NO LR KU HA ZE"},
        {"inc", &ChemInfo_Record::INC_CROSS_SECTION,
         "HE O SB XE CE GD IR PO AT RN FR RA AC TH PU CM BK CF ES FM MD NO LR KU HA ZE D"},
        {"abs", &ChemInfo_Record::ABS_CROSS_SECTION, "PO AT RN FR AC BK CF ES FM MD NO LR KU HA ZE D"},
    };
    Fill_ChemInfo_Table();
    for (const Column& c : columns) {
        std::set<std::string> zero;
        for (auto w : split_words(c.zeros)) zero.insert(w);
        for (const auto& r : CHEM_INFO) {
            const std::string sym = r.SYMBOL.substr(0, r.SYMBOL.find_last_not_of(' ') + 1);
            // Works both ways, because two truth values are compared: a listed symbol must have 0,
            // and an unlisted one must not. A value lost by accident fails just like one added.
            EXPECT_EQ(r.*(c.field) == 0.0f, zero.count(sym) == 1) << c.name << " " << sym;
        }
    }
    // Two separate groups: elements without any oxidation state, and elements that have states but
    // no ionic radius. KU, for example, has state 4 with radius 0 and so belongs to the second.
    std::set<std::string> no_state, zero_radii;
    for (auto w : split_words("HE NE AR KR XE RN ES FM MD NO LR HA ZE")) no_state.insert(w);
    for (auto w : split_words("TC RE PO AT CM BK CF KU")) zero_radii.insert(w);
    int negative = 0;
    for (const auto& r : CHEM_INFO) {
        const std::string sym = r.SYMBOL.substr(0, r.SYMBOL.find_last_not_of(' ') + 1);
        // States fill their slots from the front, so a 0 in the first slot means that there are
        // none.
        const bool has_state = r.OXID[0] != 0;
        EXPECT_EQ(!has_state, no_state.count(sym) == 1) << sym;
        bool any_radius = false;
        for (float x : r.RION) any_radius = any_radius || x != 0.0f;
        // Radii are judged only where a state exists, since a radius without its state has no
        // meaning.
        if (has_state) {
            EXPECT_EQ(!any_radius, zero_radii.count(sym) == 1) << sym;
        }
        if (r.FERMI_LENGTH < 0.0f) ++negative;
    }
    EXPECT_EQ(negative, 5);
    EXPECT_EQ(CHEM_INFO(23).FERMI_LENGTH, -0.0382f);
}

TEST_F(ElementDataTables, ChemInfoFillAndFreeStates) {
    EXPECT_FALSE(CHEM_INFO.allocated());
    Free_ChemInfo_Table();  // nothing to free
    EXPECT_FALSE(CHEM_INFO.allocated());
    Fill_ChemInfo_Table();
    // Remembers the address, to show later that a second fill reuses the storage and that pointers
    // into the table keep pointing at valid rows.
    const ChemInfo_Record* storage = CHEM_INFO.data();
    // A copy by value; a reference would change together with the table and prove nothing.
    const std::vector<ChemInfo_Record> first(CHEM_INFO.begin(), CHEM_INFO.end());
    CHEM_INFO(26).COV_RADIUS = 9.0f;
    CHEM_INFO(26).SYMBOL = "XX";
    Fill_ChemInfo_Table();
    EXPECT_EQ(CHEM_INFO.data(), storage);  // rewritten in place
    EXPECT_EQ(std::vector<ChemInfo_Record>(CHEM_INFO.begin(), CHEM_INFO.end()), first);
    Free_ChemInfo_Table();
    EXPECT_FALSE(CHEM_INFO.allocated());
    // After a free the table has to be built from nothing again, with the same content as the
    // first time.
    Fill_ChemInfo_Table();
    EXPECT_EQ(std::vector<ChemInfo_Record>(CHEM_INFO.begin(), CHEM_INFO.end()), first);
}

// ---- Look-ups ------------------------------------------------------------------------------

TEST_F(ElementDataTables, LookupsBySymbol) {
    // The look-ups share one signature, so a function pointer lets a single table drive them.
    struct Case {
        void (*fn)(std::string_view, float&);
        const char* symbol;
        float expected;
    };
    // The look-ups treat labels differently. The covalent radius accepts C1 or C' as carbon, while
    // the atomic weight takes the text as it stands and finds nothing for C1. An unknown element
    // gets a radius of 1.4 but 0 elsewhere. Yb is known and its stored 0 is returned, not the 1.4.
    const Case cases[] = {
        {Lookup_Covalent_Radius, "fe", 1.17f},  {Lookup_Covalent_Radius, "C1", 0.77f},
        {Lookup_Covalent_Radius, "Xx", 1.4f},   {Lookup_Covalent_Radius, "Yb", 0.0f},
        {Lookup_Covalent_Radius, "C'", 0.77f},  {Lookup_Atomic_Weight, "C1", 0.0f},
        {Lookup_Atomic_Weight, "c ", 12.011f},  {Lookup_Atomic_Weight, "c", 12.011f},
        {Lookup_Atomic_Volume, "Fe", 7.1f},     {Lookup_Fermi_Length, "D", 0.6671f},
        {Lookup_Fermi_Length, "H", -0.3739f},   {Lookup_Fermi_Length, "ZE", 0.0f},
        {Lookup_Fermi_Length, "Xx", 0.0f},      {Lookup_Incoherent_Cross_Section, "h1", 80.26f},
        {Lookup_Absorption_Cross_Section, "Gd3+", 49700.0f},
    };
    for (const Case& c : cases) {
        // Several cases expect 0, so the start value must be something else to show that the
        // function wrote its result.
        float value = -99.0f;
        c.fn(c.symbol, value);
        EXPECT_EQ(value, c.expected) << c.symbol;
    }
    struct Ionic {
        const char* symbol;
        int state;
        float expected;
    };
    // The state must match one of the element's entries. Fe has 2 and 3, so 4 gives 0. N has a
    // state 2 whose stored radius is 0, so a 0 does not tell whether the state was missing.
    const Ionic ionic[] = {{"Fe", 3, 0.64f}, {"Fe", 4, 0.0f}, {"O", -2, 1.4f}, {"N", 2, 0.0f}, {"N", -3, 1.71f},
                           {"Xx", 1, 0.0f}};
    for (const Ionic& c : ionic) {
        float value = -99.0f;
        Lookup_Ionic_Radius(c.symbol, c.state, value);
        EXPECT_EQ(value, c.expected) << c.symbol << c.state;
    }
}

TEST_F(ElementDataTables, FirstLookupAllocatesAndKeepsTheTable) {
    float r = 0.0f;
    Lookup_Covalent_Radius("Fe", r);
    // The look-up leaves the table in place, so later ones find it ready. After a free, the next
    // look-up loads it again.
    EXPECT_TRUE(CHEM_INFO.allocated());
    EXPECT_EQ(r, 1.17f);
    Free_ChemInfo_Table();
    Lookup_Atomic_Weight("Fe", r);
    EXPECT_TRUE(CHEM_INFO.allocated());
    EXPECT_EQ(r, 55.847f);
}

TEST_F(ElementDataTables, LabelToElementSymbol) {
    struct Case {
        const char* label;
        const char* symbol;
        int z;  // -1: number left as it was
    };
    // A second character that is a digit, a sign or a dot ends the symbol, so C1' is C. Other
    // characters are kept, so O'1 gives O' and Ow1 gives Ow. These match no element, and the
    // number is then left alone. The case is normalised, so FE12 becomes Fe.
    const Case cases[] = {{"FE12", "Fe", 26}, {"D3", "D ", 1},  {"Ow1", "Ow", -1}, {"o1w", "O ", 8},
                          {"C1'", "C ", 6},   {"O'1", "O'", -1}, {"", "  ", -1},    {"c", "C ", 6},
                          {"Cu+2", "Cu", 29}, {"N.1", "N ", 7}};
    for (const Case& c : cases) {
        std::string symbol;
        // Reset for each case, since a label without an element must leave this value unchanged.
        int z = -1;
        Label_To_Element_Symbol(c.label, symbol, z);
        EXPECT_EQ(symbol, c.symbol) << c.label;
        EXPECT_EQ(z, c.z) << c.label;
    }
    // Without the number the table is not touched; the symbol keeps its length.
    Free_ChemInfo_Table();
    // Four characters long on purpose: the result is padded to the caller's length, whereas an
    // empty string comes back two characters long.
    std::string symbol(4, 'x');
    Label_To_Element_Symbol("FE12", symbol);
    EXPECT_EQ(symbol, "Fe  ");
    EXPECT_FALSE(CHEM_INFO.allocated());
}

// ---- Anomalous scattering ----------------------------------------------------------------

TEST_F(ElementDataTables, AnomalousTable) {
    Fill_Anomalous_Table();
    // Ninety-seven elements and the zero scatterer. Symbols are in lower case here, unlike in the
    // chemical table, so a search has to convert its key.
    ASSERT_EQ(ANOMALOUS_SCFAC.size(), 98);
    EXPECT_EQ(ANOMALOUS_SCFAC(1).SYMBOL, "h ");
    EXPECT_EQ(ANOMALOUS_SCFAC(6).SYMBOL, "c ");
    EXPECT_EQ(ANOMALOUS_SCFAC(26).SYMBOL, "fe");
    EXPECT_EQ(ANOMALOUS_SCFAC(97).SYMBOL, "bk");
    EXPECT_EQ(ANOMALOUS_SCFAC(98).SYMBOL, "ze");
    // The arrays count from 0, the anode columns from 1: index 2 is column 3, copper, and index 3
    // is column 4.
    const auto& fe = ANOMALOUS_SCFAC(26);
    EXPECT_EQ(fe.FP[2], -1.179f);
    EXPECT_EQ(fe.FPP[2], 3.204f);
    EXPECT_EQ(fe.FP[3], 0.301f);
    EXPECT_EQ(fe.FPP[3], 0.845f);
    const std::array<float, 5> u_fp = {-10.930f, -7.126f, -5.359f, -10.673f, -6.735f};
    EXPECT_EQ(ANOMALOUS_SCFAC(92).FP, u_fp);
    // Hydrogen, helium and the zero scatterer have no corrections in the table, so both arrays
    // must be entirely 0.
    const std::array<float, 5> zero{};
    for (int i : {1, 2, 98}) {
        EXPECT_EQ(ANOMALOUS_SCFAC(i).FP, zero) << i;
        EXPECT_EQ(ANOMALOUS_SCFAC(i).FPP, zero) << i;
    }
    for (int i = 3; i <= 97; ++i) EXPECT_GT(ANOMALOUS_SCFAC(i).FPP[0], 0.0f) << i;  // Cr: largest f

    const Anomalous_Record* storage = ANOMALOUS_SCFAC.data();
    // Damages one value, so that the second fill has something to repair.
    ANOMALOUS_SCFAC(26).FP[2] = 0.0f;
    Fill_Anomalous_Table();
    EXPECT_EQ(ANOMALOUS_SCFAC.data(), storage);
    EXPECT_EQ(ANOMALOUS_SCFAC(26).FP[2], -1.179f);
    Free_Anomalous_Table();
    EXPECT_FALSE(ANOMALOUS_SCFAC.allocated());
    Free_Anomalous_Table();
    EXPECT_FALSE(ANOMALOUS_SCFAC.allocated());
}

TEST(ElementDataAnodes, WavelengthsAndColumns) {
    ASSERT_EQ(ANODE_WAVELENGTHS.size(), 7u);
    EXPECT_EQ(ANODE_WAVELENGTHS[0].ANODE, "CR");
    EXPECT_EQ(ANODE_WAVELENGTHS[2].ANODE, "CU");
    EXPECT_EQ(ANODE_WAVELENGTHS[2].KALPHA1, 1.54059f);
    EXPECT_EQ(ANODE_WAVELENGTHS[6].ANODE, "NI");
    EXPECT_EQ(ANODE_WAVELENGTHS[6].KBETA, 1.50017f);
    // The wavelength need not match exactly: 1.5418 is taken as copper although its K-alpha1 is
    // 1.54059. Values as far out as 0.1 and 3.0 still get a column, the last and the first. The
    // result counts from 1, so subtract 1 to index FP and FPP.
    EXPECT_EQ(Anomalous_Column(1.5418f), 3);
    EXPECT_EQ(Anomalous_Column(0.71073f), 4);
    EXPECT_EQ(Anomalous_Column(0.1f), 5);
    EXPECT_EQ(Anomalous_Column(3.0f), 1);
}

// ---- X-ray form factors ------------------------------------------------------------------

float f0(const XrayForm_Record& r, float s) {
    // f(s) = C + sum of A[i] exp(-B[i] s2). At s = 0 the exponentials are 1, so the value is
    // simply C plus the four A.
    float f = r.C;
    for (std::size_t i = 0; i < 4; ++i) f += r.A[i] * std::exp(-r.B[i] * s * s);
    return f;
}

// Compares the full stored label, so case and padding count: carbon must be asked for as c with
// three blanks. The pointer leads into the table and is valid until the table is freed; a null
// pointer means no such label.
const XrayForm_Record* find_xray(std::string_view label) {
    for (const auto& r : XRAY_FORM)
        if (r.SYMBOL == label) return &r;
    return nullptr;
}

TEST_F(ElementDataTables, XrayFormTable) {
    Fill_XrayForm_Table();
    ASSERT_EQ(XRAY_FORM.size(), 214);
    const auto labels = split_words(
        "h h-1 he li li+1 be be+2 b c cv n o o-1 f f-1 ne na na+1 mg mg+2 al al+3 si siv si+4 p s cl cl-1 "
        "ar k k+1 ca ca+2 sc sc+3 ti ti+2 ti+3 ti+4 v v+2 v+3 v+5 cr cr+2 cr+3 mn mn+2 mn+3 mn+4 fe fe+2 "
        "fe+3 co co+2 co+3 ni ni+2 ni+3 cu cu+1 cu+2 zn zn+2 ga ga+3 ge ge+4 as se br br-1 kr rb rb+1 sr "
        "sr+2 y y+3 zr zr+4 nb nb+3 nb+5 mo mo+3 mo+5 mo+6 tc ru ru+3 ru+4 rh rh+3 rh+4 pd pd+2 pd+4 ag "
        "ag+1 ag+2 cd cd+2 in in+3 sn sn+2 sn+4 sb sb+3 sb+5 te i i-1 xe cs cs+1 ba ba+2 la la+3 ce ce+3 "
        "ce+4 pr pr+3 pr+4 nd nd+3 pm pm+3 sm sm+3 eu eu+2 eu+3 gd gd+3 tb tb+3 dy dy+3 ho ho+3 er er+3 tm "
        "tm+3 yb yb+2 yb+3 lu lu+3 hf hf+4 ta ta+5 w w+6 re os os+4 ir ir+3 ir+4 pt pt+2 pt+4 au au+1 "
        "au+3 hg hg+1 hg+2 tl tl+1 tl+3 pb pb+2 pb+4 bi bi+3 bi+5 po at rn fr ra ra+2 ac ac+3 th th+4 pa u "
        "u+3 u+4 u+6 np np+3 np+4 np+6 pu pu+3 pu+4 pu+6 am cm bk cf o-2 ze d");
    ASSERT_EQ(labels.size(), 214u);
    for (int i = 1; i <= 214; ++i) {
        std::string expected = labels[static_cast<std::size_t>(i - 1)];
        // Labels are four characters wide, enough for a two-letter symbol, a sign and one digit.
        expected.resize(4, ' ');
        EXPECT_EQ(XRAY_FORM(i).SYMBOL, expected) << i;
    }
    // Electron count at s = 0: Z minus the charge.
    for (const auto& r : XRAY_FORM) {
        // The zero scatterer carries Z = 1 but has no electrons, so the rule does not hold for it.
        if (r.SYMBOL == "ze  ") continue;
        int charge = 0;
        const auto sign = r.SYMBOL.find_first_of("+-");
        // The digit after the sign is the charge: fe+3 gives 26 - 3 = 23 electrons and o-2 gives 8
        // + 2 = 10. Labels without a sign, including cv and siv, count as neutral.
        if (sign != std::string::npos) charge = (r.SYMBOL[sign] == '+' ? 1 : -1) * (r.SYMBOL[sign + 1] - '0');
        EXPECT_NEAR(f0(r, 0.0f), static_cast<float>(r.Z - charge), 0.06f) << r.SYMBOL;
    }
    EXPECT_NEAR(f0(*find_xray("fe+3"), 0.0f), 23.0006f, 1e-4f);
    EXPECT_NEAR(f0(*find_xray("o-2 "), 0.0f), 9.989f, 1e-4f);
    EXPECT_NEAR(f0(*find_xray("c   "), 0.0f), 5.9992f, 1e-4f);
    EXPECT_NEAR(f0(*find_xray("c   "), 0.5f), 1.68576f, 1e-5f);
    // The sign comes before the digit in these labels, so the usual chemical notation finds
    // nothing, and neither does a charge without its digit.
    EXPECT_EQ(find_xray("fe3+"), nullptr);
    EXPECT_EQ(find_xray("fe+ "), nullptr);

    // Deuterium scatters X-rays like hydrogen, so the last row must repeat the first in everything
    // but the label.
    const XrayForm_Record& h = XRAY_FORM(1);
    const XrayForm_Record& d = XRAY_FORM(214);
    EXPECT_EQ(find_xray("d   "), &d);
    EXPECT_EQ(d.Z, 1);
    EXPECT_EQ(d.A, h.A);
    EXPECT_EQ(d.B, h.B);
    EXPECT_EQ(d.C, h.C);
    EXPECT_EQ(h.B[3], 57.7997f);
    EXPECT_EQ(XRAY_FORM(2).B[2], 186.576f);
    EXPECT_EQ(XRAY_FORM(10).Z, 6);
    EXPECT_EQ(XRAY_FORM(24).Z, 14);
    EXPECT_EQ(XRAY_FORM(211).A[0], 36.9185f);
    const XrayForm_Record& ze = XRAY_FORM(213);
    EXPECT_EQ(ze.Z, 1);
    EXPECT_EQ(f0(ze, 0.0f), 0.0f);
    // Tested away from s = 0 as well: coefficients that merely cancel at the origin would show up
    // here.
    EXPECT_EQ(f0(ze, 1.3f), 0.0f);

    const XrayForm_Record* storage = XRAY_FORM.data();
    const std::vector<XrayForm_Record> first(XRAY_FORM.begin(), XRAY_FORM.end());
    // Any damaged coefficient must be restored by the next fill, without moving the storage.
    XRAY_FORM(54).C = 0.0f;
    Fill_XrayForm_Table();
    EXPECT_EQ(XRAY_FORM.data(), storage);
    EXPECT_EQ(std::vector<XrayForm_Record>(XRAY_FORM.begin(), XRAY_FORM.end()), first);
    Free_XrayForm_Table();
    EXPECT_FALSE(XRAY_FORM.allocated());
    Fill_XrayForm_Table();
    EXPECT_EQ(std::vector<XrayForm_Record>(XRAY_FORM.begin(), XRAY_FORM.end()), first);
}

// ---- Magnetic form factors ---------------------------------------------------------------

int first_row(const Table<MagForm_Record>& t, std::string_view label) {
    // Returns the lowest matching row, counted from 1, or 0 when there is none. The order matters,
    // since a label can occur twice.
    for (int i = 1; i <= t.size(); ++i)
        if (t(i).SYMBOL == label) return i;
    return 0;
}

TEST_F(ElementDataTables, MagneticFormTables) {
    Fill_MagForm_Tables();
    ASSERT_EQ(MAG_FORM_J0.size(), 119);
    ASSERT_EQ(MAG_FORM_J2.size(), 97);
    ASSERT_EQ(MAG_FORM_J4.size(), 97);
    ASSERT_EQ(MAG_FORM_J6.size(), 39);
    EXPECT_EQ(MAG_FORM_J0(1).SYMBOL, "MSC0");
    EXPECT_EQ(MAG_FORM_J0(8).SYMBOL, "MV0 ");
    EXPECT_EQ(MAG_FORM_J0(119).SYMBOL, "JO1 ");
    EXPECT_EQ(MAG_FORM_J0(111).SYMBOL, "JHO2");
    EXPECT_EQ(MAG_FORM_J0(112).SYMBOL, "JHO2");
    // JHO2 fills two rows with equal coefficients, so it makes no difference which one a search
    // meets.
    EXPECT_EQ(MAG_FORM_J0(111).COEFF, MAG_FORM_J0(112).COEFF);
    // JO1 is a second name for the set stored as MO1 in row 98.
    EXPECT_EQ(MAG_FORM_J0(119).COEFF, MAG_FORM_J0(98).COEFF);
    EXPECT_EQ(MAG_FORM_J0(100).COEFF, MAG_FORM_J0(99).COEFF);
    EXPECT_EQ(first_row(MAG_FORM_J0, "JHO2"), 111);
    EXPECT_EQ(first_row(MAG_FORM_J0, "MO1 "), 98);
    EXPECT_EQ(first_row(MAG_FORM_J0, "JO1 "), 119);
    EXPECT_EQ(first_row(MAG_FORM_J0, "MXX1"), 99);
    // A well-formed label need not have a row; the answer is then 0, which is never a valid row
    // number.
    EXPECT_EQ(first_row(MAG_FORM_J0, "JSM3"), 0);
    EXPECT_EQ(MAG_FORM_J2(97).SYMBOL, "PR3 ");
    EXPECT_EQ(MAG_FORM_J4(97).SYMBOL, "PR3 ");
    // The labels of the higher orders have no leading M or J, so a label from the first table must
    // lose that letter before it is searched for here.
    EXPECT_EQ(MAG_FORM_J2(27).SYMBOL, "FE3 ");
    EXPECT_EQ(MAG_FORM_J6(1).SYMBOL, "CE2 ");
    EXPECT_EQ(MAG_FORM_J6(39).SYMBOL, "PR3 ");

    // Seven numbers per row: three pairs of amplitude and exponent, then the constant.
    const std::array<float, 7> mcr2 = {1.2024f, -0.0055f, 0.4158f, 20.5475f, 0.6032f, 6.956f, -1.2218f};
    EXPECT_EQ(MAG_FORM_J0(15).COEFF, mcr2);
    const std::array<float, 7> mo1 = {0.115285f, 85.1973f, 0.556229f, 25.2522f, 0.332476f, 6.36207f, -0.00460676f};
    EXPECT_EQ(MAG_FORM_J0(98).COEFF, mo1);
    const std::array<float, 7> mn5_j4 = {0.19236f, 0.32487f, 1.67062f, 6.65663f, -1.82036f, 6.19424f, -0.04334f};
    EXPECT_EQ(MAG_FORM_J4(23).COEFF, mn5_j4);
    const std::array<float, 7> pr3_j6 = {-0.0224f, 7.9931f, -0.1202f, 3.9406f, 0.1299f, 0.8938f, 0.0051f};
    EXPECT_EQ(MAG_FORM_J6(39).COEFF, pr3_j6);
    const std::array<float, 7> fe3_j4 = {-0.5507f, 11.493f, 0.2153f, 4.906f, 0.3468f, 1.523f, 0.0095f};
    EXPECT_EQ(MAG_FORM_J4(27).COEFF, fe3_j4);

    // <j0>(0) = a1 + a2 + a3 + c is 1 within 0.003, except the zero rows and JND2.
    for (int i = 1; i <= 119; ++i) {
        const auto& c = MAG_FORM_J0(i).COEFF;
        // At s = 0 each exponential is 1, so just the amplitudes, at the even positions, and the
        // constant remain.
        const float sum = c[0] + c[2] + c[4] + c[6];
        if (i == 99 || i == 100)
            EXPECT_EQ(sum, 0.0f);
        else if (MAG_FORM_J0(i).SYMBOL == "JND2")
            EXPECT_NEAR(sum, 1.0138f, 1e-4f);
        else
            EXPECT_NEAR(sum, 1.0f, 0.003f) << MAG_FORM_J0(i).SYMBOL;
    }
    // Row 27 worked out more tightly than the loop does: the published rounding leaves 0.9997 and
    // not exactly 1.
    const auto& fe3 = MAG_FORM_J0(27).COEFF;
    EXPECT_NEAR(fe3[0] + fe3[2] + fe3[4] + fe3[6], 0.9997f, 1e-5f);

    // Sets whose leading sign is in doubt are not carried: no look-up finds them.
    EXPECT_EQ(first_row(MAG_FORM_J4, "CO2 "), 0);
    EXPECT_EQ(first_row(MAG_FORM_J6, "ND3 "), 0);
    EXPECT_EQ(first_row(MAG_FORM_J4, "CO3 "), 32);
}

TEST_F(ElementDataTables, MagneticFormFillAndFree) {
    Free_MagForm_Tables();
    EXPECT_FALSE(MAG_FORM_J0.allocated());
    Fill_MagForm_Tables();
    // The address is taken from one table and the content from another, so the one call is seen to
    // refill both in place.
    const MagForm_Record* storage = MAG_FORM_J6.data();
    const std::vector<MagForm_Record> first(MAG_FORM_J0.begin(), MAG_FORM_J0.end());
    MAG_FORM_J0(27).COEFF[0] = 5.0f;
    MAG_FORM_J0(27).SYMBOL = "XXXX";
    Fill_MagForm_Tables();
    EXPECT_EQ(MAG_FORM_J6.data(), storage);
    EXPECT_EQ(std::vector<MagForm_Record>(MAG_FORM_J0.begin(), MAG_FORM_J0.end()), first);
    // A single call must release the four tables together.
    Free_MagForm_Tables();
    EXPECT_FALSE(MAG_FORM_J0.allocated());
    EXPECT_FALSE(MAG_FORM_J2.allocated());
    EXPECT_FALSE(MAG_FORM_J4.allocated());
    EXPECT_FALSE(MAG_FORM_J6.allocated());
    Fill_MagForm_Tables();
    EXPECT_EQ(std::vector<MagForm_Record>(MAG_FORM_J0.begin(), MAG_FORM_J0.end()), first);
}

TEST(ElementDataMagneticLabel, LabelsFromScatteringSymbols) {
    // The label is M or J, the element in capitals and the charge, padded to six characters. A
    // charge counts only when a sign ends the symbol: Fe3 is read as a name and gets the default
    // 2, giving MFE32. Cerium gets J and the default 3. A charge of 12 does not fit one column and
    // prints a star, and an over-long symbol is cut to five characters.
    const std::pair<const char*, const char*> cases[] = {
        {"Fe3+", "MFE3  "}, {"fe2+", "MFE2  "}, {"Fe", "MFE2  "},   {"Cu2+", "MCU2  "}, {"O", "MO2   "},
        {"Fe3", "MFE32 "},  {"Fe+3", "MF  33"}, {"Ce3+", "JCE3  "}, {"Ce", "JCE3  "},   {"Ce4+", "JCE4  "},
        {"Ce4", "JCE3  "},  {"Ho2+", "JHO2  "}, {"Sm3+", "JSM3  "}, {"Ce12+", "JCE*  "},
        // A sign with nothing before it, an empty read, an over-long symbol.
        {"+3", "M 33  "},   {"Ce,+", "JCE3  "}, {"Fe/+", "MFE3  "}, {"abcdef", "MABCDE"},
        {"", "M2    "},
    };
    for (const auto& [symbol, label] : cases) EXPECT_EQ(Magnetic_Form_Label(symbol), label) << symbol;
}

}  // namespace
