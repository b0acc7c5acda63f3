#include "vcl/Layout.h"

namespace vcl {

TPanel* framedPanel(TComponent* owner, TWinControl* parent, int left, int top, int width, int height)
{
    auto* panel = put<TPanel>(owner, parent, left, top, width, height);
    panel->SetBevelOuter(TBevelCut::bvNone);
    panel->SetBorderStyle(TBorderStyle::bsSingle);
    return panel;
}

TPanel* bevelledPanel(TComponent* owner, TWinControl* parent, int left, int top, int width, int height)
{
    auto* panel = put<TPanel>(owner, parent, left, top, width, height);
    panel->SetBevelInner(TBevelCut::bvRaised);
    panel->SetBevelOuter(TBevelCut::bvLowered);
    return panel;
}

TLabel* text(TComponent* owner, TWinControl* parent, int left, int top, int width, const std::string& caption,
             bool bold)
{
    auto* label = put<TLabel>(owner, parent, left, top, width, 13);
    label->SetCaption(caption);
    if (bold)
        label->Font()->SetBold(true);
    return label;
}

} // namespace vcl
