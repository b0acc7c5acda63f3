/*
 * Reads back how a control looks through its Qt widget: the width of its caption and the room for
 * it, its rendered pixels, its tooltip, and where a combo box's field and list lie on the screen.
 * The functions that take a control first turn it into its widget, which makes the window handle
 * where one is needed and throws when no widget results. Sizes and positions leave here multiplied
 * by the device pixel ratio, so they compare with pixels from a grab rather than with Qt's logical
 * units.
 */
#include "NativeLook.h"

#include "vcl/qt/Control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <stdexcept>

namespace look {
namespace {

QWidget* widgetOf(TControl& control)
{
    // The handle has to exist before Peer() is asked for its widget. A control that is not
    // windowed gets no such help and must already have one.
    if (auto* win = dynamic_cast<TWinControl*>(&control))
        win->HandleNeeded();
    QWidget* w = vcl::qt::widgetOf(control.Peer());
    if (!w)
        throw std::logic_error("control has no Qt widget");
    return w;
}

// What a button shows of "&All": the prefix marks the mnemonic, "&&" is one ampersand.
QString shown(QString text)
{
    // The doubled prefix is parked as a private-use character, so that removing the single ones
    // leaves it alone: "Save && &Exit" ends as "Save & Exit".
    text.replace("&&", QString(QChar(0xE000)));
    text.remove('&');
    text.replace(QChar(0xE000), '&');
    return text;
}

QString captionOf(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return shown(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    return {};
}

} // namespace

double surfaceScale()
{
    QWidget probe;
    return vcl::qt::scale() * probe.devicePixelRatioF();
}

int captionWidth(TControl& control)
{
    QWidget* w = widgetOf(control);
    // Qt measures in logical pixels; at a device ratio above 1 the glyphs are laid out at
    // the device size and the logical advance is a fraction of it.
    QFont font = w->font();
    qreal ratio = w->devicePixelRatioF();
    // pixelSize() is -1 for a font set in points, which must not be multiplied. A 13 pixel font at
    // ratio 1.5 becomes int(19.5 + 0.5) = 20.
    if (ratio > 1.0 && font.pixelSize() > 0)
        font.setPixelSize(int(font.pixelSize() * ratio + 0.5));
    return QFontMetrics(font).horizontalAdvance(captionOf(w));
}

int captionRoom(TControl& control)
{
    QWidget* w = widgetOf(control);
    QStyle* style = w->style();
    // The full width stands for a widget of none of the kinds below.
    int room = w->width();
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        QRect frame = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, group);
        QRect label = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        // The title's left inset is taken off both sides: a frame 200 wide with its label starting
        // at 9 leaves 182.
        room = frame.width() - 2 * (label.left() - frame.left());
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        room = label->contentsRect().width();
    }
    return int(room * w->devicePixelRatioF() + 0.5);
}

Pixels grab(TControl& control)
{
    QWidget* w = widgetOf(control);
    QCoreApplication::processEvents();
    QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Pixels pixels;
    pixels.width = image.width();
    pixels.height = image.height();
    pixels.rgb.reserve(std::size_t(pixels.width) * std::size_t(pixels.height));
    // Rows go from the top down, so pixel (x, y) lands at y * width + x. The mask drops the alpha
    // byte.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.rgb.push_back(image.pixel(x, y) & 0xFFFFFFu);
    return pixels;
}

} // namespace look

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace look {

Toolkit toolkit()
{
    return Toolkit::Qt;
}

std::optional<std::string> hint(TControl& control)
{
    QWidget* w = widgetOf(control);
    // What the mouse resting on the widget sends: the widget shows its tooltip, or none.
    // A tooltip that is told to hide fades out first: wait until it has gone.
    QToolTip::hideText();
    QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
    QPoint at = w->rect().center();
    QHelpEvent event(QEvent::ToolTip, at, w->mapToGlobal(at));
    QCoreApplication::sendEvent(w, &event);
    QCoreApplication::processEvents();
    // Without the wait above, a tip left from another control would be taken for this one's.
    if (!QToolTip::isVisible())
        return std::nullopt;
    return vcl::qt::fromQString(QToolTip::text());
}

} // namespace look

#include <QAbstractItemView>
#include <QComboBox>

namespace look {
namespace {

TRect onScreen(QWidget* w)
{
    QPoint at = w->mapToGlobal(QPoint(0, 0));
    qreal r = w->devicePixelRatioF();
    return Bounds(int(at.x() * r + 0.5), int(at.y() * r + 0.5), int(w->width() * r + 0.5), int(w->height() * r + 0.5));
}

} // namespace

TRect comboField(TCustomComboBox& combo)
{
    return onScreen(widgetOf(combo));
}

TRect comboList(TCustomComboBox& combo)
{
    auto* box = qobject_cast<QComboBox*>(widgetOf(combo));
    // The list's pop-up container, a window of its own.
    return box ? onScreen(box->view()->window()) : TRect{};
}

} // namespace look
