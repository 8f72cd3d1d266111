// Operators written as Jones texts for the space-group tests: a small reader of the texts
// the tests themselves write ("-x+1/2,y,z-1/4"; fractions p/q, integer coefficients).
#pragma once

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/SpaceGroup_Tools.h"

namespace hall_test {

using SpaceGroup_Tools::Rot3;
using SpaceGroup_Tools::Vec3;

struct Op {
    Rot3 r{};
    Vec3 t{};
    bool operator==(const Op&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Op& o) {
    for (int i = 0; i < 3; ++i) {
        os << (i ? ";" : "(");
        for (int j = 0; j < 3; ++j) os << (j ? " " : "") << o.r[i][j];
        os << " | " << o.t[i];
    }
    return os << ")";
}

// One field: terms in x, y, z with an optional integer coefficient, and constants p or p/q.
inline void read_field(std::string_view f, std::array<int, 3>& row, float& t) {
    row = {0, 0, 0};
    t = 0.0f;
    std::size_t k = 0;
    while (k < f.size()) {
        int sign = 1;
        while (k < f.size() && (f[k] == '+' || f[k] == '-' || f[k] == ' ')) {
            if (f[k] == '-') sign = -sign;
            ++k;
        }
        int num = 0;
        bool digits = false;
        while (k < f.size() && f[k] >= '0' && f[k] <= '9') {
            num = num * 10 + (f[k++] - '0');
            digits = true;
        }
        if (k < f.size() && (f[k] == 'x' || f[k] == 'y' || f[k] == 'z')) {
            row[f[k] - 'x'] = sign * (digits ? num : 1);
            ++k;
        } else if (k < f.size() && f[k] == '/') {
            ++k;
            int den = 0;
            while (k < f.size() && f[k] >= '0' && f[k] <= '9') den = den * 10 + (f[k++] - '0');
            t += static_cast<float>(sign * num) / static_cast<float>(den);
        } else {
            t += static_cast<float>(sign * num);
        }
    }
}

inline Op op(std::string_view text) {
    Op o;
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = text.find(',', start);
        const std::string_view f = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        read_field(f, o.r[i], o.t[i]);
        start = comma == std::string_view::npos ? text.size() : comma + 1;
    }
    return o;
}

// Operators separated by ";".
inline std::vector<Op> ops(std::string_view list) {
    std::vector<Op> v;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t semi = list.find(';', start);
        std::string_view piece = list.substr(start, semi == std::string_view::npos ? list.npos : semi - start);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        if (!piece.empty()) v.push_back(op(piece));
        if (semi == std::string_view::npos) break;
        start = semi + 1;
    }
    return v;
}

// The data lines of a reference file of the test data (lines "#..." are its header), each
// split at its "|" characters.
inline std::vector<std::vector<std::string>> reference_rows(const std::string& name) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(std::string(MIRVANTE_TEST_DATA) + "/" + name);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string>& f = rows.emplace_back();
        std::stringstream ss(line);
        std::string part;
        while (std::getline(ss, part, '|')) f.push_back(part);
    }
    return rows;
}

}  // namespace hall_test
