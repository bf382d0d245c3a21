# The tests of framework/kvscript/: one test program (see cmake/kvsources.cmake).
kv_sources(
  NEUTRAL
  WINDOWS
)
