// The native probe over Qt: reads the widgets back and drives them with QTest input.
#include "NativeProbe.h"

#include "vcl/qt/Accessible.h"
#include "vcl/qt/Backend.h"
#include "vcl/qt/Control.h"
#include "vcl/qt/ListBox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFontInfo>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QFontMetrics>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cctype>
#include <csignal>
#include <map>
#include <stdexcept>

namespace {

using vcl::qt::scaled;
using vcl::qt::unscaled;

// A control that is not windowed has no handle of its own to ask for, so its parent's is made
// before the peer is looked up. The result is not null: a missing widget throws, and callers use
// the pointer unchecked.
QWidget* widgetOf(TControl& control)
{
    if (auto* win = dynamic_cast<TWinControl*>(&control))
        win->HandleNeeded();
    else if (control.Parent())
        control.Parent()->HandleNeeded();
    QWidget* w = vcl::qt::widgetOf(control.Peer());
    if (!w)
        throw std::logic_error("control has no Qt widget");
    return w;
}

// Fetches the widget as the kind a probe method depends on. A control backed by another kind
// throws here instead of handing a null pointer to the caller.
template <class W>
W* as(TControl& control)
{
    auto* w = dynamic_cast<W*>(widgetOf(control));
    if (!w)
        throw std::logic_error("unexpected widget kind");
    return w;
}

// ShiftTab maps to Key_Backtab, the key Qt reports for Shift+Tab, and needs the Shift modifier
// from qtModifiers() beside it. A new ProbeKey needs a case here, or it is sent as Key_unknown.
Qt::Key qtKey(ProbeKey key)
{
    switch (key) {
    case ProbeKey::Tab: return Qt::Key_Tab;
    case ProbeKey::ShiftTab: return Qt::Key_Backtab;
    case ProbeKey::Enter: return Qt::Key_Return;
    case ProbeKey::Escape: return Qt::Key_Escape;
    case ProbeKey::Space: return Qt::Key_Space;
    case ProbeKey::Down: return Qt::Key_Down;
    case ProbeKey::Up: return Qt::Key_Up;
    case ProbeKey::PageDown: return Qt::Key_PageDown;
    case ProbeKey::PageUp: return Qt::Key_PageUp;
    case ProbeKey::Home: return Qt::Key_Home;
    case ProbeKey::End: return Qt::Key_End;
    case ProbeKey::LetterA: return Qt::Key_A;
    }
    return Qt::Key_unknown;
}

Qt::KeyboardModifiers qtModifiers(ProbeKey key)
{
    return key == ProbeKey::ShiftTab ? Qt::ShiftModifier : Qt::NoModifier;
}

// Comes before simulated input. activateWindow() merely asks the window system, while
// setActiveWindow() makes Qt treat the window as active at once; the events then run so that focus
// changes have settled when the input arrives.
void activate(QWidget* window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
}

// A modal form runs its own loop with the other forms disabled (not a Qt-modal window);
// a message box is Qt-modal.
QWidget* modalForm()
{
    // A form counts when it is both modal and visible, and the first such form in Forms() order is
    // returned.
    for (TCustomForm* form : Application->Forms())
        if (form->Modal() && form->Visible())
            return vcl::qt::widgetOf(form->Peer());
    return nullptr;
}

// A box's message: its first label that shows text (the others hold its icon).
QLabel* boxText(QWidget* box)
{
    // Null is accepted so that callers can pass activeModalWidget() straight in.
    if (!box)
        return nullptr;
    for (QLabel* label : box->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            return label;
    return nullptr;
}

// True for either kind of modal window. whenModal() polls this.
bool modalUp()
{
    return QApplication::activeModalWidget() || modalForm();
}

NativeImage toNative(const QImage& source)
{
    // ARGB32 stores each pixel as one 32-bit value with alpha in the top byte, which is what lets
    // the rows below be copied as uint32_t whatever format the source had.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    NativeImage out{image.width(), image.height(), {}};
    out.pixels.resize(std::size_t(out.width) * std::size_t(out.height));
    // Copied row by row through constScanLine(), so nothing depends on how the image lays its
    // lines out in memory. A null image has no rows and gives an empty result.
    for (int y = 0; y < out.height; ++y)
        std::copy_n(reinterpret_cast<const std::uint32_t*>(image.constScanLine(y)), out.width,
                    out.pixels.data() + std::size_t(y) * std::size_t(out.width));
    return out;
}

// Each call looks the widget up afresh, so the probe holds no pointers that a recreated handle
// would leave dangling. Rectangles of forms and controls pass through unscaled() on the way out,
// which lets tests compare them with the values they set on the control.
class QtProbe : public NativeProbe {
public:
    std::string text(TControl& control) override
    {
        QWidget* w = widgetOf(control);
        // Tested first, because a form is read by its window title whatever its widget class.
        // Button and group captions below come back with their "&" prefixes still in them.
        if (w->isWindow())
            return vcl::qt::fromQString(w->windowTitle());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return vcl::qt::fromQString(b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w))
            return vcl::qt::fromQString(g->title());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // Rich text for a caption with a mnemonic: give back the plain text shown.
            if (l->textFormat() == Qt::RichText) {
                // The document parses the markup and drops the tags: "<u>N</u>ame" reads back as
                // "Name".
                QTextDocument doc;
                doc.setHtml(l->text());
                return vcl::qt::fromQString(doc.toPlainText());
            }
            return vcl::qt::fromQString(l->text());
        }
        // A drawn control's caption is what accessibility reads as its name.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        return iface ? vcl::qt::fromQString(iface->text(QAccessible::Name)) : std::string();
    }

