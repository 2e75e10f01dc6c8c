/*
 * Presents a Scintilla buffer as a TLineList by sending control messages for each query and edit,
 * so nothing is cached and every result reflects the buffer at the time of the call. Every edit
 * goes through Replace, which sets the target range and replaces it, so each one is a single
 * buffer change. The line count hides the empty line after a final line end. The insert and delete
 * paths keep the buffer's choice of ending or not ending in a line end.
 */
#include "scintillalines.h"

#include "textlines.h"

#include <algorithm>

#include <Qsci/qsciscintillabase.h>

long TScintillaLineList::Send(unsigned int message, unsigned long wParam, long lParam) const
{
    return m_control.SendScintilla(message, wParam, lParam);
}

long TScintillaLineList::LineStart(int line) const
{
    return Send(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
}

long TScintillaLineList::LineEnd(int line) const
{
    return Send(QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
}

long TScintillaLineList::Length() const
{
    return Send(QsciScintillaBase::SCI_GETLENGTH);
}

// Example: "a\nb\n" reports three buffer lines, but the third starts at 4, the length, so Count
// gives 2. "a\nb" reports two lines and also gives 2.
int TScintillaLineList::Count() const
{
    const int lines = static_cast<int>(Send(QsciScintillaBase::SCI_GETLINECOUNT));
    // The buffer's last line is empty after a final line end (or in an empty buffer).
    return LineStart(lines - 1) == Length() ? lines - 1 : lines;
}

std::string_view TScintillaLineList::View(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    const long start = LineStart(index);
    const long length = LineEnd(index) - start;
    if (length <= 0)
        return {};
    const auto *data = reinterpret_cast<const char *>(
        Send(QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), length));
    return {data, static_cast<size_t>(length)};
}

std::string TScintillaLineList::Get(int index) const
{
    return std::string(View(index));
}

void TScintillaLineList::Replace(long start, long end, std::string_view text)
{
    Send(QsciScintillaBase::SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    Send(QsciScintillaBase::SCI_SETTARGETEND, static_cast<unsigned long>(end));
    // The control wants a pointer even for no text.
    m_control.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(text.size()),
                            text.empty() ? "" : text.data());
}

void TScintillaLineList::Put(int index, const std::string &line)
{
    if (index < 0 || index >= Count())
        return;
    Replace(LineStart(index), LineEnd(index), line);
}

// Inserting before an existing line puts the line and an LF at that line's start. Inserting at
// Count appends, and how it appends depends on whether the buffer already ends in a line end.
void TScintillaLineList::Insert(int index, const std::string &line)
{
    const int count = Count();
    if (index < 0 || index > count)
        return;
    if (index < count) {
        const long start = LineStart(index);
        Replace(start, start, line + "\n");
        return;
    }
    const long length = Length();
    // The control's own line count is one more than Count exactly when the buffer is empty or ends
    // in a line end.
    const int bufferLines = static_cast<int>(Send(QsciScintillaBase::SCI_GETLINECOUNT));
    if (count < bufferLines) // nothing yet, or a final line end
        Replace(length, length, line + "\n");
    else
        Replace(length, length, "\n" + line); // the text had no final line end; keep it so
}

void TScintillaLineList::InsertLines(int index, const std::vector<std::string> &lines)
{
    const int count = Count();
    if (index < 0 || index > count || lines.empty())
        return;
    // Every line gets an LF, so the block can go before an existing line as it is. Only when
    // appending to text without a final line end does the last LF move to the front.
    std::string block;
    for (const std::string &line : lines) {
        block += line;
        block += '\n';
    }
    if (index < count) {
        const long start = LineStart(index);
        Replace(start, start, block);
        return;
    }
    const long length = Length();
    const int bufferLines = static_cast<int>(Send(QsciScintillaBase::SCI_GETLINECOUNT));
    if (count < bufferLines) { // nothing yet, or a final line end
        Replace(length, length, block);
    } else {
        // The text had no final line end; keep it so.
        block.pop_back();
        Replace(length, length, "\n" + block);
    }
}

void TScintillaLineList::Delete(int index)
{
    const int count = Count();
    if (index < 0 || index >= count)
        return;
    const int bufferLines = static_cast<int>(Send(QsciScintillaBase::SCI_GETLINECOUNT));
    // This holds whenever line index has a line end, which is true for every counted line if the
    // buffer ends in one. Removing up to the next line's start then takes that line end with it.
    if (index + 1 < bufferLines) {
        Replace(LineStart(index), LineStart(index + 1), {});
        return;
    }
    // The last line has no line end: take the one before it along.
    Replace(index == 0 ? 0 : LineEnd(index - 1), Length(), {});
}

std::string_view TScintillaLineList::Buffer() const
{
    const long length = Length();
    if (length <= 0)
        return {};
    const auto *data = reinterpret_cast<const char *>(Send(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return {data, static_cast<size_t>(length)};
}

void TScintillaLineList::DeleteLines(int index, int count)
{
    const int lines = Count();
    if (index < 0 || index >= lines || count <= 0)
        return;
    count = std::min(count, lines - index);
    const int bufferLines = static_cast<int>(Send(QsciScintillaBase::SCI_GETLINECOUNT));
    if (index + count < bufferLines) {
        Replace(LineStart(index), LineStart(index + count), {});
        return;
    }
    // Up to the last line, which has no line end: take the one before the range along.
    Replace(index == 0 ? 0 : LineEnd(index - 1), Length(), {});
}

// Each line from SplitLineViews is written with an LF after it, and the whole buffer is replaced
// in one edit.
void TScintillaLineList::SetText(std::string_view text)
{
    std::string joined;
    joined.reserve(text.size());
    for (auto line : SplitLineViews(text)) {
        joined += line;
        joined += '\n';
    }
    Replace(0, Length(), joined);
}

// Begins an undo group that the destructor ends, so the edits made in between undo as one step.
TUndoGroup::TUndoGroup(QsciScintillaBase &control) : m_control(control)
{
    m_control.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
}

TUndoGroup::~TUndoGroup()
{
    m_control.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
}
