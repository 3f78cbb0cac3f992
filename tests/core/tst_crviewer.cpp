/*
 * Drives the report preview as a user would: choosing a report, turning pages, zooming, printing,
 * exporting to PDF, opening the help and closing, in French and in English. Small reports are
 * built from generated templates and registered once; each case then gets its own program folder.
 * The preview is modal, so a test first queues, with onPreview(), what the user will do in it,
 * then calls preview(), which returns when the dialog ends, and checks afterwards what was noted.
 * Further dialogs opened from the preview take the next queued actions, in order.
 */
#include "AppError.h"
#include "Clock.h"
#include "MessageBox.h"
#include "ReportRegistry.h"
#include "ReportViewer.h"
#include "RichTextBox.h"
#include "Langue.h"
#include "frmCrViewer.h"
#include "frm_Aide_CRW.h"
#include "modMain.h"
#include "report/Report.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsView>
#include <QLabel>
#include <QLibraryInfo>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The four report objects the products would register, told apart by their page counts.
struct TestReports {
    std::unique_ptr<report::Report> t100;
    std::unique_ptr<report::Report> corv;
    std::unique_ptr<report::Report> velmoraF;
    std::unique_ptr<report::Report> velmoraA;
};

// The objects are created on first use and owned here for the whole run. The registered factories
// hand out plain pointers to them, so nobody else may delete them.
TestReports &reports()
{
    static TestReports r;
    return r;
}

// Read by the T100 report's format handler, which throws while it is true. init() lowers it before
// each case, but does not touch the two variables below: the tests using those reset them.
bool g_failFormat = false;
QString g_bodyText;  // when set, the T100 report's first body text
int g_formats = 0;   // formattings of the French Velmora report's first body section

// One body section per page. The Corvantique one is laid out for A4 landscape, so that the
// paper the preview host asks for shows.
QByteArray templateJson(const QString &title, int pages, const char *size = "Letter",
                        const char *orientation = "portrait")
{
    // Builds a template with a page header holding the title, the requested number of body
    // sections and a page-number footer. The names matter: the format handlers set in
    // initTestCase() find "Section2" and "txtPage2" by them.
    QString sections = QStringLiteral(
                           R"({ "name": "Section1", "kind": "pageHeader", "height": 400, "objects": [
             { "name": "txtTitre", "kind": "text", "left": 0, "top": 0, "width": 8000, "height": 300,
               "text": "%1" } ] })")
                           .arg(title);
    // The header is Section1, so body p is named p + 1: two pages give Section2 and Section3. Each
    // body starts a new page, the first included, yet the tests expect exactly two pages, so that
    // first break must not leave an empty page ahead.
    for (int p = 1; p <= pages; ++p)
        sections += QStringLiteral(
                        R"(, { "name": "Section%1", "kind": "details", "height": 600, "newPageBefore": true,
                   "objects": [ { "name": "txtPage%1", "kind": "text", "left": 0, "top": 0, "width": 4000,
                                  "height": 300, "text": "Page du corps %1" } ] })")
                        .arg(p + 1);
    sections += QStringLiteral(
        R"(, { "name": "Section99", "kind": "pageFooter", "height": 400, "objects": [
             { "name": "txtNoPage", "kind": "pageNumber", "text": "Page {n} de {m}", "left": 6000, "top": 0,
               "width": 4000, "height": 300, "align": "right" } ] })");
    // The three values go in through a single arg() call, which replaces them together, so a
    // percent sign inside the sections would not be taken for another place to fill.
    return QStringLiteral(R"({ "page": { "size": "%1", "orientation": "%2",
                 "margins": { "left": 720, "top": 720, "right": 720, "bottom": 720 } },
                 "font": { "family": "Arial", "size": 10 }, "sections": [ %3 ] })")
        .arg(QLatin1String(size), QLatin1String(orientation), sections)
        .toUtf8();
}

