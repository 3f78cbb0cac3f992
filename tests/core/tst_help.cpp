/*
 * Drives the help viewer, the product announcement and the about box as a user would, then checks
 * the shipped help topics themselves. init() gives each case a temporary program folder with small
 * RTF topics and points g_s_Chemin_App at it; the windows find their topic through that path and
 * take their wording from g_s_Langue. formInstance() hands back the window already loaded or loads
 * a new one, so the language has to be set before a window is first asked for. Closing unloads a
 * window at once, but the object goes away later, when flushDeletes() runs.
 */
#include "AppError.h"
#include "MessageBox.h"
#include "RichTextBox.h"
#include "frmAbout.h"
#include "frmAide.h"
#include "frm_Pop_UP.h"
#include "modMain.h"
#include "modUtil.h"
#include "rtf/RtfReader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

namespace {

// The topics the program names, spelled as the windows ask for them.
const QStringList ProgramTopics = {
    "aGlobal.rtf", "aGlobal-eng.rtf", "Corvantique.RTF", "Inf_T100.RTF", "Velmora_Pop_Up.rtf", "Velmora_Pop_Up_eng.RTF",
};

// A failed QVERIFY returns from this helper alone: the failure is recorded, but the caller carries
// on with its next line.
void writeTopic(const QString &path, const QByteArray &rtf)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(rtf);
}

// Braces balance, and the outer group closes at the very end: a topic that breaks this shows
// less than was written.
bool wellFormed(const QByteArray &rtf)
{
    // closedAt stays -1 until the outer group closes, so empty input or text without braces is
    // refused at the end. "{a{b}c}" goes 1, 2, 1, 0 and closes at index 6.
    int depth = 0;
    qsizetype closedAt = -1;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        if (c == '\\') {
            ++i;
        } else if (c == '{') {
            // A second group after the outer one has closed: "{a}{b}" closes at index 2 and is
            // refused at index 3.
            if (closedAt >= 0)
                return false;
            ++depth;
        } else if (c == '}') {
            if (--depth < 0)
                return false;
            if (depth == 0)
                closedAt = i;
        }
    }
    // Blanks and line ends may follow the last brace; other text there, as in "{a}x", makes the
    // topic fail.
    return depth == 0 && closedAt >= 0 && rtf.mid(closedAt + 1).trimmed().isEmpty();
}

void flushDeletes()
{
    // processEvents() alone leaves deleteLater() requests pending when no event loop is running,
    // so they are sent by name first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aideCaptionOnLoad_data();
    void aideCaptionOnLoad();
    void languageSwitchReCaptionsAndClears();
    void secondTopicReplacesFirstInSameViewer();
    void minimisedViewerComesBack();
    void closedViewerLoadsAgainInCurrentLanguage();
    void missingTopicLeavesViewerShownAndEmpty();
    void missingTopicTrappedByCaller();

    void announcement_data();
    void announcement();
    void announcementCloseButtonUnloadsAndNextIsFresh();
    void announcementShowsItsTableWhole_data();
    void announcementShowsItsTableWhole();

    void aboutBox_data();
    void aboutBox();
    void aboutBoxClosesAsUserExpects_data();
    void aboutBoxClosesAsUserExpects();
    void escapeClosesTheWindow_data();
    void escapeClosesTheWindow();

    void shippedTopics_data();
    void shippedTopics();

private:
    // A pointer, so that each case gets a new folder; deleting it also removes the files from the
    // disk.
    QTemporaryDir *m_folder = nullptr;
};

void TestHelp::init()
{
    MessageBox::enableTesting(true);
    m_folder = new QTemporaryDir;
    QVERIFY(m_folder->isValid());
    // The trailing slash is part of the value, because file names are appended to it directly.
    g_s_Chemin_App = m_folder->path() + '/';
    g_s_Log_Err = g_s_Chemin_App + "TQ_Err.Log";
    g_s_Langue = "F";
    // Stored in another case than the program asks for, as on a folder copied from Windows.
    writeTopic(g_s_Chemin_App + "AGLOBAL.RTF", "{\\rtf1 {\\b Aide} g\\'e9n\\'e9rale\\par}");
    writeTopic(g_s_Chemin_App + "aglobal-eng.rtf", "{\\rtf1 General help\\par}");
    // Corvantique.RTF and aRepres.rtf are left out on purpose: the missing topic tests need names
    // that have no file.
    writeTopic(g_s_Chemin_App + "Inf_T100.RTF", "{\\rtf1 Kestal 2000 - T100\\par}");
    writeTopic(g_s_Chemin_App + "velmora_pop_up.rtf", "{\\rtf1 Velmora fran\\'e7ais\\par}");
    writeTopic(g_s_Chemin_App + "velmora_pop_up_eng.rtf", "{\\rtf1 Velmora English\\par}");
}

