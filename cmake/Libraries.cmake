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

# SDL2_mixer's dependencies ask for feature macros that clash with those C++ already sets.
set_target_properties(PkgConfig::Sdl PROPERTIES INTERFACE_COMPILE_OPTIONS "")
