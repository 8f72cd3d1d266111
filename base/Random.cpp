/*
 * Keeps one xoshiro128** state for the whole process and turns its 32-bit outputs into uniform
 * deviates. Seeding, from given integers or from the clock, records the pair and rebuilds the four
 * state words. Every draw then advances that same state, so float, double and raw draws made in
 * turn share one sequence. The bit-to-deviate functions touch no state.
 */
#include "base/Random.h"

#include <chrono>
#include <ctime>

namespace base {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// k must lie in 1 to 31: k = 0 would shift by 32, which is undefined.
constexpr std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

struct Source {
    std::uint32_t s[4] = {};
    std::int32_t seed1 = 0, seed2 = 0;

    void seed(std::int32_t a, std::int32_t b) {
        seed1 = a;
        seed2 = b;
        // Each half passes through uint32_t first, since a negative b widened directly would fill
        // the high half with ones. a = 1, b = -1 gives 0x00000001FFFFFFFF.
        std::uint64_t x = (std::uint64_t{static_cast<std::uint32_t>(a)} << 32) | static_cast<std::uint32_t>(b);
        // splitmix64 is a bijection of its counter, so two successive outputs are never both
        // zero: the state is never the all-zero one that xoshiro cannot leave.
        const std::uint64_t lo = splitmix64(x);
        const std::uint64_t hi = splitmix64(x);
        s[0] = static_cast<std::uint32_t>(lo);
        s[1] = static_cast<std::uint32_t>(lo >> 32);
        s[2] = static_cast<std::uint32_t>(hi);
        s[3] = static_cast<std::uint32_t>(hi >> 32);
    }

    // xoshiro128**
    std::uint32_t next() {
        const std::uint32_t result = rotl(s[1] * 5, 7) * 9;
        // Taken before the xors below change s[1]; their order is part of the generator's
        // sequence.
        const std::uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 11);
        return result;
    }
};

Source& source() {
    // Seeded in the initializer, so the first use finds the default pair in place, even during
    // static initialization.
    static Source src = [] {
        Source s;
        s.seed(RANDOM_DEFAULT_SEED_1, RANDOM_DEFAULT_SEED_2);
        return s;
    }();
    return src;
}

}  // namespace

void random_seed(std::int32_t s1, std::int32_t s2) { source().seed(s1, s2); }

void random_seed_from_clock() {
    using namespace std::chrono;
    const auto ns = static_cast<std::uint64_t>(
        duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count());
    const auto ticks = static_cast<std::uint64_t>(std::clock());
    const auto s1 = static_cast<std::int32_t>(static_cast<std::uint32_t>(ns ^ (ns >> 32)));
    const auto s2 = static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks * 2654435761ULL ^ (ns >> 17)));
    source().seed(s1, s2);
}

void random_get_seed(std::int32_t& s1, std::int32_t& s2) {
    s1 = source().seed1;
    s2 = source().seed2;
}

std::uint32_t random_next_u32() { return source().next(); }

float uniform_float_from_bits(std::uint32_t x) {
    // At most 2^23 - 0.5 over 2^23: 24 significant bits, exact in a float.
    return (static_cast<float>(x >> 9) + 0.5f) * 0x1p-23f;
}

double uniform_double_from_bits(std::uint64_t x) {
    // At most 2^52 - 0.5 over 2^52: 53 significant bits, exact in a double.
    return (static_cast<double>(x >> 12) + 0.5) * 0x1p-52;
}

float random_uniform() { return uniform_float_from_bits(random_next_u32()); }

double random_uniform_double() {
    // Separate statements fix the order of the draws; inside one expression it would be
    // unspecified.
    const std::uint64_t hi = random_next_u32();
    const std::uint64_t lo = random_next_u32();
    return uniform_double_from_bits((hi << 32) | lo);
}

}  // namespace base
