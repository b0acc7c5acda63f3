#include "vcl/qt/Input.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vcl::qt {

namespace {

// Qt's keys as the platform's virtual-key codes, for the ones a handler may look for.
std::uint16_t virtualKey(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return std::uint16_t(key); // 'A'..'Z', '0'..'9', as VK_ has them
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return std::uint16_t(0x70 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    default: return 0;
    }
}

unsigned shiftOf(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? ssShift : 0u) | (modifiers & Qt::AltModifier ? ssAlt : 0u)
           | (modifiers & Qt::ControlModifier ? ssCtrl : 0u);
}

// Tab, Enter and Escape belong to the window's keyboard interface (focus moves, the
// default and cancel buttons), as the platform's dialog keys never reach the control.
bool dialogKey(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter
           || key == Qt::Key_Escape;
}

class InputFilter : public QObject {
public:
    InputFilter(vcl::PeerHost& host, QObject* parent)
        : QObject(parent),
          m_host(host)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            // Moves between the window's controls only: not the window's activation, not
            // a combo box's list taking the keyboard while it is open.
            Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_host.hostFocusChanged(event->type() == QEvent::FocusIn);
            return false;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (dialogKey(key->key()))
                return false;
            // A key taken in OnKeyDown also drops its character here (Qt has one event for
            // both); Win32 has already made the WM_CHAR when the key reaches the control,
            // so OnKeyPress still sees it there.
            bool down = event->type() == QEvent::KeyPress;
            bool taken = false;
            if (std::uint16_t vk = virtualKey(key->key()))
                taken = m_host.hostKey(down, vk, shiftOf(key->modifiers()));
            if (down && !taken && !key->text().isEmpty() && key->text()[0].isPrint())
                taken = m_host.hostKeyPress(fromQString(key->text()));
            return taken;
        }
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                m_host.hostDoubleClicked();
            return false;
        default: return false;
        }
    }

private:
    vcl::PeerHost& m_host;
};

class DropDownFilter : public QObject {
public:
    DropDownFilter(vcl::PeerHost& host, QObject* parent)
        : QObject(parent),
          m_host(host)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            m_host.hostDroppedDown();
        return false;
    }

private:
    vcl::PeerHost& m_host;
};

} // namespace

void reportInput(QWidget* widget, vcl::PeerHost& host)
{
    widget->installEventFilter(new InputFilter(host, widget));
}

void reportDropDown(QWidget* widget, vcl::PeerHost& host)
{
    // The list's own top-level frame shows when the list drops down.
    if (auto* box = qobject_cast<QComboBox*>(widget))
        box->view()->window()->installEventFilter(new DropDownFilter(host, box));
}

} // namespace vcl::qt
