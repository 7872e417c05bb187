# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a private X server, driven from outside by real key
# presses and clicks and read back through the accessibility bus, as a pupil
# and a screen reader meet it. Each test brings up its own desktop (Xvfb,
# openbox, a session bus with the accessibility bus), so they run in
# parallel and need no display.

# deux_exercices: two exercises, buttons and boxes with the mouse.
# clavier_seul: two exercises with the keyboard alone.
# sans_fichier: one exercise under strace: no file written, no network.
foreach(scenario deux_exercices clavier_seul sans_fichier)
    trigonex_test_python(programme_${scenario} tests.program.${scenario}
                         $<TARGET_FILE:trigonex>)
endforeach()
# The reading of the trace, on a program that does all that is forbidden.
trigonex_test_python(programme_sans_fichier_temoin tests.program.sans_fichier --temoin)

set_tests_properties(programme_deux_exercices programme_clavier_seul programme_sans_fichier
                     programme_sans_fichier_temoin
                     PROPERTIES LABELS programme TIMEOUT 180)
