/*
 * Asks for one existing folder with a single-use, folders-only file dialog.
 */
#include "folderdialog.h"

#include <QFileDialog>

#include "quietfiledialog.h"

QString AskFolder(QWidget *parent, const QString &title, const QString &start)
{
    QFileDialog dialog(parent, title, start);
    PrepareFileDialog(dialog);
    dialog.setObjectName(QStringLiteral("folderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Cancelling, or accepting with nothing selected, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
