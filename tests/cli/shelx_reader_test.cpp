// Whole-program runs of READ_INS on a result file: the model report, the Q peaks on request,
// the orderly stops of a file without lines and of a file with too many atoms, and a file whose
// reading ends before its atoms.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "session_compare.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::RunResult;

std::string line(const std::string& text) { return "  " + text; }

const std::string kJob = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/shelx/job.res");

const std::string kPeaks = "WGHT    0.0500    0.3000\n"
                           "REM Highest difference peak  0.25,  deepest hole -0.20,  1-sigma level  0.05\n"
                           "Q1    1   0.6000   0.7000   0.8000   11.00000  0.05    0.25\n";

}  // namespace

// Without a settings file the program first waits for Enter, then reads the file.
TEST(ShelxReader, AResultFileIsTheCurrentModel) {
    test_support::RunFolder dir;
    dir.write("job.res", kJob);
    const RunResult r = dir.run({}, "\nREAD_INS job.res\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(
        r.out,
        {line("  . TITL: job in P2(1)/c"),
         line("   >> job.res, the CELL card: the wavelength 0.71073 A is locked to the Mo K-alpha1 line 0.70932 A "
              "(within LOCK_wave_value = 0.02000 A)"),
         line("  . CELL:    10.0000   11.0000   12.0000   90.0000  100.0000   90.0000"),
         line("              0.0010    0.0011    0.0012    0.0000    0.0100    0.0000"),
         line("  . WAVE:    0.70932"),
         line("  . Z:      4"), line("  . LATT:  1 (centric )"), line(" . Number of symmetry operations: 2"),
         line("     #  1: -x          1/2+y       1/2-z"), line("     #  2: -x          -y          -z"),
         line("     >> SPACE GROUP : P 1 21/c 1"), line("  . SFAC:       C      H      N      O"),
         line("  . UNIT:    24.0   16.0    4.0    8.0"), line(" . FVAR: 1.00000000 0.699999988"),
         line("                        x         y         z       Occ       Ueq  Mult    Occ(%)       U11       U22"
              "       U33       U12       U13       U23"),
         line("    1 C1   C      0.10000   0.20000   0.30000   1.00000   0.05000     4   1.00000   0.00000   0.00000"
              "   0.00000   0.00000   0.00000   0.00000"),
         line("    2 C2   C      0.20000   0.30000   0.40000   1.00000   0.03543     4   1.00000   0.03000   0.04000"
              "   0.03500   0.00300   0.00200   0.00100"),
         line("    3 N1   N      0.30000   0.40000   0.50000   0.70000   0.04000     4   0.70000   0.00000   0.00000"
              "   0.00000   0.00000   0.00000   0.00000"),
         line("    4 O1   O      0.00000   0.00000   0.00000   0.50000   0.06000     2   1.00000   0.00000   0.00000"
              "   0.00000   0.00000   0.00000   0.00000"),
         line("    5 H1   H      0.15000   0.25000   0.35000   1.00000   0.07200     4   1.00000   0.00000   0.00000"
              "   0.00000   0.00000   0.00000   0.00000"),
         line(" >> Number of different atomic sites in the compound:       5"),
         line(" >> Number of different chemical species in the compound:   4"), line("   Cell content:"),
         line("     .   2 sites occuped by Carbon       atom    [sto =     8.00 /     4.00]"),
         line("     .   1 site  occuped by Nitrogen     atom    [sto =     2.80 /     1.40]"),
         line("     .   1 site  occuped by Oxygen       atom    [sto =     2.00 /     1.00]"),
         line("     .   1 site  occuped by Hydrogen     atom    [sto =     4.00 /     2.00]"),
         line("   Reduced chemical formula (deduced from structural model): C4 H2 N1.40 O1"),
         line("   Ueq_min =  0.03543  for atom C2"), line("   Ueq_max =  0.05000  for atom C1"),
         "     Ueq_max / Ueq_min =  1.41   "}))
        << r.out;
}

TEST(ShelxReader, QPeaksAreReadOnRequest) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("job.res", kJob + kPeaks);
    const std::string q1 = line("    6 Q1   C      0.60000   0.70000   0.80000   1.00000   0.05000");
    RunResult r = dir.run({}, "READ_INS job.res Q_PEAKS\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::holds(r.out, q1)) << r.out;
    EXPECT_TRUE(test_support::holds(r.out, line(" >> Number of different atomic sites in the compound:       6"))) << r.out;
    r = dir.run({}, "READ_INS job.res\nEND\n");
    EXPECT_FALSE(test_support::holds(r.out, q1)) << r.out;
    EXPECT_TRUE(test_support::holds(r.out, line(" >> Number of different atomic sites in the compound:       5"))) << r.out;
}

