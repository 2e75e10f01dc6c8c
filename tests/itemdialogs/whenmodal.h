/*
 * Lets a test answer a modal dialog that opens later. A timer polls every 5 ms from the event loop
 * and skips item dialogs. It deletes itself once a dialog is handled, or after 1000 empty polls,
 * which fail the test.
 */
#pragma once

#include <functional>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "itemdialog.h"

// Runs answer on the next modal dialog that shows over an item dialog; one left open is then
// rejected.
inline void WhenModal(std::function<void(QWidget *)> answer)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, tries] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || qobject_cast<TItemDialog *>(modal)) {
            if (++*tries > 1000) {
                timer->deleteLater();
                ADD_FAILURE() << "no dialog showed";
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        // Becomes null if answer deletes the dialog, so the check below never touches it.
        QPointer<QWidget> guard(modal);
        answer(modal);
        if (guard && guard->isVisible())
            if (auto *dialog = qobject_cast<QDialog *>(guard.data()))
                dialog->reject();
    });
    timer->start();
}
