/*
 * A document window: a script page with two QScintilla panes sharing one buffer, and stacked pages
 * on which forms and item lists read and write the same text through m_lines. The section tab
 * strip and the docked button list both lead to ShowSectionPage, which commits the page being left
 * into the text before filling the next one. The modified state combines the buffer's save point
 * with m_forcedModified. UpdateModified emits ModifiedChanged only when that state changes, and
 * stays quiet while a commit runs. The window also loads and saves with an encoding and a line
 * end, and manages bookmarks, incremental search, the split view and the check for changes made
 * outside.
 */
#include "editor.h"

#include <algorithm>
#include <cerrno>

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "appsettings.h"
#include "applyeditorsettings.h"
#include "codeassist.h"
#include "editpane.h"
#include "fileerrortext.h"
#include "formpages.h"
#include "itempages.h"
#include "heldbytedisplay.h"
#include "incsearch.h"
#include "linecolours.h"
#include "lineends.h"
#include "panesplitter.h"
#include "paths.h"
#include "qtcolor.h"
#include "routinecombo.h"
#include "scintillalines.h"
#include "scripthighlight.h"
#include "scriptlexer.h"
#include "sectionedit.h"
#include "sectionkinds.h"
#include "utf8positions.h"
#include "utf8text.h"

namespace {

// Markers 0..9 are the bookmarks, drawn as their digit in the gutter; the line colours
// (rules and bookmark colours, TLineColours) take the markers and indicators after them.
constexpr int BookmarkMargin = 1;

// QFile::encodeName gives the path in the local 8-bit file-name encoding that the std::string file
// functions take.
std::string NativePath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// A bookmark's mark in the gutter: its digit on a small tab. (The control's own character
// marks come out clipped.)
QImage BookmarkImage(int index, int lineHeight)
{
    // The size follows the line height less 2, kept within 10..32: a height of 17 gives 15, a
    // height of 8 gives 10, and a height of 50 gives 32.
    const int size = std::clamp(lineHeight - 2, 10, 32);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x30, 0x60, 0xb0));
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 2, 2);
    QFont font;
    font.setPixelSize(size - 3);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::number(index));
    return image;
}

QString HeadingStyle()
{
    return QStringLiteral("QLabel { font-weight: bold; padding: 3px 6px; "
                          "background: palette(mid); color: palette(light); }");
}

// Ties the header's count to the kind table's count, so the tab and button loops cover every kind.
static_assert(TEditor::SectionKindCount == SectionKindCount);

} // namespace

TEditor::TEditor(const TEditorContext &context, QWidget *parent) : QMainWindow(parent), m_context(context)
{
    Q_ASSERT(m_context.Settings);
    // Qt::Widget lets this main window sit inside another window instead of being a top-level one.
    // Closing it does not delete it.
    setWindowFlags(Qt::Widget);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // -1 means the bookmark is not set.
    m_bookmarkHandles.fill(-1);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildTabStrip(central);
    layout->addWidget(m_tabStrip);

    m_pages = new QStackedWidget(central);
    m_pages->setObjectName(QStringLiteral("Pages"));
    layout->addWidget(m_pages, 1);
    for (int page = 0; page < PageCount; ++page) {
        auto *widget = new QWidget(m_pages);
        auto *pageLayout = new QVBoxLayout(widget);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->setSpacing(2);
        auto *heading = new QLabel(widget);
        heading->setStyleSheet(HeadingStyle());
        pageLayout->addWidget(heading);
        m_headings.push_back(heading);
        // Only page 0 is built here, and it creates m_lines and the panes, which the form and item
        // pages below need. The other pages get only their heading until those objects fill them.
        if (page == 0)
            BuildScriptPage(widget);
        m_pages->addWidget(widget);
    }
    m_headings[0]->setText(Qs(SectionKindInfo(ScriptKind).Heading));
    m_formPages = new TFormPages(*m_lines, *m_context.Settings, [this] { return m_fileName; }, m_pages->widget(1),
                                 m_pages->widget(4), m_pages->widget(6), this);
    m_itemPages = new TItemPages(*m_lines, *m_context.Settings, m_pages->widget(2), m_pages->widget(3),
                                 m_pages->widget(5), this);
    connect(m_formPages, &TFormPages::Edited, this, [this] { SetModified(true); });
    connect(m_itemPages, &TItemPages::Edited, this, [this] { SetModified(true); });
    connect(m_itemPages, &TItemPages::SelectionChanged, this, &TEditor::ItemSelectionChanged);
    connect(m_itemPages, &TItemPages::RowActivated, this, &TEditor::ItemActivated);
    connect(m_itemPages, &TItemPages::FilesDropped, this, [this](const QStringList &paths) {
        // Only the Files table takes drops.
        if (m_sectionKind == FilesKind)
            emit ItemFilesDropped(paths);
    });
    setCentralWidget(central);
    BuildSectionList();

    SetSectionListVisible(!m_context.Settings->NoSecList);
    SetSectionTabVisible(m_context.Settings->SecTab);
    m_statusPane = m_synEdit1;
    m_focusPane = m_synEdit1;
    // Starting from the real state makes the first ModifiedChanged mean a real change.
    m_reportedModified = IsModified();
}

