#include "vcl/qt/Backend.h"

#include "vcl/qt/Canvas.h"
#include "vcl/qt/Control.h"
#include "vcl/qt/EventLoop.h"
#include "vcl/qt/FontConfiguration.h"
#include "vcl/qt/Form.h"
#include "vcl/qt/Input.h"
#include "vcl/qt/Icons.h"
#include "vcl/qt/Png.h"
#include "vcl/qt/SessionSignals.h"
#include "vcl/qt/SystemIcons.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QScreen>
#include <QSessionManager>

#include <cstdlib>

namespace vcl {

std::unique_ptr<Backend> createNativeBackend()
{
    return std::make_unique<qt::QtBackend>();
}

} // namespace vcl

namespace vcl::qt {
namespace {

int s_argc = 1;
char s_name[] = "brushwick";
char* s_argv[] = {s_name, nullptr};

} // namespace

QtBackend::QtBackend()
{
    startReadingFontConfiguration();
    if (!QApplication::instance())
        m_ownApp = std::make_unique<QApplication>(s_argc, s_argv);
    // Our loops end when the main form closes; hiding the last window must not end them.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::posix::setDesktopIconSizeSource(&desktopIconSize);
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [this](QSessionManager& manager) {
        if (!querySessionEnd())
            manager.cancel();
    });
}

QtBackend::~QtBackend() = default;

bool QtBackend::querySessionEnd()
{
    return !m_sessionQuery || m_sessionQuery();
}

std::unique_ptr<vcl::CanvasPeer> QtBackend::createScreenCanvas()
{
    return std::make_unique<ScreenCanvas>();
}

std::unique_ptr<vcl::EventLoopPeer> QtBackend::createEventLoop()
{
    // Ended by Qt itself (QCoreApplication::exit) and not by quit(): an orderly end of the
    // program, which saves as the session's end does.
    return makeEventLoop([this] { endSession(); });
}

void QtBackend::processMessages()
{
    qt::processMessages();
}

void QtBackend::keepAlive()
{
    qt::keepAlive();
}

void QtBackend::busyEnded()
{
    wakeForHeldInput();
}

TRect QtBackend::workArea()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    return TRect{unscaled(area.left()), unscaled(area.top()), unscaled(area.right() + 1), unscaled(area.bottom() + 1)};
}

TSize QtBackend::frameSize(vcl::FormBorder border, unsigned)
{
    // The window manager draws the frame; these are the platform's classic 96-dpi
    // metrics (caption 19, sizeable frame 4, fixed frame 3), so that outer sizes given
    // for the layout keep the client sizes it was drawn with.
    switch (border) {
    case vcl::FormBorder::None: return {0, 0};
    case vcl::FormBorder::Sizeable: return {8, 27};
    case vcl::FormBorder::Single:
    case vcl::FormBorder::Dialog: return {6, 25};
    }
    return {0, 0};
}

int QtBackend::pixelsPerInch()
{
    return int(96 * scale() + 0.5);
}

int QtBackend::compareListText(std::string_view a, std::string_view b)
{
    return vcl::compareFoldedAscii(a, b);
}

int QtBackend::imageListCount(platform::SystemImageListHandle list)
{
    return systemIconCount(list);
}

TSize QtBackend::imageListSize(platform::SystemImageListHandle list)
{
    int size = systemIconSize(list);
    return {size, size};
}

void QtBackend::setApplicationTitle(const std::string& title)
{
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(toQString(title));
}

vcl::DecodedImage QtBackend::decodePng(std::span<const std::uint8_t> png)
{
    return qt::decodePng(png);
}

void QtBackend::setApplicationIcon(const TIcon& icon)
{
    qt::setApplicationIcon(icon);
}

void QtBackend::setScreenCursor(TCursor cursor)
{
    // One override cursor of ours at most: changed in place, removed for crDefault.
    if (cursor == crDefault) {
        if (m_overrideCursor)
            QGuiApplication::restoreOverrideCursor();
        m_overrideCursor = false;
    } else if (m_overrideCursor) {
        QGuiApplication::changeOverrideCursor(QCursor(toQCursor(cursor)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(toQCursor(cursor)));
        m_overrideCursor = true;
    }
}

void QtBackend::setSessionEndQuery(std::function<bool()> query)
{
    m_sessionQuery = std::move(query);
}

namespace {
QtBackend* s_endingAtExit = nullptr;
}

void QtBackend::setSessionEnd(std::function<bool(bool now)> ended)
{
    m_sessionSignals.reset();
    m_sessionEnd = std::move(ended);
    s_endingAtExit = m_sessionEnd ? this : nullptr;
    if (!m_sessionEnd)
        return;
    m_sessionSignals = std::make_unique<SessionSignals>([this] { endSession(); });
    // When the display goes away Qt calls exit(1) from inside the loop ("The X11
    // connection broke", "The Wayland connection broke"): no event comes, but atexit
    // handlers run, before the statics made earlier (Qt's own among them) are gone.
    static const bool registered = [] {
        std::atexit([] {
            if (s_endingAtExit && s_endingAtExit->m_sessionEnd)
                s_endingAtExit->m_sessionEnd(true);
        });
        return true;
    }();
    (void)registered;
}

void QtBackend::endSession()
{
    if (m_sessionEnd)
        m_sessionEnd(false);
    // A message box on the screen answers as Escape would (the warning: No).
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QDialog*>(window); box && box->isVisible())
            box->reject();
}

} // namespace vcl::qt
