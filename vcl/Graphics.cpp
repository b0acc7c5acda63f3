#include "vcl/Graphics.h"

#include "vcl/Peer.h"

void TFont::SetName(const std::string& name)
{
    if (FSpec.Name == name)
        return;
    FSpec.Name = name;
    Changed();
}

void TFont::SetHeight(int height)
{
    if (FSpec.Height == height)
        return;
    FSpec.Height = height;
    Changed();
}

void TFont::SetBold(bool bold)
{
    if (FSpec.Bold == bold)
        return;
    FSpec.Bold = bold;
    Changed();
}

void TFont::SetColor(TColor color)
{
    if (FSpec.Color == color)
        return;
    FSpec.Color = color;
    Changed();
}

void TFont::SetSpec(const TFontSpec& spec)
{
    if (FSpec == spec)
        return;
    FSpec = spec;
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
    return FSurface->textHeight(FFont.Spec(), text);
}

int TCanvas::TextWidth(const std::string& text)
{
    return FSurface->textWidth(FFont.Spec(), text);
}

void TCanvas::DrawText(const std::string& text, const TRect& rect, unsigned format)
{
    FSurface->drawText(rect, text, FFont.Spec(), format);
}

void TCanvas::DrawFocusRect(const TRect& rect)
{
    FSurface->drawFocusRect(rect);
}
