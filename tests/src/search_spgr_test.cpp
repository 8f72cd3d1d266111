// The space-group search from the absences and the counts against the current group, on
// reflection lists set in the arrays; and the absence classes against a test of every
// reflection in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "base/Parallel.h"
#include "../base/console_capture.h"
#include "../base/output_lines.h"
#include "base/Fields.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/search_hkl.h"
#include "src/search_spgr.h"
#include "src/search_spgr/internal.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using SpaceGroup_Tools::SpaceGroup_Record;
using test_support::holds;
using test_support::in_order;
namespace SI = SEARCH_SPGR_INTERNAL;
namespace SGT = SpaceGroup_Tables;

struct Refl {
    int h, k, l;
    float f2, sig;
};

std::string line(const std::string& text) { return "  " + text; }

class SearchSpgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        MIRVANTE_INIT();
        MIRVANTE_MODULE::CREATE_LOG_file = false;
        Max_ref = 200;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    }
    void TearDown() override {
        HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
        MIRVANTE_INIT();
    }
    // The list in the arrays, read with a FILE keyword and a cell of three right angles but
    // beta, as the prompt leaves it: no recorded symbol, every lattice searched.
    static void load(const std::vector<Refl>& list, float beta = 90.0f) {
        HKL_MODULE::N_REF = static_cast<int>(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            HKL_MODULE::H(i + 1) = list[i].h;
            HKL_MODULE::K(i + 1) = list[i].k;
            HKL_MODULE::L(i + 1) = list[i].l;
            HKL_MODULE::F2(i + 1) = list[i].f2;
            HKL_MODULE::SIG_F2(i + 1) = list[i].sig;
        }
        KEYWORD_FILE = true;
        UNIT_CELL.PARAM = {10.0f, 11.0f, 12.0f, 90.0f, beta, 90.0f};
        SEARCH_SPGR_ALL_LATTICES = true;
    }
    static std::string run(const std::string& system, const char* output = "out") {
        CRYSTAL_SYSTEM = system;
        test_support::ConsoleCapture console;
        SEARCH_SPGR(output);
        return console.text();
    }
};

// A listed field without its trailing blanks.
std::string base_trim(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

// The listed lines: number, symbol and absences of each.
struct Listed {
    int number;
    std::string symbol;
    int absences;
    bool operator==(const Listed&) const = default;
};
std::vector<Listed> listing(const std::string& out) {
    std::vector<Listed> rows;
    for (const std::string& l : test_support::lines_of(out)) {
        if (l.size() != 85 || l[5] != '.') continue;
        rows.push_back({std::stoi(l.substr(6, 6)), base_trim(l.substr(31, 12)), std::stoi(l.substr(68, 8))});
    }
    return rows;
}

// A monoclinic list: 0k0 with k odd and h0l with l odd weak, everything else strong.
std::vector<Refl> p21c_list() {
    return {{1, 1, 1, 900, 10},  {2, 1, 1, 700, 10},  {1, 2, 1, 650, 10}, {1, 1, 2, 800, 10}, {-1, 1, 2, 600, 10},
            {0, 2, 0, 1200, 12}, {0, 4, 0, 500, 10},  {2, 0, 2, 750, 10}, {1, 0, 2, 400, 10}, {0, 1, 0, 3, 2},
            {0, 3, 0, 1, 2},     {1, 0, 1, 2, 2},     {2, 0, 1, -1, 2},   {0, 0, 1, 0.5f, 2}};
}

}  // namespace

// ---- The absence classes give the verdict of a test of every reflection -----------------

