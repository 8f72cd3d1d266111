// Internal part of create_CIF: only the unit's own files include it.
//
// What the CIF, CEL and ACE exports of a structure read from a file share: the input kinds
// they name their file after, the end message and the echo of the lines they write.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

class TableOriginAtoms;

namespace STRUCTURE_EXPORT {

// One kind of structure file: whether one was read, the name it was read under, and the
// suffix the export's file takes after it.
struct InputKind {
    const bool& read;
    const std::string& name;
    std::string_view suffix;
};

// Where the name of an input is cut: its first or its last ".", looked for in its last path
// component only (the folder part is kept whole).
enum class Stem { first_dot, last_dot };

// The export's file name from the first kind of the list that was read: the stem of its name
// and the kind's suffix. A last component without "." gives an empty stem when cut at the first
// ".", and the whole name when cut at the last one. Empty when no kind of the list was read.
std::string output_name(std::initializer_list<InputKind> kinds, Stem stem);

// "", "   >> <name> file has been created.", "".
void created(std::string_view name);
// The same, with the line that says into which origin or setting the atoms were moved, when
// they were.
void created(std::string_view name, const TableOriginAtoms& atoms);

// The lines of a file gathered in one buffer, shown as they are added when echo is on (between
// lines of nine points), and written whole under a temporary name renamed over the target.
class FileLines {
public:
    explicit FileLines(bool echo) : echo_(echo) {}
    // The line without its trailing blanks.
    void add(std::string_view line);
    // Writes the file; false, the earlier file kept and one message shown, when that fails or
    // when the file is one the program holds open on a unit.
    bool write(const std::string& name);

private:
    bool echo_;
    int lines_ = 0;
    std::string text_;
};

}  // namespace STRUCTURE_EXPORT