TEditor::~TEditor() = default;

void TEditor::BuildTabStrip(QWidget *parent)
{
    m_tabStrip = new QTabBar(parent);
    m_tabStrip->setObjectName(QStringLiteral("Tessarin4Tab"));
    m_tabStrip->setExpanding(false);
    m_tabStrip->setUsesScrollButtons(true);
    m_tabStrip->setDrawBase(true);
    // One tab per kind in kind order, so a tab index is a kind.
    for (int kind = 0; kind < SectionKindCount; ++kind)
        m_tabStrip->addTab(Qs(SectionKindInfo(kind).Tab));
    connect(m_tabStrip, &QTabBar::currentChanged, this, [this](int index) {
        // The index check skips a tab that is already current.
        if (index >= 0 && index != m_sectionKind)
            ShowSectionPage(index);
    });
}

void TEditor::BuildSectionList()
{
    m_sectionDock = new QDockWidget(QStringLiteral("セクション"), this);
    m_sectionDock->setObjectName(QStringLiteral("SectionDock"));
    m_sectionDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    m_sectionDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    auto *scroll = new QScrollArea(m_sectionDock);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *list = new QWidget(scroll);
    auto *layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_sectionButtons = new QButtonGroup(this);
    m_sectionButtons->setExclusive(true);
    for (int kind = 0; kind < SectionKindCount; ++kind) {
        auto *button = new QToolButton(list);
        button->setText(Qs(SectionKindInfo(kind).Button));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setFixedHeight(std::max(20, button->fontMetrics().height() + 6));
        button->setFocusPolicy(Qt::NoFocus);
        // Each button's id is its kind, which idClicked passes on.
        m_sectionButtons->addButton(button, kind);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    m_sectionButtons->button(ScriptKind)->setChecked(true);
    connect(m_sectionButtons, &QButtonGroup::idClicked, this, [this](int kind) {
        // The script button goes through ShowScriptPage; unlike any other kind, the script kind is
        // shown again even when it is already current.
        if (kind == ScriptKind)
            ShowScriptPage();
        else
            ShowSectionPage(kind);
    });
    scroll->setWidget(list);
    m_sectionDock->setWidget(scroll);
    addDockWidget(Qt::LeftDockWidgetArea, m_sectionDock);
    resizeDocks({m_sectionDock}, {156}, Qt::Horizontal);
}

void TEditor::BuildScriptPage(QWidget *page)
{
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    m_scriptCombo = new TRoutineCombo(page);
    layout->addWidget(m_scriptCombo);

    m_splitter = new TPaneSplitter(page);
    m_synEdit1 = new TEditPane(m_splitter);
    m_synEdit1->setObjectName(QStringLiteral("SynEdit1"));
    m_synEdit2 = new TEditPane(m_splitter);
    m_synEdit2->setObjectName(QStringLiteral("SynEdit2"));
    // The second pane shows the first one's buffer: one text, one undo history.
    m_synEdit2->setDocument(m_synEdit1->document());
    m_synEdit2->hide();
    m_splitter->addWidget(m_synEdit1);
    m_splitter->addWidget(m_synEdit2);
    layout->addWidget(m_splitter, 1);

    m_incSearchState = new QLabel(page);
    m_incSearchState->setObjectName(QStringLiteral("IncliState"));
    m_incSearchState->hide();
    layout->addWidget(m_incSearchState);

    // The line list, the highlight and the modification signal all use pane 1 only, which is
    // enough because the buffer is shared.
    m_lines = std::make_unique<TScintillaLineList>(*m_synEdit1);
    m_highlight = new TScriptHighlight(*m_synEdit1, this);
    const auto *script = m_context.ScriptAttributes;
    const auto *code = m_context.CodeAttributes;
    // Created before SetUpPane, which attaches it to each pane.
    m_codeAssist = new TCodeAssist(*m_context.Settings, m_context.SupportTables, this);
    SetUpPane(m_synEdit1, new TScriptLexer(*m_highlight, script, code, m_synEdit1));
    SetUpPane(m_synEdit2, new TScriptLexer(*m_highlight, script, code, m_synEdit2));
    // The mask keeps the bookmark markers for the bookmarks: with BookmarkCount 10 it is 0x3FF,
    // markers 0..9.
    m_lineColours = new TLineColours(m_synEdit1, m_synEdit2, (1u << BookmarkCount) - 1, this);
    ApplyLineRules();

    // The search works in whichever pane ActiveSynEdit returns at each use.
    m_incSearch = new TIncSearch(*m_incSearchState, [this] { return ActiveSynEdit(); }, this);
    m_incSearch->SetExpression(m_context.SharedRegExp);
    m_incSearch->SetEngine(m_context.Migemo);
    m_incSearch->Watch(m_synEdit1);
    m_incSearch->Watch(m_synEdit2);
    // Both focus loss and an end request go through SetIncSearch(false), so the panes' read-only
    // state is restored.
    for (auto end : {&TIncSearch::FocusLost, &TIncSearch::EndRequested})
        connect(m_incSearch, end, this, [this] { SetIncSearch(false); });

    connect(m_splitter, &TPaneSplitter::HandleDoubleClicked, this, &TEditor::Unsplit);
    connect(m_scriptCombo, &TRoutineCombo::AboutToDropDown, this, &TEditor::FillRoutineList);
    connect(m_scriptCombo, &TRoutineCombo::LineChosen, this, &TEditor::JumpToLine);
    connect(m_synEdit1, &QsciScintilla::modificationChanged, this, &TEditor::UpdateModified);
}

void TEditor::SetUpPane(TEditPane *pane, TScriptLexer *lexer)
{
    pane->setLexer(lexer);
    // Margin 0 shows no markers, the bookmark margin shows the bookmark markers only, and margin 2
    // gets zero width.
    pane->setMarginMarkerMask(0, 0);
    pane->setMarginMarkerMask(BookmarkMargin, (1 << BookmarkCount) - 1);
    pane->setMarginWidth(2, 0);
    for (int i = 0; i < BookmarkCount; ++i)
        pane->markerDefine(BookmarkImage(i, pane->fontMetrics().height()), i);

    // With a setting folder, each pane gets settings read afresh from it; without one, both panes
    // use the shared settings.
    const TAppSettings settings = m_context.SettingFolder.empty()
                                      ? *m_context.Settings
                                      : FreshEditorSettings(m_context.SettingFolder, *m_context.Settings);
    ApplyEditorSettings(*pane, settings);
    m_codeAssist->Attach(pane);
    ShowHeldBytes(*pane, m_holdsBytes);

    // Caret moves and focus changes go to OnCaretMoved, which ignores the pane without focus.
    connect(pane, &QsciScintilla::cursorPositionChanged, this, [this, pane] { OnCaretMoved(pane); });
    connect(pane, &TEditPane::OverwriteChanged, this, [this, pane](bool overwrite) { OnOverwriteChanged(pane, overwrite); });
    connect(pane, &TEditPane::FocusEntered, this, [this, pane] {
        m_focusPane = pane;
        OnCaretMoved(pane);
    });
    // A click in any margin of either pane toggles bookmark 0 on that line, and only when
    // GutterBook0 is set.
    connect(pane, &QsciScintilla::marginClicked, this, [this](int, int line, Qt::KeyboardModifiers) {
        if (m_context.Settings->GutterBook0)
            ToggleBookmark(0, line);
    });
    connect(pane, &QsciScintillaBase::SCN_URIDROPPED, this, [this](const QUrl &url) {
        if (url.isLocalFile())
            emit FileDropped(url.toLocalFile());
    });
}

// ---- document --------------------------------------------------------------------------

void TEditor::SetDocumentText(const TDocumentText &document, std::string_view buffer, bool undoable)
{
    // All calls go to pane 1 because the buffer is shared; the wrap mode is read from pane 1 and
    // restored on both panes afterwards.
    auto *pane = m_synEdit1;
    // With wrapping on, the control wraps inserted text at once, which takes seconds for a
    // large file; switched off meanwhile, it wraps what is shown first and the rest when idle.
    const auto wrap = pane->wrapMode();
    m_synEdit1->setWrapMode(QsciScintilla::WrapNone);
    m_synEdit2->setWrapMode(QsciScintilla::WrapNone);
    // Every pane would announce the new text to its listeners, and the control copies and
    // converts the whole text for each announcement; the highlight starts afresh below
    // anyway, so the panes stay quiet and the few listeners are told afterwards.
    ScheduleBookmarkColours(); // what an announced change would do
    // The mask read from pane 1 is restored on both panes.
    const long eventMask = pane->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK);
    for (auto *each : {m_synEdit1, m_synEdit2})
        each->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
    // When undoable, the whole replacement is one undo step. Otherwise nothing is recorded and the
    // history is emptied below, so neither the load nor anything before it can be undone.
    if (undoable)
        pane->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    else
        pane->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    pane->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    pane->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(buffer.size()), buffer.data());
    m_highlight->Reset();
    for (auto *each : {m_synEdit1, m_synEdit2}) {
        each->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask));
        // These stand in for the change notices muted above.
        emit each->textChanged();
        emit each->linesChanged();
    }
    if (undoable) {
        pane->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    } else {
        pane->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL);
        pane->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    }
    // The new text counts as unmodified, and m_forcedModified is cleared below before the state is
    // reported.
    pane->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    m_synEdit1->setWrapMode(wrap);
    m_synEdit2->setWrapMode(wrap);
    m_bookmarkHandles.fill(-1); // the marks went with the old text
    m_lineColours->InvalidateAll(); // the panes were not told of the new text
    m_encoding = document.Encoding;
    m_lineEnd = document.LineEnd;
    m_roundTripIssues = document.Issues;
    // The held-byte display is redrawn only when that setting changes.
    if (document.HoldsBytes != m_holdsBytes) {
        m_holdsBytes = document.HoldsBytes;
        for (auto *each : {m_synEdit1, m_synEdit2})
            ShowHeldBytes(*each, m_holdsBytes);
    }
    m_forcedModified = false;
    UpdateModified();
    emit FormatChanged();
}

