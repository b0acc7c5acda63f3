// The Windows flavour's engine, timed on a tree that sweep_bench made for it: sweeps the
// folder's "tree" below it, and only when the folder holds the token sweep_bench wrote
// there, so that nothing but a tree of the benchmark's own is ever swept. Prints the
// seconds the sweep took (the process's start left out), the files and bytes removed.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/Sweep.h"

namespace {

struct AllSelected : engine::CategorySelection {
    bool isSelected(int) const override { return true; }
};

struct Discard : engine::SweepOutputs {
    void addReportLine(const std::string&) override {}
    void setReportStatus(const std::string&) override {}
    void showProgress(const std::string&) override {}
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: engine_bench FOLDER TOKEN walk|sweep\n");
        return 2;
    }
    std::string folder = argv[1];
    std::string token;
    std::ifstream(folder + "bench-token") >> token;
    if (folder.empty() || token.empty() || token != argv[2]) {
        std::fprintf(stderr, "engine_bench: %s is not a folder the benchmark made\n", folder.c_str());
        return 1;
    }
    // The folder's own separator, so the root has the system's form.
    std::string root = folder + "tree" + folder.back();
    AllSelected selection;
    Discard outputs;
    engine::RunTotals totals;
    engine::Sweep sweep(selection, outputs, totals);
    auto start = std::chrono::steady_clock::now();
    sweep.scan(root);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.6f %lld %lld\n", seconds, static_cast<long long>(totals.DeletedCount),
                static_cast<long long>(totals.DeletedBytes));
    return 0;
}
