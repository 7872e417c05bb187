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
# disque: trigonex.html and site/index.html opened from disk, without an error.
# politique: an inline script put into a copy of the page is refused.
# ouverture: the introduction open before the program starts, and its OK
#   pressed then kept; from disk, and served with its end held back.
# axe: axe-core at every stage of an exercise (tests/page/axe holds its lockfile).
# contraste: contrasts on the rendered pixels in each palette (DevTools' emulation).
# impression: the page printed to an A4 PDF by the browser, midway and written up
#   (WebKit's driver has no print command).
# redaction_telephone: the write-up's box on phones upright and sideways, measured.
set(scenarios_chromium souris clavier debordement disposition tactile serveur installation
    disque politique ouverture axe contraste impression redaction_telephone)
set(scenarios_firefox souris clavier debordement disposition tactile installation disque
    politique ouverture axe impression redaction_telephone)
set(scenarios_webkit souris clavier debordement disposition tactile installation disque
    politique ouverture axe)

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
