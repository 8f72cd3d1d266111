// The binary cache "magnetic_data.bin": the used slots of the arrays as raw little-endian
// items, without header or markers. Built in memory and written whole in one go, read whole.
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/FileSys.h"
#include "base/Units.h"
#include "zanf/MagGroupDB_Tools.h"

namespace MagGroupDB_Tools {

namespace {

constexpr const char* Cache_Name = "magnetic_data.bin";
static_assert(std::endian::native == std::endian::little, "the cache is little-endian");

void fail(const std::string& message) {
    magdb_error = true;
    magdb_error_message = message;
}

class Out {
public:
    void i(int v) {
        char b[4];
        std::memcpy(b, &v, 4);
        buf.append(b, 4);
    }
    void t(const std::string& s, std::size_t n) {
        std::string f = s.substr(0, n);
        f.resize(n, ' ');
        buf += f;
    }
    std::string buf;
};

class In {
public:
    explicit In(const std::vector<char>& d) : d_(d) {}
    bool i(int& v) {
        if (p_ + 4 > d_.size()) return false;
        std::memcpy(&v, d_.data() + p_, 4);
        p_ += 4;
        return true;
    }
    bool t(std::string& s, std::size_t n) {
        if (p_ + n > d_.size()) return false;
        s.resize(n);
        if (n) std::memcpy(s.data(), d_.data() + p_, n);
        p_ += n;
        return true;
    }

private:
    const std::vector<char>& d_;
    std::size_t p_ = 0;
};

// One routine walks the layout for both directions: IO is Out (writing) or In (reading);
// every count is moved first and then bounds its loop. Returns false on a short file or a
// count above its extent (out_of_range then names the group).
struct Walker {
    static inline bool over_extent = false;
    static bool too_big(int v, int max) {
        if (v > max) over_extent = true;
        return v > max;
    }
    template <class IO>
    static bool ints(IO& io, int& v) {
        if constexpr (std::is_same_v<IO, Out>) {
            io.i(v);
            return true;
        } else {
            return io.i(v);
        }
    }
    template <class IO>
    static bool text(IO& io, std::string& s, std::size_t n) {
        if constexpr (std::is_same_v<IO, Out>) {
            io.t(s, n);
            return true;
        } else {
            return io.t(s, n);
        }
    }
    template <class IO, class M>
    static bool mat(IO& io, M&& at, bool rows) {
        for (int a = 1; a <= 3; ++a)
            for (int b = 1; b <= 3; ++b)
                if (!ints(io, rows ? at(a, b) : at(b, a))) return false;
        return true;
    }

    template <class IO>
    static bool run(IO& io, int& bad_group) {
        over_extent = false;
        for (int hex = 0; hex < 2; ++hex)
            for (int n = 1; n <= (hex ? 24 : 48); ++n) {
                int number = n;  // written from the loop, ignored on reading
                if (!ints(io, number) || !text(io, hex ? hex_op_name(n) : nonhex_op_name(n), 8) ||
                    !text(io, hex ? hex_op_text(n) : nonhex_op_text(n), 10) ||
                    !mat(io, [&](int a, int b) -> int& { return hex ? hex_op_rot(a, b, n) : nonhex_op_rot(a, b, n); }, true))
                    return false;
            }
        for (int g = 1; g <= Num_Groups; ++g) {
            bad_group = g;
            if (!(ints(io, bns_number_pair(1, g)) && ints(io, bns_number_pair(2, g)) &&
                  text(io, bns_number(g), 12) && text(io, bns_symbol(g), 14) &&
                  ints(io, og_number_triple(1, g)) && ints(io, og_number_triple(2, g)) &&
                  ints(io, og_number_triple(3, g)) && text(io, og_number(g), 12) &&
                  text(io, og_symbol(g), 14) && ints(io, magtype(g))))
                return false;
            const bool type4 = magtype(g) == 4;
            if (type4 && !(mat(io, [&](int a, int b) -> int& { return bnsog_point_op(a, b, g); }, false) &&
                           ints(io, bnsog_origin(1, g)) && ints(io, bnsog_origin(2, g)) &&
                           ints(io, bnsog_origin(3, g)) && ints(io, bnsog_origin_denom(g))))
                return false;
            if (!description(io, g, false)) return false;
            if (type4 && !description(io, g, true)) return false;
        }
        bad_group = 0;
        return true;
    }

