// A sweep through the real windows: real clicks, the real confirmation box answered with
// a real key, a real drive made for the test.
#include "AppFixture.h"

#include "engine/SweepTexts.h"

#include "platform/Registry.h"
#include "platform/Testing.h"
#include "prefs/Prefs.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Searched for as it stands, so it must match the box's text letter for letter.
const char* const kConfirm = "All files maching choosen types will be deleted from your drive.";

class SweepWindowsTest : public ProgramTest {
protected:
    // Ticks *.bak (row 1) and *.tmp (row 5) with real clicks.
    void tickBakAndTmp()
    {
        probe.click(*Brushwick->CheckBox1);
        probe.click(*Brushwick->CheckBox5);
        ASSERT_TRUE(probe.checked(*Brushwick->CheckBox1));
        ASSERT_TRUE(probe.checked(*Brushwick->CheckBox5));
    }

    // The report line expected for a file, made with the engine's own formatting: the tests check
    // which files are listed, in what order and with what size, not the layout of a line.
    std::string line(TestDrive& drive, const char* relative, std::uint64_t size)
    {
        return engine::reportLine(engine::shownPath(drive.path(relative), drive.root().back()), std::int64_t(size));
    }
};

TEST_F(SweepWindowsTest, EnterSweepsTheTickedCategoriesWithTheWaitWindowUp)
{
    TestDrive& drive = startOnDrive();
    drive.makeFile("B/y.tmp", 200);
    drive.makeFile("a/x.tmp", 100);
    drive.makeFile("old.bak/inner.BAK", 7);
    drive.makeFile("a/keep.txt", 5);
    drive.makeFile("notes", 3);
    tickBakAndTmp();

    std::vector<bool> waitShown;
    std::vector<std::string> progressSeen;
    platform::testing::setBeforeEnterHook([&](const std::string&) {
        waitShown.push_back(probe.visible(*FWait));
        return true;
    });
    std::string asked = launch(ProbeKey::Enter);
    platform::testing::setBeforeEnterHook({});

    EXPECT_NE(asked.find(kConfirm), std::string::npos) << asked;
    EXPECT_NE(asked.find("Are you agree ?"), std::string::npos) << asked;
    EXPECT_FALSE(drive.exists("a/x.tmp"));
    EXPECT_FALSE(drive.exists("B/y.tmp"));
    EXPECT_FALSE(drive.exists("old.bak/inner.BAK"));
    EXPECT_TRUE(drive.exists("old.bak")); // a folder is entered, never removed
    EXPECT_TRUE(drive.exists("a/keep.txt"));
    EXPECT_TRUE(drive.exists("notes"));

    // One line per removed file, sorted without regard to case (a before B).
    std::vector<std::string> expected = {line(drive, "a/x.tmp", 100), line(drive, "B/y.tmp", 200),
                                         line(drive, "old.bak/inner.BAK", 7)};
    EXPECT_EQ(reportLines(), expected);
    EXPECT_EQ(probe.statusText(*List->StatusBar1), "3 files, 307 bytes destroyed. All clean !");
    EXPECT_EQ(Totals.DeletedCount, 3);
    EXPECT_EQ(Totals.DeletedBytes, 307);
    EXPECT_EQ(probe.text(*Brushwick->StatusBar1), "");
    EXPECT_FALSE(probe.visible(*FWait));
    ASSERT_FALSE(waitShown.empty());
    EXPECT_TRUE(std::all_of(waitShown.begin(), waitShown.end(), [](bool shown) { return shown; }));
}