std::string TEditor::BufferText() const
{
    const long length = m_synEdit1->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // The character pointer addresses the buffer as one block of GETLENGTH bytes; the copy is made
    // at once, before any edit could move it.
    const auto *data = reinterpret_cast<const char *>(m_synEdit1->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return std::string(data, static_cast<size_t>(length));
}

// Builds the same document as SaveToFile but does not commit the open page first; EncodeDocument
// fills error on failure.
std::optional<std::string> TEditor::EncodedText(TDocumentError *error) const
{
    TDocumentText document;
    document.Lines = SplitTextLines(BufferText());
    document.Encoding = m_encoding;
    document.LineEnd = m_lineEnd;
    document.HoldsBytes = m_holdsBytes;
    return EncodeDocument(document, error);
}

TEditorFileResult TEditor::LoadFromFile(const QString &path, bool asTemplate)
{
    TEditorFileResult result;
    std::string text;
    auto document = LoadDocument(NativePath(path), text, &result.Error);
    // On a failed load the buffer and the file name are untouched.
    if (!document) {
        result.Ok = false;
        result.Reason = FileErrorText(result.Error.Errno);
        return result;
    }
    SetDocumentText(*document, text);
    for (auto *pane : {m_synEdit1, m_synEdit2})
        pane->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
    // A template keeps no file name and a time of 0, which CheckFileChanged skips.
    if (asTemplate) {
        m_fileName.clear();
        m_fileTime = 0;
    } else {
        m_fileName = path;
        m_fileTime = FileDateTime(NativePath(path));
    }
    return result;
}

TEditorFileResult TEditor::SaveToFile(const QString &path, bool asCopy)
{
    // The open section page is written into the text before the text is read.
    CommitPage(m_sectionKind);
    TDocumentText document;
    document.Lines = SplitTextLines(BufferText());
    document.Encoding = m_encoding;
    document.LineEnd = m_lineEnd;
    document.HoldsBytes = m_holdsBytes;

    TEditorFileResult result;
    if (!SaveDocument(NativePath(path), document, &result.Error)) {
        result.Ok = false;
        if (result.Error.Kind == TDocumentError::Unencodable) {
            // The error line is kept within the document. The column is a byte offset into the
            // UTF-8 line, turned into a 1-based UTF-16 column: in "é=x" the "=" is at byte 2,
            // index 1, column 2.
            const std::string line = document.Lines[std::min(result.Error.Line, document.Lines.size() - 1)];
            const int column = Utf16IndexFromUtf8Offset(line, static_cast<int>(result.Error.Column)) + 1;
            result.Reason = QStringLiteral("%1 で表せない文字があります (%2 行 %3 桁)")
                                .arg(QString::fromLatin1(DocumentEncodingName(m_encoding)))
                                .arg(result.Error.Line + 1)
                                .arg(column);
        } else {
            result.Reason = FileErrorText(result.Error.Errno);
        }
        return result;
    }
    // A copy leaves the file name, the time and the modified state as they were.
    if (!asCopy) {
        m_fileName = path;
        m_fileTime = FileDateTime(NativePath(path));
        m_roundTripIssues.clear();
        SetModified(false);
    }
    return result;
}

void TEditor::SetEncoding(TDocumentEncoding encoding)
{
    // Setting the current value changes nothing and emits nothing. A real change marks the
    // document modified even though the text is unchanged.
    if (encoding == m_encoding)
        return;
    m_encoding = encoding;
    SetModified(true);
    emit FormatChanged();
}

void TEditor::SetLineEnd(TLineEnd lineEnd)
{
    if (lineEnd == m_lineEnd)
        return;
    m_lineEnd = lineEnd;
    SetModified(true);
    emit FormatChanged();
}

bool TEditor::IsModified() const
{
    // The forced flag covers changes that do not move the buffer off its save point, such as the
    // encoding, the line end or a form edit.
    return m_forcedModified || m_synEdit1->isModified();
}

void TEditor::SetModified(bool modified)
{
    m_forcedModified = modified;
    // Clearing also sets the save point, so the buffer counts as unmodified as well.
    if (!modified)
        m_synEdit1->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    UpdateModified();
}

void TEditor::UpdateModified()
{
    const bool modified = IsModified();
    // During CommitPage this stays quiet; CommitPage reports the final state itself once
    // m_committing is cleared.
    if (m_committing || modified == m_reportedModified)
        return;
    m_reportedModified = modified;
    emit ModifiedChanged(modified);
}

TLineList &TEditor::Lines()
{
    return *m_lines;
}

// ---- pages -----------------------------------------------------------------------------

void TEditor::ShowScriptPage()
{
    ShowSectionPage(ScriptKind);
}

void TEditor::ShowSectionPage(int kind)
{
    // Out-of-range kinds are ignored, and so is the section page already shown; the script kind
    // always runs again, refreshing its heading and selection.
    if (kind < 0 || kind >= SectionKindCount)
        return;
    if (kind == m_sectionKind && kind != ScriptKind)
        return;
    // Leaving the script page ends the incremental search.
    if (kind != ScriptKind)
        SetIncSearch(false);
    CommitPage(m_sectionKind);

    const TSectionKindInfo &info = SectionKindInfo(kind);
    m_sectionName = Qs(info.Header);
    m_pages->setCurrentIndex(info.Page);
    m_headings[static_cast<size_t>(info.Page)]->setText(Qs(info.Heading));
    m_sectionKind = kind;
    {
        // Blocked so the strip's currentChanged does not call back here.
        const QSignalBlocker blocker(m_tabStrip);
        m_tabStrip->setCurrentIndex(kind);
    }
    // setChecked does not raise idClicked, so the button list does not call back either.
    m_sectionButtons->button(kind)->setChecked(true);
    FillPage(kind);
    emit SectionKindChanged(kind);
}

void TEditor::FillPage(int kind)
{
    // The list pages see every kind: any but their own lets the entries of the last go.
    m_itemPages->Load(kind);
    // Only the three form pages load forms; the item pages loaded above.
    switch (SectionKindInfo(kind).Page) {
    case SetupPageIndex:
    case LangOptionsPageIndex:
    case PrivatePageIndex:
        m_formPages->Load(kind);
        break;
    default:
        break;
    }
}

bool TEditor::IsItemPage() const
{
    const int page = SectionKindInfo(m_sectionKind).Page;
    return page == TablePageIndex || page == TreePageIndex || page == MessagePageIndex;
}

void TEditor::CommitPage(int kind)
{
    // The script page and out-of-range kinds have nothing to commit.
    if (kind <= ScriptKind || kind >= SectionKindCount)
        return;
    // Committing a page is no edit of the user's: a document that was unmodified stays so,
    // and says nothing of a change in between.
    const bool wasModified = m_synEdit1->isModified();
    bool formChanged = false;
    m_committing = true;
    {
        const TUndoGroup group(*m_synEdit1);
        const int page = SectionKindInfo(kind).Page;
        if (page == SetupPageIndex || page == LangOptionsPageIndex || page == PrivatePageIndex)
            formChanged = m_formPages->Commit(kind);
        else
            m_itemPages->Commit(kind);
    }
    // If writing the page made a clean buffer dirty, the save point is set again: an item list
    // rewritten without a change leaves the document clean.
    if (!wasModified && m_synEdit1->isModified())
        m_synEdit1->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    m_committing = false;
    // A form writes only the fields the user changed: a change it made is the user's edit.
    if (formChanged)
        SetModified(true);
    // Runs after m_committing is cleared, so the final state is reported once.
    UpdateModified();
}

// ---- panes -----------------------------------------------------------------------------

QsciScintilla *TEditor::ActiveSynEdit() const
{
    // The second pane counts only while it has the focus record and is shown; otherwise pane 1 is
    // used.
    return m_focusPane == m_synEdit2 && m_synEdit2->isVisibleTo(m_splitter) ? m_synEdit2 : m_synEdit1;
}

QsciScintilla *TEditor::SynEdit1() const
{
    return m_synEdit1;
}

QsciScintilla *TEditor::SynEdit2() const
{
    return m_synEdit2;
}

void TEditor::Split(Qt::Orientation orientation)
{
    // Qt::Vertical: the second pane below the first.
    m_splitter->setOrientation(orientation);
    // When first shown, the second pane starts at the first pane's top line and caret.
    if (!m_synEdit2->isVisibleTo(m_splitter)) {
        m_synEdit2->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE,
                                  static_cast<unsigned long>(m_synEdit1->firstVisibleLine()));
        m_synEdit2->SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                                  static_cast<unsigned long>(m_synEdit1->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)));
    }
    m_synEdit2->show();
    const int total = orientation == Qt::Vertical ? m_splitter->height() : m_splitter->width();
    // The splitter's length is halved, with the odd pixel going to the second pane: 501 gives 250
    // and 251.
    m_splitter->setSizes({total / 2, total - total / 2});
}

