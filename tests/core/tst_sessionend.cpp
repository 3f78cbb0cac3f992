// The end of the desktop session inside the program: a real signal ends it as End_App does,
// every window closing once, in order, and nothing is asked; a second signal does nothing more.
// No window closes under work under way or under a question still on the stack.
#include "Form.h"
#include "MessageBox.h"
#include "SessionEnd.h"
#include "WorkUnderWay.h"
#include "modMain.h"
#include "modUtil.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <functional>

namespace {

// A window that records its closing and, like a form with something to save, may ask first.
class Window : public Form
{
public:
    Window(const QString &name, QStringList &closings, MessageBox::Button *answerInto = nullptr)
        : answerTo(answerInto),
          m_name(name),
          m_closings(closings)
    {
    }

    // Where the answer goes when the window asks: outside it, since the end deletes the window.
    MessageBox::Button *answerTo = nullptr;
    std::function<void()> whileClosing;

protected:
    bool queryUnload() override
    {
        m_closings << m_name;
        if (answerTo)
            *answerTo = MessageBox::show(this, QStringLiteral("Sauvegarde des données"),
                                         QStringLiteral("Désirez-vous sauvegarder ?"), MessageBox::Question,
                                         MessageBox::Yes | MessageBox::No, MessageBox::Yes);
        if (whileClosing)
            whileClosing();
        return true;
    }

private:
    QString m_name;
    QStringList &m_closings;
};

}  // namespace

class TestSessionEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void signalEndsAsTheProgramsEnd_data();
    void signalEndsAsTheProgramsEnd();
    void secondSignalDoesNothingMore();
    void programsOwnEndStillAsks();
    void workUnderWayFinishesFirst();
    void buttonPressedAsTheEndComesIsNotClicked_data();
    void buttonPressedAsTheEndComesIsNotClicked();
    void questionHoldingOnIsNotClosedUnder();
    void pausesEndWithTheProgram_data();
    void pausesEndWithTheProgram();

private:
    QStringList m_closings;
    int m_terminated = 0;
};

void TestSessionEnd::initTestCase()
{
    SessionEnd::install();
}

void TestSessionEnd::init()
{
    m_closings.clear();
    m_terminated = 0;
    MessageBox::enableTesting(true);
    SessionEnd::reset();
    modUtil::resetEndApp();
    modUtil::setTerminateHook([this] { ++m_terminated; });
}

void TestSessionEnd::cleanup()
{
    g_b_Fin_App = true;
    Form::UnloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modUtil::setTerminateHook(nullptr);
    modUtil::resetEndApp();
    SessionEnd::reset();
    MessageBox::enableTesting(false);
}

