// The report at scale: a million report lines, made from the paths and sizes of a generated
// tree, added through the report window's interface, then the window shown and scrolled to
// its end, against `LC_ALL=C sort -f --parallel=1` on the same lines in the same round. Each
// round runs both as fresh processes, in an order that turns, so that each peak memory is
// its own. The tree is made in a temporary folder of ours and only read, never swept.
#include "BenchTable.h"
#include "BenchTree.h"
#include "TempTree.h"

#include "app/Unit2.h"
#include "engine/SweepTexts.h"
#include "vcl/Vcl.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// VmRSS or VmHWM of this process, in bytes.
long long statusBytes(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, std::strlen(field), field) == 0)
            return std::atoll(line.c_str() + std::strlen(field) + 1) * 1024;
    return 0;
}

// The tree's files as a sweep would report them: "C:\" and the path with backslashes,
// shown as the report shows it, padded, with its size. Directory order, as a sweep goes.
void writeLines(int dirFd, const std::string& shown, FILE* out, long long& count, long long& bytes)
{
    DIR* dir = fdopendir(dirFd);
    if (!dir)
        throw std::runtime_error("cannot list " + shown);
    std::vector<std::string> subdirectories;
    while (dirent* e = readdir(dir)) {
        if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, ".."))
            continue;
        struct stat st;
        if (::fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            throw std::runtime_error("cannot stat " + shown + e->d_name);
        if (S_ISDIR(st.st_mode)) {
            subdirectories.push_back(e->d_name);
            continue;
        }
        std::string line = engine::reportLine(engine::shownPath(shown + e->d_name, '\\'), st.st_size);
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
        ++count;
        bytes += static_cast<long long>(line.size());
    }
    for (const std::string& sub : subdirectories) {
        int fd = ::openat(dirfd(dir), sub.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            throw std::runtime_error("cannot open " + shown + sub);
        writeLines(fd, shown + sub + "\\", out, count, bytes);
    }
    closedir(dir);
}

// The child: the report window fed from the file, shown, scrolled to its last line and
// painted. Prints its time, its memory's growth from just before the first line to its
// peak, and how many lines the list holds.
int reportChild(const char* file)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    auto* report = new TList(nullptr);
    TListBox* list = report->ListBox1;
    list->Items()->Count(); // the window is made before the clock starts
    Application->ProcessMessages();
    // Read in large pieces, each line handed over in one kept string, as a sweep does;
    // what reading takes is there before the memory's growth is counted.
    std::vector<char> buffer(1 << 20);
    std::string line(4096, ' ');
    line.clear();
    long long before = statusBytes("VmRSS:");

    auto start = Clock::now();
    FILE* in = std::fopen(file, "r");
    if (!in)
        return 2;
    std::size_t kept = 0;
    while (std::size_t got = std::fread(buffer.data() + kept, 1, buffer.size() - kept, in)) {
        const char* p = buffer.data();
        const char* end = p + kept + got;
        while (const char* newline = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)))) {
            line.assign(p, newline);
            report->AddLine(line);
            p = newline + 1;
        }
        kept = std::size_t(end - p);
        if (kept == buffer.size())
            buffer.resize(buffer.size() * 2); // a line longer than the piece
        std::memmove(buffer.data(), p, kept);
    }
    std::fclose(in);
    if (std::getenv("REPORT_BENCH_SPLIT")) {
        std::fprintf(stderr, "added in %.1f ms, %.1f MB\n", secondsSince(start) * 1000,
                     (statusBytes("VmRSS:") - before) / 1e6);
        list->Items()->Strings(0);
        std::fprintf(stderr, "sorted at %.1f ms, peak %.1f MB\n", secondsSince(start) * 1000,
                     (statusBytes("VmHWM:") - before) / 1e6);
    }
    auto stage = [&](const char* what) {
        if (std::getenv("REPORT_BENCH_SPLIT"))
            std::fprintf(stderr, "%s at %.1f ms, peak %.1f MB, now %.1f MB\n", what, secondsSince(start) * 1000,
                         (statusBytes("VmHWM:") - before) / 1e6, (statusBytes("VmRSS:") - before) / 1e6);
    };
    report->Show();
    stage("shown");
    int count = list->Items()->Count();
    list->SetTopIndex(count - 1);
    stage("scrolled");
    list->Repaint();
    stage("painted");
    Application->ProcessMessages();
    double seconds = secondsSince(start);
    long long growth = statusBytes("VmHWM:") - before;

    // Outside the time: the order is the list's own, line after line.
    vcl::Backend& backend = vcl::backend();
    std::string previous = count ? list->Items()->Strings(0) : "";
    for (int i = 1; i < count; ++i) {
        std::string next = list->Items()->Strings(i);
        if (backend.compareListText(previous, next) > 0) {
            std::fprintf(stderr, "report_bench: lines %d and %d out of order\n", i - 1, i);
            return 3;
        }
        previous.swap(next);
    }
    std::printf("%.6f %lld %d\n", seconds, growth, count);
    return 0;
}

