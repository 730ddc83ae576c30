#!/usr/bin/env bash
# Proves the README's commands on a machine that has nothing: makes a minimal Debian 12 with
# debootstrap from this machine's Debian mirror, clones this checkout's HEAD into it, and runs
# there, in order, the start command without starting the dialog, the test command and CI. Says
# how long each step took, stops at the first failure and shows its end, and lists the packages
# the setup installed. Needs root (it uses sudo otherwise) and a Debian host.
#
#   scripts/fresh-machine.sh [--cache DIR] [--new] [--keep]
#
#   --cache DIR  where the pristine system, the package downloads and the logs are kept
#                (default: ~/.cache/rtf2qastor11-fresh-machine of the user running it)
#   --new        make the pristine system anew instead of reusing the one in the cache
#   --keep       leave the used system in DIR/machine for a look afterwards
#
# Each run starts from a copy of the pristine system, so what one run installed is not there
# for the next; only the downloaded package files are kept, which changes no installed state.
# Every step runs in mount and process namespaces of its own: its mounts and any process it
# left running end with it, whatever happens.
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
cache="${HOME:-/root}/.cache/rtf2qastor11-fresh-machine"
new=no
keep=no
arguments=("$@")
while [ "$#" -gt 0 ]; do
  case "$1" in
    --cache) cache="${2:?--cache needs a folder}"; shift 2 ;;
    --new) new=yes; shift ;;
    --keep) keep=yes; shift ;;
    -h|--help) sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"; exit 0 ;;
    *) echo "fresh-machine: unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
done

if [ "$(id -u)" -ne 0 ]; then
  exec sudo "$0" --cache "$cache" "${arguments[@]}"
fi

fail() {
  echo "fresh-machine: $*" >&2
  exit 1
}

mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
base="$cache/bookworm-minbase"
machine="$cache/machine"
archives="$cache/apt-archives"
logs="$cache/logs"
suite=bookworm

# The Debian mirror this machine's apt uses for the release: the first URI of a deb822 stanza
# or a one-line entry for the plain suite (not -updates, not -security).
debian_mirror() {
  local uri=""
  if compgen -G '/etc/apt/sources.list.d/*.sources' >/dev/null; then
    uri="$(awk -v suite="$suite" '
      BEGIN { RS = ""; FS = "\n" }
      {
        uris = ""; suite_found = 0; binary = 0
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^URIs:/) { uris = $i; sub(/^URIs:[ \t]*/, "", uris); split(uris, u, /[ \t]+/) }
          if ($i ~ /^Suites:/ && ($i " ") ~ ("[ \t]" suite " ")) suite_found = 1
          if ($i ~ /^Types:/ && ($i " ") ~ /[ \t]deb /) binary = 1
        }
        if (suite_found && binary && uris != "") { print u[1]; exit }
      }' /etc/apt/sources.list.d/*.sources)"
  fi
  if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    uri="$(awk -v suite="$suite" '$1 == "deb" {
        n = 2; if ($n ~ /^\[/) { while ($n !~ /\]$/) n++; n++ }
        if ($(n + 1) == suite) { print $n; exit } }' /etc/apt/sources.list)"
  fi
  echo "${uri:-http://deb.debian.org/debian}"
}

