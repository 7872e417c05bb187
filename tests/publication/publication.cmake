# SPDX-License-Identifier: GPL-3.0-or-later
# The release files and the forge's pipeline.
# versions: project()'s version, the teachers' changelog, Debian's and AppStream's agree
#   (and, as a witness, a tree where one lags is refused).
# forge: gitlab-ci-local (tests/publication holds its lockfile, with the Node 22 it runs
#   on) validates .gitlab-ci.yml and runs its dist and pages jobs in a fresh clone; the
#   files of dist/ checked (SHA256SUMS, the version in the page, the SCORM manifest and
#   the .deb, every zip, lintian). It builds the page and the Debian package through
#   ccache: under 2 minutes on a machine that has built the project before.
# reproductible: scripts/dist.sh in a second fresh clone, elsewhere, gives the same
#   bytes: as long again, for the one check that a release can be rebuilt and compared.
# site_ENGINE: the site zip of that release unzipped and served from a sub-folder, put
#   through the web-space folder's test (tests.page.installation).
add_test(NAME publication_versions
         COMMAND ${TRIGONEX_PYTHON_DEBIAN} -B ${PROJECT_SOURCE_DIR}/packaging/publication.py verifier)
add_test(NAME publication_versions_temoin
         COMMAND ${TRIGONEX_PYTHON_DEBIAN} -B ${PROJECT_SOURCE_DIR}/packaging/publication.py
                 verifier --temoin)
set_tests_properties(publication_versions publication_versions_temoin PROPERTIES
                     LABELS publication)

set(publication_sortie ${CMAKE_CURRENT_BINARY_DIR}/publication)
trigonex_test_python(publication_forge tests.publication.forge ${publication_sortie})
# Its builds take the machine's two cores.
set_tests_properties(publication_forge PROPERTIES LABELS publication TIMEOUT 900 PROCESSORS 2
                     FIXTURES_SETUP publication_dist)
trigonex_test_python(publication_reproductible tests.publication.reproductible
                     ${publication_sortie})
set_tests_properties(publication_reproductible PROPERTIES LABELS publication TIMEOUT 900
                     PROCESSORS 2 FIXTURES_REQUIRED publication_dist)
foreach(moteur chromium firefox)
    if(moteur STREQUAL "chromium" AND NOT TRIGONEX_CHROMIUM)
        continue()
    elseif(moteur STREQUAL "firefox" AND NOT TRIGONEX_FIREFOX)
        continue()
    endif()
    set(nom publication_site_${moteur})
    trigonex_test_python(${nom} tests.page.installation ${publication_sortie}/trigonex.html
                         --moteur ${moteur})
    set_tests_properties(${nom} PROPERTIES LABELS "publication;page;${moteur}" TIMEOUT 240
                         FIXTURES_REQUIRED publication_dist)
endforeach()
