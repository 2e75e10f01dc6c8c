#pragma once

#include <string>
#include <vector>

#include "entrylistform.h"
#include "usertools.h"

// The list of user tools ("ユーザーツール"): read from UserTool.ini on opening, written back
// on OK.
class TUserToolForm : public TEntryListForm
{
    Q_OBJECT
public:
    TUserToolForm(const std::string &settingFolder, QWidget *parent = nullptr);

    const std::vector<TToolObject> &Tools() const { return m_tools; }

protected:
    int EntryCount() const override { return static_cast<int>(m_tools.size()); }
    QString EntryName(int row) const override;
    bool AddEntry() override;
    bool EditEntry(int row) override;
    void RemoveEntry(int row) override;
    void SwapEntries(int first, int second) override;
    bool WriteEntries() override;

private:
    std::string m_file;
    std::vector<TToolObject> m_tools;
};
