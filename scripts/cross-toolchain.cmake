# Debian's cross compilers for one architecture, with the programs run under qemu-user:
#   cmake -DCMAKE_TOOLCHAIN_FILE=scripts/cross-toolchain.cmake -DUMRECHNUNG_CROSS=<triple>:<processor>:<qemu>
# for example aarch64-linux-gnu:aarch64:aarch64 (scripts/cross-test knows the four).
# try_compile projects read this file too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES UMRECHNUNG_CROSS UMRECHNUNG_CROSS_ROOT)
string(REPLACE ":" ";" cross_parts "${UMRECHNUNG_CROSS}")
list(GET cross_parts 0 cross_triple)
list(GET cross_parts 1 cross_processor)
list(GET cross_parts 2 cross_qemu)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${cross_processor})
set(CMAKE_CXX_COMPILER ${cross_triple}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${cross_triple})
# Optionally a folder with the target's Debian packages unpacked (Qt and what it needs).
if(UMRECHNUNG_CROSS_ROOT)
  set(CMAKE_SYSROOT ${UMRECHNUNG_CROSS_ROOT})
  list(APPEND CMAKE_FIND_ROOT_PATH ${UMRECHNUNG_CROSS_ROOT})
  set(ENV{PKG_CONFIG_LIBDIR} ${UMRECHNUNG_CROSS_ROOT}/usr/lib/${cross_triple}/pkgconfig:${UMRECHNUNG_CROSS_ROOT}/usr/share/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} ${UMRECHNUNG_CROSS_ROOT})
  # Qt's code generators (moc, uic, rcc) are this machine's, of the same Qt release.
  set(QT_HOST_PATH /usr)
  execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH OUTPUT_VARIABLE build_multiarch
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${build_multiarch}/cmake)
  foreach(tools Qt6CoreTools Qt6GuiTools Qt6WidgetsTools Qt6DBusTools)
    set(${tools}_DIR /usr/lib/${build_multiarch}/cmake/${tools})
  endforeach()
  add_link_options(-Wl,-rpath-link,${UMRECHNUNG_CROSS_ROOT}/usr/lib/${cross_triple})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${cross_qemu}-static -L /usr/${cross_triple})
