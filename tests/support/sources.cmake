# The shared test helpers (library kvtesthelpers, natively kvnativetesthelpers) and the test
# main (see cmake/kvsources.cmake).
kv_sources(
  NEUTRAL
    kvtest.cpp
  WINDOWS
    kvprocess.cpp
    kvscreen.cpp
  NATIVE
    kvnativepaths.cpp
  ENTRY
    testmain.cpp
)
