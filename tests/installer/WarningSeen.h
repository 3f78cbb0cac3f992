#pragma once

// The user in front of the hot-fix warning: what each warning a program showed looked like;
// the user closes it with its button.

#include "MessageBox.h"
#include "frmOstrin.h"

#include <QPushButton>
#include <QString>
#include <QtTest>

struct WarningSeen {
    int count = 0;
    QString caption;
    QString button;
    QWidget *owner = nullptr;
    bool onTop = false;

    // The next warning shown is noted here, then closed with its button.
    void expect()
    {
        MessageBox::setNextDialogAction([this](QDialog *dialog) {
            auto *window = qobject_cast<frmOstrin *>(dialog);
            if (!window)
                return int(QDialog::Rejected);
            window->show();
            if (!QTest::qWaitForWindowExposed(window))
                return int(QDialog::Rejected);
            ++count;
            caption = window->windowTitle();
            button = window->btnQuit->text();
            owner = window->parentWidget();
            onTop = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            QTest::mouseClick(window->btnQuit, Qt::LeftButton);
            return int(QDialog::Rejected);
        });
    }
};
