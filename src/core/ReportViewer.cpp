/*
 * Shows a report in a Qt print preview under a bar of buttons, and prints it or saves it as PDF
 * straight from the report object. setReportSource has to give a report before viewReport is
 * called. viewReport then has the preview ask for its pages, and Apercu_PaintRequested lays the
 * report out and paints it with a page limit. When the preview counts more pages than that limit,
 * the first paint on screen queues a second drawing from the same layout. The flags m_viewing,
 * m_dessinSuivantes and m_suivantesAttendues tell the paint slot and the event filter which of
 * these steps is under way.
 */
#include "ReportViewer.h"

#include "Clock.h"
#include "MessageBox.h"
#include "WidgetHelpers.h"
#include "modUtil.h"
#include "report/Report.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSet>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Module = QStringLiteral("frmCrViewer");
const int ZoomSteps[] = {400, 300, 200, 150, 125, 100, 75, 50, 25};
// What a screen shows of a report at 100 % when the preview opens.
constexpr int PagesVuesAuDebut = 2;

QString tr2(bool english, const char *fr, const char *en)
{
    // The bytes are read as UTF-8, so accented literals have to be compiled in that encoding.
    return QString::fromUtf8(english ? en : fr);
}

// The folder of the run's last export: the next one is likely to go beside it.
QString g_dernierDossier;

QString dossierPropose()
{
    // Checked again at each export, as the folder may have been removed or its drive disconnected
    // since.
    if (!g_dernierDossier.isEmpty() && QFileInfo(g_dernierDossier).isDir())
        return g_dernierDossier;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    // A dialog set on a folder that does not exist opens wherever the program runs from.
    return QDir::homePath();
}

// One part of a file name: the characters some file system refuses become blanks, and blanks do
// not pile up.
QString morceauDeNom(const QString &texte)
{
    static const QString interdits = QStringLiteral("/\\:*?\"<>|");
    QString out;
    out.reserve(texte.size());
    for (const QChar c : texte)
        out += c.category() == QChar::Other_Control || interdits.contains(c) ? QChar(u' ') : c;
    // "Vie 10/20: Plus" has become "Vie 10 20  Plus" and leaves here as "Vie 10 20 Plus". A part
    // made only of refused characters comes out empty, and the export leaves it out of the name.
    return out.simplified();
}

// Puts the window's hourglass up for the length of a long step, whatever way it ends.
class WaitCursor
{
public:
    explicit WaitCursor(QWidget *w) : m_window(w->window()) { m_window->setCursor(Qt::WaitCursor); }
    // unsetCursor drops the window's own cursor and does not bring back an earlier one, so two of
    // these on the same window must not overlap.
    ~WaitCursor() { m_window->unsetCursor(); }

private:
    QWidget *m_window;
};

}  // namespace

