/*
 * Connects named commands in the registry to editing operations on the active editor's Scintilla
 * pane, calling m_form.UpdateActions after each. Every operation starts with TextPane, which gives
 * null unless the active editor shows a ScriptKind section, so the commands do nothing elsewhere.
 * Indent, unindent and comment commands share EditLineStarts, where a function computes the edits
 * from the editor's line list; character conversions share Convert. Each change is wrapped in a
 * TUndoGroup, so one undo step reverts it.
 */
#include "textcommands.h"

#include "appsettings.h"
#include "commandregistry.h"
#include "editor.h"
#include "lineprefix.h"
#include "linesort.h"
#include "mainform.h"
#include "paneedit.h"
#include "scintillalines.h"
#include "sectionkinds.h"
#include "sortform.h"
#include "textsort.h"
#include "texttransform.h"

#include <QAction>
#include <QString>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <string>

namespace {

// Replaces each occurrence from left to right, without rescanning inserted text: "a\tb\tc" with
// "\t" to " " gives "a b c".
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t found; (found = text.find(from, start)) != std::string_view::npos; start = found + from.size()) {
        out += text.substr(start, found - start);
        out += to;
    }
    out += text.substr(start);
    return out;
}

std::string ZenSpaceToHan(std::string_view text)
{
    // U+3000 is three bytes in UTF-8 and becomes one byte, so the text gets shorter; Convert
    // selects by the new length.
    return ReplaceAll(text, "\u3000", " ");
}

std::string TabToSpace(std::string_view text)
{
    return ReplaceAll(text, "\t", " ");
}

std::string SpaceToTab(std::string_view text)
{
    // Every single space becomes its own tab; the tab width setting plays no part.
    return ReplaceAll(text, " ", "\t");
}

} // namespace

TTextCommands::TTextCommands(TMainForm &form, TCommandRegistry &commands) : m_form(form)
{
    // A name the registry does not know is skipped without a connection.
    auto on = [this, &commands](const QString &name, auto handler) {
        if (QAction *action = commands.Action(name))
            connect(action, &QAction::triggered, this, [this, handler] {
                handler();
                m_form.UpdateActions();
            });
    };
    // Wraps a member function pointer into a callable with no arguments that on can store.
    auto call = [this](void (TTextCommands::*method)()) { return [this, method] { (this->*method)(); }; };
    on(QStringLiteral("aaDeleteLine"), call(&TTextCommands::DeleteLine));
    on(QStringLiteral("aaDeleteWord"), call(&TTextCommands::DeleteWord));
    on(QStringLiteral("aaDeleteBOL"), call(&TTextCommands::DeleteToLineStart));
    on(QStringLiteral("aaDeleteEOL"), call(&TTextCommands::DeleteToLineEnd));
    on(QStringLiteral("aaDeleteDup"), call(&TTextCommands::DeleteDuplicateLines));
    on(QStringLiteral("aaSPIn"), call(&TTextCommands::SpaceIndent));
    on(QStringLiteral("aaSPUn"), call(&TTextCommands::SpaceUnindent));
    on(QStringLiteral("aaTabIn"), call(&TTextCommands::TabIndent));
    on(QStringLiteral("aaTabUn"), call(&TTextCommands::TabUnindent));
    on(QStringLiteral("aaComment"), call(&TTextCommands::Comment));
    on(QStringLiteral("aaUnComment"), call(&TTextCommands::Uncomment));
    on(QStringLiteral("aaSortA"), [this] { Sort(false); });
    on(QStringLiteral("aaSortZ"), [this] { Sort(true); });
    on(QStringLiteral("aaGyouFukusei"), call(&TTextCommands::DuplicateLine));

    const std::pair<const char *, std::string (*)(std::string_view)> conversions[] = {
        {"aaKomoji", ConvKomoji},
        {"aaOOmoji", ConvOOmoji},
        {"aaZenSpToHanSp", ZenSpaceToHan},
        {"aaTabToHanSP", TabToSpace},
        {"aaHanSPToTab", SpaceToTab},
        {"aaZenKanaToHan", ConvZenKanaToHan},
        {"aaHanKanaToZen", ConvHanKanaToZen},
        {"aaZenKanaToHira", ConvZenKanaToHira},
        {"aaHiraToZenKana", ConvHiraToZenKana},
        {"aaHaneiToZenEi", ConvHanEiToZenEi},
        {"aaZenEiToHanEi", ConvZenEiToHanEi},
    };
    for (const auto &[name, conversion] : conversions)
        on(QString::fromLatin1(name), [this, fn = conversion] { Convert(fn); });

    // Bookmark commands are numbered from 0 to BookmarkCount - 1, e.g. "aaBook0" and
    // "aaMoveBook0".
    for (int i = 0; i < TEditor::BookmarkCount; ++i) {
        on(QStringLiteral("aaBook%1").arg(i), [this, i] { SetBookmark(i); });
        on(QStringLiteral("aaMoveBook%1").arg(i), [this, i] { GotoBookmark(i); });
    }
    on(QStringLiteral("aaAllFreeBook"), call(&TTextCommands::ClearBookmarks));
}

