/*
 * Builds the helper widgets beside [Setup] form fields at construction, and wires each click to a
 * dialog or menu whose result is written back through SetFieldText. Buttons are named from the
 * field key, which is how Button and SelectorMenu find them again later. The file lists are
 * refilled from the script's current lines each time their drop-down opens. Browses start from a
 * folder derived from SourceDir or the document's folder, both read from the form at the time of
 * the click.
 */
#include "setupformhelpers.h"

#include <QCursor>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>

#include "browsedialogs.h"
#include "calculatorbutton.h"
#include "codescan.h"
#include "directiveform.h"
#include "editorconst.h"
#include "formcombobox.h"
#include "itemparams.h"
#include "linelist.h"
#include "scriptpath.h"
#include "utf8text.h"

namespace {

// The words the architecture selectors offer; the second list is the first without x86.
constexpr std::string_view kArchitectures[] = {"x86", "x64", "ia64", "arm64", "x64compatible", "x64os"};
constexpr std::string_view kArchitectures64[] = {"x64", "ia64", "arm64", "x64compatible", "x64os"};

struct TSliceSize
{
    const char *Caption;
    const char *Bytes;
};
// Each slice-size menu entry writes its byte count into DiskSliceSize as text.
constexpr TSliceSize kSliceSizes[] = {
    {"1.44MBなフロッピー", "1457664"},
    {"650MBのCD-R(1024byte)", "681574400"},
    {"700MBのCD-R(1024byte)", "734003200"},
    {"650MBのCD-R(1000byte)", "650000000"},
    {"700MBのCD-R(1000byte)", "700000000"},
};

// The field key plus Helper. This is the object name given to a field's button, and the name
// Button searches for.
QString HelperName(std::string_view field)
{
    return Qs(field) + QStringLiteral("Helper");
}

} // namespace

TSetupFormHelpers::TSetupFormHelpers(TDirectiveForm &form, const TLineList &lines,
                                     std::function<QString()> documentFile, QObject *parent)
    : QObject(parent), m_form(form), m_lines(lines), m_documentFile(std::move(documentFile))
{
    AddFolderBrowse("SourceDir", QStringLiteral("ソースディレクトリの選択"));
    AddFolderBrowse("OutputDir", QStringLiteral("コンパイルしたセットアップファイルの出力先"));
    AddFolderBrowse("OutputManifestFile", QStringLiteral("マニフェストファイルの出力先"));
    AddConstantButton("DefaultDirName");
    AddConstantButton("UninstallFilesDir");

    // Each choice passes the field's current text and its word through AppendWord, and the result
    // replaces the field.
    auto architectures = [this](std::string_view name, std::span<const std::string_view> words) {
        AddSelector(name, [this, name, words](QMenu *menu) {
            for (const auto word : words) {
                menu->addAction(Qs(word), this, [this, name, word] {
                    m_form.SetFieldText(
                        name, QString::fromStdString(AppendWord(m_form.FieldText(name).toStdString(), word)));
                });
            }
        });
    };
    architectures("ArchitecturesAllowed", kArchitectures);
    architectures("ArchitecturesInstallIn64BitMode", kArchitectures64);
    AddSelector("DiskSliceSize", [this](QMenu *menu) {
        for (const auto &size : kSliceSizes) {
            menu->addAction(QString::fromUtf8(size.Caption), this,
                            [this, size] { m_form.SetFieldText("DiskSliceSize", QString::fromLatin1(size.Bytes)); });
        }
    });
    // The calculator is also added to DiskSliceSize, which already has its selector button.
    m_calculator = new TCalculatorButton;
    m_calculator->setObjectName(QStringLiteral("Calculator"));
    m_form.AddHelper("DiskSliceSize", m_calculator);

    const QString texts = QStringLiteral("対応ファイル(*.txt *.rtf)");
    const QString bitmaps = QStringLiteral("BitMapファイル(*.bmp)");
    AddFileBrowse("InfoAfterFile", texts);
    AddFileBrowse("InfoBeforeFile", texts);
    AddFileBrowse("LicenseFile", texts);
    AddFileBrowse("WizardImageFile", bitmaps);
    AddFileBrowse("WizardSmallImageFile", bitmaps);
    AddFileBrowse("SetupIconFile", QStringLiteral("アイコンファイル(*.ico)"));

    // An empty extension list keeps every installed file in the list.
    AddFilesList("UninstallDisplayIcon", {QStringLiteral(".exe"), QStringLiteral(".ico")});
    AddFilesList("AppModifyPath", {QStringLiteral(".exe")});
    AddFilesList("AppReadmeFile", {});
}

QToolButton *TSetupFormHelpers::AddButton(std::string_view name, const QString &text, const QString &tip)
{
    auto *button = new QToolButton;
    button->setObjectName(HelperName(name));
    button->setText(text);
    button->setToolTip(tip);
    m_form.AddHelper(name, button);
    return button;
}

