# The sources of framework/kvscript/ (see cmake/kvsources.cmake).
kv_sources(
  NEUTRAL
    xexpressioncompiler.cpp
    xscenecompiler.cpp
    xscriptcompiler.cpp
    xscriptexception.cpp
    xscriptexecuter.cpp
    xscriptmanager.cpp
    xscriptobject.cpp
    xscriptsubcompiler.cpp
    xscripttokenizer.cpp
  WINDOWS
)
