/*
 * Draws and measures for the canvas peers, turning their rectangles, fonts and colours into Qt's.
 * PainterCanvas takes style and palette from its widget when it has one, and otherwise from the
 * application, or draws plainly. Both canvases measure through the same two helpers, so a text
 * gets the same size from either. Drawing that changes the painter's font or pen saves and
 * restores it, so nothing leaks into the next call.
 */
#include "vcl/qt/Canvas.h"

#include "vcl/qt/Picture.h"
#include "vcl/qt/SystemIcons.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionToolButton>

#include <algorithm>
#include <cmath>

namespace vcl::qt {

QRect toQRect(const TRect& r)
{
    // Built from the width because QRect's right() is inclusive: Left 10 and Right 30 give width
    // 20 and right() 29.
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
    // The advance of the raw text: an "&" that drawText would turn into an underline still counts
    // here.
    return QFontMetrics(toQFont(font)).horizontalAdvance(toQString(text));
}

} // namespace

void PainterCanvas::fillRect(const TRect& rect, TColor color)
{
    m_painter.fillRect(toQRect(rect), toQColor(color, m_widget));
}

// The height depends on the font alone, so the text is ignored and an empty one is as tall as any
// other.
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
    // Without tfNoPrefix, "&x" underlines x and "&&" is one ampersand, as on Win32.
    int flags = Qt::TextSingleLine | ((format & tfNoPrefix) ? 0 : Qt::TextShowMnemonic);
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
        // initFrom has replaced the rectangle with the widget's own, so it is set again.
        option.rect = toQRect(rect);
        m_widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &m_painter, m_widget);
        return;
    }
    m_painter.save();
    m_painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // A one-pixel outline covers one pixel more than the rectangle's width and height; the -1
    // keeps it inside.
    m_painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
    m_painter.restore();
}

void PainterCanvas::drawSystemImage(platform::SystemImageListHandle list, int index, int x, int y, bool transparent)
{
    int size = systemIconSize(list);
    QIcon icon = systemIcon(list, index);
    // Without a size or an icon nothing is painted, not even the background of the opaque case.
    if (size <= 0 || icon.isNull())
        return;
    QRect target(x, y, size, size);
    if (!transparent)
        m_painter.fillRect(target, toQColor(clWindow, m_widget));
    icon.paint(&m_painter, target);
}

void drawEdge(QPainter& painter, QRect& rect, vcl::BevelCut cut, const QPalette& palette)
{
    // Under two pixels, opposite sides would fall on the same line; `rect` then stays as it was.
    if (cut == vcl::BevelCut::None || rect.width() < 2 || rect.height() < 2)
        return;
    QColor light = palette.color(QPalette::Light);
    QColor dark = palette.color(QPalette::Dark);
    QColor topLeft = cut == vcl::BevelCut::Raised ? light : dark;
    QColor bottomRight = cut == vcl::BevelCut::Raised ? dark : light;
    // Filled rather than stroked: a line is centred on its coordinate and, on a screen of
    // two device pixels to the pixel, would miss the outermost one.
    const QRect& r = rect;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    // Painted after the top and left, so the shared top-right and bottom-left corners take this
    // colour.
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    rect.adjust(1, 1, -1, -1);
}

void PainterCanvas::drawBevel(TRect& rect, BevelCut cut)
{
    QRect r = toQRect(rect);
    const QPalette& palette = m_widget ? m_widget->palette() : QApplication::palette();
    // The edge thickens with the scale: 1.5 rounds to 2, so two rings are drawn, each inside the
    // last because drawEdge shrinks `r`.
    int width = std::max(1, int(std::lround(scale())));
    for (int i = 0; i < width; ++i)
        drawEdge(m_painter, r, cut, palette);
    // The caller gets back the area inside the bevel. Left plus width restores the exclusive right
    // edge, which r.right() would miss by one.
    if (cut != BevelCut::None)
        rect = TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void PainterCanvas::drawButtonFrame(const TRect& rect, ButtonFrame frame)
{
    // The style's own tool button panel, in the state asked for.
    QStyleOptionToolButton option;
    if (m_widget)
        option.initFrom(m_widget);
    option.rect = toQRect(rect);
    option.state |= QStyle::State_Enabled;
    // initFrom brings the widget's own state, such as the mouse being over it; clearing these
    // flags lets `frame` alone decide the look.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_Raised | QStyle::State_On);
    switch (frame) {
    case ButtonFrame::Raised: option.state |= QStyle::State_Raised; break;
    case ButtonFrame::Hot:
        option.state |= QStyle::State_Raised | QStyle::State_MouseOver | QStyle::State_AutoRaise;
        break;
    case ButtonFrame::Pressed: option.state |= QStyle::State_Sunken; break;
    }
    QStyle* style = m_widget ? m_widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &m_painter, m_widget);
}

void PainterCanvas::drawPicture(const TRect& rect, const TPicture& picture)
{
    const QImage& image = pictureImage(picture, m_widget);
    // The image is stretched to fill `rect`, whatever its own proportions.
    if (!image.isNull())
        m_painter.drawImage(toQRect(rect), image);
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