ReportViewer::ReportViewer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CRViewer1"));

    auto button = [this](const char *name, QStyle::StandardPixmap icon) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(style()->standardIcon(icon, nullptr, this));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        return b;
    };
    cmdImprimer = button("cmdImprimer", QStyle::SP_FileDialogDetailedView);
    cmdExporter = button("cmdExporter", QStyle::SP_DialogSaveButton);
    cmdPremierePage = button("cmdPremierePage", QStyle::SP_MediaSkipBackward);
    cmdPagePrecedente = button("cmdPagePrecedente", QStyle::SP_MediaSeekBackward);
    cmdPageSuivante = button("cmdPageSuivante", QStyle::SP_MediaSeekForward);
    cmdDernierePage = button("cmdDernierePage", QStyle::SP_MediaSkipForward);
    cmdAide = button("cmdAide", QStyle::SP_DialogHelpButton);
    cmdFermer = button("cmdFermer", QStyle::SP_DialogCloseButton);
    for (QToolButton *b : {cmdPremierePage, cmdPagePrecedente, cmdPageSuivante, cmdDernierePage})
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);

    lblPage = new QLabel(this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    // Room for three-digit numbers, so that the buttons after the label keep their place as the
    // pages turn.
    lblPage->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Page 888 de 888")) + 16);
    lblPage->setAlignment(Qt::AlignCenter);

    lblZoom = new QLabel(this);
    lblZoom->setObjectName(QStringLiteral("lblZoom"));
    cboZoom = new QComboBox(this);
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    cboZoom->setAccessibleName(QStringLiteral("Zoom"));
    // Each entry carries its percentage as data, which zoom and cboZoom_Click work from. Its text
    // stays empty until setLanguage writes it in the form of the language.
    for (int percent : ZoomSteps)
        cboZoom->addItem(QString(), percent);

    barOutils = new QToolBar(this);
    barOutils->setObjectName(QStringLiteral("barOutils"));
    barOutils->addWidget(cmdImprimer);
    barOutils->addWidget(cmdExporter);
    barOutils->addSeparator();
    barOutils->addWidget(cmdPremierePage);
    barOutils->addWidget(cmdPagePrecedente);
    barOutils->addWidget(lblPage);
    barOutils->addWidget(cmdPageSuivante);
    barOutils->addWidget(cmdDernierePage);
    barOutils->addSeparator();
    barOutils->addWidget(lblZoom);
    barOutils->addWidget(cboZoom);
    barOutils->addSeparator();
    barOutils->addWidget(cmdAide);
    barOutils->addSeparator();
    barOutils->addWidget(cmdFermer);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barOutils);

    connect(cmdImprimer, &QToolButton::clicked, this, &ReportViewer::cmdImprimer_Click);
    connect(cmdExporter, &QToolButton::clicked, this, &ReportViewer::cmdExporter_Click);
    connect(cmdPremierePage, &QToolButton::clicked, this, [this] { goToPage(1); });
    // No bound is checked here: goToPage leaves the page alone when the number is out of range.
    connect(cmdPagePrecedente, &QToolButton::clicked, this, [this] { goToPage(currentPage() - 1); });
    connect(cmdPageSuivante, &QToolButton::clicked, this, [this] { goToPage(currentPage() + 1); });
    connect(cmdDernierePage, &QToolButton::clicked, this, [this] { goToPage(pageCount()); });
    // activated comes only from a choice of the user, so the setCurrentIndex made in zoom does not
    // call back here.
    connect(cboZoom, qOverload<int>(&QComboBox::activated), this, &ReportViewer::cboZoom_Click);
    connect(cmdAide, &QToolButton::clicked, this, &ReportViewer::helpButtonClicked);
    connect(cmdFermer, &QToolButton::clicked, this, &ReportViewer::closeButtonClicked);
    // A reader's keys turn the pages wherever the keyboard is in the viewer, the zoom list
    // included: they press the page buttons.
    const std::pair<Qt::Key, QToolButton *> pageKeys[] = {{Qt::Key_PageDown, cmdPageSuivante},
                                                          {Qt::Key_PageUp, cmdPagePrecedente},
                                                          {Qt::Key_Home, cmdPremierePage},
                                                          {Qt::Key_End, cmdDernierePage}};
    for (const auto &[key, button] : pageKeys) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // click does nothing on a greyed button, so the keys stop at the first and last pages just
        // as the mouse does.
        connect(shortcut, &QShortcut::activated, button, &QToolButton::click);
    }

    // Has to come after the widgets are made, since it writes their captions and the zoom texts.
    // The preview does not exist yet: zoom only sets the list and m_zoom, and Afficher_Page greys
    // the bar's print, export and page buttons.
    setLanguage(QStringLiteral("F"));
    zoom(100);
    Afficher_Page();
}

// Makes the preview on the first call and gives the same one afterwards. Methods that may run
// earlier, such as zoom and pageCount, test Apercu instead of calling this, so that they do not
// create it.
QPrintPreviewWidget *ReportViewer::pages()
{
    if (Apercu)
        return Apercu;
    Apercu = new QPrintPreviewWidget(this);
    Apercu->setObjectName(QStringLiteral("Apercu"));
    // Takes up the zoom asked for while there was no preview; from here on zoomPercent reads the
    // widget's own factor.
    Apercu->setZoomFactor(m_zoom / 100.0);
    static_cast<QVBoxLayout *>(layout())->addWidget(Apercu, 1);
    connect(Apercu, &QPrintPreviewWidget::paintRequested, this, &ReportViewer::Apercu_PaintRequested);
    connect(Apercu, &QPrintPreviewWidget::previewChanged, this, &ReportViewer::Afficher_Page);
    // Made while the viewer is on screen: shown at once, as the viewer's other children were.
    if (isVisible())
        Apercu->show();
    return Apercu;
}

