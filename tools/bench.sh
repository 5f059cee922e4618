#!/bin/sh
# Builds the Release benchmarks and runs them all, writing one markdown table
# of every figure beside its budget (the budgets in time are scaled to this
# machine by the empty-window floor measured in the same run).
#   tools/bench.sh [TABLE.md] [benchmark options]     default table: bench/RESULTS.md
# Run it on a quiet machine; it takes a few minutes.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
table=${1:-$here/bench/RESULTS.md}
[ $# -gt 0 ] && shift
"$here/tools/setup.sh"
"$here/tools/build.sh" "$here/build-rel" -DCMAKE_BUILD_TYPE=Release -DLUMIVARRA_BENCH=ON
"$here/build-rel/lumivarra_bench" --table "$table" "$@"
echo "bench.sh: wrote $table"
