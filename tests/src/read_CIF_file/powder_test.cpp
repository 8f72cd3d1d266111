// The powder CIF of a Rietveld refinement: the description items and where they land, the
// order of the fetches, and the profile and reflection loops copied into the output CIF in
// both flavours, with the lines that end each loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/write_debug.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::info;
using test_support::lines_of;

// The same unit number serves the reader and the profile copier, one after the other, so each has
// to leave it closed. The first test checks this after a read.
constexpr int kUnit = 61;
// An alias, not a copy: READ_CIF_POWDER_INPUT_FILE fills this global record and CIF_POWDER_PROFILE
// takes its item lines from it, so a test can set a field through P and skip the reader.
auto& P = CIF_POWDER_MODULE::CIF_POWDER;

// Serves both as input in kJobProf and as the header expected in the output. It has to stay
// defined above kJobProf, whose initializer copies it, because objects at namespace scope in one
// source file are initialized in the order of their definitions.
const std::vector<std::string> kKsProfileHeader = {
    "_pd_proc_point_id", "_pd_proc_2theta_corrected", "_pd_proc_intensity_total", "_pd_calc_intensity_total",
    "_pd_proc_intensity_bkg_calc"};
const std::vector<std::string> kKsReflectionHeader = {
    "_refln_index_h",     "_refln_index_k",         "_refln_index_l",        "_refln_mult",
    "_pd_refln_phase_id", "_refln_observed_status", "_refln_F_squared_meas", "_refln_F_squared_calc",
    "_refln_phase_calc",  "_refln_d_spacing"};
const std::vector<std::string> kKsRows = {"    1   10.000   120.0   118.5   20.0",
                                          "    2   10.020   125.0   121.0   20.1",
                                          "    3   10.040   130.0   129.9   20.2"};
const std::vector<std::string> kKsReflections = {"  1  0  0   6  1  o  100.0   98.0  0.0  5.4300",
                                                 "  1  1  0  12  1  o   50.0   51.0  0.0  3.8396"};