void ReportViewer::showEvent(QShowEvent *event)
{
    // The preview opens with the keyboard on its pages, not on the first button of its bar.
    if (auto *vue = pages()->findChild<QGraphicsView *>())
        vue->setFocus(Qt::OtherFocusReason);
    QWidget::showEvent(event);
}

// Only takes the report in and refreshes the bar; it is viewReport that formats it.
void ReportViewer::setReportSource(report::Report *report)
{
    m_report = report;
    pages();
    // The pages still to draw were another report's.
    m_suivantesAttendues = false;
    Afficher_Page();
}

void ReportViewer::viewReport()
{
    m_renderError = nullptr;
    m_suivantesAttendues = false;
    m_viewing = true;
    // updatePreview emits paintRequested before it returns. Raising m_viewing around it is enough
    // to tell the slot that the request is this one and that an error belongs in m_renderError.
    pages()->updatePreview();
    m_viewing = false;
    if (m_renderError) {
        // Moved to a local so that the member is already clear when the error leaves. The bar is
        // brought up to date first, as nothing after the rethrow runs.
        const std::exception_ptr error = m_renderError;
        m_renderError = nullptr;
        Afficher_Page();
        std::rethrow_exception(error);
    }
    // Comes after the error test because it reads the layout that the drawing has just made.
    Noter_Lettres_Sans_Police();
    if (pageCount() > PagesVuesAuDebut) {
        m_suivantesAttendues = true;
        // The filter goes on the viewport, where a graphics view receives its paint events.
        // Installing it again at each view does not double it, as Qt keeps one entry per filter
        // object. It stays in place and does nothing while m_suivantesAttendues is down.
        if (auto *vue = Apercu->findChild<QGraphicsView *>())
            vue->viewport()->installEventFilter(this);
    }
    goToPage(1);
}

void ReportViewer::Noter_Lettres_Sans_Police()
{
    // Once a text for the session: the same client's illustration is previewed again and again.
    static QSet<QString> notes;
    for (const report::ObjectRecord &o : m_report->lastLayout().textsWithMissingLetters()) {
        // Keyed by the text alone and shared by all viewers: the same text met in another report
        // is not logged again.
        if (notes.contains(o.text))
            continue;
        notes.insert(o.text);
        // The three values go into a single arg call, which fills the places in one pass. A
        // printed text such as "taux %3" is then logged as it stands, where chained calls would
        // replace its %3 too.
        modUtil::LogErr(Module, QStringLiteral("Init_Rapport"), QStringLiteral(" Msg ..."), report::err::MissingLetter,
                        QStringLiteral("Aucune police installée n'imprime « %1 » de « %2 » : imprimé %3")
                            .arg(o.missing, o.text, QString(QChar::ReplacementCharacter)));
    }
}

bool ReportViewer::eventFilter(QObject *watched, QEvent *event)
{
    // Once the first pages are on screen, the others are drawn, before anything the user does.
    if (event->type() == QEvent::Paint && m_suivantesAttendues)
        QMetaObject::invokeMethod(this, &ReportViewer::Afficher_Pages_Suivantes, Qt::QueuedConnection);
    // The event is let through, so the first pages do get painted; the queued call runs once
    // control is back in the event loop. Updating the preview directly from here would rebuild its
    // pages in the middle of their own paint.
    return QWidget::eventFilter(watched, event);
}

void ReportViewer::Afficher_Pages_Suivantes()
{
    // Several paints can queue this call before it first runs, and a new report source can lower
    // the flag meanwhile. The first call takes the flag and the others end here.
    if (!m_suivantesAttendues)
        return;
    // Lowered before the update: the new pages bring new paints, which would otherwise queue this
    // method again and again.
    m_suivantesAttendues = false;
    m_dessinSuivantes = true;
    Apercu->updatePreview();
    m_dessinSuivantes = false;
}

// Draws in one of three ways, according to who asked. For viewReport it formats the report and
// paints with the page limit; for Afficher_Pages_Suivantes it paints that same layout without the
// limit; for a request the preview makes by itself it renders the report in full.
void ReportViewer::Apercu_PaintRequested(QPrinter *printer)
{
    if (!m_report)
        return;
    // No exception may leave a slot: the error goes back to whoever asked for the preview.
    if (m_viewing) {
        // Kept for viewReport, which rethrows it to its own caller once the preview has returned.
        try {
            m_report->layOut();
            m_report->paintLastLayout(printer, PagesVuesAuDebut);
        } catch (...) {
            m_renderError = std::current_exception();
        }
        return;
    }
    if (m_dessinSuivantes) {
        // This drawing starts from the event loop, with no caller waiting for an error, so it goes
        // through Trap and not m_renderError.
        modUtil::Trap(Module, QStringLiteral("Init_Rapport"), [&] { m_report->paintLastLayout(printer); });
        return;
    }
    modUtil::Trap(Module, QStringLiteral("Init_Rapport"), [&] { m_report->render(printer); });
}

