// Structures read from files by kind, and the CIF crystal reader behind them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/StructureFile_Tools.h"

namespace SF = StructureFile_Tools;
using Lines = std::vector<std::string>;

namespace {

std::string data(const std::string& name) { return std::string(MIRVANTE_TEST_DATA) + "/" + name; }

struct TempDir {
    // The prefix differs from that of the phase-block tests, so both can be built into one program
    // without sharing a folder.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("sf_read_" + std::to_string(::getpid()));
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string write(const std::string& name, const Lines& lines) const {
        const std::string file = (path / name).string();
        std::ofstream out(file);
        for (const std::string& l : lines) out << l << '\n';
        return file;
    }
};

// The three results of one structure read. A fresh object starts from the default values, so
// nothing from an earlier read can satisfy a check.
struct Read {
    CellMetrics_Tools::Cell_Type cell;
    SpaceGroup_Tools::SpaceGroup_Record spg;
    Atom_Tools::Atom_Set atoms;
};

// Failure is not returned: it stands in the shared error state of SF, so a caller has to look
// there before the next read. Without a phase the choice of block is left to the reader.
Read read_file(const std::string& file, std::optional<std::string_view> kind, std::optional<int> phase = std::nullopt) {
    Read r;
    SF::Read_Structure_File(file, r.cell, r.spg, r.atoms, kind, phase);
    return r;
}

// The reference points into the vector passed in, so it must not be used after the Read that owns
// the vector is assigned again. A missing label records a failure and yields an empty static
// record, which lets the test go on to its other checks.
const Atom_Tools::Atom_Record& atom(const std::vector<Atom_Tools::Atom_Record>& atoms, std::string_view label) {
    for (const Atom_Tools::Atom_Record& a : atoms)
        if (base::trim(a.LABEL) == label) return a;
    static const Atom_Tools::Atom_Record none;
    ADD_FAILURE() << "no atom " << label;
    return none;
}

int count_kind(const Atom_Tools::Atom_Set& atoms, std::string_view kind) {
    int n = 0;
    for (const Atom_Tools::Atom_Record& a : atoms.ATOM) n += a.U_KIND == kind ? 1 : 0;
    return n;
}

// Only the blanks at the end go: the expected texts below keep their leading blank.
std::string message() { return base::trim(SF::Err_StructureFile_Mess); }

// Relative tolerance, about five significant digits: for 14.5749 it is about 0.00073. The added
// 1e-9 keeps a small margin when the wanted value is 0.
void expect_rel(double got, double want) { EXPECT_NEAR(got, want, std::abs(want) * 5e-5 + 1e-9) << want; }

// A small CIF block in P 21/c with one atom; extra lines are put before the atom sites.
Lines cif_block(const std::string& name, const Lines& before_atoms = {}, bool with_symbol = true) {
    Lines l{"data_" + name, "_cell_length_a 5.0", "_cell_length_b 6.0", "_cell_length_c 7.0",
            "_cell_angle_beta 100.0"};
    if (with_symbol) l.push_back("_symmetry_space_group_name_H-M 'P 21/c'");
    l.insert(l.end(), before_atoms.begin(), before_atoms.end());
    // The empty string at the end closes the block and makes the atom row the last line but one,
    // which is where tests replace it through size() - 2.
    for (const char* s : {"loop_", "_atom_site_label", "_atom_site_type_symbol", "_atom_site_fract_x",
                          "_atom_site_fract_y", "_atom_site_fract_z", "_atom_site_U_iso_or_equiv",
                          "Fe1 Fe 0.1 0.2 0.3 0.025", ""})
        l.emplace_back(s);
    return l;
}

}  // namespace

