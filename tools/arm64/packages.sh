# Which of packages.txt's packages tools/arm64/run unpacks for Arm. Sourced from the project's root.

# The libraries that packages.txt marks "# arm64", and the C++ runtime, one a line.
arm_packages() {
  sed -n 's/^\([^#[:space:]]\{1,\}\)[[:space:]]*#[[:space:]]*arm64\([[:space:]].*\)\{0,1\}$/\1/p' packages.txt
  printf '%s\n' libc6-dev libgcc-12-dev libstdc++-12-dev
}

# The lines of packages.txt that name a library (lib... or ...-dev) and say neither "# arm64" nor "# host".
unmarked_libraries() {
  grep -E '^(lib[^[:space:]#]*|[^[:space:]#]*-dev)([[:space:]]|$)' packages.txt | grep -vE '#[[:space:]]*(arm64|host)\b' || true
}
