// Read_Free_Profile: the library's default layout (comment and keyword lines, one header
// of start, step and end, then the intensities in free format), with its MDI and "BANK"
// header variants.
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "base/FreeRead.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Pattern_Tools.h"
#include "zanf/Pattern_Tools/Reading.h"
#include "zanf/Text_Tools.h"

namespace Pattern_Tools {

namespace {

// From position from (0-based) to the end; empty past the end.
std::string_view rest_from(std::string_view line, std::size_t from) {
    // Reads a profile given as a header of start, step and end followed by free-format
    // intensities. Read_Free_Profile goes through the leading lines one by one: comment lines set
    // record fields through apply_keywords, other lines may supply the title, and the first
    // recognised header ends the loop. The three header forms all fill Npoints, Xmin, Step and
    // Xmax, which are checked together before the arrays are made. The intensities are then read
    // from where the header left the unit, and X is computed from start and step.
    return from < line.size() ? line.substr(from) : std::string_view{};
}

// A line without the word leaves TSample as it was, while an unreadable number after it gives 0.
void read_tsamp(std::string_view line, Pattern_Record& p) {
    const std::size_t k = line.find("TSAMP");
    if (k == std::string_view::npos) return;
    float t = 0.0f;
    if (base::read_free(rest_from(line, k + 5), t) != 0) t = 0.0f;
    p.TSample = t;
}

// The keywords of a comment line, in their order.
void apply_keywords(std::string_view line, Pattern_Record& p, bool& title_set) {
    // The tests are independent and case-sensitive, so one line can set several fields. Each
    // offset is the keyword's length, plus one separator except after "Scattering variable:",
    // which brings its own colon. "Title:" comes last and wins over "TITLE" on the same line.
    std::size_t k;
    if ((k = line.find("Legend_X")) != std::string_view::npos)
        p.Legend_X = base::trim(base::cut(base::adjustl(rest_from(line, k + 9)), Legend_Length));
    if ((k = line.find("Legend_Y")) != std::string_view::npos)
        p.Legend_Y = base::trim(base::cut(base::adjustl(rest_from(line, k + 9)), Legend_Length));
    if ((k = line.find("Scattering variable:")) != std::string_view::npos)
        p.Scattering_Variable = base::trim(base::cut(base::adjustl(rest_from(line, k + 20)), Kind_Length));
    read_tsamp(line, p);
    if ((k = line.find("TITLE")) != std::string_view::npos) {
        p.Title = base::trim(base::cut(rest_from(line, k + 6), Title_Length));
        title_set = true;
    }
    if ((k = line.find("Title:")) != std::string_view::npos) {
        p.Title = base::trim(base::cut(rest_from(line, k + 7), Title_Length));
        title_set = true;
    }
}

// The first three numbers of the words joined by single blanks; the count of GETNUM.
int header_numbers(const std::array<std::string_view, 3>& words, std::array<float, 3>& out) {
    std::string joined;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i) joined += ' ';
        // Each word is cut to 20 characters before joining.
        joined += base::trim(base::cut(words[i], 20));
    }
    std::array<float, 10> values{};
    std::array<int, 10> ints{};
    int count = 0;
    Text_Tools::GETNUM(joined, values, ints, count);
    for (int i = 0; i < 3; ++i) out[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(i)];
    return count;
}

constexpr std::string_view kStepFour = " Error in Intensity file, Problems reading 2Theta_ini, Step, 2Theta_end !";

}  // namespace

