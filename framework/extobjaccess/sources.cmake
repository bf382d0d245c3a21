# The sources of framework/extobjaccess/ (see cmake/kvsources.cmake).
kv_sources(
  NEUTRAL
    xextobjexception.cpp
    xextobjvariable.cpp
  WINDOWS
)
