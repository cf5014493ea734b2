#!/bin/sh
# frlrace refuses what it cannot run: a race code, year or seed that is not a number in its range,
# and a race of the built world with too few runners. Each ends with a failing status and says why.
tool="$1"
failed=0
expect() {
    want="$1" said="$2"
    shift 2
    out=$("$tool" "$@" 2>&1)
    got=$?
    if [ "$got" != "$want" ] || ! printf '%s\n' "$out" | grep -q -- "$said"; then
        echo "frlrace $*: status $got (wanted $want), said: $out"
        failed=1
    fi
}
expect 2 "the race code 'abc' is not a number" world abc 3
expect 2 "the race code '0x5A60x' is not a number" world 0x5A60x 3
expect 2 "the race code '70000' is not a number from 0 to 65535" world 70000 3
expect 2 "the year 'three' is not a number" world 0x5A60 three
expect 2 "the seed '-1' is not a number" world 0x5A60 3 -1
expect 2 "the seed 'x' is not a number" fixture stayers x
# A three-year-olds' stakes of August: in January no horse of that age has raced yet.
expect 1 "too few runners to run" world 0x8260 3
exit $failed
