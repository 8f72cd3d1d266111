// The first sections of the settings file: outside programs, web addresses, the user, the
// diffractometer, the numeric parameters, the capacities and the instruction-file choices.
#include <filesystem>
#include <string>

#include "settings_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using namespace MIRVANTE_MODULE;
using settings_test::SettingsTest;
using test_support::write_file;

// ---- Outside programs --------------------------------------------------------------------

TEST_F(SettingsTest, ProgramKeysAreFoundAnywhereAndKeepTheirCase) {
    // The blank in the folder name makes the quoted path a real test. The files are empty, as they
    // just have to exist.
    std::filesystem::create_directory("Apps Dir");
    write_file("Apps Dir/Browser", "");
    write_file("Apps Dir/gEdit", "");
    read_ini(
        "[USER]\n"
        "name = Someone\n"
        "my_browser = /nowhere/first\n"  // inside another section, and not the last one
        "address = 1 Editor Street\n"      // a key word in a value is no program line
        "\n"
        "[WEB]\n"
        "docs = https://example.org/editor-guide\n"
        "\n"
        "[EXTERNAL APPLICATIONS]\n"
        "Browser = \"" + dir_.file("Apps Dir/Browser") + "\"  ! quoted: tested without the quotes\n"
        "  editor   =   " + dir_.file("Apps Dir/gEdit") + "\n"
        "CIF_VIEWER = /usr/bin/cifview\n"  // the key word must stand whole
        "XyzViewer = /usr/bin/xyzview\n");
    // The command keeps its quotes, for running it later, while the search for the file was made
    // without them. The later Browser line also wins over the my_browser of the user section.
    EXPECT_EQ(MY_BROWSER.COMMAND, "\"" + dir_.file("Apps Dir/Browser") + "\"");
    EXPECT_TRUE(MY_BROWSER.EXIST);
    EXPECT_EQ(MY_EDITOR.COMMAND, dir_.file("Apps Dir/gEdit"));
    EXPECT_TRUE(MY_EDITOR.EXIST);
    // "CIF_VIEWER" merely contains the key word as part of a longer one, so the line is passed
    // over and the default "?" stays.
    EXPECT_EQ(MY_CIF_VIEWER.COMMAND, "?");
    EXPECT_FALSE(MY_CIF_VIEWER.EXIST);
    // A path whose file is not there is still stored; just the EXIST mark stays down.
    EXPECT_EQ(MY_XYZ_VIEWER.COMMAND, "/usr/bin/xyzview");
    EXPECT_FALSE(MY_XYZ_VIEWER.EXIST);
    // Untouched programs keep their defaults.
    EXPECT_EQ(MY_PDFLATEX.COMMAND, "?");
    EXPECT_EQ(MY_CONVERT.OPTIONS, " -bordercolor rgb(255,255,255) -border 1 ");
}

TEST_F(SettingsTest, TheImageMagickFrontEndTakesNoConverterOptions) {
    // The default is taken before any reading, as the loop below empties the global it comes from.
    const std::string options = MY_CONVERT.OPTIONS;
    // The program name at the end of the path decides, in any case, with or without ".exe" and
    // closing quote, and behind either kind of slash.
    for (const char* path : {"/usr/bin/magick", "C:\\Tools\\MAGICK.EXE", "\"/opt/im 7/Magick\""}) {
        SCOPED_TRACE(path);
        // Restores the default options for this pass. Without it the first path would leave them
        // empty and the next two checks would pass whatever the reader did.
        MIRVANTE_INIT();
        read_ini(std::string("convert = ") + path + "\n");
        EXPECT_EQ(MY_CONVERT.COMMAND, path);
        EXPECT_TRUE(MY_CONVERT.OPTIONS.empty());
    }
    // The counter-check: a converter with another name keeps the default options, so clearing them
    // depends on the name and not on the key being read.
    MIRVANTE_INIT();
    read_ini("convert = /usr/bin/convert\n");
    EXPECT_EQ(MY_CONVERT.OPTIONS, options);
}

TEST_F(SettingsTest, ProgramsAreListedInTheDebugFile) {
    // The debug file has to be started before reading, since the lines are written while the
    // settings are read.
    start_debug();
    read_ini("browser = /usr/bin/browser\n");
    const std::string text = debug_text();
    // The pieces are joined into one text, so the search demands that the three lines follow each
    // other directly. Editor and pdflatex were not in the file and are listed with their defaults.
    EXPECT_NE(text.find(debug_line("BROWSER", "/usr/bin/browser") +
                        debug_line("EDITOR", "\"C:\\Program Files (x86)\\Notepad++\\notepad++.exe\"") +
                        debug_line("PDFLATEX", "?")),
              std::string::npos)
        << text;
}

