// The completed archive CIF: the refinement's archive copied line by line into
// "archive_mirvante.cif" with a header box, the blocks it lacks, the program's values for a
// few items and its loops aligned. The archive's lines are held in memory once (they may
// embed a reflection file of hundreds of thousands of lines) and every scan runs over them;
// the completed file is written into a new file of the current folder and renamed over the
// earlier one only when it is whole.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/cif_text.h"
#include "src/create_CIF.h"
#include "src/create_archive_CIF.h"
#include "src/create_archive_CIF/plain_loops.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/cif_lines.h"
#include "src/read_CIF_file/realign.h"
#include "src/write_debug.h"
#include "zanf/Text_Tools/CifScan.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Lines = std::vector<std::string_view>;

constexpr int kOutUnit = 12;
constexpr int kOwnCifUnit = 13;
constexpr int kJobUnit = 14;
constexpr std::size_t kLineLength = 256;
constexpr std::size_t kBoxWidth = 78;

bool contains(std::string_view line, std::string_view text) { return line.find(text) != std::string_view::npos; }

// The data name a line the program writes begins with (left-adjusted), or "" when it begins
// with none: the program writes one item a line. The archive's own lines are known by the scan.
std::string_view name_of(std::string_view line) {
    const std::string_view t = Text_Tools::Cif_Left_Adjusted(line);
    if (t.empty() || t.front() != '_') return {};
    std::size_t n = 0;
    while (n < t.size() && t[n] != ' ' && t[n] != '\t') ++n;
    return t.substr(0, n);
}

std::string lower(std::string_view s) { return base::to_lower(s); }

// A box line: the text, blanks, and "#" in column 78, with one blank at least.
std::string box_line(std::string_view text) {
    std::string line(text);
    line.append(line.size() + 1 < kBoxWidth ? kBoxWidth - 1 - line.size() : 1, ' ');
    return line + "#";
}

// The text lines of a file, each cut to 256 characters; false when it cannot be opened.
bool file_lines(int unit, const std::string& name, std::vector<std::string>& lines) {
    lines.clear();
    if (base::open_unit(unit, name, base::OpenMode::Old) != 0) return false;
    std::string line;
    while (base::read_line(unit, line) == 0) lines.push_back(base::cut(line, kLineLength));
    base::close_unit(unit);
    return true;
}

// The archive's lines as the completion copies them: a loop without rows is left out and a
// row cut short is completed with "?", each said with its line, so that the completed file
// stays a CIF. Lines inside text fields are never taken for a loop.
Lines whole_loops(const Lines& input, std::deque<std::string>& store, const std::string& name) {
    // The loops as the one loop rule reads them, in the layout the lines below are walked in.
    const ARCHIVE_BUILDER::PlainLayout plain = ARCHIVE_BUILDER::plain_loop_layout(input, store);
    const Lines& lines = plain.lines;
    Lines out;
    out.reserve(lines.size());
    std::size_t i = 0;
    for (const ARCHIVE_BUILDER::LoopSpan& loop : plain.loops) {
        out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(i), lines.begin() + static_cast<std::ptrdiff_t>(loop.at));
        if (!loop.has_rows()) {
            IO_MODULE::WRITE_INFO("! " + name + " line " + std::to_string(plain.from[loop.at] + 1) + ": the loop of " +
                                  loop.names.front() + " has no rows; left out");
            // Its "loop_" line and names go; what follows them stays.
            i = loop.header_end;
            continue;
        }
        Lines rows(lines.begin() + static_cast<std::ptrdiff_t>(loop.rows_from), lines.begin() + static_cast<std::ptrdiff_t>(loop.rows_end));
        const std::size_t width = loop.names.size();
        for (const ARCHIVE_REALIGN::ShortRow& s : ARCHIVE_REALIGN::complete_short_rows(rows, width, store))
            ARCHIVE_REALIGN::say_completed(name, plain.from[loop.rows_from + s.index] + 1, s.count, width);
        out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(loop.at), lines.begin() + static_cast<std::ptrdiff_t>(loop.rows_from));
        out.insert(out.end(), rows.begin(), rows.end());
        i = loop.rows_end;
    }
    out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end());
    return out;
}

// The facts the scans of the archive establish before the main pass.
struct ArchiveFacts {
    bool SYM_OP_INCLUDED = false;
    bool DIFFRACTO = false;
    bool CORRECTION_ABSORPTION = false;
    bool SQUEEZE_RESULTS = false;
    bool AUTHOR_DATA = false;
    // The data names (lower case) of each data block; [0] for the lines before the first.
    std::vector<std::set<std::string>> block_names{1};
};

