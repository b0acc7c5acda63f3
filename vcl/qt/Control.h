#pragma once
// Back-end header: the Qt peers' common base and helpers. Only vcl/qt/ and the Qt test
// probe include it.
#include "vcl/Peer.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

namespace vcl::qt {

// Forms are laid out in 96-dpi pixels; Qt's logical pixels already follow the device
// pixel ratio, so this is 1 unless the screen reports a larger logical DPI.
double scale();
int scaled(int v96);
int unscaled(int vLogical);
QRect scaled(const TRect& r96);

QString toQString(const std::string& text);
std::string fromQString(const QString& text);
QFont toQFont(const TFontData& fontData);
// System colours through the palette of `widget` (the application's when null).
QColor toQColor(TColor color, const QWidget* widget = nullptr);
Qt::CursorShape toQCursor(TCursor cursor);

// The widget of a peer (null for none).
QWidget* widgetOf(const vcl::ControlPeer* peer);

// Owns its widget: the common code destroys children's peers before their parent's, so
// Qt's own parent-deletes-children never runs on a widget of ours.
class QtControl : public virtual vcl::ControlPeer {
public:
    QtControl(vcl::PeerHost& host, QWidget* widget);
    ~QtControl() override;

    void setBounds(const TRect& rect) override;
    void setVisible(bool visible) override;
    void setEnabled(bool enabled) override;
    void setCaption(const std::string& caption) override;
    void setFont(const TFontData& font) override;
    void setColor(TColor color) override;
    void setHint(const std::string& hint, bool show) override;
    void setTabStop(bool tabStop) override;
    void setCursor(TCursor cursor) override;
    void setFocus() override;
    bool focused() const override;
    void invalidate() override;
    void repaint() override;
    void updateNow() override;
    // A native widget's own kind gives its role; a name or description set is told to it.
    void setAccessible(const vcl::AccessibleFacts& facts) override;
    void announceName() override;
    std::uintptr_t nativeHandle() const override;
    std::uintptr_t nativeContainer() const override { return reinterpret_cast<std::uintptr_t>(container()); }

    QWidget* widget() const { return m_widget; }
    // Where children go: the widget itself, or its client area when it has a border.
    virtual QWidget* container() const { return m_widget; }
    vcl::PeerHost& host() const { return m_host; }
    const std::string& caption() const { return m_caption; }
    TColor color() const { return m_color; }

protected:
    // How a kind shows its caption; the default keeps it for the widget to paint.
    virtual void applyCaption(const QString&) {}
    // Which palette role setColor paints; containers fill their background with it.
    virtual QPalette::ColorRole colorRole() const { return QPalette::Window; }
    virtual bool fillsBackground() const { return true; }

    vcl::PeerHost& m_host;
    QPointer<QWidget> m_widget;
    std::string m_caption;
    TColor m_color = clDefault;
    Qt::FocusPolicy m_untabbedPolicy = Qt::NoFocus; // what TabStop false means here
};

// The widget that children of `parent` are placed in.
QWidget* containerOf(vcl::ControlPeer& parent);

} // namespace vcl::qt
