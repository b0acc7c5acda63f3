/*
 * Paints bevels as one-pixel light and dark edges on a plain widget that has no look of its own.
 * setBevel stores the state and schedules a repaint; the widget later calls back into paint, which
 * hands a shrinking rectangle to drawEdge.
 */
#include "vcl/qt/Bevel.h"

#include "vcl/qt/Control.h"
#include "vcl/qt/PaintedWidget.h"

namespace vcl::qt {

void drawEdge(QPainter& painter, QRect& rect, vcl::BevelCut cut, const QPalette& palette)
{
    // A rectangle under two pixels in either direction has no room for two opposite edges, so it
    // is left undrawn and unshrunk.
    if (cut == vcl::BevelCut::None || rect.width() < 2 || rect.height() < 2)
        return;
    QColor light = palette.color(QPalette::Light);
    QColor dark = palette.color(QPalette::Dark);
    QColor topLeft = cut == vcl::BevelCut::Raised ? light : dark;
    QColor bottomRight = cut == vcl::BevelCut::Raised ? dark : light;
    painter.setPen(topLeft);
    painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    painter.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
    // Drawn second, so the bottom-right colour owns the two corners both strokes touch, top right
    // and bottom left.
    painter.setPen(bottomRight);
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    rect.adjust(1, 1, -1, -1);
}

namespace {

class QtBevel : public QtControl, public vcl::BevelPeer {
public:
    QtBevel(vcl::PeerHost& host, vcl::ControlPeer& parent)
        : QtControl(host, new PaintedWidget(containerOf(parent)))
    {
        auto* w = static_cast<PaintedWidget*>(widget());
        // Clicks go through to whatever lies beneath the bevel.
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Capturing this is sound because the base class deletes the widget, and the callback with
        // it, when the peer is destroyed.
        w->paint = [this](QPainter& painter) { paint(painter); };
    }

    void setBevel(bool frame, vcl::BevelCut style) override
    {
        m_frame = frame;
        m_style = style;
        widget()->update();
    }
    void setColor(TColor) override {}  // a bevel has no background of its own

private:
    void paint(QPainter& painter)
    {
        // A local copy, since each drawEdge shrinks it. In a 20 by 20 widget the first edge takes
        // rows 0 and 19, the second rows 1 and 18.
        QRect r = widget()->rect();
        if (m_frame) {
            // An etched frame: a lowered line with a raised one just inside it.
            vcl::BevelCut first = m_style;
            vcl::BevelCut second = m_style == vcl::BevelCut::Lowered ? vcl::BevelCut::Raised : vcl::BevelCut::Lowered;
            drawEdge(painter, r, first, widget()->palette());
            drawEdge(painter, r, second, widget()->palette());
        } else {
            drawEdge(painter, r, m_style, widget()->palette());
        }
    }

    bool m_frame = false;
    vcl::BevelCut m_style = vcl::BevelCut::Lowered;
};

} // namespace
} // namespace vcl::qt

std::unique_ptr<vcl::BevelPeer> vcl::makeBevel(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<qt::QtBevel>(host, parent);
}
