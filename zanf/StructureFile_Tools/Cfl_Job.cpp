// StructureFile_Tools: the job description block of a CFL file.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "base/Round.h"
#include "base/Text.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Cfl.h"
#include "zanf/Text_Tools.h"

namespace StructureFile_Tools {

namespace {

// Turns the job lines of a CFL text into a Job_Record. Read_Cfl_Job first walks the range, reading
// the single-value keywords and noting where the PHASE_, CMDL and PATT_ lines stand; it then sizes
// the record's lists from those counts and fills them. fill_pattern puts defaults in place of
// absent values and derives the matching ranges in d, Q and sin(theta)/lambda, so the lists must
// have their size before it is called. A pattern line that cannot be read ends the work early,
// with the phase names and command lines still empty.
constexpr float kPi = 3.14159265358979f;

float sin_deg(float x) { return static_cast<float>(std::sin(static_cast<double>(x) * 3.14159265358979323846 / 180.0)); }

// Up to n numbers from the start of a free-format text (blanks or commas between them); false
// when one of them is not a number. A text with fewer than n numbers gives fewer.
bool read_leading_reals(std::string_view text, std::size_t n, std::vector<float>& out) {
    out.clear();
    std::string t(text);
    std::replace(t.begin(), t.end(), ',', ' ');
    std::size_t pos = 0;
    while (out.size() < n) {
        const std::size_t a = t.find_first_not_of(' ', pos);
        // Running out of text is a success with fewer numbers; read_reals adds the test for the
        // full count.
        if (a == std::string::npos) return true;
        std::size_t b = t.find(' ', a);
        if (b == std::string::npos) b = t.size();
        const std::string word = t.substr(a, b - a);
        char* end = nullptr;
        const float v = std::strtof(word.c_str(), &end);
        // The word must be a finite number to its last character, so "1.5x" and "inf" are refused.
        // Numbers read before it remain in out.
        if (end != word.c_str() + word.size() || !std::isfinite(v)) return false;
        out.push_back(v);
        pos = b;
    }
    return true;
}

// The first n numbers of a free-format text; false when fewer stand there or one is not a number.
bool read_reals(std::string_view text, std::size_t n, std::vector<float>& out) {
    return read_leading_reals(text, n, out) && out.size() == n;
}

// The text from character from (1-based) to character to of s, trailing blanks removed.
std::string columns(std::string_view s, int from, int to) { return base::trim(base::substr(s, from, to)); }

// d of a time of flight: t = Dtt1 d + Dtt2 d^2.
float tof_to_d(float tof, float dtt1, float dtt2) {
    // The general formula divides by dtt2, so a value near zero is handled as the plain straight
    // line.
    if (std::fabs(dtt2) < 1e-6f) return tof / dtt1;
    const double a = dtt1, b = dtt2;
    // This is the root that tends to tof / dtt1 as dtt2 shrinks. With dtt1 1000, dtt2 10 and tof
    // 2040 the square root is 1.04 and d is 2.
    return static_cast<float>(a / (2.0 * b) * (std::sqrt(1.0 + 4.0 * b * tof / (a * a)) - 1.0));
}

// The meaning of r1 to r5 depends on the pattern type: wavelengths, ratio and angles for the
// 2theta kinds, coefficients and time limits for time of flight. Any other type leaves the
// pattern's lists at zero.
void fill_pattern(Job_Record& job, std::size_t p, float r1, float r2, float r3, float r4, float r5) {
    const std::string kind = base::to_upper(base::cut(job.Pat_Type[p], 9));
    if (kind == "XRAY_2THE" || kind == "NEUT_2THE" || kind == "XRAY_SXTA" || kind == "NEUT_SXTA") {
        if (r1 <= 1e-6f) r1 = 1.5405f;
        // The comma puts both assignments under the if: without a second wavelength it equals the
        // first and the ratio is 0.
        if (r2 <= 1e-6f) r2 = r1, r3 = 0.0f;
        if (r5 <= r4) r5 = 120.0f;
        job.Lambda[p] = {r1, r2};
        job.Ratio[p] = r3;
        job.Range_2Theta[p] = {r4, r5};
        // The lower limit uses the first wavelength and the upper limit the second. With
        // wavelength 1.5 and 2theta 60, sin(30)/1.5 is 0.333, which gives d 1.5 and Q 4.19.
        const float s1 = sin_deg(r4 / 2.0f) / r1, s2 = sin_deg(r5 / 2.0f) / r2;
        job.Range_Stl[p] = {s1, s2};
        job.Range_Q[p] = {4.0f * kPi * s1, 4.0f * kPi * s2};
        // The limits change places, since the larger angle belongs to the smaller d.
        job.Range_D[p] = {0.5f / s2, 0.5f / s1};
    } else if (kind == "NEUT_TOF") {
        if (r1 <= 1e-6f) r1 = 1000.0f;
        // An upper limit not above the lower becomes twice its size: 2000 with 0 gives 2000 to
        // 4000.
        if (r4 <= r3) r4 = 2.0f * std::fabs(r3);
        job.Dtt1[p] = r1;
        job.Dtt2[p] = r2;
        job.Range_Tof[p] = {r3, r4};
        const float d1 = tof_to_d(r3, r1, r2), d2 = tof_to_d(r4, r1, r2);
        job.Range_D[p] = {d1, d2};
        job.Range_Stl[p] = {0.5f / d2, 0.5f / d1};
        job.Range_Q[p] = {4.0f * kPi * job.Range_Stl[p][0], 4.0f * kPi * job.Range_Stl[p][1]};
    } else if (kind == "XRAY_ENER") {
        if (r1 <= 1e-6f) r1 = 12.4f;
        job.Dtt1[p] = r1;
        job.Dtt2[p] = 0.0f;
        // Stored as written. The replacements below serve only the divisions that follow, where an
        // energy of zero would have no d.
        job.Range_Energy[p] = {r3, r4};
        if (r3 <= 1e-5f) r3 = 0.01f;
        if (r4 <= 1e-5f) r4 = 2.0f;
        job.Range_D[p] = {r1 / r4, r1 / r3};
        job.Range_Stl[p] = {0.5f / (r1 / r3), 0.5f / (r1 / r4)};
        job.Range_Q[p] = {4.0f * kPi * job.Range_Stl[p][0], 4.0f * kPi * job.Range_Stl[p][1]};
    }
}

}  // namespace

void Read_Cfl_Job(Lines lines, int first, int last, Job_Record& job) {
    job = Job_Record{};
    job.Title = std::string(Default_Job_Title);
    job.Num_Patterns = 1;
    Text_Tools::Init_FindFMT(first);
    std::vector<int> phase_lines, cmd_lines, patt_lines;
    std::vector<float> v;
    const int end = std::min(last, static_cast<int>(lines.size()));
    for (int k = std::max(first, 1); k <= end; ++k) {
        // Keywords match in any case because the copy is upper-cased, so a title read from it is
        // upper-case too. Phase names and command lines are taken from the original lines further
        // down and keep their case.
        const std::string copy = detail::upper_head(lines, k, 120);
        if (base::starts_with(copy, "TITLE")) job.Title = columns(copy, 7, 120);
        if (base::starts_with(copy, "NPATT")) job.Num_Patterns = read_reals(columns(copy, 7, 120), 1, v) ? base::trunc_int(v[0]) : 1;
        if (base::starts_with(copy, "PHASE_")) phase_lines.push_back(k);
        if (base::starts_with(copy, "CMDL")) cmd_lines.push_back(k);
        if (base::starts_with(copy, "PATT_")) patt_lines.push_back(k);
        if (base::starts_with(copy, "UVWXY")) {
            // All five values are needed; with fewer, or a word that is no number, the whole set
            // of defaults is used.
            if (read_reals(columns(copy, 7, 120), 5, v))
                std::copy(v.begin(), v.end(), job.Profile_Uvwxy.begin());
            else
                job.Profile_Uvwxy = {0.02f, -0.02f, 0.12f, 0.0015f, 0.0465f};
        }
        if (base::starts_with(copy, "STEP")) job.Step = read_reals(columns(copy, 5, 120), 1, v) ? v[0] : 0.05f;
        if (base::starts_with(copy, "BACKGD ")) job.Background = read_reals(columns(copy, 7, 120), 1, v) ? v[0] : 20.0f;
    }
    job.Num_Phases = std::max<int>(1, static_cast<int>(phase_lines.size()));
    job.Num_Cmd = static_cast<int>(cmd_lines.size());
    // The number of PATT_ lines decides here, replacing a value read from NPATT, so the lists
    // match the lines that fill them. The minimum of 1 gives the default pattern its entry 0.
    job.Num_Patterns = std::max<int>(1, static_cast<int>(patt_lines.size()));

    const auto np = static_cast<std::size_t>(job.Num_Patterns);
    job.Pat_Type.assign(np, "");
    for (auto* a : {&job.Range_Stl, &job.Range_Q, &job.Range_D, &job.Range_2Theta, &job.Range_Energy, &job.Range_Tof,
                    &job.Lambda})
        a->assign(np, {0.0f, 0.0f});
    for (auto* a : {&job.Ratio, &job.Dtt1, &job.Dtt2}) a->assign(np, 0.0f);
    job.Phase_Name.assign(static_cast<std::size_t>(job.Num_Phases), "");
    job.Cmd_Line.assign(cmd_lines.size(), "");

    if (patt_lines.empty()) {
        job.Pat_Type[0] = "XRAY_2THE";
        fill_pattern(job, 0, 1.5405f, 1.5405f, 0.0f, 0.0f, 120.0f);
    }
    for (std::size_t p = 0; p < patt_lines.size(); ++p) {
        std::string text = base::substr_from(detail::upper_head(lines, patt_lines[p], 120), 8);
        std::string format;
        // Serves as a check only: the numbers themselves are read further down, and the format it
        // returns is not used.
        Text_Tools::FindFMT(0, text, "9FFFFF", format);
        if (Text_Tools::FindFMT_Error != 0) return;
        text = base::adjustl(text);
        std::string word;
        Text_Tools::Cut_First_Word(text, nullptr, &word);
        job.Pat_Type[p] = base::cut(base::trim(word), 9);
        // Trailing numbers left out of the line read as 0, as a format-driven read gives them.
        if (!read_leading_reals(text, 5, v)) return;
        // Brings v to five entries before they are indexed; resize leaves the numbers already read
        // as they are.
        v.resize(5, 0.0f);
        fill_pattern(job, p, v[0], v[1], v[2], v[3], v[4]);
    }

    // A text without PHASE_ lines still has one phase, which takes the job title as its name.
    if (phase_lines.empty()) job.Phase_Name[0] = job.Title;
    // After PHASE_n the name keeps one leading blank.
    for (std::size_t k = 0; k < phase_lines.size(); ++k) {
        const std::string line = base::adjustl(lines[static_cast<std::size_t>(phase_lines[k] - 1)]);
        job.Phase_Name[k] = columns(line, 8, 120);
    }
    for (std::size_t k = 0; k < cmd_lines.size(); ++k)
        job.Cmd_Line[k] = columns(base::adjustl(lines[static_cast<std::size_t>(cmd_lines[k] - 1)]), 8, 120);
}

}  // namespace StructureFile_Tools
