#pragma once
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Faults.h"
#include "SweepGuard.h"
#include "TempTree.h"
#include "engine/Sweep.h"
#include "engine/SweepTexts.h"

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
};

struct FlagSelection : engine::CategorySelection {
    std::array<bool, engine::CategoryCount + 1> on{};
    bool isSelected(int position) const override { return on.at(position); }
    void all(bool value) { on.fill(value); }
};

class SweepTest : public ::testing::Test {
protected:
    SweepTest() { selection.all(true); }
    ~SweepTest() override { platform::testing::setBeforeEnterHook({}); }

    void sweep()
    {
        engine::Sweep sweep(selection, outputs, totals);
        guardedScan(sweep, tree.root());
    }

    // A drive whose root is missing or not ready: only while it cannot be opened.
    void sweepUnreadyRoot(const std::string& root)
    {
        engine::Sweep sweep(selection, outputs, totals);
        guardedScanOfUnreadyRoot(sweep, root);
    }

    // The report line of a file of the tree, as the sweep writes it.
    std::string lineFor(const std::string& relative, std::int64_t size) const
    {
        return engine::reportLine(tree.path(relative), size);
    }

    TempTree tree;
    TempTree outside; // never swept: what must stay untouched
    FlagSelection selection;
    RecordedOutputs outputs;
    engine::RunTotals totals;
};

