#!/usr/bin/env bash
# check-layers.sh - the include direction of the library's folders. Every
# include of one of our folders from a layer folder must point to the same
# layer or one below it (interface/ and handlers/ are one layer, the top
# pair); an include of a folder that is not a layer fails as well. Each
# offending line is printed as FILE:LINE: and the exit status is 1.
#
#   scripts/check-layers.sh [ROOT]     check the tree at ROOT (default: the project)
#   scripts/check-layers.sh --self-test
#                                      check the check on planted trees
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

# plant ROOT FILE TEXT: writes one file of a planted tree.
plant() {
  mkdir -p "$(dirname "$1/$2")"
  printf '%s\n' "$3" >"$1/$2"
}

self_test() {
  local tmp failures=0 out
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' RETURN

  # expect NAME STATUS PATTERN: the check of the planted tree ends with
  # STATUS and, when PATTERN is set, prints it.
  expect() {
    local name=$1 want=$2 pattern=$3 status
    out=$(check "$tmp/$name")
    status=$?
    if [ "$status" -ne "$want" ] || { [ -n "$pattern" ] && ! grep -qF -- "$pattern" <<<"$out"; }; then
      echo "self-test $name: status $status (want $want), output: $out"
      failures=$((failures + 1))
    fi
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

  if ((failures)); then return 1; fi
  echo "layer check self-test passed"
}

if [ "${1:-}" = "--self-test" ]; then
  self_test
  exit $?
fi
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
check "$root" || exit 1
echo "layer check passed"
