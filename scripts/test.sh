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
    local debut=$SECONDS statut=0
    "$@" || statut=$?
    etapes+=("$(printf '%-28s %5d s' "$nom" $((SECONDS - debut)))")
    echo "== $nom : $((SECONDS - debut)) s"
    return "$statut"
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

# The host's tests mostly wait: on browsers, X servers and the page's own timers. Meanwhile the
# other processors' tests and the sanitizer build and tests run beside them at the lowest
# priority, on the processor time those tests leave; their output follows the host's. What
# Orca hears comes last, alone: a busy machine reorders what the screen reader is told.
arriere_plan() {
    etapes=()
    trap 'printf "%s\n" "${etapes[@]}" > "$racine/build/etapes_arriere_plan.txt"' EXIT
    etape "tests ARM64" ctest --test-dir "$racine/build-aarch64" --output-on-failure \
        -j"$(nproc)" "$@"
    etape "tests WebAssembly" ctest --test-dir "$racine/build-wasm" --output-on-failure \
        -j"$(nproc)" "$@"
    # The same C++ once more under AddressSanitizer and UndefinedBehaviorSanitizer. The
    # whole-program tests drive the release-like build above, the page's tests the page, and
    # the release, package, licence and generated-table checks run no C++ of this build.
    etape "construction sanitizers" construire "$racine/build-asan" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIGONEX_TESTS=ON -DTRIGONEX_SANITIZE=ON
    etape "tests sanitizers" env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
        UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir "$racine/build-asan" \
        --output-on-failure -j"$(nproc)" -LE 'programme|page|publication|paquet|licence|nombre' "$@"
}
journal_arriere_plan="$racine/build/arriere_plan.log"
rm -f "$racine/build/etapes_arriere_plan.txt"
nice -n 19 bash -c "$(declare -f etape construire arriere_plan); racine='$racine'; set -euo pipefail; arriere_plan \"\$@\"" \
    arriere_plan "$@" > "$journal_arriere_plan" 2>&1 &
pid_arriere_plan=$!

# Two tests a core: a browser's test keeps about half a core busy, waiting the rest of the
# time on the page's own timers (measured: 12 s of processor time for 38 s of Firefox's).
statut=0
etape "tests hôte" ctest --test-dir "$racine/build" --output-on-failure -j"$((2 * $(nproc)))" \
    -LE orca "$@" || statut=$?
statut_arriere_plan=0
wait "$pid_arriere_plan" || statut_arriere_plan=$?
cat "$journal_arriere_plan"
if [ -f "$racine/build/etapes_arriere_plan.txt" ]; then
    while IFS= read -r e; do etapes+=("$e (en arrière-plan)"); done < "$racine/build/etapes_arriere_plan.txt"
fi
etape "tests entendus" ctest --test-dir "$racine/build" --output-on-failure -L orca "$@" ||
    statut=$?
[ "$statut_arriere_plan" -eq 0 ] || statut=$statut_arriere_plan
exit "$statut"
