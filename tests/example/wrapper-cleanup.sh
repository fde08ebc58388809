#!/usr/bin/env bash
# wrapper-cleanup.sh BUILD SOURCE CASE - the scheduler wrapper leaves nothing
# behind: after the command exits (Exit: its status is passed on) or after
# the wrapper is terminated while the command runs (Terminated: 128 + TERM),
# the scheduler is stopped and its folder and the root copy are removed.
set -uo pipefail

build=$1 source=$2 case=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/cdm-wrapcheck-XXXXXX")
trap 'rm -rf "$work"' EXIT
record=$work/folders

case $case in
  Exit) script='echo "$CUPS_SERVERROOT $CDM_ROOT" >"$0"; exit 7' want=7 ;;
  Terminated) script='echo "$CUPS_SERVERROOT $CDM_ROOT" >"$0"; exec sleep 60' want=143 ;;
  *) echo "unknown case $case"; exit 1 ;;
esac

"$build/tests/harness/cdm_with_cupsd" --queue "Q=$source/sample/ppd/ZanvoPixelJet770.ppd" --root "$source/sample/root" \
  -- sh -c "$script" "$record" &
wrapper=$!
for _ in $(seq 200); do [ -s "$record" ] && break; sleep 0.05; done
if [ ! -s "$record" ]; then
  echo "the command never ran"
  kill "$wrapper" 2>/dev/null
  exit 1
fi
read -r server_root root_copy <"$record"
[ "$case" = Terminated ] && kill -TERM "$wrapper"
wait "$wrapper"
status=$?

failed=0
[ "$status" -eq "$want" ] || { echo "exit status $status, expected $want"; failed=1; }
for folder in "$server_root" "$root_copy"; do
  [ -n "$folder" ] && [ ! -e "$folder" ] || { echo "left behind: ${folder:-(no folder named)}"; failed=1; }
done
if pgrep -f -- "$server_root/cupsd.conf" >/dev/null; then
  echo "the scheduler of $server_root still runs"
  failed=1
fi
exit $failed
