// Whole-program runs of the roads that write out the files a refinement CIF embeds (EXTRACT,
// EXTRACT_OLEX and a CIF read with extract_RES_HKL set), on CIFs as refinement programs write
// them: the loops first, then the embedded files, one structure or several. Each file written is
// the text of its field as the independent reader reads it in its own block.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../base/output_lines.h"
#include "../support/cif_reader.h"
#include "cli_run.h"

namespace {

using test_support::holds;
using test_support::lines_of;
using test_support::RunResult;

std::string data(const std::string& path) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + path); }

// thpp.cif with the instruction and reflection files of its refinement embedded after its loops,
// as the refinement program writes them (the shared thpp_shelxl.cif, byte for byte).
std::string thpp_shelxl() {
    return data("/real/cif/thpp.cif") + "\n_shelx_res_file\n;\n" + data("/real/shelx/thpp.ins") + ";\n_shelx_hkl_file\n;\n" +
           data("/real/shelx/thpp.hkl") + ";\n";
}

// A LIST 4 .fcf of three reflections as the refinement program writes it: a CIF of its own, its
// data names, loop_ and data_ in the first column.
std::string list4_fcf(const std::string& id) {
    return "data_" + id +
           "\n_shelx_refln_list_code          4\n_shelx_F_calc_maximum      38.96\n"
           "_exptl_crystal_F_000       424.00\n_reflns_d_resolution_high  0.7700\n\nloop_\n"
           " _space_group_symop_operation_xyz\n 'x, y, z'\n '-x+1/2, y+1/2, -z+1/2'\n '-x, -y, -z'\n"
           " 'x-1/2, -y-1/2, z-1/2'\n\n_space_group_crystal_system     monoclinic\n"
           "_space_group_name_H-M_alt       'P 21/n'\n\nloop_\n _refln_index_h\n _refln_index_k\n _refln_index_l\n"
           " _refln_F_squared_calc\n _refln_F_squared_meas\n _refln_F_squared_sigma\n _refln_observed_status\n"
           "   -1    0    1    1519.52    1532.18     13.51 o\n    1    0    1     248.35     251.27      2.48 o\n"
           "   -2    0    2       1.12       0.84      0.61 <\n";
}

// The .fcf as a journal's CIF carries it: the details field after the embedded files.
std::string fcf_field(const std::string& id) { return "_iucr_refine_fcf_details\n;\n" + list4_fcf(id) + ";\n"; }

// A structure's block in a refinement program's order: the symmetry loop, the result file, a
// loop, the reflection file, a loop, the solvent file.
std::string refined_block(const std::string& id) {
    return "data_" + id +
           "\nloop_\n _space_group_symop_operation_xyz\n 'x, y, z'\n '-x, -y, -z'\n"
           "_shelx_res_file\n;\nTITL " + id + " in P-1\nCELL 0.71073 5.5 6.6 14.2 90 97.25 90\nEND\n;\n"
           "_shelx_res_checksum 12345\n"
           "loop_\n_atom_type_symbol\n_atom_type_scat_source\nC 'International Tables Vol C Tables 4.2.6.8 and 6.1.1.4'\n"
           "_shelx_hkl_file\n;\n   1   0   0  123.45    1.23\n   0   0   0    0.00    0.00\n;\n"
           "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nC1 0.1 0.2 0.3\n"
           "_shelx_fab_file\n;\n   1   0   0    1.00    0.50\n;\n_shelx_fab_checksum 34567\n";
}

// The text of the item's field in a CIF of one block, as the independent reader reads it, less
// the empty first line of a field opened by a ";" alone: the lines an embedded file holds.
std::vector<std::string> field_lines(const cif_reader::Reading& reading, const std::string& item) {
    const std::vector<std::string> texts = cif_reader::texts(reading, item);
    if (texts.size() != 1) return {"(" + std::to_string(texts.size()) + " values)"};
    std::vector<std::string> lines = lines_of(texts.front());
    if (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
    return lines;
}

struct Source {
    std::string name;                 // what the CIF is
    std::string text;                 // the CIF
    std::vector<std::string> blocks;  // each block's text, in order
    std::vector<std::string> ids;     // the identifier each block's files are named by
};

// The roads: the command word (none: the CIF on the command line with extract_RES_HKL set) and
// the names each one gives a block's files.
struct Road {
    std::string word;
    std::string res, hkl, fab, fcf;  // with N (the structure's number) and ID in place
};

std::string named(std::string pattern, int n, const std::string& id) {
    if (const std::size_t at = pattern.find('N'); at != std::string::npos) pattern.replace(at, 1, std::to_string(n));
    if (const std::size_t at = pattern.find("ID"); at != std::string::npos) pattern.replace(at, 2, id);
    return pattern;
}

}  // namespace

