#include "vcl/qt/ListBox.h"

#include "vcl/qt/Control.h"

#include <QScrollBar>
#include <QStyledItemDelegate>

namespace vcl::qt {

ListModel::ListModel(vcl::PeerHost& host, QObject* parent)
    : QAbstractListModel(parent)
    , m_host(host)
{
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_count)
        return {};
    return toQString(m_host.hostItemText(index.row()));
}

void ListModel::scheduleRefresh()
{
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(this, [this] { flush(); }, Qt::QueuedConnection);
}

void ListModel::flush()
{
    if (m_pending)
        refresh();
}

void ListModel::refresh()
{
    m_pending = false;
    beginResetModel();
    m_count = m_host.hostItemCount();  // the rows are sorted in when their texts are read
    endResetModel();
    ++m_refreshes;
}

void ListView::paintEvent(QPaintEvent* event)
{
    listModel()->flush();
    QListView::paintEvent(event);
}

void ListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    // The user's choice only (click, arrow keys): not ours, not a reset of the rows.
    if (!settingFromCode && current.isValid() && current != previous && picked)
        picked(current.row());
}

namespace {

// Every row is one line of the fixed item height.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(ListModel& model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        return QSize(size.width(), scaled(m_model.itemHeight));
    }

private:
    ListModel& m_model;
};

class QtListBox : public QtControl, public vcl::ListBoxPeer {
public:
    QtListBox(vcl::PeerHost& host, vcl::ControlPeer& parent)
        : QtControl(host, new ListView(containerOf(parent)))
    {
        m_model = new ListModel(host, widget());
        view()->setModel(m_model);
        view()->setItemDelegate(new FixedHeightDelegate(*m_model, widget()));
        // All rows alike: the view never measures a million rows one by one.
        view()->setUniformItemSizes(true);
        view()->setSelectionMode(QAbstractItemView::SingleSelection);
        view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        view()->setTextElideMode(Qt::ElideNone);
        view()->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        view()->picked = [this](int row) { m_host.hostItemPicked(row); };
    }

    int itemIndex() const override
    {
        m_model->flush();
        QModelIndex current = view()->currentIndex();
        return current.isValid() && view()->selectionModel()->isSelected(current) ? current.row() : -1;
    }
    void setItemIndex(int index) override
    {
        m_model->flush();
        view()->settingFromCode = true;
        if (index >= 0 && index < m_model->rowCount()) {
            view()->setCurrentIndex(m_model->index(index));
        } else {
            view()->selectionModel()->clearSelection();
            view()->setCurrentIndex(QModelIndex());
        }
        view()->settingFromCode = false;
    }

    void setItemHeight(int height) override
    {
        m_model->itemHeight = height;
        view()->reset();
        view()->doItemsLayout();
    }
    void itemsChanged() override { m_model->scheduleRefresh(); }
    int topIndex() const override
    {
        m_model->flush();
        QModelIndex top = view()->indexAt(QPoint(1, 1));
        return top.isValid() ? top.row() : 0;
    }
    void setTopIndex(int index) override
    {
        m_model->flush();
        if (index >= 0 && index < m_model->rowCount())
            view()->scrollTo(m_model->index(index), QAbstractItemView::PositionAtTop);
    }
    void repaint() override
    {
        m_model->flush();
        widget()->repaint();
    }

protected:
    QPalette::ColorRole colorRole() const override { return QPalette::Base; }
    bool fillsBackground() const override { return false; }

private:
    ListView* view() const { return static_cast<ListView*>(widget()); }
    ListModel* m_model;
};

} // namespace
} // namespace vcl::qt

std::unique_ptr<vcl::ListBoxPeer> vcl::makeListBox(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<qt::QtListBox>(host, parent);
}
