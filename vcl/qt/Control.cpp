/*
 * Turns the toolkit's values into Qt's and carries the calls common to the Qt controls to one
 * widget. Bounds in 96-dpi units, TColor values, cursors and UTF-8 strings pass through the free
 * helpers before they reach Qt. The base class owns its widget from construction to destruction
 * and reports its input to the host. Derived kinds vary the shared setters through small hooks for
 * caption, palette role and background filling.
 */
#include "vcl/qt/Control.h"

#include "vcl/qt/Accessible.h"
#include "vcl/qt/Input.h"

#include <QApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <cmath>

namespace vcl::qt {

double scale()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1.0;
    double dpi = screen->logicalDotsPerInch();
    // Never below 1: a 72-dpi screen gives 1.0, as does one reporting 96.3, while 120 dpi gives
    // 1.25.
    return dpi > 96.5 ? dpi / 96.0 : 1.0;
}

int scaled(int v96)
{
    // Halves round away from zero: at scale 1.25, 6 becomes 7.5 and then 8, and -6 becomes -8.
    return int(std::lround(v96 * scale()));
}

int unscaled(int vLogical)
{
    // Gives back what went into scaled() under the same scale: 8 / 1.25 is 6.4, so 6 again.
    return int(std::lround(vLogical / scale()));
}

QRect scaled(const TRect& r)
{
    // Width and height are scaled on their own, not taken from a scaled right or bottom edge, so
    // equal controls stay equally large wherever they lie.
    return QRect(scaled(r.Left), scaled(r.Top), scaled(r.Width()), scaled(r.Height()));
}

