// TDriveCombo's list, selection, item height and settings over a table of drives.
#include "DriveComboFixture.h"

#include <algorithm>

using platform::DriveType;
using Letters = std::vector<std::string>;

namespace {

// A font of the given character height on the screen, searched among a few faces and
// pixel heights (which faces give which heights depends on the system's fonts).
TFontData fontOfTextHeight(int textHeight)
{
    // Tries each face at heights -4 to -40 and returns the first font whose "0" measures exactly
    // textHeight. Negative heights ask for a character height, without the internal leading, so
    // the measured text height is usually larger than the number asked for and has to be searched
    // for.
    TCanvas screen;
    for (const char* face : {"MS Sans Serif", "DejaVu Sans", "Courier New", "Tahoma", "Arial"}) {
        screen.Font()->SetName(face);
        for (int height = -4; height >= -40; --height) {
            screen.Font()->SetHeight(height);
            if (screen.TextHeight("0") == textHeight)
                return screen.Font()->FontData();
        }
    }
    // Reached only when all 5 faces at 37 heights have missed. The failure is recorded without
    // stopping, and the last font tried is returned so that the caller still gets a valid one.
    ADD_FAILURE() << "no font of text height " << textHeight;
    return screen.Font()->FontData();
}

} // namespace

TEST_F(DriveComboTest, StartsWithTheDocumentedSettings)
{
    // The two sizes differ so that the checks below can tell which one is in use: with isSmall the
    // image width must be 16, not 32.
    table.setIconSizes(16, 32);
    TDriveCombo& c = makeCombo();
    EXPECT_EQ(c.Offset(), 4);
    EXPECT_EQ(c.ImageSize(), isSmall);
    EXPECT_EQ(c.LastIndex(), 0);
    EXPECT_EQ(c.Drive(), '\0');
    EXPECT_EQ(c.SmallIconSize(), 16);
    EXPECT_EQ(c.LargeIconSize(), 32);
    EXPECT_EQ(c.ImageWidth(), 16);
    EXPECT_EQ(c.Images()->Width(), 16);
    EXPECT_EQ(c.Images()->Height(), 16);
    EXPECT_EQ(c.Images()->DrawingStyle(), TDrawingStyle::dsTransparent);
    EXPECT_TRUE(c.Images()->ShareImages());
    EXPECT_EQ(c.Color(), clWindow);
    EXPECT_EQ(c.Style(), TComboBoxStyle::csOwnerDrawFixed);
    EXPECT_TRUE(c.DriveLetters().empty());
    // The list waits for the window.
    EXPECT_FALSE(c.HandleAllocated());
    // Reading the settings above must not have built the list; the later tests count builds from
    // this zero.
    EXPECT_EQ(combo->builds, 0);
}

TEST_F(DriveComboTest, ThreeDrivesInLetterOrderThenLowerCaseSelect)
{
    // Given as D, A, C, so the expected A, C, D cannot simply be the order of this table.
    table.setDrives(
        {drive('D', DriveType::CdRom, 11), drive('A', DriveType::Removable, 6), drive('C', DriveType::Fixed, 8)});
    TDriveCombo& c = makeCombo();
    ASSERT_EQ(c.Items()->Count(), 3); // the first use of the items builds the list
    EXPECT_EQ(combo->builds, 1);
    EXPECT_EQ(itemTexts(), (Letters{"A drive (A:)", "C drive (C:)", "D drive (D:)"}));
    EXPECT_EQ(c.DriveLetters(), (Letters{"A", "C", "D"}));
    EXPECT_EQ(c.Items()->Objects(0), 6);
    EXPECT_EQ(c.Items()->Objects(2), 11);
    // Building the list with nothing selected yet picks the first entry, here A at position 0.
    EXPECT_EQ(c.Drive(), 'A');
    EXPECT_EQ(c.ItemIndex(), 0);

    // A lower-case letter finds its drive and is kept in upper case: 'c' gives 'C' at position 1.
    c.SelectDrive('c');
    EXPECT_EQ(c.Drive(), 'C');
    EXPECT_EQ(c.ItemIndex(), 1);
    EXPECT_EQ(c.LastIndex(), 1);
}

