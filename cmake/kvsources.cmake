# The source lists shared by the Windows build (CMakeLists.txt) and the native build
# (native/CMakeLists.txt). Every source folder has a sources.cmake holding one call:
#
#   kv_sources(
#     NEUTRAL       # platform-neutral: both builds (only kvplatform.h of Windows)
#       a.cpp
#     WINDOWS       # the Windows build only
#       b.cpp
#     NATIVE        # the native build only
#       c.cpp
#     ENTRY         # an entry point, linked into programs apart from the folder's library
#       d.cpp
#   )
#
# Sorted, one file a line. A .cpp file of the folder that no list names fails the configure.
# Expects KV_ROOT.

# The framework's folders, each also an include folder.
set(KV_FRAMEWORK_FOLDERS
  framework
  framework/containers
  framework/extobjaccess
  framework/graphics
  framework/helpers
  framework/kvscript
  framework/presentation
  framework/spritecomponents)
# Test folders mirror them, plus app and tools.
set(KV_TEST_FOLDERS app ${KV_FRAMEWORK_FOLDERS} tools)

set(KV_INCLUDE_DIRS ${KV_FRAMEWORK_FOLDERS})
list(TRANSFORM KV_INCLUDE_DIRS PREPEND ${KV_ROOT}/)

function(kv_sources)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "NEUTRAL;WINDOWS;NATIVE;ENTRY")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: name each file under NEUTRAL, WINDOWS, NATIVE or ENTRY: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  set(dir ${CMAKE_CURRENT_LIST_DIR})
  file(GLOB present RELATIVE ${dir} ${dir}/*.cpp)
  set(listed ${arg_NEUTRAL} ${arg_WINDOWS} ${arg_NATIVE} ${arg_ENTRY})
  foreach(file ${present})
    if(NOT file IN_LIST listed)
      message(FATAL_ERROR "${dir}/${file} is in no list of ${CMAKE_CURRENT_LIST_FILE}")
    endif()
  endforeach()
  foreach(kind NEUTRAL WINDOWS NATIVE ENTRY)
    set(files ${arg_${kind}})
    list(TRANSFORM files PREPEND ${dir}/)
    set(kv_${kind} ${files} PARENT_SCOPE)
  endforeach()
endfunction()

# kv_folder_sources(<variable> <kind> <folder>...): the <kind> files (NEUTRAL, WINDOWS, NATIVE,
# ENTRY) of the folders' lists, as absolute paths. A folder without a sources.cmake has none.
function(kv_folder_sources variable kind)
  set(result "")
  foreach(folder ${ARGN})
    set(kv_${kind} "")
    if(EXISTS ${KV_ROOT}/${folder}/sources.cmake)
      include(${KV_ROOT}/${folder}/sources.cmake)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KV_ROOT}/${folder})
    endif()
    list(APPEND result ${kv_${kind}})
  endforeach()
  set(${variable} ${result} PARENT_SCOPE)
endfunction()