void TEditor::Unsplit()
{
    // Read before hiding, so the focus can move to pane 1 if the second pane had it.
    const bool hadFocus = m_synEdit2->hasFocus();
    m_synEdit2->hide();
    m_focusPane = m_synEdit1;
    if (hadFocus)
        m_synEdit1->setFocus();
    OnCaretMoved(m_synEdit1);
}

bool TEditor::IsSplit() const
{
    return m_synEdit2->isVisibleTo(m_splitter);
}

void TEditor::SetSectionListVisible(bool visible)
{
    m_sectionDock->setVisible(visible);
}

bool TEditor::IsSectionListVisible() const
{
    // isHidden rather than isVisible, so the answer holds even while the window itself is not
    // shown.
    return !m_sectionDock->isHidden();
}

void TEditor::SetSectionTabVisible(bool visible)
{
    m_tabStrip->setVisible(visible);
}

bool TEditor::IsSectionTabVisible() const
{
    return !m_tabStrip->isHidden();
}

void TEditor::SetPaneContextMenu(QMenu *menu)
{
    m_synEdit1->SetContextMenu(menu);
    m_synEdit2->SetContextMenu(menu);
}

// ---- incremental search ----------------------------------------------------------------

void TEditor::SetIncSearch(bool on)
{
    // Turning it on while it is on restarts the search; turning it off while it is off does
    // nothing.
    if (on == m_incSearch->Active()) {
        if (on)
            m_incSearch->SetActive(true); // starting again starts with an empty text
        return;
    }
    // Read-only belongs to the buffer the two panes share.
    if (on) {
        ShowScriptPage();
        // The focus first: a pane losing it ends the search.
        ActiveSynEdit()->setFocus(Qt::OtherFocusReason);
        // The earlier state is saved from pane 1 and restored to both panes when the search ends.
        m_readOnlyBeforeSearch = m_synEdit1->isReadOnly();
        for (auto *pane : {m_synEdit1, m_synEdit2})
            pane->setReadOnly(true);
        m_incSearch->SetActive(true);
    } else {
        // The search is ended before the panes become writable again.
        m_incSearch->SetActive(false);
        for (auto *pane : {m_synEdit1, m_synEdit2})
            pane->setReadOnly(m_readOnlyBeforeSearch);
    }
}

