// The files embedded in a refinement CIF written out per structure, and the hand-over of
// Olex2 and Jana CIFs.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileSys.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/extract.h"
#include "src/mirvante_end.h"
#include "zanf/Text_Tools/CifScan.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

using EXTRACT::CIF_IN_UNIT;

constexpr std::size_t CIF_ID_LEN = 64;

// Lower-case value tests of the creator.
struct Creator {
    bool olex2 = false;
    bool jana = false;
};

// The creator named by the "_audit_creation_method" item names()[k] of the scan: its value as
// CIF reads it; of a text field, its first two lines (the text after its opening ";" and the
// line below), as of a ";" written after the name before the text on the lines that follow.
Creator creator_of(const EXTRACT::CifWalk& walk, std::size_t k) {
    const Text_Tools::Cif_Scan& scan = walk.scan();
    const Text_Tools::Cif_Scan_Name& n = scan.names()[k];
    Creator c;
    const Text_Tools::Cif_Item item = scan.item(k);
    std::size_t first = 0;
    if (item.text_field) {
        first = walk.file_line(scan.fields()[n.field].open);
    } else if (!item.quoted && item.value == ";") {
        first = walk.file_line(n.line) + 1;
    } else {
        const std::string value = base::to_lower(item.value);
        c.olex2 = value.find("olex2") != std::string::npos;
        c.jana = value.find("jana") != std::string::npos;
        return c;
    }
    const std::vector<std::string_view>& lines = walk.file_lines();
    for (std::size_t j = first; j < first + 2 && j < lines.size(); ++j) {
        std::string_view value = EXTRACT::adjusted(lines[j]);
        if (j == first && !value.empty() && value[0] == ';') value.remove_prefix(1);
        const std::string lower = base::to_lower(base::strip(value));
        c.olex2 = c.olex2 || base::starts_with(lower, "olex2");
        c.jana = c.jana || base::starts_with(lower, "jana");
    }
    return c;
}

struct Names {
    std::string res, hkl, fab, fcf;
};

// The one-line messages and the output of a "_shelx_..." item after the first structure.
struct Item {
    std::string_view name;
    std::string_view mode;
    std::string Names::*output;
    std::string_view message;
};

// The text fields that follow a structure's result file: each is the file it writes, whatever
// its lines begin with (the .fcf a details field carries is a CIF of its own).
const std::array<Item, 3> kFollowers = {{
    {"_shelx_hkl_file", "HKLX", &Names::hkl, "      >> Extract .HKL file : "},
    {"_shelx_fab_file", "FABX", &Names::fab, "    >> Extract .FAB file : "},
    {"_iucr_refine_fcf_details", "FCF_", &Names::fcf, "    >> Extract .FCF file : "},
}};
// The rows of a reflection loop of the CIF's own (outside text fields) whose header holds the
// observed status: the structure's .fcf.
const Item kRows = {"_refln_observed_status", "FCFX", &Names::fcf, "    >> Extract .FCF file : "};

}  // namespace

