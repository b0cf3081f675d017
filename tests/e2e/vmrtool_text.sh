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

# The codeplug as text: dump, load back, edit, load over a base.
check "dump as yaml" 0 "$BIN/vmrtool" dump --format yaml "$T/b.dat"
cp "$T/out" "$T/b.yaml"
has "the text names the radio and the format" "$T/b.yaml" "^format: 1"
check "load of an unedited text" 0 "$BIN/vmrtool" load "$T/b.yaml" -o "$T/back.dat"
if cmp -s "$T/b.dat" "$T/back.dat"; then echo "ok: load gives back the same bytes"
else bad "load gives back other bytes than the dumped file"; fi
check "diff of a file and its text" 0 "$BIN/vmrtool" diff "$T/b.dat" "$T/b.yaml"

sed -e 's/^  TOT: .*/  TOT: 7/' "$T/b.yaml" > "$T/c.yaml"
check "load of an edited text" 0 "$BIN/vmrtool" load "$T/c.yaml" -o "$T/c.dat" --base "$T/b.dat"
check "diff of the edit" 1 "$BIN/vmrtool" diff "$T/b.yaml" "$T/c.dat"
has "diff shows the edited field" "$T/out" "^basic.TOT: 3 -> 7"

sed -e 's/^  TOT: .*/  TOT: 99/' "$T/b.yaml" > "$T/bad.yaml"
check "load refuses a bad value" 65 "$BIN/vmrtool" load "$T/bad.yaml" -o "$T/bad.dat"
has "the refusal names line and column" "$T/err" "bad.yaml line [0-9]*, column 8: basic.TOT: 99 lies outside 0..30"
[ -e "$T/bad.dat" ] && bad "a refused text wrote a file" || echo "ok: nothing written"
sed -e 's/^format: 1/format: 9/' "$T/b.yaml" > "$T/new.yaml"
check "load refuses a newer format" 65 "$BIN/vmrtool" load "$T/new.yaml" -o "$T/bad.dat"
has "the refusal names the version" "$T/err" "format version 9 is newer"
check "dump refuses an unknown format" 64 "$BIN/vmrtool" dump --format xml "$T/b.dat"
exit $fail
