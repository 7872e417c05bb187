# SPDX-License-Identifier: GPL-3.0-or-later
# The golden table: reading, rendering, squaring and summing over seeded cases.
add_executable(trigonex_etalon numbers/golden/etalon.cpp)
# The error box's words for an incident are the procedure's: it prints those.
target_link_libraries(trigonex_etalon PRIVATE trigonex_exercise trigonex_warnings)
trigonex_commande(trigonex_etalon)
trigonex_memes_octets(etalon_memes_octets trigonex_etalon)

# Its sha256 is kept in the repository: a change of its bytes, even one made alike on every
# processor, fails here until numbers/golden/empreinte.txt is deliberately updated.
if(NOT CMAKE_CROSSCOMPILING)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_test(NAME etalon_empreinte
             COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/support/comparer.py
                     --empreinte ${CMAKE_CURRENT_SOURCE_DIR}/numbers/golden/empreinte.txt
                     ${CMAKE_CURRENT_BINARY_DIR}/etalon_empreinte
                     ${CMAKE_BINARY_DIR}/trigonex_etalon.commande)
    set_tests_properties(etalon_empreinte PROPERTIES ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
endif()
