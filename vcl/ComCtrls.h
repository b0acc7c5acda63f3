#pragma once
// The status bar with one simple text part, along the bottom of its parent.
#include "vcl/Controls.h"

class TStatusBar : public TWinControl {
public:
    explicit TStatusBar(TComponent* AOwner);

    const std::string& SimpleText() const { return FSimpleText; }
    void SetSimpleText(const std::string& text);

protected:
    std::unique_ptr<vcl::ControlPeer> MakePeer(vcl::ControlPeer* parent) override;
    void PushState() override;

private:
    std::string FSimpleText;
    vcl::StatusBarPeer* FBarPeer = nullptr;
};
