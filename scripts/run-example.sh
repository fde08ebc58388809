#!/usr/bin/env bash
# run-example.sh [-o KEY=CHOICE]... - builds what the example client needs and
# runs it on the sample printer model: a private scheduler with a queue made
# from the sample PPD, CDM_ROOT at a temporary copy of sample/root (both
# removed afterwards, whatever the outcome). The captions' language is the
# first of CDM_LANGUAGES ("en" unless set), named to libcups too (see below);
# CDM_METRIC is 1 unless set.
# Only the demo's text goes to the standard output; set-up and build
# output go to the standard error.
#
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
  scripts/setup.sh >&2
  # The compilers only for a new tree: naming others than an existing
  # tree's (cc for gcc) would make CMake drop its cache and rebuild all.
  if [ -f build/CMakeCache.txt ]; then
    cmake -S . -B build >/dev/null
  else
    cmake -S . -B build -G Ninja -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
  fi
  cmake --build build -j "${CDM_JOBS:-$(nproc)}" --target cdm_print_settings cdm_with_cupsd cdm_bundle >&2
fi

if [ $# -eq 0 ]; then
  set -- -o QARN_PageSize=QARN_4_2 -o QARN_Medi=20 -o QARN_PSrc=48
fi
# The library takes the PPD's language from libcups' default language first,
# which libcups reads from LC_MESSAGES, LC_ALL and LANG in that order, and
# reads CDM_LANGUAGES only when that names none of the PPD's languages: so
# the language asked for is named to libcups too, whatever the caller's locale.
# (Through env: bash itself would try to switch to that locale.) Lengths
# in centimetres unless CDM_METRIC says otherwise, so that the text is the
# same under any locale.
export CDM_LANGUAGES=${CDM_LANGUAGES:-en} CDM_METRIC=${CDM_METRIC:-1}
exec env LC_MESSAGES="${CDM_LANGUAGES%%,*}" "$build/tests/harness/cdm_with_cupsd" \
  --queue "$queue=$root/sample/ppd/ZanvoPixelJet770.ppd" --root "$root/sample/root" -- "${CDM_EXAMPLE_PROGRAM:-$build/examples/cdm_print_settings}" --queue "$queue" "$@"
