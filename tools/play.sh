#!/usr/bin/env bash
# Builds the player and plays the book headless on the demo assets; arguments go to `storybook`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh >&2
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
cmake --build build -j "$(nproc)" --target storybook_player >&2
exec build/storybook "$@"
