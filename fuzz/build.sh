#!/usr/bin/env bash
# Builds the clang fuzz targets with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, outside the CMake build (the game's sources
# need GCC's Shift-JIS execution charset; the files fuzzed here do not), and
# copies each target's seeds into a corpus folder of its own:
#
#   fuzz/build.sh                     # builds into build/fuzz
#   build/fuzz/fuzz_archive build/fuzz/corpus_archive -max_total_time=600 -max_len=16384
#
# README.md lists every target with its run. Needs clang 14 with its runtime
# (Debian: clang-14, libclang-rt-14-dev) and, for the archive seeds, the
# release build's mgdpack. The default build compiles the same targets with
# GCC against fuzz/replay_main.cpp and replays their seeds as tests
# (fuzz/CMakeLists.txt): the source lists there follow these.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/fuzz
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -I. -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
format=(archive/archive_format.cpp archive/archive_decode.cpp)
reader=(archive/archive_open.cpp archive/archive_table.cpp archive/archive_lookup.cpp archive/archive_stream.cpp)
csv=(fuzz/fake_csv_file.cpp fuzz/fake_services.cpp core/csv.cpp stage/block_tables.cpp)
# The save code reads the ring table (Syega experience) and the heroine's
# object (stats while lowered), so it links their owners with the fake files,
# and writes through the platform's whole-file write.
save=(fuzz/fake_csv_file.cpp fuzz/fake_services.cpp core/save.cpp core/save_io.cpp platform/file_whole.cpp platform/file_links.cpp platform/process_start.cpp
  core/input.cpp core/scene.cpp core/csv.cpp core/object_pool.cpp core/world.cpp)

# The compiles run side by side; each is waited for by its pid, so that a
# failed one fails the build instead of leaving an old binary to be fuzzed.
pids=()
clang++ "${flags[@]}" fuzz/fuzz_archive.cpp fuzz/fake_platform.cpp "${reader[@]}" "${format[@]}" -o "$out/fuzz_archive" &
pids+=($!)
clang++ "${flags[@]}" fuzz/fuzz_decode.cpp tools/mgdpack/lz_encode.cpp "${format[@]}" -o "$out/fuzz_decode" &
pids+=($!)
# One binary per table reader, each with its own corpus.
for r in anime ring block_anime ending pos col ene; do
  clang++ "${flags[@]}" -DCSV_READER="\"$r\"" fuzz/fuzz_csv.cpp "${csv[@]}" -o "$out/fuzz_csv_$r" &
  pids+=($!)
done
# One binary per save file.
for f in slot buttons volume trophy; do
  clang++ "${flags[@]}" -DSAVE_FILE="\"$f\"" fuzz/fuzz_save.cpp "${save[@]}" -o "$out/fuzz_save_$f" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
if [ "$failed" -ne 0 ]; then
  echo "fuzz/build.sh: a fuzz target failed to compile" >&2
  exit 1
fi

for seeds in fuzz/seeds/*/; do
  name=$(basename "$seeds")
  mkdir -p "$out/corpus_$name"
  cp "$seeds"* "$out/corpus_$name/"
done

# Archive seeds: a small asset tree packed in every version, stored and
# compressed (fuzz/archive_seeds.cmake, which the default build's replay
# tests use too).
pack=build/release/mgdpack
if [ -x "$pack" ]; then
  tree=$(mktemp -d)
  cmake -DMGDPACK="$pack" -DTREE="$tree" -DARCHIVE_SEEDS="$out/corpus_archive" -DDECODE_SEEDS="$out/corpus_decode" \
    -P fuzz/archive_seeds.cmake
  rm -rf "$tree"
fi
echo "built in $out:" $(cd "$out" && ls fuzz_*)
