// Whole-program runs of values no computation can take: a number that is not finite, an index
// beyond what a reflection holds, refused by name; a degenerate case (a zero vector, an atom
// repeated, the 0 0 0 reflection) said, not computed. No answer shows NaN, Infinity or asterisks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// The answer to one typed line: from its echo to the next prompt.
std::string answer_to(const std::string& out, const std::string& typed) {
    const std::size_t from = out.find(">> Input command: " + typed + "\n");
    if (from == std::string::npos) return "no answer to " + typed;
    return out.substr(from, out.find("> Enter keyword:", from) - from);
}

TEST(RefusedValues, EachIsRefusedOrSaidWithoutNaNInfinityOrAsterisks) {
    const struct {
        std::string typed;  // as the program echoes it (upper case)
        std::string said;
    } cases[] = {
        {"SF_HKL -2147483648 0 0", "!! SFAC_HKL: -2147483648 is no Miller index (they lie within -999 to 999), refused !!"},
        {"SF_HKL 99999999999999999999 0 0",
         "!! SFAC_HKL: 99999999999999999999 is no Miller index (they lie within -999 to 999), refused !!"},
        {"SF_HKL 1 NAN 0", "!! SFAC_HKL: NAN is no finite number, refused !!"},
        {"SF_HKL 0 0 0", "> SFAC_HKL 0 0 0 is the origin of the reciprocal lattice: no d-spacing, nothing computed"},
        {"HKL 0 0 0", "> HKL 0 0 0 is the origin of the reciprocal lattice: no d-spacing, nothing computed"},
        {"HKL 2147483648 0 0", "!! HKL: 2147483648 is no Miller index (they lie within -999 to 999), refused !!"},
        {"FILE THPP.HKL MULT=NAN", "!! FILE: MULT=NAN is no finite number, refused !!"},
        {"SHIFT_2TH NAN", "!! SHIFT_2TH: NAN is no finite number, refused; the shifts in use stay !!"},
        {"SHIFT_2TH 0.1 INF", "!! SHIFT_2TH: INF is no finite number, refused; the shifts in use stay !!"},
        // A shift that would carry every angle out of its column (SF_HKL printed asterisks).
        {"SHIFT_2TH 1E9",
         "!! SHIFT_2TH: 1E9 is no 2theta shift term (they lie within -10 to 10 degrees), refused; the shifts in use "
         "stay !!"},
        {"DIR_ANG 0 0 0 0 0 0", "a vector of zero length has no direction, no angle"},
        {"REC_ANG 0 0 0 1 1 1", "a vector of zero length has no direction, no angle"},
        {"ANG C1 C1 C1", ". C1 - C1 - C1: an arm of zero length (an atom repeated), no angle"},
        {"ANG C1 C1 C2 C10", ". C1 - C1 ^ C2 - C10: an arm of zero length (an atom repeated), no angle"},
        {"BVPARM TI+4",
         "!! BVPARM TI+4: a line gives the cation, the anion, d0 and B0 (BVPARM Fe+3 O-2 1.759 0.37): not recorded !!"},
        {"BVPARM TI+4 O-2 NAN 0.37",
         "!! BVPARM TI+4 O-2 NAN 0.37: a line gives the cation, the anion, d0 and B0 (BVPARM Fe+3 O-2 1.759 0.37): "
         "not recorded !!"},
    };
    Folder dir;
    dir.write("thpp.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/thpp.cif"));
    dir.write("thpp.hkl", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/thpp.hkl"));
    std::string script = "READ_CIF thpp.cif\n";
    for (const auto& c : cases) script += c.typed + "\n";
    const RunResult r = dir.run({}, script + "xx\n");
    EXPECT_EQ(r.status, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string answer = answer_to(r.out, c.typed);
        EXPECT_TRUE(holds(answer, c.said)) << answer;
        for (const char* bad : {"NaN", "nan ", "Infinity", "inf ", "***"}) EXPECT_FALSE(holds(answer, bad)) << answer;
        EXPECT_FALSE(holds(answer, "Structure factor calculation (X-rays)")) << answer;
        EXPECT_FALSE(holds(answer, "Angle between V1 and V2")) << answer;
    }
    // The refused FILE line reads and writes nothing.
    EXPECT_FALSE(dir.has("thpp_SX.hkl"));
}