    template <class IO>
    static bool description(IO& io, int g, bool og) {
        auto& op_point = og ? og_op_point : bns_op_point;
        auto& op_transl = og ? og_op_transl : bns_op_transl;
        auto& op_denom = og ? og_op_transl_denom : bns_op_transl_denom;
        auto& op_tr = og ? og_op_time_rev : bns_op_time_rev;
        auto& lat = og ? og_lattice : bns_lattice;
        auto& lat_denom = og ? og_lattice_denom : bns_lattice_denom;
        auto& lat_count = og ? n_og_lattice : n_bns_lattice;
        auto& w_transl = og ? og_wyck_transl : bns_wyck_transl;
        auto& w_denom = og ? og_wyck_transl_denom : bns_wyck_transl_denom;
        auto& w_rot = og ? og_wyck_rot : bns_wyck_rot;
        auto& w_mom = og ? og_wyck_moment : bns_wyck_moment;
        if (!ints(io, n_ops(g)) || too_big(n_ops(g), Max_Ops)) return false;
        for (int k = 1; k <= n_ops(g); ++k)
            if (!(ints(io, op_point(k, g)) && ints(io, op_transl(1, k, g)) && ints(io, op_transl(2, k, g)) &&
                  ints(io, op_transl(3, k, g)) && ints(io, op_denom(k, g)) && ints(io, op_tr(k, g))))
                return false;
        if (!ints(io, lat_count(g)) || too_big(lat_count(g), Max_Lattice)) return false;
        for (int v = 1; v <= lat_count(g); ++v)
            if (!(ints(io, lat(1, v, g)) && ints(io, lat(2, v, g)) && ints(io, lat(3, v, g)) &&
                  ints(io, lat_denom(v, g))))
                return false;
        if (!ints(io, n_wyckoff(g)) || too_big(n_wyckoff(g), Max_Sites)) return false;
        for (int j = 1; j <= n_wyckoff(g); ++j) {
            int p = wyckoff_npos(j, g);
            if (!ints(io, p) || too_big(p, Max_Pos)) return false;
            wyckoff_npos(j, g) = p;
            reserve_positions(og, j, g, p);
            if (!ints(io, wyckoff_multiplicity(j, g)) || !text(io, wyckoff_letter(j, g), 1)) return false;
            for (int q = 1; q <= p; ++q)
                if (!(ints(io, w_transl(1, q, j, g)) && ints(io, w_transl(2, q, j, g)) &&
                      ints(io, w_transl(3, q, j, g)) && ints(io, w_denom(q, j, g)) &&
                      mat(io, [&](int a, int b) -> int& { return w_rot(a, b, q, j, g); }, false) &&
                      mat(io, [&](int a, int b) -> int& { return w_mom(a, b, q, j, g); }, false)))
                    return false;
        }
        return true;
    }
};

int cause() { return errno > 0 ? errno : EIO; }

// The cache written whole, since a second run reads it without a marker of its end: the bytes
// go to a new file beside it (the earlier cache's mode, or a new file's), renamed over it only
// once every write, the flush, the sync and the close succeeded. On a failure the new file is
// removed and an earlier cache stays as it was. Returns 0 or the cause; opening stays true
// when the new file could not be made.
int write_whole(const std::string& bytes, bool& opening) {
    struct stat st {};
    if (::stat(Cache_Name, &st) == 0 && S_ISDIR(st.st_mode)) return EISDIR;
    const unsigned mode = base::replacement_mode(Cache_Name);
    errno = 0;
    const auto temp = base::make_temp_file_in("", std::string(".") + Cache_Name + ".");
    if (!temp) return cause();
    int status = ::chmod(temp->c_str(), mode) == 0 ? 0 : cause();
    std::FILE* f = status == 0 ? std::fopen(temp->c_str(), "wb") : nullptr;
    if (status == 0 && !f) status = cause();
    if (f) {
        opening = false;
        errno = 0;
        if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fflush(f) != 0 ||
            ::fsync(fileno(f)) != 0)
            status = cause();
        errno = 0;
        if (std::fclose(f) != 0 && status == 0) status = cause();
    }
    errno = 0;
    if (status == 0 && !base::rename_file(*temp, Cache_Name)) status = cause();
    if (status != 0) base::remove_file(*temp);
    return status;
}

}  // namespace

void Write_Mag_Database_Bin() {
    magdb_error = false;
    magdb_error_message.clear();
    if (!magdb_loaded) {
        fail("The magnetic data base is not allocated");
        return;
    }
    Out out;
    out.buf.reserve(16u << 20);
    int bad = 0;
    if (!Walker::run(out, bad)) {
        // Arrays never filled, or damaged: nothing is read past an extent, nothing written.
        fail("Count out of range in the data base for MSG = " + std::to_string(bad));
        return;
    }
    bool opening = true;
    const int status = write_whole(out.buf, opening);
    if (status != 0)
        fail(std::string(opening ? "Error opening" : "Error writing") + " the binary data base: " + Cache_Name + " (" +
             base::status_text(status) + ")");
}

void Read_Mag_Database_Bin() {
    magdb_error = false;
    magdb_error_message.clear();
    if (!magdb_loaded) {
        fail("The magnetic data base is not allocated");
        return;
    }
    std::ifstream f(Cache_Name, std::ios::binary);
    if (!f) {
        fail(std::string("Error opening the binary data base: ") + Cache_Name);
        return;
    }
    std::vector<char> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    In in(data);
    int bad = 0;
    if (!Walker::run(in, bad)) {
        // A count above its extent stops the read before anything is stored past it.
        const bool over = Walker::over_extent;
        if (over)
            fail("Count out of range in magnetic_data.bin for MSG = " + std::to_string(bad));
        else
            fail(std::string("Error reading the binary data base: ") + Cache_Name);
    }
}

}  // namespace MagGroupDB_Tools
