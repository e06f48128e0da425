#!/bin/sh
# Two data folders signed in to one account at one development server: the second gets the first one's progress and
# assets as the merge rules say, and uploads nothing once signed out. Takes the devserver and playtest programs, and
# then the command that runs them, if they are for another machine.
set -eu
devserver=$1
playtest=$2
shift 2
scripts=$(dirname "$0")
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/first" "$work/second"

# playtest reads what the server accepted from the folder "server" of its own data folder; both share one.
# The server keeps the players' time, since it refuses requests dated far from its own.
"$@" "$devserver" --data "$work/first/server" --date 2027-01-04T10:00 >"$work/url" &
server=$!
ln -s "$work/first/server" "$work/second/server"
for _ in $(seq 100); do [ -s "$work/url" ] && break; sleep 0.1; done
url=$(head -n 1 "$work/url")

"$@" "$playtest" --data "$work/first" --server "$url" "$scripts/first_device.play" >"$work/first.out"
state=$(tail -n 1 "$work/first.out")
crowns=$(printf '%s' "$state" | sed -n 's/.*"5":\([0-9]*\).*/\1/p')
coins=$(printf '%s' "$state" | sed -n 's/.*"1":\([0-9]*\).*/\1/p')
sed -e "s/STATE_CROWNS/$crowns/" -e "s/STATE_COINS/$coins/" "$scripts/second_device.play" >"$work/second.play"
"$@" "$playtest" --data "$work/second" --server "$url" --seed 2 "$work/second.play"
