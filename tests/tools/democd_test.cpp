// The demo CD's pictures: every one decodes with the program's own importers, the frame's
// pictures have the kinds and sizes their places need, and the pixels probes rely on hold.
#include <gtest/gtest.h>
#include <windows.h>
#include <stdlib.h>
#include <string>
#include <vector>
#include "kvdemocd.h"
#include "kvimage.h"
#include "kvtempfolder.h"
#include "xfilestream.h"
#include "xjpgimport.h"
#include "xtgaimport.h"

namespace {

// A decoded picture: its colours and, for a TGA with alpha, its mask; code 0 on success.
struct Decoded
{
    // Stays -1 when the file cannot be opened, so a missing picture fails the same check as a
    // broken one.
    int code = -1;
    XSize size;
    XDibImage* color = 0;
    XDibImage* alpha = 0;
    // Frees whatever was created, also when a failed assertion leaves the test early or Read
    // reports an error after the images exist.
    ~Decoded()
    {
        if (color)
            color->Release();
        if (alpha)
            alpha->Release();
    }
};

// Open has to come first because it fills info, from which the images are created; Read then fills
// those images. When Open fails, code holds its error and both image pointers stay null.
void DecodeTga(XStream& stream, Decoded& out)
{
    XTgaImport import;
    XTgaImport::sImageInfo info;
    if ((out.code = import.Open(&stream, info)) != 0)
        return;
    out.size = info.m_size;
    out.color = XNEW(XDibImage)();
    out.color->Create(info.m_size, info.m_colorFormat);
    // A picture without alpha has a bit count of 0 here, so out.alpha stays null.
    // FramePicturesHaveTheirKindAndSize takes that null as "no mask".
    if (info.m_alphaFormat.GetBitCount())
    {
        out.alpha = XNEW(XDibImage)();
        out.alpha->Create(info.m_size, info.m_alphaFormat);
    }
    out.code = import.Read(out.color, out.alpha);
    import.Close();
}

// Takes the same steps as DecodeTga but never creates a mask, so alpha is null for every JPEG.
void DecodeJpeg(XStream& stream, Decoded& out)
{
    XJpgImport import;
    XJpgImport::sJpgImageInfo info;
    if ((out.code = import.Open(&stream, info)) != 0)
        return;
    out.size = info.m_size;
    out.color = XNEW(XDibImage)();
    out.color->Create(info.m_size, info.m_colorFormat);
    out.code = import.Read(out.color);
    import.Close();
}

// Decodes "System\Image\<name>" (with its extension).
void Decode(const std::string& name, Decoded& out)
{
    XFileStream file;
    if (file.Open(KvDemoCdPath("System\\Image\\" + name).c_str(), XFileStream::MODE_READ, 0) != 0)
        return;
    // The comparison is case-sensitive and everything that does not end in ".tga" goes to the JPEG
    // importer.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tga") == 0)
        DecodeTga(file, out);
    else
        DecodeJpeg(file, out);
}

bool IsPicture(const std::string& name)
{
    // The length test comes first because size() - 4 would wrap around for a shorter name and
    // compare would throw. It also turns away a name that is nothing but an extension.
    return name.size() > 4 &&
           (name.compare(name.size() - 4, 4, ".tga") == 0 || name.compare(name.size() - 4, 4, ".jpg") == 0);
}

TEST(DemoCdPictures, EveryPictureDecodes)
{
    std::vector<std::string> names;
    KvTempFolder::VisitTree(
        KvDemoCdPath("System\\Image\\"),
        [&](const std::string& name) {
            if (IsPicture(name))
                names.push_back(name);
        },
        [](const std::string&) {});
    // Without this an empty or wrong folder would pass, since the loop below would have nothing to
    // check.
    EXPECT_GT(names.size(), 100u);
    for (const std::string& name : names)
    {
        Decoded picture;
        Decode(name, picture);
        EXPECT_EQ(0, picture.code) << name;
        EXPECT_GT(picture.size.cx, 0) << name;
    }
}

TEST(DemoCdPictures, FramePicturesHaveTheirKindAndSize)
{
    struct Case
    {
        const char* name;
        int width, height;
        bool alpha;
    } cases[] = {
        {"Backgrounds\\Top.tga", 800, 66, false},
        {"Backgrounds\\Uvod.tga", 800, 534, false},
        {"Backgrounds\\Akce.jpg", 800, 534, false},
        {"Splash\\Splash.tga", 400, 250, false},
        {"Frame\\VantoraHi.tga", 140, 28, true},
        {"Frame\\VantoraLo.tga", 160, 34, true},
        {"CatMenu\\Submenu\\Submenu.tga", 385, 70, true},
        {"CatMenu\\Submenu\\Btn1Lo.tga", 117, 22, false},
        {"Config\\Config.tga", 236, 140, false},
        {"Hints\\HintDR.tga", 180, 102, true},
        {"Viewer\\Set_01\\Large\\005.jpg", 1600, 1200, false},
    };
    for (const Case& c : cases)
    {
        Decoded picture;
        Decode(c.name, picture);
        // An assertion, not an expectation: after a failed decode the size and mask mean nothing,
        // so the test stops at this picture.
        ASSERT_EQ(0, picture.code) << c.name;
        EXPECT_EQ(XSize(c.width, c.height), picture.size) << c.name;
        EXPECT_EQ(c.alpha, picture.alpha != 0) << c.name;
    }
}

TEST(DemoCdPictures, ProbedPixels)
{
    struct Case
    {
        const char* name;
        int x, y;
        KvColor color;
        // Largest difference allowed in each colour channel. The TGA rows use 0 because their
        // pixels must match exactly; the JPEG row allows 10 because its compression is lossy.
        int tolerance;
    } cases[] = {
        {"Backgrounds\\Top.tga", 200, 64, 0xF39A1E, 0},       {"Backgrounds\\Uvod.tga", 8, 522, 0x2F6FB5, 0},
        {"Backgrounds\\Viewer.tga", 8, 522, 0x3A3F4A, 0},     {"Backgrounds\\Akce.jpg", 8, 522, 0xC9342F, 10},
        {"Splash\\Splash.tga", 200, 204, 0x06102A, 0},        {"AppMenu\\CloseLo.tga", 2, 10, 0xD8383A, 0},
        {"CatMenu\\Submenu\\Btn3Lo.tga", 3, 11, 0xF39A1E, 0}, {"Config\\OKLo.tga", 3, 11, 0xF39A1E, 0},
        {"Backgrounds\\Viewer.tga", 80, 300, 0x1A1F28, 0},    {"Uvod\\Novinky.tga", 5, 8, 0xD9700E, 0},
        {"Backgrounds\\UvodDvd.tga", 8, 522, 0x1D3F78, 0},    {"Uvod\\DownBackLeft.tga", 386, 30, 0xFFFFFF, 0},
        {"Uvod\\DownBackRight.tga", 331, 30, 0xFFFFFF, 0},    {"Uvod\\Komercni.tga", 3, 24, 0x7A4FB0, 0},
        {"Uvod\\System.tga", 3, 24, 0x56677C, 0},             {"Uvod\\Domacnost.tga", 3, 24, 0x2E9A5B, 0},
        {"Uvod\\Audio.tga", 3, 24, 0xD9700E, 0},              {"Uvod\\Video.tga", 3, 24, 0xC9342F, 0},
        {"Uvod\\Multimedia.tga", 3, 24, 0x1F7FA0, 0},         {"Uvod\\Zabava.tga", 3, 24, 0xC8650A, 0},
    };
    for (const Case& c : cases)
    {
        Decoded picture;
        Decode(c.name, picture);
        // KvPixel needs a decoded image, so a picture that failed must not get past this line.
        ASSERT_EQ(0, picture.code) << c.name;
        KvColor got = KvPixel(picture.color, c.x, c.y);
        // Compares the three colour bytes one at a time, so a small error in one channel cannot
        // carry into the next. With expected 0xC9342F and a pixel of 0xC5382F the differences are
        // 0, 4 and 4, all within 10. The casts to int let a difference go below zero before abs.
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_LE(abs((int)(got >> shift & 0xFF) - (int)(c.color >> shift & 0xFF)), c.tolerance)
                << c.name << " " << std::hex << got;
    }
}

}  // namespace
