// Qt: the list is a pop-up window of its own; the offscreen platform grabs one window at
// a time, so the form and the pop-up are grabbed apart and put together where they lie.
#include "../DriveComboShot.h"

#include "DriveTable.h"
#include "platform/Testing.h"
#include "platform/posix/DriveIcons.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPixmap>
#include <QThread>

std::shared_ptr<void> showEveryDriveKind()
{
    using namespace platform;
    using namespace platform::posix;
    auto table = std::make_shared<DriveTable>(std::vector<TableDrive>{
        {'C', DriveType::Fixed, "Filesystem root (/)", iconFixed, "/"},
        {'D', DriveType::Fixed, "home (/home)", iconFixed, "/home/"},
        {'E', DriveType::CdRom, "Ubuntu 24.04 amd64 (/media/user/cdrom)", iconOptical, "/media/user/cdrom/"},
        {'F', DriveType::Removable, "USB & STICK (/media/user/USB & STICK)", iconRemovable, "/media/user/USB & STICK/"},
        {'G', DriveType::Remote, "share (/mnt/share)", iconRemote, "/mnt/share/"},
        {'H', DriveType::RamDisk, "tmp (/tmp)", iconRamDisk, "/tmp/"},
    });
    table->setIconSizes(systemDriveServices().smallIconSize(), systemDriveServices().largeIconSize());
    platform::testing::setDriveServices(table.get());
    return std::shared_ptr<void>(table.get(), [table](void*) { platform::testing::setDriveServices(nullptr); });
}

bool saveOpenDropDown(TDriveCombo& combo, const std::string& path)
{
    auto* box = reinterpret_cast<QComboBox*>(combo.Peer()->nativeHandle());
    if (!box)
        return false;
    box->showPopup();
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    QWidget* form = box->window();
    QWidget* popup = box->view()->window();
    QRect formArea(form->mapToGlobal(QPoint(0, 0)), form->size());
    QRect popupArea = popup->isVisible() ? popup->geometry() : QRect();
    QRect area = formArea.united(popupArea);
    // At the screen's device pixels, so that a scaled screen is seen as it is drawn.
    qreal ratio = form->devicePixelRatioF();
    QPixmap picture(area.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(0x30, 0x30, 0x30));
    QPainter painter(&picture);
    painter.drawPixmap(formArea.topLeft() - area.topLeft(), form->grab());
    if (!popupArea.isNull())
        painter.drawPixmap(popupArea.topLeft() - area.topLeft(), popup->grab());
    painter.end();
    return !popupArea.isNull() && picture.save(QString::fromStdString(path));
}
