#include "src/mirvante_mod.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "base/Random.h"
#include "base/Text.h"
#include "base/Console.h"
#include "base/Stop.h"
#include "base/Units.h"

namespace MIRVANTE_MODULE {
namespace {

int creations_until_failure = 0;

[[noreturn]] void array_creation_failed(std::string_view name) {
    if (ARRAY_CREATION_FAILED != nullptr) ARRAY_CREATION_FAILED(name);
    base::console::write_line("  ! Problem to allocate memory for " + base::trim(name) +
                              " array. Program will be stopped!");
    base::stop_on_failure();
}

// Creates one array of extent n (0 for n <= 0) after releasing the old one, stores the
// status in IER and, on failure, reports with the array's name and stops.
template <class Array>
void create_or_stop(Array& a, long long n, std::string_view failure_name) {
    const std::size_t extent = n > 0 ? static_cast<std::size_t>(n) : 0;
    int status = 0;
    try {
        a.release();
        if (creations_until_failure > 0 && --creations_until_failure == 0) throw std::bad_alloc();
        a.create(extent);
    } catch (const std::bad_alloc&) {
        a.release();
        status = 1;
    }
    GLOBAL_VARIABLES::IER = status;
    if (status != 0) array_creation_failed(failure_name);
}

}  // namespace

void fail_array_creation_for_test(int n) { creations_until_failure = n > 0 ? n : 0; }

void ALLOCATE_PGF_DATA_ARRAYS(int n) {
    create_or_stop(PGF_DATA.X, n, "PGF_data_X");
    create_or_stop(PGF_DATA.Y, n, "PGF_data_Y");
    create_or_stop(PGF_DATA.H, n, "PGF_data_h");
    create_or_stop(PGF_DATA.K, n, "PGF_data_k");
    create_or_stop(PGF_DATA.L, n, "PGF_data_l");
    create_or_stop(PGF_DATA.STRING, n, "PGF_data_string");
}

void DEALLOCATE_PGF_DATA_ARRAYS() {
    PGF_DATA.X.release();
    PGF_DATA.Y.release();
    PGF_DATA.H.release();
    PGF_DATA.K.release();
    PGF_DATA.L.release();
    PGF_DATA.STRING.release();
}

}  // namespace MIRVANTE_MODULE

namespace HKL_MODULE {

void ALLOCATE_HKL_ARRAYS() {
    using MIRVANTE_MODULE::create_or_stop;
    const long long n = Max_ref;
    create_or_stop(H, n, "h");
    create_or_stop(K, n, "k");
    create_or_stop(L, n, "l");
    create_or_stop(CODE, n, "code");
    create_or_stop(N_REF_CODE, n, "n_ref_code");
    create_or_stop(F2, n, "F2");
    create_or_stop(F2C, n, "F2c");
    create_or_stop(SIG_F2, n, "sig_F2");
    create_or_stop(SHELX_SIG, n, "SHELX_sig");
    create_or_stop(E, n, "E");
    create_or_stop(E2, n, "E2");
    create_or_stop(E3, n, "E3");
    create_or_stop(E4, n, "E4");
    create_or_stop(E5, n, "E5");
    create_or_stop(E6, n, "E6");
    create_or_stop(SINTHETA_LAMBDA, n, "sinTheta_lambda");
    create_or_stop(D_HKL, n, "d_hkl");
    create_or_stop(THETA_HKL, n, "Theta_hkl");
    create_or_stop(ISHELL_HKL, n, "ishell_hkl_hkl");
    create_or_stop(HKL_IMPAIR, n, "HKL_impair");
    create_or_stop(HKL_STRING, n, "HKL_string");
    create_or_stop(HKL_LINE, n, "HKL_line");
    create_or_stop(HKL_FLAG, n, "HKL_flag");
    create_or_stop(HKL_GOOD, n, "HKL_good");
    create_or_stop(COS_DIR, n, "cos_dir");
    create_or_stop(I_SIGMA, n, "I_sigma");
    create_or_stop(I_, n, "I_");
    create_or_stop(HKL_SEARCH_OK, n, "HKL_search_ok");
    HKL_GOOD_WRITTEN = HKL_SEARCH_OK_WRITTEN = false;
}

void ADVISE_HUGE_PAGES() {
    using MIRVANTE_MODULE::advise_huge_pages;
    const auto advise = [](auto& a) { advise_huge_pages(a.data(), a.size() * sizeof(*a.data())); };
    for (auto* a : {&H, &K, &L, &CODE, &N_REF_CODE}) advise(*a);
    advise(ISHELL_HKL);
    for (auto* a : {&F2, &F2C, &SIG_F2, &SHELX_SIG, &E, &E2, &E3, &E4, &E5, &E6, &SINTHETA_LAMBDA, &D_HKL, &THETA_HKL,
                    &I_SIGMA, &I_})
        advise(*a);
    advise(HKL_IMPAIR);
    advise(HKL_GOOD);
    advise(HKL_SEARCH_OK);
    advise_huge_pages(HKL_FLAG.data(), HKL_FLAG.size() * decltype(HKL_FLAG)::columns * sizeof(int));
    advise_huge_pages(COS_DIR.data(), COS_DIR.size() * decltype(COS_DIR)::columns * sizeof(float));
}

void DEALLOCATE_HKL_ARRAYS() {
    H.release();
    K.release();
    L.release();
    CODE.release();
    N_REF_CODE.release();
    F2.release();
    F2C.release();
    SIG_F2.release();
    SHELX_SIG.release();
    E.release();
    E2.release();
    E3.release();
    E4.release();
    E5.release();
    E6.release();
    SINTHETA_LAMBDA.release();
    D_HKL.release();
    THETA_HKL.release();
    ISHELL_HKL.release();
    HKL_IMPAIR.release();
    HKL_STRING.release();
    HKL_LINE.release();
    HKL_FLAG.release();
    HKL_GOOD.release();
    COS_DIR.release();
    I_SIGMA.release();
    I_.release();
    HKL_SEARCH_OK.release();
    HKL_GOOD_WRITTEN = HKL_SEARCH_OK_WRITTEN = false;
    // Arrays released hold no reflection: no count of a list they held may reach them.
    N_REF = 0;
    N_REF_NEG = N_REF_ZERO = N_REF_ISIG_2 = N_REF_ISIG_3 = N_REF_SIG_LOW = 0;
}

bool EQUIV_REF(const std::array<int, 3>& h1, const std::array<int, 3>& h2) {
    return h1[0] == h2[0] && h1[1] == h2[1] && h1[2] == h2[2];
}

}  // namespace HKL_MODULE