TEST(ReadStructureFile, ShelxFilesByKindShx) {
    Read r = read_file(data("shelx/thpp.ins"), "shx");
    ASSERT_FALSE(SF::Err_StructureFile) << message();
    expect_rel(r.cell.cell[1], 14.5749);
    expect_rel(r.cell.ang[1], 90.637);
    expect_rel(r.cell.ang_std[1], 0.001);
    EXPECT_EQ(r.spg.SG_NUMBER, 14);
    EXPECT_EQ(r.atoms.N_ATOMS, 18);
    // The structure reader leaves anisotropic atoms as beta values, not as the U values written on
    // the card; the other 2 of the 18 atoms are not of this kind.
    EXPECT_EQ(count_kind(r.atoms, "beta"), 16);
    const Atom_Tools::Atom_Record& f1 = atom(r.atoms.ATOM, "F1");
    EXPECT_EQ(f1.MULT, 4);
    expect_rel(f1.BISO, 2.2243);
    expect_rel(f1.U[0], 0.014827);
    // Terms are stored in the order 11, 22, 33, 12, 13, 23, so index 5 is the 23 term, although a
    // SHELX card writes 23 before 13 and 12.
    expect_rel(f1.U[5], -1.0599e-3);
    expect_rel(atom(r.atoms.ATOM, "C7a").OCC, 0.87977);

    // The kind is matched without regard to case.
    r = read_file(data("shelx/sucrose_p1.res"), "SHX");
    ASSERT_FALSE(SF::Err_StructureFile) << message();
    EXPECT_EQ(r.spg.SG_NUMBER, 1);
    EXPECT_EQ(r.atoms.N_ATOMS, 90);
    // A riding hydrogen: its value is 1.5 times the 0.044243 of the atom before it.
    expect_rel(atom(r.atoms.ATOM, "H1a").UEQ, 0.066365);

    r = read_file(data("shelx/shelx.ins"), "shx");
    EXPECT_FALSE(SF::Err_StructureFile) << message();
    expect_rel(r.cell.cell[2], 209.866);
    EXPECT_EQ(r.spg.SG_NUMBER, 4);
    // A SHELX file without atoms is no error, whereas a CIF block without them fails with a
    // message.
    EXPECT_EQ(r.atoms.N_ATOMS, 0);
}

TEST(ReadStructureFile, CifPcrAndCflFiles) {
    Read r = read_file(data("cif/cu3182sup1.cif"), "cif", 1);
    ASSERT_FALSE(SF::Err_StructureFile) << message();
    EXPECT_EQ(r.spg.SG_NUMBER, 19);
    EXPECT_EQ(r.atoms.N_ATOMS, 92);
    EXPECT_EQ(count_kind(r.atoms, "beta"), 52);
    const Atom_Tools::Atom_Record& c = atom(r.atoms.ATOM, "C11C");
    const double beta[6] = {0.0028513, 0.0021549, 1.7994e-4, -4.4506e-4, 5.9791e-5, -6.4811e-5};
    for (int i = 0; i < 6; ++i) expect_rel(c.U[static_cast<std::size_t>(i)], beta[i]);
    // P 21 21 21: every atom in the general position, occupancy 4 * 1 / 4.
    EXPECT_FLOAT_EQ(c.OCC, 1.0f);

    r = read_file(data("pcr/two_phases.pcr"), "pcr", 2);
    ASSERT_FALSE(SF::Err_StructureFile) << message();
    expect_rel(r.cell.cell[2], 12.991);
    EXPECT_EQ(r.spg.SG_NUMBER, 167);
    // Both atoms lie on special positions: group 167 has 36 general positions in the hexagonal
    // cell, against 12 and 18 here.
    EXPECT_EQ(atom(r.atoms.ATOM, "Al1").MULT, 12);
    EXPECT_EQ(atom(r.atoms.ATOM, "O1").MULT, 18);

    Molecule_Tools::Mol_Crystal_Record xtal;
    SF::Job_Record job;
    // With no phase asked for, the first one is read, while the job record still counts both
    // phases of the file.
    SF::Read_Mol_Crystal_File(data("cfl/garnet_corundum.cfl"), xtal, std::nullopt, std::nullopt, &job);
    ASSERT_FALSE(SF::Err_StructureFile) << message();
    EXPECT_EQ(xtal.GROUP_INFO.SG_NUMBER, 230);
    ASSERT_EQ(xtal.FREE_COUNT, 4);
    // Ca1 sits on 24 of the 96 general positions of group 230, and 24 / 96 = 0.25; O1 fills a
    // general position, hence 1.
    expect_rel(atom(xtal.FREE_ATOMS, "Ca1").OCC, 0.25);
    expect_rel(atom(xtal.FREE_ATOMS, "O1").OCC, 1.0);
    EXPECT_EQ(job.Num_Phases, 2);
    EXPECT_EQ(base::trim(job.Title), "GARNET AND CORUNDUM, TWO PHASES");

    SF::Read_Mol_Crystal_File(data("cfl/garnet_corundum.cfl"), xtal, std::nullopt, 2);
    ASSERT_FALSE(SF::Err_StructureFile) << message();
    EXPECT_EQ(xtal.FREE_COUNT, 2);
    // 12 sites over 36 general positions.
    expect_rel(atom(xtal.FREE_ATOMS, "Al1").OCC, 0.33333);
}

