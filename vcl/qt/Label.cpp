#include "vcl/qt/Control.h"

#include <QLabel>

namespace vcl::qt {

namespace {

class QtLabel : public QtControl, public vcl::LabelPeer {
public:
    QtLabel(vcl::PeerHost& host, vcl::ControlPeer& parent)
        : QtControl(host, new QLabel(containerOf(parent)))
    {
        auto* label = static_cast<QLabel*>(widget());
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setColor(TColor) override {} // transparent over its parent

    // Qt's buddy: the control is "labelled by" the label, and named by its text.
    void setFocusControl(vcl::ControlPeer* control) override
    {
        static_cast<QLabel*>(widget())->setBuddy(widgetOf(control));
    }

protected:
    void applyCaption(const QString& caption) override
    {
        // "&x" underlines x, as the platform's labels show it (there is no buddy to jump to).
        auto* label = static_cast<QLabel*>(widget());
        if (!caption.contains(QLatin1Char('&'))) {
            // Set again because an earlier caption may have left rich text on, and "<b>" would
            // then be read as a tag.
            label->setTextFormat(Qt::PlainText);
            label->setText(caption);
            return;
        }
        QString rich;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            QChar c = caption[i];
            // "R&D" underlines the D, "R&&D" shows one plain ampersand, and an ampersand at the
            // very end is shown as it is.
            if (c == QLatin1Char('&') && i + 1 < caption.size()) {
                QChar next = caption[++i];
                QString escaped = QString(next).toHtmlEscaped();
                rich += next == QLatin1Char('&') ? escaped : QStringLiteral("<u>") + escaped + QStringLiteral("</u>");
            } else {
                rich += QString(c).toHtmlEscaped();
            }
        }
        label->setTextFormat(Qt::RichText);
        // Keeps the caption on one line, as rich text could otherwise break at spaces.
        label->setText(QStringLiteral("<nobr>") + rich + QStringLiteral("</nobr>"));
    }
};

} // namespace
} // namespace vcl::qt

std::unique_ptr<vcl::LabelPeer> vcl::makeLabel(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<qt::QtLabel>(host, parent);
}
