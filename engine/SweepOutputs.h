#pragma once
#include <string>

namespace engine {

// Where a sweep writes; the report window and the main window provide these. A text is
// valid only during the call: the sweep writes the next one over the same buffer.
class SweepOutputs {
public:
    virtual ~SweepOutputs() = default;
    // One line per removed file; the report list keeps itself sorted.
    virtual void addReportLine(const std::string& line) = 0;
    // The report window's status line.
    virtual void setReportStatus(const std::string& text) = 0;
    // The main window's status panel: set the text and repaint it at once, since no
    // window message is processed while a sweep runs.
    virtual void showProgress(const std::string& text) = 0;
    // Asked between two entries, never inside a removal: true ends the sweep there, with
    // the summary of what was removed so far (the program is asked to end meanwhile).
    virtual bool stopRequested() const { return false; }
};

} // namespace engine
