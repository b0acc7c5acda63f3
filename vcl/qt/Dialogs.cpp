#include "vcl/qt/Backend.h"
#include "vcl/qt/Control.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace vcl::qt {
namespace {

// The platform's message texts break lines with "\r" or "\r\n".
QString messageText(const std::string& text)
{
    QString result = toQString(text);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

QWidget* activeOwner()
{
    QWidget* owner = QApplication::activeModalWidget();
    return owner ? owner : QApplication::activeWindow();
}

} // namespace

TModalResult QtBackend::warningYesNo(const std::string& caption, const std::string& text,
                                     TModalResult defaultButton)
{
    QMessageBox box(QMessageBox::Warning, toQString(caption), messageText(text), QMessageBox::NoButton, activeOwner());
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(defaultButton == mrNo ? no : yes);  // Enter, and the focus
    box.setEscapeButton(no);    // Escape
    // A reader opens the box on its default button and reads the text as what the box says.
    box.setAccessibleDescription(box.text());
    box.defaultButton()->setFocus();
    box.exec();
    return box.clickedButton() == yes ? mrYes : mrNo;
}

void QtBackend::errorBox(const std::string& caption, const std::string& text)
{
    QMessageBox box(QMessageBox::Critical, toQString(caption), messageText(text), QMessageBox::Ok, activeOwner());
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace vcl::qt