TEST_F(DriveComboTest, FirstSelectDriveBuildsTheListOnce)
{
    table.setDrives({drive('C', DriveType::Fixed), drive('E', DriveType::Fixed)});
    TDriveCombo& c = makeCombo();
    c.SelectDrive('E'); // as the main window does in its creation handler
    EXPECT_EQ(combo->builds, 1);
    EXPECT_EQ(c.Drive(), 'E');
    EXPECT_EQ(c.ItemIndex(), 1);
    EXPECT_EQ(c.Items()->Count(), 2);
    // Reading the items after the selection uses the list already made, so the count is still 1.
    EXPECT_EQ(combo->builds, 1);
}

TEST_F(DriveComboTest, LettersWithoutADriveChangeNothing)
{
    table.setDrives({drive('A', DriveType::Removable), drive('C', DriveType::Fixed), drive('D', DriveType::Fixed)});
    TDriveCombo& c = makeCombo();
    c.SelectDrive('C');
    // B falls between listed letters, z and E lie past the last one, and the other three are not
    // letters at all. After each of them C at position 1 must still be selected.
    for (char letter : {'B', 'z', 'E', '1', ':', '\0'}) {
        SCOPED_TRACE(int(letter));
        c.SelectDrive(letter);
        EXPECT_EQ(c.Drive(), 'C');
        EXPECT_EQ(c.ItemIndex(), 1);
        EXPECT_EQ(c.LastIndex(), 1);
    }
}

TEST_F(DriveComboTest, CurrentLetterReselectsTheRememberedPosition)
{
    table.setDrives({drive('A', DriveType::Removable), drive('C', DriveType::Fixed), drive('D', DriveType::Fixed)});
    TDriveCombo& c = makeCombo();
    c.SelectDrive('D');
    c.SetItemIndex(0); // moved from code, not by the user
    // Moving the index from code left Drive at 'D' while position 0 is shown. Selecting the
    // current letter must therefore not return early as if nothing had changed: it has to put the
    // index back to 2.
    c.SelectDrive('d');
    EXPECT_EQ(c.ItemIndex(), 2);
    EXPECT_EQ(c.Drive(), 'D');
}

TEST_F(DriveComboTest, ListsEveryDriveWhoseTypeIsKnown)
{
    // A floppy or optical drive without a medium still has its type: it is listed. Letters
    // whose type cannot be told, or that have no root, are not.
    struct Row {
        const char* name;
        DriveType type;
        bool listed;
    };
    const Row rows[] = {
        {"floppy without a disk", DriveType::Removable, true},
        {"fixed", DriveType::Fixed, true},
        {"network", DriveType::Remote, true},
        {"optical without a disc", DriveType::CdRom, true},
        {"RAM disk", DriveType::RamDisk, true},
        {"type unknown", DriveType::Unknown, false},
        {"no root directory", DriveType::NoRootDir, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The roots are folders that do not exist: nothing may be read from the drive.
        table.setDrives({drive('C', DriveType::Fixed), {'F', row.type, "F", 3, "no-such-folder/"}});
        TDriveCombo& c = makeCombo();
        // C is listed in every row, so a count of 1 shows that F was left out and not that the
        // list failed to build.
        EXPECT_EQ(c.Items()->Count(), row.listed ? 2 : 1);
        EXPECT_EQ(c.DriveLetters(), (row.listed ? Letters{"C", "F"} : Letters{"C"}));
    }
}

TEST_F(DriveComboTest, ItemHeightIsTheFontOrTheIconPlusTwo)
{
    struct Row {
        const char* name;
        TImageSize size;
        int fontTextHeight;
        int itemHeight;
    };
    // The height is the larger of the font's text height and the icon size plus 2. With icons of
    // 16 that is max(13, 18) = 18, and with icons of 32 it is max(13, 34) = 34. A font of 24 wins
    // over 18, and the last row has both sides equal at 18.
    const Row rows[] = {
        {"small icons of 16, font of 13", isSmall, 13, 18},
        {"large icons of 32, font of 13", isLarge, 13, 34},
        {"small icons of 16, font of 24", isSmall, 24, 24},
        {"small icons of 16, font of 18", isSmall, 18, 18},
    };
    table.setIconSizes(16, 32);
    table.setDrives({drive('C', DriveType::Fixed)});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TDriveCombo& c = makeCombo();
        c.SetImageSize(row.size);
        c.Font()->SetFontData(fontOfTextHeight(row.fontTextHeight));
        // Checks that the combo really measures the font as the row says; otherwise the item
        // height below would be compared for the wrong input.
        ASSERT_EQ(combo->fontHeight(), row.fontTextHeight);
        EXPECT_EQ(c.ItemHeight(), row.itemHeight);
    }
}

