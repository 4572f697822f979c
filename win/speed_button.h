#pragma once

#include <windows.h>

// A button drawn on its parent window: it never takes the focus and runs on the release of the left
// mouse button over it. The parent forwards its mouse messages; the button holds the mouse capture
// from the press to the release.
class TSpeedButton {
public:
    void SetBounds(const RECT& bounds) { bounds_ = bounds; }
    const RECT& Bounds() const { return bounds_; }
    bool IsDown() const { return down_; }

    // A press (the second press of a double click included); one beside the button does nothing.
    void MouseDown(HWND parent, POINT point);
    void MouseMove(HWND parent, POINT point);
    // The release: true when the click is to run, that is the pointer is over the button.
    bool MouseUp(HWND parent, POINT point);
    // The capture went elsewhere before the release: the button comes up and nothing runs.
    void CaptureLost(HWND parent);

    // The push-button face, raised or sunken, with image 1 of the glyph, drawn at its own size,
    // left of the caption.
    void Paint(HDC dc, const wchar_t* caption, HFONT font, HBITMAP glyph, int spacing) const;

private:
    void SetDown(HWND parent, bool down);
    bool Contains(POINT point) const { return PtInRect(&bounds_, point) != 0; }

    RECT bounds_{};
    bool tracking_ = false;
    bool down_ = false;
};
