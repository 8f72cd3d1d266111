// WRITE_REF typed at the prompt: the screen blocks, and the output CIF they add to, read back
// by gemmi where it is installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/reader_missing.h"

namespace {
using test_support::holds;

// Each test runs one scripted session in a folder of its own, then checks the exit status, the
// console text and what became of mirvante.cif. The two tests that expect a CIF look for its text
// first, then call IsValidCif, and turn to gemmi last, so the content is checked even where gemmi
// is absent. Availability has to be asked before gemmi_errors is called: a failed import also ends
// in a message, which would read as a fault of the CIF.
bool gemmi_available() { return std::system("/usr/bin/python3 -c 'import gemmi' >/dev/null 2>&1") == 0; }

// gemmi's verdict on the file: empty when it reads it, its message otherwise.
std::string gemmi_errors(const std::string& path) {
    // The redirection sends Python's traceback into the pipe, so the text returned is the reason
    // itself. The single quotes keep a path with spaces as one argument.
    const std::string command = "/usr/bin/python3 -c 'import gemmi,sys; gemmi.cif.read(sys.argv[1])' '" + path + "' 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // A line longer than 511 characters comes in several pieces, which the appending joins
        // again.
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
        // A failure that printed nothing gets a fixed text, because the callers take an empty
        // string as success.
        if (pclose(pipe) != 0 && out.empty()) out = "gemmi failed";
    }
    return out;
}

int count(const std::string& text, const std::string& piece) {
    int n = 0;
    // The search resumes one character on, so overlapping matches count too: "aa" is found twice
    // in "aaa".
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

TEST(ReferencesCif, ActaSessionWritesOneReadableCif) {
    test_support::RunFolderWithEmptySettings dir;
    // SADABS is asked for twice on purpose: the repeat must be answered on screen and add nothing
    // to the file, hence the count of 1 below.
    const auto r = dir.run({}, "ACTA\nREF SUPERNOVA\nREF SHELX\nREF SADABS\nREF SADABS\nREF EVAL\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(holds(r.out, "  _diffrn_radiation_wavelength\n"));
    EXPECT_TRUE(holds(r.out, "  _diffrn_radiation_type            ?\n"));
    EXPECT_TRUE(holds(r.out, "   >> SADABS items are already in mirvante.cif."));
    const std::string cif = dir.text("mirvante.cif");
    // The leading newline ties the name to the start of a line, while the screen blocks indent it
    // by two spaces. Here the wavelength carries a "?", where the screen line checked above ends
    // at the name.
    EXPECT_TRUE(holds(cif, "\n_diffrn_radiation_wavelength      ?\n"));
    EXPECT_TRUE(holds(cif, "\n_diffrn_radiation_source          'X-ray microsource'\n"));
    EXPECT_EQ(count(cif, "_exptl_absorpt_correction_type"), 1) << cif;
    // Five references must share one data block, not open one each.
    EXPECT_EQ(count(cif, "data_mirvante"), 1);
    EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
    if (!gemmi_available()) MIRVANTE_READER_MISSING("python3-gemmi") << "gemmi (python3) is not installed: the CIF is not read back";
    EXPECT_EQ(gemmi_errors(dir.file("mirvante.cif")), "");
}

TEST(ReferencesCif, CifArgumentWithoutActaCreatesAWholeCif) {
    test_support::RunFolderWithEmptySettings dir;
    const auto r = dir.run({}, "REF SADABS CIF\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    // An assertion that stops the test, since the checks below all read this file.
    ASSERT_TRUE(dir.has("mirvante.cif")) << r.out;
    const std::string cif = dir.text("mirvante.cif");
    EXPECT_TRUE(test_support::in_order(cif, {"", "data_mirvante", "", "_exptl_absorpt_process_details", ";"})) << cif;
    EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
    if (!gemmi_available()) MIRVANTE_READER_MISSING("python3-gemmi") << "gemmi (python3) is not installed: the CIF is not read back";
    EXPECT_EQ(gemmi_errors(dir.file("mirvante.cif")), "");
}

TEST(ReferencesCif, PromptNamesAndTheirFrames) {
    test_support::RunFolderWithEmptySettings dir;
    // The last REF names nothing, and the session must still end with status 0.
    const auto r = dir.run({}, "REF APEX\nREF KCCD\nREF D8VMO\nREF SUPERFLIP\nREF\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string rule = "#----------------------------------------------------------------------------#";
    // The lines are joined into one string, so the frame must appear unbroken, with nothing
    // printed between its lines.
    EXPECT_TRUE(holds(r.out, test_support::info("") + test_support::info(rule) +
                                 test_support::info("#                   DATA COLLECTION                                          #") +
                                 test_support::info(rule) + test_support::info("") +
                                 test_support::info("_diffrn_measurement_device_type   'APEXII Bruker-AXS'")))
        << r.out;
    // KCCD opens with its frame; the D8 Venture with Mo radiation and the superflip reference
    // are reached by their keyword spellings.
    EXPECT_TRUE(holds(r.out, "Input command: REF KCCD\n" + test_support::info("") + test_support::info(rule)));
    EXPECT_TRUE(holds(r.out, "  _diffrn_measurement_method        'rotation images'\n"));
    EXPECT_TRUE(holds(r.out, "SUPERFLIP PROGRAM"));
    EXPECT_TRUE(holds(r.out, "   >> Reference not implemented."));
    // With neither ACTA nor the CIF argument, the references stay on screen and no CIF may be
    // created.
    EXPECT_FALSE(dir.has("mirvante.cif"));
}

}  // namespace
