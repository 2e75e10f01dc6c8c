/*
 * Adds three typing helpers to QScintilla panes: a parameter hint shown as a Scintilla call tip, a
 * member list after ".", and a hover hint for a routine name. Every attached pane shares one
 * member list and one hint label, made on the first Attach; m_listPane and m_paramPane record
 * which pane each popup belongs to. Each request reads the pane's raw bytes, scans them for the
 * document's own routines, and searches those together with the support tables or the built-in
 * ones. An event filter on each pane and its viewport steers keys to the list and closes the
 * popups on focus loss, hide or click.
 */
#include "codeassist.h"

#include <algorithm>
#include <string>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <Qsci/qsciscintilla.h>

#include "appsettings.h"
#include "codecompletion.h"
#include "codescan.h"
#include "memberlist.h"
#include "supporttables.h"
#include "utf8text.h"

namespace {

using Sci = QsciScintillaBase;

// A view of Scintilla's own buffer, made without copying. It holds only until the pane's text next
// changes, and an empty document gives an empty view.
std::string_view PaneText(const QsciScintilla *pane)
{
    const auto length = static_cast<size_t>(pane->SendScintilla(Sci::SCI_GETLENGTH));
    if (length == 0)
        return {};
    const auto *text = static_cast<const char *>(pane->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    return {text, length};
}

long CaretOf(const QsciScintilla *pane) { return pane->SendScintilla(Sci::SCI_GETCURRENTPOS); }

long LineOf(const QsciScintilla *pane, long position)
{
    return pane->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
}

long LineStart(const QsciScintilla *pane, long line)
{
    return pane->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
}

// Positions are byte offsets into the same raw text, so substr cuts the line exactly, without its
// end-of-line characters.
std::string_view LineText(const QsciScintilla *pane, std::string_view text, long line)
{
    const long start = LineStart(pane, line);
    const long end = pane->SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    return text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

// The top-left corner of the character at position, in the viewport.
QPoint PointOf(const QsciScintilla *pane, long position)
{
    const auto x = pane->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, position);
    const auto y = pane->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, position);
    return {static_cast<int>(x), static_cast<int>(y)};
}

// With no tables, the built-in lists stand in.
const std::vector<TINOCodeItem> &SupportFunctionsOf(const TSupportTables *tables)
{
    return tables ? tables->Functions : BuiltInSupportFunctions();
}

const std::vector<TINOCodeItemCLS> &SupportClassesOf(const TSupportTables *tables)
{
    return tables ? tables->Classes : BuiltInSupportClasses();
}

} // namespace

TCodeAssist::TCodeAssist(const TAppSettings &settings, const TSupportTables *tables, QObject *parent)
    : QObject(parent), m_settings(settings), m_tables(tables)
{
}

// May be called for many panes. The member list and the hint label are made only once, as children
// of the first pane, and they serve every pane after it.
void TCodeAssist::Attach(QsciScintilla *pane)
{
    if (!m_memberList) {
        m_memberList = new TMemberList(pane);
        connect(m_memberList, &TMemberList::EntryClicked, this, [this] { CompleteMember(); });
        // A frameless tool-tip window that shows without activating, so typing stays in the pane.
        m_routineHint = new QLabel(pane, Qt::ToolTip | Qt::FramelessWindowHint);
        m_routineHint->setObjectName(QStringLiteral("CodeHint"));
        m_routineHint->setAttribute(Qt::WA_ShowWithoutActivating);
        m_routineHint->setForegroundRole(QPalette::ToolTipText);
        m_routineHint->setBackgroundRole(QPalette::ToolTipBase);
        m_routineHint->setAutoFillBackground(true);
        m_routineHint->setFrameShape(QFrame::Box);
        m_routineHint->setMargin(2);
        m_routineHint->setTextFormat(Qt::PlainText);
    }
    // QScintilla's own call tips (from a lexer's API files) would compete with ours.
    pane->setCallTipsStyle(QsciScintilla::CallTipsNone);
    const QPalette palette = pane->palette();
    pane->setCallTipsBackgroundColor(palette.color(QPalette::ToolTipBase));
    pane->setCallTipsForegroundColor(palette.color(QPalette::ToolTipText));
    pane->setCallTipsHighlightColor(QColor(0, 0, 255));
    // How long the mouse must rest before SCN_DWELLSTART brings up the routine hint.
    pane->SendScintilla(Sci::SCI_SETMOUSEDWELLTIME, static_cast<unsigned long>(HoverTime));

    connect(pane, &Sci::SCN_CHARADDED, this, [this, pane](int ch) { OnCharAdded(pane, ch); });
    connect(pane, &Sci::SCN_DWELLSTART, this, [this, pane](int position, int, int) { ShowRoutineHint(pane, position); });
    connect(pane, &Sci::SCN_DWELLEND, this, [this](int, int, int) { CloseRoutineHint(); });
    // Key, focus and hide events arrive on the pane and mouse presses on its viewport; eventFilter
    // tells them apart by the watched object and its parent.
    pane->installEventFilter(this);
    pane->viewport()->installEventFilter(this);
}