void TSetupFormHelpers::AddFolderBrowse(std::string_view name, const QString &title)
{
    QToolButton *button = AddButton(name, QStringLiteral("..."), title);
    connect(button, &QToolButton::clicked, this, [this, name, title, button] {
        // SourceDir itself is relative to the script's folder; the other paths to SourceDir.
        const QString base = name == "SourceDir" ? DocumentFolder() : BaseFolder();
        const QString folder = BrowseForFolder(button->window(), title, BrowseStart(m_form.FieldText(name), base));
        // An empty result means the dialog was closed without a choice, and the field is kept as
        // it was.
        if (!folder.isEmpty())
            m_form.SetFieldText(name, QString::fromStdString(NativeToWindowsPath(folder.toStdString())));
    });
}

void TSetupFormHelpers::AddConstantButton(std::string_view name)
{
    QToolButton *button = AddButton(name, QStringLiteral("定数"), QStringLiteral("定数エディタ"));
    connect(button, &QToolButton::clicked, this, [this, name, button] {
        // Appended: a folder is usually a constant followed by the rest of the path.
        if (const auto constant = TEditorConst::Pick(button->window()))
            m_form.SetFieldText(name, m_form.FieldText(name) + *constant);
    });
}

void TSetupFormHelpers::AddFileBrowse(std::string_view name, const QString &filter)
{
    QToolButton *button = AddButton(name, QStringLiteral("..."), QStringLiteral("ファイルの選択"));
    connect(button, &QToolButton::clicked, this, [this, name, filter, button] {
        // The dialog starts from the field's path taken against BaseFolder. The chosen file is
        // then passed through PathForScript, given the trimmed SourceDir and the document's file.
        const QString start = BrowseStart(m_form.FieldText(name), BaseFolder());
        const QString file = BrowseForOpenFile(button->window(), filter, start);
        if (file.isEmpty())
            return;
        const std::string sourceDir = m_form.FieldText("SourceDir").trimmed().toStdString();
        m_form.SetFieldText(name, QString::fromStdString(PathForScript(file.toStdString(), sourceDir,
                                                                       m_documentFile().toStdString())));
    });
}

void TSetupFormHelpers::AddSelector(std::string_view name, const std::function<void(QMenu *)> &fill)
{
    QToolButton *button = AddButton(name, QStringLiteral("選択"), QStringLiteral("選択肢から入力"));
    auto *menu = new QMenu(button);
    menu->setObjectName(HelperName(name) + QStringLiteral("Menu"));
    // The menu is filled once, here, so its entries stay fixed afterwards.
    fill(menu);
    // The menu opens where the mouse is, as the button's own would not.
    connect(button, &QToolButton::clicked, menu, [menu] { menu->popup(QCursor::pos()); });
}

void TSetupFormHelpers::AddFilesList(std::string_view name, const QStringList &extensions)
{
    TFormComboBox *combo = m_form.Combo(name);
    // Only fields that the form made as combo boxes can get a files list; the assert checks this
    // in debug builds.
    Q_ASSERT(combo);
    connect(combo, &TFormComboBox::AboutToPopup, this, [this, name, extensions] {
        std::vector<std::string> targets;
        // Targets are read from the whole current text at each popup, so files added to the script
        // since the last popup show up.
        ListFilesTargets(m_lines.Text(), targets);
        QStringList entries;
        for (const auto &target : targets) {
            const QString path = QString::fromStdString(target);
            // Extensions match as case-insensitive suffixes: .exe keeps App.EXE but not
            // App.exe.bak.
            const bool wanted = extensions.isEmpty() || std::any_of(extensions.begin(), extensions.end(), [&](const QString &ext) {
                                    return path.endsWith(ext, Qt::CaseInsensitive);
                                });
            if (wanted)
                entries << path;
        }
        m_form.SetListEntries(name, entries);
    });
}

QString TSetupFormHelpers::DocumentFolder() const
{
    const QString document = m_documentFile();
    return document.isEmpty() ? QString() : QFileInfo(document).absolutePath();
}

QString TSetupFormHelpers::BaseFolder() const
{
    // A blank SourceDir falls back to the document's folder; otherwise BrowseStart resolves
    // SourceDir against the document's folder.
    const QString sourceDir = m_form.FieldText("SourceDir").trimmed();
    if (sourceDir.isEmpty())
        return DocumentFolder();
    return BrowseStart(sourceDir, DocumentFolder());
}

QToolButton *TSetupFormHelpers::Button(std::string_view name) const
{
    QWidget *control = m_form.Control(name);
    // The button shares a parent with the field's control, so it is looked up by name among that
    // parent's descendants.
    return control ? control->parentWidget()->findChild<QToolButton *>(HelperName(name)) : nullptr;
}

QMenu *TSetupFormHelpers::SelectorMenu(std::string_view name) const
{
    QToolButton *button = Button(name);
    // The selector's menu is created as the button's child, which is why findChild finds it.
    return button ? button->findChild<QMenu *>() : nullptr;
}
