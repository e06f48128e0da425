# Shared by ./play, ./check and .ci/run, which source it from the project's root.

# TESSALY_JOBS caps the build's and the tests' parallel jobs, for a machine that others share.
jobs=${TESSALY_JOBS:-$(nproc)}

# The packages that packages.txt names: with "game", those that the game and devserver need; with "all", the tests'
# too; either of another list in packages.txt's form, if it is given. Any other argument is another list, such as
# tools/levelgen/packages.txt.
listed_packages() {
  local lines=p list=${2:-packages.txt}
  case $1 in all) ;; game) lines='/^\[check\]/q;p' ;; *) list=$1 ;; esac
  sed -n "$lines" "$list" | sed 's/#.*//; s/\[check\]//; s/[[:space:]]//g; /^$/d'
}

# apt's steps wait this many seconds for another program that holds apt's or dpkg's locks, as a new system's unattended
# upgrades do in its first minutes, before they give up.
apt_wait=${TESSALY_APT_WAIT:-600}

# The locks of the machine's apt and dpkg, one a line, where apt's configuration puts them.
apt_locks() {
  local status lists archives
  eval "$(apt-config shell status Dir::State::status/f lists Dir::State::lists/d archives Dir::Cache::archives/d)"
  printf '%s\n' "$(dirname "$status")/lock-frontend" "$(dirname "$status")/lock" "${lists%/}/lock" "${archives%/}/lock"
}

# Which program holds one of apt's locks, as "NAME (process PID) holds LOCK", or nothing. It only looks, at the
# kernel's table of locks, and takes none.
apt_lock_holder() {
  local lock major minor inode pid name
  while read -r lock; do
    [ -e "$lock" ] || continue
    read -r major minor inode < <(stat -L -c '%Hd %Ld %i' "$lock" 2>/dev/null) || continue
    pid=$(awk -v file="$(printf '%02x:%02x:%s' "$major" "$minor" "$inode")" \
      '$2 != "->" && $6 == file { print $5; exit }' /proc/locks 2>/dev/null) || true
    [ -n "$pid" ] || continue
    name=$(cat "/proc/$pid/comm" 2>/dev/null) || name="a program"
    echo "$name (process $pid) holds $lock"
    return
  done < <(apt_locks)
}

# Returns once no program holds apt's locks, saying once a minute which one does, or fails after $apt_wait seconds.
wait_for_apt() {
  [[ $apt_wait =~ ^[0-9]+$ ]] || fail "TESSALY_APT_WAIT must be a number of seconds, not \"$apt_wait\""
  local holder started=$SECONDS waited said=-1 limit="$apt_wait s"
  [ $((apt_wait % 60)) != 0 ] || limit="$((apt_wait / 60)) min"
  while holder=$(apt_lock_holder) && [ -n "$holder" ]; do
    waited=$((SECONDS - started))
    [ "$waited" -lt "$apt_wait" ] || fail "apt is still busy after $limit, so nothing is installed: $holder"
    if [ $((waited / 60)) -gt $said ]; then
      said=$((waited / 60))
      if [ $said = 0 ]; then
        echo "apt is busy, so this waits for it, up to $limit: $holder"
      else
        echo "Still waiting for apt after $said min: $holder"
      fi
    fi
    sleep 1
  done
  [ $said = -1 ] || echo "apt is free again after $((SECONDS - started)) s"
}

# Updates apt's lists as the caller's as_root, waiting for another program that holds apt's locks before and while it
# runs. DPkg::Lock::Timeout has apt-get wait for dpkg's lock, but its update gives up at once when another program
# holds the lists' lock, as one that took it after the look before may: it is then waited for as dpkg's is.
update_apt() {
  local started=$SECONDS said
  while :; do
    wait_for_apt
    if said=$("${as_root[@]}" apt-get update -q -o DPkg::Lock::Timeout="$apt_wait" 2>&1); then
      printf '%s\n' "$said"
      return
    fi
    if ! grep -q "Could not get lock" <<<"$said" || [ $((SECONDS - started)) -ge "$apt_wait" ]; then
      printf '%s\n' "$said" >&2
      fail "apt-get update failed"
    fi
    sleep 1
  done
}

# missing_packages NAME...: those of them that dpkg has not installed, one a line.
missing_packages() {
  local installed package
  installed=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
  for package in "$@"; do
    grep -qxF "$package" <<<"$installed" || echo "$package"
  done
}

# root_or_fail MESSAGE: sets the caller's as_root to what runs apt as root (nothing for root, else sudo), or fails.
root_or_fail() {
  [ "$(id -u)" != 0 ] || return 0
  command -v sudo >/dev/null || fail "$1"
  as_root=(sudo)
}

# install_packages game|all|LIST: installs those of them that are missing. apt needs root, or sudo to become it.
install_packages() {
  local wanted missing=()
  mapfile -t wanted < <(listed_packages "$1")
  if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    [ -f build/build.ninja ] || echo "This is not Debian. Please make sure you have what it calls: ${wanted[*]}" >&2
    return
  fi
  mapfile -t missing < <(missing_packages "${wanted[@]}")
  [ ${#missing[@]} -gt 0 ] || return 0

  echo "Installing ${missing[*]}"
  local as_root=()
  root_or_fail "installing them needs root or sudo: as root, run apt-get install ${missing[*]}"
  update_apt
  # apt waits as well, should another program take the lock between the two.
  wait_for_apt
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qy --no-install-recommends \
    -o DPkg::Lock::Timeout="$apt_wait" "${missing[@]}"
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
