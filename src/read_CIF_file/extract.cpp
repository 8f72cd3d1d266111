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
#include "zanf/Text_Tools/CifTokens.h"

namespace {

using EXTRACT::CIF_IN_UNIT;

constexpr std::size_t CIF_ID_LEN = 64;

// The line holds the data name alone, a comment after it allowed (case is not significant).
bool names_alone(std::string_view line, std::string_view name) {
    return base::iequal_trim(Text_Tools::Cif_Line_Before_Comment(line), name);
}

// Lower-case value tests of the creator.
struct Creator {
    bool olex2 = false;
    bool jana = false;
};

// The creator named by the "_audit_creation_method" item whose name opens the line (left-adjusted
// and trimmed): its value as the one item rule reads it, on the line or below it; of a text field,
// its first two lines (or the two after a ";" on the name's line), which are then read from the
// CIF. False when the line opens with no such item.
bool creator_of(std::string_view line, Creator& c) {
    std::string word;
    const EXTRACT::ItemValue kind = EXTRACT::item_value(line, "_audit_creation_method", word);
    if (kind == EXTRACT::ItemValue::none) return false;
    // A ";" after the name, as a writer leaves it before the text on the lines that follow, is
    // read as a text field is.
    if (kind == EXTRACT::ItemValue::word && word != ";") {
        const std::string value = base::to_lower(word);
        c.olex2 = value.find("olex2") != std::string::npos;
        c.jana = value.find("jana") != std::string::npos;
        return true;
    }
    std::string_view next;
    for (int k = 0; k < 2 && EXTRACT::read_cif_line(next) == 0; ++k) {
        std::string_view value = EXTRACT::adjusted(next);
        if (k == 0 && !value.empty() && value[0] == ';') value.remove_prefix(1);
        const std::string lower = base::to_lower(base::strip(value));
        c.olex2 = c.olex2 || base::starts_with(lower, "olex2");
        c.jana = c.jana || base::starts_with(lower, "jana");
    }
    return true;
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

const std::array<Item, 3> kFollowers = {{
    {"_shelx_hkl_file", "HKLX", &Names::hkl, "      >> Extract .HKL file : "},
    {"_shelx_fab_file", "FABX", &Names::fab, "    >> Extract .FAB file : "},
    {"_refln_observed_status", "FCFX", &Names::fcf, "    >> Extract .FCF file : "},
}};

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
        // The text of a follower item, or of the loop of its name whose lines before the rows
        // (`lead`) are read.
        const auto follow = [&](const Item& item, const std::vector<std::string>& lead) {
            if (I_CIF == 0) {
                // No structure names its file yet: the text is passed over.
                IO_MODULE::WRITE_INFO("  !! " + std::string(item.name) +
                                      " met before any structure item: not extracted !!");
                EXTRACT::copy_item_text(item.mode, "", false, {}, lead);
                return;
            }
            const std::string& output = names.*item.output;
            if (item.mode == "HKLX") HKL_PRESENT = true;
            copied(EXTRACT::copy_item_text(item.mode, output, true, std::string(item.message) + output, lead));
        };
        std::string_view record;
        // The line is held: an item's value may be read from the lines below it.
        std::string held;
        while ((IER = EXTRACT::read_cif_line(record)) == 0) {
            held.assign(EXTRACT::adjusted(record));
            const std::string_view line = held;
            if (!line.empty() && line[0] == '#') continue;
            if (std::string_view block; Text_Tools::Cif_Line_Opens_Block(line, &block)) {
                CIF_ID = base::trim(block.substr(0, CIF_ID_LEN));
                if (base::starts_with(base::to_lower(CIF_ID), "global")) CIF_ID = "global";
            }
            if (line.empty()) continue;

            if (Creator c; creator_of(line, c)) {
                if (c.olex2 || c.jana) {
                    base::close_unit(CIF_IN_UNIT);
                    IO_MODULE::WRITE_INFO("");
                    if (c.olex2) {
                        IO_MODULE::WRITE_INFO("  Input CIF file detected as created by Olex2.");
                        return EXTRACT_FROM_CIF_OLEX();
                    }
                    IO_MODULE::WRITE_INFO("  Input CIF file detected as created by Jana.");
                    return EXTRACT_FROM_CIF_JANA();
                }
                // The look-ahead may have read the line that is an item of its own: it is not
                // looked at again.
                continue;
            }

            if (Text_Tools::Cif_Line_Opens_Loop(line)) {
                // A loop is found by its names wherever they stand, and its rows are read from its
                // first value on, as the one loop rule reads them.
                std::vector<std::string> head(1, std::string(line));
                const Text_Tools::Cif_Loop header = EXTRACT::read_loop_header(head);
                const Item& rows = kFollowers.back();
                const int column = header.column(rows.name);
                if (column < 0) continue;
                std::vector<std::string> lead(header.names.begin() + column + 1, header.names.end());
                if (header.rows_line < head.size()) {
                    // The first row's line as it stands when the row opens it, else from its first value.
                    const std::string& first = head[header.rows_line];
                    const bool opens = Text_Tools::Cif_Left_Adjusted(first).size() == first.size() - header.rows_column;
                    lead.push_back(opens ? first : first.substr(header.rows_column));
                }
                follow(rows, lead);
                continue;
            }

            if (EXTRACT::text_field_of(line, "_shelx_res_file") || EXTRACT::text_field_of(line, "_iucr_refine_instructions_details")) {
                ++I_CIF;
                if (I_CIF >= 100) {
                    IO_MODULE::WRITE_INFO("    ");
                    IO_MODULE::WRITE_INFO(
                        "    >> Number of structures to extract too large: Program will be stopped ! ");
                    IO_MODULE::WRITE_INFO("    ");
                    base::close_unit(CIF_IN_UNIT);
                    base::stop_on_failure();
                }
                const std::string n = std::to_string(I_CIF);
                const std::string stem = prefix + "_" + n + "_" + safe_name_component(CIF_ID) + ".";
                names = {stem + "res", stem + "hkl", stem + "fab", stem + "fcf"};
                IO_MODULE::WRITE_INFO("");
                IO_MODULE::WRITE_INFO("  . Structure #" + n + (I_CIF < 10 ? " : ID = " : ": ID = ") + CIF_ID);
                copied(EXTRACT::copy_item_text("RESX", names.res, true, "    >> Extract .RES file : " + names.res));
                RES_PRESENT = true;
                continue;
            }
            for (const Item& item : kFollowers) {
                // The reflection rows follow their name; a SHELX file is the name's text field.
                const bool rows = item.mode == "FCFX";
                if (rows ? !names_alone(line, item.name) : !EXTRACT::text_field_of(line, item.name)) continue;
                follow(item, {});
                break;
            }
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
