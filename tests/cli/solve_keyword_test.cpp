// Whole-program runs of SOLVE and SIR at the prompt: the three solution inputs end to end, the
// option words, the guards, Z for a formula and for a typed cell content, and the written
// symmetry read by an independent library where it is installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/Runner.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::in_order;
using test_support::lines_of;
using test_support::RunResult;

// Fixed-width records of 32 characters and a newline (three indices of 4, two values of 8, a last
// number of 4), so 33 characters a line. NoInputAfterAFailedReflectionRead cuts this text at 66 to
// keep exactly two records, so a change of width here breaks that case. The list holds a negative
// intensity and a zero sigma, and closes with the record of indices 0 0 0.
const char* const kReflections =
    "   1   1   1  100.00    2.00   1\n"
    "   2   0   0  250.50    5.00   1\n"
    "   2   2   0  987.65   10.00   2\n"
    "   3   1   1   -3.20    1.50   2\n"
    "   2   2   2   12.50    0.00   1\n"
    "   4   0   0   50.00   25.00   2\n"
    "   0   0   0    0.00    0.00   0\n";

// Gives a console line its left margin as the program prints it: two blanks before text, three
// blanks for an empty line. Use it on what is looked for in r.out; the lines of written files
// carry no such margin and are compared as they stand.
std::string ln(const std::string& text) { return text.empty() ? "   " : "  " + text; }

// The typed wavelength is kept (no lock onto an anode line); the reflection file is there.
class Folder : public test_support::RunFolder {
public:
    // Both files must exist before the program starts, since model() names data.hkl in its FILE
    // line. A test that needs other reflections overwrites data.hkl after construction and before
    // the run.
    Folder() {
        write("mirvante.ini", "[OPTIONS]\nlock_wave_value = 0\n");
        write("data.hkl", kReflections);
    }
    // The first empty line passes the settings pause; SFAC asks for its numbers on the next line.
    RunResult model(const std::string& title_line, const std::string& group, const std::string& lines,
                    const std::string& content = "SFAC C H O\n24 36 12\n") const {
        // The arguments are pasted in without separators, so title_line, content and lines must
        // each be empty or end with a newline; otherwise the next keyword joins the same line. The
        // caller's lines come after FILE, when the cell, the group, the content and the
        // reflections have been given.
        return run({}, "\n" + title_line + "CELL 5.6 7.2 9.1 90 101.5 90\nWAVE 0.71073\nSPGR " + group + "\n" + content +
                           "FILE data.hkl\n" + lines + "END\n");
    }
    // Reads a file of this folder as separate lines, for tests that look at some lines and not at
    // the full text.
    std::vector<std::string> lines(const std::string& name) const { return lines_of(text(name)); }
};

// Compares whole lines, so the number of blanks counts and a longer line that merely contains the
// text does not match. This lets the bare line "title" be told from "title ABC", which a substring
// search could not do.
bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

