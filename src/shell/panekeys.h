#pragma once

#include <QHash>
#include <QSet>

class QsciScintilla;
class TCommandRegistry;

// Keys the text panes give up to the commands. A key that a command holds, built in or
// from [HotKey], runs that command also while a pane has the focus, so the pane's own
// binding of that key is dropped; a key that no command holds any more gets the pane's
// binding back.
class TPaneKeys
{
public:
    // Binds the pane's keys as the commands' shortcuts now are.
    void Apply(QsciScintilla &pane, const TCommandRegistry &commands);
    // Whether the pane would have done something of its own with key (a key code with its
    // modifiers) that a command now does.
    bool Released(int key) const { return m_released.contains(key); }

private:
    struct TBinding
    {
        int Key = 0;
        int AlternateKey = 0;
    };
    // The pane's own bindings by its command, as a new pane has them.
    QHash<int, TBinding> m_defaults;
    QSet<int> m_released;
};
