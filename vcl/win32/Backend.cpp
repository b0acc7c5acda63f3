#include "platform/win32/Wide.h"
#include "vcl/Guarded.h"
#include "vcl/win32/Canvas.h"
#include "vcl/win32/Control.h"
#include "vcl/win32/Dpi.h"
#include "vcl/win32/EventLoop.h"
#include "vcl/win32/NativeWindow.h"
#include "vcl/win32/Form.h"
#include "vcl/win32/SessionWindow.h"
#include "vcl/win32/Png.h"
#include "vcl/win32/Dialogs.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

namespace vcl {

namespace win32 {

using platform::win32::toWide;

namespace {

// The length of the byte-identical start of a and b up to and including its last
// backslash, when what follows it in each is ASCII (or nothing); else 0.
size_t sharedFolderPrefix(std::string_view a, std::string_view b)
{
    size_t n = std::min(a.size(), b.size());
    size_t cut = 0;
    for (size_t i = 0; i < n && a[i] == b[i]; ++i)
        if (a[i] == '\\')
            cut = i + 1;
    auto plain = [cut](std::string_view s) { return cut == s.size() || static_cast<unsigned char>(s[cut]) < 0x80; };
    return plain(a) && plain(b) ? cut : 0;
}

class Win32Backend : public Backend {
public:
    Win32Backend()
    {
        initDpiAwareness();
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
        // The common code guards every handler; what still escapes a window procedure
        // (it must not unwind through user32) goes to the same error box.
        setUnhandledExceptionHook(
            [](const char* message) { vclGuarded([message] { throw std::runtime_error(message); }); });
    }

    std::unique_ptr<CanvasPeer> createScreenCanvas() override { return std::make_unique<HdcCanvas>(); }
    std::unique_ptr<EventLoopPeer> createEventLoop() override { return makeEventLoop(); }
    void processMessages() override { win32::processMessages(); }
    void keepAlive() override { win32::keepAlive(); }

    TRect workArea() override
    {
        RECT r{0, 0, 640, 480};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
        return TRect{unscaled(r.left), unscaled(r.top), unscaled(r.right), unscaled(r.bottom)};
    }

    TSize frameSize(FormBorder border, unsigned borderIcons) override
    {
        FormStyles s = formStyles(border, borderIcons);
        RECT r{0, 0, 0, 0};
        AdjustWindowRectEx(&r, s.style, FALSE, s.exStyle);
        return TSize{unscaled(r.right - r.left), unscaled(r.bottom - r.top)};
    }

    int pixelsPerInch() override { return systemDpi(); }

    int compareListText(std::string_view a, std::string_view b) override
    {
        // What a sorted list box does: CompareStringW ignoring case, in the user's locale.
        // The folders both paths share are skipped: an identical prefix weighs the same in
        // both at every level of the comparison, and a cut just after a backslash, before
        // a plain ASCII character, splits no collation element. Half the characters or
        // fewer then reach CompareStringW, which wine runs at some 60 ns a character.
        size_t cut = sharedFolderPrefix(a, b);
        // The buffers are reused: sorting a million lines compares some twenty million
        // pairs, and an allocation per side would dominate.
        platform::win32::assignWide(m_left, std::string_view(a).substr(cut));
        platform::win32::assignWide(m_right, std::string_view(b).substr(cut));
        int order = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, m_left.data(), int(m_left.size()),
                                   m_right.data(), int(m_right.size()));
        return order == 0 ? 0 : order - CSTR_EQUAL;
    }

    int imageListCount(platform::SystemImageListHandle list) override
    {
        return list ? ImageList_GetImageCount(reinterpret_cast<HIMAGELIST>(list)) : 0;
    }

    TSize imageListSize(platform::SystemImageListHandle list) override
    {
        int cx = 0, cy = 0;
        if (list)
            ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(list), &cx, &cy);
        return TSize{cx, cy};
    }

    TModalResult warningYesNo(const std::string& caption, const std::string& text, TModalResult defaultButton) override
    {
        return askWarningYesNo(modalOwner(), toWide(caption), toWide(text), defaultButton == mrNo) ? mrYes : mrNo;
    }

    void errorBox(const std::string& caption, const std::string& text) override
    {
        MessageBoxW(modalOwner(), toWide(text).c_str(), toWide(caption).c_str(), MB_OK | MB_ICONERROR);
    }

    void setApplicationTitle(const std::string& title) override
    {
        SetWindowTextW(applicationWindow(), toWide(title).c_str());
    }

    DecodedImage decodePng(std::span<const std::uint8_t> png) override { return win32::decodePng(png); }
    void setApplicationIcon(const TIcon& icon) override { setApplicationIconSizes(icon); }

    void setScreenCursor(TCursor cursor) override { win32::setScreenCursor(cursor); }

    void setSessionEndQuery(std::function<bool()> query) override { setSessionEndHandler(std::move(query)); }
    void setSessionEnd(std::function<bool(bool now)> ended) override { setSessionEndedHandler(std::move(ended)); }

private:
    // A box is modal over the active window of this thread, as the platform's boxes are.
    static HWND modalOwner()
    {
        HWND active = GetActiveWindow();
        return active && IsWindowVisible(active) ? active : nullptr;
    }

    std::wstring m_left;
    std::wstring m_right;
};

} // namespace

} // namespace win32

std::unique_ptr<Backend> createNativeBackend()
{
    return std::make_unique<win32::Win32Backend>();
}

} // namespace vcl
