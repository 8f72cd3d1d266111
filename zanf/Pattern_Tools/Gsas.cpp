// Read_GSAS_Profile: one bank of a GSAS powder-data file (80-column lines).
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Pattern_Tools.h"
#include "zanf/Pattern_Tools/Reading.h"

namespace Pattern_Tools {

namespace {

// Both the title and the BANK line are cut here, so text from column 81 on reaches neither the
// record nor the word list.
constexpr std::size_t kColumns = 80;

// The layouts of the data lines: each fills the 80 columns of a full line.
constexpr std::string_view kStdCounts = "(10(I2,F6.0))";
constexpr std::string_view kStdTof = "(10F8.0)";
constexpr std::string_view kEsd = "(10F8.0)";      // five (intensity, sigma) pairs
constexpr std::string_view kAlt = "(4(F8.0,F7.0,F5.0))";

// The match is case-sensitive and wants the word in column 1; an indented BANK line passes as an
// ordinary line.
bool is_bank_line(std::string_view line) { return line.size() >= 4 && line.substr(0, 4) == "BANK"; }

// Words of columns 5 to 80, separated by blanks only.
std::vector<std::string_view> bank_words(std::string_view line) {
    std::vector<std::string_view> words;
    line = line.substr(0, std::min(line.size(), kColumns));
    // Scanning starts past the four letters of BANK, so "BANK 1 2000" and "BANK1 2000" both give
    // "1" and "2000". A line with nothing after the letters gives an empty list.
    std::size_t i = 4;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

template <class T>
bool read_word(std::string_view word, T& v) {
    // The value goes through a temporary, so a word that cannot be read leaves v as the caller
    // preset it. True means success here, the reverse of the zero status of read_free.
    T t{};
    if (base::read_free(word, t) != 0) return false;
    v = t;
    return true;
}

std::string bank_not_found(int bank) {
    char num[16];
    // The number has a two-column field: 7 prints as " 7", and 100 no longer fits and prints as
    // "**".
    if (bank >= -9 && bank <= 99) std::snprintf(num, sizeof num, "%2d", bank);
    else std::snprintf(num, sizeof num, "**");
    return std::string(" Error in Intensity file, BANK number: ") + num + " not found!";
}

// An early end of the data lines is no error: the unit goes back one line, so the line that
// stopped the pass (the next BANK line) stays ahead.
void data_ended_early(int unit, int status) {
    if (status != 0) base::backspace_unit(unit);
}

}  // namespace

// The pass over the unit runs forward only: find a first BANK line, move on to the bank asked for,
// take its parameters, size the arrays, then read the data in the layout named by the last word of
// the BANK line. Failures are reported through the pattern error state, so callers must test
// Pattern_Error after the call. Sigma receives variances, not standard deviations.
void Read_GSAS_Profile(int unit, Pattern_Record& p, std::optional<std::string_view> Tof_Text) {
    Clear_Pattern_Error();
    p.TSample = p.TSetting = p.Scale_Factor = p.Monitor = 0.0f;

    const bool tof = Tof_Text.has_value();
    // Without Tof_Text the STD and ESD coefficients are in hundredths of the abscissa unit: 1000
    // becomes 10.0. With it they are taken as they stand.
    const float d = tof ? 1.0f : 100.0f;
    int bank = 1;
    if (tof) {
        const std::string t = base::trim(*Tof_Text);
        // The bank number is whatever follows the first three characters, so "TOF3" asks for bank
        // 3. A shorter text, or one that does not read as a number, means bank 1.
        if (t.size() > 3 && !read_word(std::string_view(t).substr(3), bank)) bank = 1;
    }

    constexpr const char* kNoBank = " => Error in the input GSAS-file: BANK not found!";
    constexpr const char* kInstr = " Error in Intensity file, check your instr parameter!";
    std::string_view line;
    bool found = false;
    for (int n = 1; n <= 7; ++n) {
        if (base::read_line_view(unit, line) != 0) break;
        if (n == 1) p.Title = base::trim(base::cut(line, kColumns));
        if (is_bank_line(line)) {
            found = true;
            break;
        }
    }
    if (!found) {
        detail::set_pattern_error(kNoBank);
        return;
    }

    std::string bank_line;
    for (;;) {
        const auto words = bank_words(line);
        if (!words.empty()) {
            int number = 0;
            if (!read_word(words[0], number)) {
                detail::set_pattern_error(kInstr);
                return;
            }
            if (number == bank) {
                // The words are views into the text they were cut from, so the chosen line gets
                // its own copy before the data lines are read.
                bank_line.assign(line.substr(0, std::min(line.size(), kColumns)));
                break;
            }
        }
        // Another bank's data lines are passed over up to the next BANK line. Nothing rewinds, and
        // reaching the end here means that the number is absent.
        do {
            if (base::read_line_view(unit, line) != 0) {
                detail::set_pattern_error(bank_not_found(bank));
                return;
            }
        } while (!is_bank_line(line));
    }

    // Every value of the BANK line comes from this call: nothing survives from an earlier one.
    const auto words = bank_words(bank_line);
    int npts = 0, nrec = 0;
    float c[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::string bintyp, datyp = "STD";
    bool ok = true;
    // Word order after the bank number is points, records, bin type, four coefficients, data type.
    // Absent trailing coefficients stay 0 and an absent data type stays STD, but a word that is
    // present and unreadable refuses the line.
    if (words.size() > 1) ok = read_word(words[1], npts);
    if (ok && words.size() > 2) ok = read_word(words[2], nrec);
    if (ok && words.size() > 3) bintyp = base::trim(base::cut(words[3], 8));
    for (std::size_t k = 0; ok && k < 4; ++k)
        if (words.size() > 4 + k) ok = read_word(words[4 + k], c[k]);
    if (ok && words.size() > 8) datyp = base::trim(base::cut(words[8], 8));
    // The bin type and both coefficients that place the abscissae must be given.
    if (ok) ok = words.size() > 5;
    p.Npoints = npts;
    // The count is tested before Make_Pattern and before the cast to an unsigned size, where a
    // negative value would become huge.
    if (!ok || npts < 1) {
        detail::set_pattern_error(kInstr);
        return;
    }
    Make_Pattern(p);
    if (Pattern_Error) return;
    const std::size_t n = static_cast<std::size_t>(npts);

    if (datyp == "STD") {
        p.Fixed_Step = true;
        if (bintyp != "CONST") {
            detail::set_pattern_error(" => Only BINTYP=CONST is allowed for STD data");
            return;
        }
        // With coefficients 1000 and 5, 2000 points and d = 100, Xmin is 10, Step is 0.05 and Xmax
        // is 10 + 1999 × 0.05 = 109.95.
        p.Xmin = c[0] / d;
        p.Step = c[1] / d;
        p.Xmax = p.Xmin + static_cast<float>(npts - 1) * p.Step;
        std::vector<int> counts(n, 1);
        const int st = tof ? detail::read_fixed_reals(unit, kStdTof, p.Y.data(), npts)
                           : detail::read_fixed_pairs(unit, kStdCounts, counts.data(), p.Y.data(), npts);
        data_ended_early(unit, st);
        for (std::size_t i = 0; i < n; ++i) {
            p.X[i] = p.Xmin + static_cast<float>(i) * p.Step;
            // A count of zero is taken as 1 to keep the division finite. An intensity of 400 with
            // count 4 gets the variance 100.
            const int nc = counts[i] == 0 ? 1 : counts[i];
            p.Sigma[i] = std::fabs(p.Y[i]) / static_cast<float>(nc);
        }
    } else if (datyp == "ESD") {
        if (bintyp != "CONST") {
            detail::set_pattern_error(" => Only BINTYP=CONST is allowed for ESD data");
            return;
        }
        p.Step = c[1] / d;
        p.Xmin = c[0] / d;
        p.Fixed_Step = true;
        p.Xmax = p.Xmin + static_cast<float>(npts - 1) * p.Step;
        std::vector<float> pairs(2 * n, 0.0f);
        data_ended_early(unit, detail::read_fixed_reals(unit, kEsd, pairs.data(), 2 * npts));
        for (std::size_t i = 0; i < n; ++i) {
            p.Y[i] = pairs[2 * i];
            p.Sigma[i] = pairs[2 * i + 1] * pairs[2 * i + 1];
            p.X[i] = p.Xmin + static_cast<float>(i) * p.Step;
        }
    } else if (datyp == "ALT") {
        if (bintyp == "RALF" || bintyp == "CONST") {
            std::vector<float> triples(3 * n, 0.0f);
            data_ended_early(unit, detail::read_fixed_reals(unit, kAlt, triples.data(), 3 * npts));
            for (std::size_t i = 0; i < n; ++i) {
                p.X[i] = triples[3 * i] / 32.0f;
                p.Y[i] = triples[3 * i + 1];
                p.Sigma[i] = triples[3 * i + 2];
            }
            if (bintyp == "RALF") {
                p.Fixed_Step = false;
                for (std::size_t i = 0; i + 1 < n; ++i) {
                    const float delta = p.X[i + 1] - p.X[i];
                    // A RALF intensity becomes a density per 1000 abscissa units, using the
                    // distance to the next point. With a distance of 10, an intensity of 50
                    // becomes 5000, and a sigma of 2 becomes 200, hence a variance of 40000.
                    p.Y[i] = p.Y[i] * 1000.0f / delta;
                    const float s = p.Sigma[i] * 1000.0f / delta;
                    p.Sigma[i] = s * s;
                }
                // The last abscissa serves only as the upper edge of the interval before it, so
                // one point fewer is kept than was read.
                p.Npoints = npts - 1;
                p.Xmin = c[0] / 32.0f;
                p.Step = c[1] / 32.0f;
                // A one-point bank keeps no point: its range closes on its start.
                p.Xmax = npts > 1 ? p.X[n - 2] : p.Xmin;
            } else {
                p.Fixed_Step = true;
                for (std::size_t i = 0; i < n; ++i) p.Sigma[i] = p.Sigma[i] * p.Sigma[i];
                p.Xmin = c[0];
                p.Step = c[1];
                p.Xmax = p.X[n - 1];
            }
        } else {
            detail::set_pattern_error(" =>  Only BINTYP=RALF or CONST is allowed for ALT data");
        }
    }
    detail::set_y_range(p);
}

}  // namespace Pattern_Tools
