/*
 * Wraps a QPushButton as a button peer: captions go down to the widget, and its clicks come back
 * up to the host.
 */
#include "vcl/qt/QtPeers.h"

#include <QPushButton>

namespace vcl::qt {
namespace {

class QtButton : public QtControl, public vcl::ButtonPeer {
public:
    QtButton(vcl::PeerHost& host, vcl::ControlPeer& parent)
        : QtControl(host, new QPushButton(containerOf(parent)))
    {
        // Otherwise a button in a dialog could become the one that Enter presses.
        button()->setAutoDefault(false);
        QObject::connect(button(), &QPushButton::clicked, button(), [this] { m_host.hostClicked(); });
    }
    // Ignored, so the button keeps its style's colours.
    void setColor(TColor) override {}

protected:
    void applyCaption(const QString& caption) override { button()->setText(caption); }

private:
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
};

} // namespace

std::unique_ptr<vcl::ButtonPeer> makeButton(vcl::PeerHost& host, vcl::ControlPeer& parent)
{
    return std::make_unique<QtButton>(host, parent);
}

} // namespace vcl::qt
