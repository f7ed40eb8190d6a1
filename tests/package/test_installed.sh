# The Debian package for real: lintian, the desktop entry and the AppStream data as shipped; then
# the package installed, the installed game played from another folder, and the package removed
# again, also when a check fails. test_installed.sh PACKAGE.deb (as root, or with sudo)
set -euo pipefail
deb=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
fail() { echo "FAIL: $*" >&2; exit 1; }
# dpkg's own word for the package's state: installed, not-installed, config-files, ...
is_installed() { [ "$(dpkg-query -W -f='${db:Status-Status}' marrowdale 2>/dev/null)" = installed ]; }

unpacked=$(mktemp -d /tmp/marrowdale-deb.XXXXXX)
installed=0
remove_package() {
  [ "$installed" = 1 ] || return 0
  $sudo apt-get -o DPkg::Lock::Timeout=600 purge -y -qq marrowdale >/dev/null
  is_installed && echo "FAIL: marrowdale is still installed" >&2
  installed=0
}
cleanup() { remove_package; rm -rf "$unpacked"; }
trap cleanup EXIT

# What the package ships, before anything is installed.
lintian --fail-on error,warning "$deb" || fail "lintian"
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/marrowdale.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml || fail "AppStream data"
for path in usr/games/marrowdale usr/lib/games/marrowdale/marrowdale; do
  [ -x "$unpacked/$path" ] || fail "$path is not an executable in the package"
done
for path in usr/share/games/marrowdale/dat/marrowdale.dat usr/share/man/man6/marrowdale.6.gz \
  usr/share/doc/marrowdale/copyright usr/share/doc/marrowdale/changelog.gz \
  usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/marrowdale.png; do
  [ -f "$unpacked/$path" ] || fail "$path is missing from the package"
done
for size in 48 64 128 256; do
  [ "$(identify -format '%wx%h %[channels]' \
    "$unpacked/usr/share/icons/hicolor/${size}x$size/apps/marrowdale.png")" = "${size}x$size srgba" ] ||
    fail "the ${size}px icon is not a ${size}x$size picture with alpha"
done

# Installing touches the whole machine: one install at a time, and never over a copy that
# someone installed to play.
exec 9>/tmp/marrowdale-package-test.lock
flock 9
if is_installed; then
  fail "marrowdale is installed on this machine already; remove it (apt-get purge marrowdale) to run this test"
fi
installed=1
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "$deb" >/dev/null ||
  fail "installing $deb"

# The installed launcher, started from a folder without a datafile: title, menu, level 1, and
# Esc back out through the level screen and the menu.
source "$here/../e2e/lib.sh" /usr/games/marrowdale /usr/share/games/marrowdale/dat/marrowdale.dat
trap 'e2e_cleanup; cleanup' EXIT
mkdir -p "$E2E_DIR/run"
start_display
start_game
enter_level_one
press Escape
wait_for_level_card
press Escape
wait_for_line "Menu." 10 2
press Escape
wait_exit
[ "$E2E_STATUS" = 0 ] || fail "the installed game left with status $E2E_STATUS"
[ "$(head -5 "$E2E_DIR/stdout")" = $'Loading font.\nIntro.\nMenu.\nGame: Map "dat/marrowdale.dat#map1.tga".\nLoading tiles.' ] ||
  fail "stdout: $(head -5 "$E2E_DIR/stdout")"
[ "$(tail -1 "$E2E_DIR/stdout")" = "Menu." ] || fail "the game did not leave from the menu"
! grep '^Missing ' "$E2E_DIR/stderr" || fail "the installed game missed part of its datafile"
echo "package: ok"
