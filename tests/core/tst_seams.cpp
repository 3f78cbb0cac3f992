/*
 * Exercises the switches that let tests replace message boxes, modal dialogs, the clock and the
 * program folder. With testing on, MessageBox takes its answers and dialog actions from queues
 * filled beforehand and records what was put, to be read back through shown(). Queues, frozen time
 * and folder are static state, so init() turns testing on afresh for each row and cleanup() puts
 * everything back. One case turns testing off and answers a real QMessageBox with a key press. The
 * Settings cases write a small ini file into a temporary folder and point the program folder at
 * it.
 */
#include "Clock.h"
#include "MessageBox.h"
#include "Settings.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// Test tables hold their values by meta-type, so these types are declared before addColumn and
// QFETCH use them.
Q_DECLARE_METATYPE(MessageBox::Icon)
Q_DECLARE_METATYPE(MessageBox::Button)
Q_DECLARE_METATYPE(MessageBox::Buttons)

namespace {
// Becomes the application name in initTestCase(), and is then the title expected of a box shown
// without one.
const QString ProgramTitle = QStringLiteral("Ardenix Assurance - Illustrations");
}

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the table of
// its namesake, and init() and cleanup() run around each row, not once per function.
class TestSeams : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void boxRecordsWhatTheUserSees_data();
    void boxRecordsWhatTheUserSees();
    void queuedAnswersComeBackInOrder();
    void emptyQueueAnswersTheDefault_data();
    void emptyQueueAnswersTheDefault();
    void unofferedAnswerIsReported();
    void whatHappensWhileABoxIsUpRunsBeforeItsAnswer();
    void enableTestingStartsAfresh();
    void realBoxAnswersKeys_data();
    void realBoxAnswersKeys();

    void dialogRunsQueuedAction_data();
    void dialogRunsQueuedAction();
    void dialogActionMayOpenMoreBoxesAndDialogs();

    void frozenClockStandsStill();
    void unfrozenClockFollowsSystem_data();
    void unfrozenClockFollowsSystem();

    void databasePassword_data();
    void databasePassword();
    void otherValues();
    void programFolder_data();
    void programFolder();
};

void TestSeams::initTestCase()
{
    QCoreApplication::setApplicationName(ProgramTitle);
}

void TestSeams::init()
{
    // Turning testing on also empties the queues and the records, as enableTestingStartsAfresh()
    // checks, so no row sees answers left over from the one before.
    MessageBox::enableTesting(true);
}

void TestSeams::cleanup()
{
    // A failed QCOMPARE only returns from the test function. The resets stand here, not at the end
    // of each case, so that they run after a failure too.
    MessageBox::enableTesting(false);
    Clock::reset();
    Settings::setProgramFolder(QString());
}

void TestSeams::boxRecordsWhatTheUserSees_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<MessageBox::Icon>("icon");
    QTest::addColumn<MessageBox::Buttons>("buttons");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<MessageBox::Buttons>("shownButtons");

    using MB = MessageBox;
    QTest::newRow("own title") << "Client" << MB::Question << MB::Buttons(MB::Yes | MB::No) << "Client"
                               << MB::Buttons(MB::Yes | MB::No);
    // The table checks the type of each value against its column: a lone MB::Ok is a Button, so it
    // is wrapped to become Buttons.
    QTest::newRow("empty title is program title")
        << QString() << MB::Warning << MB::Buttons(MB::Ok) << ProgramTitle << MB::Buttons(MB::Ok);
    // An empty set goes in and Ok is recorded: shownButtons holds what the box offers, not what
    // the caller passed.
    QTest::newRow("no buttons means Ok") << "Quote" << MB::Critical << MB::Buttons() << "Quote" << MB::Buttons(MB::Ok);
    QTest::newRow("no icon") << "Quote" << MB::NoIcon << MB::Buttons(MB::Yes | MB::No | MB::Cancel) << "Quote"
                             << MB::Buttons(MB::Yes | MB::No | MB::Cancel);
}

