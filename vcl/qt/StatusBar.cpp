#include "vcl/qt/Control.h"

#include <QLabel>
#include <QStatusBar>

namespace vcl::qt {
namespace {

class QtStatusBar : public QtControl, public vcl::StatusBarPeer {
public:
    QtStatusBar(vcl::PeerHost& host, vcl::ControlPeer& parent)
        : QtControl(host, new QStatusBar(containerOf(parent)))
    {
        auto* bar = static_cast<QStatusBar*>(widget());
        // A permanent label, not showMessage(): that text is temporary and any hovered
        // tooltip would clear it.
        m_text = new QLabel(bar);
        m_text->setTextFormat(Qt::PlainText);
        bar->addWidget(m_text, 1);
    }

    void setSimpleText(const std::string& text) override { m_text->setText(toQString(text)); }

private:
    QLabel* m_text;
};

} // namespace
} // namespace vcl::qt

std::unique_ptr<vcl::StatusBarPeer> vcl::makeStatusBar(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<qt::QtStatusBar>(host, parent);
}
