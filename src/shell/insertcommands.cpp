/*
 * Binds seven registry actions to handlers that each put generated text in place of the selection
 * in the active script pane, then refresh the form's actions. Every handler asks TextPane for a
 * pane first and stops when there is none; most then open a dialog (file, colour or font) and hand
 * the result to Insert. Insert wraps the replacement in a TUndoGroup so it undoes as one step.
 * File paths go through NativeName before the path helpers take them, and a file's content goes
 * through ToPaneLines so its line ends match the pane's.
 */
#include "insertcommands.h"

#include "colornames.h"
#include "commandregistry.h"
#include "editor.h"
#include "fileerrortext.h"
#include "insfontform.h"
#include "mainform.h"
#include "quietfiledialog.h"
#include "scintillalines.h"
#include "scriptpath.h"
#include "sectionkinds.h"
#include "textfiledetect.h"

#include <QAction>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUuid>
#include <Qsci/qsciscintilla.h>

#include <cstdlib>

namespace {

// Gives the 8-bit local file-name encoding that the std::string path helpers and the file loader
// take.
std::string NativeName(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// The panes break lines with LF; every line of the inserted file ends with one.
std::string ToPaneLines(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 1);
    // A lone CR and a CRLF pair both become one LF, so "a\r\nb\rc" comes out as "a\nb\nc" before
    // the final line end is added.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    // An empty text stays empty, so the caller inserts nothing; otherwise "a\nb" gets its missing
    // last LF and becomes "a\nb\n".
    if (!out.empty() && out.back() != '\n')
        out += '\n';
    return out;
}

} // namespace

TInsertCommands::TInsertCommands(TMainForm &form, TCommandRegistry &commands) : m_form(form)
{
    // An action name the registry does not know is skipped without error. After the handler,
    // UpdateActions runs whether or not anything was inserted.
    auto on = [this, &commands](const char *name, void (TInsertCommands::*handler)()) {
        if (QAction *action = commands.Action(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, [this, handler] {
                (this->*handler)();
                m_form.UpdateActions();
            });
    };
    on("aaAddFile", &TInsertCommands::InsertFile);
    on("aaAddInclude", &TInsertCommands::InsertInclude);
    on("aaAddColor", &TInsertCommands::InsertColour);
    on("aaAddFont", &TInsertCommands::InsertFontName);
    on("aaFullPath", &TInsertCommands::InsertFullPath);
    on("aaRevPath", &TInsertCommands::InsertRelativePath);
    on("aaGUID", &TInsertCommands::InsertGuid);
}

QsciScintilla *TInsertCommands::TextPane() const
{
    TEditor *editor = m_form.ActiveEditor();
    // Null when no editor is active or its section kind is not ScriptKind; every handler returns
    // early on null.
    return editor && editor->SectionKind() == ScriptKind ? editor->ActiveSynEdit() : nullptr;
}

QString TInsertCommands::AskFile()
{
    // A dialog of its own: the File menu's open dialog keeps its filter.
    QFileDialog dialog(&m_form);
    PrepareFileDialog(dialog);
    dialog.setObjectName(QStringLiteral("insertFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("全てのファイル (*)")});
    // Cancel and an empty selection both yield an empty string, which every caller treats as
    // cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString TInsertCommands::RelativeToDocument(const QString &path) const
{
    const TEditor *editor = m_form.ActiveEditor();
    const std::string document = editor ? NativeName(editor->FileName()) : std::string();
    // With no active editor the document name passed on is empty.
    return QString::fromStdString(PathForScript(NativeName(path), {}, document));
}

void TInsertCommands::Insert(QsciScintilla &pane, const QString &text)
{
    // The group lives until the function ends, so the replaced text undoes as a single step.
    const TUndoGroup group(pane);
    pane.replaceSelectedText(text);
}

void TInsertCommands::InsertFile()
{
    QsciScintilla *pane = TextPane();
    if (!pane)
        return;
    const QString path = AskFile();
    if (path.isEmpty())
        return;
    int error = 0;
    // On failure error is filled and LoadFailureMessage turns it into the warning text.
    const auto text = LoadTextFileDetect(NativeName(path), &error);
    if (!text) {
        QMessageBox::warning(&m_form, QStringLiteral("Tessarin"), LoadFailureMessage(path, error));
        return;
    }
    if (text->IsBinary()) {
        // An empty file returns here without any warning; only a non-empty file gets the
        // not-a-text-file message.
        if (QFileInfo(path).size() > 0)
            QMessageBox::warning(&m_form, QStringLiteral("Tessarin"),
                                 QStringLiteral("%1\nはテキストファイルではないため挿入できません。").arg(path));
        return;
    }
    const std::string lines = ToPaneLines(text->Text);
    if (!lines.empty())
        Insert(*pane, QString::fromStdString(lines));
}

void TInsertCommands::InsertInclude()
{
    QsciScintilla *pane = TextPane();
    if (!pane)
        return;
    const QString path = AskFile();
    if (!path.isEmpty())
        Insert(*pane, QStringLiteral("#Include \"%1\"").arg(RelativeToDocument(path)));
}

void TInsertCommands::InsertFullPath()
{
    QsciScintilla *pane = TextPane();
    if (!pane)
        return;
    const QString path = AskFile();
    if (!path.isEmpty())
        Insert(*pane, QString::fromStdString(NativeToWindowsPath(NativeName(path))));
}

void TInsertCommands::InsertRelativePath()
{
    QsciScintilla *pane = TextPane();
    if (!pane)
        return;
    const QString path = AskFile();
    if (!path.isEmpty())
        Insert(*pane, RelativeToDocument(path));
}

QString TInsertCommands::ColourCode(int red, int green, int blue)
{
    // The bytes go red lowest: red 0x12, green 0x34, blue 0x56 give 0x00563412. The masks keep
    // each part within 0 to 255.
    const auto value = static_cast<std::uint32_t>(red & 0xFF) | static_cast<std::uint32_t>(green & 0xFF) << 8 |
                       static_cast<std::uint32_t>(blue & 0xFF) << 16;
    return QString::fromStdString(ColourToString(value));
}

void TInsertCommands::InsertColour()
{
    QsciScintilla *pane = TextPane();
    if (!pane)
        return;
    QColorDialog dialog(&m_form);
    dialog.setObjectName(QStringLiteral("colorDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QColor colour = dialog.selectedColor();
    // An invalid colour inserts nothing.
    if (colour.isValid())
        Insert(*pane, ColourCode(colour.red(), colour.green(), colour.blue()));
}

void TInsertCommands::InsertFontName()
{
    QsciScintilla *pane = TextPane();
    if (!pane)
        return;
    // Stored as "-1" or "0"; any other number counts as checked, as it is read as a number.
    const std::string stored = m_form.ReadMainSetting("FontEdit", "OwnerDraw", "0");
    // "-1" and "0" convert to -1 and 0, so only a non-zero number checks the box.
    TInsFontForm form(std::strtol(stored.c_str(), nullptr, 10) != 0, &m_form);
    if (form.exec() != QDialog::Accepted)
        return;
    // The box's state is kept whenever OK is pressed, before the font name is checked.
    m_form.WriteMainSetting("FontEdit", "OwnerDraw", form.OwnerDraw() ? "-1" : "0");
    if (!form.FontName().isEmpty())
        Insert(*pane, form.FontName());
}

void TInsertCommands::InsertGuid()
{
    if (QsciScintilla *pane = TextPane())
        Insert(*pane, QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
}
