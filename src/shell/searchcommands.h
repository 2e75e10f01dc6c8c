#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

#include "findform.h"
#include "itemsearch.h"
#include "matchcore.h"

class TCommandRegistry;
class TEditor;
class TMainForm;
struct TCommandState;

// The Search menu's find, find next and replace on the active pane of the active document.
// The find form is made at its first use and kept; the replace form is made for each use.
class TSearchCommands : public QObject
{
    Q_OBJECT
public:
    TSearchCommands(TMainForm &form, TCommandRegistry &commands);
    ~TSearchCommands() override;

    void FillState(TCommandState &state) const;

    // Shows the find form modally; its OK searches. On a table, tree or key/value page:
    // the item search, which selects the entries it finds.
    void Find();
    // Clears the form's backward option and runs its OK unseen. On a list page: moves to the
    // next entry the last item search matches, or opens the item search when there was none.
    void FindNext();
    // Shows a new replace form modally.
    void Replace();

    // The find form, once made.
    TFindForm *FindForm() const { return m_findForm; }

private:
    TFindForm &EnsureFindForm();
    void FindItems(TEditor &editor);
    void FindNextItem(TEditor &editor);

    TMainForm &m_form;
    QPointer<TFindForm> m_findForm;
    std::optional<TItemSearchKey> m_itemKey;
    TSecondAWKStr m_itemRe;
};
