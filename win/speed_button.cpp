/*
 * Turns the parent's forwarded mouse messages into a press that can be followed, cancelled or
 * completed, and draws the button in either state. tracking_ says that a press is in progress and
 * down_ how the button looks, so dragging off the button raises it without ending the press.
 * Changes of look go through SetDown, which only invalidates the area and leaves the drawing to a
 * later Paint.
 */
#include "win/speed_button.h"

#include <cwchar>

#include "form/main_window.h"
#include "win/gdi.h"

namespace {

constexpr COLORREF kCaptionColour =
    RGB(form::kButtonCaptionColour.red, form::kButtonCaptionColour.green, form::kButtonCaptionColour.blue);

}  // namespace

void TSpeedButton::MouseDown(HWND parent, POINT point) {
    if (!Contains(point)) {
        return;
    }
    tracking_ = true;
    // With the capture the parent also receives moves and the release outside its window.
    SetCapture(parent);
    SetDown(parent, true);
}

void TSpeedButton::MouseMove(HWND parent, POINT point) {
    if (tracking_) {
        SetDown(parent, Contains(point));
    }
}

bool TSpeedButton::MouseUp(HWND parent, POINT point) {
    if (!tracking_) {
        return false;
    }
    tracking_ = false;  // before the release, whose WM_CAPTURECHANGED must not count as a loss
    ReleaseCapture();
    SetDown(parent, false);
    return Contains(point);
}

void TSpeedButton::CaptureLost(HWND parent) {
    if (tracking_) {
        tracking_ = false;
        SetDown(parent, false);
    }
}

void TSpeedButton::SetDown(HWND parent, bool down) {
    if (down_ != down) {
        down_ = down;
        InvalidateRect(parent, &bounds_, FALSE);
    }
}

void TSpeedButton::Paint(HDC dc, const wchar_t* caption, HFONT font, HBITMAP glyph, int spacing) const {
    RECT face = bounds_;
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (down_ ? DFCS_PUSHED : 0));

    BITMAP image{};
    GetObjectW(glyph, sizeof image, &image);
    const int glyphWidth = image.bmWidth / form::kGlyphImages;  // image 1 is the leftmost
    const int glyphHeight = image.bmHeight;

    const win::Selection selectFont(dc, font);
    SIZE text{};
    const int length = static_cast<int>(std::wcslen(caption));
    GetTextExtentPoint32W(dc, caption, length, &text);
    const int shift = down_ ? 1 : 0;  // pressed, glyph and caption move one pixel right and down
    const int width = bounds_.right - bounds_.left;
    const int height = bounds_.bottom - bounds_.top;
    // Glyph, gap and caption are centred as one block: in a face 150 wide, 20 + 4 + 90 leaves 36,
    // so the block starts 18 from the left edge, or 19 when pressed.
    const int left = bounds_.left + (width - glyphWidth - spacing - text.cx) / 2 + shift;

    const HDC glyphDc = CreateCompatibleDC(dc);
    {
        const win::Selection selectGlyph(glyphDc, glyph);
        // The pixels of the colour of the image's bottom-left pixel are the face showing through.
        const COLORREF transparent = GetPixel(glyphDc, 0, glyphHeight - 1);
        TransparentBlt(dc, left, bounds_.top + (height - glyphHeight) / 2 + shift, glyphWidth, glyphHeight, glyphDc,
                       0, 0, glyphWidth, glyphHeight, transparent);
    }
    // The inner scope has already selected the previous bitmap back, so the caller's glyph is free
    // of this context.
    DeleteDC(glyphDc);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kCaptionColour);
    TextOutW(dc, left + glyphWidth + spacing, bounds_.top + (height - text.cy) / 2 + shift, caption, length);
}
