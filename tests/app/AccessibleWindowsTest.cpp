// The main window as a screen reader gets it, through the platform's own interface (Qt's
// accessibility API, MSAA), and the status line's changes as a reader is told of them.
#include "AppFixture.h"

#include "platform/Testing.h"

#include <chrono>
#include <sstream>
#include <thread>

namespace {

using AccessibleWindowsTest = ProgramTest;

std::string shown(const std::vector<NativeAccessible>& tree)
{
    std::ostringstream out;
    for (const NativeAccessible& node : tree) {
        out << std::string(std::size_t(node.depth) * 2, ' ') << node.role << " \"" << node.name << "\"";
        if (!node.description.empty())
            out << " (" << node.description << ")";
        if (node.pressAction)
            out << " [press]";
        if (!node.label.empty() && node.label != node.name)
            out << " labelled by \"" << node.label << "\"";
        out << "\n";
    }
    return out.str();
}

const NativeAccessible* named(const std::vector<NativeAccessible>& tree, const std::string& role,
                              const std::string& name)
{
    for (const NativeAccessible& node : tree)
        if (node.role == role && node.name == name)
            return &node;
    return nullptr;
}

TEST_F(AccessibleWindowsTest, EveryControlOfTheMainWindowHasItsRoleAndName)
{
    startOnDrive();
    std::vector<NativeAccessible> tree = probe.accessibleTree(*Brushwick);
    std::string text = shown(tree);
    RecordProperty("tree", text);
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(tree.front().role, "frame") << text;
    EXPECT_EQ(tree.front().name, "Brushwick 2.54") << text;

    struct Button {
        const char* name;
        const char* description;
    } buttons[] = {{"Launch The Brushwick", "Cleans the selected drive"},
                   {"View Report Window", "Shows a list of last deleted files"},
                   {"About Brushwick", ""},
                   {"All", ""},
                   {"None", ""}};
    for (const Button& b : buttons) {
        const NativeAccessible* node = named(tree, "push button", b.name);
        ASSERT_NE(node, nullptr) << b.name << "\n" << text;
        EXPECT_EQ(node->description, b.description) << text;
        EXPECT_TRUE(node->pressAction) << b.name;
    }
    EXPECT_EQ(probe.accessible(*Brushwick->DriveCombo1).label, "Choose drive :");
    for (TCheckBox* box : Brushwick->Boxes())
        EXPECT_NE(named(tree, "check box", box->Caption()), nullptr) << box->Caption() << "\n" << text;
    EXPECT_NE(named(tree, "status bar", ""), nullptr) << text;
    EXPECT_NE(named(tree, "grouping", " Cleaning Options "), nullptr) << text;
    // The picture buttons' glyphs are no longer the only way to tell them.
    EXPECT_EQ(probe.accessible(*Brushwick->SpeedButton1).name, "Launch The Brushwick");
}

// During a sweep the status line changes with every removal; a reader is told of it at
// once, then at most once a second.
TEST_F(AccessibleWindowsTest, TheStatusLineIsAnnouncedAtMostOnceASecondDuringASweep)
{
    TestDrive& drive = startOnDrive();
    const int folders = 24;
    for (int i = 0; i < folders; ++i)
        drive.makeFile("d" + std::to_string(i) + "/f.tmp", 1);
    probe.click(*Brushwick->CheckBox5);
    int before = probe.nameNotices(*Brushwick->StatusBar1);
    // Each folder takes a tenth of a second: the run lasts over two seconds.
    platform::testing::setBeforeEnterHook([](const std::string&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return true;
    });
    auto started = std::chrono::steady_clock::now();
    launch(ProbeKey::Enter);
    auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    platform::testing::setBeforeEnterHook({});
    ASSERT_FALSE(drive.exists("d0/f.tmp"));
    int notices = probe.nameNotices(*Brushwick->StatusBar1) - before;
    RecordProperty("seconds", std::to_string(took));
    RecordProperty("notices", std::to_string(notices));
    EXPECT_GE(notices, 2) << took << " s";
    EXPECT_LE(notices, int(took) + 1) << took << " s";
}

} // namespace
