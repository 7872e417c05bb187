# The Qt window's widget tests, on the offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS Test)

trigonex_test(test_fenetre
    SOURCES test_fenetre_outils.cpp test_fenetre_disposition.cpp test_fenetre_boites.cpp
            test_fenetre_saisie.cpp
    LIBS trigonex_window Qt6::Test
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