void TestSeams::boxRecordsWhatTheUserSees()
{
    QFETCH(QString, title);
    QFETCH(MessageBox::Icon, icon);
    QFETCH(MessageBox::Buttons, buttons);
    QFETCH(QString, shownTitle);
    QFETCH(MessageBox::Buttons, shownButtons);

    // Characters that mean something in markup must reach the record as typed, neither escaped nor
    // dropped.
    const QString text = QStringLiteral("Save <changes> to Smith & Sons?");
    // Ok is passed as default even in rows that do not offer it. The answer is not looked at here,
    // only the record.
    MessageBox::show(nullptr, title, text, icon, buttons, MessageBox::Ok);

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, shownTitle);
    QCOMPARE(shown[0].text, text);
    QCOMPARE(shown[0].icon, icon);
    QCOMPARE(shown[0].buttons, shownButtons);
    QVERIFY(!shown[0].isDialog);

    MessageBox::clearShown();
    QVERIFY(MessageBox::shown().isEmpty());
}

// The queue wins over the default button. Each of the first three calls names a default other than
// the queued answer, so only an answer taken from the queue passes. The fourth call finds the
// queue empty and gets its default, No.
void TestSeams::queuedAnswersComeBackInOrder()
{
    const MessageBox::Buttons all = MessageBox::Yes | MessageBox::No | MessageBox::Cancel;
    MessageBox::setNextAnswer(MessageBox::No);
    MessageBox::setNextAnswer(MessageBox::Cancel);
    MessageBox::setNextAnswer(MessageBox::Yes);
    QCOMPARE(MessageBox::pendingAnswers(), 3);

    QCOMPARE(MessageBox::show(nullptr, "1", "first", MessageBox::Question, all, MessageBox::Yes), MessageBox::No);
    QCOMPARE(MessageBox::show(nullptr, "2", "second", MessageBox::Question, all, MessageBox::Yes), MessageBox::Cancel);
    QCOMPARE(MessageBox::pendingAnswers(), 1);
    QCOMPARE(MessageBox::show(nullptr, "3", "third", MessageBox::Question, all, MessageBox::No), MessageBox::Yes);
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    QCOMPARE(MessageBox::show(nullptr, "4", "fourth", MessageBox::Question, all, MessageBox::No), MessageBox::No);

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown[0].text, QStringLiteral("first"));
    QCOMPARE(shown[3].text, QStringLiteral("fourth"));
}

void TestSeams::whatHappensWhileABoxIsUpRunsBeforeItsAnswer()
{
    QStringList seen;
    // The callback runs while the outer box counts as up. The outer record is already the last in
    // shown(), and the outer answer, No, has already left the queue, so the inner box takes
    // Cancel. The outer call still returns its own No afterwards.
    MessageBox::setNextAnswer(MessageBox::No, [&] {
        seen << MessageBox::shown().constLast().text;
        // The box's event loop may bring up another box, which takes the next answer.
        seen << QString::number(
            MessageBox::show(nullptr, "2", "inner", MessageBox::Warning, MessageBox::Ok | MessageBox::Cancel));
    });
    MessageBox::setNextAnswer(MessageBox::Cancel);

    const MessageBox::Button answer =
        MessageBox::show(nullptr, "1", "outer", MessageBox::Question, MessageBox::Yes | MessageBox::No);

    QCOMPARE(answer, MessageBox::No);
    QCOMPARE(seen, QStringList({"outer", QString::number(MessageBox::Cancel)}));
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    QCOMPARE(MessageBox::shown().size(), 2);
}

void TestSeams::emptyQueueAnswersTheDefault_data()
{
    QTest::addColumn<MessageBox::Buttons>("buttons");
    QTest::addColumn<MessageBox::Button>("defaultButton");
    QTest::addColumn<MessageBox::Button>("expected");

    using MB = MessageBox;
    QTest::newRow("ok only") << MB::Buttons(MB::Ok) << MB::Ok << MB::Ok;
    QTest::newRow("ok cancel, cancel default") << (MB::Ok | MB::Cancel) << MB::Cancel << MB::Cancel;
    // The name means that No is the default button, not that there is no default.
    QTest::newRow("yes no, no default") << (MB::Yes | MB::No) << MB::No << MB::No;
    // A default that is not offered is not returned; an offered button takes its place. With Yes
    // and No on offer and Ok as default the answer is Yes; with No and Cancel on offer and Yes as
    // default it is No.
    QTest::newRow("yes no, default not offered") << (MB::Yes | MB::No) << MB::Ok << MB::Yes;
    QTest::newRow("no cancel, default not offered") << (MB::No | MB::Cancel) << MB::Yes << MB::No;
    // No buttons stands for Ok alone, so the Cancel default is not on offer and Ok comes back.
    QTest::newRow("nothing offered") << MB::Buttons() << MB::Cancel << MB::Ok;
}

