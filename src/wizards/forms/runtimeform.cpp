/*
 * The dialog shared by the VB and VC runtime wizards. NativeFolder turns the folder field into a
 * native path, FindRuntimeFiles looks there, and the result is shown as found or missing rows,
 * with "出力(&N)" enabled only when the folder exists and holds at least one known file. Refresh is
 * the one place this state is rebuilt: it runs at construction, on every edit of the field, once a
 * second from an idle timer, and again just before accepting. The list widget is rebuilt only when
 * the found names differ from m_shown, so timer ticks with no change leave the view as it is.
 */
#include "runtimeform.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "browsedialogs.h"
#include "scriptpath.h"
#include "wizardlink.h"

namespace {

// A folder field's text as a native path: a script-form path made native, a relative one
// taken from base.
QString NativeFolder(const QString &text, const QString &base)
{
    // A field holding only whitespace counts as no folder, so Folder() returns empty and Refresh
    // treats the folder as absent.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // The field may hold a script-form path (Browse writes one), so it is converted before the
    // absolute-path test.
    const QString native = QString::fromStdString(ScriptPathToNative(trimmed.toStdString()));
    // For example, base "/home/u/proj" and text "runtime" give "/home/u/proj/runtime"; an absolute
    // path, or any path when there is no base, is only cleaned.
    if (QDir::isAbsolutePath(native) || base.isEmpty())
        return QDir::cleanPath(native);
    return QDir::cleanPath(QDir(base).filePath(native));
}

} // namespace

