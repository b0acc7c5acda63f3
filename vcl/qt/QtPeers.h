#pragma once
// Back-end header: the factories of the Qt peers, one per control kind (one file each),
// and the widgets the test probe reads back.
#include "vcl/qt/QtControl.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>

namespace vcl::qt {

std::unique_ptr<vcl::PanelPeer> makePanel(vcl::PeerHost& host, vcl::ControlPeer& parent);
std::unique_ptr<vcl::LabelPeer> makeLabel(vcl::PeerHost& host, vcl::ControlPeer& parent);
std::unique_ptr<vcl::CheckBoxPeer> makeCheckBox(vcl::PeerHost& host, vcl::ControlPeer& parent);
std::unique_ptr<vcl::ButtonPeer> makeButton(vcl::PeerHost& host, vcl::ControlPeer& parent);
std::unique_ptr<vcl::SpeedButtonPeer> makeSpeedButton(vcl::PeerHost& host, vcl::ControlPeer& parent);
std::unique_ptr<vcl::ImagePeer> makeImage(vcl::PeerHost& host, vcl::ControlPeer& parent);
std::unique_ptr<vcl::BevelPeer> makeBevel(vcl::PeerHost& host, vcl::ControlPeer& parent);
std::unique_ptr<vcl::GroupBoxPeer> makeGroupBox(vcl::PeerHost& host, vcl::ControlPeer& parent);
std::unique_ptr<vcl::ListBoxPeer> makeListBox(vcl::PeerHost& host, vcl::ControlPeer& parent);
std::unique_ptr<vcl::StatusBarPeer> makeStatusBar(vcl::PeerHost& host, vcl::ControlPeer& parent);
std::unique_ptr<vcl::ComboBoxPeer> makeComboBox(vcl::PeerHost& host, vcl::ControlPeer& parent);

QImage toQImage(const TPicture& picture);
// Device pixels per 96-dpi pixel where `widget` is shown.
double deviceScale(const QWidget* widget);
// What to paint for `picture` in its 1x rectangle: the 2x pixels at a scale of 1.5 or more.
QImage paintedImage(const TPicture& picture, const QWidget* widget);
QIcon toQIcon(const TIcon& icon);
vcl::DecodedImage decodePngImage(std::span<const std::uint8_t> png);

// One pixel of a 3-D edge around `rect`, which shrinks by one on each side.
void drawEdge(QPainter& painter, QRect& rect, vcl::BevelCut cut, const QPalette& palette);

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
