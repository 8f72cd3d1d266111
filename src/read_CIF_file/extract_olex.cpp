// The instruction file and a SHELX reflection file rebuilt from an Olex2 or Jana CIF.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/extract.h"
#include "src/read_CIF_file/whole_file.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

using EXTRACT::CIF_IN_UNIT;

constexpr std::size_t CIF_ID_LEN = 64;
constexpr int HKL_OUT_UNIT = 12;
// The largest F2 and sigma, and the smallest F2, that the F8.2 fields hold.
constexpr float F8_MAX = 99999.99f;
constexpr float F8_MIN = -9999.99f;
// Beyond this many divisions the divisor no longer fits the message (and a 64-bit count):
// values that still do not fit are refused.
constexpr int MAX_DIV_10 = 18;

// The line begins with the data name or reserved word (case is not significant in either).
bool begins(std::string_view line, std::string_view prefix) {
    return line.size() >= prefix.size() && base::to_lower(line.substr(0, prefix.size())) == base::to_lower(prefix);
}

// A line of the CIF from where its text begins, after blanks or tabs.
std::string_view text_of(std::string_view record) { return Text_Tools::Cif_Left_Adjusted(EXTRACT::adjusted(record)); }

// What the reflection loop gave.
struct LoopResult {
    bool overflow = false;  // more rows than the arrays hold
    int skipped = 0;        // rows that did not read as a reflection
    float max_f2 = -9999.0f, min_f2 = 0.0f, max_sigma = 0.0f, min_sigma = 0.0f;
};

