// The discount dialog on a desktop: X on a display of its own (Xvfb) with openbox on it. A name
// refused by Save, then the window closed by the window manager, as its close box closes it: the
// quote keeps nothing of the refused entry.
//
// Without Xvfb, openbox or xprop the case is skipped; scripts/packages.sh installs them.
#include "FormFixture.h"
#include "WindowManager.h"

#include <QProcess>
#include <QStandardPaths>

using namespace velmora_form_test;
using TestSupport::WindowManager;

class TestRabaisDesktop : public QObject
{
    Q_OBJECT
public:
    explicit TestRabaisDesktop(const WindowManager *wm) : m_wm(wm) {}

private slots:
    void initTestCase();
    void cleanup();

    void closedByTheWindowManager();

private:
    const WindowManager *m_wm;
    FormFixture m_fx;
};

void TestRabaisDesktop::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
    if (m_wm->running())
        return;
    if (m_wm->missing())
        QSKIP(qPrintable(QStringLiteral("no window manager to test under: ") + m_wm->why()));
    QFAIL(qPrintable(m_wm->why()));
}

void TestRabaisDesktop::cleanup()
{
    m_fx.tearDown();
}

void TestRabaisDesktop::closedByTheWindowManager()
{
    m_fx.setUp();
    m_fx.rate(QStringLiteral("MA004"), 45, QStringLiteral("2"), 2.50);
    frmCalc_Velmora *f = m_fx.open();

    bool refused = false, closed = false;
    QString said;
    answerRabais([&](frmVelmo_Rabais *d) {
        tick(d->chkRabais);
        type(d->txt_Programme, QString(21, 'p'));
        click(d->cmd_Action[0]);
        refused = d->isVisible();
        QProcess wmctrl;
        wmctrl.setProcessEnvironment(m_wm->environment());
        wmctrl.start(QStandardPaths::findExecutable(QStringLiteral("wmctrl")),
                     {QStringLiteral("-i"), QStringLiteral("-c"), QString::number(d->winId())});
        wmctrl.waitForFinished(5000);
        said = QString::fromLocal8Bit(wmctrl.readAllStandardError());
        closed = QTest::qWaitFor([d] { return !d->isVisible(); }, 5000);
    });
    openRabais(f);

    QVERIFY(refused);
    QVERIFY2(closed, qPrintable(said));
    QVERIFY(!f->m_b_Rabais);
    QCOMPARE(f->m_sRabaisProg, QString());
    QVERIFY(!shownOnForm(f->fra_Rabais));
    QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("250,00"));
}

int main(int argc, char *argv[])
{
    WindowManager wm;
    if (wm.start())
        wm.useForThisProcess();
    QApplication app(argc, argv);
    TestRabaisDesktop test(&wm);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rabais_desktop.moc"
