# The sources of framework/kvscript/ (see cmake/kvsources.cmake).
kv_sources(
  NEUTRAL
    xscriptexception.cpp
    xscriptexecuter.cpp
    xscriptobject.cpp
    xscripttokenizer.cpp
  WINDOWS
)
