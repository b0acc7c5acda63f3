/*
 * Renders Qt widgets into PNG files, either a given form's window at once or the next modal box,
 * found by polling every 20 ms.
 */
#include "SampleWindows.h"

#include "vcl/qt/Control.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

bool grabWindowToPng(TCustomForm& form, const std::string& path)
{
    QWidget* window = vcl::qt::widgetOf(form.Peer());
    if (!window)
        return false;
    return window->grab().save(QString::fromStdString(path), "PNG");
}

bool grabNextBoxToPng(const std::string& path)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, path] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        timer->deleteLater();
        timer->stop();
        box->grab().save(QString::fromStdString(path), "PNG");
        box->close();
    });
    timer->start();
    // The polling runs from the event loop, so true means the watch has started, before any
    // picture exists.
    return true;
}
