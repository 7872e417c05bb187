#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds TRIGONEX with its tests and runs them all
# through ctest. Widget tests use Qt's offscreen platform; each whole-program
# test starts its own X server, window manager and session bus; each test of
# the page starts its own browser (Chromium, Firefox ESR or WebKitGTK, the last
# on an X server of its own). The exercise core and its headless
# tests are also built for ARM64 (run under qemu-user) and WebAssembly (run
# under node), and the golden table must print the same bytes on all three
# processors. Each stage's time is printed as it ends, and all of them at the
# end, whether the run passed or not.
source "$(dirname "$0")/prepare.sh"

etapes=()
etape() {
    local nom="$1"
    shift
    local debut=$SECONDS
    "$@"
    etapes+=("$(printf '%-28s %5d s' "$nom" $((SECONDS - debut)))")
    echo "== $nom : $((SECONDS - debut)) s"
}
resumer() {
    echo "== Temps par étape :"
    local e
    for e in "${etapes[@]}"; do echo "   $e"; done
    echo "   $(printf '%-28s %5d s' "total" "$SECONDS")"
}
trap resumer EXIT

installer() {
    installer_manquants "${paquets_programme[@]}" "${paquets_tests[@]}" "${paquets_processeurs[@]}"
    installer_axe
    installer_scorm
    installer_forge
}
etape "paquets" installer
# The page that the browser tests open: build-web/trigonex.html.
page() { "$racine/scripts/web.sh" >/dev/null; }
etape "construction page" page

# The other processors first: the host's build compares their golden tables with its own.
etape "construction ARM64" construire "$racine/build-aarch64" \
    --toolchain "$racine/cmake/aarch64.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIGONEX_NOYAU=ON
etape "construction WebAssembly" construire "$racine/build-wasm" \
    --toolchain "$racine/cmake/wasm.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIGONEX_NOYAU=ON
etape "construction hôte" construire "$racine/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTRIGONEX_TESTS=ON -DTRIGONEX_PAGE="$racine/build-web/trigonex.html" \
    "-DTRIGONEX_AUTRES_PROCESSEURS=$racine/build-aarch64;$racine/build-wasm"

etape "tests hôte" ctest --test-dir "$racine/build" --output-on-failure -j"$(nproc)" "$@"
etape "tests ARM64" ctest --test-dir "$racine/build-aarch64" --output-on-failure -j"$(nproc)" "$@"
etape "tests WebAssembly" ctest --test-dir "$racine/build-wasm" --output-on-failure -j"$(nproc)" "$@"

# The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
# The whole-program tests drive the release-like build above and the page's
# tests the page; they are left out here.
etape "construction sanitizers" construire "$racine/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTRIGONEX_TESTS=ON -DTRIGONEX_SANITIZE=ON
tests_asan() {
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir "$racine/build-asan" --output-on-failure -j"$(nproc)" -LE 'programme|page' "$@"
}
etape "tests sanitizers" tests_asan "$@"
