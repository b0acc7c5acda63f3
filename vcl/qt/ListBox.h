#pragma once
// Back-end header: the list box as a model view over the rows that live in the common code.
#include "vcl/qt/Control.h"

#include <QAbstractListModel>
#include <QListView>
#include <functional>

namespace vcl::qt {

class ListModel : public QAbstractListModel {
public:
    explicit ListModel(vcl::PeerHost& host, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Rows changed in the common code: one reset, queued, however many rows came.
    void scheduleRefresh();
    // Runs a queued refresh now (before painting, scrolling or being read).
    void flush();
    int refreshes() const { return m_refreshes; }
    int itemHeight = 13;

private:
    void refresh();
    vcl::PeerHost& m_host;
    int m_count = 0;
    bool m_pending = false;
    int m_refreshes = 0;
};

class ListView : public QListView {
public:
    explicit ListView(QWidget* parent) : QListView(parent) {}
    ListModel* listModel() const { return static_cast<ListModel*>(model()); }
    std::function<void(int)> picked;  // the user made row `index` current
    bool settingFromCode = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

} // namespace vcl::qt