QString toQString(const std::string& text)
{
    // The length is passed along, so a zero byte inside the text does not cut it short.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::string fromQString(const QString& text)
{
    return text.toUtf8().toStdString();
}

QColor toQColor(TColor color, const QWidget* widget)
{
    // A plain colour holds red in its lowest byte: 0x0000FF is red and 0xFF0000 is blue.
    if (!IsSystemColor(color))
        return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    QPalette palette = widget ? widget->palette() : QApplication::palette();
    switch (color) {
    case clWindow: return palette.color(QPalette::Base);
    case clWindowText: return palette.color(QPalette::Text);
    case clHighlight: return palette.color(QPalette::Highlight);
    case clHighlightText: return palette.color(QPalette::HighlightedText);
    case clBtnShadow: return palette.color(QPalette::Dark);
    case clBtnHighlight: return palette.color(QPalette::Light);
    case clBtnFace:
    default: return palette.color(QPalette::Window);
    }
}

Qt::CursorShape toQCursor(TCursor cursor)
{
    switch (cursor) {
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crNo: return Qt::ForbiddenCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crArrow:
    default: return Qt::ArrowCursor;
    }
}

QWidget* widgetOf(const vcl::ControlPeer* peer)
{
    // Only for peers of this back end, whose handle is a QWidget pointer stored as an integer by
    // nativeHandle().
    return peer ? reinterpret_cast<QWidget*>(peer->nativeHandle()) : nullptr;
}

QWidget* containerOf(vcl::ControlPeer& parent)
{
    return reinterpret_cast<QWidget*>(parent.nativeContainer());
}

QtControl::QtControl(vcl::PeerHost& host, QWidget* widget)
    : m_host(host),
      m_widget(widget)
{
    // Closing must only hide the widget, since the peer still owns it and deletes it itself.
    m_widget->setAttribute(Qt::WA_DeleteOnClose, false);
    // Panels and labels never take the focus; a button out of the tab order still does
    // when clicked.
    m_untabbedPolicy = m_widget->focusPolicy() == Qt::NoFocus ? Qt::NoFocus : Qt::ClickFocus;
    reportInput(m_widget, host);
}

QtControl::~QtControl()
{
    // The QPointer reads null if Qt has already destroyed the widget, and deleting null does
    // nothing.
    delete m_widget.data();
}

void QtControl::setBounds(const TRect& rect)
{
    m_widget->setGeometry(scaled(rect));
}

void QtControl::setVisible(bool visible)
{
    m_widget->setVisible(visible);
}

void QtControl::setEnabled(bool enabled)
{
    m_widget->setEnabled(enabled);
}

void QtControl::setCaption(const std::string& caption)
{
    // Stored before the hook runs, so that caption() already gives the new text there and in the
    // repaint that follows.
    m_caption = caption;
    applyCaption(toQString(caption));
    m_widget->update();
}

void QtControl::setFont(const TFontData& font)
{
    m_widget->setFont(toQFont(font));
    if (!IsSystemColor(font.Color) || font.Color != clWindowText) {
        QPalette palette = m_widget->palette();
        QColor text = toQColor(font.Color, m_widget);
        // Widget kinds take their text colour from different roles: labels from WindowText, entry
        // fields from Text, buttons from ButtonText.
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
        m_widget->setPalette(palette);
    }
}

void QtControl::setColor(TColor color)
{
    m_color = color;
    if (color == clDefault)
        return;
    QPalette palette = m_widget->palette();
    palette.setColor(colorRole(), toQColor(color, m_widget));
    m_widget->setPalette(palette);
    // Without this a plain child widget lets its parent's background show through; kinds that
    // paint their own field answer false.
    m_widget->setAutoFillBackground(fillsBackground());
}

void QtControl::setHint(const std::string& hint, bool show)
{
    m_widget->setToolTip(show ? toQString(hint) : QString());
}

void QtControl::setTabStop(bool tabStop)
{
    m_widget->setFocusPolicy(tabStop ? Qt::StrongFocus : m_untabbedPolicy);
}

void QtControl::setCursor(TCursor cursor)
{
    // Unsetting lets the parent widget's cursor apply again, which setting an arrow would not.
    if (cursor == crDefault)
        m_widget->unsetCursor();
    else
        m_widget->setCursor(toQCursor(cursor));
}

void QtControl::setFocus()
{
    // Focus given inside an inactive window takes effect only once that window becomes active, so
    // activation is asked for too.
    m_widget->activateWindow();
    m_widget->setFocus(Qt::OtherFocusReason);
}

bool QtControl::focused() const
{
    return m_widget->hasFocus();
}

void QtControl::invalidate()
{
    // Only queues a paint, and several requests merge into one; repaint() paints before it
    // returns.
    m_widget->update();
}

void QtControl::repaint()
{
    m_widget->repaint();
}

void QtControl::updateNow()
{
    // A shown window is on the screen only once the window system has mapped and exposed
    // it; until then Qt paints nothing. Its events (never the user's input) come in here.
    QWidget* top = m_widget->window();
    // A hidden window will not be exposed, so null here skips the wait.
    QWindow* window = top->isVisible() ? top->windowHandle() : nullptr;
    QElapsedTimer clock;
    clock.start();
    // Gives up after two seconds, so a window that is never exposed cannot hang the caller. Timers
    // and posted events do run in here, so handlers may be entered during this call.
    while (window && !window->isExposed() && clock.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!window->isExposed())
            QThread::msleep(1);
    }
    m_widget->repaint();
}

void QtControl::setAccessible(const vcl::AccessibleFacts& facts)
{
    // An empty fact is skipped, not written, so it does not erase what the widget already has.
    if (!facts.name.empty())
        m_widget->setAccessibleName(toQString(facts.name));
    if (!facts.description.empty())
        m_widget->setAccessibleDescription(toQString(facts.description));
}

void QtControl::announceName()
{
    // Qualified because this method hides the free function of the same name.
    vcl::qt::announceName(m_widget);
}

std::uintptr_t QtControl::nativeHandle() const
{
    return reinterpret_cast<std::uintptr_t>(m_widget.data());
}

} // namespace vcl::qt
