#pragma once
// Start-up: the application's title and the four windows, each made once, in the order
// main, report, About, wait (the first made is the main window).
namespace app {

void createWindows();

} // namespace app
