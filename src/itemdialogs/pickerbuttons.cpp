/*
 * Adds the OK and cancel row that ends each picker dialog and wires it to the dialog's accept and
 * reject.
 */
#include "pickerbuttons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QPushButton *AddPickerButtons(QDialog &dialog, QBoxLayout &layout)
{
    auto *box = new QDialogButtonBox;
    auto *ok = box->addButton(QStringLiteral("OK(&O)"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    // As the default button, OK is pressed by Enter anywhere in the dialog.
    ok->setDefault(true);
    auto *cancel = box->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Once the layout sits on the dialog, the box becomes the dialog's child and is deleted with
    // it.
    layout.addWidget(box);
    return ok;
}
