#pragma once
// Back-end header: the canvas surfaces, over a QPainter or for measuring on the screen.
#include "vcl/qt/Control.h"

#include <QPainter>

namespace vcl::qt {

class PainterCanvas : public vcl::CanvasPeer {
public:
    // `widget` lends its palette for system colours and its style for the focus frame.
    PainterCanvas(QPainter& painter, const QWidget* widget)
        : m_painter(painter),
          m_widget(widget)
    {
    }

    void fillRect(const TRect& rect, TColor color) override;
    int textHeight(const TFontData& font, const std::string& text) override;
    int textWidth(const TFontData& font, const std::string& text) override;
    void drawText(const TRect& rect, const std::string& text, const TFontData& font, unsigned format) override;
    void drawFocusRect(const TRect& rect) override;
    void drawSystemImage(platform::SystemImageListHandle list, int index, int x, int y, bool transparent) override;
    double pixelScale() override { return scale(); }
    void drawBevel(TRect& rect, BevelCut cut) override;
    void drawButtonFrame(const TRect& rect, ButtonFrame frame) override;
    void drawPicture(const TRect& rect, const TPicture& picture) override;

private:
    QPainter& m_painter;
    const QWidget* m_widget;
};

// Measures only (the screen device context of a measuring TCanvas): drawing does nothing.
class ScreenCanvas : public vcl::CanvasPeer {
public:
    void fillRect(const TRect&, TColor) override {}
    int textHeight(const TFontData& font, const std::string& text) override;
    int textWidth(const TFontData& font, const std::string& text) override;
    void drawText(const TRect&, const std::string&, const TFontData&, unsigned) override {}
    void drawFocusRect(const TRect&) override {}
    void drawSystemImage(platform::SystemImageListHandle, int, int, int, bool) override {}
    double pixelScale() override { return scale(); }
    void drawBevel(TRect&, BevelCut) override {}
    void drawButtonFrame(const TRect&, ButtonFrame) override {}
    void drawPicture(const TRect&, const TPicture&) override {}
};

QRect toQRect(const TRect& r);

// One pixel of a 3-D edge around `rect`, which shrinks by one on each side: the
// platform's look, in the palette's light and dark.
void drawEdge(QPainter& painter, QRect& rect, vcl::BevelCut cut, const QPalette& palette);

} // namespace vcl::qt
