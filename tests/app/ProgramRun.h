#pragma once
// One run of the program's windows in a child process, for what has to survive from one
// run to the next. Made as the program makes them, over a drive made for the run; then
// the steps, with real clicks and real close requests, from inside the event loop.
//
//   --program RESULT-FILE STEP...
//     tick:N    click CheckBoxN
//     close     the title bar's close button
//     session   the system's query before the session ends
//     wait      "ready" (at once in the file), then the program runs on until it is ended
//     sweep:N   N folders of ten *.tmp files each on the drive; the launch, confirmed,
//               "ready" once the sweep is under way, each folder slow to enter
//     sweep-ends:N  the same, and at the third folder the session's query and its end;
//               where the process would end there, "ended:saved" or "ended:unsaved"
// RESULT-FILE gets one line each: "checked:" and the boxes ticked at start (1-based,
// comma-separated), "box:" and the text of each error box (answered with Enter),
// "session:yes" or "session:no", and "open" or "closed" at the end. After a sweep:
// "removed:" the report's count, "left:" the files still there, and "astray:" and each
// file that is both listed and still there or neither.
int programRun(int argc, char** argv);
