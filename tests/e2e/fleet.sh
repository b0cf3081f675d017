# vmrtool on several radios at once, against one vmrsim running a fleet.
set -euo pipefail
BIN=$1
T=$(mktemp -d)
trap 'stop_sim; rm -rf "$T"' EXIT
. "$(dirname "$0")/transfer_sim.inc"

# start_fleet N [vmrsim options...]: sets DEVS (an array of N device paths).
start_fleet() {
    local n=$1
    shift
    SIM_N=$((${SIM_N:-0} + 1))
    "$BIN/vmrsim" "$@" >"$T/dev.$SIM_N" 2>"$T/sim.$SIM_N.err" &
    SIM_PID=$!
    for _ in $(seq 600); do
        [ "$(wc -l <"$T/dev.$SIM_N")" -ge "$n" ] && break
        kill -0 "$SIM_PID" 2>/dev/null || break
        sleep 0.05
    done
    mapfile -t DEVS <"$T/dev.$SIM_N"
    [ "${#DEVS[@]}" = "$n" ] || fail "vmrsim did not start $n radios: $(cat "$T/sim.$SIM_N.err")"
}
status_of() { # status_of VAR command...: runs it, keeps its exit status
    local __var=$1 __rc=0
    shift
    "$@" </dev/null >"$T/out" 2>"$T/err" || __rc=$?
    printf -v "$__var" '%s' "$__rc"
}
dump_field() { # dump_field IMAGE FIELD -> its value as dump shows it
    "$BIN/vmrtool" dump "$1" | sed -n "s/^$2 = //p"
}

"$BIN/vmrtool" new -o "$T/code.dat" 2>/dev/null

# vmrtool set: fields by name, refused by name.
"$BIN/vmrtool" set "$T/code.dat" dtmf.self_ID=4711 basic.TOT=5 -o "$T/set.dat" >"$T/out"
[ "$(dump_field "$T/set.dat" dtmf.self_ID)" = '"4711"' ] || fail "set self ID: $(dump_field "$T/set.dat" dtmf.self_ID)"
status_of rc "$BIN/vmrtool" set "$T/code.dat" dtmf.self_ID=12 basic.TOT=31 -o "$T/bad.dat"
[ "$rc" = 65 ] || fail "set out of range: exit $rc"
grep -q '"basic.TOT=31": basic.TOT: 31' "$T/err" || fail "set names the value: $(cat "$T/err")"
[ ! -e "$T/bad.dat" ] || fail "a refused set wrote its output"

