// The keyboard on the main window and the windows it leads to, as a representative types: each
// opens on its first input, and Tab goes round the window's inputs without ever reaching its
// toolbar, whose accelerators still press it; the representative window keeps the keyboard on one
// of its controls after a save; Alt with a key that is no access key types nothing; and no window
// given the focus runs another window's check on a box its user never left.
#include "ClientsFixture.h"
#include "Openers.h"
#include "frmAssureBaseModif.h"
#include "frmAssure_Delete.h"
#include "frmRepresentant.h"
#include "frmSplash.h"
#include "frmlogo.h"

#include <QLabel>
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
    void representativeWindowKeepsTheKeyboard_data();
    void representativeWindowKeepsTheKeyboard();
    void altWithNoAccessKeyTypesNothing_data();
    void altWithNoAccessKeyTypesNothing();
    void noCheckTheUserDidNotCause_data();
    void noCheckTheUserDidNotCause();
    void ctrlTabTurnsTheTabsFromAnywhere_data();
    void ctrlTabTurnsTheTabsFromAnywhere();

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

namespace {

// Enter pressed where the keyboard is, as often as it takes to reach `target` (at most `times`).
bool enterUpTo(const QString &target, int times = 15)
{
    for (int i = 0; i < times && focusName(QApplication::focusWidget()) != target; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    return focusName(QApplication::focusWidget()) == target;
}

// Alt with a button's underlined letter: the button is clicked a moment later.
void accessKey(char letter)
{
    QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
    QTest::qWait(200);
}

}  // namespace

void TestWindowKeys::representativeWindowKeepsTheKeyboard_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("representatives");  // stored once it is over
    QTest::newRow("a modification saved") << "modify save"
                                          << "cboRepres" << 1;
    QTest::newRow("a new representative saved") << "new save"
                                                << "cboRepres" << 2;
    QTest::newRow("a modification abandoned") << "modify cancel"
                                              << "cboRepres" << 1;
    QTest::newRow("a new representative abandoned") << "new cancel"
                                                    << "cboRepres" << 1;
    QTest::newRow("New") << "new"
                         << "txtRep_6" << 1;
}

// With the keyboard alone: Modify or New, an address typed, Enter through the boxes up to Save,
// Enter. The window is back in viewing mode with the keyboard on its list, where Space and Enter
// act again; New puts it in the code box.
void TestWindowKeys::representativeWindowKeepsTheKeyboard()
{
    QFETCH(QString, steps);
    QFETCH(QString, focus);
    QFETCH(int, representatives);
    QPointer<Form> w = open("frmRepresentant");
    QVERIFY(w);
    auto *rep = static_cast<frmRepresentant *>(w.data());

    const bool nouveau = steps.startsWith("new");
    accessKey(nouveau ? 'p' : 'm');
    QCOMPARE(focusName(QApplication::focusWidget()), QStringLiteral("txtRep_6"));
    if (nouveau && steps != "new") {
        QTest::keyClicks(QApplication::focusWidget(), "CD5678");
        QVERIFY(enterUpTo("txtRep_0"));
        QTest::keyClicks(QApplication::focusWidget(), "Roy");
        QVERIFY(enterUpTo("txtRep_1"));
        QTest::keyClicks(QApplication::focusWidget(), "Luc");
    }
    if (steps.contains("save") || steps.contains("cancel")) {
        QVERIFY(enterUpTo("txtRep_2"));
        QTest::keyClicks(QApplication::focusWidget(), "12, rue Principale");
    }
    if (steps.contains("save")) {
        QVERIFY(enterUpTo("cmdAction_1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join('|')));
        QCOMPARE(
            TestSupport::rowCount(m_fx.cn(), "SELECT * FROM tblRepresentant WHERE Re_Adresse = '12, rue Principale'"),
            1);
    } else if (steps.contains("cancel")) {
        accessKey('b');
        QVERIFY(!rep->cmdAction[0]->isEnabled());
    }

    QWidget *now = QApplication::focusWidget();
    QVERIFY(now && now->window() == w && now->isEnabled());
    QCOMPARE(focusName(now), focus);
    QCOMPARE(TestSupport::rowCount(m_fx.cn(), "SELECT * FROM tblRepresentant"), representatives);
    if (focus == "cboRepres") {
        // The keys act on the list again: Alt+M, from there, modifies the representative shown.
        accessKey('m');
        QCOMPARE(focusName(QApplication::focusWidget()), QStringLiteral("txtRep_6"));
    }
}

void TestWindowKeys::altWithNoAccessKeyTypesNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("letters");  // pressed with Alt, none an access key of the window
    QTest::newRow("modification, province") << "frmAssureBaseModif"
                                            << "txtAssure_5"
                                            << "ez";
    // Alt+E is the existing clients' tab there.
    QTest::newRow("new client, name") << "frmAssureBase"
                                      << "txtAssure_0"
                                      << "zw";
    QTest::newRow("representatives, address") << "frmRepresentant"
                                              << "txtRep_2"
                                              << "zw";
}

// Alt with a letter that no control of the window has for its key leaves the box as typed: Alt+E
// in the province, where the user meant Save (Alt+G), does not make it "e". The window's own keys
// still act: Alt+G saves the modification, the province as typed.
void TestWindowKeys::altWithNoAccessKeyTypesNothing()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, letters);
    QPointer<Form> w = open(window);
    QVERIFY(w);
    if (window == "frmRepresentant")
        accessKey('m');
    auto *line = w->findChild<QLineEdit *>(box);
    QVERIFY(line && line->isEnabled());
    type(line, "QC");

    for (const QChar letter : letters) {
        QTest::keyClick(line, letter.toLatin1(), Qt::AltModifier);
        QTest::qWait(200);
        QCOMPARE(line->text(), QStringLiteral("QC"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(line));
    }
    QTest::keyClicks(line, "-Nord");
    QCOMPARE(line->text(), QStringLiteral("QC-Nord"));
    if (window == "frmAssureBaseModif") {
        accessKey('g');
        QTRY_COMPARE(m_fx.client(1000).value("As_Province").toString(), QStringLiteral("QC-Nord"));
    }
}

