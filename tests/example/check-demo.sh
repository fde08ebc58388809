#!/usr/bin/env bash
# check-demo.sh EXPECTED COMMAND [ARG]... - runs the demo command and compares
# its output (standard output and errors, then the exit status) with the
# expected text. Temporary folder names, which differ from run to run, are
# masked. With CDM_DEMO_UPDATE=1 it writes the masked output to EXPECTED
# instead (after a change to the sample or the example).
set -uo pipefail

expected=$1
shift
actual=$(mktemp "${TMPDIR:-/tmp}/cdm-demo-XXXXXX")
trap 'rm -f "$actual"' EXIT

"$@" >"$actual.raw" 2>&1
status=$?
{
  sed -E 's#/[^ ]*/cdm-[a-z]+-[A-Za-z0-9]{6}[^ ]*#<temporary>#g' "$actual.raw"
  echo "exit status $status"
} >"$actual"
rm -f "$actual.raw"
if [ "${CDM_DEMO_UPDATE:-0}" = 1 ]; then
  cp "$actual" "$expected"
  echo "wrote $expected"
  exit 0
fi
if ! diff -u "$expected" "$actual"; then
  echo "the demo's output differs from $expected (see the diff above)"
  exit 1
fi
