// The library's space-group record. For now it holds the fields that the application
// clears when it forgets the current group; the space-group constructor, its operators and
// the remaining fields come with the space-group module itself.
#pragma once

#include <string>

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

}  // namespace SpaceGroup_Tools
