#!/usr/bin/env bash
# Builds the libFuzzer programs with clang in build/fuzz and runs one or all of them by
# hand; neither the tests nor CI run them.
#
#   bash scripts/fuzz.sh                 build, then run every program for 60 s, one after another
#   bash scripts/fuzz.sh zip_fuzz 600    build, then run zip_fuzz for 600 s
#   bash scripts/fuzz.sh all 600 4       build, then run every program for 600 s, 4 at a time
#   bash scripts/fuzz.sh --build         build only, and list the programs
#
# Programs: zip_fuzz, packed_block_fuzz (platform/archive), xml_fuzz (platform/xml),
# text_fuzz, settings_fuzz (platform/text), lunar_fuzz (platform/lunar); cmake/fuzz.cmake
# says how they are built. Each starts from its seeds (tests/<area>/fuzz/seeds/<name>, when
# there are any), grows its corpus in build/fuzz/corpus/<name>, and leaves its findings
# (crash-*, leak-*, timeout-*, oom-*) and its log in build/fuzz/findings/<name>. Replay
# a finding with: build/fuzz/<path of the program> build/fuzz/findings/<name>/crash-...
# Needs clang and Ninja (Debian: clang, ninja-build) and scripts/build-deps.sh run once.
set -euo pipefail

cd "$(dirname "$0")/.."
out=build/fuzz
name=${1:-all}
seconds=${2:-60}
jobs=${3:-1}

cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBN_BENCHMARKS=OFF >"$out.configure.log" 2>&1 ||
  { cat "$out.configure.log"; exit 1; }
cmake --build "$out" --target fuzz_all

declare -A program seeds
for f in "$out"/fuzz-targets/*; do
  program[$(basename "$f")]=$(sed -n 1p "$f")
  seeds[$(basename "$f")]=$(sed -n 2p "$f")
done
if [[ $name == --build ]]; then
  printf '%s\n' "${!program[@]}" | sort
  exit 0
fi

names=()
if [[ $name == all ]]; then
  mapfile -t names < <(printf '%s\n' "${!program[@]}" | sort)
elif [[ -n ${program[$name]:-} ]]; then
  names=("$name")
else
  echo "no fuzz program named $name; there are: ${!program[*]}" >&2
  exit 2
fi

# Scratch files of the programs (the settings functions flush every write) go to memory
# when they can.
if [[ -z ${TMPDIR:-} && -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi

# Runs one program for the given time; its summary goes to the log's last lines.
run_one() {
  local n=$1
  local corpus=$out/corpus/$n findings=$out/findings/$n
  mkdir -p "$corpus" "$findings"
  local dirs=("$corpus")
  [[ -d ${seeds[$n]} ]] && dirs+=("${seeds[$n]}")
  echo "$n: running ${seconds}s, log $findings/run.log"
  if "${program[$n]}" "${dirs[@]}" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
      -rss_limit_mb=4096 -timeout=30 >"$findings/run.log" 2>&1; then
    echo "$n: clean; $(grep -E '^stat::number_of_executed_units' "$findings/run.log" | tail -n 1);" \
      "$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$findings/run.log" | tail -n 1)"
  else
    echo "$n: FAILED, see $findings/run.log and the files beside it"
    return 1
  fi
}

status=0
pids=()
for n in "${names[@]}"; do
  run_one "$n" &
  pids+=($!)
  if ((${#pids[@]} >= jobs)); then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
