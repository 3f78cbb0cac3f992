// The program itself opening on a desktop with a window manager (X on a display of its own with
// openbox), as a representative's computer runs it, driven by real key events (xdotool's XTest):
// the client screen opened from the main window before the splash's end keeps the focus when the
// splash goes, and the error box of a client database that cannot be opened stands above the
// splash, with the focus, its answer leading on to the main window.
//
// Without Xvfb, openbox, xprop or xdotool the cases are skipped; scripts/packages.sh installs them.
#include "BuiltFolder.h"
#include "TestSupport.h"
#include "WindowManager.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

using TestSupport::WindowManager;

namespace {

const QString MainWindow = QStringLiteral("  Ardenix Assurance Inc.");
const QString ClientScreen = QStringLiteral(" Client(s) - Informations de base");

// What follows "# " in xprop's answer for a property holding windows, as ids ("0x400017").
QStringList windowIds(const QString &said)
{
    const qsizetype mark = said.indexOf(QLatin1String("# "));
    if (mark < 0)
        return {};
    QStringList ids;
    for (const QString &id : said.mid(mark + 2).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (id.trimmed().toUInt(nullptr, 16) != 0)
            ids << id.trimmed();
    return ids;
}

}  // namespace

class TestOpeningOnDesktop : public QObject
{
    Q_OBJECT
public:
    explicit TestOpeningOnDesktop(const WindowManager &wm) : m_wm(wm) {}

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void clientScreenOpenedAtOnceKeepsTheFocus();
    void boxAtOpeningStandsAboveTheSplash_data();
    void boxAtOpeningStandsAboveTheSplash();

private:
    void start();
    // Real key events to the window that has the focus, as xdotool's arguments say.
    bool keys(const QStringList &args) const;
    QString active() const { return windowIds(m_wm.rootProperty(QStringLiteral("_NET_ACTIVE_WINDOW"))).value(0); }
    // The program's windows as the window manager stacks them, the bottom one first.
    QStringList stacking() const { return windowIds(m_wm.rootProperty(QStringLiteral("_NET_CLIENT_LIST_STACKING"))); }
    QString caption(const QString &window) const;
    // The window's first kind ("DIALOG", "SPLASH", "NORMAL").
    QString kind(const QString &window) const;
    // Each window of the stack, the bottom one first, with its kind and caption, and the active one.
    QString seen() const;

    const WindowManager &m_wm;
    QString m_xdotool;
    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_program;
    QElapsedTimer m_sinceStart;
};

void TestOpeningOnDesktop::initTestCase()
{
    if (!m_wm.running()) {
        if (m_wm.missing())
            QSKIP(qPrintable(QStringLiteral("no window manager to test under: ") + m_wm.why()));
        QFAIL(qPrintable(m_wm.why()));
    }
    m_xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (m_xdotool.isEmpty())
        QSKIP("no xdotool to type with (Debian package xdotool)");
    QVERIFY2(QFile::exists(QStringLiteral(BREVIO_PROGRAM_DIR "/TQ_Taux.mdb")), "build the databases first");
}

void TestOpeningOnDesktop::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    const QDir folder(m_dir->path());
    QVERIFY(started_program::copyBuiltFolder(folder));
    QVERIFY(QFile::copy(QStringLiteral(BREVIO_PROGRAM), folder.filePath(QStringLiteral("brevio"))));
}

void TestOpeningOnDesktop::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        m_program.terminate();
        if (!m_program.waitForFinished(10000)) {
            m_program.kill();
            m_program.waitForFinished();
        }
    }
    m_dir.reset();
}

void TestOpeningOnDesktop::start()
{
    m_program.setProcessEnvironment(m_wm.environment());
    m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_program.setStandardOutputFile(QProcess::nullDevice());
    m_sinceStart.start();
    m_program.start(QDir(m_dir->path()).filePath(QStringLiteral("brevio")), {});
    QVERIFY(m_program.waitForStarted(10000));
}

bool TestOpeningOnDesktop::keys(const QStringList &args) const
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(m_wm.environment());
    xdotool.start(m_xdotool, args);
    return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
}

QString TestOpeningOnDesktop::caption(const QString &window) const
{
    const QString said = m_wm.windowProperty(window, QStringLiteral("_NET_WM_NAME"));
    const qsizetype first = said.indexOf(QLatin1Char('"'));
    const qsizetype last = said.lastIndexOf(QLatin1Char('"'));
    return first >= 0 && last > first ? said.mid(first + 1, last - first - 1) : QString();
}

