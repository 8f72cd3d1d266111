// The space-group constructor on every tabulated setting: by its Hermann-Mauguin symbol (the
// road a structure file takes), by its Hall symbol, and every number.
//
// Goal: all 612 settings in at most 5 ms. For comparison, an independent crystallographic
// library (python3-cctbx 2022.9 of the Debian archive) needs about 19 ms (18.4 to 21.6 ms over
// ten passes) just to build the 530 Hall groups of its symbol table, without operator texts
// or Wyckoff positions; measured once on the development machine with
//   /usr/bin/python3 -c "import time; from cctbx import sgtbx
//   halls = [s.hall() for s in sgtbx.space_group_symbol_iterator()]
//   t = time.perf_counter(); [sgtbx.space_group(h) for h in halls]; print(len(halls), time.perf_counter() - t)"
// The Wyckoff positions of a group are made when a caller first reads its sites, so these
// passes build no orbits; BM_DistinctHallGroupsWithSites reads every group's sites as well.
// The first pass of a process (BM_DistinctHallGroupsFirstPass, run alone) also writes each
// operator text once and builds the look-up tables; later passes find the texts already
// written, and from the third pass on the interpretation and closure of each Hall symbol
// kept (a symbol's group is kept from its second build), which is what a program building
// its groups again sees.
//
// Side by side with python3-gemmi (bench/peers.sh, rows "all Hall settings": gemmi's
// symops_from_hall over its 559 Hall symbols, no texts or positions) on the development
// machine, within the same minute: warm pass 0.62-0.65 ms against gemmi's 0.77 ms (under
// load; 1.0-1.1 ms before the Hall results were kept); first pass unchanged by that, 2.1-2.4
// ms against gemmi's 1.13-1.25 ms in a fresh Python process.
// A fresh page costs about 3 us on the development machine, and the first pass touched some
// 250 of them; it then touched about 155, 58 of which were the Wyckoff table that every
// build fills. Side by side on one free core, fresh
// processes interleaved, medians of 11: first pass 2.36 ms before, 2.05 ms after, gemmi 1.86
// ms (1.27 and 1.10 of gemmi); on another core under load 2.63 and 2.09 ms, gemmi 1.71 ms.
// Warm pass, medians of 5: 0.67 ms before, 0.62 ms after, gemmi 0.93 ms. Nothing moves to a
// later read but the unpacking of a memo entry's operators (held in 32 bits each) when its
// sites are first read: the first pass reading every group's sites, fresh processes, medians
// of 9, 7.52 ms before, 7.11 ms after; BM_DistinctHallGroupsWithSites 0.72 ms, 0.70 ms.
// The Wyckoff table is now a view of its constant rows, so the fill touches no page (about
// 65 fewer fresh pages in the pass): fresh processes interleaved with gemmi's on one core,
// medians of 15, first pass 1.80 ms before, 1.57 ms after, gemmi 1.68 ms (1.07 and 0.93 of
// gemmi); warm pass 0.575 and 0.577 ms, with the sites read 0.687 and 0.689 ms.
// The look-up of the settings by HM symbol, Hall symbol and number is made at compile time
// (its first use built it from the 612 rows): medians of 21, 1.60 ms before, 1.52 ms after,
// gemmi 1.69 ms (0.95 and 0.90 of gemmi).
// The text of an operator row with elements -1..1 and a translation k/24 is written once:
// two interleaved sets of 25, 1.469 and 1.470 ms before, 1.451 and 1.455 ms after, gemmi
// 1.665 and 1.670 ms.
// A new memo entry of Wyckoff positions tests its representatives in place and the memo
// takes its full room at its first entry: three interleaved sets of 25, 1.532, 1.622 and
// 1.489 ms before, 1.539, 1.601 and 1.469 ms after (lower quartiles 1.495, 1.539, 1.453
// before and 1.469, 1.497, 1.426 after), gemmi 1.69-1.72 ms.
#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace SpaceGroup_Tools;

namespace {

std::vector<std::string> texts(bool hall) {
    SpaceGroup_Tables::Fill_Setting_Table();
    std::vector<std::string> t;
    for (int f = 1; f <= SpaceGroup_Tables::Num_Settings; ++f) {
        const auto& row = SpaceGroup_Tables::Setting_Row(f);
        t.emplace_back(hall ? row.Hall_Symbol : row.HM_Symbol);
    }
    return t;
}

void run(benchmark::State& state, const std::vector<std::string>& symbols, std::optional<std::string_view> mode,
         bool read_sites = false) {
    SpaceGroup_Record g;
    for (auto _ : state) {
        int total = 0;
        for (const std::string& s : symbols) {
            Set_SpaceGroup(s, g, std::nullopt, std::nullopt, mode);
            total += g.GENERAL_MULTIPLICITY;
            if (read_sites)
                for (int k = 0; k < g.WYCKOFF_SET.NUM_SITES; ++k) total += g.WYCKOFF_SET.SITE[static_cast<std::size_t>(k)].NUM_POS;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(symbols.size()));
}

void BM_AllSettingsBySymbol(benchmark::State& state) { run(state, texts(false), std::nullopt); }
void BM_AllSettingsByHallSymbol(benchmark::State& state) { run(state, texts(true), "HAL"); }
void BM_AllNumbers(benchmark::State& state) {
    std::vector<std::string> numbers;
    for (int n = 1; n <= 230; ++n) numbers.push_back(std::to_string(n));
    run(state, numbers, std::nullopt);
}

// The table's distinct Hall symbols (several rows share one), in table order: the same
// groups the Python libraries build from their Hall tables.
std::vector<std::string> distinct_hall() {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (std::string& h : texts(true))
        if (seen.insert(h).second) out.push_back(std::move(h));
    return out;
}
void BM_DistinctHallGroups(benchmark::State& state) { run(state, distinct_hall(), "HAL"); }
// One pass only: the first pass of a process when run alone
// (--benchmark_filter=BM_DistinctHallGroupsFirstPass).
void BM_DistinctHallGroupsFirstPass(benchmark::State& state) { run(state, distinct_hall(), "HAL"); }
// The same groups with their Wyckoff sites read after each build.
void BM_DistinctHallGroupsWithSites(benchmark::State& state) { run(state, distinct_hall(), "HAL", true); }

}  // namespace

BENCHMARK(BM_DistinctHallGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DistinctHallGroupsFirstPass)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DistinctHallGroupsWithSites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllSettingsBySymbol)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllSettingsByHallSymbol)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllNumbers)->Unit(benchmark::kMillisecond);
