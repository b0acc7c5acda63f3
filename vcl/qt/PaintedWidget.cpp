/*
 * Forwards painting, resizing and left clicks to whichever functions the owner has set; an unset
 * one is skipped.
 */
#include "vcl/qt/PaintedWidget.h"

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
    // A press inside followed by a release outside is no click; it goes to QWidget like the
    // release of another button.
    bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click && clicked)
        clicked();
    else
        QWidget::mouseReleaseEvent(event);
}

} // namespace vcl::qt