TEST(SearchSpgrClasses, VerdictOfEverySettingIsThatOfTheReflectionByReflectionTest) {
    SGT::Fill_Setting_Table();
    std::mt19937 gen(202);
    std::uniform_int_distribution<int> idx(-13, 13);
    std::uniform_int_distribution<int> pick(0, 99);
    const int n = 3000;
    std::vector<int> h(n), k(n), l(n);
    for (int i = 0; i < n; ++i) {
        int v[3];
        for (int& x : v) x = pick(gen) < 35 ? 0 : idx(gen);
        if (pick(gen) < 10) v[1] = v[0];           // hhl and the like
        if (pick(gen) < 5) v[2] = -v[0] - v[1];    // h k -h-k
        if (pick(gen) < 1) v[pick(gen) % 3] = 70000 + pick(gen);  // beyond the exact range
        h[i] = v[0];
        k[i] = v[1];
        l[i] = v[2];
    }
    // Two lists of kinds: rare rejecting reflections (most groups rejected), none (every group
    // kept, its absences counted).
    for (int reject_percent : {2, 0}) {
        std::vector<SI::Kind> kind(n);
        for (SI::Kind& e : kind) {
            const int p = pick(gen);
            e = p < reject_percent ? SI::Kind::reject : p < 60 ? SI::Kind::weak : SI::Kind::none;
        }
        // Each crystal system, and the orthorhombic one with 13 shears added to the rotations of
        // the build: their invariance conditions (h k l orthogonal to (1 j 0)) are too many for
        // the table of masks, so the classes fall back on testing each rotation.
        std::vector<std::pair<std::array<int, 2>, int>> cases;
        for (const auto& rows : SGT::Setting_Rows_Of_System) cases.push_back({rows, 0});
        cases.push_back({SGT::Setting_Rows_Of_System[2], 13});
        for (const auto& [row_range, shears] : cases) {
            const auto [first, last] = row_range;
            std::vector<SpaceGroup_Record> groups;
            std::vector<SI::Rot3> rotations;
            for (int r = first; r <= last; ++r) {
                groups.emplace_back();
                SpaceGroup_Tools::Set_SpaceGroup(std::string(SGT::Setting_Row(r).Hall_Symbol), groups.back(),
                                                 std::nullopt, std::nullopt, std::nullopt, "y");
                SI::add_rotations(groups.back(), rotations);
            }
            for (int j = 1; j <= shears; ++j) {
                SI::Rot3 s{};
                s[0][0] = s[2][2] = 1;
                s[0][1] = 1;
                s[1][1] = 1 + j;
                rotations.push_back(s);
            }
            // Counted in one pass, and by four threads a stretch of the list each.
            SI::AbsenceClasses classes, shared;
            classes.build(rotations, h, k, l, kind);
            {
                const unsigned threads = base::set_worker_count_for_test(4);
                const std::size_t grain = base::set_piece_grain_for_test(100);
                shared.build(rotations, h, k, l, kind);
                base::set_worker_count_for_test(threads);
                base::set_piece_grain_for_test(grain);
            }
            for (int r = first; r <= last; ++r) {
                const SpaceGroup_Record& g = groups[static_cast<std::size_t>(r - first)];
                bool rejected = false;
                int absences = 0;
                for (int i = 0; i < n && !rejected; ++i) {
                    if (kind[i] == SI::Kind::none || !Hkl_Tools::Is_Absent_Hkl({h[i], k[i], l[i]}, g)) continue;
                    if (kind[i] == SI::Kind::reject) rejected = true;
                    else ++absences;
                }
                for (SI::AbsenceClasses* c : {&classes, &shared}) {
                    const SI::Verdict v = c->judge(g);
                    EXPECT_EQ(v.rejected, rejected) << "row " << r << (c == &shared ? ", threads" : "");
                    if (!rejected) {
                        EXPECT_EQ(v.absences, absences) << "row " << r << (c == &shared ? ", threads" : "");
                    }
                }
            }
        }
    }
}

// ---- The settings rows with the longest Hall symbols ------------------------------------

