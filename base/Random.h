// The process's one seedable uniform random source. Its seed is two 32-bit integers.
//
// The generator is xoshiro128**; splitmix64 expands the seed pair (s1 in the high half of its
// 64-bit start value, s2 in the low half) into the four state words, so that every pair,
// zeros included, is a valid seed. Before any seeding the source behaves as after
// random_seed(123456789, 362436069).
//
// The process's one seedable uniform random source.
#pragma once

#include <cstdint>

namespace base {

inline constexpr int RANDOM_SEED_SIZE = 2;

inline constexpr std::int32_t RANDOM_DEFAULT_SEED_1 = 123456789;
inline constexpr std::int32_t RANDOM_DEFAULT_SEED_2 = 362436069;

// Seeds the source from two integers: the same seed gives the same sequence.
void random_seed(std::int32_t s1, std::int32_t s2);
// Seeds it from the time of day and the processor clock.
void random_seed_from_clock();
// The current seed pair (as last set).
void random_get_seed(std::int32_t& s1, std::int32_t& s2);
// A uniform deviate in (0, 1): never 0, never 1.
float random_uniform();
double random_uniform_double();
// The next raw 32-bit output.
std::uint32_t random_next_u32();

// The deviates made from raw outputs: float ((x >> 9) + 0.5) / 2^23 from one output, and
// double (k + 0.5) / 2^52 from the top 52 bits k of two outputs (first one high). Both are
// exact, so the smallest is above 0 and the largest below 1.
float uniform_float_from_bits(std::uint32_t x);
double uniform_double_from_bits(std::uint64_t x);

}  // namespace base
