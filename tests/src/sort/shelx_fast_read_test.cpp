// The SHELX reader decodes the usual layouts itself: every file read that way must give what
// the general formatted reader gives for the same layout spelt another way (every array bit,
// every count and status, every console line), however odd its lines.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "base/Stop.h"
#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"

namespace {

// Everything a read leaves behind.
struct Outcome {
    bool ok = false;
    int ier = 0, n_ref = 0, neg = 0, zero = 0, isig2 = 0, isig3 = 0, sig_low = 0;
    bool cos_present = false, data_read = false;
    std::array<std::uint32_t, 6> line_cosines{};
    std::vector<int> ints;                // h, k, l, code of each reflection, then N_REF_CODE
    std::vector<std::uint32_t> reals;     // bits of F2, sigma, I/sigma, I, geometry, cosines
    std::vector<std::string> texts;       // HKL_STRING
    std::string console;                  // without the line that names the layout
    std::string out_file;
};

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

class ShelxFastReadTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        using namespace GLOBAL_VARIABLES;
        Max_ref = 40;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        HKL_FILE_SIZE = {1000, 2};
        KEYWORD_CELL = true;
        UNIT_CELL.PARAM = {10.2f, 11.3f, 12.4f, 90.0f, 101.5f, 90.0f};
        KEYWORD_WAVE = true;
        WAVELENGTH = 0.71073f;
    }
    void TearDown() override {
        HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
        HKL_MODULE::N_REF = 0;
        AppTest::TearDown();
    }

    Outcome read(const std::string& text, const std::string& layout) {
        using namespace GLOBAL_VARIABLES;
        using namespace HKL_MODULE;
        using HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L;
        std::ofstream("data.hkl", std::ios::binary) << text;
        // What an earlier file left in the arrays and the line cosines must not matter.
        for (std::size_t i = 1; i <= static_cast<std::size_t>(Max_ref); ++i) {
            H(i) = K(i) = L(i) = 77;
            F2(i) = SIG_F2(i) = 77.0f;
            for (std::size_t c = 1; c <= 6; ++c) COS_DIR(i, c) = 7.0f;
        }
        REFLECTION_READER::COS_DIR_.fill(0.5f);
        HKL_FORMAT = layout;
        HKL_FILE = "data.hkl";
        FORMAT_HKL = true;
        HKL_DATA_READ = false;
        IER = 0;
        base::open_unit(12, HKL_FILE, base::OpenMode::Old);
        Outcome o;
        READ_DATA_FILE(o.ok, "no_out");
        base::close_unit(12);
        o.ier = IER;
        o.n_ref = N_REF;
        o.neg = N_REF_NEG;
        o.zero = N_REF_ZERO;
        o.isig2 = N_REF_ISIG_2;
        o.isig3 = N_REF_ISIG_3;
        o.sig_low = N_REF_SIG_LOW;
        o.cos_present = COS_DIR_PRESENT;
        o.data_read = HKL_DATA_READ;
        for (std::size_t c = 0; c < 6; ++c) o.line_cosines[c] = bits(REFLECTION_READER::COS_DIR_[c]);
        for (std::size_t i = 1; i <= static_cast<std::size_t>(N_REF); ++i) {
            o.ints.insert(o.ints.end(), {H(i), K(i), L(i), CODE(i)});
            for (const float v : {F2(i), SIG_F2(i), I_SIGMA(i), I_(i), SINTHETA_LAMBDA(i), D_HKL(i), THETA_HKL(i)})
                o.reals.push_back(bits(v));
            for (std::size_t c = 1; c <= 6; ++c) o.reals.push_back(bits(COS_DIR(i, c)));
            o.texts.emplace_back(HKL_STRING(i));
        }
        for (std::size_t i = 1; i <= static_cast<std::size_t>(Max_ref); ++i) o.ints.push_back(N_REF_CODE(i));
        std::istringstream lines(console());
        for (std::string line; std::getline(lines, line);)
            if (line.find("Reading format hkl>>>:") == std::string::npos) o.console += line + "\n";
        o.out_file = HKL_OUT_FILE;
        return o;
    }

    void expect_same(const std::string& text, const std::string& fast, const std::string& general) {
        const Outcome a = read(text, fast);
        const Outcome b = read(text, general);
        SCOPED_TRACE("layouts " + fast + " / " + general + ", file:\n" + text);
        EXPECT_EQ(a.ok, b.ok);
        EXPECT_EQ(a.ier, b.ier);
        EXPECT_EQ(a.n_ref, b.n_ref);
        EXPECT_EQ(a.neg, b.neg);
        EXPECT_EQ(a.zero, b.zero);
        EXPECT_EQ(a.isig2, b.isig2);
        EXPECT_EQ(a.isig3, b.isig3);
        EXPECT_EQ(a.sig_low, b.sig_low);
        EXPECT_EQ(a.cos_present, b.cos_present);
        EXPECT_EQ(a.data_read, b.data_read);
        EXPECT_EQ(a.line_cosines, b.line_cosines);
        EXPECT_EQ(a.ints, b.ints);
        EXPECT_EQ(a.reals, b.reals);
        EXPECT_EQ(a.texts, b.texts);
        EXPECT_EQ(a.console, b.console);
        EXPECT_EQ(a.out_file, b.out_file);
    }
};

