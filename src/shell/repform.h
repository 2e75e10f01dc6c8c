#pragma once

#include "searchform.h"

class QComboBox;

// "置換": made anew each time, with the replacement box and its own history, and the
// confirmation option.
class TRepForm : public TSearchForm
{
    Q_OBJECT
public:
    TRepForm(const TAppSettings &settings, const std::string &settingFolder, QWidget *parent);

    QString ReplaceText() const;
    void SetReplaceText(const QString &text);
    QComboBox *ReplaceBox() const { return m_replaceBox; }

    // "置換(&O)": the next match selected and replaced (after asking when RepConf is on).
    // True when the text was replaced.
    bool RunReplace();
    // "全置換(&A)": every match of the range replaced as one step of the undo history.
    // The number of replacements.
    size_t RunReplaceAll();

protected:
    void StoreState() override;

private:
    // The replacement as it goes into the text (escapes expanded for expressions); nothing
    // when its escapes are faulty (told).
    std::optional<std::string> Replacement();

    QComboBox *m_replaceBox = nullptr;
    TSearchHistory m_replaceHistory;
};
