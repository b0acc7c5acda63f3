#include "vcl/qt/Accessible.h"
#include "vcl/qt/Canvas.h"
#include "vcl/qt/Control.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vcl::qt {

namespace {

// The widget the host paints, reporting the mouse to it, and the keys that Qt keeps for
// the window (Enter) while it has the focus.
class SurfaceWidget : public QWidget, public AccessibleSource {
public:
    SurfaceWidget(QWidget* parent, vcl::PeerHost& host)
        : QWidget(parent),
          m_host(host)
    {
        installAccessible();
    }

    vcl::AccessibleFacts facts;
    QString caption;
    bool inner = false; // a container's client area: the edge around it speaks for both

    QAccessible::Role accessibleRole() const override
    {
        return inner ? QAccessible::Client : toQRole(facts.role, QAccessible::Client);
    }
    QString accessibleText(QAccessible::Text text) const override { return inner ? QString() : factsText(text); }
    QString factsText(QAccessible::Text text) const
    {
        if (text == QAccessible::Description)
            return toQString(facts.description);
        return facts.name.empty() ? withoutMnemonic(caption) : toQString(facts.name);
    }
    bool pressable() const override { return facts.role == vcl::AccessibleRole::PushButton; }
    void press() override { m_host.hostClicked(); }

protected:
    // Space reaches the host through the control's input filter; Enter, which the filter
    // leaves to the window's default button, is offered here first.
    void keyPressEvent(QKeyEvent* event) override { enterKey(event, true); }
    void keyReleaseEvent(QKeyEvent* event) override { enterKey(event, false); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        PainterCanvas canvas(painter, this);
        m_host.hostPaint(canvas, TSize{width(), height()});
    }

    void enterEvent(QEnterEvent*) override { report(vcl::MouseAction::Enter, {}); }
    void leaveEvent(QEvent*) override { report(vcl::MouseAction::Leave, {}); }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return QWidget::mousePressEvent(event);
        m_down = true;
        report(vcl::MouseAction::Down, event->position().toPoint());
    }

    // The second press of a double click is a press too, as on Win32; the double click
    // itself reaches the host through the control's input filter.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        // Only while a button is held (no mouse tracking): Enter and Leave give the rest.
        if (m_down)
            report(vcl::MouseAction::Move, event->position().toPoint());
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || !m_down)
            return QWidget::mouseReleaseEvent(event);
        m_down = false;
        report(vcl::MouseAction::Up, event->position().toPoint());
    }

    void hideEvent(QHideEvent*) override
    {
        // Hidden while held: the release never comes here.
        if (m_down) {
            m_down = false;
            report(vcl::MouseAction::Cancel, {});
        }
    }

private:
    void enterKey(QKeyEvent* event, bool down)
    {
        bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        unsigned shift = (event->modifiers() & Qt::AltModifier ? ssAlt : 0u)
                         | (event->modifiers() & Qt::ControlModifier ? ssCtrl : 0u)
                         | (event->modifiers() & Qt::ShiftModifier ? ssShift : 0u);
        if (enter && focusPolicy() != Qt::NoFocus && m_host.hostKey(down, 0x0D, shift))
            event->accept();
        else
            event->ignore();
    }

    void report(vcl::MouseAction action, QPoint at)
    {
        m_host.hostMouse(vcl::MouseReport{action, at.x(), at.y(), rect().contains(at)});
    }

    vcl::PeerHost& m_host;
    bool m_down = false;
};

// The single border of a container: the platform's 3-D one, a 2-pixel sunken edge
// outside the client area, which is a widget of its own inside it.
class EdgeWidget : public QWidget, public AccessibleSource {
public:
    explicit EdgeWidget(QWidget* parent)
        : QWidget(parent)
    {
        installAccessible();
    }
    SurfaceWidget* client = nullptr;
    bool edge = false;

    QAccessible::Role accessibleRole() const override { return toQRole(client->facts.role, QAccessible::Client); }
    QString accessibleText(QAccessible::Text text) const override { return client->factsText(text); }

    int border() const { return edge ? scaled(2) : 0; }
    void placeClient()
    {
        int b = border();
        client->setGeometry(rect().adjusted(b, b, -b, -b));
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        placeClient();
    }

    void paintEvent(QPaintEvent*) override
    {
        if (!edge)
            return;
        QPainter painter(this);
        QRect r = rect();
        // Outer line dark over light, inner line shadow over the face: a sunken edge.
        drawEdge(painter, r, vcl::BevelCut::Lowered, palette());
        QColor shadow = palette().color(QPalette::Shadow), face = palette().color(QPalette::Midlight);
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), shadow);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), shadow);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), face);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), face);
    }
};

QWidget* makeWidget(vcl::PeerHost& host, vcl::ControlPeer& parent, vcl::SurfaceKind kind)
{
    if (kind != vcl::SurfaceKind::Container)
        return new SurfaceWidget(containerOf(parent), host);
    auto* outer = new EdgeWidget(containerOf(parent));
    outer->client = new SurfaceWidget(outer, host);
    outer->client->inner = true;
    outer->placeClient();
    return outer;
}

class QtSurface : public QtControl, public vcl::SurfacePeer {
public:
    QtSurface(vcl::PeerHost& host, vcl::ControlPeer& parent, vcl::SurfaceKind kind)
        : QtControl(host, makeWidget(host, parent, kind)),
          m_kind(kind)
    {
        widget()->setFocusPolicy(Qt::NoFocus);
        // A frame's inside belongs to what lies beneath it: the mouse goes past it all.
        if (kind == vcl::SurfaceKind::Frame)
            widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QWidget* container() const override
    {
        return m_kind == vcl::SurfaceKind::Container ? static_cast<EdgeWidget*>(widget())->client : widget();
    }

    // Tab only: a click leaves the focus where it was, as before.
    void setTabStop(bool tabStop) override
    {
        if (m_kind == vcl::SurfaceKind::Plain)
            widget()->setFocusPolicy(tabStop ? Qt::TabFocus : Qt::NoFocus);
    }

    void setAccessible(const vcl::AccessibleFacts& facts) override { surface()->facts = facts; }
    void announceName() override { vcl::qt::announceName(widget()); }

    void setClientEdge(bool edge) override
    {
        if (m_kind != vcl::SurfaceKind::Container)
            return;
        auto* outer = static_cast<EdgeWidget*>(widget());
        outer->edge = edge;
        outer->placeClient();
        outer->update();
    }

    void setColor(TColor color) override
    {
        // A container's colour is also what its children stand on; the others have none
        // but what the host paints.
        if (m_kind == vcl::SurfaceKind::Container)
            QtControl::setColor(color);
        m_color = color;
        invalidate();
    }

    void invalidate() override
    {
        widget()->update();
        container()->update();
    }

protected:
    // Painted by the host; accessibility reads it as the name when none is set, without
    // a notice (which setAccessibleName would send on every progress line).
    void applyCaption(const QString& caption) override
    {
        surface()->caption = caption;
        container()->update();
    }

private:
    SurfaceWidget* surface() const { return static_cast<SurfaceWidget*>(container()); }
    vcl::SurfaceKind m_kind;
};

} // namespace
} // namespace vcl::qt

std::unique_ptr<vcl::SurfacePeer> vcl::makeSurface(PeerHost& host, ControlPeer& parent, SurfaceKind kind)
{
    return std::make_unique<qt::QtSurface>(host, parent, kind);
}
