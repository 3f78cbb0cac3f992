/*
 * Shows a small window with one button whose click runs two steps: the first asks the operating
 * system provider what is running and reports it, the second, run only when that verdict calls for
 * it, looks for the hot fix among the installed ones. The steps share mbNeedHotFix and
 * moWMIService, so the check of the system has to come first. Each step traps its own standard
 * exceptions and reports them in a message box, and unloading the window drops the provider and
 * any warning window left.
 */
#include "frmStart.h"

#include "AppError.h"
#include "MessageBox.h"
#include "OperatingSystem.h"
#include "WidgetHelpers.h"
#include "frmOstrin.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

frmStart::frmStart(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmStart"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Mise à jour KB980681"));
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon, nullptr, this));

    // Sizes in twips of the window's design, at 96 dots per inch.
    btnStart = new QPushButton(this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    WidgetHelpers::setCaption(btnStart, QStringLiteral("Démarrer"));
    // This comes to 97 by 41 pixels; the window below is 378 by 66, the added 8 included.
    btnStart->setMinimumSize(1455 / 15, 615 / 15);
    btnStart->setDefault(true);
    connect(btnStart, &QPushButton::clicked, this, &frmStart::btnStart_Click);

    auto *layout = new QHBoxLayout(this);
    layout->addStretch();
    layout->addWidget(btnStart);
    layout->addStretch();
    setFixedSize(5670 / 15, 870 / 15 + 8);
    btnStart->setFocus();
}

void frmStart::showEvent(QShowEvent *event)
{
    Form::showEvent(event);
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmStart::showError(const QString &procedure, const std::exception &e)
{
    // An AppError carries its description as a QString; other exceptions give only the bytes of
    // what(), read in the local encoding.
    const auto *app = dynamic_cast<const AppError *>(&e);
    msErrorText = QStringLiteral("Error in ") + procedure + QStringLiteral(" : ")
                  + (app ? app->description() : QString::fromLocal8Bit(e.what()));
    MessageBox::show(this, QStringLiteral("Error"), msErrorText, MessageBox::Critical, MessageBox::Ok);
}

void frmStart::btnStart_Click()
{
    try {
        IsVistaOrWin7();
        if (mbNeedHotFix)
            Win7HotFix();
    } catch (const std::exception &e) {
        showError(QStringLiteral("btnStart_Click"), e);
    }
}

void frmStart::IsVistaOrWin7()
{
    // Each click starts afresh: a failed query must not leave the last click's answer behind.
    mbNeedHotFix = false;
    try {
        moWMIService = &OperatingSystemProvider::current();
        const auto rows = moWMIService->OperatingSystems();
        // No row means no message, and mbNeedHotFix stays false, so btnStart_Click skips the
        // hot-fix step.
        if (rows.isEmpty())
            return;
        const OperatingSystemCheck::Verdict verdict = OperatingSystemCheck::Classify(rows.first());
        mbNeedHotFix = verdict.needHotFix;
        MessageBox::show(this, QStringLiteral("OS Version"), verdict.ostrinText, MessageBox::Warning, MessageBox::Ok);
    } catch (const std::exception &e) {
        showError(QStringLiteral("IsVistaOrWin7"), e);
    }
}

void frmStart::Win7HotFix()
{
    try {
        if (!moWMIService)
            throw AppError(91, QStringLiteral("Object variable not set"));
        if (OperatingSystemCheck::HotFixListed(moWMIService->HotFixIds())) {
            MessageBox::show(this, QStringLiteral("Mise à jour Windows 7"),
                             QStringLiteral("Cette mise à jour ") + OperatingSystemCheck::HotFixId
                                 + QStringLiteral(" est installée."),
                             MessageBox::Warning, MessageBox::Ok);
            return;
        }
        moHotFixWindow = new frmOstrin(frmOstrin::Build::Ostrin, this);
        moHotFixWindow->msProductLanguage = QStringLiteral("1033");
        moHotFixWindow->ShowModal();
        // The QPointer turns null if the window was destroyed while ShowModal ran, as formUnloaded
        // can do. Otherwise the window is unloaded, unless it already is, and freed here, so
        // repeated clicks do not pile up windows under this parent.
        if (moHotFixWindow) {
            if (!moHotFixWindow->isUnloaded())
                moHotFixWindow->Unload();
            delete moHotFixWindow;
        }
    } catch (const std::exception &e) {
        showError(QStringLiteral("Win7HotFix"), e);
    }
}

void frmStart::formUnloaded()
{
    // The provider came as a reference from current(), so the pointer is cleared and nothing is
    // deleted.
    moWMIService = nullptr;
    if (moHotFixWindow)
        delete moHotFixWindow;
}
