#include "vcl/win32/Control.h"

namespace vcl::win32 {

namespace {

// BS_AUTOCHECKBOX toggles itself on a click, Space or its mnemonic, then sends BN_CLICKED;
// BM_SETCHECK from code sends nothing, so code never raises the user's event.
class Win32CheckBox : public CheckBoxPeer, public Win32Control {
public:
    Win32CheckBox(PeerHost& host, ControlPeer& parent)
        : Win32Control(host)
    {
        createSystem(L"BUTTON", 0, kChildStyle | BS_AUTOCHECKBOX | WS_TABSTOP, L"", parentWindow(parent),
                     RECT{0, 0, 0, 0});
    }

    void setChecked(bool checked) override
    {
        SendMessageW(handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }

protected:
    bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            bool checked = SendMessageW(handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
            m_host.hostCheckToggled(checked); // which raises OnClick
            result = 0;
            return true;
        }
        return Win32Control::onReflected(message, wParam, lParam, result);
    }
};

} // namespace
} // namespace vcl::win32

std::unique_ptr<vcl::CheckBoxPeer> vcl::makeCheckBox(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<win32::Win32CheckBox>(host, parent);
}
