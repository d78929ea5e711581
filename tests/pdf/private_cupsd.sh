# A CUPS daemon of a test's own, sourced by the spooler tests: configuration, spool, cache,
# state and logs in a temporary directory, listening only on a unix socket there. Its
# backends are those of ServerBin ($tmp/bin/backend): "capture", a script that keeps what a
# queue received in the file its device URI names (capture:PATH), and whatever a test links
# in beside it. The filters are the system's. Runs as root or as any user.
#
#   source private_cupsd.sh      # $tmp, $socket; stops the daemon and removes $tmp at exit
#   cupsd_start [ETC_CUPS]       # starts the daemon; with ETC_CUPS in a mount namespace of
#                                # its own, where that directory stands for /etc/cups
#   fail MESSAGE                 # fails with the daemon's error log
#
# The client commands reach the daemon through CUPS_SERVER, and keep their settings
# (lpoptions) below $tmp: CUPS_SERVERROOT for root, HOME for anyone else.
#
# Exits 77 (skipped) when the CUPS daemon is not installed.
cupsd=/usr/sbin/cupsd
cups_exec=/usr/lib/cups/daemon/cups-exec

[ -x "$cupsd" ] || { echo "SKIP: $cupsd is not installed"; exit 77; }
for program in "$cups_exec" lp lpadmin lpstat lpoptions; do
  command -v "$program" >/dev/null || { echo "FAIL: $program is not installed"; exit 1; }
done

# Run by root, the daemon's jobs run as lp, which must reach the directory: /tmp then.
base=${TMPDIR:-/tmp}
[ "$(id -u)" -ne 0 ] || base=/tmp
tmp=$(mktemp -d "$base/tavo-cups-XXXXXX")
daemon_pid=
stop_daemon() {
  [ -n "$daemon_pid" ] || return 0
  kill -TERM "$daemon_pid" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$daemon_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$daemon_pid" 2>/dev/null || true
  wait "$daemon_pid" 2>/dev/null || true
  daemon_pid=
}
cleanup() {
  stop_daemon
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL: $*"
  if [ -f "$tmp/log/error_log" ]; then
    echo "--- the daemon's error log, last lines:"
    grep -v -e '^D' -e 'Filter .* not found' "$tmp/log/error_log" | tail -n 20
  fi
  exit 1
}

# The daemon runs as root only with a user of its own for backends and temporary files
# (it refuses "User root"): then the backend runs as lp, and the directories it writes to
# belong to lp. Run as any other user, the daemon and its backends run as that user.
chmod 755 "$tmp"
mkdir -p "$tmp"/{conf,spool/tmp,cache,state,log,out,work,client,home} "$tmp"/bin/{backend,daemon}
run_as=$(id -un)
run_group=$(id -gn)
if [ "$(id -u)" -eq 0 ]; then
  id lp >/dev/null 2>&1 || { echo "FAIL: no user lp for the daemon to run its jobs as"; exit 1; }
  run_as=lp
  run_group=lp
  chown lp:lp "$tmp/out"
fi
socket=$tmp/cups.sock
export CUPS_SERVER=$socket CUPS_SERVERROOT=$tmp/client HOME=$tmp/home

# The daemon runs every backend through its helper in ServerBin/daemon, and the filters of
# ServerBin/filter: the system's.
ln -s "$cups_exec" "$tmp/bin/daemon/cups-exec"
ln -s /usr/lib/cups/filter "$tmp/bin/filter"
# The backend: DEVICE_URI "capture:PATH"; the job is the file named by the sixth argument,
# or standard input, its title the third. It keeps the title in PATH.title, then writes the
# job beside the target and renames, so the file appears whole.
cat >"$tmp/bin/backend/capture" <<'BACKEND'
#!/bin/sh
if [ $# -eq 0 ]; then
  echo 'direct capture "Unknown" "File capture"'
  exit 0
fi
target=${DEVICE_URI#capture:}
printf '%s\n' "$3" >"$target.title" || exit 1
if [ $# -ge 6 ]; then cat -- "$6"; else cat; fi >"$target.part" || exit 1
mv -- "$target.part" "$target"
BACKEND
chmod 755 "$tmp/bin/backend/capture"

cat >"$tmp/conf/cupsd.conf" <<EOF
Listen $socket
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$tmp/conf/cups-files.conf" <<EOF
User $run_as
Group $run_group
ServerRoot $tmp/conf
RequestRoot $tmp/spool
TempDir $tmp/spool/tmp
CacheDir $tmp/cache
StateDir $tmp/state
ServerBin $tmp/bin
AccessLog $tmp/log/access_log
ErrorLog $tmp/log/error_log
PageLog $tmp/log/page_log
Printcap $tmp/state/printcap
EOF

cupsd_start() { # [ETC_CUPS]
  local run=("$cupsd" -f -c "$tmp/conf/cupsd.conf" -s "$tmp/conf/cups-files.conf")
  if [ $# -ge 1 ]; then
    # shellcheck disable=SC2016 # expanded by the inner shell
    run=(unshare --mount --propagation private sh -c 'mount --bind "$0" /etc/cups && exec "$@"'
      "$1" "${run[@]}")
  fi
  "${run[@]}" >"$tmp/log/daemon.out" 2>&1 &
  daemon_pid=$!
  for _ in $(seq 200); do
    [ -S "$socket" ] && break
    kill -0 "$daemon_pid" 2>/dev/null || { cat "$tmp/log/daemon.out"; fail "the daemon ended"; }
    sleep 0.05
  done
  [ -S "$socket" ] || fail "no socket $socket within 10 s"
}
