// Numor files for the facility-data tests, built line by line and written into a private
// temporary folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"

namespace numor_fixture {

struct Numor_Text {
    std::vector<std::string> lines;

    Numor_Text& marker(char c) {
        lines.push_back(std::string(10, c));
        return *this;
    }
    // Integers in fields of 8 columns.
    Numor_Text& header(const std::vector<long long>& values) {
        std::string l;
        for (long long v : values) l += base::fmt_I(v, 8);
        lines.push_back(l);
        return *this;
    }
    Numor_Text& text(const std::string& l) {
        lines.push_back(l);
        return *this;
    }
    // Reals, 5 to a line in E16.8.
    Numor_Text& reals(const std::vector<float>& values) {
        for (std::size_t i = 0; i < values.size(); i += 5) {
            std::string l;
            for (std::size_t j = i; j < std::min(values.size(), i + 5); ++j) l += base::fmt_E(values[j], 16, 8);
            lines.push_back(l);
        }
        return *this;
    }
    // Integers, per to a line in fields of width w.
    Numor_Text& ints(const std::vector<long long>& values, int per = 10, int w = 8) {
        for (std::size_t i = 0; i < values.size(); i += std::size_t(per)) {
            std::string l;
            for (std::size_t j = i; j < std::min(values.size(), i + std::size_t(per)); ++j) l += base::fmt_I(values[j], w);
            lines.push_back(l);
        }
        return *this;
    }
    void write(const std::string& path) const {
        std::ofstream out(path);
        for (const auto& l : lines) out << l << '\n';
    }
};

// A fresh private folder, removed with the object.
struct Temp_Folder {
    std::string path;
    Temp_Folder() {
        std::string t = (std::filesystem::temp_directory_path() / "numorXXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~Temp_Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return path + "/" + name; }
};

// The lines a listing writes, caught on a unit held in memory.
template <class Write>
std::vector<std::string> listing(Write write) {
    constexpr int unit = 77;
    base::open_memory_unit(unit);
    write(unit);
    std::string content;
    base::read_unit_content(unit, content);
    base::close_unit(unit);
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < content.size()) {
        const std::size_t nl = content.find('\n', from);
        out.push_back(content.substr(from, nl - from));
        if (nl == std::string::npos) break;
        from = nl + 1;
    }
    return out;
}

// The K7P numor 4321: 3 steps of 25 counts, 39 lines; line 31 is the first data line of the
// counts block.
inline Numor_Text k7p_004321() {
    Numor_Text t;
    t.marker('R').header({4321, 0, 0});
    t.marker('A').header({80, 0}).text(base::pad("K7P exp_k7p_0112-Mar-26 10:11:12", 80));
    t.marker('A').header({80, 0}).text("Ni powder 300K");
    t.marker('S').header({1, 0, 0, 0, 0, 0});
    std::vector<float> f(50, 0.0f);
    f[17] = 1.2255f;
    f[45] = 1.5f;
    f[46] = 1.6f;
    f[47] = 1.7f;
    f[48] = 0.25f;
    f[49] = 0.5f;
    t.marker('F').header({50, 0}).reals(f);
    std::vector<long long> h(31, 0);
    h[3] = 1;
    h[4] = 2;
    h[6] = 3;
    h[23] = 25;
    t.marker('I').header({31, 0}).ints(h);
    std::vector<long long> steps;
    for (int s = 1; s <= 3; ++s) {
        for (long long v : {1000LL, 60000LL, 12345LL + 100 * (s - 1), 0LL}) steps.push_back(v);
        for (int k = 1; k <= 25; ++k) steps.push_back(k + 100 * (s - 1));
    }
    t.marker('I').header({87, 0}).ints(steps);
    return t;
}

}  // namespace numor_fixture
