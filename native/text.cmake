# Fonts, formatted text and the animation component in the native build: their sources, their
# tests and the seeds of the kvf, markup and zov fuzz targets. Included by CMakeLists.txt
# before the sources and test lists are used.

list(APPEND KV_NATIVE_SOURCES
  ${KV_ROOT}/framework/graphics/xdibimage.cpp
  ${KV_ROOT}/framework/graphics/xcropfilter.cpp
  ${KV_ROOT}/framework/graphics/xrenderer.cpp
  ${KV_ROOT}/framework/graphics/ximagerenderer.cpp
  ${KV_ROOT}/framework/graphics/x2dgraphicsal.cpp
  ${KV_ROOT}/framework/graphics/xbitmapfont.cpp
  ${KV_ROOT}/framework/graphics/xformatedtextrenderer.cpp
  ${KV_ROOT}/framework/helpers/xrectarea.cpp
  ${KV_ROOT}/framework/presentation/xdiscardabledata.cpp
  ${KV_ROOT}/framework/presentation/xspmdispatch.cpp
  ${KV_ROOT}/framework/presentation/xsprite.cpp
  ${KV_ROOT}/framework/presentation/xspritecomponent.cpp
  ${KV_ROOT}/framework/presentation/xpresentation.cpp
  ${KV_ROOT}/framework/spritecomponents/xanimationsc.cpp)

list(APPEND KV_NATIVE_TESTS_framework_graphics
  xbitmapfont_test.cpp
  xformatedtextrenderer_test.cpp
  ../../../native/kvnativepaths.cpp)

# The animation component's tests are a folder of their own; its test program is made once
# the functions of kvnative.cmake exist.
set(KV_NATIVE_TESTS_framework_spritecomponents
  xanimationsc_test.cpp)
set_property(GLOBAL APPEND PROPERTY KV_CHECKED_FILES
  ${KV_ROOT}/tests/framework/spritecomponents/xanimationsc_test.cpp)
cmake_language(DEFER CALL kv_native_tests framework/spritecomponents)

# The generated fonts, and "ZOV " streams written at build time (the markup seeds are committed).
set(kv_text_seeds ${CMAKE_BINARY_DIR}/fuzz/textseeds)
add_executable(kvtextseeds ${KV_ROOT}/tests/fuzz/kvtextseeds.cpp)
target_include_directories(kvtextseeds PRIVATE ${KV_ROOT}/tests/support)
set_property(GLOBAL APPEND PROPERTY KV_CHECKED_FILES ${KV_ROOT}/tests/fuzz/kvtextseeds.cpp)
add_custom_command(OUTPUT ${kv_text_seeds}/written
  COMMAND kvtextseeds ${kv_text_seeds}
  COMMAND ${CMAKE_COMMAND} -E touch ${kv_text_seeds}/written
  DEPENDS kvtextseeds
  COMMENT "Writing the seeds of the zov fuzz target"
  VERBATIM)
add_custom_target(kv_text_seeds ALL DEPENDS ${kv_text_seeds}/written)
set(KV_FUZZ_SEEDS_kvf ${KV_CROSS_BUILD_DIR}/democd/System/Fonts)
set(KV_FUZZ_SEEDS_zov ${kv_text_seeds}/zov)
set_source_files_properties(${KV_ROOT}/tests/fuzz/markup_fuzz.cpp PROPERTIES
  COMPILE_DEFINITIONS "KV_FONTS_DIR=\"${KV_CROSS_BUILD_DIR}/democd/System/Fonts\"")
