# SPDX-License-Identifier: GPL-3.0-or-later
# The page (build-web/trigonex.html, built by scripts/web.sh) in a real
# headless Chromium, opened from disk with the network cut off, driven by
# real key and mouse events through the DevTools protocol and read back
# through the document and the accessibility tree. Each test starts and
# ends its own browser, so they run in parallel.

find_program(TRIGONEX_CHROMIUM chromium)
set(TRIGONEX_PAGE "${PROJECT_SOURCE_DIR}/build-web/trigonex.html"
    CACHE FILEPATH "The page the browser tests open")

if(NOT TRIGONEX_CHROMIUM)
    message(STATUS "chromium not found: the page's tests are left out")
    return()
endif()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(page_scripts ${CMAKE_CURRENT_SOURCE_DIR}/page)

# souris: one exercise with the mouse, closed boxes and Cancel included.
# clavier: two exercises with the keyboard alone (2,1; 2,8; 3,5 and 3, 4, 6).
# debordement: a length whose square overflows, the error box, and on.
# disposition: the layout in CSS pixels, centred, and shrunk to fit.
# serveur: the page from a static web server on a free loopback port.
foreach(scenario souris clavier debordement disposition serveur)
    add_test(NAME page_${scenario}
             COMMAND Python3::Interpreter ${page_scripts}/${scenario}.py ${TRIGONEX_PAGE})
    set_tests_properties(page_${scenario} PROPERTIES LABELS page TIMEOUT 180
                         ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
endforeach()
