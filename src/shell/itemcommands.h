#pragma once

#include <QObject>

#include <vector>

#include "codescan.h" // TINOCodeItem: the default argument below needs the whole type

class TCommandRegistry;
class TEditor;
class TMainForm;
struct TAppSettings;
struct TCommandState;

// Opens the item dialog of the list page shown: to add an entry, or to edit the selected
// entries (the current one when none is selected). On OK the page is written back and read
// again. True when the dialog changed the text. Pages without an item dialog do nothing.
// supportFunctions: the run-time routines whose Boolean functions the Check list offers.
bool EditItem(TEditor &editor, bool addNew, const TAppSettings &settings,
              const std::vector<TINOCodeItem> &supportFunctions = {});
// Whether the page shown has an item dialog.
bool HasItemDialog(const TEditor &editor);

// The Edit menu's add-item and edit-item commands, and a double-click on a list row.
class TItemCommands : public QObject
{
    Q_OBJECT
public:
    TItemCommands(TMainForm &form, TCommandRegistry &commands);

    void Attach(TEditor *editor);
    void FillState(TCommandState &state) const;

    void AddItem();
    void EditItem();

private:
    TMainForm &m_form;
};