struct Run {
    double seconds = 0;
    long long peakBytes = 0;
    long long lines = -1;
};

// Runs argv with its standard output read back; the child's own peak from wait4.
Run runChild(std::vector<std::string> args, bool sortEnvironment, std::string* output)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        throw std::runtime_error("pipe");
    std::fflush(stdout);
    auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::close(pipeFds[0]);
        if (sortEnvironment)
            ::setenv("LC_ALL", "C", 1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    ::close(pipeFds[1]);
    std::string out;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, std::size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    Run r;
    r.seconds = secondsSince(start);
    r.peakBytes = usage.ru_maxrss * 1024LL;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(args[0] + " failed");
    if (output)
        *output = out;
    return r;
}

std::unique_ptr<TempTree> folderIn(const std::string& dir)
{
    ::setenv("TMPDIR", dir.c_str(), 1);
    return std::make_unique<TempTree>();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--child")
        return reportChild(argv[2]);
    int rounds = 5, files = 1000000;
    std::string dir = "/dev/shm", label = "tmpfs", keep;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--lines" && i + 1 < argc)
            files = std::max(100, std::atoi(argv[++i]));
        else if (a == "--keep" && i + 1 < argc)
            keep = argv[++i]; // writes the lines there and stops: for a profiler
        else if (a.find('=') != std::string::npos) {
            label = a.substr(0, a.find('='));
            dir = a.substr(a.find('=') + 1);
        } else {
            std::fprintf(stderr, "usage: report_bench [--rounds N] [--lines N] [--keep FILE] [LABEL=DIR]\n"
                                 "       report_bench --child FILE   (the report alone on the lines of FILE)\n");
            return 2;
        }
    }
    try {
        auto folder = folderIn(dir);
        std::string file = folder->root() + "report-lines";
        long long count = 0, bytes = 0;
        {
            std::string treeRoot = folder->root() + "tree/";
            folder->makeDir("tree");
            BenchTreeShape shape{files, files / 100, 10};
            makeBenchTree(treeRoot, shape);
            FILE* out = std::fopen(file.c_str(), "w");
            int fd = ::open(treeRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (!out || fd < 0)
                throw std::runtime_error("cannot write the lines");
            writeLines(fd, "C:\\", out, count, bytes);
            std::fclose(out);
            removeBenchTree(treeRoot, shape);
        }
        std::fprintf(stderr, "  report: %lld lines, %lld bytes\n", count, bytes);
        if (!keep.empty()) {
            std::ifstream from(file, std::ios::binary);
            std::ofstream to(keep, std::ios::binary);
            to << from.rdbuf();
            ::unlink(file.c_str());
            return to ? 0 : 1;
        }

        std::string self = "/proc/self/exe";
        char resolved[4096];
        ssize_t n = ::readlink(self.c_str(), resolved, sizeof resolved - 1);
        if (n <= 0)
            throw std::runtime_error("cannot find this program");
        resolved[n] = 0;
        bench::Measure reportTime{"report", {}}, sortTime{"sort -f", {}}, reportMemory{"report", {}},
            lineBytes{"lines", {}}, sortMemory{"sort -f", {}};
        for (int r = 0; r < rounds; ++r) {
            for (int k = 0; k < 2; ++k) {
                if ((k + r) % 2 == 0) {
                    std::string out;
                    runChild({resolved, "--child", file}, false, &out);
                    double seconds = 0;
                    long long growth = 0, listed = 0;
                    if (std::sscanf(out.c_str(), "%lf %lld %lld", &seconds, &growth, &listed) != 3 || listed != count)
                        throw std::runtime_error("the report listed " + std::to_string(listed) + " of "
                                                 + std::to_string(count) + " lines");
                    reportTime.values.push_back(seconds);
                    reportMemory.values.push_back(double(growth));
                    lineBytes.values.push_back(double(bytes));
                } else {
                    Run s = runChild({"sort", "-f", "--parallel=1", "-o", "/dev/null", file}, true, nullptr);
                    sortTime.values.push_back(s.seconds);
                    sortMemory.values.push_back(double(s.peakBytes));
                }
            }
        }
        std::string place = label + ", " + bench::thousands(count) + " lines";
        bench::printRow(place, "report: add, show, scroll to the end", "report / sort -f", reportTime, sortTime);
        bench::printRow(place, "report: peak memory", "report's growth / lines' size", reportMemory, lineBytes, "MB");
        bench::printRow(place, "report: peak memory", "sort -f's peak / lines' size", sortMemory, lineBytes, "MB");
        ::unlink(file.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "report_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
