# The tests of app/: one test program (see cmake/kvsources.cmake).
kv_sources(
  NEUTRAL
    xcaptionfile_test.cpp
    xsoftlist_test.cpp
    xtitlefile_test.cpp
  WINDOWS
    vantora_rc_test.cpp
    vantora_test.cpp
    xarchive_test.cpp
    xscenario_test.cpp
    xscene_test.cpp
    xsysteminfo_test.cpp
    xtestpresentation_pictures_test.cpp
    xtestpresentation_resources_test.cpp
    xtestpresentation_settings_test.cpp
    xtestpresentation_test.cpp
)
