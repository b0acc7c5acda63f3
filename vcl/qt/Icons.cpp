// The window icons as Qt icons that decode a size only when it is first asked for: the
// sizes come from the PNG headers, so setting an icon decodes nothing, and a platform that
// shows no icon (offscreen) never pays for the seven sizes. What is asked for is answered
// by a plain Qt icon of the sizes decoded so far, which always holds the size that fits
// best among all of them, so every answer is the one a Qt icon of all the sizes would give.
#include "vcl/qt/Icons.h"
#include "vcl/qt/Picture.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace vcl::qt {

namespace {

class OnDemandIconEngine : public QIconEngine {
public:
    explicit OnDemandIconEngine(std::vector<TPicture> sizes)
        : m_sizes(std::move(sizes)),
          m_state(m_sizes.size(), Size::Unread)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        double ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QSize wanted = rect.size() * ratio;
        decodeBestFor(wanted);
        painter->drawPixmap(rect, m_icon.pixmap(wanted, 1.0, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // As Qt's own icon answers it: the best fit, shrunk to the size asked for. Decoded
        // first, as a size that turns out broken is none.
        decodeBestFor(size);
        int best = bestFor(size);
        if (best < 0)
            return {};
        QSize actual(m_sizes[std::size_t(best)].Width(), m_sizes[std::size_t(best)].Height());
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        decodeBestFor(size);
        return m_icon.pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        // The pictures are all of scale 1: `size` is in device pixels, the best fit is by size.
        return pixmap(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        if (mode != QIcon::Normal || state != QIcon::Off)
            return sizes; // as Qt's own: the sizes were all given for these
        for (std::size_t i = 0; i < m_sizes.size(); ++i)
            if (m_state[i] != Size::Broken)
                sizes.append(QSize(m_sizes[i].Width(), m_sizes[i].Height()));
        return sizes;
    }

    bool isNull() override { return m_sizes.empty(); }

    QString key() const override { return QStringLiteral("OnDemandIconEngine"); }

    QIconEngine* clone() const override { return new OnDemandIconEngine(*this); }

private:
    OnDemandIconEngine(const OnDemandIconEngine&) = default;

    enum class Size { Unread, Decoded, Broken };

    // Qt's choice among sizes: the smallest at least as large as `size` by area, else the
    // largest; of equal ones the last, as the last added replaces the others there. A size
    // that did not decode is none, as Qt's icon leaves out a null pixmap.
    int bestFor(const QSize& size) const
    {
        long long wanted = (long long)size.width() * size.height();
        int best = -1;
        long long bestArea = 0;
        for (std::size_t i = 0; i < m_sizes.size(); ++i) {
            if (m_state[i] == Size::Broken)
                continue;
            long long area = (long long)m_sizes[i].Width() * m_sizes[i].Height();
            bool better = best < 0 || (std::min(area, bestArea) >= wanted ? area <= bestArea : area >= bestArea);
            if (better) {
                best = int(i);
                bestArea = area;
            }
        }
        return best;
    }

    void decodeBestFor(const QSize& size)
    {
        for (int best = bestFor(size); best >= 0 && m_state[std::size_t(best)] == Size::Unread; best = bestFor(size)) {
            QImage image = toQImage(m_sizes[std::size_t(best)]);
            m_state[std::size_t(best)] = image.isNull() ? Size::Broken : Size::Decoded;
            if (!image.isNull())
                m_icon.addPixmap(QPixmap::fromImage(std::move(image)));
        }
    }

    std::vector<TPicture> m_sizes; // copies share the PNG bytes
    std::vector<Size> m_state;
    QIcon m_icon; // the sizes decoded so far
};

} // namespace

QIcon toQIcon(const TIcon& icon)
{
    if (icon.Empty())
        return {};
    return QIcon(new OnDemandIconEngine(icon.Sizes()));
}

QIcon toQIcon(const TIcon& icon, int largest)
{
    std::vector<TPicture> sizes;
    for (const TPicture& size : icon.Sizes())
        if (size.Width() <= largest && size.Height() <= largest)
            sizes.push_back(size);
    if (sizes.empty())
        return toQIcon(icon);
    return QIcon(new OnDemandIconEngine(std::move(sizes)));
}

namespace {

struct ApplicationIcon {
    QIcon all;
    QIcon first; // its sizes up to FirstIconSizes
    bool complete = false;
};

ApplicationIcon& application()
{
    static ApplicationIcon icon;
    return icon;
}

} // namespace

void setApplicationIcon(const TIcon& icon)
{
    ApplicationIcon& a = application();
    a.all = toQIcon(icon);
    a.first = toQIcon(icon, FirstIconSizes);
    QApplication::setWindowIcon(a.complete ? a.all : a.first);
}

void completeApplicationIcon()
{
    ApplicationIcon& a = application();
    if (!a.complete) {
        a.complete = true;
        QApplication::setWindowIcon(a.all);
    }
}

QIcon applicationIcon(IconStep step)
{
    return step == IconStep::First ? application().first : application().all;
}

} // namespace vcl::qt
