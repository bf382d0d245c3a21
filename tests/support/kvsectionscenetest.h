// Section scene tests: the scenario builds the sections' own scenes on a copy of the demo
// CD's pages, pictures and fonts (files can be removed first); the sprites a scene made are
// read through its root sprite's children; what the headless stage shows can be saved.
#ifndef KVSECTIONSCENETEST_H
#define KVSECTIONSCENETEST_H

#include <string>
#include <vector>
#include "kvdemocd.h"
#include "kvimage.h"
#include "kvscenetest.h"

// The children of a sprite, bottom first.
class KvSpriteTree : public XSprite
{
public:
    static std::vector<XSprite*> Children(XSprite* sprite)
    {
        std::vector<XSprite*> children;
        const XArray<XSprite*, XSprite*>& list = static_cast<KvSpriteTree*>(sprite)->m_children;
        for (unsigned int i = 0; i < list.GetCount(); ++i)
            children.push_back(list.GetAt(i));
        return children;
    }
};

// A rectangle as the words "x y width height".
inline std::string KvRectWords(const XRect& rect)
{
    return KvWords(rect.left, rect.top, rect.Width(), rect.Height());
}

class KvSectionSceneTest : public KvSceneTest
{
protected:
    enum
    {
        CONTENT_TOP = 66
    };

    void SetUp() override
    {
        KvSceneTest::SetUp();
        XPlaceholderScene::SetEverywhere(false);
    }
    // Starts on the demo CD's pages, pictures, sounds and fonts without the removed files
    // (paths below the data root), in a data root below the test's folder (a path ending
    // with a backslash, or "").
    int StartOnDemoCd(const std::vector<std::string>& removed = {}, const std::string& folder = "")
    {
        for (const char* sub : {"Data\\", "Fonts\\", "Image\\", "Sound\\"})
            root.CopyTree(KvDemoCdPath(std::string("System\\") + sub), folder + "System\\" + sub);
        for (const std::string& file : removed)
            root.Remove(folder + file);
        int result = StartScenes(true, folder);
        // Every frame draws the whole stage, so a pixel read shows what the sprites there draw.
        presentation->SetDrawMode(XPresentation::DRAW_FULL);
        return result;
    }
    // Starts with the test's own pages: the generated fonts, the separators and the scroll bar's pictures,
    // placeholders for the scenario's scenes.
    int StartWithOwnPages()
    {
        root.CopyGeneratedFonts();
        for (const char* folder : {"Other\\", "SoftList\\"})
            root.CopyTree(KvDemoCdPath(std::string("System\\Image\\") + folder),
                          std::string("System\\Image\\") + folder);
        XPlaceholderScene::SetEverywhere(true);
        return StartScenes();
    }
    // The scenario goes to the scene and builds it.
    void Show(DWORD id, DWORD parameter)
    {
        Scenario()->GoTo(id, parameter);
        Frames(1);
    }
    template <class T>
    T* Current() const
    {
        return static_cast<T*>(Scenario()->GetCurrentScene());
    }
    // The stage after a frame, as the headless layer shows it.
    DWORD StagePixel(int x, int y) { return KvPixel(scenes->Layer()->m_screen, x, y); }
    void SaveStage(const std::string& name)
    {
        Frames(1);
        EXPECT_TRUE(KvSaveBmp(scenes->Layer()->m_screen, KvTestOutputDir() + "\\" + name + ".bmp"));
    }
    // Nothing reported, input free, and (after Stop) nothing left.
    void ExpectCleanEnd()
    {
        EXPECT_FALSE(RootInputLocked());
        Stop();
        EXPECT_EQ("", Leaks());
        EXPECT_EQ(0u, asserts.AssertCount());
    }
};

#endif
