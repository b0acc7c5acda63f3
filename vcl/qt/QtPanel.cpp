/*
 * Builds a panel peer whose look is painted by hand on a PaintedWidget. The constructor hooks
 * QtPanel::paint into the widget, so a paint event comes back to the peer, which reads the stored
 * bevels, colour and caption afresh each time. The mouse handlers turn a left press and release
 * inside the widget into clicked(), and drawEdge draws one bevel and narrows the rectangle for
 * whatever comes next.
 */
#include "vcl/qt/QtPeers.h"

#include <QMouseEvent>
#include <QPaintEvent>

namespace vcl::qt {

void PaintedWidget::paintEvent(QPaintEvent*)
{
    if (!paint)
        return;
    QPainter painter(this);
    paint(painter);
}

void PaintedWidget::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void PaintedWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // position() and rect() are both in the widget's own coordinates, so a press dragged outside
    // before release is no click.
    bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click && clicked)
        clicked();
    else
        QWidget::mouseReleaseEvent(event);
}

void drawEdge(QPainter& painter, QRect& rect, vcl::BevelCut cut, const QPalette& palette)
{
    // Under two pixels the opposite sides would share a line; the rectangle is then left unshrunk,
    // as it is for None.
    if (cut == vcl::BevelCut::None || rect.width() < 2 || rect.height() < 2)
        return;
    QColor light = palette.color(QPalette::Light);
    QColor dark = palette.color(QPalette::Dark);
    QColor topLeft = cut == vcl::BevelCut::Raised ? light : dark;
    QColor bottomRight = cut == vcl::BevelCut::Raised ? dark : light;
    painter.setPen(topLeft);
    painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    painter.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
    painter.setPen(bottomRight);
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    rect.adjust(1, 1, -1, -1);
}

namespace {

class QtPanel : public QtControl, public vcl::PanelPeer {
public:
    QtPanel(vcl::PeerHost& host, vcl::ControlPeer& parent)
        : QtControl(host, new PaintedWidget(containerOf(parent)))
    {
        auto* w = static_cast<PaintedWidget*>(widget());
        w->paint = [this](QPainter& painter) { paint(painter); };
    }

    void setBevels(vcl::BevelCut inner, vcl::BevelCut outer, bool borderSingle) override
    {
        m_inner = inner;
        m_outer = outer;
        m_single = borderSingle;
        // update() only queues a paint, so several changes in a row can merge into one; repaint()
        // below paints at once.
        widget()->update();
    }

    void repaint() override { widget()->repaint(); }

private:
    void paint(QPainter& painter)
    {
        const QPalette& palette = widget()->palette();
        QRect r = widget()->rect();
        painter.fillRect(r, toQColor(color() == clDefault ? clBtnFace : color(), widget()));
        if (m_single) {
            // The single-line border sits outside the bevels, as the window border does.
            painter.setPen(palette.color(QPalette::Shadow));
            // A one-pixel pen draws drawRect's right and bottom lines at x + width and y + height,
            // hence the -1 to stay inside.
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            r.adjust(1, 1, -1, -1);
        }
        // Outer before inner, since each call shrinks r: a 100x40 panel with border and both
        // bevels goes to 98x38, 96x36, then 94x34 for the caption.
        drawEdge(painter, r, m_outer, palette);
        drawEdge(painter, r, m_inner, palette);
        if (!caption().empty()) {
            painter.setPen(palette.color(QPalette::WindowText));
            painter.setFont(widget()->font());
            painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, toQString(caption()));
        }
    }

    vcl::BevelCut m_inner = vcl::BevelCut::None;
    vcl::BevelCut m_outer = vcl::BevelCut::Raised;
    bool m_single = false;
};

} // namespace

std::unique_ptr<vcl::PanelPeer> makePanel(vcl::PeerHost& host, vcl::ControlPeer& parent)
{
    return std::make_unique<QtPanel>(host, parent);
}

} // namespace vcl::qt
