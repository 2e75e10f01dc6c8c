// Pindle: a one-dialog sample program that shows a value of the INI file named after
// its own program file.

#include "pindledialog.h"
#include "pindleicon.h"
#include "profilefile.h"
#include "qttranslations.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

// Test hook, off unless the environment variable PINDLE_TEST_BACKUP is set (any value):
// once the dialog runs, Pindle presses its own BackUp button, writes the text of the
// message box that opens to standard output (UTF-8, one line end added), closes the box
// and the dialog and ends with status 0, or with status 1 when no message box appeared.
// It lets tests watch a real, renamed copy of the program without a display.
bool PressBackUpAndReport(TPindleDialog &dialog)
{
    static bool reported = false;
    QTimer::singleShot(0, &dialog, [&dialog] {
        // Runs inside the message box's own event loop.
        QTimer::singleShot(0, &dialog, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            const QByteArray text = box->text().toUtf8() + '\n';
            std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
            std::fflush(stdout);
            reported = true;
            box->accept();
        });
        dialog.findChild<QPushButton *>(QStringLiteral("backUp"))->click();
        dialog.reject();
    });
    dialog.exec();
    return reported;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InstallQtTranslations(app);
    app.setWindowIcon(PindleIcon());

    TPindleDialog dialog(TProfileFile::PathForProgram(QCoreApplication::applicationFilePath()));
    if (qEnvironmentVariableIsSet("PINDLE_TEST_BACKUP"))
        return PressBackUpAndReport(dialog) ? 0 : 1;

    // The dialog is the whole program: it ends when the dialog closes.
    dialog.exec();
    return 0;
}