std::unique_ptr<report::Report> makeReport(const QString &folder, const QString &name, const QByteArray &json)
{
    // The template is written and closed before the report is built from its path, so the whole
    // text is on disk by then. A file that cannot be opened gives null, which initTestCase()
    // checks.
    const QString path = folder + '/' + name + ".json";
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return nullptr;
    f.write(json);
    f.close();
    return std::make_unique<report::Report>(path);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failure here marks the case as failed but returns from this helper only; the caller
    // carries on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void flushDeletes()
{
    // Windows handed to deleteLater() are freed first, then the remaining events run. Tests call
    // this before asking whether a form is still loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool bringUp(QWidget *window)
{
    // Returns false when the window has not appeared within Qt's waiting time. onPreview() then
    // rejects the dialog without noting anything, so Seen::shown stays false.
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowExposed(window);
}

int pdfPageCount(const QString &path)
{
    // Counts the page objects in the raw PDF. The word boundary keeps the page tree out: in "/Type
    // /Pages" a letter follows "/Page", so it does not match. Latin-1 turns each byte into one
    // character, so binary streams do no harm. A file that cannot be opened gives -1, distinct
    // from a document without pages.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b"));
    return int(QString::fromLatin1(f.readAll()).count(page));
}

QString fileText(const QString &path)
{
    QFile f(path);
    // An absent file reads as empty text, so a check for some content in it fails plainly.
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

QString focusName(const QWidget *w)
{
    // Gives a readable word when nothing has the focus, so comparisons and loops need no null
    // check.
    return w ? w->objectName() : QStringLiteral("(none)");
}

QString withoutAccessKey(QString text)
{
    // " &Close " becomes "Close" and "E&xport to PDF" becomes "Export to PDF".
    return text.remove('&').trimmed();
}

// What the user finds once a preview is up.
struct Seen {
    // Stays false, with the other fields at their defaults, when the preview never came up. A Seen
    // used for a second preview keeps the earlier values until they are overwritten.
    bool shown = false;
    bool maximised = false;
    QString title;
    QString page;
    QString zoom;
    int zoomPercent = 0;
    // Points to one of the objects owned by reports(); it is not to be deleted.
    report::Report *source = nullptr;
};

// The user brings the preview up, notes what it shows, then does `then` on it.
void onPreview(Seen *seen, std::function<void(frmCrViewer *)> then = {})
{
    // Queues one action for one dialog, so a test that shows the preview twice calls this twice.
    // `seen` is captured as a pointer and must outlive the preview() call that follows. Anything
    // other than the preview window is rejected and leaves `seen` as it was.
    MessageBox::setNextDialogAction([seen, then](QDialog *dialog) {
        auto *viewer = qobject_cast<frmCrViewer *>(dialog);
        if (!viewer || !bringUp(viewer))
            return int(QDialog::Rejected);
        // Noted before `then` runs, so the values describe the preview as it opened and not what
        // the user did to it.
        if (seen) {
            seen->shown = true;
            seen->maximised = viewer->isMaximized();
            seen->title = viewer->windowTitle();
            seen->page = viewer->CRViewer1->lblPage->text();
            seen->zoom = viewer->CRViewer1->cboZoom->currentText();
            seen->zoomPercent = viewer->CRViewer1->zoomPercent();
            seen->source = viewer->CRViewer1->reportSource();
        }
        if (then)
            then(viewer);
        return int(QDialog::Rejected);
    });
}

// The product form's view-and-print button, from Init_Rapport on.
void preview(const QString &code, const QString &client = QString())
{
    // ShowModal() carries out the queued action and returns once the dialog is over, so the action
    // must be queued before this call and its results read after it.
    frmCrViewer *viewer = formInstance<frmCrViewer>();
    viewer->Init_Rapport(code, client);
    viewer->ShowModal();
}

// What the export's file dialog proposes when it comes up.
struct Proposed {
    QString folder;
    QString name;
};

// The user clicks "Exporter en PDF" in the preview and notes what the dialog proposes; he then
// saves under `file` (in the folder proposed when not absolute), or cancels when it is empty.
void exportFromPreview(Proposed *proposed, const QString &file = QString())
{
    // Two actions are queued and the order counts. The preview takes the first; its click on the
    // export button brings up the file dialog, which takes the second while the first is still
    // running.
    onPreview(nullptr, [](frmCrViewer *v) { QTest::mouseClick(v->CRViewer1->cmdExporter, Qt::LeftButton); });
    MessageBox::setNextDialogAction([proposed, file](QDialog *dialog) {
        auto *fd = qobject_cast<QFileDialog *>(dialog);
        if (!fd)
            return int(QDialog::Rejected);
        // value(0) gives an empty string when nothing is selected, where indexing would go out of
        // range.
        const QFileInfo selected(fd->selectedFiles().value(0));
        *proposed = {fd->directory().absolutePath(), selected.fileName()};
        if (file.isEmpty())
            return int(QDialog::Rejected);
        // An absolute `file` is kept as it is, while "Encore.pdf" is placed in the folder the
        // dialog proposed.
        fd->selectFile(QDir(fd->directory()).absoluteFilePath(file));
        return int(QDialog::Accepted);
    });
}

// The user's home for the length of a case: where the documents folder is looked for.
class Home
{
public:
    Home()
    {
        // Both variables are saved before being changed. XDG_CONFIG_HOME is removed as well,
        // because Qt looks there for the user's own choice of documents folder, which could
        // otherwise win over the Documents folder of this temporary home.
        m_home = qgetenv("HOME");
        m_config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", m_dir.path().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~Home()
    {
        // The environment is put back before m_dir deletes its folder, since members are destroyed
        // after this body. A configuration variable that was empty is treated as unset.
        qputenv("HOME", m_home);
        if (m_config.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_config);
    }
    QString path() const { return m_dir.path(); }
    QString documents() const { return m_dir.path() + QStringLiteral("/Documents"); }

private:
    QTemporaryDir m_dir;
    QByteArray m_home;
    QByteArray m_config;
};

// MessageBox records dialogs such as the preview along with the message boxes. This keeps the
// boxes alone, so an empty list means that the user was told nothing.
QList<MessageBox::Shown> boxes()
{
    QList<MessageBox::Shown> out;
    for (const MessageBox::Shown &s : MessageBox::shown())
        if (!s.isDialog)
            out << s;
    return out;
}

}  // namespace

class TestCrViewer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void eachCodeChoosesItsReport_data();
    void eachCodeChoosesItsReport();
    void otherCodesChangeNothing_data();
    void otherCodesChangeNothing();
    void reportErrorIsReportedAndPreviewStillShows();
    void letterWithNoFontLoggedOnce();

    void navigationAndZoom();
    void keyboardOnThePages();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void pageButtonsKeepTheKeyboardOffTheZoom_data();
    void pageButtonsKeepTheKeyboardOffTheZoom();
    void everyPageShowsItsContent();
    void reportsMadeAheadWhileIdle();
    void viewerFillsTheWindow();
    void printAndExport_data();
    void printAndExport();
    void printAndExportDialogsSpeakTheLanguage_data();
    void printAndExportDialogsSpeakTheLanguage();
    void exportProposesAName_data();
    void exportProposesAName();
    void exportProposesAFolder_data();
    void exportProposesAFolder();
    void exportProposesTheLastFolder();

    void helpHidesPreviewAndCloseBringsItBack_data();
    void helpHidesPreviewAndCloseBringsItBack();
    void missingHelpTopicLeavesPreviewHidden();
    void closeBoxThenPreviewAgainShowsCurrentCaption_data();
    void closeBoxThenPreviewAgainShowsCurrentCaption();
    void languageSwitchRelabelsAtOnce();
    void closeButtonAndEscapeEndThePreview_data();
    void closeButtonAndEscapeEndThePreview();

    void shippedTopicsNameTheViewerButtons_data();
    void shippedTopicsNameTheViewerButtons();

private:
    // Holds the templates for the whole run, while m_folder below is replaced for each case and
    // holds the help topics and the error log.
    std::unique_ptr<QTemporaryDir> m_templates;
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestCrViewer::initTestCase()
{
    m_templates = std::make_unique<QTemporaryDir>();
    QVERIFY(m_templates->isValid());
    const QString dir = m_templates->path();
    TestReports &r = reports();
    // The page counts 2, 3, 4 and 5 all differ, so the count alone tells which report was chosen.
    r.t100 = makeReport(dir, "t100", templateJson("Kestal 2000 - T100", 2));
    r.corv = makeReport(dir, "corv", templateJson("Corvantique", 3, "A4", "landscape"));
    r.velmoraF = makeReport(dir, "velmf", templateJson("Velmora", 4));
    r.velmoraA = makeReport(dir, "velma", templateJson("Velmora", 5));
    QVERIFY(r.t100 && r.corv && r.velmoraF && r.velmoraA);
    // Section2 is the first body section. The handler writes the text on each formatting, the
    // default included, so a name set through g_bodyText does not linger in the report once that
    // variable is cleared.
    r.t100->onFormat("Section2", [](report::Section &s) {
        if (g_failFormat)
            throw AppError::rule(QStringLiteral("Taux introuvable"));
        s.object(QStringLiteral("txtPage2"))
            .setText(g_bodyText.isEmpty() ? QStringLiteral("Page du corps 2") : g_bodyText);
    });

    // Counts the formattings of the French report alone; everyPageShowsItsContent() sets the
    // counter back to zero before using it.
    r.velmoraF->onFormat("Section2", [](report::Section &) { ++g_formats; });

    // An empty language registers the report for all languages, while Velmora has one report for
    // "F" and another for "A". That difference is what the "X" row of
    // otherCodesChangeNothing_data() relies on.
    ReportRegistry::registerReport("T100", QString(), [] { return reports().t100.get(); });
    ReportRegistry::registerReport("Corv", QString(), [] { return reports().corv.get(); });
    ReportRegistry::registerReport("Velmora", "F", [] { return reports().velmoraF.get(); });
    ReportRegistry::registerReport("Velmora", "A", [] { return reports().velmoraA.get(); });
}

void TestCrViewer::init()
{
    MessageBox::enableTesting(true);
    g_failFormat = false;
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // The slash at the end is needed: the paths below are made by joining the file name straight
    // onto this text.
    g_s_Chemin_App = m_folder->path() + '/';
    g_s_Log_Err = g_s_Chemin_App + "TQ_Err.Log";
    g_s_Langue = "F";
    // The escape \'e9 is the accented letter, so this topic reads "Expédition par courriel", the
    // text the help test expects on screen.
    writeFile(g_s_Chemin_App + "Velmora_Expedition.rtf", "{\\rtf1 Exp\\'e9dition par courriel\\par}");
    // Stored in another case than the program asks for, as on a folder copied from Windows.
    writeFile(g_s_Chemin_App + "VELMORA_EXPEDITION_ENG.RTF", "{\\rtf1 Sending by e-mail\\par}");
}

void TestCrViewer::cleanup()
{
    // Forms are unloaded and then really deleted by flushDeletes(), so the next case starts with a
    // new viewer, without the page, zoom or report of this one.
    for (Form *f : Form::loadedForms())
        f->Unload();
    flushDeletes();
    // An action still waiting means that a dialog the test counted on never came up.
    QCOMPARE(MessageBox::pendingDialogActions(), 0);
    MessageBox::enableTesting(false);
}

void TestCrViewer::eachCodeChoosesItsReport_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QString>("caption");
    // The blanks inside and after these captions are compared too.
    const QString fr = "Ardenix Assurance -  Soumission   ";
    const QString en = "Ardenix Assurance -  Illustration";
    QTest::newRow("T100 in French") << "F"
                                    << "T100" << 2 << "Page 1 de 2"
                                    << "100 %" << fr;
    QTest::newRow("T100 in English") << "A"
                                     << "T100" << 2 << "Page 1 of 2"
                                     << "100%" << en;
    QTest::newRow("Corv in French") << "F"
                                    << "Corv" << 3 << "Page 1 de 3"
                                    << "100 %" << fr;
    QTest::newRow("Corv in English") << "A"
                                     << "Corv" << 3 << "Page 1 of 3"
                                     << "100%" << en;
    // Velmora goes from 4 pages to 5 with the language, because another report is chosen. T100 and
    // Corv keep their count, and only the labels change.
    QTest::newRow("Velmora in French") << "F"
                                       << "Velmora" << 4 << "Page 1 de 4"
                                       << "100 %" << fr;
    QTest::newRow("Velmora in English") << "A"
                                        << "Velmora" << 5 << "Page 1 of 5"
                                        << "100%" << en;
}

void TestCrViewer::eachCodeChoosesItsReport()
{
    QFETCH(QString, language);
    QFETCH(QString, code);
    QFETCH(int, pages);
    QFETCH(QString, page);
    QFETCH(QString, zoom);
    QFETCH(QString, caption);
    g_s_Langue = language;

    Seen seen;
    onPreview(&seen);
    preview(code);

    QVERIFY(seen.shown);
    QVERIFY(seen.maximised);
    QCOMPARE(seen.title, caption);
    QCOMPARE(seen.page, page);
    // The text in the zoom list follows the language, with a blank before the sign in French,
    // while the number behind it stays 100.
    QCOMPARE(seen.zoom, zoom);
    QCOMPARE(seen.zoomPercent, 100);
    QCOMPARE(seen.source->lastLayout().pageCount, pages);
    // The preview must not be left with another pointer shape once the report is loaded.
    QCOMPARE(formSlot<frmCrViewer>()->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(boxes().isEmpty());
}

void TestCrViewer::otherCodesChangeNothing_data()
{
    // Codes are matched exactly, so a change of case or a trailing blank makes an unknown code.
    // The last row uses a good code in a language for which no Velmora report is registered.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("code");
    QTest::newRow("lower case velmora") << "F"
                                        << "velmora";
    QTest::newRow("upper case VELMORA") << "A"
                                        << "VELMORA";
    QTest::newRow("lower case t100") << "F"
                                     << "t100";
    QTest::newRow("CORV") << "F"
                          << "CORV";
    QTest::newRow("trailing blank") << "F"
                                    << "Corv ";
    QTest::newRow("empty code") << "F"
                                << "";
    QTest::newRow("unknown code") << "A"
                                  << "Kestal";
    QTest::newRow("Velmora under another language") << "X"
                                                    << "Velmora";
}

void TestCrViewer::otherCodesChangeNothing()
{
    QFETCH(QString, language);
    QFETCH(QString, code);

    // Before any preview the viewer holds nothing, and still does.
    g_s_Langue = language;
    // The report is chosen without showing the window, so no action is queued for this part.
    frmCrViewer *viewer = formInstance<frmCrViewer>();
    viewer->Init_Rapport(code);
    QVERIFY(!viewer->CRViewer1->reportSource());
    QCOMPARE(viewer->CRViewer1->pageCount(), 0);
    QVERIFY(viewer->CRViewer1->lblPage->text().isEmpty());
    QVERIFY(!viewer->CRViewer1->cmdExporter->isEnabled());

    // After one, the viewer keeps the report, the page and the zoom the user left.
    onPreview(nullptr, [](frmCrViewer *v) {
        // The user leaves the viewer on page 2, one step down the zoom list, which is 75 %. Both
        // differ from the opening state, so a reset would show.
        QTest::mouseClick(v->CRViewer1->cmdPageSuivante, Qt::LeftButton);
        v->CRViewer1->cboZoom->setFocus();
        QTest::keyClick(v->CRViewer1->cboZoom, Qt::Key_Down);
    });
    preview("Corv");
    // Corv is registered for all languages, so this preview also works in the "X" row, where the
    // page label comes out in French.
    const QString pageTwo = language == "A" ? QStringLiteral("Page 2 of 3") : QStringLiteral("Page 2 de 3");
    QCOMPARE(viewer->CRViewer1->lblPage->text(), pageTwo);
    QCOMPARE(viewer->CRViewer1->zoomPercent(), 75);

    g_s_Langue = language;
    Seen seen;
    onPreview(&seen);
    // The unknown code must leave Corv, page 2 and 75 % in place. With a known code the viewer
    // would start again on page 1 at 100 %, as navigationAndZoom() checks.
    preview(code);
    QCOMPARE(seen.source, reports().corv.get());
    QCOMPARE(seen.page, pageTwo);
    QCOMPARE(seen.zoomPercent, 75);
    QVERIFY(boxes().isEmpty());
}

void TestCrViewer::reportErrorIsReportedAndPreviewStillShows()
{
    // The T100 handler now throws while the report is being laid out inside Init_Rapport().
    g_failFormat = true;
    Seen seen;
    onPreview(&seen);
    preview("T100");

    const QList<MessageBox::Shown> shown = boxes();
    // The user is told once, in a box naming the module and the procedure, and the log gets the
    // entry too. The preview still opens afterwards, with an empty page label because no report
    // was loaded.
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.startsWith(" ERREUR / Module : frmCrViewer\r\n\r\n ERREUR / Procedure : Init_Rapport"));
    QVERIFY(shown[0].text.contains("Taux introuvable"));
    QVERIFY(fileText(g_s_Log_Err).contains("Init_Rapport"));
    QVERIFY(seen.shown);
    QVERIFY(seen.page.isEmpty());
    QCOMPARE(formSlot<frmCrViewer>()->cursor().shape(), Qt::ArrowCursor);

    // Once the product mends its rows the same preview works.
    g_failFormat = false;
    onPreview(&seen);
    // A second attempt must work in full, so the failed one may leave nothing behind that blocks
    // it.
    preview("T100");
    QCOMPARE(seen.page, QStringLiteral("Page 1 de 2"));
    QCOMPARE(seen.zoomPercent, 100);
}

// A name with a letter no installed font draws: the error log names it once, however often the
// illustration is previewed, and shows no box.
void TestCrViewer::letterWithNoFontLoggedOnce()
{
    // The odd character is a private-use code point outside the basic plane. It takes two UTF-16
    // units, hence the conversion from UCS-4.
    const QString name = QStringLiteral("Gagnon") + QString::fromUcs4(U"\U0010FFFD") + QStringLiteral("-Tremblay");
    g_bodyText = name;
    for (int i = 0; i < 2; ++i) {
        onPreview(nullptr);
        preview("T100");
    }
    // Cleared before the checks: a failing check leaves the test at once, and init() would not
    // clear the name for the cases that follow.
    g_bodyText.clear();
    QVERIFY(boxes().isEmpty());
    QFile file(g_s_Log_Err);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Read as UTF-8 and not through fileText(), whose Latin-1 reading would split the odd
    // character into several and never find the name.
    const QString log = QString::fromUtf8(file.readAll());
    QCOMPARE(log.count(name), 1);
    QVERIFY(log.contains(QStringLiteral("Init_Rapport")));
}

// What the user finds on each page once the preview is up: the report's text on every one of them,
// the pages drawn after the first ones included, from one formatting of the report.
void TestCrViewer::everyPageShowsItsContent()
{
    QList<int> inked;
    // Starts at -1 so that the comparison at the end also fails when the action never ran.
    int formats = -1;
    g_formats = 0;
    onPreview(nullptr, [&](frmCrViewer *v) {
        ReportViewer *crv = v->CRViewer1;
        auto *view = crv->Apercu->findChild<QGraphicsView *>();
        QVERIFY(view);
        // The user's clicks come after what the window has pending.
        QTest::qWait(50);
        // The first page is examined as it opened, and the following ones after a click on the
        // next-page button.
        for (int page = 1; page <= crv->pageCount(); ++page) {
            if (page > 1)
                QTest::mouseClick(crv->cmdPageSuivante, Qt::LeftButton);
            // Dark pixels of the page's upper part, away from the shadow at its edges.
            const QImage shot = view->viewport()->grab().toImage().copy(20, 20, 400, 300);
            // Pixels with a grey level below 100, on a scale to 255, count as ink. The check after
            // the preview wants more than 50 of them, far more than a stray dot, yet easily
            // reached by the title and a line of text.
            int dark = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    dark += qGray(shot.pixel(x, y)) < 100;
            inked << dark;
        }
        // Noted while the preview is still up, so the count covers loading the report and turning
        // through all its pages.
        formats = g_formats;
    });
    preview("Velmora");

    // One entry per page is expected. This also catches a viewer that reports fewer pages than the
    // layout has.
    QCOMPARE(inked.size(), reports().velmoraF->lastLayout().pageCount);
    for (int page = 0; page < inked.size(); ++page)
        QVERIFY2(inked[page] > 50, qPrintable(QStringLiteral("page %1 is blank").arg(page + 1)));
    QCOMPARE(formats, 1);
}

// While the user works, the reports of the language in use are made and their texts laid out, once;
// one that cannot be made is left to its View/Print, silently.
void TestCrViewer::reportsMadeAheadWhileIdle()
{
    // Static because the registry keeps the factories after this test has returned; a local map
    // would be gone if one of them were called later.
    static QMap<QString, int> made;
    // Makes a factory that counts its calls under a name. The name is a string literal, which
    // lives for the whole run, so capturing the pointer is enough.
    auto counting = [](const char *name) {
        return [name] {
            ++made[QLatin1String(name)];
            return reports().t100.get();
        };
    };
    ReportRegistry::registerReport("Essai", "F", counting("Essai F"));
    ReportRegistry::registerReport("Essai", "A", counting("Essai A"));
    // The language's own entry wins over the one for every language, as the preview picks it.
    ReportRegistry::registerReport("Essai", QString(), counting("Essai tous"));
    ReportRegistry::registerReport("Autre", QString(), counting("Autre"));
    // The return after the throw is never reached. It is there to give the lambda the pointer type
    // a factory must have; without it the type would be void.
    ReportRegistry::registerReport("Panne", "F", [] {
        ++made[QStringLiteral("Panne")];
        throw AppError(report::err::BadTemplate, QStringLiteral("Modèle illisible"));
        return static_cast<report::Report *>(nullptr);
    });

    ReportRegistry::prepareWhenIdle("F");
    // The call itself makes nothing. The work waits for the event loop, which the qWait() below
    // lets run.
    QVERIFY(made.isEmpty());
    QTest::qWait(100);
    // "Essai A" is absent because the language is French, and "Essai tous" because the French
    // entry goes first. An entry appears in the map at the first call of its factory, so an absent
    // name means that it was never called.
    const QMap<QString, int> once{{"Essai F", 1}, {"Autre", 1}, {"Panne", 1}};
    QCOMPARE(made, once);

    ReportRegistry::prepareWhenIdle("F");
    QTest::qWait(50);
    // The second request makes nothing again, not even "Panne", which failed the first time, and
    // no box is shown for that failure.
    QCOMPARE(made, once);
    QVERIFY(boxes().isEmpty());
}

void TestCrViewer::navigationAndZoom()
{
    QStringList pages;
    QList<bool> nextEnabled;
    QList<bool> previousEnabled;
    QList<int> zooms;
    onPreview(nullptr, [&](frmCrViewer *v) {
        ReportViewer *crv = v->CRViewer1;
        // Notes the label and the state of both buttons at the start and after each click. The
        // lists are compared once the preview is over, where a failing check ends the test itself
        // and not just the queued action.
        auto note = [&] {
            pages << crv->lblPage->text();
            nextEnabled << crv->cmdPageSuivante->isEnabled();
            previousEnabled << crv->cmdPagePrecedente->isEnabled();
        };
        note();
        // From page 1 the clicks lead to 2, 3, 2 and 1. "Next" is therefore greyed at the third
        // note, and "Previous" at the first and the last.
        for (QToolButton *b :
             {crv->cmdPageSuivante, crv->cmdDernierePage, crv->cmdPagePrecedente, crv->cmdPremierePage}) {
            QTest::mouseClick(b, Qt::LeftButton);
            note();
        }
        crv->cboZoom->setFocus();
        // The list runs from large to small: one step up from 100 gives 125, then three steps down
        // give 100, 75 and 50. The factor is read from the preview widget itself and rounded, so
        // the pages must really have been scaled, not just the list changed.
        QTest::keyClick(crv->cboZoom, Qt::Key_Up);
        zooms << qRound(crv->Apercu->zoomFactor() * 100);
        QTest::keyClick(crv->cboZoom, Qt::Key_Down);
        QTest::keyClick(crv->cboZoom, Qt::Key_Down);
        QTest::keyClick(crv->cboZoom, Qt::Key_Down);
        zooms << qRound(crv->Apercu->zoomFactor() * 100);
    });
    preview("Corv");

    QCOMPARE(pages, QStringList({"Page 1 de 3", "Page 2 de 3", "Page 3 de 3", "Page 2 de 3", "Page 1 de 3"}));
    QCOMPARE(nextEnabled, QList<bool>({true, true, false, true, true}));
    QCOMPARE(previousEnabled, QList<bool>({false, true, true, true, false}));
    QCOMPARE(zooms, QList<int>({125, 50}));

    // A new preview opens on its first page at 100 % again.
    Seen seen;
    // The viewer was left at 50 %, so the 100 % below shows that choosing a report starts afresh.
    onPreview(&seen);
    preview("Velmora");
    QCOMPARE(seen.page, QStringLiteral("Page 1 de 4"));
    QCOMPARE(seen.zoom, QStringLiteral("100 %"));
    QCOMPARE(seen.zoomPercent, 100);
}

// The preview opens with the keyboard on its pages, whose keys turn them; they still do once a zoom
// was chosen in its list, which keeps the zoom.
void TestCrViewer::keyboardOnThePages()
{
    QString opensOn;
    QStringList pages;
    int zoomAfter = 0;
    onPreview(nullptr, [&](frmCrViewer *v) {
        ReportViewer *crv = v->CRViewer1;
        // Waits until the preview is the active window; until then focusWidget() may be null or
        // belong to another window.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(v));
        QWidget *focus = QApplication::focusWidget();
        // The focus sits on a widget inside the preview area, so the test asks whether that area
        // contains it and does not compare the two directly.
        opensOn = !focus                             ? QStringLiteral("(none)")
                  : crv->Apercu->isAncestorOf(focus) ? QStringLiteral("pages")
                                                     : focus->objectName();
        // From page 1 the keys lead to 2, 3, 2, 4, 4, 1 and 1: Page Down on the last page and Page
        // Up on the first stay where they are. Each key goes to whatever has the focus at that
        // moment, as it would for the user.
        for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_End, Qt::Key_PageDown,
                            Qt::Key_Home, Qt::Key_PageUp}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            pages << crv->lblPage->text();
        }
        // Down changes the zoom from 100 to 75. Page Down is then sent to the focused widget: it
        // must turn page 1 to page 2, and not move further down the zoom list.
        crv->cboZoom->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(crv->cboZoom, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        pages << crv->lblPage->text();
        zoomAfter = crv->zoomPercent();
    });
    preview("Velmora");

    QCOMPARE(opensOn, QStringLiteral("pages"));
    QCOMPARE(pages, QStringList({"Page 2 de 4", "Page 3 de 4", "Page 2 de 4", "Page 4 de 4", "Page 4 de 4",
                                 "Page 1 de 4", "Page 1 de 4", "Page 2 de 4"}));
    QCOMPARE(zoomAfter, 75);
}

void TestCrViewer::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("page");    // the page shown after the key
    QTest::addColumn<QString>("dialog");  // the dialog the key brought up; empty for none
    // The test starts from page 4, so "First page" must lead to 1 and "Previous page" to 3. The
    // export and print buttons leave the page alone and bring up their own dialog.
    QTest::newRow("First page, Enter") << "cmdPremierePage" << int(Qt::Key_Return) << "Page 1 de 4"
                                       << "";
    QTest::newRow("First page, keypad Enter") << "cmdPremierePage" << int(Qt::Key_Enter) << "Page 1 de 4"
                                              << "";
    QTest::newRow("First page, Space") << "cmdPremierePage" << int(Qt::Key_Space) << "Page 1 de 4"
                                       << "";
    QTest::newRow("Previous page, Enter") << "cmdPagePrecedente" << int(Qt::Key_Return) << "Page 3 de 4"
                                          << "";
    QTest::newRow("Export to PDF, Enter") << "cmdExporter" << int(Qt::Key_Return) << "Page 4 de 4"
                                          << "dlgExporter";
    QTest::newRow("Print, Enter") << "cmdImprimer" << int(Qt::Key_Return) << "Page 4 de 4"
                                  << "dlgImprimer";
}