void TestHelp::cleanup()
{
    for (Form *f : Form::loadedForms())
        f->Unload();
    // The unloaded windows are destroyed here, before their folder goes and before message boxes
    // leave testing mode.
    flushDeletes();
    delete m_folder;
    m_folder = nullptr;
    MessageBox::enableTesting(false);
}

void TestHelp::aideCaptionOnLoad_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("caption");
    QTest::newRow("French") << "F"
                            << "Ardenix Assurance - Aide";
    QTest::newRow("English") << "A"
                             << "Ardenix Assurance - Help";
    QTest::newRow("other code keeps the French") << "X"
                                                 << "Ardenix Assurance - Aide";
}

void TestHelp::aideCaptionOnLoad()
{
    QFETCH(QString, langue);
    QFETCH(QString, caption);
    g_s_Langue = langue;
    frmAide *aide = formInstance<frmAide>();
    QCOMPARE(aide->windowTitle(), caption);
    QVERIFY(aide->TexteAide->toPlainText().isEmpty());
    QVERIFY(aide->TexteAide->isReadOnly());
}

void TestHelp::languageSwitchReCaptionsAndClears()
{
    frmAide::ShowTopic("aGlobal.rtf");
    frmAide *aide = formInstance<frmAide>();
    QVERIFY(!aide->TexteAide->toPlainText().isEmpty());

    // What the main window does on a switch to English.
    g_s_Langue = "A";
    aide->TexteAide->setFileName(QString());
    aide->Init_Caption();
    QCOMPARE(aide->windowTitle(), QStringLiteral("Ardenix Assurance - Help"));
    QVERIFY(aide->TexteAide->toPlainText().isEmpty());
    QVERIFY(aide->TexteAide->fileName().isEmpty());

    // An unknown code leaves the caption as it stands. It is English by now, so it stays English,
    // while a freshly loaded window keeps its French one.
    g_s_Langue = "Z";
    aide->Init_Caption();
    QCOMPARE(aide->windowTitle(), QStringLiteral("Ardenix Assurance - Help"));
}

void TestHelp::secondTopicReplacesFirstInSameViewer()
{
    frmAide::ShowTopic("aGlobal.rtf");
    QPointer<frmAide> aide = formInstance<frmAide>();
    QVERIFY(aide->isVisible());
    // The closing \par ends the paragraph and opens an empty one, hence the line feed at the end.
    QCOMPARE(aide->TexteAide->toPlainText(), QString::fromUtf8("Aide générale\n"));
    // The name is kept as it was asked for, although the file on disk is AGLOBAL.RTF.
    QCOMPARE(aide->TexteAide->fileName(), g_s_Chemin_App + "aGlobal.rtf");

    // The user reads on in the first topic, then asks for another one.
    QTest::keyClick(aide->TexteAide, Qt::Key_End, Qt::ControlModifier);
    frmAide::ShowTopic("Inf_T100.RTF");
    QCOMPARE(formInstance<frmAide>(), aide.data());
    QCOMPARE(aide->TexteAide->toPlainText(), QStringLiteral("Kestal 2000 - T100\n"));
    // The caret was sent to the end of the first topic; a new topic has to start from its top.
    QCOMPARE(aide->TexteAide->textCursor().position(), 0);
    QVERIFY(aide->isVisible());
    QVERIFY(!aide->isModal());
}

