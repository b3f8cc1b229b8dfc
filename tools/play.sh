#!/usr/bin/env bash
# Builds the player and plays the book headless on the demo assets; arguments go to `storybook`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target storybook_player
exec build/storybook "$@"
