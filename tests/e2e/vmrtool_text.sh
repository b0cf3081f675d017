#!/usr/bin/env bash
# vmrtool dump and diff on real files, with their exit statuses.
set -u
BIN=${1:?bin folder}
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
. "$(dirname "$0")/checks.inc"
poke() { printf "$3" | dd of="$1" bs=1 seek=$((4096 + $2)) conv=notrunc status=none; }

check "new writes a codeplug" 0 "$BIN/vmrtool" new -o "$T/a.dat"
check "dump prints a codeplug" 0 "$BIN/vmrtool" dump "$T/a.dat"
has "dump shows a channel row" "$T/out" "^channel.A.001: receive_frequency="
has "dump shows a setting" "$T/out" "^basic.beep = "

check "diff of identical files" 0 "$BIN/vmrtool" diff "$T/a.dat" "$T/a.dat"
has "diff says identical" "$T/out" "identical"

cp "$T/a.dat" "$T/b.dat"
poke "$T/b.dat" 0xCC80 '\x00'
check "diff of changed files" 1 "$BIN/vmrtool" diff "$T/a.dat" "$T/b.dat"
has "diff shows the raw range" "$T/out" "^raw bank_A_presence_map CC80-CC80: "

check "dump of a missing file" 66 "$BIN/vmrtool" dump "$T/none.dat"
check "diff with a missing file" 66 "$BIN/vmrtool" diff "$T/a.dat" "$T/none.dat"
head -c 1000 "$T/a.dat" > "$T/short.dat"
check "diff with a file that is not a codeplug" 65 "$BIN/vmrtool" diff "$T/short.dat" "$T/a.dat"
check "diff needs two files" 64 "$BIN/vmrtool" diff "$T/a.dat"
exit $fail