// SOLVE without an option word writes the three inputs and the CIF in one run. The inputs are
// compared as complete texts, so a change of one blank in a writer fails here.
TEST(SolveKeyword, WritesTheThreeInputsAndTheStructureCif) {
    Folder dir;
    const RunResult r = dir.model("TITL my structure\n", "P 21/c", "SOLVE\n");
    EXPECT_EQ(r.status, 0);
    // The content is a field of 256 characters padded with blanks. Each species takes 11 of them,
    // a leading blank included (" C    24.00"), so three species fill 33 and 256 - 33 blanks
    // follow.
    EXPECT_EQ(dir.text("mirvante_SIR97.in"),
              "%window\n%structure data\n%init\n%job data   in P 21/c\n%data\n"
              "      Cell              5.60000     7.20000     9.10000    90.00000   101.50000    90.00000\n"
              "      Space        P 21/c\n"
              "      Content       C    24.00 H    36.00 O    12.00" + std::string(256 - 33, ' ') + "\n"
              "      Reflections  data.hkl\n      Format (3i4,2F8.2)\n      Fosquare\n%normal\n%invariants\n%phase\n"
              "%fourier\n%menu\n      shelx  data.res\n%end\n");
    // One SYMM card is enough for the four operations of P 21/c: SHELX takes the identity as
    // given, and a positive LATT adds the inversion. The operator has 15 characters and is padded
    // with 35 blanks to 50. The content was typed per cell, so Z stays 1.00 and UNIT repeats 24,
    // 36 and 12.
    EXPECT_EQ(dir.text("mirvante_SHELXT.ins"),
              "TITL MY STRUCTURE\n"
              "CELL  0.71073   5.6000   7.2000   9.1000   90.000  101.500   90.000\n"
              "ZERR     1.00   0.0000   0.0000   0.0000    0.000    0.000    0.000\n"
              "LATT      1\n"
              "SYMM -x,y+1/2,-z+1/2" + std::string(35, ' ') + "\n"
              "SFAC  C        H        O       \n"
              "UNIT      24.0     36.0     12.0\n"
              "TEMP    -999.\nPATT\nHKLF  4\nEND\n");
    // An operation is three right-aligned columns of 8 characters, which makes 24, and these 24
    // blanks bring the line to 48.
    const std::string pad24(24, ' ');
    // Unlike the SHELXS/T file, this one writes out the four operations, those made by the
    // inversion included, and gives the centring as a separate block. The title without its
    // blanks, MYSTRUCTURE, names the input file, the map passed from SUPERFLIP to EDMA and the
    // exported model, so these names must stay in step.
    EXPECT_EQ(dir.text("MYSTRUCTURE_SPF.in"),
              "# SUPERFLIP/EDMA input file (created by MIRVANTE)\n\ntitle MYSTRUCTURE\nperform CF\nterminal yes\n\n"
              "# keywords describing the file output\n\noutputfile MYSTRUCTURE_spf.xplor\noutputformat xplor\n\n"
              "# keywords describing crystallographic data\n\ndimension 3\nrealdimension 3\nvoxel  AUTO\n"
              "cell     5.6000    7.2000    9.1000   90.0000  101.5000   90.0000\nlambda    0.71073\n\n"
              "# Space group  P 21/c\n\nsymmetry\n"
              "       x       y       z" + pad24 + "\n"
              "      -x   y+1/2  -z+1/2" + pad24 + "\n"
              "      -x      -y      -z" + pad24 + "\n"
              "       x  -y+1/2   z+1/2" + pad24 + "\n"
              "endsymmetry\ncenters\n     0     0     0\nendcenters\n\n"
              "# keywords influencing the algorithm\n\nderivesymmetry use\nsearchsymmetry average\ndelta AUTO\n"
              "weakratio   0.00\nbiso        2.50\nrandomseed  AUTO\nmaxcycles 10000\nnormalize no\n\n"
              "#EDMA\n#composition C62 H46 N14 (cell content !)\ninputfile MYSTRUCTURE_spf.xplor\nnumberofatoms 0\n"
              "export MYSTRUCTURE_edma.ins\ncenterofcharge yes\nscale fractional\nplimit 1.5 sigma\nchlimit 0.25\n\n"
              "#\npolish yes\ncoverage yes\nconvergencemode normal       0.80\nexpandedlog no\nbestdensities 1\n"
              "repeatmode  1\n\n# Reflection list, as intensities (F**2)\n\ndataformat shelx\nfbegin  data.hkl\nendf\n");
    // The messages come in the order the files are written: SIR97, SHELXS/T, SUPERFLIP, then the
    // CIF.
    EXPECT_TRUE(in_order(r.out, {ln(""), ln("   >> mirvante_SIR97.in input file for SIR97 has been created."), ln(""), ln(""),
                                 ln("   >> mirvante_SHELXT.ins input file for SHELXS/T has been created."), ln(""), ln(""),
                                 ln("   >> MYSTRUCTURE_SPF.in input file for SUPERFLIP/EDMA has been created."), ln(""),
                                 ln("       Input symmetry card for P 21/c space group."),
                                 ln("       !! Don't forget to modify this card if necessary for EDMA after SUPERFLIP run !!"),
                                 ln("          Use the following commands in MIRVANTE to create this card :"),
                                 ln("             SG P 21/c"), ln("             WRITE_SYM_OP SPF"), ln(""),
                                 ln("   >> struct.cif file has been created")}));
    // Only the presence of the CIF is checked here, not its content.
    EXPECT_TRUE(dir.has("struct.cif"));
}

