// The older introduction in two columns: upper pages "Uvod\Akce<column><letter>" in light
// colours and lower pages "Uvod\Soft<column><letter>", each lower page on its background
// "Uvod\DownBackLeft" / "Uvod\DownBackRight" with a category picture "Uvod\<category>".
// The scenario does not make it.
#ifndef XFIRSTDVDSCENE_H
#define XFIRSTDVDSCENE_H

#include "xscene.h"

class XFirstDvdScene : public XScene
{
    XDECLARE_DISPATCH_MAP(XFirstDvdScene)
public:
    enum
    {
        CATEGORY_COUNT = 8
    };

    explicit XFirstDvdScene(XScenario* scenario);
    virtual ~XFirstDvdScene();

    void ReleaseContent() override;
    virtual int Create(XSprite* layer);
    // As the introduction's: "<name>Hi" / "<name>Lo" with 163 x 23 hit areas; nothing calls it.
    void AddHiLoButton(const char* name, const XPoint* offset, int id, const XPoint* position);

    void OnHover(XDispatchState* state, DWORD oldState, DWORD newState);
    void OnCommand(XDispatchState* state, XPoint point);

    static const char* const s_categories[CATEGORY_COUNT];

protected:
    void AddUpperColumn(int column);
    // k: the lower pages placed so far; a page past the category table gets no category picture.
    void AddLowerColumn(int column, int& k);
};

#endif
