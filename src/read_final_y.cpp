// The final.y reader: header items, reflections and the attribute value cutters.
#include "src/read_final_y.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"

namespace {

constexpr std::size_t LINE_LEN = 256;

// The next line of the unit as the reader takes it, its first 256 characters; the status of
// the read, also in IER. The line stays valid until the next operation on the unit.
int next_line(int unit, std::string_view& line) {
    const int s = base::read_line_view(unit, line);
    GLOBAL_VARIABLES::IER = s;
    if (s == 0 && line.size() > LINE_LEN) line = line.substr(0, LINE_LEN);
    return s;
}

bool begins(std::string_view line, std::string_view tag) { return line.substr(0, tag.size()) == tag; }

// The rest of the line after the tag, left-adjusted: the working line of the attributes.
std::string_view after_tag(std::string_view line, std::string_view tag) { return base::left_trim_view(line.substr(tag.size())); }

[[noreturn]] void stop_with(std::string_view message) {
    IO_MODULE::WRITE_INFO_FRAMED(message);
    base::stop_on_failure();
}

void reading_problem() { IO_MODULE::REFUSE_FRAMED(" ... Problem reading final.y file !!"); }

// The value text read as one free-format number; the status. A plain number (what the
// writers of these files give) is converted directly, with the value the free-format reader
// gives it (both round once, correctly); any other text goes to that reader, which decides.
template <class T>
int convert(std::string_view text, T& value) {
    if (!text.empty()) {
        const char c = text.front();
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
            T v{};
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (ec == std::errc() && end == text.data() + text.size()) {
                value = v;
                return 0;
            }
        }
    }
    return base::read_free(text, value);
}

// The attribute value cutter on a working line that is a view: see the header.
template <class T>
void cut_value(std::string_view name, T& value, std::string_view& line) {
    name = base::trim_view(name);
    if (!begins(line, name)) return;
    const std::string_view after = line.substr(name.size());
    const std::size_t quote = after.find('"');
    if (quote == std::string_view::npos) {
        line = base::left_trim_view(after);
        GLOBAL_VARIABLES::IER = base::read_free(std::string_view{}, value);
        return;
    }
    GLOBAL_VARIABLES::IER = convert(after.substr(0, quote), value);
    line = base::left_trim_view(after.substr(quote + 1));
}

template <class T>
void cut_value_in(std::string_view name, T& value, std::string& line) {
    std::string_view view = line;
    if (view.size() > LINE_LEN) view = view.substr(0, LINE_LEN);
    cut_value(name, value, view);
    line = base::pad(std::string(view), LINE_LEN);
}

// H, K and L of an index line (the working line after them is returned).
std::string_view read_indices(std::string_view line, int& h, int& k, int& l) {
    std::string_view work = after_tag(line, "<INDEX");
    cut_value("H=\"", h, work);
    cut_value("K=\"", k, work);
    cut_value("L=\"", l, work);
    return work;
}

// I and SIGMA when the working line is an intensity line; true then.
bool read_intensity(std::string_view work, float& intensity, float& sigma) {
    if (!begins(work, "<INTENSITY")) return false;
    work = after_tag(work, "<INTENSITY");
    cut_value("I=\"", intensity, work);
    cut_value("SIGMA=\"", sigma, work);
    return true;
}

}  // namespace

void GET_REAL_VALUE_FROM_FINAL_Y(std::string_view name, float& value, std::string& line) { cut_value_in(name, value, line); }

void GET_INTEGER_VALUE_FROM_FINAL_Y(std::string_view name, int& value, std::string& line) {
    cut_value_in(name, value, line);
}

void GET_WAVELENGTH_FROM_FINAL_Y_FILE(int unit, float& wavelength) {
    // In the order of the anode table, which is the order of the tests.
    static constexpr std::string_view targets[WAVELENGTH_MODULE::NB_X_TARGET] = {
        "TARGET=\"AG\"", "TARGET=\"MO\"", "TARGET=\"CU\"", "TARGET=\"NI\"",
        "TARGET=\"CO\"", "TARGET=\"FE\"", "TARGET=\"CR\""};
    for (;;) {
        std::string_view line;
        const int s = next_line(unit, line);
        if (s < 0) stop_with(" ... No wavelength  in the final.y file !!");
        if (s > 0) stop_with(" ... Problem reading wavelength value in final.y file !!");
        line = base::left_trim_view(line);
        if (!begins(line, "<SOURCE TYPE=")) continue;
        for (int i = 0; i < WAVELENGTH_MODULE::NB_X_TARGET; ++i) {
            if (line.find(targets[i]) != std::string_view::npos) {
                wavelength = WAVELENGTH_MODULE::X_TARGET(i + 1).ka1;
                return;
            }
        }
        stop_with(" ... No available wavelength  in the final.y file !!");
    }
}

