# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a private X server, driven from outside by real key
# presses and clicks and read back through the accessibility bus, as a pupil
# and a screen reader meet it. Each test brings up its own desktop (Xvfb,
# openbox, a session bus with the accessibility bus), so they run in
# parallel and need no display.

# The accessibility bindings are Debian's, for Debian's own interpreter: an
# interpreter found first on the PATH may not have them.
find_program(TRIGONEX_PYTHON_ATSPI python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT TRIGONEX_PYTHON_ATSPI)
    find_program(TRIGONEX_PYTHON_ATSPI python3 REQUIRED)
endif()

set(programme_scripts ${CMAKE_CURRENT_SOURCE_DIR}/programme)

# deux_exercices: two exercises, buttons and boxes with the mouse.
# clavier_seul: two exercises with the keyboard alone.
# sans_fichier: one exercise under strace: no file written, no network.
foreach(scenario deux_exercices clavier_seul sans_fichier)
    add_test(NAME programme_${scenario}
             COMMAND ${TRIGONEX_PYTHON_ATSPI} ${programme_scripts}/${scenario}.py
                     $<TARGET_FILE:trigonex>)
endforeach()
# The reading of the trace, on a program that does all that is forbidden.
add_test(NAME programme_sans_fichier_temoin
         COMMAND ${TRIGONEX_PYTHON_ATSPI} ${programme_scripts}/sans_fichier.py --temoin)

set_tests_properties(programme_deux_exercices programme_clavier_seul programme_sans_fichier
                     programme_sans_fichier_temoin
                     PROPERTIES LABELS programme TIMEOUT 180
                                ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")

# ecoute: two exercises with the keyboard alone, heard through the Orca
# screen reader (with a silent speech server of its own): what it says.
add_test(NAME programme_ecoute
         COMMAND ${TRIGONEX_PYTHON_ATSPI} ${programme_scripts}/ecoute.py $<TARGET_FILE:trigonex>)
# Each spoken test runs alone: Orca reports what the accessibility bus tells it
# as it comes, and a machine busy with other tests reorders what it hears.
set_tests_properties(programme_ecoute PROPERTIES LABELS "programme;orca" TIMEOUT 300
                     RUN_SERIAL TRUE ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")

# voix: the reading of Orca's log (a line of speech not understood fails the
# run) and the check for controls said without a name, on a planted one.
add_test(NAME programme_voix COMMAND ${TRIGONEX_PYTHON_ATSPI} ${programme_scripts}/test_voix.py)
set_tests_properties(programme_voix PROPERTIES LABELS "programme;orca" TIMEOUT 60
                     ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")

# ecoute_page: the page's two exercises heard through Orca in Chromium and in
# Firefox, the browser's window on the private desktop (scripts/web.sh builds
# the page).
if(DEFINED TRIGONEX_PAGE)
    set(page_ecoutee ${TRIGONEX_PAGE})
else()
    set(page_ecoutee ${PROJECT_SOURCE_DIR}/build-web/trigonex.html)
endif()
foreach(navigateur chromium firefox)
    add_test(NAME programme_ecoute_page_${navigateur}
             COMMAND ${TRIGONEX_PYTHON_ATSPI} ${programme_scripts}/ecoute_page.py ${navigateur}
                     ${page_ecoutee})
    set_tests_properties(programme_ecoute_page_${navigateur} PROPERTIES
                         LABELS "programme;orca" TIMEOUT 300 RUN_SERIAL TRUE
                         ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
endforeach()
