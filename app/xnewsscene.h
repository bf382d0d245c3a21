// News (scene 2): two columns of short pages "Novinky\Soft<column><letter>", read until the
// first missing letter, with dotted separators between the pages. Also the columns' common
// builder that the communication and hardware scenes use.
#ifndef XNEWSSCENE_H
#define XNEWSSCENE_H

#include "xscene.h"

class XNewsScene : public XScene
{
    XDECLARE_DISPATCH_MAP(XNewsScene)
public:
    // One column: page names from format (%i the column, %c the letter), the pages' width,
    // where they go (container null: the root sprite) and whether separators lie between them.
    struct sColumn
    {
        const char* m_format;
        int m_column;
        int m_width;
        XSprite* m_container;
        int m_x;
        int m_y;
        bool m_separators;
    };
    enum
    {
        SEPARATOR_X = 15,
        SEPARATOR_ABOVE = 10,
        SEPARATOR_WIDTH = 360,
        PAGE_GAP = 20
    };

    explicit XNewsScene(XScenario* scenario);
    virtual ~XNewsScene();

    void ReleaseContent() override;
    virtual int Create(XSprite* layer);

    // The two column sprites on the scene's root sprite; the scene keeps their references.
    static void AddColumnSprites(XScene* scene, const XRect rects[2], XSprite* columns[2]);
    // Builds the column's pages on the scene and answers its content height (its final y).
    static int AddColumn(XScene* scene, const sColumn& column);

    XSprite* GetColumn(int index) const { return m_columns[index]; }

protected:
    XSprite* m_columns[2];
};

#endif
