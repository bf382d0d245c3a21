// Hypertext pages: the tag parser and the page conversion of XHypertextSC, from a stream over
// the input as a page file is read, then cleared and converted again from memory. Pictures
// and marks are small images of the target's own. The oracle also checks that the markup
// ends with its terminator, that every record has the arguments of its kind, and that a
// cleared component holds nothing.
#include <string.h>
#include <string>
#include "kvfuzz.h"
#include "xdibimage.h"
#include "xformatedtextrenderer.h"
#include "xhypertextsc.h"
#include "xpresentation.h"

namespace {

XPresentation* g_stage;
XDibImage* g_picture;

XDibImage* MakeImage(const XSize& size)
{
    XDibImage* image = XNEW(XDibImage)();
    XPixelFormat format;
    format.SetBpp(24);
    KvFuzzExpectResult("XDibImage::Create", image->Create(size, format), {});
    return image;
}

// A page's pictures: names that start with a letter exist.
class KvFuzzPage : public XHypertextSC
{
public:
    KvFuzzPage() : XHypertextSC(g_stage) {}

    XImage* LoadPageImage(const char* name) override
    {
        return (name[0] | 0x20) >= 'a' && (name[0] | 0x20) <= 'z' ? g_picture : 0;
    }
    XSprite* CreateImageSprite(const char*) override
    {
        XSprite* sprite = XNEW(XSprite)(g_stage);
        sprite->SetImage(g_picture, 1);
        return sprite;
    }
    unsigned int Children() const { return m_children.GetCount(); }
};

unsigned int ArgumentsOf(DWORD kind)
{
    if (kind < XHypertextSC::KIND_WWW)
        return 0;
    return kind == XHypertextSC::KIND_DCOPY || kind == XHypertextSC::KIND_EXEC ? 2 : 1;
}

void CheckConversion(KvFuzzPage* page)
{
    const char* markup = page->GetMarkup();
    KVFUZZ_CHECK(markup != 0);
    for (unsigned int i = 0; i < page->GetLinkCount(); ++i)
    {
        const XHypertextSC::sLinkInfo& link = page->GetLink(i);
        KVFUZZ_CHECK(link.m_kind <= XHypertextSC::KIND_IMAGE ||
                     (link.m_kind >= XHypertextSC::KIND_WWW && link.m_kind <= XHypertextSC::KIND_ASSOC_RUN));
        unsigned int count = ArgumentsOf(link.m_kind);
        KVFUZZ_CHECK((count == 0) == (link.m_arguments == 0));
        for (unsigned int a = 0; a < XHypertextSC::MAX_ARGUMENTS; ++a)
            KVFUZZ_CHECK((a < count) == (link.m_arguments && link.m_arguments[a] != 0));
        int kind = 0;
        char hint[XHypertextSC::HINT_SIZE];
        page->GetLinkHint(kind, hint, i);
        KVFUZZ_CHECK(strlen(hint) < sizeof hint);
    }
    // The markup as the layout gets it, without fonts.
    XFormatedTextRenderer* renderer = XNEW(XFormatedTextRenderer)();
    renderer->SetWidth(300);
    renderer->SetText(markup);
    KvFuzzExpectResult("XFormatedTextRenderer::BuildHotAreas", renderer->BuildHotAreas(), {});
    renderer->Release();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_stage = XNEW(XPresentation)();
    g_picture = MakeImage(XSize(40, 30));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KvFuzzScope scope;
    KvFuzzPage* page = XNEW(KvFuzzPage)();
    KvFuzzStream* stream = XNEW(KvFuzzStream)(data, size);
    page->Load(stream);
    stream->Release();
    CheckConversion(page);
    page->Clear();
    KVFUZZ_CHECK(page->GetLinkCount() == 0 && page->Children() == 0 && !*page->GetMarkup());
    page->SetText((const char*)data, (int)size);
    CheckConversion(page);
    page->Release();
    return 0;
}
