#pragma once

#include "Form.h"

#include <functional>

class QFrame;
class QLabel;
class QProgressBar;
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
    QLabel *lblMiseAJour = nullptr;
    QProgressBar *pgbMiseAJour = nullptr;

    // The name order being rebuilt at opening: what is done, in thousandths. While it is shown, closing
    // the splash asks for the rebuild to stop rather than for the splash to go.
    void Afficher_Mise_A_Jour(int milliemes);
    void Fin_Mise_A_Jour();
    bool Arret_Demande() const { return m_bArretDemande; }

public slots:
    void tmrSplash_Timer();

protected:
    bool queryUnload() override;

private:
    // Another window of the program is on screen, opened from the main window before the splash's end.
    bool userWentOn(const QWidget *next) const;

    bool m_bTimerPasse = false;
    bool m_bFermetureDemandee = false;
    bool m_bMiseAJour = false;
    bool m_bArretDemande = false;
};
