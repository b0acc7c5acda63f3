#pragma once
// Back-end header: our own widgets (forms, surfaces) as assistive technology sees them. A
// widget that is an AccessibleSource answers through an interface of ours, which asks it
// for its role, texts and press action each time: nothing is copied, so a changed caption
// sends no notice of itself (announce() does, when the control says so).
#include "vcl/Peer.h"

#include <QAccessible>
#include <QString>

class QWidget;

namespace vcl::qt {

class AccessibleSource {
public:
    virtual ~AccessibleSource() = default;
    virtual QAccessible::Role accessibleRole() const = 0;
    // Name and Description; the others are Qt's own.
    virtual QString accessibleText(QAccessible::Text text) const = 0;
    // Has the press action (a push button), done by press().
    virtual bool pressable() const { return false; }
    virtual void press() {}
};

// Before the first of our widgets is made.
void installAccessible();
QAccessible::Role toQRole(vcl::AccessibleRole role, QAccessible::Role fallback);
// A caption without its "&" marks ("&&" is one "&").
QString withoutMnemonic(const QString& caption);
// The name of `widget` changed: a reader may read it out.
void announceName(QWidget* widget);
// Sees every such notice (for tests: Qt hands notices on only while a reader listens,
// which the offscreen platform never has).
void setNoticeWatcher(void (*watcher)(QWidget* widget));

} // namespace vcl::qt
