// readprefs and writeprefs on the Linux hive file itself: what the file holds after a
// save, and what happens to other programs' keys and to a damaged file.
#include "BoundedChild.h"
#include "../CategoryForm.h"
#include "MountNamespace.h"
#include "RegistrySandbox.h"

#include "platform/Registry.h"
#include "platform/Testing.h"
#include "vcl/Registry.h"

#include <gtest/gtest.h>

#include "platform/posix/Hive.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives "",
// the same as an empty one, so where the difference matters the caller asks fs::exists.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces any earlier content and creates the folder, which does not exist before the first save.
// The stream is a temporary, so the text is flushed and the file closed by the end of the
// statement.
void writeText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// An empty result means that nothing was raised; exceptions of other types pass through to the
// caller.
template <typename Run>
std::string registryError(Run run)
{
    try {
        run();
    } catch (const ERegistryException& e) {
        return e.what();
    }
    return {};
}

// The paths are worked out from the sandbox's configuration folder, so the tests look at the very
// file that the registry code is expected to use.
class PrefsHive : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sandbox.usable()); }
    void TearDown() override { EXPECT_EQ(platform::testing::openRegistryKeyCount(), 0u); }

    fs::path folder() const { return fs::path(sandbox.configHome()) / "brushwick"; }
    fs::path file() const { return folder() / "registry.reg"; }

    RegistrySandbox sandbox;
    CategoryForm form;
};

// The section as a save writes it, in table order. Rows 1, 5 and 16 (bak, tmp and lisezmoi) are 1,
// which matches the pattern "1000100000000001" used by the tests that compare with it.
const std::string ourSection = "[HKEY_CURRENT_USER\\Software\\Vantmoor\\Brushwick]\n"
                               "\"bak\"=\"1\"\n\"bkp\"=\"0\"\n\"bk~\"=\"0\"\n\"old\"=\"0\"\n"
                               "\"tmp\"=\"1\"\n\"$$$\"=\"0\"\n\"txt\"=\"0\"\n\"nfo\"=\"0\"\n"
                               "\"diz\"=\"0\"\n\"me\"=\"0\"\n\"moi\"=\"0\"\n\"swp\"=\"0\"\n"
                               "\"read\"=\"0\"\n\"readme\"=\"0\"\n\"lisez\"=\"0\"\n\"lisezmoi\"=\"1\"\n";

TEST_F(PrefsHive, TheFirstSaveWritesAFileARegistryEditorCanImport)
{
    form.setPattern("1000100000000001");
    prefs::writeprefs(form.boxes);
    // The parent keys get sections of their own without values, each followed by a blank line,
    // before the section that holds the sixteen values.
    EXPECT_EQ(readText(file()), "REGEDIT4\n\n"
                                "[HKEY_CURRENT_USER\\Software]\n\n"
                                "[HKEY_CURRENT_USER\\Software\\Vantmoor]\n\n"
                                    + ourSection);
}

TEST_F(PrefsHive, ASaveKeepsEveryOtherKeyAndValue)
{
    // Three things have to survive the save: a hand-written comment, another program's key, and an
    // unknown value inside our own section.
    const std::string theirs = "REGEDIT4\n\n"
                               "; by hand\n"
                               "[HKEY_CURRENT_USER\\Software\\Other]\n"
                               "\"Size\"=dword:00000010\n\n"
                               "[HKEY_CURRENT_USER\\Software\\Vantmoor\\Brushwick]\n"
                               "\"lastdrive\"=\"D\"\n";
    writeText(file(), theirs);
    form.setPattern("1000100000000001");
    prefs::writeprefs(form.boxes);
    // The section header is already in the file, so only the sixteen value lines are expected to
    // be added. They come after lastdrive, at the end of the section.
    std::string values = ourSection.substr(ourSection.find('\n') + 1);
    EXPECT_EQ(readText(file()), theirs + values);
    prefs::readprefs(form.boxes);
    EXPECT_EQ(form.pattern(), "1000100000000001");
}

