#include "app/Unit2.h"

TList* List = nullptr;

using vcl::place;

TList::TList(TComponent* AOwner)
    : TForm(AOwner)
{
    SetCaption("List of deleted files");
    SetBorderStyle(TFormBorderStyle::bsSizeable);
    SetBorderIcons(vcl::biSystemMenu | vcl::biMaximize);
    SetPosition(TPosition::poScreenCenter);
    SetBounds(0, 0, 648, 277);

    // The status bar first: it takes the bottom edge, the list the rest.
    StatusBar1 = place<TStatusBar>(this, this);
    StatusBar1->SetHeight(21);

    ListBox1 = place<TListBox>(this, this);
    ListBox1->SetAlign(TAlign::alClient);
    ListBox1->SetSorted(true);
    ListBox1->Font()->SetName("Courier New");
    ListBox1->Font()->SetHeight(-11);
    ListBox1->Font()->SetColor(clBlack);
    ListBox1->SetItemHeight(14);
}

void TList::AddLine(const std::string& line)
{
    ListBox1->Items()->Add(line);
}

void TList::SetStatus(const std::string& text)
{
    StatusBar1->SetSimpleText(text);
}

void TList::EmptyList()
{
    ListBox1->Items()->Clear();
}
