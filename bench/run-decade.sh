#!/usr/bin/env bash
# A decade of an institution: every month-end job measured on a generated institution with ten
# years of payrolls, each figure the median of RUNS processes (wall, CPU user+sys and max RSS by
# /usr/bin/time), each against its goal; then the growth of every job with the number of people.
#
#   bench/run-decade.sh [BUILD_DIR]          (default build-bench; builds nothing)
#   SIZES="1000 10000"  pay records          YEARS=10   years of history
#   RUNS=3              runs per figure      SEED=20261210
#   PORT=3175           the private loopback server's port (for make / floor through a server)
#   CACHE=DIR           where the institutions are kept (default ${TMPDIR:-/tmp}/zeran-bench-decade)
#   LIGHT=1             only the cheapest lines (make / floor embedded, the payroll screen, the
#                       summary, bank file T, the contribution files, posting prepare): for sizes
#                       whose every line would not fit the machine's time
#
# The institution: zeran-bench-make-institution DIR --people N --years YEARS --all-payrolls, then,
# on the cached copy, every person a bank account, the combined-payment unit set, its posting
# plan and the monthly payrolls of January … October 2026 posted ("posting make"). Each size is
# made once and cached (CACHE/nN-yYEARS-sSEED; "made" marks the generation, "complete" the
# preparation); the jobs run on a scratch copy (and the server's on another).
#
# Needs: the programs below built in BUILD_DIR, /usr/bin/time, isql-fb, firebird3.0-server.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build-bench}" && pwd)
SIZES=${SIZES:-"1000 10000"}
YEARS=${YEARS:-10}
RUNS=${RUNS:-3}
SEED=${SEED:-20261210}
PORT=${PORT:-3175}
CACHE=${CACHE:-${TMPDIR:-/tmp}/zeran-bench-decade}
PASS=zeran-decade
LIGHT=${LIGHT:-0}

MAKE_INSTITUTION=$BUILD/bench/make-institution/zeran-bench-make-institution
WRITE_FLOOR=$BUILD/bench/make-institution/zeran-bench-write-floor
SCREEN=$BUILD/bench/payroll-screen/zeran-bench-payroll-screen
ARCHIVE=$BUILD/bench/archive/zeran-bench-archive
CLI=$BUILD/cli/zeran-cli
TIME=/usr/bin/time
for p in "$MAKE_INSTITUTION" "$WRITE_FLOOR" "$SCREEN" "$ARCHIVE" "$CLI" "$TIME"; do
    [ -x "$p" ] || { echo "missing $p — build it first" >&2; exit 1; }
done

SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/zeran-bench-decade-run.XXXXXX")
FB=$SCRATCH/fbserver
cleanup() {
    "$ROOT/tests/fbserver.sh" stop "$FB" >/dev/null 2>&1 || true
    rm -rf "$SCRATCH"
}
trap cleanup EXIT
mkdir -p "$CACHE" "$SCRATCH/lock" "$SCRATCH/home/config" "$SCRATCH/home/runtime"
chmod 700 "$SCRATCH/home/runtime"
export FIREBIRD_LOCK=$SCRATCH/lock HOME=$SCRATCH/home XDG_CONFIG_HOME=$SCRATCH/home/config
export XDG_RUNTIME_DIR=$SCRATCH/home/runtime QT_QPA_PLATFORM=offscreen LANG=C.UTF-8
export ZERAN_DB_PASSWORD=$PASS ZERAN_MUH_PASSWORD=$PASS
unset ZERAN_TODAY

DEC=2026-12-10   # December: the month payroll make writes
NOV=2026-11-20   # November: the month the other jobs read
JUL=2026-07-15   # July: the second difference payroll of the year

