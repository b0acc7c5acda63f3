#include "vcl/qt/ListBox.h"

#include "vcl/qt/Control.h"
#include "vcl/qt/Input.h"
#include "vcl/qt/ListBoxAccessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace vcl::qt {

ListView::ListView(vcl::PeerHost& host, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_host(host)
{
    installListAccessible();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // Rows wider than the list scroll sideways, as Qt's own lists do; the platform's list
    // (no WS_HSCROLL) cuts them off.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(1);
}

void ListView::scheduleRefresh()
{
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(
        this, [this] { flush(); }, Qt::QueuedConnection);
}

void ListView::flush()
{
    if (m_pending)
        refresh();
}

void ListView::refresh()
{
    m_pending = false;
    m_count = m_host.hostItemCount(); // the rows are sorted in when their texts are read
    if (m_current >= m_count) {
        m_current = -1;
        m_selected = false;
    }
    m_contentWidth = -1;
    m_widthStale = true;
    ++m_refreshes;
    updateScrollBars();
    measureRows(); // a shown list paints these rows next: both bars before the paint
    viewport()->update();
    listRowsChanged(this);
}

QString ListView::rowText(int row) const
{
    if (row < 0 || row >= m_count)
        return {};
    return toQString(m_host.hostItemText(row));
}

int ListView::rowHeight() const
{
    return std::max(1, scaled(m_itemHeight));
}

void ListView::setItemHeight(int height96)
{
    m_itemHeight = height96;
    updateScrollBars();
    viewport()->update();
}

int ListView::topRow() const
{
    return verticalScrollBar()->value();
}

void ListView::setTopRow(int row)
{
    flush();
    measureRows();
    updateScrollBars();
    verticalScrollBar()->setValue(row);
}

int ListView::rowAt(QPoint at) const
{
    if (at.y() < 0 || at.x() < 0 || at.x() >= viewport()->width())
        return -1;
    int row = topRow() + at.y() / rowHeight();
    return row < m_count ? row : -1;
}

QRect ListView::rowRect(int row) const
{
    // As wide as the widest of the text and the viewport: the selection spans the row.
    int width = std::max(contentWidth(), viewport()->width());
    return QRect(-horizontalScrollBar()->value(), (row - topRow()) * rowHeight(), width, rowHeight());
}

int ListView::pageRows() const
{
    // Until the area is shown its viewport keeps a made-up size: what it will get then.
    int height = isVisible() ? viewport()->height() : maximumViewportSize().height();
    return std::max(1, height / rowHeight());
}

// Every row is as wide as the last one needs (the longest, most likely, of sorted paths):
// one row measured, not a million.
int ListView::contentWidth() const
{
    if (m_contentWidth < 0) {
        if (m_count == 0) {
            m_contentWidth = 0;
        } else {
            QStyleOptionViewItem option;
            initOption(option);
            option.text = rowText(m_count - 1);
            m_contentWidth = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width();
        }
    }
    return m_contentWidth;
}

void ListView::measureRows()
{
    if (m_widthStale && isVisible()) {
        m_widthStale = false;
        updateScrollBars();
    }
}

void ListView::updateScrollBars()
{
    // The width first: its bar, shown or hidden, changes how many rows fit. It is measured
    // only once rows are to be seen: measuring reads a row, which sorts new lines in, and
    // a new count alone (lines coming in during a sweep) needs no order.
    if (isVisible() && !m_widthStale) {
        QScrollBar* across = horizontalScrollBar();
        across->setPageStep(viewport()->width());
        across->setRange(0, std::max(0, contentWidth() - viewport()->width()));
    }
    // One step per row, the last page ending with the last row.
    QScrollBar* down = verticalScrollBar();
    int page = pageRows();
    down->setPageStep(page);
    down->setRange(0, std::max(0, m_count - page));
}

void ListView::initOption(QStyleOptionViewItem& option) const
{
    // What an item view gives its rows: the widget's state and font, text only, one line.
    option.initFrom(this);
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    if (!hasFocus())
        option.state &= ~QStyle::State_Active;
    option.font = font();
    option.fontMetrics = QFontMetrics(option.font);
    int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    option.decorationSize = QSize(icon, icon);
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.decorationAlignment = Qt::AlignCenter;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = Qt::ElideNone;
    option.showDecorationSelected = style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, this);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
    option.widget = this;
    option.rect = QRect();
}

void ListView::paintEvent(QPaintEvent* event)
{
    flush();
    measureRows(); // the width of new rows, now that they are to be seen
    if (m_count == 0)
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initOption(option);
    const QStyle::State state = option.state;
    const bool enabled = isEnabled();
    option.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
    const bool focus = hasFocus() && m_current >= 0;
    const QRect dirty = event->rect();
    const int height = rowHeight();
    const int top = topRow();
    const int first = std::max(top, top + dirty.top() / height);
    const int last = std::min(m_count - 1, top + dirty.bottom() / height);
    for (int row = first; row <= last; ++row) {
        option.rect = rowRect(row);
        option.state = state;
        if (row == m_current && m_selected)
            option.state |= QStyle::State_Selected;
        if (focus && row == m_current)
            option.state |= QStyle::State_HasFocus;
        option.text = rowText(row);
        style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, this);
    }
}