ArchiveFacts scan_archive(const Text_Tools::Cif_Scan& scan) {
    ArchiveFacts f;
    const Lines& lines = scan.lines();
    // What the structure's block gives (with a global block without a structure): another
    // block's items are none of its own.
    const auto holds = [&scan](std::string_view name) { return scan.find_for_structure(name) != Text_Tools::Cif_Scan::none; };
    f.SYM_OP_INCLUDED = holds("_space_group_symop_operation_xyz") || holds("_symmetry_equiv_pos_as_xyz");
    f.DIFFRACTO = holds("_exptl_crystal_size_max");
    f.CORRECTION_ABSORPTION = holds("_exptl_absorpt_process_details");
    // The program's own section titles, in comments.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (scan.in_text_field(i)) continue;
        if (contains(lines[i], "SQUEEZE RESULTS")) f.SQUEEZE_RESULTS = true;
        if (contains(lines[i], "AUTHORS DETAILS")) f.AUTHOR_DATA = true;
    }
    // The names of each block, in the order the writer meets the blocks ([0] the lines before the
    // first one).
    for (const Text_Tools::Cif_Scan_Block& block : scan.blocks()) {
        if (block.opened) f.block_names.emplace_back();
        for (std::size_t k = block.first_name; k < block.first_name + block.name_count; ++k)
            f.block_names.back().insert(lower(scan.names()[k].name));
    }
    return f;
}

// The first data name on line `at` of the scanned lines (the item the line opens), or none.
std::size_t item_on(const Text_Tools::Cif_Scan& scan, std::size_t at) {
    const auto [first, last] = scan.names_on_line(at);
    return first < last && !scan.in_text_field(at) ? first : Text_Tools::Cif_Scan::none;
}

// The value of the item names()[k] on its name's line, as CIF reads it (quotes taken off, a
// comment after it left out). Empty when the value stands below the name or is none.
std::string formula_value(const Text_Tools::Cif_Scan& scan, std::size_t k) {
    if (k == Text_Tools::Cif_Scan::none) return {};
    const Text_Tools::Cif_Item item = scan.item(k);
    if (item.looped || item.text_field || item.value_line != item.name_line) return {};
    return base::strip(item.value);
}

class ArchiveWriter {
public:
    // The writer of the lines, whose scan it asks where each item stands.
    explicit ArchiveWriter(const Text_Tools::Cif_Scan& scan)
        : lines_(scan.lines()), scan_(scan), field_lines_(scan.text_field_lines()), facts_(scan_archive(scan)) {
        for (std::size_t b = 0; b < scan.blocks().size(); ++b) hydrogen_.push_back(CIF_LINES::block_hydrogen_treatment(scan, b));
    }

    void run();
    std::vector<std::string> own_cif;  // the lines of "mirvante.cif", read forward only

private:
    void write(std::string_view text) {
        WRITE_CIF(kOutUnit, text);
        const std::string_view name = name_of(text);
        if (!name.empty()) written_.insert(lower(name));
    }
    // Line k of the archive copied: a line of a text field as it stands, since its trailing
    // blanks belong to the value; any other line without its trailing blanks, the item it
    // opens counted as written.
    void copy(int k) {
        const std::size_t at = static_cast<std::size_t>(k);
        if (field_lines_[at]) {
            base::write_line(kOutUnit, lines_[at]);
            return;
        }
        WRITE_CIF(kOutUnit, lines_[at]);
        if (const std::string_view name = item_name(k); !name.empty()) written_.insert(lower(name));
    }
    // The data name of the item archive line k opens ("" for none).
    std::string_view item_name(int k) const {
        const std::size_t item = item_on(scan_, static_cast<std::size_t>(k));
        return item == Text_Tools::Cif_Scan::none ? std::string_view() : scan_.names()[item].name;
    }
    // Archive line k opens the item of that name (in any case).
    bool is(int k, std::string_view name) const { return base::iequal_trim(item_name(k), name); }
    // The archive's item on line k is left out when the program already wrote that data name in
    // this block: one name, one value.
    bool already_written(int k) const {
        const std::string_view name = item_name(k);
        return !name.empty() && written_.count(lower(name)) > 0;
    }
    bool archive_block_holds(std::string_view name) const {
        return facts_.block_names[block_].count(lower(name)) > 0;
    }
    void next_block() {
        ++block_;
        written_.clear();
    }
    // The hydrogen atoms that the hydrogen items on line k speak of: those of the atom sites of
    // the line's own block; a block without atom sites speaks of the structure's when it gives
    // to it (a global block without a structure, the structure's block itself, the lines before
    // the first block), of none it knows otherwise (its items are copied as they stand).
    std::optional<CIF_LINES::HydrogenTreatment> hydrogen_of(int k) const {
        const std::size_t b = scan_.block_of_line(static_cast<std::size_t>(k));
        if (b != Text_Tools::Cif_Scan::none && hydrogen_[b] && b != scan_.structure_block()) return hydrogen_[b];
        if (b == Text_Tools::Cif_Scan::none || scan_.gives_to(b, scan_.structure_block())) {
            CIF_LINES::HydrogenTreatment structure;
            structure.present = H_ATOMS_PRESENT;
            structure.text = CIF_PARAMETER.refine_ls_hydrogen_treatment;
            // Whether the structure's rows tell there are hydrogen atoms at all.
            const std::size_t s = scan_.structure_block();
            structure.told = s >= hydrogen_.size() || !hydrogen_[s] || hydrogen_[s]->told;
            return structure;
        }
        return std::nullopt;
    }

