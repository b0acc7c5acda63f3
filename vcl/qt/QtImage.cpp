/*
 * Shows a picture by converting it to a QImage once, when it is set, and drawing that copy at each
 * paint; clicks on the widget go to the host.
 */
#include "vcl/qt/QtPeers.h"

#include <QImage>

namespace vcl::qt {

QImage toQImage(const TPicture& picture)
{
    // The null image returned here is what the paint function tests for, so an empty picture draws
    // nothing.
    if (picture.Empty())
        return {};
    QImage image(picture.Width(), picture.Height(), QImage::Format_ARGB32);
    const auto& pixels = picture.Pixels();
    // Copied row by row through scanLine, so the target follows the image's own stride; for a
    // width of 10, row 2 starts at pixel 20 of the source.
    for (int y = 0; y < picture.Height(); ++y)
        std::copy_n(pixels.data() + std::size_t(y) * std::size_t(picture.Width()), picture.Width(),
                    reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    return image;
}

namespace {

class QtImage : public QtControl, public vcl::ImagePeer {
public:
    QtImage(vcl::PeerHost& host, vcl::ControlPeer& parent)
        : QtControl(host, new PaintedWidget(containerOf(parent)))
    {
        auto* w = static_cast<PaintedWidget*>(widget());
        w->paint = [this](QPainter& painter) {
            // Unscaled at the top left, in 96-dpi pixels like the layout.
            if (!m_image.isNull())
                painter.drawImage(QRect(0, 0, scaled(m_image.width()), scaled(m_image.height())), m_image);
        };
        w->clicked = [this] { m_host.hostClicked(); };
    }

    void setPicture(const TPicture& picture) override
    {
        m_image = toQImage(picture);
        widget()->update();
    }
    void setColor(TColor) override {}

    const QImage& image() const { return m_image; }

private:
    QImage m_image;
};

} // namespace

std::unique_ptr<vcl::ImagePeer> makeImage(vcl::PeerHost& host, vcl::ControlPeer& parent)
{
    return std::make_unique<QtImage>(host, parent);
}

} // namespace vcl::qt
