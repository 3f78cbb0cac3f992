#pragma once

#include "Form.h"

#include <functional>

class QFrame;
class QLabel;
class QTimer;

// Shown while start-up opens the data; stays at least until its first tick.
class frmSplash : public Form
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    // The window to show when the splash goes. Named lazily: naming the main window must not load it.
    std::function<QWidget *()> sFormeToShow;

    QLabel *Image1 = nullptr;
    QFrame *a_shape_0 = nullptr;
    QLabel *lblVersion = nullptr;
    QTimer *tmrSplash = nullptr;

public slots:
    void tmrSplash_Timer();

protected:
    bool queryUnload() override;

private:
    // Another window of the program is on screen, opened from the main window before the splash's end.
    bool userWentOn(const QWidget *next) const;

    bool m_bTimerPasse = false;
    bool m_bFermetureDemandee = false;
};