// A refinement CIF whose embedded files stand after its loops: the .res, .hkl, .fab and .fcf of
// every structure are written on each road, each the text of its own block's field (the .fcf
// of a details field whole, a CIF of its own).
TEST(EmbeddedFiles, TheFilesAfterTheLoopsAreWrittenOnEveryRoad) {
    const std::string first = refined_block("first"), second = refined_block("second");
    const std::string small = "data_x\nloop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n_shelx_res_file\n;\nTITL x\nEND\n;\n";
    const std::string with_fcf = thpp_shelxl() + fcf_field("thpp");
    const std::string first_fcf = first + fcf_field("first"), second_fcf = second + fcf_field("second");
    const Source sources[] = {
        {"a symmetry loop before the result field", small, {small}, {"x"}},
        {"thpp_shelxl.cif", thpp_shelxl(), {thpp_shelxl()}, {"global"}},
        {"thpp_shelxl.cif with its .fcf", with_fcf, {with_fcf}, {"global"}},
        {"two structures", first + second, {first, second}, {"first", "second"}},
        {"two structures with their .fcf", first_fcf + second_fcf, {first_fcf, second_fcf}, {"first", "second"}},
    };
    const Road roads[] = {
        {"EXTRACT", "s_N_ID.res", "s_N_ID.hkl", "s_N_ID.fab", "s_N_ID.fcf"},
        {"", "s_N_ID.res", "s_N_ID.hkl", "s_N_ID.fab", "s_N_ID.fcf"},
        // The refined-CIF reading names its files by the block alone ("global" as "?"), and reads
        // the one reflection list of the file (the first), with no solvent or Fo/Fc file.
        {"EXTRACT_OLEX", "s_ID.res", "s_ID.hkl", "", ""},
    };
    for (const Source& s : sources) {
        for (const Road& road : roads) {
            SCOPED_TRACE(s.name + ", " + (road.word.empty() ? "extract_RES_HKL" : road.word));
            test_support::RunFolder dir;
            dir.write("mirvante.ini", road.word.empty() ? "[COMMAND LINE ARGUMENTS]\nextract_RES_HKL = T\n" : "");
            dir.write("s.cif", s.text);
            const RunResult r = dir.run(road.word.empty() ? std::vector<std::string>{"s.cif"}
                                                          : std::vector<std::string>{road.word, "s.cif"},
                                        "");
            EXPECT_EQ(r.status, 0) << r.out;
            EXPECT_FALSE(holds(r.out, "No .RES file") || holds(r.out, "RES file not extracted")) << r.out;
            for (std::size_t b = 0; b < s.blocks.size(); ++b) {
                const std::string block = "block" + std::to_string(b) + ".cif";
                dir.write(block, s.blocks[b]);
                READ_WITH_INDEPENDENT_READER(reading, dir.file(block));
                const bool olex = road.word == "EXTRACT_OLEX";
                const std::string id = olex && s.ids[b] == "global" ? "?" : s.ids[b];
                const int n = static_cast<int>(b) + 1;
                std::vector<std::pair<std::string, std::string>> files = {{named(road.res, n, id), "_shelx_res_file"}};
                if (holds(s.blocks[b], "_shelx_hkl_file") && (!olex || b == 0))
                    files.emplace_back(named(road.hkl, n, id), "_shelx_hkl_file");
                if (holds(s.blocks[b], "_shelx_fab_file") && !road.fab.empty())
                    files.emplace_back(named(road.fab, n, id), "_shelx_fab_file");
                if (holds(s.blocks[b], "_iucr_refine_fcf_details") && !road.fcf.empty())
                    files.emplace_back(named(road.fcf, n, id), "_iucr_refine_fcf_details");
                for (const auto& [file, item] : files) {
                    ASSERT_TRUE(dir.has(file)) << file << "\n" << r.out;
                    EXPECT_EQ(lines_of(dir.text(file)), field_lines(reading, item)) << file;
                }
            }
            if (road.fcf.empty()) {
                for (const std::string& file : dir.left()) EXPECT_FALSE(holds(file, ".fcf")) << file;
            }
        }
    }
}

