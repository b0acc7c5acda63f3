#include "vcl/Graphics.h"

#include "vcl/Peer.h"

void TFont::SetName(const std::string& name)
{
    if (FData.Name == name)
        return;
    FData.Name = name;
    Changed();
}

void TFont::SetHeight(int height)
{
    if (FData.Height == height)
        return;
    FData.Height = height;
    Changed();
}

void TFont::SetBold(bool bold)
{
    if (FData.Bold == bold)
        return;
    FData.Bold = bold;
    Changed();
}

void TFont::SetColor(TColor color)
{
    if (FData.Color == color)
        return;
    FData.Color = color;
    Changed();
}

void TFont::SetFontData(const TFontData& fontData)
{
    if (FData == fontData)
        return;
    FData = fontData;
    Changed();
}

void TFont::Changed()
{
    if (OnChange)
        OnChange();
}

void TPicture::Assign(int width, int height, std::vector<std::uint32_t> pixels)
{
    if (width < 0 || height < 0 || pixels.size() != std::size_t(width) * std::size_t(height)) {
        width = height = 0;
        pixels.clear();
    }
    FWidth = width;
    FHeight = height;
    FPixels = std::move(pixels);
    if (OnChange)
        OnChange();
}

TCanvas::TCanvas()
    : FOwnedSurface(vcl::backend().createScreenCanvas())
    , FSurface(FOwnedSurface.get())
{
}

TCanvas::TCanvas(vcl::CanvasPeer* surface)
    : FSurface(surface)
{
}

TCanvas::~TCanvas() = default;

void TCanvas::FillRect(const TRect& rect)
{
    FSurface->fillRect(rect, FBrush.Color());
}

int TCanvas::TextHeight(const std::string& text)
{
    return FSurface->textHeight(FFont.FontData(), text);
}

int TCanvas::TextWidth(const std::string& text)
{
    return FSurface->textWidth(FFont.FontData(), text);
}

void TCanvas::DrawText(const std::string& text, const TRect& rect, unsigned format)
{
    FSurface->drawText(rect, text, FFont.FontData(), format);
}

void TCanvas::DrawFocusRect(const TRect& rect)
{
    FSurface->drawFocusRect(rect);
}
