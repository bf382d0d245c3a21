// "ZOV " animation streams through XAnimationSC on a stage without a graphics layer: the
// input is a stream frame that the program "show it, play to the next frame, stop" opens
// and steps through picture by picture; each shown picture is rendered. A damaged stream must stop the
// animation with data checks only; the stream is closed and everything freed at the end.
#include <string.h>
#include "kvfuzz.h"
#include "xanimationsc.h"
#include "xdibimage.h"
#include "xdiscardabledata.h"
#include "xpresentation.h"
#include "xrenderer.h"

namespace {

// Larger pictures are refused by the target before playing: the pictures are the caller's.
const unsigned long long kMaxPixels = 1 << 20;
const int kMaxSteps = 256;

// The discardable data of the stream: every lock yields the input stream.
class StreamOwner : public XObject
{
public:
    explicit StreamOwner(XStream* stream) : m_stream(stream) {}

    DWORD OnData(DWORD operation, XDiscardableData*, XDiscardableData::sInfo* info)
    {
        switch (operation)
        {
        case XDiscardableData::OP_LOAD:
        case XDiscardableData::OP_RELOCK:
            info->m_data = m_stream;
            return 1;
        case XDiscardableData::OP_DISCARD:
            info->m_data = 0;
            return 0;
        default:
            return 1;
        }
    }

private:
    XStream* m_stream;
};

void RenderShown(XAnimationSC* animation, XDibImage* canvas)
{
    XRenderer* renderer = animation->GetRenderer();
    if (!renderer)
        return;
    XSize size = renderer->GetSize();
    XSize room = canvas->GetSize();
    XRect area(0, 0, size.cx < room.cx ? size.cx : room.cx, size.cy < room.cy ? size.cy : room.cy);
    if (area.Width() > 0 && area.Height() > 0)
        KvFuzzExpectResult("XRenderer::Render", renderer->Render(canvas, XPoint(0, 0), area), {});
}

XDibImage* Canvas(XSize size)
{
    XDibImage* image = XNEW(XDibImage)();
    XPixelFormat format;
    format.SetBpp(24);
    KvFuzzExpectResult("XDibImage::Create", image->Create(size, format), {});
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KvFuzzScope scope;
    if (size >= 12 && (unsigned long long)(data[8] | data[9] << 8) * (data[10] | data[11] << 8) > kMaxPixels)
        return 0;
    XPresentation stage;
    KvFuzzStream* stream = XNEW(KvFuzzStream)(data, size);
    StreamOwner owner(stream);
    XDiscardableData* frame = XNEW(XDiscardableData)();
    frame->GetInfo()->m_name = "zov";
    frame->SetHandler(&owner, static_cast<XDiscardableData::Handler>(&StreamOwner::OnData));
    XDibImage* canvas = Canvas(XSize(64, 48));

    XAnimationSC* animation = XNEW(XAnimationSC)(&stage);
    animation->Init();
    animation->AddStreamFrame(frame);
    animation->AddLabel(0);
    animation->AddShowFrame(0);
    animation->AddPlayTo(1, 0);
    animation->AddStop();
    animation->Play(0);
    RenderShown(animation, canvas);
    for (int step = 0; step < kMaxSteps && animation->IsRunning(); ++step)
    {
        animation->Step();
        RenderShown(animation, canvas);
    }
    animation->Reset();
    KVFUZZ_CHECK(frame->GetLockCount() == 0);
    animation->Release();
    frame->Release();
    canvas->Release();
    stream->Release();
    return 0;
}
