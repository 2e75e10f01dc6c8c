#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

#include "singleinstance.h"

// What the start-up needs of the main window.
struct TWindowHooks
{
    // Opens each path in order, as files dropped on the window.
    std::function<void(const QStringList &)> OpenFiles;
    // Restores the window when minimised and brings it to the front.
    std::function<void()> BringToFront;
    // The file names of the open documents; only read for TESSARIN_PRINT_OPENED.
    std::function<QStringList()> DocumentFiles;
};

// The program's start, shared by the program and its process tests. main() calls in this
// order: RunSwitches before the application object exists; BecomeFirstInstance once it
// does, ending when it returns false; AttachWindow once the main window is shown.
//
// With TESSARIN_PRINT_OPENED set to a non-empty value, every hand-over to the window is
// followed by a line "documents" + "\t<file>" per open document (from DocumentFiles, or the
// paths handed over when the window gives none) on standard output, so that tests of real
// processes can see what the window opened. Off unless set.
class TStartup : public QObject
{
    Q_OBJECT

public:
    // A first argument "-setiss", "-setisl", "-deliss" or "-delisl" (any case) registers or
    // removes the association and gives the exit code: 0, or 1 after printing why it failed.
    // Nothing for any other command line.
    static std::optional<int> RunSwitches(int &argc, char **argv);

    explicit TStartup(QObject *parent = nullptr);

    // Takes the file arguments of the application object's command line. False when they
    // were handed to the running instance and this process should end (exit code 0).
    bool BecomeFirstInstance();
    TSingleInstance::TRole Role() const { return m_instance.Role(); }

    // Opens the command-line files from InitTimer, once the event loop runs, and from then
    // on the files of every later start, bringing the window to the front.
    void AttachWindow(TWindowHooks hooks);

private:
    void OpenCommandLineFiles();
    void HandOver(const QStringList &files);
    void Print(const QStringList &handedOver) const;

    QStringList m_files;
    TSingleInstance m_instance;
    QTimer m_initTimer;
    TWindowHooks m_hooks;
    QList<QStringList> m_waiting; // arrived before the window was attached
    bool m_printOpened = false;
};
