// Whole-program runs of the wavelength in use, whatever road gave it (WAVE, BEAM with a
// wavelength or an energy, the CELL keyword, the settings file, a CIF, a SHELX CELL card, a
// PCR file): one value is said, used and written; an X-ray value within LOCK_wave_value of an
// anode line is locked to it and the move is said; a refused value is named and the one in use
// stays; a pattern is computed at the wavelength in use and changes none.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/structure_reader.h"

namespace {

const std::string kData = MIRVANTE_TEST_DATA;

std::string real(const std::string& name) { return test_support::read_file(kData + "/real/" + name); }

// The first line of text that holds part, or "" when none does.
std::string line_with(const std::string& text, const std::string& part) {
    for (const std::string& l : test_support::lines_of(text))
        if (l.find(part) != std::string::npos) return l;
    return {};
}

// The last line of text that holds part.
std::string last_line_with(const std::string& text, const std::string& part) {
    std::string found;
    for (const std::string& l : test_support::lines_of(text))
        if (l.find(part) != std::string::npos) found = l;
    return found;
}

const std::string kLockedMo =
    "the wavelength 0.71073 A is locked to the Mo K-alpha1 line 0.70932 A (within LOCK_wave_value = 0.02000 A)";

// A CIF of the thpp cell of thpp.ins with one atom, the wavelength given as wave.
std::string thpp_cell_cif(const std::string& wave) {
    return "data_t\n_cell_length_a 6.9196\n_cell_length_b 14.5749\n_cell_length_c 9.7248\n"
           "_cell_angle_alpha 90\n_cell_angle_beta 90.637\n_cell_angle_gamma 90\n"
           "_symmetry_space_group_name_H-M 'P 1 21/n 1'\n_diffrn_radiation_wavelength " +
           wave +
           "\nloop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
           "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\nF1 F 0.16719 0.42607 -0.23758 0.03\n";
}

// thpp.ins with its CELL card's wavelength replaced by wave.
std::string thpp_ins(const std::string& wave) {
    std::string ins = real("shelx/thpp.ins");
    const std::size_t at = ins.find("CELL 0.71073");
    ins.replace(at, 12, "CELL " + wave);
    return ins;
}

// WAVE 0.71073, a value within LOCK_wave_value of the Mo line: the lock is said with both
// values and the key, and the panel, WRITE_WAVE, the reflection file's theta range, the
// instruction file and the session CIF all hold the one wavelength in use.
TEST(WavelengthRoadsCli, OneLockedWavelengthIsSaidUsedAndWrittenEverywhere) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("thpp.ins", real("shelx/thpp.ins"));
    dir.write("thpp.hkl", real("shelx/thpp.hkl"));
    const test_support::RunResult r =
        dir.run({}, "ACTA\nREAD_INS thpp.ins\nWAVE 0.71073\nWRITE_WAVE\nFILE thpp.hkl\nCREATE_INS\nEND\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(test_support::in_order(
        r.out, {"     >> WAVE: " + kLockedMo, "    > WAVELENGTH (A):   0.70932", "    > WAVELENGTH (A):   0.70932"}))
        << r.out;
    EXPECT_EQ(r.out.find("WAVELENGTH (A):   0.71073"), std::string::npos);
    // theta_max 30.45 holds at 0.70932 (30.51 at 0.71073).
    EXPECT_NE(line_with(r.out, "theta_min, theta_max (deg.):").find("1.39   30.45"), std::string::npos) << r.out;
    const std::string ins = dir.text(test_support::created_file(r.out, ".ins"));
    EXPECT_EQ(line_with(ins, "CELL ").substr(0, 13), "CELL  0.70932") << ins;
    const std::string cif = dir.text("mirvante.cif");
    EXPECT_NE(line_with(cif, "_diffrn_radiation_wavelength").find("0.70932"), std::string::npos) << cif;
    EXPECT_EQ(cif.find("0.71073"), std::string::npos);
    EXPECT_NE(line_with(cif, "_diffrn_reflns_theta_max").find("30.45"), std::string::npos);

    // A CIF's 0.71073: the session CIF's theta range is at the Mo line too.
    test_support::RunFolderWithEmptySettings by_cif;
    by_cif.write("t.cif", thpp_cell_cif("0.71073"));
    by_cif.write("thpp.hkl", real("shelx/thpp.hkl"));
    const test_support::RunResult c = by_cif.run({}, "ACTA\nREAD_CIF t.cif\nFILE thpp.hkl\nEND\n");
    ASSERT_EQ(c.status, 0) << c.out;
    const std::string session = by_cif.text("mirvante.cif");
    EXPECT_NE(line_with(session, "_diffrn_reflns_theta_max").find("30.45"), std::string::npos) << session;
}

