// The index texts of a read (HKL_STRING) are formed at the first look, from the indices and
// the intensity as read: whatever the program does with the list in between (sorts, the E
// statistics, merging, a second read, an import over the list), every slot and every plot
// file must hold what forming them during the read gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/src/app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/read_SHELX_HKL.h"
#include "src/search_hkl.h"
#include "src/sort.h"

namespace {

// SHELX lines of 3I4, 2F8.2, then the end line.
std::string shelx_file(const std::vector<std::tuple<int, int, int, double, double>>& rows) {
    std::string text;
    char line[64];
    for (const auto& [h, k, l, f2, sig] : rows) {
        // The widths leave no blank between full fields: the row 1 1 0 with 12345.67 gives "   1
        // 1   012345.67", which can only be read by column.
        std::snprintf(line, sizeof line, "%4d%4d%4d%8.2f%8.2f\n", h, k, l, f2, sig);
        text += line;
    }
    return text + "   0   0   0    0.00    0.00\n";
}

// Twelve reflections in no sorted order, with negative and zero intensities and one zero sigma. 1
// 1 0, -1 1 0 and 1 -1 0 are equivalent in the monoclinic group set by the fixture, so merging has
// something to combine.
const std::string FILE_A = shelx_file({{1, 1, 1, 100.00, 2.00},   {2, 0, 0, 250.50, 5.00},   {2, 2, 0, 987.65, 10.00},
                                       {3, 1, 1, -3.20, 1.50},    {2, 2, 2, 12.50, 0.00},    {4, 0, 0, 50.00, 25.00},
                                       {-1, -1, 1, 99.99, 2.00},  {0, 0, 4, -123.45, 9.00},  {-3, 2, 1, 0.00, 1.00},
                                       {1, 1, 0, 12345.67, 99.0}, {-1, 1, 0, 101.00, 2.00},  {1, -1, 0, 99.00, 2.00}});
// Five reflections against the twelve of FILE_A, so a read of this file over the other leaves
// slots 6 to 12 outside the new list.
const std::string FILE_B = shelx_file({{0, 1, 1, 7.25, 0.50},
                                       {5, 0, 0, -1.00, 1.00},
                                       {1, 2, 3, 40.00, 4.00},
                                       {0, 2, 0, 3.50, 0.25},
                                       {1, 0, 1, 66.00, 3.00}});

// More than the highest slot used by a test, 13, so the comparison also covers slots that nothing
// was stored in.
constexpr int CAPACITY = 20;

// What a scenario leaves: every slot's text, the files it wrote, the console.
struct Seen {
    // Position 0 holds slot 1, as the program's arrays count from 1.
    std::vector<std::string> texts;
    // One entry to a file: its name, then its whole content, so a missing or extra file shows as a
    // difference too.
    std::vector<std::string> files;
    std::string console;
    bool operator==(const Seen&) const = default;
};

// Each scenario runs twice through expect_same(), first with the texts formed during the read and
// then with them deferred. The first run is the reference, so no expected text has to be written
// down for the scenarios.
class HklStringDeferredTest : public test_support::AppTest {
protected:
    HklStringDeferredTest() : AppTest(std::string(40, '\n')) {}
    void SetUp() override {
        AppTest::SetUp();
        using namespace GLOBAL_VARIABLES;
        Max_ref = CAPACITY;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        HKL_FILE_SIZE = {1000, 100};
        KEYWORD_FILE = true;
        NEG_F2_AS_IS = true;  // negative intensities kept as read
        // The reflection files of these tests hold only indices, intensity and sigma, so the cell,
        // wavelength and space group are put into the model directly.
        KEYWORD_CELL = true;
        UNIT_CELL.PARAM = {10.2f, 11.3f, 12.4f, 90.0f, 101.5f, 90.0f};
        KEYWORD_WAVE = true;
        WAVELENGTH = 0.71073f;
        SpaceGroup_Tools::Set_SpaceGroup("P 1 21 1", SPG);
        // The same names that the scenarios hand to sort() for "sort_d" and "sort_int".
        SORTED_FILE_NAME(1) = "a_sort_d.hkl";
        SORTED_FILE_NAME(4) = "a_sort_i.hkl";
    }
    void TearDown() override {
        // run() switches this global, and the first-look test relies on the deferred mode without
        // setting it, so every test leaves it on.
        HKL_MODULE::HKL_STRING_DEFERRED = true;
        HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
        MIRVANTE_MODULE::DEALLOCATE_PGF_DATA_ARRAYS();
        HKL_MODULE::N_REF = 0;
        AppTest::TearDown();
    }