// The SUPERFLIP file names itself by the title without its blanks, in its own file only: the
// SHELXS/T input written after it keeps the title's blanks, as alone.
TEST(SolveKeyword, TheTitleLosesItsBlanksInTheSuperflipFileOnly) {
    Folder dir;
    // SPF has to come first: if the SUPERFLIP writer changed the shared title, only a file written
    // after it would show the loss. With the two lines swapped the test would pass either way.
    dir.model("TITL my structure\n", "P 21/c", "SOLVE SPF\nSOLVE SXT\n");
    EXPECT_TRUE(dir.has("MYSTRUCTURE_SPF.in"));
    EXPECT_EQ(dir.lines("mirvante_SHELXT.ins").front(), "TITL MY STRUCTURE");
}

// Each case compares the full listing of the folder, so an unexpected extra file fails as surely
// as a missing one. The table also shows that SXT brings struct.cif with it while the SPF forms do
// not.
TEST(SolveKeyword, OptionWordsChooseTheInputs) {
    struct Case {
        const char* title;
        const char* options;
        std::vector<std::string> files;         // every file the run leaves beside the fixtures
        const char* spf;                        // the SUPERFLIP/EDMA file to look into
        std::vector<std::string> spf_lines;     // lines it holds
        std::vector<std::string> spf_absent;    // lines it does not hold
        // Console line expected without its margin, or null for none. It is looked at only in
        // cases where spf is set, because the loop moves on before it otherwise.
        const char* message;
    };
    // An unknown word writes nothing, and neither does JANA alone, which only alters SPF: the map
    // becomes ABC.M81 in jana format. SPF_PROT is seen by its other values, such as weakratio 0.20
    // in place of 0.00. Without a title the input takes the name mirvante_SPF.in, the map
    // superflip.xplor and the export edma.ins.
    const Case cases[] = {
        {"TITL abc\n", "SOLVE SXT", {"mirvante_SHELXT.ins", "struct.cif"}, nullptr, {}, {}, nullptr},
        {"TITL abc\n", "SOLVE XYZ", {}, nullptr, {}, {}, nullptr},
        {"TITL abc\n", "SOLVE JANA", {}, nullptr, {}, {}, nullptr},
        {"TITL abc\n", "SOLVE SPF_PROT", {"ABC_SPF.in"}, "ABC_SPF.in",
         {"# SUPERFLIP/EDMA input file (created by MIRVANTE) [Protein options]", "derivesymmetry yes", "weakratio   0.20",
          "biso        0.00", "normalize local"},
         {"convergencemode normal       0.80"},
         "   >> ABC_SPF.in input file for SUPERFLIP/EDMA has been created (protein options)."},
        {"TITL abc\n", "SOLVE SPF JANA", {"ABC_SPF.in"}, "ABC_SPF.in",
         {"outputfile ABC.M81", "outputformat jana", "inputfile ABC.M81", "export ABC_edma.ins"}, {"outputformat xplor"},
         "   >> ABC_SPF.in input file for SUPERFLIP/EDMA has been created."},
        {"", "SOLVE SPF", {"mirvante_SPF.in"}, "mirvante_SPF.in",
         {"title", "outputfile superflip.xplor", "inputfile superflip.xplor", "export edma.ins"}, {}, nullptr},
    };
    for (const Case& c : cases) {
        // A new folder for each case, since files left by an earlier one would spoil the listing.
        Folder dir;
        const RunResult r = dir.model(c.title, "P 21/c", std::string(c.options) + "\n");
        // The two fixtures written by Folder, and mirvante.cfl and mirvante.log, which the run
        // itself leaves even when no input is made.
        std::set<std::string> expected = {"data.hkl", "mirvante.ini", "mirvante.cfl", "mirvante.log"};
        expected.insert(c.files.begin(), c.files.end());
        std::set<std::string> left = dir.left();
        EXPECT_EQ(left, expected) << c.options;
        if (c.spf == nullptr) continue;
        const std::vector<std::string> spf = dir.lines(c.spf);
        for (const std::string& l : c.spf_lines) EXPECT_TRUE(has_line(spf, l)) << c.options << ": " << l;
        for (const std::string& l : c.spf_absent) EXPECT_FALSE(has_line(spf, l)) << c.options << ": " << l;
        if (c.message != nullptr) {
            EXPECT_TRUE(in_order(r.out, {ln(c.message)})) << c.options;
        }
    }
}

