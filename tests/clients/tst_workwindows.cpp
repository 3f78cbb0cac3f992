/*
 * Opens the client, representative and deletion windows from the main window's own buttons and
 * menu, in French and in English, and checks that the main window gives way to each and returns
 * when it is unloaded. The database and program folder are prepared once for the run, while the
 * message box's test mode and the end-of-program state are set again around each test. Both tests
 * reach their window through open(), which works the main window's controls and then searches the
 * loaded forms. The last test raises g_b_Fin_App first, and there the main window must stay
 * hidden.
 */
#include "MessageBox.h"
#include "Openers.h"
#include "Settings.h"
#include "TestSupport.h"
#include "frmAssureBase.h"
#include "frmAssure_Delete.h"
#include "frmRepresentant.h"
#include "frmlogo.h"
#include "modMain.h"
#include "modUtil.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

class TestWorkWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openAndComeBack_data();
    void openAndComeBack();
    void closingAtTheEndShowsNothing();

private:
    Form *open(const QString &entry);

    // The program folder: the client database the work windows read.
    TestSupport::FixtureDb m_db;
};

void TestWorkWindows::initTestCase()
{
    m_db.applySqlFile(QStringLiteral("TQ_Assur.sql"));
    Settings::setProgramFolder(m_db.folder());
    modMain::APP_Initialiser();
    // Assigned after APP_Initialiser, so the fixture's data source stands whatever the
    // initialisation left there.
    g_s_Cnx_Assur = m_db.dataSource();
    Openers::registerAll();
}

void TestWorkWindows::init()
{
    MessageBox::enableTesting(true);
    modUtil::resetEndApp();
    modUtil::setTerminateHook([] {});
}

void TestWorkWindows::cleanup()
{
    // Raised before the windows are unloaded, so that closing a work window does not bring the
    // main window back.
    g_b_Fin_App = true;
    Form::UnloadAll();
    // Deletions queued with deleteLater are carried out here, so no form awaiting deletion lingers
    // into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modUtil::resetEndApp();
    MessageBox::enableTesting(false);
}

// Any entry other than the two named ones must end in the button's index: "ssCmdToolB_2" gives 2.
// The first work window found is returned, so none may remain from an earlier test; null means
// that none opened.
Form *TestWorkWindows::open(const QString &entry)
{
    frmlogo *logo = formInstance<frmlogo>();
    if (entry == QLatin1String("cmdSoumission"))
        QTest::mouseClick(logo->cmdSoumission, Qt::LeftButton);
    else if (entry == QLatin1String("mnuRepMain"))
        logo->mnuRepMain->trigger();
    else
        QTest::mouseClick(logo->ssCmdToolB[entry.back().digitValue()], Qt::LeftButton);
    for (Form *form : Form::loadedForms())
        if (qobject_cast<frmAssureBase *>(form) || qobject_cast<frmRepresentant *>(form)
            || qobject_cast<frmAssure_Delete *>(form))
            return form;
    return nullptr;
}

// Titles are compared exactly, leading and trailing spaces included.
void TestWorkWindows::openAndComeBack_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");

    QTest::newRow("client screen, French") << 0 << "cmdSoumission"
                                           << "frmAssureBase"
                                           << " Client(s) - Informations de base";
    QTest::newRow("client screen, English") << 1 << "cmdSoumission"
                                            << "frmAssureBase"
                                            << " Customer(s) - Basic information";
    QTest::newRow("representatives, French") << 0 << "ssCmdToolB_1"
                                             << "frmRepresentant"
                                             << "  Représentant";
    QTest::newRow("representatives, English") << 1 << "mnuRepMain"
                                              << "frmRepresentant"
                                              << " Representative";
    QTest::newRow("deletion, French") << 0 << "ssCmdToolB_2"
                                      << "frmAssure_Delete"
                                      << "  Destruction de dossiers  ";
    QTest::newRow("deletion, English") << 1 << "ssCmdToolB_2"
                                       << "frmAssure_Delete"
                                       << " File deletion ";
}

void TestWorkWindows::openAndComeBack()
{
    QFETCH(int, option);
    QFETCH(QString, entry);
    QFETCH(QString, window);
    QFETCH(QString, caption);

    frmlogo *logo = formInstance<frmlogo>();
    QTest::mouseClick(logo->opt_Lang[option], Qt::LeftButton);

    Form *opened = open(entry);
    QVERIFY(opened);
    QCOMPARE(opened->objectName(), window);
    QCOMPARE(opened->windowTitle(), caption);
    QVERIFY(opened->isVisible());
    QVERIFY(!logo->isVisible());

    // Leaves the main window both minimized and hidden, so that the unload has to restore it as
    // well as show it.
    logo->showMinimized();
    logo->hide();
    QVERIFY(opened->Unload());
    QVERIFY(logo->isVisible());
    QVERIFY(!logo->isMinimized());
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestWorkWindows::closingAtTheEndShowsNothing()
{
    frmlogo *logo = formInstance<frmlogo>();
    QPointer<Form> opened = open(QStringLiteral("cmdSoumission"));
    QVERIFY(opened);
    g_b_Fin_App = true;
    QVERIFY(opened->Unload());
    QVERIFY(!logo->isVisible());
}

QTEST_MAIN(TestWorkWindows)
#include "tst_workwindows.moc"