TEST_F(DriveComboTest, FontChangeRebuildsOneItemPerDriveInTheSameOrder)
{
    table.setDrives({drive('A', DriveType::Removable), drive('C', DriveType::Fixed), drive('D', DriveType::CdRom)});
    TDriveCombo& c = makeCombo();
    c.SelectDrive('D');
    vcl::ControlPeer* before = c.Peer();
    // Taken after the first selection, so that only builds caused by the font change count. The
    // check below asks for more builds than this and leaves open how many one change causes.
    int builds = combo->builds;
    c.Font()->SetHeight(-20);
    EXPECT_GT(combo->builds, builds);
    EXPECT_NE(c.Peer(), nullptr);
    (void)before; // the peer may be made at the same address again
    // The rebuild has to replace the old items: three drives must give three texts again, not six.
    EXPECT_EQ(itemTexts(), (Letters{"A drive (A:)", "C drive (C:)", "D drive (D:)"}));
    EXPECT_EQ(c.DriveLetters(), (Letters{"A", "C", "D"}));
    EXPECT_EQ(c.Drive(), 'D');
    EXPECT_EQ(c.ItemIndex(), 2);
    // Worked out from the values now in force, because the text height that -20 gives depends on
    // the system's font.
    EXPECT_EQ(c.ItemHeight(), std::max(combo->fontHeight(), c.ImageWidth() + 2));
}

