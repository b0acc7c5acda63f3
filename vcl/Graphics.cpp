/*
 * Holds the values behind fonts, pictures and icons, announces changes through OnChange, and
 * passes canvas calls on to a drawing surface. Font setters ignore an equal value, so setting the
 * same font twice notifies once at most. A picture comes either from raw pixels or from PNG bytes;
 * loading one kind drops the other and the cached native object. The canvas hands its current font
 * or brush colour to the surface with each call that needs it.
 */
#include "vcl/Graphics.h"

#include "vcl/Peer.h"
#include "vcl/PngHeader.h"

#include <cmath>
#include <cstdint>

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
    // A pixel count that does not fit gives an empty picture, not an error: 4 by 4 with 15 pixels
    // becomes 0 by 0. Negative sides are ruled out before the casts to an unsigned type.
    if (width < 0 || height < 0 || pixels.size() != std::size_t(width) * std::size_t(height)) {
        width = height = 0;
        pixels.clear();
    }
    // Twice the size means four times the pixels: a 4 by 4 picture needs 64 here.
    if (pixels2x.size() != 4 * pixels.size())
        pixels2x.clear();
    FWidth = width;
    FHeight = height;
    // Without a source, Pixels() and Pixels2x() return the stored vectors and ignore the decoded
    // flags.
    FSource.reset();
    FPixels = std::move(pixels);
    FPixels2x = std::move(pixels2x);
    FNative.reset();
    Changed();
}

void TPicture::LoadFromPng(std::span<const std::uint8_t> png, std::span<const std::uint8_t> png2x)
{
    int width = 0, height = 0;
    // Both headers are checked before a field changes, so a throw leaves the old picture whole.
    if (!vcl::pngHeaderSize(png, width, height))
        throw EInvalidGraphic("Invalid PNG picture");
    int width2x = 0, height2x = 0;
    // A 16 by 16 picture needs a 32 by 32 partner. Doubling in 64 bits keeps a huge width from
    // overflowing int.
    if (!png2x.empty()
        && (!vcl::pngHeaderSize(png2x, width2x, height2x) || std::int64_t(width2x) != 2 * std::int64_t(width)
            || std::int64_t(height2x) != 2 * std::int64_t(height)))
        throw EInvalidGraphic("The 2x PNG picture is not twice the size of the 1x one");
    auto source = std::make_shared<PngSource>();
    source->png.assign(png.begin(), png.end());
    source->png2x.assign(png2x.begin(), png2x.end());
    FWidth = width;
    FHeight = height;
    FSource = std::move(source);
    // The cleared flags make the next request decode the new bytes.
    FDecoded = FDecoded2x = false;
    FPixels.clear();
    FPixels2x.clear();
    FNative.reset();
    Changed();
}

namespace {

// The pixels of a PNG, or none when they do not have the size its header gave.
std::vector<std::uint32_t> decodedPixels(const std::vector<std::uint8_t>& png, std::int64_t width, std::int64_t height)
{
    if (png.empty())
        return {};
    vcl::DecodedImage image = vcl::backend().decodePng(png);
    if (image.width != width || image.height != height
        || image.pixels.size() != std::size_t(width) * std::size_t(height))
        return {};
    // The explicit move is needed because a member of a local object is not moved by a plain
    // return.
    return std::move(image.pixels);
}

} // namespace

const std::vector<std::uint32_t>& TPicture::Pixels() const
{
    if (FSource && !FDecoded) {
        // Set before decoding, so a failed decode is not tried again and later calls return the
        // empty vector.
        FDecoded = true;
        FPixels = decodedPixels(FSource->png, FWidth, FHeight);
    }
    return FPixels;
}

const std::vector<std::uint32_t>& TPicture::Pixels2x() const
{
    if (FSource && !FDecoded2x) {
        FDecoded2x = true;
        FPixels2x = decodedPixels(FSource->png2x, 2 * std::int64_t(FWidth), 2 * std::int64_t(FHeight));
    }
    return FPixels2x;
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}

void TIcon::AddPng(std::span<const std::uint8_t> png)
{
    // Loaded into a local first, so an invalid PNG throws before the icon is touched.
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
    // Assigning an icon to itself would otherwise clear the sizes it is about to copy.
    if (&other == this)
        return;
    FSizes.clear();
    for (const TPicture& size : other.FSizes) {
        // A copy shares the undecoded bytes; only the handler stays with the original.
        TPicture copy = size;
        copy.OnChange = nullptr;
        FSizes.push_back(std::move(copy));
    }
    Changed();
}

void TIcon::Changed()
{
    if (OnChange)
        OnChange();
}

std::string shownCaption(const std::string& caption)
{
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // The mark is skipped and the character after it is kept: "&Open" gives "Open" and "A &&
        // B" gives "A & B". A lone "&" at the very end stays.
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

TCanvas::TCanvas()
    : FOwnedSurface(vcl::backend().createScreenCanvas()),
      FSurface(FOwnedSurface.get())
{
}

// The surface is borrowed, so it must outlive the canvas.
TCanvas::TCanvas(vcl::CanvasPeer* surface)
    : FSurface(surface)
{
}

// Defined here because the unique_ptr needs the complete CanvasPeer type to delete it, and the
// header only declares that class.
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

void TCanvas::DrawBevel(TRect& rect, vcl::BevelCut cut)
{
    FSurface->drawBevel(rect, cut);
}

void TCanvas::DrawButtonFrame(const TRect& rect, vcl::ButtonFrame frame)
{
    FSurface->drawButtonFrame(rect, frame);
}

void TCanvas::StretchDraw(const TRect& rect, const TPicture& picture)
{
    if (!picture.Empty())
        FSurface->drawPicture(rect, picture);
}

int TCanvas::Scaled(int pixels96)
{
    // Halves round away from zero: 5 at a scale of 1.5 is 7.5 and gives 8.
    return int(std::lround(pixels96 * FSurface->pixelScale()));
}
