// Simple drive pictures drawn in code, on a 16-unit grid scaled to each size, so that a
// desktop without drive icons in its theme still tells the kinds of drive apart.
#include "vcl/qt/FallbackIcons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vcl::qt {

using namespace platform::posix;

namespace {

const QColor kCase(0x9a, 0xa0, 0xa6);
const QColor kEdge(0x4a, 0x50, 0x56);
const QColor kLight(0x3c, 0xc8, 0x50);

void drawCase(QPainter& p, const QRectF& box)
{
    p.setPen(QPen(kEdge, 0.8));
    p.setBrush(kCase);
    p.drawRoundedRect(box, 1.5, 1.5);
}

void drawFixed(QPainter& p)
{
    drawCase(p, QRectF(1.5, 5.5, 13, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(kLight);
    p.drawEllipse(QRectF(11, 8, 2, 2));
}

void drawRemovable(QPainter& p)
{
    drawCase(p, QRectF(3.5, 5.5, 9, 9));
    // The plug keeps the edge pen from drawCase, and its bottom, 1.5 + 4, meets the case's top at
    // 5.5.
    p.setBrush(kEdge.lighter(160));
    p.drawRect(QRectF(5.5, 1.5, 5, 4)); // the plug
    p.setPen(Qt::NoPen);
    p.setBrush(kLight);
    p.drawEllipse(QRectF(7, 11, 2, 2));
}

void drawOptical(QPainter& p)
{
    QPainterPath disc;
    disc.addEllipse(QRectF(1.5, 1.5, 13, 13));
    // The path's default odd-even fill leaves this inner circle open, a transparent hole centred
    // on (8, 8) like the disc.
    disc.addEllipse(QRectF(6.5, 6.5, 3, 3));
    p.setPen(QPen(kEdge, 0.8));
    p.setBrush(QColor(0xd8, 0xdc, 0xe8));
    p.drawPath(disc);
    p.setPen(QPen(QColor(0x8c, 0x9c, 0xd0), 1.0));
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock: a gleam from 30
    // to 90 degrees, at the upper right.
    p.drawArc(QRectF(3.5, 3.5, 9, 9), 30 * 16, 60 * 16);
}

void drawRemote(QPainter& p)
{
    p.setPen(QPen(kEdge, 0.8));
    p.setBrush(QColor(0xe8, 0xc0, 0x60));
    QPainterPath folder;
    folder.moveTo(1.5, 3.5);
    folder.lineTo(6, 3.5);
    folder.lineTo(7.5, 5);
    folder.lineTo(14.5, 5);
    folder.lineTo(14.5, 11.5);
    folder.lineTo(1.5, 11.5);
    // Draws the left edge back up to the starting corner.
    folder.closeSubpath();
    p.drawPath(folder);
    p.setPen(QPen(kEdge, 1.0));
    p.drawLine(QPointF(8, 11.5), QPointF(8, 14.5)); // the cable
    p.drawLine(QPointF(3, 14.5), QPointF(13, 14.5));
}

void drawRamDisk(QPainter& p)
{
    p.setPen(QPen(kEdge, 0.8));
    p.setBrush(QColor(0x38, 0x80, 0x50));
    p.drawRect(QRectF(1.5, 4.5, 13, 6));
    p.setBrush(QColor(0x20, 0x20, 0x20));
    // Chips start at 2.5, 6.5 and 10.5; the last ends at 13.5, inside the board's 14.5.
    for (int chip = 0; chip < 3; ++chip)
        p.drawRect(QRectF(2.5 + chip * 4, 5.5, 3, 3));
    p.setPen(QPen(QColor(0xd0, 0xa0, 0x30), 0.8));
    // Pins stand at 3, 5 and so on to 13, hanging from the board's lower edge at 10.5.
    for (int pin = 0; pin < 6; ++pin)
        p.drawLine(QPointF(3 + pin * 2, 10.5), QPointF(3 + pin * 2, 12.5));
}

QPixmap drawAt(DriveIcon kind, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Pen widths scale with the shapes: at 24 pixels a unit is 1.5 pixels and a 0.8 stroke 1.2.
    p.scale(size / 16.0, size / 16.0);
    switch (kind) {
    case iconRemovable: drawRemovable(p); break;
    case iconOptical: drawOptical(p); break;
    case iconRemote: drawRemote(p); break;
    case iconRamDisk: drawRamDisk(p); break;
    default: drawFixed(p); break;
    }
    return pixmap;
}

} // namespace

QIcon fallbackDriveIcon(DriveIcon kind)
{
    // Pixmaps need the GUI application (its platform plugin) to exist.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    QIcon icon;
    // Each size is drawn anew from the shapes, so its edges stay sharper than those of one
    // stretched picture.
    for (int size : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(drawAt(kind, size));
    return icon;
}

} // namespace vcl::qt
