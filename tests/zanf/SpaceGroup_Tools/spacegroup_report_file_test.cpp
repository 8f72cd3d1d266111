// The space-group record file: what the writer writes the reader restores, and the reader
// refuses files that do not fit the record.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/Units.h"
#include "tests/base/temp_folder.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tools;

constexpr int Unit = 43;

class RecordFile : public ::testing::Test {
protected:
    std::string path() const { return dir_.file("group.bin"); }
    void write(const SpaceGroup_Record& g) {
        ASSERT_EQ(base::open_unit(Unit, path(), base::OpenMode::Replace), 0);
        Write_SpaceGroup_Binary(g, Unit);
        base::close_unit(Unit);
    }
    bool read(SpaceGroup_Record& g) {
        bool ok = false;
        EXPECT_EQ(base::open_unit(Unit, path(), base::OpenMode::Old), 0);
        Read_SpaceGroup_Binary(g, Unit, ok);
        base::close_unit(Unit);
        return ok;
    }
    int record_count() {
        EXPECT_EQ(base::open_unit(Unit, path(), base::OpenMode::Old), 0);
        int n = 0;
        std::vector<unsigned char> data;
        while (base::read_record(Unit, data) == 0) ++n;
        base::close_unit(Unit);
        return n;
    }
    std::string bytes() const { return test_support::read_file(path()); }
    void rewrite(const std::string& b) { test_support::write_file(path(), b); }
    // Sets the int32 at a byte offset from the end of the file.
    void patch_from_end(std::size_t offset, std::int32_t value) {
        std::string b = bytes();
        std::memcpy(b.data() + b.size() - offset, &value, 4);
        rewrite(b);
    }

private:
    test_support::TempFolder dir_;
};

SpaceGroup_Record built(std::string_view symbol) {
    SpaceGroup_Record g;
    Set_SpaceGroup(symbol, g);
    EXPECT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    return g;
}

// What the file does not hold: the generalized Hall symbol and the site multiplicities.
SpaceGroup_Record without_unstored_fields(SpaceGroup_Record g) {
    g.GEN_HALL_SYMBOL.clear();
    for (auto& s : g.WYCKOFF_SET.SITE) s.SITE_MULT = 0;
    return g;
}

SpaceGroup_Record with_two_sites() {
    SpaceGroup_Record g = built("P 1 2/m 1");
    g.GEN_HALL_SYMBOL = "-P 2y";
    g.WYCKOFF_SET = {};
    g.WYCKOFF_SET.NUM_SITES = 2;
    g.WYCKOFF_SET.SITE[0] = {1, 1, {}};
    g.WYCKOFF_SET.SITE[0].POS_TEXT[0] = "0,0,0";
    g.WYCKOFF_SET.SITE[1] = {2, 2, {}};
    g.WYCKOFF_SET.SITE[1].POS_TEXT[0] = "x,1/2,z";
    g.WYCKOFF_SET.SITE[1].POS_TEXT[1] = "-x,1/2,-z";
    return g;
}

TEST_F(RecordFile, RoundTrip) {
    for (const char* symbol : {"P 1", "C 1 2/m 1", "F d -3 m", "R -3 c", "P 63/m m c", "I 41/a m d"}) {
        const SpaceGroup_Record g = built(symbol);
        write(g);
        SpaceGroup_Record back;
        EXPECT_TRUE(read(back)) << symbol;
        EXPECT_EQ(back, without_unstored_fields(g)) << symbol;
    }
    const SpaceGroup_Record g = with_two_sites();
    write(g);
    SpaceGroup_Record back;
    EXPECT_TRUE(read(back));
    EXPECT_EQ(back, without_unstored_fields(g));
    EXPECT_EQ(back.WYCKOFF_SET.SITE[1].POS_TEXT[1], "-x,1/2,-z");
}

TEST_F(RecordFile, RecordsOfTheLayout) {
    // Header, two per operator, asymmetric unit, site count, then per site its count, its
    // origin text and one record per coordinate text.
    write(with_two_sites());
    EXPECT_EQ(record_count(), 1 + 2 * 4 + 1 + 1 + (2 + 1) + (2 + 2));
    // A primitive group holds its null centring vector in the header: 4 + 20 + 16 + 12 + 5 +
    // 5 + 5 + 90 + 4 + 1 + 2 + 4 + 12 + 51 + 80 + 4 + 12 + 4 + 4 + 4 bytes between the markers.
    write(built("P 1"));
    const std::string b = bytes();
    std::int32_t first = 0;
    std::memcpy(&first, b.data(), 4);
    EXPECT_EQ(first, 339);
    EXPECT_EQ(record_count(), 1 + 2 + 1 + 1);
}

TEST_F(RecordFile, ShortFiles) {
    const SpaceGroup_Record g = with_two_sites();
    write(g);
    const std::string full = bytes();
    std::int32_t header = 0;
    std::memcpy(&header, full.data(), 4);

    // Only the header record: its fields are read, the call fails.
    rewrite(full.substr(0, static_cast<std::size_t>(header) + 8));
    SpaceGroup_Record back;
    EXPECT_FALSE(read(back));
    EXPECT_EQ(back.HM_SYMBOL, g.HM_SYMBOL);
    EXPECT_EQ(back.GENERAL_MULTIPLICITY, 4);
    EXPECT_TRUE(back.SYMOPSYMB[0].empty());

    // The file cut inside the last coordinate text.
    rewrite(full.substr(0, full.size() - 20));
    EXPECT_FALSE(read(back));
    EXPECT_EQ(back.WYCKOFF_SET.SITE[1].POS_TEXT[0], "x,1/2,z");

    // A header record shorter than its items.
    std::string cut = full.substr(0, 4 + 100);
    const std::int32_t n = 100;
    std::memcpy(cut.data(), &n, 4);
    cut.append(reinterpret_cast<const char*>(&n), 4);
    rewrite(cut);
    EXPECT_FALSE(read(back));
    EXPECT_EQ(back.HALL_SYMBOL, g.HALL_SYMBOL);
    EXPECT_TRUE(back.LATT_TRANS.empty());

    rewrite("");
    EXPECT_FALSE(read(back));
    EXPECT_EQ(back, SpaceGroup_Record{});
}

TEST_F(RecordFile, CountsOutsideTheRecordAreRefused) {
    SpaceGroup_Record back;
    // A group without special positions ends with the site count 0 and reads back.
    SpaceGroup_Record g = built("P 1 2/m 1");
    g.WYCKOFF_SET.NUM_SITES = 0;
    write(g);
    EXPECT_TRUE(read(back));
    patch_from_end(8, 27);  // the site count
    EXPECT_FALSE(read(back));
    patch_from_end(8, -1);
    EXPECT_FALSE(read(back));

    // One site without texts: the file ends with its count and its origin text.
    g.WYCKOFF_SET.NUM_SITES = 1;
    g.WYCKOFF_SET.SITE[0] = {};
    write(g);
    EXPECT_TRUE(read(back));
    patch_from_end(48 + 8, 49);
    EXPECT_FALSE(read(back));

    for (int bad : {0, 385}) {
        SpaceGroup_Record m = built("P 1");
        m.GENERAL_MULTIPLICITY = bad;
        write(m);
        EXPECT_FALSE(read(back)) << bad;
        EXPECT_TRUE(back.SYMOP.empty());
    }
    for (int bad : {0, 193}) {
        SpaceGroup_Record c = built("P 1");
        c.NUM_CENTRING = bad;
        write(c);
        EXPECT_FALSE(read(back)) << bad;
        EXPECT_TRUE(back.LATT_TRANS.empty());
    }
}

}  // namespace