TEST(ReadStructureFile, FileImageServesAsInputAndOutput) {
    SF::File_Lines image;
    Read r;
    SF::Read_Structure_File(data("shelx/shelx.ins"), r.cell, r.spg, r.atoms, "shx", std::nullopt, nullptr, &image);
    // The image was empty, so the first read loaded the file into it.
    EXPECT_EQ(image.nlines, 13);
    // A second read takes the image, even without a file name.
    SF::Read_Structure_File("", r.cell, r.spg, r.atoms, "shx", std::nullopt, nullptr, &image);
    EXPECT_FALSE(SF::Err_StructureFile) << message();
    expect_rel(r.cell.cell[0], 87.8432);
}

TEST(ReadStructureFile, BadInputMessages) {
    TempDir dir;
    const std::string empty = dir.write("x.res", {});
    // An empty file and a missing one give the same message, from both readers.
    for (const std::string& name : {empty, (dir.path / "missing.res").string()}) {
        Read r = read_file(name, "shx");
        EXPECT_TRUE(SF::Err_StructureFile);
        EXPECT_EQ(message(), "The file " + name + " contains nothing");
        Molecule_Tools::Mol_Crystal_Record xtal;
        SF::Read_Mol_Crystal_File(name, xtal, "shx");
        EXPECT_EQ(message(), "The file " + name + " contains nothing");
    }

    // "ins" is not a SHELX kind: the CFL reader finds no cell.
    read_file(data("shelx/thpp.ins"), "ins");
    EXPECT_TRUE(SF::Err_StructureFile);
    EXPECT_EQ(message(), " Bad Cell Parameters...");

    // Neither a symbol nor operators are given. The atom is still read, but the group keeps its
    // default multiplicity of 0.
    Read r = read_file(dir.write("nosym.cif", cif_block("a", {}, false)), "cif");
    EXPECT_TRUE(SF::Err_StructureFile);
    EXPECT_EQ(message(), " => No Space Group/No Symmetry information in this file");
    EXPECT_EQ(r.atoms.N_ATOMS, 1);
    EXPECT_EQ(r.spg.GENERAL_MULTIPLICITY, 0);

    Lines many;
    for (int k = 1; k <= 250; ++k) many.push_back("data_b" + std::to_string(k));
    r = read_file(dir.write("many.cif", many), "cif");
    EXPECT_TRUE(SF::Err_StructureFile);
    EXPECT_EQ(message(), " => Too many phases in this file");
    // One header fewer is accepted: 249 blocks pass the limit that 250 exceed. Writing under the
    // same name replaces the earlier file. Block 249 is a bare header, so the read now fails for
    // want of atoms.
    many.pop_back();
    read_file(dir.write("many.cif", many), "cif", 249);
    EXPECT_EQ(message(), " Error reading atoms");
}

