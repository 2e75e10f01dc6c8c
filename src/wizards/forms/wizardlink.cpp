/*
 * Two helpers for wizard pages: a rich-text label whose link opens through QDesktopServices, and a
 * bold heading 1.25 times the label's default point size.
 */
#include "wizardlink.h"

#include <QDesktopServices>
#include <QFont>
#include <QLabel>
#include <QUrl>

QLabel *MakeWizardLink(const QString &text, const QString &url, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Both the address and the caption are escaped before being placed in the anchor.
    label->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped()));
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setOpenExternalLinks(false);
    // The label is the connection's context, so the connection ends when the label is destroyed.
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString &link) { QDesktopServices::openUrl(QUrl(link)); });
    return label;
}

QLabel *MakeWizardHeading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    // For example, a 9 pt default becomes 11.25 pt.
    font.setPointSizeF(font.pointSizeF() * 1.25);
    label->setFont(font);
    return label;
}
