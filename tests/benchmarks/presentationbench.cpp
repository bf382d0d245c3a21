// Times one frame of the stage: an 800 x 600 background picture, forty sprites (pictures and
// translucent fills) and one picture that moves every frame, drawn by dirty rectangles and,
// beside it, as a full redraw. The frame runs headless: the test layer draws into a back
// buffer and presents by copying into a second image that stands for the window.
//   presentationbench [frames]
#include <stdio.h>
#include <stdlib.h>
#include <chrono>
#include "kvstage.h"
#include "xsolidrenderer.h"

namespace {

const XSize kStage(800, 600);

XDibImage* Picture(const XSize& size, int seed)
{
    XDibImage* image = KvMakeImage(size);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
        {
            unsigned char* p = image->GetPixelPtr(x, y);
            p[0] = (unsigned char)(x * 3 + seed);
            p[1] = (unsigned char)(y * 2 + seed * 7);
            p[2] = (unsigned char)((x ^ y) + seed * 13);
        }
    return image;
}

XSprite* AddPicture(KvStage& stage, const XSize& size, int seed, const XPoint& at)
{
    XDibImage* image = Picture(size, seed);
    XSprite* sprite = XNEW(XSprite)(&stage);
    sprite->SetImage(image, 0);
    image->Release();
    sprite->MoveTo(at);
    stage.GetRootSprite()->AddChild(sprite);
    sprite->Release();
    return sprite;
}

void AddFill(KvStage& stage, const XRect& rect, DWORD color)
{
    XSolidRenderer* renderer = XNEW(XSolidRenderer)();
    renderer->SetSize(rect.Size());
    renderer->SetColor(color);
    stage.Add(stage.GetRootSprite(), renderer, rect.TopLeft());
    renderer->Release();
}

// Milliseconds per frame over the given number of frames; the moving sprite steps each frame.
double Time(KvStage& stage, XSprite* moving, int frames, long* presented)
{
    KvDibGraphicsAl* layer = stage.Layer();
    long pixels = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
    {
        int step = i % 120 < 60 ? 4 : -4;
        moving->MoveBy(XPoint(step, step / 2));
        layer->Forget();
        stage.Frame(40, 0);
        pixels += layer->PresentedPixels();
    }
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    *presented = pixels / frames;
    return spent.count() / frames;
}

}  // namespace

int main(int argc, char** argv)
{
    int frames = argc > 1 ? atoi(argv[1]) : 300;
    if (frames <= 0)
        frames = 300;
    KvStage stage(kStage);
    stage.Init();
    AddPicture(stage, kStage, 0, XPoint(0, 0));
    for (int i = 0; i < 40; ++i)
    {
        XPoint at(40 + (i % 8) * 92, 60 + (i / 8) * 104);
        if (i % 3 == 2)
            AddFill(stage, XRect(at.x, at.y, 84, 60), 0x80ACACAC + (DWORD)i);
        else
            AddPicture(stage, XSize(72, 56), i + 1, at);
    }
    XSprite* moving = AddPicture(stage, XSize(96, 72), 99, XPoint(300, 200));
    stage.Frame(40, 0);

    long dirtyPixels = 0, fullPixels = 0;
    double dirty = Time(stage, moving, frames, &dirtyPixels);
    stage.SetDrawMode(XPresentation::DRAW_FULL);
    double full = Time(stage, moving, frames, &fullPixels);
    printf("stage %dx%d, 1 background, 40 sprites, 1 moving sprite, %d frames each\n", kStage.cx, kStage.cy, frames);
    printf("dirty rectangles: %8.3f ms per frame, %7ld pixels presented\n", dirty, dirtyPixels);
    printf("full redraw:      %8.3f ms per frame, %7ld pixels presented\n", full, fullPixels);
    return 0;
}
