/*
 * Gives a scene with an empty root sprite that records what it was created with and carries a word
 * and a text through the archive. State can be restored before or after Create, and Create leaves
 * restored state alone. The static switches and the live count are shared by all placeholders.
 */
#include "xplaceholderscene.h"

#include <stdio.h>
#include "xarchive.h"
#include "xsprite.h"

namespace {

bool s_silent = false;
bool s_everywhere = false;
unsigned int s_live = 0;
bool s_gallery = false;

}  // namespace

void XPlaceholderScene::SetSilent(bool silent)
{
    s_silent = silent;
}

void XPlaceholderScene::SetStandsForGallery(bool gallery)
{
    s_gallery = gallery;
}

bool XPlaceholderScene::StandsForGallery()
{
    return s_gallery;
}

void XPlaceholderScene::SetEverywhere(bool everywhere)
{
    s_everywhere = everywhere;
}

bool XPlaceholderScene::IsEverywhere()
{
    return s_everywhere;
}

unsigned int XPlaceholderScene::GetLiveCount()
{
    return s_live;
}

XPlaceholderScene::XPlaceholderScene(XScenario* scenario)
    : XScene(scenario),
      m_id(0),
      m_first(0),
      m_second(0),
      m_index(0),
      m_stateWord(0),
      m_restored(0),
      m_restoredBeforeCreate(0),
      m_created(0)
{
    m_stateText[0] = 0;
    ++s_live;
}

XPlaceholderScene::~XPlaceholderScene()
{
    ReleaseContent();
    --s_live;
}

int XPlaceholderScene::Create(XSprite* layer, DWORD id, DWORD first, DWORD second)
{
    m_id = id;
    m_first = first;
    m_second = second;
    m_index = second;
    if (!m_restored)
    {
        // Without restored state the scene gets its own: id 7 gives the word 7 and the text "scene
        // 7".
        m_stateWord = id;
        snprintf(m_stateText, sizeof(m_stateText), "scene %lu", (unsigned long)id);
    }
    m_created = 1;
    BeginCreate(layer, XRect(0, 0, 800, 534));
    // The switch is read here, not in the constructor, so it also affects a placeholder already
    // constructed but not yet created.
    if (!s_silent)
        NotifyCreated();
    return 0;
}

// Written: the text, then the word; read back in the mirrored order.
DWORD XPlaceholderScene::SaveLoadState(XArchive* archive, int loading)
{
    // Only 1 reads; any other value writes.
    if (loading == 1)
    {
        archive->ReadDword(&m_stateWord);
        archive->ReadString(m_stateText, sizeof(m_stateText));
        m_restored = 1;
        // m_created is 0 before Create and again after a release.
        m_restoredBeforeCreate = !m_created;
        return 0;
    }
    archive->WriteString(m_stateText);
    archive->WriteDword(m_stateWord);
    return 0;
}

void XPlaceholderScene::SetState(DWORD word, const char* text)
{
    m_stateWord = word;
    // Null becomes an empty text, and a long one is cut to 63 characters.
    snprintf(m_stateText, sizeof(m_stateText), "%s", text ? text : "");
}

void XPlaceholderScene::ReleaseContent()
{
    if (!m_created)
        return;
    m_created = 0;
    ReleaseRootSprite();
    XScene::ReleaseContent();
    NotifyDone();
}
