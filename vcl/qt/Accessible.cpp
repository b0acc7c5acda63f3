/*
 * Gives Qt's accessibility layer an interface for widgets that are also an AccessibleSource. Once
 * installAccessible has registered the factory, Qt hands it objects, and the interface it returns
 * forwards role, name, description and press to the source, leaving the rest to QAccessibleWidget.
 * The helpers after it map roles, strip mnemonic marks and send name-change notices.
 */
#include "vcl/qt/Accessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace vcl::qt {

namespace {

class SourceAccessible : public QAccessibleWidget {
public:
    SourceAccessible(QWidget* widget, AccessibleSource* source)
        : QAccessibleWidget(widget, source->accessibleRole()),
          m_source(source)
    {
    }

    QAccessible::Role role() const override { return m_source->accessibleRole(); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name || t == QAccessible::Description)
            return m_source->accessibleText(t);
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Offered only while the widget is enabled; doAction tests the same again, as the state
        // may change after the names were read.
        if (m_source->pressable() && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() && m_source->pressable() && widget()->isEnabled())
            m_source->press();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    AccessibleSource* m_source;
};

QAccessibleInterface* makeAccessible(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // AccessibleSource is no QObject, so only dynamic_cast can find it. Null leaves the object to
    // Qt's other factories.
    if (auto* source = dynamic_cast<AccessibleSource*>(object); source && widget)
        return new SourceAccessible(widget, source);
    return nullptr;
}

} // namespace

void installAccessible()
{
    // The static's initialiser runs once, so later calls install nothing more.
    static bool installed = [] {
        QAccessible::installFactory(makeAccessible);
        return true;
    }();
    (void)installed;
}

QAccessible::Role toQRole(vcl::AccessibleRole role, QAccessible::Role fallback)
{
    switch (role) {
    case vcl::AccessibleRole::Pane: return QAccessible::Pane;
    case vcl::AccessibleRole::Grouping: return QAccessible::Grouping;
    case vcl::AccessibleRole::Graphic: return QAccessible::Graphic;
    case vcl::AccessibleRole::PushButton: return QAccessible::Button;
    case vcl::AccessibleRole::StatusBar: return QAccessible::StatusBar;
    case vcl::AccessibleRole::Default: break;
    }
    return fallback;
}

QString withoutMnemonic(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skipping the mark copies the next character as it is: "&Open" gives "Open" and "A&&B"
        // gives "A&B". A trailing "&" marks nothing and stays.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

namespace {
void (*g_noticeWatcher)(QWidget*) = nullptr;
}

void setNoticeWatcher(void (*watcher)(QWidget* widget))
{
    g_noticeWatcher = watcher;
}

void announceName(QWidget* widget)
{
    if (g_noticeWatcher)
        g_noticeWatcher(widget);
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace vcl::qt
