/*
 * Dialog for one zip row, with a zip path field and a destination field, each beside a helper
 * button. ZipPath and Destination return the fields' raw text. Browsing takes its start folder
 * from m_paths and uses the optional ForScript conversion on the chosen file.
 */
#include "unzipform.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "browsedialogs.h"
#include "editorconst.h"

TUnZipForm::TUnZipForm(TIssiPaths paths, QWidget *parent) : QDialog(parent), m_paths(std::move(paths))
{
    setObjectName(QStringLiteral("TUnZipForm"));
    setWindowTitle(QStringLiteral("Zip解凍設定ダイアログ"));

    m_zip = new QLineEdit(this);
    m_zip->setObjectName(QStringLiteral("ZipPath"));
    m_browse = new QPushButton(QStringLiteral("参照(&R)..."), this);
    m_browse->setObjectName(QStringLiteral("BrowseZip"));
    m_destination = new QLineEdit(this);
    m_destination->setObjectName(QStringLiteral("UnZipDir"));
    m_constant = new QPushButton(QStringLiteral("定数(&C)..."), this);
    m_constant->setObjectName(QStringLiteral("PickConstant"));

    auto *grid = new QGridLayout;
    auto *zipLabel = new QLabel(QStringLiteral("組み込むZipファイル"), this);
    zipLabel->setBuddy(m_zip);
    auto *destinationLabel = new QLabel(QStringLiteral("解凍先"), this);
    destinationLabel->setBuddy(m_destination);
    grid->addWidget(zipLabel, 0, 0);
    grid->addWidget(m_zip, 0, 1);
    grid->addWidget(m_browse, 0, 2);
    grid->addWidget(destinationLabel, 1, 0);
    grid->addWidget(m_destination, 1, 1);
    grid->addWidget(m_constant, 1, 2);
    grid->setColumnStretch(1, 1);

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("OK(&O)"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("OkButton"));
    m_ok->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelButton"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(buttons);
    // The width is set to 480; the height comes from the layout's size hint.
    resize(480, sizeHint().height());

    connect(m_browse, &QPushButton::clicked, this, &TUnZipForm::BrowseZip);
    connect(m_constant, &QPushButton::clicked, this, &TUnZipForm::PickConstant);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString TUnZipForm::ZipPath() const
{
    return m_zip->text();
}

QString TUnZipForm::Destination() const
{
    return m_destination->text();
}

void TUnZipForm::BrowseZip()
{
    // The filter text passes through IssiQtFilter; the dialog starts from the field's current path
    // or from the base folder.
    const QString path = BrowseForOpenFile(this, IssiQtFilter(u"ZIP(*.zip)|*.zip"),
                                           BrowseStart(m_zip->text(), m_paths.BaseFolder));
    if (!path.isEmpty())
        m_zip->setText(m_paths.ForScript ? m_paths.ForScript(path) : path);
}

void TUnZipForm::PickConstant()
{
    // Appended to what the field holds: a constant may follow text typed before it.
    if (const auto constant = TEditorConst::Pick(this)) {
        // Nothing changes when Pick returns no constant.
        m_destination->setText(m_destination->text() + *constant);
        // Focus goes back to the field so typing can continue after the constant.
        m_destination->setFocus();
    }
}
