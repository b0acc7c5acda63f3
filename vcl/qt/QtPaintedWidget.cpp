/*
 * Routes a widget's paint, resize and mouse events to its paint, resized and clicked functions,
 * any of which may be empty. A left press is remembered in m_pressed until a release decides
 * whether it was a click. drawEdge shrinks the caller's rectangle, so successive calls nest.
 */
#include "vcl/qt/QtPaintedWidget.h"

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

void PaintedWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (resized)
        resized();
}

void PaintedWidget::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void PaintedWidget::mouseReleaseEvent(QMouseEvent* event)
{
    bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before clicked() runs and also after a release outside, so each click needs a press
    // of its own.
    m_pressed = false;
    if (click && clicked)
        clicked();
    else
        QWidget::mouseReleaseEvent(event);
}

void drawEdge(QPainter& painter, QRect& rect, vcl::BevelCut cut, const QPalette& palette)
{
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
    // QRect's right() is left + width - 1: a 10x10 rectangle at 0,0 gets lines at 0 and 9, leaving
    // 1 to 8.
    rect.adjust(1, 1, -1, -1);
}

} // namespace vcl::qt
