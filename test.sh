#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite through CTest: the Linux desktop build
# (Qt), then the Windows build under Wine, then the browser build under Node and Chromium.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup test

cmake --preset linux
cmake --build --preset linux
ctest --preset linux

scripts/test-windows
scripts/test-web
