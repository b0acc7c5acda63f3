/*
 * Shows a native check box and reports the user's clicks to the host, while states set by the
 * program go the other way without an echo.
 */
#include "vcl/qt/Control.h"
#include "vcl/qt/Style.h"

#include <QCheckBox>

namespace vcl::qt {
namespace {

class QtCheckBox : public QtControl, public vcl::CheckBoxPeer {
public:
    QtCheckBox(vcl::PeerHost& host, vcl::ControlPeer& parent)
        : QtControl(host, new QCheckBox(containerOf(parent)))
    {
        box()->setStyle(classicStyle());
        // clicked, unlike toggled, comes from the user only (mouse, Space, Alt+letter).
        QObject::connect(box(), &QCheckBox::clicked, box(), [this](bool checked) { m_host.hostCheckToggled(checked); });
    }

    // Emits toggled but not clicked, so a state set from code never comes back through
    // hostCheckToggled.
    void setChecked(bool checked) override { box()->setChecked(checked); }
    void setColor(TColor) override {}

protected:
    // Qt reads "&x" in the text as the Alt+X shortcut and underlines the x.
    void applyCaption(const QString& caption) override { box()->setText(caption); }

private:
    // The cast holds because the constructor made the widget as a QCheckBox.
    QCheckBox* box() const { return static_cast<QCheckBox*>(widget()); }
};

} // namespace
} // namespace vcl::qt

std::unique_ptr<vcl::CheckBoxPeer> vcl::makeCheckBox(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<qt::QtCheckBox>(host, parent);
}
