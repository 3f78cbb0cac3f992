// The client screen left for a product form and come back to through the form's " Info client",
// again and again, under a real window manager: X on a display of its own (Xvfb) with openbox on
// it, the program's windows on it through Qt's X platform; every other time the window manager is
// busy as the screen comes back, as on a loaded machine. The screen comes back maximised each
// time, from each product form. And the splash's first tick leaves the window the user went on to
// in front, its box unchecked.
//
// Without Xvfb, openbox or xprop the case is skipped; scripts/packages.sh installs them. With
// BREVIO_SANS_GESTIONNAIRE set, the same returns run on the platform the environment names (the
// offscreen one under CTest), where no window manager is.
#include "FormTestSupport.h"
#include "Openers.h"
#include "WindowManager.h"
#include "frmAide.h"
#include "frmAssureBase.h"
#include "frmCalc_Corv.h"
#include "frmCalc_T100.h"
#include "frmCalc_Velmora.h"
#include "frmRepresentant.h"
#include "frmSplash.h"
#include "frmlogo.h"
#include "mod_Corv.h"
#include "mod_Velmora.h"
#include "modT100.h"

#include <QLineEdit>
#include <QScreen>
#include <QStandardPaths>

using namespace product_form_test::user;
using clients_test::choose;
using TestSupport::WindowManager;

namespace {

struct Produit {
    const char *nom;
    qint16 index;
    void (*enregistrer)();
    void (*ouvrirTaux)();
};

const Produit Produits[] = {
    {"Velmora", ProductForms::Velmora, &frmCalc_Velmora::Register, &mod_Velmora::Initialiser_RecordSets},
    {"T100", ProductForms::T100, &frmCalc_T100::Register, &modT100::Initialiser_RecordSets},
    {"Corvantique", ProductForms::Corvantique, &frmCalc_Corv::Register, &mod_Corv::Initialiser_RecordSets},
};

// Maximised as the user sees it: the window spans the screen's width, but for what the desktop
// keeps, down to its bottom.
bool fillsTheScreen(const QWidget *w)
{
    const QRect area = w->screen()->availableGeometry();
    const QRect frame = w->frameGeometry();
    return w->isVisible() && w->isMaximized() && frame.left() <= area.left() && frame.right() >= area.right()
           && frame.bottom() >= area.bottom();
}

QString seen(const QWidget *w, int retour)
{
    const QRect g = w->geometry();
    return QStringLiteral("return %1: state %2, %3x%4 at %5,%6, screen %7x%8")
        .arg(retour)
        .arg(int(w->windowState()))
        .arg(g.width())
        .arg(g.height())
        .arg(g.x())
        .arg(g.y())
        .arg(w->screen()->availableGeometry().width())
        .arg(w->screen()->availableGeometry().height());
}

}  // namespace

class TestWindowManager : public QObject
{
    Q_OBJECT
public:
    explicit TestWindowManager(const WindowManager *wm) : m_wm(wm) {}

private slots:
    void initTestCase();
    void cleanup();

    void clientScreenComesBackMaximised_data();
    void clientScreenComesBackMaximised();
    void noCheckAtTheSplashTick_data();
    void noCheckAtTheSplashTick();
    void keyboardBackBesideTheLockedList_data();
    void keyboardBackBesideTheLockedList();

private:
    // A key pressed on the keyboard of the display, as xdotool names it ("alt+c", "Return"); where
    // no window manager is, sent to the window in front.
    void press(const QString &key) const;

    const WindowManager *m_wm;  // none where no window manager is wanted
    product_form_test::ProductFolder m_fx{QStringLiteral("essai-fenetres")};
    const Produit *m_p = nullptr;
    bool m_clientsOnly = false;  // the folder set up for the clients' windows alone
};

void TestWindowManager::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
    if (!m_wm || m_wm->running())
        return;
    if (m_wm->missing())
        QSKIP(qPrintable(QStringLiteral("no window manager to test under: ") + m_wm->why()));
    QFAIL(qPrintable(m_wm->why()));
}

void TestWindowManager::cleanup()
{
    MessageBox::enableTesting(true);
    if (m_p)
        m_fx.tearDown(m_p->index);
    else if (m_clientsOnly)
        m_fx.clients().tearDown();
    m_p = nullptr;
    m_clientsOnly = false;
}

void TestWindowManager::clientScreenComesBackMaximised_data()
{
    QTest::addColumn<int>("produit");
    for (int i = 0; i < 3; ++i)
        QTest::newRow(Produits[i].nom) << i;
}

