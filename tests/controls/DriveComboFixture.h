#pragma once
// A TDriveCombo on a form of its own, over a table of drives put in place of the system's.
#include "DriveTable.h"

#include "controls/Win32Cmb.h"
#include "platform/Testing.h"
#include "vcl/Forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Reaches what the native list reports to the control: a pick by the user and the
// painting of one item. Counts the rebuilds.
class ProbedDriveCombo : public TDriveCombo {
public:
    using TDriveCombo::TDriveCombo;
    void pick(int index) { hostItemPicked(index); }
    void paint(int index, const TRect& rect, unsigned state, vcl::CanvasPeer& surface)
    {
        hostDrawItem(index, rect, state, surface);
    }
    void BuildList() override
    {
        ++builds;
        TDriveCombo::BuildList();
    }
    int fontHeight() { return GetFontHeight(); }
    int builds = 0;
};

class DriveComboTest : public ::testing::Test {
protected:
    void SetUp() override { platform::testing::setDriveServices(&table); }
    void TearDown() override
    {
        form.reset();
        platform::testing::setDriveServices(nullptr);
    }

    // A new combo on a new form, made after the table is filled (the constructor reads
    // the icon sizes).
    ProbedDriveCombo& makeCombo()
    {
        form = std::make_unique<TForm>(nullptr);
        combo = new ProbedDriveCombo(form.get());
        combo->SetParent(form.get());
        return *combo;
    }

    std::vector<std::string> itemTexts()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < combo->Items()->Count(); ++i)
            texts.push_back(combo->Items()->Strings(i));
        return texts;
    }

    static TableDrive drive(char letter, platform::DriveType type, int icon = 8)
    {
        return {letter, type, std::string(1, letter) + " drive (" + letter + ":)", icon, {}};
    }

    DriveTable table;
    std::unique_ptr<TForm> form;
    ProbedDriveCombo* combo = nullptr;
};
