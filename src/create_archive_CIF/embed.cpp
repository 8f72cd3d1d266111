// The companion files of the refinement (.res, .hkl, .fab, .fcf) embedded in the archive.
#include <algorithm>
#include <deque>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/FileSys.h"
#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_archive_CIF.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/create_archive_CIF/plain_loops.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "zanf/Text_Tools/CifScan.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

using namespace GLOBAL_VARIABLES;

constexpr int EMBEDDED_UNIT = 22;
constexpr std::size_t LINE_LEN = 256;

void out(std::string_view text) { ARCHIVE_BUILDER::write_archive_line(text); }

std::string lower_name(std::string_view name) { return base::to_lower(name); }

// The data names already written in the current block of the archive, so that the items the
// .fcf repeats (cell, symmetry) are not written a second time: a block that names an item
// twice is not a valid CIF. The archive written so far is read as CIF reads it: its last block's
// names, wherever they stand, none of a text field's lines.
std::unordered_set<std::string> names_of_current_block() {
    std::unordered_set<std::string> names;
    const int unit = CIF_MODULE::CIF_UNIT;
    if (!base::unit_is_open(unit)) return names;
    base::flush_unit(unit);
    std::ifstream in(base::unit_written_path(unit), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Text_Tools::Cif_Scanned archive(std::move(text));
    const Text_Tools::Cif_Scan& scan = archive.scan();
    if (scan.blocks().empty()) return names;
    const Text_Tools::Cif_Scan_Block& block = scan.blocks().back();
    for (std::size_t k = block.first_name; k < block.first_name + block.name_count; ++k)
        names.insert(lower_name(scan.names()[k].name));
    return names;
}

// Copies the .fcf lines after its multiplier item, leaving out every item and every loop that
// names a data name the block already holds. The lines are held until the end and read as CIF
// reads them (the one scan of their tokens: the multiplier item, each loop with its names
// wherever they stand and its rows from its first value, each item whole), so that a loop or an
// item is left out or copied whole. Nothing is copied from a file without the multiplier item.
class FcfCopy {
public:
    explicit FcfCopy(std::unordered_set<std::string> names) : names_(std::move(names)) {}

    void line(std::string_view text) { held_.emplace_back(text); }

    void finish() {
        const std::vector<std::string_view> lines(held_.begin(), held_.end());
        std::deque<std::string> made;
        const ARCHIVE_BUILDER::PlainLayout plain = ARCHIVE_BUILDER::plain_loop_layout(lines, made);
        // The laid-out lines, each item on a line of its own, scanned once.
        const Text_Tools::Cif_Scan scan(plain.lines);
        const std::size_t multiplier = scan.find("_shelx_F_squared_multiplier");
        if (multiplier == Text_Tools::Cif_Scan::none) return;
        std::size_t i = ARCHIVE_BUILDER::item_span(scan, scan.names()[multiplier].line).last + 1;
        // Refinement output leaves an empty line there; a loop header is kept.
        if (i < plain.lines.size() && plain.lines[i].empty()) ++i;
        const auto items_up_to = [&](std::size_t end) {
            while (i < end) i = item(scan, i);
        };
        for (const ARCHIVE_BUILDER::LoopSpan& loop : plain.loops) {
            if (loop.at < i) continue;
            items_up_to(loop.at);
            bool known = false;
            for (const std::string& n : loop.names) known = known || names_.count(lower_name(n)) != 0;
            const std::size_t end = std::max(loop.rows_end, loop.header_end);
            if (!known) {
                for (std::size_t k = loop.at; k < end; ++k) out(plain.lines[k]);
                for (const std::string& n : loop.names) names_.insert(lower_name(n));
            }
            i = std::max(i, end);
        }
        items_up_to(plain.lines.size());
    }

private:
    // The line at i outside the loops and what goes with it: an item (its name and its value, on
    // the name's line or below it, a text field whole, as CIF reads it), left out when the block
    // holds its name; a text field or any other line as it stands. The index after them.
    std::size_t item(const Text_Tools::Cif_Scan& scan, std::size_t i) {
        const std::vector<std::string_view>& lines = scan.lines();
        std::size_t last = i;
        bool skip = false;
        if (Text_Tools::Cif_Text_Field_Delimiter(lines[i])) {
            // A field that no item owns (a stray text) runs to its closing line.
            const auto field = std::find_if(scan.fields().begin(), scan.fields().end(),
                                            [i](const Text_Tools::Cif_Scan_Field& f) { return f.open == i; });
            if (field != scan.fields().end()) last = std::min(field->close, lines.size() - 1);
        } else if (const auto [first, end] = scan.names_on_line(i); first < end) {
            const std::string name = lower_name(scan.names()[first].name);
            skip = names_.count(name) != 0;
            names_.insert(name);
            last = ARCHIVE_BUILDER::item_span(scan, i).last;
        }
        if (!skip)
            for (std::size_t k = i; k <= last; ++k) out(lines[k]);
        return last + 1;
    }

    std::vector<std::string> held_;
    std::unordered_set<std::string> names_;
};

// Each line of the open embedded file, cut to LINE_LEN and trimmed, with its number from 1;
// the unit is closed after the last one.
template <class Visit>
void each_embedded_line(Visit visit) {
    std::string_view line;
    long long line_number = 0;
    while (base::read_line_view(EMBEDDED_UNIT, line) == 0) {
        ++line_number;
        if (line.size() > LINE_LEN) line = line.substr(0, LINE_LEN);
        visit(base::trim_view(line), line_number);
    }
    base::close_unit(EMBEDDED_UNIT);
}

// A line beginning with ";" would close the text field early: it goes out after a blank.
void out_with_leading_blank(const std::string& name, long long line_number, std::string_view text) {
    IO_MODULE::REMARK("  !! Line " + std::to_string(line_number) + " of " + name +
                          " begins with \";\": written with a leading blank");
    out(" " + std::string(text));
}

}  // namespace