TEST_F(PrefsHive, ADamagedFileIsToldOfAtStartAndKeptAsideAtTheFirstSave)
{
    const std::string damaged = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vantmoor\\Brushwick]\n"
                                "\"bak\"=\"1\"\n\"other\"=\"precious\n";
    writeText(file(), damaged);
    // At start-up the user learns that the choice was not loaded, and why; the load stops
    // at its first row and the file stays as it is.
    form.setPattern("1111111111111111");
    EXPECT_EQ(registryError([&] { prefs::readprefs(form.boxes); }),
              std::string(prefs::UnreadableChoice) + "\n\nThe registry file " + file().string()
                  + " could not be read (line 5: a quoted text has no closing quote). It is left as it is"
                    " until the next save, which keeps it aside and begins a new one.");
    // The boxes keep their state from before the load; they are not cleared as they are when the
    // key is simply missing.
    EXPECT_EQ(form.pattern(), "1111111111111111");
    EXPECT_EQ(readText(file()), damaged);

    form.setPattern("1000000000000000");
    // The first save fails although it has moved the damaged file out of the way, so the user is
    // told of it before anything new is written.
    std::string message = registryError([&] { prefs::writeprefs(form.boxes); });
    const fs::path aside = folder() / "registry.damaged.reg";
    EXPECT_EQ(message, "Failed to create key Software\\Vantmoor\\Brushwick\n\n"
                       "The registry file "
                           + file().string()
                           + " could not be read (line 5: a quoted "
                             "text has no closing quote). It has been kept as "
                           + aside.string() + "; the next save begins a new one.");
    EXPECT_EQ(readText(aside), damaged);

    // The window stays open; the next close saves into a new file.
    prefs::writeprefs(form.boxes);
    CategoryForm next;
    prefs::readprefs(next.boxes);
    EXPECT_EQ(next.pattern(), "1000000000000000");
    EXPECT_EQ(readText(aside), damaged);
}

TEST_F(PrefsHive, AFifoAsTheFileIsNeverWaitedOnAndTheUserIsToldAtStartAndAtEachSave)
{
    fs::create_directories(folder());
    ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
    // Opening a FIFO for reading normally waits until somebody opens it for writing. The work is
    // done in a child so that such a wait shows up as an unfinished child and does not hang the
    // tests.
    auto end = bounded_child::inChild([&] {
        form.setPattern("1111111111111111");
        std::string load = registryError([&] { prefs::readprefs(form.boxes); });
        std::string pattern = form.pattern();
        form.setPattern("1000000000000000");
        std::string save = registryError([&] { prefs::writeprefs(form.boxes); });
        // The child hands back a single text, so the load message, the boxes after the load and
        // the save message are joined with '|'.
        return load + "|" + pattern + "|" + save;
    });
    ASSERT_TRUE(end.finished) << end.text;
    const std::string notice = "The registry file " + file().string()
                               + " could not be read (it is a FIFO, not a regular file). It is left as it is.";
    // The load stops at its first row, every box as it was before: unchecked at start-up.
    EXPECT_EQ(end.text, std::string(prefs::UnreadableChoice) + "\n\n" + notice
                            + "|1111111111111111|Failed to create key Software\\Vantmoor\\Brushwick\n\n" + notice);
    // Unlike a damaged regular file, the FIFO is not moved aside by the save.
    EXPECT_TRUE(fs::is_fifo(file()));
}

TEST_F(PrefsHive, ASaveOnAFullDiskTellsTheSystemsReasonAndKeepsTheOldFile)
{
    // A file system of 64 KiB of its own, in a mount namespace of a child's own.
    const fs::path small = fs::path(sandbox.configHome()) / "small";
    const fs::path hive = small / "brushwick" / "registry.reg";
    fs::create_directories(small);
    NamespaceOutcome outcome = inPrivateMountNamespace([&] {
        // Whether a tmpfs can be mounted depends on the machine, so a refusal skips the test and
        // does not fail it.
        if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0)
            return NamespaceOutcome::skip("no tmpfs here: " + NamespaceOutcome::error());
        // Points the registry code at the small file system, where its file becomes the path held
        // in hive.
        setenv("XDG_CONFIG_HOME", small.c_str(), 1);
        form.setPattern("1000100000000001");
        prefs::writeprefs(form.boxes);
        // Taken after a save that succeeded, this is the content that the failed save must leave
        // in place.
        const std::string before = readText(hive);
        {
            std::ofstream filler(small / "filler", std::ios::binary);
            const std::string block(4096, 'x');
            // Fills the file system until a write fails; at most sixteen blocks of 4096 bytes fit
            // into 64 KiB. The flush after each block is needed because the stream buffers, and
            // the lack of space would otherwise go unnoticed by the loop.
            while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
            }
        }
        // Every box is the opposite of the first save, so the file would have to change if the
        // save got through.
        form.setPattern("0111011111111110");
        const std::string message = registryError([&] { prefs::writeprefs(form.boxes); });
        // The key is there from the first save, so the step that is reported is the first value
        // and not the creation of the key.
        const std::string expected = "Failed to set data for 'bak'\n\nThe registry file " + hive.string()
                                     + " could not be written (No space left on device). It is left as it was.";
        // The checks run in the child, so they are returned as an outcome for the parent to report
        // and not made with the EXPECT macros.
        if (message != expected)
            return NamespaceOutcome::fail("the message was: " + message);
        if (readText(hive) != before)
            return NamespaceOutcome::fail("the file was changed");
        return NamespaceOutcome{};
    });
    if (outcome.kind == NamespaceOutcome::Skipped)
        GTEST_SKIP() << outcome.message;
    EXPECT_EQ(outcome.kind, NamespaceOutcome::Passed) << outcome.message;
}