# ---- helpers ---------------------------------------------------------------------------
LAST_MS=0 LAST_RSS=0 LAST_CPU=0
LAST_OUT=$SCRATCH/last.out LAST_ERR=$SCRATCH/last.err
measure() {
    local start end rc=0
    start=$(date +%s%N)
    "$TIME" -f "%M %U %S" -o "$SCRATCH/usage" "$@" >"$LAST_OUT" 2>"$LAST_ERR" || rc=$?
    end=$(date +%s%N)
    LAST_MS=$(((end - start) / 1000000))
    read -r LAST_RSS LAST_CPU < <(tail -n 1 "$SCRATCH/usage" | awk '{printf "%d %.0f\n", $1, ($2 + $3) * 1000}')
    return $rc
}
median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
largest() { tr ' ' '\n' | grep -v '^$' | sort -n | tail -n 1; }
mb() { awk -v k="$1" 'BEGIN {printf "%.0f", k / 1024}'; }
value() { awk -v k="$1" '$1 == k {print $2}' "$LAST_OUT"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (a != "" && b > 0) printf "%.2f", a / b; else print "-"}'; }
sql() { # DIR: runs stdin on DIR's PERSONEL.GDB (embedded), prints the values
    { echo "SET HEADING OFF;"; cat; } | isql-fb -q -user SYSDBA "$1/PERSONEL.GDB" 2>&1 |
        sed -e 's/^ *//' -e 's/ *$//' -e '/^$/d'
}

declare -A S   # S[N,key]: medians for the tables
# job KEY N PREPARE GOAL LABEL -- CMD...: RUNS runs of CMD (PREPARE, a shell function or ":",
# before each); prints median wall, CPU, max RSS and the goal; stores S[N,KEY] (wall),
# S[N,KEY.cpu], S[N,KEY.rss]. A failing CMD prints its first error line and stores nothing.
job() {
    local key=$1 n=$2 prepare=$3 goal=$4 label=$5
    shift 6
    local times="" cpus="" rss="" i
    for ((i = 0; i < RUNS; i++)); do
        $prepare
        if ! measure "$@"; then
            printf '%-8s %-52s failed: %s\n' "N=$n" "$label" "$(grep -m1 . "$LAST_ERR" | cut -c1-140)"
            return 0
        fi
        times="$times $LAST_MS" cpus="$cpus $LAST_CPU" rss="$rss $LAST_RSS"
    done
    S[$n,$key]=$(echo "$times" | median)
    S[$n,$key.cpu]=$(echo "$cpus" | median)
    S[$n,$key.rss]=$(mb "$(echo "$rss" | largest)")
    S[$n,$key.goal]=$goal
    printf '%-8s %-52s %7s ms  CPU %7s ms  RSS %5s MB  goal %-10s [runs:%s]\n' "N=$n" "$label" "${S[$n,$key]}" \
        "${S[$n,$key.cpu]}" "${S[$n,$key.rss]}" "$goal" "$times"
}
line() { printf '%-8s %-52s %s\n' "N=$1" "$2" "$3"; }

