#pragma once

#include <memory>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include "editor.h"

struct TAppSettings;

// Answers every modal message box that shows while it lives with one button, and keeps
// what they said.
class TMessageBoxAnswerer
{
public:
    explicit TMessageBoxAnswerer(QMessageBox::StandardButton button) : m_button(button)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // A new box may reuse the address of the one answered before, so mark each one.
            if (!box || box->property("answered").toBool())
                return;
            box->setProperty("answered", true);
            m_texts << box->text();
            box->button(m_button) ? box->button(m_button)->click() : box->reject();
        });
        m_timer.start();
    }

    int Count() const { return static_cast<int>(m_texts.size()); }
    QString LastText() const { return m_texts.isEmpty() ? QString() : m_texts.last(); }

private:
    QMessageBox::StandardButton m_button;
    QTimer m_timer;
    QStringList m_texts;
};

// Types text into widget: ASCII key by key, everything else as an input method hands over
// what was composed; line breaks are the Return key. (Qt Test's own typing knows only
// ASCII.)
inline void TypeText(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString unit(text[i]);
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            unit += text[++i];
        if (unit == QStringLiteral("\n"))
            QTest::keyClick(widget, Qt::Key_Return);
        else if (unit.size() == 1 && unit[0].unicode() < 0x80)
            QTest::keyClick(widget, unit[0].toLatin1());
        else {
            QInputMethodEvent event;
            event.setCommitString(unit);
            QApplication::sendEvent(widget, &event);
        }
    }
}

inline std::string PaneText(QsciScintilla *pane)
{
    const long length = pane->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const auto *data = reinterpret_cast<const char *>(pane->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return std::string(data, static_cast<size_t>(length));
}

inline int CaretLine(QsciScintilla *pane)
{
    int line = 0, index = 0;
    pane->getCursorPosition(&line, &index);
    return line;
}

// A settings record, a context and a folder of files for one test. The settings are held
// apart so that tests of the highlighter need not see the settings' declarations.
class EditorFixture : public ::testing::Test
{
protected:
    EditorFixture();
    ~EditorFixture() override;

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_context.Settings = &m_settings;
    }

    std::unique_ptr<TEditor> MakeEditor()
    {
        auto editor = std::make_unique<TEditor>(m_context);
        editor->resize(800, 600);
        return editor;
    }

    QString PathOf(const QString &name) const { return m_dir.filePath(name); }

    QString WriteFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = PathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    static QByteArray ReadFile(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    // Rewrites a file and gives it a last-write time of its own, so that the change is seen
    // however fast the test runs.
    static void ChangeOutside(const QString &path, const QByteArray &bytes, int secondsAhead)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(secondsAhead),
                                     QFileDevice::FileModificationTime));
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TAppSettings> m_settingsStore;
    TAppSettings &m_settings;
    TEditorContext m_context;
};