void TestSeams::emptyQueueAnswersTheDefault()
{
    QFETCH(MessageBox::Buttons, buttons);
    QFETCH(MessageBox::Button, defaultButton);
    QFETCH(MessageBox::Button, expected);

    QCOMPARE(MessageBox::show(nullptr, "T", "text", MessageBox::Question, buttons, defaultButton), expected);
    QCOMPARE(MessageBox::shown().size(), 1);
}

void TestSeams::unofferedAnswerIsReported()
{
    MessageBox::setNextAnswer(MessageBox::Cancel);
    // Must be set before show(). It does more than hush the warning: the case fails if no matching
    // message comes. The pattern wants the box's own text after "not offered", so the warning has
    // to tell which box was answered wrongly.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not offered.*Delete the quote"));
    MessageBox::show(nullptr, "T", "Delete the quote?", MessageBox::Question, MessageBox::Yes | MessageBox::No);
}

void TestSeams::enableTestingStartsAfresh()
{
    // Leaves something in each place before testing is turned on a second time: one answer (two
    // queued, one taken by the box), one dialog action and one record.
    MessageBox::setNextAnswer(MessageBox::Yes);
    MessageBox::setNextAnswer(MessageBox::No);
    MessageBox::setNextDialogAction([](QDialog *) { return 1; });
    MessageBox::show(nullptr, "T", "text", MessageBox::Question, MessageBox::Yes | MessageBox::No);

    MessageBox::enableTesting(true);
    QVERIFY(MessageBox::isTesting());
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    QCOMPARE(MessageBox::pendingDialogActions(), 0);
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestSeams::realBoxAnswersKeys_data()
{
    QTest::addColumn<MessageBox::Buttons>("buttons");
    QTest::addColumn<MessageBox::Button>("defaultButton");
    QTest::addColumn<int>("key");
    QTest::addColumn<MessageBox::Button>("expected");

    using MB = MessageBox;
    QTest::newRow("escape, cancel offered")
        << (MB::Yes | MB::No | MB::Cancel) << MB::Yes << int(Qt::Key_Escape) << MB::Cancel;
    // Escape gives Cancel where it is offered, No where only Yes and No are, and Ok when Ok stands
    // alone.
    QTest::newRow("escape, no offered") << (MB::Yes | MB::No) << MB::Yes << int(Qt::Key_Escape) << MB::No;
    QTest::newRow("escape, ok only") << MB::Buttons(MB::Ok) << MB::Ok << int(Qt::Key_Escape) << MB::Ok;
    QTest::newRow("enter, default no") << (MB::Yes | MB::No) << MB::No << int(Qt::Key_Return) << MB::No;
    // The real box falls back as the queued one does in emptyQueueAnswersTheDefault(): Ok is not
    // offered, so Enter presses Yes.
    QTest::newRow("enter, default not offered") << (MB::Yes | MB::No) << MB::Ok << int(Qt::Key_Return) << MB::Yes;
    QTest::newRow("enter, ok cancel") << (MB::Ok | MB::Cancel) << MB::Ok << int(Qt::Key_Return) << MB::Ok;
}

// The only test of the real box: it is answered by a key press queued before it opens.
void TestSeams::realBoxAnswersKeys()
{
    QFETCH(MessageBox::Buttons, buttons);
    QFETCH(MessageBox::Button, defaultButton);
    QFETCH(int, key);
    QFETCH(MessageBox::Button, expected);

    // init() turned testing on; left so, show() would answer from the empty queue and open no
    // window.
    MessageBox::enableTesting(false);
    // These start at values other than the expected ones, so the checks at the end pass only if
    // the timer's lambda really read the box.
    QString title;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // show() blocks in the box's own event loop, so the key press has to be arranged first; the
    // timer fires once that loop runs. Capturing the locals by reference works because they
    // outlive the call to show().
    QTimer::singleShot(0, this, [&] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (box && box->isVisible()) {
                // Read before the key press, which closes the box.
                title = box->windowTitle();
                format = box->textFormat();
                icon = box->icon();
                QTest::keyClick(box, Qt::Key(key));
                return;
            }
        }
    });

    const MessageBox::Button answer =
        MessageBox::show(nullptr, QString(), "<b>not bold</b>", MessageBox::Critical, buttons, defaultButton);

    QCOMPARE(answer, expected);
    QCOMPARE(title, ProgramTitle);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(icon, QMessageBox::Critical);
}