std::string embedded_file_name(std::string_view refinement_cif, std::string_view kind) {
    const std::string name = base::trim(refinement_cif);
    // The first "." of the last path component: a folder with a "." in its name keeps it.
    const std::size_t slash = name.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = name.find('.', start);
    if (dot == std::string::npos) return "";
    return name.substr(0, dot + 1) + std::string(kind);
}

void INCLUDE_FILE_INTO_CIF(std::string_view INPUT_STRING) {
    const std::string_view kind = INPUT_STRING.substr(0, 3);
    const std::string name = embedded_file_name(INPUT_CIF_FILE(1), kind);
    if (name.empty()) return;
    const bool res = kind == "res", hkl = kind == "hkl", fab = kind == "fab", fcf = kind == "fcf";
    // Another kind is never asked for; it writes nothing.
    if (!res && !hkl && !fab && !fcf) return;
    if (res) SHELX_CHECKSUM = CIF_PARAMETER.shelx_res_checksum;
    if (hkl) SHELX_CHECKSUM = CIF_PARAMETER.shelx_hkl_checksum;
    if (fab) SHELX_CHECKSUM = CIF_PARAMETER.shelx_fab_checksum;

    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(name, exists, "no_out");
    if (exists) {
        base::close_unit(EMBEDDED_UNIT);
        exists = base::open_unit(EMBEDDED_UNIT, name, base::OpenMode::Old) == 0;
    }
    if (!exists) {
        if (res) {
            IO_MODULE::WRITE_INFO("  ... Include " + name + " SHELXL file: file does not exist !");
            IO_MODULE::WRITE_INFO("  ... Program will be stopped !");
            base::stop_on_failure();
        }
        if (ABIN_IN_RES) IO_MODULE::WRITE_INFO("  ... Include " + name + " SHELXL file: file does not exist !");
        return;
    }
    IO_MODULE::WRITE_INFO("  ... Include " + name + " SHELXL file: ok");
    const std::string upper_kind = base::to_upper(kind);
    const std::string dots(79, '.');
    out("");
    out("#" + dots);
    out("# ." + upper_kind + " SHELXL file: " + name);
    out("#" + dots);
    out("");
    if (!fcf) {
        out("_shelx_" + std::string(kind) + "_file");
        out(";");
    }

    std::optional<FcfCopy> fcf_copy;
    if (fcf) fcf_copy.emplace(names_of_current_block());
    each_embedded_line([&](std::string_view text, long long line_number) {
        if (fcf) {
            fcf_copy->line(text);
            return;
        }
        if (fab) {
            out(!text.empty() && text.front() == ';' ? std::string_view(")") : text);
            return;
        }
        if (res && base::starts_with(text, "ABIN")) ABIN_IN_RES = true;
        if (!text.empty() && text.front() == ';') {
            out_with_leading_blank(name, line_number, text);
            return;
        }
        out(text);
    });
    if (fcf_copy) fcf_copy->finish();

    if (!fcf) {
        out(";");
        if (!SHELX_CHECKSUM.empty() && SHELX_CHECKSUM.front() != '?') {
            out("");
            out("_shelx_" + std::string(kind) + "_checksum" + std::string(14, ' ') + base::trim(SHELX_CHECKSUM));
            out("");
        }
    }
    out("# ............... End of ." + upper_kind + " file " + std::string(43, '.') + " #");
    out(CIF_DASH_LINE);
}