// ---- Web addresses -----------------------------------------------------------------------

TEST_F(SettingsTest, WebAddresses) {
    start_debug();
    read_ini(
        "[web addresses]\n"
        "home = https://example.org/a!b\n"
        "  Indented = local.html\n"
        "AVeryLongNameOfMoreThan16 = x\n"
        "no equals sign here\n"  // named and passed over
        // A header, also an indented one, ends the block.
        "   [indented bracket line = y\n"
        "other = ignored\n"
        "[OTHER]\n"
        "after = ignored\n"
        "\n"
        "[WEB]\n"
        "second = https://example.org/2\n");
    // The four are home, the indented one, the long one and second. The line without an equals
    // sign adds nothing, and "other" and "after" come when no web block is open.
    ASSERT_EQ(WEB.NB, 4);
    EXPECT_EQ(WEB.NAME(1), "HOME");
    // The exclamation mark starts a comment even inside an address, so "a!b" ends after the a.
    EXPECT_EQ(WEB.ADDRESS(1), "https://example.org/a");
    // Names are put in capitals but keep their leading blanks, so a lookup has to expect them.
    EXPECT_EQ(WEB.NAME(2), "  INDENTED");
    // Names are cut to 16 characters: "AVERYLONGNAMEOF" makes 15 and the M of "More" is the last
    // one kept.
    EXPECT_EQ(WEB.NAME(3), "AVERYLONGNAMEOFM");
    EXPECT_EQ(WEB.NAME(4), "SECOND");
    EXPECT_EQ(WEB.NAME(5), "?");
    EXPECT_NE(debug_text().find(debug_line("WEB_name", "HOME") + debug_line("WEB_address", "https://example.org/a")),
              std::string::npos);

    // At most ten entries; every reading starts the list again.
    std::string text = "[WEB]\n";
    // Two more than the list can hold. Entries 11 and 12 are dropped and the count stops at 10
    // instead of running past the end.
    for (int i = 1; i <= 12; ++i) text += "site" + std::to_string(i) + " = address" + std::to_string(i) + "\n";
    read_ini(text);
    EXPECT_EQ(WEB.NB, 10);
    EXPECT_EQ(WEB.NAME(10), "SITE10");
    // There is no MIRVANTE_INIT before this reading, so the count of 1 shows that the reader
    // itself empties the list of ten.
    read_ini("[WEB]\none = 1\n");
    EXPECT_EQ(WEB.NB, 1);
    // A second header right under the entries ends the block and is used up.
    read_ini("[WEB]\none = 1\n[WEB]\ntwo = 2\n");
    EXPECT_EQ(WEB.NB, 1);
    // A file without the section must also clear the entry left by the reading before.
    read_ini("no web section = here\n");
    EXPECT_EQ(WEB.NB, 0);
}

// ---- User --------------------------------------------------------------------------------

TEST_F(SettingsTest, UserKeys) {
    start_debug();
    // Keys are written in mixed case, with blanks or underscores. The values lose their leading
    // blanks and any comment, but keep the blanks between words.
    read_ini(
        "[USER]   ! the person who works here\n"
        "Name = Someone Else\n"
        "first name = Ann\n"
        "address =   1 Long Road, Town   ! a comment\n"
        "CSD_affiliation = Some Institute\n"
        "Country = Nowhere Land\n"
        "Email = ann@example.org\n"
        "e_mail = wrong@example.org\n"
        "web = https://example.org/ann\n"
        "team = Crystals\n"
        "orcid = 1111-1111-1111-1111\n"
        "Orcid_Id = 0000-0002-1825-0097\n");
    EXPECT_EQ(USER.name, "Someone Else");
    EXPECT_EQ(USER.first_name, "Ann");
    EXPECT_EQ(USER.address, "1 Long Road, Town");
    EXPECT_EQ(USER.CSD_affiliation, "Some Institute");
    EXPECT_EQ(USER.CSD_country, "Nowhere Land");
    // "e_mail" comes later with another address; the first one staying shows that this spelling is
    // not taken as the key.
    EXPECT_EQ(USER.email, "ann@example.org");
    EXPECT_EQ(USER.web, "https://example.org/ann");
    EXPECT_EQ(USER.team, "Crystals");
    EXPECT_EQ(USER.orcid, "0000-0002-1825-0097");
    // The dump has an order of its own: the e-mail comes before affiliation and country, although
    // the file gives it after them.
    EXPECT_NE(debug_text().find(debug_line("USER_name", "Someone Else") + debug_line("USER_first_name", "Ann") +
                                debug_line("USER_address", "1 Long Road, Town") +
                                debug_line("USER_email", "ann@example.org") +
                                debug_line("USER_CSD_affiliation", "Some Institute") +
                                debug_line("USER_CSD_country", "Nowhere Land") +
                                debug_line("USER_web", "https://example.org/ann") + debug_line("USER_team", "Crystals") +
                                debug_line("USER_orcid", "0000-0002-1825-0097")),
              std::string::npos);
}

