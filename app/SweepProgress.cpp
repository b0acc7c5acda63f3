#include "app/SweepProgress.h"

#include "app/Unit2.h"
#include "vcl/Application.h"

namespace app {

void SweepProgress::end()
{
    apply();
    if (m_pace.flush())
        m_panel.Repaint();
    m_panel.SetCaption("");
    m_panel.Repaint();
}

void SweepProgress::addReportLine(const std::string& line)
{
    List->AddLine(line);
}

void SweepProgress::setReportStatus(const std::string& text)
{
    // Written at the end of every directory, or at the screen's pace on several threads:
    // the sweep's heartbeat also where nothing matches.
    List->SetStatus(text);
    apply();
    keepAlive();
}

// Setting the native caption costs more than the rest of a removal (the text converted,
// the accessible name, two updates), and removals come far faster than a screen shows
// them. So the text is only kept here, and given to the panel where it can be seen: when
// the panel is painted, before the queue is looked at (a screen reader may read it then),
// at the end of every directory and at the end of the run. Whenever it is seen it is the
// last removal's.
void SweepProgress::showProgress(const std::string& text)
{
    m_text.assign(text);
    m_applied = false;
    if (m_pace.due(ProgressPace::Clock::now())) {
        apply();
        m_panel.Repaint();
    }
    keepAlive();
}

bool SweepProgress::stopRequested() const
{
    return Application->SessionEnding();
}

void SweepProgress::apply()
{
    if (m_applied)
        return;
    m_panel.SetCaption(m_text);
    m_applied = true;
    // A reader may read the line out: told of the first one at once, then at most once a
    // second, of the one it shows then (it can always read the line's present text).
    if (m_announcePace.due(ProgressPace::Clock::now()))
        m_panel.AnnounceName();
}

void SweepProgress::keepAlive()
{
    if (!m_applied && Application->KeepAliveLooks())
        apply();
    Application->KeepAlive();
}

} // namespace app
