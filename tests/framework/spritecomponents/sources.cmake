# The tests of framework/spritecomponents/: one test program (see cmake/kvsources.cmake).
kv_sources(
  NEUTRAL
    xanimationsc_test.cpp
  WINDOWS
    xbuttonsc_test.cpp
    xmultibuttonsc_test.cpp
)
