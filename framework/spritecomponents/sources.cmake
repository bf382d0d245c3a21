# The sources of framework/spritecomponents/ (see cmake/kvsources.cmake).
kv_sources(
  NEUTRAL
    xanimationsc.cpp
    xbuttonstatebehaviour.cpp
  WINDOWS
    xbuttonsc.cpp
    xmultibuttonsc.cpp
)