# The apt sources the machine gets: this machine's Debian entries (the release, its updates
# and its security suite), as a freshly installed Debian has them.
copy_debian_sources() {
  local root="$1"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/debian.sources"
    rm -f "$root/etc/apt/sources.list"
  elif [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    cp /etc/apt/sources.list "$root/etc/apt/sources.list"
  fi
}

# Processes still rooted in the machine's folder: a step whose run of this script was killed
# outright (no cleanup ran) goes on until the next run ends it here. Mounts need no such care:
# they are made only in the steps' own namespaces.
release_machine() {
  [ -d "$machine" ] || return 0
  local pid
  for pid in /proc/[0-9]*; do
    [ "$(readlink "$pid/root" 2>/dev/null)" = "$machine" ] && kill -9 "${pid#/proc/}" 2>/dev/null || true
  done
}

step_pid=""
cleanup() {
  if [ -n "$step_pid" ]; then
    # unshare ignores SIGTERM while it waits; killed, it takes its namespace's processes along.
    kill -KILL "$step_pid" 2>/dev/null || true
    wait "$step_pid" 2>/dev/null || true
  fi
  release_machine
  if [ "$keep" != yes ]; then
    rm -rf "$machine"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

command -v debootstrap >/dev/null || {
  echo "Installing debootstrap on this machine"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null ||
    fail "cannot install debootstrap"
}
command -v unshare >/dev/null || fail "unshare (util-linux) is missing"

mirror="$(debian_mirror)"
if [ "$new" = yes ] || [ ! -f "$base/etc/debian_version" ]; then
  echo "== making a minimal Debian 12 from $mirror"
  rm -rf "$base" "$base.partial"
  started=$SECONDS
  debootstrap --variant=minbase "$suite" "$base.partial" "$mirror" >"$cache/debootstrap.log" 2>&1 || {
    tail -n 30 "$cache/debootstrap.log"
    fail "debootstrap failed (log: $cache/debootstrap.log)"
  }
  mv "$base.partial" "$base"
  echo "   made in $((SECONDS - started)) s"
else
  echo "== reusing the minimal Debian 12 in $base"
fi

release_machine
rm -rf "$machine" "$logs"
mkdir -p "$logs" "$archives/partial"
cp -a "$base" "$machine"
copy_debian_sources "$machine"
cp /etc/resolv.conf "$machine/etc/resolv.conf" 2>/dev/null || true

# The checkout's HEAD as CI gets it: a fresh clone, with a read-only copy of shared/ beside it.
commit="$(git -C "$repo" rev-parse HEAD)"
git clone --quiet --no-hardlinks "$repo" "$machine/work/main"
git -C "$machine/work/main" checkout --quiet -B main "$commit"
if [ -d "$repo/../shared" ]; then
  cp -a "$repo/../shared" "$machine/work/shared"
  chmod -R a-w "$machine/work/shared"
fi
echo "== cloned $(git -C "$repo" log -1 --format='%h %s' "$commit")"
if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
  echo "   (the checkout has uncommitted changes: they are not in the clone)"
fi

packages() {
  chroot "$machine" dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | sort
}
packages >"$logs/packages-before.txt"

# run_step NAME COMMAND: runs COMMAND in /work/main of the machine, as root, in an environment
# as bare as a new login's, with its own mounts of /proc, /sys, /dev and new, empty /run and
# /dev/shm, all gone when it ends.
step_number=0
run_step() {
  local name="$1" command="$2" log started status
  step_number=$((step_number + 1))
  log="$logs/$step_number-${name// /-}.log"
  echo "== step $step_number: $name ($command)"
  started=$SECONDS
  set +e
  unshare --mount --pid --fork --kill-child --propagation private -- /bin/bash -c '
    set -e
    root="$1"; archives="$2"; shift 2
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    mount -t tmpfs -o mode=755 tmpfs "$root/run"
    mount --bind "$archives" "$root/var/cache/apt/archives"
    exec chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root TERM=dumb \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
  ' fresh-machine "$machine" "$archives" /bin/bash -c "cd /work/main && $command" </dev/null >"$log" 2>&1 &
  # Waited for in the background, so that a stop signal is acted on at once: the cleanup ends
  # the step, and with it every process of its namespace.
  step_pid=$!
  wait "$step_pid"
  status=$?
  step_pid=""
  set -e
  local took=$((SECONDS - started))
  if [ "$status" -ne 0 ]; then
    echo "-- the last lines of $log:"
    tail -n 40 "$log"
    echo "== FAILED: step $step_number, $name, exit status $status after $((took / 60)) min $((took % 60)) s"
    exit 1
  fi
  echo "   passed in $((took / 60)) min $((took % 60)) s"
}

total_started=$SECONDS
run_step "start command" "scripts/start.sh --no-start"
run_step "test command" "scripts/test.sh"
run_step "CI" "CI=true bash .ci/run"

packages >"$logs/packages-after.txt"
comm -13 "$logs/packages-before.txt" "$logs/packages-after.txt" >"$logs/installed-packages.txt"
total=$((SECONDS - total_started))
echo "== every step passed in $((total / 60)) min $((total % 60)) s"
echo "== the setup installed $(wc -l <"$logs/installed-packages.txt") packages ($logs/installed-packages.txt):"
tr '\n' ' ' <"$logs/installed-packages.txt" | fold -s -w 100
echo