QsciScintilla *TTextCommands::TextPane() const
{
    TEditor *editor = m_form.ActiveEditor();
    return editor && editor->SectionKind() == ScriptKind ? editor->ActiveSynEdit() : nullptr;
}

void TTextCommands::RunControlCommand(unsigned int message)
{
    if (QsciScintilla *pane = TextPane())
        pane->SendScintilla(message);
}

void TTextCommands::DeleteLine()
{
    RunControlCommand(QsciScintillaBase::SCI_LINEDELETE);
}

void TTextCommands::DeleteToLineStart()
{
    RunControlCommand(QsciScintillaBase::SCI_DELLINELEFT);
}

void TTextCommands::DeleteToLineEnd()
{
    RunControlCommand(QsciScintillaBase::SCI_DELLINERIGHT);
}

void TTextCommands::DeleteWord()
{
    QsciScintilla *pane = TextPane();
    if (!pane)
        return;
    const auto caret = static_cast<unsigned long>(pane->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    // With onlyWordCharacters set to 1, a caret between non-word characters gives the same start
    // and end.
    const long start = pane->SendScintilla(QsciScintillaBase::SCI_WORDSTARTPOSITION, caret, 1L);
    const long end = pane->SendScintilla(QsciScintillaBase::SCI_WORDENDPOSITION, caret, 1L);
    if (start == end)
        return; // the caret is in no word
    SelectPaneRange(*pane, start, end);
    pane->removeSelectedText();
}

void TTextCommands::DuplicateLine()
{
    // The copy goes below the caret line; the caret stays in the original.
    RunControlCommand(QsciScintillaBase::SCI_LINEDUPLICATE);
}

template <typename MakeEdits>
void TTextCommands::EditLineStarts(MakeEdits &&makeEdits)
{
    QsciScintilla *pane = TextPane();
    if (!pane)
        return;
    TEditor &editor = *m_form.ActiveEditor();
    const TPaneLineRange range = SelectedLineRange(*pane);
    const std::vector<TLineStartEdit> edits = makeEdits(editor.Lines(), range.First, range.Last);
    // A read-only pane gets no edits, but the range is still selected below.
    if (!edits.empty() && !pane->isReadOnly()) {
        const TUndoGroup group(*pane);
        ApplyLineStartEdits(*pane, edits);
    }
    // The lines of the range stay selected whole, ready for the next such command.
    SelectPaneRange(*pane, LineStartPosition(*pane, range.First), LineEndPosition(*pane, range.Last));
}

void TTextCommands::SpaceIndent()
{
    // A negative setting is clamped to 0, which gives an empty prefix.
    const int width = std::max(0, m_form.Settings().eIndent);
    EditLineStarts([width](const TLineList &lines, int first, int last) {
        return IndentEdits(lines, first, last, std::string(static_cast<size_t>(width), ' '));
    });
}

void TTextCommands::SpaceUnindent()
{
    const int width = std::max(0, m_form.Settings().eIndent);
    EditLineStarts([width](const TLineList &lines, int first, int last) {
        return SpaceUnindentEdits(lines, first, last, width);
    });
}

void TTextCommands::TabIndent()
{
    const TAppSettings &settings = m_form.Settings();
    // With eTabToSpace, eTab spaces (at least one) stand in for a tab; otherwise a tab character.
    // The lambda runs before TabIndent returns, so prefix may be captured by reference.
    const std::string prefix =
        settings.eTabToSpace ? std::string(static_cast<size_t>(std::max(1, settings.eTab)), ' ') : std::string("\t");
    EditLineStarts([&prefix](const TLineList &lines, int first, int last) {
        return IndentEdits(lines, first, last, prefix);
    });
}

void TTextCommands::TabUnindent()
{
    // The tab width is at least 1, as in TabIndent.
    const int width = std::max(1, m_form.Settings().eTab);
    EditLineStarts([width](const TLineList &lines, int first, int last) {
        return TabUnindentEdits(lines, first, last, width);
    });
}

void TTextCommands::Comment()
{
    EditLineStarts([](const TLineList &lines, int first, int last) { return CommentEdits(lines, first, last); });
}

void TTextCommands::Uncomment()
{
    EditLineStarts([](const TLineList &lines, int first, int last) { return UncommentEdits(lines, first, last); });
}

void TTextCommands::Convert(std::string (*conversion)(std::string_view))
{
    QsciScintilla *pane = TextPane();
    if (!pane || pane->isReadOnly() || !pane->hasSelectedText())
        return;
    const std::string before = PaneSelectedText(*pane);
    const std::string after = conversion(before);
    // Text that would not change leaves the buffer, the undo history and the selection as they
    // are.
    if (after == before)
        return;
    const long start = pane->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long end = pane->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
    {
        const TUndoGroup group(*pane);
        ReplacePaneRange(*pane, start, end, after);
    }
    // The converted text stays selected, so that conversions can follow one another.
    SelectPaneRange(*pane, start, start + static_cast<long>(after.size()));
}

void TTextCommands::Sort(bool descending)
{
    QsciScintilla *pane = TextPane();
    if (!pane || pane->isReadOnly())
        return;
    // The dialog offers the selected lines only when there is selected text.
    TSortForm form(pane->hasSelectedText(), &m_form);
    if (form.exec() != QDialog::Accepted)
        return;

    const std::string_view buffer = PaneBuffer(*pane);
    long start = 0;
    long end = 0;
    std::vector<std::string_view> lines;
    if (form.AllLines()) {
        // A final line break ends the last line; it is no line of its own and stays last.
        lines = SplitBufferLines(buffer);
        // For "a\nb\n" (4 bytes) end is 3, so the range is "a\nb" and the final line break stays
        // after it.
        end = static_cast<long>(buffer.size()) - (!buffer.empty() && buffer.back() == '\n' ? 1 : 0);
    } else {
        // The selected lines are replaced by the sorted ones; the line break after the last
        // of them stays where it is.
        const TPaneLineRange range = SelectedLineRange(*pane);
        start = LineStartPosition(*pane, range.First);
        end = LineEndPosition(*pane, range.Last);
        // A range ending in a line break has an empty last line that SplitBufferLines does not
        // return, so it is added to take part in the sort.
        const std::string_view text = buffer.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
        lines = SplitBufferLines(text);
        if (!text.empty() && text.back() == '\n')
            lines.emplace_back(); // the range's last line is empty
    }
    // Fewer than two lines leave nothing to reorder.
    if (lines.size() < 2)
        return;
    const TSortOrder order = descending ? TSortOrder::Descending : TSortOrder::Ascending;
    const std::string sorted = JoinBufferLines(form.Numeric() ? SortLinesByNumber(lines, order) : SortLinesAsText(lines, order));
    // An unchanged result adds no undo step.
    if (sorted == buffer.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)))
        return;
    {
        const TUndoGroup group(*pane);
        ReplacePaneRange(*pane, start, end, sorted);
    }
    // Only a sorted selection is selected again; after sorting all lines the caret stays where the
    // replacement left it.
    if (!form.AllLines())
        SelectPaneRange(*pane, start, start + static_cast<long>(sorted.size()));
}

