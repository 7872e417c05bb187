# SPDX-License-Identifier: GPL-3.0-or-later
# The Qt window's widget tests, on the offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS Test)

# The test application, the responder to modal boxes and the started window.
add_library(trigonex_essai_fenetre STATIC window/test_fenetre_outils.cpp window/test_fenetre.h)
target_include_directories(trigonex_essai_fenetre PUBLIC window)
target_link_libraries(trigonex_essai_fenetre
    PUBLIC trigonex_window Qt6::Test GTest::gtest PRIVATE trigonex_warnings)

trigonex_test(test_fenetre
    SOURCES window/test_fenetre_disposition.cpp window/test_fenetre_boites.cpp window/test_fenetre_saisie.cpp
            window/test_fenetre_accessibilite.cpp window/test_fenetre_impression.cpp
    LIBS trigonex_essai_fenetre
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)

# The same window on a screen of twice the density.
trigonex_test(test_fenetre_echelle
    SOURCES window/test_fenetre_echelle.cpp
    LIBS trigonex_essai_fenetre
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "QT_SCALE_FACTOR=set:2" TIMEOUT 120)

# A monkey at the window: random keys, clicks and answers to every box.
trigonex_test(test_fenetre_singe
    SOURCES window/test_fenetre_singe.cpp
    LIBS trigonex_essai_fenetre
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