void ReportViewer::zoom(int percent)
{
    // A percentage the list does not offer still applies: zoom(110) sets the pages to 1.1 and
    // leaves the list on its earlier entry.
    const int index = cboZoom->findData(percent);
    if (index >= 0)
        cboZoom->setCurrentIndex(index);
    m_zoom = percent;
    if (Apercu)
        Apercu->setZoomFactor(percent / 100.0);
}

int ReportViewer::zoomPercent() const
{
    // Rounded because the factor is a double: 0.29 * 100 falls just under 29, and a plain
    // conversion to int would give 28.
    return Apercu ? qRound(Apercu->zoomFactor() * 100) : m_zoom;
}

int ReportViewer::pageCount() const
{
    return Apercu ? Apercu->pageCount() : 0;
}

int ReportViewer::currentPage() const
{
    // Pages count from 1, and 0 stands for no page. Afficher_Page then greys all four page
    // buttons, since neither 0 > 1 nor 0 < 0 holds.
    return pageCount() > 0 ? Apercu->currentPage() : 0;
}

void ReportViewer::goToPage(int page)
{
    // The range also covers a preview not made yet: pageCount is then 0, no number passes, and
    // Apercu is not used.
    if (page >= 1 && page <= pageCount())
        Apercu->setCurrentPage(page);
    Afficher_Page();
}

void ReportViewer::cboZoom_Click(int index)
{
    zoom(cboZoom->itemData(index).toInt());
}

void ReportViewer::Afficher_Page()
{
    const int count = pageCount();
    const int page = currentPage();
    lblPage->setText(count > 0 ? tr2(m_english, "Page %1 de %2", "Page %1 of %2").arg(page).arg(count) : QString());
    // These two follow the report and not the page count, because printing and export work on the
    // report itself.
    cmdImprimer->setEnabled(m_report != nullptr);
    cmdExporter->setEnabled(m_report != nullptr);
    // On page 1 of 5 the first two are greyed, on page 5 the last two, and on a single page all
    // four.
    const std::pair<QToolButton *, bool> pageButtons[] = {{cmdPremierePage, page > 1},
                                                          {cmdPagePrecedente, page > 1},
                                                          {cmdPageSuivante, page < count},
                                                          {cmdDernierePage, page < count}};
    // A page button pressed from the keyboard that its page greys hands the keyboard to the pages:
    // Qt would pass it on along the bar, to the zoom list, whose arrows would then change the zoom.
    QWidget *focus = window()->focusWidget();
    for (const auto &[button, enabled] : pageButtons)
        if (!enabled && button == focus && Apercu)
            if (auto *vue = Apercu->findChild<QGraphicsView *>())
                vue->setFocus(Qt::OtherFocusReason);
    // Greying comes after the loop above: disabling the button that has the keyboard makes Qt move
    // the focus at once, and the test on it would come too late.
    for (const auto &[button, enabled] : pageButtons)
        button->setEnabled(enabled);
}

