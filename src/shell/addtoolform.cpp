/*
 * Builds a dialog that edits one user tool. It has required name and path fields, a parameters
 * field and a working-folder field, and four option check boxes. The path and folder fields have
 * picker buttons, and the path, parameters and folder fields each have a "$" button whose menu is
 * built for that field. SetTool copies a TToolObject into the widgets and Tool reads them back.
 * UpdateOk follows the name and path edits.
 */
#include "addtoolform.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "filedialogs.h"
#include "folderdialog.h"
#include "toolmacromenu.h"

namespace {

// Makes the "$" button for one field. InstantPopup opens the menu on a plain click, with no
// separate arrow. The menu comes from CreateToolMacroMenu for field, with the button as its
// parent, so it lives as long as the button.
QToolButton *MacroButton(QLineEdit *field, const char *name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("$"));
    button->setToolTip(QStringLiteral("マクロの挿入"));
    button->setMenu(CreateToolMacroMenu(field, button));
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

// The "..." button. The constructor connects its click to a file or folder picker.
QToolButton *PickButton(const char *name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("..."));
    return button;
}

// Q and S convert between std::string and QString through UTF-8, the encoding
// QString::fromStdString and toStdString use.
QString Q(const std::string &text) { return QString::fromStdString(text); }
std::string S(const QLineEdit *field) { return field->text().toStdString(); }

} // namespace

TAddToolForm::TAddToolForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("ツールの追加"));

    auto *required = new QGroupBox(QStringLiteral("必須情報"), this);
    m_name = new QLineEdit(required);
    m_name->setObjectName(QStringLiteral("NameEdit"));
    m_path = new QLineEdit(required);
    m_path->setObjectName(QStringLiteral("PathEdit"));
    QToolButton *pickPath = PickButton("PathPickButton", required);
    auto *requiredLayout = new QGridLayout(required);
    requiredLayout->addWidget(new QLabel(QStringLiteral("ツール名"), required), 0, 0);
    requiredLayout->addWidget(m_name, 0, 1, 1, 3);
    requiredLayout->addWidget(new QLabel(QStringLiteral("ツールのパス"), required), 1, 0);
    requiredLayout->addWidget(m_path, 1, 1);
    requiredLayout->addWidget(pickPath, 1, 2);
    // The path field also takes macros, so it has both a picker and a macro button in columns 2
    // and 3.
    requiredLayout->addWidget(MacroButton(m_path, "PathMacroButton", required), 1, 3);

    auto *other = new QGroupBox(QStringLiteral("その他"), this);
    m_parameters = new QLineEdit(other);
    m_parameters->setObjectName(QStringLiteral("ParametersEdit"));
    m_folder = new QLineEdit(other);
    m_folder->setObjectName(QStringLiteral("FolderEdit"));
    QToolButton *pickFolder = PickButton("FolderPickButton", other);
    auto *otherLayout = new QGridLayout(other);
    otherLayout->addWidget(new QLabel(QStringLiteral("コマンドラインパラメータ"), other), 0, 0);
    // The parameters field spans columns 1 and 2 because it has no picker, only the macro button
    // in column 3.
    otherLayout->addWidget(m_parameters, 0, 1, 1, 2);
    otherLayout->addWidget(MacroButton(m_parameters, "ParametersMacroButton", other), 0, 3);
    otherLayout->addWidget(new QLabel(QStringLiteral("作業ディレクトリ"), other), 1, 0);
    otherLayout->addWidget(m_folder, 1, 1);
    otherLayout->addWidget(pickFolder, 1, 2);
    // The folder field also has both buttons, which keeps its columns aligned with the path row
    // above.
    otherLayout->addWidget(MacroButton(m_folder, "FolderMacroButton", other), 1, 3);

    auto *options = new QGroupBox(QStringLiteral("オプション"), this);
    m_shell = new QCheckBox(QStringLiteral("ShellExecuteを使う"), options);
    m_redirect = new QCheckBox(QStringLiteral("標準出力をリダイレクトする"), options);
    m_hide = new QCheckBox(QStringLiteral("非表示で実行"), options);
    m_saveFirst = new QCheckBox(QStringLiteral("ツール起動前に上書き保存を呼ぶ"), options);
    auto *optionsLayout = new QGridLayout(options);
    optionsLayout->addWidget(m_shell, 0, 0);
    optionsLayout->addWidget(m_redirect, 0, 1);
    optionsLayout->addWidget(m_hide, 1, 0);
    optionsLayout->addWidget(m_saveFirst, 1, 1);

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("OK(&O)"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(required);
    layout->addWidget(other);
    layout->addWidget(options);
    layout->addWidget(buttons);
    resize(520, sizeHint().height());

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_name, &QLineEdit::textChanged, this, &TAddToolForm::UpdateOk);
    connect(m_path, &QLineEdit::textChanged, this, &TAddToolForm::UpdateOk);
    // Filters the picker by executable, with an all-files entry. A cancelled picker leaves the
    // field as it was.
    connect(pickPath, &QToolButton::clicked, this, [this] {
        const QString path = AskOpenFileName(
            this, {QStringLiteral("実行ファイル(*.exe) (*.exe)"), QStringLiteral("全てのファイル(*.*) (*)")}, m_path->text());
        if (!path.isEmpty())
            m_path->setText(path);
    });
    connect(pickFolder, &QToolButton::clicked, this, [this] {
        // AskFolder starts from the folder already typed. An empty answer, as from a cancel,
        // changes nothing.
        const QString folder = AskFolder(this, QStringLiteral("ディレクトリの選択"), m_folder->text());
        if (!folder.isEmpty())
            m_folder->setText(folder);
    });
    // Called once here, so OK starts disabled while the name and path are empty.
    UpdateOk();
}

// The path is only required to be non-empty and is not checked on disk, so a path made of macro
// text still enables OK.
void TAddToolForm::UpdateOk() { m_ok->setEnabled(!m_name->text().isEmpty() && !m_path->text().isEmpty()); }

// Copies every field and flag. Each text edit emits textChanged, so UpdateOk runs again through
// the connections.
void TAddToolForm::SetTool(const TToolObject &tool)
{
    m_name->setText(Q(tool.Name));
    m_path->setText(Q(tool.Path));
    m_parameters->setText(Q(tool.Parameters));
    m_folder->setText(Q(tool.Folder));
    m_shell->setChecked(tool.Shell);
    m_redirect->setChecked(tool.Redirect);
    m_hide->setChecked(tool.Hide);
    m_saveFirst->setChecked(tool.SaveFirst);
}

TToolObject TAddToolForm::Tool() const
{
    // The values follow TToolObject's order: name, path, parameters, folder, then the four flags
    // in SetTool's order.
    return {S(m_name), S(m_path), S(m_parameters), S(m_folder),
            m_shell->isChecked(), m_redirect->isChecked(), m_hide->isChecked(), m_saveFirst->isChecked()};
}
