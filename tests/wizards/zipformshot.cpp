// Shows the zip package tool's window over a sample script, for a screenshot by eye under a
// real X server: zipformshot SCRIPT [PROGRESS]. Not a test; built on demand.
#include <QApplication>
#include <QFile>
#include <QProgressBar>

#include "documentfile.h"
#include "linelist.h"
#include "rovideredeform.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const auto document = LoadDocument(argv[1]);
    if (!document)
        return 1;
    TRovIdurEdeForm form(TZipPackage::FromText(TStringLineList(document->Lines), argv[1]));
    if (argc > 2)
        form.Progress()->setValue(QByteArray(argv[2]).toInt());
    form.show();
    return app.exec();
}
