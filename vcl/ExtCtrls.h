#pragma once
// Panel, picture and bevel frame: drawn by us on a surface of the back end.
#include "vcl/Controls.h"
#include "vcl/PressTracker.h"

enum class TBevelCut { bvNone, bvLowered, bvRaised };
enum class TBorderStyle { bsNone, bsSingle };

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);

    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut cut);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut cut);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle style);

    // The single border is a 2-pixel 3-D edge outside the client area.
    int ClientWidth() const override;
    int ClientHeight() const override;

protected:
    std::unique_ptr<vcl::ControlPeer> MakePeer(vcl::ControlPeer* parent) override;
    void PushState() override;
    // The face in the panel's colour, the outer bevel, the inner one, the caption centred.
    void hostPaint(vcl::CanvasPeer& surface, TSize size) override;

private:
    void bevelsChanged();
    TBevelCut FBevelInner = TBevelCut::bvNone;
    TBevelCut FBevelOuter = TBevelCut::bvRaised;
    TBorderStyle FBorderStyle = TBorderStyle::bsNone;
    vcl::SurfacePeer* FSurface = nullptr;
};

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);

    TPicture* Picture() { return &FPicture; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);

protected:
    std::unique_ptr<vcl::ControlPeer> MakePeer(vcl::ControlPeer* parent) override;
    // At the top left, unscaled (its 96-dpi size); the focus rectangle inside its edge
    // while it has the focus.
    void hostPaint(vcl::CanvasPeer& surface, TSize size) override;
    void hostMouse(const vcl::MouseReport& report) override;
    // With the focus, Space and Enter click it.
    bool hostKey(bool down, std::uint16_t key, unsigned shift) override;
    void hostFocusChanged(bool entered) override;

private:
    void pictureChanged();
    TPicture FPicture;
    bool FAutoSize = false;
    vcl::PressTracker FPress;
};

enum class TBevelShape { bsBox, bsFrame };

class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* AOwner);

    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape shape);
    TBevelCut Style() const { return FStyle; }
    void SetStyle(TBevelCut style); // bvLowered or bvRaised

protected:
    std::unique_ptr<vcl::ControlPeer> MakePeer(vcl::ControlPeer* parent) override;
    // A box: one cut around it. A frame: the etched line, the cut with the opposite one
    // inside it. Nothing else: what the bevel encloses shows through.
    void hostPaint(vcl::CanvasPeer& surface, TSize size) override;

private:
    TBevelShape FShape = TBevelShape::bsBox;
    TBevelCut FStyle = TBevelCut::bvLowered;
};
