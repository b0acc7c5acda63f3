#pragma once
// The contract tests' probe over Win32: reads the native windows back with their own
// messages (GetWindowTextW, BM_GETCHECK, LB_GETCOUNT, ...) and acts through SendInput.
#include "../NativeProbe.h"

#include <windows.h>

#include <map>

class Win32Probe : public NativeProbe {
public:
    std::string text(TControl& control) override;
    TRect bounds(TControl& control) override;
    TSize clientSize(TCustomForm& form) override;
    bool visible(TControl& control) override;
    bool enabled(TControl& control) override;
    bool focused(TControl& control) override;
    NativeFont font(TControl& control) override;
    NativeFormLook formLook(TCustomForm& form) override;
    std::uintptr_t windowOwner(TCustomForm& form) override;
    bool checked(TCheckBox& box) override;
    bool defaultFrame(TButton& button) override;
    std::string statusText(TStatusBar& bar) override;
    int listCount(TListBox& list) override;
    std::string listText(TListBox& list, int index) override;
    int listItemHeight(TListBox& list) override;
    int listTopIndex(TListBox& list) override;
    int listRefreshes(TListBox& list) override;
    int comboCount(TCustomComboBox& combo) override;
    std::string comboText(TCustomComboBox& combo, int index) override;
    int comboIndex(TCustomComboBox& combo) override;
    int comboItemHeight(TCustomComboBox& combo) override;
    NativeImage grab(TControl& control) override;
    double deviceScale() override;
    NativeImage windowIcon(TCustomForm& form, bool large) override;
    bool programHasIconResource() override;

    void click(TControl& control) override;
    void doubleClick(TControl& control) override;
    TCursor cursorOver(TControl& control) override;
    void pressKey(TControl& target, ProbeKey key) override;
    void pressKeyHere(TControl& inWindow, ProbeKey key) override;
    void pressAlt(TCustomForm& form, char letter) override;
    void pickComboItem(TCustomComboBox& combo, int index) override;
    void dropDown(TCustomComboBox& combo, bool open) override;
    void dragListThumbToEnd(TListBox& list) override;
    void requestClose(TCustomForm& form) override;
    bool queryEndSession() override;
    void endSession() override;

    void whenModal(std::function<void()> action) override;
    void pressOnModal(ProbeKey key) override;
    void pressAltOnModal(char letter) override;
    std::string modalText() override;
    NativeBoxLook modalBoxLook() override;

    NativeAccessible accessible(TControl& control) override;
    std::vector<NativeAccessible> accessibleTree(TCustomForm& form) override;
    NativeAccessible accessibleModal() override;
    NativeAccessible accessibleModalFocus() override;
    int nameNotices(TControl& control) override;

    void later(std::function<void()> action) override;
    void processEvents() override;
    void paintNow(TControl& control) override;
};

// The native window of a control (made on first need for a windowed control).
HWND windowOf(TControl& control);
std::string windowText(HWND window);
NativeFont windowFont(HWND window); // the font a window draws with (WM_GETFONT)
int toDesign(int devicePixels);     // device pixels back to 96 dpi
// The pixels of a bitmap, as 32-bit 0xAARRGGBB (alpha as the bitmap has it).
NativeImage bitmapPixels(HBITMAP bitmap);