// A value no crystal or beam has is refused by name with the bounds, before it changes anything:
// the value in use stays, no file written after it holds asterisks, no generation runs on it.
// The bounds themselves are taken and written whole (ZUNIT 999, STRAIN=0.1).
TEST(RefusedValues, ValuesNoCrystalOrBeamHasAreRefusedWithTheirBounds) {
    Folder dir;
    for (const char* name : {"NaCl.cif", "TiO2_rutile.cif"})
        dir.write(name, test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/" + name));
    const RunResult r = dir.run(
        {}, "READ_CIF NaCl.cif\nWAVE 1.5406\nZUNIT 1e9\nCREATE_INS\n"
            "GEN_HKL 2THETA_MIN=10 2THETA_MAX=80 PAT STRAIN=1e9\nGEN_HKL 2THETA_MIN=10 2THETA_MAX=80 PAT SIZE=1e9\n"
            "GEN_HKL 2THETA_MIN=5. 2THETA_MAX=80. PAT STRAIN_U=500.\nGEN_HKL 2THETA_MIN=5. 2THETA_MAX=80. PAT SIZE_Y=1e9\n"
            "GEN_HKL 2THETA_MIN=5. 2THETA_MAX=80. PAT SIZE_Y=-0.1\n"
            "BEAM N 0.0001\nCELL 1e9 5 5 90 90 90\n"
            "CELL 5 1000 5 90 90 90\n"
            "READ_CIF TiO2_rutile.cif\nWAVE 0.71073\nTRANSMISSION -1\nMU\nTRANSMISSION 0.1 -1\nTRANSMISSION 0.1 0.2\n"
            "TRANSMISSION 0.1 1000\nSIZE 0.1 0.2 1000\nMU\nxx\n");
    EXPECT_EQ(r.status, 0);
    const struct {
        std::string typed;
        std::string said;
    } cases[] = {
        {"ZUNIT 1E9",
         "!! ZUNIT: 1e9 is no number of formula units (they lie within 0.1 to 999), refused; the Z in use stays 4.00 !!"},
        {"GEN_HKL 2THETA_MIN=10 2THETA_MAX=80 PAT STRAIN=1E9",
         "!! GEN_HKL: STRAIN=1E9 is no strain (they lie within 0 to 0.1), refused; the line changes nothing !!"},
        {"GEN_HKL 2THETA_MIN=10 2THETA_MAX=80 PAT SIZE=1E9",
         "!! GEN_HKL: SIZE=1E9 is no crystallite size (they lie within 10 to 99999 A), refused; the line changes "
         "nothing !!"},
        {"GEN_HKL 2THETA_MIN=5. 2THETA_MAX=80. PAT STRAIN_U=500.",
         "!! GEN_HKL: STRAIN_U=500. is no strain term U (they lie within 0 to 99.99 square degrees), refused; the "
         "line changes nothing !!"},
        {"GEN_HKL 2THETA_MIN=5. 2THETA_MAX=80. PAT SIZE_Y=1E9",
         "!! GEN_HKL: SIZE_Y=1E9 is no size term Y (they lie within 0 to 99.99 degrees), refused; the line changes "
         "nothing !!"},
        {"GEN_HKL 2THETA_MIN=5. 2THETA_MAX=80. PAT SIZE_Y=-0.1", "!! GEN_HKL: SIZE_Y=-0.1 is no size term Y"},
        {"BEAM N 0.0001",
         ">> BEAM: the wavelength 0.0001 is refused (a wavelength lies between 0.00100 and 99.99999 A); the "
         "wavelength in use stays 1.54059 A"},
        {"CELL 1E9 5 5 90 90 90", "!! CELL: 1E9 is no cell length (they lie within 0.1 to 999.99 A), refused !!"},
        {"CELL 5 1000 5 90 90 90", "!! CELL: 1000 is no cell length (they lie within 0.1 to 999.99 A), refused !!"},
        {"TRANSMISSION -1",
         "!! TRANSMISSION: -1 is no crystal dimension (they lie within 0.00001 to 100 mm), refused; no dimension is "
         "in use !!"},
        {"TRANSMISSION 0.1 -1", "!! TRANSMISSION: -1 is no crystal dimension"},
        {"TRANSMISSION 0.1 1000",
         "!! TRANSMISSION: 1000 is no crystal dimension (they lie within 0.00001 to 100 mm), refused; the dimensions "
         "in use stay !!"},
        {"SIZE 0.1 0.2 1000",
         "!! SIZE: 1000 is no crystal dimension (they lie within 0.00001 to 100 mm), refused; no size is in use !!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string answer = answer_to(r.out, c.typed);
        EXPECT_TRUE(holds(answer, c.said)) << answer;
        for (const char* bad : {"NaN", "nan ", "Infinity", "***"}) EXPECT_FALSE(holds(answer, bad)) << answer;
    }
    // The Z, the cell and the wavelength in use are those before the refused lines.
    EXPECT_TRUE(holds(dir.text("NaCl_CIF.INS"), "\nZERR     4.00   0.0007")) << dir.text("NaCl_CIF.INS");
    EXPECT_TRUE(holds(answer_to(r.out, "CELL 1E9 5 5 90 90 90"), "> The cell in use stays:       5.6393"));
    // The refused pattern lines generated nothing.
    for (const char* typed : {"GEN_HKL 2THETA_MIN=10 2THETA_MAX=80 PAT STRAIN=1E9",
                              "GEN_HKL 2THETA_MIN=10 2THETA_MAX=80 PAT SIZE=1E9",
                              "GEN_HKL 2THETA_MIN=5. 2THETA_MAX=80. PAT STRAIN_U=500.",
                              "GEN_HKL 2THETA_MIN=5. 2THETA_MAX=80. PAT SIZE_Y=1E9"})
        EXPECT_FALSE(holds(answer_to(r.out, typed), "hkl list generation")) << typed;
    EXPECT_FALSE(dir.has("NaCl_pat_x.PRF") || dir.has("NaCl_pat_x.XY"));
    // No transmission from a refused dimension: the first MU lists none, the last the two
    // dimensions taken, exp(-6.1677 mm-1 x t).
    EXPECT_FALSE(holds(answer_to(r.out, "MU"), "transmission coefficient"));
    const std::size_t last_mu = r.out.rfind(">> Input command: MU\n");
    ASSERT_NE(last_mu, std::string::npos);
    const std::string last = r.out.substr(last_mu);
    EXPECT_TRUE(holds(last, "0.1000                        0.5397")) << last;
    EXPECT_TRUE(holds(last, "0.2000                        0.2913")) << last;
    EXPECT_FALSE(holds(last, "1000.0000")) << last;

    // At the bounds the values are taken and every file holds them whole (a cubic cell, which
    // NaCl's group holds).
    Folder bounds;
    bounds.write("NaCl.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/NaCl.cif"));
    const RunResult b = bounds.run({}, "READ_CIF NaCl.cif\nWAVE 1.5406\nGEN_HKL 2THETA_MIN=10 2THETA_MAX=80 PAT "
                                       "SIZE=10 STRAIN=0.1\nZUNIT 999\nCELL 999.99\nCREATE_INS\nREAD_CIF NaCl.cif\n"
                                       "BEAM X 0.001\nGEN_HKL 2THETA_MIN=5 2THETA_MAX=80\nxx\n");
    EXPECT_EQ(b.status, 0);
    for (const char* name : {"NaCl_pat_x.PRF", "NaCl_pat_x.XY", "NaCl_CIF.INS"}) {
        ASSERT_TRUE(bounds.has(name)) << name << "\n" << b.out;
        EXPECT_FALSE(holds(bounds.text(name), "***")) << name;
        EXPECT_FALSE(holds(bounds.text(name), "nan")) << name;
    }
    EXPECT_TRUE(holds(bounds.text("NaCl_CIF.INS"), "\nCELL  1.54059 999.9900 999.9900 999.9900"));
    EXPECT_TRUE(holds(bounds.text("NaCl_CIF.INS"), "\nZERR   999.00"));
    // At the shortest wavelength the range lies beyond the reach of the reflection arrays: it is
    // said, and no reflection outside it is counted as in it.
    const std::string generated = answer_to(b.out, "GEN_HKL 2THETA_MIN=5 2THETA_MAX=80");
    EXPECT_TRUE(holds(generated, "No reflection of the    5.00 -   80.00 2Theta (deg.) range is generated")) << generated;
    EXPECT_FALSE(holds(generated, "Total number of reflections")) << generated;
    EXPECT_FALSE(holds(generated, "***")) << generated;
}

// The terms Y and U given in place of a size and a strain are taken at their bounds and written
// whole into the pattern files, title, panel and profile lines.
TEST(RefusedValues, TheSizeAndStrainTermsAtTheirBoundsAreWrittenWhole) {
    Folder dir;
    dir.write("NaCl.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/NaCl.cif"));
    const RunResult r = dir.run({}, "READ_CIF NaCl.cif\nWAVE 1.5406\n"
                                    "GEN_HKL 2THETA_MIN=5. 2THETA_MAX=80. PAT SIZE_Y=99.99 STRAIN_U=99.99\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, ". particles size            : Y = 99.99000")) << r.out;
    EXPECT_TRUE(holds(r.out, ". strains                 U = 99.99000")) << r.out;
    for (const char* name : {"NaCl_pat_x.PRF", "NaCl_pat_x.XY"}) {
        ASSERT_TRUE(dir.has(name)) << name << "\n" << r.out;
        const std::string text = dir.text(name);
        EXPECT_FALSE(holds(text, "***")) << name;
        EXPECT_TRUE(holds(text, "[particle size: Y=99.99000 } (strains U= 99.99000)")) << name;
    }
}

// A crystal of electron diffraction, a fraction of a micrometre, is taken: the panel shows its
// sizes and volume, and the session's CIF holds them as given.
TEST(RefusedValues, ASubMicrometreCrystalIsTaken) {
    Folder dir;
    const RunResult r = dir.run({}, "ACTA\nCELL 10 11 12 90 95 90\nWAVE XMO\nCHEM C6 H6\nZUNIT 4\n"
                                    "SIZE 0.0012 0.0006 0.0004\nSIZE 0.000001 0.1 0.1\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::string taken = answer_to(r.out, "SIZE 0.0012 0.0006 0.0004");
    EXPECT_FALSE(holds(taken, "refused")) << taken;
    EXPECT_TRUE(holds(taken, "> Crystal size (mm)   :  0.0012 0.0006 0.0004")) << taken;
    EXPECT_TRUE(holds(taken, ". Crystal volume (mm3)             :  2.880E-10")) << taken;
    EXPECT_TRUE(holds(answer_to(r.out, "SIZE 0.000001 0.1 0.1"),
                      "!! SIZE: 0.000001 is no crystal dimension (they lie within 0.00001 to 100 mm), refused; the "
                      "size in use stays !!"));
    ASSERT_TRUE(dir.has("mirvante.cif")) << r.out;
    const std::string cif = dir.text("mirvante.cif");
    EXPECT_TRUE(holds(cif, "_exptl_crystal_size_max               0.0012")) << cif;
    EXPECT_TRUE(holds(cif, "_exptl_crystal_size_mid               0.0006")) << cif;
    EXPECT_TRUE(holds(cif, "_exptl_crystal_size_min               0.0004")) << cif;
}

// An atom coordinate or a translation no structure has is refused by name, the model kept; an
// occupancy that is no finite number is refused by name too, on the road of fractions as well; a
// refused translation does not apply the one before it again. The files written after them
// hold no asterisks and no NaN, and the CIF is read by an independent reader as the model.
TEST(RefusedValues, AtomAndTranslationValuesNoStructureHasAreRefused) {
    Folder dir;
    dir.write("NaCl.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/NaCl.cif"));
    const RunResult r = dir.run({}, "READ_CIF NaCl.cif\nATOM O13 O 0.8879 1e9 0.6983\nATOM O9 O 1/4 0.2 0.3 0.5 NaN\n"
                                    "ATOM O10 O 0.25 0.2 0.3 0.5 NaN\nTRANSLATION 0.5 0 0\nMOVE 1e9 0 0\n"
                                    "TRANSLATION 0 0 -1e9\nSHIFT 0.1 0.1 NaN\nMAT 1 0 0 0 1 0 0 0 1 0 0 1e9\n"
                                    "CREATE_CIF\nCREATE_INS\nxx\n");
    EXPECT_EQ(r.status, 0);
    const struct {
        std::string typed;
        std::string said;
    } cases[] = {
        {"ATOM O13 O 0.8879 1E9 0.6983",
         "!! ATOM: 1E9 is no fractional coordinate (they lie within -9.99 to 9.99), refused; the model stays as it "
         "was !!"},
        {"ATOM O9 O 1/4 0.2 0.3 0.5 NAN", "!! ATOM: NAN is no finite number, refused; the model stays as it was !!"},
        {"ATOM O10 O 0.25 0.2 0.3 0.5 NAN", "!! ATOM: NAN is no finite number, refused; the model stays as it was !!"},
        {"MOVE 1E9 0 0",
         "!! MOVE: 1E9 is no shift of fractional coordinates (they lie within -9.99 to 9.99), refused; nothing is "
         "translated !!"},
        {"TRANSLATION 0 0 -1E9", "!! TRANSLATION: -1E9 is no shift of fractional coordinates"},
        {"SHIFT 0.1 0.1 NAN", "Warning: uncorrect arguments are mandatory for TRANSLATION keyword"},
        {"MAT 1 0 0 0 1 0 0 0 1 0 0 1E9",
         "!! MAT: 1E9 is no shift of fractional coordinates (they lie within -9.99 to 9.99), refused; the matrix in "
         "use stays !!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string answer = answer_to(r.out, c.typed);
        EXPECT_TRUE(holds(answer, c.said)) << answer;
        EXPECT_FALSE(holds(answer, "Unit cell translation")) << answer;
        for (const char* bad : {"NaN", "nan ", "***"}) EXPECT_FALSE(holds(answer, bad)) << answer;
    }
    EXPECT_FALSE(holds(answer_to(r.out, "ATOM O13 O 0.8879 1E9 0.6983"), "> ATOM:"));
    ASSERT_TRUE(dir.has("mirvante_.cif") && dir.has("NaCl_CIF.INS")) << r.out;
    for (const char* name : {"mirvante_.cif", "NaCl_CIF.INS"}) {
        const std::string text = dir.text(name);
        for (const char* bad : {"nan", "NaN", "***", "O13"}) EXPECT_FALSE(holds(text, bad)) << name << "\n" << text;
    }
    // The one translation taken moved the sodium once; the two oxygens keep the occupancy 1.
    EXPECT_TRUE(holds(dir.text("NaCl_CIF.INS"), "\nUNIT 4 4\n")) << dir.text("NaCl_CIF.INS");
    READ_WITH_INDEPENDENT_READER(reading, dir.file("mirvante_.cif"));
    const std::vector<std::vector<std::string>> sites = cif_reader::rows(
        reading, {"_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y", "_atom_site_fract_z",
                  "_atom_site_occupancy"});
    const std::vector<std::vector<std::string>> expected = {{"NA1", "0.50000", "0.00000", "0.00000", "1.00000"},
                                                            {"CL2", "0.50000", "0.50000", "0.00000", "1.00000"}};
    EXPECT_EQ(sites, expected) << reading.out;
}

}  // namespace
