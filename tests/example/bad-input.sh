#!/usr/bin/env bash
# bad-input.sh BUILD SOURCE CASE - one bad input of the example client: each
# gives its message and its exit status (1 for a failure, 2 for a usage
# error), never a crash or a sanitizer report.
set -uo pipefail

build=$1 source=$2 case=$3
example=$build/examples/cdm_print_settings
queue=ZanvoPixelJet770
with_cupsd=("$build/tests/harness/cdm_with_cupsd" --queue "$queue=$source/sample/ppd/ZanvoPixelJet770.ppd"
  --root "$source/sample/root" --)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export CDM_LANGUAGES=en

# case: expected status, expected message, command
case $case in
  MissingPPDFile)
    want=1 message="cannot read the PPD /nonexistent/none.ppd"
    command=("${with_cupsd[@]}" "$example" --queue "$queue" --ppd /nonexistent/none.ppd) ;;
  RejectedPPD)
    want=1 message="cannot read the PPD $here/rejected.ppd"
    command=("${with_cupsd[@]}" "$example" --queue "$queue" --ppd "$here/rejected.ppd") ;;
  MalformedSetting)
    want=2 message="-o QARN_Medi is not KEY=CHOICE"
    command=("$example" --queue "$queue" -o QARN_Medi) ;;
  MissingQueue)
    want=2 message="--queue is required"
    command=("$example" -o QARN_Medi=1) ;;
  UnknownKeyword)
    want=2 message="NoSuchOption: no such option"
    command=("${with_cupsd[@]}" "$example" --queue "$queue" -o QARN_Medi=2 -o NoSuchOption=1) ;;
  UnknownChoice)
    # Not in the option's all list at all, unlike a choice the rules forbid now.
    want=2 message="QARN_Medi=999: QARN_Medi has no such choice (its choices: 1 2 3 20)"
    command=("${with_cupsd[@]}" "$example" --queue "$queue" -o QARN_Medi=2 -o QARN_Medi=999) ;;
  FailedStart)
    # No driver tree under the root: the start fails and says what to check.
    want=1 message="check that queue $queue exists"
    command=("${with_cupsd[@]}" env CDM_ROOT=/nonexistent/cdm-root "$example" --queue "$queue") ;;
  MissingScheduler)
    want=1 message="cannot fetch the PPD of queue $queue"
    command=(env CUPS_SERVER=/nonexistent/cups.sock "$example" --queue "$queue") ;;
  *)
    echo "unknown case $case"
    exit 1 ;;
esac

output=$("${command[@]}" 2>&1)
status=$?
failed=0
[ "$status" -eq "$want" ] || { echo "exit status $status, expected $want"; failed=1; }
grep -qF -- "$message" <<<"$output" || { echo "no message \"$message\""; failed=1; }
if grep -qE 'Sanitizer|runtime error|^Setting |^Options ' <<<"$output"; then
  echo "a sanitizer report, or the options listed or a setting applied"
  failed=1
fi
if [ $failed -ne 0 ]; then
  echo "---- output"
  echo "$output"
fi
exit $failed
