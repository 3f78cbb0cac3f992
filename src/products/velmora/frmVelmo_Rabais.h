#pragma once

#include "Form.h"

#include <QVector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

// The head-office discount of a Velmora submission: whether the 10 % discount applies and the
// name of its programme. Loaded at the first opening, then only hidden by its two buttons; the
// Velmora form fills it again at every opening and reads the answer once it is hidden.
class frmVelmo_Rabais : public Form
{
    Q_OBJECT
public:
    explicit frmVelmo_Rabais(QWidget *parent = nullptr);

    bool g_b_Rabais = false;  // follows chkRabais
    QString g_s_Programme;
    bool g_b_OK = false;  // the dialog was last closed with Save and accepted input

    // An empty name means no discount.
    void Init_Rabais(const QString &Rabais_Programme);
    void Init_Lang_Velm_RAB();

    QGroupBox *fraRabais = nullptr;
    QCheckBox *chkRabais = nullptr;
    QLabel *lblProgram = nullptr;
    QLineEdit *txt_Programme = nullptr;
    QLabel *lbl_pcRabais = nullptr;
    QVector<QPushButton *> cmd_Action;  // 0 save, 1 cancel
    QStatusBar *statBar = nullptr;

protected:
    // A window manager may still put a close box on the frame, and Escape closes the dialog as it
    // does: both are Cancel, and the dialog stays loaded.
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    // The programme name can be typed only while the discount is ticked.
    void setProgrammeOpen(bool open);
    void chkRabais_Click();
    void cmd_Action_Click(int Index);
};
