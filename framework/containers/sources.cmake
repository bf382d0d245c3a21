# The sources of framework/containers/ (see cmake/kvsources.cmake).
kv_sources(
  NEUTRAL
  WINDOWS
)