// Checks that the centring translations are written as fractions, the zero translation first: two
// lines for a C lattice, four for an F lattice.
TEST(SolveKeyword, CentringBlocksOfTheCombinedFile) {
    struct Case {
        const char* group;
        std::vector<std::string> block;
    };
    const Case cases[] = {
        {"C 2/c", {"centers", "     0     0     0", "   1/2   1/2     0", "endcenters"}},
        {"F d d d", {"centers", "     0     0     0", "   1/2   1/2     0", "   1/2     0   1/2", "     0   1/2   1/2", "endcenters"}},
    };
    for (const Case& c : cases) {
        Folder dir;
        dir.model("", c.group, "SOLVE SPF\n");
        const std::vector<std::string> spf = dir.lines("mirvante_SPF.in");
        std::vector<std::string> block;
        bool inside = false;
        for (const std::string& l : spf) {
            // The flag is raised before the line is stored and the loop is left after it, so both
            // delimiters belong to the block. If the file has no "centers" line the block stays
            // empty and the comparison fails.
            if (l == "centers") inside = true;
            if (inside) block.push_back(l);
            if (l == "endcenters") break;
        }
        EXPECT_EQ(block, c.block) << c.group;
    }
}

// A missing cell is refused once for each of the three inputs, whereas a missing formula is
// reported once and hides the other guards.
TEST(SolveKeyword, GuardsRefuseBeforeAnyFile) {
    {
        Folder dir;
        // Typed in full because model() always gives a CELL line.
        const RunResult r = dir.run({}, "\nSPGR P 21/c\nSFAC C H O\n24 36 12\nFILE data.hkl\nSOLVE\nEND\n");
        EXPECT_TRUE(in_order(r.out, {ln(""), ln("  >>> CELL keyword is mandatory to create an input file for SIR97 <<<"), ln(""),
                                     ln(""), ln("  >>> CELL keyword is mandatory to create an input file for SHELXS/T <<<"), ln(""),
                                     ln(""), ln("  >>> CELL keyword is mandatory to create an input file for SUPERFLIP <<<"), ln("")}));
        // No title is typed, so the SUPERFLIP file would be mirvante_SPF.in, the name to look for
        // here.
        EXPECT_FALSE(dir.has("mirvante_SIR97.in") || dir.has("mirvante_SHELXT.ins") || dir.has("mirvante_SPF.in"));
        EXPECT_FALSE(test_support::holds(r.out, "has been created."));
    }
    // Without SFAC/UNIT or a formula, CONT alone included, only the missing formula is said.
    for (const std::string& content : {std::string(), std::string("CONT C 24 H 36\n")}) {
        Folder dir;
        const RunResult r = dir.model("", "P 21/c", "SOLVE\n", content);
        EXPECT_TRUE(in_order(r.out, {ln(""), ln("  !! Chemical formula is missing !!"), ln("")})) << content;
        EXPECT_FALSE(test_support::holds(r.out, "is mandatory to create")) << content;
        // The listing also proves that no struct.cif was written.
        EXPECT_EQ(dir.left(), (std::set<std::string>{"data.hkl", "mirvante.ini", "mirvante.cfl", "mirvante.log"}));
    }
}