// In the preview, End, then Tab up to a button of its bar: Enter presses it, as Space does and as
// Enter does in every other window.
void TestCrViewer::enterPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, page);
    QFETCH(QString, dialog);
    QString reached;
    QString shown;
    onPreview(nullptr, [&](frmCrViewer *v) {
        ReportViewer *crv = v->CRViewer1;
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(v));
        // Goes to the last page first: on page 1 the first-page and previous-page buttons are
        // greyed, and Tab would pass them by.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        // Twenty steps at most, so a button that Tab cannot reach ends the loop; the check on
        // `reached` then says where the keyboard was instead.
        for (int i = 0; i < 20 && focusName(QApplication::focusWidget()) != button; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached = focusName(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        // Lets whatever the key set off finish before the label is read.
        QCoreApplication::processEvents();
        shown = crv->lblPage->text();
    });
    preview("Velmora");

    QCOMPARE(reached, button);
    QCOMPARE(shown, page);
    QStringList dialogs;
    // The preview is itself recorded as a dialog, so it is left out, and what remains is what the
    // key brought up.
    for (const MessageBox::Shown &s : MessageBox::shown())
        if (s.isDialog && s.dialogName != QLatin1String("frmCrViewer"))
            dialogs << s.dialogName;
    QCOMPARE(dialogs, dialog.isEmpty() ? QStringList() : QStringList{dialog});
}

