// The splash window: the splash picture with a white progress bar, on the splash thread.
// It takes no input, cannot be closed from outside and closes on its own message.
#ifndef XSPLASHWINDOW_H
#define XSPLASHWINDOW_H

#include "xwindow.h"

class XDibImage;

class XSplashWindow : public XWindow
{
public:
    enum
    {
        MESSAGE_CLOSE = 25000,
        TOTAL_STEPS = 10
    };
    enum
    {
        BAR_LEFT = 7,
        BAR_TOP = 201,
        BAR_BOTTOM = 207
    };

    XSplashWindow();

    // Answers every message itself.
    LRESULT OnMessage(XDispatchState* state, UINT message, WPARAM wParam, LPARAM lParam) override;
    // From either thread: the steps shown; the window is repainted.
    virtual void SetProgress(int steps);
    virtual void SetImage(XDibImage* picture);

    // The bar's rectangle in a picture of the given width: a tenth of its length a step,
    // between margins of BAR_LEFT pixels.
    static RECT BarRect(int pictureWidth, int steps, int total);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();

    XDibImage* m_picture;
    int m_total;
    volatile LONG m_progress;
};

#endif