# ---- the institution ---------------------------------------------------------------------
institution() { # N → prints the cached folder, made and prepared once
    local n=$1 c=$CACHE/n$1-y$YEARS-s$SEED
    if [ ! -f "$c/complete" ]; then
        # "made" marks a finished generation (which may have been started by hand beforehand)
        if [ ! -f "$c/made" ]; then
            rm -rf "$c"
            measure nice -n 19 "$MAKE_INSTITUTION" "$c" --people "$n" --seed "$SEED" --years "$YEARS" --all-payrolls ||
                { cat "$LAST_ERR" >&2; exit 1; }
            sed 's/^/         /' "$LAST_OUT" >&2
            line "$n" "institution made ($YEARS years)" "$LAST_MS ms, CPU $LAST_CPU ms, max RSS $(mb "$LAST_RSS") MB" >&2
            touch "$c/made"
        fi
        local t0 unit; t0=$(date +%s%N)
        unit=$(sql "$c" <<<"SELECT MIN(BKOD) FROM BIRIM WHERE TUR='M' AND MTUR='N' AND AKTIF='A';")
        # Bank accounts for everybody; the combined-payment unit; staff of kind "D" evened out
        # (the engine counts their raise deduction in the deductions but not in the gross, and
        # the posting refuses an entry that does not balance).
        sql "$c" >/dev/null <<SQL
UPDATE SICIL SET MBKOD='Evet',
  BHN=LPAD(CAST(ABS(PKAYNO) AS VARCHAR(8)),8,'1')||'-'||LPAD(CAST(ABS(PKAYNO) AS VARCHAR(8)),8,'0'),
  INO='TR3300061005'||LPAD(CAST(ABS(PKAYNO) AS VARCHAR(14)),14,'0');
UPDATE PTANIM SET MODEMEBKOD=$unit;
UPDATE ZERMAAS M SET KESTOP=KESTOP-2*ARTIS, MAAS=MAAS+2*ARTIS, ARTIS=0
 WHERE TUR='1' AND ARTIS<>0 AND EXISTS (SELECT 1 FROM ZERBORBIL B
 WHERE B.PKAYNO=M.PKAYNO AND B.BKOD=M.BKOD AND B.PKOD=M.PKOD AND B.PERTUR='D');
COMMIT;
SQL
        nice -n 19 "$CLI" posting plan "$c" --unit "$unit" --kind 1 --default salaries --yes >/dev/null
        local m posted=0
        for m in 01 02 03 04 05 06 07 08 09 10; do
            nice -n 19 "$CLI" --today 2026-$m-20 posting make "$c" --unit "$unit" --kind 1 --yes >/dev/null 2>"$SCRATCH/post.err" &&
                posted=$((posted + 1)) || echo "posting of month $m: $(head -1 "$SCRATCH/post.err")" >&2
        done
        line "$n" "prepared: bank accounts, plan, months posted" "$posted, $(( ($(date +%s%N) - t0) / 1000000 )) ms" >&2
        touch "$c/complete"
    fi
    echo "$c"
}

# ---- the machine ---------------------------------------------------------------------------
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), \
$(awk '/MemTotal/ {printf "%.1f GB", $2 / 1048576}' /proc/meminfo), $(uname -sr); shared with other developers"
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "database: Firebird $(dpkg-query -W -f='${Version}' libfbclient2 2>/dev/null || echo '?') embedded and a private \
SuperServer on 127.0.0.1/$PORT; build $BUILD ($(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$BUILD/CMakeCache.txt"))"
echo "runs per figure: $RUNS (median), $YEARS years of history, seed $SEED"

"$ROOT/tests/fbserver.sh" start "$FB" "$PORT" "$PASS" >/dev/null
SERVER=127.0.0.1/$PORT

