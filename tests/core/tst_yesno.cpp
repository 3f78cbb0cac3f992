/*
 * Asks yes/no questions through the real dialog and checks its captions, texts, focus and result
 * for each way of answering. Since a modal question blocks its caller, a test first queues an
 * answer with answerNext() and then calls ask(). The queued function shows the dialog, records in
 * a Seen what the user would find, sends the click or key and returns the dialog's result. ask()
 * then reads bOui. One dialog instance serves successive questions, so several tests ask twice to
 * catch state left over from the first.
 */
#include "MessageBox.h"
#include "frm_VB_YesNo.h"
#include "modMain.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// EnterAtOnce presses Enter with the focus untouched, which tests the preset button; TabThenEnter
// moves the focus on first.
enum class Answer { ClickYes, ClickNo, EnterAtOnce, Escape, TabThenEnter, AccessKeyYes, AccessKeyNo, CloseWindow };

// What the user found when the question came up.
struct Seen {
    // Stays false if the dialog was of another type or could not be activated, so tests check it
    // to know that the answer was really given.
    bool shown = false;
    QString title;
    QString question;
    QString yes;
    QString no;
    bool focusOnNo = false;
    // Read inside the queued function, right after the answer, so it shows that the answer itself
    // closed the window.
    bool hiddenAfter = false;
};

// Shows the dialog and reports whether it became the active window. Without activation there is no
// focus widget, and the focus checks would mean nothing.
bool bringUp(QDialog *dialog)
{
    dialog->show();
    dialog->activateWindow();
    if (!QTest::qWaitForWindowExposed(dialog))
        return false;
    // The offscreen platform does not always hand the activation back to a window shown again.
    if (QApplication::activeWindow() != dialog)
        QApplication::setActiveWindow(dialog);
    return QApplication::activeWindow() == dialog;
}

QWidget *focused(QDialog *dialog)
{
    // QTest::keyClick needs a widget to send to, so the dialog itself stands in when nothing has
    // the focus.
    return QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
}

// Queues the user's answer to the next question and notes what was on screen.
void answerNext(Answer answer, Seen *seen)
{
    // The answer is copied, but the Seen is held by pointer and must outlive the question. Both
    // returns are int because a lambda with no declared return type needs them to agree.
    MessageBox::setNextDialogAction([answer, seen](QDialog *dialog) {
        auto *yesNo = qobject_cast<frm_VB_YesNo *>(dialog);
        if (!yesNo || !bringUp(dialog))
            return int(QDialog::Rejected);
        seen->shown = true;
        seen->title = dialog->windowTitle();
        seen->question = yesNo->lbl_Msg->text();
        seen->yes = yesNo->cmdAction[0]->text();
        seen->no = yesNo->cmdAction[1]->text();
        seen->focusOnNo = QApplication::focusWidget() == yesNo->cmdAction[1];
        // Takes the letter after the ampersand: "&Oui" gives O and "&Yes" gives Y. Upper case is
        // needed because the Qt::Key codes for letters equal the capitals.
        const QString yesKey = seen->yes.mid(seen->yes.indexOf('&') + 1, 1).toUpper();
        switch (answer) {
        case Answer::ClickYes:
            QTest::mouseClick(yesNo->cmdAction[0], Qt::LeftButton);
            break;
        case Answer::ClickNo:
            QTest::mouseClick(yesNo->cmdAction[1], Qt::LeftButton);
            break;
        case Answer::EnterAtOnce:
            QTest::keyClick(focused(dialog), Qt::Key_Return);
            break;
        case Answer::Escape:
            QTest::keyClick(focused(dialog), Qt::Key_Escape);
            break;
        case Answer::CloseWindow:
            dialog->close();
            break;
        case Answer::TabThenEnter:
            QTest::keyClick(focused(dialog), Qt::Key_Tab);
            // The focus is looked up again, since the Tab has just moved it to another button.
            QTest::keyClick(focused(dialog), Qt::Key_Return);
            break;
        case Answer::AccessKeyYes:
        case Answer::AccessKeyNo: {
            // N serves both languages, as the captions are "&Non" and "&No"; only the yes key
            // depends on the caption.
            const Qt::Key key = answer == Answer::AccessKeyNo ? Qt::Key_N : Qt::Key(yesKey.at(0).unicode());
            QTest::keyClick(focused(dialog), key, Qt::AltModifier);
            // An access key presses its button the way a click does, with the button seen going down.
            (void)QTest::qWaitFor([dialog] { return !dialog->isVisible(); });
            break;
        }
        }
        seen->hiddenAfter = !dialog->isVisible();
        return dialog->result();
    });
}

}  // namespace

