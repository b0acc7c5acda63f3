// readprefs and writeprefs on a small hive and on one just under the size bound, most of
// it other programs' keys. Each figure is also given as a ratio to reading the file's
// bytes once in the same run: what the sixteen values cost in whole-file reads.
#include "prefs/Prefs.h"
#include "platform/posix/Hive.h"
#include "platform/posix/HiveFile.h"
#include "vcl/Vcl.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

template <typename Run>
double median(int rounds, Run run)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        auto start = std::chrono::steady_clock::now();
        run(i);
        times.push_back(msSince(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::string hiveText(std::size_t otherBytes)
{
    std::string text = "REGEDIT4\n\n";
    char line[200];
    for (unsigned n = 0; text.size() < otherBytes; ++n) {
        std::snprintf(line, sizeof line,
                      "[HKEY_CURRENT_USER\\Software\\Other\\Key%07u]\n\"Name\"=\"value number %u\"\n"
                      "\"Size\"=dword:%08x\n\n", n, n, n);
        text += line;
    }
    return text + "[HKEY_CURRENT_USER\\Software\\Vantmoor\\Brushwick]\n\"bak\"=\"1\"\n";
}

void run(const char* name, const fs::path& file, std::size_t otherBytes, int rounds,
         const prefs::CategoryBoxes& boxes)
{
    std::string text = hiveText(otherBytes);
    std::ofstream(file, std::ios::binary) << text;

    double read = median(rounds, [&](int) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
    });
    double parse = median(rounds, [&](int) {
        std::string error;
        if (!platform::posix::Hive::parse(text, error))
            std::fprintf(stderr, "parse failed: %s\n", error.c_str());
    });
    // Right after a write the file is compared again at each call; once it has settled,
    // its stamp is trusted.
    prefs::writeprefs(boxes);
    double fresh = median(1, [&](int) { prefs::readprefs(boxes); });
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    double load = median(rounds, [&](int) { prefs::readprefs(boxes); });
    double save = median(rounds, [&](int i) {
        boxes[std::size_t(i % 16)]->SetChecked(!boxes[std::size_t(i % 16)]->Checked());
        prefs::writeprefs(boxes);
    });
    std::printf("%-6s %5.2f MB  read %7.2f ms  parse %7.2f ms  readprefs %8.2f ms (%7.1f reads)"
                "  just written %8.2f ms (%7.1f)  writeprefs %8.2f ms (%7.1f)\n",
                name, double(fs::file_size(file)) / 1e6, read, parse, load, load / read, fresh, fresh / read,
                save, save / read);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int rounds = argc > 1 ? std::atoi(argv[1]) : 5;

    // A config home of the bench's own: the user's hive is never touched.
    std::string home = (fs::temp_directory_path() / "hive-bench-XXXXXX").string();
    if (!mkdtemp(home.data()))
        return 1;
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    fs::path file = platform::posix::hivePath();
    fs::create_directories(file.parent_path());

    TForm form(nullptr);
    prefs::CategoryBoxes boxes{};
    for (auto& box : boxes) {
        box = new TCheckBox(&form);
        box->SetParent(&form);
    }
    int status = 0;
    try {
        run("small", file, 0, rounds, boxes);
        run("15 MB", file, 15u << 20, rounds, boxes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        status = 1;
    }
    fs::remove_all(home);
    return status;
}