TEST(ReadCifStructure, BlocksSymbolsAndCompletion) {
    Lines l{"data_global", "_publ_section_title 'two'"};
    for (const char* b : {"one", "two"}) {
        const Lines block = cif_block(b);
        l.insert(l.end(), block.begin(), block.end());
    }
    // Moves the atom of block two to the origin, an inversion centre of P 21/c, and renames it, so
    // that the label shows which block was read.
    l[l.size() - 2] = "Fe2 Fe 0 0 0 0.025";
    Read r;
    // The error state is shared by the whole program, so it is cleared before the block reader is
    // called directly; an error left by an earlier test could otherwise be taken for one of this
    // read.
    SF::Clear_StructureFile_Error();
    // data_global is not counted as a phase, so phase 2 is block two, the third header in the
    // lines.
    SF::Read_Cif_Structure(l, static_cast<int>(l.size()), r.cell, r.spg, r.atoms, std::nullopt, 2);
    ASSERT_FALSE(SF::Err_StructureFile) << message();
    EXPECT_EQ(r.spg.SG_NUMBER, 14);
    ASSERT_EQ(r.atoms.N_ATOMS, 1);
    const Atom_Tools::Atom_Record& fe = r.atoms.ATOM[0];
    EXPECT_EQ(base::trim(fe.LABEL), "Fe2");
    EXPECT_EQ(fe.MULT, 2);  // on an inversion centre
    // 2 of the 4 general positions: 2 / 4 = 0.5. Fe1 in block one is on a general position and
    // gets 1.
    EXPECT_FLOAT_EQ(fe.OCC, 0.5f);
    // B = 8 pi^2 U, with 8 pi^2 = 78.95683, so 0.025 gives about 1.974.
    expect_rel(fe.BISO, 0.025 * 78.95683);
    expect_rel(r.cell.ang[1], 100.0);

    SF::Read_Cif_Structure(l, static_cast<int>(l.size()), r.cell, r.spg, r.atoms, std::nullopt, 1);
    ASSERT_FALSE(SF::Err_StructureFile) << message();
    EXPECT_EQ(base::trim(r.atoms.ATOM[0].LABEL), "Fe1");
    EXPECT_FLOAT_EQ(r.atoms.ATOM[0].OCC, 1.0f);

    // Phase 3 is the last line only: the default cell and no atoms.
    SF::Read_Cif_Structure(l, static_cast<int>(l.size()), r.cell, r.spg, r.atoms, std::nullopt, 3);
    EXPECT_EQ(message(), " Error reading atoms");
    // The cell of the previous read, with a = 5, is replaced by the default and does not linger.
    EXPECT_FLOAT_EQ(r.cell.cell[0], 1.0f);

    // Only an operator loop: the operators are the generators.
    Lines ops = cif_block("ops", {"loop_", "_symmetry_equiv_pos_as_xyz", "'x,y,z'", "'-x,-y,-z'", ""}, false);
    SF::Clear_StructureFile_Error();
    SF::Read_Cif_Structure(ops, static_cast<int>(ops.size()), r.cell, r.spg, r.atoms);
    ASSERT_FALSE(SF::Err_StructureFile) << message();
    // The identity and the inversion alone make P -1, number 2.
    EXPECT_EQ(r.spg.SG_NUMBER, 2);
}

TEST(ReadCifStructure, AtomSitesTakenFromTheirOwnLoop) {
    // A bond loop naming atom sites stands before the atom-site loop.
    const Lines l = cif_block("geom", {"loop_", "_geom_bond_atom_site_label_1", "_geom_bond_atom_site_label_2",
                                       "_geom_bond_distance", "Fe1 Fe1 2.5", ""});
    Read r;
    SF::Clear_StructureFile_Error();
    SF::Read_Cif_Structure(l, static_cast<int>(l.size()), r.cell, r.spg, r.atoms);
    ASSERT_FALSE(SF::Err_StructureFile) << message();
    ASSERT_EQ(r.atoms.N_ATOMS, 1);
    EXPECT_FLOAT_EQ(r.atoms.ATOM[0].X[2], 0.3f);
}