// Lets QtTest store an Answer in a data column. The macro has to stand at global scope, before the
// first use of the type as a column.
Q_DECLARE_METATYPE(Answer)

class TestYesNo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captions_data();
    void captions();
    void answers_data();
    void answers();
    void twoQuestionsInARow();
    void noAnswerBeforeTheFirstQuestion();

private:
    // The calling protocol every window follows.
    bool ask(const QString &language, bool frenchOnly, const QString &title, const QString &question);

    // Lives as long as the test object, and the directory is removed with it, so the error log
    // leaves nothing behind.
    QTemporaryDir m_dir;
};

void TestYesNo::init()
{
    MessageBox::enableTesting(true);
    g_s_Log_Err = m_dir.filePath(QStringLiteral("TQ_Err.Log"));
    // ask() overwrites this global, so it is set back to French before every test and data row.
    g_s_Langue = QStringLiteral("F");
}

void TestYesNo::cleanup()
{
    if (isFormLoaded<frm_VB_YesNo>()) {
        QVERIFY(formSlot<frm_VB_YesNo>()->Unload());
        // Deletions deferred with deleteLater() would otherwise wait for an event loop; running
        // them now keeps an old dialog out of the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    MessageBox::enableTesting(false);
}

// Sets the language before the captions are chosen, fills in the texts, then blocks in ShowModal()
// until the queued answer has run. Call answerNext() first. The dialog stays loaded afterwards,
// which is why bOui can still be read.
bool TestYesNo::ask(const QString &language, bool frenchOnly, const QString &title, const QString &question)
{
    g_s_Langue = language;
    frm_VB_YesNo *dialog = formInstance<frm_VB_YesNo>();
    if (frenchOnly)
        dialog->Toujours_Francais_VB_YesNo();
    else
        dialog->Init_Lang_VB_YesNo();
    dialog->Init_Dialogue(title, question);
    dialog->ShowModal();
    return dialog->bOui;
}

void TestYesNo::captions_data()
{
    QTest::addColumn<QString>("before");  // language of the caller before
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("frenchOnly");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");

    QTest::newRow("French") << "A"
                            << "F" << false << "&Oui"
                            << "&Non";
    QTest::newRow("English") << "F"
                             << "A" << false << "&Yes"
                             << "&No";
    // The global language is "A" for both questions here, so the French captions can only come
    // from the French-only call.
    QTest::newRow("French-only window after an English question") << "A"
                                                                  << "A" << true << "&Oui"
                                                                  << "&Non";
    // An unknown code changes nothing: "&Yes" is left from the question before. The next row
    // starts from French and keeps "&Oui", so there is no fixed fallback language.
    QTest::newRow("unknown code keeps the English captions") << "A"
                                                             << "X" << false << "&Yes"
                                                             << "&No";
    QTest::newRow("unknown code keeps the French captions") << "F"
                                                            << "" << false << "&Oui"
                                                            << "&Non";
}

void TestYesNo::captions()
{
    QFETCH(QString, before);
    QFETCH(QString, language);
    QFETCH(bool, frenchOnly);
    QFETCH(QString, yes);
    QFETCH(QString, no);

    // The first record is never checked; that question is asked only to put the captions into the
    // "before" language.
    Seen first, seen;
    answerNext(Answer::ClickNo, &first);
    ask(before, false, QStringLiteral("Avant"), QStringLiteral("Question d'avant"));
    answerNext(Answer::ClickNo, &seen);
    ask(language, frenchOnly, QStringLiteral("Sauvegarde des données"),
        QStringLiteral("Désirez-vous sauvegarder la soumission de Marie Tremblay"));

    QVERIFY(seen.shown);
    QCOMPARE(seen.yes, yes);
    QCOMPARE(seen.no, no);
    QCOMPARE(seen.title, QStringLiteral("Sauvegarde des données"));
    QCOMPARE(seen.question, QStringLiteral("Désirez-vous sauvegarder la soumission de Marie Tremblay"));
    // The last entry in the log of shown windows belongs to the second question, as its title
    // confirms.
    QVERIFY(MessageBox::shown().last().isDialog);
    QCOMPARE(MessageBox::shown().last().dialogName, QStringLiteral("frm_VB_YesNo"));
    QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Sauvegarde des données"));
}

void TestYesNo::answers_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("expected");

    QTest::newRow("click yes") << "F" << Answer::ClickYes << true;
    QTest::newRow("click no") << "F" << Answer::ClickNo << false;
    QTest::newRow("Enter at once, French") << "F" << Answer::EnterAtOnce << false;
    QTest::newRow("Enter at once, English") << "A" << Answer::EnterAtOnce << false;
    QTest::newRow("Escape") << "F" << Answer::Escape << false;
    QTest::newRow("Tab to yes, then Enter") << "F" << Answer::TabThenEnter << true;
    QTest::newRow("Alt+O") << "F" << Answer::AccessKeyYes << true;
    QTest::newRow("Alt+Y") << "A" << Answer::AccessKeyYes << true;
    QTest::newRow("Alt+N, French") << "F" << Answer::AccessKeyNo << false;
    QTest::newRow("Alt+N, English") << "A" << Answer::AccessKeyNo << false;
    QTest::newRow("window closed by the system") << "F" << Answer::CloseWindow << false;
}

