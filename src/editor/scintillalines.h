#pragma once

#include <string>
#include <string_view>

#include "linelist.h"

class QsciScintillaBase;

// The lines of a text pane's buffer as the script model reads and edits them. Each change
// is an edit of the buffer, so it shows in every pane over it and can be undone; a final
// line end starts no further line (as the model splits texts). New lines end in LF, the
// panes' own line end.
class TScintillaLineList final : public TLineList
{
public:
    explicit TScintillaLineList(QsciScintillaBase &control) : m_control(control) {}

    int Count() const override;
    std::string Get(int index) const override;
    void Put(int index, const std::string &line) override;
    void Insert(int index, const std::string &line) override;
    // One edit of the buffer however many lines there are.
    void InsertLines(int index, const std::vector<std::string> &lines) override;
    void Delete(int index) override;
    void SetText(std::string_view text) override;

    // The bytes of line index without its line end; valid until the next edit.
    std::string_view View(int index) const;
    // The whole buffer (lines joined with their line ends); valid until the next edit.
    std::string_view Buffer() const;
    // Removes count lines from index on in one edit.
    void DeleteLines(int index, int count);
    QsciScintillaBase &Control() const { return m_control; }

private:
    long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    long LineStart(int line) const;
    long LineEnd(int line) const;
    long Length() const;
    void Replace(long start, long end, std::string_view text);

    QsciScintillaBase &m_control;
};

// Edits made while it lives undo as one step.
class TUndoGroup
{
public:
    explicit TUndoGroup(QsciScintillaBase &control);
    ~TUndoGroup();
    TUndoGroup(const TUndoGroup &) = delete;
    TUndoGroup &operator=(const TUndoGroup &) = delete;

private:
    QsciScintillaBase &m_control;
};