void TestSeams::dialogRunsQueuedAction_data()
{
    QTest::addColumn<bool>("queueAction");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("expected");

    QTest::newRow("accepted") << true << int(QDialog::Accepted) << int(QDialog::Accepted);
    QTest::newRow("rejected") << true << int(QDialog::Rejected) << int(QDialog::Rejected);
    // done() accepts any int, so a code that is neither Accepted nor Rejected has to come through
    // exec() unchanged.
    QTest::newRow("own result code") << true << 7 << 7;
    // With no action queued, code goes unused and the dialog counts as rejected.
    QTest::newRow("no action queued") << false << 0 << int(QDialog::Rejected);
}

void TestSeams::dialogRunsQueuedAction()
{
    QFETCH(bool, queueAction);
    QFETCH(int, code);
    QFETCH(int, expected);

    QDialog dialog;
    dialog.setWindowTitle("Client details");
    dialog.setObjectName("ClientDialog");
    // No row expects -1, so the later check of result() proves that exec() set it, even where
    // Rejected is expected.
    dialog.setResult(-1);
    QDialog *seen = nullptr;
    if (queueAction) {
        // The action plays the user: it receives the dialog given to exec(), closes it through
        // done(), and what it returns becomes the result of exec().
        MessageBox::setNextDialogAction([&](QDialog *d) {
            seen = d;
            d->done(code);
            return d->result();
        });
    }

    QCOMPARE(MessageBox::exec(&dialog), expected);
    QCOMPARE(dialog.result(), expected);
    QCOMPARE(seen, queueAction ? &dialog : nullptr);
    QCOMPARE(MessageBox::pendingDialogActions(), 0);

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].isDialog);
    QCOMPARE(shown[0].title, QStringLiteral("Client details"));
    QCOMPARE(shown[0].dialogName, QStringLiteral("ClientDialog"));
}

// A dialog's OK button commonly validates with a box or opens a further dialog.
void TestSeams::dialogActionMayOpenMoreBoxesAndDialogs()
{
    QDialog outer;
    outer.setObjectName("Outer");
    QDialog inner;
    inner.setObjectName("Inner");

    MessageBox::Button boxAnswer = MessageBox::Cancel;
    int innerResult = -1;
    // Runs while exec(&outer) is still on the stack. Its own entry has left the queue by then, so
    // exec(&inner) takes the second action and returns 5, while the box takes the queued Yes.
    MessageBox::setNextDialogAction([&](QDialog *) {
        boxAnswer = MessageBox::show(&outer, "Check", "Name is missing. Continue?", MessageBox::Warning,
                                     MessageBox::Yes | MessageBox::No, MessageBox::No);
        innerResult = MessageBox::exec(&inner);
        return int(QDialog::Accepted);
    });
    MessageBox::setNextDialogAction([](QDialog *) { return 5; });
    MessageBox::setNextAnswer(MessageBox::Yes);

    QCOMPARE(MessageBox::exec(&outer), int(QDialog::Accepted));
    QCOMPARE(boxAnswer, MessageBox::Yes);
    QCOMPARE(innerResult, 5);
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    QCOMPARE(MessageBox::pendingDialogActions(), 0);

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    // Records stand in the order of opening, not of closing: the outer dialog comes first although
    // it ends last.
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0].dialogName, QStringLiteral("Outer"));
    QCOMPARE(shown[1].text, QStringLiteral("Name is missing. Continue?"));
    QCOMPARE(shown[2].dialogName, QStringLiteral("Inner"));
}

void TestSeams::frozenClockStandsStill()
{
    // The last millisecond of a leap day: a clock that moved on by even one millisecond would show
    // another date.
    const QDateTime frozen(QDate(2016, 2, 29), QTime(23, 59, 59, 999));
    Clock::setNow(frozen);

    QCOMPARE(Clock::now(), frozen);
    QCOMPARE(Clock::today(), QDate(2016, 2, 29));
    QCOMPARE(Clock::time(), QTime(23, 59, 59, 999));
    QCOMPARE(Clock::now(), frozen);
}