void TestSessionEnd::signalEndsAsTheProgramsEnd_data()
{
    QTest::addColumn<int>("signo");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestSessionEnd::signalEndsAsTheProgramsEnd()
{
    QFETCH(int, signo);
    new Window(QStringLiteral("first"), m_closings);
    MessageBox::Button answer = MessageBox::Ok;
    new Window(QStringLiteral("second"), m_closings, &answer);
    new Window(QStringLiteral("third"), m_closings);
    // What a user would have answered, had the question been put.
    MessageBox::setNextAnswer(MessageBox::Yes);

    QVERIFY(::raise(signo) == 0);

    QTRY_COMPARE(m_terminated, 1);
    QCOMPARE(m_closings, QStringList({"first", "second", "third"}));
    QVERIFY(g_b_Fin_App);
    QVERIFY(SessionEnd::isEnding());
    QVERIFY(Form::loadedForms().isEmpty());
    // Not put: the question is answered as a closed box answers it.
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(MessageBox::pendingAnswers(), 1);
    QCOMPARE(answer, MessageBox::No);
}

void TestSessionEnd::secondSignalDoesNothingMore()
{
    auto *first = new Window(QStringLiteral("first"), m_closings);
    new Window(QStringLiteral("second"), m_closings);
    first->whileClosing = [] {
        ::raise(SIGHUP);
        QTest::qWait(50);
    };

    QVERIFY(::raise(SIGTERM) == 0);

    QTRY_COMPARE(m_terminated, 1);
    QTest::qWait(50);
    QCOMPARE(m_terminated, 1);
    QCOMPARE(m_closings, QStringList({"first", "second"}));
}

// Quitting from the program itself still asks: only the session's end has nobody to answer.
void TestSessionEnd::programsOwnEndStillAsks()
{
    MessageBox::Button answer = MessageBox::Ok;
    new Window(QStringLiteral("asking"), m_closings, &answer);
    MessageBox::setNextAnswer(MessageBox::Yes);

    modUtil::End_App();

    QCOMPARE(m_terminated, 1);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(answer, MessageBox::Yes);
    QVERIFY(!SessionEnd::isEnding());
}

// The windows close only once the work under way has finished, however long it takes.
void TestSessionEnd::workUnderWayFinishesFirst()
{
    new Window(QStringLiteral("first"), m_closings);
    {
        const WorkUnderWay work;
        QVERIFY(::raise(SIGTERM) == 0);
        QTest::qWait(200);
        QVERIFY(SessionEnd::isEnding());
        QCOMPARE(m_terminated, 0);
        QVERIFY(m_closings.isEmpty());
    }
    QTRY_COMPARE(m_terminated, 1);
    QCOMPARE(m_closings, QStringList({"first"}));
}

void TestSessionEnd::buttonPressedAsTheEndComesIsNotClicked_data()
{
    QTest::addColumn<bool>("sessionEnd");
    QTest::newRow("the session's end") << true;
    QTest::newRow("the program's own end") << false;
}

// A button pressed by its accelerator is clicked a tenth of a second later. The end coming meanwhile
// unloads its window; the click, come as the program still runs, does nothing: its work would start
// in a window already closed.
void TestSessionEnd::buttonPressedAsTheEndComesIsNotClicked()
{
    QFETCH(bool, sessionEnd);
    QPointer<Window> w = new Window(QStringLiteral("saving"), m_closings);
    auto *save = new QPushButton(QStringLiteral("Enre&gistrer"), w);
    int clicks = 0;
    connect(save, &QPushButton::clicked, this, [&clicks] { ++clicks; });
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
    QVERIFY(save->isDown());

    if (sessionEnd)
        QVERIFY(::raise(SIGTERM) == 0);
    else
        modUtil::End_App();
    // Events run as the program runs on to its exit, the unloaded window not yet deleted.
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    QCOMPARE(m_terminated, 1);
    QCOMPARE(m_closings, QStringList({"saving"}));
    QVERIFY(w);
    QCOMPARE(clicks, 0);
}

namespace {
// A dialog that does not close when told to.
class Stubborn : public QDialog
{
public:
    void done(int) override {}
};
}  // namespace

// A question that does not return when nobody answers: past the deadline its loop is left, so
// that it returns, and the windows close only then, in the program's own loop.
void TestSessionEnd::questionHoldingOnIsNotClosedUnder()
{
    MessageBox::enableTesting(false);
    new Window(QStringLiteral("asking"), m_closings);
    Stubborn question;
    QTimer::singleShot(50, &question, [] { ::raise(SIGTERM); });
    QElapsedTimer held;
    held.start();

    QCOMPARE(MessageBox::exec(&question), int(QDialog::Rejected));

    QVERIFY(held.elapsed() >= 4500);
    QCOMPARE(m_terminated, 0);
    QVERIFY(m_closings.isEmpty());
    QCOMPARE(SessionEnd::exec(), 0);
    QCOMPARE(m_terminated, 1);
    QCOMPARE(m_closings, QStringList({"asking"}));
}

void TestSessionEnd::pausesEndWithTheProgram_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("the session ends during the pause") << "during";
    QTest::newRow("the session has ended") << "ended";
    QTest::newRow("the program's own end has run") << "End_App";
}

// A pause asked for while the program ends, or under way when it begins to, returns at once: the
// end neither waits for it nor spins through it.
void TestSessionEnd::pausesEndWithTheProgram()
{
    QFETCH(QString, when);
    // Keeps the windows, and the test's event loop, from ending meanwhile.
    const WorkUnderWay work;
    if (when == QLatin1String("during")) {
        QTimer::singleShot(50, [] { ::raise(SIGTERM); });
    } else if (when == QLatin1String("ended")) {
        QVERIFY(::raise(SIGTERM) == 0);
        QTRY_VERIFY(SessionEnd::isEnding());
    } else {
        modUtil::End_App();
    }
    QElapsedTimer paused;
    paused.start();

    modUtil::Pause_Secondes(10);

    QVERIFY2(paused.elapsed() < 3000, qPrintable(QString::number(paused.elapsed())));
    QVERIFY(SessionEnd::isEnding() || g_b_Fin_App);
}

QTEST_MAIN(TestSessionEnd)
#include "tst_sessionend.moc"
