#!/usr/bin/env bash
# The install steps of ./check and tools/arm64/run wait while another program holds one of apt's locks, naming it, and
# go on once it lets go; they give up, installing nothing, when it holds on too long. They run against a machine of
# their own: an apt-config that places the locks in a temporary folder, and an apt-get that fails as the real one does
# when a lock is held. So the test takes no real lock and needs no root.
set -euo pipefail
cd "$(dirname "$0")/../.."
unset TESSALY_APT_WAIT
fake=$(mktemp -d)
holder=
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null; rm -rf "$fake"' EXIT

mkdir -p "$fake/bin" "$fake/dpkg" "$fake/lists" "$fake/archives"
locks=("$fake/dpkg/lock-frontend" "$fake/dpkg/lock" "$fake/lists/lock" "$fake/archives/lock")
touch "${locks[@]}"

cat >"$fake/bin/apt-config" <<EOF
#!/usr/bin/env bash
# shell NAME KEY...: the place that each key names
[ "\$1" = shell ] || exit 100
shift
while [ \$# -ge 2 ]; do
  case \$2 in
    Dir::State::status/f) value=$fake/dpkg/status ;;
    Dir::State::lists/d) value=$fake/lists/ ;;
    Dir::Cache::archives/d) value=$fake/archives/ ;;
    *) exit 100 ;;
  esac
  echo "\$1='\$value'"
  shift 2
done
EOF
# Holds a lock until it is killed, as another program's apt run would, and then writes its process's id to a file.
cat >"$fake/bin/hold-lock" <<'EOF'
#!/usr/bin/env python3
import fcntl, os, sys, time
held = open(sys.argv[1], "a")
fcntl.lockf(held, fcntl.LOCK_EX)
with open(sys.argv[2] + ".new", "w") as said:
    said.write(str(os.getpid()))
os.rename(sys.argv[2] + ".new", sys.argv[2])
time.sleep(3600)
EOF
# Takes each lock for a moment, as apt does, and fails if another program holds one. Just as it starts to update,
# another program takes the lock that take-at-update names, if any; once it has updated, the one that
# take-after-update names, as a new system's upgrades may.
cat >"$fake/bin/apt-get" <<EOF
#!/usr/bin/env bash
echo "apt-get \$*" >>$fake/apt.log
if [ "\$1" = update ] && [ -f $fake/take-at-update ]; then
  hold-lock "\$(cat $fake/take-at-update)" $fake/held </dev/null >/dev/null 2>&1 &
  until [ -f $fake/held ]; do sleep 0.1; done
  rm $fake/take-at-update
fi
for lock in ${locks[*]}; do
  if ! python3 -c 'import fcntl, sys; fcntl.lockf(open(sys.argv[1], "a"), fcntl.LOCK_EX | fcntl.LOCK_NB)' "\$lock" \
    2>/dev/null; then
    echo "refused: \$lock is held" >>$fake/apt.log
    case " \$* " in
      *" -s "*) echo "E: Unmet dependencies. Try 'apt --fix-broken install' with no packages" ;;
      *) echo "E: Could not get lock \$lock" ;;
    esac
    exit 100
  fi
done
if [ "\$1" = update ] && [ -f $fake/take-after-update ]; then
  hold-lock "\$(cat $fake/take-after-update)" $fake/held </dev/null >/dev/null 2>&1 &
  until [ -f $fake/held ]; do sleep 0.1; done
  rm $fake/take-after-update
