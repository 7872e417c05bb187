# SPDX-License-Identifier: GPL-3.0-or-later
# WebAssembly with Debian's emscripten; the programs built run under node, so ctest and
# gtest_discover_tests work as on the host:
#   cmake -S . -B build-wasm --toolchain cmake/wasm.cmake -DTRIGONEX_NOYAU=ON
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Debian's emscripten finds its JavaScript optimiser (acorn) only through Debian's node modules
# when the machine's node is another build: give every compile and link step the path.
set(ENV{NODE_PATH} /usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# The core reports errors by exceptions, which emscripten leaves out unless asked. The module goes
# inside the script: the loader of this emscripten cannot fetch a separate .wasm file under recent
# node.
set(CMAKE_C_FLAGS_INIT "-fexceptions")
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1")
# Debug information would make each test script ten times larger and its start under node slower.
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O2 -DNDEBUG" CACHE STRING "")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -DNDEBUG" CACHE STRING "")
