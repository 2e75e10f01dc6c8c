#pragma once

#include <functional>

#include <QObject>
#include <QString>

class QLabel;
class QsciScintilla;
class TSecondAWKStr;
class TZQCMigemo;

// Incremental search typed into a document window's text panes: while it is on, the keys
// typed into either pane build the search text instead of editing, and every key selects
// the first match from the selection start. The pattern is the romaji engine's expansion
// of the text when the engine is ready, else the text itself, as a regular expression; it
// is set on the main window's shared expression object.
class TIncSearch : public QObject
{
    Q_OBJECT
public:
    // state: the status line under the panes; activePane: the pane searched.
    TIncSearch(QLabel &state, std::function<QsciScintilla *()> activePane, QObject *parent = nullptr);

    // Panes whose keys and focus drive the search.
    void Watch(QsciScintilla *pane);
    // The shared expression object (nullptr: nothing is searched) and the engine, asked for
    // at each search (nullptr or not ready: no romaji expansion).
    void SetExpression(TSecondAWKStr *expression) { m_expression = expression; }
    void SetEngine(std::function<const TZQCMigemo *()> engine) { m_engine = std::move(engine); }

    // On: an empty text, "検索:" in the status line, shown. Off: the text cleared and the
    // status line hidden. The caller switches the panes' read-only state.
    void SetActive(bool active);
    bool Active() const { return m_active; }
    const QString &Text() const { return m_text; }

signals:
    // Focus left a pane while on: the search is to end.
    void FocusLost();
    // Escape with an empty text.
    void EndRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool KeyPressed(class QKeyEvent *event);
    void ShowText(const QString &message = QString());
    // Selects the first match from the selection start, or from the selection end for the
    // next match.
    void Search(bool next);

    QLabel &m_state;
    std::function<QsciScintilla *()> m_activePane;
    std::function<const TZQCMigemo *()> m_engine;
    TSecondAWKStr *m_expression = nullptr;
    QString m_text;
    bool m_active = false;
};
