// The tests' own writer of an operator as a coordinate triplet, the form the reference data
// use: rotation terms in x, y, z order, then the translation as a reduced fraction of 24ths
// ("-x+y,-x,z+1/3"). Independent of the library's writer, so that it can check it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "zanf/SpaceGroup_Tools.h"

namespace test_support {

inline std::string op_text_24ths(const SpaceGroup_Tools::Rot3& r, const std::array<int, 3>& t24) {
    std::string out;
    for (int i = 0; i < 3; ++i) {
        std::string row;
        for (int j = 0; j < 3; ++j) {
            const int c = r[i][j];
            if (c == 0) continue;
            row += c < 0 ? "-" : "+";
            if (std::abs(c) != 1) row += std::to_string(std::abs(c));
            row += "xyz"[j];
        }
        int n = t24[i];
        if (n != 0) {
            int d = 24;
            const bool negative = n < 0;
            n = std::abs(n);
            for (int g : {2, 2, 2, 3})
                if (n % g == 0 && d % g == 0) n /= g, d /= g;
            row += negative ? '-' : '+';
            row += std::to_string(n);
            if (d != 1) {
                row += '/';
                row += std::to_string(d);
            }
        }
        if (i > 0) out += ',';
        if (row.empty())
            out += '0';
        else
            out.append(row, row[0] == '+' ? 1 : 0);
    }
    return out;
}

// An operator read from its text by the library's reader, which must accept it.
struct Op {
    SpaceGroup_Tools::Rot3 r{};
    SpaceGroup_Tools::Vec3 t{};
};

inline Op read_op(const std::string& text) {
    Op op;
    SpaceGroup_Tools::Read_SymOp_Text(text, 1, op.r, op.t);
    EXPECT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << text;
    return op;
}

}  // namespace test_support
