#!/usr/bin/env bash
# Installs what is missing, builds TRIGONEX with its tests and runs them all
# through ctest, with a private X server for the whole-program tests.
source "$(dirname "$0")/prepare.sh"
installer_manquants "${paquets_programme[@]}" "${paquets_tests[@]}"
construire "$racine/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIGONEX_TESTS=ON

# A private X server on a free display, gone when the tests end.
fd_affichage=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_affichage" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$fd_affichage"' EXIT
for _ in $(seq 100); do
    [ -s "$fd_affichage" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n1 "$fd_affichage")"

ctest --test-dir "$racine/build" --output-on-failure -j"$(nproc)" "$@"

# The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
# The whole-program tests drive the release-like build above; they are left out here.
construire "$racine/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIGONEX_TESTS=ON \
    -DTRIGONEX_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$racine/build-asan" --output-on-failure -j"$(nproc)" -LE programme "$@"
