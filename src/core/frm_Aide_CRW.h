#pragma once

#include "Form.h"

class QPushButton;
class RichTextBox;

// The preview's help: how to send an illustration by e-mail. Never modal; cmdFermer closes it
// and brings the preview back, and so does a close box that a window manager shows all the same.
class frm_Aide_CRW : public Form
{
    Q_OBJECT
public:
    explicit frm_Aide_CRW(QWidget *parent = nullptr);

    // Caption of cmdFermer for the current language; other codes leave it.
    void Init_Lang_Aide_CRW();

    RichTextBox *TexteAideCRW = nullptr;
    QPushButton *cmdFermer = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void cmdFermer_Click();
};