    TRect bounds(TControl& control) override
    {
        QWidget* w = widgetOf(control);
        // A window's position is that of its frame, title bar and border included, while its size
        // is the area inside the frame. With the frame's corner at (100, 80), Left and Top come
        // from those numbers, but a 30 pixel title bar is not part of the height. A child's
        // geometry is relative to its parent widget.
        if (w->isWindow()) {
            QPoint p = w->frameGeometry().topLeft();
            return Bounds(unscaled(p.x()), unscaled(p.y()), unscaled(w->width()), unscaled(w->height()));
        }
        QRect g = w->geometry();
        return Bounds(unscaled(g.x()), unscaled(g.y()), unscaled(g.width()), unscaled(g.height()));
    }

    TSize clientSize(TCustomForm& form) override
    {
        QWidget* w = widgetOf(form);
        return {unscaled(w->width()), unscaled(w->height())};
    }

    bool visible(TControl& control) override { return widgetOf(control)->isVisible(); }
    bool enabled(TControl& control) override { return widgetOf(control)->isEnabled(); }
    // hasFocus() also needs the window to be the active one: the focus widget of an inactive
    // window answers false.
    bool focused(TControl& control) override { return widgetOf(control)->hasFocus(); }

    NativeFont font(TControl& control) override
    {
        QWidget* w = widgetOf(control);
        // QFontInfo describes the font Qt really matched, which can differ from the family or size
        // that was requested.
        QFontInfo info(w->font());
        return {vcl::qt::fromQString(info.family()), unscaled(info.pixelSize()), info.bold(), info.fixedPitch()};
    }

    // Goes from the form's native window to its transient parent, then back to the top-level
    // widget that owns that window. The widget's address serves as an identifier. The result is 0
    // when the form has no native window yet or no transient parent.
    std::uintptr_t windowOwner(TCustomForm& form) override
    {
        QWindow* window = widgetOf(form)->windowHandle();
        QWindow* parent = window ? window->transientParent() : nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (parent && w->windowHandle() == parent)
                return reinterpret_cast<std::uintptr_t>(w);
        return 0;
    }

    NativeFormLook formLook(TCustomForm& form) override
    {
        QWidget* w = widgetOf(form);
        Qt::WindowFlags f = w->windowFlags();
        NativeFormLook look;
        look.titleBar = !(f & Qt::FramelessWindowHint) && (f & Qt::WindowTitleHint);
        // A fixed size shows in Qt as equal minimum and maximum sizes, so any difference between
        // them counts as sizeable.
        look.sizeable = w->minimumSize() != w->maximumSize();
        look.systemMenu = bool(f & Qt::WindowSystemMenuHint);
        look.minimizeBox = bool(f & Qt::WindowMinimizeButtonHint);
        look.maximizeBox = bool(f & Qt::WindowMaximizeButtonHint);
        return look;
    }

