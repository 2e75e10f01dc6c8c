/*
 * Builds the modal version editor: two drop-downs of fixed version numbers and a service-pack
 * drop-down, whose current texts Result joins into one MinVersion or OnlyBelowVersion value. Pick
 * runs the dialog and returns that value only when OK closes it.
 */
#include "versionform.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "pickerbuttons.h"

namespace {

QComboBox *VersionList(const QString &name)
{
    auto *list = new QComboBox;
    list->setObjectName(name);
    // The empty first item leaves a part blank; as the first item added it is also the starting
    // selection.
    list->addItems({QString(), QStringLiteral("0"), QStringLiteral("4.0"), QStringLiteral("4.0.950"),
                    QStringLiteral("4.0.1111"), QStringLiteral("4.0.1212"), QStringLiteral("4.1.1998"),
                    QStringLiteral("4.1.2222"), QStringLiteral("4.9.3000")});
    // Sizes the box for at least nine characters, more than the eight of the longest entry.
    list->setMinimumContentsLength(9);
    return list;
}

} // namespace

TVersionForm::TVersionForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("バージョンエディタ"));
    auto *layout = new QVBoxLayout(this);

    auto *windowsGroup = new QGroupBox(QStringLiteral("Windowsのバージョン"));
    auto *windowsLayout = new QHBoxLayout(windowsGroup);
    m_windows = VersionList(QStringLiteral("WindowsList"));
    windowsLayout->addWidget(m_windows);
    windowsLayout->addStretch();
    layout->addWidget(windowsGroup);

    auto *ntGroup = new QGroupBox(QStringLiteral("WindowsNTのバージョン"));
    auto *ntLayout = new QHBoxLayout(ntGroup);
    m_nt = VersionList(QStringLiteral("NtList"));
    ntLayout->addWidget(m_nt);
    m_servicePack = new QComboBox;
    m_servicePack->setObjectName(QStringLiteral("ServicePackList"));
    m_servicePack->addItem(QString());
    // An empty entry, then sp1 to sp6.
    for (int pack = 1; pack <= 6; ++pack)
        m_servicePack->addItem(QStringLiteral("sp%1").arg(pack));
    auto *packLabel = new QLabel(QStringLiteral("サービスパック"));
    packLabel->setBuddy(m_servicePack);
    ntLayout->addWidget(packLabel);
    ntLayout->addWidget(m_servicePack);
    ntLayout->addStretch();
    layout->addWidget(ntGroup);

    AddPickerButtons(*this, *layout);
}

QString TVersionForm::Result() const
{
    // No separator between NT version and pack: "4.0", "4.0" and "sp6" give "4.0,4.0sp6"; the
    // untouched editor gives ",".
    return m_windows->currentText() + QLatin1Char(',') + m_nt->currentText() + m_servicePack->currentText();
}

std::optional<QString> TVersionForm::Pick(QWidget *parent)
{
    // The dialog lives on the stack, so its result is read before it is destroyed.
    TVersionForm dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Result();
}
