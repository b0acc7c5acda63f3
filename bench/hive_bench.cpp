// readprefs and writeprefs on a small hive and on files just under the size bound: other
// programs' keys, and the shapes that cost most per byte (keys as deep and as long as the
// Windows registry allows, blank lines, tiny values, tiny keys), and a key too deep to be
// kept. Each figure is also given as a ratio to reading the file's bytes once in the same
// run: what the sixteen values cost in whole-file reads.
#include "prefs/Prefs.h"
#include "platform/posix/Hive.h"
#include "platform/posix/HiveCache.h"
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

const std::string ourKey = "[HKEY_CURRENT_USER\\Software\\Vantmoor\\Brushwick]\n\"bak\"=\"1\"\n";
constexpr std::size_t nearBound = (16u << 20) - 4096;

// Another program's keys, two values each.
std::string otherKeys(std::size_t bytes)
{
    std::string text = "REGEDIT4\n\n";
    char line[200];
    for (unsigned n = 0; text.size() < bytes; ++n) {
        std::snprintf(line, sizeof line,
                      "[HKEY_CURRENT_USER\\Software\\Other\\Key%07u]\n\"Name\"=\"value number %u\"\n"
                      "\"Size\"=dword:%08x\n\n",
                      n, n, n);
        text += line;
    }
    return text + ourKey;
}

// Chains of keys as deep as allowed, a section at every level, each chain under a name of
// its own: `part` is each level's name.
std::string deepChains(const std::string& part, std::size_t levels)
{
    std::string text = "REGEDIT4\n";
    for (unsigned chain = 0;; ++chain) {
        std::string path = "HKEY_CURRENT_USER\\C" + std::to_string(chain);
        for (std::size_t level = 2; level <= levels; ++level) {
            path += "\\" + part;
            if (text.size() + path.size() + ourKey.size() + 16 > nearBound)
                return text + "\n" + ourKey;
            text += "\n[" + path + "]\n\"v\"=\"1\"\n";
        }
    }
}

std::string blankLines()
{
    return "REGEDIT4\n" + std::string(nearBound - ourKey.size() - 9, '\n') + ourKey;
}

std::string tinyValues()
{
    std::string text = "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Other]\n";
    char line[32];
    for (unsigned n = 0; text.size() + ourKey.size() + 16 < nearBound; ++n) {
        std::snprintf(line, sizeof line, "\"%x\"=\"\"\n", n);
        text += line;
    }
    return text + ourKey;
}

std::string tinyKeys()
{
    std::string text = "REGEDIT4\n";
    char line[32];
    for (unsigned n = 0; text.size() + ourKey.size() + 16 < nearBound; ++n) {
        std::snprintf(line, sizeof line, "[%x]\n", n);
        text += line;
    }
    return text + ourKey;
}

// The key path of the report that hung start-up: millions of levels in one line.
std::string oneKeyTooDeep(std::size_t bytes)
{
    std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software";
    while (text.size() < bytes)
        text += "\\a";
    return text + "]\n\"v\"=\"1\"\n\n" + ourKey;
}

// A start of the program: the file parsed afresh.
void startUp(const prefs::CategoryBoxes& boxes, std::string& refused)
{
    platform::posix::forgetHive();
    try {
        prefs::readprefs(boxes);
    } catch (const std::exception& e) {
        refused = e.what();
    }
}

void run(const char* name, const fs::path& file, const std::string& text, int rounds, const prefs::CategoryBoxes& boxes)
{
    std::ofstream(file, std::ios::binary) << text;

    double read = median(rounds, [&](int) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
    });
    std::string error;
    double parse = median(rounds, [&](int) { platform::posix::Hive::parse(text, error); });
    std::string refused;
    double start = median(rounds, [&](int) { startUp(boxes, refused); });
    std::printf("%-24s %5.2f MB  read %6.2f ms  parse %7.2f ms  start-up readprefs %7.2f ms (%5.1f reads)", name,
                double(text.size()) / 1e6, read, parse, start, start / read);
    if (!refused.empty()) {
        std::printf("  refused: %s\n", error.c_str());
        fs::remove(file);
        return;
    }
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
    std::printf("  settled %6.2f ms (%5.1f)  just written %7.2f ms (%5.1f)  writeprefs %7.2f ms (%5.1f)\n", load,
                load / read, fresh, fresh / read, save, save / read);
    fs::remove(file);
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
        run("small", file, otherKeys(0), rounds, boxes);
        run("other keys", file, otherKeys(15u << 20), rounds, boxes);
        run("chains 512 deep", file, deepChains("a", 512), rounds, boxes);
        run("chains of 255-char parts", file, deepChains(std::string(255, 'a'), 512), rounds, boxes);
        run("blank lines", file, blankLines(), rounds, boxes);
        run("tiny values", file, tinyValues(), rounds, boxes);
        run("tiny keys", file, tinyKeys(), rounds, boxes);
        run("one key 64k deep", file, oneKeyTooDeep(128u << 10), rounds, boxes);
        run("one key 8M deep", file, oneKeyTooDeep(nearBound - 64), rounds, boxes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        status = 1;
    }
    fs::remove_all(home);
    return status;
}
