// The sweep through the program's real windows (confirmation answered, wait window up,
// report filled, status panel kept up to date) against the same sweep with its outputs
// dropped, on generated trees where every file matches: what the windows add to a run,
// and that painting the progress does not rule it. Only trees made here are swept: the
// program sees no drive but the tree's (GuardedDriveServices).
#include "BenchTree.h"
#include "BoxRecorder.h"
#include "DriveTable.h"
#include "SweepGuard.h"
#include "TempTree.h"

#include "app/Program.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "engine/Sweep.h"
#include "platform/Testing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct AllSelected : engine::CategorySelection {
    bool isSelected(int) const override { return true; }
};

struct Discard : engine::SweepOutputs {
    void addReportLine(const std::string&) override {}
    void setReportStatus(const std::string&) override {}
    void showProgress(const std::string&) override {}
};


using Clock = std::chrono::steady_clock;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    BenchTreeShape shape{20000, 400, 1};

    DriveTable table;
    GuardedDriveServices guarded(table);
    platform::testing::setDriveServices(&guarded);
    app::createWindows();
    Brushwick->OnCloseQuery = [](TObject*, bool& canClose) { canClose = true; };  // saves nothing
    Brushwick->Show();
    Application->ProcessMessages();
    Brushwick->Button3Click(nullptr);

    std::vector<double> windows, engineOnly;
    std::int64_t files = 0;
    for (int round = 0; round < rounds; ++round) {
        {
            TempTree tree;
            files = makeBenchTree(tree.root(), shape).matching;
            table.setDrives({{'C', platform::DriveType::Fixed, "Bench (C:)", 8, tree.root()}});
            Brushwick->DriveCombo1->BuildList();
            Brushwick->DriveCombo1->SelectDrive('c');
            box_recorder::setNextAnswer(mrYes);
            auto start = Clock::now();
            Brushwick->SpeedButton1Click(nullptr);
            windows.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (Totals.DeletedCount != files || List->ListBox1->Items()->Count() != files) {
                std::fprintf(stderr, "the windows' sweep removed %lld of %lld files\n",
                             static_cast<long long>(Totals.DeletedCount), static_cast<long long>(files));
                return 1;
            }
        }
        {
            TempTree tree;
            makeBenchTree(tree.root(), shape);
            AllSelected all;
            Discard discard;
            engine::RunTotals totals;
            engine::Sweep sweep(all, discard, totals);
            auto start = Clock::now();
            guardedScan(sweep, tree.root());
            engineOnly.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    double w = median(windows), e = median(engineOnly);
    std::printf("%lld files, all matching, %d rounds (median)\n", static_cast<long long>(files), rounds);
    std::printf("through the windows   %8.1f ms\n", w);
    std::printf("outputs dropped       %8.1f ms\n", e);
    std::printf("ratio                 %8.2f\n", w / e);
    platform::testing::setDriveServices(nullptr);
    return 0;
}
