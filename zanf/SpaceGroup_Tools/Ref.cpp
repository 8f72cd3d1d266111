/*
 * Turns indices into Laue and point-group symbols, and rotation matrices into signed reference
 * numbers. Failures are reported only through the shared error state, which each call resets, so
 * callers must check it before the next call.
 */
#include <string>

#include "zanf/SpaceGroup_Tools.h"

namespace SpaceGroup_Tools {

void Laue_Symbol_Of_Index(int index, std::string& text) {
    Clear_Sym_Error();
    if (index >= 1 && index <= 16) {
        text = std::string(Laue_Symbol_List[static_cast<std::size_t>(index - 1)]);
    } else {
        Set_Sym_Error(" Laue Number Incorrect");
    }
}

void Point_Group_Symbol_Of_Index(int index, std::string& text) {
    Clear_Sym_Error();
    if (index >= 1 && index <= 41) {
        text = std::string(Point_Group_Symbol_List[static_cast<std::size_t>(index - 1)]);
    } else {
        Set_Sym_Error(" Point Group Number Incorrect");
    }
}

void SEARCHOP(const Rot3& R, int first, int last, int& index) {
    Clear_Sym_Error();
    // Clamping keeps k - 1 inside the 36-entry table; a range left empty skips both passes and
    // ends with index 0.
    const int from = first < 1 ? 1 : first;
    const int to = last > 36 ? 36 : last;
    auto equal = [&R](const Rot3& ref, int sign) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (R[i][j] != sign * ref[i][j]) return false;
        return true;
    };
    // Lower numbers win, and a proper match wins over an improper one.
    for (int sign : {1, -1}) {
        // Minus the identity over 25..36 matches nothing in the first pass, then k = 25 in the
        // second, giving -25, which Write_Reference_Operator maps to row 61.
        for (int k = from; k <= to; ++k) {
            if (equal(Reference_Rotations[static_cast<std::size_t>(k - 1)], sign)) {
                index = sign * k;
                return;
            }
        }
    }
    index = 0;
    std::string message = " Try to re-write your S.O. using a rotational part";
    // Tests the unclamped bounds, so 0..24 searches the same entries as 1..24 but gets the general
    // message.
    if (first == 1 && last == 24)
        message += " identical to a S.O. of the space group P m -3 m";
    else if (first == 25 && last == 36)
        message += " identical to a S.O. of the space group P 6/m m m";
    else
        message += " identical to a S.O. of the space group P m -3 m or P 6/m m m";
    Set_Sym_Error(message);
}

}  // namespace SpaceGroup_Tools