void GET_CELL_PARAMETERS_FROM_FINAL_Y_FILE(int unit, std::array<float, 6>& cell) {
    static constexpr std::string_view tag = "<DIMENSIONS TYPE=\"standard\"";
    static constexpr std::string_view names[6] = {"A=\"", "B=\"", "C=\"", "ALPHA=\"", "BETA=\"", "GAMMA=\""};
    for (;;) {
        std::string_view line;
        const int s = next_line(unit, line);
        if (s < 0) stop_with("  ... No cell parameters in the final.y file !!");
        if (s > 0) stop_with("  ... Problem reading final.y file !!");
        if (!begins(line, tag)) continue;
        std::string_view work = after_tag(line, tag);
        for (std::size_t i = 0; i < 6; ++i) cut_value(names[i], cell[i], work);
        return;
    }
}

void GET_MODULATION_VECT(int unit, bool& modulated, int& count) {
    static constexpr std::string_view tag = "<QVEC TYPE=\"MODULATED\"";
    constexpr int MAX_VECTORS = 3;
    float vectors[MAX_VECTORS][3] = {};
    count = 0;
    modulated = false;
    bool extra_told = false;
    for (;;) {
        std::string_view line;
        const int s = next_line(unit, line);
        if (s > 0) stop_with(" ... Problem reading final.y file !!");
        if (s < 0) {
            // A header without its end: no vector is taken, and no reflection follows.
            count = 0;
            modulated = false;
            break;
        }
        if (begins(line, tag)) {
            if (count == MAX_VECTORS) {
                if (!extra_told)
                    IO_MODULE::REMARK_FRAMED(
                        " ... More than 3 modulation vectors in the final.y file: the first 3 are kept !!");
                extra_told = true;
                continue;
            }
            std::string_view work = after_tag(line, tag);
            float* q = vectors[count];
            ++count;
            cut_value("DH=\"", q[0], work);
            cut_value("DK=\"", q[1], work);
            cut_value("DL=\"", q[2], work);
            modulated = true;
        } else if (begins(line, "</CELL>")) {
            break;
        }
    }
    IO_MODULE::WRITE_INFO("");
    std::string& m = GLOBAL_VARIABLES::MESSAGE_TEXT;
    for (int n = 0; n < count; ++n) {
        m = " . Modulation vector #";
        base::append_I(m, n + 1, 1);
        m += "   : ";
        for (const float c : vectors[n]) base::append_F(m, c, 8, 4);
        IO_MODULE::WRITE_INFO(base::trim(m));
    }
    IO_MODULE::WRITE_INFO("");
}

namespace {

// The next line for a reflection reader; at the end of the file, or after a line that cannot
// be read (which is said), the reader ends with ok false.
bool next_reflection_line(int unit, std::string_view& line, bool& ok) {
    const int s = next_line(unit, line);
    if (s == 0) return true;
    if (s > 0) reading_problem();
    ok = false;
    return false;
}

}  // namespace

void READ_REFLECTION_FROM_FINAL_Y(int unit, int& h, int& k, int& l, float& intensity, float& sigma, bool& ok) {
    for (;;) {
        std::string_view line;
        if (!next_reflection_line(unit, line, ok)) return;
        std::string_view work = line;
        if (begins(line, "<INDEX")) work = read_indices(line, h, k, l);
        if (read_intensity(work, intensity, sigma)) {
            ok = true;
            return;
        }
    }
}

void READ_MOD_REFLECTION_FROM_FINAL_Y(int unit, int& h, int& k, int& l, int& m, float& intensity, float& sigma,
                                      int count, bool& ok) {
    std::string_view line;
    for (;;) {
        if (!next_reflection_line(unit, line, ok)) return;
        if (begins(line, "<REFLECTION")) break;
    }
    for (;;) {
        if (!next_reflection_line(unit, line, ok)) return;
        std::string_view work = line;
        if (begins(line, "<INDEX")) {
            work = read_indices(line, h, k, l);
            m = 0;
            for (int n = 1; n <= count; ++n) {
                const char name[] = {'M', static_cast<char>('0' + n % 10), '=', '"'};
                int v = 0;
                cut_value(std::string_view(name, sizeof name), v, work);
                // Saturated: an order beyond the integers keeps the sign of the product.
                if (v != 0) m = static_cast<int>(std::clamp<long long>(static_cast<long long>(n) * v, INT_MIN, INT_MAX));
            }
        }
        if (read_intensity(work, intensity, sigma)) {
            ok = true;
            return;
        }
    }
}
