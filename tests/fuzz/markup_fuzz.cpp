// Formatted-text markup through XFormatedTextRenderer with the twelve generated fonts
// registered (family 1, sizes 10, 12 and 14, styles 0-3): SetText with the input as markup,
// BuildHotAreas and Render into an 800 x 534 24-bit picture. The layout settings (width,
// alignment, line spacing, second width) come from a hash of the input, so every input keeps
// all its bytes.
#include <stdio.h>
#include <string.h>
#include <string>
#include "kvfuzz.h"
#include "xbitmapfont.h"
#include "xdibimage.h"
#include "xfilestream.h"
#include "xformatedtextrenderer.h"

#ifndef KV_FONTS_DIR
#error "KV_FONTS_DIR: the folder of the generated fonts"
#endif

namespace {

const int kWidth = 800;
const int kHeight = 534;
const unsigned int kSizes[] = {10, 12, 14};
const char* const kStyles[] = {"R", "I", "B", "BI"};

XBitmapFont* g_fonts[3][4];
XDibImage* g_canvas;

XBitmapFont* LoadFont(unsigned int size, int style)
{
    char path[1024];
    snprintf(path, sizeof path, "%s/Verdana_%s_%u.kvf", KV_FONTS_DIR, kStyles[style], size);
    FILE* file = fopen(path, "rb");
    std::string bytes;
    char buffer[4096];
    for (size_t got; file && (got = fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, got);
    if (file)
        fclose(file);
    KvFuzzStream* stream = XNEW(KvFuzzStream)(bytes.data(), bytes.size());
    XBitmapFont* font = XNEW(XBitmapFont)();
    if (bytes.empty() || font->Load(stream) != 0)
        KvFuzzFail("cannot load the font %s", path);
    stream->Release();
    return font;
}

unsigned int Hash(const uint8_t* data, size_t size)
{
    unsigned int h = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 16777619u;
    return h;
}

void Configure(XFormatedTextRenderer* renderer, unsigned int h)
{
    for (int s = 0; s < 3; ++s)
        for (int style = 0; style < 4; ++style)
            KvFuzzExpectResult("XFormatedTextRenderer::SetFont",
                               renderer->SetFont(g_fonts[s][style], kSizes[s], 1, (unsigned int)style), {});
    renderer->SetWidth(h & 1 ? 1 + (h >> 1) % kWidth : kWidth);
    renderer->SetAlignment((h >> 11) % 4);
    renderer->SetLineSpacing((int)((h >> 13) % 8) - 2);
    if (h >> 16 & 1)
        renderer->SetSecondWidth((h >> 17) % 200, 1 + (h >> 24) % 256);
}

void CheckHotAreas(XFormatedTextRenderer* renderer)
{
    KvFuzzExpectResult("XFormatedTextRenderer::BuildHotAreas", renderer->BuildHotAreas(), {});
    const XFormatedTextRenderer::sHotAreaInfo* first = 0;
    const XFormatedTextRenderer::sHotAreaInfo* end = 0;
    KvFuzzExpectResult("XFormatedTextRenderer::GetHotAreas", renderer->GetHotAreas(&first, &end), {});
    KVFUZZ_CHECK(first <= end);
    // Records come per pair in order, counted from 1. Their rectangles may be inverted: a
    // position tag left of the pen gives a block of negative width.
    unsigned int index = 1;
    for (const XFormatedTextRenderer::sHotAreaInfo* area = first; area != end; ++area)
    {
        KVFUZZ_CHECK(area->m_index >= index);
        index = area->m_index;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    for (int s = 0; s < 3; ++s)
        for (int style = 0; style < 4; ++style)
            g_fonts[s][style] = LoadFont(kSizes[s], style);
    g_canvas = XNEW(XDibImage)();
    XPixelFormat format;
    format.SetBpp(24);
    KvFuzzExpectResult("XDibImage::Create", g_canvas->Create(XSize(kWidth, kHeight), format), {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KvFuzzScope scope;
    std::string markup((const char*)data, size);
    XFormatedTextRenderer* renderer = XNEW(XFormatedTextRenderer)();
    Configure(renderer, Hash(data, size));
    renderer->SetText(markup.c_str());
    CheckHotAreas(renderer);
    XSize extent = renderer->GetSize();
    XRect area(0, 0, extent.cx < kWidth ? extent.cx : kWidth, extent.cy < kHeight ? extent.cy : kHeight);
    KvFuzzExpectResult("XFormatedTextRenderer::Render", renderer->Render(g_canvas, XPoint(0, 0), area), {});
    // A part further down, drawn at an offset, as a scrolled page is.
    XRect lower(0, extent.cy / 2, kWidth / 2, kHeight / 2);
    KvFuzzExpectResult("XFormatedTextRenderer::Render", renderer->Render(g_canvas, XPoint(kWidth / 3, 7), lower), {});
    renderer->Release();
    return 0;
}
