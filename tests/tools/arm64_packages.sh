#!/usr/bin/env bash
# The Arm build fetches every library that the build and the tests link, and ./play installs every one that the game
# needs. Downloads nothing: it finds the libraries as the build does, through cmake/Libraries.cmake (configured by
# itself, with the tests and without them), asks the host's dpkg which package holds the file by which each was found,
# and checks that packages.txt marks that package "# arm64", above the line "[check]" if the game needs it.
#
#   arm64_packages.sh COMPILER            checks packages.txt
#   arm64_packages.sh COMPILER --faults   checks packages.txt, then shows that the check fails, naming the package,
#                                         for each "# arm64" line marked "# host" in its place and for each library
#                                         of the game's moved below "[check]"
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 COMPILER [--faults]" >&2; exit 2; }
compiler=$1 faults=${2:-}
cd "$(dirname "$0")/../.."
. tools/setup.sh
. tools/arm64/packages.sh

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The files by which the build finds its libraries, with the tests (all) or without them (game).
found_files() {
  cmake -S tests/tools/linked_libraries -B "$scratch/$1" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" \
    -DTESSALY_TESTS="$([ "$1" = all ] && echo ON || echo OFF)" -DOUT="$scratch/$1.files" >"$scratch/$1.log" 2>&1 ||
    { echo "cmake/Libraries.cmake does not configure by itself:"; cat "$scratch/$1.log"; exit 1; }
  # The first line is the folder of the machine's libraries, where SDL finds what it opens as it draws, linked by
  # nothing: the dispatchers of GL and GLES, Mesa's EGL and its software renderer.
  local libraries file
  libraries=$(head -n 1 "$scratch/$1.files")
  # A library's versioned file belongs to its run-time package; the link without the version, which the linker takes,
  # to the -dev package that packages.txt names.
  sed 1d "$scratch/$1.files" | while read -r file; do
    case $file in *.so.*) [ ! -e "${file%%.so.*}.so" ] || file=${file%%.so.*}.so ;; esac
    echo "$file"
  done
  printf "$libraries/%s\n" libEGL.so.1 libGLESv2.so.2 libGL.so.1 libEGL_mesa.so.0 dri/swrast_dri.so
}

# The package that holds a file, or the one it links to.
owner() {
  local file=$1 path package
  for path in "$file" "$(realpath -m "$file")"; do
    package=$(dpkg -S "$path" 2>/dev/null | head -n 1 | sed 's/[:,].*//') || true
    [ -z "$package" ] || { echo "$package"; return; }
  done
}

# needs: "game|tests PACKAGE FILE", for every library file that the build finds.
declare -A game=()
while read -r file; do game[$file]=1; done < <(found_files game)
needs=$scratch/needs
: >"$needs"
status=0
while read -r file; do
  package=$(owner "$file")
  if [ -z "$package" ]; then
    echo "no installed package holds $file, which the build finds"
    status=1
    continue
  fi
  echo "$([ -n "${game[$file]:-}" ] && echo game || echo tests) $package $file" >>"$needs"
done < <(found_files all | sort -u)
[ $status = 0 ] || exit 1

# judge LIST: names each package of needs that LIST, in packages.txt's form, does not mark as the build needs it.
judge() {
  local list=$1 status=0 arm everything game_half scope package file unmarked mark
  unmarked=$(unmarked_libraries "$list")
  if [ -n "$unmarked" ]; then
    echo "packages.txt names these libraries with no arm64 or host mark:"
    echo "$unmarked"
    status=1
  fi
  arm=$(arm_packages "$list")
  everything=$(listed_packages all "$list")
  game_half=$(listed_packages game "$list")
  while read -r scope package file; do
    if ! grep -qxF "$package" <<<"$everything"; then
      echo "$package, which gives $file, is not in packages.txt: add it, marked \"# arm64\""
      status=1
      continue
    fi
    if ! grep -qxF "$package" <<<"$arm"; then
      mark="has no \"# arm64\" mark"
      grep -qE "^${package}[[:space:]]*#[[:space:]]*host\b" "$list" && mark="is marked \"# host\""
      echo "$package, which gives $file, $mark in packages.txt, so the Arm build lacks it: mark it \"# arm64\""
      status=1
    fi
    if [ "$scope" = game ] && ! grep -qxF "$package" <<<"$game_half"; then
      echo "$package, which gives $file, is below [check] in packages.txt, where ./play does not install it, but the" \
        "game needs it: move it above [check]"
      status=1
    fi
  done < <(sort -k1,1 "$needs" | sort -s -u -k2,2) # A package that both need is the game's.
  return $status
}

if ! judge packages.txt; then exit 1; fi
[ "$faults" = --faults ] || exit 0

# Each fault must fail the check with a line that begins with the package's name.
fault() {
  local package=$1 what=$2 said
  if said=$(judge "$scratch/packages.txt"); then
    echo "missed: packages.txt passes with $package $what"
    status=1
  elif ! said=$(grep -m 1 "^$package, " <<<"$said"); then
    echo "packages.txt with $package $what fails, but no line names $package"
    status=1
  else
    echo "$package $what: $said"
  fi
}
needed=$(cut -d' ' -f2 "$needs" | sort -u)
for package in $(sed -n 's/^\([^#[:space:]]\{1,\}\)[[:space:]]*#[[:space:]]*arm64\b.*/\1/p' packages.txt); do
  if ! grep -qxF "$package" <<<"$needed"; then
    echo "packages.txt marks $package \"# arm64\", but no library that the build finds comes from it"
    status=1
    continue
  fi
  sed "s/^\($package[[:space:]]*#[[:space:]]*\)arm64\b/\1host/" packages.txt >"$scratch/packages.txt"
  fault "$package" 'marked "# host"'
done
for package in $(awk '$1 == "game" { print $2 }' "$needs" | sort -u); do
  { grep -vE "^$package([[:space:]]|$)" packages.txt; grep -E "^$package([[:space:]]|$)" packages.txt; } \
    >"$scratch/packages.txt"
  fault "$package" 'below [check]'
done
exit $status