bool TEditor::IncSearchActive() const
{
    return m_incSearch->Active();
}

QString TEditor::IncSearchText() const
{
    return m_incSearch->Text();
}

// ---- status ----------------------------------------------------------------------------

void TEditor::OnCaretMoved(TEditPane *pane)
{
    // An edit in one pane also moves the other one's caret; the status follows the pane
    // being worked in.
    if (pane != m_focusPane)
        return;
    // The status reads from this pane until the focus moves.
    m_statusPane = pane;
    emit StatusChanged();
}

void TEditor::OnOverwriteChanged(TEditPane *pane, bool overwrite)
{
    TEditPane *other = pane == m_synEdit1 ? m_synEdit2 : m_synEdit1;
    other->SetOverwrite(overwrite); // does not announce itself, so nothing echoes back
    emit StatusChanged();
}

QString TEditor::CaretStatusText() const
{
    // The text is 1-based "line:column", and Scintilla's column counts tabs by their width: a
    // caret at the start of line index 4 gives "5:1".
    const long position = m_statusPane->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long line = m_statusPane->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const long column = m_statusPane->SendScintilla(QsciScintillaBase::SCI_GETCOLUMN, static_cast<unsigned long>(position));
    return QStringLiteral("%1:%2").arg(line + 1).arg(column + 1);
}

