#pragma once
// Whether this process runs with administrator rights, so that nothing on a drive is kept
// from it: on Linux an effective user id of 0 (root), on Windows an elevated token. Where
// the system cannot say, the answer is yes: a warning too many costs less than one missing.
namespace platform {

bool runsElevated();
// The system's own answer; the back end of this platform defines it.
bool systemRunsElevated();

} // namespace platform
