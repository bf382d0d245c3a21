# The tests of framework/extobjaccess/: one test program (see cmake/kvsources.cmake).
kv_sources(
  NEUTRAL
  WINDOWS
)