TEST_F(SettingsTest, UserHeaders) {
    struct Case {
        const char* text;
        const char* name;
        const char* team;
    };
    // AUTHORS and EXPERIMENTER open the user block as well, and text behind the bracket does no
    // harm, but "[user]" in small letters does not. In the last case the blank line closes the
    // first block, so the next header opens a new one and its name B replaces A.
    const Case cases[] = {
        {"[AUTHORS]\nname = A\n", "A", "?"},
        {"[EXPERIMENTER] and more\nname = A\n", "A", "?"},
        {"[user]\nname = A\n", "?", "?"},
        // Right under the user block, the header ends it and is used up.
        {"[USER]\nname = A\n[EXPERIMENTER]\nteam = T\n", "A", "?"},
        {"[USER]\nname = A\n\n[EXPERIMENTER]\nteam = T\nname = B\n", "B", "T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MIRVANTE_INIT();
        read_ini(c.text);
        EXPECT_EQ(USER.name, c.name);
        EXPECT_EQ(USER.team, c.team);
    }
}

// The staff list grants conveniences, so the whole name must match: the first entry
// (LABHEAD) sets both flags, another entry STAFF_USER alone.
TEST_F(SettingsTest, StaffNamesMustMatchWhole) {
    struct Case {
        const char* name;
        bool lab, staff;
    };
    // Case and outer blanks do not count, the rest must be equal. "LABHEADS" is longer than an
    // entry, "LAB" shorter, and "Other LABHEAD" has a word in front; none of them may match, nor
    // may an empty name.
    const Case cases[] = {
        {"LabHead", true, true},    {"  labhead  ", true, true}, {"LABSTAFF", false, true},
        {"LABHEADS", false, false}, {"LAB", false, false},        {"", false, false},
        {"Other LABHEAD", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lowers the flags of the case before. The reader does not do so, and LABSTAFF would
        // otherwise still show the LAB_USER raised by LABHEAD.
        MIRVANTE_INIT();
        read_ini(std::string("[USER]\nname = ") + c.name + "\n");
        EXPECT_EQ(LAB_USER, c.lab);
        EXPECT_EQ(STAFF_USER, c.staff);
    }
    // The flags are only raised while reading.
    MIRVANTE_INIT();
    // The second name replaces the first, but the flag raised for "labhead" stays, so the flags
    // can't be worked out again from USER.name.
    read_ini("[USER]\nname = labhead\nname = Someone\n");
    EXPECT_TRUE(LAB_USER);
    EXPECT_EQ(USER.name, "Someone");
}

// ---- Diffractometer ------------------------------------------------------------------------

TEST_F(SettingsTest, APresetAnodeGivesTheWavelength) {
    // The file gives no radiation and no wave: both follow from the "Ag" at the end of the name,
    // after its blanks are removed.
    read_ini("[device]\ndiffractometer = D8 Venture Ag\n");
    EXPECT_EQ(DEVICE.diffractometer, "D8VentureAg");
    EXPECT_EQ(DEVICE.radiation, "X_Ag");
    EXPECT_TRUE(DEVICE_D8V);
    // The silver source raises the same flag as molybdenum. Code that must tell the two apart has
    // to look at the radiation or the preset.
    EXPECT_TRUE(DEVICE_D8V_MO);
    EXPECT_FALSE(DEVICE_D8V_CU);
    EXPECT_TRUE(CIF_PARAMETER_DEVICE == CIF_parameter_DEVICE_D8V_AG);
    // The preset carries the wavelength as text for the CIF, while WAVELENGTH below is the
    // K-alpha1 number from the anode table. The two are separate values and need not be equal.
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_radiation_wavelength, "0.56087");
    EXPECT_TRUE(WAVELENGTH_MODULE::ANODE_KNOWN);
    EXPECT_TRUE(KEYWORD_WAVE);
    EXPECT_EQ(WAVELENGTH, WAVELENGTH_MODULE::X_TARGET(1).ka1);
    EXPECT_TRUE(BEAM_X_RAYS);
}

TEST_F(SettingsTest, AWaveGivenReplacesTheAnode) {
    // On the X-ray beam the value given is locked to the Mo line, as by every road.
    read_ini("[DEVICE]\nradiation = XMo\nwave_A = 0.71073\n");
    // 0.71073 is the mean molybdenum wavelength; what is stored is the K-alpha1 line, 0.70932,
    // written ten characters wide.
    EXPECT_EQ(CIF_CELL_MEASUREMENT.wavelength, "   0.70932");
    EXPECT_EQ(WAVELENGTH, WAVELENGTH_MODULE::X_TARGET(2).ka1);
    EXPECT_TRUE(KEYWORD_WAVE);
    EXPECT_TRUE(WAVELENGTH_MODULE::ANODE_KNOWN);
    EXPECT_TRUE(KEYWORD_BEAM);
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffracto_radiation_type, "MoK\\a");

    // Without a wave, the anode named by the radiation code gives it.
    MIRVANTE_INIT();
    read_ini("[DEVICE]\nradiation = X Cu\n");
    // The blank is dropped from the code before it is compared, so "X Cu" names the copper anode
    // just as "XCu" does.
    EXPECT_EQ(DEVICE.radiation, "XCu");
    EXPECT_EQ(WAVELENGTH, WAVELENGTH_MODULE::X_TARGET(3).ka1);
    EXPECT_TRUE(WAVELENGTH_MODULE::ANODE_KNOWN);
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffracto_radiation_type, "CuK\\a");

    // A code naming no anode still means X-rays, but no wavelength.
    MIRVANTE_INIT();
    // Blanks and underscores are tolerated in these codes but a hyphen is not, so "X-Mo" names no
    // anode.
    read_ini("[DEVICE]\nradiation = X-Mo\n");
    EXPECT_TRUE(BEAM_X_RAYS);
    EXPECT_FALSE(KEYWORD_WAVE);
    EXPECT_FALSE(WAVELENGTH_MODULE::ANODE_KNOWN);
}

