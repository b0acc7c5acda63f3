#include "vcl/qt/Control.h"

#include <QPushButton>

namespace vcl::qt {
namespace {

class QtButton : public QtControl, public vcl::ButtonPeer {
public:
    QtButton(vcl::PeerHost& host, vcl::ControlPeer& parent)
        : QtControl(host, new QPushButton(containerOf(parent)))
    {
        // Auto-default: the button clicks on Enter while it has the focus, as the platform's
        // do. (Outside a QDialog nothing else follows from it: no window-wide default.)
        button()->setAutoDefault(true);
        QObject::connect(button(), &QPushButton::clicked, button(), [this] { m_host.hostClicked(); });
    }
    void setColor(TColor) override {}

protected:
    void applyCaption(const QString& caption) override { button()->setText(caption); }

private:
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
};

} // namespace
} // namespace vcl::qt

std::unique_ptr<vcl::ButtonPeer> vcl::makeButton(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<qt::QtButton>(host, parent);
}