QString TEditor::InsertModeText() const
{
    // OnOverwriteChanged keeps the two panes' overwrite modes equal, so pane 1 speaks for both.
    return m_synEdit1->Overwrite() ? QStringLiteral("上書き") : QStringLiteral("挿入");
}

// ---- routine list ----------------------------------------------------------------------

void TEditor::FillRoutineList()
{
    // The routine list is rebuilt from the current text each time it drops down.
    m_scriptCombo->Fill(BufferText(), *m_lines);
}

void TEditor::JumpToLine(int line)
{
    QsciScintilla *pane = ActiveSynEdit();
    const long position = pane->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    // Scintilla returns -1 for a line past the end, and nothing moves then.
    if (position < 0)
        return;
    pane->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(position));
    pane->ensureLineVisible(line);
    pane->setFocus();
}

// ---- bookmarks -------------------------------------------------------------------------

int TEditor::BookmarkLine(int index) const
{
    if (index < 0 || index >= BookmarkCount || m_bookmarkHandles[static_cast<size_t>(index)] < 0)
        return -1;
    // A handle follows its marker as edits move lines, so the marker's current line is looked up
    // each time.
    return static_cast<int>(m_synEdit1->SendScintilla(QsciScintillaBase::SCI_MARKERLINEFROMHANDLE,
                                                      static_cast<unsigned long>(m_bookmarkHandles[static_cast<size_t>(index)])));
}

