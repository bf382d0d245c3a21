# The tests of framework/extobjaccess/: one test program (see cmake/kvsources.cmake).
kv_sources(
  NEUTRAL
    windowsnames_test.cpp
    xextobjvariable_test.cpp
  WINDOWS
)