fi
EOF
printf '#!/bin/sh\n' >"$fake/bin/dpkg-query" # Nothing is installed.
printf '#!/bin/sh\nexec "$@"\n' >"$fake/bin/sudo"
chmod +x "$fake/bin"/*
export PATH=$fake/bin:$PATH

status=0
failed() {
  echo "FAILED: $1"
  sed 's/^/  | /' "$fake/out"
  [ ! -f "$fake/apt.log" ] || cut -c 1-100 "$fake/apt.log" | sed 's/^/  apt: /'
  status=1
}

# Another program holds LOCK until released.
hold() {
  hold-lock "$1" "$fake/held" &
  until [ -f "$fake/held" ]; do
    kill -0 $! 2>/dev/null || { echo "could not hold $1"; exit 1; }
    sleep 0.1
  done
  holder=$(cat "$fake/held")
}
release() {
  kill "$holder"
  while kill -0 "$holder" 2>/dev/null; do sleep 0.1; done
  holder=
}

# waits NAME LOCK WHEN STEP: while another program holds LOCK, from before STEP starts, from the moment apt starts to
# update or from when it has updated, STEP says so, naming it, and runs no apt but the update that was refused; once
# it is let go, STEP goes on and apt does its work with every lock free.
waits() {
  local name=$1 lock=$2 when=$3 step=$4 said stepping calls refused=0
  rm -f "$fake/apt.log" "$fake/out" "$fake/held"
  case $when in
    before) hold "$lock" ;;
    update) echo "$lock" >"$fake/take-after-update" ;;
    at-update)
      echo "$lock" >"$fake/take-at-update"
      refused=1
      ;;
  esac
  bash -c "$step" >"$fake/out" 2>&1 &
  stepping=$!
  until [ -f "$fake/held" ] && grep -qF "(process $(cat "$fake/held")) holds $lock" "$fake/out"; do
    kill -0 "$stepping" 2>/dev/null || break
    sleep 0.2
  done
  [ -n "$holder" ] || holder=$(cat "$fake/held" 2>/dev/null || true)
  said="$(cat "/proc/$holder/comm" 2>/dev/null || true) (process $holder) holds $lock"
  if ! grep -qF "apt is busy, so this waits for it, up to 10 min: $said" "$fake/out"; then
    [ -z "$holder" ] || release
    wait "$stepping" || true
    failed "$name did not say that it waits for the process holding $lock, taken $when"
    return
  fi
  calls=$(cat "$fake/apt.log" 2>/dev/null | grep -c "^apt-get" || true)
  [ "$calls" = "$([ "$when" = before ] && echo 0 || echo 1)" ] || failed "$name ran apt while $lock was held"
  release
  if ! wait "$stepping"; then
    failed "$name did not go on once $lock was let go"
  elif ! grep -q "^apt is free again" "$fake/out" || ! grep -q "^apt-get .*install" "$fake/apt.log" ||
    [ "$(grep -c "^refused" "$fake/apt.log")" != $refused ]; then
    failed "$name did not install once $lock was let go"
  else
    echo "$name waited for $lock, taken $when: $(grep -m 1 'apt is busy' "$fake/out")"
  fi
}

# As ./check and tools/arm64/run run them, stopping at a step that fails.
check_step='set -euo pipefail; . tools/setup.sh; install_packages all'
arm64_step='set -euo pipefail; . tools/setup.sh; . tools/arm64/packages.sh; install_host'
waits "./check's install" "$fake/dpkg/lock-frontend" before "$check_step"
waits "./check's install" "$fake/lists/lock" before "$check_step"
waits "./check's install" "$fake/dpkg/lock" update "$check_step"
# apt-get update does not wait for the lists' lock, whatever DPkg::Lock::Timeout says.
waits "./check's install" "$fake/lists/lock" at-update "$check_step"
waits "tools/arm64/run's host install" "$fake/lists/lock" at-update "$arm64_step"
waits "tools/arm64/run's host install" "$fake/dpkg/lock-frontend" before "$arm64_step"
# Its plan is read from dpkg's state, so it waits for that as well as for the install.
waits "tools/arm64/run's host install" "$fake/dpkg/lock" update "$arm64_step"
grep -q "^apt-get install -s" "$fake/apt.log" || failed "tools/arm64/run's host install planned nothing"
waits "tools/arm64/run's host install" "$fake/archives/lock" update "$arm64_step"

# A lock held for longer than the step waits: it names the holder and runs no apt.
rm -f "$fake/apt.log" "$fake/held"
hold "$fake/dpkg/lock-frontend"
if TESSALY_APT_WAIT=1 bash -c "$check_step" >"$fake/out" 2>&1; then
  failed "./check's install went on while the lock was held"
elif ! grep -q "apt is still busy after 1 s, so nothing is installed: .*(process $holder) holds" "$fake/out" ||
  [ -f "$fake/apt.log" ]; then
  failed "./check's install did not give up, naming the holder, before running apt"
else
  echo "gave up: $(tail -n 1 "$fake/out")"
fi
release

# A wait that is not a number of seconds is refused before apt runs.
rm -f "$fake/apt.log"
if TESSALY_APT_WAIT=soon bash -c "$check_step" >"$fake/out" 2>&1 || [ -f "$fake/apt.log" ] ||
  ! grep -q 'TESSALY_APT_WAIT must be a number of seconds, not "soon"' "$fake/out"; then
  failed "./check's install took a wait of \"soon\""
fi
exit $status
