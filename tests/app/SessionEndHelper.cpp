// The program as it runs, started on a program folder given on the command line and brought by a
// user's clicks to the state a case names; it then writes "ready" and waits in its event loop for
// the end of the desktop session, which the test sends as a real signal.
//
//   sessionend_helper deletion <folder>   client 1001 deleted, the end message answered
//   sessionend_helper run <folder>        every client chosen and the deletion run under way
//   sessionend_helper run:<n> <folder>    the same, held inside the run once n clients have gone
//   sessionend_helper velmora-save:<moment> <folder>, t100-save:<moment> <folder>
//                                         a new client typed, handed over to the product, an
//                                         amount typed and saved from the form; held inside the
//                                         save at the moment named (entry: the client screen about
//                                         to write the client; client: the client written, his
//                                         submission not yet; submission: the submission written,
//                                         not yet marked as saved), or, for "clicked", ready just
//                                         before the click
//   sessionend_helper client-save:<moment> <folder>
//                                         the same for Velmora, but back on the client screen, its
//                                         own Save clicked and held at entry or client
//   sessionend_helper corv-form:new <folder>, corv-form:existing <folder>
//                                         a new client typed (or the first existing client chosen)
//                                         and handed over to Corvantique, off the product list: its
//                                         class, T1 and an amount typed, ready to be saved by the
//                                         test's own key press on the desktop
//   sessionend_helper product <folder>    the T100 form of client 1001 with an amount not saved
//   sessionend_helper preparation <folder>  the same, View/Print, held inside the preparation
//
// In the cases below, the program is asking something at that moment; "ready" comes once the box
// or dialog is on screen:
//   quit          the T100 amount not saved, the main window's Quitter: the save question
//   close         the same, the form's own close: the save question
//   box           a T100 amount refused as the user leaves it: its message box
//   preview       the T100 amount not saved, View/Print: the preview
//   sections      a Velmora amount not saved, View/Print: the print-sections dialog
//   endmessage    client 1001 deleted: the end message
//   modification  client 1001's city changed on the modification window, closed: the save question
//   representative  representative 77's city changed, closed: the save question
#include "ClientsFixture.h"
#include "Clock.h"
#include "Form.h"
#include "MessageBox.h"
#include "NameListView.h"
#include "Openers.h"
#include "ProductForms.h"
#include "SessionEnd.h"
#include "Settings.h"
#include "StatusBar.h"
#include "frmAssure_Delete.h"
#include "frmAssureBase.h"
#include "frmAssureBaseModif.h"
#include "frmCalc_Corv.h"
#include "frmCalc_T100.h"
#include "frmCalc_Velmora.h"
#include "frmRepresentant.h"
#include "frmSplash.h"
#include "frmlogo.h"
#include "modMain.h"
#include "modT100.h"
#include "mod_Corv.h"
#include "mod_Velmora.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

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

// Holds the program, inside whatever it is doing, until the session's end has begun: the test
// sends its signal on "ready". What was under way then goes on.
void holdUntilSessionEnds()
{
    say("ready");
    QElapsedTimer waited;
    waited.start();
    while (!SessionEnd::isEnding() && waited.elapsed() < 30000) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
}

// Types into a box, all its text replaced; `leave` then tabs out of it.
void type(QLineEdit *box, const QString &text, bool leave = true)
{
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, text);
    if (!leave)
        return;
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// The window loaded and active, or null.
template <typename W>
W *activeWindow()
{
    if (!isFormLoaded<W>())
        return nullptr;
    W *w = formInstance<W>();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w) ? w : nullptr;
}

frmAssure_Delete *openDeletion()
{
    click(formInstance<frmlogo>()->ssCmdToolB[2]);
    return isFormLoaded<frmAssure_Delete>() ? formInstance<frmAssure_Delete>() : nullptr;
}

