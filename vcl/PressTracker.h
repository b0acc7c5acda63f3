#pragma once
// The mouse and key logic of the controls we draw: a click is a press and a release on the
// control; it looks held down while the button is held with the pointer on it, and hot
// while the pointer is over it. With the focus, Space held down looks pressed and clicks
// when let go, Enter clicks at once, as the platform's push buttons do. One copy for both
// back ends, fed by the surface's reports.
#include "vcl/Peer.h"

#include <cstdint>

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

    static constexpr std::uint16_t kEnter = 0x0D, kSpace = 0x20;

    // A key went down or up while the control has the focus; `taken` when it is the
    // control's (Space and Enter without Alt or Ctrl).
    Outcome takeKey(bool down, std::uint16_t key, unsigned shift, bool& taken)
    {
        taken = false;
        if ((key != kEnter && key != kSpace) || (shift & (ssAlt | ssCtrl)))
            return {};
        taken = true;
        if (key == kEnter)
            return {false, down};
        bool pressed = m_pressed;
        bool clicked = !down && m_spaceDown;
        m_spaceDown = down;
        m_pressed = down || (m_down && m_hot);
        return {pressed != m_pressed, clicked};
    }

    // The focus left: a Space held down is let go without a click.
    Outcome focusLost()
    {
        if (!m_spaceDown)
            return {};
        m_spaceDown = false;
        bool pressed = m_pressed;
        m_pressed = m_down && m_hot;
        return {pressed != m_pressed, false};
    }

    bool hot() const { return m_hot; }
    bool pressed() const { return m_pressed; }

private:
    bool m_spaceDown = false;
    bool m_hot = false;
    bool m_down = false;
    bool m_pressed = false;
};

} // namespace vcl
