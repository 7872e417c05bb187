# SPDX-License-Identifier: GPL-3.0-or-later
# The golden table: reading, rendering, squaring and summing over seeded cases, which must print
# the same bytes on every processor. Each build writes how to run its own table (etalon.commande);
# the host's build, given the other builds' folders in TRIGONEX_ETALONS, runs them all and compares.
add_executable(trigonex_etalon etalon/etalon.cpp)
target_link_libraries(trigonex_etalon PRIVATE trigonex_exercise trigonex_warnings)

if(EMSCRIPTEN)
    set(processeur wasm32)
else()
    set(processeur ${CMAKE_SYSTEM_PROCESSOR})
endif()
set(commande ${processeur} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:trigonex_etalon>)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/etalon.commande CONTENT "$<JOIN:${commande},\n>\n")

set(TRIGONEX_ETALONS "" CACHE STRING
    "Build folders of other processors whose golden tables must match this build's")
if(TRIGONEX_ETALONS)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(commandes ${CMAKE_BINARY_DIR}/etalon.commande)
    foreach(dossier IN LISTS TRIGONEX_ETALONS)
        list(APPEND commandes ${dossier}/etalon.commande)
    endforeach()
    add_test(NAME etalon_memes_octets
             COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/etalon/comparer.py
                     ${CMAKE_CURRENT_BINARY_DIR}/etalon ${commandes})
    set_tests_properties(etalon_memes_octets PROPERTIES LABELS etalon TIMEOUT 900
                         ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
endif()