    void header_box();
    void operator_loop();
    bool absorption_block();
    void squeeze_block();
    void diffractometer_items();
    void publication_material();
    void job_files();
    bool job_file(std::string_view kind, const std::string& path, std::string_view item);
    int skip_value(int i) const;
    void item_line(std::string_view name, std::string_view value) {
        write(cif_item_line(name, 40, value));
    }

    const Lines& lines_;
    const Text_Tools::Cif_Scan& scan_;
    const std::vector<bool> field_lines_;  // the text field lines of lines_
    ArchiveFacts facts_;
    std::vector<std::optional<CIF_LINES::HydrogenTreatment>> hydrogen_;  // of each block's atom sites
    std::size_t block_ = 0;
    std::set<std::string> written_;
    std::size_t own_cif_at_ = 0;
    std::string sample_id_ = "?";
    std::string rule_ = "#" + std::string(76, '-') + "#";
};

void ArchiveWriter::header_box() {
    std::string folder;
    MACROS_MODULE::GET_CURRENT_FOLDER_NAME(folder);
    MACROS_MODULE::GET_SAMPLE_ID_FROM_FOLDER_NAME(folder, sample_id_);
    const std::size_t last = folder.rfind('_');
    const std::string date = last == std::string::npos ? std::string() : base::trim(folder.substr(last + 1));
    // The identifier names the block and the end line: one CIF word.
    const std::string block = cif_block_name(base::to_upper(base::trim(sample_id_)));
    write(rule_);
    write(box_line("#  CIF file completed and formatted by MIRVANTE (" + base::strip(MIRVANTE_MODULE::MIRVANTE.version) + ")"));
    if (!date.empty()) write(box_line("#  Date of experiment : " + date));
    write(rule_);
    write("");
    write(rule_);
    write(rule_);
    write("");
    next_block();
    write("data_" + block);
    sample_id_ = block;
    CIF_PARAMETER.sample_ID = block;
}

void ArchiveWriter::operator_loop() {
    write("loop_");
    write("_space_group_symop_operation_xyz");
    for (const std::string& op : SPG.SYMOPSYMB) write(cif_value(op));
    base::write_line(kOutUnit, " ");
}

// The absorption items of the program's own CIF in place of the archive's line; false when
// that CIF holds none (from where the last block stopped).
bool ArchiveWriter::absorption_block() {
    while (own_cif_at_ < own_cif.size() && !contains(own_cif[own_cif_at_], "_exptl_absorpt_coefficient_mu"))
        ++own_cif_at_;
    if (own_cif_at_ >= own_cif.size()) return false;
    write(own_cif[own_cif_at_++]);
    for (; own_cif_at_ < own_cif.size(); ++own_cif_at_) {
        if (base::starts_with(own_cif[own_cif_at_], "#----------")) break;
        write(own_cif[own_cif_at_]);
    }
    return true;
}

void ArchiveWriter::squeeze_block() {
    write("");
    write(rule_);
    write("#                   SQUEEZE RESULTS                                          #");
    write(rule_);
    write("");
    for (int k = 2; k <= SQUEEZE_FILE_LINES_NB; ++k) write(SQUEEZE_FILE_LINES(k));
}

