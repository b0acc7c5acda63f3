/*
 * Renders the form's widget off its window and saves it; a missing widget or failed save gives
 * false.
 */
#include "SampleWindows.h"

#include "vcl/qt/Control.h"

#include <QPixmap>
#include <QWidget>

bool grabWindowToPng(TCustomForm& form, const std::string& path)
{
    QWidget* window = vcl::qt::widgetOf(form.Peer());
    if (!window)
        return false;
    return window->grab().save(QString::fromStdString(path), "PNG");
}
