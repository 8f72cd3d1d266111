#!/usr/bin/env bash
# Times the heavy tasks of the program against two independent Python crystallographic
# libraries, gemmi and cctbx, on the same inputs in the same run, and prints one table.
# Run on request only (never in CI); the Python libraries are yardsticks, not dependencies.
#
#   bash bench/peers.sh [--build DIR]      (DIR defaults to build/)
#
# The peers come from the Debian archive:  apt-get install python3-gemmi python3-cctbx
# A peer that is missing is skipped with a line saying so.
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build"
while [ $# -gt 0 ]; do
  case "$1" in
    --build|-b) build=$2; shift 2 ;;
    --build=*) build=${1#--build=}; shift ;;
    -h|--help) sed -n 2,9p "$0"; exit 0 ;;
    *) echo "unknown option: $1 (usage: bash bench/peers.sh [--build DIR])" >&2; exit 2 ;;
  esac
done
build=$(cd "$build" 2>/dev/null && pwd || echo "$build")

# The Debian peers live in the system Python; PYTHON overrides it.
py=${PYTHON:-/usr/bin/python3}
[ -x "$py" ] || py=$(command -v python3)

program="$build/mirvante"
benches=(merge spacegroup_build strfactor magnetic_database)
missing=0
[ -x "$program" ] || { echo "missing: $program"; missing=1; }
for b in "${benches[@]}"; do
  [ -x "$build/bench/bench_$b" ] || { echo "missing: $build/bench/bench_$b"; missing=1; }
done
if [ $missing = 1 ]; then
  echo "Build the program and its benchmarks first: bash scripts/build.sh"
  exit 1
fi

have_gemmi=0; have_cctbx=0
if "$py" -c "import gemmi, numpy" 2>/dev/null; then have_gemmi=1
else echo "gemmi not found for $py: skipped (apt-get install python3-gemmi)"; fi
if "$py" -c "import cctbx.sgtbx, iotbx.shelx.hklf" 2>/dev/null; then have_cctbx=1
else echo "cctbx not found for $py: skipped (apt-get install python3-cctbx)"; fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
results="$work/results.txt"   # lines: task <tab> who <tab> seconds
: >"$results"
record() { printf '%s\t%s\t%s\n' "$1" "$2" "$3" >>"$results"; }
smaller() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a + 0 < b + 0) ? a : b }'; }

# ---- Inputs --------------------------------------------------------------------------------
# 1.5M observations in P 21 21 21 (a 40, b 50, c 60 A) to d = 1 A, about 60 000 unique
# reflections seen some 24 times each, as in a data set of a small protein: 95 % of the unique
# reflections kept, each observation a random equivalent (sign changes, with Friedel
# mates) of a random kept reflection, its intensity within 5 % of the reflection's. The
# same list as a SHELX HKLF 4 file (3I4,2F8.2) and as an mmCIF _refln loop.
echo "Writing the inputs in $work ..."
"$py" - "$work" <<'EOF'
import random, sys
work = sys.argv[1]
rnd = random.Random(20240611)
a, b, c = 40.0, 50.0, 60.0
unique = []
for h in range(0, 41):
    for k in range(0, 51):
        for l in range(0, 61):
            if (h, k, l) == (0, 0, 0) or h * h / a**2 + k * k / b**2 + l * l / c**2 > 1.0:
                continue
            # P 21 21 21: h00, 0k0, 00l absent for odd indices
            if (k == 0 and l == 0 and h % 2) or (h == 0 and l == 0 and k % 2) or (h == 0 and k == 0 and l % 2):
                continue
            if rnd.random() < 0.95:
                unique.append((h, k, l, rnd.uniform(20.0, 40000.0)))
