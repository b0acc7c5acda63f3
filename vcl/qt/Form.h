#pragma once
// Back-end header: the form's top-level widget.
#include "vcl/qt/Accessible.h"
#include "vcl/qt/Control.h"

#include <QWidget>

namespace vcl::qt {

// A frame to assistive technology (a plain widget would be a filler), named by its caption.
class FormWidget : public QWidget, public AccessibleSource {
public:
    explicit FormWidget(vcl::PeerHost& host);
    bool placing = false; // our own geometry change, not the user's
    std::string description;

    QAccessible::Role accessibleRole() const override { return QAccessible::Window; }
    QString accessibleText(QAccessible::Text text) const override;

    // The window icon in two steps (see Icons.h): `first` until the window has first
    // been shown and painted, then `all`.
    void setIconInSteps(const QIcon& all, const QIcon& first);
    // Called once the window is shown: its first exposure brings the icon's second step.
    void awaitFirstExpose();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    vcl::PeerHost& m_host;
    QIcon m_allSizes; // the icon's second step, until the first exposure
    bool m_awaiting = false;
    bool m_exposed = false;
};

class QtForm : public QtControl, public vcl::FormPeer {
public:
    explicit QtForm(vcl::PeerHost& host);

    void setBounds(const TRect&) override {} // forms are placed by setPlacement
    void setVisible(bool visible) override;
    void setBorder(vcl::FormBorder border, unsigned borderIcons) override;
    void setPlacement(int left, int top, int clientWidth, int clientHeight) override;
    void setTabSequence(const std::vector<vcl::ControlPeer*>& controls) override;
    void bringToFront() override;
    void setOwner(vcl::FormPeer* owner) override;
    void setIcon(const TIcon& icon) override;
    void setAccessible(const vcl::AccessibleFacts& facts) override;

protected:
    void applyCaption(const QString& caption) override;

private:
    void applySizePolicy();
    void applyFlags();
    FormWidget* form() const;
    vcl::FormBorder m_border = vcl::FormBorder::Sizeable;
    unsigned m_icons = vcl::biSystemMenu | vcl::biMinimize | vcl::biMaximize;
    bool m_owned = false;
    QSize m_client;
};

} // namespace vcl::qt
