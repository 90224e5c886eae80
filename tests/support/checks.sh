# What the install and package checks share, sourced by each: a scratch folder ($out) removed on exit, a count of
# failures, and the package that cpack makes there from a build directory.

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# make_package BUILD EXTENSION: the package of that kind made from BUILD's CPack configuration, in $package. cpack's
# progress is shown only when it fails.
make_package() {
    local log
    if ! log=$(cpack --config "$1/CPackConfig.cmake" -B "$out" 2>&1); then
        echo "$log"
        echo "FAIL: cpack failed"
        exit 1
    fi
    local made=("$out"/*."$2")
    [ -f "${made[0]}" ] || { echo "FAIL: cpack made no .$2"; exit 1; }
    package=${made[0]}
}