// A first sweep leaves a report, a status text and totals worth keeping. The boxes stay ticked for
// the second, so Enter would have removed both new files and only Escape accounts for their
// survival.
TEST_F(SweepWindowsTest, EscapeChangesNothingAndKeepsThePreviousReport)
{
    TestDrive& drive = startOnDrive();
    drive.makeFile("first.tmp", 10);
    tickBakAndTmp();
    launch(ProbeKey::Enter);
    ASSERT_FALSE(drive.exists("first.tmp"));
    std::vector<std::string> before = reportLines();
    ASSERT_EQ(before.size(), 1u);
    std::string statusBefore = probe.statusText(*List->StatusBar1);

    drive.makeFile("second.tmp", 20);
    drive.makeFile("third.bak", 30);
    // A marker: it would be gone if the program cleared the panel before the answer was known.
    Brushwick->StatusBar1->SetCaption("left from before");
    launch(ProbeKey::Escape);

    EXPECT_TRUE(drive.exists("second.tmp"));
    EXPECT_TRUE(drive.exists("third.bak"));
    EXPECT_EQ(reportLines(), before);
    EXPECT_EQ(probe.statusText(*List->StatusBar1), statusBefore);
    EXPECT_EQ(Totals.DeletedCount, 1);
    EXPECT_EQ(Totals.DeletedBytes, 10);
    EXPECT_EQ(probe.text(*Brushwick->StatusBar1), "left from before");
    EXPECT_FALSE(probe.visible(*FWait));
}

TEST_F(SweepWindowsTest, ASweepThatRemovesNothingSaysAllClean)
{
    TestDrive& drive = startOnDrive();
    drive.makeFile("a/x.tmp", 100);
    drive.makeFile("y.bak", 1);
    launch(ProbeKey::Enter); // nothing ticked
    EXPECT_TRUE(drive.exists("a/x.tmp"));
    EXPECT_TRUE(drive.exists("y.bak"));
    EXPECT_TRUE(reportLines().empty());
    EXPECT_EQ(probe.statusText(*List->StatusBar1), "0 files, 0 bytes destroyed. All clean !");
    EXPECT_EQ(Totals.DeletedCount, 0);
}

// Forty folders with one file of one byte each, so the count and the bytes removed are both equal
// to the number of folders already done.
TEST_F(SweepWindowsTest, TheStatusPanelEndsEmptyAfterShowingTheLastRemoval)
{
    TestDrive& drive = startOnDrive();
    for (int i = 0; i < 40; ++i)
        drive.makeFile("d" + std::to_string(i) + "/f.tmp", 1);
    tickBakAndTmp();
    // Between directories the panel shows the progress of the removals so far.
    std::vector<std::string> seen;
    platform::testing::setBeforeEnterHook([&](const std::string&) {
        seen.push_back(probe.text(*Brushwick->StatusBar1));
        return true;
    });
    launch(ProbeKey::Enter);
    platform::testing::setBeforeEnterHook({});
    // One call for each folder made; the drive's root does not go through the hook.
    ASSERT_EQ(seen.size(), 40u);
    // Starts at 1 because nothing has been removed when the first folder is entered. On entering
    // the fourth, seen[3] must tell of 3 files and 3 bytes.
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], engine::progressText(std::int64_t(i), std::int64_t(i)));
    EXPECT_EQ(probe.text(*Brushwick->StatusBar1), "");
    EXPECT_EQ(Totals.DeletedCount, 40);
}

// With administrator rights the confirmation is followed by a second warning, No by
// default, that names the drive; only Yes at both sweeps.
struct RootCase {
    const char* name;
    bool elevated;
    std::vector<TModalResult> answers; // for the boxes in turn
    std::size_t boxes;                 // how many were asked
    bool sweeps;
};

void PrintTo(const RootCase& c, std::ostream* os)
{
    *os << c.name;
}

class RootWarningTest : public SweepWindowsTest, public ::testing::WithParamInterface<RootCase> {};

