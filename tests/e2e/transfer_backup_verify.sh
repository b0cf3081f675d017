# vmrtool read and write keep backups; write --verify and verify read the radio back.
set -euo pipefail
BIN=$1
T=$(mktemp -d)
trap 'stop_sim; rm -rf "$T"' EXIT
. "$(dirname "$0")/transfer_sim.inc"

expect_status() { # expect_status WANT LABEL command...
    local want=$1 label=$2 rc=0
    shift 2
    "$@" </dev/null >"$T/out" 2>"$T/err" || rc=$?
    [ "$rc" = "$want" ] || fail "$label: exit $rc, expected $want: $(cat "$T/err")"
}
name_re='^VMR-417-[0-9]{8}-[0-9]{6}'

"$BIN/vmrtool" new -o "$T/code.dat" 2>/dev/null
printf 'WRITTEN-BY-TOOL!' | dd of="$T/code.dat" bs=1 seek=$((4096 + 0x2000)) conv=notrunc 2>/dev/null
start_sim --log "$T/log"

# A read keeps the radio's image as read; a write keeps the file as it was sent.
expect_status 0 "read" "$BIN/vmrtool" read --port "$DEV" --backup-dir "$T/bk" -o "$T/read.dat"
grep -qE "^Read 65280 bytes into $T/read.dat; backup $T/bk/VMR-417-[0-9]{8}-[0-9]{6}-read.dat$" "$T/out" ||
    fail "read's last line: $(cat "$T/out")"
expect_status 0 "write" "$BIN/vmrtool" write --port "$DEV" --backup-dir "$T/bk" "$T/code.dat"
expect_status 0 "second read" "$BIN/vmrtool" read --port "$DEV" --backup-dir "$T/bk" -o "$T/read2.dat"
ls "$T/bk" >"$T/names"
[ "$(wc -l <"$T/names")" = 3 ] || fail "backups: $(cat "$T/names")"
[ "$(grep -cE "$name_re-read(-[0-9]+)?\.dat$" "$T/names")" = 2 ] || fail "read names: $(cat "$T/names")"
write_bk=$(grep -E "$name_re-write\.dat$" "$T/names") || fail "write name: $(cat "$T/names")"
cmp -s "$T/bk/$write_bk" "$T/code.dat" || fail "the write backup is not the file sent"
first_read=$(grep -E -- '-read\.dat$' "$T/names" | head -n 1)
cmp -s "$T/bk/$first_read" "$T/read.dat" || cmp -s "$T/bk/$first_read" "$T/read2.dat" ||
    fail "a read backup is not the image read"

# --no-backup keeps none; a backup folder that cannot be made warns and the read goes on.
expect_status 0 "no backup" "$BIN/vmrtool" read --port "$DEV" --backup-dir "$T/bk" --no-backup -o "$T/read3.dat"
[ "$(ls "$T/bk" | wc -l)" = 3 ] || fail "--no-backup made a backup"
printf x >"$T/blocker"
expect_status 0 "backup fails" "$BIN/vmrtool" read --port "$DEV" --backup-dir "$T/blocker/bk" -o "$T/read4.dat"
grep -q "warning" "$T/err" || fail "no warning for a failed backup: $(cat "$T/err")"
[ "$(stat -c %s "$T/read4.dat")" = 69632 ] || fail "the read did not go on after a failed backup"

# write --verify on a sound radio; verify compares without writing.
expect_status 0 "write --verify" "$BIN/vmrtool" write --port "$DEV" --no-backup --verify "$T/code.dat"
grep -qx "Write complete and verified (all but 0x0060-0x00FF, which cannot be read back, and the write date)" "$T/out" || fail "verified message: $(cat "$T/out" "$T/err")"
: >"$T/log"
expect_status 0 "verify same" "$BIN/vmrtool" verify --port "$DEV" "$T/code.dat"
wait_log_end "$T/log" ENDR
settle_log "$T/log"
! grep -q '^W ' "$T/log" || fail "verify wrote to the radio"
printf 'CHANGED' | dd of="$T/code.dat" bs=1 seek=$((4096 + 0x3000)) conv=notrunc 2>/dev/null
expect_status 76 "verify different" "$BIN/vmrtool" verify --port "$DEV" "$T/code.dat"
grep -q "differs at 0x300" "$T/err" || fail "verify difference: $(cat "$T/err")"
stop_sim

# A radio whose memory changes after the write: verify names the range.
start_sim --corrupt-after-write 0x1234
expect_status 76 "corrupted after write" "$BIN/vmrtool" write --port "$DEV" --no-backup --verify "$T/code.dat"
grep -q "differs at 0x1234$" "$T/err" || fail "corrupted range: $(cat "$T/err")"
! grep -q "verified" "$T/out" || fail "a difference reported as verified"
stop_sim

# A read-protected radio reads its protection byte as protected: not a difference.
start_sim --protected
expect_status 0 "protected radio" "$BIN/vmrtool" write --port "$DEV" --password 6100KX --no-backup --verify "$T/code.dat"
echo "ok"
