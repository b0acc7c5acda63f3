#pragma once
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "DriveTable.h"
#include "Faults.h"
#include "SweepGuard.h"
#include "TempTree.h"
#include "engine/Sweep.h"
#include "engine/SweepTexts.h"
#include "platform/Testing.h"

// What a sweep wrote, in order.
struct RecordedOutputs : engine::SweepOutputs {
    struct Event {
        enum Kind { Line, Status, Progress } kind;
        std::string text;
    };
    std::vector<Event> events;
    std::vector<std::string> lines;
    std::string status;
    std::string progress;
    std::function<void()> onProgress;
    std::function<bool()> stop; // stopRequested(); asked how often
    mutable int stopAsked = 0;

    void addReportLine(const std::string& line) override
    {
        events.push_back({Event::Line, line});
        lines.push_back(line);
    }
    void setReportStatus(const std::string& text) override
    {
        events.push_back({Event::Status, text});
        status = text;
    }
    void showProgress(const std::string& text) override
    {
        events.push_back({Event::Progress, text});
        progress = text;
        if (onProgress)
            onProgress();
    }
    bool stopRequested() const override
    {
        ++stopAsked;
        return stop && stop();
    }
};

struct FlagSelection : engine::CategorySelection {
    std::array<bool, engine::CategoryCount + 1> on{};
    bool isSelected(int position) const override { return on.at(position); }
    void all(bool value) { on.fill(value); }
};

// A stand-in drive table in place of the system's drive services while it lives.
struct StandInDrives {
    explicit StandInDrives(std::vector<TableDrive> drives)
        : table(std::move(drives))
    {
        platform::testing::setDriveServices(&table);
    }
    ~StandInDrives() { platform::testing::setDriveServices(nullptr); }
    StandInDrives(const StandInDrives&) = delete;
    StandInDrives& operator=(const StandInDrives&) = delete;

    DriveTable table;
};

// A fixed drive of the stand-in table at root.
inline TableDrive standInDrive(char letter, const std::string& root)
{
    TableDrive drive;
    drive.letter = letter;
    drive.displayName = "Test drive";
    drive.root = root;
    return drive;
}

class SweepTest : public ::testing::Test {
protected:
    SweepTest() { selection.all(true); }
    ~SweepTest() override
    {
        platform::testing::setBeforeEnterHook({});
        platform::testing::setRemovalHook({});
    }

    void sweep()
    {
        engine::Sweep sweep(selection, outputs, totals);
        sweep.setThreads(threads);
        guardedScan(sweep, tree.root());
    }

    void sweepDrive(char letter)
    {
        engine::Sweep sweep(selection, outputs, totals);
        sweep.setThreads(threads);
        guardedScanDrive(sweep, letter);
    }

    // True when the sweep wrote nothing but the summary with no file and no byte.
    bool onlyZeroSummary() const
    {
        return outputs.events.size() == 1 && outputs.events[0].kind == RecordedOutputs::Event::Status
               && outputs.status == engine::summaryText(0, 0);
    }

    // A drive whose root is missing or not ready: only while that root cannot be opened.
    void sweepUnreadyDrive(char letter)
    {
        engine::Sweep sweep(selection, outputs, totals);
        guardedScanOfUnreadyDrive(sweep, letter);
    }

    // The report line of a file of the tree, as the sweep writes it.
    std::string lineFor(const std::string& relative, std::int64_t size) const
    {
        return engine::reportLine(tree.path(relative), size);
    }

    // Four workers, whatever the machine and its disk: the parallel sweep is what these
    // tests prove, on both flavours; a test of the single thread's own order sets 1.
    std::size_t threads = 4;
    TempTree tree;
    TempTree outside; // never swept: what must stay untouched
    FlagSelection selection;
    RecordedOutputs outputs;
    engine::RunTotals totals;
};
