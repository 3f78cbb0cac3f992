// The program itself opening on a desktop with a window manager (X on a display of its own with
// openbox), as a representative's computer runs it, driven by real key events (xdotool's XTest):
// the client screen opened from the main window before the splash's end keeps the focus when the
// splash goes, and the error box of a client database that cannot be opened stands above the
// splash, with the focus, its answer leading on to the main window. A client file of a million
// clients of an earlier name order, rebuilt at opening, has the splash painted and moving meanwhile;
// the end of the session or the splash closed during that rebuild ends the program at once and
// leaves the file as it was.
//
// Without Xvfb, openbox, xprop or xdotool the cases are skipped; scripts/packages.sh installs them.
#include "BuiltFolder.h"
#include "Settings.h"
#include "TestSupport.h"
#include "WindowManager.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLockFile>
#include <QPixmap>
#include <QProcess>
#include <QRandomGenerator>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <memory>
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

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

// The order client files were indexed under before the name order had a version: byte by byte.
int earlierNameOrder(void *, int lenA, const void *a, int lenB, const void *b)
{
    const int common = std::min(lenA, lenB);
    const int c = common > 0 ? std::memcmp(a, b, size_t(common)) : 0;
    return c != 0 ? c : lenA - lenB;
}

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f))
        return {};
    return hash.result();
}

// The program ends within a second and a half of a stop; under the sanitizers, which slow every
// step and check the whole memory at the end, within three times that.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 StopLimitMs = 4500;
#else
constexpr qint64 StopLimitMs = 1500;
#endif

// Painted: more than a background's one or two colours.
bool painted(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 16; y += 3)
        for (int x = 0; x < image.width() && colours.size() < 16; x += 3)
            colours.insert(image.pixel(x, y));
    return colours.size() >= 16;
}

// A client file as one written before the name order had a version: its name indexes built under the
// earlier order, its header's mark 0. A million clients, made once for the run.
struct EarlierOrderFile {
    static constexpr int Clients = 1000000;
    QTemporaryDir dir;
    QString path;
    QByteArray hash;

    bool make()
    {
        path = QDir(dir.path()).filePath(QStringLiteral("TQ_Assur.mdb"));
        db::Connection::Create(path, Settings::databasePassword());
        db::Connection cn;
        cn.Open(db::dataSource(path, Settings::databasePassword()));
        sqlite3_create_collation_v2(cn.handle(), "NAME", SQLITE_UTF8, nullptr, earlierNameOrder, nullptr);
        cn.BeginTrans();
        cn.Execute(TestSupport::sqlText(QStringLiteral("TQ_Assur.sql")));
        // Names spread over the alphabet, accented, so that the new order moves them.
        cn.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                  "INSERT INTO tblAssureBase (As_NoAssure, As_Nom, As_Prenom, As_Ville, As_NoRep, "
                                  "As_DtNais, As_Sexe, As_Fumeur, As_NbProduits) "
                                  "SELECT 1000 + i, char(65 + (i * 7) % 26) || 'émond' || ((i * 7919) % 100000), "
                                  "'Prénom ' || i, 'Laval', 1, date('1940-01-01', '+' || (i % 25000) || ' days'), "
                                  "CASE i % 2 WHEN 0 THEN 'H' ELSE 'F' END, 'Non', 0 FROM n"),
                   {Clients});
        cn.Execute(QStringLiteral("UPDATE USys_tblNoAssure SET DernierNo_Assure = ?"), {1000 + Clients});
        cn.Execute(QStringLiteral("DROP TABLE IF EXISTS brevio_name_order; PRAGMA application_id = 0"));
        cn.CommitTrans();
        cn.Close();
        hash = fileHash(path);
        return !hash.isEmpty();
    }
};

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
    void nameOrderRebuildIsPaintedAndMoves();
    void nameOrderRebuildStops_data();
    void nameOrderRebuildStops();

