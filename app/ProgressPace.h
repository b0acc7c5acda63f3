#pragma once
// Progress at the screen's pace: removals may come far faster than a screen shows them,
// so the status panel is painted at most once a frame; the text set meanwhile is always
// the last one, and whatever was not painted yet is painted before the panel is emptied.
#include <chrono>

namespace app {

class ProgressPace {
public:
    using Clock = std::chrono::steady_clock;

    explicit ProgressPace(Clock::duration frame = std::chrono::milliseconds(16))
        : m_frame(frame)
    {
    }

    // A new run: the first text is painted at once.
    void start()
    {
        m_painted = false;
        m_pending = false;
    }

    // A new text has been set at `now`; true when it is to be painted now.
    bool due(Clock::time_point now)
    {
        if (m_painted && now - m_lastPaint < m_frame) {
            m_pending = true;
            return false;
        }
        m_painted = true;
        m_pending = false;
        m_lastPaint = now;
        return true;
    }

    // True when the last text set has not been painted yet (and counts it as painted).
    bool flush()
    {
        bool pending = m_pending;
        m_pending = false;
        return pending;
    }

private:
    Clock::duration m_frame;
    Clock::time_point m_lastPaint{};
    bool m_painted = false;
    bool m_pending = false;
};

} // namespace app