// thpp_shelxl.cif with a LIST 4 .fcf in its details field: EXTRACT, and the CIF read with
// extract_RES_HKL set, write the .res and .hkl the shared file alone gives, byte for byte, and
// the .fcf as it stands in the field, which the independent reader reads as its three
// reflections; the run says so and ends well. An .fcf field met before any result field, or
// never closed, is named and writes nothing.
TEST(EmbeddedFiles, AnFcfInItsDetailsFieldIsWrittenAsItStands) {
    const std::string shared = thpp_shelxl();
    test_support::RunFolderWithEmptySettings alone;
    alone.write("s.cif", shared);
    ASSERT_EQ(alone.run({"EXTRACT", "s.cif"}, "").status, 0);
    for (const bool by_settings : {false, true}) {
        SCOPED_TRACE(by_settings ? "extract_RES_HKL" : "EXTRACT");
        test_support::RunFolder dir;
        dir.write("mirvante.ini", by_settings ? "[COMMAND LINE ARGUMENTS]\nextract_res_hkl = 1\n" : "");
        dir.write("s.cif", shared + fcf_field("thpp"));
        const RunResult r = dir.run(by_settings ? std::vector<std::string>{"s.cif"} : std::vector<std::string>{"EXTRACT", "s.cif"}, "");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_TRUE(holds(r.out, "    >> Extract .FCF file : s_1_global.fcf")) << r.out;
        for (const char* file : {"s_1_global.res", "s_1_global.hkl"}) EXPECT_EQ(dir.text(file), alone.text(file)) << file;
        ASSERT_TRUE(dir.has("s_1_global.fcf")) << r.out;
        EXPECT_EQ(dir.text("s_1_global.fcf"), list4_fcf("thpp"));
        READ_WITH_INDEPENDENT_READER(fcf, dir.file("s_1_global.fcf"));
        cif_reader::expect_values(fcf, {{"_refln_index_h", "[\"-1\", \"1\", \"-2\"]"},
                                        {"_refln_f_squared_meas", "[\"1532.18\", \"251.27\", \"0.84\"]"},
                                        {"_refln_observed_status", "[\"o\", \"o\", \"<\"]"}});
    }
    const struct {
        const char* what;
        std::string cif, said;
    } faults[] = {
        {"before the result field", "data_x\n" + fcf_field("x") + "_shelx_res_file\n;\nTITL x\nEND\n;\n",
         "  !! _iucr_refine_fcf_details met before any structure item: not extracted !!"},
        {"never closed", "data_x\n_shelx_res_file\n;\nTITL x\nEND\n;\n_iucr_refine_fcf_details\n;\n" + list4_fcf("x"),
         "  !! The text field of _iucr_refine_fcf_details (line 7) is not closed before the end of the file: s_1_x.fcf not written !!"},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.what);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("s.cif", f.cif);
        const RunResult r = dir.run({"EXTRACT", "s.cif"}, "");
        EXPECT_TRUE(holds(r.out, f.said)) << r.out;
        EXPECT_FALSE(holds(r.out, "Extract .FCF")) << r.out;
        EXPECT_EQ(dir.left(), (std::set<std::string>{"mirvante.ini", "mirvante.log", "s.cif", "s_1_x.res"})) << r.out;
    }
}

// The lines of a text field are its text, whatever they begin with: a title whose lines begin
// with data_ (in any case), a data name or loop_, and an embedded .fcf in its details field, name
// no structure and hold no file of their own. The result field of the one block is written, and
// by EXTRACT the details field as its .fcf (the Fo/Fc file is no product of EXTRACT_OLEX), as the
// independent reader reads them.
TEST(EmbeddedFiles, ALineOfATextFieldIsText) {
    const std::string cif =
        "data_real\n_publ_section_title\n;\ndata_fake\nDATA_Upper\n_shelx_res_file\nloop_\n;\n"
        "_audit_creation_method 'SHELXL-2018/3'\nloop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n"
        "_shelx_res_file\n;\nTITL real\nEND\n;\n"
        "_iucr_refine_fcf_details\n;\ndata_fcf\nloop_\n_refln_index_h\n_refln_index_k\n_refln_index_l\n"
        "_refln_F_squared_calc\n_refln_F_squared_meas\n_refln_F_squared_sigma\n_refln_observed_status\n"
        "1 0 0 1.0 2.0 0.1 o\n;\n";
    const struct {
        std::string word, res, fcf;
    } roads[] = {{"EXTRACT", "s_1_real.res", "s_1_real.fcf"}, {"EXTRACT_OLEX", "s_real.res", ""}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.word);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("s.cif", cif);
        const RunResult r = dir.run({road.word, "s.cif"}, "");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_FALSE(holds(r.out, "fake") || holds(r.out, "Upper") || holds(r.out, "ID = fcf") ||
                     holds(r.out, "not closed") || holds(r.out, "Structure #2"))
            << r.out;
        std::set<std::string> written = {"mirvante.ini", "mirvante.log", "s.cif", road.res};
        if (!road.fcf.empty()) written.insert(road.fcf);
        EXPECT_EQ(dir.left(), written) << r.out;
        READ_WITH_INDEPENDENT_READER(reading, dir.file("s.cif"));
        EXPECT_EQ(lines_of(dir.text(road.res)), field_lines(reading, "_shelx_res_file"));
        if (!road.fcf.empty()) {
            EXPECT_EQ(lines_of(dir.text(road.fcf)), field_lines(reading, "_iucr_refine_fcf_details"));
        }
        EXPECT_EQ(reading.values.count("_refln_index_h"), 0u);
    }
}
