find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
# Only the tests need these, and ./play installs neither.
find_package(GTest)
find_package(Protobuf REQUIRED)
pkg_check_modules(System REQUIRED IMPORTED_TARGET icu-uc icu-i18n sqlite3 libcurl libcrypto)
pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(Media REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)
pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)

# SDL2_mixer's dependencies ask for feature macros that clash with those C++ already sets.
set_target_properties(PkgConfig::Sdl PROPERTIES INTERFACE_COMPILE_OPTIONS "")
