# A read gives exactly the radio's bytes when the line misbehaves: an
# acknowledgement answered late, a stray byte before a reply, a byte sent twice,
# the radio stopping for a moment in the middle of a transfer.
set -euo pipefail
BIN=$1
T=$(mktemp -d)
trap 'stop_sim; rm -rf "$T"' EXIT
. "$(dirname "$0")/transfer_sim.inc"

"$BIN/vmrtool" new -o "$T/radio.dat" 2>/dev/null
# Every block different, so a block shifted by a byte cannot look right.
head -c $((0xFF00)) /dev/urandom | dd of="$T/radio.dat" bs=1 seek=$((4096 + 0x100)) conv=notrunc 2>/dev/null
same_as_radio() { # same_as_radio FILE LABEL
    cmp -s -i $((4096 + 0x100)):$((4096 + 0x100)) -n $((0xFF00)) "$1" "$T/radio.dat" ||
        fail "$2: the read differs from the radio: $(cmp -l -i $((4096 + 0x100)):$((4096 + 0x100)) -n $((0xFF00)) "$1" "$T/radio.dat" | head -n 3)"
}

start_sim --image "$T/radio.dat" --log "$T/log" --late-ack 0x4000 --stray-byte 0x6000 \
    --double-byte 0x2000
for run in 1 2; do
    "$BIN/vmrtool" read --no-backup --port "$DEV" -o "$T/read$run.dat" 2>"$T/err" ||
        fail "read $run: $(cat "$T/err")"
    same_as_radio "$T/read$run.dat" "read $run"
done
grep -q '^A late$' "$T/log" || fail "the late acknowledgement was not asked for"
grep -q '^R 6000 80 stray$' "$T/log" || fail "no stray byte was sent"
grep -q '^R 2000 80 doubled$' "$T/log" || fail "no byte was doubled"
# verify reads the same way.
"$BIN/vmrtool" verify --port "$DEV" "$T/radio.dat" >"$T/out" 2>"$T/err" || fail "verify: $(cat "$T/err")"
stop_sim

# The radio stops for 0.2 s in the middle of a read, as a busy machine may.
start_sim --image "$T/radio.dat"
for run in 1 2 3; do
    "$BIN/vmrtool" read --no-backup --port "$DEV" -o "$T/stopped$run.dat" 2>"$T/err" &
    reader=$!
    sleep "0.$((run * 2))"
    kill -STOP "$SIM_PID"
    sleep 0.2
    kill -CONT "$SIM_PID"
    wait "$reader" || fail "read $run with a stopped radio: $(cat "$T/err")"
    same_as_radio "$T/stopped$run.dat" "read $run with a stopped radio"
done
echo "ok"