bool EXTRACT_FROM_CIF() {
    using namespace GLOBAL_VARIABLES;
    const std::string prefix = EXTRACT::output_prefix(ARCHIVE_CIF);
    EXTRACT::open_archive_or_end(ARCHIVE_CIF);

    Names names;
    bool RES_PRESENT = false, HKL_PRESENT = false;
    // An embedded file that could not be created or written whole.
    bool not_written = false;
    // Whether any embedded file was written: a run that extracts nothing has failed.
    bool extracted = false;
    const auto copied = [&not_written, &extracted](EXTRACT::Copied c) {
        if (c == EXTRACT::Copied::not_written) not_written = true;
        if (c == EXTRACT::Copied::whole) extracted = true;
    };
    int I_CIF = 0;
    std::string CIF_ID = "?";

    {  // the CIF on its unit, closed at the end of the block
        EXTRACT::CifWalk walk;
        if (!walk.load()) {
            IO_MODULE::REFUSE("  !! " + ARCHIVE_CIF + " cannot be read !!");
            base::close_unit(CIF_IN_UNIT);
            END_OF_FAILED_RUN();
        }
        // The text of a follower item, or of the loop of its name whose lines before the rows
        // (`lead`) are read.
        const auto follow = [&](const Item& item, const std::vector<std::string>& lead) {
            if (I_CIF == 0) {
                // No structure names its file yet: the text is passed over.
                IO_MODULE::REMARK("  !! " + std::string(item.name) +
                                      " met before any structure item: not extracted !!");
                EXTRACT::copy_item_text(item.mode, "", false, {}, lead);
                return;
            }
            const std::string& output = names.*item.output;
            if (item.mode == "HKLX") HKL_PRESENT = true;
            copied(EXTRACT::copy_item_text(item.mode, output, true, std::string(item.message) + output, lead));
        };
        const auto is = [](std::string_view name, std::string_view item) { return base::iequal_trim(name, item); };
        // The block of the item read last: the scan's first line in the file and its index there.
        std::pair<std::size_t, std::size_t> block = {0, Text_Tools::Cif_Scan::none};
        for (std::size_t k = 0; k < walk.scan().names().size();) {
            const Text_Tools::Cif_Scan& scan = walk.scan();
            const Text_Tools::Cif_Scan_Name& n = scan.names()[k];
            // The structure's identifier: the name of the block the item stands in (a scan of the
            // rest of the file begins in the block it was in).
            if (block != std::pair{walk.file_line(0), n.block}) {
                block = {walk.file_line(0), n.block};
                if (const Text_Tools::Cif_Scan_Block& b = scan.blocks()[n.block]; b.opened) {
                    CIF_ID = base::trim(b.name.substr(0, CIF_ID_LEN));
                    if (base::starts_with(base::to_lower(CIF_ID), "global")) CIF_ID = "global";
                }
            }
            const bool pair = n.loop == Text_Tools::Cif_Scan::none;

            if (pair && is(n.name, "_audit_creation_method")) {
                if (const Creator c = creator_of(walk, k); c.olex2 || c.jana) {
                    base::close_unit(CIF_IN_UNIT);
                    IO_MODULE::WRITE_INFO("");
                    if (c.olex2) {
                        IO_MODULE::WRITE_INFO("  Input CIF file detected as created by Olex2.");
                        return EXTRACT_FROM_CIF_OLEX();
                    }
                    IO_MODULE::WRITE_INFO("  Input CIF file detected as created by Jana.");
                    return EXTRACT_FROM_CIF_JANA();
                }
                ++k;
                continue;
            }

            const Item& rows = kRows;
            if (!pair && is(n.name, rows.name)) {
                // The reflection loop: its rows are read from its first value on, after the loop's
                // names that follow this one and the text of the first row's line from that value.
                const Text_Tools::Cif_Scan_Loop& loop = scan.loops()[n.loop];
                std::vector<std::string> lead;
                for (std::size_t j = k + 1; j < loop.first_name + loop.name_count; ++j) lead.emplace_back(scan.names()[j].name);
                std::size_t next = walk.file_line(loop.rows_line);
                if (loop.values > 0) {
                    const std::string_view first = scan.lines()[loop.rows_line];
                    const bool opens = Text_Tools::Cif_Left_Adjusted(first).size() == first.size() - loop.rows_column;
                    lead.emplace_back(opens ? first : first.substr(loop.rows_column));
                    ++next;
                } else {
                    // No row: the unit stands after the last name's line, before what ends the loop.
                    next = walk.file_line(scan.names()[loop.first_name + loop.name_count - 1].line) + 1;
                }
                walk.stand_before(next, k);
                follow(rows, lead);
                k = walk.go_on(k, walk.file_line(loop.end_line));
                continue;
            }
            // The rows of a reflection list written below its name alone on its line, without a
            // loop_ (a comment after the name allowed).
            if (pair && is(n.name, rows.name) &&
                base::iequal_trim(Text_Tools::Cif_Line_Before_Comment(scan.lines()[n.line]), n.name)) {
                walk.stand_before(walk.file_line(n.line) + 1, k);
                follow(rows, {});
                k = walk.go_on(k, walk.file_line(n.line) + 1);
                continue;
            }
            if (!pair || !n.text_field) {
                ++k;
                continue;
            }
            // A text field: the result file opens a structure, the other files follow it.
            const Text_Tools::Cif_Scan_Field& field = scan.fields()[n.field];
            const std::size_t after = walk.file_line(field.close) + 1;
            if (is(n.name, "_shelx_res_file") || is(n.name, "_iucr_refine_instructions_details")) {
                ++I_CIF;
                if (I_CIF >= 100) {
                    IO_MODULE::WRITE_INFO("    ");
                    IO_MODULE::WRITE_INFO(
                        "    >> Number of structures to extract too large: Program will be stopped ! ");
                    IO_MODULE::WRITE_INFO("    ");
                    base::close_unit(CIF_IN_UNIT);
                    base::stop_on_failure();
                }
                const std::string number = std::to_string(I_CIF);
                const std::string stem = prefix + "_" + number + "_" + safe_name_component(CIF_ID) + ".";
                names = {stem + "res", stem + "hkl", stem + "fab", stem + "fcf"};
                IO_MODULE::WRITE_INFO("");
                IO_MODULE::WRITE_INFO("  . Structure #" + number + (I_CIF < 10 ? " : ID = " : ": ID = ") + CIF_ID);
                walk.stand_before(walk.file_line(field.open), k);
                copied(EXTRACT::copy_item_text("RESX", names.res, true, "    >> Extract .RES file : " + names.res));
                RES_PRESENT = true;
                k = walk.go_on(k, after);
                continue;
            }
            const Item* follower = nullptr;
            for (const Item& item : kFollowers)
                if (is(n.name, item.name)) follower = &item;
            if (follower == nullptr) {
                ++k;
                continue;
            }
            walk.stand_before(walk.file_line(field.open), k);
            follow(*follower, {});
            k = walk.go_on(k, after);
        }
        base::close_unit(CIF_IN_UNIT);
    }

    if (!RES_PRESENT) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  . No .RES file present in the input CIF file !");
    }
    if (!HKL_PRESENT) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  . No .HKL file present in the input CIF file !");
    }
    IO_MODULE::WRITE_INFO("");

    if (!extracted) return false;
    if (I_CIF != 1 || !LAB_USER || !EXPERT_MODE) return !not_written;
    const std::string job = base::file_exists(names.fab) ? "sqz" : "job";
    const std::array<std::pair<const std::string*, const char*>, 4> copies = {
        {{&names.res, ".ins"}, {&names.hkl, ".hkl"}, {&names.fab, ".fab"}, {&names.fcf, ".fcf"}}};
    for (const auto& [source, ext] : copies)
        if (base::file_exists(*source) && !EXTRACT::copy_job_file(*source, job + ext)) not_written = true;
    return !not_written;
}
