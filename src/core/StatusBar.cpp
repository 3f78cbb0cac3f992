/*
 * Builds a row of labels, kept in creation order so that a panel's number gives its index.
 */
#include "StatusBar.h"

#include <QLabel>

StatusBar::StatusBar(QWidget *parent, int panelCount) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("statBar"));
    setSizeGripEnabled(false);
    for (int i = 1; i <= panelCount; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("statBar_Panel_%1").arg(i));
        addWidget(panel, i == 1 ? 1 : 0);
        panels.append(panel);
    }
}

void StatusBar::setPanelText(qint16 iNoPanel, const QString &text)
{
    // Panel 1 is index 0; with two panels, 0 and 3 are dropped.
    if (iNoPanel >= 1 && iNoPanel <= panels.size())
        panels[iNoPanel - 1]->setText(text);
}
