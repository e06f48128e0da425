set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers -pthread)
add_link_options(-fuse-ld=mold -pthread)
if(TESSALY_WERROR)
  add_compile_options(-Werror)
endif()
if(TESSALY_SANITIZE)
  add_compile_options(-fsanitize=${TESSALY_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${TESSALY_SANITIZE})
endif()
if(TESSALY_SANITIZE MATCHES address)
  # The standard library checks indexes and empty optionals, and the readers of outside data report to the fuzzer.
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_compile_options(-fsanitize-coverage=inline-8bit-counters,pc-table,trace-cmp
                      -fsanitize-coverage-allowlist=${PROJECT_SOURCE_DIR}/tools/soak/fuzz/readers.txt)
endif()

# The system's interpreter, which sees Debian's python3-* packages.
set(TESSALY_PYTHON /usr/bin/python3)

# Adds every .cpp below the given folders to a target, compiled with the common precompiled header.
function(tessaly_sources target)
  list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  target_sources(${target} PRIVATE ${sources})
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h)
  target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
endfunction()
