# What tools/arm64/run takes from packages.txt: the packages that it installs on the host, and those that it unpacks
# for Arm. Sourced from the project's root, after tools/setup.sh. The functions that pick packages read packages.txt,
# or the list that they are given.

# The libraries that packages.txt marks "# arm64", and the C++ runtime, one a line.
arm_packages() {
  sed -n 's/^\([^#[:space:]]\{1,\}\)[[:space:]]*#[[:space:]]*arm64\([[:space:]].*\)\{0,1\}$/\1/p' "${1:-packages.txt}"
  printf '%s\n' libc6-dev libgcc-12-dev libstdc++-12-dev
}

# The lines of packages.txt that name a library (lib... or ...-dev) and say neither "# arm64" nor "# host".
unmarked_libraries() {
  grep -E '^(lib[^[:space:]#]*|[^[:space:]#]*-dev)([[:space:]]|$)' "${1:-packages.txt}" |
    grep -vE '#[[:space:]]*(arm64|host)\b' || true
}

# Installs the host's missing packages, unless that would change an installed one.
install_host() {
  local wanted missing=() plan changes as_root=()
  mapfile -t wanted < <(listed_packages all && printf '%s\n' qemu-user qemu-user-binfmt)
  mapfile -t missing < <(missing_packages "${wanted[@]}")
  [ ${#missing[@]} -gt 0 ] || return 0
  root_or_fail "installing ${missing[*]} needs root or sudo"
  update_apt
  # The plan is read from dpkg's state, which another program's install leaves half done until it ends.
  wait_for_apt
  plan=$(apt-get install -s -q --no-remove --no-install-recommends "${missing[@]}" 2>&1) ||
    fail "apt cannot install ${missing[*]} without removing a package or at all:
$plan"
  changes=$(grep -E '^(Remv |Inst [^ ]+ \[)' <<<"$plan" || true)
  [ -z "$changes" ] || fail "installing ${missing[*]} would change these installed packages, so it stops here:
$changes"
  echo "Installing ${missing[*]}"
  wait_for_apt
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qy --no-remove --no-install-recommends \
    -o DPkg::Lock::Timeout="$apt_wait" "${missing[@]}"
}