// The deletion window, its first client moved to the clients to delete.
frmAssure_Delete *firstClientChosen()
{
    frmAssure_Delete *w = openDeletion();
    if (!w || w->lstAll->count() == 0)
        return nullptr;
    QTest::mouseClick(w->lstAll->viewport(), Qt::LeftButton, Qt::NoModifier,
                      w->lstAll->visualRect(w->lstAll->model()->index(0, 0)).center());
    click(w->cmdRightOne);
    return w;
}

bool deletion()
{
    frmAssure_Delete *w = firstClientChosen();
    if (!w)
        return false;
    MessageBox::setNextAnswer(MessageBox::Ok);
    click(w->cmdDelete);
    if (MessageBox::pendingAnswers() != 0)
        return false;
    ready();
    return true;
}

// Ready once the first client has gone, the run going on for the others; or, with a count, held
// inside the run once that many clients have gone.
bool run(const QString &count)
{
    frmAssure_Delete *w = openDeletion();
    if (!w || w->lstAll->count() == 0)
        return false;
    click(w->cmdRightAll);
    const int chosen = w->lstSelected->count();
    const bool hold = !count.isEmpty();
    const int gone = hold ? count.toInt() : 1;
    auto done = std::make_shared<bool>(false);
    QObject::connect(w->lstSelected->model(), &QAbstractItemModel::rowsRemoved, w, [=] {
        if (*done || chosen - w->lstSelected->count() < gone)
            return;
        *done = true;
        if (hold)
            holdUntilSessionEnds();
        else
            say("ready");
    });
    MessageBox::enableTesting(false);
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    return true;
}

// The client screen, client 1001 chosen among the existing clients.
frmAssureBase *clientScreen()
{
    click(formInstance<frmlogo>()->cmdSoumission);
    if (!isFormLoaded<frmAssureBase>())
        return nullptr;
    frmAssureBase *screen = formInstance<frmAssureBase>();
    clients_test::chooseTab(screen->tabAssure, 1);
    clients_test::choose(screen->cboAssureExistant, screen->cboAssureExistant->findData(1001));
    return screen;
}

// The client screen, a new client typed on it: Anne Bouchard, born 1 March 1979, representative 77.
frmAssureBase *newClientScreen()
{
    click(formInstance<frmlogo>()->cmdSoumission);
    if (!isFormLoaded<frmAssureBase>())
        return nullptr;
    frmAssureBase *screen = formInstance<frmAssureBase>();
    type(screen->txtAssure[0], QStringLiteral("Bouchard"));
    type(screen->txtAssure[1], QStringLiteral("Anne"));
    type(screen->txtAssure[2], QStringLiteral("1979-03-01"));
    clients_test::choose(screen->cboRepres, screen->cboRepres->findData(77));
    return screen;
}

// The product's form for the client of the screen, opened from it, the amount typed in its box
// and the box left, as a user does.
template <typename F>
F *productWithAmount(frmAssureBase *screen, qint16 kind, QLineEdit *F::*box, const QString &amount)
{
    if (!screen)
        return nullptr;
    clients_test::choose(screen->cboChoixProduit, kind);
    click(screen->cmdCalcPrime);
    F *f = activeWindow<F>();
    if (!f)
        return nullptr;
    type(f->*box, amount);
    // The form shows that a change waits to be saved.
    return f->lblSaveAfaire->isVisible() ? f : nullptr;
}

frmCalc_T100 *t100(const QString &amount = QStringLiteral("100000"))
{
    return productWithAmount(clientScreen(), ProductForms::T100, &frmCalc_T100::txtMtBase, amount);
}

bool product()
{
    if (!t100())
        return false;
    ready();
    return true;
}