    static void read(const std::string& name, const std::string& text) {
        using namespace GLOBAL_VARIABLES;
        test_support::write_file(name, text);
        HKL_FILE = name;
        FORMAT_HKL = true;
        // Reset so that a second read within one scenario starts from the same state as the first.
        HKL_DATA_READ = false;
        base::open_unit(12, HKL_FILE, base::OpenMode::Old);
        bool ok = false;
        READ_DATA_FILE(ok, "no_out");
        // Closed before the check, so a failed read does not leave unit 12 open for the next step.
        // The fatal check itself ends only this helper, not the scenario that called it.
        base::close_unit(12);
        ASSERT_TRUE(ok);
    }
    // One sort request onto its file, the limits answered "all".
    void sort(int n, const char* mode, const char* file) {
        // The answers must be waiting before CLASSEMENT runs.
        type("0 0\n0 0\n");
        base::open_unit(12, file, base::OpenMode::Replace);
        CLASSEMENT(n, mode);
        base::close_unit(12);
    }
    // The statistics run after a read, with the plot that lists the index texts.
    static void plot(bool by_isig) {
        // Both flags are set each time, so exactly one plot is chosen whatever an earlier call in
        // the scenario asked for.
        GLOBAL_VARIABLES::FILE_PLOT_STL = !by_isig;
        GLOBAL_VARIABLES::FILE_PLOT_ISIG = by_isig;
        CLASSEMENT(0, "no_sort");
    }

