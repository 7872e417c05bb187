# SPDX-License-Identifier: GPL-3.0-or-later
# What a blind pupil hears: the Orca screen reader on the tests' private
# desktop, with a silent speech server of its own; what it says is read from
# its log.

# ecoute: the program's two exercises with the keyboard alone, heard
# through Orca: what it says.
trigonex_test_python(programme_ecoute tests.spoken.ecoute $<TARGET_FILE:trigonex>)
# Each spoken test runs alone: Orca reports what the accessibility bus tells it
# as it comes, and a machine busy with other tests reorders what it hears.
set_tests_properties(programme_ecoute PROPERTIES LABELS "programme;orca" TIMEOUT 300
                     RUN_SERIAL TRUE)

# voix: the reading of Orca's log (a line of speech not understood fails the
# run) and the check for controls said without a name, on a planted one.
trigonex_test_python(programme_voix tests.spoken.test_voix)
set_tests_properties(programme_voix PROPERTIES LABELS "programme;orca" TIMEOUT 60)

# ecoute_page: the page's two exercises heard through Orca in Chromium and in
# Firefox, the browser's window on the private desktop (scripts/web.sh builds
# the page).
if(DEFINED TRIGONEX_PAGE)
    set(page_ecoutee ${TRIGONEX_PAGE})
else()
    set(page_ecoutee ${PROJECT_SOURCE_DIR}/build-web/trigonex.html)
endif()
foreach(navigateur chromium firefox)
    trigonex_test_python(programme_ecoute_page_${navigateur} tests.spoken.ecoute_page
                         ${navigateur} ${page_ecoutee})
    set_tests_properties(programme_ecoute_page_${navigateur} PROPERTIES
                         LABELS "programme;orca" TIMEOUT 300 RUN_SERIAL TRUE)
endforeach()
