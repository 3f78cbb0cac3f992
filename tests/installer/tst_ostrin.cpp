/*
 * Clicks the start window's button and checks what the user is then shown. A FakeOperatingSystem
 * supplies the version, the hot fixes and the failures, so the results don't depend on the
 * machine. Plain boxes are read back from MessageBox's record, while the separate warning window
 * is observed through WarningSeen. The fake has to be set up, the record cleared and expect()
 * called before the click, as the results are checked straight after it.
 */
#include "Accessibility.h"
#include "FakeOperatingSystem.h"
#include "MessageBox.h"
#include "WarningSeen.h"
#include "frmOstrin.h"
#include "frmStart.h"

#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

// One box as "title|text|icon" (W exclamation, C critical).
QStringList boxesShown()
{
    // Entries marked isDialog are left out, so the expected lists hold plain boxes only. An icon
    // other than the two known ones becomes "?", which matches no expected row and so fails the
    // comparison.
    QStringList out;
    for (const MessageBox::Shown &s : MessageBox::shown()) {
        if (s.isDialog)
            continue;
        const QString icon = s.icon == MessageBox::Warning    ? QStringLiteral("W")
                             : s.icon == MessageBox::Critical ? QStringLiteral("C")
                                                              : QStringLiteral("?");
        out << s.title + '|' + s.text + '|' + icon;
    }
    return out;
}

}  // namespace

class TestOstrin : public QObject
{
    Q_OBJECT

private:
    // Replaced by a fresh object in init(), which Qt Test runs before each data row, so a count
    // never carries over from one row to the next.
    WarningSeen m_warning;

private slots:
    void init()
    {
        MessageBox::enableTesting(true);
        m_warning = WarningSeen();
    }
    // Qt Test calls this after a failed row too, so test mode doesn't stay on.
    void cleanup() { MessageBox::enableTesting(false); }

    void window()
    {
        frmStart start;
        start.show();
        QVERIFY(QTest::qWaitForWindowExposed(&start));
        QCOMPARE(start.windowTitle(), QStringLiteral("Mise à jour KB980681"));
        QCOMPARE(start.btnStart->text(), QStringLiteral("Démarrer"));
        QVERIFY(!start.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!start.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(TestSupport::unnamedControls(&start), QStringList());
    }

    void click_data()
    {
        QTest::addColumn<QString>("version");  // "" for a system other than Windows
        QTest::addColumn<int>("servicePack");
        QTest::addColumn<QStringList>("hotFixes");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("warning");
        const QString os = QStringLiteral("OS Version|");
        QTest::newRow("XP SP3") << "5.1.2600" << 3 << QStringList() << QStringList{os + "Windows XP Service Pack 3|W"}
                                << false;
        QTest::newRow("7 SP1") << "6.1.7601" << 1 << QStringList() << QStringList{os + "Windows 7 Service Pack 1|W"}
                               << false;
        // The installed fix is listed as "kb980681" in lower case and after another one: the
        // search must ignore case and go past the first entry.
        QTest::newRow("7, hot fix installed")
            << "6.1.7600" << 0 << QStringList{"KB976902", "kb980681"}
            << QStringList{os + "Windows 7|W", "Mise à jour Windows 7|Cette mise à jour KB980681 est installée.|W"}
            << false;
        // The null entry stands for a fix without an identifier. It must neither count as a match
        // nor stop the check, so the warning is still due.
        QTest::newRow("7, hot fix missing")
            << "6.1.7600" << 0 << QStringList{"KB976902", QString()} << QStringList{os + "Windows 7|W"} << true;
        QTest::newRow("10") << "10.0.19045" << 0 << QStringList() << QStringList{os + "Windows ME or other|W"} << false;
        QTest::newRow("not Windows") << "" << 0 << QStringList() << QStringList{os + "Debian GNU/Linux 12 (bookworm)|W"}
                                     << false;
    }
    void click()
    {
        QFETCH(QString, version);
        QFETCH(int, servicePack);
        QFETCH(QStringList, hotFixes);
        QFETCH(QStringList, boxes);
        QFETCH(bool, warning);
        FakeOperatingSystem system;
        // Version "6.1" is also how Windows 7 numbers itself. With Windows set to false the
        // caption must be shown instead, which proves that the flag decides and not the number.
        if (version.isEmpty()) {
            OperatingSystemProvider::OperatingSystemRow row;
            row.Windows = false;
            row.Version = QStringLiteral("6.1");
            row.Caption = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
            system.rows = {row};
        } else {
            system.setWindows(version, servicePack);
        }
        system.hotFixes = hotFixes;
        frmStart start;
        start.show();
        QVERIFY(QTest::qWaitForWindowExposed(&start));

        // A second click repeats the whole check.
        for (int click = 1; click <= 2; ++click) {
            // The box record is emptied for each click, so both clicks are compared with the same
            // list. m_warning.count isn't reset and adds up: a row with a warning expects 1 after
            // the first click and 2 after the second, the others 0 both times.
            MessageBox::clearShown();
            m_warning.expect();
            QTest::mouseClick(start.btnStart, Qt::LeftButton);
            QCOMPARE(boxesShown(), boxes);
            QCOMPARE(m_warning.count, warning ? click : 0);
        }
        if (warning) {
            QCOMPARE(m_warning.caption, QStringLiteral("Mise à jour Windows 7"));
            QCOMPARE(m_warning.button, QStringLiteral("Quitter"));
            // The cast gives null unless the owner is the start window itself.
            QVERIFY(qobject_cast<frmStart *>(m_warning.owner));
            QVERIFY(!m_warning.onTop);
            // The warning is gone and the start window usable again.
            QCOMPARE(start.findChildren<frmOstrin *>().size(), 0);
            QVERIFY(start.isVisible() && start.btnStart->isEnabled());
        }
    }

    void failures_data()
    {
        QTest::addColumn<bool>("failOs");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("hotFixQueries");
        // No hot fix query is expected here: a failed system lookup has to end the check before
        // that step.
        QTest::newRow("operating system") << true << QStringList{"Error|Error in IsVistaOrWin7 : Not found|C"} << 0;
        // The system was identified before the failure, so its box comes first and the error
        // second, after exactly one query.
        QTest::newRow("hot fixes") << false
                                   << QStringList{"OS Version|Windows 7|W",
                                                  "Error|Error in Win7HotFix : Invalid class|C"}
                                   << 1;
    }
    void failures()
    {
        QFETCH(bool, failOs);
        FakeOperatingSystem system;
        system.setWindows(QStringLiteral("6.1.7600"), 0);
        frmStart start;
        start.show();
        QVERIFY(QTest::qWaitForWindowExposed(&start));
        // A click that found Windows 7 without the hot fix, then one whose check fails.
        system.failHotFix = !failOs;
        // The first click succeeds and finds the fix missing. If that result were kept, the
        // failing second click would still raise the warning. The query counter goes back to 0
        // because the first click used it.
        if (failOs) {
            QTest::mouseClick(start.btnStart, Qt::LeftButton);
            system.failOs = true;
            system.hotFixQueries = 0;
        }
        MessageBox::clearShown();
        m_warning.expect();
        QTest::mouseClick(start.btnStart, Qt::LeftButton);
        // QTEST compares with the current row's column of that name, so no QFETCH is needed.
        QTEST(boxesShown(), "boxes");
        QTEST(system.hotFixQueries, "hotFixQueries");
        QCOMPARE(m_warning.count, 0);
    }
};

// Unlike the headless test, this one needs an application that can show widgets.
QTEST_MAIN(TestOstrin)
#include "tst_ostrin.moc"