void TestSeams::unfrozenClockFollowsSystem_data()
{
    QTest::addColumn<bool>("byReset");
    QTest::newRow("reset") << true;
    // Setting an invalid QDateTime lets the clock run again, just as reset() does.
    QTest::newRow("invalid moment") << false;
}

void TestSeams::unfrozenClockFollowsSystem()
{
    QFETCH(bool, byReset);

    // Frozen years back first, so a clock that stayed frozen falls outside the bracket below.
    Clock::setNow(QDateTime(QDate(2001, 1, 1), QTime(8, 0)));
    if (byReset)
        Clock::reset();
    else
        Clock::setNow(QDateTime());

    // Two readings of the system clock bracket the one under test, since no exact value can be
    // expected of a running clock.
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = Clock::now();
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY(before <= now && now <= after);
    QVERIFY(Clock::today() >= before.date() && Clock::today() <= after.date());
}

void TestSeams::databasePassword_data()
{
    QTest::addColumn<QByteArray>("ini");  // a null array means no file at all
    QTest::addColumn<QString>("expected");

    // The first three rows have no Password under [Database], for three different reasons, and
    // each gets the built-in value.
    QTest::newRow("no file") << QByteArray() << "tqzm58";
    QTest::newRow("no such section") << QByteArray("[Updates]\nArticle=x\n") << "tqzm58";
    QTest::newRow("key in other section") << QByteArray("[Other]\nPassword=abc\n") << "tqzm58";
    QTest::newRow("set") << QByteArray("[Database]\nPassword=abc\n") << "abc";
    QTest::newRow("set empty") << QByteArray("[Database]\nPassword=\n") << "";
    // Section and key are found whatever their case.
    QTest::newRow("other case") << QByteArray("[database]\npassword=xyz\n") << "xyz";
    // QSettings reads an unquoted value with commas as a list; the password has to come back as
    // one text, commas included.
    QTest::newRow("contains commas") << QByteArray("[Database]\nPassword=a,b,c\n") << "a,b,c";
    // A UTF-8 byte order mark and CRLF line ends: a mark taken as part of the first line would
    // hide the section name.
    QTest::newRow("windows notepad file") << QByteArray("\xEF\xBB\xBF[Database]\r\nPassword=abc\r\n") << "abc";
}

void TestSeams::databasePassword()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (!ini.isNull()) {
        // The QFile lives only in this block, so it is flushed and closed before
        // databasePassword() reads the file.
        QFile file(dir.filePath("Brevio.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
    Settings::setProgramFolder(dir.path());

    QCOMPARE(Settings::databasePassword(), expected);
}

void TestSeams::otherValues()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("Brevio.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Database]\nPassword=abc\n[Updates]\nArticle=https://example.com/a?x=1,2\n");
    // The file object lives on to the end of the case, so it is closed by hand; otherwise the text
    // might still sit in its buffer when Settings reads.
    file.close();
    Settings::setProgramFolder(dir.path());

    // Read as a list of two, cut at the comma, the value would give an empty toString().
    QCOMPARE(Settings::value("Updates/Article", "none").toString(), QStringLiteral("https://example.com/a?x=1,2"));
    QCOMPARE(Settings::value("Updates/Missing", "none").toString(), QStringLiteral("none"));
    // Without a fallback, a missing key gives an invalid QVariant, which a caller can tell from a
    // value that is set.
    QVERIFY(!Settings::value("Database/Missing").isValid());
}

void TestSeams::programFolder_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("expected");

    QTest::newRow("default") << QString() << QCoreApplication::applicationDirPath();
    QTest::newRow("plain") << "/opt/brevio"
                           << "/opt/brevio";
    // A trailing slash is dropped, except from the root, which is nothing but a slash.
    QTest::newRow("trailing slash") << "/opt/brevio/"
                                    << "/opt/brevio";
    QTest::newRow("root") << "/"
                          << "/";
}

void TestSeams::programFolder()
{
    QFETCH(QString, set);
    QFETCH(QString, expected);

    Settings::setProgramFolder(set);
    QCOMPARE(Settings::programFolder(), expected);
}

// The class with Q_OBJECT is defined in a .cpp, so its moc code is included at the end, where the
// class is already known.
QTEST_MAIN(TestSeams)
#include "tst_seams.moc"