private:
    void start();
    // The client file of the earlier order in the program's folder; false when it could not be made.
    bool useEarlierOrderFile();
    // The window of the program the window manager stacks on top, with what it shows (null if none).
    QString topWindow() const { return stacking().value(stacking().size() - 1); }
    QImage image(const QString &window) const;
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
    std::unique_ptr<EarlierOrderFile> m_earlier;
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
    return m_wm.xdotool(args);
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
    QVERIFY(
        keys({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Tremblay")}));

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

bool TestOpeningOnDesktop::useEarlierOrderFile()
{
    if (!m_earlier) {
        QElapsedTimer made;
        made.start();
        auto file = std::make_unique<EarlierOrderFile>();
        if (!file->make())
            return false;
        qInfo("a million clients of the earlier order made in %lld ms", made.elapsed());
        m_earlier = std::move(file);
    }
    const QString file = QDir(m_dir->path()).filePath(QStringLiteral("TQ_Assur.mdb"));
    return QFile::remove(file) && QFile::copy(m_earlier->path, file);
}

QImage TestOpeningOnDesktop::image(const QString &window) const
{
    bool ok = false;
    const WId id = window.toULongLong(&ok, 16);
    if (!ok || !id)
        return {};
    return QGuiApplication::primaryScreen()->grabWindow(id).toImage();
}

// The names of a million clients are put in the new order: from one second after the start a window
// of the program is painted, and what it shows moves within the three seconds after.
void TestOpeningOnDesktop::nameOrderRebuildIsPaintedAndMoves()
{
    QVERIFY(useEarlierOrderFile());
    start();
    while (m_sinceStart.elapsed() < 1000)
        QTest::qWait(20);
    const QString window = topWindow();
    const QImage first = image(window);
    QVERIFY2(painted(first), qPrintable(seen()));
    bool moved = false;
    while (!moved && m_sinceStart.elapsed() < 4000) {
        QTest::qWait(100);
        moved = image(window) != first;
    }
    QVERIFY2(moved, qPrintable(seen()));
    // Still at it: what moved is the rebuild's progress, not the main window coming.
    QVERIFY2(caption(active()) != MainWindow, qPrintable(seen()));
}

void TestOpeningOnDesktop::nameOrderRebuildStops_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("SIGTERM") << "TERM";
    QTest::newRow("SIGINT") << "INT";
    QTest::newRow("SIGHUP") << "HUP";
    QTest::newRow("splash closed") << "close";
}

// Three seconds into the rebuild, the end of the session or the splash's window closed ends the
// program within a second and a half, status 0: the file keeps every byte (every client, the earlier
// order's mark, to be rebuilt at the next opening), and the program's lock is free.
void TestOpeningOnDesktop::nameOrderRebuildStops()
{
    QFETCH(QString, how);
    if (how == "close" && !WindowManager::canClose())
        QSKIP("no X library to ask a window to close with (Debian package libxcb1-dev)");
    QVERIFY(useEarlierOrderFile());
    start();
    QString splash;
    QTRY_VERIFY2_WITH_TIMEOUT(kind(splash = topWindow()) == QLatin1String("SPLASH"), qPrintable(seen()), 3000);
    while (m_sinceStart.elapsed() < 3000)
        QTest::qWait(20);
    QVERIFY2(caption(active()) != MainWindow, qPrintable(seen()));

    QElapsedTimer stop;
    stop.start();
    if (how == "close") {
        QVERIFY(m_wm.askToClose(splash));
    } else {
        const int signo = how == "TERM" ? SIGTERM : how == "INT" ? SIGINT : SIGHUP;
        QCOMPARE(::kill(pid_t(m_program.processId()), signo), 0);
    }
    const bool ended = m_program.waitForFinished(10000);
    const qint64 took = stop.elapsed();
    qInfo("ended %lld ms after the stop, %lld ms after the start", took, m_sinceStart.elapsed());
    QVERIFY2(ended && took <= StopLimitMs, qPrintable(QStringLiteral("%1 ms").arg(took)));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);

    const QDir folder(m_dir->path());
    const QString file = folder.filePath(QStringLiteral("TQ_Assur.mdb"));
    {
        db::Connection cn;
        cn.Open(db::dataSource(file, Settings::databasePassword()) + QStringLiteral(";Mode=Read"));
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT count(*) AS n FROM tblAssureBase"), cn);
        QCOMPARE(rs.value("n").toInt(), EarlierOrderFile::Clients);
        rs.Open(QStringLiteral("PRAGMA application_id"), cn);
        QCOMPARE(rs.value("application_id").toInt(), 0);
    }
    QVERIFY(fileHash(file) == m_earlier->hash);
    QLockFile lock(folder.filePath(QStringLiteral("Brevio.lock")));
    QVERIFY(lock.tryLock(0));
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