// A file that cannot be read stops the program on failure: the run ends with a non-zero status,
// so that a calling script does not take it for a good one.
TEST(ShelxReader, FilesThatCannotBeReadStopTheProgram) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("end.res", "END\n" + kJob);
    dir.write("empty.ins", "");
    for (const char* file : {"end.res", "empty.ins"}) {
        const RunResult r = dir.run({}, "READ_INS " + std::string(file) + "\nCELL 5 5 5\nEND\n");
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << file;
        EXPECT_TRUE(test_support::holds(r.out, line(" > No lines can be read. Program will be stopped"))) << r.out;
        EXPECT_FALSE(test_support::holds(r.out, "CELL 5 5 5")) << r.out;
    }
    // The same session without the read ends as asked.
    RunResult r = dir.run({}, "CELL 5 5 5\nEND\n");
    EXPECT_EQ(r.status, 0);

    std::string atoms;
    for (int i = 0; i < 2001; ++i) atoms.append("C").append(std::to_string(i)).append(" 1 0.1 0.2 0.3 11.0 0.05\n");
    dir.write("big.res", kJob.substr(0, kJob.find("C1 ")) + atoms + "END\n");
    r = dir.run({}, "READ_INS big.res\nCELL 5 5 5\nEND\n");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(test_support::holds(
        r.out, line("  Number of atoms is greater than ATOM array dimension (max=2000). Program will be stopped !")))
        << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "CELL 5 5 5")) << r.out;
}

// An atom card is its lines joined across "=" wherever they break, however long its first
// line, and a tab between its words is a blank: the three atoms come out anisotropic with
// their U values as written (Ueq 0.03038 as cctbx's xray.structure.from_shelx gives it).
TEST(ShelxReader, AtomCardsJoinedWhereverTheirLinesBreak) {
    const std::string ins =
        "TITL test\nCELL 0.71073 10.0 11.0 12.0 90 100 90\nZERR 4 0.001 0.001 0.001 0 0.01 0\nLATT 1\n"
        "SYMM -X, 0.5+Y, 0.5-Z\nSFAC C O\nUNIT 8 8\nFVAR 1.0\n"
        "C1    1    0.10000    0.20000    0.30000    11.00000    0.02000    0.03000 =\n"
        "         0.04000    0.00100    0.00200    0.00300\n"
        "O1    2    0.30000    0.20000    0.10000    11.00000    0.02000    0.03000    0.04000 =\n"
        "         0.00100    0.00200    0.00300\n"
        "O2    2    0.40000    0.25000    0.15000    11.00000    0.02000    0.03000    0.04000    0.00100 =\n"
        "         0.00200    0.00300\n"
        "HKLF 4\nEND\n";
    std::string tabs = ins;
    for (std::size_t at = tabs.find("    "); at != std::string::npos; at = tabs.find("    ", at + 1))
        tabs.replace(at, 4, "\t");
    tabs.replace(tabs.find("SFAC C O\nUNIT 8 8"), 17, "SFAC\tC\tO\nUNIT\t8\t8");
    const std::string u = "   0.02000   0.03000   0.04000   0.00300   0.00200   0.00100";
    const std::vector<std::string> atoms{
        line("    1 C1   C      0.10000   0.20000   0.30000   1.00000   0.03038     4   1.00000") + u,
        line("    2 O1   O      0.30000   0.20000   0.10000   1.00000   0.03038     4   1.00000") + u,
        line("    3 O2   O      0.40000   0.25000   0.15000   1.00000   0.03038     4   1.00000") + u,
        line(" >> Number of different atomic sites in the compound:       3")};
    test_support::RunFolderWithEmptySettings dir;
    for (const std::string& text : {ins, tabs}) {
        dir.write("t.ins", text);
        const RunResult r = dir.run({}, "READ_INS t.ins\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(test_support::in_order(r.out, atoms)) << r.out;
        EXPECT_FALSE(test_support::holds(r.out, "No atomic coordinates")) << r.out;
    }
}

// A result file cut inside an atom's continuation line is cut before its HKLF and END cards: it
// is refused, naming where it ends. An atom card whose continuation line is missing inside the
// file is named, and the card after it read as its own.
TEST(ShelxReader, AnAtomCardCutShortIsNamed) {
    const std::string head = kJob.substr(0, kJob.find("H1 "));
    const std::string c22 = "C22   1    0.10000    0.20000    0.30000    11.00000    0.02000    0.03000 =\n";
    test_support::RunFolderWithEmptySettings dir;
    dir.write("cut.res", head + c22 + "         0.04000    0.0");
    dir.write("short.res", head + c22 + kJob.substr(kJob.find("H1 ")));
    RunResult r = dir.run({}, "READ_INS cut.res\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(
        r.out, {line(" Error reading cut.res: the file ends at line 18, in the card C22, before any HKLF or END card: it is cut."),
                line("   !! No structure read from cut.res: the model is left as it was !!")}))
        << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "sites in the compound")) << r.out;
    r = dir.run({}, "READ_INS short.res\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(
        r.out, {line("  !! The card of atom C22 is cut: the atom is not read !!"),
                line("    4 O1   O      0.00000   0.00000   0.00000   0.50000   0.06000     2   1.00000   0.00000"
                     "   0.00000   0.00000   0.00000   0.00000   0.00000"),
                line("    5 H1   H      0.15000   0.25000   0.35000   1.00000   0.07200     4   1.00000   0.00000"
                     "   0.00000   0.00000   0.00000   0.00000   0.00000"),
                line(" >> Number of different atomic sites in the compound:       5")}))
        << r.out;
}

