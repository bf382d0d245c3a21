# The tests of framework/kvscript/: one test program (see cmake/kvsources.cmake).
kv_sources(
  NEUTRAL
    xscenecompiler_test.cpp
    xscriptcompiler_test.cpp
    xscriptexception_test.cpp
    xscriptexecuter_test.cpp
    xscriptmanager_evaluate_test.cpp
    xscriptmanager_test.cpp
    xscripttokenizer_test.cpp
  WINDOWS
)
