#!/usr/bin/env bash
# Builds as a packager would: no preset, plain Release, Debian's default hardening flags, then
# installs into a staging folder and checks that the program is there. Warnings are errors here,
# as in every build the project checks itself; a plain build leaves them warnings.
set -euo pipefail
cd "$(dirname "$0")/.."
arbol=build/instalacion
rm -rf "$arbol" "$arbol-raiz"

export CPPFLAGS="$(dpkg-buildflags --get CPPFLAGS)"
export CFLAGS="$(dpkg-buildflags --get CFLAGS) $CPPFLAGS"
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$arbol" -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$arbol" --parallel "${KELVARA_TRABAJOS:-4}"
DESTDIR="$PWD/$arbol-raiz" cmake --install "$arbol"

programa="$arbol-raiz/usr/bin/kelvara"
if [ ! -x "$programa" ]; then
  echo "the install did not put the program at $programa" >&2
  exit 1
fi
echo "installed: $programa ($(stat -c %s "$programa") bytes)"
