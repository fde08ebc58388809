#!/usr/bin/env bash
# run-example.sh - builds the tree and runs the example client on the
# sample printer model; without an example client, builds the library.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=${CDM_JOBS:-$(nproc)}

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null

if [ ! -f examples/CMakeLists.txt ]; then
  cmake --build build -j "$jobs" --target CoreDataManager cdm_bundle
  echo "Built build/libCoreDataManager.so; no example client exists yet."
  exit 0
fi

cmake --build build -j "$jobs"
export CDM_ROOT=${CDM_ROOT:-$root/sample/root}
ran=0
for program in build/examples/*; do
  if [ -f "$program" ] && [ -x "$program" ]; then
    echo "==== $program"
    "$program" "$@"
    ran=1
  fi
done
if [ $ran -eq 0 ]; then
  echo "examples/ built no program." >&2
  exit 1
fi