n = 1500000
hkl = open(f"{work}/x.hkl", "w")
cif = open(f"{work}/x.cif", "w")
cif.write("data_x\n_cell.length_a 40\n_cell.length_b 50\n_cell.length_c 60\n"
          "_cell.angle_alpha 90\n_cell.angle_beta 90\n_cell.angle_gamma 90\n"
          "_symmetry.space_group_name_H-M 'P 21 21 21'\n"
          "loop_\n_refln.index_h\n_refln.index_k\n_refln.index_l\n"
          "_refln.intensity_meas\n_refln.intensity_sigma\n")
hl, cl = [], []
for i in range(n):
    h, k, l, i0 = unique[rnd.randrange(len(unique))]
    if rnd.random() < 0.5: h = -h
    if rnd.random() < 0.5: k = -k
    if rnd.random() < 0.5: l = -l
    f2 = i0 * rnd.uniform(0.95, 1.05)
    sig = f2 ** 0.5 + 1.0
    hl.append("%4d%4d%4d%8.2f%8.2f\n" % (h, k, l, f2, sig))
    cl.append("%d %d %d %.2f %.2f\n" % (h, k, l, f2, sig))
hkl.write("".join(hl)); cif.write("".join(cl))
hkl.close(); cif.close()
print(f"  {n} observations of {len(unique)} unique reflections")
EOF

# ---- Program runs ------------------------------------------------------------------------
# A private folder that sees the reflection file, and a command script ending the run.
prepare_run() {  # folder, script file, then the command lines
  local dir=$1 script=$2; shift 2
  mkdir -p "$dir"; ln -sf "$work/x.hkl" "$dir/x.hkl"
  printf '%s\n' "$@" xx >"$script"
}

# Wall clock of a whole run of the program on a command script, best of three, in a private
# folder (the program writes its journal and log where it runs).
run_program() {  # task, then the command lines
  local task=$1; shift
  local dir="$work/run" best="" t0 t1 t
  prepare_run "$dir" "$work/commands.txt" "$@"
  for _ in 1 2 3; do
    t0=$(date +%s.%N)
    (cd "$dir" && "$program" <"$work/commands.txt" >"$work/program.out" 2>&1)
    t1=$(date +%s.%N)
    t=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f", b - a }')
    best=$(smaller "$t" "$best")
  done
  record "$task" program "$best"
}

# One whole run of the program in its own python process, which prints the wall clock and
# the run's peak resident size (kB, the child's rusage).
peak_run() {  # folder, commands file, output file: prints "seconds peak_kB"
  "$py" - "$program" "$1" "$2" "$3" <<'EOF'
import resource, subprocess, sys, time
program, folder, commands, output = sys.argv[1:]
t0 = time.perf_counter()
with open(commands) as i, open(output, "w") as o:
    subprocess.run([program], stdin=i, stdout=o, stderr=subprocess.STDOUT, cwd=folder, check=False)
t = time.perf_counter() - t0
print("%.6f %d" % (t, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss))
EOF
}

# The data-quality chain, each run paired with FILE alone in the same loop (the machine's load
# then weighs on both alike): medians over seven pairs of the wall clock of both, of their
# ratio, and of the chain's peak resident size.
run_chain() {  # task, then the command lines
  local task=$1; shift
  local dir="$work/chain" pairs="$work/pairs.txt" tf tc kb
  prepare_run "$dir" "$work/chain.txt" "$@"
  prepare_run "$dir" "$work/file.txt" "FILE x.hkl"
  : >"$pairs"
  for _ in 1 2 3 4 5 6 7; do
    read -r tf _ < <(peak_run "$dir" "$work/file.txt" "$work/program.out")
    read -r tc kb < <(peak_run "$dir" "$work/chain.txt" "$work/program.out")
    echo "$tf $tc $kb" >>"$pairs"
  done
  "$py" - "$pairs" "$task" >>"$results" <<'EOF'
import statistics, sys
rows = [list(map(float, l.split())) for l in open(sys.argv[1])]
task = sys.argv[2]
med = statistics.median
print("%s\tprogram\t%.6f" % (task, med([r[1] for r in rows])))
print("%s_file\tprogram\t%.6f" % (task, med([r[0] for r in rows])))
print("%s_vs_file\tprogram\t%.6f" % (task, med([r[1] / r[0] for r in rows])))
print("%s_rss\tprogram\t%.0f" % (task, med([r[2] for r in rows])))
EOF
}

