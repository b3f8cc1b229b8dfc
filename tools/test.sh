#!/usr/bin/env bash
# Builds and runs every test. With "address" or "thread" it makes a sanitizer build of its own
# (build-address, build-thread); the thread build has no JVM. "clang" builds everything with clang
# under AddressSanitizer and UndefinedBehaviorSanitizer, with the fuzz programs (build-clang), and
# runs the tests and each fuzz program for 3 seconds; "fuzz [SECONDS]" runs only the fuzz programs
# of that build, each for SECONDS (600), all at once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
kind="${1:-plain}"
jobs="$(nproc)"
clang=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DSTORYBOOK_SANITIZE=address -DSTORYBOOK_FUZZ=ON)
only=()
case "$kind" in
  plain)   dir=build;         flags=() ;;
  address) dir=build-address; flags=(-DSTORYBOOK_SANITIZE=address -DSTORYBOOK_BENCH=OFF) ;;
  thread)  dir=build-thread;  flags=(-DSTORYBOOK_SANITIZE=thread -DSTORYBOOK_BENCH=OFF) ;;
  clang)   dir=build-clang;   flags=("${clang[@]}" -DSTORYBOOK_FUZZ_SECONDS=3) ;;
  fuzz)    dir=build-clang;   flags=("${clang[@]}" -DSTORYBOOK_FUZZ_SECONDS="${2:-600}"); only=(-L fuzz) ;;
  *) echo "usage: tools/test.sh [plain|address|thread|clang|fuzz [SECONDS]]" >&2; exit 2 ;;
esac
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}"
cmake --build "$dir" -j "$jobs"
ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300 "${only[@]}"
