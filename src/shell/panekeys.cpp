/*
 * Reconciles a pane's Scintilla key bindings with the commands' shortcuts. Any default pane key
 * that a command holds as a one-chord shortcut is cleared and recorded as released. Every other
 * key gets its default back.
 */
#include "panekeys.h"

#include "commandregistry.h"

#include <QAction>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

void TPaneKeys::Apply(QsciScintilla &pane, const TCommandRegistry &commands)
{
    QList<QsciCommand *> &paneCommands = pane.standardCommands()->commands();
    // The defaults are captured once, from the first pane before it is changed. Later calls
    // therefore restore from the real defaults, not from keys already cleared.
    if (m_defaults.isEmpty())
        for (const QsciCommand *command : paneCommands)
            m_defaults.insert(int(command->command()), {command->key(), command->alternateKey()});

    QSet<int> held;
    for (const QAction *action : commands.Actions())
        for (const QKeySequence &shortcut : action->shortcuts())
            if (shortcut.count() == 1)
                held.insert(shortcut[0].toCombined());

    // The released set is rebuilt on each call, so a key no command holds stops counting as
    // released.
    m_released.clear();
    for (QsciCommand *command : paneCommands) {
        const TBinding own = m_defaults.value(int(command->command()));
        // Returns 0 (no binding) for a held key and the key itself otherwise; a zero key is never
        // recorded.
        const auto keep = [&](int key) {
            if (key && held.contains(key)) {
                m_released.insert(key);
                return 0;
            }
            return key;
        };
        const int key = keep(own.Key);
        const int alternate = keep(own.AlternateKey);
        if (command->key() != key)
            command->setKey(key);
        if (command->alternateKey() != alternate)
            command->setAlternateKey(alternate);
    }
}
