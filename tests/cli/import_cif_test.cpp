// Whole-program runs of the import of a data set: the experiment description "import.cif".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_syntax.h"

namespace {

using test_support::in_order;
using test_support::RunResult;

// Adds the two-blank margin of console lines; the lines of import.cif are compared without it.
std::string ln(const std::string& text) { return "  " + text; }
// Builds one row of the boxed header: "# " and the text, padded to 79 columns, then the closing #,
// 80 in all. A text longer than 77 characters would be cut by the resize.
std::string hashed(const std::string& text) {
    std::string line = "# " + text;
    line.resize(79, ' ');
    return line + "#";
}

// A run folder that starts with a complete small data set. It derives from the plain RunFolder,
// and the laboratory, experimenter and software are expected as ? in the description.
class ImportFolder : public test_support::RunFolder {
public:
    ImportFolder() {
        // The P4P file, the absorption listing, the reflection file and two integration listings
        // are copied anew for each test, so a run can write beside them freely.
        for (const char* name : {"sample_0m.p4p", "sample.abs", "sample_0m.hkl", "sample_01._ls", "sample_02._ls"})
            write(name, test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/" + name));
    }
};

TEST(ImportCif, ExperimentDescriptionOfANewUser) {
    ImportFolder dir;
    // Only the P4P file is named. The reflection file and the absorption listing quoted in the
    // expected output have to be found by the program itself in the folder.
    const RunResult r = dir.run({"sample_0m.p4p"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {ln("   >> Final SADABS output:"), ln("      Number of effective scans in SADABS:  2"),
                                 ln("         1   -25.0  0.0345     600        550"),
                                 ln("         2   -25.0  0.0400     640        590   fast scan"),
                                 ln("     Number of corrected reflections :     1198"),
                                 ln("     Highest resolution :    0.770 A"),
                                 ln("    >>> import.cif file has been created.")}))
        << r.out;
    const std::string cif = dir.text("import.cif");
    // Checks the syntax of the whole file, which the comparison of chosen lines below cannot do.
    EXPECT_TRUE(IsValidCif(dir.file("import.cif")));
    const std::string centred_strategy = "#                           DATA COLLECTION STRATEGY                           #";
    const std::string sep = std::string("#").append(78, '-').append("#");
    const std::string blank = std::string("#").append(78, ' ').append("#");
    const std::string hashes(80, '#');
    // The file opens with an empty line, then three rows of 80 characters plus a newline each: 1 +
    // 3 x 81 = 244 characters compared exactly.
    EXPECT_EQ(cif.substr(0, 1 + 81 + 81 + 81), "\n" + hashes + "\n" + sep + "\n" + blank + "\n");
    // The zero frames and zero scan length go with a folder that has no frame files, while the two
    // scans and their R(int) rows repeat what the console shows for the SADABS output.
    EXPECT_TRUE(in_order(
        cif,
        {"#                  CIF file created by MIRVANTE (ver. 26.06)                   #", blank,
         hashed("Laboratory             : ?"),
         hashed("Date of experiment     : ?"), hashed("Experimenter           : ? ?"),
         hashed("Sample ID              : sample"), hashed("Sample mosaic          :   0.55  0.62"), sep,
         centred_strategy, sep, hashed("Software                   : ?"), hashed("Total number of scans:        2"),
         hashed("....[fast scans included]:"), hashed("   . Total number of frames :        0"),
         hashed("   . Total length of scans  :     0.00 (deg.)"), hashed("   . Mean rotation speed    : ?"),
         hashed("Measurement mode           : shutterless mode"),
         hashed("   Scan  Time(s) Width DX(mm) Frames Range 2Theta  Omega    Phi    Chi  T(K)"),
         std::string("#").append(78, '.').append("#"), hashed(""), blank, sep, "#                                DATA REDUCTION                                #",
         hashed("Input files:"), hashed(" . P4P file (SAINT V8.40A)             : sample_0m.p4p"),
         hashed(" . HKL file (SADABS)                   : sample_0m.hkl"),
         hashed(" . ABS file (SADABS )                  : sample.abs"),
         hashed("SADABS .raw input_file          : sample_01.raw"), hashed("SADABS .raw input_file          : sample_02.raw"),
         hashed("SADABS point group for merging  : 2/m"), hashed("Number of effective scans in SADABS:  2"),
         hashed("      Scan  2theta  R(int)   Total  I>2sig(I)"), hashed("         1   -25.0  0.0345     600        550"),
         hashed("         2   -25.0  0.0400     640        590   fast scan"),
         hashed("Number of corrected reflections :     1198"), hashed("Highest resolution :    0.770 A"), sep, hashes,
         "", "data_collect", "_diffrn_orient_matrix_type   'by SAINT Bruker-AXS'"}));
    // The strategy table has no row without frame files.
    const std::size_t head = cif.find("Chi  T(K)");
    const std::size_t reduction = cif.find("DATA REDUCTION");
    // The slice begins at the end of the heading row, past its own Omega column title, so a match
    // could only come from a row below the heading.
    EXPECT_EQ(cif.substr(head, reduction - head).find("Omega  "), std::string::npos);
    // Only the label is checked, because the date changes from run to run.
    EXPECT_NE(cif.find("\n#  Date of file creation: "), std::string::npos);

    // A second run replaces the file.
    EXPECT_EQ(dir.run({"sample_0m.p4p"}, "").status, 0);
    // Sizes are compared rather than texts because the creation date may differ between the runs.
    // A second run that appended to the file would make it longer.
    EXPECT_EQ(dir.text("import.cif").size(), cif.size());
}

// A file that cannot be written: the message, and no file announced.
TEST(ImportCif, UnwritableFile) {
    ImportFolder dir;
    // A folder under the name import.cif blocks the output file, while the input files stay
    // readable.
    std::filesystem::create_directory(dir.file("import.cif"));
    const RunResult r = dir.run({"sample_0m.p4p"}, "");
    EXPECT_TRUE(in_order(r.out, {"   ", ln("  !! import.cif cannot be written !!"), "   "})) << r.out;
    // Searches for a part of the line without its margin or arrows, so the announcement is caught
    // however it is indented.
    EXPECT_EQ(r.out.find("import.cif file has been created"), std::string::npos) << r.out;
}

}  // namespace
