/*
 * Saves and restores the main window's layout through SaveLayout and LoadLayout in two kinds of
 * files. One is a start file in the setting folder, read at start and written at the close query
 * when eEndSavePos is on. The others are named files of the Windows subfolder, one ".ini" per
 * name. The aaSaveWin command asks for a name, and the restore submenu is rebuilt from the folder
 * each time it opens. m_restored becomes true only once a layout file that exists has loaded
 * without error, and it is never reset.
 */
#include "layoutcontroller.h"

#include "appsettings.h"
#include "mainform.h"
#include "outputpanel.h"
#include "settingfolder.h"
#include "settingsfile.h"
#include "windowlayout.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>

namespace {

const TCommandInfo LayoutCommands[] = {
    {"aaSaveWin", "ウインドウの保存", "ウインドウ", "", false, "document-save-as"},
};

constexpr char LayoutExtension[] = ".ini";

} // namespace

std::span<const TCommandInfo> LayoutCommandList() { return LayoutCommands; }

bool IsLayoutName(const QString &name)
{
    // "." and ".." would name the folder itself or its parent rather than a file.
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringView(u"/\\:*?\"<>|").contains(c))
            return false;
    return true;
}

TLayoutController::TLayoutController(TMainForm &form, TCommandRegistry &commands) : QObject(&form), m_form(form)
{
    // Without a registered aaSaveWin action there is nothing to trigger, and only the menu is set
    // up.
    if (QAction *action = commands.Action(QStringLiteral("aaSaveWin")))
        connect(action, &QAction::triggered, this, [this] { SaveNamedLayout(); });
    m_menu = new QMenu(QStringLiteral("ウインドウの再生"), &form);
    m_menu->setObjectName(QStringLiteral("LayoutMenu"));
    // The folder may change between uses (files copied in by hand): read it on each opening.
    connect(m_menu, &QMenu::aboutToShow, this, &TLayoutController::FillMenu);
    form.RegisterSubmenu(QStringLiteral("#LayoutMenu"), m_menu);
}

QString TLayoutController::StartLayoutPath() const
{
    return QString::fromStdString(SettingFilePath(m_form.SettingFolder(), "ToolbarPos.ini"));
}

QString TLayoutController::NamedLayoutFolder() const
{
    return QString::fromStdString(SettingFilePath(m_form.SettingFolder(), "Windows"));
}

void TLayoutController::RestoreStartLayout()
{
    if (!m_form.Settings().eEndSavePos)
        return;
    // Existence is checked before loading, so m_restored only turns on when a file was really
    // there, whatever LoadLayout reports for a missing one.
    const bool exists = QFileInfo::exists(StartLayoutPath());
    // At start a failure goes to the log rather than to a message box, and start-up continues.
    if (TFileResult result = LoadLayout(m_form, StartLayoutPath().toStdString()); !result)
        m_form.OutputPanel()->AddLog(QString::fromStdString(result.Reason));
    else
        m_restored = m_restored || exists;
}

void TLayoutController::SaveStartLayout()
{
    if (!m_form.Settings().eEndSavePos)
        return;
    // The folder may not exist yet on a first run, and the save needs somewhere to write.
    CreateSettingsFolder(m_form.SettingFolder());
    // Quitting goes on: the layout is a convenience, and the log says what was lost.
    if (TFileResult result = SaveLayout(m_form, StartLayoutPath().toStdString()); !result)
        m_form.OutputPanel()->AddLog(QString::fromStdString(result.Reason));
}

void TLayoutController::SaveNamedLayout()
{
    bool ok = false;
    const QString name = QInputDialog::getText(
        &m_form, QStringLiteral("ウインドウの保存"),
        QStringLiteral("ウインドウの名前を設定してください。ファイルとして保存するので\n"
                       "Windowsでファイル名としてつかえない文字は利用できません"),
        QLineEdit::Normal, QString(), &ok);
    if (!ok || name.isEmpty())
        return;
    SaveNamedLayout(name);
}

bool TLayoutController::SaveNamedLayout(const QString &name)
{
    // The name becomes a file of the folder Windows: "../Setting" would overwrite Setting.ini.
    if (!IsLayoutName(name)) {
        QMessageBox::warning(&m_form, QStringLiteral("ウインドウの保存"),
                             QStringLiteral("「%1」はウインドウの名前に使えません。\n"
                                            "「.」「..」と、\\ / : * ? \" < > | や制御文字を含む名前は使えません。")
                                 .arg(name));
        return false;
    }
    // Example: the name "Work" is written to <setting folder>/Windows/Work.ini.
    const QString folder = NamedLayoutFolder();
    CreateSettingsFolder(folder.toStdString());
    const TFileResult result = SaveLayout(m_form, (folder + u'/' + name + QLatin1String(LayoutExtension)).toStdString());
    if (!result) {
        QMessageBox::warning(&m_form, QStringLiteral("ウインドウの保存"), QString::fromStdString(result.Reason));
        return false;
    }
    return true;
}

void TLayoutController::LoadNamedLayout(const QString &name)
{
    LoadLayoutFile(NamedLayoutFolder() + u'/' + name + QLatin1String(LayoutExtension));
}

void TLayoutController::LoadLayoutFile(const QString &path)
{
    // As at start: a successful load counts as restored only when the file existed beforehand.
    const bool exists = QFileInfo::exists(path);
    if (TFileResult result = LoadLayout(m_form, path.toStdString()); !result)
        QMessageBox::warning(&m_form, QStringLiteral("ウインドウの再生"), QString::fromStdString(result.Reason));
    else
        m_restored = m_restored || exists;
}

void TLayoutController::FillMenu()
{
    // Cleared first, so reopening the menu does not pile up duplicate entries.
    m_menu->clear();
    // Only files ending in ".ini", sorted by name without regard to case.
    const QFileInfoList files = QDir(NamedLayoutFolder())
                                    .entryInfoList({QStringLiteral("*") + QLatin1String(LayoutExtension)},
                                                   QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
        // completeBaseName drops only the last suffix, so "a.b.ini" is listed as "a.b".
        QString caption = file.completeBaseName();
        // A lone '&' would become a mnemonic marker, so "R&D" is written "R&&D" to show as typed.
        caption.replace(u'&', QStringLiteral("&&"));
        QAction *action = m_menu->addAction(caption);
        // The full path is captured by value, so each entry loads the file it was listed from.
        connect(action, &QAction::triggered, this, [this, path = file.filePath()] { LoadLayoutFile(path); });
    }
}