// Every line gets its newline, the last one too, so the files written here never end in an
// unterminated line.
std::string text_of(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// Appends the parts in the order given, so that braced one-off lines and the shared header and row
// constants can be mixed in one expected text.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The profile CIF of a KS refinement: items, a citation text field, a profile loop of three
// points and, right after it, a reflection loop of two rows.
const std::vector<std::string> kJobProf = joined({
    {"data_job", "_pd_proc_number_of_points 3", "_pd_proc_ls_peak_cutoff 0.00500",
     "_pd_calc_method 'Rietveld Refinement'", "_pd_proc_wavelength 1.540560", "_pd_proc_ls_prof_wR_factor 12.34",
     "_pd_proc_ls_prof_wR_expected 8.76", "_diffrn_radiation_wavelength 1.540560", "_computing_data_collection",
     ";", "XRD Commander (Vendor, 2020)", ";", "", "loop_"},
    kKsProfileHeader, kKsRows, {"loop_"}, kKsReflectionHeader, kKsReflections});

// The tests drive the program's own globals and files. The usual order is to fill P, through
// read() or directly, then call profile(), then take the messages with console().
class PowderCifTest : public test_support::AppTest {
protected:
    void read(const std::string& name) { READ_CIF_POWDER_INPUT_FILE(kUnit, name); }
    // Writes the file and copies its loops into a fresh output CIF; the output lines after the
    // section banner.
    std::vector<std::string> profile(const std::vector<std::string>& file, const std::string& kind) {
        test_support::write_file("in.cif", text_of(file));
        // Replace makes each call start from an empty out.cif, which matters in the tests that
        // call profile() several times.
        base::open_unit(CIF_MODULE::CIF_UNIT, "out.cif", base::OpenMode::Replace);
        // The two trailing blanks are deliberate: the name must still open in.cif, as a
        // blank-padded name would.
        CIF_POWDER_PROFILE(kUnit, "in.cif  ", kind);
        // The unit is closed before the file is read back, so that all the output has reached it.
        base::close_unit(CIF_MODULE::CIF_UNIT);
        std::vector<std::string> lines = lines_of(test_support::read_file("out.cif"));
        EXPECT_GE(lines.size(), 5u);
        // EXPECT_GE records a failure but goes on, and the ASSERT macros cannot be used in a
        // function that returns a value. This return keeps lines[2], lines[4] and begin() + 5
        // within the vector.
        if (lines.size() < 5) return lines;
        // The title is centred in 80 columns: its 20 characters leave 60 blanks or frame
        // characters, 30 on each side, so it starts at index 30.
        EXPECT_EQ(lines[2].find("DIFFRACTION PROFILES"), 30u);
        EXPECT_EQ(lines[4], " ");  // the banner's closing line of one blank
        return std::vector<std::string>(lines.begin() + 5, lines.end());
    }
};

TEST_F(PowderCifTest, TheDescriptionItemsGoIntoTheirSharedTexts) {
    test_support::write_file("job_prof.cif", text_of(kJobProf));
    read("job_prof.cif");
    EXPECT_EQ(P.pd_proc_number_of_points, "3");
    EXPECT_EQ(P.pd_proc_ls_peak_cutoff, "0.00500");
    EXPECT_EQ(P.pd_calc_method, "'Rietveld Refinement'");
    EXPECT_EQ(P.pd_proc_wavelength, "1.540560");
    EXPECT_EQ(P.pd_proc_ls_prof_wR_factor, "12.34");
    EXPECT_EQ(P.pd_proc_ls_prof_wR_expected, "8.76");
    // Both fields hold the value of the single _diffrn_radiation_wavelength line. The name is
    // fetched twice, as the test of the fetch order shows at positions 18 and 27.
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffracto_radiation_wavelength, "1.540560");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_radiation_wavelength, "1.540560");
    // The count includes the two ";" delimiters: ";" + one line of text + ";" gives 3. The strings
    // are numbered from 1, so the text itself is number 2.
    EXPECT_EQ(CIF_PARAMETER_DEVICE.NB_COMPUTING_DATA_COLLECTION, 3);
    EXPECT_EQ(CIF_PARAMETER_DEVICE.COMPUTING_DATA_COLLECTION_STRING(2), "XRD Commander (Vendor, 2020)");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.COMPUTING_DATA_COLLECTION_STRING(3), ";");
    EXPECT_FALSE(base::unit_is_open(kUnit));
    EXPECT_EQ(P.pd_meas_number_of_points, "?");

    // What a second file gives replaces, whatever the case of its names; what it lacks stays.
    CIF_PARAMETER_DEVICE.diffrn_source = "'sealed tube'";  // a preset value
    // Each line tries one rule: a value with its uncertainty, a name in capitals, an item new to
    // the record, a name followed by a comment alone, an item stored outside P, and a "?" meant to
    // meet a preset value.
    test_support::write_file("second.cif", text_of({"_pd_proc_wavelength 1.5406(1)", "_PD_PROC_LS_PEAK_CUTOFF 0.01",
                                                    "_pd_proc_ls_prof_cwR_expected 9.9", "_pd_spec_shape # none",
                                                    "_refine_ls_R_I_factor 0.045", "_diffrn_source ?"}));
    // Switched on after the first read, so the echo checked below comes from second.cif alone.
    EXTRACTED_CIF_ON_SCREEN = true;
    read("second.cif");
    EXPECT_EQ(P.pd_proc_wavelength, "1.5406(1)");
    EXPECT_EQ(P.pd_proc_ls_peak_cutoff, "0.01");
    EXPECT_EQ(P.pd_proc_ls_prof_cwR_expected, "9.9");
    EXPECT_EQ(P.pd_proc_ls_prof_wR_expected, "8.76");
    // What follows "#" is a comment, so the item has no value and the field still reads "?".
    EXPECT_EQ(P.pd_spec_shape, "?");
    EXPECT_EQ(CIF_PARAMETER.refine_ls_R_I_factor, "0.045");
    // A "?" in the file does not count as a value and leaves the preset text alone.
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_source, "'sealed tube'");
    // _pd_proc_wavelength has changed to 1.5406(1), but it does not feed this field, which keeps
    // the value from the first file.
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_radiation_wavelength, "1.540560");
    // Pads the name to 48 columns: _pd_proc_wavelength has 19 characters and gets 29 blanks. A
    // name longer than 48 would make the unsigned subtraction wrap round, so keep the names used
    // here shorter.
    const auto echo = [](const std::string& item, const std::string& value) {
        return "    > " + item + std::string(48 - item.size(), ' ') + "extracted from second.cif [" + value + "]";
    };
    // Four lines for six items: the two without a usable value, _pd_spec_shape and _diffrn_source,
    // are not echoed. Names appear as the file spells them, capitals included.
    EXPECT_EQ(lines_of(console()), (std::vector<std::string>{echo("_pd_proc_wavelength", "1.5406(1)"),
                                                              echo("_PD_PROC_LS_PEAK_CUTOFF", "0.01"),
                                                              echo("_pd_proc_ls_prof_cwR_expected", "9.9"),
                                                              echo("_refine_ls_R_I_factor", "0.045")}));
}

