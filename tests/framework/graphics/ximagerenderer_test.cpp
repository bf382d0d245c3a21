/*
 * Renders images onto small DIB destinations through a renderer and compares the result with a
 * picture computed beforehand. The renderer gets its source either directly as an image, which it
 * references, or through discardable data, which it locks; the tests follow both counts as sources
 * are set, swapped and dropped. ImageOwner plays the data's load handler, so a test decides which
 * image appears, or that none does. Inner scopes end the renderer early, so that its destructor's
 * effect on the counts can be checked.
 */
#include <gtest/gtest.h>
#include "kvrendertest.h"
#include "kvtest.h"
#include "xdiscardabledata.h"
#include "ximagerenderer.h"
#include "xmaskfilter.h"

namespace {

// Hands out one image on load, as the resource tree does (null: the file is missing).
class ImageOwner : public XObject
{
public:
    explicit ImageOwner(XImage* image) : m_image(image) {}

    void Attach(XDiscardableData& data)
    {
        // The cast turns a member pointer of ImageOwner into the general handler type; that holds
        // because the object registered beside it is an ImageOwner.
        data.SetHandler(this, static_cast<XDiscardableData::Handler>(&ImageOwner::OnData));
    }

    // Answers 1 for a load even when the image is null, so a missing picture shows up only as an
    // empty m_data.
    DWORD OnData(DWORD operation, XDiscardableData*, XDiscardableData::sInfo* info)
    {
        if (operation == XDiscardableData::OP_LOAD)
            info->m_data = m_image;
        // Only the pointer is cleared. The image belongs to the test, so nothing is released here.
        if (operation == XDiscardableData::OP_DISCARD)
            info->m_data = 0;
        return 1;
    }

private:
    // Held without a reference, so the image has to outlive this owner and the data attached to
    // it.
    XImage* m_image;
};

TEST(XImageRenderer, CopiesTheAreaOfItsImageAtEveryEdge)
{
    struct Case
    {
        // The last two numbers are width and height: XRect(3, 0, 1, 3) is the last column of the 4
        // x 3 image, and at (5, 0) it covers the top three pixels of the destination's last
        // column.
        XRect area;
        XPoint at;
    };
    // Source 4 x 3, destination 6 x 5: areas at each edge of the image, placed at each
    // edge of the destination.
    const Case cases[] = {
        {XRect(0, 0, 4, 3), XPoint(0, 0)}, {XRect(0, 0, 4, 3), XPoint(2, 2)}, {XRect(3, 0, 1, 3), XPoint(5, 0)},
        {XRect(0, 2, 4, 1), XPoint(0, 4)}, {XRect(1, 1, 2, 2), XPoint(4, 3)},
    };
    XDibImage image;
    KvCreateImage(image, 4, 3, KvPattern);
    for (const Case& c : cases)
    {
        const std::string where = KvWhere(c.area, c.at);
        KvAssertRecorder recorder;
        XDibImage destination;
        KvCreateImage(destination, 6, 5, KvPlain(kKvBackground));
        XImageRenderer renderer;
        renderer.SetImage(&image);
        // Has to be worked out before Render, because it starts from the untouched destination.
        KvPicture expected = KvExpectRender(KvTakePicture(destination), c.at, c.area, KvPattern);
        EXPECT_EQ(0, renderer.Render(&destination, c.at, c.area));
        EXPECT_TRUE(KvSamePicture(expected, KvTakePicture(destination))) << where;
        EXPECT_EQ(0u, recorder.AssertCount()) << where;
    }
}

TEST(XImageRenderer, HoldsAReferenceToItsImageAndTakesItsSize)
{
    XDibImage first, second;
    KvCreateImage(first, 4, 3, KvPattern);
    // Differs from the first image in both dimensions, so a size kept from the old image would be
    // noticed.
    KvCreateImage(second, 2, 5, KvPattern);
    {
        XImageRenderer renderer;
        EXPECT_EQ(0, renderer.SetImage(&first));
        // One reference is the test's own and one is the renderer's; replacing the image gives the
        // second one back.
        EXPECT_EQ(2, first.GetRefCount());
        EXPECT_TRUE(renderer.GetSize() == XSize(4, 3));
        renderer.SetImage(&second);
        EXPECT_EQ(1, first.GetRefCount());
        EXPECT_EQ(2, second.GetRefCount());
        EXPECT_TRUE(renderer.GetSize() == XSize(2, 5));
    }
    EXPECT_EQ(1, second.GetRefCount());
}

TEST(XImageRenderer, KeepsItsDataLockedWhileItShowsIt)
{
    XDibImage image;
    KvCreateImage(image, 3, 2, KvPattern);
    ImageOwner owner(&image);
    // Both data objects deliver the same image, so only their lock counts tell which one the
    // renderer holds.
    XDiscardableData first, second;
    owner.Attach(first);
    owner.Attach(second);
    {
        XImageRenderer renderer;
        EXPECT_EQ(0, renderer.SetData(&first));
        EXPECT_EQ(1u, first.GetLockCount());
        EXPECT_TRUE(renderer.GetSize() == XSize(3, 2));
        XDibImage destination;
        KvCreateImage(destination, 4, 3, KvPlain(kKvBackground));
        KvPicture expected = KvExpectRender(KvTakePicture(destination), XPoint(1, 1), XRect(0, 0, 3, 2), KvPattern);
        renderer.Render(&destination, XPoint(1, 1), XRect(0, 0, 3, 2));
        EXPECT_TRUE(KvSamePicture(expected, KvTakePicture(destination)));
        renderer.SetData(&second);
        // The lock moves with the data: the old one is let go as soon as another is set, not when
        // the renderer ends.
        EXPECT_EQ(0u, first.GetLockCount());
        EXPECT_EQ(1u, second.GetLockCount());
    }
    EXPECT_EQ(0u, second.GetLockCount());
    EXPECT_EQ(1, image.GetRefCount());  // data images are not referenced by the renderer
}

// Switching between a kept image and kept data gives up exactly what was held.
TEST(XImageRenderer, SwitchingBetweenImageAndDataReleasesOnlyWhatItHeld)
{
    XDibImage dataImage, image;
    KvCreateImage(dataImage, 3, 2, KvPattern);
    KvCreateImage(image, 2, 2, KvPattern);
    ImageOwner owner(&dataImage);
    XDiscardableData data;
    owner.Attach(data);
    {
        XImageRenderer renderer;
        renderer.SetData(&data);
        renderer.SetImage(&image);
        EXPECT_EQ(0u, data.GetLockCount());
        // Still 1 after being shown and replaced: giving up data must unlock it, not release the
        // image inside, which would take away the test's own reference.
        EXPECT_EQ(1, dataImage.GetRefCount());
        EXPECT_EQ(2, image.GetRefCount());
        renderer.SetData(&data);
        EXPECT_EQ(1, image.GetRefCount());
        EXPECT_EQ(1u, data.GetLockCount());
    }
    EXPECT_EQ(0u, data.GetLockCount());
    EXPECT_EQ(1, dataImage.GetRefCount());
}

TEST(XImageRenderer, HasTheCapabilitiesOfItsImage)
{
    XDibImage image;
    KvCreateImage(image, 2, 2, KvPattern);
    XMaskFilter masked;
    masked.SetImage(&image);
    // Declared last and so destroyed first: it drops its reference while the filter and the image
    // still exist.
    XImageRenderer renderer;
    renderer.SetImage(&image);
    EXPECT_EQ(0u, renderer.GetCaps() & XCAPS_TRANSPARENT);
    EXPECT_EQ(image.GetCaps(), renderer.GetCaps());
    // The filter has an image but no mask here, and still counts as transparent.
    renderer.SetImage(&masked);
    EXPECT_EQ(masked.GetCaps(), renderer.GetCaps());
    EXPECT_NE(0u, renderer.GetCaps() & XCAPS_TRANSPARENT);
}

// A picture that could not be loaded is a data problem: reported softly, nothing drawn,
// and what lies below is drawn first.
TEST(XImageRenderer, DataWithoutAnImageDrawsNothing)
{
    KvAssertRecorder recorder;
    ImageOwner owner(0);
    XDiscardableData data;
    owner.Attach(data);
    XDibImage destination;
    // A patterned destination also reveals a plain fill of the area, which a one-colour
    // destination could hide.
    KvCreateImage(destination, 3, 2, KvPattern);
    KvPicture before = KvTakePicture(destination);
    {
        XImageRenderer renderer;
        renderer.SetData(&data);
        EXPECT_TRUE(renderer.GetSize() == XSize(0, 0));
        EXPECT_NE(0u, renderer.GetCaps() & XCAPS_TRANSPARENT);
        renderer.Render(&destination, XPoint(0, 0), XRect(0, 0, 3, 2));
    }
    EXPECT_TRUE(KvSamePicture(before, KvTakePicture(destination)));
    // One report covers the whole life of the renderer: setting the data, asking for size and
    // capabilities, rendering and destruction.
    EXPECT_EQ(1u, recorder.DataCheckCount());
    EXPECT_EQ(0u, recorder.AssertCount());
}

TEST(XImageRenderer, HasAClassRecordBelowTheRenderer)
{
    const XClassRecord* record = XRUNTIME_CLASS(XImageRenderer);
    EXPECT_STREQ("XImageRenderer", record->m_className);
    EXPECT_EQ(XRUNTIME_CLASS(XRenderer), record->m_baseRecord);
    // The factory returns the general object type, so the runtime class is what proves that a
    // renderer was made.
    XObject* made = record->m_createObject();
    EXPECT_EQ(record, made->GetRuntimeClass());
    EXPECT_TRUE(record->IsDerivedFrom(XRUNTIME_CLASS(XRenderer)));
    delete made;
}

}  // namespace