// A reflection file that could not be read, or held no reflection, gives no solution input
// and no structure CIF, with SOLVE and SIR alike; so does a refused model.
TEST(SolveKeyword, NoInputAfterAFailedReflectionRead) {
    // Repeatable binary data: 53 is odd, so the first 256 bytes take each value once before the
    // pattern starts again. The bytes begin 7, 60, 113; the first newline (10) falls at index 87,
    // since 87 * 53 + 7 = 4618 = 18 * 256 + 10. The reader therefore meets a long unreadable first
    // line.
    std::string binary(400, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 53 + 7) % 256);
    const struct {
        std::string data;
        const char* read_message;
    } cases[] = {
        {binary, "      Error reading line 1 ! Program will stop reading file."},
        {std::string(kReflections).substr(0, 66) + "   3   1   1   abcde    1.50   2\n",
         "      Error reading line 3 ! Program will stop reading file."},
        {"   0   0   0    0.00    0.00   0\n", "  >> Total number of reflections                    :          0"},
    };
    const std::set<std::string> fixtures = {"data.hkl", "mirvante.ini", "mirvante.cfl", "mirvante.log"};
    for (const auto& c : cases) {
        Folder dir;
        // Replaces the good reflections that the constructor wrote.
        dir.write("data.hkl", c.data);
        const RunResult r = dir.model("", "P 21/c", "SOLVE\nSIR\n");
        EXPECT_TRUE(test_support::holds(r.out, c.read_message)) << c.read_message << "\n" << r.out;
        // A file whose read failed is forgotten: SOLVE and SIR say what they say without FILE.
        EXPECT_TRUE(in_order(r.out, {ln(""), ln("  >>> FILE keyword is mandatory to create an input file for SIR97 <<<"), ln(""),
                                     ln(""), ln("  >>> FILE keyword is mandatory to create an input file for SHELXS/T <<<"),
                                     ln(""), ln(""),
                                     ln("  >>> FILE keyword is mandatory to create an input file for SUPERFLIP <<<"),
                                     ln(""), ln(""), ln("  >>> FILE keyword is mandatory to create an input file for SIR97 <<<")}))
            << c.read_message << "\n" << r.out;
        EXPECT_FALSE(test_support::holds(r.out, "has been created")) << c.read_message;
        EXPECT_EQ(dir.left(), fixtures) << c.read_message;
    }
    // A good read followed by a file refused at its first line keeps the reflections read: SOLVE
    // writes what it writes without that line.
    {
        // Two folders given the same model, one with an extra FILE line, so that the expected
        // result comes from the program itself.
        Folder with, without;
        with.write("bad.hkl", binary);
        with.model("", "P 21/c", "FILE bad.hkl\nSOLVE\n");
        without.model("", "P 21/c", "SOLVE\n");
        std::set<std::string> written = without.left();
        written.insert("bad.hkl");
        EXPECT_EQ(with.left(), written);
        // Makes the next comparison mean something: two absent files must not pass for two equal
        // ones.
        EXPECT_TRUE(without.has("mirvante_SHELXT.ins"));
        EXPECT_EQ(with.text("mirvante_SHELXT.ins"), without.text("mirvante_SHELXT.ins"));
    }
    // One that fails further on leaves no reflections to solve with.
    {
        Folder dir;
        dir.write("bad.hkl", cases[1].data);
        // Here the good data.hkl was read first, by the FILE line of model(), and its reflections
        // are lost too: the listing holds no solution input and no CIF.
        dir.model("", "P 21/c", "FILE bad.hkl\nSOLVE\n");
        std::set<std::string> expected = fixtures;
        expected.insert("bad.hkl");
        EXPECT_EQ(dir.left(), expected);
    }
    // The structure CIF needs what the inputs need: none without a cell.
    {
        Folder dir;
        const RunResult r = dir.run({}, "\nSPGR P 21/c\nSFAC C H O\n24 36 12\nFILE data.hkl\nSOLVE\nEND\n");
        EXPECT_FALSE(test_support::holds(r.out, "struct.cif")) << r.out;
        EXPECT_EQ(dir.left(), fixtures);
    }
}