// NoPascal switches off all three helpers.
bool TCodeAssist::Disabled() const { return m_settings.NoPascal; }

void TCodeAssist::OnCharAdded(QsciScintilla *pane, int ch)
{
    // A "," or ")" only refreshes a hint already shown in this pane, so that the highlighted
    // parameter follows the caret; neither one opens a hint.
    if (ch == '(')
        ShowParamHint(pane);
    else if ((ch == ',' || ch == ')') && m_paramPane == pane && ParamHintShown())
        ShowParamHint(pane);
    else if (ch == '.')
        ShowMemberList(pane);
}

// ---- parameter hint --------------------------------------------------------------------

bool TCodeAssist::ParamHintShown() const
{
    // Asks Scintilla itself, since the call tip can close without this class knowing.
    return m_paramPane && m_paramPane->SendScintilla(Sci::SCI_CALLTIPACTIVE) != 0;
}

// Cancels the tip in any pane, but clears the record only when that pane is the recorded one.
void TCodeAssist::CancelParamHint(QsciScintilla *pane)
{
    pane->SendScintilla(Sci::SCI_CALLTIPCANCEL);
    if (m_paramPane == pane) {
        m_paramPane = nullptr;
        m_paramHintText.clear();
        m_paramHintIndex = -1;
    }
}

// Rescans the whole text for the document's own routines on every call. FindParamHint then works
// from the caret to the routine being called and the argument index; caretLine is 1-based.
void TCodeAssist::ShowParamHint(QsciScintilla *pane)
{
    if (Disabled())
        return;
    const auto text = PaneText(pane);
    const long caret = CaretOf(pane);
    TCodeItemList own;
    ScanCodeRoutines(text, own);
    const int caretLine = static_cast<int>(LineOf(pane, caret)) + 1;
    const auto hint = FindParamHint(text, static_cast<size_t>(caret), SupportFunctionsOf(m_tables), own, caretLine);
    // No routine, or a routine without parameters, closes any tip in this pane.
    if (!hint.Routine || hint.Routine->Params.empty()) {
        CancelParamHint(pane);
        return;
    }
    // Only one pane shows a parameter hint at a time.
    if (m_paramPane && m_paramPane != pane)
        CancelParamHint(m_paramPane);
    const std::string tip = ::ParamHintText(*hint.Routine);
    pane->SendScintilla(Sci::SCI_CALLTIPSHOW, static_cast<unsigned long>(caret), tip.c_str());
    const auto range = ParamHintRange(*hint.Routine, hint.ParamIndex);
    // ParamHintRange gives the bytes of the current parameter within the tip text, which Scintilla
    // highlights.
    pane->SendScintilla(Sci::SCI_CALLTIPSETHLT, static_cast<unsigned long>(range.Start), static_cast<long>(range.End));
    m_paramPane = pane;
    m_paramHintText = Qs(tip);
    m_paramHintIndex = hint.ParamIndex;
}

// ---- member list -----------------------------------------------------------------------

bool TCodeAssist::MemberListShown() const { return m_memberList && m_memberList->isVisible(); }

void TCodeAssist::CloseMemberList()
{
    if (m_memberList)
        m_memberList->hide();
    m_listPane = nullptr;
}

