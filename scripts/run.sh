#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds TRIGONEX and launches it.
source "$(dirname "$0")/prepare.sh"
installer_manquants "${paquets_programme[@]}"
construire "$racine/build-release" -DCMAKE_BUILD_TYPE=Release -DTRIGONEX_TESTS=OFF
exec "$racine/build-release/app/trigonex"
