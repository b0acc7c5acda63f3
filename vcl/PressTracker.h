#pragma once
// The mouse logic of the controls we draw: a click is a press and a release on the
// control; it looks held down while the button is held with the pointer on it, and hot
// while the pointer is over it. One copy for both back ends, fed by the surface's reports.
#include "vcl/Peer.h"

namespace vcl {

class PressTracker {
public:
    struct Outcome {
        bool lookChanged = false;
        bool clicked = false;
    };

    Outcome take(const MouseReport& report)
    {
        bool hot = m_hot, pressed = m_pressed;
        bool clicked = false;
        switch (report.action) {
        case MouseAction::Enter: m_hot = true; break;
        case MouseAction::Leave: m_hot = false; break;
        case MouseAction::Down:
            m_down = m_pressed = true;
            m_hot = true;
            break;
        case MouseAction::Move:
            m_pressed = m_down && report.inside;
            if (!m_down)
                m_hot = report.inside;
            break;
        case MouseAction::Up:
            clicked = m_down && report.inside;
            m_down = m_pressed = false;
            m_hot = report.inside;
            break;
        case MouseAction::Cancel: m_down = m_pressed = false; break;
        }
        return {hot != m_hot || pressed != m_pressed, clicked};
    }

    bool hot() const { return m_hot; }
    bool pressed() const { return m_pressed; }

private:
    bool m_hot = false;
    bool m_down = false;
    bool m_pressed = false;
};

} // namespace vcl
