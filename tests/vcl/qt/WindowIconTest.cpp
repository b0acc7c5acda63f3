// The window icon as the Qt back end makes it: each size decoded only when asked for, and
// every answer the one a plain Qt icon holding all the decoded sizes would give.
#include "TestPngs.h"
#include "vcl/Application.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/Peer.h"
#include "vcl/qt/Control.h"
#include "vcl/qt/Icons.h"
#include "vcl/qt/Picture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <memory>

namespace qt = vcl::qt;

namespace {

std::span<const std::uint8_t> bytes(const auto& array)
{
    return {array, sizeof array};
}

// What the icon was before: every size decoded at once into Qt's own icon.
QIcon allSizesAtOnce(const TIcon& icon)
{
    QIcon result;
    for (const TPicture& size : icon.Sizes())
        result.addPixmap(QPixmap::fromImage(qt::toQImage(size)));
    return result;
}

QImage argb(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(WindowIcon, AnswersAsAnIconOfAllItsSizes)
{
    vcl::backend();
    const std::size_t header = 8 + 8 + 13 + 4;
    std::vector<std::uint8_t> broken(std::begin(kPng8x6), std::begin(kPng8x6) + header);
    struct Case {
        const char* name;
        std::vector<std::span<const std::uint8_t>> sizes;
    } cases[] = {
        {"two square sizes", {bytes(kIcon16), bytes(kIcon32)}},
        {"the larger given first", {bytes(kIcon32), bytes(kIcon16)}},
        {"sizes of other shapes", {bytes(kPng4x3), bytes(kIcon16), bytes(kPng5x5)}},
        {"a size whose data is broken", {bytes(kIcon16), broken, bytes(kIcon32)}},
        {"one size only", {bytes(kIcon32)}},
    };
    const QSize asked[] = {{8, 8}, {16, 16}, {20, 20}, {32, 32}, {40, 40}, {64, 64}, {4, 3}, {6, 6}, {16, 8}};
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TIcon icon;
        for (auto png : c.sizes)
            icon.AddPng(png);
        QIcon expected = allSizesAtOnce(icon);
        QIcon onDemand = qt::toQIcon(icon);
        ASSERT_FALSE(onDemand.isNull());
        for (QIcon::Mode mode : modes)
            for (QSize size : asked) {
                SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " mode " << int(mode));
                EXPECT_EQ(onDemand.actualSize(size, mode), expected.actualSize(size, mode));
                QImage got = argb(onDemand.pixmap(size, 1.0, mode)), want = argb(expected.pixmap(size, 1.0, mode));
                EXPECT_EQ(got.size(), want.size());
                EXPECT_TRUE(got == want);
            }
        // Asked for in the order above, every size has been decoded: the broken one is left out.
        EXPECT_EQ(onDemand.availableSizes(), expected.availableSizes());
        // A copy answers the same (the window's and the application's icon are copies).
        QIcon copy = onDemand;
        EXPECT_TRUE(argb(copy.pixmap(QSize(32, 32), 1.0)) == argb(expected.pixmap(QSize(32, 32), 1.0)));
    }
    EXPECT_TRUE(qt::toQIcon(TIcon()).isNull());
}

TEST(WindowIcon, ListsItsSizesFromTheHeadersAlone)
{
    vcl::backend();
    TIcon icon;
    icon.AddPng(bytes(kIcon16));
    icon.AddPng(bytes(kIcon32));
    QIcon onDemand = qt::toQIcon(icon);
    EXPECT_EQ(onDemand.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
    EXPECT_TRUE(onDemand.availableSizes(QIcon::Disabled).isEmpty());
    EXPECT_EQ(onDemand.actualSize(QSize(24, 24)), QSize(24, 24));
    EXPECT_EQ(onDemand.actualSize(QSize(48, 48)), QSize(32, 32));
}

TEST(WindowIcon, TheLargeSizesFollowTheWindowsFirstExposure)
{
    // A title bar or a task bar shows the sizes up to 64 pixels, which the window holds
    // from the start; the larger ones come once it has been shown and painted.
    vcl::backend();
    QImage large(128, 128, QImage::Format_ARGB32);
    large.fill(0xFF3366CCu);
    QByteArray largePng;
    QBuffer buffer(&largePng);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(large.save(&buffer, "PNG"));
    TIcon icon;
    icon.AddPng(bytes(kIcon16));
    icon.AddPng(bytes(kIcon32));
    icon.AddPng({reinterpret_cast<const std::uint8_t*>(largePng.constData()), std::size_t(largePng.size())});

    std::unique_ptr<TForm> form(new TForm(nullptr));
    form->SetClientSize(200, 100);
    form->Icon()->Assign(icon);
    form->HandleNeeded();
    QWidget* window = qt::widgetOf(form->Peer());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
    form->Show();
    QDeadlineTimer deadline(5000);
    while (window->windowIcon().availableSizes().size() < 3 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(window->windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {128, 128}}));
    EXPECT_EQ(window->windowIcon().pixmap(QSize(128, 128)).toImage().pixel(64, 64), 0xFF3366CCu);
    // Its application icon is whole by then too.
    TIcon application;
    application.Assign(icon);
    Application->SetIcon(application);
    EXPECT_EQ(QApplication::windowIcon().availableSizes().size(), 3);
    Application->Icon()->Clear();
}