// Plays what the user does that brings a question up, and says "ready" once the window of the
// class expected is on screen, its event loop waiting for an answer that nobody gives.
bool readyWhenAsked(const char *expected, QWidget *target, const std::function<void(QWidget *)> &act)
{
    if (!target)
        return false;
    MessageBox::enableTesting(false);
    auto *poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll, expected] {
        QWidget *up = QApplication::activeModalWidget();
        if (!up || !up->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        if (up->inherits(expected)) {
            say("ready");
        } else {
            std::printf("refused: %s is up\n", up->metaObject()->className());
            std::fflush(stdout);
        }
    });
    poll->start(20);
    QTimer::singleShot(0, target, [target, act] { act(target); });
    return true;
}

bool readyWhenAsked(const char *expected, QWidget *button)
{
    return readyWhenAsked(expected, button, [](QWidget *b) { QTest::mouseClick(b, Qt::LeftButton); });
}

QWidget *t100Button(int index)
{
    frmCalc_T100 *f = t100();
    return f ? f->cmdToolBar[index] : nullptr;
}

// An amount refused as the user leaves its box: the box's message.
bool refusedAmount()
{
    frmCalc_T100 *f = t100();
    if (!f)
        return false;
    type(f->txtMtBase, QStringLiteral("1"), false);
    return readyWhenAsked("QMessageBox", f->txtMtBase, [](QWidget *b) { QTest::keyClick(b, Qt::Key_Tab); });
}

QWidget *velmoraButton(int index)
{
    auto *f = productWithAmount(clientScreen(), ProductForms::Velmora, &frmCalc_Velmora::txt_Mal_Grave_Mt,
                                QStringLiteral("50000"));
    return f ? f->cmdToolBar[index] : nullptr;
}

// Client 1001's city changed on the modification window, opened from the client screen.
QWidget *modification()
{
    frmAssureBase *screen = clientScreen();
    if (!screen)
        return nullptr;
    click(screen->cmdAssurExistantModif);
    frmAssureBaseModif *w = activeWindow<frmAssureBaseModif>();
    if (!w)
        return nullptr;
    type(w->txtAssure[4], QStringLiteral("Gatineau"));
    return w->dataChanged() ? w->cmdToolBar[1] : nullptr;
}

// Representative 77's city changed on the representative window.
QWidget *representative()
{
    click(formInstance<frmlogo>()->ssCmdToolB[1]);
    frmRepresentant *w = activeWindow<frmRepresentant>();
    if (!w)
        return nullptr;
    clients_test::choose(w->cboRepres, w->cboRepres->findData(77));
    click(w->cmdRep[1]);
    type(w->txtRep[3], QStringLiteral("Gatineau"));
    return w->cmdToolBar[1];
}

// Clicks the button; inside the work the click starts, the program is held at the first moment
// `at` holds. Nothing answers for the user from the click on.
bool holdWhen(QWidget *button, const std::function<bool()> &at)
{
    if (!button)
        return false;
    MessageBox::enableTesting(false);
    bool held = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        if (held || !at())
            return;
        held = true;
        watch.stop();
        holdUntilSessionEnds();
    });
    watch.start();
    QTest::mouseClick(button, Qt::LeftButton);
    if (!held)
        say("refused: the moment never came");
    return held;
}

// How far a new client's save has gone: the client screen saving him, his row written, his
// submission's row written too (in the table given, by its number column).
enum class SaveMoment { Entry, Client, Submission };

std::optional<SaveMoment> saveMoment(const QString &name)
{
    if (name == QLatin1String("entry"))
        return SaveMoment::Entry;
    if (name == QLatin1String("client"))
        return SaveMoment::Client;
    if (name == QLatin1String("submission"))
        return SaveMoment::Submission;
    return std::nullopt;
}

