#pragma once
// Where the main window's sweep writes: each removed file's line and the summary go to the
// report window, the progress text to the main window's status panel at the screen's pace.
#include "app/ProgressPace.h"
#include "engine/SweepOutputs.h"
#include "vcl/ExtCtrls.h"

#include <string>

namespace app {

class SweepProgress : public engine::SweepOutputs {
public:
    explicit SweepProgress(TPanel& panel)
        : m_panel(panel)
    {
    }

    // A run begins: its first text is shown at once.
    void start()
    {
        m_pace.start();
        m_announcePace.start();
    }
    // The run is over: what was not painted yet is painted, then the panel is emptied.
    void end();

    void addReportLine(const std::string& line) override;
    void setReportStatus(const std::string& text) override;
    void showProgress(const std::string& text) override;
    // The session is ending: the sweep stops at its next entry.
    bool stopRequested() const override;

private:
    void apply();
    void keepAlive();

    TPanel& m_panel;
    ProgressPace m_pace;
    // The status line's changes as a screen reader is told of them.
    ProgressPace m_announcePace{std::chrono::seconds(1)};
    // The last removal's text, given to the panel only when it can be seen (see
    // showProgress); m_applied while the panel holds it.
    std::string m_text;
    bool m_applied = true;
};

} // namespace app
