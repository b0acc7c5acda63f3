#pragma once
// Win32Cmb, the program's historic name for the drive picker's unit.
// TDriveCombo: a drop-down list of the machine's drives, each shown with the shell's own
// icon and display name; the selected drive's letter is Drive.
#include "platform/DriveServices.h"
#include "vcl/StdCtrls.h"
#include "vcl/ImgList.h"

#include <memory>
#include <string>
#include <vector>

enum TImageSize { isSmall, isLarge };

class TDriveCombo : public TCustomComboBox {
public:
    explicit TDriveCombo(TComponent* AOwner);
    ~TDriveCombo() override;

    // Selects the drive of `letter` (either case); a letter without a drive changes nothing.
    void SelectDrive(char letter);
    // The selected drive's letter, upper case; '\0' until a drive has been selected.
    char Drive() const { return FDrive; }
    // The selected drive as the list showed it: its root and what it was when listed, which
    // a sweep checks it still is. No letter and no root until a drive has been selected.
    platform::ListedDrive SelectedDrive() const;
    // Fills the list from the drives present, keeping the remembered position.
    virtual void BuildList();

    // Published settings.
    int Offset() const { return FOffset; }
    void SetOffset(int offset);
    TImageSize ImageSize() const { return FImageSize; }
    void SetImageSize(TImageSize size);

    // The letter of each item, index for index with the items.
    const std::vector<std::string>& DriveLetters() const { return FDriveLetters; }
    TImageList* Images() const { return FImages.get(); }
    int ImageWidth() const { return FImageWidth; }
    int LastIndex() const { return FLastIndex; }
    int SmallIconSize() const { return FSmallIconSize; }
    int LargeIconSize() const { return FLargeIconSize; }

    // Published events: OnChange (of the base) is raised after the user picks a drive.

protected:
    void CreateWnd() override;
    void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override;
    int ItemWidth(int index) override;
    void Change() override;
    void FontChanged() override;

    // The font's character height on the screen (the text metrics' height).
    int GetFontHeight();
    void AdjustItemHeight();

private:
    void CreateImages();

    std::vector<std::string> FDriveLetters;
    std::vector<platform::ListedDrive> FListedDrives; // index for index with the items
    std::shared_ptr<const void> FLetterHold;          // keeps the letters shown naming their drives
    std::unique_ptr<TImageList> FImages;
    int FImageWidth = 0;
    TImageSize FImageSize = isSmall;
    int FLastIndex = 0;
    int FOffset = 4;
    char FDrive = '\0';
    int FSmallIconSize = 0;
    int FLargeIconSize = 0;
};
