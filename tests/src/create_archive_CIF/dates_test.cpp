// The date forms of the archive header: day/month/year with a numeric month, and compact
// dates whose parts change between digits and letters.
#include <gtest/gtest.h>

#include <string>

#include "src/create_archive_CIF.h"

namespace {

// Runs tables of input and expected text through the date routines, which rewrite the string they
// are given, so a fresh copy is made for each case.
struct Case {
    const char* in;
    const char* out;
};

TEST(ExperimentDates, NumericMonthsNamedInFrench) {
    // A month is named only as two digits from 01 to 12: "03" gives "mars", while "3" and "13"
    // stay. "12/2024" has no month and keeps two blanks.
    for (const Case& c : {Case{"12/03/2024", "12 mars 2024"}, Case{"05/08/23", "05 aout 2023"},
                          Case{"1/3/24", "1 3 2024"}, Case{"12/13/2024", "12 13 2024"}, Case{"12/03/20", "12 mars 2020"},
                          Case{"01/02/1999", "01 fevrier 1999"}, Case{"31/12/2024   ", "31 decembre 2024"},
                          Case{"12/2024", "12  2024"}, Case{"2024", "  2024"}, Case{"24", "  2024"}}) {
        std::string date = c.in;
        DATE_FORMAT_2(date);
        EXPECT_EQ(date, c.out) << c.in;
    }
}

TEST(ExperimentDates, CompactDatesSplitWhereDigitsAndLettersChange) {
    // Month abbreviations match in lower case only, and "mar" is not one of them. "jan2024" has no
    // day, hence the leading blank.
    for (const Case& c : {Case{"12jan24", "12 janvier 2024"}, Case{"05sept2023", "05 septembre 2023"},
                          Case{"12mar2024", "12 mar 2024"}, Case{"12Jan2024", "12 Jan 2024"},
                          Case{"12 jan 2024", "12 jan 2024"}, Case{"jan2024", " janvier 2024"},
                          Case{"3juil2024", "3 juillet 2024"}, Case{"2024", "2024"}}) {
        std::string date = c.in;
        DATE_FORMAT(date);
        EXPECT_EQ(date, c.out) << c.in;
    }
    for (const Case& c : {Case{"Jan", "Jan"}, Case{"mars", "mars"}, Case{"dec", "decembre"}, Case{"janv", "janvier"},
                          Case{"avr", "avr"}}) {
        std::string month = c.in;
        CHECK_DATE_MOIS(month);
        EXPECT_EQ(month, c.out) << c.in;
    }
    // Two digits get "20" in front; one digit is left alone.
    for (const Case& c : {Case{"2024", "2024"}, Case{"24", "2024"}, Case{"4", "4"}}) {
        std::string year = c.in;
        CHECK_DATE_AN(year);
        EXPECT_EQ(year, c.out) << c.in;
    }
}

}  // namespace
