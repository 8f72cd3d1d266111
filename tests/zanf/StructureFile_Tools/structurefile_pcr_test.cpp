// The PCR phase reader.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/StructureFile_Tools.h"

namespace SF = StructureFile_Tools;

namespace {

std::string data(const std::string& name) { return std::string(MIRVANTE_TEST_DATA) + "/" + name; }

// A file that fails to load gives an empty image and sets the shared error flag. read_pcr clears
// that flag, so a caller has to check nlines before it reads a phase.
SF::File_Lines load(const std::string& name) {
    SF::File_Lines image;
    SF::Load_File_Lines(data(name), image);
    return image;
}

// The three results that Read_Pcr_Structure fills, kept together so that each read starts from
// default records.
struct Phase {
    CellMetrics_Tools::Cell_Type cell;
    SpaceGroup_Tools::SpaceGroup_Record spg;
    Atom_Tools::Atom_Set atoms;
};

// The error flag stays set until it is reset, so it is cleared before the read. After the return
// it speaks of this read alone. Phases count from 1.
Phase read_pcr(const std::vector<std::string>& lines, int phase = 1) {
    Phase p;
    SF::Clear_StructureFile_Error();
    SF::Read_Pcr_Structure(lines, static_cast<int>(lines.size()), p.cell, p.spg, p.atoms, std::nullopt, phase);
    return p;
}

// A one-phase single-pattern PCR file with the given phase lines after the phase name.
std::vector<std::string> one_phase(std::initializer_list<std::string> body, const std::string& nph = "1") {
    // The third number under "!Job Npr Nph" is the phase count. There is one PHASE header whatever
    // nph says, so "3" announces phases that the lines do not hold, and "0" denies the one that is
    // there.
    std::vector<std::string> lines{"COMM test", "!Job Npr Nph", "   0   5   " + nph + "   0   0", "!  Data for PHASE number:   1",
                                   "Test phase"};
    lines.insert(lines.end(), body);
    return lines;
}

}  // namespace

