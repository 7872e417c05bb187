#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing and builds the browser page, one self-contained
# file: build-web/trigonex.html, the folder for a web space, build-web/site/,
# and the SCORM package, build-web/trigonex-scorm.zip.
source "$(dirname "$0")/prepare.sh"
installer_manquants "${paquets_page[@]}"
installer_esbuild
cmake -S "$racine" -B "$racine/build-web" --toolchain "$racine/cmake/wasm.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$racine/build-web" --target trigonex_page -j2
echo "$racine/build-web/trigonex.html"
