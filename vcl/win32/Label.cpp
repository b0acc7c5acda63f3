#include "vcl/win32/Control.h"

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

    void setFocusControl(ControlPeer* control) override
    {
        if (auto* named = dynamic_cast<Win32Control*>(control))
            named->setLabel(handle());
    }
};

} // namespace
} // namespace vcl::win32

std::unique_ptr<vcl::LabelPeer> vcl::makeLabel(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<win32::Win32Label>(host, parent);
}
