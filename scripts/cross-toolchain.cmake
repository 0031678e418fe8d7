# Debian's cross compilers for one architecture, with the programs run under qemu-user:
#   cmake -DCMAKE_TOOLCHAIN_FILE=scripts/cross-toolchain.cmake -DUMRECHNUNG_CROSS=<triple>:<processor>:<qemu>
# for example aarch64-linux-gnu:aarch64:aarch64 (scripts/cross-test knows the four).
# try_compile projects read this file too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES UMRECHNUNG_CROSS)
string(REPLACE ":" ";" cross_parts "${UMRECHNUNG_CROSS}")
list(GET cross_parts 0 cross_triple)
list(GET cross_parts 1 cross_processor)
list(GET cross_parts 2 cross_qemu)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${cross_processor})
set(CMAKE_CXX_COMPILER ${cross_triple}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${cross_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${cross_qemu}-static -L /usr/${cross_triple})
