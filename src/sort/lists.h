// Internal to src/sort: only its own files, tests and benchmarks include it.
// Reflection-list tools of the sort unit without a caller in the program: ordered exchange
// sorts of reflection columns and ordered copies of one array. (LIST_HKL_MAX and
// HKL_DIFF_ROUTINE, declared in sort.h, share their source file.)
#pragma once

#include <array>
#include <span>
#include <string_view>

// The reflection columns an ordered sort keeps in step with its key: Z (the key), h, k, l,
// the intensity and its uncertainty, the code, and up to six cosine columns, each of which may
// be left empty (not given). Element i of the design is [i - 1].
struct ORDERED_SORT_COLUMNS {
    std::span<float> Z;
    std::span<int> INDICE_H, INDICE_K, INDICE_L;
    std::span<float> COL4, COL5;
    std::span<int> I_CODE;
    std::array<std::span<float>, 6> COS{};
};

// Orders rows 1..n of the columns by increasing (CROISSANT) or decreasing (DECROISSANT) key
// with the exchange sort: rows I < J are exchanged when Z(I) > Z(J) (resp. <), so equal keys
// never move and a NaN key stays where it is. A progress line every 1000 steps and a closing
// line for row n: "   ...", the step (I6), " ...   ", the routine's label, " = ", the key
// (F10.5) and, for the increasing routine, "  (" h k l (3I4) ")". The label is chosen by the
// leading characters of SORT_TYPE (blank-padded to five): increasing "stl" Sintheta/lambda,
// "d" d_hkl, "theta" theta, "isig" I/sig, "i" intensity; decreasing "int" Intensity, "isig "
// I/sig; an unrecognised type keeps the routine's label of its last call. n below 1 does
// nothing; n beyond a column given is cut to the shortest column.
void CLASSEMENT_PAR_ORDRE_CROISSANT(std::string_view SORT_TYPE, int n, const ORDERED_SORT_COLUMNS& columns);
void CLASSEMENT_PAR_ORDRE_DECROISSANT(std::string_view SORT_TYPE, int n, const ORDERED_SORT_COLUMNS& columns);

// Rewrites ARRAY(1..n) as ARRAY(ORDERED(i)) ("+", trailing blanks ignored) or
// ARRAY(ORDERED(n + 1 - i)) ("-"). Any other direction, a position outside 1..n or an array
// shorter than n leaves ARRAY unchanged.
void ORDERED_REAL_ARRAY(int n, std::span<float> ARRAY, std::span<const int> ORDERED, std::string_view direction);
void ORDERED_INT_ARRAY(int n, std::span<int> ARRAY, std::span<const int> ORDERED, std::string_view direction);