# Eight radios, each with its own IDs, written and verified at once.
args=()
for i in 1 2 3 4 5 6 7 8; do args+=(--radio "--log $T/log$i --save $T/mem$i"); done
start_fleet 8 "${args[@]}"
{
    echo "port,dtmf.self_ID,five-tone.self_ID"
    for i in 1 2 3 4 5 6 7 8; do echo "${DEVS[$((i - 1))]},10$i,2000$i"; done
} >"$T/table.csv"
status_of rc "$BIN/vmrtool" write --per-radio "$T/table.csv" --verify --backup-dir "$T/bk" "$T/code.dat"
[ "$rc" = 0 ] || fail "fleet of eight: exit $rc: $(cat "$T/err")"
[ "$(grep -c ' ok .* yes$' "$T/out")" = 8 ] || fail "summary of eight: $(cat "$T/out")"
grep -q "All 8 radios written and verified" "$T/err" || fail "closing line: $(cat "$T/err")"
for i in 1 2 3 4 5 6 7 8; do
    [ "$(dump_field "$T/mem$i" dtmf.self_ID)" = "\"10$i\"" ] || fail "radio $i DTMF ID: $(dump_field "$T/mem$i" dtmf.self_ID)"
    [ "$(dump_field "$T/mem$i" five-tone.self_ID)" = "\"2000$i\"" ] || fail "radio $i five-tone ID"
    label=$(basename "${DEVS[$((i - 1))]}")
    ls "$T/bk"/*-"$label"-*-write.dat >/dev/null 2>&1 || fail "no backup for $label: $(ls "$T/bk")"
done
[ "$(ls "$T/bk" | wc -l)" = 8 ] || fail "backups: $(ls "$T/bk")"
for f in "$T/bk"/*; do [ "$(stat -c %s "$f")" = 69632 ] || fail "backup $f is not whole"; done
# The table that names an unknown field or a value its field cannot hold is
# refused before any radio hears anything.
: >"$T/log1"
{
    echo "port,dtmf.self_ID,dtmf.selfie"
    echo "${DEVS[0]},101,1"
    echo "${DEVS[1]},1X1,"
} >"$T/badtable.csv"
status_of rc "$BIN/vmrtool" write --per-radio "$T/badtable.csv" --no-backup "$T/code.dat"
[ "$rc" = 65 ] || fail "bad table: exit $rc"
grep -q "line 2, column 3: unknown field \"dtmf.selfie\"" "$T/err" || fail "bad field: $(cat "$T/err")"
grep -q "line 3, column 2: dtmf.self_ID" "$T/err" || fail "bad value: $(cat "$T/err")"
grep -q "no radio was written" "$T/err" || fail "refusal: $(cat "$T/err")"
sleep 0.3
[ ! -s "$T/log1" ] || fail "a refused table reached a radio: $(cat "$T/log1")"

# Reading several radios into a folder, and verifying them.
status_of rc "$BIN/vmrtool" read --port "${DEVS[0]}" --port "${DEVS[1]}" -o "$T/read" --backup-dir "$T/bkr"
[ "$rc" = 0 ] || fail "fleet read: exit $rc: $(cat "$T/err")"
for d in "${DEVS[0]}" "${DEVS[1]}"; do
    [ "$(stat -c %s "$T/read/$(basename "$d").dat")" = 69632 ] || fail "read file of $d"
done
[ "$(ls "$T/bkr"/*-read.dat | wc -l)" = 2 ] || fail "read backups: $(ls "$T/bkr")"
printf '%s\n# a comment\n\n%s\n' "${DEVS[2]}" "${DEVS[3]}" >"$T/ports.txt"
"$BIN/vmrtool" set "$T/code.dat" dtmf.self_ID=103 five-tone.self_ID=20003 -o "$T/third.dat" >/dev/null
status_of rc "$BIN/vmrtool" verify --ports-from "$T/ports.txt" "$T/third.dat"
[ "$rc" = 76 ] || fail "verify of two, one differing: exit $rc: $(cat "$T/out") $(cat "$T/err")"
grep -q "^${DEVS[2]} .* ok .* yes$" "$T/out" || fail "the matching radio: $(cat "$T/out")"
grep -q "^${DEVS[3]} .*differs at" "$T/out" || fail "the differing radio: $(cat "$T/out")"
status_of rc "$BIN/vmrtool" write --port "${DEVS[0]}" --port "${DEVS[0]}" "$T/code.dat"
[ "$rc" = 64 ] || fail "a port named twice: exit $rc"
stop_sim

# One silent, one unplugged mid-write, one refusing a block, one protected and
# given the wrong code: the two others finish and verify.
start_fleet 6 --radio "--log $T/f1" --radio "--silent --log $T/f2" \
    --radio "--unplug-after 0x2000 --log $T/f3" --radio "--refuse-write 0x0800 --log $T/f4" \
    --radio "--protected --log $T/f5" --radio "--log $T/f6"
status_of rc "$BIN/vmrtool" write "${DEVS[@]/#/--port=}" --password 6100KZ --verify --backup-dir "$T/bk2" "$T/code.dat"
[ "$rc" = 77 ] || fail "mixed fleet: exit $rc (worst is the refused code): $(cat "$T/err")"
grep -q "^${DEVS[0]} .* ok .* yes$" "$T/out" || fail "radio 1: $(cat "$T/out")"
grep -q "^${DEVS[5]} .* ok .* yes$" "$T/out" || fail "radio 6: $(cat "$T/out")"
for i in 1 2 3 4; do
    grep -q -- "${DEVS[$i]} (" "$T/err" || fail "failing radio $((i + 1)) not named: $(cat "$T/err")"
done
grep -q "4 of 6 radios failed" "$T/err" || fail "failure count: $(cat "$T/err")"
grep -q "^${DEVS[4]} .*access code refused" "$T/out" || fail "protected radio: $(cat "$T/out")"
grep -q "^${DEVS[3]} .*communication error" "$T/out" || fail "refusing radio: $(cat "$T/out")"
grep -q "^W 2000 80$" "$T/f3" && grep -q "^unplugged$" "$T/f3" || fail "radio 3 was not unplugged: $(tail -n 3 "$T/f3")"
[ "$(sort -u "$T/f2")" = WAKE ] || fail "silent radio: $(sort -u "$T/f2")"
[ "$(ls "$T/bk2" | wc -l)" = 6 ] || fail "backups: $(ls "$T/bk2")"
for f in "$T/bk2"/*; do [ "$(stat -c %s "$f")" = 69632 ] || fail "backup $f is not whole"; done
stop_sim

# Ctrl+C mid-fleet: every radio gets its end command, each one's state is told.
start_fleet 3 --line-rate --radio "--log $T/c1" --radio "--log $T/c2" --radio "--log $T/c3"
"$BIN/vmrtool" write --port "${DEVS[0]}" --port "${DEVS[1]}" --port "${DEVS[2]}" --no-backup "$T/code.dat" \
    </dev/null >"$T/out" 2>"$T/err" &
TOOL=$!
for _ in $(seq 600); do
    n=0
    for i in 1 2 3; do [ "$(grep -c '^W ' "$T/c$i" 2>/dev/null || true)" -ge 3 ] && n=$((n + 1)); done
    [ "$n" = 3 ] && break
    sleep 0.05
done
kill -INT "$TOOL"
rc=0
wait "$TOOL" || rc=$?
[ "$rc" = 130 ] || fail "Ctrl+C: exit $rc: $(cat "$T/err")"
for i in 1 2 3; do
    wait_log_end "$T/c$i" ENDW
    [ "$(tail -n 1 "$T/c$i")" = ENDW ] || fail "radio $i did not end with ENDW: $(tail -n 2 "$T/c$i")"
    grep -q "^${DEVS[$((i - 1))]} .*stopped: the radio holds [0-9]* bytes sent" "$T/out" || fail "state of radio $i: $(cat "$T/out")"
done
stop_sim

# vmrtool ports names the adapters and their stable names (a made-up system).
R=$T/root
mkdir -p "$R/sys/devices/usb1/1-1/1-1:1.0/ttyUSB0" "$R/sys/class/tty" "$R/dev/serial/by-id" \
    "$R/sys/devices/virtual/tty/tty0" "$R/sys/bus/usb-serial/drivers/ftdi_sio"
printf '0403\n' >"$R/sys/devices/usb1/1-1/idVendor"
printf '6001\n' >"$R/sys/devices/usb1/1-1/idProduct"
printf 'FT232R USB UART\n' >"$R/sys/devices/usb1/1-1/product"
printf 'A10KZ3Q1\n' >"$R/sys/devices/usb1/1-1/serial"
mkdir -p "$R/sys/class/tty/ttyUSB0" "$R/sys/class/tty/tty0"
ln -s ../../../devices/usb1/1-1/1-1:1.0/ttyUSB0 "$R/sys/class/tty/ttyUSB0/device"
ln -s ../../../../../bus/usb-serial/drivers/ftdi_sio "$R/sys/devices/usb1/1-1/1-1:1.0/ttyUSB0/driver"
ln -s ../../ttyUSB0 "$R/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KZ3Q1-if00-port0"
VMR_SYSTEM_ROOT=$R "$BIN/vmrtool" ports >"$T/out"
[ "$(cat "$T/out")" = "$(printf '/dev/ttyUSB0\tFT232R USB UART (0403:6001, serial A10KZ3Q1)\t/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KZ3Q1-if00-port0')" ] \
    || fail "ports: $(cat -A "$T/out")"
echo "ok"
