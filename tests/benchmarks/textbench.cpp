// Times one full 800 x 534 page of formatted text (the content area of a scene) with the
// twelve generated fonts: SetText (markup, line breaking, size), BuildHotAreas, and Render of
// the whole page into a 24-bit image. Leaves the page as textbench.bmp in the current folder.
//   textbench [iterations] [fonts folder]   (default: <build>\democd\System\Fonts\ beside
//                                            <build>\tests\benchmarks\textbench.exe)
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>
#include "kvfonttest.h"
#include "xfilestream.h"
#include "xformatedtextrenderer.h"

namespace {

const int kWidth = 800;
const int kHeight = 534;

// The font is returned even when its file does not open, so the caller's list keeps one entry per
// name, which the row numbers in main count on. The caller releases it.
XBitmapFont* LoadFont(const std::string& path)
{
    XBitmapFont* font = XNEW(XBitmapFont)();
    XFileStream* stream = XNEW(XFileStream)();
    if (stream->Open(path.c_str(), XFileStream::MODE_READ, 0) == 0)
        font->Load(stream);
    else
        printf("cannot open %s\n", path.c_str());
    stream->Release();
    return font;
}

// The section page look: a title, then paragraphs with bold words, links and a column tag.
std::string Paragraph(int n)
{
    static const char* const kWords[] = {"Příliš", "žluťoučký", "kůň",      "úpěl",     "ďábelské", "ódy", "na",
                                         "CD",     "najdete",   "programy", "ovladače", "a",        "hry", "v",
                                         "nové",   "verzi",     "se",       "všemi",    "opravami", "do"};
    std::string text = "<s=12>";
    for (int i = 0; i < 60; ++i)
    {
        // 7 and 20 share no factor, so twenty words in a row use each index once; n shifts the
        // start. With n = 0, i = 1 gives word 7, "CD"; with n = 1, i = 0 gives word 13, "v".
        int w = (i * 7 + n * 13) % 20;
        if (i % 17 == 5)
            text += "<h><c=#9e1e1e>" + std::string(kWords[w]) + " " + kWords[(w + 3) % 20] + "<c=#000000><h> ";
        else if (i % 11 == 3)
            text += "<b>" + std::string(kWords[w]) + "<b> ";
        else
            text += std::string(kWords[w]) + (i % 9 == 8 ? ", " : " ");
    }
    return text + "\r\n<e l6>";
}

// Leaves the tried text in the renderer, even one that is too tall, so the page must be set again
// before it is measured or drawn.
bool Fits(XFormatedTextRenderer* renderer, const std::string& page)
{
    renderer->SetText(page.c_str());
    return renderer->CalcSize() <= kHeight;
}

// Whole paragraphs while they fit, then single words up to the bottom of the page.
std::string Page(XFormatedTextRenderer* renderer)
{
    std::string page = "<s=14><b>Software na tomto CD<b>\r\n<e l4>";
    int n = 0;
    // n moves on only when its paragraph is accepted; the one that overflowed is built again for
    // the test but not kept in the page.
    while (Fits(renderer, page + Paragraph(n)))
        page += Paragraph(n++);
    while (Fits(renderer, page + "programy "))
        page += "programy ";
    return page;
}

// best starts far above a real sample, so the first Add replaces it. The mean is total divided by
// the iterations, worked out by main.
struct Timing
{
    double best = 1e9, total = 0;
    void Add(double ms)
    {
        best = std::min(best, ms);
        total += ms;
    }
};

double Time(const std::function<void()>& work)
{
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Fills row by row through GetPixelPtr, so neither row padding nor the order of rows in memory
// matters. The 3 bytes per pixel tie it to the 24-bit format set in main.
void Clear(XDibImage* image)
{
    for (int y = 0; y < kHeight; ++y)
        memset(image->GetPixelPtr(0, y), 0xEC, kWidth * 3);
}

}  // namespace

int main(int argc, char** argv)
{
    // At least one iteration, since the means divide by this number; text that is not a number
    // counts as 0 and becomes 1.
    int iterations = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    std::vector<XBitmapFont*> fonts;
    // A folder given as the second argument is joined to the name as it stands, so it must end
    // with a separator.
    for (const std::string& name : KvFontNames())
        fonts.push_back(LoadFont(argc > 2 ? argv[2] + name + ".kvf" : KvFontPath(name)));
    XFormatedTextRenderer* renderer = XNEW(XFormatedTextRenderer)();
    // The fonts lie in groups of four styles, and tableRow holds where each size's group starts:
    // size 10 takes fonts 8 to 11, size 12 takes 0 to 3, and size 14 with style 1 takes fonts[5].
    const unsigned int sizes[3] = {10, 12, 14}, tableRow[3] = {8, 0, 4};
    for (int s = 0; s < 3; ++s)
        for (unsigned int style = 0; style < 4; ++style)
            renderer->SetFont(fonts[tableRow[s] + style], sizes[s], 1, style);
    // The width has to be set before Page, whose fitting depends on where lines break.
    renderer->SetWidth(kWidth);
    std::string page = Page(renderer);

    XDibImage* image = XNEW(XDibImage)();
    XPixelFormat format;
    format.SetBpp(24);
    image->Create(XSize(kWidth, kHeight), format);
    Timing layout, hot, draw;
    for (int i = 0; i < iterations; ++i)
    {
        layout.Add(Time([&] { renderer->SetText(page.c_str()); }));
        hot.Add(Time([&] { renderer->BuildHotAreas(); }));
        // Wiped outside the timed calls, so each Render starts from the same background and the
        // wipe does not count as drawing.
        Clear(image);
        draw.Add(Time([&] { renderer->Render(image, XPoint(0, 0), XRect(0, 0, kWidth, kHeight)); }));
    }
    const XFormatedTextRenderer::sHotAreaInfo *first, *end;
    renderer->GetHotAreas(&first, &end);
    printf("page %d x %d: %u bytes of markup, %u characters, %u runs, %u lines, %d hot-area records\n", kWidth,
           renderer->CalcSize(), (unsigned int)page.size(), (unsigned int)strlen(renderer->GetText()),
           renderer->GetRunCount(), renderer->GetLineCount(), (int)(end - first));
    printf("%d iterations\n", iterations);
    printf("SetText (markup + layout)  min %7.3f ms  mean %7.3f ms\n", layout.best, layout.total / iterations);
    printf("BuildHotAreas              min %7.3f ms  mean %7.3f ms\n", hot.best, hot.total / iterations);
    printf("Render 800 x 534           min %7.3f ms  mean %7.3f ms\n", draw.best, draw.total / iterations);
    // The two minima may come from different iterations; hot areas are not in the sum.
    printf("layout + drawing           min %7.3f ms\n", layout.best + draw.best);
    if (!KvSaveBmp(image, "textbench.bmp"))
        printf("cannot write textbench.bmp\n");
    image->Release();
    renderer->Release();
    for (XBitmapFont* font : fonts)
        font->Release();
    return 0;
}
