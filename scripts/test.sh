#!/usr/bin/env bash
# test.sh - the whole check: the include direction of the folders, a g++
# build with every test (the install test and the example's among them),
# the same tests once more under a German locale (the build pins each test's
# locale and languages, so the caller's must not matter), the demo command,
# every benchmark once in a short mode, a clang build with the address and
# undefined-behaviour sanitizers running the same tests, a g++ Release build
# of the whole tree, tests and benchmarks built but not run, then
# each fuzz target for about a minute on a copy of its corpus. Warnings are errors in every build
# here (CDM_WERROR). Every stage runs; the exit status is nonzero when any
# of them failed.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=${CDM_JOBS:-$(nproc)}
fuzz_seconds=${CDM_FUZZ_SECONDS:-60}
failed=()

stage() {
  local name=$1
  shift
  echo "==== $name"
  if ! "$@"; then
    echo "==== $name FAILED"
    failed+=("$name")
    return 1
  fi
}

# configure DIR C-COMPILER C++-COMPILER [cmake options...]
configure() {
  local dir=$1 cc=$2 cxx=$3
  shift 3
  cmake -S . -B "$dir" -G Ninja -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DCDM_WERROR=ON "$@"
}

run_tests() {
  ctest --test-dir "$1" --output-on-failure -j "$jobs" --timeout 600
}

# The suite under the locale setup.sh generates, as a packager's or a
# developer's machine may have it.
run_tests_german() {
  env -u LC_ALL LANG=de_DE.UTF-8 LC_MESSAGES=de_DE.UTF-8 ctest --test-dir "$1" --output-on-failure -j "$jobs" \
    --timeout 600
}

stage setup scripts/setup.sh || true

stage "layer check" scripts/check-layers.sh

# Each benchmark once, one short repetition on a sample of the real PPDs, so
# that they keep building and running; the figures of a short run mean
# nothing.
run_benchmarks() {
  local -x CDM_BENCH_RUNS=1 CDM_BENCH_STRIDE=200 CDM_BENCH_SET_VALUES=200
  local program status=0 log
  log=$(mktemp)
  for program in build/bench/bench_*; do
    [ -x "$program" ] || continue
    if "$program" --benchmark_min_time=0 --benchmark_repetitions=1 >"$log" 2>&1; then
      echo "$(basename "$program"): ran"
    else
      echo "$(basename "$program") failed:"
      tail -n 40 "$log"
      status=1
    fi
  done
  rm -f "$log"
  return $status
}

# The README's demo command as a newcomer runs it (it builds what it needs
# into build/, already built here; its build output varies, so the text is
# compared on a second run of the built tree).
run_demo() {
  local log status
  log=$(mktemp)
  scripts/run-example.sh >"$log" 2>&1
  status=$?
  [ $status -eq 0 ] || { tail -n 60 "$log"; echo "the demo command exited $status"; }
  rm -f "$log"
  [ $status -eq 0 ] && CDM_EXAMPLE_BUILD=$root/build tests/example/check-demo.sh tests/example/demo.expected \
    scripts/run-example.sh
}

if stage "g++ build" configure build gcc g++ && stage "g++ build" cmake --build build -j "$jobs"; then
  stage "g++ tests" run_tests build
  stage "g++ tests (German locale)" run_tests_german build
  stage demo run_demo
  stage "benchmarks (short)" run_benchmarks
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
if stage "sanitizer build" configure build-asan clang clang++ -DCDM_SANITIZE=ON &&
  stage "sanitizer build" cmake --build build-asan -j "$jobs"; then
  stage "sanitizer tests" run_tests build-asan
fi

# The optimiser warns where a debug build does not: the whole tree, tests and
# benchmarks built (they run in the builds above).
if stage "g++ release build" configure build-release gcc g++ -DCMAKE_BUILD_TYPE=Release; then
  stage "g++ release build" cmake --build build-release -j "$jobs"
fi

# One fuzz target: a private copy of its corpus, so runs never change the seeds.
fuzz_one() {
  local name=$1 work status
  work=$(mktemp -d)
  if [ -d "fuzz/corpus/$name" ]; then cp -R "fuzz/corpus/$name/." "$work/"; fi
  "build-fuzz/fuzz/fuzz_$name" -max_total_time="$fuzz_seconds" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 "$work" >"$work.log" 2>&1
  status=$?
  if [ $status -ne 0 ]; then
    echo "fuzz_$name failed:"
    tail -n 60 "$work.log"
  else
    echo "fuzz_$name: $(grep -m1 'stat::number_of_executed_units' "$work.log" || echo done)"
  fi
  rm -rf "$work" "$work.log"
  return $status
}

run_fuzzers() {
  local names=() pids=() status=0 i
  for file in fuzz/*.cpp; do names+=("$(basename "$file" .cpp)"); done
  # Run side by side, a few at a time, so the stage takes about a minute per batch.
  local batch=$(( jobs > 1 ? jobs / 2 : 1 ))
  for ((i = 0; i < ${#names[@]}; i += batch)); do
    pids=()
    for name in "${names[@]:i:batch}"; do
      fuzz_one "$name" &
      pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  done
  return $status
}

if stage "fuzz build" configure build-fuzz clang clang++ -DCDM_FUZZ=ON -DCDM_SANITIZE=ON -DCDM_TESTS=OFF \
  -DCDM_BENCH=OFF && stage "fuzz build" cmake --build build-fuzz -j "$jobs"; then
  stage "fuzz runs" run_fuzzers
fi

if ((${#failed[@]})); then
  echo "==== failed: ${failed[*]}"
  exit 1
fi
echo "==== all stages passed"