void TTextCommands::DeleteDuplicateLines()
{
    QsciScintilla *pane = TextPane();
    if (!pane || pane->isReadOnly())
        return;
    const std::string_view buffer = PaneBuffer(*pane);
    const std::vector<std::string_view> lines = SplitBufferLines(buffer);
    const std::vector<std::string_view> kept = WithoutDuplicateLines(lines);
    if (kept.size() == lines.size())
        return;
    // A final line break stays after the joined lines, as in Sort.
    const long end = static_cast<long>(buffer.size()) - (buffer.back() == '\n' ? 1 : 0);
    const std::string text = JoinBufferLines(kept);
    const TUndoGroup group(*pane);
    ReplacePaneRange(*pane, 0, end, text);
}

void TTextCommands::SetBookmark(int index)
{
    if (QsciScintilla *pane = TextPane()) {
        int line = 0;
        int column = 0;
        pane->getCursorPosition(&line, &column);
        // Toggles bookmark index on the caret's line.
        m_form.ActiveEditor()->ToggleBookmark(index, line);
    }
}

void TTextCommands::GotoBookmark(int index)
{
    if (TextPane())
        m_form.ActiveEditor()->GotoBookmark(index);
}

void TTextCommands::ClearBookmarks()
{
    if (TextPane())
        m_form.ActiveEditor()->ClearBookmarks();
}
