#!/usr/bin/env bash
# Load benchmark of the score server, on 127.0.0.1 only and bounded in time.
#
#   tools/bench/server/run_server_bench.sh [BUILD_DIR]
#
# BUILD_DIR is a Release build with the targets mizzletrek-server, mz_server_seed and
# bench_server_lists (default: build/release). Settings from the environment:
#   PLAYERS=1000000   players put in the database before the runs
#   DURATION=30       seconds of each wrk run
#   CONNECTIONS=64    open connections of each wrk run
#   WRK_THREADS=4     wrk's own threads
#   SYNC=full         the server's --sync
#   LIST_MIN_TIME=2   least seconds of each list timing
#   KEEP=1            keep the work folder (database, access log) afterwards
#
# Runs, in order: list reads (world, country, league, special), score posts, a mix of nine reads to
# one post, the world list of 15 rows, a static file of exactly that size; then the list timings on
# the full database. Every reply is checked: a list must have rows, a post must answer "Done".
set -euo pipefail

BUILD=${1:-build/release}
PLAYERS=${PLAYERS:-1000000}
DURATION=${DURATION:-30}
CONNECTIONS=${CONNECTIONS:-64}
WRK_THREADS=${WRK_THREADS:-4}
SYNC=${SYNC:-full}
LIST_MIN_TIME=${LIST_MIN_TIME:-2}
HERE=$(cd "$(dirname "$0")" && pwd)
SERVER=$BUILD/server/mizzletrek-server
SEED=$BUILD/tools/bench/server/mz_server_seed
LISTS=$BUILD/tools/bench/server/bench_server_lists

for tool in "$SERVER" "$SEED" "$LISTS"; do
  [[ -x $tool ]] || { echo "missing $tool: build it first (cmake --build $BUILD --target $(basename "$tool"))" >&2; exit 2; }
done
command -v wrk > /dev/null || { echo "wrk is not installed (apt-get install wrk)" >&2; exit 2; }

WORK=$(mktemp -d /tmp/mz-server-bench.XXXXXX)
SERVER_PID=
cleanup() {
  if [[ -n $SERVER_PID ]] && kill -0 "$SERVER_PID" 2> /dev/null; then
    kill -TERM "$SERVER_PID"
    wait "$SERVER_PID" || true
  fi
  if [[ ${KEEP:-0} == 1 ]]; then echo "work folder kept: $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

echo "== seeding $PLAYERS players"
"$SEED" --db "$WORK/scores.db" --players "$PLAYERS"

mkdir -p "$WORK/content"
echo 1 > "$WORK/content/terrainsdata.version"
: > "$WORK/content/terrainsdata"
"$SERVER" --db "$WORK/scores.db" --port 0 --port-file "$WORK/port" --content "$WORK/content" --no-rate-limit \
  --sync "$SYNC" --access-log "$WORK/access.log" > /dev/null 2> "$WORK/server.err" &
SERVER_PID=$!
for _ in $(seq 200); do [[ -s $WORK/port ]] && break; sleep 0.05; done
PORT=$(cat "$WORK/port")
URL=http://127.0.0.1:$PORT
echo "== server pid $SERVER_PID on $URL (threads 128, sync $SYNC, access log on)"

# The static file gets exactly the size of the world list reply it is compared with.
WORLD_BYTES=$(curl -s -d "table=useKorvala&limit=15&order=ScoreWeek" "$URL/Holtmire/Quendar/GetScoreKV.php" | wc -c)
head -c "$WORLD_BYTES" /dev/urandom > "$WORK/content/terrainsdata"
echo "== world list of 15 rows: $WORLD_BYTES bytes; static file of the same size"

declare -A RESULT
run() {  # name script
  local name=$1 script=$2 line
  echo "== $name: $CONNECTIONS connections, ${DURATION}s"
  line=$(MZ_BENCH_DIR=$HERE MZ_PLAYERS=$PLAYERS wrk -t"$WRK_THREADS" -c"$CONNECTIONS" -d"${DURATION}s" --latency \
    -s "$HERE/$script" "$URL" | tee "$WORK/$name.txt" | grep '^MZ ')
  grep -E 'Non-2xx|Socket errors' "$WORK/$name.txt" || true
  echo "   $line"
  RESULT[$name]=$line
}
field() { sed -E "s/.* $2=([0-9.]+).*/\1/" <<< "${RESULT[$1]}"; }

run list-reads list_reads.lua
run score-posts score_posts.lua
run mixed mixed_load.lua
run world-15 world_list.lua
run static-file static_file.lua

kill -TERM "$SERVER_PID"
wait "$SERVER_PID" && STOP="clean (exit 0)" || STOP="exit $?"
SERVER_PID=
echo "== server stopped on SIGTERM: $STOP; access log lines: $(wc -l < "$WORK/access.log")"

echo "== list timings on the database ($PLAYERS seeded players + the posts above)"
MZ_BENCH_DB=$WORK/scores.db "$LISTS" --benchmark_min_time="$LIST_MIN_TIME" --benchmark_format=csv 2> /dev/null \
  | tee "$WORK/lists.csv" | awk -F, 'NR > 1 { gsub(/"/, "", $1); printf "   %-28s %8.1f us\n", $1, $4 / 1000 }'
WORLD_NS=$(awk -F, '/BM_WorldList/ { print $4 }' "$WORK/lists.csv")

echo
echo "== summary"
for name in list-reads score-posts mixed world-15 static-file; do
  printf "   %-12s %8s req/s  p50 %6s us  p99 %6s us  bad replies %s  socket errors %s\n" "$name" \
    "$(field "$name" rps)" "$(field "$name" p50_us)" "$(field "$name" p99_us)" "$(field "$name" bad_replies)" \
    "$(field "$name" socket_errors)"
done
awk -v list="$(field world-15 rps)" -v file="$(field static-file rps)" \
  'BEGIN { printf "   world list / static file of the same size: %.2f (goal >= 0.50)\n", list / file }'
awk -F, -v world="$WORLD_NS" 'NR > 1 && !/BM_WorldList/ { gsub(/"/, "", $1);
  printf "   %-28s %.2f x the world list (goal <= 2)\n", $1, $4 / world }' "$WORK/lists.csv"

# A server that did not stop cleanly, or any wrong reply, fails the run.
BAD=0
for name in list-reads score-posts mixed world-15 static-file; do
  [[ $(field "$name" bad_replies) == 0 ]] || BAD=1
done
if [[ $STOP != clean* || $BAD != 0 ]]; then
  echo "== FAILED: server stop $STOP, wrong replies in some run: $BAD" >&2
  exit 1
fi
