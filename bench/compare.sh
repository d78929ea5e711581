#!/usr/bin/env bash
# Measures tavo beside the programs a user would pick instead, on this machine, and prints
# one table: every ratio compares figures measured in this run. The programs measured are
# the static build (TAVO_STATIC), made for measuring start-up speed; rows 1 to 3 also
# measure the dynamic build, linked against the system's libraries as the Debian package is.
#
#   bench/compare.sh [YEAR]
#
# 1. a year overview written to a file, whole process: tavo-script vs ncal and gcal
# 2. start-up to the first full frame in tmux (80 x 25): tavo vs calcurse
# 3. peak memory (max RSS): tavo in tmux and tavo-script vs calcurse and gcal
# 4. bytes sent to the terminal per changed cell, browsing the screen calendar, against the
#    least that the terminal's cursor addressing and colour sequences allow
# 5. CPU while idle in the main menu and in the printer prompt (printer off)
# 6. CPU time per key on the scripted machine (bench/keys_bench)
# 7. a print job as its pages, whole process: tavo-pdf (PDF) vs paps (PostScript) on the
#    same text in UTF-8, for each kind: the year overview, the month calendar, the
#    appointment calendar and a desk calendar pass
# 8. peak memory and time with a 4 GB sparse data file: the holiday file (a text file, its
#    one line skipped) and the font (a record file, read by record)
#
# Builds the static programs and bench/keys_bench in build-static/ (STATIC_BUILD_DIR
# overrides), configured with TAVO_STATIC, the benchmarks and without the tests, and the
# dynamic programs in build/ (BUILD_DIR overrides): an existing build directory keeps its
# settings but TAVO_STATIC, a new one is configured without the tests. Installs what
# building the benchmark and the programs it compares with need from Debian's packages when
# missing (as root), works in a temporary directory and removes it at the end. Not part of
# the test suite.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build}
static_build=${STATIC_BUILD_DIR:-$root/build-static}
year=${1:-2025}
runs_overview=300
runs_pdf=200
runs_startup=40
idle_seconds=10

# --- what the measurements need ------------------------------------------------------
declare -A package_of=(
  [hyperfine]=hyperfine [/usr/bin/time]=time [ncal]=ncal [gcal]=gcal [calcurse]=calcurse
  [tmux]=tmux [python3]=python3 [paps]=paps [pdfinfo]=poppler-utils [iconv]=libc-bin
)
missing=()
for command in "${!package_of[@]}"; do
  command -v "$command" >/dev/null 2>&1 || missing+=("${package_of[$command]}")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Missing programs. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tavo-compare-XXXXXX")