# The best real time (seconds) of a Google Benchmark case over three repetitions.
run_bench() {  # task, bench program, filter
  local json="$work/bench.json"
  "$build/bench/bench_$2" --benchmark_filter="$3" --benchmark_repetitions=3 \
    --benchmark_format=json >"$json" 2>/dev/null
  record "$1" program "$("$py" - "$json" <<'EOF'
import json, sys
scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
runs = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("run_type") == "iteration"]
print(min(b["real_time"] * scale[b["time_unit"]] for b in runs))
EOF
)"
}

# A case that runs one iteration, in three fresh processes: the best first pass.
run_bench_fresh() {  # task, bench program, filter
  local json="$work/bench.json" best="" t
  for _ in 1 2 3; do
    "$build/bench/bench_$2" --benchmark_filter="$3" --benchmark_format=json >"$json" 2>/dev/null
    t=$("$py" -c 'import json,sys; b=json.load(open(sys.argv[1]))["benchmarks"][0]; print(b["real_time"]*{"ns":1e-9,"us":1e-6,"ms":1e-3,"s":1.0}[b["time_unit"]])' "$json")
    best=$(smaller "$t" "$best")
  done
  record "$1" program "$best"
}

echo "Timing the program ..."
model=("CELL 40 50 60 90 90 90" "WAVE 0.71073" "SPGR P 21 21 21")
run_program merge "${model[@]}" "FILE x.hkl" MERGE
run_program read "FILE x.hkl"
run_program read_model "${model[@]}" "FILE x.hkl"
# The merge alone: the MERGE keyword's run on the same list, read once by the benchmark as
# the program reads it (the difference of two whole runs is lost in their noise).
MIRVANTE_MERGE_BENCH_HKL="$work/x.hkl" run_bench merge_only merge 'BM_MergeAfterRead'
# The whole constructor from each distinct Hall symbol: operators, lattice, symbols, operator
# texts and what the record holds besides.
run_bench hall_warm spacegroup_build 'BM_DistinctHallGroups$'
run_bench_fresh hall_first spacegroup_build 'BM_DistinctHallGroupsFirstPass'
run_bench sf strfactor 'BM_Structure_Factors_List'
# The start-up's peak resident size: the base of the chain's bytes per observation.
prepare_run "$work/chain" "$work/empty.txt"
read -r _ kb < <(peak_run "$work/chain" "$work/empty.txt" "$work/program.out")
record startup_rss program "$kb"
order=("CELL 40 50 60 90 90 90" "WAVE 0.71073" "FILE x.hkl" "SPGR P 21 21 21")
run_chain chain_stat "${order[@]}"
run_chain chain_rint "${order[@]}" RINT
run_chain chain_all "${order[@]}" RINT SEARCH_SYMM SEARCH_SPGR SEARCH_EXTI
# The magnetic database loaded: its resident growth and the growth of the peak address space.
"$build/bench/bench_magnetic_database" --benchmark_filter='BM_MakeReadFree' --benchmark_format=json \
  >"$work/bench.json" 2>/dev/null
"$py" - "$work/bench.json" >>"$results" <<'EOF'
import json, sys
b = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("run_type") == "iteration"][0]
print("magdb_rss_mb\tprogram\t%.1f" % b["peak_rss_growth_MB"])
print("magdb_vm_mb\tprogram\t%.1f" % b["vm_peak_growth_MB"])
print("magdb_vm_peak_mb\tprogram\t%.1f" % b["vm_peak_MB"])
print("magdb_vm_over_data\tprogram\t%.2f" % b["vm_peak_over_data"])
EOF