// A block that gives no structure: a cell no crystal can have (nothing is built from it), a
// loop of atoms cut inside a row, an operator that is no operator.
TEST(ReadCifStructure, ADefectiveBlockGivesNoStructure) {
    Lines zero_b = cif_block("b0");
    zero_b[2] = "_cell_length_b 0";
    Lines cut = cif_block("cut");
    cut[cut.size() - 2] = "Fe1 Fe 0.1 0.2 0.3";
    const Lines zz = cif_block("zz", {"loop_", "_symmetry_equiv_pos_as_xyz", "x,y,z", "-x,-y,-zz"}, false);
    const std::vector<std::pair<Lines, std::string>> cases = {
        {zero_b, " => _cell_length_b, b = 0: a length must be above 0"},
        {cut, " the loop of _atom_site_label at line 7 ends 1 value short of its last row of 6"},
        {zz, " => the operator '-x,-y,-zz' of _symmetry_equiv_pos_as_xyz at line 9 can not be read: its third part "
             "'-zz' is no sum of x, y, z and numbers"},
    };
    for (const auto& [lines, why] : cases) {
        SCOPED_TRACE(why);
        Read r;
        // A marker that no block here contains, so the check below can tell an untouched cell from
        // one that was written.
        r.cell.cell = {9.0f, 9.0f, 9.0f};
        SF::Clear_StructureFile_Error();
        SF::Read_Cif_Structure(lines, static_cast<int>(lines.size()), r.cell, r.spg, r.atoms);
        EXPECT_EQ(message(), why);
        EXPECT_EQ(r.atoms.N_ATOMS, 0);
        EXPECT_EQ(r.spg.SG_NUMBER, 0);
        // Only this case is refused for its cell. The other two have a valid one, so its value
        // after the failure is not checked.
        if (why.find("_cell_length_b") != std::string::npos) {
            EXPECT_FLOAT_EQ(r.cell.cell[1], 9.0f);  // the cell as it came in
        }
    }
    // Leaves no error behind for the tests that run after this one.
    SF::Clear_StructureFile_Error();
}

TEST(ReadMolCrystalFile, StructureFailureKeptThroughTheMolecules) {
    TempDir dir;
    // Five numbers on the CELL line instead of six: the group and the atom are well formed, so the
    // cell is the one cause of failure.
    const Lines bad{"CELL 5 5 5 90 90", "SPGR P 1", "ATOM C1 C 0 0 0 0.5"};
    Molecule_Tools::Mol_Crystal_Record xtal;
    SF::Read_Mol_Crystal_File(dir.write("bad.cfl", bad), xtal);
    EXPECT_EQ(message(), " Bad Cell Parameters...");
    EXPECT_EQ(xtal.FREE_COUNT, 0);

    // The molecule blocks are still read (a failing one here); the first failure stands, with
    // its message, and no atom is freed.
    Lines with_mole = bad;
    // The block stops at its heading, so reading it fails as well and would put its own message in
    // place of the first if errors were overwritten.
    with_mole.push_back("MOLE Benzene 6");
    SF::Read_Mol_Crystal_File(dir.write("bad_mole.cfl", with_mole), xtal);
    EXPECT_TRUE(SF::Err_StructureFile);
    EXPECT_EQ(message(), " Bad Cell Parameters...");
    EXPECT_EQ(xtal.FREE_COUNT, 0);
    EXPECT_EQ(xtal.MOL_COUNT, 0);
    for (const Molecule_Tools::Molecule_Record& m : xtal.MOLECULES) EXPECT_FALSE(m.IN_CRYSTAL);
}
