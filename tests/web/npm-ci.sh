#!/bin/sh
# Installs the browser tests' npm packages, exactly as the lock file pins them, into a folder of the build
# directory, unless the same lock file has been installed there already. No package downloads a browser: the tests
# drive the system's Chromium and Firefox.
# Usage: npm-ci.sh SOURCE_DIR TARGET_DIR
set -eu
source_dir=$1
target=$2
if [ -f "$target/node_modules/.plimsa-lock" ] && cmp -s "$source_dir/package-lock.json" "$target/node_modules/.plimsa-lock"; then
    echo "npm packages up to date in $target"
    exit 0
fi
mkdir -p "$target"
cp "$source_dir/package.json" "$source_dir/package-lock.json" "$target/"
cd "$target"
PUPPETEER_SKIP_DOWNLOAD=1 PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts
cp package-lock.json node_modules/.plimsa-lock
