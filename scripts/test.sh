#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds TRIGONEX with its tests and runs them all
# through ctest. Widget tests use Qt's offscreen platform; each whole-program
# test starts its own X server, window manager and session bus; each test of
# the page starts its own headless Chromium.
source "$(dirname "$0")/prepare.sh"
installer_manquants "${paquets_programme[@]}" "${paquets_tests[@]}"
# The page that the browser tests open: build-web/trigonex.html.
"$racine/scripts/web.sh" >/dev/null
construire "$racine/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIGONEX_TESTS=ON \
    -DTRIGONEX_PAGE="$racine/build-web/trigonex.html"

ctest --test-dir "$racine/build" --output-on-failure -j"$(nproc)" "$@"

# The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
# The whole-program tests drive the release-like build above and the page's
# tests the page; they are left out here.
construire "$racine/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIGONEX_TESTS=ON \
    -DTRIGONEX_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$racine/build-asan" --output-on-failure -j"$(nproc)" -LE 'programme|page' "$@"
