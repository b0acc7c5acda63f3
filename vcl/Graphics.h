#pragma once
// Fonts, brushes, pictures and the canvas that owner-drawn controls paint on.
#include "vcl/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace vcl {
class CanvasPeer;
enum class BevelCut;
enum class ButtonFrame;
// What a back end made of a picture's pixels to draw them (a bitmap, an image).
class PicturePeer {
public:
    virtual ~PicturePeer() = default;
};
} // namespace vcl

// Font values as they cross to a back end. Height follows the platform: negative is the
// character height in pixels at 96 dpi ("MS Sans Serif" at -11 is 8 points), positive the
// cell height. Faces the system lacks are mapped by the back end to its nearest
// sans-serif or fixed-pitch face at the same pixel height.
struct TFontData {
    std::string Name = "MS Sans Serif";
    int Height = -11;
    bool Bold = false;
    TColor Color = clWindowText;
    bool operator==(const TFontData&) const = default;
};

enum TFontStyle { fsBold = 1 };

class TFont {
public:
    const std::string& Name() const { return FData.Name; }
    void SetName(const std::string& name);
    int Height() const { return FData.Height; }
    void SetHeight(int height);
    bool Bold() const { return FData.Bold; }
    void SetBold(bool bold);
    TColor Color() const { return FData.Color; }
    void SetColor(TColor color);

    void Assign(const TFont& other) { SetFontData(other.FData); }
    const TFontData& FontData() const { return FData; }
    void SetFontData(const TFontData& fontData);

    // Called after every change; the owning control pushes the font to its window.
    std::function<void()> OnChange;

private:
    void Changed();
    TFontData FData;
};

class TBrush {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }

private:
    TColor FColor = clWhite;
};

// A picture held as 32-bit pixels, 0xAARRGGBB (straight alpha), rows top to bottom.
// It may carry a second set of pixels at exactly twice the size, which the back ends paint
// instead at a DPI scale of 1.5 or more; Width and Height are always the 1x size, in
// 96-dpi pixels. A picture loaded from PNG takes its size from the header and decodes each
// set of pixels when it is first asked for, so a scale that is never painted costs nothing.
class TPicture {
public:
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FWidth == 0 || FHeight == 0; }
    // Empty also when a PNG whose header is sound cannot be decoded.
    const std::vector<std::uint32_t>& Pixels() const;
    // The 2x pixels (2 * Width by 2 * Height), or empty.
    const std::vector<std::uint32_t>& Pixels2x() const;
    // Whether there are 2x pixels to ask for, without decoding them.
    bool Has2x() const { return FSource ? !FSource->png2x.empty() : !FPixels2x.empty(); }
    void Assign(int width, int height, std::vector<std::uint32_t> pixels);
    // As Assign, with the 2x variant; a 2x set of any other size is dropped.
    void Assign(int width, int height, std::vector<std::uint32_t> pixels, std::vector<std::uint32_t> pixels2x);
    void Clear() { Assign(0, 0, {}); }
    // Decoded by the back end when first asked for (the bytes are kept). Throws
    // EInvalidGraphic when `png` has no PNG header, or when `png2x` is given and has none
    // of exactly twice the size.
    void LoadFromPng(std::span<const std::uint8_t> png, std::span<const std::uint8_t> png2x = {});

    std::function<void()> OnChange;

    // What the back end drew the picture with, kept until the pixels change; copies share it.
    const std::shared_ptr<vcl::PicturePeer>& Native() const { return FNative; }
    void SetNative(std::shared_ptr<vcl::PicturePeer> native) const { FNative = std::move(native); }

private:
    struct PngSource {
        std::vector<std::uint8_t> png, png2x;
    };
    void Changed();

    int FWidth = 0;
    int FHeight = 0;
    // Shared by copies; the pixels of each scale are decoded from it once.
    std::shared_ptr<const PngSource> FSource;
    mutable bool FDecoded = false, FDecoded2x = false;
    mutable std::vector<std::uint32_t> FPixels;
    mutable std::vector<std::uint32_t> FPixels2x;
    mutable std::shared_ptr<vcl::PicturePeer> FNative;
};

class EInvalidGraphic : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The window icon: one picture per size (16, 32, 48, ... pixels square), the back end
// picks the sizes it shows.
class TIcon {
public:
    bool Empty() const { return FSizes.empty(); }
    const std::vector<TPicture>& Sizes() const { return FSizes; }
    // Adds one size, decoded by the back end (EInvalidGraphic as TPicture::LoadFromPng).
    void AddPng(std::span<const std::uint8_t> png);
    void Clear();
    void Assign(const TIcon& other);

    std::function<void()> OnChange;

private:
    void Changed();
    std::vector<TPicture> FSizes;
};

// What a caption shows once its mnemonic marks are taken out: "&x" shows x, "&&" one "&".
std::string shownCaption(const std::string& caption);

// Text drawing: the one form the program uses, one line, vertically centred, no "&" prefix
// processing (an ampersand is drawn like any other character).
enum TTextFormat : unsigned {
    tfLeft = 0,
    tfSingleLine = 1,
    tfVerticalCenter = 2,
    tfNoPrefix = 4,
    tfCenter = 8,
};

// Paints on a native surface that the back end hands over (an owner-draw callback) or
// measures on the screen (a canvas made without a surface). Coordinates are the surface's
// own pixels; fonts given at 96 dpi are scaled by the back end for that surface.
class TCanvas {
public:
    TCanvas(); // a measuring canvas on the screen
    explicit TCanvas(vcl::CanvasPeer* surface);
    ~TCanvas();

    TFont* Font() { return &FFont; }
    TBrush* Brush() { return &FBrush; }

    void FillRect(const TRect& rect);
    int TextHeight(const std::string& text);
    int TextWidth(const std::string& text);
    void DrawText(const std::string& text, const TRect& rect, unsigned format);
    void DrawFocusRect(const TRect& rect);
    // A 3-D edge on the border of `rect`, which shrinks inside it (see vcl::CanvasPeer).
    void DrawBevel(TRect& rect, vcl::BevelCut cut);
    void DrawButtonFrame(const TRect& rect, vcl::ButtonFrame frame);
    // The picture stretched over `rect`.
    void StretchDraw(const TRect& rect, const TPicture& picture);
    // A length in 96-dpi pixels as surface pixels, rounded.
    int Scaled(int pixels96);

    vcl::CanvasPeer* Surface() const { return FSurface; }

private:
    std::unique_ptr<vcl::CanvasPeer> FOwnedSurface;
    vcl::CanvasPeer* FSurface = nullptr;
    TFont FFont;
    TBrush FBrush;
};
