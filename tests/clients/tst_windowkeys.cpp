// The keyboard on the main window and the windows it leads to, as a representative types: each
// opens on its first input, and Tab goes round the window's inputs without ever reaching its
// toolbar, whose accelerators still press it.
#include "ClientsFixture.h"
#include "Openers.h"
#include "frmAssureBaseModif.h"
#include "frmAssure_Delete.h"
#include "frmRepresentant.h"
#include "frmlogo.h"

#include <QPushButton>

using namespace clients_test;

class TestWindowKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tabStaysOffTheToolBar_data();
    void tabStaysOffTheToolBar();

private:
    // The window as the user reaches it from the main window, in front.
    Form *open(const QString &window);
    Fixture m_fx;
};

void TestWindowKeys::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

void TestWindowKeys::init()
{
    m_fx.setUp();
    Openers::registerAll();
    m_fx.addRep(2, "Tremblay", "Marc");
    m_fx.addClient(1000, "Auger", "Anne", QDate(1980, 3, 10), 2);
}

void TestWindowKeys::cleanup()
{
    m_fx.tearDown();
}

Form *TestWindowKeys::open(const QString &window)
{
    frmlogo *logo = formInstance<frmlogo>();
    Form *w = logo;
    if (window == "frmAssureBase" || window == "frmAssureBaseModif") {
        click(logo->cmdSoumission);
        w = formInstance<frmAssureBase>();
    } else if (window == "frmRepresentant") {
        click(logo->ssCmdToolB[1]);
        w = formInstance<frmRepresentant>();
    } else if (window == "frmAssure_Delete") {
        click(logo->ssCmdToolB[2]);
        w = formInstance<frmAssure_Delete>();
    }
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        return nullptr;
    if (window == "frmAssureBaseModif") {
        auto *screen = static_cast<frmAssureBase *>(w);
        chooseTab(screen->tabAssure, 1);
        click(screen->cmdAssurExistantModif);
        w = formInstance<frmAssureBaseModif>();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
    }
    return w;
}

void TestWindowKeys::tabStaysOffTheToolBar_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("ouverture");
    QTest::addColumn<char>("fermer");  // the accelerator of the toolbar button that closes it
    QTest::newRow("main window") << "frmlogo"
                                 << "cmdSoumission" << 'q';
    QTest::newRow("client screen") << "frmAssureBase"
                                   << "txtAssure_0" << 'q';
    QTest::newRow("representatives") << "frmRepresentant"
                                     << "cboRepres" << 'f';
    QTest::newRow("deletion") << "frmAssure_Delete"
                              << "lstAll" << 'f';
    QTest::newRow("modification") << "frmAssureBaseModif"
                                  << "txtAssure_0" << 'f';
}

// The window opens on its first input; sixty presses of Tab never reach the toolbar, and Alt with
// the underlined letter of its closing button still closes the window.
void TestWindowKeys::tabStaysOffTheToolBar()
{
    QFETCH(QString, window);
    QFETCH(QString, ouverture);
    QFETCH(char, fermer);
    QPointer<Form> w = open(window);
    QVERIFY(w);
    QCOMPARE(focusName(QApplication::focusWidget()), ouverture);

    const QString away = tabRoundLeavingTheInputs(w, 60);
    QVERIFY2(away.isEmpty(), qPrintable(away));
    QVERIFY(!g_b_Fin_App);

    QTest::keyClick(QApplication::focusWidget(), fermer, Qt::AltModifier);
    QTRY_VERIFY(!w || !w->isVisible());
}

QTEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
