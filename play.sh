#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLIMSA_TESTS=OFF >/dev/null
cmake --build build --target plimsa
exec build/plimsa
