/*
 * Builds a small main window for toolbar-restore tests: a File menu of named commands with a
 * submenu, and one built-in bar, MainToolBar, filled with aaNewFile, aaNewWiz, a separator and
 * aaOpen. Setup() hands the restore code the window, its menu bar, a name-to-command lookup and a
 * log sink. WriteFile puts ToolBars.ini and ToolBarCommand.ini into a temporary folder, which
 * Restore() passes as the settings folder. Items() writes a bar back as the names the files store,
 * so tests compare plain strings.
 */
#pragma once

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTemporaryDir>
#include <QToolBar>

#include "toolbarrestore.h"
#include "zqcustomtbxitem.h"

// A small main window: a File menu with commands and a submenu of commands, and one built-in
// bar, MainToolBar, holding its first items as the main window builds them.
class TToolbarWindow
{
public:
    TToolbarWindow()
    {
        m_window.setObjectName(QStringLiteral("MainForm"));
        auto *file = m_window.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
        file->setObjectName(QStringLiteral("FileMenu"));
        for (const char *name : {"aaNewFile", "aaNewWiz", "aaOpen", "aaReload", "aaSave"})
            file->addAction(Command(name));
        file->addAction(QStringLiteral("plain text entry")); // not a command: left out
        auto *more = file->addMenu(QStringLiteral("拡張削除"));
        more->setObjectName(QStringLiteral("DeleteExMenu"));
        more->addAction(Command("aaDeleteLine"));
        more->addAction(Command("aaDeleteWord"));
        m_window.addToolBar(Bar());
        // Command() returns the menu's own action for a name, so the bar and the menu share one
        // QAction per command.
        Bar()->addAction(Command("aaNewFile"));
        Bar()->addAction(Command("aaNewWiz"));
        Bar()->addSeparator();
        Bar()->addAction(Command("aaOpen"));
        // Starts the log empty, so a test's line count covers only what restoring writes.
        m_log.clear();
    }

    // Creates the named command on first use, parented to the window, and returns that same action
    // afterwards; its objectName is the name the files refer to.
    QAction *Command(const char *name)
    {
        const QString key = QString::fromLatin1(name);
        if (!m_commands.contains(key)) {
            auto *action = new QAction(QStringLiteral("caption of ") + key, &m_window);
            action->setObjectName(key);
            m_commands.insert(key, action);
        }
        return m_commands.value(key);
    }

    // Created lazily so that the constructor and tests get the one bar named MainToolBar.
    QToolBar *Bar()
    {
        if (!m_bar) {
            m_bar = new QToolBar(QStringLiteral("ファイルバー"), &m_window);
            m_bar->setObjectName(QStringLiteral("MainToolBar"));
        }
        return m_bar;
    }

    TToolbarSetup Setup()
    {
        TToolbarSetup setup;
        setup.Window = &m_window;
        setup.MenuBar = m_window.menuBar();
        // QHash::value gives nullptr for any name never made through Command().
        setup.Commands = [this](const QString &name) { return m_commands.value(name); };
        setup.Log = [this](const QString &line) { m_log.append(line); };
        return setup;
    }

    // The settings folder's files.
    void WriteFile(const char *name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }
    QByteArray ReadFile(const char *name) const
    {
        QFile file(m_dir.filePath(QString::fromLatin1(name)));
        // A missing file reads as an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::string Folder() const { return m_dir.path().toStdString(); }

    // Builds the bars from whatever files the folder holds at call time; with none written the
    // folder is empty.
    void Restore() { RestoreToolbars(Folder(), Setup()); }

    // A bar's items as stored names ("-" for a separator of the bar's own, a command's name
    // for one of its own commands).
    static QString Items(const QToolBar &bar)
    {
        QStringList items;
        for (QAction *action : bar.actions()) {
            // The cast comes first because a restored entry is also a QAction; it reports the name
            // it was stored under.
            if (auto *copy = qobject_cast<TZQCustomTBXItem *>(action))
                items.append(copy->OldName());
            else
                items.append(action->isSeparator() ? QStringLiteral("-") : action->objectName());
        }
        // Names are joined by single spaces, e.g. aaNewFile aaNewWiz - aaOpen for the built-in
        // bar.
        return items.join(u' ');
    }

    QMainWindow &Window() { return m_window; }
    const QStringList &Log() const { return m_log; }

private:
    // Declared first, so the folder outlives the window.
    QTemporaryDir m_dir;
    QMainWindow m_window;
    // Does not own the actions; the window owns them as their parent.
    QHash<QString, QAction *> m_commands;
    QToolBar *m_bar = nullptr;
    QStringList m_log;
};
