#pragma once
// The Win32 peers, one file each; the back end makes them through these.
#include "vcl/Peer.h"

#include <windows.h>

#include <functional>
#include <memory>

namespace vcl::win32 {

std::unique_ptr<FormPeer> makeForm(PeerHost& host);
std::unique_ptr<PanelPeer> makePanel(PeerHost& host, ControlPeer& parent);
std::unique_ptr<LabelPeer> makeLabel(PeerHost& host, ControlPeer& parent);
std::unique_ptr<CheckBoxPeer> makeCheckBox(PeerHost& host, ControlPeer& parent);
std::unique_ptr<ButtonPeer> makeButton(PeerHost& host, ControlPeer& parent);
std::unique_ptr<SpeedButtonPeer> makeSpeedButton(PeerHost& host, ControlPeer& parent);
std::unique_ptr<ImagePeer> makeImage(PeerHost& host, ControlPeer& parent);
std::unique_ptr<BevelPeer> makeBevel(PeerHost& host, ControlPeer& parent);
std::unique_ptr<GroupBoxPeer> makeGroupBox(PeerHost& host, ControlPeer& parent);
std::unique_ptr<ListBoxPeer> makeListBox(PeerHost& host, ControlPeer& parent);
std::unique_ptr<StatusBarPeer> makeStatusBar(PeerHost& host, ControlPeer& parent);
std::unique_ptr<ComboBoxPeer> makeComboBox(PeerHost& host, ControlPeer& parent);

// Window styles of a form's border, shared by the form peer and Backend::frameSize.
struct FormStyles {
    DWORD style;
    DWORD exStyle;
};
FormStyles formStyles(FormBorder border, unsigned borderIcons);

// The application's icon as last set (the forms without one of their own show it).
const TIcon& applicationIcon();
void setApplicationIconSizes(const TIcon& icon);

// The system asks before a log-off or shut-down (WM_QUERYENDSESSION).
void setSessionEndHandler(std::function<bool()> query);
// The hidden window that stands for the application (it answers that query, and carries
// the application's title).
HWND applicationWindow();

} // namespace vcl::win32