void TestHelp::minimisedViewerComesBack()
{
    frmAide::ShowTopic("aGlobal.rtf");
    frmAide *aide = formInstance<frmAide>();
    aide->showMinimized();
    QVERIFY(aide->isMinimized());
    frmAide::ShowTopic("Inf_T100.RTF");
    QVERIFY(!aide->isMinimized());
    QVERIFY(aide->isVisible());
    QCOMPARE(aide->TexteAide->toPlainText(), QStringLiteral("Kestal 2000 - T100\n"));
}

void TestHelp::closedViewerLoadsAgainInCurrentLanguage()
{
    frmAide::ShowTopic("aGlobal.rtf");
    QPointer<frmAide> first = formInstance<frmAide>();
    first->close();  // its close box
    flushDeletes();
    // A null pointer proves that the old viewer is gone, so the next one is really loaded again
    // and picks its caption from the new language.
    QVERIFY(first.isNull());
    QVERIFY(!isFormLoaded<frmAide>());

    g_s_Langue = "A";
    frmAide::ShowTopic("aGlobal-eng.rtf");
    frmAide *again = formInstance<frmAide>();
    QCOMPARE(again->windowTitle(), QStringLiteral("Ardenix Assurance - Help"));
    QCOMPARE(again->TexteAide->toPlainText(), QStringLiteral("General help\n"));
}

void TestHelp::missingTopicLeavesViewerShownAndEmpty()
{
    // A first topic is loaded so that the checks below can show its text does not linger after the
    // failed request.
    frmAide::ShowTopic("aGlobal.rtf");
    try {
        frmAide::ShowTopic("aRepres.rtf");
        QFAIL("a missing topic must raise an error");
    } catch (const AppError &e) {
        QCOMPARE(e.number(), 53);
    }
    frmAide *aide = formInstance<frmAide>();
    QVERIFY(aide->isVisible());
    QVERIFY(aide->TexteAide->toPlainText().isEmpty());
    QVERIFY(aide->TexteAide->fileName().isEmpty());
}

void TestHelp::missingTopicTrappedByCaller()
{
    // Trap() turns the error into a false result and one box naming the procedure it was given.
    // The exception does not reach this test.
    const bool ok = modUtil::Trap("frmLogo", "mnuInfoProdCorv_Click", [] { frmAide::ShowTopic("Corvantique.RTF"); });
    QVERIFY(!ok);
    const QList<MessageBox::Shown> boxes = MessageBox::shown();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first().text.contains("mnuInfoProdCorv_Click"));
    QVERIFY(boxes.first().text.contains(" Numéro        : 53"));
    // The path, which may hold the user's name, is not part of the message.
    QVERIFY(!boxes.first().text.contains(g_s_Chemin_App));
    QVERIFY(formInstance<frmAide>()->isVisible());
}

void TestHelp::announcement_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("text");
    QTest::newRow("French") << "F"
                            << " Fermer la forme en cours " << QString::fromUtf8("Velmora français\n");
    QTest::newRow("English") << "A"
                             << " Close this form "
                             << "Velmora English\n";
}

void TestHelp::announcement()
{
    QFETCH(QString, langue);
    QFETCH(QString, toolTip);
    QFETCH(QString, text);
    g_s_Langue = langue;

    frm_Pop_UP::ShowAnnouncement();
    frm_Pop_UP *popUp = formInstance<frm_Pop_UP>();
    QVERIFY(popUp->isVisible());
    QVERIFY(!popUp->isModal());
    QCOMPARE(popUp->windowTitle(), QStringLiteral("Ardenix Assurance"));
    QCOMPARE(popUp->cmdToolBar->toolTip(), toolTip);
    QVERIFY(popUp->cmdToolBar->text().isEmpty());
    QCOMPARE(popUp->TexteAide->toPlainText(), text);
    // The title bar offers no close button, so cmdToolBar has to do that job.
    QVERIFY(!(popUp->windowFlags() & Qt::WindowCloseButtonHint));
    // The announcement is not the help viewer.
    QVERIFY(!isFormLoaded<frmAide>());
}

