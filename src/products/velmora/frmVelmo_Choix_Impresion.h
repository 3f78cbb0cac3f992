#pragma once

#include "Form.h"

#include <QVector>

class QCheckBox;
class QGroupBox;
class QPushButton;
class StatusBar;

// Which sections of the Velmora illustration to print. The Velmora form loads it, sets its
// language, shows it modally and, once it has hidden itself, reads g_b_Rapport and the six
// section flags. Its buttons only hide it, so the choice stays as the representative left it
// until the Velmora form unloads it. Any way out but OK is Cancel.
class frmVelmo_Choix_Impresion : public Form
{
    Q_OBJECT
public:
    explicit frmVelmo_Choix_Impresion(QWidget *parent = nullptr);

    bool g_b_Rapport = false;  // closed with OK and at least one section ticked
    bool g_b_Sec_Couv = false;
    bool g_b_Sec_Somaire = false;
    bool g_b_Sec_ResumeProtect = false;
    bool g_b_Sec_Desc_Mal = false;
    bool g_b_Sec_Desc_Assistance = false;
    bool g_b_Sec_Statistique = false;

    // A panel the bar does not have is ignored.
    void Set_StatusBar(const QString &Message, qint16 iNoPanel);
    // "F" or "A"; any other code leaves the texts as they are.
    void Init_Lang_Velm_Imp();

    QGroupBox *SSFram_Sections = nullptr;
    QVector<QCheckBox *> chk_Section;  // cover, summary, coverages, illnesses, assistance, statistics
    QVector<QPushButton *> cmdFrame;   // 0 OK, 1 cancel
    StatusBar *statBar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void setTexts(bool english);
    // The section flags from the boxes; true when at least one is ticked.
    bool readSections();
    void chk_Section_Click(int Index);
    void cmdFrame_Click(int Index);
};
