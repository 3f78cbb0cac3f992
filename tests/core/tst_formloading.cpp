#include "Form.h"
#include "MessageBox.h"
#include "Navigation.h"
#include "frmlogo.h"
#include "modMain.h"
#include "modUtil.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

const QString LoadError = QStringLiteral("Impossible d'ouvrir la base de données.");

// A window whose database cannot be opened: its loading says so in a box, then goes on.
class FailingWindow : public Form
{
public:
    FailingWindow()
    {
        setObjectName(QStringLiteral("frmAssureBase"));
        txtNom = new QLineEdit(this);
        MessageBox::show(this, QString(), LoadError, MessageBox::Critical);
        txtNom->setText(QStringLiteral("fin du chargement"));
    }

    QLineEdit *txtNom = nullptr;
};

// While the box is up its event loop runs: the user closes the window behind it (a screen
// reader reaches it), and whatever that posted is processed there.
void closeBehindTheBox()
{
    QPointer<Form> window = Form::loadedForms().constLast();
    QEventLoop boxLoop;
    QTimer::singleShot(0, window, [&] {
        window->close();
        QMetaObject::invokeMethod(&boxLoop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Only if the window vanished before the user could close it.
    QTimer::singleShot(5000, &boxLoop, &QEventLoop::quit);
    boxLoop.exec();
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class TestFormLoading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void closedDuringItsLoadingLivesUntilTheLoadingReturns();
    void mainWindowOpensNothingClosedDuringItsLoading_data();
    void mainWindowOpensNothingClosedDuringItsLoading();

private:
    QStringList m_calls;
};

void TestFormLoading::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

void TestFormLoading::init()
{
    MessageBox::enableTesting(true);
    modUtil::resetEndApp();
    modUtil::setTerminateHook([] {});
    m_calls.clear();
}

void TestFormLoading::cleanup()
{
    g_b_Fin_App = true;
    Form::UnloadAll();
    flushDeletes();
    modUtil::resetEndApp();
    modUtil::setTerminateHook(nullptr);
    Navigation::clientScreen() = {};
    Navigation::representativeFile() = {};
    Navigation::clientDeletion() = {};
    MessageBox::enableTesting(false);
}

void TestFormLoading::closedDuringItsLoadingLivesUntilTheLoadingReturns()
{
    QPointer<Form> duringBox;
    bool aliveAfterBoxLoop = false;
    MessageBox::setNextAnswer(MessageBox::Ok, [&] {
        duringBox = Form::loadedForms().constLast();
        closeBehindTheBox();
        aliveAfterBoxLoop = !duringBox.isNull();
    });

    FailingWindow *window = formInstance<FailingWindow>();

    QVERIFY(aliveAfterBoxLoop);
    QCOMPARE(window, duringBox.data());
    // Its loading ran to its end on a live window, and the window is handed back unloaded.
    QCOMPARE(window->txtNom->text(), QStringLiteral("fin du chargement"));
    QVERIFY(window->isUnloaded());
    QVERIFY(!window->isLoading());
    QVERIFY(!window->isVisible());
    QVERIFY(!isFormLoaded<FailingWindow>());
    QVERIFY(!Form::loadedForms().contains(window));
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown()[0].text, LoadError);

    // Destroyed once the caller's event loop runs; the next use loads it afresh.
    flushDeletes();
    QVERIFY(duringBox.isNull());
    FailingWindow *again = formInstance<FailingWindow>();
    QVERIFY(!again->isUnloaded());
    QVERIFY(isFormLoaded<FailingWindow>());
    QCOMPARE(MessageBox::shown().size(), 2);
}

void TestFormLoading::mainWindowOpensNothingClosedDuringItsLoading_data()
{
    QTest::addColumn<QString>("entry");

    QTest::newRow("Soumissions") << "cmdSoumission";
    QTest::newRow("representative button") << "ssCmdToolB_1";
    QTest::newRow("representative menu") << "mnuRepMain";
    QTest::newRow("deletion button") << "ssCmdToolB_2";
}

void TestFormLoading::mainWindowOpensNothingClosedDuringItsLoading()
{
    QFETCH(QString, entry);
    auto load = [] { return static_cast<Form *>(formInstance<FailingWindow>()); };
    auto note = [this](const QString &what) { return [this, what](Form *) { m_calls << what; }; };
    Navigation::clientScreen() = {load, note("Init_Lang_Assure"), note("Clear_Controls_Init_NouvelAssure")};
    Navigation::representativeFile() = {load, [this](Form *, QWidget *) { m_calls << "form_To_Show"; },
                                        note("Init_Lang_REP")};
    Navigation::clientDeletion() = {load, note("Init_Lang_DELETE")};

    frmlogo *logo = formInstance<frmlogo>();
    QPointer<Form> closed;
    MessageBox::setNextAnswer(MessageBox::Ok, [&] {
        closed = Form::loadedForms().constLast();
        closeBehindTheBox();
    });

    if (entry == QLatin1String("cmdSoumission"))
        QTest::mouseClick(logo->cmdSoumission, Qt::LeftButton);
    else if (entry.startsWith(QLatin1String("ssCmdToolB_")))
        QTest::mouseClick(logo->ssCmdToolB[entry.back().digitValue()], Qt::LeftButton);
    else
        logo->mnuRepMain->trigger();

    // The load's own box only: no "object not set", nothing prepared or shown, the main window
    // still there and usable.
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown()[0].text, LoadError);
    QVERIFY(m_calls.isEmpty());
    QVERIFY(closed);
    QVERIFY(closed->isUnloaded());
    QVERIFY(!closed->isVisible());
    QVERIFY(logo->isVisible());
    QVERIFY(logo->cursor().shape() != Qt::WaitCursor);
    flushDeletes();
    QVERIFY(closed.isNull());
}

QTEST_MAIN(TestFormLoading)
#include "tst_formloading.moc"
