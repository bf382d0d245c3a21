// Stands in for a section scene that is not built yet: an empty root sprite over the
// content area. Its history state is a word and a text, so leaving and coming back shows.
#ifndef XPLACEHOLDERSCENE_H
#define XPLACEHOLDERSCENE_H

#include "xscene.h"

class XPlaceholderScene : public XScene
{
public:
    enum
    {
        TEXT_SIZE = 64
    };

    explicit XPlaceholderScene(XScenario* scenario);
    virtual ~XPlaceholderScene();

    DWORD SaveLoadState(XArchive* archive, int loading) override;
    void ReleaseContent() override;

    // The scene's id and the two values its scene would be created with.
    virtual int Create(XSprite* layer, DWORD id, DWORD first, DWORD second);
    // The picture the viewer shows (its second value until changed).
    virtual DWORD GetIndex() const { return m_index; }
    void SetIndex(DWORD index) { m_index = index; }

    DWORD GetId() const { return m_id; }
    DWORD GetFirst() const { return m_first; }
    DWORD GetSecond() const { return m_second; }
    // What SaveLoadState writes; after a restore, what it read, and whether that came first.
    void SetState(DWORD word, const char* text);
    DWORD GetStateWord() const { return m_stateWord; }
    const char* GetStateText() const { return m_stateText; }
    DWORD IsRestored() const { return m_restored; }
    DWORD WasRestoredBeforeCreate() const { return m_restoredBeforeCreate; }

    // Placeholders made from now on end Create without message 16 (as a scene whose data is missing).
    static void SetSilent(bool silent);
    // While set, the scenario builds placeholders for the gallery's two scenes too.
    static void SetStandsForGallery(bool gallery);
    static bool StandsForGallery();
    // While set, the scenario makes a placeholder in place of the introduction, column,
    // commercial, detail and offer scenes (tests on data roots without their pages).
    static void SetEverywhere(bool everywhere);
    static bool IsEverywhere();
    // Placeholders alive now.
    static unsigned int GetLiveCount();

private:
    DWORD m_id;
    DWORD m_first;
    DWORD m_second;
    DWORD m_index;
    DWORD m_stateWord;
    char m_stateText[TEXT_SIZE];
    DWORD m_restored;
    DWORD m_restoredBeforeCreate;
    DWORD m_created;
};

#endif
