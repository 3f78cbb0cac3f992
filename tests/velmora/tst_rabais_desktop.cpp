// The discount dialog on a desktop: X on a display of its own (Xvfb) with openbox on it. A name
// refused by Save, then the dialog left another way than its buttons: a click on the close box of
// the frame openbox draws, the window manager's own close request, or Escape typed on the display.
// The quote, its illustration and its barcode keep nothing of the refused entry.
//
// Without Xvfb, openbox, xprop, xdotool or wmctrl the case is skipped; scripts/packages.sh
// installs them.
#include "FormFixture.h"
#include "TQ_Barcode.h"
#include "VelmoraReports.h"
#include "WindowManager.h"
#include "report/Report.h"

#include <QProcess>
#include <QStandardPaths>

using namespace velmora_form_test;
using product_form_test::rowsOf;
using product_form_test::StandInScreen;
using TestSupport::WindowManager;

class TestRabaisDesktop : public QObject
{
    Q_OBJECT
public:
    explicit TestRabaisDesktop(const WindowManager *wm) : m_wm(wm) {}

private slots:
    void initTestCase();
    void cleanup();

    void leftWithoutItsButtons_data();
    void leftWithoutItsButtons();

private:
    // A program of the desktop run on the display; what it said on its error output, empty when
    // it ran well.
    QString run(const QString &program, const QStringList &arguments) const;

    const WindowManager *m_wm;
    FormFixture m_fx;
    StandInScreen m_screen;
};

void TestRabaisDesktop::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
    if (!m_wm->running()) {
        if (m_wm->missing())
            QSKIP(qPrintable(QStringLiteral("no window manager to test under: ") + m_wm->why()));
        QFAIL(qPrintable(m_wm->why()));
    }
    for (const char *tool : {"xdotool", "wmctrl"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP(qPrintable(QLatin1String(tool) + QStringLiteral(" not installed")));
}

void TestRabaisDesktop::cleanup()
{
    ClientScreen::setDestroyed(&m_screen);
    m_fx.tearDown();
}

QString TestRabaisDesktop::run(const QString &program, const QStringList &arguments) const
{
    QProcess p;
    p.setProcessEnvironment(m_wm->environment());
    p.start(QStandardPaths::findExecutable(program), arguments);
    if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return program + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError())
               + QStringLiteral(" (exit ") + QString::number(p.exitCode()) + QLatin1Char(')');
    return QString();
}

void TestRabaisDesktop::leftWithoutItsButtons_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("before");  // the programme in force; empty for no discount
    for (const char *way : {"close box", "window manager's close", "Escape"}) {
        QTest::addRow("%s, no discount", way) << way << "";
        QTest::addRow("%s, a discount in force", way) << way << "Club Or";
    }
}

void TestRabaisDesktop::leftWithoutItsButtons()
{
    QFETCH(QString, way);
    QFETCH(QString, before);
    m_fx.setUp();
    m_fx.rate(QStringLiteral("MA004"), 45, QStringLiteral("2"), 2.50);
    m_fx.rates().requirement(0, 120, velmora_test::money(0), velmora_test::money(10000000), 1, "AP", "AP-E");
    m_fx.rates().text("AP", "Analyse de sang", "Blood test");
    m_screen.id = ReportIdentity();
    m_screen.id.lngNoAss = 1001;
    m_screen.id.Nom = QStringLiteral("Gagnon");
    m_screen.id.Prenom = QStringLiteral("Lucie");
    ClientScreen::setLoaded(&m_screen);
    frmCalc_Velmora *f = m_fx.open();
    if (!before.isEmpty())
        setRabais(f, true, before);
    const QString premium = f->txt_Base_MtPrime_A->text();
    MessageBox::clearShown();

    bool refused = false, framed = false, closed = false;
    QString said;
    answerRabais([&](frmVelmo_Rabais *d) {
        if (!d->chkRabais->isChecked())
            tick(d->chkRabais);
        type(d->txt_Programme, QString(21, 'p'));
        click(d->cmd_Action[0]);
        refused = d->isVisible();
        // openbox has framed the window: the frame's title bar stands above it.
        framed = QTest::qWaitFor([d] { return d->frameGeometry().top() < d->geometry().top(); }, 5000);
        if (!framed || !activate(d))
            return;
        if (way == QLatin1String("close box")) {
            // The close box is the last button of the title bar, at its right end.
            const QRect frame = d->frameGeometry();
            const int bar = d->geometry().top() - frame.top();
            const QPoint box(frame.right() - bar / 2, frame.top() + bar / 2);
            said = run(QStringLiteral("xdotool"),
                       {QStringLiteral("mousemove"), QString::number(box.x()), QString::number(box.y()),
                        QStringLiteral("click"), QStringLiteral("1")});
        } else if (way == QLatin1String("window manager's close")) {
            said = run(QStringLiteral("wmctrl"),
                       {QStringLiteral("-i"), QStringLiteral("-c"), QString::number(d->winId())});
        } else {
            said = run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
        }
        // Unloaded rather than hidden, the dialog would be gone.
        const QPointer<frmVelmo_Rabais> dialog(d);
        closed = QTest::qWaitFor([dialog] { return !dialog || !dialog->isVisible(); }, 5000);
    });
    openRabais(f);

    QVERIFY(refused);
    QVERIFY(framed);
    QVERIFY2(closed, qPrintable(said));
    QCOMPARE(MessageBox::shown().size(), 2);  // the dialog and its refusal, no other box
    QCOMPARE(f->m_b_Rabais, !before.isEmpty());
    QCOMPARE(f->m_sRabaisProg, before);
    QCOMPARE(shownOnForm(f->fra_Rabais), !before.isEmpty());
    QCOMPARE(f->txt_Base_MtPrime_A->text(), premium);

    // The illustration prints no discount line of an empty programme, and the barcode carries the
    // discount as it stands.
    f->m_b_Sec_Couv = f->m_b_Sec_Somaire = f->m_b_Sec_ResumeProtect = true;
    QVERIFY(f->Rap_Preparer_Main());
    const QList<product_form_test::Row> header = rowsOf(VelmoraReports::CR_Velm().dataSource());
    QCOMPARE(header.size(), 1);
    const QString line = header.first().value(QStringLiteral("Velm_lblRabais")).toString();
    QVERIFY2(!line.contains(QLatin1String("()")), qPrintable(line));
    QVERIFY2(before.isEmpty() ? line.isEmpty() : line.contains(QLatin1Char('(') + before + QLatin1Char(')')),
             qPrintable(line));
    const BarcodeSubmission carried = BarcodeSubmission::from(*f);
    QCOMPARE(carried.m_b_Rabais, !before.isEmpty());
    QCOMPARE(carried.m_sRabaisProg, before);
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
