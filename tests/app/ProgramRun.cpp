#include "ProgramRun.h"

#include "AppFixture.h"

#include "engine/SweepTexts.h"
#include "platform/Registry.h"
#include "prefs/Prefs.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace {

// Points at a local of programRun, which sets it before the first watcher is registered.
std::vector<std::string>* g_boxes = nullptr;

bool isMainWindowText(const std::string& text)
{
    // A box can come up before the main window has been made.
    if (!Brushwick)
        return false;
    for (int i = 0; i < Brushwick->ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(Brushwick->Components(i));
        if (control && control->Caption() == text)
            return true;
    }
    return false;
}

// Answers every error box with Enter and keeps its text.
void watchForBoxes(NativeProbe& probe)
{
    probe.whenModal([&probe] {
        // Under wine the main window coming up is taken for a modal window too; its text
        // is that of one of its own labels.
        std::string text = probe.modalText();
        // Nothing is pressed here, since Enter would go to the main window; the watcher is only
        // set again.
        if (text.empty() || isMainWindowText(text)) {
            watchForBoxes(probe);
            return;
        }
        g_boxes->push_back(text);
        probe.pressOnModal(ProbeKey::Enter);
        watchForBoxes(probe);
    });
}

std::string checkedList(NativeProbe& probe)
{
    std::string list;
    auto boxes = Brushwick->Boxes();
    for (int i = 0; i < engine::CategoryCount; ++i) {
        // Boxes are numbered from 1: indexes 0, 4 and 15 give "1,5,16".
        if (probe.checked(*boxes[std::size_t(i)]))
            list += (list.empty() ? "" : ",") + std::to_string(i + 1);
    }
    return list;
}

// The boxes ticked in the saved choice, as checkedList gives them.
std::string savedChoice()
{
    std::string list;
    for (int i = 0; i < engine::CategoryCount; ++i) {
        platform::RegistryKey key = 0;
        if (!platform::openRegistryKey(platform::RegistryRoot::CurrentUser, prefs::KeyPath,
                                       platform::RegistryAccess::Read, key)
                 .ok())
            return "<no key>";
        platform::RegistryValue value;
        auto status = platform::queryRegistryValue(key, std::string(engine::Categories[std::size_t(i)].key), value);
        platform::closeRegistryKey(key);
        if (status.ok() && !value.data.empty() && value.data[0] == '1')
            list += (list.empty() ? "" : ",") + std::to_string(i + 1);
    }
    return list;
}

// What a sweep that may have been stopped left: every file listed and gone, or there and
// not listed.
void writeSweepEnd(std::ostream& result, TestDrive& drive, int folders)
{
    std::vector<std::string> lines;
    for (int i = 0; i < List->ListBox1->Items()->Count(); ++i)
        lines.push_back(List->ListBox1->Items()->Strings(i));
    int left = 0;
    for (int d = 0; d < folders; ++d)
        for (int f = 0; f < 10; ++f) {
            std::string file = "d" + std::to_string(d) + "/f" + std::to_string(f) + ".tmp";
            std::string line = engine::reportLine(engine::shownPath(drive.path(file), drive.root().back()), 1);
            bool listed = std::find(lines.begin(), lines.end(), line) != lines.end();
            bool there = drive.exists(file);
            left += there ? 1 : 0;
            if (listed == there)
                result << "astray:" << file << "\n";
        }
    result << "removed:" << lines.size() << "\n"
           << "left:" << left << "\n";
}

} // namespace

int programRun(int argc, char** argv)
{
    std::ofstream result(argv[2]);
    NativeProbe& probe = NativeProbe::instance();
    TestDrives drives;
    TestDrive* drive = drives.add('C');
    // One confirmation, whoever runs the tests.
    platform::testing::setElevation(false);
    std::vector<std::string> boxes;
    g_boxes = &boxes;
    watchForBoxes(probe);

    app::createWindows();
    result << "checked:" << checkedList(probe) << "\n";

    std::vector<std::string> steps(argv + 3, argv + argc);
    bool waits = false;
    int folders = 0;
    probe.later([&] {
        for (const std::string& step : steps) {
            if (step == "wait") {
                waits = true;
                result << "ready" << std::endl;
            } else if (step.rfind("sweep:", 0) == 0 || step.rfind("sweep-ends:", 0) == 0) {
                bool ends = step.rfind("sweep-ends:", 0) == 0;
                folders = std::stoi(step.substr(step.find(':') + 1));
                for (int d = 0; d < folders; ++d)
                    for (int f = 0; f < 10; ++f)
                        drive->makeFile("d" + std::to_string(d) + "/f" + std::to_string(f) + ".tmp", 1);
                bool said = false;
                int entered = 0;
                // Where the system would end the process (Win32), the run goes on to show
                // that the sweep stops; whether the choice was saved by then is noted.
                vcl::testing::setProcessEndHook([&] {
                    result << "ended:" << (savedChoice() == checkedList(probe) ? "saved" : "unsaved") << std::endl;
                    Application->Terminate();
                });
                platform::testing::setBeforeEnterHook([&](const std::string&) {
                    if (!said)
                        result << "ready" << std::endl;
                    said = true;
                    if (ends && ++entered == 3) {
                        probe.queryEndSession();
                        probe.endSession();
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // a slow drive
                    return true;
                });
                box_recorder::setNextAnswer(mrYes);
                probe.click(*Brushwick->SpeedButton1);
                platform::testing::setBeforeEnterHook({});
                vcl::testing::setProcessEndHook({});
            } else if (step.rfind("tick:", 0) == 0) {
                probe.click(*Brushwick->Boxes()[std::size_t(std::stoi(step.substr(5)) - 1)]);
            } else if (step == "close") {
                probe.requestClose(*Brushwick);
            } else if (step == "session") {
                result << "session:" << (probe.queryEndSession() ? "yes" : "no") << "\n";
            }
            probe.processEvents();
        }
        // Still running after the steps: the window stayed open.
        if (!Application->Terminated() && !waits) {
            result << "open\n";
            Application->Terminate();
        }
    });
    Application->Run();
    if (folders > 0)
        writeSweepEnd(result, *drive, folders);
    for (const std::string& box : boxes)
        result << "box:" << box << "\n";
    if (!Brushwick->Visible())
        result << "closed\n";
    result.close();
    return 0;
}
