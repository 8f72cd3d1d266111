// The atom-set binary file and the site constraints of a second-rank tensor.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Units.h"
#include "zanf/Atom_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/SpaceGroup_Tools/Sym.h"

namespace {

using Atom_Tools::Atom_Record;
using Atom_Tools::Atom_Set;
using SpaceGroup_Tools::SpaceGroup_Record;
using Vec3 = Vector3D_Tools::Vec3;

// The tests share this one unit number, so each use closes it before the next opens it.
constexpr int UNIT = 79;

// Gives each test a folder and file of its own. The helpers open and close the unit themselves, so
// between calls a test can measure, cut or replace the file on disk.
class BinaryFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name in the path keeps tests of this fixture from sharing a file when they
        // run side by side.
        dir_ = std::filesystem::temp_directory_path() /
               ("atoms_bin_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "atoms.bin").string();
    }
    void TearDown() override {
        // Closes the unit before its folder is removed, also for a test that ended early.
        base::close_unit(UNIT);
        std::filesystem::remove_all(dir_);
    }
    void write(const Atom_Set& atoms) {
        ASSERT_EQ(base::open_unit(UNIT, path_, base::OpenMode::Replace), 0);
        // Starts as true, so a writer that never sets the flag fails the test.
        bool failed = true;
        Atom_Tools::Write_Atom_Set_Binary(atoms, UNIT, &failed);
        EXPECT_FALSE(failed);
        base::close_unit(UNIT);
    }
    // Bypasses the writer to lay down exact bytes. Opening truncates the file, and the temporary
    // stream closes it at the end of the statement, before read opens it.
    void write_bytes(const std::vector<unsigned char>& bytes) {
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    }
    bool read(Atom_Set& atoms) {
        EXPECT_EQ(base::open_unit(UNIT, path_, base::OpenMode::Old), 0);
        // Starts as false, so success has to be set by the reader.
        bool ok = false;
        Atom_Tools::Read_Atom_Set_Binary(atoms, UNIT, ok);
        base::close_unit(UNIT);
        return ok;
    }
    std::filesystem::path dir_;
    std::string path_;
};

// Fills the record with values that mostly differ from field to field and partly depend on k, so
// that swapped fields or swapped records show in a comparison. ACTIVE, for example, is true only
// for the second of the atoms 1 to 3.
Atom_Record full_atom(int k) {
    Atom_Record a;
    const float f = static_cast<float>(k);
    a.LABEL = "Fe" + std::to_string(k);
    a.CHEM_SYMBOL = "Fe";
    a.SCAT_SYMBOL = "FE3";
    a.WYCKOFF = "b";  // not in the file
    a.ACTIVE = k % 2 == 0;
    a.Z = 26;
    a.MULT = 4 * k;
    a.X = {0.1f * f, 0.2f, 0.3f};
    a.MOM_XYZ = {1, 2, 3};  // not in the file
    a.X_STD = {0.001f, 0.002f, 0.003f};
    a.X_MULT = {1, 0, -1};
    a.X_CODE = {k, 0, 3};
    a.OCC = 0.5f;
    a.OCC_STD = 0.01f;
    a.OCC_MULT = 1;
    a.OCC_CODE = 7;
    a.BISO = 0.8f;
    a.BISO_STD = 0.02f;
    a.BISO_MULT = 0.5f;
    a.BISO_CODE = 8;
    a.U_KIND = "u_ij";
    a.ADP_KIND = "aniso";
    a.U = {0.01f, 0.02f, 0.03f, 0.001f, 0.002f, 0.003f};
    a.U_STD = {1e-4f, 2e-4f, 3e-4f, 4e-4f, 5e-4f, 6e-4f};
    a.UEQ = 0.02f;
    a.U_MULT = {1, 1, 1, 0.5f, 0, 0};
    a.U_CODE = {9, 9, 10, 9, 0, 0};
    a.CHARGE = 3.0f;
    a.MOMENT = 4.5f;
    a.INDICES = {1, 2, 3, 4, 5};
    a.N_FREE = 2;
    for (int i = 0; i < 25; ++i) {
        a.FREE_VAR[i] = 0.5f * i;
        a.FREE_VAR_MULT[i] = -0.25f * i;
        a.FREE_VAR_CODE[i] = i + k;
    }
    a.INFO = std::string("Info of ") + a.LABEL;
    // Padded to 80 characters because the round trip compares whole records and expects the text
    // back at that width, trailing spaces included.
    a.INFO.resize(80, ' ');
    return a;
}

