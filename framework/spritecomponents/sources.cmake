# The sources of framework/spritecomponents/ (see cmake/kvsources.cmake).
kv_sources(
  NEUTRAL
    xanimationsc.cpp
  WINDOWS
    xbuttonsc.cpp
    xbuttonstatebehaviour.cpp
    xmultibuttonsc.cpp
)
