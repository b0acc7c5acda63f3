#pragma once
// Back-end header: the canvas surfaces, over a QPainter or for measuring on the screen.
#include "vcl/qt/Control.h"

#include <QPainter>

namespace vcl::qt {

class PainterCanvas : public vcl::CanvasPeer {
public:
    // `widget` lends its palette for system colours and its style for the focus frame.
    PainterCanvas(QPainter& painter, const QWidget* widget) : m_painter(painter), m_widget(widget) {}

    void fillRect(const TRect& rect, TColor color) override;
    int textHeight(const TFontData& font, const std::string& text) override;
    int textWidth(const TFontData& font, const std::string& text) override;
    void drawText(const TRect& rect, const std::string& text, const TFontData& font, unsigned format) override;
    void drawFocusRect(const TRect& rect) override;
    void drawSystemImage(platform::SystemImageListHandle list, int index, int x, int y, bool transparent) override;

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
};

QRect toQRect(const TRect& r);

} // namespace vcl::qt