TEST_F(SettingsTest, TheRadiationCodeGivesTheBeamKind) {
    struct Case {
        const char* radiation;
        // The last member says whether the file chose the beam. X-rays are also the fallback, so
        // BEAM_X_RAYS alone can't tell a choice from the default.
        bool x, synchrotron, neutrons, given;
        const char* type;  // the beam kind every keyword reads
    };
    // Synchrotron radiation is X-rays too, as BEAM SYNCHROTRON makes it.
    const Case cases[] = {
        {"synchrotron", true, true, false, true, "x-rays (synchrotron)"},
        {"neutrons", false, false, true, true, "neutrons"},
        {"Neu", true, false, false, false, "x-rays"},
        {"?", true, false, false, false, "x-rays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radiation);
        MIRVANTE_INIT();
        read_ini(std::string("[DEVICE]\nradiation = ") + c.radiation + "\n");
        EXPECT_EQ(BEAM_X_RAYS, c.x);
        EXPECT_EQ(BEAM_SYNCHROTRON, c.synchrotron);
        EXPECT_EQ(BEAM_NEUTRONS, c.neutrons);
        EXPECT_EQ(KEYWORD_BEAM, c.given);
        EXPECT_EQ(BEAM_TYPE, c.type);
    }
}

TEST_F(SettingsTest, TheInstrumentNameChoosesThePreset) {
    // Preset and flag are held by address, so the loop compares the globals as they are after the
    // reading and not copies made before it.
    struct Case {
        const char* name;
        const CIF_DEVICE_RECORD* preset;
        bool* flag;
    };
    // Names are recognised by a part of them, with blanks, underscores and case set aside. "D8
    // Venture" without an anode has its own preset, apart from the Mo and Cu ones, and "Sapphire
    // 3" leads to the same preset as "Xcalibur".
    const Case cases[] = {
        {"SMART APEX II", &CIF_parameter_DEVICE_APEX, &DEVICE_APEX},
        {"CAD4 old", &CIF_parameter_DEVICE_CAD4, &DEVICE_CAD4},
        {"D8V_Cu", &CIF_parameter_DEVICE_D8V_CU, &DEVICE_D8V_CU},
        {"d8 venture mo", &CIF_parameter_DEVICE_D8V_MO, &DEVICE_D8V_MO},
        {"D8 Venture", &CIF_parameter_DEVICE_D8V, &DEVICE_D8V},
        {"KCCD", &CIF_parameter_DEVICE_KCCD, &DEVICE_KCCD},
        {"Sapphire 3", &CIF_parameter_DEVICE_XCALIBUR, &DEVICE_XCALIBUR},
        {"Xcalibur", &CIF_parameter_DEVICE_XCALIBUR, &DEVICE_XCALIBUR},
        {"XtaLAB Synergy", &CIF_parameter_DEVICE_SYNERGY, &DEVICE_SYNERGY},
        {"SuperNova", &CIF_parameter_DEVICE_SUPERNOVA, &DEVICE_SUPERNOVA},
        {"Stoe Stadivari", &CIF_parameter_DEVICE_STOE, &DEVICE_STOE},
        {"X2S", &CIF_parameter_DEVICE_X2S, &DEVICE_X2S},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MIRVANTE_INIT();
        // The extra radiation type would differ from the preset. Comparing the whole record then
        // shows that a known instrument overrides the texts of the section.
        read_ini(std::string("[DEVICE]\ndiffractometer = ") + c.name + "\nDiffrnRadiationType = 'mine'\n");
        EXPECT_TRUE(CIF_PARAMETER_DEVICE == *c.preset);
        EXPECT_TRUE(*c.flag);
    }
    // The citations of the makers' software come with their presets.
    EXPECT_EQ(CIF_PARAMETER_DEVICE.computing_data_collection, "'GIS (Bruker)'");
    MIRVANTE_INIT();
    read_ini("[DEVICE]\ndiffractometer = Xcalibur\n");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.computing_data_reduction, "'CrysAlis CCD, Oxford Diffraction Ltd.,Version 1.171.26'");
}