void TestYesNo::answers()
{
    QFETCH(QString, language);
    QFETCH(Answer, answer);
    QFETCH(bool, expected);

    // An earlier answer, the opposite of the one expected, so that the new one shows.
    Seen earlier, seen;
    // With "click no", for example, the first question is answered yes and leaves bOui true, so
    // the false expected next cannot be a leftover.
    answerNext(expected ? Answer::ClickNo : Answer::ClickYes, &earlier);
    QCOMPARE(ask(language, false, QStringLiteral("Avant"), QStringLiteral("?")), !expected);

    answerNext(answer, &seen);
    QCOMPARE(ask(language, false, QStringLiteral("Save data"), QStringLiteral("Do you want to save?")), expected);
    QVERIFY(seen.shown);
    // Focus has to be on No even after an earlier question that was answered yes.
    QVERIFY(seen.focusOnNo);
    QVERIFY(seen.hiddenAfter);
    // Answered, not unloaded: the same window serves the next question.
    frm_VB_YesNo *dialog = formSlot<frm_VB_YesNo>();
    QVERIFY(isFormLoaded<frm_VB_YesNo>());
    QCOMPARE(formInstance<frm_VB_YesNo>(), dialog);
    // Asks the dialog, not the application, because a hidden window has no application focus. In
    // the Tab row Yes had the focus when Enter was pressed, yet it must be back on No here.
    QCOMPARE(dialog->focusWidget(), dialog->cmdAction[1]);
    // Both queued answers were used, so none is left to answer a question in a later test.
    QCOMPARE(MessageBox::pendingDialogActions(), 0);
}

void TestYesNo::twoQuestionsInARow()
{
    Seen first, second;
    // Both answers are queued before either question and must be used in that order. They differ,
    // so a swap would fail the checks.
    answerNext(Answer::ClickYes, &first);
    answerNext(Answer::ClickNo, &second);

    QVERIFY(ask(QStringLiteral("A"), false, QStringLiteral("Save data"), QStringLiteral("First?")));
    QCOMPARE(formSlot<frm_VB_YesNo>()->bOui, true);
    QVERIFY(!ask(QStringLiteral("A"), false, QStringLiteral("Save data"), QStringLiteral("Second?")));
    // The yes from the first question must not survive into the second.
    QCOMPARE(formSlot<frm_VB_YesNo>()->bOui, false);

    QCOMPARE(first.question, QStringLiteral("First?"));
    QCOMPARE(second.question, QStringLiteral("Second?"));
    QVERIFY(second.focusOnNo);
}

void TestYesNo::noAnswerBeforeTheFirstQuestion()
{
    // Creates the dialog without asking anything, so these are its starting values; the captions
    // are French because init() chose that language.
    frm_VB_YesNo *dialog = formInstance<frm_VB_YesNo>();
    QCOMPARE(dialog->bOui, false);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->cmdAction[0]->text(), QStringLiteral("&Oui"));
    QCOMPARE(dialog->cmdAction[1]->text(), QStringLiteral("&Non"));
    // Being the default button is what makes Enter mean No when no other button has the focus.
    QVERIFY(dialog->cmdAction[1]->isDefault());
    // No close box and no system menu: the question is answered with the buttons.
    QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dialog->windowFlags() & Qt::WindowSystemMenuHint));
}

QTEST_MAIN(TestYesNo)
#include "tst_yesno.moc"
