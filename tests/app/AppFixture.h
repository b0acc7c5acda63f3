#pragma once
// The program's four windows, made as the program makes them, over drives made for the
// test and a registry of the test's own; freed after each test.
#include "BoxRecorder.h"
#include "NativeProbe.h"
#include "RegistrySandbox.h"
#include "TestDrives.h"

#include "app/Program.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "app/Unit4.h"
#include "platform/Testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!drives.available())
            GTEST_SKIP() << drives.reason();
        REQUIRE_REGISTRY_SANDBOX(sandbox);
        // Whoever runs the tests: the launch asks as it does for a user without
        // administrator rights, unless a test says otherwise.
        platform::testing::setElevation(false);
    }

    void TearDown() override
    {
        platform::testing::setElevation(std::nullopt);
        platform::testing::setBeforeEnterHook({});
        freeWindows();
        box_recorder::takeLastBox();
        box_recorder::takeBoxes();
        box_recorder::setNextAnswers({});
        probe.processEvents();
    }

    // Start-up as the program does it, then the main window on the screen.
    void start()
    {
        app::createWindows();
        Brushwick->Show();
        probe.processEvents();
    }

    // A drive made for the test, chosen in the picker as the user would pick it.
    TestDrive& startOnDrive()
    {
        TestDrive* made = drives.add('C');
        if (!made)
            throw std::runtime_error("no drive could be made for the test");
        start();
        pickDrive(made->letter());
        return *made;
    }

    void pickDrive(char letter)
    {
        const auto& letters = Brushwick->DriveCombo1->DriveLetters();
        for (std::size_t i = 0; i < letters.size(); ++i) {
            if (letters[i] == std::string(1, letter))
                probe.pickComboItem(*Brushwick->DriveCombo1, int(i));
        }
        ASSERT_EQ(Brushwick->DriveCombo1->Drive(), letter);
    }

    static void freeWindows()
    {
        delete FWait;
        delete FAbout;
        delete List;
        delete Brushwick;
        FWait = nullptr;
        FAbout = nullptr;
        List = nullptr;
        Brushwick = nullptr;
    }

    // Clicks the launch button and answers the real confirmation box with a real key.
    // Returns the box's text.
    std::string launch(ProbeKey answer)
    {
        std::string shown;
        probe.whenModal([&] {
            shown = probe.modalText();
            probe.pressOnModal(answer);
        });
        probe.click(*Brushwick->SpeedButton1);
        probe.processEvents();
        return shown;
    }

    std::vector<std::string> reportLines()
    {
        std::vector<std::string> lines;
        for (int i = 0; i < probe.listCount(*List->ListBox1); ++i)
            lines.push_back(probe.listText(*List->ListBox1, i));
        return lines;
    }

    std::vector<bool> checkedBoxes()
    {
        std::vector<bool> checked;
        for (TCheckBox* box : Brushwick->Boxes())
            checked.push_back(probe.checked(*box));
        return checked;
    }

    RegistrySandbox sandbox;
    TestDrives drives;
    NativeProbe& probe = NativeProbe::instance();
};
