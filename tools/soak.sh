#!/bin/sh
# Long-running robustness checks on the sanitizer build (build-asan/, made by
# tools/test.sh --sanitize), each bounded and seeded (the seed is printed;
# pass it back to replay):
#   - the monkey: random child input over every scene, restarting on one data
#     folder (LUMIVARRA_MONKEY_EVENTS, default 20000 events);
#   - preference writes killed with SIGKILL (LUMIVARRA_KILLS, default 100);
#   - every shipped resource broken in turn, on a scene seen reading it (or
#     whose files name it), in the seed's order for at most
#     LUMIVARRA_BREAK_SECONDS (default 300).
# Any crash, sanitizer report, hang or unreadable preference file fails, and
# so does a broken resource the run read without logging a word about it.
# LUMIVARRA_SOAK_SEED gives all three one seed (CI fixes it, so a landing is
# judged on the same input every time); without it each draws its own.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup.sh"
binary=${LUMIVARRA_SOAK_BINARY:-$here/build-asan/lumivarra}
if [ ! -x "$binary" ]; then
    echo "soak.sh: no $binary; run tools/test.sh --sanitize first" >&2
    exit 1
fi
jobs=$(nproc 2>/dev/null || echo 2)
if [ -n "${LUMIVARRA_JOBS:-}" ] && [ "$LUMIVARRA_JOBS" -lt "$jobs" ]; then jobs=$LUMIVARRA_JOBS; fi
if [ "$jobs" -gt 2 ]; then jobs=2; fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Mesa's software rasteriser leaks by design; leak checking would only report it.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

seed=${LUMIVARRA_SOAK_SEED:+--seed=$LUMIVARRA_SOAK_SEED}
# shellcheck disable=SC2086 # $seed is empty or one word
python3 "$here/tools/soak/monkey.py" $seed "$binary" "$here/content" "$scratch/monkey" --events "${LUMIVARRA_MONKEY_EVENTS:-20000}"
python3 "$here/tools/soak/kill_prefs.py" $seed "$binary" "$here/tests/data/content" "$scratch/kill" --kills "${LUMIVARRA_KILLS:-100}"
python3 "$here/tools/soak/break_resources.py" $seed "$binary" "$here/content" "$scratch/break" --jobs "$jobs" \
    --seconds "${LUMIVARRA_BREAK_SECONDS:-300}"
