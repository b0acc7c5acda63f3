#include "vcl/qt/Control.h"
#include "vcl/qt/Picture.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

namespace vcl::qt {
namespace {

class QtSpeedButton : public QtControl, public vcl::SpeedButtonPeer {
public:
    QtSpeedButton(vcl::PeerHost& host, vcl::ControlPeer& parent)
        : QtControl(host, new QToolButton(containerOf(parent)))
    {
        // A speed button never takes the focus, so a click leaves it where it was.
        button()->setFocusPolicy(Qt::NoFocus);
        m_untabbedPolicy = Qt::NoFocus;
        QObject::connect(button(), &QToolButton::clicked, button(), [this] { m_host.hostClicked(); });
        updateStyle();
    }

    void setGlyph(const TPicture& glyph) override
    {
        QImage image = paintedImage(glyph, button());
        button()->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
        button()->setIconSize(QSize(scaled(glyph.Width()), scaled(glyph.Height())));
        m_hasGlyph = !image.isNull();
        updateStyle();
    }
    void setFlat(bool flat) override { button()->setAutoRaise(flat); }
    void setColor(TColor) override {}

protected:
    void applyCaption(const QString& caption) override
    {
        button()->setText(caption);
        updateStyle();
    }

private:
    void updateStyle()
    {
        bool text = !button()->text().isEmpty();
        button()->setToolButtonStyle(!m_hasGlyph ? Qt::ToolButtonTextOnly
                                     : text      ? Qt::ToolButtonTextUnderIcon
                                                 : Qt::ToolButtonIconOnly);
    }
    QToolButton* button() const { return static_cast<QToolButton*>(widget()); }
    bool m_hasGlyph = false;
};

} // namespace
} // namespace vcl::qt

std::unique_ptr<vcl::SpeedButtonPeer> vcl::makeSpeedButton(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<qt::QtSpeedButton>(host, parent);
}
