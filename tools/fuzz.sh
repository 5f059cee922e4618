#!/bin/sh
# Builds the fuzz targets (clang + libFuzzer, address and undefined-behaviour
# sanitizers) and runs each for a bounded time on seeds taken from the shipped
# content. Fails on any crash, sanitizer report, timeout or out-of-memory, and
# prints the executions of every target.
#   tools/fuzz.sh                 every target, LUMIVARRA_FUZZ_SECONDS each (default 20)
#   tools/fuzz.sh fuzz_scene ...  only these
# Each run explores from a fresh random seed (printed) for the time given.
# LUMIVARRA_FUZZ_SEED fixes the seed and bounds each target by a number of
# executions as well (about 20 s of work on CI's machine, the time staying a
# cap): CI fixes it, so that a landing is judged on the same mutations on
# every machine, whatever its speed, and a fault the exploration finds is
# fixed first, then joins the tests.
# The corpus each exploring run grows is kept in build-fuzz/corpus/<target>,
# so later runs start where earlier ones stopped; a failing input is written to
# build-fuzz/artifacts/ and can be replayed with `build-fuzz/<target> FILE`.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup.sh"
jobs=$(nproc 2>/dev/null || echo 2)
if [ -n "${LUMIVARRA_JOBS:-}" ] && [ "$LUMIVARRA_JOBS" -lt "$jobs" ]; then jobs=$LUMIVARRA_JOBS; fi
seconds=${LUMIVARRA_FUZZ_SECONDS:-20}
dir="$here/build-fuzz"

# Hermetic runs: no user folders, no audio or display devices.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TMPDIR="$scratch"

cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLUMIVARRA_FUZZ=ON -DLUMIVARRA_BENCH=OFF >/dev/null
cmake --build "$dir" -j"$jobs"

content="$here/content"
# seeds TARGET: the files of the shipped content (and test data) in the
# format the target reads, one per line.
seeds() {
    case $1 in
        fuzz_scene) find "$content/scenes" -name '*.scene' ;;
        fuzz_template) find "$content/resources" -name '*.prefab' ;;
        fuzz_anim_clip) find "$content/resources" "$here/tests/data" -name '*.anim' ;;
        fuzz_anim_controller) find "$content/resources" "$here/tests/data" -name '*.controller' ;;
        fuzz_timeline) find "$content/resources" "$here/tests/data" -name '*.timeline' ;;
        fuzz_language) find "$content/resources/Languages" -name '*.txt' ;;
        fuzz_preferences | fuzz_script) find "$here/tests/fuzz/seeds/${1#fuzz_}" -type f ;;
        fuzz_json) find "$content/resources" "$here/tests/fuzz/seeds/json" -name '*.json' ;;
        fuzz_audio_wav) find "$content/resources" "$here/tests/data" -name '*.wav' ;;
        fuzz_audio_ogg | fuzz_audio_ogg_stb) find "$content/resources" "$here/tests/data" -name '*.ogg' ;;
        fuzz_image) find "$content/resources" -name '*.png' -size -64k; find "$content/resources" -name '*.jpg' -size -64k ;;
        fuzz_quiz) find "$content/resources/Quiz" "$here/tests/data/quiz_check_bad" -name '*.json' ;;
        fuzz_state_asset) find "$content/resources" "$here/tests/data/statemachine" "$here/tests/data/statemachine_bad" \
            -name '*.asset' ;;
        *) echo "fuzz.sh: no seeds for $1" >&2; return 1 ;;
    esac
}
# Inputs longer than this are cut: media seeds keep their headers and the
# first blocks, which is where the parsing is.
max_len() {
    case $1 in
        fuzz_audio_* | fuzz_image) echo 65536 ;;
        *) echo 262144 ;;
    esac
}

# executions TARGET: the executions of a run on a fixed seed.
executions() {
    case $1 in
        fuzz_scene | fuzz_audio_ogg) echo 4000 ;;
        fuzz_audio_ogg_stb | fuzz_state_asset) echo 1200 ;;
        fuzz_template | fuzz_language) echo 12000 ;;
        fuzz_image) echo 7000 ;;
        fuzz_json | fuzz_audio_wav | fuzz_quiz) echo 50000 ;;
        fuzz_preferences) echo 130000 ;;
        *) echo 280000 ;;
    esac
}

if [ $# -gt 0 ]; then
    targets="$*"
else
    targets="fuzz_scene fuzz_template fuzz_anim_clip fuzz_anim_controller fuzz_timeline fuzz_language
             fuzz_preferences fuzz_script fuzz_json fuzz_audio_wav fuzz_audio_ogg fuzz_audio_ogg_stb fuzz_image fuzz_quiz fuzz_state_asset"
fi

mkdir -p "$dir/artifacts"
failed=""
summary=""
export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/tests/fuzz/lsan.supp:print_suppressions=0"
for target in $targets; do
    # A run on a fixed seed starts from the seeds alone, as on a clean clone.
    if [ -n "${LUMIVARRA_FUZZ_SEED:-}" ]; then corpus="$scratch/corpus-$target"; else corpus="$dir/corpus/$target"; fi
    seed_dir="$scratch/seeds-$target"
    mkdir -p "$corpus" "$seed_dir"
    n=0
    for file in $(seeds "$target"); do
        n=$((n + 1))
        cp "$file" "$seed_dir/$n-$(basename "$file")"
    done
    log="$dir/$target.log"
    echo "fuzz.sh: $target for ${seconds}s from $n seeds"
    status=0
    if [ -n "${LUMIVARRA_FUZZ_SEED:-}" ]; then
        seed=$LUMIVARRA_FUZZ_SEED
        bound="-runs=$(executions "$target")"
    else
        seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
        bound="-runs=-1"
    fi
    echo "fuzz.sh: $target seed $seed (replay the run with LUMIVARRA_FUZZ_SEED=$seed)"
    "$dir/$target" -seed="$seed" $bound -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$(max_len "$target")" \
        -print_final_stats=1 -artifact_prefix="$dir/artifacts/$target-" "$corpus" "$seed_dir" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    line="$target: ${runs:-?} executions, exit $status"
    summary="$summary$line
"
    if [ "$status" -ne 0 ]; then
        failed="$failed $target"
        echo "fuzz.sh: $target FAILED (exit $status); the end of its log ($log):" >&2
        tail -n 60 "$log" >&2
    fi
done

echo "fuzz.sh: executions per target (${seconds}s each):"
printf '%s' "$summary"
if [ -n "$failed" ]; then
    echo "fuzz.sh: failed:$failed (inputs in $dir/artifacts/)" >&2
    exit 1
fi