TEST_F(DriveComboTest, RebuildWithFewerDrivesSelectsWithinRange)
{
    struct Row {
        const char* name;
        std::vector<TableDrive> after;
        char drive;
        int index;
    };
    // F starts at position 3, and each expected index is that position cut to the last one left: 1
    // with two drives, 0 with one, -1 with none. Drive must then name whatever stands at that
    // position, or be '\0' when the list is empty.
    const Row rows[] = {
        {"the last drive found", {drive('C', DriveType::Fixed), drive('D', DriveType::Fixed)}, 'D', 1},
        {"the selected drive moved up", {drive('C', DriveType::Fixed), drive('F', DriveType::Fixed)}, 'F', 1},
        {"one drive left", {drive('Y', DriveType::Fixed)}, 'Y', 0},
        {"no drives left", {}, '\0', -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        table.setDrives({drive('C', DriveType::Fixed), drive('D', DriveType::Fixed), drive('E', DriveType::Fixed),
                         drive('F', DriveType::Fixed)});
        TDriveCombo& c = makeCombo();
        c.SelectDrive('F');
        ASSERT_EQ(c.ItemIndex(), 3);
        table.setDrives(row.after);
        // Changing the table does not touch a list already built, so the rebuild is asked for
        // here.
        c.BuildList();
        EXPECT_EQ(c.Items()->Count(), int(row.after.size()));
        EXPECT_EQ(c.Drive(), row.drive);
        EXPECT_EQ(c.ItemIndex(), row.index);
        // In the last two rows there is no C, so this also covers a letter that is not found in a
        // list of one and in an empty list.
        c.SelectDrive('C'); // and the control goes on working
    }
}

TEST_F(DriveComboTest, NoDrivesAtAllGiveAnEmptyListAndNoDrive)
{
    // No drives are set, so the list is built from an empty table.
    TDriveCombo& c = makeCombo();
    c.SelectDrive('C');
    EXPECT_EQ(c.Items()->Count(), 0);
    EXPECT_TRUE(c.DriveLetters().empty());
    EXPECT_EQ(c.Drive(), '\0');
    EXPECT_EQ(c.ItemIndex(), -1);
    // The font change and the pick of -1 go through the rebuild and the user's selection with no
    // entry to index; neither may invent an item.
    c.Font()->SetHeight(-14);
    combo->pick(-1);
    EXPECT_EQ(c.Items()->Count(), 0);
}

TEST_F(DriveComboTest, UserPickSelectsItsDriveAndRaisesOnChangeOnce)
{
    table.setDrives({drive('A', DriveType::Removable), drive('C', DriveType::Fixed), drive('D', DriveType::CdRom)});
    TDriveCombo& c = makeCombo();
    std::vector<TObject*> senders;
    std::vector<char> drives;
    c.OnChange = [&](TObject* sender) {
        // Both values are recorded inside the handler, since a check after the pick could not tell
        // whether Drive was set before or after the event.
        senders.push_back(sender);
        drives.push_back(c.Drive());
    };
    c.SelectDrive('C');
    // This moves the index only: Drive stays 'C' and no event is raised. The pick of the same
    // position 2 below must still count as a change to D.
    c.SetItemIndex(2);
    EXPECT_TRUE(senders.empty()) << "selecting from code is no user pick";
    EXPECT_EQ(c.Drive(), 'C');

    combo->pick(2);
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], &c);
    EXPECT_EQ(drives[0], 'D'); // Drive is set before OnChange runs
    EXPECT_EQ(c.LastIndex(), 2);
    EXPECT_EQ(c.ItemIndex(), 2);
}

// What the launch sweeps is the drive as the list showed it: the root and identity asked
// when the list was built, not what the letter names by the time of the pick or launch.
TEST_F(DriveComboTest, SelectedDriveIsTheDriveAsListed)
{
    auto identity = [](std::uint64_t device, std::uint64_t mount) {
        platform::DriveIdentity id;
        id.known = true;
        id.device = device;
        id.mountId = mount;
        return id;
    };
    auto listed = [&](char letter, const char* root, std::uint64_t device) {
        TableDrive d = drive(letter, DriveType::Fixed);
        d.root = root;
        // The mount id differs from the device by 100, so device 2 goes with mount 102 and a
        // mix-up of the two fields would show.
        d.identity = identity(device, device + 100);
        return d;
    };
    table.setDrives({listed('C', "/", 1), listed('D', "/media/stick", 2)});
    TDriveCombo& c = makeCombo();
    EXPECT_EQ(c.SelectedDrive().letter, '\0') << "nothing selected before the list is made";
    c.SelectDrive('C');
    // One hold stands for the whole list, though two letters are in it.
    EXPECT_EQ(table.liveHolds(), 1) << "the list holds its letters";
    // Another stick under D, and C gone, after the list was built.
    table.setDrives({listed('D', "/media/other", 7)});
    // Position 1 is D in the list as built, while the table now has D alone at position 0. The
    // root and device must still be those of the build, "/media/stick" and 2.
    combo->pick(1);
    platform::ListedDrive picked = c.SelectedDrive();
    EXPECT_EQ(picked.letter, 'D');
    EXPECT_EQ(picked.root, "/media/stick");
    EXPECT_TRUE(picked.identity.known);
    EXPECT_EQ(picked.identity.device, 2u);
    EXPECT_EQ(picked.identity.mountId, std::optional<std::uint64_t>(102));

    // A new list shows what is there now, and its hold takes the place of the old one's.
    c.BuildList();
    // Only D is left, so position 1 is cut to 0 and the selection is read from the new entry.
    picked = c.SelectedDrive();
    EXPECT_EQ(picked.letter, 'D');
    EXPECT_EQ(picked.root, "/media/other");
    EXPECT_EQ(picked.identity.device, 7u);
    // Still 1 after the second build: the old list's hold was let go when the new one was taken.
    EXPECT_EQ(table.liveHolds(), 1);
    // The combo goes with its form, so neither c nor combo may be used after this line.
    form.reset();
    EXPECT_EQ(table.liveHolds(), 0) << "a list gone holds nothing";
}

