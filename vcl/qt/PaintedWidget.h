#pragma once
// Back-end header: the widget that the controls we draw ourselves paint on.
#include "vcl/Peer.h"

#include <QPainter>
#include <QWidget>
#include <functional>

namespace vcl::qt {

// A widget that paints through a function: panels, bevels, pictures.
class PaintedWidget : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void(QPainter&)> paint;
    std::function<void()> clicked;  // mouse released inside after a press inside
    std::function<void()> resized;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

} // namespace vcl::qt