    bool checked(TCheckBox& box) override { return as<QCheckBox>(box)->isChecked(); }
    bool defaultFrame(TButton& button) override { return as<QPushButton>(button)->isDefault(); }

    std::string statusText(TStatusBar& bar) override
    {
        auto* label = as<QStatusBar>(bar)->findChild<QLabel*>();
        return label ? vcl::qt::fromQString(label->text()) : std::string();
    }

    int listCount(TListBox& list) override
    {
        QCoreApplication::processEvents(); // the queued refresh
        // Changed lines reach the view through a refresh that waits in the event queue. Counting
        // before the events have run would give the old rows.
        return view(list)->count();
    }

    std::string listText(TListBox& list, int index) override
    {
        QCoreApplication::processEvents();
        return vcl::qt::fromQString(view(list)->rowText(index));
    }

    int listItemHeight(TListBox& list) override
    {
        QCoreApplication::processEvents();
        return unscaled(view(list)->rowHeight());
    }

    int listTopIndex(TListBox& list) override
    {
        QCoreApplication::processEvents();
        // The point lies just inside the viewport's corner, so the row found there is the first
        // one in view.
        return view(list)->rowAt(QPoint(1, 1));
    }

    // Runs no events, unlike its neighbours: asking must not itself set off a waiting refresh and
    // change the number. A test that wants the queued one counted processes events first.
    int listRefreshes(TListBox& list) override { return view(list)->refreshes(); }

    int comboCount(TCustomComboBox& combo) override { return as<QComboBox>(combo)->count(); }
    std::string comboText(TCustomComboBox& combo, int index) override
    {
        return vcl::qt::fromQString(as<QComboBox>(combo)->itemText(index));
    }
    int comboIndex(TCustomComboBox& combo) override { return as<QComboBox>(combo)->currentIndex(); }
    int comboItemHeight(TCustomComboBox& combo) override
    {
        auto* box = as<QComboBox>(combo);
        auto* list = qobject_cast<QListView*>(box->view());
        // The height is taken from row 0, so an empty combo box gives 0, as does one whose view is
        // not a QListView.
        return list && box->count() > 0 ? list->sizeHintForRow(0) : 0;
    }

    NativeImage grab(TControl& control) override { return toNative(widgetOf(control)->grab().toImage()); }

    // Both factors count: a toolkit scale of 1.25 on a screen with ratio 2 gives 2.5 device pixels
    // for each unit.
    double deviceScale() override { return vcl::qt::scale() * qGuiApp->devicePixelRatio(); }

    NativeImage windowIcon(TCustomForm& form, bool large) override
    {
        QIcon icon = widgetOf(form)->windowIcon();
        int size = large ? 32 : 16;
        // The ratio of 1.0 asks for 32 or 16 real pixels, whatever the screen's own ratio would
        // make of that size.
        return icon.isNull() ? NativeImage{} : toNative(icon.pixmap(QSize(size, size), 1.0).toImage());
    }

    bool programHasIconResource() override { return false; }

