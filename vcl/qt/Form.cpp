#include "vcl/qt/Form.h"

#include "vcl/qt/Control.h"
#include "vcl/qt/Icons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QWindow>

#include <utility>

namespace vcl::qt {

FormWidget::FormWidget(vcl::PeerHost& host)
    : QWidget(nullptr, Qt::Window),
      m_host(host)
{
    installAccessible();
}

QString FormWidget::accessibleText(QAccessible::Text text) const
{
    return text == QAccessible::Description ? toQString(description) : windowTitle();
}

namespace {

const QEvent::Type SecondIconStep = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

void FormWidget::setIconInSteps(const QIcon& all, const QIcon& first)
{
    if (m_exposed || first.isNull()) {
        m_allSizes = QIcon();
        setWindowIcon(all);
        return;
    }
    m_allSizes = all;
    setWindowIcon(first);
}

void FormWidget::awaitFirstExpose()
{
    if (!m_exposed && !m_awaiting && windowHandle()) {
        m_awaiting = true;
        windowHandle()->installEventFilter(this);
    }
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        m_awaiting = false;
        // Of low priority: after the paint that this exposure brings, and after whatever
        // else is waiting then.
        QCoreApplication::postEvent(this, new QEvent(SecondIconStep), Qt::LowEventPriority);
    }
    return QWidget::eventFilter(watched, event);
}

bool FormWidget::event(QEvent* event)
{
    if (event->type() != SecondIconStep)
        return QWidget::event(event);
    m_exposed = true;
    if (!m_allSizes.isNull())
        setWindowIcon(std::exchange(m_allSizes, QIcon()));
    completeApplicationIcon();
    return true;
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    // The form decides (OnCloseQuery) and hides itself; Qt must not.
    event->ignore();
    m_host.hostCloseRequested();
}

void FormWidget::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape that no control took: the default and the cancel button's.
    int key = event->key();
    // Enter on the keypad carries KeypadModifier, so it counts as well; with Shift, Ctrl or Alt
    // held the key goes on to QWidget.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            m_host.hostDialogKey(key != Qt::Key_Escape);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void FormWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The host gets layout units, so the pixel size is scaled back first.
    if (!placing)
        m_host.hostResized(unscaled(event->size().width()), unscaled(event->size().height()));
}

QtForm::QtForm(vcl::PeerHost& host)
    : QtControl(host, new FormWidget(host))
{
}

FormWidget* QtForm::form() const
{
    return static_cast<FormWidget*>(widget());
}

void QtForm::setAccessible(const vcl::AccessibleFacts& facts)
{
    form()->description = facts.description;
}

void QtForm::applyCaption(const QString& caption)
{
    widget()->setWindowTitle(caption);
}

void QtForm::setVisible(bool visible)
{
    if (visible) {
        widget()->show();
        form()->awaitFirstExpose();
    } else {
        widget()->hide();
    }
}

void QtForm::setBorder(vcl::FormBorder border, unsigned icons)
{
    m_border = border;
    m_icons = icons;
    applyFlags();
}

void QtForm::applyFlags()
{
    vcl::FormBorder border = m_border;
    unsigned icons = m_icons;
    // A window that has been owned is of the dialog type from then on: Qt writes the
    // window it is transient for (X's WM_TRANSIENT_FOR) for dialogs only, and a window
    // manager minimises none on its own.
    Qt::WindowFlags flags = (m_owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
    if (border == vcl::FormBorder::None) {
        flags |= Qt::FramelessWindowHint;
    } else {
        if (border == vcl::FormBorder::Dialog)
            flags = Qt::Dialog | Qt::CustomizeWindowHint;
        flags |= Qt::WindowTitleHint;
        if (icons & vcl::biSystemMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // A dialog frame has no minimize or maximize button, whatever the icons say.
        if (border != vcl::FormBorder::Dialog && (icons & vcl::biSystemMenu)) {
            if (icons & vcl::biMinimize)
                flags |= Qt::WindowMinimizeButtonHint;
            if (icons & vcl::biMaximize)
                flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    if (widget()->windowFlags() == flags) {
        applySizePolicy();
        return;
    }
    bool shown = widget()->isVisible();
    widget()->setWindowFlags(flags); // hides the window
    applySizePolicy();
    if (shown)
        widget()->show();
}

void QtForm::applySizePolicy()
{
    // No size is known before the first setPlacement; fixing the window to an empty one would
    // collapse it.
    if (m_client.isEmpty())
        return;
    form()->placing = true;
    if (m_border == vcl::FormBorder::Sizeable) {
        // An earlier border may have fixed the size, so the limits are lifted before resize, which
        // would otherwise be clamped to them.
        widget()->setMinimumSize(0, 0);
        widget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        widget()->resize(m_client);
    } else {
        widget()->setFixedSize(m_client);
    }
    form()->placing = false;
}

void QtForm::setPlacement(int left, int top, int clientWidth, int clientHeight)
{
    m_client = QSize(scaled(clientWidth), scaled(clientHeight));
    applySizePolicy();
    form()->placing = true;
    widget()->move(scaled(left), scaled(top)); // the frame's top-left
    form()->placing = false;
}

void QtForm::setTabSequence(const std::vector<vcl::ControlPeer*>& controls)
{
    QWidget* previous = nullptr;
    for (vcl::ControlPeer* peer : controls) {
        QWidget* w = widgetOf(peer);
        if (!w)
            continue;
        // Qt takes the order in pairs: A, B, C becomes A-B, then B-C. A peer without a widget is
        // skipped and its neighbours are joined.
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void QtForm::setIcon(const TIcon& icon)
{
    // Once set, even to a null icon, Qt no longer falls back to the application's: so
    // the application's is set here, and again whenever it changes.
    if (icon.Empty())
        form()->setIconInSteps(applicationIcon(IconStep::All), applicationIcon(IconStep::First));
    else
        form()->setIconInSteps(toQIcon(icon), toQIcon(icon, FirstIconSizes));
}

void QtForm::setOwner(vcl::FormPeer* owner)
{
    // The transient parent, not a parent widget: a child widget would be deleted with it.
    QWidget* ownerWidget = owner ? widgetOf(owner) : nullptr;
    if (ownerWidget && !m_owned) {
        m_owned = true;
        applyFlags(); // a new native window
    }
    if (!ownerWidget && !widget()->windowHandle())
        return;
    widget()->winId(); // makes the native window, which carries the tie
    if (ownerWidget)
        ownerWidget->winId();
    widget()->windowHandle()->setTransientParent(ownerWidget ? ownerWidget->windowHandle() : nullptr);
}

void QtForm::bringToFront()
{
    widget()->raise();
    widget()->activateWindow();
}

} // namespace vcl::qt

std::unique_ptr<vcl::FormPeer> vcl::makeForm(PeerHost& host)
{
    return std::make_unique<qt::QtForm>(host);
}
