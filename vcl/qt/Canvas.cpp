#include "vcl/qt/Canvas.h"

#include "platform/posix/SystemIcons.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace vcl::qt {

QRect toQRect(const TRect& r)
{
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

namespace {

int measureHeight(const TFontData& font)
{
    // The cell height (ascent + descent), as the platform's text metrics report it.
    return QFontMetrics(toQFont(font)).height();
}

int measureWidth(const TFontData& font, const std::string& text)
{
    return QFontMetrics(toQFont(font)).horizontalAdvance(toQString(text));
}

} // namespace

void PainterCanvas::fillRect(const TRect& rect, TColor color)
{
    m_painter.fillRect(toQRect(rect), toQColor(color, m_widget));
}

int PainterCanvas::textHeight(const TFontData& font, const std::string&)
{
    return measureHeight(font);
}

int PainterCanvas::textWidth(const TFontData& font, const std::string& text)
{
    return measureWidth(font, text);
}

void PainterCanvas::drawText(const TRect& rect, const std::string& text, const TFontData& font, unsigned format)
{
    int flags = Qt::TextSingleLine;  // and never Qt::TextShowMnemonic: "&" is drawn as is
    flags |= (format & tfCenter) ? Qt::AlignHCenter : Qt::AlignLeft;
    flags |= (format & tfVerticalCenter) ? Qt::AlignVCenter : Qt::AlignTop;
    m_painter.save();
    m_painter.setFont(toQFont(font));
    m_painter.setPen(toQColor(font.Color, m_widget));
    m_painter.drawText(toQRect(rect), flags, toQString(text));
    m_painter.restore();
}

void PainterCanvas::drawFocusRect(const TRect& rect)
{
    QStyleOptionFocusRect option;
    option.rect = toQRect(rect);
    if (m_widget) {
        option.initFrom(m_widget);
        option.rect = toQRect(rect);
        m_widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &m_painter, m_widget);
        return;
    }
    m_painter.save();
    m_painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    m_painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
    m_painter.restore();
}

void PainterCanvas::drawSystemImage(platform::SystemImageListHandle list, int index, int x, int y, bool transparent)
{
    int size = platform::posix::systemIconSize(list);
    QIcon icon = platform::posix::systemIcon(list, index);
    if (size <= 0 || icon.isNull())
        return;
    QRect target(x, y, size, size);
    if (!transparent)
        m_painter.fillRect(target, toQColor(clWindow, m_widget));
    icon.paint(&m_painter, target);
}

int ScreenCanvas::textHeight(const TFontData& font, const std::string&)
{
    return measureHeight(font);
}

int ScreenCanvas::textWidth(const TFontData& font, const std::string& text)
{
    return measureWidth(font, text);
}

} // namespace vcl::qt
