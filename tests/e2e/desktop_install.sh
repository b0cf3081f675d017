#!/usr/bin/env bash
# The desktop integration of an installed tree and of the Debian package: the
# desktop entry, the metainfo, the icons and the manual pages are in place and
# pass their validators; the package lists them and names its libraries.
set -u
BIN=${1:?bin folder}
BUILD=$(cd "$BIN/.." && pwd)
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
source "$(dirname "$0")/checks.inc"
APP=org.vmrprogrammer.VMRProgrammer

# Every tool this test needs; ./dev installs their packages. A missing one is a
# failure, not a skipped check.
for need in desktop-file-validate:desktop-file-utils appstreamcli:appstream man:man-db \
    groff:groff-base cpack:cmake dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev; do
    command -v "${need%%:*}" >/dev/null || { echo "FAIL: ${need%%:*} missing (install ${need#*:})"; exit 1; }
done

cmake --install "$BUILD" --prefix "$T/prefix" >/dev/null || { echo "FAIL: install"; exit 1; }
P=$T/prefix
FILES=(
    share/applications/$APP.desktop
    share/metainfo/$APP.metainfo.xml
    share/icons/hicolor/scalable/apps/$APP.svg
    share/icons/hicolor/48x48/apps/$APP.png
    share/icons/hicolor/128x128/apps/$APP.png
    share/man/man1/vmrprog.1
    share/man/man1/vmrtool.1
    share/man/man1/vmrsim.1
    share/doc/vmrprog/copyright
)
for f in "${FILES[@]}"; do
    [ -f "$P/$f" ] && echo "ok: installed $f" || bad "$f missing"
done
# The udev rule changes the system's device permissions: installed only when asked.
RULE=lib/udev/rules.d/60-vmrprog-serial.rules
if grep -q '^VMR_INSTALL_UDEV_RULE:BOOL=ON' "$BUILD/CMakeCache.txt"; then
    [ -f "$P/$RULE" ] && echo "ok: udev rule installed when enabled" || bad "$RULE missing"
else
    [ ! -e "$P/$RULE" ] && echo "ok: no udev rule unless enabled" || bad "$RULE installed unasked"
fi

# The PNGs are rendered at their sizes (width and height from the PNG header).
for size in 48 128; do
    png=$P/share/icons/hicolor/${size}x${size}/apps/$APP.png
    got=$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$got" = "${size}x${size}" ] && echo "ok: icon $got" || bad "icon ${size}: got '$got'"
done

validate() { # description, command... : passes with no error or warning printed
    local what=$1
    shift
    if "$@" >"$T/err" 2>&1 && ! grep -Eiq '(^| )(error|warning)s?:|^[EW]: ' "$T/err"; then
        echo "ok: $what"
    else
        bad "$what"
    fi
}
validate "desktop entry valid" desktop-file-validate "$P/share/applications/$APP.desktop"
validate "metainfo valid" appstreamcli validate --no-net "$P/share/metainfo/$APP.metainfo.xml"
has "metainfo names the program's version" "$P/share/metainfo/$APP.metainfo.xml" \
    "release version=\"$("$BIN/vmrtool" --version | awk '{print $NF}')\""

# The manual pages render without a warning, and each names every option its
# program's --help lists.
export LC_ALL=C.UTF-8 MANWIDTH=80
for page in vmrprog vmrtool vmrsim; do
    src=$P/share/man/man1/$page.1
    man --warnings -l "$src" >"$T/out" 2>"$T/err"
    if [ $? -eq 0 ] && [ ! -s "$T/err" ] && grep -q "^NAME" "$T/out"; then
        echo "ok: man -l $page.1"
    else
        bad "man -l $page.1"
    fi
    validate "groff -ww $page.1" groff -man -Tutf8 -ww -z "$src"
done
helps() { # the --help texts of vmrtool and its commands, and of vmrsim
    "$BIN/vmrtool" --help
    for c in $("$BIN/vmrtool" --help | awk '/^Subcommands:/{on=1;next} on&&NF{print $1}'); do
        echo "command $c"
        "$BIN/vmrtool" "$c" --help
    done
}
helps >"$T/vmrtool.help" 2>&1
"$BIN/vmrsim" --help >"$T/vmrsim.help" 2>&1
: >"$T/err"
for page in vmrtool vmrsim; do
    missing=()
    for word in $(grep -Eo -- '--[a-z][a-z-]*|^command [a-z]+' "$T/$page.help" | sed 's/^command //' | sort -u); do
        grep -q -- "$(printf '%s' "$word" | sed 's/-/\\\\-/g')" "$P/share/man/man1/$page.1" || missing+=("$word")
    done
    [ ${#missing[@]} -eq 0 ] && echo "ok: $page.1 names every option and command" \
        || bad "$page.1 lacks ${missing[*]}"
done
grep -q -- '\\-\\-version' "$P/share/man/man1/vmrprog.1" && echo "ok: vmrprog.1 names --version" \
    || bad "vmrprog.1 lacks --version"

# The Debian package, built into the temporary folder.
(cd "$BUILD" && cpack -G DEB -B "$T/pkg") >"$T/err" 2>&1 || { bad "cpack"; exit 1; }
DEB=$(ls "$T"/pkg/vmrprog_*.deb 2>/dev/null | head -n1)
[ -n "$DEB" ] && echo "ok: package $(basename "$DEB")" || { bad "no vmrprog_*.deb"; exit 1; }
dpkg-deb -c "$DEB" | awk '{print $NF}' >"$T/list"
for f in bin/vmrprog bin/vmrtool bin/vmrsim share/vmrprog/Default.dat share/vmrprog/Program.ini \
    "${FILES[@]/%.1/.1.gz}" "$RULE" share/doc/vmrprog/copyright; do
    grep -qx "\./usr/$f" "$T/list" && echo "ok: package has /usr/$f" || bad "package lacks /usr/$f"
done
# The manual pages are compressed and still read; the udev rules are reloaded.
mkdir -p "$T/deb" && dpkg-deb -x "$DEB" "$T/deb"
MANPATH=$T/deb/usr/share/man man -P cat vmrtool 2>/dev/null | grep -q "vmrtool" && echo "ok: man reads the compressed page" \
    || bad "man cannot read the compressed vmrtool page"
dpkg-deb -I "$DEB" postinst 2>/dev/null | grep -q "udevadm control --reload-rules" && echo "ok: postinst reloads the udev rules" \
    || bad "no postinst reloading the udev rules"
grep -v '^\./usr/' "$T/list" | grep -qv '^\./$' && bad "package has files outside /usr: $(grep -v '^\./usr/' "$T/list" | grep -v '^\./$' | head -3)" \
    || echo "ok: package installs under /usr only"
for field in Package:vmrprog Section:hamradio; do
    got=$(dpkg-deb -f "$DEB" "${field%%:*}")
    [ "$got" = "${field#*:}" ] && echo "ok: ${field%%:*} $got" || bad "${field%%:*}: '$got'"
done
depends=$(dpkg-deb -f "$DEB" Depends)
for lib in libqt6widgets6 libqt6serialport6 libqt6printsupport6 libqt6gui6 libqt6core6 libc6; do
    grep -Eq "(^|, )$lib( |,|$)" <<<"$depends" && echo "ok: depends on $lib" \
        || bad "Depends lacks $lib: $depends"
done
exit $fail
