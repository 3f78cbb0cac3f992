/*
 * Shows the hot-fix window in both of its builds and checks its texts, window flags, ways of
 * closing and link. A test gets its window from showWindow, which sets the language before showing
 * it, then drives it with simulated keys and mouse and deletes it at the end. Link addresses come
 * from a Brevio.ini in a temporary folder that Settings is pointed at, and a recorder set as the
 * link opener collects the clicked URLs in m_opened instead of opening them. init empties both the
 * file and the list before each data row, so rows do not affect one another.
 */
#include "Accessibility.h"
#include "Settings.h"
#include "frmOstrin.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Both messages are compared with the label in full, so a change to the window's wording, even the
// blank before the colon, has to be made here as well.
const QString MessageFr = QStringLiteral(
    "ATTENTION! L'envoi de soumissions par l'utilitaire Microsoft Mail (MAPI) exige l'installation de cette mise à "
    "jour sur votre système d'exploitation Windows :");
const QString MessageEn = QStringLiteral(
    "WARNING! You will need to install this Windows hot fix if you send illustrations via Microsoft Mail (MAPI) "
    "utility :");

}  // namespace

// Needed for Build to serve as a type of test data column; the macro has to stand outside any
// namespace and before the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(frmOstrin::Build)

class TestHotFixWindow : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole class, unlike the list of opened URLs, which starts afresh for
    // each row.
    QTemporaryDir m_dir;
    QList<QUrl> m_opened;

    // Replaces the whole settings file. A failed QVERIFY here leaves this helper, not the test
    // that called it, though the test still counts as failed.
    void setAddress(const QByteArray &iniContent)
    {
        QFile ini(m_dir.filePath(QStringLiteral("Brevio.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(iniContent);
    }

    // The window as the caller shows it.
    QPointer<frmOstrin> showWindow(frmOstrin::Build build, const QString &language)
    {
        QPointer<frmOstrin> window = new frmOstrin(build);
        // The language is a plain member set after construction, so the constructor cannot know
        // it; it has to be in place before show for the checks that follow.
        window->msProductLanguage = language;
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return nullptr;
        // A QPointer turns null by itself if the window gets deleted, which lets the tests look at
        // it after the closing click. Callers check it first, because a window that was not
        // exposed in time comes back as null.
        return window;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Settings::setProgramFolder(m_dir.path());
        // The recorder keeps a pointer to this object, so cleanupTestCase has to take it out again
        // before the object goes away.
        frmOstrin::setLinkOpener([this](const QUrl &url) { m_opened << url; });
    }
    void cleanupTestCase()
    {
        frmOstrin::setLinkOpener({});
        Settings::setProgramFolder(QString());
    }
    void init()
    {
        m_opened.clear();
        setAddress("");
    }

    void language_data()
    {
        QTest::addColumn<frmOstrin::Build>("build");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("button");
        // In Kadrel's rows the letter A counts in either case and the other codes tried give
        // French. The button's word depends on the build too: Kadrel continues after the warning,
        // Ostrin quits.
        const auto kadrel = frmOstrin::Build::Kadrel;
        const auto ostrin = frmOstrin::Build::Ostrin;
        QTest::newRow("Kadrel A") << kadrel << "A" << true << "Continue";
        QTest::newRow("Kadrel a") << kadrel << "a" << true << "Continue";
        QTest::newRow("Kadrel F") << kadrel << "F" << false << "Continuer";
        QTest::newRow("Kadrel empty") << kadrel << "" << false << "Continuer";
        QTest::newRow("Kadrel 1033") << kadrel << "1033" << false << "Continuer";
        QTest::newRow("Ostrin 1033") << ostrin << "1033" << false << "Quitter";
        QTest::newRow("Ostrin 1036") << ostrin << "1036" << true << "Quit";
        QTest::newRow("Ostrin A") << ostrin << "A" << true << "Quit";
        QTest::newRow("Ostrin empty") << ostrin << "" << false << "Quitter";
    }
    void language()
    {
        QFETCH(frmOstrin::Build, build);
        QFETCH(QString, language);
        QFETCH(bool, english);
        QPointer<frmOstrin> window = showWindow(build, language);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(),
                 english ? QStringLiteral("Windows 7 HotFix") : QStringLiteral("Mise à jour Windows 7"));
        QCOMPARE(window->lblMessage->text(), english ? MessageEn : MessageFr);
        QCOMPARE(window->lblClic->text(),
                 english ? QStringLiteral("Clic on this link to install and follow the instructions -->")
                         : QStringLiteral("Cliquer sur ce lien pour installer et suivre les instructions -->"));
        QTEST(window->btnQuit->text(), "button");
        // Only Kadrel's warning stays above the other programs' windows.
        QCOMPARE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), build == frmOstrin::Build::Kadrel);
        // Without a close button in the title bar, and with Escape having no effect below, the
        // window's own button is the way out that the test then uses.
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(TestSupport::unnamedControls(window), QStringList());

        // Escape is no way out; the button is.
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(window->isVisible());
        QTest::mouseClick(window->btnQuit, Qt::LeftButton);
        // The click may delete the window or merely mark it unloaded; either passes. The null test
        // has to come first, and the delete that follows does nothing on a null pointer.
        QVERIFY(!window || window->isUnloaded());
        delete window;
    }

    void modalShowEndsWithTheButton()
    {
        auto *window = new frmOstrin(frmOstrin::Build::Ostrin);
        // Queued before exec, because exec does not return until the window ends: the click has to
        // come from inside its event loop. Passing the window as context drops the call if the
        // window is gone by then.
        QTimer::singleShot(0, window, [window] {
            if (QTest::qWaitForWindowExposed(window))
                QTest::mouseClick(window->btnQuit, Qt::LeftButton);
        });
        // Taken before exec, since the raw pointer may no longer be valid once the window has
        // closed.
        QPointer<frmOstrin> guard(window);
        window->exec();
        QVERIFY(!guard || guard->isUnloaded());
        delete guard;
    }

    void link_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("opens");
        // The shown column serves twice, as the text expected in the label and as the URL expected
        // from a click. The refused rows therefore still display their address, but a click on it
        // opens nothing.
        QTest::newRow("default address") << QByteArray() << "https://support.microsoft.com/kb/980681" << true;
        QTest::newRow("address of the setting")
            << QByteArray("[HotFix]\nArticleAddress=https://example.com/kb/980681?lang=fr\n")
            << "https://example.com/kb/980681?lang=fr" << true;
        QTest::newRow("plain http refused")
            << QByteArray("[HotFix]\nArticleAddress=http://example.com/kb\n") << "http://example.com/kb" << false;
        QTest::newRow("local file refused")
            << QByteArray("[HotFix]\nArticleAddress=file:///etc/passwd\n") << "file:///etc/passwd" << false;
        QTest::newRow("other scheme refused")
            << QByteArray("[HotFix]\nArticleAddress=\"javascript:alert(1)\"\n") << "javascript:alert(1)" << false;
    }
    void link()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, shown);
        QFETCH(bool, opens);
        setAddress(ini);
        QPointer<frmOstrin> window = showWindow(frmOstrin::Build::Kadrel, QStringLiteral("F"));
        QVERIFY(window);
        QCOMPARE(window->lblLink->text(), shown);
        QVERIFY(window->lblLink->font().underline());
        QTest::mouseClick(window->lblLink, Qt::LeftButton);
        QTest::mouseClick(window->lblLink, Qt::LeftButton);
        // Each click opens the page again; the window stays.
        const QList<QUrl> expected = opens ? QList<QUrl>{QUrl(shown), QUrl(shown)} : QList<QUrl>();
        // Compared straight after the clicks without waiting, so the opener has to be called while
        // the click is handled. Two clicks give two equal entries for an https address and an
        // empty list for a refused one.
        QCOMPARE(m_opened, expected);
        QVERIFY(window->isVisible());
        delete window;
    }

    void linkTurnsBoldUnderThePointer()
    {
        QPointer<frmOstrin> window = showWindow(frmOstrin::Build::Ostrin, QStringLiteral("1033"));
        QVERIFY(window);
        QVERIFY(!window->lblLink->font().bold());
        QTest::mouseMove(window->lblLink);
        QVERIFY(window->lblLink->font().bold());
        // Onto another control: still bold, until the pointer crosses the window's free surface.
        QTest::mouseMove(window->btnQuit);
        QVERIFY(window->lblLink->font().bold());
        QTest::mouseMove(window->lblMessage);
        QVERIFY(window->lblLink->font().bold());
        // Two pixels in from the left edge and two up from the bottom, a spot taken to be free of
        // controls: in a window 200 high this is (2, 198). A control placed there would break the
        // test.
        QTest::mouseMove(window, QPoint(2, window->height() - 2));
        QVERIFY(!window->lblLink->font().bold());
        delete window;
    }
};

// Creates the application object that widgets need, then runs the private slots. The class is
// declared in a source file, so the moc output has to be included after it.
QTEST_MAIN(TestHotFixWindow)
#include "tst_hotfixwindow.moc"