void TestCrViewer::pageButtonsKeepTheKeyboardOffTheZoom_data()
{
    QTest::addColumn<int>("start");  // the page turned to before the button is reached
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("page");   // the page shown after the key
    QTest::addColumn<QString>("focus");  // where the keyboard is then: the button, or "pages"
    // The keyboard moves to the pages when the button pressed becomes greyed on arrival: "Last" on
    // page 4, "Next" from 3 to 4, "First" on page 1, "Previous" from 2 to 1. "Next" from 1 to 2
    // stays enabled and keeps the keyboard.
    QTest::newRow("Last page, Enter") << 1 << "cmdDernierePage" << int(Qt::Key_Return) << "Page 4 de 4"
                                      << "pages";
    QTest::newRow("Last page, Space") << 1 << "cmdDernierePage" << int(Qt::Key_Space) << "Page 4 de 4"
                                      << "pages";
    QTest::newRow("Next page onto the last, Enter") << 3 << "cmdPageSuivante" << int(Qt::Key_Return) << "Page 4 de 4"
                                                    << "pages";
    QTest::newRow("Next page, Enter") << 1 << "cmdPageSuivante" << int(Qt::Key_Return) << "Page 2 de 4"
                                      << "cmdPageSuivante";
    QTest::newRow("First page, Enter") << 4 << "cmdPremierePage" << int(Qt::Key_Return) << "Page 1 de 4"
                                       << "pages";
    QTest::newRow("Previous page onto the first, Enter")
        << 2 << "cmdPagePrecedente" << int(Qt::Key_Return) << "Page 1 de 4"
        << "pages";
}

