// The Schoenflies symbols of the 230 space groups and the transformations of each group's
// standard setting into the settings of the "ML", "KO", "BC" and "ZA" conventions.
//
// Standard setting: International Tables for Crystallography, Volume A, with unique axis b
// (cell choice 1) for the monoclinic groups, origin choice 2 where there are two, and
// hexagonal axes for the rhombohedral groups. A transformation text, read as an operator,
// gives the coordinates of a point in the convention's setting from its standard x, y, z.
//
// The symbols are written plainly: the point-group letter, the serial number of the group in
// its point group, "_" and the rest of the point-group symbol ("C10_2v", "C1_3i" for C3i);
// the groups of T and O have no "_" part ("T1".."T5", "O1".."O8").
//
// Texts of the KO, BC and ZA columns that begin with a letter carry one leading blank (and so
// do " -z,y,x" of groups 38 to 41 and " -z,-y-1/4,-x" of group 57); readers skip blanks.
// The texts are held without the blank padding of their fields: 6, 17, 18, 32 and 18.
#include <array>
#include <cstddef>
#include <string_view>

#include "zanf/SpaceGroup_Tables.h"

namespace SpaceGroup_Tables {

namespace {

// One row of the table below, held as views of string literals. The literals live as long as the
// program, so a row owns nothing and the whole table can be a compile-time constant. The group
// number is not a member: it is the row's place, group n at element n-1, and the number at the end
// of each table line is only a comment. A row added or removed in the middle would therefore give
// every later group the texts of its neighbour.
struct Schoenflies_Row_Data {
    // The braces of a row fill these members in this order, and as all five are plain texts the
    // compiler cannot tell two swapped columns apart. A text is read component by component: group
    // 5 has " z,-x+y,-x-y" under bc, so the standard point 0.1, 0.2, 0.3 becomes 0.3, 0.1, -0.3. A
    // component may carry a whole-number factor ("3z", "-2x+y"), and shifts stand as written even
    // beyond one cell ("-15/8" in group 70), so code that reads the texts must accept both.
    std::string_view symbol, ml, ko, bc, za;
};

// Symbol, ML, KO, BC, ZA; group number.
constexpr std::array<Schoenflies_Row_Data, Num_Schoenflies_Rows> Schoenflies_Rows = {{
    {"C1_1", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 1
    {"C1_i", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 2
    {"C1_2", "z,x,y", "-z,x,-y", "-x,z,y", " z,x,y"},  // 3
    {"C2_2", "z,x,y", "-z,x,-y", "-x,z,y", " z,x,y"},  // 4
    {"C3_2", "z,x,y", "-z,x,-y", " z,-x+y,-x-y", "-x,z,y"},  // 5
    {"C1_s", "z,x,y", "-z,x,-y", "-x,z,y", " z,x,y"},  // 6
    {"C2_s", "z,x,y", "-z,x,-y", " z,-x,-y", " z,x,y"},  // 7
    {"C3_s", "z,x,y", "-z,x,-y", " z,-x+y,-x-y", "-x,z,y"},  // 8
    {"C4_s", "z,x,y", "-z,x,-y", " z,-x+y,-x-y", "-x,z,y"},  // 9
    {"C1_2h", "z,x,y", "-z,x,-y", "-x,z,y", " z,x,y"},  // 10
    {"C2_2h", "z,x,y", "-z,x,-y+1/4", "-x,z,y+1/4", " z,x,y"},  // 11
    {"C3_2h", "z,x,y", "-z,x,-y", " z,-x+y,-x-y", "-x,z,y"},  // 12
    {"C4_2h", "z,x,y", "-z+1/4,x,-y", " z-1/4,-x,-y", "-x,z,y"},  // 13
    {"C5_2h", "z,x,y", "-z+1/4,x,-y+1/4", " z-1/4,-x,-y+1/4", "-x,z,y"},  // 14
    {"C6_2h", "z,x,y", "-z+1/4,x,-y", " z-1/4,-x+y,-x-y", "-x,z,y"},  // 15
    {"D1_2", "x,y,z", " x,y,z", "-y,x,z", " x,y,z"},  // 16
    {"D2_2", "x,y,z", " x,y,z", "-y,x,z+1/4", " x,y,z"},  // 17
    {"D3_2", "x,y,z", " x,y,z", "-y,x,z", " x,y,z"},  // 18
    {"D4_2", "x,y,z", " x,y,z", "-x,-y,z", " x,y,z"},  // 19
    {"D5_2", "x,y,z", " x,y,z+1/4", " x-y,x+y,z", " x,y,z"},  // 20
    {"D6_2", "x,y,z", " x,y,z", " x-y,x+y,z", " x,y,z"},  // 21
    {"D7_2", "x,y,z", " x,y,z", " x+y+z,-x-y+z,x-y-z", " x,y,z"},  // 22
    {"D8_2", "x,y,z", " x,y,z", " x+z,-y+z,x-y", " x,y,z"},  // 23
    {"D9_2", "x,y,z", " x,y,z", "-y+z,-x+z,-x-y", " x,y,z"},  // 24
    {"C1_2v", "x,y,z", " x,y,z", "-y,x,z", " x,y,z"},  // 25
    {"C2_2v", "x,y,z", " y,x,z", "-y,x,z", " x,y,z"},  // 26
    {"C3_2v", "x,y,z", " x,y,z", "-y,x,z", " x,y,z"},  // 27
    {"C4_2v", "x,y,z", " x+1/4,y,z", "-x-1/4,-y,z", " x,y,z"},  // 28
    {"C5_2v", "x,y,z", " x+1/4,y,z", "-x-1/4,-y,z", " x,y,z"},  // 29
    {"C6_2v", "x,y,z", " y+1/4,x,z", "-y-1/4,x,z", " x,y,z"},  // 30
    {"C7_2v", "x,y,z", " x,y,z", "-x,-y,z", " x,y,z"},  // 31
    {"C8_2v", "x,y,z", " x+1/4,y+1/4,z", "-y-1/4,x+1/4,z", " x,y,z"},  // 32
    {"C9_2v", "x,y,z", " x+1/4,y+1/4,z", "-x-1/4,-y+1/4,z", " x,y,z"},  // 33
    {"C10_2v", "x,y,z", " x+1/4,y+1/4,z", "-y-1/4,x+1/4,z", " x,y,z"},  // 34
    {"C11_2v", "x,y,z", " x,y,z", " x-y,x+y,z", " x,y,z"},  // 35
    {"C12_2v", "x,y,z", " x,y,z", "-x-y,x-y,z", " x,y,z"},  // 36
    {"C13_2v", "x,y,z", " x,y,z", " x-y,x+y,z", " x,y,z"},  // 37
    {"C14_2v", "-z,y,x", " -z,y,x", "-y+z,-y-z,x", "-y,-z,x"},  // 38
    {"C15_2v", "-z,y,x", " -z,y,x", "-y+z,-y-z,x", "-y,-z,x"},  // 39
    {"C16_2v", "-z,y,x", " -z,y,x", "-y+z,-y-z,x", "-y,-z,x"},  // 40
    {"C17_2v", "-z,y,x", " -z,y,x", "-y+z,-y-z,x", "-y,-z,x"},  // 41
    {"C18_2v", "x,y,z", " x,y,z", " x+y+z,-x-y+z,x-y-z", " x,y,z"},  // 42
    {"C19_2v", "x,y,z", " x-1/8,y-1/8,z", " x+y+z+1/2,-x-y+z-1/2,x-y-z-1/4", " x,y,z"},  // 43
    {"C20_2v", "x,y,z", " x,y,z", " x+z,-y+z,x-y", " x,y,z"},  // 44
    {"C21_2v", "x,y,z", " x,y,z", " x+z,-y+z,x-y", " x,y,z"},  // 45
    {"C22_2v", "x,y,z", " x,y,z", "-y+z,-x+z,-x-y", " x,y,z"},  // 46
    {"D1_2h", "x,y,z", " x,y,z", "-y,x,z", " x,y,z"},  // 47
    {"D2_2h", "x-1/4,y-1/4,z-1/4", " x-1/4,y-1/4,z-1/4", "-y+1/4,x-1/4,z-1/4", " x-1/4,y-1/4,z-1/4"},  // 48
    {"D3_2h", "x,y,z", " x,y,z+1/4", "-y,x,z+1/4", " x,y,z"},  // 49
    {"D4_2h", "x-1/4,y-1/4,z", " x-1/4,y-1/4,z", "-y+1/4,x-1/4,z", " x-1/4,y-1/4,z"},  // 50
    {"D5_2h", "x,y,z", " y,z,x", "-y,z,-x", " x,y,z"},  // 51
    {"D6_2h", "x,y,z", " z+1/4,x+1/4,y", " z-1/4,x+1/4,y", " x,y,z"},  // 52
    {"D7_2h", "x,y,z", " x-1/4,y,z", "-x-1/4,-y,z", " x,y,z"},  // 53
    {"D8_2h", "x,y,z", " y,z+1/4,x", "-y,z+1/4,-x", " x,y,z"},  // 54
    {"D9_2h", "x,y,z", " x,y,z", "-y,x,z", " x,y,z"},  // 55
    {"D10_2h", "x,y,z", " x+1/4,y+1/4,z+1/4", "-y-1/4,x+1/4,z+1/4", " x,y,z"},  // 56
    {"D11_2h", "x,y,z", " -z,-y-1/4,-x", "-z,y+1/4,x", " x,y,z"},  // 57
    {"D12_2h", "x,y,z", " x,y,z-1/4", "-y,x,z+1/4", " x,y,z"},  // 58
    {"D13_2h", "x-1/4,y-1/4,z", " x-1/4,y-1/4,z", "-y+1/4,x-1/4,z", " x-1/4,y-1/4,z+1/4"},  // 59
    {"D14_2h", "x,y,z", " z+1/4,x,y+1/4", " z-1/4,x,y+1/4", " x,y,z"},  // 60
    {"D15_2h", "x,y,z", " x,y,z", "-x,-y,z", " x,y,z"},  // 61
    {"D16_2h", "x,y,z", " y+1/4,x+1/4,z", "-y-1/4,x+1/4,z", " x,y,z"},  // 62
    {"D17_2h", "x,y,z", " y,x,z", " x-y,x+y,z", " x,y,z"},  // 63
    {"D18_2h", "x,y,z", " y,x+1/4,z", " x-y+1/4,x+y+1/4,z", " x,y,z"},  // 64
    {"D19_2h", "x,y,z", " x,y,z", " x-y,x+y,z", " x,y,z"},  // 65
    {"D20_2h", "x,y,z", " x,y,z+1/4", " x-y,x+y,z+1/4", " x,y,z"},  // 66
    {"D21_2h", "x,y,z", " x+1/4,y,z", " x-y+1/4,x+y+1/4,z", " x,y,z"},  // 67
    {"D22_2h", "x,y-1/4,z-1/4", " x,y-1/4,z-1/4", " x-y+1/4,x+y-1/4,z-1/4", " x,y-1/4,z-1/4"},  // 68
    {"D23_2h", "x,y,z", " x,y,z", " x+y+z,-x-y+z,x-y-z", " x,y,z"},  // 69
    {"D24_2h", "x-7/8,y-7/8,z-7/8", " x-7/8,y-7/8,z-7/8", " x+y+z-15/8,-x-y+z+5/8,x-y-z+5/8", " x-7/8,y-7/8,z-7/8"},  // 70
    {"D25_2h", "x,y,z", " x,y,z", " x+z,-y+z,x-y", " x,y,z"},  // 71
    {"D26_2h", "x,y,z", " x,y,z-1/4", " x+z+1/4,-y+z+1/4,x-y", " x,y,z"},  // 72
    {"D27_2h", "x,y,z", " x,y,z", " x+z+1/2,-y+z,x-y", " x,y,z"},  // 73
    {"D28_2h", "x,y,z", " x,y,z+1/4", " x+z+1/4,-y+z-1/4,x-y", " x,y,z"},  // 74
    {"C1_4", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 75
    {"C2_4", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 76
    {"C3_4", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 77
    {"C4_4", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 78
    {"C5_4", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 79
    {"C6_4", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 80
    {"S1_4", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 81
    {"S2_4", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 82
    {"C1_4h", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 83
    {"C2_4h", "x,y,z", " x,y,z+1/4", " x,y,z+1/4", " x,y,z"},  // 84
    {"C3_4h", "x-3/4,y-1/4,z", " x-3/4,y-1/4,z", " x-3/4,y-1/4,z", " x-3/4,y-1/4,z"},  // 85
    {"C4_4h", "x-3/4,y-3/4,z-3/4", " x-3/4,y-3/4,z-3/4", " x-3/4,y-3/4,z-3/4", " x-3/4,y-3/4,z-3/4"},  // 86
    {"C5_4h", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 87
    {"C6_4h", "x,y-3/4,z-7/8", " x,y-3/4,z-7/8", " y+z-13/8,x+z-7/8,x+y-3/4", " x,y-3/4,z-7/8"},  // 88
    {"D1_4", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 89
    {"D2_4", "x,y,z", " x,y-1/2,z", " x+1/2,y,z", " x,y,z"},  // 90
    {"D3_4", "x,y,z", " x,y,z+1/4", " x,y,z+1/4", " x,y,z"},  // 91
    {"D4_4", "x,y,z", " x,y-1/2,z+1/8", " x+1/2,y,z+1/8", " x,y,z"},  // 92
    {"D5_4", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 93
    {"D6_4", "x,y,z", " x,y+1/2,z+1/4", " x+1/2,y,z+1/4", " x,y,z"},  // 94
    {"D7_4", "x,y,z", " x,y,z+1/4", " x,y,z+1/4", " x,y,z"},  // 95
    {"D8_4", "x,y,z", " x,y-1/2,z-1/8", " x+1/2,y,z+3/8", " x,y,z"},  // 96
    {"D9_4", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 97
    {"D10_4", "x,y,z", " x,y,z", " y+z+1/8,x+z+1/8,x+y", " x,y,z"},  // 98
    {"C1_4v", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 99
    {"C2_4v", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 100
    {"C3_4v", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 101
    {"C4_4v", "x,y,z", " x,y-1/2,z", " x+1/2,y,z", " x,y,z"},  // 102
    {"C5_4v", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 103
    {"C6_4v", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 104
    {"C7_4v", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 105
    {"C8_4v", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 106
    {"C9_4v", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 107
    {"C10_4v", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 108
    {"C11_4v", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 109
    {"C12_4v", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 110
    {"D1_2d", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 111
    {"D2_2d", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 112
    {"D3_2d", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 113
    {"D4_2d", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 114
    {"D5_2d", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 115
    {"D6_2d", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 116
    {"D7_2d", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 117
    {"D8_2d", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 118
    {"D9_2d", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 119
    {"D10_2d", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 120
    {"D11_2d", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 121
    {"D12_2d", "x,y,z", " x+1/2,y,z+1/4", " x+z,-y+z,x-y", " x,y,z"},  // 122
    {"D1_4h", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 123
    {"D2_4h", "x,y,z", " x,y,z-1/4", " x,y,z+1/4", " x,y,z"},  // 124
    {"D3_4h", "x-3/4,y-3/4,z", " x-3/4,y-3/4,z", " x-1/4,y-3/4,z", " x-3/4,y-3/4,z"},  // 125
    {"D4_4h", "x-3/4,y-3/4,z-3/4", " x-3/4,y-3/4,z-3/4", " x-1/4,y-3/4,z-3/4", " x-3/4,y-3/4,z-3/4"},  // 126
    {"D5_4h", "x,y,z", " x,y,z", " x+1/2,y,z", " x,y,z"},  // 127
    {"D6_4h", "x,y,z", " x,y,z+1/4", " x+1/2,y,z+1/4", " x,y,z"},  // 128
    {"D7_4h", "x-3/4,y-1/4,z", " x-3/4,y+1/4,z", " x-1/4,y-1/4,z", " x-3/4,y-1/4,z"},  // 129
    {"D8_4h", "x-3/4,y-1/4,z", " x-3/4,y+1/4,z+1/4", " x-1/4,y-1/4,z+1/4", " x,y,z"},  // 130
    {"D9_4h", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 131
    {"D10_4h", "x,y,z", " x,y,z-1/4", " x,y,z+1/4", " x,y,z"},  // 132
    {"D11_4h", "x-3/4,y-1/4,z-3/4", " x-3/4,y+1/4,z-1/2", " x-3/4,y-1/4,z-1/2", " x,y,z"},  // 133
    {"D12_4h", "x-3/4,y-1/4,z-3/4", " x-3/4,y+1/4,z-3/4", " x-3/4,y-1/4,z-3/4", " x-3/4,y-1/4,z-3/4"},  // 134
    {"D13_4h", "x,y,z", " x,y,z", " x+1/2,y,z", " x,y,z"},  // 135
    {"D14_4h", "x,y,z", " x,y+1/2,z+1/4", " x,y,z+1/4", " x+1/2,y,z"},  // 136
    {"D15_4h", "x-3/4,y-1/4,z-3/4", " x-3/4,y+1/4,z-1/2", " x-1/4,y-1/4,z-1/2", " x,y,z"},  // 137
    {"D16_4h", "x-3/4,y-1/4,z-3/4", " x-3/4,y+1/4,z-3/4", " x-1/4,y-1/4,z-3/4", " x,y,z"},  // 138
    {"D17_4h", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 139
    {"D18_4h", "x,y,z", " x,y,z+1/4", " y+z+1/4,x+z+3/4,x+y+1/2", " x,y,z"},  // 140
    {"D19_4h", "x,y-1/4,z-7/8", " x,y-1/4,z-7/8", " y+z-3/4,x+z-3/4,x+y", " x,y-1/4,z-7/8"},  // 141
    {"D20_4h", "x,y-1/4,z-7/8", " x,y-1/4,z-9/8", " y+z,x+z-1/2,x+y+1/2", " x,y,z"},  // 142
    {"C1_3", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 143
    {"C2_3", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 144
    {"C3_3", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 145
    {"C4_3", "y,-x+y,z", "-2x+y,-x-y,z", " x+z,-x+y+z,-y+z", " y,-x+y,3z"},  // 146
    {"C1_3i", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 147
    {"C2_3i", "y,-x+y,z", "-2x+y,-x-y,z", " x+z,-x+y+z,-y+z", " y,-x+y,3z"},  // 148
    {"D1_3", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 149
    {"D2_3", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 150
    {"D3_3", "x,y,z-1/6", " x,y,z+1/6", " x,y,z+1/6", " x,y,z+1/6"},  // 151
    {"D4_3", "x,y,z", " x,y,z+1/3", " x,y,z", " x,y,z"},  // 152
    {"D5_3", "x,y,z-5/6", " x,y,z+1/3", " x,y,z-1/6", " x,y,z-1/6"},  // 153
    {"D6_3", "x,y,z-1/6", " x,y,z+1/6", " x,y,z+1/2", " x,y,z+1/2"},  // 154
    {"D7_3", "y,-x+y,z", "-2x+y,-x-y,z", " x+z,-x+y+z,-y+z", " y,-x+y,3z"},  // 155
    {"C1_3v", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 156
    {"C2_3v", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 157
    {"C3_3v", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 158
    {"C4_3v", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 159
    {"C5_3v", "y,-x+y,z", "-2x+y,-x-y,z", " x+z,-x+y+z,-y+z", " y,-x+y,3z"},  // 160
    {"C6_3v", "y,-x+y,z", "-2x+y,-x-y,z", " x+z,-x+y+z,-y+z", " y,-x+y,3z"},  // 161
    {"D1_3d", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 162
    {"D2_3d", "x,y,z", " x,y,z+1/4", " x,y,z", " x,y,z"},  // 163
    {"D3_3d", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 164
    {"D4_3d", "x,y,z", " x,y,z+1/4", " x,y,z", " x,y,z"},  // 165
    {"D5_3d", "y,-x+y,z", "-2x+y,-x-y,z", " x+z,-x+y+z,-y+z", " y,-x+y,3z"},  // 166
    {"D6_3d", "y,-x+y,z", "-2x+y,-x-y,z", " x+z,-x+y+z,-y+z", " y,-x+y,3z"},  // 167
    {"C1_6", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 168
    {"C2_6", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 169
    {"C3_6", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 170
    {"C4_6", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 171
    {"C5_6", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 172
    {"C6_6", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 173
    {"C1_3h", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 174
    {"C1_6h", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 175
    {"C2_6h", "x,y,z", " x,y,z", " x,y,z+1/4", " x,y,z"},  // 176
    {"D1_6", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 177
    {"D2_6", "x,y,z", " x,y,z+1/6", " x,y,z+1/4", " x,y,z"},  // 178
    {"D3_6", "x,y,z", " x,y,z+1/3", " x,y,z+1/4", " x,y,z"},  // 179
    {"D4_6", "x,y,z", " x,y,z+1/3", " x,y,z", " x,y,z"},  // 180
    {"D5_6", "x,y,z", " x,y,z-1/3", " x,y,z", " x,y,z"},  // 181
    {"D6_6", "x,y,z", " x,y,z", " x,y,z+1/4", " x,y,z"},  // 182
    {"C1_6v", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 183
    {"C2_6v", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 184
    {"C3_6v", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 185
    {"C4_6v", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 186
    {"D1_3h", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 187
    {"D2_3h", "x,y,z", " x,y,z", " x,y,z+1/4", " x,y,z"},  // 188
    {"D3_3h", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 189
    {"D4_3h", "x,y,z", " x,y,z", " x,y,z+1/4", " x,y,z"},  // 190
    {"D1_6h", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 191
    {"D2_6h", "x,y,z", " x,y,z-1/4", " x,y,z", " x,y,z"},  // 192
    {"D3_6h", "x,y,z", " x,y,z-1/4", " x,y,z", " x,y,z"},  // 193
    {"D4_6h", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 194
    {"T1", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 195
    {"T2", "x,y,z", " x,y,z", "-x+y+z,x-y+z,x+y-z", " x,y,z"},  // 196
    {"T3", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 197
    {"T4", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 198
    {"T5", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 199
    {"T1_h", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 200
    {"T2_h", "x-3/4,y-3/4,z-3/4", " x-3/4,y-3/4,z-3/4", " x-3/4,y-3/4,z-3/4", " x-3/4,y-3/4,z-3/4"},  // 201
    {"T3_h", "x,y,z", " x,y,z", "-x+y+z,x-y+z,x+y-z", " x,y,z"},  // 202
    {"T4_h", "x-7/8,y-7/8,z-7/8", " x-7/8,y-7/8,z-7/8", "-x+y+z-7/8,x-y+z-7/8,x+y-z-7/8", " x-7/8,y-7/8,z-7/8"},  // 203
    {"T5_h", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 204
    {"T6_h", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 205
    {"T7_h", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 206
    {"O1", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 207
    {"O2", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 208
    {"O3", "x,y,z", " x,y,z", "-x+y+z,x-y+z,x+y-z", " x,y,z"},  // 209
    {"O4", "x,y,z", " x,y,z", "-x+y+z,x-y+z,x+y-z", " x,y,z"},  // 210
    {"O5", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 211
    {"O6", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 212
    {"O7", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 213
    {"O8", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 214
    {"T1_d", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 215
    {"T2_d", "x,y,z", " x,y,z", "-x+y+z,x-y+z,x+y-z", " x,y,z"},  // 216
    {"T3_d", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 217
    {"T4_d", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 218
    {"T5_d", "x,y,z", " x,y,z", "-x+y+z,x-y+z,x+y-z", " x,y,z"},  // 219
    {"T6_d", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 220
    {"O1_h", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 221
    {"O2_h", "x-3/4,y-3/4,z-3/4", " x-3/4,y-3/4,z-3/4", " x-3/4,y-3/4,z-3/4", " x-3/4,y-3/4,z-3/4"},  // 222
    {"O3_h", "x,y,z", " x,y,z", " x,y,z", " x,y,z"},  // 223
    {"O4_h", "x-3/4,y-3/4,z-3/4", " x-3/4,y-3/4,z-3/4", " x-3/4,y-3/4,z-3/4", " x-3/4,y-3/4,z-3/4"},  // 224
    {"O5_h", "x,y,z", " x,y,z", "-x+y+z,x-y+z,x+y-z", " x,y,z"},  // 225
    {"O6_h", "x,y,z", " x-1/4,y-1/4,z-1/4", "-x+y+z+1/4,x-y+z+1/4,x+y-z+1/4", " x,y,z"},  // 226
    {"O7_h", "x,y,z", " x+1/8,y+1/8,z+1/8", "-x+y+z+1/8,x-y+z+1/8,x+y-z+1/8", " x+1/8,y+1/8,z+1/8"},  // 227
    {"O8_h", "x,y,z", " x+3/8,y+3/8,z+3/8", "-x+y+z+3/8,x-y+z+3/8,x+y-z+3/8", " x+3/8,y+3/8,z+3/8"},  // 228
    {"O9_h", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 229
    {"O10_h", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"},  // 230
}};

// Every row written, every text within its field.
constexpr bool rows_fit_fields() {
    // A list with fewer rows than Num_Schoenflies_Rows still compiles, as the missing ones at the
    // end become empty views; the tests for empty texts are what finds them. Lengths count the
    // leading blank, and every limit is reached by some row: "C10_2v" has 6 characters,
    // "x-3/4,y-3/4,z-3/4" has 17, the same text with its blank has 18, and the bc text of group 70
    // has 32. A longer symbol or fraction thus needs a wider field as well as a new limit here.
    for (const Schoenflies_Row_Data& r : Schoenflies_Rows)
        if (r.symbol.empty() || r.symbol.size() > 6 || r.ml.empty() || r.ml.size() > 17 || r.ko.empty() ||
            r.ko.size() > 18 || r.bc.empty() || r.bc.size() > 32 || r.za.empty() || r.za.size() > 18)
            return false;
    // Reached only when no row has failed, since the first bad one ends the loop with false. The
    // result speaks of presence and length alone: a text with another sign or letter, or a row in
    // another place, gets here too.
    return true;
}
// Runs the check while compiling, so a row that is missing or too long stops the build, and
// Build_Schoenflies_Row needs no test of its own for either. Together with the array's size this
// fixes the number of rows: one too many does not fit the initialiser, one too few leaves an empty
// last row. Both the table and the function must stay constexpr, or this line no longer compiles.
static_assert(rows_fit_fields());

}  // namespace

// Writes row n (1..230) of the Schoenflies table.
void Build_Schoenflies_Row(int n, Schoenflies_Record& row) {
    // Turns the group number, counted from 1, into an index counted from 0: group 62 reads element
    // 61, "D16_2h". n is not tested here, and 0 would give -1, which the cast turns into a huge
    // index, so the caller has to stay within the table. Fill_Schoenflies_Table does so by running
    // n from 1 to Num_Schoenflies_Rows, after sizing its own table, and has each row written at
    // the same n-1. The reference stays valid because the table is a constant that lasts for the
    // whole run.
    const Schoenflies_Row_Data& r = Schoenflies_Rows[static_cast<std::size_t>(n - 1)];
    // These assignments pair columns with record fields by name, so a further convention needs a
    // member in the row type, a text in every row, a limit in rows_fit_fields and a line here.
    // Some symbols are the beginning of others, so a lookup by symbol has to compare the whole
    // text: a search by prefix for "C1_3" (group 143) would also match "C1_3i", "C1_3v" and
    // "C1_3h" (groups 147, 156 and 174).
    row.SCH_SYMBOL = r.symbol;
    // The ml texts have no leading blank, even before a letter. For the monoclinic groups "z,x,y"
    // moves the unique axis from b to c: 0.1, 0.2, 0.3 becomes 0.3, 0.1, 0.2, with the old y last.
    // For the rhombohedral groups "y,-x+y,z" takes the centring vector 2/3, 1/3, 1/3 to 1/3, -1/3,
    // 1/3, the same as 1/3, 2/3, 1/3 within the cell, so obverse centring becomes reverse. Where
    // only fractions are subtracted, as in group 48, the origin moves: 1/4, 1/4, 1/4 becomes 0, 0,
    // 0.
    row.ML_TRANS = r.ml;
    // A ko text may exchange axes and shift the origin at once: group 62 has " y+1/4,x+1/4,z", so
    // x and y trade places and the standard origin lands at 1/4, 1/4, 0. For the rhombohedral
    // groups "-2x+y,-x-y,z" has determinant 3, so the new coordinates belong to a cell of a third
    // of the volume: the centring vector 2/3, 1/3, 1/3 becomes -1, -1, 1/3, a shift along z alone
    // once whole cells are dropped. Code using these texts cannot assume that the cell volume is
    // kept.
    row.KO_TRANS = r.ko;
    // For centred lattices the bc texts lead to a primitive cell, where the centring translations
    // become whole numbers. With " y+z,x+z,x+y" (group 197) 1/2, 1/2, 1/2 becomes 1, 1, 1; with
    // "-x+y+z,x-y+z,x+y-z" (group 196) 0, 1/2, 1/2 becomes 1, 0, 0; with " x+z,-x+y+z,-y+z" (group
    // 146) 2/3, 1/3, 1/3 becomes 1, 0, 0 as well. Only the matrix part acts on such a translation;
    // constant terms, like the +1/4 of group 72, apply to points.
    row.BC_TRANS = r.bc;
    // The za texts cannot be derived from another column: group 130 is unchanged here but shifted
    // by 3/4 and 1/4 under ml, and group 59 has the ml text with an added z+1/4. Monoclinic rows
    // use two forms, both with the old y last: 0.1, 0.2, 0.3 becomes 0.3, 0.1, 0.2 by " z,x,y"
    // (group 3) and -0.1, 0.3, 0.2 by "-x,z,y" (group 5). The rhombohedral " y,-x+y,3z" triples z,
    // so the centring vector 2/3, 1/3, 1/3 becomes 1/3, -1/3, 1.
    row.ZA_TRANS = r.za;
}

}  // namespace SpaceGroup_Tables