TEST_P(RootWarningTest, OnlyYesAtEveryBoxSweeps)
{
    const RootCase& c = GetParam();
    platform::testing::setElevation(c.elevated);
    TestDrive& drive = startOnDrive();
    drive.makeFile("a/x.tmp", 100);
    tickBakAndTmp();
    Brushwick->StatusBar1->SetCaption("left from before");
    Totals.DeletedCount = 5; // as a run before would have left them
    box_recorder::takeBoxes();

    box_recorder::setNextAnswers(c.answers);
    probe.click(*Brushwick->SpeedButton1);
    probe.processEvents();
    std::vector<vcl::testing::ShownBox> boxes = box_recorder::takeBoxes();
    box_recorder::setNextAnswers({});

    ASSERT_EQ(boxes.size(), c.boxes);
    // The confirmation, as it always was, comes first.
    EXPECT_EQ(boxes[0].caption, "Warning");
    EXPECT_EQ(boxes[0].text, std::string(kConfirm) + "\rAre you agree ?");
    EXPECT_EQ(boxes[0].defaultButton, mrYes);
    if (boxes.size() > 1) {
        EXPECT_EQ(boxes[1].caption, "Warning");
        EXPECT_FALSE(boxes[1].error);
        EXPECT_EQ(boxes[1].defaultButton, mrNo);
        const std::string& text = boxes[1].text;
        EXPECT_NE(text.find("administrator rights"), std::string::npos) << text;
        // The drive as the picker shows it, and its root.
        std::string shownName = probe.comboText(*Brushwick->DriveCombo1, probe.comboIndex(*Brushwick->DriveCombo1));
        ASSERT_FALSE(shownName.empty());
        EXPECT_NE(text.find("\"" + shownName + "\""), std::string::npos) << text;
        EXPECT_NE(text.find("(root " + drive.root() + ")"), std::string::npos) << text;
        EXPECT_NE(text.find("the system and of every user"), std::string::npos) << text;
    }
    EXPECT_EQ(drive.exists("a/x.tmp"), !c.sweeps);
    if (c.sweeps) {
        EXPECT_EQ(reportLines(), std::vector<std::string>{line(drive, "a/x.tmp", 100)});
        EXPECT_EQ(Totals.DeletedCount, 1);
    } else {
        EXPECT_TRUE(reportLines().empty());
        EXPECT_EQ(probe.statusText(*List->StatusBar1), "");
        EXPECT_EQ(Totals.DeletedCount, 5);
        EXPECT_EQ(probe.text(*Brushwick->StatusBar1), "left from before");
    }
    EXPECT_FALSE(probe.visible(*FWait));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RootWarningTest,
    ::testing::Values(RootCase{"WithoutRightsTheConfirmationIsAll", false, {mrYes, mrNo}, 1, true},
                      RootCase{"AsAdministratorYesAtBothSweeps", true, {mrYes, mrYes}, 2, true},
                      RootCase{"AsAdministratorNoAtTheSecondChangesNothing", true, {mrYes, mrNo}, 2, false},
                      RootCase{"AsAdministratorNoAtTheConfirmationAsksNoMore", true, {mrNo, mrYes}, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct RootKeyCase {
    const char* name;
    ProbeKey key;
    char alt; // Alt and this letter instead of the key
    bool sweeps;
};

void PrintTo(const RootKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class RootWarningKeyTest : public SweepWindowsTest, public ::testing::WithParamInterface<RootKeyCase> {};

// The second warning on the screen, answered with a real key: No is the default.
TEST_P(RootWarningKeyTest, RealKeyAtTheSecondWarning)
{
    const RootKeyCase& c = GetParam();
    platform::testing::setElevation(true);
    TestDrive& drive = startOnDrive();
    drive.makeFile("a/x.tmp", 100);
    tickBakAndTmp();

    box_recorder::setNextAnswer(mrYes); // the confirmation
    std::string shown;
    probe.whenModal([&] {
        shown = probe.modalText();
        if (c.alt)
            probe.pressAltOnModal(c.alt);
        else
            probe.pressOnModal(c.key);
    });
    probe.click(*Brushwick->SpeedButton1);
    probe.processEvents();
    EXPECT_NE(shown.find("administrator rights"), std::string::npos) << shown;
    EXPECT_EQ(drive.exists("a/x.tmp"), !c.sweeps);
    EXPECT_EQ(reportLines().size(), c.sweeps ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, RootWarningKeyTest,
                         ::testing::Values(RootKeyCase{"EnterIsNo", ProbeKey::Enter, 0, false},
                                           RootKeyCase{"EscapeIsNo", ProbeKey::Escape, 0, false},
                                           RootKeyCase{"AltNIsNo", ProbeKey::Enter, 'n', false},
                                           RootKeyCase{"AltYIsYes", ProbeKey::Enter, 'y', true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The picker's entry is the drive as it was listed. When its letter names another drive by
// the launch (a stick swapped for another, a mount gone and its letter given again), the
// launch sweeps the drive the user picked or nothing: never the one the letter names now.
TEST_F(SweepWindowsTest, ALetterThatNamesAnotherDriveByTheLaunchSweepsNothingOfIt)
{
    TestDrive& picked = startOnDrive();
    picked.makeFile("mine.tmp", 4);
    tickBakAndTmp();
    TestDrive* other = drives.replace(picked);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(other->letter(), Brushwick->DriveCombo1->Drive());
    other->makeFile("theirs.tmp", 5);
    other->makeFile("d/theirs.bak", 6);
    launch(ProbeKey::Enter);

    EXPECT_TRUE(other->exists("theirs.tmp"));
    EXPECT_TRUE(other->exists("d/theirs.bak"));
    for (const std::string& line : reportLines())
        EXPECT_EQ(line.find("theirs"), std::string::npos) << line;
    EXPECT_FALSE(probe.visible(*FWait));
    EXPECT_EQ(probe.text(*Brushwick->StatusBar1), "");
}

// Tells whether the choice has been saved: the test below relies on the key being absent until the
// program's first save.
bool keyExists()
{
    platform::RegistryKey key = 0;
    if (!platform::openRegistryKey(platform::RegistryRoot::CurrentUser, prefs::KeyPath, platform::RegistryAccess::Read,
                                   key)
             .ok())
        return false;
    platform::closeRegistryKey(key);
    return true;
}

TEST_F(SweepWindowsTest, DuringASweepClicksClosesAndTheSessionQueryWaitUntilItIsOver)
{
    TestDrive& drive = startOnDrive();
    for (int i = 0; i < 6; ++i) {
        drive.makeFile("d" + std::to_string(i) + "/f.tmp", 1);
        drive.makeFile("d" + std::to_string(i) + "/keep.txt", 1);
    }
    tickBakAndTmp();

    // At the first directory, as the user and the system would: "&All" clicked (it would
    // tick *.txt for the rest of the run), the title bar's close button, the session's
    // query. None may act before the run is over; the session gets its answer at once.
    int entered = 0;
    bool allTickedMeanwhile = false, closedMeanwhile = false, savedMeanwhile = false;
    bool sessionMayEnd = false;
    platform::testing::setBeforeEnterHook([&](const std::string&) {
        if (entered++ == 0) {
            probe.click(*Brushwick->Button3);
            probe.requestClose(*Brushwick);
            sessionMayEnd = probe.queryEndSession();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30)); // a slow drive
        allTickedMeanwhile = allTickedMeanwhile || probe.checked(*Brushwick->CheckBox7);
        closedMeanwhile = closedMeanwhile || !probe.visible(*Brushwick);
        savedMeanwhile = savedMeanwhile || keyExists();
        return true;
    });
    launch(ProbeKey::Enter);
    platform::testing::setBeforeEnterHook({});

    EXPECT_EQ(entered, 6);
    EXPECT_TRUE(sessionMayEnd);
    EXPECT_FALSE(allTickedMeanwhile);
    EXPECT_FALSE(closedMeanwhile);
    EXPECT_FALSE(savedMeanwhile);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(drive.exists("d" + std::to_string(i) + "/f.tmp"));
        EXPECT_TRUE(drive.exists("d" + std::to_string(i) + "/keep.txt"));
    }
    // Afterwards, in order: the click, the close (which saves), the session's save.
    probe.processEvents();
    EXPECT_EQ(checkedBoxes(), std::vector<bool>(16, true));
    EXPECT_FALSE(probe.visible(*Brushwick));
    EXPECT_TRUE(keyExists());
}

} // namespace