TEST_F(PowderCifTest, SixtyOneItemsAreFetchedInTheirOrder) {
    test_support::write_file("job_prof.cif", text_of(kJobProf));
    DEBUG_LEVEL_3 = true;
    // The level is set and the debug file opened before the read, since the fetches are observed
    // through the trace they leave there.
    OPEN_DEBUG_FILE();
    read("job_prof.cif");
    // The debug unit is still open, so its buffered lines must be flushed before the file is read
    // from disk.
    base::flush_unit(DEBUG_UNIT);
    std::vector<std::string> items;
    // Keeps the trace lines of the fetches and cuts each down to its parenthesised item name,
    // whatever the rest of the routine's name is. Fetches are traced even for items that the file
    // lacks, such as _pd_char_colour.
    for (const std::string& l : lines_of(test_support::read_file("mirvante_debug.txt")))
        if (l.find("...get_champ_") != std::string::npos) items.push_back(l.substr(l.find('(')));
    // ASSERT, not EXPECT: the fixed positions below would run past the vector if fewer fetches
    // were found.
    ASSERT_EQ(items.size(), 61u);
    EXPECT_EQ(items[0], "(_pd_meas_number_of_points)");
    EXPECT_EQ(items[17], "(_pd_calc_method)");
    EXPECT_EQ(items[18], "(_diffrn_radiation_wavelength)");
    EXPECT_EQ(items[27], "(_diffrn_radiation_wavelength)");
    EXPECT_EQ(items[32], "(_diffrn_detector_type)");
    // The name is asked for in lower case, yet the test above finds it written as
    // _refine_ls_R_I_factor, because names are matched whatever their case.
    EXPECT_EQ(items[47], "(_refine_ls_r_i_factor)");
    EXPECT_EQ(items[58], "(_pd_char_colour)");
    EXPECT_EQ(items[59], "(_computing_data_collection)");
    EXPECT_EQ(items[60], "(_computing_cell_refinement)");
}

TEST_F(PowderCifTest, AFileThatCannotBeOpenedIsNotRead) {
    read("missing_prof.cif");
    base::open_unit(CIF_MODULE::CIF_UNIT, "out.cif", base::OpenMode::Replace);
    // Called directly and not through profile(), which would create its input file and expect a
    // banner in the output.
    CIF_POWDER_PROFILE(kUnit, "missing_prof.cif", "KS");
    base::close_unit(CIF_MODULE::CIF_UNIT);
    // One message from the reader and one from the profile copier.
    EXPECT_EQ(console(), info(" !! missing_prof.cif cannot be opened !!") +
                             info(" !! missing_prof.cif cannot be opened !!"));
    EXPECT_TRUE(P == CIF_POWDER_MODULE::CIF_POWDER_RECORD{});
    // Empty means that not even the section banner is written when the input cannot be opened.
    EXPECT_EQ(test_support::read_file("out.cif"), "");
}

TEST_F(PowderCifTest, AKsProfileCifGivesItsTwoLoopsUnderTheirHeaders) {
    test_support::write_file("job_prof.cif", text_of(kJobProf));
    read("job_prof.cif");
    // Throws away the messages of the read, so that the check below sees those of the copy alone.
    console();
    // Item values start at index 39, as in 15 characters of _pd_calc_method plus 24 blanks. The
    // number of points comes after the profile loop, not with the other items.
    EXPECT_EQ(profile(kJobProf, "KS"),
              joined({{"_pd_proc_ls_peak_cutoff" + std::string(16, ' ') + "0.00500",
                       "_pd_calc_method" + std::string(24, ' ') + "'Rietveld Refinement'", "", "loop_"},
                      kKsProfileHeader,
                      kKsRows,  // the "loop_" that follows is no fourth point
                      {"", "_pd_proc_number_of_points" + std::string(14, ' ') + "3", "", "loop_"},
                      kKsReflectionHeader,
                      kKsReflections,
                      {""}}));
    EXPECT_EQ(console(), info("  > Number of points in the pattern =      3") +
                             info("  > Number of reflections           =      2") + info(""));
    EXPECT_EQ(P.pd_proc_number_of_points, "3");  // written as read
}

