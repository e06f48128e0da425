# Builds for 64-bit Arm Linux with clang, against a folder that holds Debian's arm64 packages (CMAKE_SYSROOT), and
# runs what it built there under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(triple aarch64-linux-gnu)
set(CMAKE_LIBRARY_ARCHITECTURE ${triple})
set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_CXX_COMPILER_TARGET ${triple})
set(CMAKE_EXE_LINKER_FLAGS_INIT -fuse-ld=mold)  # The host's own linker knows no Arm.
if(NOT IS_DIRECTORY "${CMAKE_SYSROOT}/usr/lib/${triple}")
  message(FATAL_ERROR "CMAKE_SYSROOT must name a folder of arm64 packages; tools/arm64/run makes one")
endif()

# Programs come from the host; libraries, headers and packages from the folder only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${CMAKE_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR} ${CMAKE_SYSROOT}/usr/lib/${triple}/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The host's protoc writes the same code for any target.
set(Protobuf_PROTOC_EXECUTABLE /usr/bin/protoc)

# ctest and test discovery start every program this way; qemu hands the prefix down to the programs they start.
set(CMAKE_CROSSCOMPILING_EMULATOR env QEMU_LD_PREFIX=${CMAKE_SYSROOT} qemu-aarch64)
