#include "vcl/qt/Backend.h"
#include "vcl/qt/Control.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <algorithm>

namespace vcl::qt {
namespace {

// The platform's message texts break lines with "\r" or "\r\n".
QString messageText(const std::string& text)
{
    QString result = toQString(text);
    // The pair goes first: replacing single "\r" first would turn "a\r\nb" into "a\n\nb", with an
    // empty line between.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

QWidget* activeOwner()
{
    // An open modal dialog is preferred as owner, so the box stacks above it. With no active
    // window the result is null and the box has no parent.
    QWidget* owner = QApplication::activeModalWidget();
    return owner ? owner : QApplication::activeWindow();
}

// The warning box laid out as the Windows flavour lays out its own (vcl/win32/Dialogs.cpp),
// in the face of the program's windows: the icon at the left, the text beside it broken at
// 360 pixels at most, "&Yes" and "&No" centred under them, the box centred on the screen.
// QMessageBox would use the desktop's face, its buttons at the right, a text width of its
// own choosing that breaks the text at 192 dpi, and a place above the centre.
class WarningBox : public QDialog {
public:
    WarningBox(QWidget* owner, const QString& caption, const QString& text, bool defaultNo)
        : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                             | Qt::WindowCloseButtonHint)
    {
        setWindowTitle(caption);
        QFont face = toQFont(TFontData{});
        setFont(face);
        QFontMetrics metrics(face);
        int icon = scaled(32), margin = scaled(12);
        QRect measured = metrics.boundingRect(QRect(0, 0, scaled(360), 0), Qt::TextWordWrap, text);
        int buttonW = scaled(75), buttonH = std::max(scaled(23), metrics.height() + scaled(8)), gap = scaled(8);
        int textW = std::max(measured.width() + scaled(4), 2 * buttonW + gap - icon - margin);
        int textH = measured.height();
        int bodyH = std::max(icon, textH);
        int clientW = margin + icon + margin + textW + margin;
        int clientH = margin + bodyH + margin + buttonH + margin;

        auto* picture = new QLabel(this);
        picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(icon, icon));
        picture->setGeometry(margin, margin, icon, icon);
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("text"));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(margin + icon + margin, margin + (bodyH - textH) / 2, textW, textH);

        int buttonsX = (clientW - (2 * buttonW + gap)) / 2, buttonsY = margin + bodyH + margin;
        m_yes = new QPushButton(QStringLiteral("&Yes"), this);
        m_yes->setGeometry(buttonsX, buttonsY, buttonW, buttonH);
        auto* no = new QPushButton(QStringLiteral("&No"), this);
        no->setGeometry(buttonsX + buttonW + gap, buttonsY, buttonW, buttonH);
        // The default button wears the default frame, answers Enter and has the focus.
        QPushButton* byDefault = defaultNo ? no : m_yes;
        byDefault->setDefault(true);
        connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
        connect(no, &QPushButton::clicked, this, &QDialog::reject); // so are Escape and the close box
        setFixedSize(clientW, clientH);

        // Centred as the program's centred windows are: the frame the window manager adds
        // counted in (vcl::Backend::frameSize), on the owner's screen.
        QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        int outerW = clientW + scaled(6), outerH = clientH + scaled(25);
        move(area.left() + (area.width() - outerW) / 2, area.top() + (area.height() - outerH) / 2);
        // A reader opens the box on its default button and reads the text as what the box says.
        setAccessibleDescription(text);
        byDefault->setFocus();
    }

    bool answeredYes() const { return result() == QDialog::Accepted; }

private:
    QPushButton* m_yes = nullptr;
};

} // namespace

TModalResult QtBackend::warningYesNo(const std::string& caption, const std::string& text, TModalResult defaultButton)
{
    WarningBox box(activeOwner(), toQString(caption), messageText(text), defaultButton == mrNo);
    box.exec();
    return box.answeredYes() ? mrYes : mrNo;
}

void QtBackend::errorBox(const std::string& caption, const std::string& text)
{
    QMessageBox box(QMessageBox::Critical, toQString(caption), messageText(text), QMessageBox::Ok, activeOwner());
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace vcl::qt
