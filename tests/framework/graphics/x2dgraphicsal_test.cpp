/*
 * Calls the base layer's operations on an object that was never given a window and checks the
 * neutral answers: no window, result 0 and points passed through unchanged.
 */
#include <gtest/gtest.h>
#include "kvtest.h"
#include "x2dgraphicsal.h"
#include "xrectarea.h"

// The abstract layer converts nothing and draws and presents nothing.
TEST(X2dGraphicsAlTest, EveryOperationDoesNothing)
{
    KvAssertRecorder asserts;
    X2dGraphicsAl* layer = XNEW(X2dGraphicsAl)();
    // Starts away from the expected point, so an output left unwritten would show.
    XPoint out(1, 1);
    EXPECT_EQ(XPoint(37, -5), layer->StageToWindow(out, XPoint(37, -5)));
    EXPECT_EQ(&out, &layer->WindowToStage(out, XPoint(37, -5)));
    EXPECT_EQ(XPoint(37, -5), out);
    EXPECT_EQ(nullptr, layer->GetWindow(0));
    EXPECT_EQ(nullptr, layer->GetWindow(1));
    XRectArea area;
    area.Add(XRect(0, 0, 5, 5));
    EXPECT_EQ(0, layer->PresentDirty(area));
    // Presenting leaves the area's one rectangle in place.
    EXPECT_EQ(1u, area.GetCount());
    EXPECT_EQ(0, layer->PresentFull());
    EXPECT_EQ(0, layer->Repaint());
    EXPECT_EQ(0, layer->DrawRenderer(0, XPoint(0, 0), XRect(0, 0, 1, 1)));
    EXPECT_EQ(0, layer->DrawImage(0, XPoint(0, 0), XRect(0, 0, 1, 1)));
    EXPECT_EQ(0, layer->Reserved9(1, 2, 3));
    layer->Close();
    EXPECT_EQ(0u, asserts.AssertCount());
    layer->Release();
}
