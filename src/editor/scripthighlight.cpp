#include "scripthighlight.h"

#include <algorithm>

#include <Qsci/qsciscintillabase.h>

#include "highlightstates.h"

TScriptHighlight::TScriptHighlight(QsciScintillaBase &control, QObject *parent)
    : QObject(parent), m_control(control), m_states(std::make_unique<THighlightStates>())
{
    connect(&control, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int, int linesAdded, int, int, int, int, int) {
                OnModified(position, type, linesAdded);
            });
    Reset();
}

TScriptHighlight::~TScriptHighlight() = default;

void TScriptHighlight::Reset()
{
    // Nothing known yet; Update scans as far as it is asked to.
    m_states->Reset(0);
}

void TScriptHighlight::OnModified(int position, int modificationType, int linesAdded)
{
    if (!(modificationType & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT)))
        return;
    const int first = static_cast<int>(
        m_control.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    const int known = m_states->Count();
    if (first >= known)
        return; // past the lines scanned so far: they are scanned when first needed
    const int removed = modificationType & QsciScintillaBase::SC_MOD_INSERTTEXT ? 1 : 1 - linesAdded;
    const int inserted = modificationType & QsciScintillaBase::SC_MOD_INSERTTEXT ? 1 + linesAdded : 1;
    if (first + removed > known) // reaches past them: what follows the edit is scanned anew
        m_states->Replace(first, known - first, 0);
    else
        m_states->Replace(first, removed, inserted);
}

std::string_view TScriptHighlight::LineView(int line) const
{
    const long start = m_control.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long end = m_control.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    if (start < 0 || end <= start)
        return {};
    const auto *data = reinterpret_cast<const char *>(
        m_control.SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    return {data, static_cast<size_t>(end - start)};
}

void TScriptHighlight::Update(int lastLine)
{
    const int lines = static_cast<int>(m_control.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
    if (lines < m_states->Count()) // cannot happen while every edit is seen; never style from stale states
        m_states->Reset(0);
    const auto text = [this](int line) { return LineView(line); };
    m_states->Update(text);
    const int wanted = std::min(lastLine + 1, lines);
    if (wanted > m_states->Count()) {
        // New lines at the end take the state of the line before them, and are scanned
        // from there.
        m_states->Replace(m_states->Count(), 0, wanted - m_states->Count());
        m_states->Update(text);
    }
}