TRuntimeWizardForm::TRuntimeWizardForm(TRuntimeKind kind, const QString &baseFolder, QWidget *parent)
    : QDialog(parent), m_kind(kind), m_baseFolder(baseFolder)
{
    // The kind chooses the title, the heading, whether the VC note is shown and the window height.
    const bool vb = kind == TRuntimeKind::VB;
    setWindowTitle(vb ? QStringLiteral("VB組み込みウィザード") : QStringLiteral("VC組み込みウィザード"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MakeWizardHeading(vb ? QStringLiteral("VBランタイム組み込みウィザード")
                                           : QStringLiteral("VCランタイム組み込みウィザード"),
                                        this));

    auto *group = new QGroupBox(QStringLiteral("ダウンロードしたランタイムのディレクトリ"), this);
    auto *row = new QHBoxLayout(group);
    auto *dirCaption = new QLabel(QStringLiteral("ディレクトリ"), group);
    m_dir = new QLineEdit(group);
    // The object names let each widget be found by name.
    m_dir->setObjectName(QStringLiteral("DirLabel"));
    dirCaption->setBuddy(m_dir);
    auto *browse = new QPushButton(QStringLiteral("参照..."), group);
    browse->setObjectName(QStringLiteral("DirBrowse"));
    row->addWidget(dirCaption);
    row->addWidget(m_dir, 1);
    row->addWidget(browse);
    layout->addWidget(group);

    auto *note = new QLabel(QStringLiteral("ランタイムファイルは、システムフォルダからコピーしたものではなく、"
                                           "再配布用にダウンロードしたものを使ってください。"),
                            this);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: red;"));
    layout->addWidget(note);
    // Only the VC wizard warns that every recognised file in the folder is taken in.
    if (!vb) {
        auto *vcNote = new QLabel(QStringLiteral("ディレクトリ内のファイルで認識できるものを全て組み込むので、"
                                                 "不要なファイルは後で手動でスクリプトから除去してください。"),
                                  this);
        vcNote->setWordWrap(true);
        layout->addWidget(vcNote);
    }

    layout->addWidget(new QLabel(QStringLiteral("組み込むファイル:"), this));
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("FileList"));
    // The list only displays the files; none of its rows can be chosen.
    m_files->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(m_files, 1);
    m_missing = new QLabel(this);
    m_missing->setObjectName(QStringLiteral("MissingNote"));
    m_missing->setWordWrap(true);
    layout->addWidget(m_missing);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_output = new QPushButton(QStringLiteral("出力(&N)"), this);
    m_output->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    buttons->addWidget(m_output);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(browse, &QPushButton::clicked, this, &TRuntimeWizardForm::Browse);
    connect(m_dir, &QLineEdit::textChanged, this, &TRuntimeWizardForm::Refresh);
    connect(m_output, &QPushButton::clicked, this, [this] {
        Refresh(); // the folder may have changed since the last look
        // Accepts only if the fresh look still enables the button; otherwise the dialog stays open
        // showing the updated list.
        if (m_output->isEnabled())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Files may arrive in the folder while the dialog is open (a download finishing).
    m_idle = new QTimer(this);
    // One look per second; a tick that finds the same names leaves the list untouched.
    m_idle->setInterval(1000);
    connect(m_idle, &QTimer::timeout, this, &TRuntimeWizardForm::Refresh);
    m_idle->start();

    // The VC window is taller to make room for its extra note.
    resize(520, vb ? 460 : 620);
    // Fills the list and sets the button before the first timer tick.
    Refresh();
}

std::string TRuntimeWizardForm::Folder() const
{
    return NativeFolder(m_dir->text(), m_baseFolder).toStdString();
}

void TRuntimeWizardForm::Refresh()
{
    const std::string folder = Folder();
    // A missing or empty folder is passed on as an empty string rather than as the field's path.
    const bool exists = !folder.empty() && QDir(QString::fromStdString(folder)).exists();
    auto found = FindRuntimeFiles(m_kind, exists ? folder : std::string());
    const bool any = AnyRuntimeFileFound(found);
    // Output needs both an existing folder and at least one found file.
    m_output->setEnabled(exists && any);

    // Compares the new result with the rows last shown, by DiskName and count. For example, if one
    // of two shown files is deleted, its DiskName no longer matches and the list is rebuilt. When
    // both results are empty and the list is empty, nothing is redone.
    bool same = found.size() == m_shown.size() && m_files->count() == static_cast<int>(found.size());
    for (size_t i = 0; same && i < found.size(); ++i)
        same = found[i].DiskName == m_shown[i].DiskName;
    if (!same) {
        m_files->clear();
        for (const auto &file : found) {
            // A found row shows its name on disk; a missing row shows the table's file name.
            const QString name = file.Found() ? QString::fromStdString(file.DiskName) : QString::fromUtf8(file.Row->File);
            auto *item = new QListWidgetItem(
                (file.Found() ? QStringLiteral("○ %1") : QStringLiteral("× %1（見つかりません）")).arg(name), m_files);
            // Each item carries its found flag in Qt::UserRole.
            item->setData(Qt::UserRole, file.Found());
            // Missing rows are drawn in the palette's disabled text colour.
            if (!file.Found())
                item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        }
        // Keeps the rows the list was built from, for the next comparison.
        m_shown = std::move(found);
    }

    // The note appears only when the folder exists but none of the table's files is in it;
    // otherwise it is emptied and hidden.
    if (exists && !any) {
        QStringList names;
        for (const auto &row : RuntimeFileTable(m_kind))
            names << QString::fromUtf8(row.File);
        m_missing->setText(QStringLiteral("ランタイムファイルが見つかりません（%1）").arg(names.join(QStringLiteral(", "))));
        m_missing->show();
    } else {
        m_missing->clear();
        m_missing->hide();
    }
}

void TRuntimeWizardForm::Browse()
{
    // The browse dialog starts from the field's folder, or from the base folder.
    const QString chosen = BrowseForFolder(this, QStringLiteral("ランタイムのディレクトリ"),
                                           BrowseStart(m_dir->text(), m_baseFolder));
    if (!chosen.isEmpty())
        m_dir->setText(QString::fromStdString(NativeToWindowsPath(chosen.toStdString())));
}
