#pragma once

#include "Form.h"

class QLabel;
class RichTextBox;

// The help viewer: one window, never modal, in which every window of the program shows its
// help and product-information topics.
class frmAide : public Form
{
    Q_OBJECT
public:
    explicit frmAide(QWidget *parent = nullptr);

    // The caption of the current language; other codes leave it as it is.
    void Init_Caption();

    // Shows the topic file of the program folder in the viewer, loading the viewer when needed,
    // restoring it when minimised and bringing it to the front. A missing or unreadable file
    // raises AppError once the viewer is shown; the caller reports it.
    static void ShowTopic(const QString &fileName);

    RichTextBox *TexteAide = nullptr;
    QLabel *Image1 = nullptr;

private:
    void Form_Load();
};
