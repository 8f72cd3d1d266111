// The data reduction of import.cif: the input files, the spot sizes of the integration, the
// absorption correction with its scan table, the counts, the twin law and the twin Rint
// values; the block closes the comment header. Other parts of the program read its lines
// "# Twin law:" and "Number of corrected reflections :" back.
#include <algorithm>
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/create_CIF/import_blocks.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"

using namespace GLOBAL_VARIABLES;

namespace {

using IMPORT_BLOCKS::comment;
using IMPORT_BLOCKS::comment_and_show;
using IMPORT_BLOCKS::record;
using IMPORT_BLOCKS::show;

// Writes the data-reduction part of the comment header. reduction_block fixes the order: input
// files, then the absorption listing, spot sizes, raw inputs and scan table if no raw file is
// named, then counts, twin law and twin Rint. The helpers work on globals and change some of them,
// among them IMPORT_HKL_FILE, the run numbers and the twin flags. Loops over scans stop at this
// bound, and in_slots applies it to run numbers before they serve as indices.
constexpr int SCAN_SLOTS = 50;

bool is_unknown(std::string_view text) { return base::trim(text) == "?"; }
// Slots count from 1, so 1 and 50 pass while 0 and 51 do not.
bool in_slots(int n) { return n >= 1 && n <= SCAN_SLOTS; }

// A label and a value whose values line up: the label in 38 columns, " : ", the value.
void file_line(std::string_view label, std::string_view value) {
    comment(base::pad(label, 38) + " : " + base::trim(value));
}

std::string saint_label(const char* kind) { return std::string(" . ") + kind + " file (SAINT " + base::trim(SAINT.SAINT_VERSION) + ")"; }

void input_files() {
    file_line(DIFFRACTOMETER_SYNERGY ? std::string(" . P4P file (CRYSALIS)") : saint_label("P4P"), FILENAME_IN.P4P);
    if (!base::is_blank(FILENAME_IN.HKL)) {
        IMPORT_HKL_FILE = base::trim(FILENAME_IN.HKL);
    } else {
        // Without an HKL name, the P4P name is kept up to and including its dot: "abc.p4p" gives
        // "abc.HKL".
        const int dot = base::index(FILENAME_IN.P4P, ".");
        IMPORT_HKL_FILE = base::substr(FILENAME_IN.P4P, 1, dot) + "HKL";
    }
    // The first case that holds wins: a CRYSALIS data set gets its HKL line even if a raw file is
    // named, and the absorption program is named only when none of the other cases applies.
    if (DIFFRACTOMETER_SYNERGY) {
        file_line(" . HKL file (CRYSALIS)", IMPORT_HKL_FILE);
    } else if (!base::is_blank(FILENAME_IN.RAW)) {
        FILENAME_IN.RAW = base::adjustl(FILENAME_IN.RAW);
        file_line(saint_label("RAW"), FILENAME_IN.RAW);
    } else if (HKL_COSINES) {
        file_line(saint_label("RAW"), IMPORT_HKL_FILE);
    } else {
        // An empty version also drops the blank before it, so the bracket closes right after the
        // program name.
        const std::string version = base::trim(ABS_PROGRAM_VERSION);
        file_line(" . HKL file (" + base::trim(ABS_PROGRAM) + (version.empty() ? "" : " " + version) + ")",
                  IMPORT_HKL_FILE);
    }
}

void absorption_listing() {
    if (!base::is_blank(ABS_FILE)) {
        bool exists = false;
        MACROS_MODULE::TEST_FILE_EXIST(base::trim(ABS_FILE), exists, "no_out");
        if (exists)
            file_line(" . ABS file (" + base::trim(ABS_PROGRAM) + " " + base::trim(ABS_PROGRAM_VERSION) + ")", ABS_FILE);
    }
    comment("");
}

// The three 12-character spot sizes of one kind for the scan.
std::string spot_sizes(const MATH_MODULE::OneBased<std::string, 150>& box, int scan) {
    std::string fields;
    // The sizes lie in one flat table, three per scan: scan 2 takes elements 4 to 6, and scan 50
    // ends at element 150, the last one.
    for (int x = 1; x <= 3; ++x) fields += base::pad(box(3 * (scan - 1) + x), 12);
    return fields;
}

void spot_size_lines() {
    if (!EXPERT_MODE || !SAINT_SPOT_SIZES) return;
    comment("SAINT integration : XYZ spot size");
    const int last = std::min(NB_SCANS, SCAN_SLOTS);
    for (int i = 1; i <= last; ++i) {
        // For TWINABS data, scans that are not effective are passed over; other data sets list
        // them too.
        if (TWINABS_DATA && !SCAN_EFF(i)) continue;
        comment("  . Scan #:   " + base::fmt_I(i, 2));
        bool known = true;
        // One "?" among the three initial values is enough to treat the box as fixed, and the
        // current sizes are then written in place of the initial and refined ones.
        for (int x = 1; x <= 3; ++x) known = known && !is_unknown(SAINT.BOX_SIZE_INI(3 * (i - 1) + x));
        if (known) {
            comment("    . initial values:   " + spot_sizes(SAINT.BOX_SIZE_INI, i));
            comment("    . refined values:   " + spot_sizes(SAINT.BOX_SIZE_END, i));
        } else {
            comment("    . fixed values:   " + spot_sizes(SAINT.BOX_SIZE_CURRENT, i));
        }
        comment("");
    }
}

// The raw files the absorption program read, as its listing names them.
void raw_input_lines() {
    const int last = std::min(NB_SCANS_USED, SCAN_SLOTS);
    for (int i = 1; i <= last; ++i) {
        std::string& name = RAW_INPUT_FILE(i);
        // The list ends at the first blank or "?" name, so names after a gap are not written. As
        // name is a reference, the left-adjusted text is also stored back in the table.
        if (base::is_blank(name) || base::char_at(base::adjustl(name), 1) == '?') break;
        name = base::adjustl(name);
        comment("SADABS .raw input_file          : " + base::trim(name));
    }
}

// One row of the absorption program's scan table; false when a merged input has no run for
// the scan, which ends the table.
bool scan_table_row(int i, int& rows) {
    // The caller keeps this count across calls, so the heading is written once, with the first
    // effective scan, even if that is scan 3.
    ++rows;
    const int run = SADABS.RUN_I(i);
    // A run outside the table names no scan: the row then carries the scan's own number.
    int label = i;
    // Merged input shows the run itself. Otherwise, run 4 with RUN_NUMOR(4) = 7 shows 7, while run
    // 0 shows the scan number i.
    if (MERGED_RAW_INPUT)
        label = run;
    else if (in_slots(run))
        label = SADABS.RUN_NUMOR(run);
    const std::string row = base::blanks(7) + base::fmt_I(label, 3) + "  " + base::fmt_F(TWOTHETA(i), 6, 1) +
                            base::fmt_F(SADABS.RINT_S(i), 8, 4) + base::fmt_I(SADABS.NTOT(i), 8) + "   " +
                            base::fmt_I(SADABS.NTOT_2(i), 8);
    const std::string head = "      Scan  2theta  R(int)   Total  I>2sig(I)";
    if (rows == 1) {
        comment(head);
        comment("");
        show("   >> Final SADABS output:");
        show("");
        show(base::blanks(6) + "Number of effective scans in SADABS: " + base::fmt_I(NB_EFF_SCANS, 2));
        show("");
        show(head);
        show("");
    }
    if (MERGED_RAW_INPUT) {
        // A missing run at scan 6 reports 5 processed scans. The message goes to the console and
        // log only, and by then the heading may already be in the CIF.
        if (run == 0) {
            show(base::blanks(6) + "Only " + base::fmt_I(i - 1, 2) + " scans are processed");
            show("Possible reason: ._ls naming (letter ?)");
            show("");
            return false;
        }
        // The label was taken above, so this renumbering does not alter the current row. The slot
        // tests keep a run number outside the table from being used as an index.
        if (in_slots(run)) SADABS.RUN_NUMOR(run) = run;
        if (in_slots(SAINT.RUN_I(i))) SAINT.RUN_NUMOR(SAINT.RUN_I(i)) = SAINT.RUN_I(i);
    }
    if (SAINT.FAST_SCAN(i)) {
        // The slot test comes first, so the attenuation table is not read for a run outside it;
        // such a fast scan is written without the "@".
        const bool attenuated = in_slots(run) && WORKING.FAST_SCAN_ATTENUATED(run);
        comment_and_show(base::trim(row) + (attenuated ? "   fast scan @" : "   fast scan"));
    } else {
        comment_and_show(base::trim(row));
    }
    return true;
}

void point_group_and_scans() {
    // An unknown point group leaves out the number of effective scans and the scan table as well.
    if (base::char_at(MERGING_POINT_GROUP, 1) == '?') return;
    if (TWINABS_DATA) {
        comment("Equivalent reflections defined according to point group : " + base::trim(MERGING_POINT_GROUP));
    } else {
        comment("SADABS point group for merging  : " + base::trim(MERGING_POINT_GROUP));
        record(CIF_BLANK_LINE);
        comment("Number of effective scans in SADABS: " + base::fmt_I(NB_EFF_SCANS, 2));
        comment("");
        int rows = 0;
        const int last = std::min(NB_SCANS, SCAN_SLOTS);
        for (int i = 1; i <= last; ++i) {
            // The order of the test matters: a scan that is not effective is skipped without
            // ending the loop, and only a false from scan_table_row stops the table.
            if (SCAN_EFF(i) && !scan_table_row(i, rows)) break;
        }
    }
    record(CIF_BLANK_LINE);
}

void counts() {
    // The replaced reflections are reported only together with a nonzero corrected count, and not
    // for TWINABS data.
    if (NB_CORRECTED_REFLECTIONS != 0 && NB_REPLACED_OVERLOADS != 0 && !TWINABS_DATA) {
        comment("Number of replaced reflections by fast scan measurement : " + base::fmt_I(NB_REPLACED_OVERLOADS, 8));
        record(CIF_BLANK_LINE);
    }
    if (NB_CORRECTED_REFLECTIONS != 0) {
        const std::string text = "Number of corrected reflections : " + base::fmt_I(NB_CORRECTED_REFLECTIONS, 8);
        comment(text);
        record(CIF_BLANK_LINE);
        show("");
        show(base::blanks(5) + text);
    }
    if (HIGHEST_RESOLUTION > 0.0f) {
        const std::string text = "Highest resolution : " + base::fmt_F(HIGHEST_RESOLUTION, 8, 3) + " A";
        comment(text);
        record(CIF_BLANK_LINE);
        show("");
        show(base::blanks(5) + text);
    }
}

// The twin law of domain 1, known only when it was read whole; otherwise each element is "?".
void twin_law() {
    if (!TWINABS_DATA) return;
    comment("Twin law:");
    for (int r = 1; r <= 3; ++r) {
        std::string row = base::blanks(5);
        for (int c = 1; c <= 3; ++c) {
            row += ' ';
            // Seven blanks and "?" fill the same 8 columns as a formatted number, so the matrix
            // stays aligned either way.
            row += TWIN_MODULE::TWIN_LAW_READ ? base::fmt_F(TWIN_MODULE::MAT(1)(r, c), 8, 5) : base::blanks(7) + "?";
        }
        comment(row);
    }
    // This replaces the domain count that twinning_block prints and loops over, so that block has
    // to run before this one.
    TWIN_MODULE::NB_DOMAIN = 1;
    record(CIF_BLANK_LINE);
}

void twin_rint() {
    // Both observation counts must be nonzero. If one is zero, the two twin flags at the end are
    // left as they were, too.
    if (!TWINABS_HKLF4 || NB_OBS_ALL == 0 || NB_OBS_3SIG == 0) return;
    comment("");
    comment("Rint [*] = " + base::fmt_F(RINT_ALL, 7, 4) + " for all " + base::fmt_I(NB_OBS_ALL, 8) + " observations and");
    comment("Rint     = " + base::fmt_F(RINT_3SIG, 7, 4) + " for all " + base::fmt_I(NB_OBS_3SIG, 8) +
            " observations with I > 3sigma(I)");
    comment(" [*] : value to include in the final archive CIF file in the ");
    comment("       '_diffrn_reflns_av_r_equivalents' item");
    record(CIF_BLANK_LINE);
    TWIN_HKLF4_REFINEMENT = true;
    TWINNED_CRYSTAL = true;
}

}  // namespace

namespace IMPORT_BLOCKS {

void reduction_block() {
    CIF_MODULE::CENTER_CIF_LINE("DATA REDUCTION");
    record(CIF_SEP_LINE);
    comment(" ");
    comment("Input files:");
    input_files();
    // A named raw file means that nothing from the absorption program is listed; the counts and
    // twin parts below still follow, each under its own conditions.
    if (!base::is_blank(FILENAME_IN.RAW)) {
        record(CIF_BLANK_LINE);
    } else {
        absorption_listing();
        spot_size_lines();
        raw_input_lines();
        point_group_and_scans();
    }
    counts();
    twin_law();
    twin_rint();
    // These records close the frame of the comment header, so laboratory_block can start the data
    // block after the empty one.
    record(CIF_SEP_LINE);
    record(CIF_HASH_LINE);
    record("");
}

}  // namespace IMPORT_BLOCKS
