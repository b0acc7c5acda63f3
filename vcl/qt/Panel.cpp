#include "vcl/qt/Control.h"
#include "vcl/qt/Bevel.h"
#include "vcl/qt/PaintedWidget.h"

#include <QMouseEvent>
#include <QPaintEvent>

namespace vcl::qt {

namespace {

// The single border is the platform's 3-D one, a 2-pixel sunken edge outside the client
// area: children at 0, 0 sit inside it. Bevels and caption are painted in the client area.
class QtPanel : public QtControl, public vcl::PanelPeer {
public:
    QtPanel(vcl::PeerHost& host, vcl::ControlPeer& parent)
        : QtControl(host, new PaintedWidget(containerOf(parent)))
    {
        auto* outer = static_cast<PaintedWidget*>(widget());
        m_client = new PaintedWidget(outer);
        outer->paint = [this](QPainter& painter) { paintBorder(painter); };
        outer->resized = [this] { placeClient(); };
        m_client->paint = [this](QPainter& painter) { paintClient(painter); };
        placeClient();
    }

    QWidget* container() const override { return m_client; }

    void setBevels(vcl::BevelCut inner, vcl::BevelCut outer, bool borderSingle) override
    {
        m_inner = inner;
        m_outer = outer;
        m_single = borderSingle;
        placeClient();
        widget()->update();
        m_client->update();
    }

    void repaint() override { widget()->repaint(); }

protected:
    // Painted by us: the caption is also told to accessibility, where tools read it.
    void applyCaption(const QString& caption) override { widget()->setAccessibleName(caption); }

public:
    bool borderSingle() const { return m_single; }

private:
    int border() const { return m_single ? scaled(2) : 0; }

    void placeClient()
    {
        int b = border();
        m_client->setGeometry(widget()->rect().adjusted(b, b, -b, -b));
    }

    void paintBorder(QPainter& painter)
    {
        if (!m_single)
            return;
        const QPalette& palette = widget()->palette();
        QRect r = widget()->rect();
        // Outer line dark over light, inner line shadow over the face: a sunken edge.
        drawEdge(painter, r, vcl::BevelCut::Lowered, palette);
        painter.setPen(palette.color(QPalette::Shadow));
        painter.drawLine(r.left(), r.top(), r.right(), r.top());
        painter.drawLine(r.left(), r.top(), r.left(), r.bottom());
        painter.setPen(palette.color(QPalette::Midlight));
        painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
    }

    void paintClient(QPainter& painter)
    {
        const QPalette& palette = widget()->palette();
        QRect r = m_client->rect();
        painter.fillRect(r, toQColor(color() == clDefault ? clBtnFace : color(), widget()));
        drawEdge(painter, r, m_outer, palette);
        drawEdge(painter, r, m_inner, palette);
        if (!caption().empty()) {
            painter.setPen(palette.color(QPalette::WindowText));
            painter.setFont(widget()->font());
            painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, toQString(caption()));
        }
    }

    PaintedWidget* m_client;
    vcl::BevelCut m_inner = vcl::BevelCut::None;
    vcl::BevelCut m_outer = vcl::BevelCut::Raised;
    bool m_single = false;
};

} // namespace
} // namespace vcl::qt

std::unique_ptr<vcl::PanelPeer> vcl::makePanel(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<qt::QtPanel>(host, parent);
}
