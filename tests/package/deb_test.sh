#!/usr/bin/env bash
# The Debian package as an administrator gets it: what it holds, the
# packages it declares, and the programs run from a scratch root it was
# unpacked into. Exit status 77 (a skip) when the package has not been made.
#   deb_test.sh contents|unpacked PACKAGE VERSION
set -euo pipefail
what=$1 deb=$2 version=$3
if [ ! -f "$deb" ]; then
  echo "needs the package $deb: scripts/package makes it"
  exit 77
fi
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

case $what in
contents)
  listing=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
  for path in ./usr/bin/keywright ./usr/bin/keywright-install ./usr/bin/keywright-export \
      ./usr/share/man/man1/keywright.1 ./usr/share/man/man1/keywright-install.1 \
      ./usr/share/man/man1/keywright-export.1 ./usr/share/keywright/KW.HLP \
      ./usr/share/keywright/initial.tst ./usr/share/keywright/prose.tst \
      ./usr/share/keywright/numbers.tst ./usr/share/keywright/symbols.tst \
      ./usr/share/keywright/code.tst; do
    grep -qxF "$path" <<<"$listing" || fail "$path is not in the package"
  done
  # Nothing of the build or the tests comes along.
  if grep -E 'kw_|gtest|\.a$|/include/' <<<"$listing"; then fail "the package holds files of the build"; fi
  [ "$(dpkg-deb --field "$deb" Package)" = keywright ] || fail "the package is not named keywright"
  [ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "the version is not $version"
  [ "$(dpkg-deb --field "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "the architecture is not this machine's"
  # Every shared library the programs load is declared; ALSA, loaded only
  # to play, and the terminal descriptions beyond the essential ones are
  # recommended.
  depends=$(dpkg-deb --field "$deb" Depends)
  grep -q '\blibc6\b' <<<"$depends" || fail "Depends ($depends) lacks libc6"
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  dpkg-deb --extract "$deb" "$scratch"
  for library in $(objdump -p "$scratch"/usr/bin/* | awk '/NEEDED/ {print $2}' | sort -u); do
    package=$(dpkg-query -S "*/$library" 2>/dev/null | head -n 1 | cut -d: -f1)
    grep -q "\b$package\b" <<<"$depends" || fail "$library ($package) is loaded but not in Depends ($depends)"
  done
  recommends=$(dpkg-deb --field "$deb" Recommends)
  for wanted in libasound2 ncurses-term; do
    grep -q "\b$wanted\b" <<<"$recommends" || fail "Recommends ($recommends) lacks $wanted"
  done
  ;;
unpacked)
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  dpkg-deb --extract "$deb" "$scratch/root"
  for program in keywright keywright-install keywright-export; do
    got=$("$scratch/root/usr/bin/$program" --version) || fail "$program --version ended with status $?"
    [ "$got" = "$program (Keywright IV) $version" ] || fail "$program --version printed '$got'"
  done
  # The installer from the package makes a class folder with the same
  # files the package carries.
  KEYWRIGHT_INSTRUCTOR_PASSWORD=Teach "$scratch/root/usr/bin/keywright-install" "$scratch/class" >/dev/null ||
    fail "keywright-install from the package failed"
  [ "$(stat -c %s "$scratch/class/KWJ.HIS")" = 15466 ] || fail "the class's KWJ.HIS is not 15466 bytes"
  cmp -s "$scratch/class/KW.HLP" "$scratch/root/usr/share/keywright/KW.HLP" ||
    fail "the class's KW.HLP differs from the package's"
  ;;
*)
  echo "usage: deb_test.sh contents|unpacked PACKAGE VERSION" >&2
  exit 2
  ;;
esac
[ "$failures" -eq 0 ]
