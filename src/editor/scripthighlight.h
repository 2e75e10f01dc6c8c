#pragma once

#include <memory>
#include <string_view>

#include <QObject>

class QsciScintillaBase;
class THighlightStates;

// The highlight states of one text buffer, kept in step with its edits: the panes' lexers
// read the state before each line they style from here, so that after an edit only the
// lines whose state changed are scanned again. States are kept for the lines up to the last
// one styled so far: a large text is scanned as far as it is shown, not all at once.
class TScriptHighlight : public QObject
{
    Q_OBJECT

public:
    // Follows the edits of control's buffer (any pane over it will do, one is enough).
    explicit TScriptHighlight(QsciScintillaBase &control, QObject *parent = nullptr);
    ~TScriptHighlight() override;

    // After the whole text was replaced: every line is scanned again.
    void Reset();
    // Rescans what the edits since the last call require, and scans on so that the states
    // of lines 0..lastLine are known.
    void Update(int lastLine);

    THighlightStates &States() { return *m_states; }
    // The bytes of a buffer line without its line end; valid until the next edit.
    std::string_view LineView(int line) const;

private:
    void OnModified(int position, int modificationType, int linesAdded);

    QsciScintillaBase &m_control;
    // Held apart so that users of this header need not see the scanners' declarations.
    std::unique_ptr<THighlightStates> m_states;
};
