# SPDX-License-Identifier: GPL-3.0-or-later
# Random exploration of the headless procedure with RapidCheck: a few thousand
# sequences in the suite; TRIGONEX_EXPLORATION=<sequences> for a long run.
find_package(rapidcheck REQUIRED)

add_library(trigonex_explorateur STATIC support/explorateur.cpp support/explorateur_grammaire.cpp)
target_include_directories(trigonex_explorateur PUBLIC support)
target_link_libraries(trigonex_explorateur
    PUBLIC trigonex_ecran_factice rapidcheck
    PRIVATE trigonex_warnings)

# Under an emulator, a sample: a few hundred sequences.
set(environnement "")
if(CMAKE_CROSSCOMPILING)
    set(environnement ENVIRONMENT TRIGONEX_EXPLORATION=400)
endif()
trigonex_test(test_explorateur
    SOURCES test_explorateur.cpp
    LIBS trigonex_explorateur
    PROPERTIES LABELS explorateur ${environnement})
