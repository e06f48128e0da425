# Shared by ./play, ./check and .ci/run, which source it from the project's root.

# TESSALY_JOBS caps the build's and the tests' parallel jobs, for a machine that others share.
jobs=${TESSALY_JOBS:-$(nproc)}

# The packages that packages.txt names: with "game", those that the game and devserver need; with "all", the tests'
# too. Any other argument is another list, such as tools/levelgen/packages.txt.
listed_packages() {
  local lines=p list=packages.txt
  case $1 in all) ;; game) lines='/^\[check\]/q;p' ;; *) list=$1 ;; esac
  sed -n "$lines" "$list" | sed 's/#.*//; s/\[check\]//; s/[[:space:]]//g; /^$/d'
}

# install_packages game|all|LIST: installs those of them that are missing. apt needs root, or sudo to become it.
install_packages() {
  local wanted missing=() package
  mapfile -t wanted < <(listed_packages "$1")
  if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    [ -f build/build.ninja ] || echo "This is not Debian. Please make sure you have what it calls: ${wanted[*]}" >&2
    return
  fi
  local installed
  installed=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
  for package in "${wanted[@]}"; do
    grep -qxF "$package" <<<"$installed" || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0

  echo "Installing ${missing[*]}"
  local as_root=()
  if [ "$(id -u)" != 0 ]; then
    command -v sudo >/dev/null || fail "installing them needs root or sudo: as root, run apt-get install ${missing[*]}"
    as_root=(sudo)
  fi
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qy --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
  local preset=$1 folder=build
  shift
  [ "$preset" = release ] || folder=build-$preset
  case $preset in asan | tsan | arm64) build release assets ;; esac # They borrow its assets.
  export CCACHE_SLOPPINESS=pch_defines,time_macros
  # With the tests unless with_tests=OFF, which keeps a folder already configured with them as it is.
  local tests=${with_tests:-ON} cached
  cached=$(sed -n 's/^TESSALY_TESTS:BOOL=//p' "$folder/CMakeCache.txt" 2>/dev/null || true)
  if [ ! -f "$folder/build.ninja" ] || { [ "$tests" = ON ] && [ "$cached" != ON ]; }; then
    cmake --preset "$preset" -DTESSALY_TESTS="$tests" --log-level=WARNING >/dev/null
  fi
  ninja -C "$folder" ${TESSALY_JOBS:+-j "$TESSALY_JOBS"} "$@"
}

# fail MESSAGE
fail() {
  echo "$(basename "$0"): $1" >&2
  exit 2
}
