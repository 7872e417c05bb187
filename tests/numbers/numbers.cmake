# SPDX-License-Identifier: GPL-3.0-or-later
# Number text: reading and rendering with the decimal comma, and the arithmetic guard.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MPFR REQUIRED IMPORTED_TARGET mpfr gmp)

# Independent models the differential tests and the fuzz target compare against.
add_library(trigonex_oracle_nombre STATIC numbers/oracle_nombre.cpp)
target_include_directories(trigonex_oracle_nombre PUBLIC numbers support)
target_link_libraries(trigonex_oracle_nombre PUBLIC PkgConfig::MPFR PRIVATE trigonex_warnings)

# Against the core as built, and against the core without the compiler's 128-bit integer.
foreach(coeur IN ITEMS trigonex_numbers trigonex_numbers_portable)
    string(REPLACE "trigonex_numbers" "test_nombre" nom ${coeur})
    trigonex_test(${nom}
        SOURCES numbers/test_nombre.cpp numbers/test_nombre_hasard.cpp
        LIBS ${coeur} trigonex_oracle_nombre)
    # The flag tests only mean something in optimised code, where the compiler is free to move
    # floating-point work around them: keep this test optimised whatever the build type.
    target_compile_options(${nom} PRIVATE -O2)
endforeach()
if(CMAKE_BUILD_TYPE MATCHES "^(Debug|)$")
    message(WARNING "trigonex_numbers is built without optimisation: test_nombre checks the "
                    "arithmetic guard in code the compiler did not get to rearrange.")
endif()

if(TRIGONEX_FUZZ)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # Coverage for the code under test, the fuzzing engine for the target itself.
        target_compile_options(trigonex_numbers PRIVATE -fsanitize=fuzzer-no-link)
        add_executable(fuzz_lire_nombre numbers/fuzz/fuzz_lire_nombre.cpp)
        target_compile_options(fuzz_lire_nombre PRIVATE -fsanitize=fuzzer)
        target_link_options(fuzz_lire_nombre PRIVATE -fsanitize=fuzzer)
        target_link_libraries(fuzz_lire_nombre
            PRIVATE trigonex_numbers trigonex_oracle_nombre trigonex_warnings)
    else()
        message(WARNING "TRIGONEX_FUZZ needs clang: the fuzz targets are left out.")
    endif()
endif()
