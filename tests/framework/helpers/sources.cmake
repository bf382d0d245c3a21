# The tests of framework/helpers/: one test program (see cmake/kvsources.cmake).
kv_sources(
  NEUTRAL
  WINDOWS
    xrectarea_test.cpp
)