# ---- Peers -------------------------------------------------------------------------------
# Each peer times itself (time.perf_counter, best of three) and prints "task seconds" lines.
# The Hall settings are timed in a fresh process: the first pass, then the best of three more.
if [ $have_gemmi = 1 ]; then
  echo "Timing gemmi ..."
  "$py" - "$work" >"$work/gemmi.txt" <<'EOF'
import sys, time, random
import numpy as np
import gemmi
work = sys.argv[1]

t0 = time.perf_counter()
ops = [gemmi.symops_from_hall(s.hall) for s in gemmi.spacegroup_table()]
print("hall_first", time.perf_counter() - t0)
def best(f, n=3):
    out = None
    for _ in range(n):
        t0 = time.perf_counter(); f(); t = time.perf_counter() - t0
        out = t if out is None else min(out, t)
    return out
halls = [s.hall for s in gemmi.spacegroup_table()]
# Warm: the mean pass of a batch of 50, best of three batches, as the program's benchmark
# reports the mean iteration of a repetition (a best single pass would favour the peer on a
# loaded machine).
print("hall_warm", best(lambda: [[gemmi.symops_from_hall(h) for h in halls] for _ in range(50)]) / 50)

def read():
    rb = gemmi.as_refln_blocks(gemmi.cif.read(f"{work}/x.cif"))[0]
    return (rb, rb.make_miller_array(), rb.make_float_array("intensity_meas"),
            rb.make_float_array("intensity_sigma"))
def merge(data):
    rb, hkl, i, s = data
    it = gemmi.Intensities()
    it.set_data(rb.cell, rb.spacegroup, hkl, i, s)
    it.merge_in_place(gemmi.DataType.Mean)
    expected = len(gemmi.make_miller_array(rb.cell, rb.spacegroup, 1.0, 0.0, True))
    return len(it.miller_array) / expected
print("read", best(read))

# The SHELX file by its fixed columns (3I4, 2F8.2; 29 bytes a line) with numpy, then the
# merge of the observations as the RINT run makes it.
def numpy_read():
    lines = np.fromfile(f"{work}/x.hkl", dtype="S1").reshape(-1, 29)
    def field(a, b, kind):
        return np.ascontiguousarray(lines[:, a:b]).view("S%d" % (b - a)).ravel().astype(kind)
    hkl = np.stack([field(0, 4, np.int32), field(4, 8, np.int32), field(8, 12, np.int32)], axis=1)
    return hkl, field(12, 20, np.float64), field(20, 28, np.float64)
print("numpy_read", best(numpy_read))
def rint_pipeline():
    hkl, i, s = numpy_read()
    it = gemmi.Intensities()
    it.set_data(gemmi.UnitCell(40, 50, 60, 90, 90, 90), gemmi.SpaceGroup("P 21 21 21"), hkl, i, s)
    it.merge_in_place(gemmi.DataType.Mean)
print("chain_rint", best(rint_pipeline))
data = read()
print("merge_only", best(lambda: merge(data)))
both = best(lambda: merge(read()))
print("merge", both)
print("read_model", both)

# 38 atoms in P 1 21/c 1, X-rays, every unique reflection to d = 0.8 A.
st = gemmi.SmallStructure()
st.cell = gemmi.UnitCell(10.512, 8.934, 16.287, 90, 103.45, 90)
st.spacegroup_hm = "P 1 21/c 1"
rnd = random.Random(20261227)
elements = ["C", "N", "O", "S", "Cl", "Fe"]
for n in range(1, 39):
    site = gemmi.SmallStructure.Site()
    site.label = elements[n % 6] + str(n)
    site.type_symbol = elements[n % 6]
    site.element = gemmi.Element(elements[n % 6])
    site.fract = gemmi.Fractional(rnd.random(), rnd.random(), rnd.random())
    site.occ = 1.0
    site.u_iso = (0.5 + rnd.random()) / (8 * np.pi**2)
    st.add_site(site)
