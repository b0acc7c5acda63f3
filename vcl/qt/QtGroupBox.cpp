/*
 * Wraps a QGroupBox as a peer that shows its caption as the box's title and stays out of the focus
 * order.
 */
#include "vcl/qt/QtPeers.h"

#include <QGroupBox>

namespace vcl::qt {
namespace {

class QtGroupBox : public QtControl, public vcl::GroupBoxPeer {
public:
    QtGroupBox(vcl::PeerHost& host, vcl::ControlPeer& parent)
        : QtControl(host, new QGroupBox(containerOf(parent)))
    {
        widget()->setFocusPolicy(Qt::NoFocus);
        // Kept equal to the policy just set on the widget, from construction on.
        m_untabbedPolicy = Qt::NoFocus;
    }

protected:
    void applyCaption(const QString& caption) override { static_cast<QGroupBox*>(widget())->setTitle(caption); }
};

} // namespace

std::unique_ptr<vcl::GroupBoxPeer> makeGroupBox(vcl::PeerHost& host, vcl::ControlPeer& parent)
{
    return std::make_unique<QtGroupBox>(host, parent);
}

} // namespace vcl::qt
