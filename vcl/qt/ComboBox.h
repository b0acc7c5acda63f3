#pragma once
// Back-end header: the drop-down list combo box, owner-drawn through the common code.
#include "vcl/qt/Control.h"

#include <QComboBox>

namespace vcl::qt {

class ComboWidget : public QComboBox {
public:
    ComboWidget(vcl::PeerHost& host, QWidget* parent);
    bool ownerDraw = false;
    int itemHeight = 16;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    vcl::PeerHost& m_host;
};

} // namespace vcl::qt
