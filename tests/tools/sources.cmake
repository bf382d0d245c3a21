# The tests of tools/: one test program (see cmake/kvsources.cmake); the programs are built
# by tests/tools/CMakeLists.txt.
kv_sources(
  NEUTRAL
  WINDOWS
    dbgcapture_test.cpp
    democd_test.cpp
    environment_test.cpp
    kvcompile_test.cpp
    softprog_test.cpp
  ENTRY
    dbgcapture.cpp
    dbgprobe.cpp
)