socket="tavo-compare-$$"
cleanup() {
  tmux -L "$socket" kill-server >/dev/null 2>&1 || true
  chmod -R u+w "$tmp" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

bash "$root/tools/install-deps.sh" run libgtest-dev libbenchmark-dev
configure=(-DTAVO_STATIC=OFF)
[ -f "$build/CMakeCache.txt" ] || configure+=(-DTAVO_BUILD_TESTS=OFF -DTAVO_BUILD_BENCHMARKS=OFF)
{
  cmake -S "$root" -B "$static_build" -DTAVO_STATIC=ON -DTAVO_BUILD_TESTS=OFF \
    -DTAVO_BUILD_BENCHMARKS=ON &&
    cmake --build "$static_build" -j "$(nproc)" --target tavo-run keys_bench &&
    cmake -S "$root" -B "$build" "${configure[@]}" &&
    cmake --build "$build" -j "$(nproc)" --target tavo-run
} >"$tmp/build.log" 2>&1 || { cat "$tmp/build.log"; exit 1; }
for program in tavo tavo-script tavo-pdf; do
  ! ldd "$static_build/bin/$program" >/dev/null 2>&1 ||
    { echo "$static_build/bin/$program is not static"; exit 1; }
  ldd "$build/bin/$program" >/dev/null 2>&1 || { echo "$build/bin/$program is not dynamic"; exit 1; }
done
tavo=$static_build/bin/tavo
tavo_script=$static_build/bin/tavo-script
tavo_pdf=$static_build/bin/tavo-pdf
keys_bench=$static_build/bench/keys_bench
dynamic_tavo=$build/bin/tavo
dynamic_tavo_script=$build/bin/tavo-script

# --- 1. year overview into a file ------------------------------------------------------
mkdir -p "$tmp/overview"
printf '<Enter>J%s<Enter>DUK<Esc><Esc>' "$year" >"$tmp/overview/keys"
(cd "$tmp/overview" && "$tavo_script" --keys "$tmp/overview/keys" >/dev/null)
grep -q "\*\*\*  $year  \*\*\*" "$tmp/overview/KALENDER.TXT" ||
  { echo "tavo-script did not write the overview of $year"; exit 1; }
# hyperfine opens (and truncates) the file that takes ncal's and gcal's output before it
# starts the clock; tavo-script creates KALENDER.TXT itself. So that all three write into
# a fresh file, KALENDER.TXT is removed before each run: replacing a file that was written
# a moment ago costs ext4 0.5 to 4 ms of write-back in the truncating open, which would
# otherwise fall on tavo alone.
(
  cd "$tmp/overview"
  hyperfine -N --style none --warmup 20 --runs "$runs_overview" --output "$tmp/overview/out" \
    --prepare "rm -f $tmp/overview/KALENDER.TXT" \
    --export-json "$tmp/overview.json" \
    "$tavo_script --keys $tmp/overview/keys" "$dynamic_tavo_script --keys $tmp/overview/keys" \
    "ncal -M -y $year" "gcal -i -b 3 $year" >"$tmp/hyperfine.log" 2>&1
)

# --- 7. print jobs as pages: tavo-pdf vs paps -------------------------------------------
# The jobs as the program prints them: the overview, the month calendar (January, for a
# graphics printer), the appointment calendar and the first pass (100 lines) of the desk
# calendar. paps gets the same text in UTF-8 with LF line ends, the same font and margins,
# at a size and in an orientation that give as many pages as tavo-pdf makes (paps keeps
# the blanks at the ends of lines, so the month calendar's 120 columns need a smaller size).
mkdir -p "$tmp/pdf"
(
  cd "$tmp/pdf"
  cp "$build/bin/ACDAT.DAT" "$build/bin/BS.TXT" .
  printf '<Enter>J%s<Enter>DUDD<Esc><Esc>' "$year" | "$tavo_script" >/dev/null
  mv LPT1.PRN overview.prn
  printf '<Enter>J%s<Enter>DM<Enter>J<Enter>D<Esc><Esc>' "$year" | "$tavo_script" >/dev/null
  mv LPT1.PRN month.prn
  printf '<Enter>J%s<Enter>DTD<Esc><Esc>' "$year" | "$tavo_script" >/dev/null
  mv LPT1.PRN appointment.prn
  printf '<Enter>J%s<Enter>DS<Enter><Enter><Enter>DD<Esc><Esc>' "$year" | "$tavo_script" >/dev/null
  head -n 100 LPT1.PRN >desk.prn
  rm LPT1.PRN
  for job in overview month appointment desk; do
    iconv -f CP437 -t UTF-8 "$job.prn" | tr -d '\r' >"$job.txt"
  done
)
pdf_jobs=(overview month appointment desk)
declare -A pdf_pages=([overview]=1 [month]=1 [appointment]=3 [desk]=1)
declare -A paps_size=([overview]=12 [month]=7 [appointment]=10.8 [desk]=6.5)
declare -A paps_turn=([overview]= [month]= [appointment]=--landscape [desk]=)
margins=(--left-margin=28 --right-margin=28 --top-margin=28 --bottom-margin=28)
for job in "${pdf_jobs[@]}"; do
  font="DejaVu Sans Mono ${paps_size[$job]}"
  paps_args=(${paps_turn[$job]} "--font=$font" "${margins[@]}")
  "$tavo_pdf" -o "$tmp/pdf/$job.pdf" "$tmp/pdf/$job.prn"
  paps "${paps_args[@]}" "$tmp/pdf/$job.txt" >"$tmp/pdf/$job.ps"
  [[ $(pdfinfo "$tmp/pdf/$job.pdf") =~ Pages:\ +${pdf_pages[$job]}$'\n' ]] ||
    { echo "tavo-pdf did not print the $job on ${pdf_pages[$job]} page(s)"; exit 1; }
  grep -qx "%%Pages: ${pdf_pages[$job]}" "$tmp/pdf/$job.ps" ||
    { echo "paps did not print the $job on ${pdf_pages[$job]} page(s)"; exit 1; }
  hyperfine -N --style none --warmup 20 --runs "$runs_pdf" --export-json "$tmp/pdf-$job.json" \
    "$tavo_pdf $tmp/pdf/$job.prn" "paps ${paps_turn[$job]} '--font=$font' ${margins[*]} $tmp/pdf/$job.txt" \
    >>"$tmp/hyperfine.log" 2>&1
done

# --- 2 to 5 in tmux, driven through one control-mode client -----------------------------
# The printer answers "off" only when LPT1.PRN cannot be opened for appending: here it is a
# directory, which even root cannot open for writing.
mkdir -p "$tmp/home" "$tmp/work" "$tmp/printer-off/LPT1.PRN" "$tmp/calcurse" "$tmp/rss"
# A private server with a clean environment; the driver pins TERM=tmux-256color for panes.
env -i PATH="$PATH" HOME="$tmp/home" LC_CTYPE=C.UTF-8 TERM=xterm-256color \
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -s m -c "$tmp/work" 'sleep 100000'

# The screens before and after each Right, to count the cells that change.
browse="<Enter>A<snap>$(printf '<Right><snap>%.0s' {1..100})<Esc><Esc>"
(cd "$tmp/work" && "$tavo_script" --attrs >"$tmp/browse.screens" <<<"$browse") ||
  { echo "tavo-script failed to browse the screen calendar"; exit 1; }

/usr/bin/time -f %M -o "$tmp/rss/gcal" gcal -i -b 3 "$year" >"$tmp/rss/gcal.out"
(cd "$tmp/overview" && /usr/bin/time -f %M -o "$tmp/rss/tavo-script" \
  "$tavo_script" --keys "$tmp/overview/keys" >/dev/null)
(cd "$tmp/overview" && /usr/bin/time -f %M -o "$tmp/rss/tavo-script-dynamic" \
  "$dynamic_tavo_script" --keys "$tmp/overview/keys" >/dev/null)

cat >"$tmp/drive.py" <<'PYTHON'
import json, os, statistics, subprocess, sys, time

tmp, socket, tavo, dynamic_tavo, idle_seconds, startup_runs = sys.argv[1:7]
idle_seconds, startup_runs = float(idle_seconds), int(startup_runs)
PANE = "m:0.0"


def quote(word):
    """A word for tmux's command parser, always quoted (it reads a bare %M as a directive)."""
    return "'" + word.replace("'", "'\\''") + "'"


class Tmux:
    """A control-mode client: one round trip per command, no process per poll."""

    def __init__(self):
        self.proc = subprocess.Popen(["tmux", "-L", socket, "-C", "attach-session", "-t", "m"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
        self.buffer = b""
        self.block()  # the reply to attach-session itself
        for command in ["refresh-client -f no-output", "set -s escape-time 0",
                        "set -g default-terminal tmux-256color", "set -g remain-on-exit on",
                        "set -g bell-action none"]:
            self.run(command)
        size = self.run("display -p -t m:0 '#{window_width}x#{window_height}'")
        if size != [b"80x25"]:
            raise RuntimeError("the tmux window is not 80 x 25: " + repr(size))

    def line(self):
        while b"\n" not in self.buffer:
            chunk = os.read(self.proc.stdout.fileno(), 65536)
            if not chunk:
                raise RuntimeError("tmux went away")
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line

    def block(self):
        while not self.line().startswith(b"%begin"):
            pass
        lines = []
        while True:
            line = self.line()
            if line.startswith(b"%end"):
                return lines
            if line.startswith(b"%error"):
                raise RuntimeError(b"\n".join(lines).decode(errors="replace"))
            lines.append(line)

    def run(self, command):
        self.proc.stdin.write(command.encode() + b"\n")
        return self.block()

    def screen(self, pane=PANE):
        return b"\n".join(self.run("capture-pane -p -t " + pane)).decode(errors="replace")

    def spawn(self, argv, cwd, pane=PANE):
        self.run(f"respawn-pane -k -c {quote(cwd)} -t {pane} " +
                 " ".join(quote(a) for a in argv))

    def blank(self, pane=PANE):
        self.spawn(["sleep", "100000"], tmp, pane)
        self.wait(lambda s: s.strip() == "", pane=pane)

    def keys(self, *names, pane=PANE):
        self.run(f"send-keys -t {pane} " + " ".join(names))

    def wait(self, ready, timeout=10.0, pane=PANE, pause=0.0005):
        end = time.perf_counter() + timeout
        while True:
            screen = self.screen(pane)
            if ready(screen):
                return screen
            if time.perf_counter() > end:
                raise RuntimeError("timed out waiting; the screen was:\n" + screen)
            time.sleep(pause)

    def pid(self, pane=PANE):
        return int(self.run(f"display -p -t {pane} '#{{pane_pid}}'")[0])


def has(*markers):
    return lambda screen: all(m in screen for m in markers)


def lacks(marker):
    return lambda screen: marker not in screen


TAVO_FIRST = has("Gregorianischen", "weiter mit (ENTER)")
TAVO_MENU = has("Anzeige_auf_Bs", "Stand:")
CALCURSE_FIRST = has("Appointments", "OtherCmd")


def startup(tm):
    """Milliseconds from respawn to the first full frame, medians over alternating runs."""
    times = {"tavo": [], "tavo-dynamic": [], "calcurse": []}
    for run in range(startup_runs):
        data = os.path.join(tmp, "calcurse", str(run))
        os.mkdir(data)
        for name, argv, ready in (("tavo", [tavo], TAVO_FIRST),
                                  ("tavo-dynamic", [dynamic_tavo], TAVO_FIRST),
                                  ("calcurse", ["calcurse", "-D", data], CALCURSE_FIRST)):
            tm.blank()
            start = time.perf_counter()
            tm.spawn(argv, os.path.join(tmp, "work"))
            tm.wait(ready)
            times[name].append((time.perf_counter() - start) * 1000)
    tm.blank()
    return {name: statistics.median(values) for name, values in times.items()}


def rss(tm):
    """Peak memory of a session of each in the terminal, in KiB (GNU time %M)."""
    for name, program in (("tavo", tavo), ("tavo-dynamic", dynamic_tavo)):
        tavo_session(tm, name, program)
    data = os.path.join(tmp, "calcurse", "rss")
    os.mkdir(data)
    tm.blank()
    tm.spawn(["/usr/bin/time", "-f", "%M", "-o", os.path.join(tmp, "rss", "calcurse"),
              "calcurse", "-D", data], os.path.join(tmp, "work"))
    tm.wait(CALCURSE_FIRST)
    tm.keys(*["l"] * 12, *["j"] * 3); time.sleep(0.2)
    tm.keys("q"); tm.wait(has("really want to quit"))
    tm.keys("y")
    wait_file(os.path.join(tmp, "rss", "calcurse"))
    tm.blank()


def tavo_session(tm, name, program):
    """A session of tavo in the terminal under GNU time, its peak memory into rss/NAME."""
    tm.blank()
    tm.spawn(["/usr/bin/time", "-f", "%M", "-o", os.path.join(tmp, "rss", name), program],
             os.path.join(tmp, "work"))
    tm.wait(TAVO_FIRST)
    tm.keys("Enter"); tm.wait(TAVO_MENU)
    tm.keys("A"); tm.wait(has("Monat:"))
    tm.keys(*["Right"] * 12, *["Down"] * 3, "Up"); time.sleep(0.2)
    tm.keys("Escape"); tm.wait(lacks("Monat:"))
    tm.keys("F1"); tm.wait(has("Abbruch mit (ESC)"))
    tm.keys("Escape"); tm.wait(lacks("Abbruch mit (ESC)"))
    tm.keys("D"); tm.wait(has("Uebersichts-k."))
    tm.keys("U"); tm.wait(has("Kalenderdatei"))
    tm.keys("K"); tm.wait(lacks("Kalenderdatei"))
    tm.keys("Escape"); tm.wait(lacks("Uebersichts-k."))
    tm.keys("Escape")
    wait_file(os.path.join(tmp, "rss", name))


def wait_file(path, timeout=10.0):
    end = time.perf_counter() + timeout
    while not (os.path.exists(path) and os.path.getsize(path) > 0):
        if time.perf_counter() > end:
            raise RuntimeError("no " + path)
        time.sleep(0.01)


def snapshots(path):
    """The screens of tavo-script --attrs: (25 rows of 80 characters, 25 rows of attributes)."""
    with open(path, encoding="utf-8") as f:
        parts = f.read().split("---- snap ----\n")[:-1]
    screens = []
    for part in parts:
        lines = part.split("\n")
        cut = lines.index("---- attributes ----")
        text = [row.ljust(80) for row in lines[:cut]]
        attrs = [row[i:i + 2] for row in lines[cut + 1:cut + 26] for i in range(0, 160, 2)]
        screens.append((text, attrs))
    return screens


def changed(a, b, row, column):
    return (a[0][row][column] != b[0][row][column]
            or a[1][row * 80 + column] != b[1][row * 80 + column])


def changed_cells(a, b):
    """Cells whose character or attribute differs between two screens."""
    return sum(changed(a, b, row, column) for row in range(25) for column in range(80))


# --- the floor for row 4 ---------------------------------------------------------------------
# The least bytes any output can send for the changes, with the cursor addressing and colour
# sequences of the pane's terminal (tmux-256color): the changed cells in reading order, each
# its character in UTF-8, the cursor brought there by the cheapest move from where it stands
# (cup, home, hpa, vpa, cuf, cuf1, cub, cub1, cud, cud1 = LF, cuu, cuu1, cr, ht, cbt) or by
# resending the unchanged cells before it on the row, and its colours set by the shortest SGR
# sequence from the colours in force. Cursor and colours carry over from change to change.
# The entry has no ech or rep, so a cell cannot change without its character being sent.
def csi(number):
    """ESC [ number and one final byte."""
    return 3 + len(str(number))


def step(a, b):
    """Columns a to b by one relative move: cuf1, cuf, BS repeated or cub."""
    if a == b:
        return 0
    if b > a:
        return 3 if b - a == 1 else csi(b - a)
    return min(a - b, csi(a - b))


def across(c0, c1):
    """Column c0 (None: not known) to c1 on one row: hpa, or cr, back tabs (cbt, 3 bytes) and
    tabs (ht, 1 byte; stops every 8 columns) to a start, then one relative move."""
    if c0 == c1:
        return 0
    starts = [(1, 0)]
    if c0 is not None:
        starts.append((0, c0))
        cost, at = 0, c0
        while at > 0:
            cost, at = cost + 3, (at - 1) // 8 * 8
            starts.append((cost, at))
    for cost, at in list(starts):
        while at < 79:
            cost, at = cost + 1, min(79, (at // 8 + 1) * 8)
            starts.append((cost, at))
    return min([csi(c1 + 1)] + [cost + step(at, c1) for cost, at in starts])


def down_or_up(r0, r1):
    """Row r0 to r1, the column kept: LF or ESC M repeated, cud, cuu or vpa."""
    if r0 == r1:
        return 0
    if r1 > r0:
        return min(r1 - r0, csi(r1 - r0), csi(r1 + 1))
    return min(2 * (r0 - r1), csi(r0 - r1), csi(r1 + 1))


def move(cursor, row, column):
    """The cursor (None: not known) to a cell: cup or home, or a row move and a column move."""
    absolute = 3 if (row, column) == (0, 0) else 4 + len(str(row + 1)) + len(str(column + 1))
    if cursor is None:
        return absolute
    # After the last column the cursor stays on it, its wrap pending.
    r0, c0 = cursor[0], min(cursor[1], 79)
    return min(absolute, down_or_up(r0, row) + across(c0, column))


def swap_red_blue(colour):
    return (colour & 0x0A) | ((colour & 0x01) << 2) | ((colour & 0x04) >> 2)


def colours(attribute):
    """An attribute as tavo shows it on a terminal of 256 colours: foreground (16), background
    (8), blink."""
    a = int(attribute, 16)
    return swap_red_blue(a & 0x0F), swap_red_blue((a >> 4) & 0x07), bool(a & 0x80)


PLAIN = (7, 0, False)  # what SGR 0 leaves: the program takes the default colours as these


def sgr_parameters(a, b):
    parameters = []
    if a[0] != b[0]:
        parameters.append(("3" if b[0] < 8 else "9") + str(b[0] % 8))
    if a[1] != b[1]:
        parameters.append("4" + str(b[1]))
    if a[2] != b[2]:
        parameters.append("5" if b[2] else "25")
    return parameters


def sgr(a, b):
    """Colours a (None: not known) to b in one sequence: ESC [ p;q m, or a reset first
    (ESC [ ;p;q m, ESC [ m)."""
    if a == b:
        return 0
    from_plain = sgr_parameters(PLAIN, b)
    best = 3 + sum(map(len, from_plain)) + len(from_plain)
    if a is not None:
        parameters = sgr_parameters(a, b)
        best = min(best, 2 + sum(map(len, parameters)) + len(parameters))
    return best


def floor_bytes(a, b, state):
    """The least bytes for the change from screen a to b, and the cursor and colours after it;
    state is the cursor and colours before it."""
    cursor, current = state
    total = 0
    for row in range(25):
        for column in range(80):
            if not changed(a, b, row, column):
                continue
            look = colours(b[1][row * 80 + column])
            best = move(cursor, row, column) + sgr(current, look)
            if cursor is not None and cursor[0] == row and cursor[1] <= column:
                # or move part of the way and resend the cells from there
                for start in range(cursor[1], column):
                    cost, shown = across(min(cursor[1], 79), start), current
                    for k in range(start, column):
                        cell = colours(b[1][row * 80 + k])
                        cost += sgr(shown, cell) + len(b[0][row][k].encode())
                        shown = cell
                    best = min(best, cost + sgr(shown, look))
            total += best + len(b[0][row][column].encode())
            cursor, current = (row, column + 1), look
    return total, (cursor, current)


def same_text(expected):
    # The title line shows the program file's date, which differs between the two programs.
    rows = [row.rstrip() for row in expected[0]][3:]
    return lambda screen: [row.rstrip() for row in screen.split("\n")][3:] == rows


def output_bytes(tm):
    """Bytes tavo writes for 100 presses of Right in the screen calendar, and changed cells."""
    screens = snapshots(os.path.join(tmp, "browse.screens"))
    cells = sum(changed_cells(a, b) for a, b in zip(screens, screens[1:]))
    floor, state = 0, (None, None)
    for a, b in zip(screens, screens[1:]):
        least, state = floor_bytes(a, b, state)
        floor += least
    record = os.path.join(tmp, "browse.bytes")
    tm.blank()
    tm.spawn([tavo], os.path.join(tmp, "work"))
    tm.wait(TAVO_FIRST)
    tm.keys("Enter"); tm.wait(TAVO_MENU)
    tm.keys("A"); tm.wait(same_text(screens[0]))
    tm.run(f"pipe-pane -O -t {PANE} {quote('exec cat >' + quote(record))}")
    for expected in screens[1:]:
        tm.keys("Right")
        tm.wait(same_text(expected))
    time.sleep(0.1)
    tm.run(f"pipe-pane -t {PANE}")
    size = -1
    while size != os.path.getsize(record):
        size = os.path.getsize(record)
        time.sleep(0.1)
    tm.blank()
    return {"bytes": size, "cells": cells, "floor": floor, "presses": len(screens) - 1}


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def idle(tm):
    """Per cent of one core over idle_seconds: main menu, and printer prompt (printer off)."""
    tm.run("new-window -d -t m:1 -c " + quote(tmp) + " 'sleep 100000'")
    menu, prompt = PANE, "m:1.0"
    tm.spawn([tavo], os.path.join(tmp, "work"), menu)
    tm.spawn([tavo], os.path.join(tmp, "printer-off"), prompt)
    for pane in (menu, prompt):
        tm.wait(TAVO_FIRST, pane=pane)
        tm.keys("Enter", pane=pane)
        tm.wait(TAVO_MENU, pane=pane)
    tm.keys("D", pane=prompt); tm.wait(has("Uebersichts-k."), pane=prompt)
    tm.keys("U", pane=prompt); tm.wait(has("Kalenderdatei"), pane=prompt)
    tm.keys("Enter", pane=prompt); tm.wait(has("den Drucker einschalten"), pane=prompt)
    time.sleep(0.5)
    pids = {"menu": tm.pid(menu), "prompt": tm.pid(prompt)}
    before = {name: cpu_ticks(pid) for name, pid in pids.items()}
    start = time.perf_counter()
    time.sleep(idle_seconds)
    after = {name: cpu_ticks(pid) for name, pid in pids.items()}
    seconds = time.perf_counter() - start
    tick = os.sysconf("SC_CLK_TCK")
    tm.screen(prompt)  # still there
    result = {name: 100.0 * (after[name] - before[name]) / tick / seconds for name in pids}
    tm.blank(menu)
    tm.blank(prompt)
    return result


tm = Tmux()
result = {"startup": startup(tm)}
rss(tm)
result["bytes"] = output_bytes(tm)
result["idle"] = idle(tm)
print(json.dumps(result))
PYTHON

python3 "$tmp/drive.py" "$tmp" "$socket" "$tavo" "$dynamic_tavo" "$idle_seconds" "$runs_startup" \
  >"$tmp/drive.json"

# --- 6. CPU time per key ------------------------------------------------------------------
(cd "$tmp" && "$keys_bench" --benchmark_format=json --benchmark_out="$tmp/keys.json" \
  --benchmark_out_format=json >/dev/null 2>&1)

# --- 8. data files of 4 GB -----------------------------------------------------------------
# Sparse files of zero bytes: the holiday file is one line of 4 GB, which start-up reads to
# its end; the month calendar reads the font's records for its month name and weekdays.
mkdir -p "$tmp/huge"
for entry in "KALENDER.DAT:<Enter>x<Esc>" "ACDAT.DAT:xdm<Enter><Enter>d<Esc><Esc><Esc><Esc>"; do
  file=${entry%%:*}
  dir="$tmp/huge/$file"
  mkdir -p "$dir"
  truncate -s 4G "$dir/$file"
  printf '%s' "${entry#*:}" >"$dir/keys"
  /usr/bin/time -f "%e %M" -o "$tmp/huge/$file.time" \
    "$tavo_script" --dir "$dir" --keys "$dir/keys" --date 2024-01-01 >/dev/null
  rm -f "$dir/$file"
done

# --- the table -----------------------------------------------------------------------------
python3 - "$tmp" "$year" <<'PYTHON'
import json, os, sys

tmp, year = sys.argv[1:3]
# The commands in the order hyperfine ran them: the static and the dynamic tavo-script, ncal, gcal.
overview = dict(zip(("static", "dynamic", "ncal", "gcal"),
                    (r["median"] * 1000
                     for r in json.load(open(os.path.join(tmp, "overview.json")))["results"])))
drive = json.load(open(os.path.join(tmp, "drive.json")))
rss = {name: int(open(os.path.join(tmp, "rss", name)).read().split()[-1])
       for name in ("tavo", "tavo-dynamic", "tavo-script", "tavo-script-dynamic", "calcurse",
                    "gcal")}
bench = {b["name"]: b for b in json.load(open(os.path.join(tmp, "keys.json")))["benchmarks"]}

rows = []
def row(number, what, tavo, other, ratio, target, ok):
    rows.append((number, what, tavo, other, f"{ratio:.2f}", target, "yes" if ok else "NO"))

BUILDS = ("static", "dynamic")

fastest = min(("ncal", overview["ncal"]), ("gcal", overview["gcal"]), key=lambda p: p[1])
for build in BUILDS:
    ratio = overview[build] / fastest[1]
    row("1", f"year {year} overview into a file (median), {build}", f"{overview[build]:.2f} ms",
        f"ncal {overview['ncal']:.2f} ms, gcal {overview['gcal']:.2f} ms", ratio,
        f"<= 1.00 x {fastest[0]}", ratio <= 1.0)

start = drive["startup"]
for build, name in zip(BUILDS, ("tavo", "tavo-dynamic")):
    ratio = start[name] / start["calcurse"]
    row("2", f"start-up to first full frame, tmux 80x25, {build}", f"{start[name]:.1f} ms",
        f"calcurse {start['calcurse']:.1f} ms", ratio, "<= 0.50 x calcurse", ratio <= 0.5)

smaller = min(rss["calcurse"], rss["gcal"])
others = f"calcurse {rss['calcurse'] / 1024:.1f} MiB, gcal {rss['gcal'] / 1024:.1f} MiB"
for name, what in (("tavo", "peak RSS, tavo in tmux (a session), static"),
                   ("tavo-dynamic", "peak RSS, tavo in tmux (a session), dynamic"),
                   ("tavo-script", "peak RSS, tavo-script (overview), static"),
                   ("tavo-script-dynamic", "peak RSS, tavo-script (overview), dynamic")):
    ratio = rss[name] / smaller
    row("3", what, f"{rss[name] / 1024:.1f} MiB", others, ratio, "< 1.00 x smaller", ratio < 1.0)

b = drive["bytes"]
ratio = b["bytes"] / b["floor"]
row("4", f"bytes per changed cell, {b['presses']} x Right",
    f"{b['bytes']} B, {b['bytes'] / b['cells']:.2f} B/cell",
    f"floor {b['floor']} B, {b['floor'] / b['cells']:.2f} B/cell ({b['cells']} cells)", ratio,
    "<= 1.10 x floor", ratio <= 1.10)

for name, what in (("menu", "idle CPU, main menu"), ("prompt", "idle CPU, printer prompt")):
    share = drive["idle"][name]
    row("5", f"{what} (% of a core)", f"{share:.2f} %", "", share, "< 1.00 %", share < 1.0)

cases = {"BrowseMonths": "Right in the screen calendar", "BrowseYears": "Down in the screen calendar",
         "HelpOpenClose": "F1 and ESC (help)", "AlertOpenClose": "U and ESC (alert box)"}
for name, entry in bench.items():
    case = name.split("/")[0][3:]
    if case not in cases:
        continue
    micros = entry["per_key"] * 1e6
    if "per_repeat" in entry:
        # the pair's time bounds each of its keys
        pair = entry["per_repeat"] * 1e6
        row("6", f"CPU per key: {cases[case]}", f"{micros:.1f} us", f"{pair:.1f} us the pair",
            pair, "< 100 us the pair", pair < 100)
    else:
        row("6", f"CPU per key: {cases[case]}", f"{micros:.1f} us", "", micros, "< 100 us",
            micros < 100)

for job, what in (("overview", f"year {year} overview as one A4 page"),
                  ("month", "month calendar as one A4 page"),
                  ("appointment", "appointment calendar as three A4 pages"),
                  ("desk", "desk calendar pass as one A4 page")):
    times = [r["median"] * 1000
             for r in json.load(open(os.path.join(tmp, f"pdf-{job}.json")))["results"]]
    ratio = times[0] / times[1]
    row("7", f"tavo-pdf: {what} (median)", f"{times[0]:.2f} ms",
        f"paps {times[1]:.2f} ms", ratio, "<= 0.50 x paps", ratio <= 0.5)

for name, what, bound in (("KALENDER.DAT", "text file, one line", 10.0),
                          ("ACDAT.DAT", "record file, month calendar", 0.5)):
    seconds, kib = open(os.path.join(tmp, "huge", f"{name}.time")).read().split()[-2:]
    seconds, mib = float(seconds), int(kib) / 1024
    row("8", f"4 GB sparse {name} ({what}): peak RSS, time", f"{mib:.1f} MiB, {seconds:.2f} s",
        "a 4096 MiB file", mib / 20, f"< 20 MiB, < {bound:g} s", mib < 20 and seconds < bound)

cpu = next((line.split(":", 1)[1].strip() for line in open("/proc/cpuinfo")
            if line.startswith("model name")), "unknown")
print(f"machine: nproc {len(os.sched_getaffinity(0))}, {cpu}, Linux {os.uname().release}")
headers = ("#", "measure", "tavo", "compared with", "figure", "target", "met")
widths = [max(len(str(r[i])) for r in rows + [headers]) for i in range(len(headers))]
line = lambda r: "| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |"
print(line(headers))
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in rows:
    print(line(r))
PYTHON
