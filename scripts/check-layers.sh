#!/usr/bin/env bash
# check-layers.sh - the direction of the library's folders, in includes and
# in symbols. Every include of one of our folders from a layer folder must
# point to the same layer or one below it (interface/ and handlers/ are one
# layer, the top pair); an include of a folder that is not a layer fails as
# well. Each offending line is printed as FILE:LINE: and the exit status is 1.
# With --symbols, every symbol that a layer's built library takes from another
# of our libraries must be defined in the same layer or one below it (weak
# definitions and references count); each offending use is printed as
# LIBRARY: uses SYMBOL.
#
#   scripts/check-layers.sh [ROOT]     check the includes of the tree at ROOT
#                                      (default: the project)
#   scripts/check-layers.sh --symbols BUILD
#                                      check the libraries built in BUILD: the
#                                      archives libcdm_<layer>.a at its top and
#                                      the shared libraries below BUILD/platform
#   scripts/check-layers.sh --self-test
#                                      check both checks on planted trees
set -uo pipefail

# The layers, bottom up; names in one entry (a comma between them) are one
# layer. The order is the README's.
layers=(platform rules resources ppd paper engine interface,handlers)
# The stand-in platform's public header folders, included as <Name/...>.
platform_headers=(CoreFoundation Support PrintCore)
# Folders of plain C declarations for clients; outside the order, every layer
# may include them.
outside=(include)
# Folders of the project that no layer may include.
forbidden=(tests bench fuzz examples sample bundle scripts)

