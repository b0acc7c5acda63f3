#include "vcl/win32/Png.h"

#include <wincodec.h>

namespace vcl::win32 {

namespace {

template <class T>
struct ComPtr {
    T* p = nullptr;
    ~ComPtr()
    {
        if (p)
            p->Release();
    }
    T** out() { return &p; }
    T* operator->() const { return p; }
};

IWICImagingFactory* factory()
{
    // Once per process, on the UI thread. S_FALSE or RPC_E_CHANGED_MODE: COM is already
    // up on this thread, which is all the factory needs.
    static IWICImagingFactory* made = [] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        IWICImagingFactory* f = nullptr;
        if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                    reinterpret_cast<void**>(&f))))
            f = nullptr;
        return f;
    }();
    return made;
}

} // namespace

DecodedImage decodePng(std::span<const std::uint8_t> png)
{
    DecodedImage image;
    IWICImagingFactory* wic = factory();
    if (!wic || png.empty() || png.size() > 0x7FFFFFFF)
        return image;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    // The PNG decoder only, whatever the bytes claim to be.
    if (FAILED(wic->CreateStream(stream.out()))
        || FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(png.data()), DWORD(png.size())))
        || FAILED(wic->CreateDecoder(GUID_ContainerFormatPng, nullptr, decoder.out()))
        || FAILED(decoder->Initialize(stream.p, WICDecodeMetadataCacheOnDemand))
        || FAILED(decoder->GetFrame(0, frame.out())) || FAILED(wic->CreateFormatConverter(converter.out()))
        || FAILED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                        WICBitmapPaletteTypeCustom))
        || FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0 || width > 16384 || height > 16384)
        return image;
    // Straight-alpha BGRA in memory is 0xAARRGGBB, as TPicture holds it.
    std::vector<std::uint32_t> pixels(std::size_t(width) * height);
    if (FAILED(
            converter->CopyPixels(nullptr, width * 4, UINT(pixels.size() * 4), reinterpret_cast<BYTE*>(pixels.data()))))
        return image;
    image.width = int(width);
    image.height = int(height);
    image.pixels = std::move(pixels);
    return image;
}

} // namespace vcl::win32
