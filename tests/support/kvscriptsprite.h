// The test registration of a sprite type for compiled scenes: "Sprite" makes a solid sprite
// whose properties x, y, w, h, color and id place, size, colour and name it; image (a picture
// name) shows that picture of the presentation at its own size instead. A click on it (the
// left button released over it) goes to its notify target as a button click. Local to each
// file that includes this header (its map is defined here): the tests and the scene host.
#ifndef KVSCRIPTSPRITE_H
#define KVSCRIPTSPRITE_H

#include <string.h>
#include "xextobjaccess.h"
#include "xextobjvariable.h"
#include "ximagerenderer.h"
#include "xscriptmanager.h"
#include "xsolidrenderer.h"
#include "xsprite.h"
#include "xspmdispatch.h"
#include "xtestpresentation.h"

namespace {

class KvScriptSprite : public XSprite
{
    XDECLARE_DISPATCH_MAP(KvScriptSprite)
public:
    enum
    {
        PROPERTY_X = 1,
        PROPERTY_Y,
        PROPERTY_W,
        PROPERTY_H,
        PROPERTY_COLOR,
        PROPERTY_ID,
        PROPERTY_IMAGE
    };

    KvScriptSprite() : m_renderer(XNEW(XSolidRenderer)()), m_color(0)
    {
        SetRenderer(m_renderer);
        AddReceiver(this, 1, 100);
        ++live;
    }
    ~KvScriptSprite() override
    {
        m_renderer->Release();
        --live;
    }
    void Set(unsigned int property, int value)
    {
        XRect rect = GetRect();
        XSize size(rect.right - rect.left, rect.bottom - rect.top);
        if (property == PROPERTY_X)
            rect = XRect(value, rect.top, value + size.cx, rect.bottom);
        else if (property == PROPERTY_Y)
            rect = XRect(rect.left, value, rect.right, value + size.cy);
        else if (property == PROPERTY_W)
            rect.right = rect.left + value;
        else if (property == PROPERTY_H)
            rect.bottom = rect.top + value;
        else if (property == PROPERTY_COLOR)
            m_renderer->SetColor(m_color = (DWORD)value);
        else if (property == PROPERTY_ID)
            SetId((DWORD)value);
        SetRect(rect);
        m_renderer->SetSize(XSize(rect.right - rect.left, rect.bottom - rect.top));
        Invalidate();
    }
    // The sprite takes the picture's size; a picture that does not load shows nothing.
    void SetPicture(const char* name)
    {
        XImageRenderer* picture = XNEW(XImageRenderer)();
        picture->SetData(static_cast<XTestPresentation*>(GetPresentation())->GetImage(name));
        SetRenderer(picture);
        picture->Release();
        Invalidate();
    }
    DWORD GetColor() const { return m_color; }
    void OnButtonUp(XDispatchState*, XPoint)
    {
        if (!GetNotifyTarget())
            return;
        XDispatchState state = {};
        XSpMDispatch::SendMessageFrom(&state, GetNotifyTarget(), this, XSpMDispatch::MSG_BUTTON_CLICK, 0, 0);
    }

    static void* Create() { return static_cast<XExObject*>(XNEW(KvScriptSprite)()); }

    static int live;

private:
    XSolidRenderer* m_renderer;
    DWORD m_color;
};

int KvScriptSprite::live = 0;

XBEGIN_DISPATCH_MAP(KvScriptSprite, XSpMDispatch::s_id, 0)
XSPM_POINT(XSpMDispatch::MSG_LBUTTON_UP, &XThisClass::OnButtonUp)
XEND_DISPATCH_MAP()

class KvScriptSpriteAccess : public XExtObjAccess
{
public:
    unsigned int GetMethod(unsigned short, const char*) override { return 0; }
    unsigned int GetProperty(unsigned short, const char* name) override
    {
        const char* names[] = {"x", "y", "w", "h", "color", "id", "image"};
        for (unsigned int i = 0; i < sizeof(names) / sizeof(names[0]); ++i)
            if (!strcmp(names[i], name))
                return i + 1;
        return 0;
    }
    int InvokeMethod(unsigned short, unsigned int, void*, unsigned int, XExtObjVariable*, XExtObjVariable*) override
    {
        return 0;
    }
    int AccessProperty(unsigned short, unsigned int property, void* object, XExtObjVariable* value, unsigned int,
                       XExtObjVariable*) override
    {
        KvScriptSprite* sprite = static_cast<KvScriptSprite*>(static_cast<XExObject*>(object));
        if (property == KvScriptSprite::PROPERTY_IMAGE)
            sprite->SetPicture(value->GetString());
        else
            sprite->Set(property, (int)value->ToInt64());
        return 0;
    }
};

// Registers "Sprite" with the manager.
inline void KvRegisterScriptSprite(XScriptManager* manager)
{
    static KvScriptSpriteAccess access;
    static const XScriptManager::sCreator creator = {{0, 0}, &KvScriptSprite::Create};
    manager->Register("Sprite", 0, 0, &creator, &access, 1);
}

}  // namespace

#endif
