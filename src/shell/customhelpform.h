#pragma once

#include <string>
#include <vector>

#include "customhelps.h"
#include "entrylistform.h"

// The list of external helps ("カスタムヘルプの追加"): read from UserHelp.ini on opening,
// written back on OK.
class TCustomHelpForm : public TEntryListForm
{
    Q_OBJECT
public:
    TCustomHelpForm(const std::string &settingFolder, QWidget *parent = nullptr);

    const std::vector<TCustomHelp> &Helps() const { return m_helps; }

protected:
    int EntryCount() const override { return static_cast<int>(m_helps.size()); }
    QString EntryName(int row) const override;
    bool AddEntry() override;
    bool EditEntry(int row) override;
    void RemoveEntry(int row) override;
    void SwapEntries(int first, int second) override;
    bool WriteEntries() override;

private:
    std::string m_file;
    std::vector<TCustomHelp> m_helps;
};