// The number of a value, all of it ("+1" as 1); false for anything else ("?", ".", "1.2(3)").
template <class T>
bool number(std::string_view text, T& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A line of a loop's header holds a value (a word that is no data name), or a word that ends
// the loop; the first word of the "loop_" line is none.
bool holds_value(std::string_view line, bool loop_line) {
    std::vector<Text_Tools::Cif_Word> words;
    Text_Tools::Cif_Line_Words(line, words);
    for (std::size_t k = loop_line ? 1 : 0; k < words.size(); ++k)
        if (words[k].quoted || words[k].text.empty() || words[k].text.front() != '_') return true;
    return false;
}

// Reads the reflection loop whose header lines so far (its "loop_" line first) are given, as
// the one loop rule reads it: the rest of its names up to its first value, over blank and
// comment lines, then its values from the first value's place, row after row whatever the lines
// (a row may run over lines, a line may hold several), up to the next item, loop or block (left
// for the caller's scan) or the end of the file, appending the accepted rows to the reflection
// list. Each value is read under its name; a loop without them is read in the fixed order of h,
// k, l, F2 and sigma (or h, k, l, F2calc, F2, sigma, weight and status when `eight`).
LoopResult read_loop_body(std::vector<std::string> head, bool eight) {
    using namespace HKL_MODULE;
    LoopResult res;
    const std::size_t room = Max_ref > 0 ? static_cast<std::size_t>(Max_ref) : 0;
    std::string_view record;
    const Text_Tools::Cif_Loop header = EXTRACT::read_loop_header(head);
    const std::vector<std::string_view> lines(head.begin(), head.end());
    const std::size_t width = header.names.size();
    if (width == 0) return res;
    // The columns of h, k, l, F2 and sigma.
    std::array<int, 5> at = {header.column("_refln_index_h"), header.column("_refln_index_k"),
                             header.column("_refln_index_l"), header.column("_refln_F_squared_meas"),
                             header.column("_refln_F_squared_sigma")};
    if (std::any_of(at.begin(), at.end(), [](int c) { return c < 0; }))
        at = eight ? std::array<int, 5>{0, 1, 2, 4, 5} : std::array<int, 5>{0, 1, 2, 3, 4};
    if (std::any_of(at.begin(), at.end(), [&](int c) { return c >= static_cast<int>(width); })) return res;
    std::vector<std::string> row;
    row.reserve(width);
    std::vector<Text_Tools::Cif_Word> words;
    const auto take_row = [&] {
        int h = 0, k = 0, l = 0;
        float meas = 0.0f, sigma = 0.0f;
        const std::size_t c[5] = {static_cast<std::size_t>(at[0]), static_cast<std::size_t>(at[1]),
                                  static_cast<std::size_t>(at[2]), static_cast<std::size_t>(at[3]),
                                  static_cast<std::size_t>(at[4])};
        if (!number(row[c[0]], h) || !number(row[c[1]], k) || !number(row[c[2]], l) || !number(row[c[3]], meas) ||
            !number(row[c[4]], sigma)) {
            ++res.skipped;
            return;
        }
        if (static_cast<std::size_t>(N_REF) >= room) {
            res.overflow = true;
            return;
        }
        if (meas > res.max_f2) res.max_f2 = meas;
        if (meas < res.min_f2) res.min_f2 = meas;
        if (sigma > res.max_sigma) res.max_sigma = sigma;
        if (sigma < res.min_sigma) res.min_sigma = sigma;
        ++N_REF;
        H(N_REF) = h;
        K(N_REF) = k;
        L(N_REF) = l;
        F2(N_REF) = meas;
        SIG_F2(N_REF) = sigma;
    };
    const auto values_of = [&](std::string_view line) {
        if (!Text_Tools::Cif_Line_Words(line, words)) {
            // A quote never closed: the row it stands in is none.
            ++res.skipped;
            row.clear();
            return;
        }
        for (const Text_Tools::Cif_Word& w : words) {
            row.emplace_back(w.text);
            if (row.size() < width) continue;
            take_row();
            row.clear();
        }
    };
    if (header.rows_line < lines.size()) values_of(lines[header.rows_line].substr(header.rows_column));
    while (header.rows_line < lines.size() && EXTRACT::read_cif_line(record) == 0) {
        const std::string_view line = Text_Tools::Cif_Line_Before_Comment(text_of(record));
        if (line.empty()) continue;
        if (Text_Tools::Cif_Line_Ends_Loop(line)) {
            EXTRACT::unread_cif_line();
            break;
        }
        values_of(line);
    }
    // A row cut short by the end of the loop.
    if (!row.empty()) ++res.skipped;
    return res;
}

// Whether a value divided by the scale fits its F8.2 field (a value that is no number does not).
bool fits(float value, float scale) {
    const float v = value / scale;
    return v <= F8_MAX && v >= F8_MIN;
}

// The number of divisions by ten after which every F2 and sigma fits its F8.2 field; -1 when
// no divisor up to 10^MAX_DIV_10 makes them fit.
int divisions(const LoopResult& r) {
    float scale = 1.0f;
    for (int n = 0; n <= MAX_DIV_10; ++n, scale *= 10.0f)
        if (fits(r.max_f2, scale) && fits(r.min_f2, scale) && fits(r.max_sigma, scale) && fits(r.min_sigma, scale))
            return n;
    return -1;
}

// The reflection list in the SHELX HKLF 4 layout (3I4, 2F8.2), F2 and sigma divided by
// 10^div, without a closing line, written whole or not at all. 0, or the cause of the failure
// when the file cannot be created.
int write_hkl_file(const std::string& name, int div) {
    using namespace HKL_MODULE;
    CIF_TOOLS::WholeFile out(HKL_OUT_UNIT, name);
    if (!out.is_open()) return out.status();
    float scale = 1.0f;
    for (int i = 0; i < div; ++i) scale *= 10.0f;
    char buf[32];
    for (std::size_t i = 1; i <= static_cast<std::size_t>(N_REF); ++i) {
        char* p = buf;
        p = base::put_I(p, H(i), 4);
        p = base::put_I(p, K(i), 4);
        p = base::put_I(p, L(i), 4);
        p = base::put_F_whole(p, F2(i) / scale, 8, 2);
        p = base::put_F_whole(p, SIG_F2(i) / scale, 8, 2);
        out.write(std::string_view(buf, static_cast<std::size_t>(p - buf)));
    }
    out.commit();
    return out.status();
}

void unable_to_create(const std::string& name, int status) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  !! Unable to create " + name + " (" + base::status_text(status) + ") !!");
    IO_MODULE::WRITE_INFO("");
}

