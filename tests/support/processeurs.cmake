# SPDX-License-Identifier: GPL-3.0-or-later
# What must be the same bytes on every processor. Each build writes how to run its own programs
# (NAME.commande: the processor, then the command, with the emulator when there is one); the host's
# build, given the other builds' folders in TRIGONEX_AUTRES_PROCESSEURS, runs them all on the same
# input and compares their outputs (support/comparer.py).
if(EMSCRIPTEN)
    set(TRIGONEX_PROCESSEUR wasm32)
else()
    set(TRIGONEX_PROCESSEUR ${CMAKE_SYSTEM_PROCESSOR})
endif()
set(TRIGONEX_AUTRES_PROCESSEURS "" CACHE STRING
    "Build folders for other processors whose outputs must match this build's")
if(TRIGONEX_AUTRES_PROCESSEURS)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
endif()

function(trigonex_commande cible)
    set(commande ${TRIGONEX_PROCESSEUR} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${cible}>)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/${cible}.commande CONTENT "$<JOIN:${commande},\n>\n")
endfunction()

# trigonex_memes_octets(TEST CIBLE [ARGUMENTS...]): runs CIBLE of every build with ARGUMENTS.
function(trigonex_memes_octets test cible)
    if(NOT TRIGONEX_AUTRES_PROCESSEURS)
        return()
    endif()
    set(commandes ${CMAKE_BINARY_DIR}/${cible}.commande)
    foreach(dossier IN LISTS TRIGONEX_AUTRES_PROCESSEURS)
        list(APPEND commandes ${dossier}/${cible}.commande)
    endforeach()
    add_test(NAME ${test}
             COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/support/comparer.py
                     ${CMAKE_CURRENT_BINARY_DIR}/${test} ${commandes} -- ${ARGN})
    set_tests_properties(${test} PROPERTIES LABELS processeurs TIMEOUT 900
                         ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
endfunction()
