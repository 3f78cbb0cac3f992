#pragma once

#include "Form.h"

#include <QVector>

class QLabel;
class QPushButton;

// The program's yes/no question, in French or English; loaded once and reused for every question.
class frm_VB_YesNo : public Form
{
    Q_OBJECT
public:
    explicit frm_VB_YesNo(QWidget *parent = nullptr);

    // The last answer: true for yes. Kept between questions.
    bool bOui = false;

    void Init_Lang_VB_YesNo();
    void Toujours_Francais_VB_YesNo();
    void Init_Dialogue(const QString &Titre, const QString &Question);

    QVector<QPushButton *> cmdAction;  // 0 yes, 1 no
    QLabel *Image2 = nullptr;
    QLabel *lbl_Msg = nullptr;

public slots:
    void cmdAction_Click(int Index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool queryUnload() override;

private:
    void setCaptions(const QString &yes, const QString &no);
};