TEST(PcrStructure, TwoPhases) {
    const auto image = load("pcr/two_phases.pcr");
    ASSERT_EQ(image.nlines, 29);
    Phase si = read_pcr(image.line, 1);
    EXPECT_FALSE(SF::Err_StructureFile);
    EXPECT_NEAR(si.cell.cell[0], 5.431f, 1e-5);
    EXPECT_NEAR(si.cell.ang[2], 90.0f, 1e-5);
    EXPECT_EQ(si.spg.SG_NUMBER, 227);
    ASSERT_EQ(si.atoms.N_ATOMS, 1);
    const auto& si1 = si.atoms.ATOM[0];
    EXPECT_EQ(si1.LABEL, "Si1");
    EXPECT_EQ(si1.CHEM_SYMBOL, "Si");
    EXPECT_FLOAT_EQ(si1.BISO, 0.45f);
    // 0.04167 is 8/192, the site multiplicity over the general multiplicity of group 227. The PCR
    // occupancy is not scaled to 1 for a full site, as the CIF reader does.
    EXPECT_NEAR(si1.OCC, 0.04167f, 1e-6);
    EXPECT_EQ(si1.MULT, 8);
    EXPECT_EQ(si1.ADP_KIND, "isotr");
    EXPECT_EQ(si1.U_KIND, "beta");

    Phase co = read_pcr(image.line, 2);
    EXPECT_FALSE(SF::Err_StructureFile);
    EXPECT_NEAR(co.cell.cell[0], 4.7589f, 1e-5);
    EXPECT_NEAR(co.cell.cell[2], 12.991f, 1e-4);
    EXPECT_NEAR(co.cell.ang[2], 120.0f, 1e-4);
    EXPECT_EQ(co.spg.SG_NUMBER, 167);
    ASSERT_EQ(co.atoms.N_ATOMS, 2);
    const auto& al = co.atoms.ATOM[0];
    EXPECT_EQ(al.CHEM_SYMBOL, "Al");
    EXPECT_EQ(al.ADP_KIND, "aniso");
    // The order is 11, 22, 33, 12, 13, 23. On the threefold axis the 12 term is half of the 11
    // term: 0.0021 / 2 = 0.00105.
    const std::array<float, 6> u{0.0021f, 0.0021f, 0.00032f, 0.00105f, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(al.U[i], u[i], 1e-8) << i;
    EXPECT_EQ(al.MULT, 12);
    const auto& o = co.atoms.ATOM[1];
    EXPECT_EQ(o.LABEL, "O1");
    // A type written "O-2" is oxygen, not "O-".
    EXPECT_EQ(o.CHEM_SYMBOL, "O");
    EXPECT_EQ(o.MULT, 18);
    // Again a full site: 18/36 in group 167 on hexagonal axes.
    EXPECT_FLOAT_EQ(o.OCC, 0.5f);

    // A phase number outside 1..2 reads the last line only: nothing, and no error.
    for (const int phase : {0, 3, 25}) {
        Phase none;
        // The cell is filled beforehand, so that finding 4.7589 afterwards shows the read left it
        // alone. read_pcr would start from a fresh Phase and could not show this.
        none.cell = co.cell;
        SF::Clear_StructureFile_Error();
        SF::Read_Pcr_Structure(image.line, image.nlines, none.cell, none.spg, none.atoms, std::nullopt, phase);
        EXPECT_FALSE(SF::Err_StructureFile) << phase;
        EXPECT_EQ(none.atoms.N_ATOMS, 0) << phase;
        EXPECT_EQ(none.spg.GENERAL_MULTIPLICITY, 0) << phase;
        EXPECT_NEAR(none.cell.cell[0], 4.7589f, 1e-5) << phase;
    }
}

TEST(PcrStructure, FailuresAndTheirMessages) {
    struct Case {
        std::vector<std::string> lines;
        std::string message;
    };
    const std::string cell_header = "!     a          b         c        alpha      beta       gamma";
    // In order: three phases announced but one present, five cell values where six are needed, a
    // blank before the space group marker, no PHASE header at all, and a count of zero.
    const std::vector<Case> cases{
        {one_phase({"P 1 <--Space"}, "3"), " Locating Phases failed in this PCR. Please, check it!"},
        {one_phase({cell_header, "  5 5 5 90 90"}), " => Problems reading Cell Parameters on PCR file "},
        {one_phase({"   <--Space group symbol"}), " => Problems reading Space group on PCR file "},
        {{"COMM test", "!Job", "Silicon"}, " No Phase information was found in this PCR file. Please, check it! "},
        {one_phase({"P 1 <--Space"}, "0"), " No Phase information was found in this PCR file. Please, check it! "},
    };
    for (const Case& c : cases) {
        read_pcr(c.lines);
        EXPECT_TRUE(SF::Err_StructureFile) << c.message;
        // Both sides are trimmed because the message buffer is padded with blanks and some
        // expected texts carry blanks of their own.
        EXPECT_EQ(base::trim(SF::Err_StructureFile_Mess), base::trim(c.message));
    }
}

TEST(PcrStructure, AnnouncedAtomsAreBoundedByTheBlock) {
    // A count of a billion makes no more records than the block has lines; the records that
    // no line fills keep their defaults.
    const auto lines = one_phase({"!Nat Dis", "999999999 0 0", "P -1 <--Space", "!Atom   Typ   X   Y   Z   Biso  Occ",
                                  "C1 C 0.1 0.2 0.3 0.5 1.0 0 0 0 0", " 0 0 0 0 0"});
    Phase p = read_pcr(lines);
    EXPECT_FALSE(SF::Err_StructureFile);
    // Seven lines follow the PHASE header: the phase name and the six body lines. The unfilled
    // records count in N_ATOMS too.
    ASSERT_EQ(p.atoms.N_ATOMS, 7);
    EXPECT_EQ(p.atoms.ATOM[0].LABEL, "C1");
    // The position 0.1 0.2 0.3 lies on no inversion centre, so it has the full multiplicity 2 of P
    // -1.
    EXPECT_EQ(p.atoms.ATOM[0].MULT, 2);
    EXPECT_EQ(p.atoms.ATOM[1].LABEL, "");
}

TEST(PcrStructure, MultiPatternFilesCountPhasesAfterNph) {
    // An NPATT line makes the file multi-pattern: the count is the first number after "!Nph"
    // (as a single-pattern job line, "   1   3   3   0" would announce 3 phases).
    const std::vector<std::string> lines{"COMM multi", "NPATT 2 1 1", "   1   3   3   0", "!Nph Dum Ias",
                                         "   1   0   0", "!  Data for PHASE number:   1", "Only", "P -1 <--Space",
                                         "!Nat", "  1", "!Atom Typ X Y Z B Occ", "Fe1 FE3+ 0.1 0.2 0.3 0.5 1.0 0 0 0",
                                         "  codes"};
    // Taking the 3 of the job line as the count would announce more phases than the single header,
    // which is the "Locating Phases failed" case above.
    Phase p = read_pcr(lines);
    EXPECT_FALSE(SF::Err_StructureFile) << SF::Err_StructureFile_Mess;
    EXPECT_EQ(p.spg.SG_NUMBER, 2);
    ASSERT_EQ(p.atoms.N_ATOMS, 1);
    // The type "FE3+" loses its charge and its second letter becomes lower case.
    EXPECT_EQ(p.atoms.ATOM[0].CHEM_SYMBOL, "Fe");
    EXPECT_EQ(p.atoms.ATOM[0].MULT, 2);
}
