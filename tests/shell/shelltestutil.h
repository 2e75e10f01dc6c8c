#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "appsettings.h"
#include "commandregistry.h"
#include "mainform.h"

// What a modal dialog looked like when it was answered.
struct TSeenDialog
{
    QString ClassName;
    QString ObjectName;
    QString Title;
    QString Text; // message boxes
};

// Answers the modal dialogs that open while a test acts, in order: each new modal dialog is
// handed to the next answer. Dialogs that open when no answer is left are rejected and
// recorded, so that an unexpected question cannot hang a test.
class TModalAnswers
{
public:
    using TAnswer = std::function<void(QWidget *)>;

    TModalAnswers()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

    TModalAnswers &Then(TAnswer answer)
    {
        m_answers.push_back(std::move(answer));
        return *this;
    }

    const std::vector<TSeenDialog> &Seen() const { return m_seen; }
    size_t Left() const { return m_answers.size(); }

private:
    void Poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_handled)
            return;
        m_handled = modal;
        TSeenDialog seen{QString::fromLatin1(modal->metaObject()->className()), modal->objectName(),
                         modal->windowTitle(), QString()};
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            seen.Text = box->text();
        m_seen.push_back(seen);
        if (m_answers.empty()) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
            return;
        }
        TAnswer answer = std::move(m_answers.front());
        m_answers.pop_front();
        // A timer is not fired again while its own handler runs: dialogs the answer opens
        // (a message box from a click) are reached through a timer of their own.
        QTimer nested;
        nested.setInterval(5);
        QObject::connect(&nested, &QTimer::timeout, [this] { Poll(); });
        nested.start();
        answer(modal);
    }

    QTimer m_timer;
    std::deque<TAnswer> m_answers;
    std::vector<TSeenDialog> m_seen;
    QPointer<QWidget> m_handled;
};

// Answers a message box with one of its buttons.
inline TModalAnswers::TAnswer Press(QMessageBox::StandardButton button)
{
    return [button](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (box && box->button(button))
            box->button(button)->click();
        else if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    };
}

// Fills a file dialog with path and accepts it; an empty path cancels it.
inline TModalAnswers::TAnswer ChooseFile(const QString &path)
{
    return [path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            if (auto *other = qobject_cast<QDialog *>(modal))
                other->reject();
            return;
        }
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(QFileInfo(path).path());
        dialog->selectFile(QFileInfo(path).fileName());
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog keeps its override protected
    };
}

// Runs a command of the main window as its menu entry would; it must be enabled.
// The enabled state of the commands after an update, in the order given, as "1011".
inline std::string EnabledStates(TMainForm &form, std::span<const char *const> names)
{
    form.UpdateActions();
    std::string states;
    for (const char *name : names)
        states += form.Commands().Action(QString::fromLatin1(name))->isEnabled() ? '1' : '0';
    return states;
}

inline void RunCommand(TMainForm &form, const char *command)
{
    QAction *action = form.Commands().Action(QString::fromLatin1(command));
    ASSERT_NE(action, nullptr) << command;
    ASSERT_TRUE(action->isEnabled()) << command;
    action->trigger();
}

// Lets the event loop run until condition holds (the text control reports its caret when it
// next updates its view; the main window works at idle moments), or five seconds have gone
// (slow sanitizer builds).
template <typename Condition>
bool WaitFor(Condition condition)
{
    for (int i = 0; i < 500 && !condition(); ++i)
        QTest::qWait(10);
    return condition();
}

inline QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A main window over its own settings folder in a temporary folder. The external-change
// check is off unless a test turns it on, so that the files tests write behind the
// documents' backs ask nothing.
class TShellFixture
{
public:
    explicit TShellFixture(const QByteArray &settingIni = "[Tessarin]\nNoEditCheck=1\n")
    {
        QDir().mkpath(SettingFolder());
        if (!settingIni.isEmpty())
            WriteBytes(SettingFolder() + QStringLiteral("/Setting.ini"), settingIni);
    }

    TMainForm &Form()
    {
        if (!m_form) {
            m_form = std::make_unique<TMainForm>(m_settings, SettingFolder().toStdString());
            m_form->show();
        }
        return *m_form;
    }
    // Destroys the window without the close query (as at the end of the program, after it).
    void DestroyForm() { m_form.reset(); }

    QString SettingFolder() const { return m_root.filePath(QStringLiteral("Setting")); }
    QString Path(const QString &name) const { return m_root.filePath(name); }
    QString Write(const QString &name, const QByteArray &bytes) const
    {
        const QString path = Path(name);
        WriteBytes(path, bytes);
        return path;
    }

private:
    QTemporaryDir m_root;
    TAppSettings m_settings;
    std::unique_ptr<TMainForm> m_form;
};