st.setup_cell_images()
hkls = [list(map(int, r)) for r in
        gemmi.make_miller_array(st.cell, gemmi.SpaceGroup("P 1 21/c 1"), 0.8, 0.0, True)]
calc = gemmi.StructureFactorCalculatorX(st.cell)
print("sf", best(lambda: [calc.calculate_sf_from_small_structure(st, h) for h in hkls]))
print("sf_count", len(hkls))
EOF
  while read -r task s; do record "$task" gemmi "$s"; done <"$work/gemmi.txt"
fi

if [ $have_cctbx = 1 ]; then
  echo "Timing cctbx ..."
  "$py" - "$work" >"$work/cctbx.txt" <<'EOF'
import sys, time, random
from cctbx import sgtbx, crystal, xray
from cctbx.eltbx import xray_scattering
import iotbx.shelx.hklf
work = sys.argv[1]

halls = [s.hall() for s in sgtbx.space_group_symbol_iterator()]
t0 = time.perf_counter()
groups = [sgtbx.space_group(h) for h in halls]
print("hall_first", time.perf_counter() - t0)
def best(f, n=3):
    out = None
    for _ in range(n):
        t0 = time.perf_counter(); f(); t = time.perf_counter() - t0
        out = t if out is None else min(out, t)
    return out
print("hall_warm", best(lambda: [[sgtbx.space_group(h) for h in halls] for _ in range(5)]) / 5)

symmetry = crystal.symmetry(unit_cell=(40, 50, 60, 90, 90, 90), space_group_symbol="P 21 21 21")
def read():
    return iotbx.shelx.hklf.reader(file_name=f"{work}/x.hkl").as_miller_arrays(crystal_symmetry=symmetry)[0]
def merge(obs):
    obs = obs.set_observation_type_xray_intensity()
    m = obs.merge_equivalents()
    return m.r_int(), m.array().completeness()
print("read", best(read))
obs = read()
print("merge_only", best(lambda: merge(obs)))
both = best(lambda: merge(read()))
print("merge", both)
print("read_model", both)

# 38 atoms in P 1 21/c 1, X-rays, direct summation to d = 0.8 A.
rnd = random.Random(20261227)
elements = ["C", "N", "O", "S", "Cl", "Fe"]
sym = crystal.symmetry(unit_cell=(10.512, 8.934, 16.287, 90, 103.45, 90), space_group_symbol="P 1 21/c 1")
scatterers = [xray.scatterer(label=elements[n % 6] + str(n), scattering_type=elements[n % 6],
                             site=(rnd.random(), rnd.random(), rnd.random()),
                             b=0.5 + rnd.random()) for n in range(1, 39)]
structure = xray.structure(crystal_symmetry=sym, scatterers=xray.flex.xray_scatterer(scatterers))
structure.scattering_type_registry(table="it1992")
print("sf", best(lambda: structure.structure_factors(d_min=0.8, algorithm="direct").f_calc()))
print("sf_count", structure.structure_factors(d_min=0.8, algorithm="direct").f_calc().size())
EOF
  while read -r task s; do record "$task" cctbx "$s"; done <"$work/cctbx.txt"
fi

# ---- Table -------------------------------------------------------------------------------
echo
"$py" - "$results" "$have_gemmi" "$have_cctbx" <<'EOF'
import sys
t = {}
for line in open(sys.argv[1]):
    task, who, s = line.rstrip("\n").split("\t")
    t[task, who] = float(s)