void ArchiveWriter::diffractometer_items() {
    using Item = std::pair<std::string_view, const std::string*>;
    const auto& d = CIF_PARAMETER_DEVICE;
    std::vector<Item> items;
    if (DIFFRACTOMETER_APEX || DIFFRACTOMETER_X2S) {
        items = {{"_diffrn_measurement_device_type", &d.diffrn_measurement_device_type},
                 {"_diffrn_measurement_method", &d.diffrn_measurement_method},
                 {"_diffrn_detector", &d.diffrn_detector}};
    } else if (DIFFRACTOMETER_KCCD) {
        items = {{"_diffrn_source", &d.diffrn_source},
                 {"_diffrn_detector", &d.diffrn_detector},
                 {"_diffrn_detector_area_resol_mean", &d.diffrn_detector_area_resol_mean},
                 {"_diffrn_measurement_device", &d.diffrn_measurement_device},
                 {"_diffrn_measurement_device_type", &d.diffrn_measurement_device_type},
                 {"_diffrn_measurement_method", &d.diffrn_measurement_method}};
    } else if (DIFFRACTOMETER_D8V) {
        items = {{"_diffrn_measurement_device_type", &d.diffrn_measurement_device_type},
                 {"_diffrn_measurement_method", &d.diffrn_measurement_method},
                 {"_diffrn_detector", &d.diffrn_detector},
                 {"_diffrn_radiation_source", &d.diffrn_radiation_source},
                 {"_diffrn_radiation_monochromator", &d.diffrn_radiation_monochromator}};
    }
    for (const auto& [name, text] : items)
        if (!archive_block_holds(name) && !written_.count(std::string(name))) item_line(name, *text);
}

void ArchiveWriter::publication_material() {
    const auto& texts = CIF_PARAMETER_DEVICE.computing_publication_material;
    write("_computing_publication_material" + std::string(10, ' '));
    write(";");
    write(cif_text_line(std::string(10, ' ') + base::trim(texts(1))));
    write(cif_text_line(std::string(10, ' ') + base::trim(texts(2))));
    write(";");
}

// One job file as a text item; false when it does not exist (reported).
bool ArchiveWriter::job_file(std::string_view kind, const std::string& path, std::string_view item) {
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(path, exists, "said");
    if (!exists) return false;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   ... Include " + path + " SHELXL file.");
    IO_MODULE::WRITE_INFO("");
    std::vector<std::string> text;
    file_lines(kJobUnit, path, text);
    if (kind == "hkl") write("");
    write(item);
    write(";");
    write(" ." + std::string(kind) + " SHELXL file: " + base::file_part(path));
    write(std::string(65, '.'));
    // A line of the file that begins with ";" would end the text field.
    for (const std::string& line : text) write(cif_text_line(line));
    write(";");
    write("# End of " + std::string(kind) + " file");
    return true;
}

void ArchiveWriter::job_files() {
    if (!Include_RES_file) return;
    std::string job, folder;
    MACROS_MODULE::GET_WINGX_JOB(job, folder);
    if (base::char_at(job, 1) == '?') return;
    const std::string stem = base::join_path(base::trim(folder), base::trim(job));
    if (archive_block_holds("_iucr_refine_instructions_details")) return;
    if (!job_file("res", stem + ".res", "_iucr_refine_instructions_details")) return;
    if (Include_HKL_file && !archive_block_holds("_iucr_refine_reflections_details"))
        job_file("hkl", stem + ".hkl", "_iucr_refine_reflections_details");
    write(rule_);
}

// The last line of the item on line i, as the one item rule reads its value: the value's line
// below the name (blank and comment lines between), a text field's closing line, or i itself.
// The name of a loop's header is no item: its values are the loop's rows.
int ArchiveWriter::skip_value(int i) const {
    return static_cast<int>(ARCHIVE_BUILDER::item_span(scan_, static_cast<std::size_t>(i)).last);
}