void TestHelp::announcementCloseButtonUnloadsAndNextIsFresh()
{
    frm_Pop_UP::ShowAnnouncement();
    QPointer<frm_Pop_UP> first = formInstance<frm_Pop_UP>();
    QTest::mouseClick(first->cmdToolBar, Qt::LeftButton);
    // The window counts as unloaded right after the click, before its deferred deletion has run.
    QVERIFY(!isFormLoaded<frm_Pop_UP>());
    flushDeletes();
    QVERIFY(first.isNull());

    g_s_Langue = "A";
    frm_Pop_UP::ShowAnnouncement();
    frm_Pop_UP *second = formInstance<frm_Pop_UP>();
    QVERIFY(second->isVisible());
    QCOMPARE(second->cmdToolBar->toolTip(), QStringLiteral(" Close this form "));
    QCOMPARE(second->TexteAide->toPlainText(), QStringLiteral("Velmora English\n"));
}

void TestHelp::announcementShowsItsTableWhole_data()
{
    QTest::addColumn<QString>("folder");  // of the topics; the case's own when empty
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QByteArray>("topic");  // put in place of the French topic when given

    const QString shipped = QFINDTESTDATA("../../data/help");
    QVERIFY2(!shipped.isEmpty(), "the help topics of the program folder");
    QTest::newRow("shipped topic, French") << shipped << "F" << QByteArray();
    QTest::newRow("shipped topic, English") << shipped << "A" << QByteArray();
    // In RTF, \cellx gives the right edge of a cell in twips, 1440 to the inch, so this table is
    // nearly seven inches wide and has to be narrowed to fit.
    QTest::newRow("table wider than the window")
        << QString() << "F"
        << QByteArray("{\\rtf1\\ansi Protections\\par\\trowd\\cellx3000\\cellx10000\\pard\\intbl Option\\cell "
                      "Maladies couvertes\\cell\\row\\pard Fin\\par}");
}

void TestHelp::announcementShowsItsTableWhole()
{
    QFETCH(QString, folder);
    QFETCH(QString, langue);
    QFETCH(QByteArray, topic);
    g_s_Langue = langue;
    // Nothing restores the path afterwards; init() sets it again before the next row.
    if (!folder.isEmpty())
        g_s_Chemin_App = folder + '/';
    // The shipped rows carry no topic, so nothing is written into the program's own help folder.
    // The name is spelled as in init(), which makes this overwrite that file instead of adding a
    // second one.
    if (!topic.isEmpty())
        writeTopic(g_s_Chemin_App + "velmora_pop_up.rtf", topic);

    frm_Pop_UP::ShowAnnouncement();

    RichTextBox *text = formInstance<frm_Pop_UP>()->TexteAide;
    // An empty box would pass the width checks below, so make sure there is text first.
    QVERIFY(text->toPlainText().size() > 10);
    QVERIFY(!text->horizontalScrollBar()->isVisible());
    QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
    QVERIFY(text->document()->idealWidth() <= text->viewport()->width());
}

void TestHelp::aboutBox_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("description");
    QTest::newRow("French") << "F"
                            << "Logiciel d'illustrations";
    QTest::newRow("English") << "A"
                             << "Illustration Software";
    QTest::newRow("other code keeps the French") << "X"
                                                 << "Logiciel d'illustrations";
}

void TestHelp::aboutBox()
{
    QFETCH(QString, langue);
    QFETCH(QString, description);
    g_s_Langue = langue;

    QString version, shownDescription;
    bool frameless = false;
    // The action has to be registered before ShowModal(), since it plays the user while the dialog
    // is up. It copies the texts out because the window is already unloaded when ShowModal()
    // returns.
    MessageBox::setNextDialogAction([&](QDialog *d) {
        d->show();
        version = d->findChild<QLabel *>("lblVersion")->text();
        shownDescription = d->findChild<QLabel *>("lblDescription")->text();
        frameless = d->windowFlags().testFlag(Qt::FramelessWindowHint);
        QTest::mouseClick(d->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        return d->result();
    });
    formInstance<frmAbout>()->ShowModal();

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().isDialog);
    QCOMPARE(shown.first().dialogName, QStringLiteral("frmAbout"));
    QCOMPARE(shown.first().title, QString::fromUtf8("À propos de Ardenix Assurance - Illustrations"));
    QCOMPARE(version, QStringLiteral("Version 2015.1"));
    QCOMPARE(shownDescription, description);
    QVERIFY(frameless);
    QVERIFY(!isFormLoaded<frmAbout>());
}