void TestWindowManager::clientScreenComesBackMaximised()
{
    QFETCH(int, produit);
    m_p = &Produits[produit];
    m_fx.setUp();
    m_fx.clients().addRep(2, QStringLiteral("Tremblay"), QStringLiteral("Marc"));
    m_fx.clients().addClient(1001, QStringLiteral("Gagnon"), QStringLiteral("Lucie"), QDate(1979, 3, 1), 2);
    m_p->enregistrer();
    m_fx.load(m_p->ouvrirTaux);

    frmAssureBase *screen = m_fx.clients().open();
    QTRY_VERIFY2_WITH_TIMEOUT(fillsTheScreen(screen), qPrintable(seen(screen, 0)), 5000);
    chooseTab(screen->tabAssure, 1);
    choose(screen->cboAssureExistant, screen->cboAssureExistant->findData(1001));
    if (m_p->index >= 0)
        choose(screen->cboChoixProduit, m_p->index);

    for (int retour = 1; retour <= 20; ++retour) {
        // Corvantique is reached by the hand-over alone, no item of the product list naming it.
        if (m_p->index == ProductForms::Corvantique)
            screen->Appel_Produit(ProductForms::Corvantique, false);
        else
            click(screen->cmdCalcPrime);
        Form *f = ProductForms::product(m_p->index).load();
        QVERIFY(!screen->isVisible());
        QVERIFY(activate(f));

        // Every other return, the window manager is busy as the screen comes back.
        const bool busy = m_wm && retour % 2 == 1;
        if (busy)
            m_wm->pause();
        click(f->findChild<QPushButton *>(QStringLiteral("cmdToolBar_2")));
        if (busy) {
            QTest::qWait(100);
            m_wm->goOn();
        }
        QVERIFY(!f->isVisible());
        QTRY_VERIFY2_WITH_TIMEOUT(fillsTheScreen(screen), qPrintable(seen(screen, retour)), 5000);
        QVERIFY(activate(screen));
    }
}

void TestWindowManager::noCheckAtTheSplashTick_data()
{
    QTest::addColumn<QString>("fenetre");
    QTest::newRow("a representative being modified") << "frmRepresentant";
    QTest::newRow("a new client's empty birth date") << "frmAssureBase";
    QTest::newRow("the main window, left as it came") << "frmlogo";
}

// Start-up is over before the splash's first second: the user has gone on, from the main window,
// to a box of another window. At the tick that window keeps the focus in that box, which is not
// checked (no message, no red label), and the main window it hid stays hidden until it closes. A
// user who stayed in the main window has it in front at the tick, its "Soumissions" focused.
void TestWindowManager::noCheckAtTheSplashTick()
{
    QFETCH(QString, fenetre);
    m_fx.setUp();
    m_clientsOnly = true;
    Openers::registerAll();
    m_fx.clients().addRep(2, QStringLiteral("Tremblay"), QStringLiteral("Marc"));

    frmSplash *splash = formInstance<frmSplash>();
    splash->show();
    splash->sFormeToShow = [] { return static_cast<QWidget *>(formInstance<frmlogo>()); };
    frmlogo *logo = formInstance<frmlogo>();
    logo->show();
    QVERIFY(activate(logo));
    splash->Unload();
    QVERIFY(isFormLoaded<frmSplash>());

    if (fenetre == "frmlogo") {
        QTRY_VERIFY_WITH_TIMEOUT(!isFormLoaded<frmSplash>(), 3000);
        QVERIFY(QTest::qWaitForWindowActive(logo));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(logo->cmdSoumission));
        return;
    }
    QLabel *label = nullptr;
    QWidget *box = nullptr;
    bool redBefore = false;
    if (fenetre == "frmRepresentant") {
        click(logo->ssCmdToolB[1]);
        auto *rep = formInstance<frmRepresentant>();
        QVERIFY(activate(rep));
        QTest::keyClick(QApplication::focusWidget(), 'm', Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(rep->txtRep[6]));
        QTest::keyClicks(rep->txtRep[6], QStringLiteral("AB"));
        label = rep->lblLabels[8];
        box = rep->txtRep[6];
    } else {
        QTest::keyClick(QApplication::focusWidget(), 's', Qt::AltModifier);
        auto *screen = formInstance<frmAssureBase>();
        QVERIFY(QTest::qWaitForWindowActive(screen));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(screen->txtAssure[0]));
        QTest::keyClicks(screen->txtAssure[0], QStringLiteral("Gagnon"));
        QTest::keyClick(screen->txtAssure[0], Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(screen->txtAssure[2]));
        label = screen->lblLabels[2];
        box = screen->txtAssure[2];
    }
    QVERIFY(isFormLoaded<frmSplash>());
    redBefore = clients_test::isRed(label);
    MessageBox::clearShown();

    QTRY_VERIFY_WITH_TIMEOUT(!isFormLoaded<frmSplash>(), 3000);
    // Time for a window manager to act on what the tick asked of it.
    QTest::qWait(300);
    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join('|')));
    QCOMPARE(clients_test::isRed(label), redBefore);
    QVERIFY(!logo->isVisible());
    QCOMPARE(QApplication::activeWindow(), box->window());
    QCOMPARE(QApplication::focusWidget(), box);
}

