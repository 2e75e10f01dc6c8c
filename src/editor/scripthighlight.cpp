#include "scripthighlight.h"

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
    m_states->Reset(static_cast<int>(m_control.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT)));
}

void TScriptHighlight::OnModified(int position, int modificationType, int linesAdded)
{
    if (!(modificationType & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT)))
        return;
    const int first = static_cast<int>(
        m_control.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    if (modificationType & QsciScintillaBase::SC_MOD_INSERTTEXT)
        m_states->Replace(first, 1, 1 + linesAdded);
    else
        m_states->Replace(first, 1 - linesAdded, 1);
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

void TScriptHighlight::Update()
{
    const int lines = static_cast<int>(m_control.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
    if (lines != m_states->Count()) // cannot happen while every edit is seen; never style from stale states
        m_states->Reset(lines);
    m_states->Update([this](int line) { return LineView(line); });
}
