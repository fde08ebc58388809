#!/usr/bin/env bash
# check-install.sh BUILD PREFIX LIBDIR CC SOURCE [EXPECTED] - installs the build into a
# staging folder (DESTDIR) and checks what a packager ships: the three
# libraries with versioned SONAMEs under the project's names and no build
# path in RUNPATH, one exported symbol, the bundle and the framework beside
# the libraries, the headers in the project's own folder, no file under a
# name that other packages own (include/CoreFoundation, libCoreFoundation,
# CoreFoundation.pc and the like), a relocatable pkg-config file and CMake
# package, no path of the source or build tree in any staged file, and a C
# client built with pkg-config alone that runs without LD_LIBRARY_PATH. Then
# it removes the bundle, the framework and a stand-in from copies of the
# stage and expects the checks to fail on each. With EXPECTED, it also builds
# the example client against the stage, once with pkg-config (plus libcups)
# and once as a CMake project with find_package, and expects the demo's text
# from each: the bundle is then found beside the installed library.
set -uo pipefail

build=$1 prefix=$2 libdir=$3 cc=$4 source=$5 expected=${6:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/cdm-install-XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "  FAILED: $*"; failures=$((failures + 1)); }

# soname FILE - the SONAME of a shared library.
soname() { readelf -d "$1" 2>/dev/null | sed -n 's/.*(SONAME).*\[\(.*\)\].*/\1/p'; }
runpath() { readelf -d "$1" 2>/dev/null | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\].*/\2/p'; }

# verify STAGE - every check on one staged tree; the number of failures.
verify() {
  local stage=$1 top lib name so path pc client flags
  failures=0
  top=$stage$prefix
  lib=$top/$libdir
  for name in CoreDataManager-CoreFoundation CoreDataManager-PrintCore CoreDataManager; do
    so=$(soname "$lib/lib$name.so" 2>/dev/null)
    if [[ ! $so =~ ^lib$name\.so\.[0-9]+$ ]]; then
      fail "lib$name.so has no versioned SONAME (${so:-none})"
      continue
    fi
    [ -f "$lib/$so" ] || fail "the SONAME file $so is missing"
    path=$(runpath "$lib/$so")
    [ -z "$path" ] || [ "$path" = '$ORIGIN' ] || fail "$so has RUNPATH $path"
  done
  if [ -f "$lib/libCoreDataManager.so" ]; then
    local symbols
    symbols=$(nm -D --defined-only "$lib/libCoreDataManager.so" | awk '{print $NF}' | sort -u | tr '\n' ' ')
    [ "$symbols" = "SendMessageToCoreDataManager " ] || fail "exported symbols: $symbols"
  fi
  [ -f "$lib/CoreDataManager.bundle/Info.plist" ] || fail "no CoreDataManager.bundle beside the library"
  [ -f "$lib/PrintCore.framework/Info.plist" ] || fail "no PrintCore.framework beside libPrintCore"
  [ -L "$lib/PrintCore.framework/PrintCore" ] && [ -e "$lib/PrintCore.framework/PrintCore" ] ||
    fail "PrintCore.framework/PrintCore is not a link to the library"
  for path in SendMessageToCoreDataManager.h CoreDataManagerMessages.h CoreFoundation/CoreFoundation.h \
    PrintCore/PrintCore.h; do
    [ -f "$top/include/CoreDataManager/$path" ] || fail "header $path is not installed"
  done
  for path in CFRef.hpp CFRuntime.hpp; do
    [ ! -e "$top/include/CoreDataManager/CoreFoundation/$path" ] || fail "the library's own $path is installed"
  done
  [ -f "$lib/pkgconfig/CoreDataManager.pc" ] || fail "no CoreDataManager.pc"
  [ -f "$lib/cmake/CoreDataManager/CoreDataManagerConfig.cmake" ] &&
    [ -f "$lib/cmake/CoreDataManager/CoreDataManagerConfigVersion.cmake" ] || fail "no CMake package files"
  # Names that other packages own: nothing of ours may stand there.
  for path in include/CoreFoundation include/PrintCore "$libdir"/libCoreFoundation* "$libdir"/libPrintCore* \
    "$libdir"/pkgconfig/CoreFoundation.pc "$libdir"/pkgconfig/PrintCore.pc; do
    for found in "$top"/$path; do
      [ ! -e "$found" ] || fail "installs ${found#"$top"/}, a name that other packages own"
    done
  done
  for path in "$source" "$build"; do
    if grep -rlF -- "$path" "$stage" >"$work/leaks" 2>/dev/null; then
      fail "files naming $path: $(tr '\n' ' ' <"$work/leaks")"
    fi
  done

  client_failed=0
  client=$stage.client
  if ! flags=$(PKG_CONFIG_PATH=$lib/pkgconfig pkg-config --cflags --libs CoreDataManager 2>&1); then
    fail "pkg-config: $flags"
    client_failed=1
  # The run path stands for the system's library folder, where an installed
  # prefix's libraries are found without help; nothing else tells the loader.
  elif ! "$cc" -std=c11 -Wall -Wextra -Werror "$here/InstallClient.c" $flags -Wl,-rpath,"$lib" -o "$client" \
    2>"$work/cc.log"; then
    fail "the C client does not build against the stage: $(head -c 2000 "$work/cc.log")"
    client_failed=1
  elif ! env -u CDM_ROOT -u LD_LIBRARY_PATH "$client"; then
    fail "the C client failed on the stage"
    client_failed=1
  fi
  return "$failures"
}