TEST(SolveKeyword, ZIsEstimatedForAFormulaOnly) {
    {
        // C6H12O6 in 359.6 A3: Z = 2, and the content is counted per cell.
        Folder dir;
        // The CHEM line stands in place of the SFAC lines. With Z = 2 the counts 6, 12 and 6
        // become 12, 24 and 12 on the UNIT card, and ZERR carries the same Z.
        dir.model("", "P 21/c", "SOLVE SXT\n", "CHEM C6H12O6\n");
        const std::vector<std::string> ins = dir.lines("mirvante_SHELXT.ins");
        EXPECT_TRUE(has_line(ins, "ZERR     2.00   0.0000   0.0000   0.0000    0.000    0.000    0.000"));
        EXPECT_TRUE(has_line(ins, "UNIT      12.0     24.0     12.0"));
    }
    {
        // The typed content is the content of the cell, whatever the estimate would give.
        Folder dir;
        // A cell of 1000 A3, much larger than the one model() types, hence the run typed in full.
        // The numbers must reach UNIT unscaled, with Z left at 1.00.
        dir.run({}, "\nCELL 10 10 10 90 90 90\nSPGR P 21/c\nSFAC C H O\n24 36 12\nFILE data.hkl\nSOLVE\nEND\n");
        const std::vector<std::string> ins = dir.lines("mirvante_SHELXT.ins");
        EXPECT_TRUE(has_line(ins, "UNIT      24.0     36.0     12.0"));
        EXPECT_TRUE(has_line(ins, "ZERR     1.00   0.0000   0.0000   0.0000    0.000    0.000    0.000"));
        EXPECT_TRUE(test_support::holds(dir.text("mirvante_SIR97.in"), "      Content       C    24.00 H    36.00 O    12.00"));
    }
}

TEST(SirKeyword, WritesTheSir97InputAlone) {
    Folder dir;
    const RunResult r = dir.model("", "P 21/c", "SIR\n");
    EXPECT_TRUE(in_order(r.out, {ln("   >> mirvante_SIR97.in input file for SIR97 has been created.")}));
    EXPECT_EQ(dir.left(), (std::set<std::string>{"data.hkl", "mirvante.ini", "mirvante.cfl", "mirvante.log", "mirvante_SIR97.in"}));
}

// ---- The symmetry read by the space-group toolbox of cctbx ---------------------------------

const char* const kPython = "/usr/bin/python3";

// argv: kind ("shelx" or "spf"), file, symbol of the model's group, result file. Writes the
// cell (SHELX), the group's symbol and whether it is the model's group.
const char* const kScript = R"(import sys
from cctbx import sgtbx
kind, path, symbol, result = sys.argv[1:5]
lines = open(path).read().split("\n")
ops, out = [], []
if kind == "shelx":
    latt = 1
    for l in lines:
        w = l.split()
        if not w:
            continue
        if w[0] == "CELL":
            out.append("cell " + " ".join("%.4f" % float(v) for v in w[2:8]))
        if w[0] == "LATT":
            latt = int(w[1])
        if w[0] == "SYMM":
            ops.append(l[5:].strip())
    ops += {1: [], 2: ["x+1/2,y+1/2,z+1/2"], 3: ["x+2/3,y+1/3,z+1/3", "x+1/3,y+2/3,z+2/3"],
            4: ["x,y+1/2,z+1/2", "x+1/2,y,z+1/2", "x+1/2,y+1/2,z"], 5: ["x,y+1/2,z+1/2"],
            6: ["x+1/2,y,z+1/2"], 7: ["x+1/2,y+1/2,z"]}[abs(latt)]
    if latt > 0:
        ops.append("-x,-y,-z")