using platform::testing::HiveWriteStep;
using platform::testing::RegistryCallInfo;
using platform::testing::setHiveWriteHook;
using platform::testing::setRegistryHook;

TEST_F(PrefsHive, ASaveReplacesTheFileOnce)
{
    std::vector<HiveWriteStep> steps;
    // Returning true lets each step go ahead; the hook only records it.
    setHiveWriteHook([&](HiveWriteStep step) {
        steps.push_back(step);
        return true;
    });
    // A save that wrote the file after each value would repeat this sequence sixteen times. The
    // expected order puts the sync before the rename, so the new name never stands for content
    // that has not been synced.
    const std::vector<HiveWriteStep> once{HiveWriteStep::TempWritten, HiveWriteStep::TempSynced, HiveWriteStep::Rename,
                                          HiveWriteStep::Renamed};
    for (const char* pattern : {"1000100000000001", "0111011111111110"}) {
        steps.clear();
        form.setPattern(pattern);
        prefs::writeprefs(form.boxes); // the first creates the key, the second finds it
        EXPECT_EQ(steps, once) << pattern;
        CategoryForm next;
        prefs::readprefs(next.boxes);
        EXPECT_EQ(next.pattern(), pattern);
    }
    // The hook refers to the local steps, so it must be gone before the test returns.
    setHiveWriteHook({});
}

// The sixteen values in the file, one character each ('-' for one missing), or what is
// wrong with it.
std::string savedPattern(const fs::path& path)
{
    // No file yet looks the same as a file without any of the values: sixteen '-'.
    if (!fs::exists(path))
        return std::string(16, '-');
    std::string error;
    auto hive = platform::posix::Hive::parse(readText(path), error);
    // The text cannot equal a pattern, so a half-written file fails every comparison and the
    // parser's reason appears in the output.
    if (!hive)
        return "damaged: " + error;
    std::string pattern;
    for (const auto& row : engine::Categories) {
        auto value = hive->value("HKEY_CURRENT_USER\\Software\\Vantmoor\\Brushwick", std::string(row.key));
        // A saved choice is one character and its terminating zero, two bytes; anything of another
        // length counts as missing.
        pattern += value && value->data.size() == 2 ? char(value->data[0]) : '-';
    }
    return pattern;
}

