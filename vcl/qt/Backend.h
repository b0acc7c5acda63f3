#pragma once
// Back-end header: the Qt back end as a whole.
#include "vcl/Peer.h"

#include <QObject>
#include <functional>
#include <memory>

class QApplication;

namespace vcl::qt {

class SessionSignals;

class QtBackend : public vcl::Backend {
public:
    QtBackend();
    // Must be defined where QApplication is a complete type: the unique_ptr below deletes one, and
    // this header only forward-declares it.
    ~QtBackend() override;

    std::unique_ptr<vcl::CanvasPeer> createScreenCanvas() override;
    std::unique_ptr<vcl::EventLoopPeer> createEventLoop() override;
    void processMessages() override;
    void keepAlive() override;
    void busyEnded() override;

    TRect workArea() override;
    TSize frameSize(vcl::FormBorder border, unsigned borderIcons) override;
    int pixelsPerInch() override;
    int compareListText(std::string_view a, std::string_view b) override;
    bool listOrderIsFoldedAscii() override { return true; }
    int imageListCount(platform::SystemImageListHandle list) override;
    TSize imageListSize(platform::SystemImageListHandle list) override;

    TModalResult warningYesNo(const std::string& caption, const std::string& text, TModalResult defaultButton) override;
    void errorBox(const std::string& caption, const std::string& text) override;
    void setApplicationTitle(const std::string& title) override;
    void setScreenCursor(TCursor cursor) override;
    vcl::DecodedImage decodePng(std::span<const std::uint8_t> png) override;
    void setApplicationIcon(const TIcon& icon) override;
    void setSessionEndQuery(std::function<bool()> query) override;
    void setSessionEnd(std::function<bool(bool now)> ended) override;
    // The session ends: what the signals, and a quit of the loops by Qt itself, run.
    void endSession();

    // What QGuiApplication::commitDataRequest runs: the answer to the session's query.
    bool querySessionEnd();

private:
    std::unique_ptr<QApplication> m_ownApp; // when nobody made a QApplication before us
    std::function<bool()> m_sessionQuery;
    std::function<bool(bool now)> m_sessionEnd;
    std::unique_ptr<SessionSignals> m_sessionSignals;
    bool m_overrideCursor = false;
};

} // namespace vcl::qt
