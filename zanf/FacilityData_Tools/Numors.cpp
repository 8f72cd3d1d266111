// The numor records: their arrays, initialisers and allocators, and the module error reset.
#include "zanf/FacilityData_Tools.h"

#include "base/Text.h"

namespace FacilityData_Tools {

// Keeps one error flag and message for the whole module, and gives numor records a known starting
// state. Conversions such as W6_Numors_To_Pattern clear the error on entry and set it on failure,
// so the flag must be read before the next one runs. The allocators rebuild a list and pass each
// record through its initialiser, which resets it, blanks its texts to fixed widths and then sizes
// its arrays.
void Clear_FacilityData_Error() {
    FacilityData_Error = false;
    FacilityData_Error_Mess.assign(150, ' ');
}

void Set_FacilityData_Error(const std::string& message) {
    FacilityData_Error = true;
    FacilityData_Error_Mess = base::pad(base::cut(message, 150), 150);
}

void Real_Array_2D::allocate(int rows, int cols) {
    Rows = rows > 0 ? rows : 0;
    Cols = cols > 0 ? cols : 0;
    // Widened before multiplying, so a large product does not overflow int.
    Data.assign(std::size_t(Rows) * std::size_t(Cols), 0.0f);
    // Set even when a dimension was clamped to 0 and the array holds nothing.
    Allocated = true;
}

void Real_Array_2D::release() {
    Allocated = false;
    Rows = Cols = 0;
    Data = {};
}

namespace {

// The arrays allocated from the dimensions given, as both initialisers and allocators do.
template <class Record>
void store_dimensions(Record& num, std::optional<int> n_angles, std::optional<int> n_pixels,
                      std::optional<int> n_frames) {
    num.N_Angles = n_angles.value_or(0);
    num.N_Pixels = n_pixels.value_or(0);
    num.N_Frames = n_frames.value_or(0);
    // Without a frame count neither array is allocated, though the other dimensions stay recorded.
    if (!n_frames) return;
    if (n_angles && *n_frames > 0 && *n_angles > 0) num.Frame_Values.allocate(*n_angles, *n_frames);
    // One row per pixel, one column per frame: 64 pixels and 9 frames give 64 x 9.
    if (n_pixels && *n_frames > 0 && *n_pixels > 0) num.Counts.allocate(*n_pixels, *n_frames);
}

}  // namespace

void Init_Powder_Numor(Powder_Numor_Record& Num, std::optional<int> N_Angles, std::optional<int> N_Pixels,
                       std::optional<int> N_Frames) {
    // Must come first, as it wipes the texts and dimensions set below.
    Num = Powder_Numor_Record{};
    Num.Header.assign(32, ' ');
    Num.Instrument.assign(12, ' ');
    Num.Title.assign(32, ' ');
    Num.Scan_Type.assign(8, ' ');
    store_dimensions(Num, N_Angles, N_Pixels, N_Frames);
}

void Init_SXTAL_Numor(SXTAL_Numor_Record& Num, std::optional<int> N_Angles, std::optional<int> N_Pixels,
                      std::optional<int> N_Frames) {
    Num = SXTAL_Numor_Record{};
    Num.File_Name.assign(512, ' ');
    Num.Header.assign(32, ' ');
    Num.Instrument.assign(12, ' ');
    Num.Title.assign(60, ' ');
    Num.Scan_Type.assign(8, ' ');
    store_dimensions(Num, N_Angles, N_Pixels, N_Frames);
}

void Allocate_Powder_Numors(int n, int n_pixels, int n_angles, int n_frames, std::vector<Powder_Numor_Record>& numors) {
    numors = {};
    numors.resize(std::size_t(n > 0 ? n : 0));
    // The initialiser takes angles before pixels, the reverse of this function's parameters; all
    // are ints, so a swap would still compile.
    for (auto& num : numors) Init_Powder_Numor(num, n_angles, n_pixels, n_frames);
}

void Allocate_SXtal_Numors(int n, int n_pixels, int n_angles, int n_frames, std::vector<SXTAL_Numor_Record>& numors) {
    numors = {};
    // A negative n cast directly to size_t would become a huge size.
    numors.resize(std::size_t(n > 0 ? n : 0));
    for (auto& num : numors) Init_SXTAL_Numor(num, n_angles, n_pixels, n_frames);
}

}  // namespace FacilityData_Tools