// The input gives two names for each loop, but the output has the full fixed header of the
// flavour: names are written from the program's own list and the rows are copied beneath them.
TEST_F(PowderCifTest, AJanaCifGetsItsHeadersAndItsCountOfPoints) {
    const std::vector<std::string> jana = {"data_jana",   "_pd_proc_number_of_points 4501",
                                           "loop_",       "_pd_proc_point_id",
                                           "_pd_proc_ls_weight",
                                           "1 10.00 2.1", "2 10.02 2.2", "3 10.04 2.3", "4 10.06 2.4",
                                           "",  // a blank line ends a Jana profile
                                           "5 10.08 2.5", "loop_", "_refln_index_h", "_refln_d_spacing",
                                           "1 0 0 5.43",  "",      "1 1 0 3.84"};
    // Differs on purpose from the rows in the file, to show that the count made while copying wins
    // over the declared one.
    P.pd_proc_number_of_points = "4501";
    EXPECT_EQ(profile(jana, "JANA"),
              (std::vector<std::string>{"_pd_proc_ls_peak_cutoff                ?",
                                        "_pd_calc_method                        ?",
                                        "",
                                        "loop_",
                                        " _pd_proc_point_id",
                                        " _pd_proc_2theta_corrected",
                                        " _pd_proc_d_spacing",
                                        " _pd_proc_intensity_net",
                                        " _pd_calc_intensity_net",
                                        " _pd_proc_ls_weight",
                                        "1 10.00 2.1",
                                        "2 10.02 2.2",
                                        "3 10.04 2.3",
                                        "4 10.06 2.4",
                                        "",
                                        "_pd_proc_number_of_points              4",
                                        "",
                                        "loop_",
                                        "_refln_index_h",
                                        "_refln_index_k",
                                        "_refln_index_l",
                                        "_refln_F_squared_calc",
                                        "_refln_F_squared_meas",
                                        "_refln_F_squared_sigma",
                                        "_refln_observed_status",
                                        "_refln_d_spacing",
                                        "1 0 0 5.43",
                                        ""}));
    // Four rows precede the blank line, so 4501 becomes 4 in the record too. In the KS test the
    // value stays as it was read.
    EXPECT_EQ(P.pd_proc_number_of_points, "4");
    EXPECT_EQ(console(), info("  > Number of points in the pattern =      4") +
                             info("  > Number of reflections           =      1") + info(""));
}

