#include "controls/Win32Cmb.h"

#include "platform/DriveServices.h"

#include <algorithm>

namespace {

platform::ShellIconSize shellSize(TImageSize size)
{
    return size == isSmall ? platform::ShellIconSize::Small : platform::ShellIconSize::Large;
}

char upperCase(char letter)
{
    return (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
}

} // namespace

TDriveCombo::TDriveCombo(TComponent* AOwner)
    : TCustomComboBox(AOwner)
{
    platform::DriveServices& services = platform::driveServices();
    FLargeIconSize = services.largeIconSize();
    FSmallIconSize = services.smallIconSize();
    CreateImages();
    FLastIndex = 0;
    FOffset = 4;
    SetColor(clWindow);
    SetStyle(TComboBoxStyle::csOwnerDrawFixed);
    AdjustItemHeight();
}

// Only our image list object goes: the system list it is bound to belongs to the system
// (TImageList never destroys a bound list).
TDriveCombo::~TDriveCombo()
{
    FDriveLetters.clear();
    FListedDrives.clear();
    FImages.reset();
}

void TDriveCombo::CreateImages()
{
    int size = FImageSize == isSmall ? FSmallIconSize : FLargeIconSize;
    FImages = std::make_unique<TImageList>(nullptr, size, size);
    FImages->SetDrawingStyle(TDrawingStyle::dsTransparent);
    FImages->SetShareImages(true);
    FImageWidth = FImages->Width();
}

int TDriveCombo::GetFontHeight()
{
    TCanvas screen;
    screen.Font()->Assign(*Font());
    return screen.TextHeight("0");
}

void TDriveCombo::AdjustItemHeight()
{
    SetItemHeight(std::max(GetFontHeight(), FImageWidth + 2));
}

void TDriveCombo::CreateWnd()
{
    // The base brings back the items a re-creation saved; the rebuild then replaces them.
    TCustomComboBox::CreateWnd();
    BuildList();
    // There is no form designer here (Designing() is never true), so the designer's
    // selection of the current directory's drive has no place.
}

void TDriveCombo::BuildList()
{
    TComboItems* items = Items();
    if (items->Count() > 0 && ItemIndex() >= 0)
        FLastIndex = ItemIndex();
    items->Clear();
    FDriveLetters.clear();
    FListedDrives.clear();

    platform::DriveServices& services = platform::driveServices();
    platform::ShellIconSize size = shellSize(FImageSize);
    FImages->SetHandle(services.systemImageList(size));

    // Taken before the drives are asked, so that every letter listed is held; the hold of
    // the list before goes only now.
    FLetterHold = services.holdLetters();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        std::string root = services.driveRoot(letter);
        platform::DriveType type = services.driveType(root);
        if (type == platform::DriveType::Unknown || type == platform::DriveType::NoRootDir)
            continue;
        platform::RootShellInfo info;
        if (!services.rootShellInfo(root, size, info))
            info.displayName = root; // the shell knows the drive's type but not its name
        items->AddObject(info.displayName, info.iconIndex);
        FDriveLetters.push_back(std::string(1, letter));
        FListedDrives.push_back({letter, root, services.driveIdentity(letter)});
    }

    // Fewer drives than before: the last one found. No drives: nothing is selected.
    if (FDriveLetters.empty()) {
        FDrive = '\0';
    } else {
        FLastIndex = std::clamp(FLastIndex, 0, static_cast<int>(FDriveLetters.size()) - 1);
        SelectDrive(FDriveLetters[static_cast<size_t>(FLastIndex)][0]);
    }
    Repaint();
}

platform::ListedDrive TDriveCombo::SelectedDrive() const
{
    for (const platform::ListedDrive& drive : FListedDrives)
        if (FDrive != '\0' && drive.letter == FDrive)
            return drive;
    return {};
}

void TDriveCombo::SelectDrive(char letter)
{
    // The first use of the items makes the window, and with it the list.
    int count = Items()->Count();
    letter = upperCase(letter);
    if (letter == FDrive) {
        SetItemIndex(FLastIndex == -1 ? 0 : FLastIndex);
        return;
    }
    for (int i = 0; i < count && i < static_cast<int>(FDriveLetters.size()); ++i) {
        if (FDriveLetters[static_cast<size_t>(i)][0] == letter) {
            FDrive = letter;
            FLastIndex = i;
            SetItemIndex(i);
            return;
        }
    }
}

void TDriveCombo::DrawItem(int index, const TRect& rect, TOwnerDrawState)
{
    TCanvas* canvas = Canvas();
    canvas->FillRect(rect);
    if (index < 0 || index >= Items()->Count())
        return;
    TRect text = rect;
    if (FImages->Count() > 0) {
        // At the top of the item, as the system list's icons are drawn: not centred.
        FImages->Draw(canvas, rect.Left + FOffset, rect.Top, Items()->Objects(index));
        text.Left += FImageWidth + 2 * FOffset;
    }
    canvas->DrawText(Items()->Strings(index), text, tfSingleLine | tfVerticalCenter | tfNoPrefix);
}

int TDriveCombo::ItemWidth(int index)
{
    // As DrawItem lays the item out, with the offset after the text too.
    int icon = FImages->Count() > 0 ? FImageWidth + 2 * FOffset : 0;
    return icon + TextWidth(Items()->Strings(index)) + FOffset;
}

void TDriveCombo::Change()
{
    if (ItemIndex() >= 0)
        FLastIndex = ItemIndex();
    if (FLastIndex >= 0 && FLastIndex < static_cast<int>(FDriveLetters.size()))
        SelectDrive(FDriveLetters[static_cast<size_t>(FLastIndex)][0]);
    if (OnChange)
        vclGuarded([this] { OnChange(this); });
}

void TDriveCombo::FontChanged()
{
    TCustomComboBox::FontChanged();
    AdjustItemHeight();
    RecreateWnd(); // which rebuilds the list
}

void TDriveCombo::SetImageSize(TImageSize size)
{
    if (size == FImageSize)
        return;
    FImageSize = size;
    // Before the control has a window there is no list to redo: it is built with the window.
    bool hasWindow = HandleAllocated();
    if (hasWindow)
        Items()->Clear();
    CreateImages();
    AdjustItemHeight();
    if (!hasWindow)
        return;
    RecreateWnd();
    BuildList();
    Change();
}

void TDriveCombo::SetOffset(int offset)
{
    if (offset == FOffset)
        return;
    FOffset = offset;
    Repaint();
}
