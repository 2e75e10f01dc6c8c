#pragma once

#include <string_view>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QsciScintilla;
class TMemberList;
struct TAppSettings;
struct TSupportTables;

// The three [Code] helpers of a document window's text panes, each working in whichever pane
// it was called from: the parameter hint (a call tip) on "(", the member list on ".", and
// the routine hint when the mouse rests on a routine name. [Tessarin] NoPascal keeps all
// three closed; [ScriptEdit] hokanclasshojyuumode makes a chosen member carry its parameters.
class TCodeAssist : public QObject
{
    Q_OBJECT

public:
    // tables: nullptr for the built-in ones. settings are read at each use.
    TCodeAssist(const TAppSettings &settings, const TSupportTables *tables, QObject *parent = nullptr);

    void Attach(QsciScintilla *pane);

    // What the helpers show, for the window and its tests.
    bool ParamHintShown() const;
    QString ParamHintText() const { return m_paramHintText; }
    int ParamHintIndex() const { return m_paramHintIndex; }
    TMemberList *MemberList() const { return m_memberList; }
    bool MemberListShown() const;
    QString RoutineHintText() const;
    bool RoutineHintShown() const;

    // The dwell time of the routine hint, in milliseconds.
    static constexpr int HoverTime = 500;

    // The helpers as typing "(" or "." runs them, for a caret in pane.
    void ShowParamHint(QsciScintilla *pane);
    void ShowMemberList(QsciScintilla *pane);
    // The routine hint for the word at position (-1: none) of pane.
    void ShowRoutineHint(QsciScintilla *pane, int position);
    void CloseMemberList();
    void CloseRoutineHint();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnCharAdded(QsciScintilla *pane, int ch);
    bool MemberListKey(QsciScintilla *pane, QEvent *event);
    void RefilterMemberList();
    // Replaces the typed name with the chosen entry; true when its text holds "(" and the
    // caret was put after it.
    bool CompleteMember();
    void CancelParamHint(QsciScintilla *pane);
    bool IsActiveWindow(const QsciScintilla *pane) const;
    bool Disabled() const;

    const TAppSettings &m_settings;
    const TSupportTables *m_tables;
    TMemberList *m_memberList = nullptr;
    QLabel *m_routineHint = nullptr;
    QPointer<QsciScintilla> m_listPane;
    long m_listAnchor = 0; // where the member name begins (just after the ".")
    bool m_forwarding = false;
    QPointer<QsciScintilla> m_paramPane;
    QString m_paramHintText;
    int m_paramHintIndex = -1;
};
