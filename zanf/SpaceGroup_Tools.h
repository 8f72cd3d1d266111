// The library's space-group record, the module's error state and the first part of the
// space-group constructor.
//
// The record holds for now the fields that the application clears when it forgets the
// current group; the operators and the remaining fields come with the full constructor.
// Until then Set_SpaceGroup checks the form of a Hermann-Mauguin symbol and records it, so
// that a refused symbol is reported through the error state exactly as it will be later.
//
// Module state (single-threaded program): the error state Err_SpaceGroup /
// Err_SpaceGroup_Mess, cleared by Clear_Sym_Error and at the start of Set_SpaceGroup, set
// with a message on failure; callers test the flag after the call and show the message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace SpaceGroup_Tools {

struct SpaceGroup_Record {
    int Group_Number = 0;             // 1..230, 0 when not set
    std::string HM_Symbol;            // 20 characters
    std::string Crystal_System_Text;  // 12: "Triclinic" ... "Cubic"
    std::string Laue_Text;            // 5
    std::string Bravais_Text;         // 51
    std::string Centre_Text;          // 80
    int Multiplicity = 0;             // operators held
};

// Error state of the module: the flag and its 150-character message (most messages begin
// with a blank).
inline constexpr std::size_t Err_SpaceGroup_Mess_Length = 150;
inline bool Err_SpaceGroup = false;
inline std::string Err_SpaceGroup_Mess(Err_SpaceGroup_Mess_Length, ' ');

// Err_SpaceGroup false, Err_SpaceGroup_Mess 150 blanks.
void Clear_Sym_Error();

// Builds the record of the group named by a Hermann-Mauguin symbol. Clears the error state
// first. The symbol (either case; leading and trailing blanks do not count) is a lattice
// letter P, A, B, C, F, I or R followed by one to three blank-separated symmetry directions
// made of the digits 1 to 6, the letters A, B, C, D, M, N, P, "/" and "-", optionally ended
// by a setting suffix ":1", ":2", ":R" or ":H". A symbol of another form is refused: the
// flag is set with " Wrong space-group symbol: " and the symbol, " The fivefold axis is not
// allowed", or " The symbol: " and the character, " is not allowed"; SPG is then left as it
// was. An accepted symbol gives a fresh record whose HM_Symbol is the symbol (trimmed, cut to
// 20 characters).
void Set_SpaceGroup(std::string_view symbol, SpaceGroup_Record& SPG);

}  // namespace SpaceGroup_Tools
