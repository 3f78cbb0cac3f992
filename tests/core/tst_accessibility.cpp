/*
 * Loads eight of the program's windows in French and in English and checks the names their
 * controls give to assistive technology. One test wants no control left unnamed; the other
 * switches the language back and forth and compares chosen names with the expected texts. Both go
 * through open(), which sets the language and then calls whatever that window needs to relabel
 * itself. The windows depend on global state (language, program folder, end-of-program flag,
 * message boxes), so init() prepares it in a temporary folder before each data row and cleanup()
 * unloads the windows before that folder goes.
 */
#include "Accessibility.h"
#include "Form.h"
#include "MessageBox.h"
#include "ReportViewer.h"
#include "Settings.h"
#include "frmAbout.h"
#include "frmAide.h"
#include "frmCrViewer.h"
#include "frmSplash.h"
#include "frm_Aide_CRW.h"
#include "frm_Pop_UP.h"
#include "frm_VB_YesNo.h"
#include "frmlogo.h"
#include "modMain.h"
#include "modUtil.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyControlIsNamed_data();
    void everyControlIsNamed();
    void namesFollowTheLanguage_data();
    void namesFollowTheLanguage();

private:
    // Loads the window and puts it in that language, the way the program does.
    Form *open(const QString &window, const QString &langue);

    // The program folder of the current row. cleanup() releases it last, after the windows have
    // been unloaded and deleted.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestAccessibility::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

void TestAccessibility::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A one-word RTF will do, since the tests look at names and not at the topic's text.
    // aGlobal.rtf is the topic open() asks frmAide for. Each QFile closes at the end of its turn
    // in the loop, so the bytes are on disk before any window is loaded.
    for (const char *topic : {"Velmora_Pop_Up.rtf", "Velmora_Pop_Up_eng.RTF", "aGlobal.rtf"}) {
        QFile f(m_dir->filePath(QString::fromLatin1(topic)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1\\ansi Velmora\\par}");
    }
    Settings::setProgramFolder(m_dir->path());
    // Comes after setProgramFolder(), so that the initialisation already runs with the temporary
    // folder in place.
    modMain::APP_Initialiser();
    MessageBox::enableTesting(true);
    modUtil::resetEndApp();
    modUtil::setTerminateHook([] {});
    // No language is chosen at the start of a row, so the language seen in a window comes from
    // open().
    g_s_Langue.clear();
}

void TestAccessibility::cleanup()
{
    // Raised before the splash handler and the unloading, so that both run with the flag set. The
    // handler is called directly, without waiting for its timer.
    g_b_Fin_App = true;
    if (isFormLoaded<frmSplash>())
        formSlot<frmSplash>()->tmrSplash_Timer();
    Form::UnloadAll();
    // Objects given to deleteLater() normally wait for the event loop. Sending the deferred
    // deletions here frees them now, before the folder goes and before the next row loads its own
    // windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modUtil::resetEndApp();
    modUtil::setTerminateHook(nullptr);
    MessageBox::enableTesting(false);
    Settings::setProgramFolder(QString());
    m_dir.reset();
}

Form *TestAccessibility::open(const QString &window, const QString &langue)
{
    // Here the language is not assigned: clicking the option button has to switch it, as it does
    // for the user. Index 1 is chosen for "A" and index 0 for any other value.
    if (window == QLatin1String("frmlogo")) {
        frmlogo *logo = formInstance<frmlogo>();
        QTest::mouseClick(logo->opt_Lang[langue == QLatin1String("A") ? 1 : 0], Qt::LeftButton);
        return logo;
    }
    // Set before the window is fetched, because a window loaded by the lines below may take its
    // language while loading. One that is already loaded needs its Init_ call, or an unload, to
    // change.
    g_s_Langue = langue;
    if (window == QLatin1String("frmCrViewer")) {
        frmCrViewer *viewer = formInstance<frmCrViewer>();
        viewer->Init_Lang_CrViewer();
        return viewer;
    }
    if (window == QLatin1String("frm_Pop_UP")) {
        // The announcement takes the language as it loads; the user closes it in between.
        if (isFormLoaded<frm_Pop_UP>())
            formSlot<frm_Pop_UP>()->Unload();
        frm_Pop_UP::ShowAnnouncement();
        return formInstance<frm_Pop_UP>();
    }
    if (window == QLatin1String("frm_VB_YesNo")) {
        frm_VB_YesNo *question = formInstance<frm_VB_YesNo>();
        question->Init_Lang_VB_YesNo();
        return question;
    }
    if (window == QLatin1String("frmAide")) {
        // The topic is shown first; Init_Caption() then relabels the window, which matters when it
        // was already loaded in the other language.
        frmAide::ShowTopic(QStringLiteral("aGlobal.rtf"));
        frmAide *aide = formInstance<frmAide>();
        aide->Init_Caption();
        return aide;
    }
    if (window == QLatin1String("frm_Aide_CRW")) {
        frm_Aide_CRW *aide = formInstance<frm_Aide_CRW>();
        aide->Init_Lang_Aide_CRW();
        return aide;
    }
    // This window and the splash get no relabelling call, so they are opened in one language per
    // row and stay out of namesFollowTheLanguage_data().
    if (window == QLatin1String("frmAbout"))
        return formInstance<frmAbout>();
    if (window == QLatin1String("frmSplash"))
        return formInstance<frmSplash>();
    // An unknown window name gives null, which both tests stop on.
    return nullptr;
}

