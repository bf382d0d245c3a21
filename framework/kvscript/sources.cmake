# The sources of framework/kvscript/ (see cmake/kvsources.cmake).
kv_sources(
  NEUTRAL
  WINDOWS
)
