/*
 * Backs each test drive with a temporary folder and shows these folders to the program through a
 * drive table behind guarded services. Adding or replacing a drive changes the vector of drives
 * and then rebuilds the table from it, so the two stay in step. The services point into the state,
 * so they are taken out before it is freed.
 */
#include "../TestDrives.h"

#include "DriveTable.h"
#include "SweepGuard.h"
#include "TempTree.h"
#include "platform/Testing.h"

#include <vector>

namespace {

class TreeDrive : public TestDrive {
public:
    explicit TreeDrive(char letter)
        : m_letter(letter)
    {
    }
    char letter() const override { return m_letter; }
    std::string root() const override { return m_tree.root(); }
    std::string path(std::string_view relative) const override { return m_tree.path(relative); }
    void makeDir(std::string_view relative) override { m_tree.makeDir(relative); }
    void makeFile(std::string_view relative, std::uint64_t size) override
    {
        // Makes each missing parent in turn: for "a/b/c.txt" first "a", then "a/b".
        for (std::size_t slash = relative.find('/'); slash != std::string_view::npos;
             slash = relative.find('/', slash + 1)) {
            if (!m_tree.exists(relative.substr(0, slash)))
                m_tree.makeDir(relative.substr(0, slash));
        }
        m_tree.makeFile(relative, size);
    }
    bool exists(std::string_view relative) const override { return m_tree.exists(relative); }

private:
    char m_letter;
    TempTree m_tree;
};

} // namespace

struct TestDrives::State {
    // Must stay before guarded, which is built on it: members are constructed in this order and
    // destroyed in reverse.
    DriveTable table;
    GuardedDriveServices guarded{table};
    // Held by pointer, so the TestDrive pointers handed out stay good when the vector grows.
    std::vector<std::unique_ptr<TreeDrive>> drives;
    std::vector<std::unique_ptr<TreeDrive>> replaced;

    void list();
};

TestDrives::TestDrives()
    : m_state(std::make_unique<State>())
{
    platform::testing::setDriveServices(&m_state->guarded);
}

TestDrives::~TestDrives()
{
    platform::testing::setDriveServices(nullptr);
}

bool TestDrives::available() const
{
    return true;
}

std::string TestDrives::reason() const
{
    return {};
}

void TestDrives::State::list()
{
    std::vector<TableDrive> listed;
    for (const auto& drive : drives) {
        std::string name = std::string("Test drive (") + drive->letter() + ":)";
        listed.push_back({drive->letter(), platform::DriveType::Fixed, name, 8, drive->root()});
    }
    table.setDrives(listed);
}

TestDrive* TestDrives::add(char letter)
{
    m_state->drives.push_back(std::make_unique<TreeDrive>(letter));
    m_state->list();
    return m_state->drives.back().get();
}

TestDrive* TestDrives::replace(TestDrive& drive)
{
    for (auto& listed : m_state->drives) {
        if (listed.get() == &drive) {
            // The old folder stays a live temporary tree, no longer a drive.
            m_state->replaced.push_back(std::move(listed));
            // The move above passed on only the ownership, so `drive` is still alive to be asked
            // for its letter. The new drive takes the old one's slot and so keeps its place in the
            // list.
            listed = std::make_unique<TreeDrive>(drive.letter());
            m_state->list();
            return listed.get();
        }
    }
    return nullptr;
}
