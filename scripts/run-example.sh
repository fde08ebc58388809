#!/usr/bin/env bash
# run-example.sh [-o KEY=CHOICE]... - builds what the example client needs and
# runs it on the sample printer model: a private scheduler with a queue made
# from the sample PPD, CDM_ROOT at a temporary copy of sample/root (both
# removed afterwards, whatever the outcome), CDM_LANGUAGES "en" unless set.
# Without arguments it applies three settings that show the main road: a page
# size the page region and paper source follow, a media type that triggers
# linked values and a preset, and a paper source that is not selectable
# while the roll unit is not installed. Arguments replace those settings.
#
# CDM_EXAMPLE_BUILD names an already built tree to use instead (no set-up,
# no build): the tests run the demo that way in each of their builds, and
# CDM_EXAMPLE_PROGRAM another build of the client (one built against an
# installed tree).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
queue=ZanvoPixelJet770

if [ -n "${CDM_EXAMPLE_BUILD:-}" ]; then
  build=$CDM_EXAMPLE_BUILD
else
  cd "$root"
  build=$root/build
  scripts/setup.sh
  cmake -S . -B build -G Ninja -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
  cmake --build build -j "${CDM_JOBS:-$(nproc)}" --target cdm_print_settings cdm_with_cupsd cdm_bundle
fi

if [ $# -eq 0 ]; then
  set -- -o QARN_PageSize=QARN_4_2 -o QARN_Medi=20 -o QARN_PSrc=48
fi
export CDM_LANGUAGES=${CDM_LANGUAGES:-en}
exec "$build/tests/harness/cdm_with_cupsd" --queue "$queue=$root/sample/ppd/ZanvoPixelJet770.ppd" \
  --root "$root/sample/root" -- "${CDM_EXAMPLE_PROGRAM:-$build/examples/cdm_print_settings}" --queue "$queue" "$@"
