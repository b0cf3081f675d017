#!/usr/bin/env bash
# vmrtool's inputs and outputs that are not plain files with plain names: names
# that are not UTF-8, FIFOs, devices, folders, a full disk; and the programs'
# answers to --version and to an unknown command.
set -u
BIN=${1:?bin folder}
T=$(mktemp -d)
MNT=
trap 'stop_sim; [ -n "$MNT" ] && umount "$MNT" 2>/dev/null; rm -rf "$T"' EXIT
. "$(dirname "$0")/transfer_sim.inc"
. "$(dirname "$0")/checks.inc"

"$BIN/vmrtool" new -o "$T/good.dat" 2>/dev/null || { echo "FAIL: new"; exit 1; }
start_sim --log "$T/log"

# A name in Latin-1 is written under exactly its bytes, by every command.
L1=$(printf 'K\366ln')
check "new to a Latin-1 name" 0 "$BIN/vmrtool" new -o "$T/$L1-new.dat"
check "finalise to a Latin-1 name" 0 "$BIN/vmrtool" finalise "$T/good.dat" -o "$T/$L1-fin.dat"
cp "$T/good.dat" "$T/$L1-base.dat"
check "read from a Latin-1 base to a Latin-1 name" 0 \
    "$BIN/vmrtool" read --no-backup --port "$DEV" --base "$T/$L1-base.dat" -o "$T/$L1-read.dat"
for f in new fin read; do
    [ "$(stat -c %s "$T/$L1-$f.dat" 2>/dev/null)" = 69632 ] && echo "ok: $f wrote its Latin-1 name" \
        || bad "$f: no file under the Latin-1 name: $(ls "$T")"
done
[ "$(find "$T" -maxdepth 1 -name '*.dat' | wc -l)" = 5 ] && echo "ok: no file under another name" \
    || bad "stray files: $(ls -a "$T")"

# Outputs that are not regular files are refused and left as they are.
mkfifo "$T/fifo"
mkdir "$T/folder"
outputs=("$T/fifo" "$T/folder")
if mknod "$T/null" c 1 3 2>/dev/null; then outputs+=("$T/null"); else echo "skip: no device node here"; fi
for out in "${outputs[@]}"; do
    name=$(basename "$out")
    check "new -o $name" 73 "$BIN/vmrtool" new -o "$out"
    check "finalise -o $name" 73 "$BIN/vmrtool" finalise "$T/good.dat" -o "$out"
    : >"$T/log"
    check "read -o $name" 73 "$BIN/vmrtool" read --no-backup --port "$DEV" -o "$out"
    has "read -o $name says why" "$T/err" "$name: it is a"
    sleep 0.3
    [ ! -s "$T/log" ] && echo "ok: read -o $name did not touch the radio" || bad "read -o $name talked to the radio: $(head -3 "$T/log")"
done
[ -p "$T/fifo" ] && [ -d "$T/folder" ] && echo "ok: FIFO and folder kept" || bad "an output was replaced"
if [ -e "$T/null" ]; then [ -c "$T/null" ] && echo "ok: device kept" || bad "the device node was replaced"; fi

# Inputs that are not regular files: said at once, exit 66, nothing hangs.
for in in "$T/fifo" "$T/folder"; do
    name=$(basename "$in")
    check "info $name" 66 "$BIN/vmrtool" info "$in"
    has "info $name says what it is" "$T/err" "$name: it is a"
    check "finalise $name" 66 "$BIN/vmrtool" finalise "$in" -o "$T/x.dat"
    check "write $name" 66 "$BIN/vmrtool" write --no-backup --port "$DEV" "$in"
    check "read --base $name" 66 "$BIN/vmrtool" read --no-backup --port "$DEV" --base "$in" -o "$T/x.dat"
done
has "a folder is called one" "$T/err" "it is a folder"
[ ! -e "$T/x.dat" ] && echo "ok: no output after a bad input" || bad "x.dat written"

# A full disk: the system's own text, the old file kept, no temporary left.
mkdir "$T/small"
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=64k tmpfs "$T/small" 2>/dev/null; then
    MNT="$T/small"
    echo old >"$T/small/radio.dat"
    LC_ALL=C check "new on a full disk" 73 "$BIN/vmrtool" new -o "$T/small/radio.dat"
    has "the system's text" "$T/err" "No space left on device"
    [ "$(cat "$T/small/radio.dat")" = old ] && [ "$(ls -A "$T/small")" = radio.dat ] \
        && echo "ok: full disk leaves the old file alone" || bad "full disk: $(ls -A "$T/small")"
    umount "$T/small" && MNT=
else
    echo "skip: cannot mount a small file system"
fi

# The commands and the versions.
check "unknown command" 64 "$BIN/vmrtool" frobnicate
has "it is named" "$T/err" 'unknown command "frobnicate"'
has "the valid ones are listed" "$T/err" "new, finalise, info, read, write, verify, ports"
programs="vmrtool vmrsim"
[ "${VMR_BUILD_GUI:-1}" = 0 ] || programs="$programs vmrprog"
for p in $programs; do
    check "$p --version" 0 env -u DISPLAY -u WAYLAND_DISPLAY "$BIN/$p" --version
    has "$p names its version" "$T/out" "^$p [0-9]\+\.[0-9]\+\.[0-9]\+$"
done
check "vmrsim without its image" 66 "$BIN/vmrsim" --image "$T/none.dat"
has "vmrsim names the missing image" "$T/err" "none.dat"
check "vmrsim with a folder as image" 66 "$BIN/vmrsim" --image "$T/folder"
check "vmrsim with a FIFO as image" 66 "$BIN/vmrsim" --image "$T/fifo"
check "vmrsim with a wrong option" 64 "$BIN/vmrsim" --frobnicate

exit $fail
