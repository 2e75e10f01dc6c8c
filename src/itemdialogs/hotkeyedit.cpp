/*
 * Narrows Qt's key sequence field to a single Ctrl or Alt chord. keyPressEvent records an
 * acceptable chord at once and ends editing, handles clearing and Tab itself, and leaves every
 * other key to the dialog, while key releases are swallowed.
 */
#include "hotkeyedit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Other modifier bits, such as the keypad one, are masked off, so the comparisons with NoModifier
// and ShiftModifier below see only these four.
constexpr Qt::KeyboardModifiers kChordModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool IsModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    // A key code of 0 or Key_unknown is refused like a lone modifier press, so pressing Ctrl alone
    // records nothing.
    case 0:
    case Qt::Key_unknown:
        return true;
    default:
        return false;
    }
}

} // namespace

THotKeyEdit::THotKeyEdit(QWidget *parent) : QKeySequenceEdit(parent)
{
    // An empty field reads as no hot key, in the program's language.
    if (auto *line = findChild<QLineEdit *>())
        line->setPlaceholderText(QStringLiteral("なし"));
}

bool THotKeyEdit::Acceptable(QKeyCombination chord)
{
    const Qt::KeyboardModifiers modifiers = chord.keyboardModifiers() & kChordModifiers;
    if (IsModifierKey(chord.key()) || modifiers.testFlag(Qt::MetaModifier))
        return false;
    // For example, Ctrl+Shift+A passes, while Shift+A and Alt+Meta+F1 do not.
    return modifiers.testFlag(Qt::ControlModifier) || modifiers.testFlag(Qt::AltModifier);
}

void THotKeyEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & kChordModifiers;
    // The chord is recorded here whole, so that the field never waits for a second one.
    const QKeyCombination chord(modifiers, static_cast<Qt::Key>(key));
    if (Acceptable(chord)) {
        setKeySequence(QKeySequence(chord));
        emit editingFinished();
        event->accept();
        return;
    }
    if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) {
        switch (key) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            if (modifiers == Qt::NoModifier) {
                clear();
                event->accept();
                return;
            }
            // Shift+Backspace or Shift+Delete does not clear the field; it falls through and is
            // ignored.
            break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Shift+Tab arrives as Key_Backtab with Shift, and either key with Shift moves focus
            // backwards.
            focusNextPrevChild(key == Qt::Key_Tab && modifiers == Qt::NoModifier);
            event->accept();
            return;
        default:
            break;
        }
    }
    // Refused: left to the dialog (Escape cancels, Return confirms).
    event->ignore();
}

void THotKeyEdit::keyReleaseEvent(QKeyEvent *event)
{
    // Accepted without calling the base handler, so recording happens only on key presses.
    event->accept();
}