TEST_F(DriveComboTest, ImageSizeChangeRebuildsWithTheOtherList)
{
    table.setIconSizes(16, 32);
    // The system's own lists are lent to the table, so that the handles compared below are real
    // ones.
    table.setImageLists(platform::systemDriveServices().systemImageList(platform::ShellIconSize::Small),
                        platform::systemDriveServices().systemImageList(platform::ShellIconSize::Large));
    table.setDrives({drive('C', DriveType::Fixed), drive('D', DriveType::Fixed)});
    TDriveCombo& c = makeCombo();
    c.SelectDrive('D');
    int changes = 0;
    c.OnChange = [&](TObject*) { ++changes; };
    TImageList* smallImages = c.Images();
    EXPECT_EQ(smallImages->Handle(), table.systemImageList(platform::ShellIconSize::Small));

    c.SetImageSize(isLarge);
    EXPECT_EQ(c.ImageSize(), isLarge);
    EXPECT_EQ(c.Images()->Handle(), table.systemImageList(platform::ShellIconSize::Large));
    EXPECT_EQ(c.ImageWidth(), 32);
    EXPECT_GE(c.ItemHeight(), 34);
    EXPECT_EQ(c.DriveLetters(), (Letters{"C", "D"}));
    EXPECT_EQ(c.Items()->Count(), 2);
    EXPECT_EQ(c.Drive(), 'D');
    EXPECT_EQ(c.ItemIndex(), 1);
    // A change of image size raises OnChange once even though the drive stays D, unlike a
    // selection made from code.
    EXPECT_EQ(changes, 1);

    int builds = combo->builds;
    // Setting the size already in force must do nothing: no rebuild and no second event.
    c.SetImageSize(isLarge);
    EXPECT_EQ(combo->builds, builds);
    EXPECT_EQ(changes, 1);
}

TEST_F(DriveComboTest, ImageSizeBeforeTheWindowWaitsForIt)
{
    table.setIconSizes(16, 32);
    table.setDrives({drive('C', DriveType::Fixed)});
    TDriveCombo& c = makeCombo();
    // Without a window the size is only stored. The first use of the items then builds the list
    // once, already with the large icons.
    c.SetImageSize(isLarge);
    EXPECT_FALSE(c.HandleAllocated());
    EXPECT_EQ(c.ImageWidth(), 32);
    EXPECT_EQ(c.Items()->Count(), 1);
    EXPECT_EQ(combo->builds, 1);
}

TEST_F(DriveComboTest, DestroyingTheComboLeavesTheSystemListAlive)
{
    table.setDrives({drive('C', DriveType::Fixed)});
    platform::SystemImageListHandle list = platform::systemDriveServices().systemImageList(
        platform::ShellIconSize::Small);
    // The count serves as the sign of life: it is read again through the same handle after each
    // combo is gone. It must be above 0, or a dead list counting 0 could pass.
    int count = vcl::backend().imageListCount(list);
    ASSERT_GT(count, 0);
    // The second round gives the handle to a new combo after the first has been destroyed, so
    // damage done by the first destruction would show there too.
    for (int round = 0; round < 2; ++round) {
        makeCombo().SelectDrive('C');
        EXPECT_EQ(combo->Images()->Handle(), list);
        form.reset();
        EXPECT_EQ(vcl::backend().imageListCount(list), count);
    }
}
