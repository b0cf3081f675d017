#!/usr/bin/env bash
# vmrtool export and import of CSV channel lists, with their exit statuses.
set -u
BIN=${1:?bin folder}
FX="$(cd "$(dirname "$0")" && pwd)/fixtures"
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
. "$(dirname "$0")/checks.inc"

check "new writes a codeplug" 0 "$BIN/vmrtool" new -o "$T/a.dat"
check "export to standard output" 0 "$BIN/vmrtool" export "$T/a.dat"
has "export writes the header" "$T/out" "^Location,Name,Frequency,Duplex,Offset,Tone,"

check "import a repeater list" 0 "$BIN/vmrtool" import "$T/a.dat" "$FX/repeaters.csv" -o "$T/rep.dat"
has "import says what it stored" "$T/out" "7 channel(s) imported into bank A"
check "export the repeaters" 0 "$BIN/vmrtool" export "$T/rep.dat" -o "$T/rep.csv"
has "a minus shift with its tone" "$T/rep.csv" "^2,RPT A,145.600000,-,0.600000,Tone,88.5,"
has "a quoted-free name with a space" "$T/rep.csv" "^4,UHF R1,438.650000,-,7.600000,Tone,67.0,"
has "a split" "$T/rep.csv" "^6,XBAND,145.550000,split,435.550000,Tone,77.0,"
has "a DCS code, narrow, skipped" "$T/rep.csv" "^5,UHF R2,430.050000,+,7.600000,DTCS,.*,754,NR,754,Tone->Tone,NFM,12.50,S,Low,"
if [ "$(head -n 1 "$T/rep.csv" | tail -c 2 | od -An -c | tr -d ' ')" = '\r\n' ]; then
    echo "ok: lines end in CRLF"
else
    bad "lines end in CRLF"
fi

check "import the export again" 0 "$BIN/vmrtool" import "$T/rep.dat" "$T/rep.csv" -o "$T/rep2.dat"
check "export of the re-import" 0 "$BIN/vmrtool" export "$T/rep2.dat" -o "$T/rep2.csv"
if cmp -s "$T/rep.csv" "$T/rep2.csv"; then echo "ok: round trip gives the same file"; else bad "round trip differs"; fi

# A list as another tool writes it: its own column order, powers in watts.
check "import a list with watt powers" 0 "$BIN/vmrtool" import "$T/a.dat" "$FX/wattlist.csv" -o "$T/watt.dat"
has "every row imported" "$T/out" "^7 channel(s) imported into bank A"
has "a watt value noted" "$T/err" 'line 3: power 50W is stored as "High" (50W)'
check "export the watt list" 0 "$BIN/vmrtool" export "$T/watt.dat"
has "50 W is High" "$T/out" "^2,RPT-N,145.612500,-,0.600000,Tone,67.0,67.0,.*,High,"
has "tone squelch takes rToneFreq" "$T/out" "^3,RPT-S,145.775000,-,0.600000,TSQL,71.9,71.9,.*,Middle 1,"
has "0.5 W is Low" "$T/out" "^5,70CM,433.500000,.*,Low,"
# Text from a list reaches the terminal with its control characters escaped.
printf 'Location,Frequency,Power\r\n9,145.5,\033[2J\r\n' >"$T/ctl.csv"
check "a list with control characters" 0 "$BIN/vmrtool" import "$T/a.dat" "$T/ctl.csv" -o "$T/ctl.dat"
if grep -q "$(printf '\033')" "$T/err"; then bad "a control character reached the terminal"; else echo "ok: control characters escaped"; fi
has "shown escaped" "$T/err" 'unknown power "\\x1B\[2J"'
printf '\377\376L\000o\000' >"$T/utf16.csv"
check "a UTF-16 list" 65 "$BIN/vmrtool" import "$T/a.dat" "$T/utf16.csv" -o "$T/u.dat"
has "named as UTF-16" "$T/err" "UTF-16: save the list as UTF-8"

check "import an air-band list into bank B" 0 "$BIN/vmrtool" import "$T/a.dat" "$FX/airband.csv" -o "$T/air.dat" --bank B
check "export bank B" 0 "$BIN/vmrtool" export "$T/air.dat" --bank b
has "an AM channel without transmit" "$T/out" "^10,TWR,118.100000,off,"
check "bank A holds none of them" 0 "$BIN/vmrtool" export "$T/air.dat"
if grep -q "^10,TWR" "$T/out"; then bad "bank A got the air-band list"; else echo "ok: bank A untouched"; fi

check "a list with bad rows" 65 "$BIN/vmrtool" import "$T/a.dat" "$FX/badrows.csv" -o "$T/bad.dat"
has "the frequency outside every band" "$T/err" "badrows.csv line 3: frequency 1300.000000 MHz lies outside every band"
has "the unknown tone" "$T/err" "line 4: unknown tone \"88.6\" in rToneFreq"
has "the location outside the bank" "$T/err" "line 5: location 900 outside 1..800 of the bank"
has "the bad number" "$T/err" "line 6: bad number \"14x.5\" for the frequency"
if [ -e "$T/bad.dat" ]; then bad "a refused import wrote its output"; else echo "ok: nothing written"; fi
check "bad rows with --keep-going" 0 "$BIN/vmrtool" import "$T/a.dat" "$FX/badrows.csv" -o "$T/bad.dat" --keep-going
has "the good rows only" "$T/out" "2 channel(s) imported into bank A, 4 row(s) refused"

check "export of a missing file" 66 "$BIN/vmrtool" export "$T/none.dat"
check "import of a missing list" 66 "$BIN/vmrtool" import "$T/a.dat" "$T/none.csv" -o "$T/x.dat"
check "import into a folder that does not exist" 73 "$BIN/vmrtool" import "$T/a.dat" "$FX/repeaters.csv" -o "$T/no/x.dat"
check "export into a folder that does not exist" 73 "$BIN/vmrtool" export "$T/a.dat" -o "$T/no/x.csv"
check "import without an output" 64 "$BIN/vmrtool" import "$T/a.dat" "$FX/repeaters.csv"
check "a bank that does not exist" 64 "$BIN/vmrtool" export "$T/a.dat" --bank C
head -c 1000 "$T/a.dat" > "$T/short.dat"
check "export of a file that is not a codeplug" 65 "$BIN/vmrtool" export "$T/short.dat"
exit $fail
