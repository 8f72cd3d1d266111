// Plot files (PGF) for the plotting program, and the step that shows them: the reflection
// plots of the sorting and structure-factor keywords and the element-property plots share them.
//
// The PGF plot files of one or several columns for the plotting program, and its launch
// (`CREATE_PGF_FILE`, `CREATE_PGF_FILE_MULTI`, `LAUNCH_QUENDRAL`), shared by the reflection
// statistics and the element listings.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace MIRVANTE_MODULE {
template <std::size_t LEN>
class TextArray;
}

// A column of fixed-length texts, one per point (the comments of a plot file): a view of a
// TextArray (PGF_DATA.STRING, HKL_STRING) or of count texts of length characters each, laid
// end to end. Element i (1-based) is the whole field, trailing blanks included.
struct TextColumn {
    const char* first = nullptr;
    std::size_t length = 0;
    std::size_t count = 0;
    TextColumn(const char* first_, std::size_t length_, std::size_t count_)
        : first(first_), length(length_), count(count_) {}
    template <std::size_t LEN>
    TextColumn(const MIRVANTE_MODULE::TextArray<LEN>& a)
        : first(a.allocated() ? a(1).data() : nullptr), length(LEN), count(a.size()) {}
    std::string_view operator()(std::size_t i) const { return {first + (i - 1) * length, length}; }
};

// Writes the plot file named by PGF_FILE_NAME (unit 11): the header chosen by the kind word
// X_LEGEND ("sinTheta", "I_sig_Theta", "d_hkl", "theta", "fcf", "fcf_stl", "bcoh", "sedinc",
// "sea", "RE_data_mod", "RE_data_Re", "RE_data_Im", "Ag_tics" ... "Cr_cam", the element
// properties, "f0_:" with an element symbol), the ranges, the N points X(i), Y(i) with the
// comment STRING(i) (for "fcf" a second pattern, the diagonal), "# END OF FILE". A file that
// cannot be written gives "  >> <name> cannot be written !" and the run goes on; returns
// whether the file was written, so that the caller launches the plotting program only then.
bool CREATE_PGF_FILE(std::span<const float> X, std::span<const float> Y, TextColumn STRING, int N,
                     std::string_view X_LEGEND);
// The three source lines of every rare-earth scattering-length plot: the cited table, its
// subject and its authors with their laboratory.
extern const std::array<std::string_view, 3> RE_DATA_SOURCE_LINES;
// Appends the N data lines (X F10.6, a blank, Y F15.5, five blanks, the comment) of one
// pattern to the plot file open on unit UNIT; nothing else. Returns false when a write failed.
bool CREATE_PGF_FILE_MULTI(int UNIT, std::span<const float> X, std::span<const float> Y, TextColumn STRING, int N);
// Shows the plot file named by PGF_FILE_NAME: runs "quendral" with that name as its one
// argument and waits, when the plotting program is installed (QUENDRAL_EXE not blank);
// otherwise an empty line, the warning and an empty line.
void LAUNCH_QUENDRAL(std::string_view warning = " Warning: Quendral is not installed ");
