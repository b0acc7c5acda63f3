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
    Assign(width, height, std::move(pixels), {});
}

void TPicture::Assign(int width, int height, std::vector<std::uint32_t> pixels, std::vector<std::uint32_t> pixels2x)
{
    if (width < 0 || height < 0 || pixels.size() != std::size_t(width) * std::size_t(height)) {
        width = height = 0;
        pixels.clear();
    }
    if (pixels2x.size() != 4 * pixels.size())
        pixels2x.clear();
    FWidth = width;
    FHeight = height;
    FPixels = std::move(pixels);
    FPixels2x = std::move(pixels2x);
    if (OnChange)
        OnChange();
}

void TPicture::LoadFromPng(std::span<const std::uint8_t> png, std::span<const std::uint8_t> png2x)
{
    vcl::DecodedImage one = vcl::backend().decodePng(png);
    if (one.pixels.empty())
        throw EInvalidGraphic("Invalid PNG picture");
    vcl::DecodedImage two;
    if (!png2x.empty()) {
        two = vcl::backend().decodePng(png2x);
        if (two.pixels.empty() || two.width != 2 * one.width || two.height != 2 * one.height)
            throw EInvalidGraphic("The 2x PNG picture is not twice the size of the 1x one");
    }
    Assign(one.width, one.height, std::move(one.pixels), std::move(two.pixels));
}

void TIcon::AddPng(std::span<const std::uint8_t> png)
{
    TPicture size;
    size.LoadFromPng(png);
    FSizes.push_back(std::move(size));
    Changed();
}

void TIcon::Clear()
{
    if (FSizes.empty())
        return;
    FSizes.clear();
    Changed();
}

void TIcon::Assign(const TIcon& other)
{
    if (&other == this)
        return;
    FSizes.clear();
    for (const TPicture& size : other.FSizes) {
        TPicture copy;
        copy.Assign(size.Width(), size.Height(), size.Pixels(), size.Pixels2x());
        FSizes.push_back(std::move(copy));
    }
    Changed();
}

void TIcon::Changed()
{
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