// Closes any open list first, so a second "." starts afresh. ListMembers gets the whole text, the
// caret's line and the caret's byte column in that line, e.g. caret 105 on a line starting at 100
// gives column 5.
void TCodeAssist::ShowMemberList(QsciScintilla *pane)
{
    CloseMemberList();
    if (Disabled() || !m_memberList)
        return;
    const auto text = PaneText(pane);
    const long caret = CaretOf(pane);
    const long line = LineOf(pane, caret);
    const auto entries = ListMembers(text, LineText(pane, text, line), static_cast<size_t>(caret - LineStart(pane, line)),
                                     SupportClassesOf(m_tables), m_settings.hokanclasshojyuumode);
    if (entries.empty())
        return;
    m_memberList->SetEntries(entries);
    m_memberList->Filter(QString());
    m_listPane = pane;
    // The anchor is just after the "." that was added, where the member name being typed begins.
    m_listAnchor = caret;
    const int lineHeight = static_cast<int>(pane->SendScintilla(Sci::SCI_TEXTHEIGHT, static_cast<unsigned long>(line)));
    // Placed one text line below the caret, and mapped to global coordinates because the list is
    // its own popup.
    m_memberList->ShowAt(pane->viewport()->mapToGlobal(PointOf(pane, caret) + QPoint(0, lineHeight)), lineHeight);
}

void TCodeAssist::RefilterMemberList()
{
    if (!MemberListShown() || !m_listPane)
        return;
    const long caret = CaretOf(m_listPane);
    // A caret before the anchor, e.g. after Backspace over the ".", closes the list.
    if (caret < m_listAnchor) {
        CloseMemberList();
        return;
    }
    const auto typed = PaneText(m_listPane).substr(static_cast<size_t>(m_listAnchor),
                                                   static_cast<size_t>(caret - m_listAnchor));
    // Anything but a name typed after the "." ends the list.
    if (!typed.empty() && CodeWordAt(typed, typed.size()).Start != 0) {
        CloseMemberList();
        return;
    }
    // A filter that leaves no entry closes the list.
    if (m_memberList->Filter(Qs(typed)) == 0)
        CloseMemberList();
}

// Takes the choice and the anchor before closing, because CloseMemberList clears m_listPane.
// Replaces the name typed so far, from the anchor to the caret, with the chosen text as a single
// undo step. Returns true only when the caret was put just inside a bracket.
bool TCodeAssist::CompleteMember()
{
    QsciScintilla *pane = m_listPane;
    const QString insert = m_memberList ? m_memberList->SelectedInsertText() : QString();
    const long anchor = m_listAnchor;
    CloseMemberList();
    if (!pane || insert.isEmpty())
        return false;
    // The max keeps the target range from running backwards if the caret sits before the anchor.
    const long caret = std::max(CaretOf(pane), anchor);
    const QByteArray bytes = insert.toUtf8();
    pane->SendScintilla(Sci::SCI_BEGINUNDOACTION);
    pane->SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(anchor), caret);
    pane->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
    pane->SendScintilla(Sci::SCI_ENDUNDOACTION);
    // end counts UTF-8 bytes, as Scintilla positions do, e.g. inserting "Add(" at anchor 50 gives
    // end 54.
    long end = anchor + bytes.size();
    pane->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(end));
    if (!m_settings.hokanclasshojyuumode || !insert.contains(u'('))
        return false;
    // The caret goes just after the nearest "(" to its left on its line.
    const auto text = PaneText(pane);
    const long lineStart = LineStart(pane, LineOf(pane, end));
    const auto before = text.substr(static_cast<size_t>(lineStart), static_cast<size_t>(end - lineStart));
    const size_t open = before.rfind('(');
    if (open == std::string_view::npos)
        return false;
    pane->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(lineStart + static_cast<long>(open) + 1));
    return true;
}

// Returns true when the key is used up here. Left, Right, Home and End close the list but still
// reach the pane.
bool TCodeAssist::MemberListKey(QsciScintilla *pane, QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Up:
        m_memberList->MoveSelection(-1);
        return true;
    case Qt::Key_Down:
        m_memberList->MoveSelection(1);
        return true;
    case Qt::Key_PageUp:
        m_memberList->MoveSelection(-m_memberList->PageRows());
        return true;
    case Qt::Key_PageDown:
        m_memberList->MoveSelection(m_memberList->PageRows());
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CompleteMember();
        return true;
    case Qt::Key_Escape:
        CloseMemberList();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        CloseMemberList();
        return false;
    default:
        break;
    }
    const QString typed = key->text();
    if (typed.size() == 1 && QStringLiteral("()[]. ").contains(typed.front())) {
        // These end the name: the chosen member goes in, then the character (a "(" that
        // the member already brought is not typed twice).
        return CompleteMember() && typed == u"(";
    }
    // Other keys edit the name; the list follows what is typed.
    m_forwarding = true;
    // The key goes to the pane directly, while m_forwarding stops this filter from catching it a
    // second time. Refiltering afterwards sees the pane's new text and caret.
    QCoreApplication::sendEvent(pane, event);
    m_forwarding = false;
    RefilterMemberList();
    return true;
}

