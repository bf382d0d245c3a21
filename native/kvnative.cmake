# Functions of the native build: the framework library, test programs and fuzz targets.
# Expects KV_ROOT, KV_INCLUDE_DIRS and KV_NATIVE_SOURCES (see CMakeLists.txt), and the
# functions of cmake/kvsources.cmake.

# GoogleTest and GoogleMock from Debian's source package, built with clang and the sanitizers.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)
# GoogleTest's own sources are not held to our warnings.
foreach(target gtest gtest_main gmock gmock_main)
  target_compile_options(${target} PRIVATE -Wno-suggest-override)
endforeach()
include(${KV_ROOT}/cmake/libjpeg.cmake)

# Literals of the native sources must not hold non-ASCII bytes (see CMakeLists.txt): checks
# the library sources and every file that kv_native_tests and kv_add_fuzz_target were given.
function(kv_check_ascii_literals)
  get_property(files GLOBAL PROPERTY KV_CHECKED_FILES)
  set(stamp ${CMAKE_BINARY_DIR}/ascii-literals.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${KV_ROOT}/native/check-literals ${KV_NATIVE_SOURCES} ${files}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${KV_NATIVE_SOURCES} ${files} ${KV_ROOT}/native/check-literals
    COMMENT "Checking the native sources for non-ASCII literals"
    VERBATIM)
  add_custom_target(kv_ascii_literals DEPENDS ${stamp})
endfunction()

# The framework library; the fuzz targets' copy is also instrumented for coverage.
function(kv_native_library name)
  add_library(${name} STATIC ${KV_NATIVE_SOURCES})
  target_include_directories(${name} PUBLIC ${KV_INCLUDE_DIRS})
  target_compile_options(${name} PRIVATE ${ARGN})
  target_link_libraries(${name} PUBLIC kvjpeg pthread)
  add_dependencies(${name} kv_ascii_literals)
endfunction()

# One test program test_<folder> from the NEUTRAL and NATIVE lists of tests/<folder>/sources.cmake
# (none when they are empty); its cases are CTest tests named native.<Suite>.<Case>.
function(kv_native_tests folder)
  string(REPLACE "/" "_" key ${folder})
  kv_folder_sources(files NEUTRAL tests/${folder})
  kv_folder_sources(native_only NATIVE tests/${folder})
  list(APPEND files ${native_only})
  if(NOT files)
    return()
  endif()
  if(NOT TARGET kvnativetestsupport)
    kv_folder_sources(helpers NEUTRAL tests/support)
    kv_folder_sources(native NATIVE tests/support)
    kv_folder_sources(entry ENTRY tests/support)
    add_library(kvnativetestsupport STATIC ${helpers} ${native} ${entry})
    target_include_directories(kvnativetestsupport PUBLIC ${KV_ROOT}/tests/support)
    target_link_libraries(kvnativetestsupport PUBLIC kvnative gmock gtest)
    set_property(GLOBAL APPEND PROPERTY KV_CHECKED_FILES ${helpers})
  endif()
  set_property(GLOBAL APPEND PROPERTY KV_CHECKED_FILES ${files})
  add_executable(test_${key} ${files})
  target_link_libraries(test_${key} PRIVATE kvnativetestsupport)
  gtest_discover_tests(test_${key} TEST_PREFIX native. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES TIMEOUT 120 ENVIRONMENT "UBSAN_OPTIONS=print_stacktrace=1")
endfunction()

# kv_add_fuzz_target(<name> SOURCE <file> [DICT <file>] [CORPUS <seed folder>...])
# Builds fuzz_<name> (libFuzzer) and adds the CTest test fuzz.<name>, a run of KV_FUZZ_SECONDS.
# The run's corpus grows in <build>/fuzz/<name>/corpus; the seed folders are only read
# (missing ones are skipped); failing inputs are kept in <build>/fuzz/<name>/findings/.
file(WRITE ${CMAKE_BINARY_DIR}/fuzz/targets.txt "")
function(kv_add_fuzz_target name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SOURCE;DICT" "CORPUS")
  if(NOT TARGET kvfuzzsupport)
    add_library(kvfuzzsupport STATIC ${KV_ROOT}/tests/fuzz/kvfuzz.cpp)
    target_include_directories(kvfuzzsupport PUBLIC ${KV_ROOT}/tests/fuzz ${KV_ROOT}/tests/support)
    target_compile_options(kvfuzzsupport PRIVATE -fsanitize=fuzzer-no-link)
    target_link_libraries(kvfuzzsupport PUBLIC kvnative_fuzz)
    set_property(GLOBAL APPEND PROPERTY KV_CHECKED_FILES ${KV_ROOT}/tests/fuzz/kvfuzz.cpp)
  endif()
  set(work ${CMAKE_BINARY_DIR}/fuzz/${name})
  set_property(GLOBAL APPEND PROPERTY KV_CHECKED_FILES ${arg_SOURCE})
  add_executable(fuzz_${name} ${arg_SOURCE})
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${work})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${name} PRIVATE kvfuzzsupport)
  set(dict -)
  if(arg_DICT)
    set(dict ${arg_DICT})
  endif()
  set(run ${work}/fuzz_${name} ${work} ${KV_FUZZ_SECONDS} ${dict} ${arg_CORPUS})
  add_test(NAME fuzz.${name} COMMAND ${KV_ROOT}/tests/fuzz/fuzz-run ${run})
  math(EXPR timeout "${KV_FUZZ_SECONDS} * 2 + 120")
  set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT ${timeout} LABELS fuzz)
  # For ./fuzz: one line per target, the fuzz-run arguments separated by tabs.
  list(JOIN run "\t" line)
  file(APPEND ${CMAKE_BINARY_DIR}/fuzz/targets.txt "${line}\n")
endfunction()