QString TestOpeningOnDesktop::kind(const QString &window) const
{
    const QString said = m_wm.windowProperty(window, QStringLiteral("_NET_WM_WINDOW_TYPE"));
    const QLatin1String prefix("_NET_WM_WINDOW_TYPE_");
    const qsizetype at = said.indexOf(prefix);
    return at < 0 ? QString() : said.mid(at + prefix.size()).section(QLatin1Char(','), 0, 0).trimmed();
}

QString TestOpeningOnDesktop::seen() const
{
    QStringList out;
    for (const QString &w : stacking())
        out << QStringLiteral("%1 %2 \"%3\"").arg(w, kind(w), caption(w));
    const QString a = active();
    return QStringLiteral("at %1 ms, from the bottom: %2; active: %3 \"%4\"")
        .arg(m_sinceStart.elapsed())
        .arg(out.join(QStringLiteral(", ")), a, caption(a));
}

// "Soumissions" pressed as soon as the main window has the focus, under the splash; the name typed
// once the splash has gone lands in the client screen's name box, which is still the active window
// three seconds after the start.
void TestOpeningOnDesktop::clientScreenOpenedAtOnceKeepsTheFocus()
{
    start();
    QTRY_VERIFY2_WITH_TIMEOUT(caption(active()) == MainWindow, qPrintable(seen()), 20000);
    QVERIFY(keys({QStringLiteral("key"), QStringLiteral("alt+s")}));
    const qint64 pressed = m_sinceStart.elapsed();

    // Typed half a second to two seconds after the press, once the splash has gone if it goes by then.
    const auto splashUp = [this] {
        const QStringList windows = stacking();
        return std::any_of(windows.begin(), windows.end(),
                           [this](const QString &w) { return kind(w) == QLatin1String("SPLASH"); });
    };
    while (m_sinceStart.elapsed() < pressed + 1800 && (m_sinceStart.elapsed() < pressed + 500 || splashUp()))
        QTest::qWait(20);
    QTest::qWait(200);
    QVERIFY(keys({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Tremblay")}));

    QTest::qWait(int(qMax<qint64>(3000 - m_sinceStart.elapsed(), 300)));
    QVERIFY2(caption(active()) == ClientScreen, qPrintable(seen()));
    // What the name box holds, as the user would copy it.
    QGuiApplication::clipboard()->clear();
    QVERIFY(keys({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Tremblay"));
}

void TestOpeningOnDesktop::boxAtOpeningStandsAboveTheSplash_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("client database missing") << "missing";
    QTest::newRow("client database damaged") << "damaged";
    QTest::newRow("client database of another password") << "password";
}

// The client database fails at the first step of the opening, while the splash is up: the error
// box is the top window and has the focus; Enter answers it, and the opening goes on to the main
// window, active.
void TestOpeningOnDesktop::boxAtOpeningStandsAboveTheSplash()
{
    QFETCH(QString, fault);
    const QString file = QDir(m_dir->path()).filePath(QStringLiteral("TQ_Assur.mdb"));
    QVERIFY(QFile::remove(file));
    if (fault == "damaged") {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray bytes(64 * 1024, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), int(bytes.size() / 4));
        QCOMPARE(f.write(bytes), bytes.size());
    } else if (fault == "password") {
        const TestSupport::FixtureDb other(QStringLiteral("TQ_Assur.mdb"), QStringLiteral("pas le bon"),
                                           {TestSupport::sqlText(QStringLiteral("TQ_Assur.sql"))});
        QVERIFY(QFile::copy(other.path(), file));
    }

    start();
    QString box;
    const auto boxUp = [&] {
        for (const QString &w : stacking())
            if (kind(w) == QLatin1String("DIALOG"))
                box = w;
        return !box.isEmpty();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(boxUp(), qPrintable(seen()), 20000);
    QTRY_VERIFY2_WITH_TIMEOUT(stacking().value(stacking().size() - 1) == box && active() == box, qPrintable(seen()),
                              5000);

    QVERIFY(keys({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_VERIFY2_WITH_TIMEOUT(!stacking().contains(box) && caption(active()) == MainWindow, qPrintable(seen()), 20000);
}

int main(int argc, char *argv[])
{
    WindowManager wm;
    // This process reads the clipboard of the program's display.
    if (wm.start())
        wm.useForThisProcess();
    else
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestOpeningOnDesktop test(wm);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_openingondesktop.moc"