    void click(TControl& control) override
    {
        QWidget* w = widgetOf(control);
        QPoint at = w->rect().center();
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            // The box itself: a click on the blank right of a short caption misses.
            QStyleOptionButton option;
            option.initFrom(box);
            at = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
        }
        activate(w->window());
        // A list takes the mouse in its viewport, as the window system would deliver it.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            // The point is mapped while w is still the outer widget, since the next line replaces
            // it. Inside a frame 1 pixel wide, (100, 30) becomes (99, 29) in the viewport.
            at = area->viewport()->mapFrom(w, at);
            w = area->viewport();
        }
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }

    void doubleClick(TControl& control) override
    {
        QWidget* w = widgetOf(control);
        activate(w->window());
        QPoint at = w->rect().center();
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            // The same order as in click(): map the point first, then switch w to the viewport.
            at = area->viewport()->mapFrom(w, at);
            w = area->viewport();
        }
        QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }

    TCursor cursorOver(TControl& control) override
    {
        // An override cursor replaces those of all the program's widgets while it is set, so it is
        // what the user sees and goes first. The control's own cursor is looked up when there is
        // none.
        Qt::CursorShape shape = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape()
                                                                  : widgetOf(control)->cursor().shape();
        switch (shape) {
        case Qt::ArrowCursor: return crArrow;
        case Qt::WaitCursor: return crHourGlass;
        case Qt::PointingHandCursor: return crHandPoint;
        case Qt::IBeamCursor: return crIBeam;
        case Qt::CrossCursor: return crCross;
        case Qt::ForbiddenCursor: return crNo;
        case Qt::BusyCursor: return crAppStart;
        case Qt::WhatsThisCursor: return crHelp;
        // A shape with no case above also ends here, so crDefault does not prove that the cursor
        // is the default one.
        default: return crDefault;
        }
    }

    void pressKey(TControl& target, ProbeKey key) override
    {
        QWidget* w = widgetOf(target);
        activate(w->window());
        // Moves the focus to the target first, so its enter handlers, and the leave handlers of
        // the control that had it, may run before the key does.
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w, qtKey(key), qtModifiers(key));
        QCoreApplication::processEvents();
    }

    void pressKeyHere(TControl& inWindow, ProbeKey key) override
    {
        QWidget* window = widgetOf(inWindow)->window();
        activate(window);
        // The focus stays where the window has it, so a Tab sent here moves on from the current
        // control, where pressKey() would first move to its target. With no focus widget the
        // window itself gets the key.
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, qtKey(key), qtModifiers(key));
        QCoreApplication::processEvents();
    }

    void pressAlt(TCustomForm& form, char letter) override
    {
        QWidget* window = widgetOf(form);
        activate(window);
        // Through the window, as the system delivers keys: that path tries the shortcuts.
        QTest::keyClick(window->windowHandle(), Qt::Key(Qt::Key_A + (std::toupper(letter) - 'A')), Qt::AltModifier);
        // A mnemonic presses the button with animateClick(): the click comes 100 ms later.
        QTest::qWait(200);
    }

    void pickComboItem(TCustomComboBox& combo, int index) override
    {
        auto* box = as<QComboBox>(combo);
        activate(box->window());
        box->showPopup();
        QCoreApplication::processEvents();
        QAbstractItemView* list = box->view();
        // The popup must be open and laid out for this rectangle to be right, hence the events run
        // before it. Nothing here scrolls, so the row has to be in view already; its rectangle is
        // in viewport coordinates, which is where the click goes.
        QRect r = list->visualRect(list->model()->index(index, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QCoreApplication::processEvents();
    }

    void dropDown(TCustomComboBox& combo, bool open) override
    {
        auto* box = as<QComboBox>(combo);
        if (open)
            box->showPopup();
        else
            box->hidePopup();
        QCoreApplication::processEvents();
    }

    void dragListThumbToEnd(TListBox& list) override
    {
        QCoreApplication::processEvents(); // the queued refresh sets the bar's range
        QScrollBar* bar = view(list)->verticalScrollBar();
        activate(bar->window());
        QStyleOptionSlider option;
        // The option is filled in by hand because the bar's own initStyleOption() is protected.
        // Range, value and page step decide where the style puts the thumb and how long it is, so
        // leaving one out would make the press miss it.
        option.initFrom(bar);
        option.subControls = QStyle::SC_None;
        option.activeSubControls = QStyle::SC_None;
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        option.upsideDown = bar->invertedAppearance();
        QStyle* style = bar->style();
        QRect thumb = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
        QRect trough = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
        QPoint grab = thumb.center();
        // Aiming at the trough's end overshoots on purpose. With a trough from 0 to 99 and a thumb
        // 20 long at the top, the grab is at 9 and the drop at 99. That asks for a thumb top of 90
        // where 80 is the furthest, so the bar stops at its maximum.
        QPoint drop(grab.x(), trough.bottom());
        // Press, move with the button held, release: what the window system delivers.
        auto send = [bar](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
            QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(bar, &event);
        };
        // The last argument is the set of buttons down after the event, so the release passes
        // none.
        send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
        send(QEvent::MouseMove, QPoint(grab.x(), (grab.y() + drop.y()) / 2), Qt::LeftButton);
        send(QEvent::MouseMove, drop, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, drop, Qt::NoButton);
        QCoreApplication::processEvents();
    }

    void requestClose(TCustomForm& form) override
    {
        // What the window manager's close button does: a close event, which the form may refuse.
        widgetOf(form)->close();
        QCoreApplication::processEvents();
    }

    // The cast is unchecked: it relies on vcl::backend() being the Qt one, as it is wherever this
    // probe is linked in.
    bool queryEndSession() override { return static_cast<vcl::qt::QtBackend&>(vcl::backend()).querySessionEnd(); }

    void endSession() override
    {
        // Only where the program's event loop runs: elsewhere SIGTERM ends the tests.
        std::raise(SIGTERM);
    }

    void whenModal(std::function<void()> action) override
    {
        // Call this before opening the modal window. Opening it blocks the caller in a nested
        // loop, and this timer keeps firing inside that loop, which is how the action gets to run.
        // If no modal window comes up, the timer goes on polling and fires at the next one that
        // does.
        auto* timer = new QTimer(qApp);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
            if (!modalUp())
                return;
            // Stopped before the action runs, since the action may run events itself and a live
            // timer would then start it a second time. The deletion is deferred because this
            // lambda, with the action it holds, belongs to the timer's connection and is still
            // executing.
            timer->stop();
            timer->deleteLater();
            action();
        });
        timer->start();
    }

    void pressOnModal(ProbeKey key) override
    {
        // A message box can stand over a modal form, so Qt's modal widget is tried before the
        // form. With neither up the key is dropped silently.
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            modal = modalForm();
        if (!modal)
            return;
        activate(modal);
        QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
        QTest::keyClick(target, qtKey(key), qtModifiers(key));
    }

    void pressAltOnModal(char letter) override
    {
        // Chooses its window as pressOnModal() does, and likewise does nothing when no modal
        // window is up.
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            modal = modalForm();
        if (!modal)
            return;
        activate(modal);
        // Through the window, as pressAlt: the shortcut map sees it there. A mnemonic
        // clicks 100 ms later, from the modal window's own loop.
        QTest::keyClick(modal->windowHandle(), Qt::Key(Qt::Key_A + (std::toupper(letter) - 'A')), Qt::AltModifier);
    }

    std::string modalText() override
    {
        // Sees Qt-modal boxes alone. With just a modal form up, activeModalWidget() is null and
        // the text comes back empty.
        QLabel* label = boxText(QApplication::activeModalWidget());
        return label ? vcl::qt::fromQString(label->text()) : std::string();
    }

    NativeBoxLook modalBoxLook() override
    {
        NativeBoxLook look;
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return look;
        QPoint p = box->frameGeometry().topLeft();
        look.frame = Bounds(unscaled(p.x()), unscaled(p.y()), unscaled(box->width()), unscaled(box->height()));
        for (QPushButton* button : box->findChildren<QPushButton*>()) {
            // mapTo() gives the place within the box itself. A button's own geometry() is relative
            // to its direct parent, which may be a container nested in the box.
            QRect g(button->mapTo(box, QPoint(0, 0)), button->size());
            look.buttons.push_back(Bounds(unscaled(g.x()), unscaled(g.y()), unscaled(g.width()), unscaled(g.height())));
        }
        // findChildren() follows the object tree, not the layout, so sorting by left edge is what
        // makes the first entry the leftmost button.
        std::sort(look.buttons.begin(), look.buttons.end(),
                  [](const TRect& a, const TRect& b) { return a.Left < b.Left; });
        if (QLabel* label = boxText(box)) {
            QFontInfo info(label->font());
            look.textFont = {vcl::qt::fromQString(info.family()), unscaled(info.pixelSize()), info.bold(),
                             info.fixedPitch()};
            QFontMetrics metrics(label->font());
            // Wraps the text again at the label's width to count the lines it takes: a height of
            // 51 with a line spacing of 17 gives 3.
            QRect measured = metrics.boundingRect(label->contentsRect(), Qt::TextWordWrap, label->text());
            look.textLines = measured.height() / metrics.lineSpacing();
        }
        return look;
    }

    NativeAccessible accessible(TControl& control) override { return read(accessibleOf(widgetOf(control)), 0); }

    std::vector<NativeAccessible> accessibleTree(TCustomForm& form) override
    {
        std::vector<NativeAccessible> tree;
        walk(accessibleOf(widgetOf(form)), 0, tree);
        return tree;
    }

    NativeAccessible accessibleModal() override
    {
        QWidget* modal = QApplication::activeModalWidget();
        return modal ? read(accessibleOf(modal), 0) : NativeAccessible{};
    }

    NativeAccessible accessibleModalFocus() override
    {
        QWidget* modal = QApplication::activeModalWidget();
        QAccessibleInterface* box = modal ? accessibleOf(modal) : nullptr;
        QAccessibleInterface* focus = box ? box->focusChild() : nullptr;
        // The depth is a fixed 1, meaning somewhere below the box, and not the focused element's
        // real level.
        return focus ? read(focus, 1) : NativeAccessible{};
    }

    int nameNotices(TControl& control) override
    {
        // As handed to Qt's accessibility: with no reader listening (the offscreen
        // platform has no bridge) Qt drops them before any handler of ours could count.
        static std::map<QObject*, int> counts;
        vcl::qt::setNoticeWatcher([](QWidget* widget) { ++counts[widget]; });
        // Runs after the watcher is in place, so that notices still queued are included.
        QCoreApplication::processEvents();
        return counts[widgetOf(control)];
    }

    // The action runs in a later pass of the event loop, not inside this call.
    void later(std::function<void()> action) override { QTimer::singleShot(0, qApp, std::move(action)); }
    void processEvents() override { QCoreApplication::processEvents(); }

    void paintNow(TControl& control) override
    {
        QWidget* w = widgetOf(control);
        // repaint() paints a visible widget before it returns, where update() would just queue the
        // painting.
        w->repaint();
        QCoreApplication::processEvents();
    }

