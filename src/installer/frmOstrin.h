#pragma once

#include "Form.h"

#include <QUrl>
#include <functional>

class QLabel;
class QPushButton;

// Warns that the operating-system hot fix the mail utility needs is missing, and links to the
// vendor's article from which the user installs it. Kadrel and Ostrin each show it; the two
// builds differ in how the language is chosen, the button's text and Kadrel's staying on top.
class frmOstrin : public Form
{
    Q_OBJECT
public:
    enum class Build { Kadrel, Ostrin };

    explicit frmOstrin(Build build, QWidget *parent = nullptr);

    // The language the caller wants, set before the window is shown: "F"/"A" from Kadrel,
    // a language number from Ostrin.
    QString msProductLanguage;

    QLabel *pctAttention = nullptr;
    QLabel *lblMessage = nullptr;
    QLabel *lblClic = nullptr;
    QLabel *lblLink = nullptr;
    QPushButton *btnQuit = nullptr;

    // Opens an address in the user's browser. Tests put their own in; empty restores the desktop's.
    using LinkOpener = std::function<void(const QUrl &)>;
    static void setLinkOpener(LinkOpener opener);

    // What Kadrel's warning says in the language it is given, on one line: its caption, its
    // message and the article's address. Needs no window, so serves where none can be shown.
    static QString KadrelWarningText(const QString &language);

public slots:
    void lblLink_Click();
    void btnQuit_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void lblLink_MouseMove();
    void Form_MouseMove();
    void setTexts(bool english);

    Build m_build;
    bool m_loaded = false;
    QString m_address;
};
