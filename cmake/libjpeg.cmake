# libjpeg (IJG jpeg-6 API) as the imported target kvjpeg.
# Windows: libjpeg-turbo built from Debian's source into the build tree.
# Native: Debian's libjpeg62-turbo-dev.
if(WIN32)
  set(KV_JPEG_ROOT ${CMAKE_BINARY_DIR}/deps/libjpeg)
  execute_process(
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../tools/setup/build-libjpeg.sh ${CMAKE_BINARY_DIR}
    RESULT_VARIABLE kv_jpeg_result)
  if(NOT kv_jpeg_result EQUAL 0)
    message(FATAL_ERROR "libjpeg: tools/setup/build-libjpeg.sh failed (${kv_jpeg_result}); see its output above")
  endif()
  set(KV_JPEG_LIBRARY ${KV_JPEG_ROOT}/lib/libjpeg.a)
  set(KV_JPEG_INCLUDE_DIRS ${KV_JPEG_ROOT}/include)
  set(KV_JPEG_TYPE STATIC)
else()
  find_path(KV_JPEG_INCLUDE_DIR jpeglib.h)
  find_path(KV_JPEG_CONFIG_DIR jconfig.h)
  find_library(KV_JPEG_LIBRARY NAMES jpeg)
  if(NOT KV_JPEG_INCLUDE_DIR OR NOT KV_JPEG_CONFIG_DIR OR NOT KV_JPEG_LIBRARY)
    message(FATAL_ERROR "libjpeg not found: install Debian's libjpeg62-turbo-dev")
  endif()
  set(KV_JPEG_INCLUDE_DIRS ${KV_JPEG_INCLUDE_DIR} ${KV_JPEG_CONFIG_DIR})
  set(KV_JPEG_TYPE UNKNOWN)
endif()

add_library(kvjpeg ${KV_JPEG_TYPE} IMPORTED GLOBAL)
set_target_properties(kvjpeg PROPERTIES
  IMPORTED_LOCATION ${KV_JPEG_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES "${KV_JPEG_INCLUDE_DIRS}")
