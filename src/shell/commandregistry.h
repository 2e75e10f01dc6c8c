#pragma once

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QString>

#include <functional>
#include <span>
#include <vector>

class QAction;
class TCommandKeyMap;

// One command as data: its name, caption, category (which also forms its [HotKey] key), its
// built-in shortcut, whether it toggles, and its picture.
struct TCommandInfo
{
    const char *Name;     // "aaSave"
    const char *Caption;  // "上書き保存"
    const char *Category; // "ファイル"
    const char *Shortcut = ""; // portable text ("F2", "Ctrl+E"); empty: none
    bool Checkable = false;
    // A freedesktop icon name ("document-save"); the program brings its own picture for the
    // names a theme may lack (src/shell/icons). Every command on a toolbar needs one.
    const char *Icon = "";
};

// The commands of the main window. Each command is registered once; menus, toolbars and the
// shortcut settings find its action here by name. A name that was never registered finds
// nothing, so layouts may list commands that another part of the program adds later.
class TCommandRegistry : public QObject
{
    Q_OBJECT
public:
    explicit TCommandRegistry(QObject *parent = nullptr);

    // Registers each command once; registering a name twice is a programming error.
    void Register(std::span<const TCommandInfo> commands);

    QAction *Action(const QString &name) const;
    const TCommandInfo *Info(const QString &name) const;
    // In order of registration.
    const std::vector<QAction *> &Actions() const { return m_order; }

    // "上書き保存(ファイル)": the key of the command's shortcut and gesture settings.
    static QString SettingKey(const TCommandInfo &info);

    // Sets every command's shortcut from the stored keys: a stored value replaces the
    // built-in shortcut (empty or not a valid shortcut: none); without one the built-in
    // shortcut stays.
    void ApplyHotKeys(const TCommandKeyMap &hotKeys);

    // Runs before the handlers of every command, however it is triggered (menu, toolbar,
    // shortcut, gesture): the main window ends incremental search there.
    void SetBeforeCommand(std::function<void()> hook) { m_beforeCommand = std::move(hook); }

signals:
    // The shortcuts were set anew (the text panes give up the keys the commands hold).
    void ShortcutsChanged();

private:
    QHash<QString, QAction *> m_actions;
    QHash<QString, TCommandInfo> m_info;
    std::vector<QAction *> m_order;
    std::function<void()> m_beforeCommand;
};
