#pragma once

#include "Form.h"

#include <QVector>
#include <functional>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class StatusBar;

// The home window: language switch, and the way to every other window. Loaded at start-up for
// the whole run; hidden while a work window is open.
class frmlogo : public Form
{
    Q_OBJECT
public:
    explicit frmlogo(QWidget *parent = nullptr);

    // Ignores every error.
    void Set_StatusBar(const QString &Message, qint16 iNoPanel);
    void Appel_Representant();
    void Appel_DeleteAssure();
    void Init_Lang_LOGO();
    void Aide_Globale();

    QMenuBar *menuBar = nullptr;
    QAction *mnuRepMain = nullptr;
    QMenu *mnuInfoProdMain = nullptr;
    QAction *mnuInfoProdCorv = nullptr;
    QAction *mnuInfoProdVelmora = nullptr;
    QAction *mnuInfoProdT100 = nullptr;
    QMenu *mnuAideMain = nullptr;
    QAction *mnuInfoLogiciel = nullptr;
    QAction *mnuAbout = nullptr;

    QWidget *picToolBar = nullptr;
    QPushButton *cmdHelp = nullptr;
    QVector<QPushButton *> ssCmdToolB;  // 0 quit, 1 representatives, 2 deletion
    QFrame *Line1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *SSPanel1 = nullptr;
    QLabel *lbl_Logiciel = nullptr;
    QPushButton *cmdSoumission = nullptr;
    QGroupBox *FraLang = nullptr;
    QVector<QRadioButton *> opt_Lang;  // 0 French, 1 English
    QLabel *lblVersion = nullptr;
    StatusBar *statBar = nullptr;

public slots:
    void cmdSoumission_Click();
    void cmdHelp_Click();
    void ssCmdToolB_Click(int Index);
    void opt_Lang_Click(int Index);
    void mnuabout_Click();
    void mnuInfoLogiciel_Click();
    void mnuInfoProdCorv_Click();
    void mnuInfoProdVelmora_Click();
    void mnuInfoProdT100_Click();
    void mnuRepMain_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void formUnloaded() override;

private:
    void Form_Load();
    void buildControls();
    // Runs an action under the hourglass, its errors reported as that procedure's.
    void underHourglass(const QString &procedure, const std::function<void()> &body);
    void showTopic(const QString &procedure, const QString &fileName);
    void placeBanner();
};
