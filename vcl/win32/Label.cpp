#include "vcl/win32/Control.h"
#include "vcl/win32/Dpi.h"
#include "vcl/win32/Peers.h"
#include "vcl/win32/Wide.h"

#include <algorithm>

namespace vcl::win32 {

namespace {

// A static text on one line; "&" underlines the next letter (and Alt+letter moves the
// focus to the next control, as the dialog manager does for statics).
class Win32Label : public LabelPeer, public Win32Control {
public:
    Win32Label(PeerHost& host, ControlPeer& parent)
        : Win32Control(host)
    {
        createSystem(L"STATIC", 0, kChildStyle | SS_LEFTNOWORDWRAP, L"", parentWindow(parent), RECT{0, 0, 0, 0});
    }

    void setBounds(const TRect& rect) override
    {
        Win32Control::setBounds(rect);
        fitText();
    }
    void setCaption(const std::string& caption) override
    {
        Win32Control::setCaption(caption);
        fitText();
    }
    void setFont(const TFontSpec& font) override
    {
        Win32Control::setFont(font);
        fitText();
    }

private:
    // The platform's labels size themselves to their text. The layout gives the sizes
    // the original face needed; a stand-in face may be wider, so a label only ever grows
    // to show its whole text, never shrinks.
    void fitText()
    {
        int length = GetWindowTextLengthW(handle());
        std::wstring text(size_t(length) + 1, L'\0');
        GetWindowTextW(handle(), text.data(), length + 1);
        text.resize(size_t(length));
        HDC dc = GetDC(handle());
        HGDIOBJ old = SelectObject(dc, nativeFont());
        RECT need{0, 0, 0, 0};
        DrawTextW(dc, text.c_str(), length, &need, DT_CALCRECT | DT_SINGLELINE);
        SelectObject(dc, old);
        ReleaseDC(handle(), dc);
        int width = scaled(m_bounds.Width());
        int height = scaled(m_bounds.Height());
        if (need.right > width || need.bottom > height)
            SetWindowPos(handle(), nullptr, 0, 0, std::max<int>(width, need.right), std::max<int>(height, need.bottom),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
};

} // namespace

std::unique_ptr<LabelPeer> makeLabel(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<Win32Label>(host, parent);
}

} // namespace vcl::win32