// The count and the vector are set separately here and have to agree.
Atom_Set three_atoms() {
    Atom_Set s;
    s.N_ATOMS = 3;
    for (int k = 1; k <= 3; ++k) s.ATOM.push_back(full_atom(k));
    return s;
}

// Compares whole records after putting into the expected one what the reader leaves in fields the
// file does not hold: "." for WYCKOFF and zeros for MOM_XYZ.
TEST_F(BinaryFile, RoundTripOfEveryStoredField) {
    const Atom_Set atoms = three_atoms();
    write(atoms);
    EXPECT_EQ(std::filesystem::file_size(path_), 1953u);  // 12 + 3 x 647
    Atom_Set back;
    ASSERT_TRUE(read(back));
    ASSERT_EQ(back.N_ATOMS, 3);
    ASSERT_EQ(back.ATOM.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        Atom_Record expected = atoms.ATOM[k];
        expected.WYCKOFF = ".";
        expected.MOM_XYZ = {0, 0, 0};
        EXPECT_EQ(back.ATOM[k], expected) << k;
    }
}

TEST_F(BinaryFile, FileCutAfterTwoRecords) {
    write(three_atoms());
    // Cuts at 1306 bytes, exactly between two records, so the third is missing as a whole rather
    // than damaged.
    std::filesystem::resize_file(path_, 12 + 2 * 647);
    Atom_Set back;
    EXPECT_FALSE(read(back));
    // A failed read keeps what it got: the count from the file, the atoms read before the cut, and
    // a default record in place of the missing one.
    EXPECT_EQ(back.N_ATOMS, 3);
    ASSERT_EQ(back.ATOM.size(), 3u);
    EXPECT_EQ(back.ATOM[1].LABEL, "Fe2");
    EXPECT_EQ(back.ATOM[2], Atom_Record{});
}

// A count of zero is a successful read that resets N_ATOMS but leaves the old records in ATOM, so
// after a read the valid atoms are told by N_ATOMS and not by the size of the vector.
TEST_F(BinaryFile, ZeroCountLeavesTheAtoms) {
    write(Atom_Set{});
    EXPECT_EQ(std::filesystem::file_size(path_), 12u);
    Atom_Set back = three_atoms();
    EXPECT_TRUE(read(back));
    EXPECT_EQ(back.N_ATOMS, 0);
    EXPECT_EQ(back.ATOM.size(), 3u);
    EXPECT_EQ(back.ATOM[0].LABEL, "Fe1");
}