// A page button pressed from the keyboard that the page it leads to greys keeps the keyboard in the
// pages, never on the zoom list beyond it: the arrow key that follows leaves the zoom as it was.
void TestCrViewer::pageButtonsKeepTheKeyboardOffTheZoom()
{
    QFETCH(int, start);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, page);
    QFETCH(QString, focus);
    QString reached, shown, after;
    int zoom = 0;
    onPreview(nullptr, [&](frmCrViewer *v) {
        ReportViewer *crv = v->CRViewer1;
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(v));
        // Sends start - 1 keys: for start 3, Page Down twice leads to page 3.
        for (int i = 1; i < start; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        for (int i = 0; i < 20 && focusName(QApplication::focusWidget()) != button; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached = focusName(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCoreApplication::processEvents();
        shown = crv->lblPage->text();
        QWidget *now = QApplication::focusWidget();
        // A null focus is given as "(none)", so a lost keyboard shows up in the comparison and
        // does not crash the test.
        after = now && crv->Apercu->isAncestorOf(now) ? QStringLiteral("pages") : focusName(now);
        // On the zoom list this key would bring the zoom down to 75, so a zoom still at 100 shows
        // that the keyboard is not there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        zoom = crv->zoomPercent();
    });
    preview("Velmora");

    QCOMPARE(reached, button);
    QCOMPARE(shown, page);
    QCOMPARE(after, focus);
    QCOMPARE(zoom, 100);
}

void TestCrViewer::viewerFillsTheWindow()
{
    QRect maximised;
    QRect maximisedViewer;
    QRect resized;
    QRect resizedViewer;
    onPreview(nullptr, [&](frmCrViewer *v) {
        // Pending layout work is done first, so that the sizes read below are the settled ones.
        QCoreApplication::processEvents();
        maximised = v->rect();
        maximisedViewer = v->CRViewer1->geometry();
        // The window leaves the maximised state before it is resized, so that the new size can
        // take effect.
        v->showNormal();
        v->resize(700, 450);
        QCoreApplication::processEvents();
        resized = v->rect();
        resizedViewer = v->CRViewer1->geometry();
    });
    preview("T100");
    // rect() starts at 0,0 while geometry() is relative to the parent, so equality means that the
    // viewer starts in the top left corner and leaves no margin.
    QCOMPARE(maximisedViewer, maximised);
    QCOMPARE(resized.size(), QSize(700, 450));
    QCOMPARE(resizedViewer, resized);
}

void TestCrViewer::printAndExport_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("file");
    // Zero means that no file may be written.
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("dialogTitle");
    // The procedure named in the error box, or empty when no error is expected.
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("told");  // where the file went, the path following; empty: nothing

    const QString exportTitle = "Exporter l'illustration en PDF";
    const QString printTitle = "Imprimer l'illustration";
    const QString toldF = "L'illustration est enregistrée dans le fichier :\n";
    QTest::newRow("export") << "F"
                            << "cmdExporter"
                            << "Velmora" << true << "illustration.pdf" << 4 << exportTitle << "" << toldF;
    QTest::newRow("export without suffix") << "F"
                                           << "cmdExporter"
                                           << "Corv" << true << "soumission" << 3 << exportTitle << "" << toldF;
    QTest::newRow("export, English") << "A"
                                     << "cmdExporter"
                                     << "T100" << true << "illustration.pdf" << 2 << "Export the illustration to PDF"
                                     << ""
                                     << "The illustration is saved in the file:\n";
    QTest::newRow("export cancelled") << "F"
                                      << "cmdExporter"
                                      << "Corv" << false << "annule.pdf" << 0 << exportTitle << ""
                                      << "";
    // The folder "absent" is never created, so writing fails: an error box must appear, no file
    // may be left and the user must not be told that one was saved.
    QTest::newRow("export to a missing folder")
        << "F"
        << "cmdExporter"
        << "T100" << true << "absent/illustration.pdf" << 0 << exportTitle << "cmdExporter_Click"
        << "";
    QTest::newRow("print") << "F"
                           << "cmdImprimer"
                           << "Corv" << true << "imprime.pdf" << 3 << printTitle << ""
                           << "";
    QTest::newRow("print cancelled") << "F"
                                     << "cmdImprimer"
                                     << "T100" << false << "imprime.pdf" << 0 << printTitle << ""
                                     << "";
}

