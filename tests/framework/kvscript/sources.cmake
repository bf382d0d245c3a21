# The tests of framework/kvscript/: one test program (see cmake/kvsources.cmake).
kv_sources(
  NEUTRAL
    xscriptexception_test.cpp
    xscriptexecuter_test.cpp
    xscripttokenizer_test.cpp
  WINDOWS
)
