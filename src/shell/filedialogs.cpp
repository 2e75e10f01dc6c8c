/*
 * Builds each file dialog as a new QFileDialog, applies PrepareFileDialog, then sets the mode,
 * filters and starting place before running it modally. Every function returns an empty result
 * when the dialog is cancelled or accepted with nothing selected, so callers test for emptiness.
 * The save dialogs set a default suffix, so a typed name without an extension gets one.
 */
#include "filedialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include "quietfiledialog.h"

QString AskSaveFileName(QWidget *parent, const QString &suggested)
{
    QFileDialog dialog(parent);
    PrepareFileDialog(dialog);
    dialog.setObjectName(QStringLiteral("saveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("issスクリプト (*.iss)"), QStringLiteral("全てのファイル (*)")});
    dialog.setDefaultSuffix(QStringLiteral("iss"));
    // A suggestion whose folder does not exist still fills in the file name, but the dialog stays
    // where it opened.
    if (!suggested.isEmpty()) {
        const QFileInfo info(suggested);
        if (info.dir().exists())
            dialog.setDirectory(info.dir());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString AskSaveTextFileName(QWidget *parent)
{
    QFileDialog dialog(parent);
    PrepareFileDialog(dialog);
    dialog.setObjectName(QStringLiteral("saveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("テキストファイル(*.txt) (*.txt)"), QStringLiteral("全てのファイル(*.*) (*)")});
    // With the txt suffix, a typed name such as notes comes back ending in .txt.
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QStringList AskOpenFileNames(QWidget *parent, const QString &folder)
{
    QFileDialog dialog(parent);
    PrepareFileDialog(dialog);
    dialog.setObjectName(QStringLiteral("openDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFiles lets the user pick several files, and each of them must already exist.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters({QStringLiteral("InnoSetup関連ファイル (*.iss *.isl)"), QStringLiteral("全てのファイル (*)")});
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    // Unlike the single-file dialogs, an accepted dialog returns its whole selection.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString AskOpenFileName(QWidget *parent, const QStringList &filters, const QString &start)
{
    QFileDialog dialog(parent);
    PrepareFileDialog(dialog);
    dialog.setObjectName(QStringLiteral("openDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    if (!start.isEmpty()) {
        const QFileInfo info(start);
        // A folder as start opens the dialog inside it, and a file opens its folder with that file
        // selected. A start whose folder is missing is ignored.
        if (info.isDir())
            dialog.setDirectory(start);
        else if (info.dir().exists()) {
            dialog.setDirectory(info.dir());
            dialog.selectFile(info.fileName());
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
