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
    std::string res, hkl, fab;  // with N (the structure's number) and ID in place
};

std::string named(std::string pattern, int n, const std::string& id) {
    if (const std::size_t at = pattern.find('N'); at != std::string::npos) pattern.replace(at, 1, std::to_string(n));
    if (const std::size_t at = pattern.find("ID"); at != std::string::npos) pattern.replace(at, 2, id);
    return pattern;
}

}  // namespace

// A refinement CIF whose embedded files stand after its loops: the .res, .hkl and .fab of every
// structure are written on each road, each the text of its own block's field.
TEST(EmbeddedFiles, TheFilesAfterTheLoopsAreWrittenOnEveryRoad) {
    const std::string first = refined_block("first"), second = refined_block("second");
    const std::string small = "data_x\nloop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n_shelx_res_file\n;\nTITL x\nEND\n;\n";
    const Source sources[] = {
        {"a symmetry loop before the result field", small, {small}, {"x"}},
        {"thpp_shelxl.cif", thpp_shelxl(), {thpp_shelxl()}, {"global"}},
        {"two structures", first + second, {first, second}, {"first", "second"}},
    };
    const Road roads[] = {
        {"EXTRACT", "s_N_ID.res", "s_N_ID.hkl", "s_N_ID.fab"},
        {"", "s_N_ID.res", "s_N_ID.hkl", "s_N_ID.fab"},
        // The refined-CIF reading names its files by the block alone ("global" as "?"), and reads
        // the one reflection list of the file (the first), with no solvent file.
        {"EXTRACT_OLEX", "s_ID.res", "s_ID.hkl", ""},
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
                for (const auto& [file, item] : files) {
                    ASSERT_TRUE(dir.has(file)) << file << "\n" << r.out;
                    EXPECT_EQ(lines_of(dir.text(file)), field_lines(reading, item)) << file;
                }
            }
        }
    }
}

// The lines of a text field are its text, whatever they begin with: a title whose lines begin
// with data_ (in any case), a data name or loop_, and an embedded .fcf in its details field, name
// no structure and hold no file. Only the result field of the one block is written, as the
// independent reader reads it.
TEST(EmbeddedFiles, ALineOfATextFieldIsText) {
    const std::string cif =
        "data_real\n_publ_section_title\n;\ndata_fake\nDATA_Upper\n_shelx_res_file\nloop_\n;\n"
        "_audit_creation_method 'SHELXL-2018/3'\nloop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n"
        "_shelx_res_file\n;\nTITL real\nEND\n;\n"
        "_iucr_refine_fcf_details\n;\ndata_fcf\nloop_\n_refln_index_h\n_refln_index_k\n_refln_index_l\n"
        "_refln_F_squared_calc\n_refln_F_squared_meas\n_refln_F_squared_sigma\n_refln_observed_status\n"
        "1 0 0 1.0 2.0 0.1 o\n;\n";
    const struct {
        std::string word, res;
    } roads[] = {{"EXTRACT", "s_1_real.res"}, {"EXTRACT_OLEX", "s_real.res"}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.word);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("s.cif", cif);
        const RunResult r = dir.run({road.word, "s.cif"}, "");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_FALSE(holds(r.out, "fake") || holds(r.out, "Upper") || holds(r.out, "fcf") || holds(r.out, "not closed"))
            << r.out;
        EXPECT_EQ(dir.left(), (std::set<std::string>{"mirvante.ini", "mirvante.log", "s.cif", road.res})) << r.out;
        READ_WITH_INDEPENDENT_READER(reading, dir.file("s.cif"));
        EXPECT_EQ(lines_of(dir.text(road.res)), field_lines(reading, "_shelx_res_file"));
        EXPECT_EQ(reading.values.count("_refln_index_h"), 0u);
    }
}
