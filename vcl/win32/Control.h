#pragma once
// The part every Win32 peer shares: geometry scaled from 96 dpi, visibility, enabling,
// caption, font, colour, hint, tab stop, focus, painting, and the child order.
#include "vcl/Peer.h"
#include "vcl/win32/NativeWindow.h"

namespace vcl::win32 {

struct AccessibleAnswer;

class Win32Control : public virtual ControlPeer, public NativeWindow {
public:
    explicit Win32Control(PeerHost& host)
        : m_host(host)
    {
    }
    ~Win32Control() override;

    void setBounds(const TRect& rect) override;
    void setVisible(bool visible) override;
    void setEnabled(bool enabled) override;
    void setCaption(const std::string& caption) override;
    void setFont(const TFontData& font) override;
    void setColor(TColor color) override;
    void setHint(const std::string& hint, bool show) override;
    void setTabStop(bool tabStop) override;
    void setCursor(TCursor cursor) override { m_cursor = cursor; }
    void setFocus() override;
    bool focused() const override { return handle() && GetFocus() == handle(); }
    void invalidate() override;
    void repaint() override;
    void updateNow() override;
    void setChildOrder(const std::vector<ControlPeer*>& children) override;
    // Told to MSAA through our own object (Accessible.h) once anything is set; until then
    // the system's object answers alone.
    void setAccessible(const AccessibleFacts& facts) override;
    void announceName() override;
    // The label whose text names this control (a static window), null for none.
    void setLabel(HWND label);
    // What MSAA is told of this window now (false: the system's object alone).
    bool answerAccessible(LONG object, AccessibleAnswer& answer) const;
    std::uintptr_t nativeHandle() const override { return reinterpret_cast<std::uintptr_t>(handle()); }

    // This control's colour, or its native default.
    TColor backgroundColor() const override;
    const TFontData& font() const { return m_font; }
    HFONT nativeFont() const;
    TColor color() const { return m_color; }

protected:
    static HWND parentWindow(ControlPeer& parent) { return reinterpret_cast<HWND>(parent.nativeHandle()); }
    // The background behind this control: its own colour, or its parent's.
    TColor effectiveBackground() const;
    // Our own window classes answer WM_GETFONT with the font set, as system controls do.
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // Static texts and buttons ask their parent for colours: answer with ours.
    bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // For the controls we draw ourselves: WM_PAINT and WM_PRINTCLIENT go to paint(), and
    // WM_ERASEBKGND is swallowed since paint() covers everything, without flicker. False
    // for any other message.
    bool paintMessage(UINT message, WPARAM wParam, LRESULT& result);
    virtual void paint(HDC) {}
    void setStyleBit(LONG_PTR bit, bool on);
    // What MSAA is told of the client object (or, for a form, the window object); false:
    // the system's object alone.
    virtual bool accessibleAnswer(LONG object, AccessibleAnswer& answer) const;
    // The caption a reader gets as the name when none is set (the window text).
    virtual std::wstring accessibleCaption() const;
    AccessibleFacts m_accessible;
    HWND m_label = nullptr;

    PeerHost& m_host;
    TFontData m_font;
    TColor m_color = clDefault;
    TRect m_bounds;
    bool m_fontSet = false;
    bool m_hasHint = false;
    TCursor m_cursor = crDefault;
};

// The system cursor of a TCursor (null for crDefault).
HCURSOR systemCursor(TCursor cursor);
// The cursor over every window of ours (TScreen::Cursor); crDefault: none.
void setScreenCursor(TCursor cursor);

// Child windows all clip their siblings, so that overlapping ones paint in z-order.
constexpr DWORD kChildStyle = WS_CHILD | WS_CLIPSIBLINGS;

} // namespace vcl::win32
