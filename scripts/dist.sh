#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the release files of the commit checked out
# and writes them into dist/, with their checksums:
#   trigonex-VERSION.html          the page alone
#   trigonex-VERSION-site.zip      the folder for a web space (one folder, trigonex/)
#   trigonex-VERSION-scorm.zip     the SCORM 1.2 package for Moodle or Éléa
#   trigonex_VERSION_amd64.deb     the Debian package of the desktop program
#   SHA256SUMS
# VERSION is project()'s in CMakeLists.txt. The same commit gives the same
# bytes: every date in the files is the commit's (SOURCE_DATE_EPOCH), and
# each archive lists its entries in a fixed order with fixed modes.
source "$(dirname "$0")/prepare.sh"
installer_manquants "${paquets_programme[@]}" "${paquets_page[@]}" dpkg-dev file git
installer_esbuild

version="$(python3 -B "$racine/packaging/publication.py" version)"
python3 -B "$racine/packaging/publication.py" verifier >/dev/null
epoque="$(git -C "$racine" log -1 --format=%ct)"
if [ -n "$(git -C "$racine" status --porcelain --untracked-files=no)" ]; then
    echo "dist.sh : attention, des fichiers diffèrent du commit $(git -C "$racine" rev-parse --short HEAD) ;" \
        "les fichiers porteront sa date" >&2
fi

# The builds themselves know nothing of the date: the page's and the test suite's
# build trees stay the same whether a release was made or not.
"$racine/scripts/web.sh" >/dev/null
construire "$racine/build-paquet" -DCMAKE_BUILD_TYPE=Release -DTRIGONEX_TESTS=OFF >/dev/null

export SOURCE_DATE_EPOCH="$epoque"
dist="$racine/dist"
rm -rf "$dist"
mkdir -p "$dist"
paquets="$(mktemp -d)"
trap 'rm -rf "$paquets"' EXIT
# CPack dates the package's files and members by SOURCE_DATE_EPOCH.
cpack --config "$racine/build-paquet/CPackConfig.cmake" -B "$paquets" >/dev/null
cp "$paquets/trigonex_${version}_amd64.deb" "$dist/"
cp "$racine/build-web/trigonex.html" "$dist/trigonex-$version.html"
python3 -B "$racine/web/scorm.py" "$dist/trigonex-$version.html" \
    "$dist/trigonex-$version-scorm.zip"
python3 -B "$racine/web/archive_site.py" "$racine/build-web/site" \
    "$dist/trigonex-$version-site.zip"
(cd "$dist" && LC_ALL=C sha256sum -- $(LC_ALL=C ls) >SHA256SUMS)
cat "$dist/SHA256SUMS"
