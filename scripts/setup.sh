#!/usr/bin/env bash
# Makes sure the build tools are present. Installs missing Debian packages when run as root,
# and says what is missing otherwise. With the word "fuzz" (the CI run) also clang and its fuzzer
# runtime, which only the fuzzing harnesses (fuzz/) need, and the two independent CIF readers
# (gemmi, PyCifRW) of tests/tools/cif_read.py, without which the CIF-reader checks are skipped;
# the program itself is built with g++.
set -u
need=()
command -v cmake >/dev/null 2>&1 || need+=(cmake)
command -v g++ >/dev/null 2>&1 || need+=(g++)
command -v make >/dev/null 2>&1 || need+=(make)
[ -e /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -e /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
if [ "${1:-}" = "fuzz" ]; then
  command -v clang++-14 >/dev/null 2>&1 || need+=(clang-14)
  ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || need+=(libclang-rt-14-dev)
  /usr/bin/python3 -c 'import gemmi' >/dev/null 2>&1 || need+=(python3-gemmi)
  /usr/bin/python3 -c 'import CifFile' >/dev/null 2>&1 || need+=(python3-pycifrw)
fi
readers=()
if [ "${1:-}" = "fuzz" ]; then
  # The other real readers of what the program writes: cctbx rebuilds the structure-solution
  # and export files, pymatgen reads the XYZ files, VTK the grids, pdflatex compiles the
  # guide and the report (the LaTeX packages their preambles load: cmbright is only in the
  # fonts-extra collection, babel's French in lang-french, fancybox and footmisc in
  # latex-extra), Chromium loads the HTML pages, pdftotext reads the compiled PDFs back.
  /usr/bin/python3 -c 'import cctbx.sgtbx' >/dev/null 2>&1 || readers+=(python3-cctbx)
  /usr/bin/python3 -c 'import pymatgen.core' >/dev/null 2>&1 || readers+=(python3-pymatgen)
  /usr/bin/python3 -c 'import vtk' >/dev/null 2>&1 || readers+=(python3-vtk9)
  command -v pdflatex >/dev/null 2>&1 || readers+=(texlive-latex-base texlive-latex-recommended)
  kpsewhich fancybox.sty >/dev/null 2>&1 || readers+=(texlive-latex-extra)
  kpsewhich cmbright.sty >/dev/null 2>&1 || readers+=(texlive-fonts-extra)
  kpsewhich frenchb.ldf >/dev/null 2>&1 || readers+=(texlive-lang-french)
  command -v chromium >/dev/null 2>&1 || readers+=(chromium)
  command -v pdftotext >/dev/null 2>&1 || readers+=(poppler-utils)
  command -v setpriv >/dev/null 2>&1 || readers+=(util-linux)
fi
if [ ${#need[@]} -eq 0 ] && [ ${#readers[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || { echo "Could not read the package lists" >&2; exit 1; }
  if [ ${#need[@]} -gt 0 ]; then
    echo "Installing missing packages: ${need[*]}"
    apt-get install -y -qq "${need[@]}" >/dev/null || {
      echo "Could not install: ${need[*]}" >&2; exit 1; }
  fi
  # The readers without their recommendations: those add documentation and fonts (gigabytes
  # for TeX Live) that no check reads.
  if [ ${#readers[@]} -gt 0 ]; then
    echo "Installing the readers of the written files: ${readers[*]}"
    apt-get install -y -qq --no-install-recommends "${readers[@]}" >/dev/null || {
      echo "Could not install: ${readers[*]}" >&2; exit 1; }
  fi
else
  echo "Missing packages: ${need[*]} ${readers[*]}. Install them (as root: apt-get install ${need[*]} ${readers[*]}) and run again." >&2
  exit 1
fi