void TestCrViewer::printAndExport()
{
    QFETCH(QString, language);
    QFETCH(QString, button);
    QFETCH(QString, code);
    QFETCH(bool, accept);
    QFETCH(QString, file);
    QFETCH(int, pages);
    QFETCH(QString, dialogTitle);
    QFETCH(QString, error);
    QFETCH(QString, told);
    g_s_Langue = language;

    const QString path = g_s_Chemin_App + file;
    onPreview(nullptr,
              [button](frmCrViewer *v) { QTest::mouseClick(v->findChild<QToolButton *>(button), Qt::LeftButton); });
    // The user picks the file, or the printer (a PDF file here), in the dialog that comes up.
    MessageBox::setNextDialogAction([path, accept](QDialog *dialog) {
        if (!accept)
            return int(QDialog::Rejected);
        // Plays the user in either dialog. A print sent to a name ending in .pdf makes Qt write a
        // PDF, so both kinds of output can be examined the same way. Any other dialog is refused.
        if (auto *fd = qobject_cast<QFileDialog *>(dialog))
            fd->selectFile(path);
        else if (auto *pd = qobject_cast<QPrintDialog *>(dialog))
            pd->printer()->setOutputFileName(path);
        else
            return int(QDialog::Rejected);
        return int(QDialog::Accepted);
    });
    preview(code);

    const QList<MessageBox::Shown> all = MessageBox::shown();
    // The first entry is the preview and the second the dialog its button opened. The size is
    // checked before the second is read.
    QVERIFY(all.size() >= 2);
    QVERIFY(all[1].isDialog);
    QCOMPARE(all[1].title, dialogTitle);

    // The name expected on disk: "soumission" must become "soumission.pdf", while a name that has
    // a suffix stays as it is.
    const QString written = QFileInfo(path).suffix().isEmpty() ? path + ".pdf" : path;
    if (pages == 0) {
        QVERIFY(!QFile::exists(written));
    } else {
        QCOMPARE(pdfPageCount(written), pages);
        // Letter portrait whatever paper the template was laid out for.
        static const QRegularExpression letterPortrait(QStringLiteral("/MediaBox \\[0 0 612(\\.0*)? 792(\\.0*)?\\]"));
        // Letter is 8.5 by 11 inches, or 612 by 792 points at 72 to the inch. The Corv rows carry
        // the weight here, since their template asks for A4 landscape.
        QVERIFY(fileText(written).contains(letterPortrait));
    }
    const QList<MessageBox::Shown> shown = boxes();
    if (!error.isEmpty()) {
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].text.contains(" ERREUR / Procedure : " + error));
    } else if (!told.isEmpty()) {
        // Once the file is written, and not before: the box says where it is.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, told + QDir::toNativeSeparators(written));
        QCOMPARE(shown[0].icon, MessageBox::Information);
        QCOMPARE(shown[0].title, QCoreApplication::applicationName());
    } else {
        QVERIFY(shown.isEmpty());
    }
}

void TestCrViewer::exportProposesAName_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("name");
    QTest::newRow("Velmora") << "Velmora"
                             << "Marie Gagnon"
                             << "Velmora - Marie Gagnon - 2026-12-19.pdf";
    QTest::newRow("T100, accents") << "T100"
                                   << "Hélène Bélanger-Côté"
                                   << "Kestal 2000 - T100 - Hélène Bélanger-Côté - 2026-12-19.pdf";
    QTest::newRow("Corvantique, apostrophe") << "Corv"
                                             << "Zoé O'Neil"
                                             << "Corvantique - Zoé O'Neil - 2026-12-19.pdf";
    // Each forbidden character counts as a blank, runs of blanks become one and those at the ends
    // go: "Ma/rie" gives "Ma rie", and the backslash after "Côté" leaves nothing.
    QTest::newRow("characters no file name takes") << "Velmora"
                                                   << "Ma/rie \"Lou\" Ga:gnon*? <Roy>|Côté\\"
                                                   << "Velmora - Ma rie Lou Ga gnon Roy Côté - 2026-12-19.pdf";
    // The tab between the names becomes a blank, while the line break and the control character at
    // the end disappear.
    QTest::newRow("control characters") << "Corv"
                                        << "Marie\tGagnon\n\x01"
                                        << "Corvantique - Marie Gagnon - 2026-12-19.pdf";
    QTest::newRow("no client") << "Velmora"
                               << ""
                               << "Velmora - 2026-12-19.pdf";
    // A client made up of forbidden characters gives the same name as no client at all, with no
    // empty place left between two dashes.
    QTest::newRow("nothing left of the client") << "T100"
                                                << "?*"
                                                << "Kestal 2000 - T100 - 2026-12-19.pdf";
}

// The file is named after the product, the client and the day, as the program's clock has it.
void TestCrViewer::exportProposesAName()
{
    QFETCH(QString, code);
    QFETCH(QString, client);
    QFETCH(QString, name);
    // One minute before midnight, so a name built with any later moment, or with the real date,
    // would show another day.
    Clock::setNow(QDateTime(QDate(2026, 12, 19), QTime(23, 59)));

    Proposed proposed;
    exportFromPreview(&proposed);
    preview(code, client);
    // Put back before the checks, because a failing one leaves the test at once and cleanup() does
    // not touch the clock.
    Clock::reset();

    QCOMPARE(proposed.name, name);
    QVERIFY(boxes().isEmpty());
}

void TestCrViewer::exportProposesAFolder_data()
{
    QTest::addColumn<bool>("documents");  // the user has a documents folder
    QTest::newRow("documents folder") << true;
    QTest::newRow("no documents folder") << false;
}

// The user's documents, or his home when he has no documents folder; never the program's folder.
void TestCrViewer::exportProposesAFolder()
{
    QFETCH(bool, documents);
    // Must exist before the preview opens. Its destructor restores the environment even when a
    // check ends the test early.
    const Home home;
    if (documents)
        QVERIFY(QDir().mkpath(home.documents()));

    Proposed proposed;
    exportFromPreview(&proposed);
    preview("Velmora", "Marie Gagnon");

    // An export made by an earlier case went to that case's own folder, which init() has since
    // deleted, so no remembered folder stands in the way here.
    QCOMPARE(proposed.folder, documents ? home.documents() : home.path());
}

// The folder of the run's last export comes up again, in the next preview too; once gone, the
// documents again.
void TestCrViewer::exportProposesTheLastFolder()
{
    const Home home;
    QVERIFY(QDir().mkpath(home.documents()));
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());

    Proposed proposed;
    // The proposal is noted before the user picks another place, so this first dialog still shows
    // the documents folder although the file goes elsewhere.
    exportFromPreview(&proposed, elsewhere.filePath("Velmora.pdf"));
    preview("Velmora", "Marie Gagnon");
    QCOMPARE(proposed.folder, home.documents());
    QVERIFY(QFile::exists(elsewhere.filePath("Velmora.pdf")));

    // A bare name is saved in the folder proposed, so finding the file in `elsewhere` confirms
    // that the dialog really stood there.
    exportFromPreview(&proposed, "Encore.pdf");
    preview("T100", "Marie Gagnon");
    QCOMPARE(proposed.folder, QDir(elsewhere.path()).absolutePath());
    QVERIFY(QFile::exists(elsewhere.filePath("Encore.pdf")));

    // A cancelled export leaves the folder as it was.
    exportFromPreview(&proposed);
    preview("T100", "Marie Gagnon");
    // The cancelled export before this one has no file to save. `proposed` is overwritten each
    // time, so the comparison concerns this second dialog.
    exportFromPreview(&proposed);
    preview("Corv", "Marie Gagnon");
    QCOMPARE(proposed.folder, QDir(elsewhere.path()).absolutePath());

    const QString gone = elsewhere.path();
    // The folder really disappears, together with the files exported to it. The dialog must fall
    // back on the documents and must not create the folder again.
    QVERIFY(elsewhere.remove());
    exportFromPreview(&proposed);
    preview("Corv", "Marie Gagnon");
    QCOMPARE(proposed.folder, home.documents());
    QVERIFY(!QFileInfo::exists(gone));
}

void TestCrViewer::printAndExportDialogsSpeakTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("button");
    // The order has to match the way the dialog is read below: labels first, then the accepting
    // button, then "Cancel".
    QTest::addColumn<QStringList>("texts");  // labels, then the buttons of the button box

    QTest::newRow("export, French") << "F"
                                    << "cmdExporter"
                                    << QStringList{"Voir dans :", "&Nom de fichier :", "&Enregistrer", "Annuler"};
    QTest::newRow("export, English") << "A"
                                     << "cmdExporter" << QStringList{"Look in:", "File &name:", "&Save", "Cancel"};
    QTest::newRow("print, French") << "F"
                                   << "cmdImprimer" << QStringList{"&Nom :", "Im&primer", "Annuler"};
    QTest::newRow("print, English") << "A"
                                    << "cmdImprimer" << QStringList{"&Name:", "&Print", "Cancel"};
}