// Both routines: the Jana and the Olex2 CIF differ in nothing that the reading looks at.
bool extract_from_refined_cif() {
    using namespace GLOBAL_VARIABLES;
    const std::string stem = EXTRACT::output_prefix(ARCHIVE_CIF);
    EXTRACT::open_archive_or_end(ARCHIVE_CIF);

    std::string CIF_ID = "?";
    std::string EXTRACTED_RES_FILE, EXTRACTED_HKL_FILE;
    bool RES_DETECTED = false, HKL_DETECTED = false;
    bool from_loop = false;
    // The .hkl file could not be made (too many rows, or not created): its lines are left out.
    bool hkl_failed = false;
    // A file that could not be created or written whole.
    bool not_written = false;
    int DIV_10 = 0;

    {  // the CIF on its unit, closed at the end of the block
        // First pass: the observed-status item anywhere in the file chooses the reading.
        bool observed_status = false;
        std::string_view record;
        while (EXTRACT::read_cif_line(record) == 0) {
            const std::string_view line = text_of(record);
            if (!line.empty() && line[0] == '#') continue;
            if (line.find("_refln_observed_status") != std::string_view::npos) {
                observed_status = true;
                break;
            }
        }
        EXTRACT::rewind_cif();

        // The lines of the header of the loop being read (its "loop_" line first), up to its first
        // value: the reflection loop is read from its header as the one loop rule reads it.
        std::vector<std::string> loop_head;
        bool in_head = false;
        // The line is held: an item's value may be read from the lines below it.
        std::string held;
        while ((IER = EXTRACT::read_cif_line(record)) == 0) {
            held.assign(text_of(record));
            const std::string_view line = held;
            bool opens_reflections = false;
            if (Text_Tools::Cif_Line_Opens_Loop(line)) {
                loop_head.assign(1, std::string(line));
                in_head = !holds_value(line, true);
                for (const std::string_view n : Text_Tools::Cif_Line_Data_Names(line))
                    opens_reflections = opens_reflections || begins(n, "_refln_observed_status") ||
                                        begins(n, "_refln_scale_group_code") || begins(n, "_refln_F_squared_sigma");
            } else if (in_head) {
                loop_head.emplace_back(line);
                in_head = !holds_value(line, false);
            } else {
                loop_head.clear();
            }
            if (!line.empty() && line[0] == '#') continue;
            if (std::string_view block; Text_Tools::Cif_Line_Opens_Block(line, &block)) {
                CIF_ID = base::trim(block.substr(0, CIF_ID_LEN));
                if (base::to_lower(CIF_ID) == "global") CIF_ID = "?";
            }
            if (line.empty()) continue;
            const std::string name_id = safe_name_component(CIF_ID);

            if (opens_reflections || (!loop_head.empty() && (begins(line, "_refln_observed_status") ||
                                                             begins(line, "_refln_scale_group_code") ||
                                                             begins(line, "_refln_F_squared_sigma")))) {
                if (HKL_DETECTED) continue;
                HKL_DETECTED = true;
                from_loop = true;
                EXTRACTED_HKL_FILE = stem + "_" + name_id + ".hkl";
                HKL_MODULE::N_REF = 0;
                HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
                HKL_MODULE::ALLOCATE_HKL_ARRAYS();
                HKL_MODULE::HKL_STRING.settle();
                const LoopResult loop = read_loop_body(loop_head, observed_status);
                in_head = false;
                if (loop.skipped > 0)
                    IO_MODULE::WRITE_INFO("  !! " + std::to_string(loop.skipped) + " line(s) of the reflection loop of " +
                                          ARCHIVE_CIF + " could not be read and were skipped !!");
                DIV_10 = loop.overflow || HKL_MODULE::N_REF == 0 ? 0 : divisions(loop);
                if (loop.overflow) {
                    IO_MODULE::WRITE_INFO("  !! " + ARCHIVE_CIF + " holds more than " + std::to_string(Max_ref) +
                                          " reflections (settings: [ARRAYS DIMENSIONS]): hkl data not extracted !!");
                    hkl_failed = true;
                } else if (HKL_MODULE::N_REF == 0) {
                    IO_MODULE::WRITE_INFO("  !! The reflection loop of " + ARCHIVE_CIF +
                                          " holds no reflection: hkl data not extracted !!");
                    hkl_failed = true;
                } else if (DIV_10 < 0) {
                    IO_MODULE::WRITE_INFO("  !! F2 or sigma values of " + ARCHIVE_CIF +
                                          " fit the SHELXL format (3I4, 2F8.2) for no divisor up to 10**" +
                                          std::to_string(MAX_DIV_10) + ": hkl data not extracted !!");
                    hkl_failed = true;
                } else {
                    if (const int status = write_hkl_file(EXTRACTED_HKL_FILE, DIV_10); status != 0) {
                        unable_to_create(EXTRACTED_HKL_FILE, status);
                        hkl_failed = not_written = true;
                    }
                }
                continue;
            }
            if (EXTRACT::text_field_of(line, "_iucr_refine_instructions_details") || EXTRACT::text_field_of(line, "_shelx_res_file")) {
                EXTRACTED_RES_FILE = stem + "_" + name_id + ".res";
                const EXTRACT::Copied res = EXTRACT::copy_item_text("RES_", EXTRACTED_RES_FILE, true);
                not_written = not_written || res == EXTRACT::Copied::not_written;
                RES_DETECTED = res == EXTRACT::Copied::whole || RES_DETECTED;
                continue;
            }
            if (!HKL_DETECTED && EXTRACT::text_field_of(line, "_shelx_hkl_file")) {
                HKL_DETECTED = true;
                EXTRACTED_HKL_FILE = stem + "_" + name_id + ".hkl";
                const EXTRACT::Copied hkl = EXTRACT::copy_item_text("HKL_", EXTRACTED_HKL_FILE, true);
                not_written = not_written || hkl == EXTRACT::Copied::not_written;
                hkl_failed = hkl != EXTRACT::Copied::whole;
            }
        }
        base::close_unit(CIF_IN_UNIT);
    }

    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  . Structure ID: " + CIF_ID);
    if (RES_DETECTED) {
        IO_MODULE::WRITE_INFO("    >> Extract .RES file                 : " + EXTRACTED_RES_FILE);
    } else {
        IO_MODULE::WRITE_INFO("    >> RES file not extracted !");
    }
    // A run that extracts nothing has failed.
    if (!HKL_DETECTED) {
        IO_MODULE::WRITE_INFO("    >> hkl data not extracted !");
        return !not_written && RES_DETECTED;
    }
    if (hkl_failed) return !not_written && RES_DETECTED;
    IO_MODULE::WRITE_INFO("    >> Extract .HKL data (in free format): " + EXTRACTED_HKL_FILE);
    if (from_loop && DIV_10 > 0) {
        long long divisor = 1;
        for (int i = 0; i < DIV_10; ++i) divisor *= 10;
        std::string digits = base::fmt_I(divisor, 4);
        if (digits[0] == '*') digits = std::to_string(divisor);
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("       !! F2's and ESD's have been divided by " + digits +
                              " to be compatible with SHELXL format (3I4, 2F8.2)");
        IO_MODULE::WRITE_INFO("");
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("       Created .HKL file is now compatible with SHELXL format (3I4, 2F8.2).");
    IO_MODULE::WRITE_INFO("");

    if (!LAB_USER || !EXPERT_MODE) return !not_written;
    if (base::file_exists(EXTRACTED_RES_FILE) && !EXTRACT::copy_job_file(EXTRACTED_RES_FILE, "job.ins")) not_written = true;
    if (base::file_exists(EXTRACTED_HKL_FILE) && !EXTRACT::copy_job_file(EXTRACTED_HKL_FILE, "job.hkl")) not_written = true;
    return !not_written;
}

}  // namespace

bool EXTRACT_FROM_CIF_OLEX() { return extract_from_refined_cif(); }

bool EXTRACT_FROM_CIF_JANA() { return extract_from_refined_cif(); }