# check ROOT: prints each upward or undeclared include; 1 when there is one.
check() {
  local root=$1 spec
  local -a specs=()
  local rank=0 name
  for spec in "${layers[@]}"; do
    for name in ${spec//,/ }; do specs+=("$name=$rank"); done
    rank=$((rank + 1))
  done
  for name in "${platform_headers[@]}"; do specs+=("$name=0"); done
  for name in "${outside[@]}"; do specs+=("$name=-1"); done
  for name in "${forbidden[@]}"; do specs+=("$name=-2"); done

  local -a files=()
  local folder
  for spec in "${layers[@]}" "${outside[@]}"; do
    for folder in ${spec//,/ }; do
      [ -d "$root/$folder" ] || continue
      while IFS= read -r -d '' file; do files+=("$file"); done \
        < <(find "$root/$folder" \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name '*.c' \) -print0 | sort -z)
    done
  done
  ((${#files[@]})) || return 0

  awk -v root="$root/" -v specs="${specs[*]}" -v public="${platform_headers[*]}" '
    BEGIN {
      n = split(specs, list, " ")
      for (i = 1; i <= n; i++) { split(list[i], kv, "="); rank[kv[1]] = kv[2] }
      n = split(public, list, " ")
      for (i = 1; i <= n; i++) publicHeader[list[i]] = 1
      bad = 0
    }
    FNR == 1 {
      path = substr(FILENAME, length(root) + 1)
      split(path, parts, "/")
      own = rank[parts[1]]
    }
    /^[ \t]*#[ \t]*include[ \t]*["<]/ {
      line = $0
      sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
      quoted = substr(line, 1, 1) == "\""
      target = substr(line, 2)
      sub(/[">].*$/, "", target)
      if (index(target, "/") == 0) next
      top = target
      sub(/\/.*$/, "", top)
      # A client header names its neighbours by file name alone and
      # otherwise the stand-ins public headers only: it is installed as it is.
      if (own == -1) {
        if (!(top in publicHeader)) { printf "%s:%d: includes %s, a public header may include only the stand-ins headers\n", path, FNR, target; bad = 1 }
        next
      }
      if (!(top in rank)) {
        # A quoted include names one of our folders; an angled one of an
        # unknown folder is a system header.
        if (quoted) { printf "%s:%d: includes %s, a folder outside the layer order\n", path, FNR, target; bad = 1 }
        next
      }
      r = rank[top]
      if (r == -1) next
      if (r == -2) { printf "%s:%d: includes %s, which no layer may include\n", path, FNR, target; bad = 1; next }
      if (r > own) { printf "%s:%d: includes %s, a layer above %s\n", path, FNR, target, parts[1]; bad = 1 }
    }
    END { exit bad }
  ' "${files[@]}"
}

# The rank of each layer name, bottom up from 0, as "name=rank" words.
layer_ranks() {
  local spec name rank=0
  for spec in "${layers[@]}"; do
    for name in ${spec//,/ }; do printf '%s=%d ' "$name" "$rank"; done
    rank=$((rank + 1))
  done
}

# library_symbols BUILD: one line "LAYER LIBRARY KIND SYMBOL" for every
# global symbol our libraries in BUILD define (KIND D) or take (KIND U).
library_symbols() {
  local build=$1 file name layer
  local -a ranks
  read -ra ranks <<<"$(layer_ranks)"
  for file in "$build"/libcdm_*.a; do
    [ -f "$file" ] || continue
    name=$(basename "$file" .a)
    layer=${name#libcdm_}
    # Archives of the build that are no layer (the test harness) are not ours to check.
    [[ " ${ranks[*]} " == *" $layer="* ]] || continue
    nm -g -P "$file" 2>/dev/null | awk -v layer="$layer" -v lib="$(basename "$file")" '
      NF >= 2 && $1 !~ /:$/ { print layer, lib, ($2 ~ /^[Uwv]$/ ? "U" : "D"), $1 }'
  done
  if [ -d "$build/platform" ]; then
    while IFS= read -r -d '' file; do
      nm -D -g -P "$file" 2>/dev/null | awk -v lib="$(basename "$file")" '
        NF >= 2 { print "platform", lib, ($2 ~ /^[Uwv]$/ ? "U" : "D"), $1 }'
    done < <(find "$build/platform" -type f -name 'lib*.so*' -print0 | sort -z)
  fi
}

# check_symbols BUILD: prints each symbol a library takes from a layer above
# its own; 1 when there is one, 2 when BUILD holds none of our libraries.
check_symbols() {
  local build=$1 listing
  listing=$(library_symbols "$build")
  if [ -z "$listing" ]; then
    echo "$build: no libraries of ours to check"
    return 2
  fi
  awk -v ranks="$(layer_ranks)" '
    BEGIN {
      n = split(ranks, list, " ")
      for (i = 1; i <= n; i++) { split(list[i], kv, "="); rank[kv[1]] = kv[2] }
      bad = 0
    }
    {
      layerOf[$2] = $1
      if ($3 == "D") {
        defined[$2, $4] = 1
        r = rank[$1]
        if (!($4 in lowest) || r < lowest[$4]) { lowest[$4] = r; definer[$4] = $2 }
      } else {
        taken[$2, $4] = 1
      }
    }
    END {
      for (key in taken) {
        split(key, kv, SUBSEP)
        lib = kv[1]; symbol = kv[2]
        if ((lib, symbol) in defined || !(symbol in lowest)) continue
        own = layerOf[lib]
        if (lowest[symbol] > rank[own])
          lines[++count] = sprintf("%s: uses %s, defined in %s (%s), a layer above %s", lib, symbol,
                                   definer[symbol], layerOf[definer[symbol]], own)
      }
      for (i = 1; i <= count; i++) print lines[i] | "sort | c++filt"
      close("sort | c++filt")
      exit count > 0
    }
  ' <<<"$listing"
}

# plant ROOT FILE TEXT: writes one file of a planted tree.
plant() {
  mkdir -p "$(dirname "$1/$2")"
  printf '%s\n' "$3" >"$1/$2"
}

self_test() {
  local tmp failures=0 out
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' RETURN

  # expect NAME STATUS PATTERN [CHECK]: the check (default: the includes) of
  # the planted tree ends with STATUS and, when PATTERN is set, prints it;
  # each planted failure caught is shown.
  expect() {
    local name=$1 want=$2 pattern=$3 checker=${4:-check} status
    out=$("$checker" "$tmp/$name")
    status=$?
    if [ "$status" -ne "$want" ] || { [ -n "$pattern" ] && ! grep -qF -- "$pattern" <<<"$out"; }; then
      echo "self-test $name: status $status (want $want), output: $out"
      failures=$((failures + 1))
    elif [ -n "$pattern" ]; then
      echo "self-test $name: caught $(grep -F -m1 -- "$pattern" <<<"$out")"
    fi
  }

  # archive ROOT LIBRARY CODE: one library of a planted build, compiled from
  # C code; a LIBRARY ending in .so is a shared one.
  archive() {
    local dir
    dir=$(dirname "$1/$2")
    mkdir -p "$dir"
    printf '%s\n' "$3" >"$1/$2.c"
    if [[ $2 == *.so* ]]; then
      cc -shared -fPIC -o "$1/$2" "$1/$2.c" || return 1
    else
      cc -c -o "$1/$2.o" "$1/$2.c" && ar rc "$1/$2" "$1/$2.o" || return 1
    fi
    rm -f "$1/$2.c" "$1/$2.o"
  }

  plant "$tmp/clean" rules/A.hpp $'#include "rules/B.hpp"\n#include <CoreFoundation/CFRef.hpp>\n#include <vector>'
  plant "$tmp/clean" ppd/C.cpp $'#include "rules/A.hpp"\n#include "resources/D.hpp"\n#include <cups/ppd.h>'
  plant "$tmp/clean" interface/E.cpp '#include "handlers/F.hpp"'
  plant "$tmp/clean" handlers/F.hpp $'#include "interface/G.hpp"\n#include "engine/H.hpp"'
  plant "$tmp/clean" engine/H.hpp '#include "include/Client.h"'
  expect clean 0 ""

  plant "$tmp/upward" rules/A.hpp $'// a comment\n#include "rules/B.hpp"\n#include "ppd/C.hpp"'
  expect upward 1 "rules/A.hpp:3: includes ppd/C.hpp"

  plant "$tmp/skip" ppd/A.cpp '  #  include <engine/B.hpp>'
  expect skip 1 "ppd/A.cpp:1: includes engine/B.hpp"

  plant "$tmp/pair" engine/A.cpp '#include "handlers/B.hpp"'
  expect pair 1 "engine/A.cpp:1: includes handlers/B.hpp"

  plant "$tmp/platform" platform/CoreFoundation/src/A.cpp '#include "rules/B.hpp"'
  expect platform 1 "platform/CoreFoundation/src/A.cpp:1: includes rules/B.hpp"

  plant "$tmp/undeclared" paper/A.cpp '#include "widgets/B.hpp"'
  expect undeclared 1 "paper/A.cpp:1: includes widgets/B.hpp, a folder outside the layer order"

  plant "$tmp/public" include/A.h $'#include "B.h"\n#include <PrintCore/PrintCore.h>\n#include <cups/ppd.h>'
  expect public 1 "include/A.h:3: includes cups/ppd.h, a public header may include only"

  plant "$tmp/tests" resources/A.cpp '#include "tests/harness/B.hpp"'
  expect tests 1 "resources/A.cpp:1: includes tests/harness/B.hpp, which no layer may include"

  if command -v cc >/dev/null && command -v nm >/dev/null; then
    archive "$tmp/down" platform/libStandIn.so 'int platformCall(void) { return 1; }'
    archive "$tmp/down" libcdm_rules.a $'int platformCall(void);\nint rulesCall(void) { return platformCall(); }'
    archive "$tmp/down" libcdm_engine.a $'int rulesCall(void);\nint engineCall(void) { return rulesCall(); }'
    archive "$tmp/down" libcdm_interface.a $'int handlerCall(void);\nint interfaceCall(void) { return handlerCall(); }'
    archive "$tmp/down" libcdm_handlers.a $'int interfaceCall(void);\nint handlerCall(void) { return interfaceCall(); }'
    archive "$tmp/down" libcdm_test_harness.a $'int engineCall(void);\nint harnessCall(void) { return engineCall(); }'
    expect down 0 "" check_symbols

    archive "$tmp/up" libcdm_rules.a $'int engineCall(void);\nint rulesCall(void) { return engineCall(); }'
    archive "$tmp/up" libcdm_engine.a 'int engineCall(void) { return 2; }'
    expect up 1 "libcdm_rules.a: uses engineCall, defined in libcdm_engine.a (engine), a layer above rules" \
      check_symbols

    archive "$tmp/weak" libcdm_ppd.a $'int __attribute__((weak)) paperCall(void);\nint ppdCall(void) { return paperCall ? paperCall() : 0; }'
    archive "$tmp/weak" libcdm_paper.a 'int __attribute__((weak)) paperCall(void) { return 3; }'
    expect weak 1 "libcdm_ppd.a: uses paperCall, defined in libcdm_paper.a (paper), a layer above ppd" check_symbols

    archive "$tmp/stand-in" platform/libStandIn.so $'int rulesCall(void);\nint platformCall(void) { return rulesCall(); }'
    archive "$tmp/stand-in" libcdm_rules.a 'int rulesCall(void) { return 4; }'
    expect stand-in 1 "libStandIn.so: uses rulesCall, defined in libcdm_rules.a (rules), a layer above platform" \
      check_symbols

    mkdir -p "$tmp/empty"
    expect empty 2 "no libraries of ours" check_symbols
  else
    echo "self-test: no C compiler or nm, the symbol check is not tried"
    failures=$((failures + 1))
  fi

  if ((failures)); then return 1; fi
  echo "layer check self-test passed"
}

if [ "${1:-}" = "--self-test" ]; then
  self_test
  exit $?
fi
if [ "${1:-}" = "--symbols" ]; then
  [ $# -eq 2 ] || { echo "usage: $0 --symbols BUILD" >&2; exit 2; }
  check_symbols "$2" || exit $?
  echo "layer symbol check passed"
  exit 0
fi
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
check "$root" || exit 1
echo "layer check passed"
