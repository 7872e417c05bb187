# SPDX-License-Identifier: GPL-3.0-or-later
# ARM64 (AArch64) Linux with Debian's cross compiler (g++-aarch64-linux-gnu); the programs built run
# under qemu-user, so ctest and gtest_discover_tests work as on the host:
#   cmake -S . -B build-aarch64 --toolchain cmake/aarch64.cmake -DTRIGONEX_NOYAU=ON
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