TEST_F(PowderCifTest, AProfileEndsAtTheNextDataNameLoopOrBlockInBothFlavours) {
    struct Case {
        const char* kind;
        const char* after;  // the line that follows the two points
    };
    // The variants with capitals or leading blanks show that the end of a profile is recognised
    // whatever the case and the indentation.
    const std::vector<Case> cases = {
        {"KS", "loop_"},    {"KS", "  LOOP_"},     {"KS", "_refln_index_h"}, {"KS", "   _pd_other 1"},
        {"KS", "data_two"}, {"JANA", "loop_"},     {"JANA", " _refln_index_h"}, {"JANA", "Data_two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.after);
        const bool ks = std::string(c.kind) == "KS";
        // The one header name given is the last of its flavour's header, and it is enough for the
        // lines after it to be taken as points.
        const std::vector<std::string> out = profile(
            {"loop_", ks ? "_pd_proc_intensity_bkg_calc" : "_pd_proc_ls_weight", "1 10.0 5.0", "2 10.1 5.5", c.after,
             "3 10.2 6.0"},
            c.kind);
        ASSERT_GE(out.size(), 3u + (ks ? 5 : 6) + 3);
        // Four lines come before the header names: two items, a blank and "loop_". With 5 names
        // for KS the rows start at index 9, with 6 for JANA at index 10.
        const std::size_t first = 4 + (ks ? 5 : 6);
        // The blank right after the second point proves that "3 10.2 6.0", which follows the
        // ending line, was not copied.
        EXPECT_EQ(std::vector<std::string>(out.begin() + first, out.begin() + first + 3),
                  (std::vector<std::string>{"1 10.0 5.0", "2 10.1 5.5", ""}));
        EXPECT_TRUE(test_support::holds(console(), "Number of points in the pattern =      2"));
    }
}

TEST_F(PowderCifTest, ReflectionRowsAreCopiedAsReadUpToTheirEnd) {
    // 6 + 294 = 300 characters, to show that a long row is not cut.
    const std::string long_row = "1 2 3 " + std::string(294, '9');
    // An indented "#" line is copied like a row, while "#" in the first column ends the list, so
    // "3 0 0 1.81" is left out. The row with trailing blanks loses them in the output.
    const std::vector<std::string> file = {"_pd_proc_intensity_bkg_calc", "1 10.0 5.0", "", "2 10.1 5.5",
                                           "_refln_index_h",              "_refln_d_spacing",            long_row,     "  # kept, indented",
                                           "2 0 0 2.71   ",               "# not a row", "3 0 0 1.81"};
    const std::vector<std::string> out = profile(file, "KS");
    const std::vector<std::string> rows(out.end() - 4, out.end());
    EXPECT_EQ(rows, (std::vector<std::string>{long_row, "  # kept, indented", "2 0 0 2.71", ""}));
    // A blank line of a KS profile is copied, and counted.
    EXPECT_TRUE(test_support::holds(console(), "Number of points in the pattern =      3"));

    // A reflection list and then a new loop.
    const std::vector<std::string> then_loop = profile(
        {"_pd_proc_intensity_bkg_calc", "1 10.0 5.0", "loop_", "_refln_d_spacing", "1 0 0 5.43", "loop_",
         "_atom_type_symbol"},
        "KS");
    // The second "loop_" ends the reflections, so neither it nor _atom_type_symbol reaches the
    // output.
    EXPECT_EQ(std::vector<std::string>(then_loop.end() - 2, then_loop.end()),
              (std::vector<std::string>{"1 0 0 5.43", ""}));
}

TEST_F(PowderCifTest, OnlyWhatFollowsTheProfileIsSearchedForReflections) {
    // The reflections first: the profile is written, the reflections are not.
    const std::vector<std::string> out =
        profile({"loop_", "_refln_d_spacing", "1 0 0 5.43", "", "loop_", "_pd_proc_ls_weight", "1 10.0 5.0"}, "JANA");
    // The output stops after the count of points: with no reflections found after the profile, no
    // reflection header is written either.
    EXPECT_EQ(std::vector<std::string>(out.end() - 4, out.end()),
              (std::vector<std::string>{"1 10.0 5.0", "", "_pd_proc_number_of_points              1", ""}));
    EXPECT_TRUE(test_support::holds(console(), "Number of reflections           =      0"));

    // No profile at all: the items and a count of 0.
    EXPECT_EQ(profile({"data_none", "_cell_length_a 5.0"}, "KS"),
              (std::vector<std::string>{"_pd_proc_ls_peak_cutoff                ?",
                                        "_pd_calc_method                        ?", "",
                                        "_pd_proc_number_of_points              1", ""}));
    // The messages give the counts of this call. The 1 in the item line above is what the JANA
    // call before it stored in P, which a KS copy writes as it stands.
    EXPECT_EQ(console(), info("  > Number of points in the pattern =      0") +
                             info("  > Number of reflections           =      0") + info(""));
}

TEST_F(PowderCifTest, AnItemValueWithBlanksIsWrittenAsOneCifValue) {
    struct Case {
        const char* value;
        const char* written;
    };
    // A value with blanks gets single quotes unless it already carries quotes of either kind; a
    // value without blanks, "?" included, stays bare.
    const std::vector<Case> cases = {
        {"Rietveld refinement", "'Rietveld refinement'"},  // a text field's first line
        {"'Rietveld Refinement'", "'Rietveld Refinement'"},
        {"\"Le Bail\"", "\"Le Bail\""},
        {"0.00500", "0.00500"},
        {"?", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        P.pd_calc_method = c.value;
        // Index 1 is the second line after the banner, where the calculation method stands. A file
        // without any loop is enough, as the items are written even then.
        EXPECT_EQ(profile({"data_x"}, "KS")[1], "_pd_calc_method" + std::string(24, ' ') + c.written);
    }
    // Through the reader: a text field.
    test_support::write_file("tf.cif", text_of({"_pd_calc_method", ";", "Rietveld refinement", ";"}));
    read("tf.cif");
    // The reader has stored the text without its ";" lines, so the quotes are added on writing.
    EXPECT_EQ(profile({"data_x"}, "KS")[1], "_pd_calc_method" + std::string(24, ' ') + "'Rietveld refinement'");
}

}  // namespace
