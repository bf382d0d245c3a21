/*
 * Creates the base renderer through its class record and checks that it starts with zero size and
 * an empty format, and that drawing with it is reported.
 */
#include <gtest/gtest.h>
#include "kvtest.h"
#include "xdibimage.h"
#include "xrenderer.h"

TEST(XRendererTest, TheBaseClassOnlyKeepsItsSizeAndFormat)
{
    KvAssertRecorder asserts;
    const XClassRecord* record = XRUNTIME_CLASS(XRenderer);
    EXPECT_STREQ("XRenderer", record->m_className);
    EXPECT_EQ(XRUNTIME_CLASS(XExObject), record->m_baseRecord);
    // The caller owns the created object, so it ends with Release.
    XRenderer* renderer = static_cast<XRenderer*>(record->m_createObject());
    EXPECT_EQ(record, renderer->GetRuntimeClass());
    EXPECT_EQ(XSize(0, 0), renderer->GetSize());
    EXPECT_EQ(XPixelFormat().GetWord(), renderer->GetPixelFormat().GetWord());
    EXPECT_EQ(0u, asserts.AssertCount());
    // Drawing and the capabilities belong to the subclasses.
    XDibImage image;
    XPixelFormat format;
    format.SetBpp(24);
    ASSERT_EQ(0, image.Create(XSize(2, 2), format));
    EXPECT_EQ(0, renderer->Render(&image, XPoint(0, 0), XRect(0, 0, 1, 1)));
    EXPECT_EQ(0u, renderer->GetCaps());
    // Render and GetCaps each report one assertion and still return 0.
    EXPECT_EQ(2u, asserts.AssertCount());
    renderer->Release();
}
