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
            if (!image().isNull())
                painter.drawImage(QRect(0, 0, scaled(m_picture.Width()), scaled(m_picture.Height())), m_image);
        };
        w->clicked = [this] { m_host.hostClicked(); };
    }

    // Kept as given (the pixels undecoded) until it is first painted.
    void setPicture(const TPicture& picture) override
    {
        m_picture = picture;
        m_picture.OnChange = nullptr;
        m_image = QImage();
        m_imageMade = false;
        widget()->update();
    }
    void setColor(TColor) override {}

    const QImage& image()
    {
        if (!m_imageMade) {
            m_image = paintedImage(m_picture, widget());
            m_imageMade = true;
        }
        return m_image;
    }

private:
    TPicture m_picture;
    QImage m_image;
    bool m_imageMade = false;
};

} // namespace
} // namespace vcl::qt

std::unique_ptr<vcl::ImagePeer> vcl::makeImage(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<qt::QtImage>(host, parent);
}