// A file without FVAR and PLAN cards ends its reading before its atoms: nothing of it is taken,
// neither its cell beside the atoms of the structure read before nor a cell with no atoms in a
// fresh run. Every keyword that writes the structure model to a file then writes what it wrote
// before the read, under the same names, or, with no structure held, says why it writes
// nothing; a model typed after it is written as it is without the read.
TEST(ShelxReader, AReadEndingBeforeItsAtomsLeavesTheModelAndItsWriters) {
    const std::string nofvar =
        "TITL nofvar\n"
        "CELL 0.71073 7.0 8.0 9.0 90 90 90\n"
        "ZERR 4 0.001 0.001 0.001 0 0 0\n"
        "LATT -1\n"
        "SFAC C O\n"
        "UNIT 4 4\n"
        "L.S. 4\n"
        "C1 1 0.1 0.2 0.3 11.0 0.02\n"
        "O1 2 0.2 0.2 0.3 11.0 0.03\n"
        "HKLF 4\n"
        "END\n";
    const std::string catio3 =
        test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/CaTiO3.cif");
    const std::string kept = line("   !! No structure read from nofvar.ins: the model is left as it was !!");
    // Each line that writes the structure model to a file, and the keyword it answers as.
    struct Writer {
        std::string line, keyword;
    };
    const std::vector<Writer> writer_table = {
        {"CREATE_CIF out.cif", "CREATE_CIF"}, {"CREATE_INS", "CREATE_INS"},   {"CREATE_INS P1", "CREATE_INS"},
        {"CREATE_CEL", "CREATE_CEL"},         {"CREATE_ACE", "CREATE_ACE"},   {"CREATE_PCR", "CREATE_PCR"},
        {"CREATE_CFL", "CREATE_CFL"},         {"CREATE_XYZ", "CREATE_XYZ"},   {"WRITE_PDB", "CREATE_PDB"},
        {"CREATE_FST", "CREATE_FST"},         {"CREATE_FHZ", "CREATE_FHZ"},   {"CREATE_TIDY", "CREATE_TIDY"},
        {"CREATE_SOLVE SIR SXT", "CREATE_SOLVE"}, {"SIR", "SIR"},             {"LST_ATOMS CART", "LST_ATOMS"}};
    std::vector<std::string> writers = {"WRITE_CELL", "LST_ATOMS"};
    for (const Writer& w : writer_table) writers.push_back(w.line);
    const test_support::PlacedFiles placed = {{"CaTiO3.cif", catio3}, {"nofvar.ins", nofvar}};
    {
        SCOPED_TRACE("after a corpus CIF");
        const test_support::SessionOutcome with =
            test_support::run_session(placed, {"READ_CIF CaTiO3.cif", "READ_INS nofvar.ins"}, writers);
        const test_support::SessionOutcome without = test_support::run_session(placed, {"READ_CIF CaTiO3.cif"}, writers);
        EXPECT_EQ(test_support::session_differences(with, without), "") << with.out;
        const std::string after = with.out.substr(with.out.find("Input command: READ_INS"));
        EXPECT_TRUE(test_support::in_order(after, {line("   FVAR and PLAN keywords are missing in the .INS/.RES file !!"),
                                                   kept,
                                                   // CaTiO3's cell and atoms, not the file's.
                                                   line("                 .      a =        5.3800(10) A"),
                                                   line("     4   O2       O        0.28970   0.28880   0.03730   "
                                                        "0.57902   1.00000    1.0000      8")}))
            << with.out;
        EXPECT_FALSE(test_support::holds(after, "7.0000")) << with.out;
        // The CIF's structure is written whole, with no word of the failed file.
        ASSERT_EQ(with.files.count("out.cif"), 1u) << with.out;
        const std::string cif = with.files.at("out.cif");
        EXPECT_FALSE(test_support::holds(cif, "nofvar")) << cif;
        EXPECT_TRUE(test_support::in_order(cif, {"_cell_length_a                      5.3800(10)",
                                                 "Ti1  Ti     0.00000  0.50000  0.00000  0.00520 Uani  1.00000",
                                                 "Ca1  Ca     0.00648  0.03560  0.25000  0.00813 Uani  1.00000",
                                                 "O1   O      0.57110 -0.01610  0.25000  0.00710 Uani  1.00000",
                                                 "O2   O      0.28970  0.28880  0.03730  0.00733 Uani  1.00000"}))
            << cif;
    }
    {
        // No structure held: every writer says why it writes nothing, and nothing is written.
        SCOPED_TRACE("in a fresh run");
        std::vector<std::string> tail;
        for (const Writer& w : writer_table)
            if (w.keyword != "LST_ATOMS") tail.push_back(w.line);
        const test_support::SessionOutcome with = test_support::run_session(placed, {"READ_INS nofvar.ins"}, tail);
        std::vector<std::string> expected = {kept};
        for (const Writer& w : writer_table)
            if (w.keyword != "LST_ATOMS")
                expected.push_back(line("  No structure read from nofvar.ins : " + w.keyword + " can not be performed !"));
        EXPECT_TRUE(test_support::in_order(with.out, expected)) << with.out;
        EXPECT_FALSE(test_support::holds(with.out, "has been created")) << with.out;
        EXPECT_TRUE(with.files.empty()) << with.files.begin()->first;
    }
    // A model typed at the prompt after the read is the user's, as without the read.
    for (const std::string typed : {"CELL 5 6 7 90 90 90", "SPGR P 21/c", "ATOM C9 C 0.1 0.2 0.3", "SPGR Q 9 9", "RESET"}) {
        SCOPED_TRACE(typed);
        const std::vector<std::string> tail = {"CREATE_CIF out.cif"};
        const test_support::SessionOutcome with =
            test_support::run_session(placed, {"READ_CIF CaTiO3.cif", "READ_INS nofvar.ins", typed}, tail);
        const test_support::SessionOutcome without =
            test_support::run_session(placed, {"READ_CIF CaTiO3.cif", typed}, tail);
        EXPECT_EQ(test_support::session_differences(with, without), "") << with.out;
    }
}

