// Start-up. The program's own windows come next; until then this window says so, and
// nothing is swept.
#include "vcl/Vcl.h"

namespace {

class TPlaceholder : public TForm {
public:
    explicit TPlaceholder(TComponent* AOwner)
        : TForm(AOwner)
    {
        SetCaption("Brushwick 2.54");
        SetBorderStyle(TFormBorderStyle::bsSingle);
        SetBorderIcons(vcl::biSystemMenu | vcl::biMinimize);
        SetClientSize(320, 96);
        SetPosition(TPosition::poScreenCenter);
        addLine(16, "This build has no cleaning windows yet.");
        addLine(34, "It sweeps nothing: no file is touched.");
        auto* close = new TButton(this);
        close->SetParent(this);
        close->SetBounds(124, 60, 72, 24);
        close->SetCaption("&Close");
        close->OnClick = [this](TObject*) { Close(); };
    }

private:
    void addLine(int top, const char* text)
    {
        auto* label = new TLabel(this);
        label->SetParent(this);
        label->SetBounds(16, top, 288, 13);
        label->SetCaption(text);
    }
};

TPlaceholder* Placeholder = nullptr;

} // namespace

int main()
{
    Application->Initialize();
    Application->SetTitle("Brushwick");
    Application->CreateForm(Placeholder);
    Application->Run();
    return 0;
}
