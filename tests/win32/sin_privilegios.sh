#!/bin/sh
# Runs a Windows test executable under Wine as an unprivileged user, in a Wine prefix of that
# user's own: run as root, Wine lets read-only files be opened for writing, so the paths a
# user's program takes would go untested.
#   sin_privilegios.sh CARPETA --preparar        makes the user's folder and fresh prefix
#   sin_privilegios.sh CARPETA --limpiar         removes them
#   sin_privilegios.sh CARPETA EXE [ARCHIVO...]  runs EXE there, with the files it needs beside it
set -eu
carpeta=$1
shift
if [ "$(id -u)" -ne 0 ]; then
  echo "not run as root: the other runs are unprivileged already"
  exit 77
fi
if ! id nobody >/dev/null 2>&1; then
  echo "no unprivileged user 'nobody' here"
  exit 77
fi
como_nobody() {
  setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups \
    env HOME="$carpeta" WINEPREFIX="$carpeta/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$@"
}
if [ "$1" = --limpiar ]; then
  como_nobody wineserver --kill 2>/dev/null || true
  rm -rf "$carpeta"
  exit 0
fi
if [ "$1" = --preparar ]; then
  rm -rf "$carpeta"
  mkdir -p "$carpeta"
  chown nobody "$carpeta"
  como_nobody wineboot --init
  como_nobody wineserver --wait
  exit 0
fi
programa=$(basename "$1")
cp "$@" "$carpeta/"
for archivo in "$@"; do chmod a+r "$carpeta/$(basename "$archivo")"; done
cd "$carpeta"
exec setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups \
  env HOME="$carpeta" WINEPREFIX="$carpeta/wine" WINEDEBUG=-all "$(command -v wine)" "./$programa"