void TestWindowManager::press(const QString &key) const
{
    if (!m_wm) {
        const QKeySequence seq(key.compare(QLatin1String("Return"), Qt::CaseInsensitive) == 0
                                   ? QStringLiteral("Return")
                                   : QString(key).replace(QLatin1String("alt+"), QLatin1String("Alt+")));
        QTest::keyClick(QApplication::focusWidget(), seq[0].key(), seq[0].keyboardModifiers());
        return;
    }
    QProcess xdotool;
    xdotool.setProcessEnvironment(m_wm->environment());
    xdotool.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")), {QStringLiteral("key"), key});
    [&] {
        QVERIFY(xdotool.waitForFinished(5000));
        QCOMPARE(xdotool.exitCode(), 0);
    }();
}

void TestWindowManager::keyboardBackBesideTheLockedList_data()
{
    QTest::addColumn<int>("produit");
    for (int i = 0; i < 2; ++i)
        QTest::newRow(Produits[i].nom) << i;
}

// The product list has the keyboard; Alt+C opens the product, an amount is typed and Alt+C goes
// back to the clients with the quote unsaved, the list locked: the keyboard is on "Calcul des
// primes", beside it, and Enter reopens the quote rather than the product's help. On the desktop the
// keys are the display's own, with the window manager activating the windows as they come.
void TestWindowManager::keyboardBackBesideTheLockedList()
{
    QFETCH(int, produit);
    if (m_wm && QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool not installed");
    m_p = &Produits[produit];
    m_fx.setUp();
    m_fx.clients().addRep(2, QStringLiteral("Tremblay"), QStringLiteral("Marc"));
    m_fx.clients().addClient(1001, QStringLiteral("Gagnon"), QStringLiteral("Lucie"), QDate(1979, 3, 1), 2);
    m_p->enregistrer();
    m_fx.load(m_p->ouvrirTaux);

    frmAssureBase *screen = m_fx.clients().open();
    chooseTab(screen->tabAssure, 1);
    choose(screen->cboAssureExistant, screen->cboAssureExistant->findData(1001));
    choose(screen->cboChoixProduit, m_p->index);
    QVERIFY(activate(screen));
    screen->cboChoixProduit->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(screen->cboChoixProduit));

    press(QStringLiteral("alt+c"));
    Form *f = nullptr;
    QTRY_VERIFY((f = ProductForms::product(m_p->index).load()) && f->isVisible() && !screen->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(f));
    auto *montant = f->findChild<QLineEdit *>(
        QLatin1String(m_p->index == ProductForms::Velmora ? "txt_Mal_Grave_Mt" : "txtMtBase"));
    type(montant, QStringLiteral("150000"));
    leave(montant);
    MessageBox::clearShown();

    press(QStringLiteral("alt+c"));
    QTRY_VERIFY(!f->isVisible() && screen->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(screen));
    QVERIFY(!screen->cboChoixProduit->isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(screen->cmdCalcPrime));

    press(QStringLiteral("Return"));
    QTRY_VERIFY(f->isVisible() && !screen->isVisible());
    QTest::qWait(200);
    QVERIFY(!isFormLoaded<frmAide>() || !formSlot<frmAide>()->isVisible());
    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join('|')));
}

int main(int argc, char *argv[])
{
    WindowManager wm;
    const bool voulu = qEnvironmentVariableIsEmpty("BREVIO_SANS_GESTIONNAIRE");
    if (voulu && wm.start())
        wm.useForThisProcess();
    QApplication app(argc, argv);
    TestWindowManager test(voulu ? &wm : nullptr);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_manager.moc"
