#pragma once

#include "Form.h"

class QToolButton;
class RichTextBox;

// The product announcement that the client screen shows once: the Velmora topic in a window
// without close box, closed by its own button.
class frm_Pop_UP : public Form
{
    Q_OBJECT
public:
    explicit frm_Pop_UP(QWidget *parent = nullptr);

    // Opens the announcement in the current language, centred on owner when the window is new.
    // A missing or unreadable topic raises AppError once the window is shown; the caller
    // reports it.
    static void ShowAnnouncement(QWidget *owner = nullptr);

    RichTextBox *TexteAide = nullptr;
    QToolButton *cmdToolBar = nullptr;

private slots:
    void cmdToolBar_Click();

private:
    void Form_Load();
    void fitTopicWidth();
};