namespace CIF_MODULE {
namespace {

constexpr int LINE_WIDTH = 80;
// The most characters a framed line holds after "# " (77), and after "#" alone in the
// "===END" form (78).
constexpr std::size_t TEXT_ROOM = LINE_WIDTH - 3;
constexpr std::size_t END_ROOM = LINE_WIDTH - 2;

// The targets that a driver's file replaced, the latest last.
std::vector<int>& earlier_targets() {
    static std::vector<int> stack;
    return stack;
}

// The framed line: "#", body blank-padded to 78 columns, "#". The callers keep the body
// within 78 columns, so the frame always closes in column 80.
void write_framed(std::string_view body) {
    std::string line;
    line.reserve(LINE_WIDTH);
    line += '#';
    line += body;
    line.resize(LINE_WIDTH - 1, ' ');
    line += '#';
    base::write_line(CIF_UNIT, line);
}

// Where a text longer than the room is cut: at its last blank within room + 1 characters
// after its first word has begun (the blank itself is dropped), else at the room.
std::size_t cut_of(std::string_view t, std::size_t room) {
    const std::size_t blank = t.substr(0, room + 1).find_last_of(' ');
    const std::size_t first = t.find_first_not_of(' ');
    return blank != std::string_view::npos && blank > first ? blank : room;
}

}  // namespace

namespace {

int open_target(int unit, const std::string& file_name, base::OpenMode mode) {
    const int status = base::open_unit(unit, file_name, mode);
    if (status != 0) return status;
    earlier_targets().push_back(CIF_UNIT);
    CIF_UNIT = unit;
    return 0;
}

}  // namespace

int OPEN_CIF_TARGET(int unit, const std::string& file_name, bool append) {
    // A new file is written whole: a writer cut short (a failed write, a stop on the way)
    // leaves the earlier file as it was.
    return open_target(unit, file_name, append ? base::OpenMode::Append : base::OpenMode::Whole);
}

int OPEN_WHOLE_CIF_TARGET(int unit, const std::string& file_name) {
    return open_target(unit, file_name, base::OpenMode::Whole);
}

int CLOSE_CIF_TARGET() {
    std::vector<int>& stack = earlier_targets();
    if (stack.empty()) return 0;
    const int status = base::close_unit(CIF_UNIT);
    CIF_UNIT = stack.back();
    stack.pop_back();
    return status;
}

void WRITE_CIF_LINE(std::string_view text) {
    std::string_view t = base::trim_view(text);
    const bool end_form = t.size() >= 6 && t.substr(0, 6) == "===END";
    std::size_t room = end_form ? END_ROOM : TEXT_ROOM;
    std::string_view prefix = end_form ? "" : " ";
    // A text too long for one line goes on, in the ordinary form, on further framed lines.
    while (t.size() > room) {
        const std::size_t cut = cut_of(t, room);
        write_framed(std::string(prefix) + std::string(base::trim_view(t.substr(0, cut))));
        t = t.substr(cut < t.size() && t[cut] == ' ' ? cut + 1 : cut);
        room = TEXT_ROOM;
        prefix = " ";
    }
    write_framed(std::string(prefix) + std::string(t));
}

void CENTER_CIF_LINE(std::string_view text) {
    std::string_view t = base::trim_view(text);
    // A title longer than 76 characters is cut to 76: one blank stays on either side.
    t = t.substr(0, std::min<std::size_t>(t.size(), LINE_WIDTH - 4));
    const int n = static_cast<int>(t.size());
    const int margin = (LINE_WIDTH - n) / 2 - 1;
    std::string centred(static_cast<std::size_t>(margin), ' ');
    centred += t;
    write_framed(centred);
}

}  // namespace CIF_MODULE

namespace MIRVANTE_UTIL {

void INIT_RANDOM(std::span<const std::int32_t> SEED) {
    const std::int32_t first = SEED.empty() ? 0 : SEED[0];
    if (first != 0) {
        const std::int32_t second = SEED.size() >= 2 ? SEED[1] : 0;
        base::random_seed(first, second);
    } else {
        base::random_seed_from_clock();
    }
}

}  // namespace MIRVANTE_UTIL