void Read_Free_Profile(int unit, Pattern_Record& p, std::optional<std::string_view> Extension) {
    Clear_Pattern_Error();
    p.TSample = p.TSetting = p.Scale_Factor = p.Monitor = 0.0f;
    p.Xmin = p.Xmax = p.Step = 0.0f;
    // The default must be set before the loop, since a comment line may replace it.
    p.Scattering_Variable = "2theta";
    const bool mdi = Extension && base::trim(*Extension) == ".MDI";
    bool title_set = false;
    int free_lines = 0;
    std::string_view raw;
    std::array<std::string, 10> dire;
    for (;;) {
        if (base::read_line_view(unit, raw) != 0) {
            detail::set_pattern_error(" End of file *.dat");
            return;
        }
        if (raw.size() > Title_Length) raw = raw.substr(0, Title_Length);
        const std::size_t first = raw.find_first_not_of(' ');
        // Leading blanks are dropped first, so the comment marks, "BANK" and its column numbers
        // all count from the first non-blank character.
        const std::string_view line = first == std::string_view::npos ? std::string_view{} : raw.substr(first);
        if (!line.empty() && (line[0] == '!' || line[0] == '#')) {
            apply_keywords(line, p, title_set);
            continue;
        }
        if (line.compare(0, 4, "BANK") == 0) {
            // Columns 5-41: the bank number (not kept) and the count; 47-90: start and step.
            int bank = 0, n = 0;
            float start = 0.0f, step = 0.0f;
            // Padding to 90 columns keeps both substr calls within the text on a short line; the
            // second ends exactly at 46 + 44 = 90.
            const std::string cols = base::pad(line, 90);
            const bool ok = base::read_free(std::string_view(cols).substr(4, 37), bank, n) == 0 &&
                            base::read_free(std::string_view(cols).substr(46, 44), start, step) == 0;
            if (!ok) {
                detail::set_pattern_error(kStepFour);
                return;
            }
            p.Npoints = n;
            p.Xmin = start;
            p.Step = step;
            // n points span n - 1 steps: start 5, step 0.02 and 1001 points give an end of 25.
            p.Xmax = start + static_cast<float>(n - 1) * step;
            break;
        }
        int words = 0;
        if (mdi) {
            // In this variant the first line that is neither a comment nor a BANK header is the
            // title, unless a keyword gave one, and the next such line is the header.
            if (!title_set) {
                p.Title = base::trim(line);
                title_set = true;
                continue;
            }
            for (auto& w : dire) w.clear();
            Text_Tools::Split_Words(line, dire, words);
            std::array<float, 3> v{};
            // Start and step are the first two words and the end is the sixth.
            header_numbers({dire[0], dire[1], dire[5]}, v);
            p.Xmin = v[0];
            p.Step = v[1];
            p.Xmax = v[2];
            // There is no test of the step here. A zero step gives a quotient that is not finite,
            // count_of turns that into 0, and the check after the loop rejects it.
            p.Npoints = detail::count_of((p.Xmax - p.Xmin) / p.Step + 1.0f);
            break;
        }
        read_tsamp(line, p);
        for (auto& w : dire) w.clear();
        Text_Tools::Split_Words(line, dire, words);
        if (words >= 3) {
            std::array<float, 3> v{};
            // A line is a header only if exactly three numbers are found; otherwise it falls
            // through and is treated as text.
            if (header_numbers({dire[0], dire[1], dire[2]}, v) == 3) {
                p.Xmin = v[0];
                p.Step = v[1];
                p.Xmax = v[2];
                if (p.Step <= 1.0e-6f) {
                    detail::set_pattern_error(" Error in Intensity file, Step value was zero!");
                    return;
                }
                // Both ends count, hence the + 1: from 10 to 110 in steps of 0.05 gives 2001.
                // Rounding to the nearest integer absorbs the float error of the division.
                p.Npoints = detail::count_of((p.Xmax - p.Xmin) / p.Step + 1.0f);
                // The title may follow the numbers: from the second character after the
                // third word.
                std::size_t pos = 0;
                // Each turn skips blanks and then one word. In "10.0 0.05 110.0 Sample" pos ends
                // at 15, the blank after the third word, so the title starts at 16. If nothing
                // follows that word, pos is npos and no title is taken.
                for (int w = 0; w < 3; ++w) {
                    pos = line.find_first_not_of(' ', pos);
                    pos = line.find(' ', pos);
                    if (pos == std::string_view::npos) break;
                }
                if (pos != std::string_view::npos && !title_set) {
                    const std::string t = base::trim(rest_from(line, pos + 1));
                    if (!t.empty()) {
                        p.Title = base::cut(t, Title_Length);
                        title_set = true;
                    }
                }
                break;
            }
        }
        if (!title_set) {
            p.Title = base::trim(line);
            title_set = true;
        }
        // The line used as title counts too, and so does a blank one; lines starting with "!" or
        // "#" do not. The eighth such line is an error.
        if (++free_lines > 7) {
            detail::set_pattern_error(" Error on Intensity file, Number of Comment lines was exceeded ( > 7) !");
            return;
        }
    }
    // Applies to all three header forms, and also catches the 0 that count_of returns for an
    // impossible count.
    if (p.Npoints < 11 || p.Xmin > p.Xmax || p.Step > p.Xmax) {
        detail::set_pattern_error(kStepFour);
        return;
    }
    Make_Pattern(p);
    if (Pattern_Error) return;
    const std::size_t n = static_cast<std::size_t>(p.Npoints);
    if (detail::read_free_values(unit, p.Y.data(), p.Npoints) != 0) {
        detail::set_pattern_error(" Error in Intensity file, Number of intensities values is wrong!!");
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Sigma holds variances, and for plain counts the variance is taken equal to the count.
        p.Sigma[i] = p.Y[i];
        // Computed from the index rather than by repeated addition, so rounding errors do not
        // build up along the pattern.
        p.X[i] = p.Xmin + static_cast<float>(i) * p.Step;
    }
    detail::set_y_range(p);
    // A scattering angle cannot exceed 180 degrees, so a longer range is taken as time of flight.
    // A different variable named in a comment line is left alone.
    if (p.Scattering_Variable == "2theta" && p.Xmax > 180.0f) p.Scattering_Variable = "TOF";
}

}  // namespace Pattern_Tools