stage=$work/stage
if ! DESTDIR=$stage cmake --install "$build" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "cmake --install failed"
  exit 1
fi

status=0
echo "== the installed tree"
if ! verify "$stage"; then status=1; fi
[ "$(PKG_CONFIG_PATH=$stage$prefix/$libdir/pkgconfig pkg-config --variable=prefix CoreDataManager |
  xargs realpath 2>/dev/null)" = "$(realpath "$stage$prefix")" ] || { echo "  FAILED: the pkg-config prefix is not the stage's"; status=1; }

# Each damaged copy must fail, and the client itself must notice.
damage() {
  local what=$1 copy=$work/damaged
  shift
  rm -rf "$copy" "$copy.client"
  cp -a "$stage" "$copy"
  (cd "$copy$prefix/$libdir" && rm -rf -- $*)
  echo "== without $what (expected to fail)"
  if verify "$copy" >"$work/damaged.log" 2>&1 || [ "$client_failed" -eq 0 ]; then
    cat "$work/damaged.log"
    echo "  FAILED: the checks pass without $what"
    status=1
  else
    sed -n 's/^  FAILED: /  noticed: /p' "$work/damaged.log"
  fi
}
damage "the bundle" CoreDataManager.bundle
damage "the framework" PrintCore.framework
damage "the printing-manager stand-in" libCoreDataManager-PrintCore.so*

if [ -n "$expected" ]; then
  echo "== the example client built against the stage"
  lib=$stage$prefix/$libdir
  if ! "$cc" -std=c11 -Wall -Wextra -Werror -Wno-deprecated-declarations "$source/examples/PrintSettings.c" \
    $(PKG_CONFIG_PATH=$lib/pkgconfig pkg-config --cflags --libs CoreDataManager) $(cups-config --libs) \
    -o "$work/example" 2>"$work/cc.log"; then
    echo "  FAILED: the example does not build against the stage: $(head -c 2000 "$work/cc.log")"
    status=1
  elif ! env -u CDM_ROOT CDM_EXAMPLE_BUILD="$build" CDM_EXAMPLE_PROGRAM="$work/example" LD_LIBRARY_PATH="$lib" \
    "$source/tests/example/check-demo.sh" "$expected" "$source/scripts/run-example.sh"; then
    echo "  FAILED: the staged example prints another text"
    status=1
  fi

  echo "== the example client built against the stage as a CMake project"
  # CMake's build tree links with a run path to the imported libraries, so
  # this one runs without LD_LIBRARY_PATH.
  if ! cmake -S "$here/cmake-client" -B "$work/cmake-client" -DCMAKE_C_COMPILER="$cc" \
    -DCMAKE_PREFIX_PATH="$stage$prefix" -DCDM_EXAMPLE_SOURCE="$source/examples/PrintSettings.c" \
    >"$work/cmake.log" 2>&1 || ! cmake --build "$work/cmake-client" >>"$work/cmake.log" 2>&1; then
    echo "  FAILED: the example does not build as a CMake project: $(tail -c 2000 "$work/cmake.log")"
    status=1
  elif ! env -u CDM_ROOT -u LD_LIBRARY_PATH CDM_EXAMPLE_BUILD="$build" \
    CDM_EXAMPLE_PROGRAM="$work/cmake-client/print_settings" \
    "$source/tests/example/check-demo.sh" "$expected" "$source/scripts/run-example.sh"; then
    echo "  FAILED: the example built with CMake prints another text"
    status=1
  fi
fi

[ $status -eq 0 ] && echo "install checks passed"
exit $status