void TestHelp::aboutBoxClosesAsUserExpects_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestHelp::aboutBoxClosesAsUserExpects()
{
    QFETCH(int, key);
    // Both flags start at the failing value, so the test cannot pass if the action does not run.
    bool stillLoaded = true;
    bool okIsDefault = false;
    MessageBox::setNextDialogAction([&](QDialog *d) {
        d->show();
        QPushButton *ok = d->findChild<QPushButton *>("cmdOK");
        okIsDefault = ok->isDefault();
        QTest::keyClick(ok, Qt::Key(key));
        // Read inside the action, to show that the key itself unloads the window and not the
        // return from ShowModal().
        stillLoaded = isFormLoaded<frmAbout>();
        return d->result();
    });
    formInstance<frmAbout>()->ShowModal();
    QVERIFY(okIsDefault);
    QVERIFY(!stillLoaded);
    QCOMPARE(MessageBox::pendingDialogActions(), 0);
}

void TestHelp::escapeClosesTheWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("product announcement") << "frm_Pop_UP";
    QTest::newRow("help window") << "frmAide";
    QTest::newRow("about box") << "frmAbout";
}

// Escape typed where the keyboard is, once the window is in front, closes it as its close box or
// its button does: the window is unloaded.
void TestHelp::escapeClosesTheWindow()
{
    QFETCH(QString, window);
    bool loadedAfter = true;
    // The checks in here leave just the lambda when they fail. loadedAfter is then still true, so
    // the final check fails as well.
    const auto escape = [&](Form *w) {
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Activation comes from the window system some time after show(), so it is polled and not
        // read once.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(w));
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == w);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // This compares addresses and does not look into the window, which Escape may have
        // unloaded by now.
        loadedAfter = Form::loadedForms().contains(w);
    };
    if (window == "frm_Pop_UP") {
        frm_Pop_UP::ShowAnnouncement();
        escape(formInstance<frm_Pop_UP>());
    } else if (window == "frmAide") {
        frmAide::ShowTopic("aGlobal.rtf");
        escape(formInstance<frmAide>());
    } else {
        MessageBox::setNextDialogAction([&](QDialog *d) {
            d->show();
            escape(static_cast<Form *>(d));
            return int(QDialog::Rejected);
        });
        formInstance<frmAbout>()->ShowModal();
    }
    QVERIFY(!loadedAfter);
    flushDeletes();
}

void TestHelp::shippedTopics_data()
{
    QTest::addColumn<QString>("path");
    const QString folder = QFINDTESTDATA("../../data/help");
    QVERIFY2(!folder.isEmpty(), "the help topics of the program folder");
    const QDir dir(folder);
    // On a disk that tells upper from lower case, the shipped files must be spelled exactly as in
    // ProgramTopics.
    for (const QString &name : ProgramTopics)
        QVERIFY2(dir.exists(name), qPrintable(name + " is missing"));
    // There is no name filter: a file that the program does not name is tested too, and one that
    // is not RTF makes its row fail.
    const QStringList files = dir.entryList(QDir::Files);
    for (const QString &name : files)
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

void TestHelp::shippedTopics()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    QVERIFY(RtfReader::isRtf(rtf));
    QVERIFY(wellFormed(rtf));

    RichTextBox box;
    box.setFileName(path);
    const QString text = box.toPlainText();
    QVERIFY(text.trimmed().size() > 200);
    // A backslash or brace in the displayed text would be markup that the reader took for words.
    QVERIFY2(!text.contains('\\') && !text.contains('{') && !text.contains('}'), qPrintable(text));

    // The first line is the title, in bold and larger than the text.
    const QTextBlock title = box.document()->firstBlock();
    QVERIFY(!title.text().isEmpty());
    QTextCursor c(title);
    // charFormat() describes the character before the cursor, so stepping over the first letter
    // reads the title's own format.
    c.movePosition(QTextCursor::NextCharacter);
    QVERIFY(c.charFormat().fontWeight() >= QFont::Bold);
    // The paragraph after the title stands for the body text in the size comparison.
    QTextCursor body(title.next());
    body.movePosition(QTextCursor::NextCharacter);
    QVERIFY(c.charFormat().fontPointSize() > body.charFormat().fontPointSize());
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
