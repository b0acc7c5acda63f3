#pragma once
// What the windows are built with: each control made, given its owner and parent and
// put in its place in one call, so that a window's constructor reads as its layout.
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace vcl {

// A control owned by `owner` inside `parent`, at its default bounds (for one that is
// aligned or sized afterwards).
template <class T>
T* place(TComponent* owner, TWinControl* parent)
{
    auto* control = new T(owner);
    control->SetParent(parent);
    return control;
}

template <class T>
T* put(TComponent* owner, TWinControl* parent, int left, int top, int width, int height)
{
    T* control = place<T>(owner, parent);
    control->SetBounds(left, top, width, height);
    return control;
}

// A panel with a single sunken border and no bevel.
TPanel* framedPanel(TComponent* owner, TWinControl* parent, int left, int top, int width, int height);
// A panel with a raised inner and a lowered outer bevel.
TPanel* bevelledPanel(TComponent* owner, TWinControl* parent, int left, int top, int width, int height);
// A one-line label of the windows' height, 13.
TLabel* text(TComponent* owner, TWinControl* parent, int left, int top, int width, const std::string& caption,
             bool bold = false);

} // namespace vcl