TEST_F(SettingsTest, AnUnknownInstrumentIsDescribedByTheSectionTexts) {
    // The name resembles a known instrument, but "KappaCCD" does not contain "KCCD". No preset is
    // taken, and the description is built from the keys below.
    read_ini(
        "[DEVICE]\n"
        "diffractometer = Kappa CCD\n"
        "laboratory = Crystal Lab\n"
        "lab = ignored\n"
        "SampleHolder = glass fibre\n"
        "beam_stop_limit = 2.5 deg\n"
        "temperature_K = 150(2)\n"
        "Diffrn_Measurement_Device_Type = 'Home made, four circles'\n"
        "DiffrnMeasurementMethod = \"'omega scans'\"\n"
        "diffrn_detector_type = ignored\n"
        "DIFFRN_DETECTOR = 'image plate'\n"
        "diffrn_detector_area_resol_mean = 8.0\n"
        "DiffrnRadiationWavelength = 0.5\n"
        "DiffrnRadiationType = AgK\\a\n"
        "DiffrnRadiationProbe = x-ray\n"
        "DiffrnRadiationSource = 'rotating anode'\n"
        "DiffrnRadiationMonochromator = graphite\n"
        "DiffrnSourceCurrent = 20\n"
        "DiffrnSourceVoltage = 50\n");
    EXPECT_EQ(DEVICE.diffractometer, "KappaCCD");
    // "lab" comes after "laboratory" and does not replace it, so the long key is the one that
    // counts.
    EXPECT_EQ(DEVICE.lab, "Crystal Lab");
    EXPECT_EQ(DEVICE.holder, "glass fibre");
    // The unit behind the number is cut off.
    EXPECT_EQ(DEVICE.beam_stop_limit, "2.5");
    // The temperature is kept with the cell measurement and not with the device, and stays text,
    // so its uncertainty survives.
    EXPECT_EQ(CIF_CELL_MEASUREMENT.temperature, "150(2)");
    EXPECT_FALSE(DEVICE_KCCD);
    const CIF_DEVICE_RECORD& d = CIF_PARAMETER_DEVICE;
    // One pair of enclosing quotes is taken off. The method below was written in double quotes
    // around single ones and therefore keeps the inner pair.
    EXPECT_EQ(d.diffrn_measurement_device_type, "Home made, four circles");
    EXPECT_EQ(d.diffrn_measurement_method, "'omega scans'");
    EXPECT_EQ(d.diffrn_detector, "image plate");
    EXPECT_EQ(d.diffrn_detector_area_resol_mean, "8.0");
    EXPECT_EQ(d.diffrn_radiation_wavelength, "0.5");
    EXPECT_EQ(d.diffrn_radiation_type, "AgK\\a");
    EXPECT_EQ(d.diffrn_radiation_probe, "x-ray");
    EXPECT_EQ(d.diffrn_radiation_source, "rotating anode");
    EXPECT_EQ(d.diffrn_radiation_monochromator, "graphite");
    EXPECT_EQ(d.diffrn_source_current, "20");
    EXPECT_EQ(d.diffrn_source_voltage, "50");
    // Items not among the section's texts stay.
    EXPECT_EQ(d.diffrn_measurement_device, "?");
}