// Qt's own dialogs opened from the preview speak the program's language.
void TestCrViewer::printAndExportDialogsSpeakTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, button);
    QFETCH(QStringList, texts);
    // Without Qt's own French texts the French rows could not pass, so the case is skipped and not
    // failed. The condition applies to the English rows as well.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_fr.qm"))
        QSKIP("Qt's French translations (Debian package qt6-translations-l10n) are not installed");
    // Through the other language first: the switch must take Qt's texts both ways.
    g_s_Langue = language == "F" ? "A" : "F";
    // Called after each change of g_s_Langue, because setting the variable does not by itself
    // change Qt's texts.
    Init_Lang_Qt();
    g_s_Langue = language;
    Init_Lang_Qt();

    onPreview(nullptr,
              [button](frmCrViewer *v) { QTest::mouseClick(v->findChild<QToolButton *>(button), Qt::LeftButton); });
    QStringList seen;
    MessageBox::setNextDialogAction([&seen](QDialog *dialog) {
        // The first two are the names Qt gives to labels of its file dialog and the third to one
        // in its print dialog. A name the dialog does not have adds nothing, so one list serves
        // both.
        const char *labels[] = {"lookInLabel", "fileNameLabel", "label"};
        for (const char *name : labels)
            if (auto *label = dialog->findChild<QLabel *>(QLatin1String(name)))
                seen << label->text();
        if (auto *box = dialog->findChild<QDialogButtonBox *>()) {
            // The file dialog accepts with its Save button and the print dialog with Ok, which it
            // shows as "Print"; asking for both finds the one that is there.
            for (QDialogButtonBox::StandardButton which : {QDialogButtonBox::Save, QDialogButtonBox::Ok})
                if (QPushButton *b = box->button(which))
                    seen << b->text();
            if (QPushButton *b = box->button(QDialogButtonBox::Cancel))
                seen << b->text();
        }
        return int(QDialog::Rejected);
    });
    preview("T100");
    QCOMPARE(seen, texts);
}

void TestCrViewer::helpHidesPreviewAndCloseBringsItBack_data()
{
    // closeCaption is compared with its blanks and its access-key mark.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("closeCaption");
    QTest::addColumn<QString>("way");  // how the user closes the help
    QTest::newRow("French, Velmora") << "F"
                                     << "Velmora"
                                     << "Expédition par courriel"
                                     << " &Fermer "
                                     << "button";
    QTest::newRow("English, Velmora") << "A"
                                      << "Velmora"
                                      << "Sending by e-mail"
                                      << " &Close "
                                      << "button";
    QTest::newRow("French, T100") << "F"
                                  << "T100"
                                  << "Expédition par courriel"
                                  << " &Fermer "
                                  << "button";
    QTest::newRow("English, Corv") << "A"
                                   << "Corv"
                                   << "Sending by e-mail"
                                   << " &Close "
                                   << "button";
    QTest::newRow("French, T100, access key") << "F"
                                              << "T100"
                                              << "Expédition par courriel"
                                              << " &Fermer "
                                              << "access key";
    QTest::newRow("English, Velmora, access key") << "A"
                                                  << "Velmora"
                                                  << "Sending by e-mail"
                                                  << " &Close "
                                                  << "access key";
    QTest::newRow("French, Corv, space bar on the button") << "F"
                                                           << "Corv"
                                                           << "Expédition par courriel"
                                                           << " &Fermer "
                                                           << "space";
    // A window manager shows a close box all the same; Alt+F4 asks the same of the window.
    QTest::newRow("French, T100, close box") << "F"
                                             << "T100"
                                             << "Expédition par courriel"
                                             << " &Fermer "
                                             << "close box";
    QTest::newRow("English, Velmora, close box") << "A"
                                                 << "Velmora"
                                                 << "Sending by e-mail"
                                                 << " &Close "
                                                 << "close box";
}

void TestCrViewer::helpHidesPreviewAndCloseBringsItBack()
{
    QFETCH(QString, language);
    QFETCH(QString, code);
    QFETCH(QString, topic);
    QFETCH(QString, closeCaption);
    QFETCH(QString, way);
    g_s_Langue = language;

    // Kept so that the window coming back can be compared with this one. That works because the
    // help hides the preview and does not unload it.
    frmCrViewer *first = nullptr;
    bool hiddenByHelp = false;
    onPreview(nullptr, [&](frmCrViewer *v) {
        first = v;
        QTest::mouseClick(v->CRViewer1->cmdPageSuivante, Qt::LeftButton);
        // The click on the help button hides the preview, which ends the modal display, so
        // preview() returns with the help window still open.
        QTest::mouseClick(v->CRViewer1->cmdAide, Qt::LeftButton);
        hiddenByHelp = !v->isVisible();
    });
    preview(code);

    // The modal display has ended: the product form has its hand back, the help is up.
    QVERIFY(hiddenByHelp);
    QVERIFY(isFormLoaded<frm_Aide_CRW>());
    frm_Aide_CRW *aide = formSlot<frm_Aide_CRW>();
    QVERIFY(aide->isVisible());
    QCOMPARE(aide->windowTitle(), QStringLiteral("Ardenix Assurance"));
    // The window asks for no close box of its own, yet the "close box" rows must still work,
    // because the request can come from the window system.
    QVERIFY(!(aide->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(aide->TexteAideCRW->toPlainText().trimmed(), topic);
    QCOMPARE(aide->cmdFermer->text(), closeCaption);
    QCOMPARE(first->cursor().shape(), Qt::ArrowCursor);

    QVERIFY(bringUp(aide));
    Seen back;
    // Queued before the help is closed, because closing it brings the preview up again at once.
    onPreview(&back);
    if (way == "button") {
        QTest::mouseClick(aide->cmdFermer, Qt::LeftButton);
    } else if (way == "access key") {
        // The underlined letter follows the language: Alt+F for "Fermer", Alt+C for "Close".
        QTest::keyClick(aide->focusWidget(), language == "F" ? Qt::Key_F : Qt::Key_C, Qt::AltModifier);
        // The key presses the button as a click does, with the button seen going down.
        (void)QTest::qWaitFor([] { return !isFormLoaded<frm_Aide_CRW>(); });
    } else if (way == "space") {
        aide->cmdFermer->setFocus();
        QTest::keyClick(aide->cmdFermer, Qt::Key_Space);
    } else {
        // What the window system hands the window when its close box is clicked.
        QCloseEvent close;
        // Sent to the native window handle, so the event takes the path of a real close request
        // and not that of a call to close().
        QCoreApplication::sendEvent(aide->windowHandle(), &close);
    }
    // The help window may still be waiting to be deleted, and isFormLoaded() is asked right after
    // this.
    flushDeletes();

    QVERIFY(!isFormLoaded<frm_Aide_CRW>());
    QVERIFY(back.shown);
    QCOMPARE(formSlot<frmCrViewer>().data(), first);
    const QList<MessageBox::Shown> shown = MessageBox::shown();
    // Two entries mean the preview, then the preview again: no error box came in between.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[1].dialogName, QStringLiteral("frmCrViewer"));
    // The same report, on the page the user left.
    QCOMPARE(back.source, first->CRViewer1->reportSource());
    const int pages = back.source->lastLayout().pageCount;
    // The total is taken from the report itself. For Velmora in French that gives "Page 2 de 4",
    // page 2 being where the user was before asking for help.
    QCOMPARE(back.page, (language == "F" ? QStringLiteral("Page 2 de %1") : QStringLiteral("Page 2 of %1")).arg(pages));
    QVERIFY(back.maximised);
}

void TestCrViewer::missingHelpTopicLeavesPreviewHidden()
{
    // init() wrote this topic for the case; without it the French help has nothing to show.
    QVERIFY(QFile::remove(g_s_Chemin_App + "Velmora_Expedition.rtf"));
    bool hidden = false;
    onPreview(nullptr, [&](frmCrViewer *v) {
        QTest::mouseClick(v->CRViewer1->cmdAide, Qt::LeftButton);
        hidden = !v->isVisible();
    });
    preview("T100");

    QVERIFY(hidden);
    const QList<MessageBox::Shown> shown = boxes();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.startsWith(" ERREUR / Module : frmCrViewer\r\n\r\n"
                                     " ERREUR / Procedure : CRViewer1_HelpButtonClicked"));
    // The help form may have been loaded before the topic failed; what counts is that the user
    // does not see an empty help window.
    QVERIFY(!isFormLoaded<frm_Aide_CRW>() || !formSlot<frm_Aide_CRW>()->isVisible());
    QCOMPARE(formSlot<frmCrViewer>()->cursor().shape(), Qt::ArrowCursor);

    // The user starts the preview again from the product form.
    Seen seen;
    // After the failure the preview can be started anew, and it opens on its first page.
    onPreview(&seen);
    preview("T100");
    QCOMPARE(seen.page, QStringLiteral("Page 1 de 2"));
}

void TestCrViewer::closeBoxThenPreviewAgainShowsCurrentCaption_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("page");
    QTest::newRow("T100, French to English") << "F"
                                             << "A"
                                             << "T100"
                                             << "Ardenix Assurance -  Illustration"
                                             << "Page 1 of 2";
    QTest::newRow("Corv, English to French") << "A"
                                             << "F"
                                             << "Corv"
                                             << "Ardenix Assurance -  Soumission   "
                                             << "Page 1 de 3";
}

