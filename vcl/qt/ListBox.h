#pragma once
// Back-end header: the list box as a scroll area that draws its visible rows straight from
// the rows that live in the common code. It keeps a count, a top row, one current row and
// whether that row is selected, nothing per row: a million rows cost no more than ten.
#include "vcl/qt/Control.h"

#include <QAbstractScrollArea>
#include <QStyleOptionViewItem>
#include <functional>

namespace vcl::qt {

class ListView : public QAbstractScrollArea {
public:
    ListView(vcl::PeerHost& host, QWidget* parent);

    // Rows changed in the common code: one refresh, queued, however many rows came.
    void scheduleRefresh();
    // Runs a queued refresh now (before painting, scrolling or being read).
    void flush();
    int refreshes() const { return m_refreshes; }

    int count() const { return m_count; }
    QString rowText(int row) const;
    int rowHeight() const; // logical pixels
    void setItemHeight(int height96);
    // The row under a point of the viewport, -1 below the last one.
    int rowAt(QPoint viewportPoint) const;
    QRect rowRect(int row) const; // in the viewport
    int topRow() const;
    void setTopRow(int row);

    // The current row (-1: none) and whether it is selected. From code: no `picked`.
    int currentRow() const { return m_current; }
    bool currentSelected() const { return m_current >= 0 && m_selected; }
    void setCurrentRow(int row);
    std::function<void(int)> picked; // the user made row `index` current

    QSize sizeHint() const override;

protected:
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void refresh();
    void updateScrollBars();
    void measureRows();   // the rows' width, once the list is shown
    int pageRows() const; // rows wholly inside the viewport, at least one
    int contentWidth() const;
    void initOption(QStyleOptionViewItem& option) const;
    // The user moved to `row`: current, selected, in view, and reported when it changed
    // or `always`.
    void pick(int row, bool always);
    void scrollToRow(int row);
    void updateRow(int row);

    vcl::PeerHost& m_host;
    int m_count = 0;
    int m_itemHeight = 13; // 96 dpi
    int m_current = -1;
    bool m_selected = false;
    bool m_pending = false;
    int m_refreshes = 0;
    mutable int m_contentWidth = -1; // from the last row, as measured when first needed
    bool m_widthStale = true;        // the horizontal bar waits for the rows' width
};

} // namespace vcl::qt