TEST_F(SettingsTest, WithoutDeviceSectionTheDescriptionTakesTheUnsetTexts) {
    // A full preset is put in first, so that the checks can tell items that are overwritten from
    // items left alone.
    CIF_PARAMETER_DEVICE = CIF_parameter_DEVICE_APEX;
    start_debug();
    read_ini("[PARAMETERS]\nI_sig = 2.5\n");
    // Without the section its texts are all unset, and these "?" are copied over the preset's
    // description. The software citation has no text in the section and keeps the preset's value,
    // as the check on data collection shows.
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_measurement_device_type, "?");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_source_voltage, "?");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.computing_data_collection, CIF_parameter_DEVICE_APEX.computing_data_collection);
    EXPECT_TRUE(BEAM_X_RAYS);
    // X-rays are assumed without being marked as given, so a beam chosen later can still be told
    // from the default.
    EXPECT_FALSE(KEYWORD_BEAM);
    EXPECT_NE(debug_text().find(debug_line("DEVICE_diffractometer", "?") + debug_line("DEVICE_lab", "?") +
                                debug_line("DEVICE_radiation", "?") + debug_line("DEVICE_wave", "?") +
                                debug_line("DEVICE_beam_stop_limit", "?") + debug_line("DEVICE_holder", "?") +
                                debug_line("COMPUTING_data_collection", "'Bruker APEX2 (Bruker, 2014)'")),
              std::string::npos);
}

TEST_F(SettingsTest, DeviceValuesThatCanNotBeTaken) {
    // A wave that is no number, and an item key without value, keep their values; the
    // block reads on.
    read_ini("[DEVICE]\nwave = about 0.7\nlaboratory = L\n");
    // "about 0.7" ends in a number but is not one as a whole, so nothing is taken from it. The
    // laboratory on the next line shows that the block goes on.
    EXPECT_EQ(DEVICE.wave_A, "?");
    EXPECT_FALSE(KEYWORD_WAVE);
    EXPECT_EQ(DEVICE.lab, "L");
    MIRVANTE_INIT();
    read_ini("[DEVICE]\nBeamStopLimit =\nlaboratory = L\n");
    EXPECT_EQ(DEVICE.beam_stop_limit, "?");
    EXPECT_EQ(DEVICE.lab, "L");
    // Fast scans, once included, stay included.
    MIRVANTE_INIT();
    // The two spellings are the same key. The "0" comes last and would win if the value were
    // simply stored.
    read_ini("[DEVICE]\nFast_Scan_Included = yes\nFastScanIncluded = 0\n");
    EXPECT_TRUE(FAST_SCAN_INCLUDED);
}

TEST_F(SettingsTest, TheDeviceDumpShowsThePresetLines) {
    start_debug();
    read_ini("[DEVICE]\ndiffractometer = D8 Venture Mo\n");
    // The expected lines are taken from the preset itself, so they follow a change in its texts.
    // The wavelength is written out and would have to be changed here too.
    const CIF_DEVICE_RECORD& d = CIF_parameter_DEVICE_D8V_MO;
    const std::string text = debug_text();
    EXPECT_NE(text.find(debug_line("DEVICE_holder", "?") +
                        debug_line("MEASUREMENT_device_type", d.diffrn_measurement_device_type) +
                        debug_line("MEASUREMENT_method", d.diffrn_measurement_method) +
                        debug_line("MEASUREMENT_detector", d.diffrn_detector) +
                        debug_line("DIFFRACTION_detector_area", d.diffrn_detector_area_resol_mean) +
                        debug_line("RADIATION_wavelength", "0.71073")),
              std::string::npos)
        << text;
}

