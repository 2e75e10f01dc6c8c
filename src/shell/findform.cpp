/*
 * Sets up the find dialog on the shared search form, with find and cancel buttons, and runs one
 * find from the form's state.
 */
#include "findform.h"

#include "panetext.h"

#include <QPushButton>

TFindForm::TFindForm(const TAppSettings &settings, const std::string &settingFolder, QWidget *parent)
    : TSearchForm(settings, settingFolder, FindDialogSection, "Find.db", false, parent)
{
    setObjectName(QStringLiteral("FindForm"));
    setWindowTitle(QStringLiteral("検索"));
    QPushButton *find = AddButton("FindButton", QStringLiteral("検索(&F)"));
    find->setDefault(true);
    QPushButton *cancel = AddButton("CancelButton", QStringLiteral("キャンセル"));
    // The dialog closes after the find whether or not a match was found.
    connect(find, &QPushButton::clicked, this, [this] {
        RunFind();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    LoadState();
}

bool TFindForm::RunFind()
{
    // The state is stored before the pane check, so the options and history are kept even when
    // there is no pane.
    StoreState();
    if (!Pane())
        return false;
    TPaneText text(*Pane());
    const std::optional<TFindSearch> search = PrepareSearch(text);
    if (!search)
        return false;
    return SelectMatch(text, *search);
}
