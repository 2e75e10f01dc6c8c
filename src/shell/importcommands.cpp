/*
 * Connects three registered actions to handlers that edit the active editor's script. Two handlers
 * add [Files] entries, one for each chosen file or for every file of a chosen folder. The third
 * creates a [Code] section if the script has none and moves the caret to it. The import handlers
 * turn the chosen paths into script lines relative to the script's base folder. They then pass the
 * lines to InsertIntoFiles, which creates a missing [Files] section and inserts the lines as a
 * block. Each handler returns early when there is no active editor.
 */
#include "importcommands.h"

#include "appsettings.h"
#include "commandregistry.h"
#include "directivevalue.h"
#include "editor.h"
#include "fileimport.h"
#include "linelist.h"
#include "mainform.h"
#include "quietfiledialog.h"
#include "scintillalines.h"
#include "scriptpath.h"
#include "sectionedit.h"
#include "sectionrange.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace {

std::string NativeName(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QStringList AskImportFiles(QWidget *parent)
{
    QFileDialog dialog(parent);
    PrepareFileDialog(dialog);
    dialog.setObjectName(QStringLiteral("importFilesDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters({QStringLiteral("全てのファイル (*)")});
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString AskImportFolder(QWidget *parent)
{
    QFileDialog dialog(parent, QStringLiteral("取り込むディレクトリの選択"));
    PrepareFileDialog(dialog);
    dialog.setObjectName(QStringLiteral("importFolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

TImportCommands::TImportCommands(TMainForm &form, TCommandRegistry &commands) : m_form(form)
{
    // An action missing from the registry is left unconnected. The slot captures the member
    // pointer, so one slot shape serves every handler, and UpdateActions always runs after the
    // handler returns.
    auto on = [this, &commands](const char *name, void (TImportCommands::*handler)()) {
        if (QAction *action = commands.Action(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, [this, handler] {
                (this->*handler)();
                m_form.UpdateActions();
            });
    };
    on("aaConvFileF", &TImportCommands::ImportFiles);
    on("aaConvFileDF", &TImportCommands::ImportFolder);
    on("aaCreateCode", &TImportCommands::CreateCodeSection);
}

void TImportCommands::InsertIntoFiles(TEditor &editor, const std::vector<std::string> &lines)
{
    editor.ShowScriptPage();
    // The script page is shown even when nothing is inserted; with no lines or a read-only pane
    // the text is left untouched.
    if (lines.empty() || editor.SynEdit1()->isReadOnly())
        return;
    TLineList &text = editor.Lines();
    // The group is held across both the possible section creation and the insertion.
    const TUndoGroup group(*editor.SynEdit1());
    auto [start, end] = FindSection(text, "[Files]");
    // FindSection gives a negative start when the section is absent; start is handed to
    // CreateSection and afterwards used as the insertion line.
    if (start < 0)
        CreateSection("[Files]", text, start, end, m_form.Settings().NewSecCode);
    text.InsertLines(start, lines);
}

void TImportCommands::ImportFiles()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return;
    const QStringList files = AskImportFiles(&m_form);
    if (files.isEmpty())
        return;
    // Relative paths are worked out from the folder that SetupSourceDir of the script text and the
    // script's own file name give, both in native encoding.
    const std::string base = ScriptBaseFolder(SetupSourceDir(editor->Lines()), NativeName(editor->FileName()));
    // Each file's line goes in front of the previous one's: the last chosen comes first.
    std::vector<std::string> lines;
    // Choosing a, b and c builds the lines for c, b, a, which InsertLines puts in that order.
    for (auto it = files.crbegin(); it != files.crend(); ++it)
        lines.push_back(FileImportLine(PathForScriptFrom(NativeName(*it), base), "{app}"));
    InsertIntoFiles(*editor, lines);
}

void TImportCommands::ImportFolder()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return;
    const QString folder = AskImportFolder(&m_form);
    // An empty answer, or a path that is not a folder when checked, ends the command.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    const std::string native = NativeName(QFileInfo(folder).absoluteFilePath());
    // With ItemDirAddDir set, the folder's own name goes under {app}: choosing /src/data gives
    // {app}\data. Otherwise every entry targets {app} itself.
    const std::string destDir = m_form.Settings().ItemDirAddDir
                                    ? "{app}\\" + QFileInfo(folder).fileName().toStdString()
                                    : std::string("{app}");
    const std::string base = ScriptBaseFolder(SetupSourceDir(editor->Lines()), NativeName(editor->FileName()));
    // Each line goes in at the section's first line, so the walk comes out backwards.
    std::vector<std::string> lines = FolderImportLines(base, native, destDir);
    std::reverse(lines.begin(), lines.end());
    InsertIntoFiles(*editor, lines);
}

void TImportCommands::CreateCodeSection()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return;
    editor->ShowScriptPage();
    TLineList &text = editor->Lines();
    auto [start, end] = FindSection(text, "[Code]");
    if (start < 0) {
        // Only creating the section needs write access; an existing section is jumped to even in a
        // read-only pane.
        if (editor->SynEdit1()->isReadOnly())
            return;
        const TUndoGroup group(*editor->SynEdit1());
        CreateSection("[Code]", text, start, end, m_form.Settings().NewSecCode);
    }
    QsciScintilla *pane = editor->ActiveSynEdit();
    long position = pane->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(start));
    // SCI_POSITIONFROMLINE gives -1 for a line past the end, so the caret then goes to the end of
    // the text.
    if (position < 0)
        position = pane->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    pane->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(position));
    // Caret, scrolling and focus go to the active pane, while the section was created through
    // SynEdit1.
    pane->ensureLineVisible(start);
    pane->setFocus();
}