TEST_F(PrefsHive, ASaveKilledAtAnyMomentLeavesTheOldChoiceOrTheNewWhole)
{
    // Every moment of a save: before each registry call and at each step of writing the
    // file. A child is killed at the first, the next at the second, and so on, until one
    // lives to finish its save.
    const std::string newPattern = "0101101011010010";
    const struct {
        const char* name;
        const char* before; // nullptr: no file yet
    } rows[] = {{"the first save", nullptr}, {"a later save", "1010010100101101"}};
    for (const auto& row : rows) {
        fs::remove_all(folder());
        std::string oldPattern(16, '-');
        if (row.before) {
            form.setPattern(row.before);
            prefs::writeprefs(form.boxes);
            oldPattern = row.before;
        }
        // Makes sure of the starting state, without which the comparisons below would prove
        // nothing.
        ASSERT_EQ(savedPattern(file()), oldPattern) << row.name;
        form.setPattern(newPattern);
        bool finished = false;
        int killedAt = 0;
        // The limit keeps the loop from running on for ever if no child lives to finish its save.
        for (int moment = 1; !finished && moment < 1000; ++moment) {
            // The child works on the same folder but on its own copy of the form. The hooks are
            // set in the child alone, so the parent's own saves are neither counted nor killed.
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                int count = 0;
                auto tick = [&] {
                    // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to
                    // tidy up after the interrupted save.
                    if (++count == moment)
                        kill(getpid(), SIGKILL);
                };
                setRegistryHook([&](const RegistryCallInfo&) {
                    tick();
                    return platform::RegistryStatus::Ok;
                });
                setHiveWriteHook([&](HiveWriteStep) {
                    tick();
                    return true;
                });
                try {
                    prefs::writeprefs(form.boxes);
                } catch (...) {
                    // _exit ends the child without unwinding, so its copies of the fixture are not
                    // destroyed and GoogleTest does not carry on in a second process. Status 2
                    // tells a save that raised from one that succeeded.
                    _exit(2);
                }
                _exit(0);
            }
            int status = 0;
            waitpid(child, &status, 0);
            // An ordinary exit means that the save made fewer calls than this moment, so the loop
            // is done. Any signal other than SIGKILL is a crash and fails the assertion below.
            finished = WIFEXITED(status);
            ASSERT_TRUE(finished || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) << row.name;
            if (finished)
                EXPECT_EQ(WEXITSTATUS(status), 0) << row.name;
            else
                killedAt = moment;
            std::string saved = savedPattern(file());
            // A finished save must have left the new pattern. A killed one may have left either
            // pattern, but never a mixture or a damaged file.
            EXPECT_TRUE(saved == (finished ? newPattern : oldPattern) || (!finished && saved == newPattern))
                << row.name << ", killed at moment " << moment << ": " << saved;
            // A save killed after its rename has left the new choice; the next starts anew.
            if (saved == newPattern && !finished) {
                fs::remove_all(folder());
                if (row.before) {
                    form.setPattern(row.before);
                    prefs::writeprefs(form.boxes);
                    // Saving the old choice changed the form that the next child inherits, so the
                    // new pattern has to be set again.
                    form.setPattern(newPattern);
                }
            }
        }
        EXPECT_TRUE(finished) << row.name;
        // killedAt is the last moment at which a child died. If the hooks were not called, the
        // very first child would finish and leave it at 0, and the test would have tried nothing.
        EXPECT_GT(killedAt, 40) << row.name << ": the save has fewer moments than its calls";
    }
}

TEST_F(PrefsHive, AFileThatCannotBeWrittenStopsTheSaveAtItsFirstChange)
{
    // The file is written once, at the end; when that fails nothing of the save is kept,
    // and the message is the one of the step where it then stopped: the first change.
    const struct {
        // The first change depends on the state: without the key it is the creation, and with the
        // key in place it is the value of the first row.
        const char* name;
        bool keyThere;
        std::string message;
    } rows[] = {
        {"a first save", false, "Failed to create key Software\\Vantmoor\\Brushwick"},
        {"a later save", true, "Failed to set data for 'bak'"},
    };
    for (const auto& row : rows) {
        // Each row starts without a file, so the first one really is a first save and the second
        // makes its own.
        fs::remove_all(folder());
        if (row.keyThere) {
            form.setPattern("1111111111111111");
            prefs::writeprefs(form.boxes);
        }
        const std::string before = row.keyThere ? readText(file()) : "";
        // Refusing the rename fails the save at the last point before the old file would be
        // replaced, when the temporary file has already been written.
        setHiveWriteHook([](HiveWriteStep step) { return step != HiveWriteStep::Rename; });
        form.setPattern("0000000000000000");
        EXPECT_EQ(registryError([&] { prefs::writeprefs(form.boxes); }),
                  row.message + "\n\nThe registry file " + file().string()
                      + " could not be written (Input/output error). It is left as it was.")
            << row.name;
        setHiveWriteHook({});
        // A file that does not exist is compared as "", so the first row also shows that the
        // failed save created none.
        EXPECT_EQ(fs::exists(file()) ? readText(file()) : "", before) << row.name;
        // Nothing is left held: the next save writes as usual.
        form.setPattern("1000000000000000");
        prefs::writeprefs(form.boxes);
        EXPECT_EQ(savedPattern(file()), "1000000000000000") << row.name;
    }
}

} // namespace
