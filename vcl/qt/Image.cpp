#include "vcl/qt/Control.h"
#include "vcl/qt/PaintedWidget.h"
#include "vcl/qt/Picture.h"

#include <QImage>

namespace vcl::qt {

namespace {

class QtImage : public QtControl, public vcl::ImagePeer {
public:
    QtImage(vcl::PeerHost& host, vcl::ControlPeer& parent)
        : QtControl(host, new PaintedWidget(containerOf(parent)))
    {
        auto* w = static_cast<PaintedWidget*>(widget());
        w->paint = [this](QPainter& painter) {
            // At the top left, its 1x size in 96-dpi pixels like the layout; the 2x pixels
            // where the screen is dense enough for them.
            if (!m_image.isNull())
                painter.drawImage(QRect(0, 0, scaled(m_width), scaled(m_height)), m_image);
        };
        w->clicked = [this] { m_host.hostClicked(); };
    }

    void setPicture(const TPicture& picture) override
    {
        m_image = paintedImage(picture, widget());
        m_width = picture.Width();
        m_height = picture.Height();
        widget()->update();
    }
    void setColor(TColor) override {}

    const QImage& image() const { return m_image; }

private:
    QImage m_image;
    int m_width = 0;
    int m_height = 0;
};

} // namespace
} // namespace vcl::qt

std::unique_ptr<vcl::ImagePeer> vcl::makeImage(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<qt::QtImage>(host, parent);
}