void ArchiveWriter::run() {
    const int n = static_cast<int>(lines_.size());
    for (int i = 0; i < n; ++i) {
        const std::string_view line = lines_[static_cast<std::size_t>(i)];
        // Text fields are copied as they stand.
        if (field_lines_[static_cast<std::size_t>(i)]) {
            copy(i);
            continue;
        }
        if (!facts_.AUTHOR_DATA && contains(line, "#  CIF files read  :")) {
            write(line);
            if (CIF_author) {
                // With the publication texts the title and abstract are theirs: a data name
                // stands once in the block.
                WRITE_CIF_AUTHOR(kOutUnit, !ARCHIVE_ACTA_TEXT);
                if (ARCHIVE_ACTA_TEXT) WRITE_CIF_TEXT(kOutUnit);
            }
            continue;
        }
        if (const std::size_t b = scan_.block_of_line(static_cast<std::size_t>(i));
            b != Text_Tools::Cif_Scan::none && scan_.blocks()[b].opened && scan_.blocks()[b].line == static_cast<std::size_t>(i)) {
            if (sample_id_ == "?") {
                header_box();
                continue;
            }
            next_block();
        }
        if (is(i, "_chemical_formula_moiety") || is(i, "_chemical_formula_sum")) {
            const std::string_view name = is(i, "_chemical_formula_moiety") ? "_chemical_formula_moiety" : "_chemical_formula_sum";
            const std::string text = formula_value(scan_, item_on(scan_, static_cast<std::size_t>(i)));
            if (text.empty()) {
                // The value stands below the item: both are copied as they are.
                const int end = skip_value(i);
                for (int k = i; k <= end; ++k) copy(k);
                i = end;
                continue;
            }
            // The formula of the item's own block, in the program's layout.
            write(base::pad(name, 40) + cif_value(text));
            continue;
        }
        // The group's operators go into the structure's block alone, where it lacks its own.
        if (is(i, "_cell_length_a") && !facts_.SYM_OP_INCLUDED && !SPG.SYMOPSYMB.empty() &&
            scan_.block_of_line(static_cast<std::size_t>(i)) == scan_.structure_block())
            operator_loop();
        if (is(i, "_exptl_absorpt_coefficient_mu") && !facts_.CORRECTION_ABSORPTION) {
            if (!absorption_block()) copy(i);
            continue;
        }
        if (is(i, "_exptl_absorpt_correction_type")) {
            // The item whole, its value below it too, then the SQUEEZE block; the program's own
            // item stands for it when already written.
            const int end = skip_value(i);
            if (!already_written(i))
                for (int k = i; k <= end; ++k) copy(k);
            i = end;
            if (!facts_.SQUEEZE_RESULTS && SQUEEZE_APPLIED) squeeze_block();
            continue;
        }
        if (const bool treatment = is(i, "_refine_ls_hydrogen_treatment");
            treatment || is(i, "_atom_sites_solution_hydrogens")) {
            // Both go without hydrogen atoms in the block's structure; the treatment is the one
            // its hydrogen atoms show. Rows that cannot tell whether there are any leave both
            // as the file gives them.
            if (const auto h = hydrogen_of(i); h && (h->present ? treatment : h->told)) {
                if (treatment && h->present)
                    write(base::pad("_refine_ls_hydrogen_treatment", 40) + base::trim(h->text));
                i = skip_value(i);
                continue;
            }
        }
        if (is(i, "_diffrn_ambient_temperature") && !facts_.DIFFRACTO) {
            diffractometer_items();
            copy(i);
            continue;
        }
        if (is(i, "_diffrn_radiation_monochromator") && DIFFRACTOMETER_D8V) {
            i = skip_value(i);
            continue;
        }
        if (is(i, "_computing_structure_solution")) {
            item_line("_computing_structure_solution", base::trim(CIF_PARAMETER_DEVICE.computing_structure_solution));
            i = skip_value(i);
            continue;
        }
        if (is(i, "_computing_publication_material")) {
            publication_material();
            // The item's value goes with it, on its line or below it.
            i = skip_value(i);
            continue;
        }
        if (is(i, "_refine_diff_density_rms")) {
            copy(i);
            write("");
            job_files();
            continue;
        }
        const int ended = ARCHIVE_REALIGN::realign_loop(scan_, i, kOutUnit, CIF_format80);
        if (ended >= 0) {
            // The line that ended the rows goes through the rules in its turn.
            i = ended - 1;
            continue;
        }
        // A name the program wrote in this block is left out with its value, wherever that
        // stands; a loop's name stays with its loop.
        if (already_written(i) && !ARCHIVE_BUILDER::item_span(scan_, static_cast<std::size_t>(i)).looped) {
            i = skip_value(i);
            continue;
        }
        copy(i);
    }
    if (sample_id_ != "?") {
        write(rule_);
        write(box_line("#===END OF CIF FILE FOR " + base::to_upper(base::trim(sample_id_))));
    }
    write(rule_);
}

