# SPDX-License-Identifier: GPL-3.0-or-later
# The page (build-web/trigonex.html, built by scripts/web.sh) in real
# browsers of the three engines, opened from disk, driven by real key, mouse
# and touch events and read back through the document (and, in Chromium,
# the accessibility tree):
#   chromium: Debian's chromium through its DevTools pipe;
#   firefox:  Debian's firefox-esr through its WebDriver BiDi agent;
#   webkit:   WebKitGTK's MiniBrowser through WebKitWebDriver, on an X server
#             of the test's own.
# Each test starts and ends its own browser, so they run in parallel.

find_program(TRIGONEX_CHROMIUM chromium)
find_program(TRIGONEX_FIREFOX firefox-esr)
find_program(TRIGONEX_WEBKITDRIVER WebKitWebDriver)
set(TRIGONEX_PAGE "${PROJECT_SOURCE_DIR}/build-web/trigonex.html"
    CACHE FILEPATH "The page the browser tests open")

# souris: the program's two exercises with the mouse, closed boxes and Cancel included.
# clavier: two exercises with the keyboard alone (2,1; 2,8; 3,5 and 3, 4, 6).
# debordement: a length whose square overflows, the error box, and on.
# disposition: the layout in CSS pixels, centred, and laid out afresh on a
# small screen.
# tactile: one exercise by taps on a tablet, landscape and portrait.
# serveur: the page from a static web server on a free loopback port.
# installation: the folder for a web space (build-web/site/) served from a
#   sub-folder: installable, kept by its worker, two exercises offline, and a
#   new version taken at the next visit.
# serveur_lent: that folder kept by its worker, then its server silent,
#   refusing, answering in 2 s and in 5 s: the kept copy after the worker's
#   wait, the server's when it answers within it, and a late new build taken
#   in the background for the visit after (not in WebKit, to keep the run short).
# disque: trigonex.html and site/index.html opened from disk, without an error.
# politique: an inline script put into a copy of the page is refused.
# ouverture: the introduction open before the program starts, and its OK
#   pressed then kept; from disk, and served with its end held back.
# axe: axe-core at every stage of an exercise (tests/page/axe holds its lockfile).
# contraste: contrasts on the rendered pixels in each palette (DevTools' emulation).
# scorm: the SCORM package played by scorm-again's API in a player's frame
#   (tests/page/scorm holds its lockfile); the page alone, without one; and
#   platforms gone wrong (an API that throws, refuses, answers oddly).
# impression: the page printed to an A4 PDF by the browser, midway and written up
#   (WebKit's driver has no print command).
# redaction_telephone: the write-up's box on phones upright and sideways, measured.
set(scenarios_chromium souris clavier debordement disposition tactile serveur installation
    serveur_lent disque politique ouverture axe contraste scorm impression redaction_telephone)
set(scenarios_firefox souris clavier debordement disposition tactile installation serveur_lent
    disque politique ouverture axe scorm impression redaction_telephone)
set(scenarios_webkit souris clavier debordement disposition tactile installation disque
    politique ouverture axe)

