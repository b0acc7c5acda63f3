#include "vcl/qt/Control.h"
#include "vcl/qt/Canvas.h"

#include <QGroupBox>
#include <QPainter>
#include <QStyle>

namespace vcl::qt {
namespace {

// Drawn as the platform draws its group box: the frame's top line runs through the middle
// of the caption, which sits on it from one indent in. The style's own group box puts the
// caption above the frame and the frame's top level with the first row of children (which
// are placed from the box's top-left corner, as the tables give them).
class GroupFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QFontMetrics metrics(font());
        // The platform's etched line: a sunken edge with a raised one inside it.
        QRect frame = rect().adjusted(0, metrics.height() / 2, 0, 0);
        drawEdge(painter, frame, vcl::BevelCut::Lowered, palette());
        drawEdge(painter, frame, vcl::BevelCut::Raised, palette());
        if (title().isEmpty())
            return;
        QRect caption(metrics.averageCharWidth() + 2, 0, metrics.horizontalAdvance(title()), metrics.height());
        painter.fillRect(caption, palette().brush(backgroundRole()));
        style()->drawItemText(&painter, caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                              isEnabled(), title(), foregroundRole());
    }
};

class QtGroupBox : public QtControl, public vcl::GroupBoxPeer {
public:
    QtGroupBox(vcl::PeerHost& host, vcl::ControlPeer& parent)
        : QtControl(host, new GroupFrame(containerOf(parent)))
    {
        widget()->setFocusPolicy(Qt::NoFocus);
        m_untabbedPolicy = Qt::NoFocus;
    }

protected:
    void applyCaption(const QString& caption) override { static_cast<QGroupBox*>(widget())->setTitle(caption); }
};

} // namespace
} // namespace vcl::qt

std::unique_ptr<vcl::GroupBoxPeer> vcl::makeGroupBox(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<qt::QtGroupBox>(host, parent);
}
