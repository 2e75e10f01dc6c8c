/*
 * Connects the Grep command to a modal grep form, and the output panel's Grep list to the
 * documents. A double-click on a list entry passes the entry's stored result line and column to
 * OpenResult, which brings up or opens the document and selects the match. The folder of the last
 * run is kept and offered the next time the form is shown.
 */
#include "grepcommands.h"

#include "commandregistry.h"
#include "editor.h"
#include "grepform.h"
#include "mainform.h"
#include "outputpanel.h"
#include "panetext.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

TGrepCommands::TGrepCommands(TMainForm &form, TCommandRegistry &commands) : m_form(form)
{
    // Each hook is made only when its action or list exists; without them this object does
    // nothing.
    if (QAction *action = commands.Action(QStringLiteral("aaGrep")))
        connect(action, &QAction::triggered, this, &TGrepCommands::ShowGrep);
    if (QListWidget *list = m_form.OutputPanel()->GrepList())
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem *item) {
                    // An entry without a stored column gives an invalid variant, which is passed
                    // on as -1 so that OpenResult places the match by its offsets.
                    const QVariant column = item->data(TGrepForm::ColumnRole);
                    OpenResult(item->data(TGrepForm::ResultLineRole).toString(),
                               column.isValid() ? column.toLongLong() : -1);
                });
}

TGrepCommands::~TGrepCommands() = default;

void TGrepCommands::ShowGrep()
{
    TOutputPanel *panel = m_form.OutputPanel();
    TGrepForm form(m_form.Settings(), m_form.SettingFolder(), panel->GrepList(), panel->Tabs(), &m_form);
    // The folder of the previous run wins. Only the first time does it fall back to the active
    // document's folder, or to the working folder when the document has no name or no document is
    // active.
    QString folder = m_lastFolder;
    if (folder.isEmpty()) {
        const TEditor *editor = m_form.ActiveEditor();
        folder = editor && !editor->FileName().isEmpty() ? QFileInfo(editor->FileName()).absolutePath()
                                                         : QDir::currentPath();
    }
    form.FoldBox()->setText(folder);
    panel->show();
    // exec returns once the form closes. A search still running is then stopped and waited for by
    // the form's destructor when it goes out of scope.
    form.exec();
    m_lastFolder = form.FoldBox()->text();
}

TEditor *TGrepCommands::OpenResult(const QString &line, qint64 column)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() < 5)
        return nullptr;
    const QString path = fields[0];
    auto number = [&](int i) {
        bool ok = false;
        const qlonglong value = fields[i].toLongLong(&ok);
        return ok ? value : -1;
    };
    const qlonglong lineIndex = number(1), start = number(2), end = number(3);
    // The line text may itself hold TABs, so every field from the fifth on is joined again: a.txt,
    // 2, 10, 13, x, y separated by TABs gives the text x TAB y.
    const QString lineText = QStringList(fields.mid(4)).join(QLatin1Char('\t'));

    // Names that differ only in letter case are different files here.
    TEditor *editor = nullptr;
    for (TEditor *open : m_form.Editors())
        if (open->FileName() == path) {
            editor = open;
            break;
        }
    if (editor) {
        if (auto *window = qobject_cast<QMdiSubWindow *>(editor->parentWidget()))
            m_form.MdiArea()->setActiveSubWindow(window);
    } else {
        editor = m_form.OpenDocument(path);
        if (!editor)
            return nullptr;
    }
    QsciScintilla *pane = editor->ActiveSynEdit();
    if (!pane || lineIndex < 0)
        return editor;
    const TPaneText text(*pane);
    const std::string &joined = text.Text();
    size_t lineStart = 0;
    // Steps over lineIndex CRLF separators of the pane's text; a line index past the last line
    // leaves lineStart at the end of the text.
    for (qlonglong i = 0; i < lineIndex; ++i) {
        const size_t next = joined.find("\r\n", lineStart);
        if (next == std::string::npos) {
            lineStart = joined.size();
            break;
        }
        lineStart = next + 2;
    }
    size_t lineEnd = joined.find("\r\n", lineStart);
    if (lineEnd == std::string::npos)
        lineEnd = joined.size();
    const std::string expected = lineText.toStdString();
    const bool sameLine = std::string_view(joined).substr(lineStart, lineEnd - lineStart) == expected;
    // Without its column (an entry made elsewhere) the offsets place the match, as they do in
    // the text grep read.
    if (column < 0)
        column = start - static_cast<qlonglong>(lineStart);
    // With lineStart 40, offsets 45 to 48 and no column, column becomes 5 and length 3, so 45 to
    // 48 is selected.
    const qlonglong length = end - start;
    const qlonglong selStart = static_cast<qlonglong>(lineStart) + column;
    // The selection is made only when the line's text matches and the range lies inside the text;
    // otherwise an empty selection marks the start of the line.
    if (sameLine && column >= 0 && selStart <= static_cast<qlonglong>(lineEnd) && length >= 0 &&
        selStart + length <= static_cast<qlonglong>(joined.size()))
        text.Select(static_cast<size_t>(selStart), static_cast<size_t>(selStart + length));
    else
        text.Select(lineStart, lineStart);
    editor->FocusText();
    return editor;
}