void ReportViewer::setLanguage(const QString &language)
{
    if (language != QLatin1String("F") && language != QLatin1String("A"))
        return;
    const bool en = m_english = language == QLatin1String("A");
    WidgetHelpers::setCaption(cmdImprimer, tr2(en, "&Imprimer", "&Print"));
    cmdImprimer->setToolTip(tr2(en, " Imprimer l'illustration ", " Print the illustration "));
    WidgetHelpers::setCaption(cmdExporter, tr2(en, "E&xporter en PDF", "E&xport to PDF"));
    cmdExporter->setToolTip(
        tr2(en, " Enregistrer l'illustration dans un fichier PDF ", " Save the illustration as a PDF file "));
    cmdPremierePage->setToolTip(tr2(en, " Première page ", " First page "));
    cmdPagePrecedente->setToolTip(tr2(en, " Page précédente ", " Previous page "));
    cmdPageSuivante->setToolTip(tr2(en, " Page suivante ", " Next page "));
    cmdDernierePage->setToolTip(tr2(en, " Dernière page ", " Last page "));
    // Page buttons show only a picture: their tip says what they do.
    for (QToolButton *b : {cmdPremierePage, cmdPagePrecedente, cmdPageSuivante, cmdDernierePage})
        b->setAccessibleName(b->toolTip().trimmed());
    lblZoom->setText(tr2(en, " Zoom : ", " Zoom: "));
    // Only the text changes, "100 %" in French and "100%" in English; the percentage held as data
    // and the current choice stay.
    for (int i = 0; i < cboZoom->count(); ++i)
        cboZoom->setItemText(i, QString::number(cboZoom->itemData(i).toInt()) + (en ? "%" : " %"));
    WidgetHelpers::setCaption(cmdAide, tr2(en, "&Aide", "&Help"));
    cmdAide->setToolTip(
        tr2(en, " Comment envoyer l'illustration par courriel ", " How to send the illustration by e-mail "));
    WidgetHelpers::setCaption(cmdFermer, tr2(en, "&Fermer", "&Close"));
    cmdFermer->setToolTip(tr2(en, " Fermer l'aperçu ", " Close the preview "));
    // The page label is built from m_english, so it has to be written again.
    Afficher_Page();
}

void ReportViewer::setDocument(const QString &produit, const QString &client)
{
    // Kept as given; characters unfit for a file name are replaced only when the export builds its
    // proposal.
    m_produit = produit;
    m_client = client;
}

void ReportViewer::cmdImprimer_Click()
{
    if (!m_report)
        return;
    modUtil::Trap(Module, QStringLiteral("cmdImprimer_Click"), [&] {
        QPrinter printer(QPrinter::HighResolution);
        // Set before the dialog opens on this same printer: the user starts from the report's own
        // page, and render receives the printer as the dialog leaves it.
        printer.setPageLayout(m_report->pageLayout());
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("dlgImprimer"));
        dialog.setWindowTitle(tr2(m_english, "Imprimer l'illustration", "Print the illustration"));
        // The whole report prints: a page range would be ignored.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        if (MessageBox::exec(&dialog) != QDialog::Accepted)
            return;
        // Put up only after the dialog is accepted, so that the hourglass covers the printing and
        // not the user's choices.
        WaitCursor wait(this);
        m_report->render(&printer);
    });
}

void ReportViewer::cmdExporter_Click()
{
    if (!m_report)
        return;
    modUtil::Trap(Module, QStringLiteral("cmdExporter_Click"), [&] {
        QFileDialog dialog(this, tr2(m_english, "Exporter l'illustration en PDF", "Export the illustration to PDF"));
        dialog.setObjectName(QStringLiteral("dlgExporter"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(tr2(m_english, "Fichiers PDF (*.pdf)", "PDF files (*.pdf)"));
        // A name typed without an extension is given .pdf.
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.setDirectory(dossierPropose());
        QStringList nom;
        for (const QString &morceau : {m_produit, m_client, Clock::today().toString(QStringLiteral("yyyy-MM-dd"))}) {
            // Empty parts are skipped so that no separator is left dangling: product "Vie/Plus"
            // with no client gives "Vie Plus - " followed by the day and .pdf.
            const QString propre = morceauDeNom(morceau);
            if (!propre.isEmpty())
                nom << propre;
        }
        dialog.selectFile(nom.join(QStringLiteral(" - ")) + QStringLiteral(".pdf"));
        if (MessageBox::exec(&dialog) != QDialog::Accepted)
            return;
        // value(0) gives an empty string when the list is empty, where an index would be out of
        // range.
        const QString fileName = dialog.selectedFiles().value(0);
        if (fileName.isEmpty())
            return;
        {
            // The inner block takes the hourglass down before the message below opens.
            WaitCursor wait(this);
            m_report->renderToPdf(fileName);
        }
        // Reached only when renderToPdf has not thrown, so a failed export leaves the earlier
        // folder as the next proposal and announces no saved file.
        g_dernierDossier = QFileInfo(fileName).absolutePath();
        MessageBox::show(this, QString(),
                         tr2(m_english, "L'illustration est enregistrée dans le fichier :\n",
                             "The illustration is saved in the file:\n")
                             + QDir::toNativeSeparators(fileName),
                         MessageBox::Information, MessageBox::Ok);
    });
}
