#include "frmCrViewer.h"

#include "RichTextBox.h"
#include "ReportRegistry.h"
#include "ReportViewer.h"
#include "frm_Aide_CRW.h"
#include "modMain.h"
#include "modUtil.h"
#include "report/Report.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString Module = QStringLiteral("frmCrViewer");
const QString CaptionF = QStringLiteral("Ardenix Assurance -  Soumission   ");
const QString CaptionA = QStringLiteral("Ardenix Assurance -  Illustration");
// The products as the program names them, by report code.
const QHash<QString, QString> Produits = {{QStringLiteral("Velmora"), QStringLiteral("Velmora")},
                                          {QStringLiteral("T100"), QStringLiteral("Kestal 2000 - T100")},
                                          {QStringLiteral("Corv"), QStringLiteral("Corvantique")}};
}  // namespace

frmCrViewer::frmCrViewer(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmCrViewer"));

    CRViewer1 = new ReportViewer(this);
    // The viewer fills the whole client area, whatever the window's size.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CRViewer1);
    connect(CRViewer1, &ReportViewer::helpButtonClicked, this, &frmCrViewer::CRViewer1_HelpButtonClicked);
    connect(CRViewer1, &ReportViewer::closeButtonClicked, this, &frmCrViewer::CRViewer1_CloseButtonClicked);

    // Centred for when the user restores it; it opens maximised.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(area.size() * 3 / 4);
        move(area.center() - rect().center());
    }
    setWindowState(windowState() | Qt::WindowMaximized);

    Form_Load();
}

void frmCrViewer::Form_Load()
{
    unsetCursor();
    setWindowTitle(g_s_Langue == QLatin1String("A") ? CaptionA : CaptionF);
    CRViewer1->setLanguage(g_s_Langue == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("F"));
}

void frmCrViewer::Init_Rapport(const QString &CdRapport, const QString &sClient)
{
    modUtil::Trap(Module, QStringLiteral("Init_Rapport"), [&] {
        setHourglass(true);
        if (report::Report *rapport = ReportRegistry::find(CdRapport, g_s_Langue)) {
            // Letter, portrait: what every illustration is laid out for.
            rapport->setPaperSize(report::Report::PaperLetter);
            rapport->setPaperOrientation(report::Report::Portrait);
            CRViewer1->setReportSource(rapport);
            CRViewer1->setDocument(Produits.value(CdRapport), sClient);
            CRViewer1->viewReport();
            CRViewer1->zoom(100);
        }
    });
    // Also after a failure: the window is shown all the same and must not keep the hourglass.
    setHourglass(false);
}

void frmCrViewer::Init_Lang_CrViewer()
{
    modUtil::Trap(Module, QStringLiteral("Init_Lang_CrViewer"), [&] {
        if (g_s_Langue == QLatin1String("F"))
            setWindowTitle(CaptionF);
        else if (g_s_Langue == QLatin1String("A"))
            setWindowTitle(CaptionA);
        CRViewer1->setLanguage(g_s_Langue);
        QCoreApplication::processEvents();
    });
}

void frmCrViewer::CRViewer1_HelpButtonClicked()
{
    modUtil::Trap(Module, QStringLiteral("CRViewer1_HelpButtonClicked"), [&] {
        // Hiding ends the modal display: the product form is usable while the help is up.
        hide();
        setHourglass(true);
        const bool fresh = !isFormLoaded<frm_Aide_CRW>();
        frm_Aide_CRW *aide = formInstance<frm_Aide_CRW>();
        if (aide->isUnloaded())
            return;
        if (g_s_Langue == QLatin1String("F"))
            aide->TexteAideCRW->setFileName(g_s_Chemin_App + QStringLiteral("Velmora_Expedition.rtf"));
        else if (g_s_Langue == QLatin1String("A"))
            aide->TexteAideCRW->setFileName(g_s_Chemin_App + QStringLiteral("Velmora_Expedition_eng.rtf"));
        if (fresh)
            aide->move(frameGeometry().center() - aide->rect().center());
        aide->showRestored();
        aide->Init_Lang_Aide_CRW();
        aide->raise();
        aide->activateWindow();
        QCoreApplication::processEvents();
    });
    // Also after a failure: the preview comes back from the product form and must not keep it.
    setHourglass(false);
}

void frmCrViewer::CRViewer1_CloseButtonClicked()
{
    // As the close box does: the window goes, the report objects stay for the next preview.
    Unload();
}

void frmCrViewer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CRViewer1->cmdFermer->click();
        return;
    }
    Form::keyPressEvent(event);
}