else:
    block = None
    for l in lines:
        if l in ("symmetry", "centers"):
            block = l
        elif l in ("endsymmetry", "endcenters"):
            block = None
        elif block == "symmetry":
            ops.append(",".join(l.split()))
        elif block == "centers":
            parts = [("" if p in ("0", "0.0") else "+" + p) for p in l.split()]
            ops.append("x%s,y%s,z%s" % tuple(parts))
g = sgtbx.space_group()
for o in ops:
    g.expand_smx(o)
out.append("group " + sgtbx.space_group_info(group=g).type().lookup_symbol())
out.append("same %d" % int(g == sgtbx.space_group_info(symbol).group()))
open(result, "w").write("\n".join(out) + "\n")
)";

// The path is tested first, so no process is started where the interpreter is absent; the import
// then fails with a non-zero status if cctbx is not there.
bool toolbox_installed() {
    return std::filesystem::exists(kPython) && base::run_program({kPython, "-c", "import cctbx.sgtbx"}) == 0;
}

// The script rebuilds the group from the written operators alone and compares it with the one the
// toolbox makes from the symbol, so the check does not rest on the program's own tables.
TEST(SolveKeywordIndependent, SymmetryOfTheWrittenFilesIsTheGroupOfTheModel) {
    if (!toolbox_installed()) MIRVANTE_READER_MISSING("python3-cctbx") << "python3-cctbx is not installed";
    struct Case {
        const char* group;   // as typed
        const char* symbol;  // the toolbox's symbol of that group
    };
    // The suffixes :1 and :2 are origin choices, which change the operators though not the type of
    // group. In P n n n :1 the inversion centre is not at the origin, so the SHELX file must have
    // a negative LATT and spell out its operators: for a positive one the script adds -x,-y,-z and
    // the groups would differ.
    const Case cases[] = {{"P 21/c", "P 1 21/c 1"}, {"C 2/c", "C 1 2/c 1"}, {"F d d d :2", "F d d d :2"},
                          {"I 41/a :2", "I 41/a :2"}, {"P n n n :1", "P n n n :1"}};
    for (const Case& c : cases) {
        Folder dir;
        dir.model("", c.group, "SOLVE SXT\nSOLVE SPF\n");
        dir.write("check.py", kScript);
        for (const char* kind : {"shelx", "spf"}) {
            const std::string file = dir.file(std::string(kind) == "shelx" ? "mirvante_SHELXT.ins" : "mirvante_SPF.in");
            // The arguments follow the order the script unpacks. Both kinds share result.txt,
            // which the script opens only at its end, so a failed run would leave the result of
            // the kind before it; the assertion stops the test before that is read.
            ASSERT_EQ(base::run_program({kPython, dir.file("check.py"), kind, file, c.symbol, dir.file("result.txt")}), 0);
            const std::vector<std::string> result = dir.lines("result.txt");
            std::vector<std::string> expected = {"group " + std::string(c.symbol), "same 1"};
            // The script reports the cell for SHELX files only, while it reads the lines and so
            // ahead of the group. It skips the keyword and the wavelength and prints four
            // decimals, hence 101.5000.
            if (std::string(kind) == "shelx") expected.insert(expected.begin(), "cell 5.6000 7.2000 9.1000 90.0000 101.5000 90.0000");
            EXPECT_EQ(result, expected) << c.group << " " << kind;
        }
    }
}

}  // namespace
