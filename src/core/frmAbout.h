#pragma once

#include "Form.h"

class QFrame;
class QLabel;
class QPushButton;

// The about box: borderless, modal, closed by OK, Enter or Escape.
class frmAbout : public Form
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    QPushButton *cmdOK = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblDescription = nullptr;
    QFrame *Line1_1 = nullptr;
    QFrame *Shape1 = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void cmdOK_Click();

private:
    void Form_Load();
};