    // Runs the scenario on fresh arrays whose texts all start as one marker.
    Seen run(bool deferred, const std::function<void()>& scenario) {
        namespace fs = std::filesystem;
        // Set ahead of the allocation and the scenario, so one mode holds for the whole run.
        HKL_MODULE::HKL_STRING_DEFERRED = deferred;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        // A slot the scenario does not fill should keep this marker in both modes; a text formed
        // in a slot the eager run never wrote would then differ.
        for (std::size_t i = 1; i <= CAPACITY; ++i) HKL_MODULE::HKL_STRING.set(i, "never stored");
        // Files left by the first run would otherwise be listed among the results of the second.
        for (const auto& e : fs::directory_iterator(fs::current_path())) fs::remove(e.path());
        console();
        scenario();
        // Output still held by an open unit must reach its file before the files are read below.
        base::close_all_units();
        Seen s;
        s.console = console();
        // In the deferred run this is itself the first look at any text still waiting, so it comes
        // after everything the scenario did.
        for (std::size_t i = 1; i <= CAPACITY; ++i) s.texts.emplace_back(HKL_MODULE::HKL_STRING(i));
        std::vector<fs::path> names;
        for (const auto& e : fs::directory_iterator(fs::current_path())) names.push_back(e.path());
        // A directory is listed in no fixed order; without sorting, equal sets of files could
        // compare as different.
        std::sort(names.begin(), names.end());
        for (const fs::path& p : names) s.files.push_back(p.filename().string() + ":\n" + test_support::read_file(p.string()));
        return s;
    }
    // The scenario is called twice, so it must read its own files and not count on what the
    // previous call left in the list.
    void expect_same(const char* what, const std::function<void()>& scenario) {
        SCOPED_TRACE(what);
        const Seen eager = run(false, scenario);
        const Seen deferred = run(true, scenario);
        ASSERT_EQ(eager.texts.size(), deferred.texts.size());
        // Compared one by one so that a failure names its slot; the size check above keeps the
        // index within both lists.
        for (std::size_t i = 0; i < eager.texts.size(); ++i) EXPECT_EQ(eager.texts[i], deferred.texts[i]) << "slot " << i + 1;
        EXPECT_EQ(eager.files, deferred.files);
        EXPECT_EQ(eager.console, deferred.console);
    }
};

TEST_F(HklStringDeferredTest, AReadLeavesTheTextsToTheFirstLook) {
    using namespace HKL_MODULE;
    read("a.hkl", FILE_A);
    ASSERT_EQ(N_REF, 12);
    EXPECT_TRUE(HKL_STRING.deferred(1, 12));
    // The text is 36 characters long and the slot pads it with six blanks to 42; trimmed() gives
    // it without them.
    EXPECT_EQ(HKL_STRING(8), std::string("(   0   0   4)   F2=      -123.45000").append(6, ' '));
    // Looking at slot 8 has formed slot 1 as well.
    EXPECT_FALSE(HKL_STRING.deferred(1, 1));
    // The intensity is kept in single precision: the float nearest to 12345.67 is 12345.669921875,
    // which shows as 12345.66992 with five decimals.
    EXPECT_EQ(HKL_STRING.trimmed(10), "(   1   1   0)   F2=     12345.66992");
    // The texts of the read stay those of the read once formed.
    F2(8) = 0.0f;
    EXPECT_EQ(HKL_STRING.trimmed(8), "(   0   0   4)   F2=      -123.45000");
}

TEST_F(HklStringDeferredTest, EverySlotAndPlotAsFormedDuringTheRead) {
    expect_same("read and plot", [this] {
        read("a.hkl", FILE_A);
        plot(false);
    });
    // Two sorts in a row move the reflections before any text is looked at, so each text has to
    // follow its reflection through both.
    expect_same("sorts, E statistics, then the plot of the sorted list", [this] {
        read("a.hkl", FILE_A);
        sort(1, "sort_int", "a_sort_i.hkl");
        sort(1, "sort_d", "a_sort_d.hkl");
        plot(true);
    });
    expect_same("a shorter second read over the first, sorted", [this] {
        read("a.hkl", FILE_A);
        read("b.hkl", FILE_B);
        sort(1, "sort_d", "a_sort_d.hkl");
        plot(false);
    });
    // Merging changes the list itself and not only its order, while the texts of the read are
    // still waiting.
    expect_same("merging in theta order", [this] {
        read("a.hkl", FILE_A);
        CALCUL_MERGE_HKL();
        plot(false);
    });
    // The two imported reflections go over a list already sorted, so the waiting texts come from
    // two sources.
    expect_same("an import over the list read", [this] {
        read("a.hkl", FILE_A);
        sort(1, "sort_int", "a_sort_i.hkl");
        test_support::write_file("s.raw",
                                 "   1   2   3  1234.5    12.3   1 0.12345-0.23456 0.34567-0.45678 0.56789-0.67891\n"
                                 "  -4   0   5    0.85    0.40   2 0.10000 0.20000 0.30000 0.40000 0.50000 0.60000\n");
        GLOBAL_VARIABLES::FILENAME_IN.RAW = "s.raw";
        READ_RAW_FILE("1");
        plot(false);
    });
    expect_same("an Fo/Fc file over the list read", [this] {
        read("a.hkl", FILE_A);
        test_support::write_file("two.fcf",
                                 "data_two\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n"
                                 "_cell_angle_beta 90\n_cell_angle_gamma 90\nloop_\n _refln_index_h\n _refln_index_k\n"
                                 " _refln_index_l\n _refln_F_squared_calc\n _refln_F_squared_meas\n"
                                 " _refln_F_squared_sigma\n _refln_observed_status\n"
                                 "1 0 0 5 6 2 o\n0 1 0 80 82 3 o\n0 0 1 20 21 2 o\n");
        GLOBAL_VARIABLES::FILENAME_IN.FCF = "two.fcf";
        READ_FCF_FILE();
        plot(false);
    });
}

TEST_F(HklStringDeferredTest, ChecksAtScatteredSlots) {
    // Reflections stored one by one away from the waiting stretch, a text set in the middle
    // of it, a reorder of a list the stretch covers only in part.
    expect_same("scattered slots", [] {
        using namespace HKL_MODULE;
        // CHECK_HKL stores behind the last counted reflection, so setting N_REF to slot - 1 steers
        // it to the wanted slot: for slot 8 the count is put at 7.
        const auto store = [](int slot, int h, float f2) {
            N_REF = slot - 1;
            float f = f2, s = 1.0f;
            CHECK_HKL(h, 1, 2, f, s, 0, std::array<float, 6>{});
        };
        store(1, 1, 10.0f);
        store(2, 2, -20.0f);
        store(3, 3, 30.5f);
        // Slots 1 to 3 have just been stored; a text set by hand in the middle must not be
        // overwritten when its neighbours are formed.
        HKL_STRING.set(2, "(set)");
        // Leaves slots 4 to 7 empty, and the next store then goes backwards to 7.
        store(8, 8, 80.0f);
        store(7, 7, 70.0f);
        store(12, 12, 120.0f);
        // Stores over the text set by hand, which must now give way to that of the new reflection.
        store(2, -2, 22.0f);
        for (int slot = 3; slot <= 8; ++slot) store(slot, -slot, 1.5f * slot);  // waiting: 2 to 8
        N_REF = 8;
        // A full reversal: slots 1 and 8 change places, and so on inwards.
        std::vector<int> order = {8, 7, 6, 5, 4, 3, 2, 1};
        std::vector<float> keys(8, 0.0f);
        SORT_ARRAYS("sort_d", "+", order, keys, "no_out");
        store(13, 13, 130.0f);
        // The list now takes in slots 9 to 11, which were never stored and still hold the marker,
        // next to stored slots on both sides.
        N_REF = 13;
        std::vector<int> all = {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
        std::vector<float> keys13(13, 0.0f);
        SORT_ARRAYS("sort_d", "+", all, keys13, "no_out");
    });
}

}  // namespace