// A good first line (it sets the number of columns), the line under test, a good line, the end.
std::string file_of(const std::string& first, const std::string& odd) {
    return first + "\n" + odd + "\n" + first + "\n   0   0   0    0.00    0.00   0\n";
}

const char* const FIVE = "   1   2   3  100.00    2.00";
const char* const SIX = "   1   2   3  100.00    2.00   4";
const char* const TWELVE = "   1   2   3  100.00    2.00   4 0.12345-0.54321 0.00000 1.00000-1.00000 0.50000";

// Lines for every kind of field: what the columns may hold in any layout.
const std::vector<std::string>& odd_lines() {
    static const std::vector<std::string> lines = {
        "   1   2   3  100.00    2.00   1 0.10000 0.20000 0.30000 0.40000 0.50000 0.60000",
        "   1       3           1.00                                             0.5",  // blank fields
        "  +1  -2  -3  +12.50   -1.00  +2 -0.1000 +0.2000",                              // signs
        "  -0   1   1   -0.00    1.00  -0   -0.00       0",                              // negative zeros
        "   1   2   3   12345     150   2   12345  -12345       1",                      // no point
        "   1   2   3    -.50      5.   3      .5     -1.",                              // bare points
        "   1   2   3 1.25E+2   1.5D0   1 1.0E-01 2.0Q-01 -1.5-01 1.0+00 2.5d-1 3.0e0",  // exponents
        "   1   2   312345678 1234567   112345678",                                      // eight digits
        "12345   2   3  100.00    2.00",                                                 // a field too long
        "   1   2   3  100.00123456789   1",                                             // spilling digits
        "   1\t  2   3  100.00    2.00   1 0.10000\t0.2000",                             // tabs
        "   1   2   3  100.00    2.00\r",                                                // a second CR
        "   1   2   3  100.00\r   2.00   1\r0.10000\r",                                  // inner CRs
        "   1   2   3  100.00    2.00   1 0.10000 0.20000 0.30000 0.40000 0.50000 0.60000\r",
        "   1   2   3  100.00    2.",                                                    // short lines
        "   1   2   3  10",
        "   1   2",
        "  1",
        "",                                                                              // blank: the end
        "   1 - 2   3  1 0.00    2 00   1  0. 1",                                        // inner blanks
        "   1   2   3 10.0    1.5       1 0.1     0.2     ",                             // trailing blanks
        "   1   2   3  abc.de    2.00",                                                  // letters
        "   1   2   x  100.00    2.00",
        "   1   2   3  100.00    2.00   a",
        "   1   2   3  100.00    2.00   1 0.10000 0.20000 0.30000 x.40000 0.50000 0.60000",
        "   1   2   3       .    2.00",                                                  // a point alone
        "   1   2   3       -    2.00",                                                  // a sign alone
        "   1   2   -  100.00    2.00",
        "   1   2   3   1.2.3    2.00",                                                  // two points
        "   1   2   3  1.5E      2.00",                                                  // an exponent cut short
        "   1   2   3  --1.00    2.00",
        "   1   2   3   0.001    0.00   0",                                              // sigma floored
        "   1   2   3 -100.00    0.00   0",
    };
    return lines;
}

TEST_F(ShelxFastReadTest, UsualLayoutsReadAsTheGeneralReader) {
    struct Layouts {
        const char* first;    // the first line: the number of columns
        const char* fast;     // a usual spelling
        const char* general;  // the same layout (after the reader's own rewrite) spelt otherwise
    };
    const Layouts layouts[] = {
        {FIVE, "(3I4,2F8.2,I4,6F8.5)", "(3(I4),2F8.2,I4,6F8.5)"},
        {SIX, "(3I4,2F8.2,I4,6F8.5)", "(3(I4),2F8.2,I4)"},
        {TWELVE, "(3I4,2F8.2,I4,6F8.5)", "(3(I4),2F8.2,I4,6F8.5)"},
        {FIVE, "(3I4,2F8.2)", "(3(I4),2F8.2)"},
        {SIX, "(3i4,2f8.2)", "(I4,I4,I4,F8.2,F8.2,I4)"},
        {SIX, "(3I4,2F8.2,I4)", "(3(I4),2F8.2,I4)"},
    };
    for (const Layouts& layout : layouts)
        for (const std::string& odd : odd_lines()) expect_same(file_of(layout.first, odd), layout.fast, layout.general);
}

