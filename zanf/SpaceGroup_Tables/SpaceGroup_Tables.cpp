#include "zanf/SpaceGroup_Tables.h"

#include <climits>

#include "base/FreeRead.h"
#include "base/Text.h"

namespace SpaceGroup_Tables {

// The generator entries as written in the program (SpaceGroup_Tables/data.cpp).
extern const std::array<std::string_view, Num_Generator_Entries> Generator_Entries;
// The rows of the Wyckoff table (SpaceGroup_Tables/Wyckoff_data.cpp).
extern const std::array<Wyckoff_Table_Record, Num_Wyckoff_Rows> Wyckoff_Table_Rows;
// Row n of the transformation constants (SpaceGroup_Tables/Schoenflies_data.cpp).
void Build_Schoenflies_Row(int n, Schoenflies_Record& row);

namespace {

void set_tables_error(std::string_view message) {
    Err_Tables = true;
    Err_Tables_Mess = base::pad(base::cut(message, Err_Tables_Mess_Length), Err_Tables_Mess_Length);
}

// Characters 12-120 of an entry, without the trailing blanks.
std::string generator_list(const std::string& entry) {
    return base::trim(std::string_view(entry).substr(11));
}

}  // namespace

void Fill_Setting_Table() { SPGR_INFO = Setting_Table_Rows; }

void Remove_Setting_Table() { SPGR_INFO = {}; }

void Fill_Generator_Table() {
    for (int n = 0; n < Num_Generator_Entries; ++n)
        Generator_Table[static_cast<std::size_t>(n)] =
            base::pad(base::cut(Generator_Entries[static_cast<std::size_t>(n)], Generator_Entry_Length),
                      Generator_Entry_Length);
    Generator_Table_Filled = true;
}

void Get_IT_Generators(std::string_view symbol, std::string& generators) {
    Err_Tables = false;
    if (!Generator_Table_Filled) Fill_Generator_Table();

    // A number first; a value the reader leaves untouched (an empty list, "/") is no number.
    constexpr int unread = INT_MIN;
    int n = unread;
    if (base::read_free(symbol, n) == 0 && n != unread) {
        if (n >= 1 && n <= Num_Generator_Entries) {
            generators = generator_list(Generator_Table[static_cast<std::size_t>(n - 1)]);
            return;
        }
        generators = generator_list(Generator_Table[0]);
    } else {
        // Exact comparison apart from case and trailing blanks: the symbol must begin in its
        // first character and separate its parts by single blanks.
        const std::string wanted = base::to_upper(symbol);
        for (const std::string& entry : Generator_Table) {
            if (base::equal_trim(base::to_upper(std::string_view(entry).substr(0, 10)), wanted)) {
                generators = generator_list(entry);
                return;
            }
        }
    }
    set_tables_error(" Error in the symbol or number of the space group");
}

std::string Laue_Class_Of_Number(int n) {
    int index = 1;
    switch (n) {
        case 149: case 151: case 153: case 157: case 159: case 162: case 163: index = 10; break;
        case 150: case 152: case 154: case 155: case 156: case 158: case 160: case 161:
        case 164: case 165: case 166: case 167: index = 9; break;
        default:
            if (n >= 1 && n <= 2) index = 1;
            else if (n >= 3 && n <= 15) index = 2;
            else if (n >= 16 && n <= 74) index = 3;
            else if (n >= 75 && n <= 88) index = 4;
            else if (n >= 89 && n <= 142) index = 5;
            else if (n >= 143 && n <= 148) index = 8;
            else if (n >= 168 && n <= 176) index = 11;
            else if (n >= 177 && n <= 194) index = 12;
            else if (n >= 195 && n <= 206) index = 13;
            else if (n >= 207 && n <= 230) index = 14;
    }
    return std::string(SpaceGroup_Tools::Laue_Symbol_List[static_cast<std::size_t>(index - 1)]);
}

void Fill_Wyckoff_Table() {
    // The rows are constants and nothing writes them, so the table is always as a fill
    // leaves it; the fill only allocates (points the view at the rows).
    if (Wyckoff_Table.empty()) Wyckoff_Table = Wyckoff_Table_View{Wyckoff_Table_Rows};
}

void Remove_Wyckoff_Table() { Wyckoff_Table = {}; }

void Fill_Schoenflies_Table() {
    // The rows are constants and nothing else writes the table: written once, they stay.
    if (!Schoenflies_Table.empty()) return;
    Schoenflies_Table.resize(Num_Schoenflies_Rows);
    for (int n = 1; n <= Num_Schoenflies_Rows; ++n)
        Build_Schoenflies_Row(n, Schoenflies_Table[static_cast<std::size_t>(n - 1)]);
}

void Remove_Schoenflies_Table() {
    Schoenflies_Table.clear();
    Schoenflies_Table.shrink_to_fit();
}

}  // namespace SpaceGroup_Tables