private:
    // Qt owns and caches the interface, so callers must not delete it.
    static QAccessibleInterface* accessibleOf(QWidget* w)
    {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        if (!iface)
            throw std::logic_error("no accessible interface");
        return iface;
    }

    static std::string roleName(QAccessible::Role role)
    {
        switch (role) {
        case QAccessible::Button: return "push button";
        case QAccessible::Window: return "frame";
        case QAccessible::Dialog: return "dialog";
        case QAccessible::AlertMessage: return "alert";
        case QAccessible::StatusBar: return "status bar";
        case QAccessible::ComboBox: return "combo box";
        case QAccessible::StaticText: return "label";
        case QAccessible::CheckBox: return "check box";
        case QAccessible::Pane: return "pane";
        case QAccessible::Graphic: return "graphic";
        case QAccessible::Client: return "client";
        case QAccessible::Grouping: return "grouping";
        case QAccessible::List: return "list";
        // An unmapped role keeps its number in the text, so a failed comparison still tells which
        // role it was.
        default: return "role " + std::to_string(int(role));
        }
    }

    static NativeAccessible read(QAccessibleInterface* iface, int depth)
    {
        NativeAccessible a;
        a.role = roleName(iface->role());
        a.name = iface->text(QAccessible::Name).toStdString();
        a.description = iface->text(QAccessible::Description).toStdString();
        if (QAccessibleActionInterface* actions = iface->actionInterface())
            a.pressAction = actions->actionNames().contains(QAccessibleActionInterface::pressAction());
        a.focused = iface->state().focused;
        a.depth = depth;
        // Collects the name of whatever labels this element. With several labels, the last one
        // that is not null stays.
        for (const auto& [label, relation] : iface->relations(QAccessible::Label))
            if (label)
                a.label = label->text(QAccessible::Name).toStdString();
        return a;
    }

    // Parents are written before their children, with the depth beside each, so the flat list
    // still shows the tree: the form at 0, its direct children at 1. Null children are skipped.
    static void walk(QAccessibleInterface* iface, int depth, std::vector<NativeAccessible>& out)
    {
        out.push_back(read(iface, depth));
        for (int i = 0; i < iface->childCount(); ++i)
            if (QAccessibleInterface* child = iface->child(i))
                walk(child, depth + 1, out);
    }

    vcl::qt::ListView* view(TListBox& list) { return as<vcl::qt::ListView>(list); }
};

} // namespace

NativeProbe& NativeProbe::instance()
{
    // This has to come first, because a Qt widget cannot be made without the application object.
    // The probe itself is built on the first call and shared from then on.
    vcl::backend(); // makes the application object of the toolkit
    static QtProbe probe;
    return probe;
}
