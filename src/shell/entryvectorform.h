/*
 * Implements the list dialog's entry hooks over a std::vector held by the form, so the base
 * class's buttons edit the vector directly and nothing reaches the file until OK. Add and edit
 * each open a fresh TDialog modally and copy its result in only when it is accepted. OK passes the
 * file name and the whole vector to the Write function and keeps the dialog open when writing
 * fails.
 */
#pragma once

#include <QMessageBox>

#include <string>
#include <utility>
#include <vector>

#include "atomicwrite.h"
#include "entrylistform.h"
#include "fileerrortext.h"

// A list dialog over entries kept in a vector and stored in one file: TDialog edits one entry
// (Get reads it back, Set fills it), Write stores the list on OK.
template <typename TEntry, typename TDialog, TEntry (TDialog::*Get)() const, void (TDialog::*Set)(const TEntry &),
          TAtomicWriteResult (*Write)(const std::string &, const std::vector<TEntry> &)>
class TEntryVectorForm : public TEntryListForm
{
public:
    const std::vector<TEntry> &Entries() const { return m_entries; }

protected:
    TEntryVectorForm(const QString &caption, const QString &listTitle, const QIcon &icon, std::string file,
                     std::vector<TEntry> entries, QWidget *parent)
        : TEntryListForm(caption, listTitle, icon, parent), m_file(std::move(file)), m_entries(std::move(entries))
    {
    }

    int EntryCount() const override { return static_cast<int>(m_entries.size()); }
    // The list shows each entry's Name member, which must be a std::string for
    // QString::fromStdString.
    QString EntryName(int row) const override { return QString::fromStdString(At(row).Name); }

    bool AddEntry() override
    {
        TDialog form(this);
        if (form.exec() != QDialog::Accepted)
            return false;
        m_entries.push_back((form.*Get)());
        return true;
    }

    bool EditEntry(int row) override
    {
        // The dialog is filled from the entry before it opens; a rejected dialog leaves the entry
        // unchanged.
        TDialog form(this);
        (form.*Set)(At(row));
        if (form.exec() != QDialog::Accepted)
            return false;
        At(row) = (form.*Get)();
        return true;
    }

    void RemoveEntry(int row) override { m_entries.erase(m_entries.begin() + row); }
    void SwapEntries(int first, int second) override { std::swap(At(first), At(second)); }

    bool WriteEntries() override
    {
        const TAtomicWriteResult result = Write(m_file, m_entries);
        if (result)
            return true;
        // The warning names the file and gives the text for the errno of the failed write.
        QMessageBox::warning(this, QStringLiteral("Tessarin"),
                             QStringLiteral("%1 を保存できません。\n%2")
                                 .arg(QString::fromStdString(m_file), FileErrorText(result.Errno)));
        return false;
    }

private:
    TEntry &At(int row) { return m_entries[static_cast<size_t>(row)]; }
    const TEntry &At(int row) const { return m_entries[static_cast<size_t>(row)]; }

    std::string m_file;
    std::vector<TEntry> m_entries;
};
