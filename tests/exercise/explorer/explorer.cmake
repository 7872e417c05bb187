# SPDX-License-Identifier: GPL-3.0-or-later
# Random exploration of the headless procedure with RapidCheck: a few thousand
# sequences in the suite; TRIGONEX_EXPLORATION=<sequences> for a long run.

# The player and its invariants need no RapidCheck: every processor builds them, and plays
# sequences drawn on the host from a file.
add_library(trigonex_explorateur_jeu STATIC exercise/explorer/explorateur.cpp
                                            exercise/explorer/explorateur_sequences.cpp)
target_include_directories(trigonex_explorateur_jeu PUBLIC exercise/explorer support)
target_link_libraries(trigonex_explorateur_jeu
    PUBLIC trigonex_ecran_factice
    PRIVATE trigonex_warnings)
add_executable(trigonex_rejouer exercise/explorer/rejouer.cpp)
target_link_libraries(trigonex_rejouer PRIVATE trigonex_explorateur_jeu trigonex_warnings)
if(EMSCRIPTEN)
    # The file of sequences is read from the machine's own file system.
    target_link_options(trigonex_rejouer PRIVATE -sNODERAWFS=1)
endif()
trigonex_commande(trigonex_rejouer)

# Emscripten has no RapidCheck: there the explorer is only the sequences played above.
if(EMSCRIPTEN)
    return()
endif()
find_package(rapidcheck REQUIRED)

add_library(trigonex_explorateur STATIC exercise/explorer/explorateur_grammaire.cpp)
target_link_libraries(trigonex_explorateur
    PUBLIC trigonex_explorateur_jeu rapidcheck
    PRIVATE trigonex_warnings)

# Under an emulator, a sample: a few hundred sequences.
set(environnement "")
if(CMAKE_CROSSCOMPILING)
    set(environnement ENVIRONMENT TRIGONEX_EXPLORATION=400)
endif()
trigonex_test(test_explorateur
    SOURCES exercise/explorer/test_explorateur.cpp
    LIBS trigonex_explorateur
    PROPERTIES LABELS explorateur ${environnement})

# The same sequences played on every processor: none breaks an invariant, and each meets the same
# moments and plays the same way everywhere.
if(TRIGONEX_AUTRES_PROCESSEURS)
    add_executable(trigonex_tirer_sequences exercise/explorer/tirer.cpp)
    target_link_libraries(trigonex_tirer_sequences PRIVATE trigonex_explorateur trigonex_warnings)
    set(sequences ${CMAKE_CURRENT_BINARY_DIR}/explorateur_sequences.txt)
    add_test(NAME explorateur_tirer_sequences
             COMMAND trigonex_tirer_sequences 1010 20240611 ${sequences})
    set_tests_properties(explorateur_tirer_sequences PROPERTIES
                         FIXTURES_SETUP explorateur_sequences LABELS processeurs)
    trigonex_memes_octets(explorateur_memes_octets trigonex_rejouer ${sequences})
    set_tests_properties(explorateur_memes_octets PROPERTIES
                         FIXTURES_REQUIRED explorateur_sequences)
endif()