bool saveAt(SaveMoment moment, frmAssureBase *screen, QWidget *saveButton, QLabel *toSave, const QString &table,
            const QString &column)
{
    if (!screen || !saveButton)
        return false;
    auto cn = std::make_shared<db::Connection>();
    cn->Open(g_s_Provider + g_s_Cnx_Assur);
    const auto submissions = [cn, screen, table, column] {
        return TestSupport::rowCount(*cn, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, column),
                                     {screen->m_NA_lngNoAssure});
    };
    return holdWhen(saveButton, [=] {
        switch (moment) {
        case SaveMoment::Entry:
            return screen->m_NA_lngNoAssure == 0
                   && screen->statBar->panels[0]->text() == QLatin1String(" Sauvegarde du nouveau client, en cours");
        case SaveMoment::Client:
            return screen->m_NA_lngNoAssure != 0 && submissions() == 0;
        case SaveMoment::Submission:
            return screen->m_NA_lngNoAssure != 0 && submissions() == 1 && toSave->isVisible();
        }
        return false;
    });
}

// A new client's submission saved from its form: held at a moment of the save, or, for
// "clicked", ready just before the click, which comes right after.
template <typename F>
bool newClientSave(const QString &moment, qint16 kind, QLineEdit *F::*box, const QString &amount, const QString &table,
                   const QString &column)
{
    frmAssureBase *screen = newClientScreen();
    F *f = productWithAmount(screen, kind, box, amount);
    if (!f)
        return false;
    QWidget *save = f->cmdToolBar[4];
    if (moment == QLatin1String("clicked")) {
        ready();
        QTimer::singleShot(0, save, [save] { QTest::mouseClick(save, Qt::LeftButton); });
        return true;
    }
    const std::optional<SaveMoment> at = saveMoment(moment);
    return at && saveAt(*at, screen, save, f->lblSaveAfaire, table, column);
}

// A new client handed over to Velmora with an amount not saved, then saved from the client screen
// the user went back to, held at a moment of that save: the client gets his number, the
// submission stays unsaved.
bool clientSaveBehindVelmora(const QString &moment)
{
    frmAssureBase *screen = newClientScreen();
    auto *f =
        productWithAmount(screen, ProductForms::Velmora, &frmCalc_Velmora::txt_Mal_Grave_Mt, QStringLiteral("50000"));
    if (!f)
        return false;
    click(f->cmdToolBar[2]);
    const std::optional<SaveMoment> at = saveMoment(moment);
    return at && activeWindow<frmAssureBase>()
           && saveAt(*at, screen, screen->cmdActionNvAssure[1], f->lblSaveAfaire, QStringLiteral("tblAssureVelmora"),
                     QStringLiteral("Velm_NoAssure"));
}

// Corvantique is off the client screen's list of products: the screen hands the client over to it as
// "Calcul des primes" does to the others. The form active, ready for the user's press.
bool corvantiqueForm(const QString &client)
{
    click(formInstance<frmlogo>()->cmdSoumission);
    if (!isFormLoaded<frmAssureBase>())
        return false;
    frmAssureBase *screen = formInstance<frmAssureBase>();
    const bool newClient = client == QLatin1String("new");
    if (newClient) {
        type(screen->txtAssure[0], QStringLiteral("Gagnon"));
        type(screen->txtAssure[1], QStringLiteral("Lucie"));
        type(screen->txtAssure[2], QStringLiteral("1979-03-01"));
        if (!screen->Valider_NouvelAssure())
            return false;
        screen->Remplir_Variables_NouvelAssure();
    } else {
        clients_test::chooseTab(screen->tabAssure, 1);
    }
    screen->Appel_Produit(ProductForms::Corvantique, newClient);
    auto *f = activeWindow<frmCalc_Corv>();
    if (!f)
        return false;
    auto *classe = f->findChild<QLineEdit *>(QStringLiteral("txtClasse"));
    type(classe, QStringLiteral("A"));
    clients_test::tick(f->findChild<QWidget *>(QStringLiteral("chk_Vie_0")));
    type(f->findChild<QLineEdit *>(QStringLiteral("txt_Vie_Mt_0")), QStringLiteral("60000"));
    if (!f->lblSaveAfaire->isVisible() || !activeWindow<frmCalc_Corv>())
        return false;
    ready();
    return true;
}