void TestCrViewer::closeBoxThenPreviewAgainShowsCurrentCaption()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, code);
    QFETCH(QString, caption);
    QFETCH(QString, page);
    g_s_Langue = before;

    // Closing from inside the action does what the close box does: the form is unloaded, not just
    // hidden, as the check after flushDeletes() confirms.
    onPreview(nullptr, [](frmCrViewer *v) { v->close(); });
    preview(code);
    flushDeletes();
    QVERIFY(!isFormLoaded<frmCrViewer>());

    g_s_Langue = after;
    Seen seen;
    onPreview(&seen);
    // The viewer is a new window here, so the caption, the page label and the maximised state must
    // be right from loading alone.
    preview(code);
    QCOMPARE(seen.title, caption);
    QCOMPARE(seen.page, page);
    QVERIFY(seen.maximised);
}

void TestCrViewer::languageSwitchRelabelsAtOnce()
{
    frmCrViewer *viewer = formInstance<frmCrViewer>();
    // The window is never shown here, so nothing is queued. The report is loaded once and the
    // language is then changed around it.
    viewer->Init_Rapport("T100");

    g_s_Langue = "A";
    viewer->Init_Lang_CrViewer();
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Ardenix Assurance -  Illustration"));
    // The page label is rebuilt in the new language for the report already loaded, without a
    // second Init_Rapport().
    QCOMPARE(viewer->CRViewer1->lblPage->text(), QStringLiteral("Page 1 of 2"));
    QCOMPARE(viewer->CRViewer1->cmdExporter->text(), QStringLiteral("E&xport to PDF"));

    // Any other code leaves the window as it was.
    g_s_Langue = "X";
    viewer->Init_Lang_CrViewer();
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Ardenix Assurance -  Illustration"));
    QCOMPARE(viewer->CRViewer1->cmdExporter->text(), QStringLiteral("E&xport to PDF"));

    g_s_Langue = "F";
    viewer->Init_Lang_CrViewer();
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Ardenix Assurance -  Soumission   "));
    QCOMPARE(viewer->CRViewer1->lblPage->text(), QStringLiteral("Page 1 de 2"));
    QVERIFY(boxes().isEmpty());
}

void TestCrViewer::closeButtonAndEscapeEndThePreview_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("caption");
    QTest::newRow("French, close button") << "F"
                                          << "button"
                                          << "&Fermer";
    QTest::newRow("English, close button") << "A"
                                           << "button"
                                           << "&Close";
    // Escape is tried on the pages and on the zoom list, because each receives the key first and
    // could keep it for itself.
    QTest::newRow("French, Escape on the pages") << "F"
                                                 << "escape pages"
                                                 << "&Fermer";
    QTest::newRow("English, Escape on the zoom") << "A"
                                                 << "escape zoom"
                                                 << "&Close";
}

// The preview can be left from inside it, as with its close box: the window goes and the next
// preview comes up afresh.
void TestCrViewer::closeButtonAndEscapeEndThePreview()
{
    QFETCH(QString, language);
    QFETCH(QString, way);
    QFETCH(QString, caption);
    g_s_Langue = language;

    QString shownCaption;
    bool closed = false;
    onPreview(nullptr, [&](frmCrViewer *v) {
        ReportViewer *crv = v->CRViewer1;
        // Leaves page 1, so that the "Page 1" found by the second preview shows a fresh start.
        QTest::mouseClick(crv->cmdPageSuivante, Qt::LeftButton);
        shownCaption = crv->cmdFermer->text();
        if (way == "button") {
            QTest::mouseClick(crv->cmdFermer, Qt::LeftButton);
        } else if (way == "escape pages") {
            auto *pages = crv->Apercu->findChild<QGraphicsView *>();
            pages->setFocus();
            QTest::keyClick(pages, Qt::Key_Escape);
        } else {
            crv->cboZoom->setFocus();
            QTest::keyClick(crv->cboZoom, Qt::Key_Escape);
        }
        // Noted before the action returns, since the end of the modal display would hide the
        // window in any case.
        closed = !v->isVisible();
    });
    preview("Corv");
    flushDeletes();

    QCOMPARE(shownCaption, caption);
    QVERIFY(closed);
    QVERIFY(!isFormLoaded<frmCrViewer>());
    QVERIFY(boxes().isEmpty());

    Seen seen;
    onPreview(&seen);
    preview("Corv");
    QVERIFY(seen.shown);
    QCOMPARE(seen.page, language == "F" ? QStringLiteral("Page 1 de 3") : QStringLiteral("Page 1 of 3"));
}

void TestCrViewer::shippedTopicsNameTheViewerButtons_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("French") << "F";
    QTest::newRow("English") << "A";
}

// The topics walk the user through the viewer's own buttons: their names must be the ones on
// screen.
void TestCrViewer::shippedTopicsNameTheViewerButtons()
{
    QFETCH(QString, language);
    // QFINDTESTDATA gives an empty path when the folder is not found, and the test then stops here
    // before reading from it.
    const QString folder = QFINDTESTDATA("../../data/help");
    QVERIFY(!folder.isEmpty());
    // Replaces the case's folder, so the help reads the program's own topics. The error log path
    // was set in init() and still points to the temporary folder. init() sets the program folder
    // again for the next case.
    g_s_Chemin_App = folder + '/';
    g_s_Langue = language;

    QStringList buttons;
    onPreview(nullptr, [&](frmCrViewer *v) {
        ReportViewer *crv = v->CRViewer1;
        // The captions are read from the screen and not written out here, so renaming a button
        // without changing the topic makes this test fail.
        for (QToolButton *b : {crv->cmdExporter, crv->cmdImprimer, crv->cmdAide})
            buttons << withoutAccessKey(b->text());
        QTest::mouseClick(crv->cmdAide, Qt::LeftButton);
    });
    preview("Velmora");

    QVERIFY(boxes().isEmpty());
    QVERIFY(isFormLoaded<frm_Aide_CRW>());
    frm_Aide_CRW *aide = formSlot<frm_Aide_CRW>();
    // The topic must also name the button that closes the help itself, which can be read only once
    // that window is up.
    buttons << withoutAccessKey(aide->cmdFermer->text());
    QString text = aide->TexteAideCRW->toPlainText();
    // French text often puts a no-break space inside its quotation marks; turning it into a plain
    // blank lets one pattern match both.
    text.replace(QChar(0x00A0), ' ');
    // A name must stand in quotation marks of one of three kinds, so the same word used in passing
    // does not count.
    for (const QString &b : buttons)
        QVERIFY2(text.contains("« " + b + " »") || text.contains("\"" + b + "\"") || text.contains("“" + b + "”"),
                 qPrintable(b));
    QVERIFY(text.contains("PDF"));
}

QTEST_MAIN(TestCrViewer)
#include "tst_crviewer.moc"
