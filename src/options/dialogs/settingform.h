#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appsettings.h"
#include "settingsfile.h"

class QStackedWidget;
class QTreeWidget;

// One row of the shortcut and gesture pages: a command ("上書き保存(ファイル)"), or a user
// tool or external help entry ("名前(ユーザーツール)"), which has no gesture.
struct TSettingCommandRow
{
    QString Key;      // the [HotKey] and [Ges] key
    QIcon Icon;
    QString Shortcut; // the shortcut in use, as portable text
    bool Command = true;
};

// What the dialog needs of the running program.
struct TSettingFormContext
{
    std::string SettingFolder;
    std::vector<TSettingCommandRow> Rows; // commands in registry order, then tools, then helps
    std::string ProgramPath;              // what the file associations start
    QString ThemeInUse;                   // the style the main window shows now
    std::function<void(const QString &)> ApplyTheme; // "今すぐ反映"
};

// "設定": every option of the settings folder on thirteen pages. It reads the files when it
// is made and writes them all on OK; Cancel writes nothing.
class TSettingForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSettingForm(TSettingFormContext context, QWidget *parent = nullptr);
    ~TSettingForm() override;

    // Writes every file in order; the first failure stops it, and Setting.ini is then left
    // as it was. OK shows the failure and keeps the dialog open, so no edit is lost.
    TFileResult Save();

    void accept() override;

    QTreeWidget *PageTree() const { return m_tree; }
    QStackedWidget *Pages() const { return m_pages; }

private:
    struct TData;
    std::unique_ptr<TData> d;
    QTreeWidget *m_tree = nullptr;
    QStackedWidget *m_pages = nullptr;
};
