// The program as it runs, started on a program folder given on the command line and brought by a
// user's clicks to the state a case names; it then writes "ready" and waits in its event loop for
// the end of the desktop session, which the test sends as a real signal.
//
//   sessionend_helper deletion <folder>   client 1001 deleted, the end message answered
//   sessionend_helper run <folder>        every client chosen and the deletion run under way
//   sessionend_helper product <folder>    the T100 form of client 1001 with an amount not saved
#include "Clock.h"
#include "Form.h"
#include "MessageBox.h"
#include "Openers.h"
#include "ProductForms.h"
#include "SessionEnd.h"
#include "Settings.h"
#include "frmAssure_Delete.h"
#include "frmCalc_T100.h"
#include "frmSplash.h"
#include "frmlogo.h"
#include "modMain.h"
#include "modT100.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cstdio>

namespace {

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void click(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// From here nothing answers for the user: a box or a question would wait for ever.
void ready()
{
    MessageBox::enableTesting(false);
    say("ready");
}

frmAssure_Delete *openDeletion()
{
    click(formInstance<frmlogo>()->ssCmdToolB[2]);
    return isFormLoaded<frmAssure_Delete>() ? formInstance<frmAssure_Delete>() : nullptr;
}

bool deletion()
{
    frmAssure_Delete *w = openDeletion();
    if (!w || w->lstAll->count() == 0)
        return false;
    QTest::mouseClick(w->lstAll->viewport(), Qt::LeftButton, Qt::NoModifier,
                      w->lstAll->visualItemRect(w->lstAll->item(0)).center());
    click(w->cmdRightOne);
    MessageBox::setNextAnswer(MessageBox::Ok);
    click(w->cmdDelete);
    if (MessageBox::pendingAnswers() != 0)
        return false;
    ready();
    return true;
}

bool run()
{
    frmAssure_Delete *w = openDeletion();
    if (!w || w->lstAll->count() == 0)
        return false;
    click(w->cmdRightAll);
    // Ready once the first client has gone, the run going on for the others.
    auto *once = new QObject(w);
    QObject::connect(w->lstSelected->model(), &QAbstractItemModel::rowsRemoved, once, [once] {
        delete once;
        say("ready");
    });
    MessageBox::enableTesting(false);
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    return true;
}

bool product()
{
    ProductForms::Client c;
    c.lngNoAssure = 1001;
    c.Nom = QStringLiteral("Gagnon");
    c.Prenom = QStringLiteral("Lucie");
    c.Sexe = QStringLiteral("F");
    c.Fumeur = QStringLiteral("Non");
    c.iAge = 45;
    ProductForms::Product &p = ProductForms::product(ProductForms::T100);
    auto *f = static_cast<frmCalc_T100 *>(p.load());
    f->show();
    p.setClient(f, c);
    p.Init_Assure(f);
    f->activateWindow();
    if (!QTest::qWaitForWindowActive(f))
        return false;
    f->txtMtBase->setFocus(Qt::TabFocusReason);
    f->txtMtBase->selectAll();
    QTest::keyClicks(f->txtMtBase, QStringLiteral("100000"));
    QTest::keyClick(f->txtMtBase, Qt::Key_Tab);
    QCoreApplication::processEvents();
    if (!f->m_bDataChanged)
        return false;
    ready();
    return true;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(g_s_Titre_App);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc != 3)
        return 2;
    const QString scenario = QString::fromLocal8Bit(argv[1]);
    Settings::setProgramFolder(QString::fromLocal8Bit(argv[2]));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::Canada));
    Clock::setNow(QDateTime(QDate(2024, 6, 15), QTime(10, 30)));
    // What start-up shows is answered through the seam, so that a failure shows up as a refusal.
    MessageBox::enableTesting(true);

    Openers::registerAll();
    frmCalc_T100::Register();
    const modMain::StartupHooks hooks{&modT100::Initialiser_RecordSets, {}, {}};
    if (modMain::Main(hooks) != modMain::StartResult::Running)
        return 2;
    SessionEnd::install();

    QTimer::singleShot(0, &app, [&] {
        // The splash goes at its first tick and brings the main window back: the case begins after.
        if (!QTest::qWaitFor([] { return !isFormLoaded<frmSplash>(); }, 5000) || !MessageBox::shown().isEmpty()) {
            say("refused");
            QCoreApplication::exit(3);
            return;
        }
        const bool reached = scenario == QLatin1String("deletion")  ? deletion()
                             : scenario == QLatin1String("run")     ? run()
                             : scenario == QLatin1String("product") ? product()
                                                                    : false;
        if (!reached) {
            say("refused");
            QCoreApplication::exit(3);
        }
    });
    return app.exec();
}
