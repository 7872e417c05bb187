# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DFICHIER=<metainfo> -DVERSION=<x.y.z> -P version_publiee.cmake
# Fails unless the metainfo's first (newest) release is VERSION.
file(READ "${FICHIER}" texte)
string(REGEX MATCH "<release[^>]*version=\"([^\"]*)\"" trouve "${texte}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "newest release in ${FICHIER} is '${CMAKE_MATCH_1}', project is ${VERSION}")
endif()
