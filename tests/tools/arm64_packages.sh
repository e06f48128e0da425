#!/usr/bin/env bash
# The Arm build fetches every library that the build and the tests link. Downloads nothing: it asks the host's dpkg
# which package holds each library that cmake/Libraries.cmake finds, and checks that packages.txt marks it "# arm64".
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/arm64/packages.sh

status=0
unmarked=$(unmarked_libraries)
if [ -n "$unmarked" ]; then
  echo "packages.txt names these libraries with no arm64 or host mark:"
  echo "$unmarked"
  status=1
fi

arm=$(arm_packages)
# The file by which each library is found: a pkg-config module, or a CMake package's configuration.
files=()
for module in $(sed -n 's/.*pkg_check_modules([A-Za-z]* REQUIRED IMPORTED_TARGET \(.*\))/\1/p' cmake/Libraries.cmake); do
  files+=("$(pkg-config --variable=pcfiledir "$module")/$module.pc")
done
for package in $(sed -n 's/^find_package(\([A-Za-z_0-9]*\)\b.*/\1/p' cmake/Libraries.cmake); do
  [ "$package" = PkgConfig ] && continue
  found=$(find /usr/lib /usr/share -ipath "*/cmake/*" \( -iname "${package}Config.cmake" -o -iname "${package}-config.cmake" \
    -o -iname "Find${package}.cmake" \) 2>/dev/null | grep -v "/cmake-[0-9.]*/Modules/" | head -n 1 || true)
  if [ -z "$found" ]; then
    # CMake's own finder (GTest, Protobuf): the library's header stands for it.
    case $package in
      GTest) found=/usr/include/gtest/gtest.h ;;
      Protobuf) found=/usr/include/google/protobuf/message.h ;;
      *) echo "cannot tell which package gives $package"; status=1; continue ;;
    esac
  fi
  files+=("$found")
done
# GoogleMock is linked with GoogleTest.
files+=(/usr/include/gmock/gmock.h)

for file in "${files[@]}"; do
  owner=$(dpkg -S "$(realpath "$file")" 2>/dev/null | head -n 1 | cut -d: -f1) || true
  [ -n "$owner" ] || owner=$(dpkg -S "$file" 2>/dev/null | head -n 1 | cut -d: -f1) || true
  if [ -z "$owner" ]; then
    echo "no installed package holds $file"
    status=1
  elif ! grep -qxF "$owner" <<<"$arm"; then
    echo "$owner, which gives $file, is not fetched for Arm: mark it \"# arm64\" in packages.txt"
    status=1
  fi
done
exit $status
