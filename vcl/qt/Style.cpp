#include "vcl/qt/Style.h"

#include "vcl/qt/Control.h"

#include <QApplication>
#include <QProxyStyle>

namespace vcl::qt {
namespace {

class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle()
        : QProxyStyle(QApplication::style()->name())
    {
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        // The tables leave a check box's caption its width less 17 pixels, the platform's
        // box and gap; Fusion's 14 and 6 cut the short captions ("*.moi" in 42).
        case PM_IndicatorWidth:
        case PM_IndicatorHeight: return scaled(13);
        case PM_CheckBoxLabelSpacing: return scaled(3);
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        // The style's own pop-up lays the list over the field, the current item on it.
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

QStyle* classicStyle()
{
    static ClassicStyle* style = [] {
        auto* made = new ClassicStyle;
        made->setParent(qApp); // goes with the application
        return made;
    }();
    return style;
}

} // namespace vcl::qt
