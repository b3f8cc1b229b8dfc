#!/usr/bin/env bash
# Builds and runs every test. With "address" or "thread" it makes a sanitizer build of its own
# (build-address, build-thread); the thread build has no JVM.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
kind="${1:-plain}"
jobs="$(nproc)"
case "$kind" in
  plain)   dir=build;         flags=() ;;
  address) dir=build-address; flags=(-DSTORYBOOK_SANITIZE=address -DSTORYBOOK_BENCH=OFF) ;;
  thread)  dir=build-thread;  flags=(-DSTORYBOOK_SANITIZE=thread -DSTORYBOOK_BENCH=OFF) ;;
  *) echo "usage: tools/test.sh [plain|address|thread]" >&2; exit 2 ;;
esac
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}"
cmake --build "$dir" -j "$jobs"
ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300