void TEditor::ToggleBookmark(int index, int line)
{
    // Invalid bookmark numbers and lines outside the text are ignored.
    if (index < 0 || index >= BookmarkCount || line < 0 || line >= m_synEdit1->lines())
        return;
    const int old = BookmarkLine(index);
    auto &handle = m_bookmarkHandles[static_cast<size_t>(index)];
    if (handle >= 0)
        m_synEdit1->SendScintilla(QsciScintillaBase::SCI_MARKERDELETEHANDLE, static_cast<unsigned long>(handle));
    handle = -1;
    if (old != line)
        handle = static_cast<int>(m_synEdit1->SendScintilla(QsciScintillaBase::SCI_MARKERADD,
                                                            static_cast<unsigned long>(line), static_cast<long>(index)));
    ApplyBookmarkColours();
}

void TEditor::GotoBookmark(int index)
{
    const int line = BookmarkLine(index);
    if (line >= 0)
        JumpToLine(line);
}

void TEditor::ClearBookmarks()
{
    // All markers of each bookmark number go, including any without a recorded handle.
    for (int i = 0; i < BookmarkCount; ++i)
        m_synEdit1->SendScintilla(QsciScintillaBase::SCI_MARKERDELETEALL, static_cast<unsigned long>(i));
    m_bookmarkHandles.fill(-1);
    ApplyBookmarkColours();
}

void TEditor::ScheduleBookmarkColours()
{
    // One pending update at a time, and none when no bookmark is set.
    if (m_bookmarkColoursPending)
        return;
    bool any = false;
    for (int handle : m_bookmarkHandles)
        any = any || handle >= 0;
    if (!any)
        return;
    // Not from inside the control's change notice: change the marks once it is done.
    m_bookmarkColoursPending = true;
    // A zero-delay timer runs after the current event is done.
    QTimer::singleShot(0, this, [this] {
        m_bookmarkColoursPending = false;
        ApplyBookmarkColours();
    });
}

void TEditor::ApplyBookmarkColours()
{
    // A moved bookmark changes which lines take the bookmark colours.
    m_lineColours->InvalidateAll();
}

void TEditor::ApplyLineRules()
{
    const TAppSettings &settings = *m_context.Settings;
    m_lineColours->SetRules(m_context.LineRules, settings.BColorF, settings.BColorB);
}

// ---- closing and outside changes -------------------------------------------------------

