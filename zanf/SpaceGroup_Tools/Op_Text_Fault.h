// Part of the SpaceGroup_Tools interface: the test every reader of an operator text from a
// file or a typed line applies before the text joins an operator list. Kept in a header of its
// own so that the readers that need it do not rebuild with every change of the whole interface.
//
// Code: zanf/SpaceGroup_Tools/Ops.cpp.
#pragma once

#include <string>
#include <string_view>

namespace SpaceGroup_Tools {

// Why an operator text is no symmetry operator, "" when it is one: three parts separated by
// ",", each a signed sum of terms, a term being x, y or z (any case; an integer may stand before
// it) or a number (1/2, 0.5); and a rotation of determinant 1 or -1. Blanks and tabs are passed
// over. Read_SymOp_Text passes over what it does not know ("zz" reads as z) and reads a text of
// fewer than three parts again, so a reader looks at the form first. The reason is a clause
// ("it has 2 parts, not 3", "its third part 'Q' is no sum of x, y, z and numbers").
std::string SymOp_Text_Fault(std::string_view text);

}  // namespace SpaceGroup_Tools