// SYMM cards that, with their LATT card, are the whole group of a table row in another origin
// are that group, named by the row, as a CIF's operators are: the instruction file written from
// a CIF whose mirror lies at z = 1/4 reads back with C1 on it at multiplicity 4 and writes the
// file's eight operators again, a C-centred file in that origin gives 8 and 16, and a list that
// does not close stays an unknown group.
TEST(ShelxReader, SymmCardsOfATableGroupInAnotherOriginAreThatGroup) {
    test_support::RunFolderWithEmptySettings dir;
    const std::string fixture = std::string(MIRVANTE_TEST_DATA) + "/real/cif/Pmmm_shifted_origin.cif";
    std::filesystem::copy_file(fixture, dir.file("shifted.cif"));
    ASSERT_EQ(dir.run({}, "READ_CIF shifted.cif\nCREATE_INS\nEND\n").status, 0);
    const std::string centred = "TITL shifted C-centred\n"
                                "CELL 0.71073 5.0 6.0 7.0 90 90 90\n"
                                "ZERR 8 0.001 0.001 0.001 0 0 0\n"
                                "LATT -7\n"
                                "SYMM -X, -Y, Z\n"
                                "SYMM -X, Y, 1/2-Z\n"
                                "SYMM X, -Y, 1/2-Z\n"
                                "SYMM -X, -Y, 1/2-Z\n"
                                "SYMM X, Y, 1/2-Z\n";
    const std::string atoms = "SFAC C O\nUNIT 8 16\nL.S. 4\nFVAR 0.1\n"
                              "C1 1 0.1 0.2 0.25 10.5 0.03\n"
                              "O1 2 0.3 0.1 0.1 11.0 0.03\n"
                              "HKLF 4\nEND\n";
    dir.write("centred.ins", centred + "SYMM X, -Y, Z\nSYMM -X, Y, Z\n" + atoms);
    dir.write("open.ins", centred + atoms);
    // The atom rows of LST_ATOMS give each site's multiplicity in the group read; without a
    // group they are those of the file's report, at multiplicity 0.
    const auto listed = [](const std::string& c1, const std::string& o1) {
        return std::vector<std::string>{
            line("     1   C1       C        0.10000   0.20000   0.25000   2.36871   0.50000    1.0000" + std::string(7 - c1.size(), ' ') + c1),
            line("     2   O1       O        0.30000   0.10000   0.10000   2.36871   1.00000    1.0000" + std::string(7 - o1.size(), ' ') + o1)};
    };
    struct Case {
        std::string file;
        std::vector<std::string> said;
    };
    const std::string origin = " read with the file's operators, in another origin than the table's: the table's origin is at 0,0,1/4";
    const auto with = [](std::vector<std::string> head, const std::vector<std::string>& rows) {
        head.insert(head.end(), rows.begin(), rows.end());
        return head;
    };
    const Case cases[] = {
        {"shifted_CIF.INS", with({line("     >> symbol P m m m" + origin), line("     >> SPACE GROUP : P m m m")}, listed("4", "8"))},
        {"centred.ins", with({line("     >> symbol C m m m" + origin), line("     >> SPACE GROUP : C m m m")}, listed("8", "16"))},
        {"open.ins",
         {line("     !! Unknown space group. Please verify the symmetry operators list !!"),
          line("    1 C1   C      0.10000   0.20000   0.25000   0.50000   0.03000     0   0.50000"
               "   0.00000   0.00000   0.00000   0.00000   0.00000   0.00000"),
          line("    2 O1   O      0.30000   0.10000   0.10000   1.00000   0.03000     0   1.00000"
               "   0.00000   0.00000   0.00000   0.00000   0.00000   0.00000")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const RunResult r = dir.run({}, "READ_INS " + c.file + "\nLST_ATOMS\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(test_support::in_order(r.out, c.said)) << r.out;
    }

    // The files written after the round trip hold the input's group, as cctbx reads it.
    ASSERT_EQ(dir.run({}, "READ_INS shifted_CIF.INS\nCREATE_INS\nCREATE_CIF back.cif\nEND\n").status, 0);
    const std::vector<model_reader::Model> m =
        model_reader::read({"cif", fixture, "ins", dir.file("mirvante.ins"), "cif", dir.file("back.cif")});
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(m[0].status, 0) << m[0].text;
    for (const model_reader::Model& written : {m[1], m[2]}) {
        ASSERT_EQ(written.status, 0) << written.text;
        EXPECT_EQ(written.ops, m[0].ops) << written.text;
        ASSERT_EQ(written.sites.size(), 2u) << written.text;
        EXPECT_EQ(written.sites[0].multiplicity, 4) << written.text;
        EXPECT_EQ(written.sites[1].multiplicity, 8) << written.text;
    }
}

// The content of an instruction file is its SFAC and UNIT cards, whatever formula a CIF read
// before gave: the molecular weight and density are thpp's (224.21 g/mol, 1.519 g/cm3 as
// C40 H40 F8 N16 in 980.7 A3 give), not those of the CIF's Ca O3 Ti laid on C, H, F and N.
TEST(ShelxReader, TheContentIsTheFilesAfterACifWithAFormula) {
    test_support::RunFolderWithEmptySettings dir;
    const std::string data = MIRVANTE_TEST_DATA;
    dir.write("CaTiO3.cif", test_support::read_file(data + "/real/cif/CaTiO3.cif"));
    dir.write("thpp.ins", test_support::read_file(data + "/real/shelx/thpp.ins"));
    const RunResult r = dir.run({}, "READ_CIF CaTiO3.cif\nREAD_INS thpp.ins\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::string after = r.out.substr(r.out.find("Input command: READ_INS"));
    EXPECT_TRUE(test_support::in_order(after, {line("     . Molecular formula:            C10 H10 F2 N4"),
                                               line("     . Molecular weight:   224.21 g/mol"),
                                               line("   >> Density (g/cm3)                                     =     1.519")}))
        << after;
}
