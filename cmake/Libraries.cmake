find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
# Only the tests need GoogleTest and GoogleMock, and ./play, which builds no test, configures without them.
option(TESSALY_TESTS "Build the tests, which need GoogleTest and GoogleMock" ON)
if(TESSALY_TESTS)
  find_package(GTest)
  if(NOT GTest_FOUND OR NOT TARGET GTest::gmock)
    message(FATAL_ERROR "The tests need GoogleTest and GoogleMock (Debian's libgtest-dev and libgmock-dev), which "
                        "were not found; configure with -DTESSALY_TESTS=OFF to build without the tests")
  endif()
endif()
find_package(Protobuf REQUIRED)
pkg_check_modules(System REQUIRED IMPORTED_TARGET icu-uc icu-i18n sqlite3 libcurl libcrypto)
pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(Media REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)
pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)
# libhyphen comes with neither a pkg-config module nor a CMake package: its header and library are found by name.
find_path(HYPHEN_INCLUDE_DIR hyphen.h REQUIRED)
find_library(HYPHEN_LIBRARY hyphen REQUIRED)
add_library(Hyphen::Hyphen UNKNOWN IMPORTED)
set_target_properties(Hyphen::Hyphen PROPERTIES IMPORTED_LOCATION ${HYPHEN_LIBRARY}
                                                INTERFACE_INCLUDE_DIRECTORIES ${HYPHEN_INCLUDE_DIR})

# SDL2_mixer's dependencies ask for feature macros that clash with those C++ already sets.
set_target_properties(PkgConfig::Sdl PROPERTIES INTERFACE_COMPILE_OPTIONS "")
