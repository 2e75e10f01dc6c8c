/*
 * Builds the status bar's four text panels and its two choice buttons, and keeps the buttons in
 * step with the active document. Each choice button has a menu of checkable actions, one per enum
 * value, whose data holds that value as an int. Choosing an entry emits the bar's matching signal,
 * and SetDocumentFormat later checks the entry whose data equals the shown value. The encoding
 * button's menu also holds a submenu that reads the file again in a chosen encoding.
 */
#include "mainstatusbar.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <span>

namespace {

// A width of zero or less leaves the minimum width to Qt; the hint panel passes zero because it
// stretches instead.
QLabel *MakePanel(QWidget *parent, const char *name, int width)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    if (width > 0)
        label->setMinimumWidth(width);
    return label;
}

// A flat button showing the current choice, with one checkable entry per choice.
template <typename T, typename Signal>
QToolButton *MakeChoiceButton(TMainStatusBar *bar, const char *name, const QString &tip,
                              std::span<const T> choices, const char *(*label)(T), Signal chosen)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(button);
    auto *group = new QActionGroup(menu);
    // A QActionGroup is exclusive by default, so checking one entry unchecks the others; the int
    // stored as data is what ShowChoice compares against.
    for (T choice : choices) {
        QAction *action = menu->addAction(QString::fromUtf8(label(choice)));
        action->setCheckable(true);
        action->setData(static_cast<int>(choice));
        group->addAction(action);
        // chosen is a pointer to a signal member, so this raises EncodingChosen or LineEndChosen
        // with the picked value.
        QObject::connect(action, &QAction::triggered, bar, [bar, choice, chosen] { emit(bar->*chosen)(choice); });
    }
    button->setMenu(menu);
    return button;
}

void ShowChoice(QToolButton *button, int value, const QString &text)
{
    button->setText(text);
    // Only checkable actions are compared, which skips the separator and the reopen submenu's
    // entry; for the Lf value, only the Lf entry ends up checked.
    for (QAction *action : button->menu()->actions()) {
        if (action->isCheckable())
            action->setChecked(action->data().toInt() == value);
    }
}

} // namespace

TMainStatusBar::TMainStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("Stetus"));
    m_hint = MakePanel(this, "hintPanel", 0);
    m_gesture = MakePanel(this, "gesturePanel", 150);
    m_caret = MakePanel(this, "caretPanel", 100);
    m_mode = MakePanel(this, "modePanel", 50);
    m_encoding = MakeChoiceButton(this, "encodingButton", QStringLiteral("保存する文字コード"), DocumentEncodings(),
                                  &DocumentEncodingName, &TMainStatusBar::EncodingChosen);
    // Below the encodings to save in, the same to read the file again in; a byte-order mark
    // is read in either UTF-8 form, so UTF-8 stands for both.
    QMenu *encodingMenu = m_encoding->menu();
    encodingMenu->addSeparator();
    m_reopenMenu = encodingMenu->addMenu(QStringLiteral("この文字コードで開き直す(&R)"));
    m_reopenMenu->setObjectName(QStringLiteral("reopenMenu"));
    for (const TDocumentEncoding encoding : DocumentEncodings()) {
        if (encoding == TDocumentEncoding::Utf8Bom)
            continue;
        QAction *action = m_reopenMenu->addAction(QString::fromUtf8(DocumentEncodingName(encoding)));
        connect(action, &QAction::triggered, this, [this, encoding] { emit ReopenEncodingChosen(encoding); });
    }
    static constexpr TLineEnd lineEnds[] = {TLineEnd::CrLf, TLineEnd::Lf, TLineEnd::Cr};
    m_lineEnd = MakeChoiceButton(this, "lineEndButton", QStringLiteral("保存する改行コード"),
                                 std::span<const TLineEnd>(lineEnds), &LineEndName, &TMainStatusBar::LineEndChosen);
    // The hint takes the spare width; the others keep theirs.
    addWidget(m_hint, 1);
    addWidget(m_gesture);
    addWidget(m_caret);
    addWidget(m_mode);
    addPermanentWidget(m_encoding);
    addPermanentWidget(m_lineEnd);
    // Starts with no document, so both buttons stay hidden until an encoding is given.
    SetDocumentFormat(std::nullopt, TLineEnd::CrLf);
}

void TMainStatusBar::SetHint(const QString &text) { m_hint->setText(text); }
void TMainStatusBar::SetGesture(const QString &text) { m_gesture->setText(text); }
void TMainStatusBar::SetCaret(const QString &text) { m_caret->setText(text); }
void TMainStatusBar::SetInsertMode(const QString &text) { m_mode->setText(text); }

void TMainStatusBar::SetDocumentFormat(std::optional<TDocumentEncoding> encoding, TLineEnd lineEnd)
{
    // The line end shows only together with an encoding; without one, both buttons hide and
    // lineEnd is ignored.
    m_encoding->setVisible(encoding.has_value());
    m_lineEnd->setVisible(encoding.has_value());
    if (!encoding)
        return;
    ShowChoice(m_encoding, static_cast<int>(*encoding), QString::fromUtf8(DocumentEncodingName(*encoding)));
    ShowChoice(m_lineEnd, static_cast<int>(lineEnd), QString::fromUtf8(LineEndName(lineEnd)));
}

void TMainStatusBar::SetReopenEnabled(bool enabled)
{
    m_reopenMenu->setEnabled(enabled);
}

void TMainStatusBar::contextMenuEvent(QContextMenuEvent *event)
{
    // With no menu set, a right click shows nothing; the event is accepted either way, so it does
    // not pass on to the parent.
    if (m_contextMenu)
        m_contextMenu->exec(event->globalPos());
    event->accept();
}
