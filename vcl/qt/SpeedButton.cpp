#include "vcl/qt/Control.h"
#include "vcl/qt/Picture.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

namespace vcl::qt {
namespace {

// The text a caption shows: "&x" shows x, "&&" one ampersand.
QString shownText(const QString& caption)
{
    QString shown;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

// QToolButton keeps its press, hover and click handling and its frame (raised while hot
// when flat, sunken while pressed); the glyph and caption go where the common layout puts
// them, as on Win32. The glyph is painted as it is, enabled or not, as on Win32.
class SpeedButtonWidget : public QToolButton {
public:
    using QToolButton::QToolButton;
    QImage glyph;     // what to paint, in device pixels
    QSize glyphSize;  // its size on the screen

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.text.clear();
        option.icon = QIcon();
        painter.drawComplexControl(QStyle::CC_ToolButton, option);

        int shift = 0;
        if (option.state & (QStyle::State_Sunken | QStyle::State_On))
            shift = style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this);
        QString shown = shownText(text());
        QFontMetrics metrics(font());
        TSize captionSize = shown.isEmpty() ? TSize{} : TSize{metrics.horizontalAdvance(shown), metrics.height()};
        TSize size = glyph.isNull() ? TSize{} : TSize{glyphSize.width(), glyphSize.height()};
        vcl::GlyphLayout at = vcl::layoutGlyph({width(), height()}, size, captionSize, scaled(4), shift);
        if (!glyph.isNull())
            painter.drawImage(QRect(at.glyph.Left, at.glyph.Top, size.cx, size.cy), glyph);
        if (!shown.isEmpty()) {
            QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
            painter.setPen(palette().color(group, QPalette::ButtonText));
            painter.drawText(QRect(at.caption.Left, at.caption.Top, at.caption.Width(), at.caption.Height()),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, text());
        }
    }
};

class QtSpeedButton : public QtControl, public vcl::SpeedButtonPeer {
public:
    QtSpeedButton(vcl::PeerHost& host, vcl::ControlPeer& parent)
        : QtControl(host, new SpeedButtonWidget(containerOf(parent)))
    {
        // A speed button never takes the focus, so a click leaves it where it was.
        button()->setFocusPolicy(Qt::NoFocus);
        m_untabbedPolicy = Qt::NoFocus;
        QObject::connect(button(), &QToolButton::clicked, button(), [this] { m_host.hostClicked(); });
    }

    void setGlyph(const TPicture& glyph) override
    {
        button()->glyph = paintedImage(glyph, button());
        button()->glyphSize = QSize(scaled(glyph.Width()), scaled(glyph.Height()));
        button()->update();
    }
    void setFlat(bool flat) override { button()->setAutoRaise(flat); }
    void setColor(TColor) override {}

protected:
    void applyCaption(const QString& caption) override
    {
        button()->setText(caption);
        button()->update();
    }

private:
    SpeedButtonWidget* button() const { return static_cast<SpeedButtonWidget*>(widget()); }
};

} // namespace
} // namespace vcl::qt

std::unique_ptr<vcl::SpeedButtonPeer> vcl::makeSpeedButton(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<qt::QtSpeedButton>(host, parent);
}
