# The sources of framework/helpers/ (see cmake/kvsources.cmake).
kv_sources(
  NEUTRAL
    xrectarea.cpp
  WINDOWS
)
