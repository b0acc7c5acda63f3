// What a window manager reads of the modal windows on the X server: the window each one is
// transient for (kept above it, minimised with it) and its type.
#include "XHints.h"

#include "vcl/Vcl.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <string>

namespace {

XHints readHints(TCustomForm& form)
{
    return readXHints(reinterpret_cast<QWidget*>(form.Handle())->winId());
}

XHints hintsWhileModal(TCustomForm& modal)
{
    XHints hints;
    // From inside the modal loop, once the window's properties have gone to the server.
    QTimer::singleShot(300, [&] {
        hints = readHints(modal);
        modal.Close();
    });
    modal.ShowModal();
    return hints;
}

// The About box, the report (sizeable) and the wait window (no border, shown while the
// main window is busy): each transient for the main window and of the dialog type, which is
// what a window manager keeps with its main window.
TEST(ModalWindowsOnX, TransientForTheMainWindowAndDialogs)
{
    TForm main(nullptr);
    main.SetBorderStyle(TFormBorderStyle::bsSingle);
    main.SetClientSize(300, 200);
    main.Show();
    std::uint64_t mainWindow = reinterpret_cast<QWidget*>(main.Handle())->winId();

    for (TFormBorderStyle border : {TFormBorderStyle::bsDialog, TFormBorderStyle::bsSizeable}) {
        TForm modal(nullptr);
        modal.SetBorderStyle(border);
        modal.SetClientSize(200, 100);
        XHints hints = hintsWhileModal(modal);
        EXPECT_EQ(hints.transientFor, mainWindow);
        ASSERT_FALSE(hints.types.empty());
        EXPECT_EQ(hints.types.front(), "_NET_WM_WINDOW_TYPE_DIALOG");
    }

    TForm wait(nullptr);
    wait.SetBorderStyle(TFormBorderStyle::bsNone);
    wait.SetClientSize(248, 58);
    wait.SetPopupParent(&main);
    wait.Show();
    QTimer::singleShot(300, [] { QCoreApplication::exit(); });
    QCoreApplication::exec(); // until the window's properties have gone to the server
    XHints hints = readHints(wait);
    EXPECT_EQ(hints.transientFor, mainWindow);
    ASSERT_FALSE(hints.types.empty());
    EXPECT_EQ(hints.types.front(), "_NET_WM_WINDOW_TYPE_DIALOG");
}

} // namespace