namespace {

// The lines of an open embedded file as text-field lines: a ".fab" line beginning with ";"
// becomes ")", another such line gets a leading blank (it would close the field).
void copy_field_lines(const std::string& name, bool fab) {
    each_embedded_line([&](std::string_view text, long long line_number) {
        if (text.empty() || text.front() != ';') {
            out(text);
        } else if (fab) {
            out(")");
        } else {
            out_with_leading_blank(name, line_number, text);
        }
    });
}

// The field of an existing file: data name, ";", its lines, ";", the checksum lines and the
// end line of the kind.
void field_block(std::string_view kind, const std::string& name, const std::string& checksum) {
    out("_shelx_" + std::string(kind) + "_file");
    out(";");
    base::close_unit(EMBEDDED_UNIT);
    if (base::open_unit(EMBEDDED_UNIT, name, base::OpenMode::Old) == 0) copy_field_lines(name, kind == "fab");
    out(";");
    if (!checksum.empty() && checksum.front() != '?') {
        out("");
        out("_shelx_" + std::string(kind) + "_checksum" + std::string(14, ' ') + base::trim(checksum));
        out("");
    }
    out("# ............... End of ." + base::to_upper(kind) + " file " + std::string(43, '.') + " #");
}

void framed_head(std::string_view kind, const std::string& name) {
    const std::string dots = "#" + std::string(79, '.');
    out(dots);
    out("# ." + base::to_upper(kind) + " SHELXL file: " + name);
    out(dots);
    out("");
}

bool exists_quietly(const std::string& name) {
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(name, exists, "no_out");
    return exists;
}

// The .res and .hkl members: the progress line first, the leading empty line also for a
// missing file, which is told and named in the CIF.
void include_reported(std::string_view kind, const std::string& missing_label, const std::string& checksum) {
    const std::string name = embedded_file_name(INPUT_CIF_FILE(1), kind);
    if (name.empty()) return;
    IO_MODULE::WRITE_INFO("  ... Include " + name + " SHELXL file.");
    out("");
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(name, exists, "said");
    if (!exists) {
        out(missing_label + name + " doest not exist !");
        return;
    }
    framed_head(kind, name);
    field_block(kind, name, checksum);
}

}  // namespace

void INCLUDE_RES_FILE_INTO_CIF() { include_reported("res", "# .RES SHELXL file: ", CIF_PARAMETER.shelx_res_checksum); }

void INCLUDE_HKL_FILE_INTO_CIF() { include_reported("hkl", "# HKL SHELXL file: ", CIF_PARAMETER.shelx_hkl_checksum); }

void INCLUDE_FAB_FILE_INTO_CIF() {
    const std::string name = embedded_file_name(INPUT_CIF_FILE(1), "fab");
    if (name.empty() || !exists_quietly(name)) return;
    IO_MODULE::WRITE_INFO("  ... Include " + name + " SHELXL file.");
    out("");
    framed_head("fab", name);
    field_block("fab", name, CIF_PARAMETER.shelx_fab_checksum);
}

void INCLUDE_RES_FILE_INTO_CIF_OLD() {
    const std::string res = embedded_file_name(INPUT_CIF_FILE(1), "res");
    if (res.empty()) return;
    const std::string hkl = embedded_file_name(INPUT_CIF_FILE(1), "hkl");
    const std::string fab = embedded_file_name(INPUT_CIF_FILE(1), "fab");
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(res, exists, "said");
    if (!exists) return;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   ... Include " + res + " SHELXL file.");
    const bool reflections = Include_HKL_file;
    const std::string dots = "#" + std::string(79, '.');
    if (reflections) {
        out(dots);
        out("# .RES SHELXL file: " + res);
        out("# .HKL SHELXL file: " + hkl + (exists_quietly(hkl) ? "" : " doest not exist !"));
        if (exists_quietly(fab)) out("# .FAB SHELXL file: " + fab);
        out(dots);
        out("");
        out("_shelx_res_file");
        out(";");
    } else {
        IO_MODULE::WRITE_INFO("");
        out("_shelx_res_file");
        out(";");
        out("# .RES SHELXL file: " + res);
        out("#" + std::string(68, '-'));
    }
    base::close_unit(EMBEDDED_UNIT);
    if (base::open_unit(EMBEDDED_UNIT, res, base::OpenMode::Old) == 0) copy_field_lines(res, false);
    out(";");
    if (!CIF_PARAMETER.shelx_res_checksum.empty() && CIF_PARAMETER.shelx_res_checksum.front() != '?') {
        out("");
        out("_shelx_res_checksum" + std::string(14, ' ') + base::trim(CIF_PARAMETER.shelx_res_checksum));
        out("");
    }
    out("# ............... End of .RES file " + std::string(43, '.') + " #");

    // The reflection file and the solvent file: embedded with the reflection data, else named.
    const auto named = [](std::string_view label, const std::string& name) {
        out("");
        out("#");
        out("# ." + std::string(label) + " SHELXL file: " + name);
        out("#");
    };
    if (reflections) {
        bool hkl_exists = false;
        MACROS_MODULE::TEST_FILE_EXIST(hkl, hkl_exists, "said");
        if (hkl_exists) {
            IO_MODULE::WRITE_INFO("   ... Include " + hkl + " SHELXL file.");
            out("");
            field_block("hkl", hkl, CIF_PARAMETER.shelx_hkl_checksum);
        }
    } else if (exists_quietly(hkl)) {
        named("HKL", hkl);
    }
    if (!exists_quietly(fab)) {
        IO_MODULE::WRITE_INFO("");
    } else if (reflections) {
        IO_MODULE::WRITE_INFO("   ... Include " + fab + " SHELXL file.");
        IO_MODULE::WRITE_INFO("");
        out("");
        field_block("fab", fab, CIF_PARAMETER.shelx_fab_checksum);
    } else {
        named("FAB", fab);
    }
}
