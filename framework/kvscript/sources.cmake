# The sources of framework/kvscript/ (see cmake/kvsources.cmake).
kv_sources(
  NEUTRAL
    xexpressioncompiler.cpp
    xscenecompiler.cpp
    xscriptcompiler.cpp
    xscriptexception.cpp
    xscriptexecuter.cpp
    xscriptmanager.cpp
    xscriptmanager_evaluate.cpp
    xscriptobject.cpp
    xscriptsubcompiler.cpp
    xscripttokenizer.cpp
  WINDOWS
)