for N in $SIZES; do
    echo
    CACHED=$(institution "$N")
    DIR=$SCRATCH/n$N
    SDIR=$SCRATCH/n$N-server
    rm -rf "$DIR" "$SDIR"
    mkdir -p "$DIR" "$SDIR"
    cp "$CACHED"/*.GDB "$DIR"/
    cp "$CACHED"/*.GDB "$SDIR"/
    UNIT=$(sql "$DIR" <<<"SELECT MODEMEBKOD FROM PTANIM;")
    COUNCIL=$(sql "$DIR" <<<"SELECT MIN(BKOD) FROM BIRIM WHERE MTUR='M';")
    line "$N" "PERSONEL.GDB / ANALITIK.GDB" "$(du -m "$DIR/PERSONEL.GDB" | cut -f1) MB / $(du -m "$DIR/ANALITIK.GDB" | cut -f1) MB"
    line "$N" "rows: ZERMAAS / ZERARSIV / of them kind 2 / meeting kinds" \
        "$(sql "$DIR" <<<"SELECT (SELECT COUNT(*) FROM ZERMAAS), (SELECT COUNT(*) FROM ZERARSIV), (SELECT COUNT(*) FROM ZERMAAS WHERE TUR='2'), (SELECT COUNT(*) FROM ZERMAAS WHERE TUR IN ('4','5','6','7')) FROM RDB\$DATABASE;" | tr -s ' ' | sed 's/ / \/ /g')"
    line "$N" "load average now" "$(cut -d' ' -f1-3 /proc/loadavg)"

    # ---- payroll make / floor, embedded: December, every unit, on an empty month ----
    clear_dec() { "$WRITE_FLOOR" clear "$DIR" --today "$DEC" >/dev/null; }
    job make "$N" clear_dec "" "payroll make, December (embedded)" -- \
        nice -n -10 "$CLI" --today "$DEC" payroll make "$DIR" --yes
    job floor "$N" clear_dec "" "floor (a), same rows (embedded)" -- \
        nice -n -10 "$WRITE_FLOOR" insert "$DIR" --today "$DEC" --method raw-prepared-by-table
    S[$N,ratio]=$(ratio "${S[$N,make]:-}" "${S[$N,floor]:-0}")
    line "$N" "make / floor (embedded), goal ≤ 1.3" "${S[$N,ratio]} (CPU $(ratio "${S[$N,make.cpu]:-}" "${S[$N,floor.cpu]:-0}"))"

    # ---- the same through the loopback server ----
    if [ "$LIGHT" = 0 ]; then
    clear_dec_s() { "$WRITE_FLOOR" clear "$SDIR" --today "$DEC" --server "$SERVER" >/dev/null; }
    job smake "$N" clear_dec_s "" "payroll make, December (server 127.0.0.1)" -- \
        nice -n -10 "$CLI" --today "$DEC" payroll make "$SDIR" --server "$SERVER" --yes
    job sfloor "$N" clear_dec_s "" "floor (a), same rows (server)" -- \
        nice -n -10 "$WRITE_FLOOR" insert "$SDIR" --today "$DEC" --method raw-prepared-by-table --server "$SERVER"
    S[$N,sratio]=$(ratio "${S[$N,smake]:-}" "${S[$N,sfloor]:-0}")
    line "$N" "make / floor (server), goal ≤ 1.3" "${S[$N,sratio]} (CPU $(ratio "${S[$N,smake.cpu]:-}" "${S[$N,sfloor.cpu]:-0}"))"
    "$ROOT/tests/fbserver.sh" stop "$FB" >/dev/null 2>&1 || true
    rm -rf "$SDIR"
    "$ROOT/tests/fbserver.sh" start "$FB" "$PORT" "$PASS" >/dev/null
    fi
    rm -rf "$SDIR"

    # ---- the screens ----
    job screen "$N" : "< 1000" "payroll screen, every unit (process)" -- \
        nice -n -10 "$SCREEN" "$DIR" --today "$NOV"
    [ -n "${S[$N,screen]:-}" ] && { S[$N,screen_in]=$(value open_ms); line "$N" "  screen made → grid filled (last run)" "$(value open_ms) ms, $(value rows) rows   goal < 1000"; }
    [ "$LIGHT" = 0 ] && job archive "$N" : "< 1000" "archive screen, November of every unit (process)" -- \
        nice -n -10 "$ARCHIVE" "$DIR" --month 11
    [ -n "${S[$N,archive]:-}" ] && [ "$LIGHT" = 0 ] && { S[$N,archive_in]=$(value month_open_ms); line "$N" "  archive made → grid filled (last run)" "$(value month_open_ms) ms, $(value month_rows) rows   goal < 1000"; }

    # ---- the month-end jobs on November ----
    job summary "$N" : "< 500" "summary, November, all units, JSON" -- \
        nice -n -10 "$CLI" --today "$NOV" summary "$DIR" --mode monthly --json
    rmbank() { rm -f "$SCRATCH/ZER.TXT" "$SCRATCH/ZER.XLSX"; }
    job bankT "$N" rmbank "< 1000" "bank-file, layout T" -- \
        nice -n -10 "$CLI" --today "$NOV" bank-file "$DIR" --layout T -o "$SCRATCH/ZER.TXT"
    [ "$LIGHT" = 0 ] && job bankE "$N" rmbank "< 3000" "bank-file, layout E (.xlsx)" -- \
        nice -n -10 "$CLI" --today "$NOV" bank-file "$DIR" --layout E -o "$SCRATCH/ZER.XLSX"
    # The generated entry dates reach the end of the working year: "today" after it.
    job contribE "$N" : "< 1000" "contribution-file, kind E, November" -- \
        nice -n -10 "$CLI" contribution-file "$DIR" --today 2027-03-01 --month 11 --kind E --payroll 1 -o "$SCRATCH/ke.txt"
    job contrib5 "$N" : "< 1000" "contribution-file, kind 5, November" -- \
        nice -n -10 "$CLI" contribution-file "$DIR" --today 2027-03-01 --month 11 --kind 5 --payroll 1 -o "$SCRATCH/k5.txt"
    line "$N" "  contribution lines E / 5" "$(wc -l <"$SCRATCH/ke.txt" 2>/dev/null || echo -) / $(wc -l <"$SCRATCH/k5.txt" 2>/dev/null || echo -)"
    job prepare "$N" : "< 2000" "posting prepare, November, combined unit" -- \
        nice -n -10 "$CLI" --today "$NOV" posting prepare "$DIR" --unit "$UNIT" --kind 1 --json
    [ "$LIGHT" = 0 ] && job post "$N" : "< 2000" "posting make, November (1st writes, then re-posts)" -- \
        nice -n -10 "$CLI" --today "$NOV" posting make "$DIR" --unit "$UNIT" --kind 1 --yes
    [ "$LIGHT" = 0 ] && job pdf "$N" : "< 10000" "print payroll --pdf, November, every unit" -- \
        nice -n -10 "$CLI" --today "$NOV" print payroll "$DIR" --pdf "$SCRATCH/payroll.pdf"
    [ -n "${S[$N,pdf]:-}" ] && line "$N" "  payroll PDF pages" "$(pdfinfo "$SCRATCH/payroll.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')"
    [ "$LIGHT" = 0 ] && job lists "$N" : "< 2000" "lists --page personel (every pay record), PDF" -- \
        nice -n -10 "$CLI" lists "$DIR" --today "$NOV" --page personel --pdf "$SCRATCH/lists.pdf"
    [ "$LIGHT" = 0 ] && job listscsv "$N" : "< 2000" "lists --page personel, CSV" -- \
        nice -n -10 "$CLI" lists "$DIR" --today "$NOV" --page personel --csv
    [ -n "${S[$N,listscsv]:-}" ] && line "$N" "  personel lines (CSV)" "$(wc -l <"$LAST_OUT")"
    [ "$LIGHT" = 0 ] && job alist "$N" : "" "archive list, November, kind 1, JSON" -- \
        nice -n -10 "$CLI" archive list "$DIR" --year 2026 --kind 1 --month 11 --json
    [ "$LIGHT" = 0 ] && job meeting "$N" : "" "payroll meeting make, council, November" -- \
        nice -n -10 "$CLI" --today "$NOV" payroll meeting make "$DIR" --unit "$COUNCIL" --yes

    if [ "$LIGHT" = 1 ]; then
        rm -rf "$DIR"
        continue
    fi
    # ---- the difference payroll of July: make against its floor ----
    # Its floor: the same load and computation ("payroll difference compute", a process, its
    # JSON to /dev/null) plus floor (a)'s in-process write + commit of as many rows (the same
    # two tables, the same row widths), scaled from December's 2 × N rows to July's kind-2 rows.
    clear_jul() {
        sql "$DIR" >/dev/null <<'SQL'
DELETE FROM ZERMAAS WHERE TUR='2' AND YIL='2026' AND AY=7;
DELETE FROM ZERARSIV WHERE TUR='2' AND YIL='2026' AND AY=7;
COMMIT;
SELECT COUNT(*) FROM ZERMAAS WHERE TUR='2' AND YIL='2026' AND AY=7;
SELECT COUNT(*) FROM ZERARSIV WHERE TUR='2' AND YIL='2026' AND AY=7;
SQL
    }
    DIFF="--month-days 30 --diff-days 14 --retirement --gss"
    # shellcheck disable=SC2086
    job dmake "$N" clear_jul "floor × 1.3" "payroll difference make, July, every unit" -- \
        nice -n -10 "$CLI" --today "$JUL" payroll difference make "$DIR" $DIFF --yes
    DROWS=$(awk '$1 == "rows" {print $2}' "$LAST_OUT")
    # shellcheck disable=SC2086
    job dcompute "$N" : "" "  difference compute (its load and computation)" -- \
        nice -n -10 "$CLI" --today "$JUL" payroll difference compute "$DIR" $DIFF
    clear_dec
    measure nice -n -10 "$WRITE_FLOOR" insert "$DIR" --today "$DEC" --method raw-prepared-by-table
    local_write=$(awk '$1 == "insert_ms" {i = $2} $1 == "commit_ms" {c = $2} END {printf "%.0f", i + c}' "$LAST_OUT")
    MROWS=$(sql "$DIR" <<<"SELECT COUNT(*) FROM ZERMAAS WHERE TUR='1' AND YIL='2026' AND AY=12;")
    S[$N,dfloor]=$(awk -v c="${S[$N,dcompute]:-0}" -v w="$local_write" -v d="${DROWS:-0}" -v m="$MROWS" \
        'BEGIN {printf "%.0f", c + (m > 0 ? w * d / m : 0)}')
    S[$N,dratio]=$(ratio "${S[$N,dmake]:-}" "${S[$N,dfloor]}")
    line "$N" "  difference floor = compute + write of ${DROWS:-?} × 2 rows" "${S[$N,dfloor]} ms (write ${local_write} ms for $MROWS × 2)"
    line "$N" "difference make / its floor, goal ≤ 1.3" "${S[$N,dratio]}"
    line "$N" "load average after this size" "$(cut -d' ' -f1-3 /proc/loadavg)"
    rm -rf "$DIR"
done

# ---- against the goals, and growth with N ------------------------------------------------
echo
echo "growth with N (median wall ms; per person µs in brackets; last column: the per-person cost"
echo "at the largest size over the smallest, 1.0 = linear):"
KEYS="make floor smake sfloor screen archive summary bankT bankE contribE contrib5 prepare post pdf lists listscsv alist meeting dmake dcompute"
first=${SIZES%% *}
last=${SIZES##* }
printf '%-10s' job
for N in $SIZES; do printf ' %18s' "N=$N"; done
printf ' %8s %10s\n' growth goal
for k in $KEYS; do
    printf '%-10s' "$k"
    for N in $SIZES; do
        v=${S[$N,$k]:-}
        if [ -n "$v" ]; then printf ' %18s' "$v ($(awk -v v="$v" -v n="$N" 'BEGIN {printf "%.0f", v * 1000 / n}'))"
        else printf ' %18s' -; fi
    done
    g=$(awk -v a="${S[$last,$k]:-}" -v b="${S[$first,$k]:-}" -v n="$last" -v m="$first" \
        'BEGIN {if (a != "" && b > 0 && n != m) printf "%.2f", (a / n) / (b / m); else print "-"}')
    printf ' %8s %10s\n' "$g" "${S[$last,$k.goal]:-}"
done
for N in $SIZES; do
    line "$N" "ratios: make/floor embedded, server; difference" "${S[$N,ratio]:--} ${S[$N,sratio]:--} ${S[$N,dratio]:--}"
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