// The same value by every road gives one wavelength and one theta range.
TEST(WavelengthRoadsCli, TheSameValueByEveryRoadGivesOneTheta) {
    struct Case {
        const char* road;
        std::string script;
        std::string said;  // the lock line
    };
    const Case cases[] = {
        {"SHELX CELL card", "READ_INS thpp.ins\n", "     >> thpp.ins, the CELL card: " + kLockedMo},
        {"typed after the file", "READ_INS thpp.ins\nWAVE 0.71073\n", "     >> WAVE: " + kLockedMo},
        {"typed before the file, the file's own", "WAVE 0.71073\nREAD_INS thpp.ins\n",
         "     >> thpp.ins, the CELL card: " + kLockedMo},
        {"CIF", "READ_CIF t.cif\n", "     >> t.cif, _diffrn_radiation_wavelength: " + kLockedMo},
        {"CELL keyword", "CELL 0.71073 6.9196 14.5749 9.7248 90 90.637 90\nSPGR P 21/n\n", "     >> CELL: " + kLockedMo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("thpp.ins", real("shelx/thpp.ins"));
        dir.write("thpp.hkl", real("shelx/thpp.hkl"));
        dir.write("t.cif", thpp_cell_cif("0.71073"));
        const test_support::RunResult r = dir.run({}, c.script + "FILE thpp.hkl\nWRITE_WAVE\nEND\n");
        ASSERT_EQ(r.status, 0);
        EXPECT_TRUE(test_support::in_order(r.out, {c.said})) << r.out;
        EXPECT_NE(line_with(r.out, "theta_min, theta_max (deg.):").find("1.39   30.45"), std::string::npos) << r.out;
        EXPECT_EQ(last_line_with(r.out, "> WAVELENGTH (A):"), "    > WAVELENGTH (A):   0.70932");
    }
}

// A refused value, by any road, is named and the wavelength and beam in use stay: WAVE 1.3 (or
// the settings' anode) before it is what WRITE_WAVE and WRITE_BEAM show after it.
TEST(WavelengthRoadsCli, ARefusedValueIsNamedAndTheOneInUseStays) {
    struct Case {
        const char* road;
        std::string settings;
        std::string script;
        std::string said;
        std::string kept;  // the WAVELENGTH line after
    };
    const std::string stays = " is refused (a wavelength lies between 0.00100 and 99.99999 A); the wavelength in use stays ";
    const std::string at_13 = "    > WAVELENGTH (A):   1.30000";
    const std::vector<Case> cases = {
        {"WAVE 0", "", "WAVE 1.3\nWAVE 0\n", "     >> WAVE: the wavelength 0" + stays + "1.30000 A", at_13},
        {"WAVE -1", "", "WAVE 1.3\nWAVE -1\n", "     >> WAVE: the wavelength -1" + stays + "1.30000 A", at_13},
        {"WAVE abc", "", "WAVE 1.3\nWAVE abc\n", "     >> WAVE: the wavelength ABC" + stays + "1.30000 A", at_13},
        {"WAVE 100", "", "WAVE 1.3\nWAVE 100\n", "     >> WAVE: the wavelength 100" + stays + "1.30000 A", at_13},
        {"BEAM X 0", "", "WAVE 1.3\nBEAM X 0\n", "     >> BEAM: the wavelength 0" + stays + "1.30000 A", at_13},
        {"BEAM X -1", "", "WAVE 1.3\nBEAM X -1\n", "     >> BEAM: the wavelength -1" + stays + "1.30000 A", at_13},
        {"BEAM X E=0", "", "WAVE 1.3\nBEAM X E=0\n", "     >> BEAM: the energy E=0 gives no wavelength" + stays.substr(11) + "1.30000 A", at_13},
        {"BEAM X ABC", "", "WAVE 1.3\nBEAM X ABC\n", "     >> BEAM: the wavelength ABC" + stays + "1.30000 A", at_13},
        {"BEAM N WL=0", "", "WAVE 1.3\nBEAM N WL=0\n", "     >> BEAM: the wavelength WL=0" + stays + "1.30000 A", at_13},
        {"settings wave 0", "[DEVICE]\nradiation = XMo\nwave = 0\n", "",
         "  !! mirvante.ini, line 3: the value '0' of the key wave is refused: it must be a wavelength from 0.00100 to "
         "99.99999 A; the key keeps its value ? !!",
         "    > WAVELENGTH (A):   0.70932"},
        {"settings wave -1", "[DEVICE]\nradiation = XMo\nwave = -1\n", "",
         "  !! mirvante.ini, line 3: the value '-1' of the key wave is refused: it must be a wavelength from 0.00100 to "
         "99.99999 A; the key keeps its value ? !!",
         "    > WAVELENGTH (A):   0.70932"},
        {"SHELX CELL 0", "", "WAVE 1.3\nREAD_INS z.ins\n", "     >> z.ins, the CELL card: the wavelength 0.00000" + stays + "1.30000 A",
         at_13},
        {"SHELX CELL -1.5", "", "WAVE 1.3\nREAD_INS m.ins\n",
         "     >> m.ins, the CELL card: the wavelength -1.50000" + stays + "1.30000 A", at_13},
        {"SHELX CELL 100", "", "WAVE 1.3\nREAD_INS h.ins\n",
         "     >> h.ins, the CELL card: the wavelength 100.00000" + stays + "1.30000 A", at_13},
        {"CIF 0", "", "WAVE 1.3\nREAD_CIF z.cif\n",
         "     >> z.cif, _diffrn_radiation_wavelength: the wavelength 0.00000" + stays + "1.30000 A", at_13},
        {"CIF -0.71", "", "WAVE 1.3\nREAD_CIF m.cif\n",
         "     >> m.cif, _diffrn_radiation_wavelength: the wavelength -0.71000" + stays + "1.30000 A", at_13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        test_support::RunFolder dir;
        dir.write("mirvante.ini", c.settings);
        dir.write("z.ins", thpp_ins("0"));
        dir.write("m.ins", thpp_ins("-1.5"));
        dir.write("h.ins", thpp_ins("100"));
        dir.write("z.cif", thpp_cell_cif("0"));
        dir.write("m.cif", thpp_cell_cif("-0.71"));
        const test_support::RunResult r = dir.run({}, c.script + "WRITE_WAVE\nWRITE_BEAM\nEND\n");
        ASSERT_EQ(r.status, 0);
        EXPECT_TRUE(test_support::in_order(r.out, {c.said, c.kept, "   > Incident radiation beam : X-rays", c.kept}))
            << r.out;
        EXPECT_EQ(r.out.find("Wave has to be known"), std::string::npos);
    }
}

// The largest wavelength every writer puts whole is taken and written whole (the instruction
// file read back by cctbx, the GEN_HKL header); one beyond it is refused when given, so no
// writer meets it.
TEST(WavelengthRoadsCli, AWavelengthTakenIsWrittenWhole) {
    struct Case {
        const char* wave;
        const char* cell;    // the start of the CELL card written
        const char* header;  // the GEN_HKL header
    };
    for (const Case& c : {Case{"99.99999", "CELL 99.99999", "      . hkl list generation (l=99.99999 A)"},
                          Case{"100", "CELL  1.30000", "      . hkl list generation (l= 1.30000 A)"}}) {
        SCOPED_TRACE(c.wave);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("thpp.ins", real("shelx/thpp.ins"));
        const test_support::RunResult r = dir.run(
            {}, "READ_INS thpp.ins\nWAVE 1.3\nWAVE " + std::string(c.wave) + "\nCREATE_INS\nGEN_HKL STL_MAX=0.1\nEND\n");
        ASSERT_EQ(r.status, 0);
        const std::string ins = dir.text(test_support::created_file(r.out, ".ins"));
        EXPECT_EQ(line_with(ins, "CELL ").substr(0, 13), c.cell) << ins;
        EXPECT_EQ(ins.find('*'), std::string::npos);
        EXPECT_TRUE(test_support::in_order(r.out, {c.header})) << r.out;
        const std::string cctbx = structure_reader::ins_text(dir.file(test_support::created_file(r.out, ".ins")));
        if (!cctbx.empty()) {
            EXPECT_NE(cctbx.find("group P 1 21/n 1"), std::string::npos) << cctbx;
        }
    }
}

// A pattern is computed at the wavelength in use from whatever road (the peaks at
// 2 asin(lambda / 2 d)) and changes no wavelength: WRITE_WAVE after it says the same.
TEST(WavelengthRoadsCli, APatternIsAtTheWavelengthInUseFromAnyRoad) {
    const std::string si_ins =
        "TITL si\nCELL 0.9 5.4307 5.4307 5.4307 90 90 90\nZERR 8 0 0 0 0 0 0\nLATT 4\nSYMM -X,-Y,Z\nSYMM -X,Y,-Z\n"
        "SYMM X,-Y,-Z\nSYMM Z,X,Y\nSYMM Z,-X,-Y\nSYMM -Z,-X,Y\nSYMM -Z,X,-Y\nSYMM Y,Z,X\nSYMM -Y,Z,-X\nSYMM Y,-Z,-X\n"
        "SYMM -Y,-Z,X\nSYMM Y,X,-Z\nSYMM -Y,-X,-Z\nSYMM Y,-X,Z\nSYMM -Y,X,Z\nSYMM X,Z,-Y\nSYMM -X,Z,Y\nSYMM -X,-Z,-Y\n"
        "SYMM X,-Z,Y\nSYMM Z,Y,-X\nSYMM Z,-Y,X\nSYMM -Z,Y,X\nSYMM -Z,-Y,-X\nSFAC SI\nUNIT 8\nFVAR 1.0\n"
        "SI1 1 0.125 0.125 0.125 10.25 0.01\nEND\n";
    std::string si_cif = real("cif/Si.cif");
    si_cif.insert(si_cif.find("_cell_length_a"), "_diffrn_radiation_wavelength 1.1\n");
    std::string pcr = test_support::read_file(kData + "/pcr/corundum.pcr");
    pcr.replace(pcr.find(" 1.540560 1.544390"), 18, " 0.800000 0.800000");
    const double si_111 = 5.4307 / std::sqrt(3.0);
    const double corundum_012 = 1.0 / std::sqrt(4.0 / 3.0 / (4.7593 * 4.7593) + 4.0 / (12.9919 * 12.9919));
    struct Case {
        const char* road;
        std::string script;
        const char* file;  // the PDPF list written
        const char* indices;  // the PDPF line start of the peak
        double d;
        double lambda;
        const char* wave;  // WRITE_WAVE after
    };
    const Case cases[] = {
        {"CIF", "READ_CIF si.cif\n", "si_pat_x.PDPF", "\n   1   1   1 ", si_111, 1.1, "1.10000"},
        {"INS", "READ_INS si.ins\n", "si_pat_x.PDPF", "\n   1   1   1 ", si_111, 0.9, "0.90000"},
        {"PCR", "READ_PCR c.pcr\n", "mirvante_pat_x.pdpf", "\n   0   1   2 ", corundum_012, 0.8, "0.80000"},
        {"BEAM N 2.4", "BEAM N 2.4\nREAD_CIF Si.cif\n", "Si_pat_n.PDPF", "\n   1   1   1 ", si_111, 2.4, "2.40000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("si.ins", si_ins);
        dir.write("si.cif", si_cif);
        dir.write("Si.cif", real("cif/Si.cif"));
        dir.write("c.pcr", pcr);
        const test_support::RunResult r =
            dir.run({}, c.script + "GEN_HKL 2THETA_min=5 2THETA_max=120 PAT_PDPF\nWRITE_WAVE\nEND\n");
        ASSERT_EQ(r.status, 0);
        const std::string pdpf = dir.text(c.file);
        const std::size_t line = pdpf.find(c.indices);
        ASSERT_NE(line, std::string::npos) << r.out;
        std::istringstream fields(pdpf.substr(line + 14));
        double two_theta = 0.0;
        fields >> two_theta;
        EXPECT_NEAR(two_theta, 2.0 * std::asin(c.lambda / (2.0 * c.d)) * 180.0 / M_PI, 0.0005);
        EXPECT_EQ(last_line_with(r.out, "> WAVELENGTH (A):"), "    > WAVELENGTH (A):   " + std::string(c.wave));
    }
}

// The Rietveld input carries the wavelength in use; a beam given by its energy gives its
// wavelength to GEN_HKL; a typed value stands over the next structure file.
TEST(WavelengthRoadsCli, EveryUserOfTheWavelengthTakesTheOneInUse) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> said;
        const char* pcr_line;  // the wavelength line of the PCR file written, when one is
    };
    const Case cases[] = {
        {"CREATE_PCR after WAVE 1.3", "READ_CIF Si.cif\nWAVE 1.3\nCREATE_PCR\n", {}, " 1.300000 1.300000"},
        {"CREATE_PCR after BEAM N 2.4", "READ_CIF Si.cif\nBEAM N 2.4\nCREATE_PCR\n", {}, " 2.400000 2.400000"},
        {"BEAM X E=17.48 then GEN_HKL",
         "READ_CIF Si.cif\nBEAM X E=17.48\nGEN_HKL 2THETA_MAX=30\nWRITE_WAVE\n",
         {"     >> BEAM: the wavelength 0.70927 A is locked to the Mo K-alpha1 line 0.70932 A (within LOCK_wave_value = "
          "0.02000 A)",
          "      . hkl list generation (l= 0.70932 A)", "    > WAVELENGTH (A):   0.70932"},
         nullptr},
        {"BEAM N E=25 then GEN_HKL", "READ_CIF Si.cif\nBEAM N E=25\nGEN_HKL 2THETA_MAX=30\n",
         {"      . hkl list generation (l= 1.80900 A)"}, nullptr},
        {"a typed value equal to the first file's stands over the next file",
         "READ_CIF paracetamol_monomethanolate.cif\nWAVE 0.71073\nREAD_CIF thpp.cif\nWRITE_WAVE\n",
         {"    > WAVELENGTH (A):   0.70932"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("Si.cif", real("cif/Si.cif"));
        dir.write("paracetamol_monomethanolate.cif", real("cif/paracetamol_monomethanolate.cif"));
        dir.write("thpp.cif", real("cif/thpp.cif"));
        const test_support::RunResult r = dir.run({}, c.script + "END\n");
        ASSERT_EQ(r.status, 0);
        EXPECT_TRUE(test_support::in_order(r.out, c.said)) << r.out;
        EXPECT_EQ(r.out.find("Wave has to be known"), std::string::npos);
        EXPECT_EQ(r.out.find("WAVE parameter (wavelength in A) is a mandatory"), std::string::npos);
        if (c.pcr_line == nullptr) continue;
        const std::string written = dir.text("Si_.pcr");
        EXPECT_EQ(written.find(" 1.540600 1.540600"), std::string::npos);
        EXPECT_NE(written.find(c.pcr_line), std::string::npos) << written;
    }
}

// The settings' radiation is the beam every keyword uses: neutrons at 2.4 A give the neutron
// panel, and the structure factors of the same session as BEAM NEUTRONS.
TEST(WavelengthRoadsCli, TheSettingsRadiationIsTheBeamInUse) {
    const std::string gen = "READ_CIF CaTiO3.cif\nWRITE_BEAM\nGEN_HKL 2THETA_MAX=40 OUT\nEND\n";
    test_support::RunFolder by_settings;
    by_settings.write("mirvante.ini", "[DEVICE]\nradiation = neutrons\nwave = 2.4\n");
    by_settings.write("CaTiO3.cif", real("cif/CaTiO3.cif"));
    const test_support::RunResult s = by_settings.run({}, gen);
    ASSERT_EQ(s.status, 0);
    EXPECT_TRUE(test_support::in_order(
        s.out, {"   > Incident radiation beam : neutrons", "    > WAVELENGTH (A):   2.40000",
                "      . hkl list generation (l= 2.40000 A)"}))
        << s.out;
    test_support::RunFolderWithEmptySettings by_beam;
    by_beam.write("CaTiO3.cif", real("cif/CaTiO3.cif"));
    const test_support::RunResult b = by_beam.run({}, "BEAM NEUTRONS 2.4\n" + gen);
    ASSERT_EQ(b.status, 0);
    // The reflection lists with their structure factors are the same.
    const auto list = [](const std::string& out) {
        return out.substr(out.find("hkl list generation"), out.rfind("Enter keyword") - out.find("hkl list generation"));
    };
    EXPECT_EQ(list(s.out), list(b.out));
}

}  // namespace