bool ListView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize)
        updateScrollBars();
    return QAbstractScrollArea::viewportEvent(event);
}

void ListView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    measureRows();
}

void ListView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ListView::scrollContentsBy(int, int)
{
    viewport()->update();
}

void ListView::updateRow(int row)
{
    if (row >= 0 && row < m_count)
        viewport()->update(rowRect(row).intersected(viewport()->rect()));
}

void ListView::scrollToRow(int row)
{
    int top = topRow(), page = pageRows();
    if (row < top)
        verticalScrollBar()->setValue(row);
    else if (row >= top + page)
        verticalScrollBar()->setValue(row - page + 1);
}

void ListView::setCurrentRow(int row)
{
    flush();
    int previous = m_current;
    if (row >= 0 && row < m_count) {
        m_current = row;
        m_selected = true;
        scrollToRow(row);
    } else {
        m_current = -1;
        m_selected = false;
    }
    updateRow(previous);
    updateRow(m_current);
    listCurrentChanged(this);
}

void ListView::pick(int row, bool always)
{
    if (row < 0 || row >= m_count)
        return;
    int previous = m_current;
    bool wasSelected = m_selected;
    m_current = row;
    m_selected = true;
    scrollToRow(row);
    updateRow(previous);
    updateRow(row);
    if (row != previous || !wasSelected)
        listCurrentChanged(this);
    // The user's choice, as the platform's list tells it: a move to another row, and any
    // key or click on a row, even where the selection stays.
    if ((always || row != previous) && picked)
        picked(row);
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    flush();
    if (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    // The platform's list: Page Down goes to the last row in view, and a page on from there.
    int current = m_current, page = pageRows(), top = topRow(), last = m_count - 1;
    int to = -2;
    switch (event->key()) {
    case Qt::Key_Up: to = current < 0 ? 0 : current - 1; break;
    case Qt::Key_Down: to = current < 0 ? 0 : current + 1; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = last; break;
    case Qt::Key_PageDown: {
        int bottom = top + page - 1;
        to = current < bottom ? bottom : current + page - 1;
        break;
    }
    case Qt::Key_PageUp: to = current > top ? top : current - (page - 1); break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        horizontalScrollBar()->triggerAction(event->key() == Qt::Key_Left ? QAbstractSlider::SliderSingleStepSub
                                                                          : QAbstractSlider::SliderSingleStepAdd);
        return;
    default:
        event->ignore(); // Enter, Escape and the rest belong to the window
        return;
    }
    if (m_count > 0)
        pick(std::clamp(to, 0, last), true);
}

void ListView::mousePressEvent(QMouseEvent* event)
{
    flush();
    if (event->button() != Qt::LeftButton)
        return;
    pick(rowAt(event->position().toPoint()), true);
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Reported by the viewport's filter; taken here, so that it goes no further up.
    mousePressEvent(event);
    event->accept();
}

void ListView::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging with the button held moves the selection, scrolling at the edges.
    if (!(event->buttons() & Qt::LeftButton) || m_count == 0)
        return;
    int y = event->position().toPoint().y(), top = topRow();
    int row = y < 0 ? top - 1 : y >= viewport()->height() ? top + pageRows() : top + y / rowHeight();
    pick(std::clamp(row, 0, m_count - 1), false);
}

void ListView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The focus rectangle shows where the keys start, on the first row if none is current
    // (not selected: the user has chosen nothing yet).
    if (m_current < 0 && m_count > 0 && event->reason() != Qt::MouseFocusReason) {
        m_current = 0;
        m_selected = false;
    }
    viewport()->update();
}

void ListView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void ListView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        m_contentWidth = -1;
        m_widthStale = true;
        updateScrollBars();
        viewport()->update();
        break;
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::ActivationChange: viewport()->update(); break;
    default: break;
    }
}

QSize ListView::sizeHint() const
{
    return QSize(256, 192);
}

namespace {

class QtListBox : public QtControl, public vcl::ListBoxPeer {
public:
    QtListBox(vcl::PeerHost& host, vcl::ControlPeer& parent)
        : QtControl(host, new ListView(host, containerOf(parent)))
    {
        // A double click lands on the viewport, which the control's own filter never sees.
        reportInput(view()->viewport(), host);
        view()->picked = [this](int row) { m_host.hostItemPicked(row); };
    }

    int itemIndex() const override
    {
        view()->flush();
        return view()->currentSelected() ? view()->currentRow() : -1;
    }
    void setItemIndex(int index) override { view()->setCurrentRow(index); }

    void setItemHeight(int height) override { view()->setItemHeight(height); }
    void itemsChanged() override { view()->scheduleRefresh(); }
    int topIndex() const override
    {
        view()->flush();
        return view()->topRow();
    }
    void setTopIndex(int index) override
    {
        view()->flush();
        if (index >= 0 && index < view()->count())
            view()->setTopRow(index);
    }
    void repaint() override
    {
        view()->flush();
        widget()->repaint();
    }

protected:
    QPalette::ColorRole colorRole() const override { return QPalette::Base; }
    bool fillsBackground() const override { return false; }

private:
    ListView* view() const { return static_cast<ListView*>(widget()); }
};

} // namespace
} // namespace vcl::qt

std::unique_ptr<vcl::ListBoxPeer> vcl::makeListBox(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<qt::QtListBox>(host, parent);
}
