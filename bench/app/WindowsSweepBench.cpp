// The whole program against the engine: the launch handler of the real main window
// (confirmation answered by the test hook, wait window up, report list filled, status panel
// kept up to date, summary written) against the engine alone with outputs that drop
// everything, on the sweep benchmark's trees at 10 % and at 100 % matching. Each round runs
// both, in an order that turns, each on a fresh copy of the tree. Only trees made here are
// swept: the program sees no drive but the tree's (GuardedDriveServices), and the engine
// alone goes through guardedScan.
#include "BenchTable.h"
#include "BenchTree.h"
#include "BoxRecorder.h"
#include "DriveTable.h"
#include "SweepGuard.h"
#include "TempTree.h"
#include "BenchFolder.h"

#include "app/Program.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "engine/Sweep.h"
#include "platform/Testing.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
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

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void check(bool ok, const std::string& what)
{
    if (!ok)
        throw std::runtime_error(what);
}

// Both ways on one tree; after each, the tree's matching files are made again (each must
// have gone) and the run's count and bytes must be the tree's.
void benchTree(const std::string& label, const std::string& dir, BenchTreeShape shape, int rounds, DriveTable& table)
{
    auto folder = folderIn(dir);
    const std::string& root = folder->root();
    auto start = Clock::now();
    BenchTreeCounts counts = makeBenchTree(root, shape);
    std::fprintf(stderr, "  windows: %s, %d files, every %d matching: tree made in %.1f s\n", label.c_str(),
                 shape.files, shape.matchEvery, secondsSince(start));
    table.setDrives({{'C', platform::DriveType::Fixed, "Bench (C:)", 8, root}});
    Brushwick->DriveCombo1->BuildList();
    Brushwick->DriveCombo1->SelectDrive('c');

    bench::Measure windows{"windows", {}}, engineOnly{"engine", {}};
    auto restore = [&](const char* tool, std::int64_t removed, std::int64_t bytes) {
        std::int64_t made = restoreBenchTree(root, shape);
        check(removed == counts.matching && bytes == counts.matchingBytes && made == counts.matching,
              std::string(tool) + " removed " + std::to_string(removed) + " files (" + std::to_string(bytes)
                  + " bytes), " + std::to_string(made) + " were missing; the tree has "
                  + std::to_string(counts.matching) + " matching");
    };
    for (int r = 0; r < rounds; ++r)
        for (int k = 0; k < 2; ++k) {
            if ((k + r) % 2 == 0) {
                box_recorder::setNextAnswer(mrYes);
                auto t = Clock::now();
                Brushwick->SpeedButton1Click(nullptr);
                windows.values.push_back(secondsSince(t));
                check(List->ListBox1->Items()->Count() == counts.matching, "the report lists another count");
                restore("the windows' sweep", Totals.DeletedCount, Totals.DeletedBytes);
            } else {
                AllSelected all;
                Discard discard;
                engine::RunTotals totals;
                engine::Sweep sweep(all, discard, totals);
                auto t = Clock::now();
                guardedScan(sweep, root);
                engineOnly.values.push_back(secondsSince(t));
                restore("the engine", totals.DeletedCount, totals.DeletedBytes);
            }
        }
    List->EmptyList();
    removeBenchTree(root, shape);
    std::string work = shape.matchEvery == 1 ? "sweep through the windows, 100 % removed"
                                             : "sweep through the windows, 10 % removed";
    bench::printRow(label + ", " + bench::thousands(shape.files), work, "windows / engine, outputs dropped", windows,
                    engineOnly);
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 5;
    std::vector<int> sizes{200000, 1000000};
    std::string label = "tmpfs", dir = "/dev/shm";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--small")
            sizes = {200000};
        else if (a.find('=') != std::string::npos && a[0] != '-') {
            label = a.substr(0, a.find('='));
            dir = a.substr(a.find('=') + 1);
        } else {
            std::fprintf(stderr, "usage: windows_sweep_bench [--rounds N] [--small] [LABEL=DIR]\n");
            return 2;
        }
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    DriveTable table;
    GuardedDriveServices guarded(table);
    platform::testing::setDriveServices(&guarded);
    // One confirmation, answered by the recorder, whoever runs the bench.
    platform::testing::setElevation(false);
    int status = 0;
    try {
        app::createWindows();
        Brushwick->OnCloseQuery = [](TObject*, bool& canClose) { canClose = true; }; // saves nothing
        Brushwick->Show();
        Application->ProcessMessages();
        Brushwick->Button3Click(nullptr); // every category
        for (int files : sizes)
            for (int every : {10, 1})
                benchTree(label, dir, BenchTreeShape{files, files / 100, every}, rounds, table);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "windows_sweep_bench: %s\n", e.what());
        status = 1;
    }
    platform::testing::setDriveServices(nullptr);
    return status;
}