// ---- Parameters, capacities, instruction files --------------------------------------------

TEST_F(SettingsTest, ParametersKeys) {
    // The two limits are each stored twice, for the general range and for the connectivity search,
    // so the pairs have to be checked together.
    read_ini("[PARAMETERS]\nISigma = 2.5\nThreshold_value = 0.05\nDMinA = 0.8\nd_max_A = 3.2\n");
    EXPECT_EQ(I_SIG, 2.5f);
    EXPECT_EQ(THRESHOLD, 0.05f);
    EXPECT_EQ(D_MIN_A, 0.8f);
    EXPECT_EQ(CONN_DMIN, 0.8f);
    EXPECT_EQ(D_MAX_A, 3.2f);
    EXPECT_EQ(CONN_DMAX, 3.2f);
    // threshold is matched on the line itself.
    MIRVANTE_INIT();
    // With its underscore removed "thresh_old" would read "threshold". The default 0.03 staying
    // shows that this key is compared before underscores are dropped.
    read_ini("[PARAMETERS]\nthresh_old = 0.05\n");
    EXPECT_EQ(THRESHOLD, 0.03f);
}

TEST_F(SettingsTest, CapacitiesCanOnlyBeLowered) {
    struct Case {
        const char* value;
        int max_ref;
    };
    // A value that is no number too keeps the capacity and the block reads on.
    const Case cases[] = {
        {"200000", 200000}, {"123456.7", 123456}, {"1", 1},        {"1500000", 1500000}, {"2000000", 1500000},
        {"0", 1500000},     {"-5", 1500000},      {"0.5", 1500000}, {"NaN", 1500000},     {"many", 1500000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        MIRVANTE_INIT();
        // The scans line follows the tested one, so its 999 shows that a refused value does not
        // end the block.
        read_ini(std::string("[ARRAYS DIMENSIONS]\nhkl_reflections = ") + c.value + "\nnb_scans = 999\n");
        EXPECT_EQ(Max_ref, c.max_ref);
        EXPECT_EQ(Max_scans, 999);
    }
    MIRVANTE_INIT();
    read_ini("[ARRAYS DIMENSIONS]\nNbScans = 1000\n");
    EXPECT_EQ(Max_scans, 1000);
    // The header is taken only as it stands in column 1.
    MIRVANTE_INIT();
    read_ini(" [ARRAYS DIMENSIONS]\nhkl_reflections = 200000\n");
    EXPECT_EQ(Max_ref, 1500000);
    // No MIRVANTE_INIT is needed before this: the indented header did nothing, so the capacity
    // still has its default. A comment behind the bracket is allowed.
    read_ini("[ARRAYS DIMENSIONS] ! any comment\nhkl_reflections = 200000\n");
    EXPECT_EQ(Max_ref, 200000);
}

TEST_F(SettingsTest, InstructionFileChoices) {
    struct Case {
        const char* line;
        float temperature;
    };
    // A K behind the number, in either case, means kelvin and takes off 273: 150 - 273 = -123. The
    // K in the key "temperature_K" does not, so 293 stays 293. A K without a number and the short
    // key "temp" leave the unset value -999.
    const Case cases[] = {
        {"temperature = 150 K", -123.0f}, {"temperature = 150k", -123.0f},
        {"Temperature = 20", 20.0f},      {"temperature_K = 293", 293.0f},
        {"temperature = K", -999.0f},     {"temp = 20", -999.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        MIRVANTE_INIT();
        read_ini(std::string("[CREATE INS]\n") + c.line + "\nu_threshold = 0.15\n");
        EXPECT_EQ(INS_TEMPERATURE, c.temperature);
        EXPECT_EQ(INS_U_THRESHOLD, 0.15f);  // a temperature that can not be read ends nothing
    }
    MIRVANTE_INIT();
    // The first line raises the switch; neither "no" nor an empty value lowers it again.
    read_ini("[CREATE INS]\nget_sample_ID = yes\nGetSampleID = no\nGetSampleID =\n");
    EXPECT_TRUE(SAMPLE_ID_FROM_FOLDER);
    MIRVANTE_INIT();
    read_ini("[CREATE INS]\nGetSampleID = no\n");
    EXPECT_FALSE(SAMPLE_ID_FROM_FOLDER);
    // Only "[CREATE INS]" in column 1 opens the section.
    MIRVANTE_INIT();
    // The underscore in the header is enough to keep the section closed, although underscores are
    // allowed in many of the keys.
    read_ini("[CREATE_INS]\ntemperature = 150 K\nget_sample_ID = 1\n");
    EXPECT_EQ(INS_TEMPERATURE, -999.0f);
    EXPECT_FALSE(SAMPLE_ID_FROM_FOLDER);
}

TEST_F(SettingsTest, InstructionFileDump) {
    start_debug();
    read_ini("[CREATE INS]\ntemperature = 150 K\n");
    // The sample switch is shown as 0 and the temperature after its conversion to Celsius.
    // U_threshold was not in the file, so -9.00 is its unset value.
    EXPECT_NE(debug_text().find(debug_line("get sample_ID", "0     ! sample_ID = job") +
                                debug_line("temperature", "-123.00  ! experimental temperature") +
                                debug_line("U_threshold", "-9.00    ! atoms with Uiso > U_threshold are excluded")),
              std::string::npos);
}

// ---- Spelling ------------------------------------------------------------------------------

// Every key of these sections written in another case, with blanks and underscores where its
// match allows them, reads the same as the canonical file.
TEST_F(SettingsTest, OddSpellingReadsLikeTheCanonicalFile) {
    // Gives both files the same starting point, so that nothing from the first reading can make
    // the second look right. ANODE_KNOWN is lowered by hand beside MIRVANTE_INIT. The copy must be
    // allowed to overwrite, as the second call finds the first mirvante.ini in place.
    const auto read_fixture = [&](const std::string& name) {
        MIRVANTE_INIT();
        WAVELENGTH_MODULE::ANODE_KNOWN = false;
        std::filesystem::copy_file(std::string(MIRVANTE_TEST_DATA) + "/" + name, "mirvante.ini",
                                   std::filesystem::copy_options::overwrite_existing);
        READ_MIRVANTE_INI("2");
    };
    read_fixture("settings_canonical.ini");
    // These are copies, not references: the next read_fixture resets the globals, and a reference
    // would then be compared with itself.
    const auto programs = EXTERNAL_PROGRAMS;
    const auto site = SITE;
    const auto device = CIF_PARAMETER_DEVICE;
    const auto cell = CIF_CELL_MEASUREMENT;
    const auto options = OPTIONS;
    const auto model = MODEL;
    const bool anode = WAVELENGTH_MODULE::ANODE_KNOWN;
    const bool fast = FAST_SCAN_INCLUDED;
    const float wave = WAVELENGTH;
    // The canonical file sets something everywhere.
    EXPECT_EQ(MY_BROWSER.COMMAND, "/usr/bin/Firefox");
    EXPECT_EQ(WEB.NB, 2);
    EXPECT_EQ(USER.orcid, "0000-0002-1825-0097");
    EXPECT_TRUE(LAB_USER);
    EXPECT_EQ(DEVICE.diffrn_source_voltage, "50");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_detector, "'image plate'");
    EXPECT_TRUE(fast);
    EXPECT_EQ(Max_ref, 200000);
    EXPECT_EQ(Max_scans, 999);
    EXPECT_EQ(INS_TEMPERATURE, -123.0f);
    EXPECT_EQ(INS_U_THRESHOLD, 0.12f);
    EXPECT_TRUE(SAMPLE_ID_FROM_FOLDER);
    EXPECT_EQ(THRESHOLD, 0.05f);

    read_fixture("settings_odd_spelling.ini");
    // Whole groups of settings are compared, so a key that fails in the odd spelling shows up even
    // without a check of its own. That works for keys to which the canonical file gives a value
    // other than the default.
    EXPECT_TRUE(EXTERNAL_PROGRAMS == programs);
    EXPECT_TRUE(SITE == site);
    EXPECT_TRUE(CIF_PARAMETER_DEVICE == device);
    EXPECT_TRUE(CIF_CELL_MEASUREMENT == cell);
    EXPECT_TRUE(OPTIONS == options);
    EXPECT_TRUE(MODEL == model);
    EXPECT_EQ(WAVELENGTH_MODULE::ANODE_KNOWN, anode);
    EXPECT_EQ(FAST_SCAN_INCLUDED, fast);
    EXPECT_EQ(WAVELENGTH, wave);
}

}  // namespace
