/*
 * Makes the program's windows, plays the steps given on the command line and writes what came of
 * them to the result file. The watcher for error boxes is set before the windows are made, because
 * loading the saved choice can already raise one. The steps are queued before Application->Run()
 * and play inside its loop. Box texts collect in a vector that the watcher reaches through
 * g_boxes, and are written only after the loop, so their lines follow those of the steps.
 */
#include "ProgramRun.h"

#include "AppFixture.h"

#include <fstream>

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

} // namespace

int programRun(int argc, char** argv)
{
    // Needs at least three arguments, as argv[2] is read unchecked.
    std::ofstream result(argv[2]);
    NativeProbe& probe = NativeProbe::instance();
    TestDrives drives;
    drives.add('C');
    std::vector<std::string> boxes;
    g_boxes = &boxes;
    watchForBoxes(probe);

    app::createWindows();
    result << "checked:" << checkedList(probe) << "\n";

    std::vector<std::string> steps(argv + 3, argv + argc);
    probe.later([&] {
        for (const std::string& step : steps) {
            if (step.rfind("tick:", 0) == 0) {
                // "tick:16" leaves "16" after its five-character prefix, which is index 15.
                probe.click(*Brushwick->Boxes()[std::size_t(std::stoi(step.substr(5)) - 1)]);
            } else if (step == "close") {
                probe.requestClose(*Brushwick);
            } else if (step == "session") {
                result << "session:" << (probe.queryEndSession() ? "yes" : "no") << "\n";
            }
            // Lets the effects of one step finish before the next begins.
            probe.processEvents();
        }
        // Still running after the steps: the window stayed open.
        if (!Application->Terminated()) {
            result << "open\n";
            Application->Terminate();
        }
    });
    Application->Run();
    for (const std::string& box : boxes)
        result << "box:" << box << "\n";
    if (!Brushwick->Visible())
        result << "closed\n";
    result.close();
    return 0;
}