bool TEditor::CloseQuery()
{
    // Showing the script page commits any open section page, so its edits count in IsModified
    // below.
    ShowScriptPage();
    m_scriptCombo->clear();
    // When every window is being closed, this window closes without the question.
    if (m_closingAll || !IsModified())
        return true;
    QString caption = windowTitle();
    if (caption.isEmpty())
        caption = m_fileName;
    const auto answer = QMessageBox::warning(
        this, QApplication::applicationDisplayName(),
        caption + QStringLiteral("は編集されています。\n上書き保存して終了しますか？\n"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::No)
        return true;
    // A save that was cancelled or failed keeps the window, so nothing is lost.
    return m_context.Save && m_context.Save(*this);
}

void TEditor::closeEvent(QCloseEvent *event)
{
    if (CloseQuery()) {
        event->accept();
        emit Closed();
    } else {
        event->ignore();
    }
}

bool TEditor::CheckFileChanged()
{
    // There is nothing to check when the check is turned off, the window is untitled, or no file
    // time is recorded (as after a template).
    if (m_context.Settings->NoEditCheck || m_fileName.isEmpty() || m_fileTime == 0)
        return false;
    // A file that no longer exists raises no question.
    if (!QFileInfo::exists(m_fileName))
        return false;
    const double time = FileDateTime(NativePath(m_fileName));
    // A time of 0 is taken as unknown, and an equal time as no change.
    if (time == 0 || time == m_fileTime)
        return false;
    // Taken before asking, so that one change asks once.
    m_fileTime = time;
    // Edits not yet saved are the user's work: the question says what becomes of them, and
    // a hasty Enter keeps them.
    const bool modified = IsModified();
    QString text = m_fileName + QStringLiteral("\nは外部で編集されています。\n");
    if (modified)
        text += QStringLiteral("読み直すと、保存していない編集内容はファイルの内容に置き換わります"
                               "（元に戻すで戻せます）。\n");
    text += QStringLiteral("読み直しますか？\n");
    const auto answer = QMessageBox::warning(this, QApplication::applicationDisplayName(), text,
                                             QMessageBox::Yes | QMessageBox::No,
                                             modified ? QMessageBox::No : QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        if (const TEditorFileResult result = ReloadFromDisk(); !result)
            QMessageBox::warning(this, QApplication::applicationDisplayName(),
                                 LoadFailureMessage(m_fileName, result.Error.Errno));
    // True whenever a change was seen, whatever the answer.
    return true;
}

TEditorFileResult TEditor::ReloadFromDisk(std::optional<TDocumentEncoding> encoding)
{
    TEditorFileResult result;
    // A missing file gives ENOENT and leaves the text untouched.
    if (m_fileName.isEmpty() || !QFileInfo::exists(m_fileName)) {
        result.Ok = false;
        result.Error.Kind = TDocumentError::Read;
        result.Error.Errno = ENOENT;
        result.Reason = FileErrorText(ENOENT);
        return result;
    }
    // The script page comes first, so the caret and the top line are read from the pane that is
    // shown.
    ShowScriptPage();
    QsciScintilla *pane = ActiveSynEdit();
    const int caretLine = static_cast<int>(pane->SendScintilla(
        QsciScintillaBase::SCI_LINEFROMPOSITION,
        static_cast<unsigned long>(pane->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS))));
    const int topLine = pane->firstVisibleLine();

    std::string text;
    auto document = LoadDocument(NativePath(m_fileName), text, &result.Error, encoding);
    if (!document) {
        result.Ok = false;
        result.Reason = FileErrorText(result.Error.Errno);
        return result;
    }
    // Markers on the old lines would gather on the first line when its text goes.
    ClearBookmarks();
    // Undoable, so a reload that replaced unsaved edits can be undone.
    SetDocumentText(*document, text, true);
    m_fileTime = FileDateTime(NativePath(m_fileName));
    const int line = std::min(caretLine, pane->lines() - 1);
    pane->SendScintilla(QsciScintillaBase::SCI_GOTOLINE, static_cast<unsigned long>(line));
    pane->setFirstVisibleLine(topLine);
    ApplyBookmarkColours();
    return result;
}

void TEditor::FocusText()
{
    // Gives the focus to the script pane, an item page's view or the form's focus widget,
    // whichever the current page has, and to nothing when none applies.
    if (m_sectionKind == ScriptKind)
        ActiveSynEdit()->setFocus(Qt::OtherFocusReason);
    else if (QWidget *view = IsItemPage() ? m_itemPages->View() : nullptr)
        view->setFocus(Qt::OtherFocusReason);
    else if (QWidget *widget = m_formPages->FocusWidget(m_sectionKind))
        widget->setFocus(Qt::OtherFocusReason);
}
