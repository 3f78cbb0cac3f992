#pragma once

#include "Form.h"

#include <QPointer>

class OperatingSystemProvider;
class QPushButton;
class frmOstrin;

// Ostrin's one window: a click names the operating system and, on Windows 7 without a service
// pack, tells whether the mail hot fix is installed or shows the warning with the link to it.
class frmStart : public Form
{
    Q_OBJECT
public:
    explicit frmStart(QWidget *parent = nullptr);

    QPushButton *btnStart = nullptr;

public slots:
    void btnStart_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void formUnloaded() override;

private:
    void IsVistaOrWin7();
    void Win7HotFix();
    void showError(const QString &procedure, const std::exception &e);

    bool mbNeedHotFix = false;
    OperatingSystemProvider *moWMIService = nullptr;
    QString msErrorText;
    QPointer<frmOstrin> moHotFixWindow;
};
