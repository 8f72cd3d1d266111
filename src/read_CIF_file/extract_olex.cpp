// The instruction file and a SHELX reflection file rebuilt from an Olex2 or Jana CIF.
#include <cstdint>
#include <string>
#include <string_view>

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

bool begins(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

// The values of a loop line, kept from one line to the next as the reading leaves them.
struct LoopValues {
    int h = 0, k = 0, l = 0;
    float calc = 0.0f, meas = 0.0f, sigma = 0.0f, weight = 0.0f;
    std::string status;
};

// The loop line read into v: h, k, l, F2 and sigma (five values), or h, k, l, F2calc, F2,
// sigma, weight and the status letter (eight values, of which the first six must read).
bool read_loop_line(std::string_view line, bool eight, LoopValues& v) {
    base::FreeReader r(line, base::FreeReader::InPlace{});
    r.read(v.h);
    r.read(v.k);
    r.read(v.l);
    if (eight) r.read(v.calc);
    r.read(v.meas);
    r.read(v.sigma);
    const bool read = r.status() == 0 && !r.ended_by_slash();
    if (eight) {
        r.read(v.weight);
        r.read(v.status, 1);
    }
    return read;
}

// What the reflection loop gave.
struct LoopResult {
    bool overflow = false;  // more rows than the arrays hold
    int skipped = 0;        // rows that did not read as a reflection
    float max_f2 = -9999.0f, min_f2 = 0.0f, max_sigma = 0.0f, min_sigma = 0.0f;
};

// Reads the loop body from the line after the loop's item line up to where the loop ends: the
// next item, loop or block (left for the caller's scan) or the end of the file, appending the
// accepted rows to the reflection list. Blank lines and comments are white space between rows.
LoopResult read_loop_body(bool eight) {
    using namespace HKL_MODULE;
    LoopResult res;
    LoopValues v;
    const std::size_t room = Max_ref > 0 ? static_cast<std::size_t>(Max_ref) : 0;
    std::string_view record;
    bool rows = false;
    while (EXTRACT::read_cif_line(record) == 0) {
        const std::string_view line = Text_Tools::Cif_Line_Before_Comment(EXTRACT::adjusted(record));
        if (line.empty()) continue;
        if (Text_Tools::Cif_Line_Ends_Loop(line)) {
            // Item names of the loop header, not rows, until the first row.
            if (!rows && line[0] == '_') continue;
            EXTRACT::unread_cif_line();
            break;
        }
        rows = true;
        if (!read_loop_line(line, eight, v)) {
            ++res.skipped;
            continue;
        }
        if (static_cast<std::size_t>(N_REF) >= room) {
            res.overflow = true;
            continue;
        }
        if (v.meas > res.max_f2) res.max_f2 = v.meas;
        if (v.meas < res.min_f2) res.min_f2 = v.meas;
        if (v.sigma > res.max_sigma) res.max_sigma = v.sigma;
        if (v.sigma < res.min_sigma) res.min_sigma = v.sigma;
        ++N_REF;
        H(N_REF) = v.h;
        K(N_REF) = v.k;
        L(N_REF) = v.l;
        F2(N_REF) = v.meas;
        SIG_F2(N_REF) = v.sigma;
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
            const std::string_view line = EXTRACT::adjusted(record);
            if (!line.empty() && line[0] == '#') continue;
            if (line.find("_refln_observed_status") != std::string_view::npos) {
                observed_status = true;
                break;
            }
        }
        EXTRACT::rewind_cif();

        while ((IER = EXTRACT::read_cif_line(record)) == 0) {
            const std::string_view line = EXTRACT::adjusted(record);
            if (!line.empty() && line[0] == '#') continue;
            if (begins(line, "data_")) {
                CIF_ID = base::trim(line.substr(5, CIF_ID_LEN));
                if (base::to_lower(CIF_ID) == "global") CIF_ID = "?";
            }
            if (line.empty()) continue;
            const std::string name_id = safe_name_component(CIF_ID);

            if (begins(line, "_refln_observed_status") || begins(line, "_refln_scale_group_code") ||
                begins(line, "_refln_F_squared_sigma")) {
                if (HKL_DETECTED) continue;
                HKL_DETECTED = true;
                from_loop = true;
                EXTRACTED_HKL_FILE = stem + "_" + name_id + ".hkl";
                HKL_MODULE::N_REF = 0;
                HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
                HKL_MODULE::ALLOCATE_HKL_ARRAYS();
                HKL_MODULE::HKL_STRING.settle();
                const LoopResult loop = read_loop_body(observed_status);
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
            if ((line.size() == 33 || line.size() == 15) &&
                (begins(line, "_iucr_refine_instructions_details") || begins(line, "_shelx_res_file"))) {
                EXTRACTED_RES_FILE = stem + "_" + name_id + ".res";
                const EXTRACT::Copied res = EXTRACT::copy_item_text("RES_", EXTRACTED_RES_FILE, true);
                not_written = not_written || res == EXTRACT::Copied::not_written;
                RES_DETECTED = res == EXTRACT::Copied::whole || RES_DETECTED;
                continue;
            }
            if (!HKL_DETECTED && line == "_shelx_hkl_file") {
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
    if (!HKL_DETECTED) {
        IO_MODULE::WRITE_INFO("    >> hkl data not extracted !");
        return !not_written;
    }
    if (hkl_failed) return !not_written;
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
