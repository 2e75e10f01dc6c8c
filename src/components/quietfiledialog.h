#pragma once

#include <QFileIconProvider>
#include <QIcon>

class QFileDialog;

// Icons and type names of a file dialog's entries, decided from the entry's name and kind
// alone. Qt's own provider guesses a file's type from its first bytes, and the dialog's model
// asks it on the window's thread: a file that never answers a read (/proc/kmsg, a file on a
// stalled mount) or a slow, huge file then holds the whole program up. This one opens no file.
class TNameOnlyIconProvider : public QFileIconProvider
{
public:
    TNameOnlyIconProvider();

    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
    using QFileIconProvider::icon;

private:
    // Made once on the window's thread; the model only copies them.
    QIcon m_folder;
    QIcon m_file;
    QIcon m_drive;
};

// Readies a file dialog of the program: Qt's own dialog (a desktop's native one lists files in
// its own way, out of our hands) with the shared name-only provider above. Call it right
// after making the dialog, before it is shown.
void PrepareFileDialog(QFileDialog &dialog);

// The provider every dialog prepared above uses; it lives as long as the program.
TNameOnlyIconProvider &SharedFileIconProvider();
