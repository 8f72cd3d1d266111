// What the reflection-reading benchmarks share: the start-up state with a full-size list, a
// cell and a wavelength, the file named and its format flag set by the caller.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/Fields.h"

#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"

namespace bench_support {

// The benchmark's own folder under the system's temporary folder, made when missing.
inline std::string bench_folder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    return folder.string();
}

// A full-size list held in the arrays without a read: the indices over a box of 41 x 37 x 29
// and the intensities over a wide range, as in the file of write_shelx_reflections, every
// batch code `code`; the start-up state before it, KEYWORD_FILE after it.
inline void hold_reflection_list(int n, int code) {
    namespace HM = HKL_MODULE;
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    GLOBAL_VARIABLES::Max_ref = n;
    HM::ALLOCATE_HKL_ARRAYS();
    HM::N_REF = n;
    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        HM::H(at) = i % 41 - 20;
        HM::K(at) = (i / 41) % 37 - 18;
        HM::L(at) = (i / 1517) % 29 + 1;
        HM::F2(at) = static_cast<float>(i % 99991) * 0.1f;
        HM::SIG_F2(at) = 1.0f + static_cast<float>(i % 97) * 0.01f;
        HM::CODE(at) = code;
    }
    GLOBAL_VARIABLES::KEYWORD_FILE = true;
}

inline void prepare_reflection_read(int n, const std::string& file, std::int64_t size, std::int64_t step) {
    using namespace GLOBAL_VARIABLES;
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    Max_ref = n;
    HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    HKL_FILE = file;
    KEYWORD_FILE = true;
    NEG_F2_AS_IS = true;
    KEYWORD_CELL = true;
    UNIT_CELL.PARAM = {10.2f, 11.3f, 12.4f, 90.0f, 101.5f, 90.0f};
    KEYWORD_WAVE = true;
    WAVELENGTH = 0.71073f;
    HKL_FILE_SIZE = {size, step};
}

// Writes n reflections in SHELX columns (h, k, l, F2, sigma) to the file, the indices running
// over a box of 41 x 37 x 29 and the intensities over a wide range.
inline void write_shelx_reflections(const std::string& file, int n) {
    std::string text;
    text.reserve(static_cast<std::size_t>(n) * 29);
    for (int i = 1; i <= n; ++i) {
        base::append_I(text, i % 41 - 20, 4);
        base::append_I(text, (i / 41) % 37 - 18, 4);
        base::append_I(text, (i / 1517) % 29 + 1, 4);
        base::append_F(text, static_cast<float>(i % 99991) * 0.1f, 8, 2);
        base::append_F(text, 1.0f + static_cast<float>(i % 97) * 0.01f, 8, 2);
        text += '\n';
    }
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

}  // namespace bench_support