// ---- routine hint ----------------------------------------------------------------------

QString TCodeAssist::RoutineHintText() const { return m_routineHint ? m_routineHint->text() : QString(); }

bool TCodeAssist::RoutineHintShown() const { return m_routineHint && m_routineHint->isVisible(); }

void TCodeAssist::CloseRoutineHint()
{
    if (m_routineHint)
        m_routineHint->hide();
}

// The pane must be visible in the active top-level window and, inside an MDI area, in its active
// sub-window. A sub-window that is not in an area counts as active.
bool TCodeAssist::IsActiveWindow(const QsciScintilla *pane) const
{
    if (!pane->isVisible() || !pane->window()->isActiveWindow())
        return false;
    for (const QWidget *widget = pane->parentWidget(); widget; widget = widget->parentWidget()) {
        if (const auto *window = qobject_cast<const QMdiSubWindow *>(widget))
            return !window->mdiArea() || window->mdiArea()->activeSubWindow() == window;
    }
    return true;
}

void TCodeAssist::ShowRoutineHint(QsciScintilla *pane, int position)
{
    if (Disabled()) {
        CloseRoutineHint();
        return;
    }
    // A negative position is a dwell away from any text.
    if (!m_routineHint || position < 0 || !IsActiveWindow(pane))
        return;
    const auto text = PaneText(pane);
    const long line = LineOf(pane, position);
    const long lineStart = LineStart(pane, line);
    const auto lineText = LineText(pane, text, line);
    const auto word = CodeWordAt(lineText, static_cast<size_t>(position - lineStart));
    if (word.Empty())
        return;
    TCodeItemList own;
    ScanCodeRoutines(text, own);
    // The caret's 1-based line is passed to the routine search, as the parameter hint does.
    const int caretLine = static_cast<int>(LineOf(pane, CaretOf(pane))) + 1;
    const auto *routine = FindCodeRoutine(lineText.substr(word.Start, word.End - word.Start),
                                          SupportFunctionsOf(m_tables), own, caretLine);
    if (!routine) {
        CloseRoutineHint();
        return;
    }
    m_routineHint->setFont(pane->font());
    m_routineHint->setText(Qs(::RoutineHintText(*routine)));
    m_routineHint->adjustSize();
    // Above the word, so that the word itself stays in sight.
    const QPoint word0 = PointOf(pane, lineStart + static_cast<long>(word.Start));
    // Lifted by at least 15 pixels: a 12-pixel label still moves 15 up, while a taller label moves
    // up by its own height.
    const int above = std::max(15, m_routineHint->height());
    m_routineHint->move(pane->viewport()->mapToGlobal(word0 - QPoint(0, above)));
    m_routineHint->show();
    m_routineHint->raise();
}

// ---- events ----------------------------------------------------------------------------

bool TCodeAssist::eventFilter(QObject *watched, QEvent *event)
{
    // pane is null for the viewport's events.
    auto *pane = qobject_cast<QsciScintilla *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
        // m_forwarding lets through the key that MemberListKey is sending on itself.
        if (!m_forwarding && pane && pane == m_listPane && MemberListShown())
            return MemberListKey(pane, event);
        break;
    case QEvent::FocusOut:
        if (pane && pane == m_listPane)
            CloseMemberList();
        break;
    case QEvent::Hide:
        if (pane) {
            if (pane == m_listPane)
                CloseMemberList();
            CloseRoutineHint();
        }
        break;
    // Presses arrive on the viewport, whose parent is the pane.
    case QEvent::MouseButtonPress:
        // A click in the text closes what the helpers show.
        if (auto *owner = qobject_cast<QsciScintilla *>(watched->parent())) {
            CancelParamHint(owner);
            CloseMemberList();
            CloseRoutineHint();
        }
        break;
    default:
        break;
    }
    // Never swallows an event here; the base decides, so every event still reaches its target.
    return QObject::eventFilter(watched, event);
}