void TestWindowKeys::noCheckTheUserDidNotCause_data()
{
    QTest::addColumn<QString>("retour");
    QTest::newRow("the representative file opened from the client screen's toolbar") << "representatives";
    QTest::newRow("the splash's tick over the representative being modified") << "splash";
}

// The user never left the box he is in: a window that comes to the front and takes the focus runs
// none of its checks. From the client screen's empty birth date, the name typed, Alt+R opens the
// representative file without the invalid date's message; the splash's first tick leaves the
// representative being modified in front, its code unchecked and still focused.
void TestWindowKeys::noCheckTheUserDidNotCause()
{
    QFETCH(QString, retour);
    if (retour == "representatives") {
        QPointer<Form> w = open("frmAssureBase");
        QVERIFY(w);
        auto *screen = static_cast<frmAssureBase *>(w.data());
        type(screen->txtAssure[0], "Gagnon");
        QVERIFY(enterUpTo("txtAssure_2"));
        const bool redBefore = isRed(screen->lblLabels[2]);
        MessageBox::clearShown();
        accessKey('r');
        auto *rep = formInstance<frmRepresentant>();
        QVERIFY(QTest::qWaitForWindowActive(rep));
        QCoreApplication::processEvents();
        QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join('|')));
        QCOMPARE(isRed(screen->lblLabels[2]), redBefore);
        QCOMPARE(QApplication::focusWidget()->window(), rep);
        return;
    }
    frmSplash *splash = formInstance<frmSplash>();
    splash->show();
    splash->sFormeToShow = [] { return static_cast<QWidget *>(formInstance<frmlogo>()); };
    QPointer<Form> w = open("frmRepresentant");
    QVERIFY(w);
    auto *rep = static_cast<frmRepresentant *>(w.data());
    // Start-up is over: the splash goes at its first tick.
    splash->Unload();
    QVERIFY(isFormLoaded<frmSplash>());
    accessKey('m');
    QTest::keyClicks(QApplication::focusWidget(), "AB");
    QCOMPARE(rep->txtRep[6]->text(), QStringLiteral("AB"));

    QTRY_VERIFY_WITH_TIMEOUT(!isFormLoaded<frmSplash>(), 3000);
    QCoreApplication::processEvents();
    QVERIFY(!isRed(rep->lblLabels[8]));
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(rep));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(rep->txtRep[6]));
}

void TestWindowKeys::ctrlTabTurnsTheTabsFromAnywhere_data()
{
    QTest::addColumn<int>("tab");  // the tab shown when the keys are pressed
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const int ctrl = int(Qt::ControlModifier), ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    const struct {
        int tab;
        const char *from;
        const char *where;
    } places[] = {{0, "txtAssure_0", "the new client's name"},
                  {1, "cboAssureExistant", "the existing clients' list"},
                  {0, "cboChoixProduit", "the product list, new client"},
                  {1, "cboChoixProduit", "the product list, existing clients"},
                  {0, "cmdCalcPrime", "Calcul des primes"}};
    for (const auto &p : places) {
        QTest::addRow("Ctrl+Tab from %s", p.where) << p.tab << p.from << int(Qt::Key_Tab) << ctrl;
        // Shift+Tab comes from the keyboard as Backtab.
        QTest::addRow("Ctrl+Shift+Tab from %s", p.where) << p.tab << p.from << int(Qt::Key_Backtab) << ctrlShift;
    }
    QTest::newRow("Ctrl+Shift+Tab as Tab, from the existing clients' list")
        << 1 << "cboAssureExistant" << int(Qt::Key_Tab) << ctrlShift;
}

// Ctrl+Tab shows the next tab of the client screen and Ctrl+Shift+Tab the one before, going round
// past the last and the first, wherever the keyboard is in the window; the keyboard stays in it.
void TestWindowKeys::ctrlTabTurnsTheTabsFromAnywhere()
{
    QFETCH(int, tab);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QPointer<Form> w = open("frmAssureBase");
    QVERIFY(w);
    auto *screen = static_cast<frmAssureBase *>(w.data());
    if (tab != 0)
        chooseTab(screen->tabAssure, tab);
    auto *start = screen->findChild<QWidget *>(from);
    QVERIFY(start);
    start->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), start);

    QList<int> shown;
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCoreApplication::processEvents();
        shown << screen->tabAssure->currentIndex();
        QWidget *now = QApplication::focusWidget();
        QVERIFY2(now && now->window() == screen && now->isVisible(), qPrintable(focusName(now)));
    }
    QCOMPARE(shown, (QList<int>{1 - tab, tab}));
}

QTEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
