/*
 * Presents a ListView to assistive technology as a list with one child per row. The factory gives
 * Qt a ListAccessible for the view, which makes a RowAccessible the first time a row is asked for
 * and remembers its registered id. A row holds only its index and a guarded pointer, reading text,
 * place and state live from the view. Since an index means another text once rows change, a
 * refresh drops the rows made so far before it announces the reorder.
 */
#include "vcl/qt/ListBoxAccessible.h"

#include "vcl/qt/ListBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <unordered_map>

namespace vcl::qt {

namespace {

class ListAccessible;

// One row: its text as its name, where it is on the screen, whether it is selected.
class RowAccessible : public QAccessibleInterface {
public:
    RowAccessible(ListView* view, int row)
        : m_view(view),
          m_row(row)
    {
    }

    // The pointer turns null when the view is destroyed, and a shrunken list leaves high indexes
    // behind: with a count of 5, row 5 is no longer valid.
    bool isValid() const override { return m_view && m_row < m_view->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? m_view->rowText(m_row) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        QWidget* port = m_view->viewport();
        // Clipped to the viewport, so a half-scrolled row reports its visible part and one out of
        // view an empty rectangle.
        QRect r = m_view->rowRect(m_row).intersected(port->rect());
        return r.isEmpty() ? QRect() : QRect(port->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = true;
        s.focusable = true;
        // Must come before the reads below, which go through the view pointer.
        if (!isValid())
            return s;
        bool current = m_view->currentRow() == m_row;
        // A row can be focused without being selected: tabbing into a list with no current row
        // makes row 0 current only.
        s.selected = current && m_view->currentSelected();
        s.focused = current && m_view->hasFocus();
        int top = m_view->topRow();
        // A partly visible last row still counts as visible. With top row 10, rows 20 high and a
        // viewport of 90, row 14 starts at 80 and shows, row 15 starts at 100 and does not.
        s.invisible = m_row < top || m_view->rowRect(m_row).top() >= m_view->viewport()->height();
        s.offscreen = s.invisible;
        return s;
    }
    int row() const { return m_row; }

private:
    QPointer<ListView> m_view;
    int m_row;
};

// The list: as many children as rows, each made when first asked for and kept until the
// rows change.
class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(ListView* view)
        : QAccessibleWidget(view, QAccessible::List)
    {
    }
    ~ListAccessible() override { dropRows(); }

    ListView* view() const { return static_cast<ListView*>(widget()); }
    int childCount() const override { return view()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= view()->count())
            return nullptr;
        auto found = m_rows.find(index);
        if (found != m_rows.end())
            return QAccessible::accessibleInterface(found->second);
        auto* row = new RowAccessible(view(), index);
        // Registering hands the row to Qt's cache, which owns it until dropRows() deletes it by
        // id.
        m_rows.emplace(index, QAccessible::registerAccessibleInterface(row));
        return row;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        auto* row = dynamic_cast<const RowAccessible*>(child);
        // Comparing parents turns away a row that belongs to another list.
        return row && row->parent() == this ? row->row() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        int row = view()->rowAt(at);
        return row >= 0 ? child(row) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        int row = view()->currentRow();
        return view()->hasFocus() && row >= 0 ? child(row) : nullptr;
    }
    void dropRows()
    {
        // Deletes the row objects themselves, so pointers got from child() earlier must not be
        // used afterwards.
        for (auto& [row, id] : m_rows)
            QAccessible::deleteAccessibleInterface(id);
        m_rows.clear();
    }

private:
    mutable std::unordered_map<int, QAccessible::Id> m_rows;
};

QAccessibleInterface* makeAccessible(const QString&, QObject* object)
{
    // ListView has no Q_OBJECT, so the class name passed in is its base's; the C++ type decides
    // instead.
    if (auto* view = dynamic_cast<ListView*>(object))
        return new ListAccessible(view);
    return nullptr;
}

ListAccessible* accessibleOf(ListView* view)
{
    // Without an active accessibility client no interface is built just to send a notice.
    if (!QAccessible::isActive())
        return nullptr;
    return dynamic_cast<ListAccessible*>(QAccessible::queryAccessibleInterface(view));
}

} // namespace

void installListAccessible()
{
    // Initialised once, so every ListView constructor can call this.
    static bool installed = [] {
        QAccessible::installFactory(makeAccessible);
        return true;
    }();
    (void)installed;
}

void listRowsChanged(ListView* view)
{
    if (ListAccessible* list = accessibleOf(view)) {
        list->dropRows();
        QAccessibleEvent event(view, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

void listCurrentChanged(ListView* view)
{
    ListAccessible* list = accessibleOf(view);
    int row = view->currentRow();
    // Clearing the current row sends no notice, as there is no child to name.
    if (!list || row < 0)
        return;
    QAccessibleEvent selection(view, QAccessible::Selection);
    selection.setChild(row);
    QAccessible::updateAccessibility(&selection);
    if (view->hasFocus()) {
        QAccessibleEvent focus(view, QAccessible::Focus);
        focus.setChild(row);
        QAccessible::updateAccessibility(&focus);
    }
}

} // namespace vcl::qt
