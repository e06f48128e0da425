#!/bin/sh
# An installation without its main container ends with a clear message, and does not hang. Takes the game's program.
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir "$home/bin"
cp "$1" "$home/bin/tessaly"
# A build that borrows its assets has a link there; follow it, or the removal below reaches the real container.
cp -rsL "$(dirname "$(dirname "$1")")/assets" "$home/assets"
rm "$home/assets/Config/config.bytes"

status=0
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 30 "$home/bin/tessaly" --data "$home/data" 2>"$home/log" ||
  status=$?
cat "$home/log"
[ "$status" -eq 1 ] && grep -q "The game cannot start" "$home/log"