peers = [p for p, have in (("gemmi", sys.argv[2]), ("cctbx", sys.argv[3])) if have == "1"]
rows = [
    ("merge", "1 merge 1.5M obs (run: CELL SPGR FILE MERGE; peers: read+merge)"),
    ("merge_only", "1 merge only (program: MERGE on the list read; peers: merge)"),
    ("read", "2 read 1.5M refl (program: FILE only; peers: read)"),
    ("read_model", "3 read with CELL+SPGR (peers: read+merge)"),
    ("hall_warm", "4 all Hall settings, warm pass"),
    ("hall_first", "4 all Hall settings, first pass of a process"),
    ("sf", "5 structure factors, 38 atoms to 0.8 A"),
]
def fmt(v):
    return "-" if v is None else ("%.2f s" % v if v >= 1 else "%.2f ms" % (v * 1e3))
print("%-64s %11s %11s %11s %9s" % ("task", "program", "gemmi", "cctbx", "ratio"))
print("-" * 110)
for key, label in rows:
    p = t.get((key, "program"))
    g = t.get((key, "gemmi")) if "gemmi" in peers else None
    c = t.get((key, "cctbx")) if "cctbx" in peers else None
    fastest = min([v for v in (g, c) if v is not None], default=None)
    ratio = "-" if p is None or not fastest else "%.2f" % (p / fastest)
    print("%-64s %11s %11s %11s %9s" % (label, fmt(p), fmt(g), fmt(c), ratio))
print()
print("ratio = program / fastest peer (below 1: the program is faster).")
print()
# The chain: whole runs of the program, each paired with FILE alone (medians of seven pairs).
start = t.get(("startup_rss", "program"))
n_obs = 1500000
print("%-52s %9s %11s %7s %10s %6s" % ("chain run (CELL WAVE FILE SPGR, then ...)", "wall", "FILE alone",
                                        "x FILE", "peak RSS", "B/obs"))
print("-" * 100)
for key, label in (("chain_stat", "(nothing: the after-read sort and statistics)"), ("chain_rint", "RINT"),
                   ("chain_all", "RINT SEARCH_SYMM SEARCH_SPGR SEARCH_EXTI")):
    if (key, "program") not in t:
        continue
    rss = t[(key + "_rss", "program")]
    per = "-" if start is None else "%.0f" % ((rss - start) * 1024 / n_obs)
    print("%-52s %9s %11s %7.2f %7.0f MB %6s" % (label, fmt(t[(key, "program")]), fmt(t[(key + "_file", "program")]),
                                                 t[(key + "_vs_file", "program")], rss / 1024, per))
if start is not None:
    print("start-up peak RSS %.1f MB; B/obs = (peak RSS - start-up's) / 1,500,000" % (start / 1024))
g = lambda k: t.get((k, "gemmi")) if "gemmi" in peers else None
if g("numpy_read") and ("read", "program") in t:
    print("FILE alone / numpy fixed-column read: %.2f (%s / %s)"
          % (t[("read", "program")] / g("numpy_read"), fmt(t[("read", "program")]), fmt(g("numpy_read"))))
if g("chain_rint") and ("chain_rint", "program") in t:
    print("RINT run / numpy read + gemmi set_data + merge_in_place: %.2f (%s / %s)"
          % (t[("chain_rint", "program")] / g("chain_rint"), fmt(t[("chain_rint", "program")]), fmt(g("chain_rint"))))
if ("magdb_vm_mb", "program") in t:
    print("magnetic database loaded: resident growth %.1f MB, peak address-space growth %.1f MB"
          % (t[("magdb_rss_mb", "program")], t[("magdb_vm_mb", "program")]))
if ("magdb_vm_peak_mb", "program") in t:
    print("magnetic database, whole run (fresh process): peak address space %.1f MB, %.2f times its resident size (goal at most 2)"
          % (t[("magdb_vm_peak_mb", "program")], t[("magdb_vm_over_data", "program")]))
counts = {who: int(t[("sf_count", who)]) for who in ("gemmi", "cctbx") if ("sf_count", who) in t}
if counts:
    print("structure-factor reflections: program 3042, " + ", ".join("%s %d" % kv for kv in counts.items()))
print("Hall settings: program 553 distinct Hall symbols of its table, gemmi 559 table rows, cctbx 530.")
EOF