void TestAccessibility::everyControlIsNamed_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("langue");

    // Eight windows in two languages give sixteen rows, each starting with freshly loaded windows
    // thanks to cleanup().
    for (const char *window :
         {"frmlogo", "frmCrViewer", "frm_Pop_UP", "frm_VB_YesNo", "frmAide", "frm_Aide_CRW", "frmAbout", "frmSplash"}) {
        QTest::addRow("%s, French", window) << QString::fromLatin1(window) << "F";
        QTest::addRow("%s, English", window) << QString::fromLatin1(window) << "A";
    }
}

void TestAccessibility::everyControlIsNamed()
{
    QFETCH(QString, window);
    QFETCH(QString, langue);

    Form *form = open(window, langue);
    QVERIFY(form);
    // The names found are joined into the failure message, so one run shows all the offending
    // controls of a window and not just the first.
    const QStringList unnamed = TestSupport::unnamedControls(form);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

void TestAccessibility::namesFollowTheLanguage_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("english");

    // Captions lose their mnemonic mark and padding; a button with only a picture says what it does.
    QTest::newRow("quit") << "frmlogo"
                          << "ssCmdToolB_0"
                          << "Quitter"
                          << "Exit";
    QTest::newRow("submissions") << "frmlogo"
                                 << "cmdSoumission"
                                 << "Soumissions"
                                 << "Illustrations";
    QTest::newRow("next page") << "frmCrViewer"
                               << "cmdPageSuivante"
                               << "Page suivante"
                               << "Next page";
    QTest::newRow("first page") << "frmCrViewer"
                                << "cmdPremierePage"
                                << "Première page"
                                << "First page";
    QTest::newRow("export") << "frmCrViewer"
                            << "cmdExporter"
                            << "Exporter en PDF"
                            << "Export to PDF";
    QTest::newRow("announcement close") << "frm_Pop_UP"
                                        << "cmdToolBar"
                                        << "Fermer"
                                        << "Close";
    QTest::newRow("yes") << "frm_VB_YesNo"
                         << "cmdAction_0"
                         << "Oui"
                         << "Yes";
    QTest::newRow("help text") << "frmAide"
                               << "TexteAide"
                               << "Texte de l'aide"
                               << "Help text";
    QTest::newRow("back to the preview") << "frm_Aide_CRW"
                                         << "cmdFermer"
                                         << "Fermer"
                                         << "Close";
}

void TestAccessibility::namesFollowTheLanguage()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, french);
    QFETCH(QString, english);

    // Back and forth: the name changes with the caption, on the window already loaded.
    const QStringList langues{"F", "A", "F"};
    // For "quit" the name must read Quitter, Exit, then Quitter again. The third pass catches a
    // name that changes once and then stays in English.
    for (const QString &langue : langues) {
        Form *form = open(window, langue);
        QVERIFY(form);
        // Looked up again on each pass, because open() may hand back a new window: the
        // announcement is unloaded and loaded again for each language.
        auto *w = form->findChild<QWidget *>(control);
        QVERIFY(w);
        QCOMPARE(w->accessibleName(), langue == QLatin1String("A") ? english : french);
    }
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
