#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds TRIGONEX with its tests and runs them all
# through ctest. Widget tests use Qt's offscreen platform; each whole-program
# test starts its own X server, window manager and session bus; each test of
# the page starts its own browser (Chromium, Firefox ESR or WebKitGTK, the last
# on an X server of its own). The exercise core and its headless
# tests are also built for ARM64 (run under qemu-user) and WebAssembly (run
# under node), and the golden table must print the same bytes on all three
# processors.
source "$(dirname "$0")/prepare.sh"
installer_manquants "${paquets_programme[@]}" "${paquets_tests[@]}" "${paquets_processeurs[@]}"
installer_axe
installer_scorm
installer_forge
# The page that the browser tests open: build-web/trigonex.html.
"$racine/scripts/web.sh" >/dev/null

# The other processors first: the host's build compares their golden tables with its own.
construire "$racine/build-aarch64" --toolchain "$racine/cmake/aarch64.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIGONEX_NOYAU=ON
construire "$racine/build-wasm" --toolchain "$racine/cmake/wasm.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIGONEX_NOYAU=ON
construire "$racine/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIGONEX_TESTS=ON \
    -DTRIGONEX_PAGE="$racine/build-web/trigonex.html" \
    "-DTRIGONEX_AUTRES_PROCESSEURS=$racine/build-aarch64;$racine/build-wasm"

ctest --test-dir "$racine/build" --output-on-failure -j"$(nproc)" "$@"
ctest --test-dir "$racine/build-aarch64" --output-on-failure -j"$(nproc)" "$@"
ctest --test-dir "$racine/build-wasm" --output-on-failure -j"$(nproc)" "$@"

# The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
# The whole-program tests drive the release-like build above and the page's
# tests the page; they are left out here.
construire "$racine/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIGONEX_TESTS=ON \
    -DTRIGONEX_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$racine/build-asan" --output-on-failure -j"$(nproc)" -LE 'programme|page' "$@"