TEST(SearchSpgrClasses, LongHallSymbolsBuildTheirWholeGroup) {
    // Operators of the two Hall symbols, from gemmi:
    //   /usr/bin/python3 -c "import gemmi; [print(op.rot, op.tran) for op in
    //       gemmi.symops_from_hall('P 32 2c (0 0 -1)')]"   (and 'P 64 2c (0 0 -1)')
    // rotations as [row][column], translations in twelfths.
    using Op = std::pair<SI::Rot3, std::array<int, 3>>;
    const std::vector<Op> p3212 = {
        {{{{-1, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}, {0, 0, 4}}, {{{{-1, 1, 0}, {0, 1, 0}, {0, 0, -1}}}, {0, 0, 8}},
        {{{{0, -1, 0}, {-1, 0, 0}, {0, 0, -1}}}, {0, 0, 4}}, {{{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}}, {0, 0, 8}},
        {{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}},   {{{{1, 0, 0}, {1, -1, 0}, {0, 0, -1}}}, {0, 0, 0}}};
    const std::vector<Op> p6422 = {
        {{{{-1, 0, 0}, {-1, 1, 0}, {0, 0, -1}}}, {0, 0, 8}}, {{{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}}, {0, 0, 0}},
        {{{{-1, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}, {0, 0, 8}},  {{{{-1, 1, 0}, {0, 1, 0}, {0, 0, -1}}}, {0, 0, 0}},
        {{{{0, -1, 0}, {-1, 0, 0}, {0, 0, -1}}}, {0, 0, 4}}, {{{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}}, {0, 0, 4}},
        {{{{0, 1, 0}, {-1, 1, 0}, {0, 0, 1}}}, {0, 0, 4}},   {{{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}}, {0, 0, 4}},
        {{{{1, -1, 0}, {0, -1, 0}, {0, 0, -1}}}, {0, 0, 0}}, {{{{1, -1, 0}, {1, 0, 0}, {0, 0, 1}}}, {0, 0, 8}},
        {{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}},    {{{{1, 0, 0}, {1, -1, 0}, {0, 0, -1}}}, {0, 0, 8}}};
    SGT::Fill_Setting_Table();
    for (const auto& [row, number, expected] : {std::tuple{507, 153, p3212}, std::tuple{540, 181, p6422}}) {
        const std::string hall(SGT::Setting_Row(row).Hall_Symbol);
        ASSERT_EQ(hall.size(), 16u) << hall;
        EXPECT_EQ(SGT::Setting_Row(row).Group_Number, number);
        SpaceGroup_Record g;
        SpaceGroup_Tools::Set_SpaceGroup(hall, g, std::nullopt, std::nullopt, std::nullopt, "y");
        std::vector<Op> ops;
        for (int i = 0; i < g.GENERAL_MULTIPLICITY; ++i) {
            const auto& op = g.SYMOP[static_cast<std::size_t>(i)];
            std::array<int, 3> t{};
            for (int c = 0; c < 3; ++c) t[c] = static_cast<int>(std::lround(op.TRANS_VECTOR[c] * 12.0f) % 12 + 12) % 12;
            ops.push_back({op.ROT_MATRIX, t});
        }
        std::sort(ops.begin(), ops.end());
        EXPECT_EQ(ops, expected) << hall;
        // Cut to its first 15 characters the symbol loses its closing parenthesis.
        SpaceGroup_Record cut;
        SpaceGroup_Tools::Set_SpaceGroup(hall.substr(0, 15), cut, std::nullopt, std::nullopt, std::nullopt, "y");
        EXPECT_TRUE(SpaceGroup_Tools::Err_SpaceGroup || cut.SYMOP != g.SYMOP) << hall;
    }
}

// ---- The search -------------------------------------------------------------------------

TEST_F(SearchSpgrTest, CrystalSystemWordsChooseTheirSettingRows) {
    load(p21c_list());
    const struct {
        const char* word;
        const char* name;
        const char* rows;
    } cases[] = {{"mono", "Monoclinic", "148"},    {"ORTHORHOMBIC", "Orthorhombic", "247"}, {"Tetra", "Tetragonal", " 85"},
                 {"trigonal", "Rhombohedral", " 32"}, {"RHOMB", "Rhombohedral", " 32"},     {"hexagonal", "Hexagonal", " 27"},
                 {"CUB", "Cubic", " 59"}};
    for (const auto& c : cases) {
        const std::string out = run(c.word);
        EXPECT_TRUE(in_order(out, {line("    Crystal system tested       : " + std::string(c.name)),
                                   line("    Number of Space Group tested: " + std::string(c.rows))}))
            << c.word;
    }
    for (const char* word : {"RHOMBOHEDRAL", "?", "ORTHO_X"})
        EXPECT_EQ(run(word), "   \n" + line("    > Unknown crystal system. VORSKAT can not be executed !") + "\n   \n")
            << word;
    for (const char* word : {"TRIC", "triclinic"})
        EXPECT_EQ(run(word), "   \n" + line("    > triclinic case: only P1 and P-1 space groups available !") + "\n   \n");
}

TEST_F(SearchSpgrTest, WithoutAFileOnlyTheRefusal) {
    KEYWORD_FILE = false;
    CRYSTAL_SYSTEM = "MONO";
    test_support::ConsoleCapture console;
    SEARCH_SPGR("out");
    EXPECT_EQ(console.text(), "   \n" + line("  !! FILE keyword mandatory for the search group procedure !!") + "\n   \n");
}

TEST_F(SearchSpgrTest, FourGoodReflectionsAreTooFewAndLeaveTheGroupAlone) {
    // F2 equal to 3 sigma is not good: four good reflections.
    std::vector<Refl> list = {{1, 1, 1, 900, 10}, {2, 1, 1, 700, 10}, {1, 2, 1, 650, 10},
                              {1, 1, 2, 800, 10}, {0, 2, 0, 30, 10},  {0, 1, 0, 3, 2}};
    load(list);
    SpaceGroup_Tools::Set_SpaceGroup("P m m m", SPG);
    SPACE_GROUP_SYMBOL = "P m m m";
    SEARCH_SPGR_GET = true;
    std::string out = run("MONO");
    EXPECT_TRUE(holds(out, line("Too few GOOD reflections! Humm..., re-measure your crystal or another one!")));
    EXPECT_FALSE(holds(out, "Number of good reflections"));
    EXPECT_EQ(SPG.SG_NUMBER, 47);
    EXPECT_EQ(SPACE_GROUP_SYMBOL, "P m m m");
    EXPECT_FALSE(HKL_MODULE::HKL_GOOD(5));
    EXPECT_TRUE(HKL_MODULE::HKL_GOOD(4));
    // The quiet run says nothing; one more good reflection and the search runs.
    EXPECT_EQ(run("MONO", "no_out"), "");
    list[4].f2 = 30.5f;
    load(list);
    out = run("MONO");
    EXPECT_TRUE(holds(out, line(" => Number of good reflections  :      5  (F2/sig >  3.0)")));
}

TEST_F(SearchSpgrTest, MonoclinicListingAndTheMostProbableGroup) {
    load(p21c_list(), 103.45f);
    SEARCH_SPGR_GET = true;
    const std::string out = run("MONO");
    EXPECT_EQ(listing(out), (std::vector<Listed>{{14, "P 1 21/c 1", 5},
                                                 {13, "P 1 2/c 1", 3},
                                                 {7, "P 1 c 1", 3},
                                                 {4, "P 1 21 1", 2},
                                                 {11, "P 1 21/m 1", 2},
                                                 {10, "P 1 2/m 1", 0},
                                                 {6, "P 1 m 1", 0},
                                                 {3, "P 1 2 1", 0}}));
    // Column ends: number in 10, symbol from 30, Hall text from 52, absences ending in 74,
    // the centric mark in 83.
    EXPECT_TRUE(holds(out, line("  1.    14                   P 1 21/c 1            -P 2ybc               5        Y\n")));
    EXPECT_TRUE(holds(out, line("  8.     3                   P 1 2 1               P 2y                  0        N\n")));
    EXPECT_TRUE(in_order(out, {line("     " + std::string(84, '-')),
                               line("     Number(IT)      Hermann-Mauguin Symbol     Hall Symbol       Absences     Centric"),
                               line("    => MOST PROBABLE SPACE GROUP (deduced from extinctions analysis): P 1 21/c 1")}));
    EXPECT_EQ(SPACE_GROUP_SYMBOL, "P 1 21/c 1");
    EXPECT_EQ(SPG.SG_NUMBER, 14);
    // Without GET the group stays as it was.
    SpaceGroup_Tools::Set_SpaceGroup("P 1 2/m 1", SPG);
    SEARCH_SPGR_GET = false;
    run("MONO");
    EXPECT_EQ(SPG.SG_NUMBER, 10);
}

// A long list is marked good a stretch on each thread: the count, the largest intensity and
// the listing are those of one thread.
TEST_F(SearchSpgrTest, GoodReflectionsMarkedOnThreadsAsOnOne) {
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
    Max_ref = 6000;
    HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    std::mt19937 gen(148);
    std::uniform_int_distribution<int> idx(-9, 9), pick(0, 99);
    std::vector<Refl> list;
    for (int i = 0; i < 5000; ++i) {
        const int p = pick(gen);
        const float f = static_cast<float>(pick(gen) * 37 % 1000) + (p < 3 ? 1e6f + static_cast<float>(i) : 0.0f);
        list.push_back({idx(gen), idx(gen), idx(gen), f, 1.0f + static_cast<float>(p % 5)});
    }
    std::string out[2];
    std::vector<bool> good[2];
    for (const unsigned threads : {1u, 4u}) {
        const unsigned before = base::set_worker_count_for_test(threads);
        const std::size_t grain = base::set_piece_grain_for_test(threads > 1 ? 300 : 0);
        load(list);
        out[threads > 1] = run("MONO");
        for (std::size_t i = 1; i <= list.size(); ++i) good[threads > 1].push_back(HKL_MODULE::HKL_GOOD(i));
        base::set_worker_count_for_test(before);
        base::set_piece_grain_for_test(grain);
    }
    EXPECT_NE(out[0].find("Maximum intensity"), std::string::npos);
    EXPECT_EQ(out[1], out[0]);
    EXPECT_EQ(good[1], good[0]);
}

TEST_F(SearchSpgrTest, QuietRunWithGetWritesOnlyTheResult) {
    load(p21c_list());
    SEARCH_SPGR_GET = true;
    EXPECT_EQ(run("MONO", "no_out"),
              line("    => MOST PROBABLE SPACE GROUP (deduced from extinctions analysis): P 1 21/c 1") + "\n   \n");
}

TEST_F(SearchSpgrTest, ThresholdEdgesOfAForbiddenReflection) {
    // The largest F2 is 1200: the weak limit is 36. 0 1 0 at exactly 36 is good but neither
    // counts nor rejects in P 1 21 1; above 36 it rejects every 21 along b; below it counts.
    std::vector<Refl> list = p21c_list();
    for (const auto& [f2, p21_listed, absences] :
         {std::tuple{36.0f, true, 1}, std::tuple{36.5f, false, 0}, std::tuple{35.5f, true, 2}}) {
        list[9].f2 = f2;  // 0 1 0, sigma 2: good
        load(list);
        const std::vector<Listed> rows = listing(run("MONO"));
        const auto p21 =
            std::find_if(rows.begin(), rows.end(), [](const Listed& r) { return r.symbol == "P 1 21 1"; });
        EXPECT_EQ(p21 != rows.end(), p21_listed) << f2;
        if (p21 != rows.end()) {
            EXPECT_EQ(p21->absences, absences) << f2;
        }
    }
}

TEST_F(SearchSpgrTest, MonoclinicAxisFilterFollowsTheCellAngles) {
    load(p21c_list(), 101.3f);
    SEARCH_SPGR_ONLY_MONO = true;
    const std::vector<Listed> b_only = listing(run("MONO"));
    ASSERT_FALSE(b_only.empty());
    for (const Listed& r : b_only) EXPECT_TRUE(r.symbol[2] == '1' && r.symbol.back() == '1') << r.symbol;
    // 91.5 degrees is within the criterion of 2.5: nothing is filtered.
    load(p21c_list(), 91.5f);
    const std::vector<Listed> all = listing(run("MONO"));
    SEARCH_SPGR_ONLY_MONO = false;
    EXPECT_EQ(all, listing(run("MONO")));
}

TEST_F(SearchSpgrTest, LatticeLetterOfTheRecordedSymbolFiltersTheListing) {
    load(p21c_list());
    // Letter P with the options the interpreter derives from it: every setting tested and
    // counted, only primitive groups listed.
    UNIT_CELL.HM_SYMBOL = "P 21/c";
    SEARCH_SPGR_ALL_LATTICES = false;
    SEARCH_SPGR_ONLY_CENTRED = false;
    std::string out = run("MONO");
    std::vector<Listed> rows = listing(out);
    ASSERT_FALSE(rows.empty());
    for (const Listed& r : rows) EXPECT_EQ(r.symbol[0], 'P');
    // Letter C: no primitive group, every centred one whatever its letter; the list obeys
    // the A centring (k + l odd weak).
    std::vector<Refl> a_list = p21c_list();
    for (Refl& r : a_list)
        if ((r.k + r.l) % 2 != 0) r.f2 = 1.0f;
    load(a_list);
    UNIT_CELL.HM_SYMBOL = "C 2/c";
    SEARCH_SPGR_ALL_LATTICES = false;
    SEARCH_SPGR_ONLY_CENTRED = true;
    out = run("MONO");
    rows = listing(out);
    ASSERT_FALSE(rows.empty());
    for (const Listed& r : rows) EXPECT_EQ(r.symbol[0], 'A') << r.symbol;
    EXPECT_TRUE(holds(out, line("    Search restriction          : only centered space groups")));
}

TEST_F(SearchSpgrTest, TetragonalListingWithAndWithoutARecordedSymbol) {
    // 00l with l = 4n: P 41 and its relatives survive.
    const std::vector<Refl> list = {{1, 2, 3, 800, 10}, {1, 1, 1, 900, 10}, {2, 3, 1, 600, 10}, {3, 1, 2, 650, 10},
                                    {1, 0, 2, 500, 10}, {0, 1, 1, 450, 10}, {1, 0, 1, 400, 10}, {0, 1, 2, 420, 10},
                                    {1, 0, 0, 300, 10}, {1, 1, 0, 350, 10}, {2, 1, 0, 330, 10}, {1, 1, 2, 380, 10},
                                    {0, 0, 4, 700, 10}, {0, 0, 1, 2, 2},    {0, 0, 2, 1, 2},    {0, 0, 3, 1.5f, 2}};
    load(list);
    SpaceGroup_Tools::Set_SpaceGroup("P 1 21/c 1", SPG);
    SEARCH_SPGR_GET = false;
    // As typed at the prompt: no symbol recorded, no point-group filter.
    const std::vector<Listed> all = listing(run("TETRA"));
    auto has = [](const std::vector<Listed>& rows, int number) {
        return std::any_of(rows.begin(), rows.end(), [number](const Listed& r) { return r.number == number; });
    };
    EXPECT_TRUE(has(all, 76));   // P 41
    EXPECT_TRUE(has(all, 91));   // P 41 2 2
    EXPECT_TRUE(has(all, 123));  // P 4/m m m
    EXPECT_EQ(SPG.SG_NUMBER, 14);
    // A recorded Laue class keeps its own groups, acentric ones included.
    UNIT_CELL.HM_SYMBOL = "P 4/m";
    const std::vector<Listed> laue = listing(run("TETRA"));
    EXPECT_TRUE(has(laue, 76));
    EXPECT_TRUE(has(laue, 81));   // P -4
    EXPECT_TRUE(has(laue, 83));   // P 4/m
    EXPECT_FALSE(has(laue, 91));
    EXPECT_FALSE(has(laue, 123));
    EXPECT_EQ(SPG.SG_NUMBER, 14);
    // The KESTRANE format switches the filter off.
    HKL_TYPE_KS = true;
    EXPECT_EQ(listing(run("TETRA")), all);
}

TEST_F(SearchSpgrTest, NoListedGroupWithGetLeavesNoGroup) {
    load(p21c_list());
    SEARCH_SPGR_GET = true;
    SEARCH_SPGR_ONLY_CENTRIC = SEARCH_SPGR_ONLY_ACENTRIC = true;
    const std::string out = run("MONO");
    EXPECT_TRUE(in_order(out, {line("    Search restriction          : only centric space groups"),
                               line(" => LIST OF POSSIBLE SPACE GROUPS, a total of   8 groups are possible"),
                               line("   => NO SPACE GROUP FOUND !!")}));
    EXPECT_TRUE(listing(out).empty());
    EXPECT_EQ(SPACE_GROUP_SYMBOL, "?");
    EXPECT_EQ(SPG.SG_NUMBER, 0);
}

// ---- The counts against the current group ------------------------------------------------

TEST_F(SearchSpgrTest, CountsAgainstTheCurrentGroup) {
    // 0 1 0 and 0 3 0 (0k0, k odd) and 1 0 1 and 2 0 1 ... (h0l, l odd) are absent in P 1 21/c 1;
    // F2 exactly 2 sigma counts in the first line only, 3 sigma in both.
    std::vector<Refl> list = p21c_list();
    list[0] = {1, 1, 1, 20, 10};
    list[1] = {2, 1, 1, 30, 10};
    load(list);
    SpaceGroup_Tools::Set_SpaceGroup("P 1 21/c 1", SPG);
    test_support::ConsoleCapture console;
    GET_NUMREF_SPG();
    EXPECT_EQ(console.text(), "   \n" + line("  Reflections in agreement with P 1 21/c 1 space group:") + "\n   \n" +
                                  line("  >> Systematic absence violations:                5") + "\n" +
                                  line("  >> Total number of reflections:                  9") + "\n" +
                                  line("  >> Number of reflections with I/sig > 2.:        9 ( 64.29 %)") + "\n" +
                                  line("  >> Number of reflections with I/sig > 3.:        8 ( 57.14 %)") + "\n   \n");
    EXPECT_EQ(HKL_MODULE::N_REF_ISIG_2, 9);
    EXPECT_EQ(HKL_MODULE::N_REF_ISIG_3, 8);
}

TEST_F(SearchSpgrTest, CountsWithEveryReflectionAbsentOrNoGroup) {
    load({{0, 1, 0, 500, 10}, {0, 3, 0, 500, 10}});
    SpaceGroup_Tools::Set_SpaceGroup("P 1 21 1", SPG);
    {
        test_support::ConsoleCapture console;
        GET_NUMREF_SPG();
        EXPECT_EQ(console.text(), "   \n" + line("  Reflections in agreement with P 1 21 1 space group:") + "\n   \n" +
                                      line("  >> Systematic absence violations:                2") + "\n" +
                                      line("  >> Total number of reflections:                  0") + "\n");
    }
    SPG = SpaceGroup_Record{};
    test_support::ConsoleCapture console;
    GET_NUMREF_SPG();
    EXPECT_TRUE(in_order(console.text(), {line("  Reflections in agreement with  space group:"),
                                          line("  >> Systematic absence violations:                0"),
                                          line("  >> Total number of reflections:                  2"),
                                          line("  >> Number of reflections with I/sig > 3.:        2 (100.00 %)")}));
}

TEST_F(SearchSpgrTest, CountsInEverySettingAgreeWithTheAbsenceTest) {
    // Only reflections that a translated rotation keeps are tested; the counts must be those
    // of a test of every reflection, on one thread and shared among several. The list is long
    // enough to be taken in several parts, and some reflections stand between 2 and 3 sigma,
    // so that both counts lose absences.
    SGT::Fill_Setting_Table();
    std::mt19937 gen(201);
    std::uniform_int_distribution<int> idx(-9, 9);
    std::uniform_int_distribution<int> pick(0, 9);
    std::vector<Refl> list;
    for (int i = 0; i < 2600; ++i) {
        int v[3];
        for (int& x : v) x = pick(gen) < 4 ? 0 : idx(gen);
        if (pick(gen) < 2) v[1] = v[0];
        list.push_back({v[0], v[1], v[2], pick(gen) < 3 ? 2.5f : 100.0f, 1.0f});
    }
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
    Max_ref = static_cast<int>(list.size());
    HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    load(list);
    for (int r = 1; r <= SGT::Num_Settings; ++r) {
        SpaceGroup_Tools::Set_SpaceGroup(std::string(SGT::Setting_Row(r).Hall_Symbol), SPG);
        int allowed = 0, above_3 = 0;
        for (const Refl& e : list) {
            const bool kept = !Hkl_Tools::Is_Absent_Hkl({e.h, e.k, e.l}, SPG);
            allowed += kept;
            above_3 += kept && e.f2 >= 3.0f;
        }
        // On one thread, and shared among four in short stretches.
        for (const unsigned threads : {1u, 4u}) {
            const unsigned before = base::set_worker_count_for_test(threads);
            const std::size_t grain = base::set_piece_grain_for_test(threads > 1 ? 64 : 0);
            test_support::ConsoleCapture console;
            GET_NUMREF_SPG();
            base::set_worker_count_for_test(before);
            base::set_piece_grain_for_test(grain);
            EXPECT_EQ(HKL_MODULE::N_REF_ISIG_2, allowed) << "row " << r << ", threads " << threads;
            EXPECT_EQ(HKL_MODULE::N_REF_ISIG_3, above_3) << "row " << r << ", threads " << threads;
            const std::string violations =
                "Systematic absence violations:         " + base::fmt_I(static_cast<int>(list.size()) - allowed, 8);
            EXPECT_NE(console.text().find(violations), std::string::npos) << "row " << r << ", threads " << threads;
        }
    }
}
