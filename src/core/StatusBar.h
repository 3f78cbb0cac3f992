#pragma once

#include <QStatusBar>
#include <QVector>

class QLabel;

// The status bar of the program's windows: text panels numbered from 1, the first one stretching.
class StatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent, int panelCount = 1);

    // Sets a panel's text; a panel number the bar does not have is ignored, as the windows'
    // Set_StatusBar always did.
    void setPanelText(qint16 iNoPanel, const QString &text);

    QVector<QLabel *> panels;  // panel 1 first
};