# Every function that can be on the stack while the page's program waits (a box
# open) is one Asyncify instruments: checked on the compiler's syntax tree of
# the program's sources against -sASYNCIFY_ONLY, with a witness of helpers that
# open boxes from outside the list, which the check must name.
find_program(TRIGONEX_EMXX em++)
if(TRIGONEX_EMXX)
    file(GLOB sources_asyncify ${PROJECT_SOURCE_DIR}/exercise/*.cpp
         ${PROJECT_SOURCE_DIR}/frontend/*.cpp)
    list(APPEND sources_asyncify ${PROJECT_SOURCE_DIR}/web/principal.cpp
         ${PROJECT_SOURCE_DIR}/web/frontal_page.cpp ${PROJECT_SOURCE_DIR}/web/donnees_page.cpp)
    add_test(NAME page_asyncify
             COMMAND ${TRIGONEX_PYTHON_DEBIAN} ${PROJECT_SOURCE_DIR}/web/asyncify.py
                     ${PROJECT_SOURCE_DIR}/web/CMakeLists.txt ${TRIGONEX_EMXX} ${sources_asyncify}
                     -I ${PROJECT_SOURCE_DIR}/numbers -I ${PROJECT_SOURCE_DIR}/sketch
                     -I ${PROJECT_SOURCE_DIR}/exercise -I ${PROJECT_SOURCE_DIR}/frontend
                     -I ${PROJECT_SOURCE_DIR}/web
                     --temoin ${PROJECT_SOURCE_DIR}/tests/web/asyncify_temoin.cpp)
    set_tests_properties(page_asyncify PROPERTIES LABELS page TIMEOUT 240
                         ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
endif()

foreach(moteur chromium firefox webkit)
    if(moteur STREQUAL "chromium")
        set(trouve ${TRIGONEX_CHROMIUM})
    elseif(moteur STREQUAL "firefox")
        set(trouve ${TRIGONEX_FIREFOX})
    else()
        set(trouve ${TRIGONEX_WEBKITDRIVER})
    endif()
    if(NOT trouve)
        message(STATUS "${moteur} not found: the page's tests in it are left out")
        continue()
    endif()
    foreach(scenario ${scenarios_${moteur}})
        set(nom page_${scenario}_${moteur})
        trigonex_test_python(${nom} tests.page.${scenario} ${TRIGONEX_PAGE} --moteur ${moteur})
        set_tests_properties(${nom} PROPERTIES LABELS "page;${moteur}" TIMEOUT 240)
    endforeach()
endforeach()

# agite: a restless pupil, random taps, clicks, keys, typing and resizes from a
# seed (printed; TRIGONEX_GRAINE replays it), about a minute a run (TRIGONEX_AGITE
# seconds by hand): at most one box shown, holding the keyboard over a window
# that takes no click; with none, the window takes clicks; no script error.
# boite_bousculee: taps on the window while a box opens on a phone held
# sideways; the box shown has the keyboard.
foreach(moteur chromium firefox)
    if(moteur STREQUAL "chromium" AND NOT TRIGONEX_CHROMIUM)
        continue()
    elseif(moteur STREQUAL "firefox" AND NOT TRIGONEX_FIREFOX)
        continue()
    endif()
    trigonex_test_python(page_agite_${moteur} tests.page.agite ${TRIGONEX_PAGE} --moteur ${moteur})
    set_tests_properties(page_agite_${moteur} PROPERTIES LABELS "page;${moteur}" TIMEOUT 240)
    trigonex_test_python(page_boite_bousculee_${moteur} tests.page.boite_bousculee
                         ${TRIGONEX_PAGE} --moteur ${moteur})
    set_tests_properties(page_boite_bousculee_${moteur} PROPERTIES LABELS "page;${moteur}"
                         TIMEOUT 240)
endforeach()

# telephone: one exercise by taps on a phone, one screen a test: upright,
# sideways, 320 pixels wide, and 200 % zoom on a 1280 x 800 screen (the
# last two in Chromium only, to keep the run short).
set(ecrans_chromium debout debout-grand couche etroit zoom-200)
set(ecrans_firefox debout debout-grand couche)
foreach(moteur chromium firefox)
    if(moteur STREQUAL "chromium" AND NOT TRIGONEX_CHROMIUM)
        continue()
    elseif(moteur STREQUAL "firefox" AND NOT TRIGONEX_FIREFOX)
        continue()
    endif()
    foreach(ecran ${ecrans_${moteur}})
        set(nom page_telephone_${ecran}_${moteur})
        trigonex_test_python(${nom} tests.page.telephone ${TRIGONEX_PAGE} --moteur ${moteur}
                             --ecran ${ecran})
        set_tests_properties(${nom} PROPERTIES LABELS "page;${moteur}" TIMEOUT 300)
    endforeach()
endforeach()

# The page's pure logic under node's own test runner, without a browser: the
# texts cut to a length, the platform's API looked for and recorded to, the
# printed sheet's contents, and every module imported with no page at all
# (tests/page/unitaires, one ES module a concern).
find_program(TRIGONEX_NODE node)
if(TRIGONEX_NODE)
    add_test(NAME page_unitaires
             COMMAND ${TRIGONEX_NODE} --test ${CMAKE_CURRENT_LIST_DIR}/unitaires/)
    set_tests_properties(page_unitaires PROPERTIES LABELS "page" TIMEOUT 60)
else()
    message(STATUS "node not found: the page's unit tests are left out")
endif()

# The SCORM package as a platform reads it: its files, its manifest well
# formed, the page unchanged, the same bytes written again.
trigonex_test_python(page_paquet_scorm tests.page.paquet_scorm ${TRIGONEX_PAGE})
set_tests_properties(page_paquet_scorm PROPERTIES LABELS "page" TIMEOUT 60)