// The hydrogen atoms of the atom-site rows: present, and whether one is refined freely. The rows
// are the loop's as the one loop rule reads them, under the one hydrogen rule.
void hydrogen_rows(const Text_Tools::Cif_Scan& scan) {
    if (ATOM_SITE_NB_ITEM == 0) return;
    // The atom sites of the structure's block, as the item getters' columns count them.
    Text_Tools::Cif_Loop loop;
    if (!scan.loop_for_structure({"_atom_site_label"}, loop)) return;
    const auto column = [](int c) { return c <= ATOM_SITE_NB_ITEM ? c : 0; };
    const CIF_LINES::HydrogenTreatment h = CIF_LINES::hydrogen_treatment(
        loop, column(NUMOR_H_TYPE_SYMBOL), column(NUMOR_CALC_FLAG), CIF_PARAMETER.refine_ls_hydrogen_treatment);
    if (h.present) H_ATOMS_PRESENT = true;
    if (h.text == "mixed") CIF_PARAMETER.report_hydrogen_treatment = "mixed";
}

}  // namespace

bool READ_AND_MODIF_ARCHIVE(int unit) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ_AND_MODIF_ARCHIVE");
    const std::string archive = base::trim(ARCHIVE_CIF);
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(archive, exists, "out");
    if (!exists) return false;
    // A file that is no CIF would be copied into the completed archive as it stands.
    if (!cif_file_check(archive)) return false;
    // Nor is a file without a data block an archive to complete: the result would hold nothing of it.
    if (!cif_file_block_check(archive, "nothing is completed")) return false;
    if (base::open_unit(unit, archive, base::OpenMode::Old) != 0) {
        IO_MODULE::REFUSE(" !! " + archive + " cannot be opened !!");
        return false;
    }
    const std::string target = Include_HKL_file ? "archive_mirvante_hkl.cif" : "archive_mirvante.cif";
    // The completed archive of a fixed name is not written over the archive it completes or the
    // session CIF it takes from (one reached through a link under the other's name).
    if (MACROS_MODULE::OUTPUT_IS_AN_INPUT(target, {archive, "mirvante.cif"})) {
        base::close_unit(unit);
        return false;
    }
    // The completed archive is written whole: it takes its name only once every write, the
    // flush and the close succeeded, and an earlier one stays as it was until then.
    const auto cannot_write = [&target](int status) {
        IO_MODULE::REFUSE(" !! " + target + " cannot be written (" + base::status_text(status) + ") !!");
    };
    if (const int status = base::open_unit(kOutUnit, target, base::OpenMode::Whole); status != 0) {
        cannot_write(status);
        base::close_unit(unit);
        return false;
    }

    const Lines& lines = CIF_LINES::lines_of(unit);
    GET_CIF_CHAMP_NB(unit, "_atom_site_label", ATOM_SITE_NB_ITEM, ATOM_SITE_LOOP_LINE);
    GET_CIF_NUMORS(unit);
    GET_CIF_CHAMP_NB(unit, "_atom_site_aniso_label", ATOM_SITE_ANISO_NB_ITEM, ATOM_SITE_ANISO_LOOP_LINE);
    H_ATOMS_PRESENT = false;
    DETERMINE_H_TREATMENT(unit, CIF_PARAMETER.refine_ls_hydrogen_treatment);
    hydrogen_rows(CIF_LINES::scan_of(unit));

    std::deque<std::string> completed;
    const Lines copied = whole_loops(lines, completed, archive);
    // The lines the writer copies, each item on a line of its own, scanned once.
    const Text_Tools::Cif_Scan scan(copied);
    // The formulas as the structure's block gives them on their name's line.
    for (const auto& [name, field] : {std::pair<std::string_view, std::string*>{"_chemical_formula_moiety", &CIF_PARAMETER.chemical_formula_moiety},
                                      {"_chemical_formula_sum", &CIF_PARAMETER.chemical_formula_sum}})
        if (const std::string v = formula_value(scan, scan.find_for_structure(name)); !v.empty()) *field = v;
    ArchiveWriter writer(scan);
    file_lines(kOwnCifUnit, "mirvante.cif", writer.own_cif);
    writer.run();

    base::close_unit(unit);
    if (const int status = base::close_unit(kOutUnit); status != 0) {
        cannot_write(status);
        return false;
    }
    return true;
}