// F6: counts and record lengths are checked against the file before anything is sized by them.
TEST_F(BinaryFile, DamagedFilesReadAsFailures) {
    // Builds the 12 bytes of a count record: the length 4, the count with its lowest byte first,
    // and the length again. For -5 the count bytes are FB FF FF FF.
    auto count_record = [](std::int32_t n) {
        const auto u = static_cast<std::uint32_t>(n);
        return std::vector<unsigned char>{4, 0, 0, 0, static_cast<unsigned char>(u & 0xFF),
                                          static_cast<unsigned char>((u >> 8) & 0xFF),
                                          static_cast<unsigned char>((u >> 16) & 0xFF),
                                          static_cast<unsigned char>(u >> 24), 4, 0, 0, 0};
    };
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    // One atom is announced and its record is well framed, with the length 3 on both sides, but
    // three bytes are too few for an atom.
    std::vector<unsigned char> wrong_length = count_record(1);
    wrong_length.insert(wrong_length.end(), {3, 0, 0, 0, 'a', 'b', 'c', 3, 0, 0, 0});
    // The short record promises four bytes and holds two. The huge count still fits a 32-bit
    // integer, so only a comparison with the file's size can refuse it.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"short count record", {4, 0, 0, 0, 1, 0}},
        {"negative count", count_record(-5)},
        {"huge count", count_record(2'000'000'000)},
        {"record of the wrong length", wrong_length},
    };
    for (const Case& c : cases) {
        write_bytes(c.bytes);
        Atom_Set back;
        EXPECT_FALSE(read(back)) << c.name;
        // One record is allowed because the last case announces one atom; a larger vector would
        // mean that a damaged count had been used for sizing.
        EXPECT_LE(back.ATOM.size(), 1u) << c.name;
    }
    // The huge count once more, now to check that the refused number is not left in N_ATOMS.
    write_bytes(count_record(2'000'000'000));
    Atom_Set back;
    read(back);
    EXPECT_EQ(back.N_ATOMS, 0);
    EXPECT_TRUE(back.ATOM.empty());
}

// On Linux /dev/full opens normally but refuses written data for lack of space. The flag has to be
// set before the writer returns, although buffered output may meet the error only when it is
// flushed.
TEST(BinaryWrite, FailedWriteIsReported) {
    bool failed = false;
    ASSERT_EQ(base::open_unit(UNIT, "/dev/full", base::OpenMode::Append), 0);
    Atom_Tools::Write_Atom_Set_Binary(three_atoms(), UNIT, &failed);
    base::close_unit(UNIT);
    EXPECT_TRUE(failed);
}

// ---- Site constraints -----------------------------------------------------------------------

SpaceGroup_Record group(const char* symbol) {
    // A general multiplicity above zero is taken as the sign that the symbol was understood. A
    // failure is recorded, but the record is still returned.
    SpaceGroup_Record g;
    SpaceGroup_Tools::Set_SpaceGroup(symbol, g);
    EXPECT_GT(g.GENERAL_MULTIPLICITY, 0) << symbol;
    return g;
}

// The pattern from the printed report: the six letters after "Codes and multipliers:  ".
std::string pattern_of(const Vec3& x, const SpaceGroup_Record& g, std::array<float, 6>& values,
                       std::array<int, 6>& codes, std::array<float, 6>& mult, int& counter) {
    // The report goes to a unit in memory, which has to be rewound before its lines can be read
    // back. The two empty arguments are the number and list of site operators, so the routine has
    // to find them from x.
    EXPECT_EQ(base::open_memory_unit(UNIT), 0);
    Atom_Tools::Constrain_Site_Tensor(x, values, g, counter, codes, mult, std::nullopt, std::nullopt, UNIT);
    base::rewind_unit(UNIT);
    // The prefix is 29 characters long and the letters stand in every second column after it, at
    // 29, 31 and so on to 39. A report without such a line gives an empty pattern, which matches
    // no expected one.
    std::string line, pattern;
    while (base::read_line(UNIT, line) == 0)
        if (line.rfind("     Codes and multipliers:  ", 0) == 0)
            for (int i = 0; i < 6; ++i) pattern += line[29 + 2 * i];
    base::close_unit(UNIT);
    return pattern;
}

// The letters stand for the components 11, 22, 33, 12, 13, 23. Equal letters are tied, 0 is a
// component forced to zero, and a letter is that of the first place in its group: in "aaca00" the
// second and fourth follow the first, while the third is free as "c".
TEST(SiteTensor, PatternsOfSites) {
    struct Case {
        const char* group;
        Vec3 x;
        const char* pattern;
    };
    const Case cases[] = {
        {"P a -3", {0.1f, 0.1f, 0.1f}, "aaaddd"},
        {"P 63/m m c", {1.0f / 3, 2.0f / 3, 0.25f}, "aaca00"},
        {"P 4/m m m", {0, 0, 0}, "aac000"},
        {"P 1 2/m 1", {0.13f, 0, 0.27f}, "abc0e0"},
        {"P 42/m n m", {0.3f, 0.3f, 0}, "aacd00"},
        {"F m -3 m", {0, 0, 0}, "aaa000"},
        {"P 1", {0.1f, 0.2f, 0.3f}, "abcdef"},
    };
    // Values, codes, multipliers and counter are changed by the call, so each case starts with
    // fresh ones.
    for (const Case& c : cases) {
        const SpaceGroup_Record g = group(c.group);
        std::array<float, 6> values = {0.01f, 0.02f, 0.03f, 0.004f, 0.005f, 0.006f};
        std::array<int, 6> codes{};
        std::array<float, 6> mult = {1, 1, 1, 1, 1, 1};
        int counter = 0;
        EXPECT_EQ(pattern_of(c.x, g, values, codes, mult, counter), c.pattern) << c.group;
    }
}

TEST(SiteTensor, HexagonalAxisTiesAndZeroes) {
    const SpaceGroup_Record g = group("P 63/m m c");
    std::array<float, 6> values = {0.01f, 0.02f, 0.03f, 0.004f, 0.005f, 0.006f};
    std::array<int, 6> codes{};
    std::array<float, 6> mult = {1, 1, 1, 1, 1, 1};
    int counter = 0;
    Atom_Tools::Constrain_Site_Tensor({1.0f / 3, 2.0f / 3, 0.25f}, values, g, counter, codes, mult);
    // The first component of a tied group sets the others: 22 goes from 0.02 to 0.01, and 12
    // becomes 0.5 x 0.01 = 0.005, in line with its multiplier of 0.5 below.
    EXPECT_EQ(values, (std::array<float, 6>{0.01f, 0.01f, 0.03f, 0.005f, 0.0f, 0.0f}));
    EXPECT_EQ(mult, (std::array<float, 6>{1, 1, 1, 0.5f, 0, 0}));
    EXPECT_EQ(codes, (std::array<int, 6>{1, 1, 3, 1, 0, 0}));
    // The counter ends at 6 although only the codes 1 and 3 stay in use; the numbers are not
    // closed up after the ties.
    EXPECT_EQ(counter, 6);
}

TEST(SiteTensor, IdentityLeavesEverythingFreeAndNewCodesFollowTheCounter) {
    const SpaceGroup_Record g = group("P 1");
    std::array<float, 6> values = {0.01f, 0.02f, 0.03f, 0.004f, 0.005f, 0.006f};
    const std::array<float, 6> before = values;
    // Three situations at once: a code already given (5) is kept, a zero code with a multiplier
    // gets the next number after the counter (11, 12, 13), and a zero code with a zero multiplier
    // stays 0.
    std::array<int, 6> codes = {0, 0, 5, 0, 0, 0};
    std::array<float, 6> mult = {1, 0.5f, 1, 1, 0, 0};
    int counter = 10;
    // Operator numbers count from 1. Passing the list with its length makes the identity the only
    // site operator.
    const int identity[] = {1};
    Atom_Tools::Constrain_Site_Tensor({0.1f, 0.2f, 0.3f}, values, g, counter, codes, mult, 1, identity);
    EXPECT_EQ(values, before);
    EXPECT_EQ(codes, (std::array<int, 6>{11, 12, 5, 13, 0, 0}));
    EXPECT_EQ(counter, 13);
    // The multipliers all come back as 1, also for the two components that remain without a code.
    EXPECT_EQ(mult, (std::array<float, 6>{1, 1, 1, 1, 1, 1}));
}

TEST(SiteTensor, CubicBodyDiagonal) {
    // On the three-fold axis along the body diagonal: one code for the three diagonal and one
    // for the three off-diagonal components.
    const SpaceGroup_Record g = group("P a -3");
    // Of each group of three the first value survives: 0.01 replaces 0.02 and 0.03, and 0.004
    // replaces 0.005 and 0.006.
    std::array<float, 6> values = {0.01f, 0.02f, 0.03f, 0.004f, 0.005f, 0.006f};
    std::array<int, 6> codes{};
    std::array<float, 6> mult = {1, 1, 1, 1, 1, 1};
    int counter = 0;
    Atom_Tools::Constrain_Site_Tensor({0.1f, 0.1f, 0.1f}, values, g, counter, codes, mult);
    EXPECT_EQ(values, (std::array<float, 6>{0.01f, 0.01f, 0.01f, 0.004f, 0.004f, 0.004f}));
    EXPECT_EQ(codes, (std::array<int, 6>{1, 1, 1, 4, 4, 4}));
}

// Every Wyckoff site of every Hall setting (tests/data/wyckoff_adp_params.txt, made with an
// independent library): the number of free letters of the pattern is the number of
// independent ADP parameters, and a tensor tied by the pattern is invariant under the site
// operators, R T R^T = T.
TEST(SiteTensor, WyckoffSitesOfEveryHallSetting) {
    std::ifstream in(std::string(MIRVANTE_TEST_DATA) + "/wyckoff_adp_params.txt");
    ASSERT_TRUE(in.good());
    std::string line, hall;
    SpaceGroup_Record g;
    int sites = 0, built = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // A row has four fields parted by bars: the Hall symbol, one that is not used here, the
        // three coordinates, and the number of independent parameters.
        const std::size_t b1 = line.find('|'), b2 = line.find('|', b1 + 1), b3 = line.find('|', b2 + 1);
        const std::string h = line.substr(0, b1);
        Vec3 x{};
        std::sscanf(line.c_str() + b2 + 1, "%f %f %f", &x[0], &x[1], &x[2]);
        const int expected = std::stoi(line.substr(b3 + 1));
        // The group is set up again only when the symbol differs from the row before, so g carries
        // over between the rows of a setting. A symbol that returns later in the file is built and
        // counted again.
        if (h != hall) {
            hall = h;
            SpaceGroup_Tools::Set_SpaceGroup(hall, g, std::nullopt, std::nullopt, "HAL");
            if (g.GENERAL_MULTIPLICITY > 0) ++built;
        }
        // Stops the test, since without a group the row could not be judged.
        ASSERT_GT(g.GENERAL_MULTIPLICITY, 0) << hall;
        ++sites;
        // Six different values, so a tie missing from the pattern leaves unequal numbers that the
        // invariance check can see.
        std::array<float, 6> values = {0.0113f, 0.0271f, 0.0397f, 0.0041f, 0.0053f, 0.0067f};
        std::array<int, 6> codes{};
        std::array<float, 6> mult = {1, 1, 1, 1, 1, 1};
        int counter = 0;
        const std::string pattern = pattern_of(x, g, values, codes, mult, counter);
        // Collects each letter once and leaves out the zeros: "aaca00" gives "ac", which means two
        // free parameters.
        std::string letters;
        for (char c : pattern)
            if (c != '0' && letters.find(c) == std::string::npos) letters += c;
        EXPECT_EQ(static_cast<int>(letters.size()), expected) << line << " pattern " << pattern;
        // Invariance of the tied tensor under every site operator.
        int order = 0;
        // 48 is the largest order of a crystallographic point group, so the arrays can hold the
        // operators of any site.
        std::array<int, 48> ops{};
        std::array<Vec3, 48> shifts{};
        SpaceGroup_Tools::Site_Stabilizer(x, g, order, ops, shifts);
        // Spreads the six stored components, in the order 11, 22, 33, 12, 13, 23, over the
        // symmetric matrix.
        const float t[3][3] = {{values[0], values[3], values[4]}, {values[3], values[1], values[5]},
                               {values[4], values[5], values[2]}};
        // A site whose only operator is the identity has order 1 and nothing to compare.
        for (int s = 1; s < order; ++s) {
            const auto& R = g.SYMOP[static_cast<std::size_t>(ops[s] - 1)].ROT_MATRIX;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    // Element (i, j) of R T R^T. For a two-fold axis along z, with R = diag(-1,
                    // -1, 1), element 13 comes out as -T13, so it matches only when T13 is zero.
                    float v = 0.0f;
                    for (int p = 0; p < 3; ++p)
                        for (int q = 0; q < 3; ++q) v += static_cast<float>(R[i][p]) * t[p][q] * static_cast<float>(R[j][q]);
                    EXPECT_NEAR(v, t[i][j], 1e-6f) << line << " operator " << ops[s];
                }
        }
        // Ends at the first row that fails, so one error does not repeat over thousands of rows.
        if (::testing::Test::HasFailure()) return;
    }
    // The totals guard against a data file that is cut short or rows that are skipped, which the
    // loop alone would pass.
    EXPECT_EQ(sites, 3467);
    EXPECT_EQ(built, 530);  // every setting of the table (three Hall symbols come twice)
}

}  // namespace