// The T100 amount not saved, View/Print: held inside the illustration's preparation.
bool preparation()
{
    frmCalc_T100 *f = t100();
    return f && holdWhen(f->cmdToolBar[3], [f] {
               return f->statBar->panels[0]->text() == QStringLiteral(" Préparation du rapport, en cours");
           });
}

// Client 1001 deleted: the end message is the question.
bool endMessage()
{
    frmAssure_Delete *w = firstClientChosen();
    return w && readyWhenAsked("QMessageBox", w->cmdDelete);
}

bool reach(const QString &scenario)
{
    // A scenario may name a moment after a colon.
    const QString moment = scenario.section(QLatin1Char(':'), 1);
    const QString name = scenario.section(QLatin1Char(':'), 0, 0);
    if (name == QLatin1String("velmora-save"))
        return newClientSave(moment, ProductForms::Velmora, &frmCalc_Velmora::txt_Mal_Grave_Mt, QStringLiteral("50000"),
                             QStringLiteral("tblAssureVelmora"), QStringLiteral("Velm_NoAssure"));
    if (name == QLatin1String("client-save"))
        return clientSaveBehindVelmora(moment);
    if (name == QLatin1String("corv-form"))
        return corvantiqueForm(moment);
    if (name == QLatin1String("t100-save"))
        return newClientSave(moment, ProductForms::T100, &frmCalc_T100::txtMtBase, QStringLiteral("100000"),
                             QStringLiteral("tblAssureT100"), QStringLiteral("T100_NoAssure"));
    if (scenario == QLatin1String("deletion"))
        return deletion();
    if (name == QLatin1String("run"))
        return run(moment);
    if (scenario == QLatin1String("product"))
        return product();
    if (scenario == QLatin1String("quit"))
        return t100() && readyWhenAsked("frm_VB_YesNo", formInstance<frmlogo>()->ssCmdToolB[0]);
    if (scenario == QLatin1String("close"))
        return readyWhenAsked("frm_VB_YesNo", t100Button(1));
    if (scenario == QLatin1String("box"))
        return refusedAmount();
    if (scenario == QLatin1String("preparation"))
        return preparation();
    if (scenario == QLatin1String("preview"))
        return readyWhenAsked("frmCrViewer", t100Button(3));
    if (scenario == QLatin1String("sections"))
        return readyWhenAsked("frmVelmo_Choix_Impresion", velmoraButton(3));
    if (scenario == QLatin1String("endmessage"))
        return endMessage();
    if (scenario == QLatin1String("modification"))
        return readyWhenAsked("frm_VB_YesNo", modification());
    if (scenario == QLatin1String("representative"))
        return readyWhenAsked("frm_VB_YesNo", representative());
    return false;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SessionEnd::install();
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
    frmCalc_Velmora::Register();
    frmCalc_T100::Register();
    // Corvantique's rates are opened only where a case uses its form.
    const bool corvantique = scenario.startsWith(QLatin1String("corv-"));
    if (corvantique)
        frmCalc_Corv::Register();
    const modMain::StartupHooks hooks{&modT100::Initialiser_RecordSets,
                                      corvantique ? &mod_Corv::Initialiser_RecordSets : nullptr,
                                      &mod_Velmora::Initialiser_RecordSets};
    if (modMain::Main(hooks) != modMain::StartResult::Running)
        return 2;

    QTimer::singleShot(0, &app, [&] {
        // The splash goes at its first tick and brings the main window back: the case begins after.
        if (!QTest::qWaitFor([] { return !isFormLoaded<frmSplash>(); }, 5000) || !MessageBox::shown().isEmpty()) {
            say("refused");
            QCoreApplication::exit(3);
            return;
        }
        if (!reach(scenario)) {
            say("refused");
            QCoreApplication::exit(3);
        }
    });
    return SessionEnd::exec();
}