// Files of thousands of lines, read in runs of many lines from the read buffer, with lines
// that a run leaves to the line-by-line read (a floored sigma, a negative or zero intensity,
// a code or cosines given, a CR line end, a short line, an exponent) among them and across
// the ends of runs and of the buffer; and a file longer than the arrays, whose read stops
// at their capacity with its report after the same lines.
TEST_F(ShelxFastReadTest, LongFilesReadAsTheGeneralReader) {
    using namespace GLOBAL_VARIABLES;
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
    Max_ref = 6000;
    HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    HKL_FILE_SIZE = {1000, 7};
    const std::vector<std::string> odd = {
        "   1   2   3    5.00    0.00",     "   4   5   6   -3.50    1.00",     "   4   5   6    0.00    1.00",
        "   1   2   3  100.00    2.00   3", "   1   2   3  100.00    2.00   0", "   1   2   3  100.00    2.00\r",
        "   1   2   3  100.00    2.0",      "   1   2   3 1.00E+2    2.00",     "   1   2   3  100.00    2.00  ",
        TWELVE,                           "   1   2   3  100.00    2.00      ",
    };
    std::string text;
    for (int i = 0; i < 5000; ++i) {
        if (i % 97 == 13) {
            text += odd[static_cast<std::size_t>(i / 97) % odd.size()] + "\n";
            continue;
        }
        char line[64];
        std::snprintf(line, sizeof line, "%4d%4d%4d%8.2f%8.2f\n", i % 23 - 11, i % 17 - 8, i % 31 + 1,
                      (i * 7919 % 40000) * 1.25 + 0.5, (i % 113) * 0.37 + 0.01);
        text += line;
    }
    for (const char* first : {FIVE, SIX, TWELVE}) {
        expect_same(std::string(first) + "\n" + text + "   0   0   0\n", "(3I4,2F8.2,I4,6F8.5)", "(3(I4),2F8.2,I4,6F8.5)");
        HKL_MODULE::N_REF_SIG_LOW = 0;
    }
    // No floored sigma before the marks of the first 2000 lines, and the fifth of them at the
    // capacity: the read stops there with its report.
    Max_ref = 4999;
    std::string clean;
    for (std::size_t at = 0, n = 0; n < 5000; ++n) {
        const std::size_t nl = text.find('\n', at);
        const std::string line = text.substr(at, nl - at);
        at = nl + 1;
        clean += (line == odd[0] ? std::string(FIVE) : line) + "\n";
    }
    const auto stopped = [&](const std::string& layout) {
        try {
            read(std::string(FIVE) + "\n" + clean, layout);
        } catch (const base::ProgramStop&) {
            base::close_unit(12);
            std::string shown = console();
            const std::size_t at = shown.find("Reading format");
            shown.erase(at, shown.find('\n', at) - at);
            return std::make_pair(HKL_MODULE::N_REF, shown);
        }
        return std::make_pair(-1, std::string());
    };
    const auto fast = stopped("(3I4,2F8.2)");
    const auto general = stopped("(3(I4),2F8.2)");
    EXPECT_EQ(fast.first, 5000);
    EXPECT_EQ(fast, general);
    EXPECT_NE(fast.second.find("Number of reflections larger than arrays dimensions"), std::string::npos);
}

// The values of a few forms, so that both readers cannot agree on a wrong value.
TEST_F(ShelxFastReadTest, ValuesOfTheUsualForms) {
    const Outcome o = read(std::string(SIX) + "\n  -0  +5   7   12345     -.5  12\n" + "  -3           -0.00       1\n\n",
                           "(3I4,2F8.2,I4)");
    ASSERT_TRUE(o.ok);
    ASSERT_EQ(o.n_ref, 3);
    EXPECT_EQ(std::vector<int>(o.ints.begin() + 4, o.ints.begin() + 12), (std::vector<int>{0, 5, 7, 12, -3, 0, 0, 0}));
    EXPECT_EQ(o.reals[13], bits(123.45f));
    EXPECT_EQ(o.reals[14], bits(0.01f));  // -0.5 floored
    EXPECT_EQ(o.reals[26], bits(-0.0f));
    EXPECT_EQ(o.texts[1], "(   0   5   7)   F2=       123.45000      ");
}

// Under a layout with cosines, lines that leave them blank or zero store zeros until a line
// gives one; from there each line's own cosines are stored, a -0 as -0, in whichever reader.
TEST_F(ShelxFastReadTest, CosinesStoredOnceALineGivesThem) {
    const std::string zeros = "   1   2   3  100.00    2.00   4 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000";
    const std::string text = zeros + "\n" + FIVE + "\n" + "   1   2   3  100.00    2.00   4-0.00000 0.00000\n" + TWELVE +
                             "\n" + FIVE + "\n\n";
    const std::array<std::array<float, 6>, 5> expected{{{},
                                                        {},
                                                        {-0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
                                                        {0.12345f, -0.54321f, 0.0f, 1.0f, -1.0f, 0.5f},
                                                        {}}};
    for (const char* layout : {"(3I4,2F8.2,I4,6F8.5)", "(3(I4),2F8.2,I4,6F8.5)"}) {
        SCOPED_TRACE(layout);
        const Outcome o = read(text, layout);
        ASSERT_TRUE(o.ok);
        ASSERT_EQ(o.n_ref, 5);
        for (std::size_t r = 0; r < expected.size(); ++r)
            for (std::size_t c = 0; c < 6; ++c) EXPECT_EQ(o.reals[r * 13 + 7 + c], bits(expected[r][c])) << r << " " << c;
        // The slots beyond the list keep what they held.
        EXPECT_EQ(HKL_MODULE::COS_DIR(6, 1), 7.0f);
    }
}

}  // namespace
