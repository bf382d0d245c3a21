# The sources of app/ (see cmake/kvsources.cmake): the library kvapp, and the menu's entry.
kv_sources(
  NEUTRAL
  WINDOWS
    xpresentationbase.cpp
    xsysteminfo.cpp
    xtestapp.cpp
    xtestpresentation.cpp
    xtestpresentation_pictures.cpp
    xtestpresentation_resources.cpp
    xtestpresentation_settings.cpp
    xtestpresentation_useroperations.cpp
    xwin32modalui.cpp
  ENTRY
    vantora.cpp
)
