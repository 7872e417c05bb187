#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then builds what the benchmarks need (build-bench,
# Release) and runs them: start-up, memory and idleness against a bare Qt
# program under a private Xvfb, and one whole exercise through the headless
# core. Arguments go to mesurer.py (--help lists them).
source "$(dirname "$0")/../scripts/prepare.sh"
installer_manquants "${paquets_programme[@]}" "${paquets_tests[@]}" libxcb1-dev linux-perf
exec python3 "$racine/bench/mesurer.py" "$@"
