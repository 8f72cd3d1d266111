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
#include "src/mirvante_end.h"
#include "zanf/Text_Tools/CifScan.h"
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

// The data name begins with the start given (case is not significant).
bool begins(std::string_view name, std::string_view start) {
    return name.size() >= start.size() && base::to_lower(name.substr(0, start.size())) == base::to_lower(start);
}

// The loop holds the reflections: one of its names begins with the observed status, the scale
// group or the sigma of F2.
bool reflection_loop(const Text_Tools::Cif_Scan& scan, const Text_Tools::Cif_Scan_Loop& loop) {
    for (std::size_t k = loop.first_name; k < loop.first_name + loop.name_count; ++k) {
        const std::string_view n = scan.names()[k].name;
        if (begins(n, "_refln_observed_status") || begins(n, "_refln_scale_group_code") || begins(n, "_refln_F_squared_sigma"))
            return true;
    }
    return false;
}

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

// Appends the accepted rows of the reflection loop, as the one loop rule reads it (a row may
// run over lines, a line may hold several), to the reflection list. Each value is read under
// its name; a loop without them is read in the fixed order of h, k, l, F2 and sigma (or h, k,
// l, F2calc, F2, sigma, weight and status when `eight`). A row that is no reflection, a line
// whose quote is never closed and a row cut short by the end of the loop are counted skipped.
LoopResult read_loop_body(const Text_Tools::Cif_Loop& loop, bool eight) {
    using namespace HKL_MODULE;
    LoopResult res;
    const std::size_t room = Max_ref > 0 ? static_cast<std::size_t>(Max_ref) : 0;
    const std::size_t width = loop.names.size();
    if (width == 0) return res;
    // The columns of h, k, l, F2 and sigma.
    std::array<int, 5> at = {loop.column("_refln_index_h"), loop.column("_refln_index_k"),
                             loop.column("_refln_index_l"), loop.column("_refln_F_squared_meas"),
                             loop.column("_refln_F_squared_sigma")};
    if (std::any_of(at.begin(), at.end(), [](int c) { return c < 0; }))
        at = eight ? std::array<int, 5>{0, 1, 2, 4, 5} : std::array<int, 5>{0, 1, 2, 3, 4};
    if (std::any_of(at.begin(), at.end(), [&](int c) { return c >= static_cast<int>(width); })) return res;
    res.skipped = static_cast<int>(loop.broken_lines.size()) + (loop.left_over() > 0 ? 1 : 0);
    for (std::size_t r = 0; r < loop.rows(); ++r) {
        const auto value = [&](int c) -> const std::string& { return loop.values[r * width + static_cast<std::size_t>(c)]; };
        int h = 0, k = 0, l = 0;
        float meas = 0.0f, sigma = 0.0f;
        if (!number(value(at[0]), h) || !number(value(at[1]), k) || !number(value(at[2]), l) ||
            !number(value(at[3]), meas) || !number(value(at[4]), sigma)) {
            ++res.skipped;
            continue;
        }
        if (static_cast<std::size_t>(N_REF) >= room) {
            res.overflow = true;
            continue;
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
    }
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
    IO_MODULE::REFUSE("  !! Unable to create " + name + " (" + base::status_text(status) + ") !!");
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
        EXTRACT::CifWalk walk;
        if (!walk.load()) {
            IO_MODULE::REFUSE("  !! " + ARCHIVE_CIF + " cannot be read !!");
            base::close_unit(CIF_IN_UNIT);
            END_OF_FAILED_RUN();
        }
        // The observed-status item anywhere in the file chooses the reading.
        const bool observed_status = walk.scan().find("_refln_observed_status") != Text_Tools::Cif_Scan::none;
        const auto is = [](std::string_view name, std::string_view item) { return base::iequal_trim(name, item); };
        // The identifier of the structure: the block of the item read last, and at the end the
        // file's last block.
        const auto block_id = [&CIF_ID](const Text_Tools::Cif_Scan_Block& b) {
            if (!b.opened) return;
            CIF_ID = base::trim(b.name.substr(0, CIF_ID_LEN));
            if (base::to_lower(CIF_ID) == "global") CIF_ID = "?";
        };
        for (std::size_t k = 0; k < walk.scan().names().size();) {
            const Text_Tools::Cif_Scan& scan = walk.scan();
            const Text_Tools::Cif_Scan_Name& n = scan.names()[k];
            block_id(scan.blocks()[n.block]);
            const std::string name_id = safe_name_component(CIF_ID);
            if (n.loop != Text_Tools::Cif_Scan::none) {
                const Text_Tools::Cif_Scan_Loop& loop = scan.loops()[n.loop];
                const std::size_t after = loop.first_name + loop.name_count;
                if (HKL_DETECTED || !reflection_loop(scan, loop)) {
                    k = after;
                    continue;
                }
                HKL_DETECTED = true;
                from_loop = true;
                EXTRACTED_HKL_FILE = stem + "_" + name_id + ".hkl";
                HKL_MODULE::N_REF = 0;
                HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
                HKL_MODULE::ALLOCATE_HKL_ARRAYS();
                HKL_MODULE::HKL_STRING.settle();
                const LoopResult loop_read = read_loop_body(scan.read_loop(n.loop), observed_status);
                if (loop_read.skipped > 0)
                    IO_MODULE::REMARK("  !! " + std::to_string(loop_read.skipped) + " line(s) of the reflection loop of " +
                                          ARCHIVE_CIF + " could not be read and were skipped !!");
                DIV_10 = loop_read.overflow || HKL_MODULE::N_REF == 0 ? 0 : divisions(loop_read);
                if (loop_read.overflow) {
                    IO_MODULE::REMARK("  !! " + ARCHIVE_CIF + " holds more than " + std::to_string(Max_ref) +
                                          " reflections (settings: [ARRAYS DIMENSIONS]): hkl data not extracted !!");
                    hkl_failed = true;
                } else if (HKL_MODULE::N_REF == 0) {
                    IO_MODULE::REMARK("  !! The reflection loop of " + ARCHIVE_CIF +
                                          " holds no reflection: hkl data not extracted !!");
                    hkl_failed = true;
                } else if (DIV_10 < 0) {
                    IO_MODULE::REMARK("  !! F2 or sigma values of " + ARCHIVE_CIF +
                                          " fit the SHELXL format (3I4, 2F8.2) for no divisor up to 10**" +
                                          std::to_string(MAX_DIV_10) + ": hkl data not extracted !!");
                    hkl_failed = true;
                } else {
                    if (const int status = write_hkl_file(EXTRACTED_HKL_FILE, DIV_10); status != 0) {
                        unable_to_create(EXTRACTED_HKL_FILE, status);
                        hkl_failed = not_written = true;
                    }
                }
                k = after;
                continue;
            }
            if (!n.text_field) {
                ++k;
                continue;
            }
            const Text_Tools::Cif_Scan_Field& field = scan.fields()[n.field];
            const std::size_t after = walk.file_line(field.close) + 1;
            if (is(n.name, "_iucr_refine_instructions_details") || is(n.name, "_shelx_res_file")) {
                EXTRACTED_RES_FILE = stem + "_" + name_id + ".res";
                walk.stand_before(walk.file_line(field.open), k);
                const EXTRACT::Copied res = EXTRACT::copy_item_text("RES_", EXTRACTED_RES_FILE, true);
                not_written = not_written || res == EXTRACT::Copied::not_written;
                RES_DETECTED = res == EXTRACT::Copied::whole || RES_DETECTED;
                k = walk.go_on(k, after);
                continue;
            }
            if (!HKL_DETECTED && is(n.name, "_shelx_hkl_file")) {
                HKL_DETECTED = true;
                EXTRACTED_HKL_FILE = stem + "_" + name_id + ".hkl";
                walk.stand_before(walk.file_line(field.open), k);
                const EXTRACT::Copied hkl = EXTRACT::copy_item_text("HKL_", EXTRACTED_HKL_FILE, true);
                not_written = not_written || hkl == EXTRACT::Copied::not_written;
                hkl_failed = hkl != EXTRACT::Copied::whole;
                k = walk.go_on(k, after);
                continue;
            }
            ++k;
        }
        if (!walk.scan().blocks().empty()) block_id(walk.scan().blocks().back());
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
        IO_MODULE::REMARK("       !! F2's and ESD's have been divided by " + digits +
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
