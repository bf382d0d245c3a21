# The tests of framework/presentation/: one test program (see cmake/kvsources.cmake).
kv_sources(
  NEUTRAL
  WINDOWS
    xbasewinbehaviour_test.cpp
    xdiscardabledata_test.cpp
    xkeywinbehaviour_test.cpp
    xmediamanager_test.cpp
    xmemorymanager_test.cpp
    xmouseinputwinbehaviour_test.cpp
    xpreloadmanager_test.cpp
    xpresentation_draw_test.cpp
    xpresentation_test.cpp
    xspmdispatch_test.cpp
    xsprite_test.cpp
    xspritedragbehaviour_test.cpp
    xstagewinbehaviour_test.cpp
)
