#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# verifier_paquet.sh BUILD_DIR: packs that build as the Debian package, in a
# folder of its own, and has lintian check it: licence, copyright file,
# changelog, manual page, permissions.
set -euo pipefail
dossier="$(mktemp -d)"
trap 'rm -rf "$dossier"' EXIT
cpack --config "$1/CPackConfig.cmake" -B "$dossier" >/dev/null
paquet=("$dossier"/trigonex_*.deb)
# grep reads the whole listing: stopping at the first match would cut dpkg-deb's pipe.
dpkg-deb -c "${paquet[0]}" | grep ' ./usr/share/doc/trigonex/copyright$' >/dev/null
lintian --fail-on error,warning "${paquet[0]}"
echo "lintian: ${paquet[0]##*/} sans erreur ni avertissement"
