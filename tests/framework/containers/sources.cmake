# The tests of framework/containers/: one test program (see cmake/kvsources.cmake).
kv_sources(
  NEUTRAL
    xarray_test.cpp
    xtarray_test.cpp
    xtarraylist_test.cpp
    xthierarchy_test.cpp
    xtmap_test.cpp
  WINDOWS
)
