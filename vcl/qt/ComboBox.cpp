#include "vcl/qt/ComboBox.h"

#include "vcl/qt/Canvas.h"
#include "vcl/qt/Control.h"
#include "vcl/qt/Input.h"
#include "vcl/qt/Style.h"

#include <QAbstractItemView>
#include <QListView>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <algorithm>

namespace vcl::qt {

ComboWidget::ComboWidget(vcl::PeerHost& host, QWidget* parent)
    : QComboBox(parent),
      m_host(host)
{
}

void ComboWidget::showPopup()
{
    QComboBox::showPopup();
    // Qt puts a list that opens downwards at the field's last row, one pixel over it; the
    // platform's starts under the field. (One that opens upwards, at the screen's foot,
    // is left where it is.)
    QWidget* popup = view()->window();
    int fieldTop = mapToGlobal(QPoint(0, 0)).y();
    int below = mapToGlobal(QPoint(0, height())).y();
    if (popup->y() > fieldTop && popup->y() < below)
        popup->move(popup->x(), below);
    // As wide as the widest row (its frame and scroll bar added), never narrower than the
    // field, and within the screen: moved left where it would pass the screen's edge.
    int rows = m_host.hostDroppedWidth();
    int around = popup->width() - view()->viewport()->width();
    int frame = popup->frameGeometry().width() - popup->width(); // none on X
    QRect screenArea = screen() ? screen()->availableGeometry() : popup->frameGeometry();
    int wanted = std::min(std::max(popup->width(), rows + around), screenArea.width() - frame);
    if (wanted != popup->width()) {
        int left = std::max(screenArea.left(),
                            std::min(popup->frameGeometry().left(), screenArea.right() + 1 - wanted - frame));
        popup->resize(wanted, popup->height());
        popup->move(left, popup->y()); // the frame's place
    }
}

void ComboWidget::paintEvent(QPaintEvent* event)
{
    if (!ownerDraw) {
        QComboBox::paintEvent(event);
        return;
    }
    // The frame and arrow come from the style; the shown item is the control's to paint,
    // as ODS_COMBOBOXEDIT asks on the platform (selected while the box has the focus).
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect edit = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() < 0)
        return;
    unsigned state = vcl::odComboBoxEdit;
    if (hasFocus())
        state |= vcl::odSelected | vcl::odFocused;
    PainterCanvas canvas(painter, this);
    m_host.hostDrawItem(currentIndex(), TRect{edit.left(), edit.top(), edit.right() + 1, edit.bottom() + 1}, state,
                        canvas);
}

namespace {

// Paints each row of the drop-down list through the control's item painter.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(vcl::PeerHost& host, ComboWidget& combo)
        : QStyledItemDelegate(&combo),
          m_host(host),
          m_combo(combo)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!m_combo.ownerDraw) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        unsigned state = 0;
        if (option.state & QStyle::State_Selected)
            state |= vcl::odSelected;
        if (option.state & QStyle::State_HasFocus || option.state & QStyle::State_Selected)
            state |= vcl::odFocused;
        const QRect& r = option.rect;
        PainterCanvas canvas(*painter, m_combo.view());
        m_host.hostDrawItem(index.row(), TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, state, canvas);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        return m_combo.ownerDraw ? QSize(size.width(), m_combo.itemHeight) : size;
    }

private:
    vcl::PeerHost& m_host;
    ComboWidget& m_combo;
};

class QtComboBox : public QtControl, public vcl::ComboBoxPeer {
public:
    QtComboBox(vcl::PeerHost& host, vcl::ControlPeer& parent)
        : QtControl(host, new ComboWidget(host, containerOf(parent)))
    {
        // A plain list view: the style's menu-like popup would not ask the delegate for
        // the row height.
        auto* list = new QListView(combo());
        list->setUniformItemSizes(true);
        combo()->setView(list);
        combo()->setItemDelegate(new OwnerDrawDelegate(host, *combo()));
        combo()->setEditable(false);
        combo()->setMaxVisibleItems(8);
        // The list opens below the field, as the platform's does.
        combo()->setStyle(classicStyle());
        reportDropDown(combo(), host);
        // activated, unlike currentIndexChanged, comes from the user only.
        QObject::connect(combo(), &QComboBox::activated, combo(), [this](int index) { m_host.hostItemPicked(index); });
    }

    void setOwnerDrawFixed(bool ownerDraw) override
    {
        combo()->ownerDraw = ownerDraw;
        combo()->update();
    }
    // The platform's closed field is as high as an item and its frame, whatever height it
    // was laid out with: a taller item (large icons) makes a taller field.
    void setBounds(const TRect& rect) override
    {
        m_bounds = rect;
        QRect area = scaled(rect);
        area.setHeight(combo()->itemHeight + scaled(kFieldFrame));
        widget()->setGeometry(area);
    }
    void setItemHeight(int height) override
    {
        combo()->itemHeight = height;
        if (auto* list = qobject_cast<QListView*>(combo()->view()))
            list->doItemsLayout();
        setBounds(m_bounds);
    }
    void setItems(const std::vector<std::string>& texts) override
    {
        QStringList list;
        for (const auto& text : texts)
            list << toQString(text);
        combo()->clear();
        combo()->addItems(list);
        combo()->setCurrentIndex(-1);
    }
    void addItem(const std::string& text) override
    {
        int current = combo()->currentIndex();
        combo()->addItem(toQString(text));
        // Qt selects the first item added to an empty box; the platform's does not.
        if (combo()->currentIndex() != current)
            combo()->setCurrentIndex(current);
    }
    void clearItems() override { combo()->clear(); }
    void setItemIndex(int index) override { combo()->setCurrentIndex(index); }

protected:
    QPalette::ColorRole colorRole() const override { return QPalette::Base; }
    bool fillsBackground() const override { return false; }

private:
    static constexpr int kFieldFrame = 6; // the field's 3-D edge and the item's margin, top and bottom
    ComboWidget* combo() const { return static_cast<ComboWidget*>(widget()); }
    TRect m_bounds;
};

} // namespace
} // namespace vcl::qt

std::unique_ptr<vcl::ComboBoxPeer> vcl::makeComboBox(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<qt::QtComboBox>(host, parent);
}
