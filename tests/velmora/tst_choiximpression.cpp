// The print-sections dialog of the Velmora illustration: its boxes, the answer it leaves for the
// Velmora form, the refusal of an empty choice and its two languages.
#include "Accessibility.h"
#include "MessageBox.h"
#include "StatusBar.h"
#include "frmVelmo_Choix_Impresion.h"
#include "modMain.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QtTest>

#include <functional>

namespace {

using Dialog = frmVelmo_Choix_Impresion;

// Refusal texts expected in the status bar, compared exactly, outer blanks included.
const QString AucuneFr = QStringLiteral(" Choisir au moins une section S.V.P. ");
const QString AucuneEn = QStringLiteral(" Please choose at least one section ");

// Where the box itself is drawn: clicking there ticks it as the user does.
QPoint indicator(QCheckBox *box)
{
    // The style is asked for the place because the box is drawn to the right of its caption, as
    // captions() checks, and its position depends on the style. The point is relative to the
    // widget, as mouseClick() expects.
    QStyleOptionButton opt;
    opt.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, box).center();
}

// Reverses the box rather than setting it. All boxes start ticked, so the first call on a box
// unticks it.
void tick(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, indicator(box));
    QCoreApplication::processEvents();
}

void click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

QString panel1(Dialog *d)
{
    // Index 0 is the panel that Set_StatusBar() addresses as number 1.
    return d->statBar->panels[0]->text();
}

// The six section flags, box 0 first.
QList<bool> sections(const Dialog *d)
{
    // The order must follow the indexes of chk_Section, because tests compare this list directly
    // with ticked().
    return {d->g_b_Sec_Couv,     d->g_b_Sec_Somaire,         d->g_b_Sec_ResumeProtect,
            d->g_b_Sec_Desc_Mal, d->g_b_Sec_Desc_Assistance, d->g_b_Sec_Statistique};
}

// What the boxes show, as against sections(), which reads the flags left for the caller. The two
// can differ: on a fresh form the boxes are ticked while the flags are still false.
QList<bool> ticked(const Dialog *d)
{
    QList<bool> out;
    for (QCheckBox *box : d->chk_Section)
        out << box->isChecked();
    return out;
}

QList<bool> allOf(bool value)
{
    // Parentheses are needed: they give six copies of the value, whereas braces would be read as a
    // list of elements.
    return QList<bool>(6, value);
}

}  // namespace

// Drives the real form with mouse and keyboard through showModal(), then reads what a caller would
// read: g_b_Rapport for OK or Cancel, and the six flags. The form stays loaded between two
// showings, and cleanup() unloads it so that each test starts from a fresh one.
class TestChoixImpression : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstUseKeepsEverySection();
    void chosenSections_data();
    void chosenSections();
    void noSectionLeft_data();
    void noSectionLeft();
    void cancelLeavesTheChoiceAsItWas();
    void escapeCancels();
    void keysAsOnWindows_data();
    void keysAsOnWindows();
    void otherWaysOutCancel_data();
    void otherWaysOutCancel();
    void unloadStartsAfresh();
    void captions_data();
    void captions();
    void otherLanguageCodeChangesNothing();
    void statusBarPanels();

private:
    // As the Velmora form does: load, set the language, show modally while `play` acts as the
    // user. False when the dialog was still up once the user was done.
    bool showModal(const std::function<void(Dialog *)> &play);
    Dialog *dialog();
};

void TestChoixImpression::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Ardenix Assurance - Illustrations"));
}

void TestChoixImpression::init()
{
    MessageBox::enableTesting(true);
    // Set before a test loads the form, since dialog() applies the language of the moment.
    g_s_Langue = QStringLiteral("F");
}

void TestChoixImpression::cleanup()
{
    // Unloads the form if the test left it loaded; otherwise its boxes and flags would carry over
    // into the next test.
    if (isFormLoaded<Dialog>())
        formSlot<Dialog>()->Unload();
    // Deferred deletions normally wait for an event loop to handle them, so they are delivered
    // here explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An action still waiting means that the expected dialog was not shown; it would otherwise act
    // on a dialog of the next test.
    QCOMPARE(MessageBox::pendingDialogActions(), 0);
    MessageBox::enableTesting(false);
}

// Returns the loaded form, or loads it if there is none, and then sets its texts. Repeated calls
// give the same object until Unload(), so tests can hold the pointer across several showings.
Dialog *TestChoixImpression::dialog()
{
    Dialog *d = formInstance<Dialog>();
    d->Init_Lang_Velm_Imp();
    return d;
}

bool TestChoixImpression::showModal(const std::function<void(Dialog *)> &play)
{
    // Stays false if the action is not run, so a dialog that did not appear also fails the
    // caller's check.
    bool closed = false;
    // Must be installed before ShowModal(), which runs it in place of a user. The references
    // captured remain valid because that happens before this function returns.
    MessageBox::setNextDialogAction([&](QDialog *shown) {
        auto *d = qobject_cast<Dialog *>(shown);
        // QVERIFY returns without a value when it fails, which the outer lambda cannot do since it
        // must return an int. The small lambda records the failure and the test below it leaves
        // properly.
        [d] { QVERIFY(d); }();
        if (!d)
            return int(QDialog::Rejected);
        d->show();
        // Key events and focus need an active window, so the user's part is skipped if the window
        // does not become active.
        const bool active = QTest::qWaitForWindowActive(d);
        [active] { QVERIFY(active); }();
        if (active)
            play(d);
        // Read before hide(), which would make the dialog look closed in every case. It is false
        // when play() did not lead to OK or Cancel.
        closed = !d->isVisible();
        d->hide();
        return d->result();
    });
    dialog()->ShowModal();
    return closed;
}

void TestChoixImpression::firstUseKeepsEverySection()
{
    Dialog *d = dialog();
    QCOMPARE(ticked(d), allOf(true));
    QVERIFY(!d->g_b_Rapport);
    // The boxes are ticked from the start, but the flags stay false until a box is changed or OK
    // is clicked.
    QCOMPARE(sections(d), allOf(false));

    bool okEnabled = false;
    // A value that the dialog does not give, so that the empty text expected below proves the
    // panel was really read.
    QString status = QStringLiteral("?");
    QStringList unnamed{QStringLiteral("?")};
    QVERIFY(showModal([&](Dialog *d) {
        okEnabled = d->cmdFrame[0]->isEnabled();
        status = panel1(d);
        unnamed = TestSupport::unnamedControls(d);
        click(d->cmdFrame[0]);
    }));
    QVERIFY(okEnabled);
    QCOMPARE(status, QString());
    QCOMPARE(unnamed, QStringList());
    QVERIFY(d->g_b_Rapport);
    // OK alone fills in the flags, although no box was touched.
    QCOMPARE(sections(d), allOf(true));

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);  // the dialog, no box
    QVERIFY(shown[0].isDialog);
    QCOMPARE(shown[0].dialogName, QStringLiteral("frmVelmo_Choix_Impresion"));
    QCOMPARE(shown[0].title, QStringLiteral(" Velmora - Choix d'impression"));
}

// The first column lists the boxes to untick, so the expected flags are true everywhere else:
// unticking 1 and 4 leaves 0, 2, 3 and 5.
void TestChoixImpression::chosenSections_data()
{
    QTest::addColumn<QList<int>>("untick");
    QTest::addColumn<QList<bool>>("expected");

    QTest::newRow("illnesses only") << QList<int>{0, 1, 2, 4, 5}
                                    << QList<bool>{false, false, false, true, false, false};
    QTest::newRow("cover only") << QList<int>{1, 2, 3, 4, 5} << QList<bool>{true, false, false, false, false, false};
    QTest::newRow("statistics only") << QList<int>{0, 1, 2, 3, 4}
                                     << QList<bool>{false, false, false, false, false, true};
    QTest::newRow("all but the cover") << QList<int>{0} << QList<bool>{false, true, true, true, true, true};
    QTest::newRow("summary and assistance left out")
        << QList<int>{1, 4} << QList<bool>{true, false, true, true, false, true};
}

void TestChoixImpression::chosenSections()
{
    QFETCH(QList<int>, untick);
    QFETCH(QList<bool>, expected);

    bool okEnabled = false;
    QString status = QStringLiteral("?");
    QVERIFY(showModal([&](Dialog *d) {
        for (int i : untick)
            tick(d->chk_Section[i]);
        okEnabled = d->cmdFrame[0]->isEnabled();
        status = panel1(d);
        click(d->cmdFrame[0]);
    }));
    Dialog *d = formSlot<Dialog>();
    QVERIFY(okEnabled);
    QCOMPARE(status, QString());
    // Boxes and flags are both compared, so a flag tied to the wrong box would be noticed.
    QCOMPARE(ticked(d), expected);
    QVERIFY(d->g_b_Rapport);
    QCOMPARE(sections(d), expected);
}

void TestChoixImpression::noSectionLeft_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("tickedAgain");
    QTest::addColumn<QString>("message");

    QTest::newRow("French, cover again") << "F" << 0 << AucuneFr;
    QTest::newRow("English, statistics again") << "A" << 5 << AucuneEn;
    // An unknown language code has no message to show, but the OK button must still be disabled.
    QTest::newRow("other code, illnesses again") << "X" << 3 << "";
}

void TestChoixImpression::noSectionLeft()
{
    QFETCH(QString, langue);
    QFETCH(int, tickedAgain);
    QFETCH(QString, message);
    g_s_Langue = langue;

    QList<bool> enabledAfter;
    QString emptyStatus = QStringLiteral("?"), againStatus = QStringLiteral("?");
    bool stayedUp = false, enabledAgain = false;
    QList<bool> flagsWhileEmpty, flagsAgain;
    QVERIFY(showModal([&](Dialog *d) {
        // Unticks the boxes one at a time and notes the state of OK after each. It must stay
        // enabled through the fifth and go out with the sixth.
        for (QCheckBox *box : d->chk_Section) {
            tick(box);
            enabledAfter << d->cmdFrame[0]->isEnabled();
        }
        emptyStatus = panel1(d);
        flagsWhileEmpty = sections(d);
        click(d->cmdFrame[0]);  // disabled: nothing happens
        stayedUp = d->isVisible();

        tick(d->chk_Section[tickedAgain]);
        enabledAgain = d->cmdFrame[0]->isEnabled();
        againStatus = panel1(d);
        // Read before OK is clicked, which shows that the flags follow the boxes at once.
        flagsAgain = sections(d);
        click(d->cmdFrame[0]);
    }));
    QCOMPARE(enabledAfter, (QList<bool>{true, true, true, true, true, false}));
    QCOMPARE(emptyStatus, message);
    QCOMPARE(flagsWhileEmpty, allOf(false));
    QVERIFY(stayedUp);
    QVERIFY(enabledAgain);
    QCOMPARE(againStatus, QString());
    QList<bool> one = allOf(false);
    one[tickedAgain] = true;
    QCOMPARE(flagsAgain, one);

    Dialog *d = formSlot<Dialog>();
    QVERIFY(d->g_b_Rapport);
    QCOMPARE(sections(d), one);
    QCOMPARE(MessageBox::shown().size(), 1);  // the refusal is in the status bar, not a box
}

void TestChoixImpression::cancelLeavesTheChoiceAsItWas()
{
    // Cancelled untouched, at first use.
    QVERIFY(showModal([](Dialog *d) { click(d->cmdFrame[1]); }));
    // Cancelling without touching a box leaves the flags at their first values, all false,
    // although every box is ticked.
    Dialog *d = formSlot<Dialog>();
    QVERIFY(!d->g_b_Rapport);
    QCOMPARE(sections(d), allOf(false));

    // A choice made with OK, then every box unticked and cancelled.
    QVERIFY(showModal([](Dialog *d) {
        // The boxes are still all ticked after the first cancel, so this unticks number 2 and
        // leaves the other five.
        tick(d->chk_Section[2]);
        click(d->cmdFrame[0]);
    }));
    QVERIFY(d->g_b_Rapport);
    QVERIFY(showModal([](Dialog *d) {
        // Box 2 is already off, and a click would tick it again, so ticked boxes alone are
        // clicked.
        for (QCheckBox *box : d->chk_Section)
            if (box->isChecked())
                tick(box);
        click(d->cmdFrame[1]);
    }));
    // The answer was true after the previous OK, so this shows that Cancel sets it back to false.
    QVERIFY(!d->g_b_Rapport);

    // Shown again while still loaded: as it was left, refusal included.
    QList<bool> boxes;
    bool okEnabled = true;
    QString status;
    QVERIFY(showModal([&](Dialog *d) {
        boxes = ticked(d);
        okEnabled = d->cmdFrame[0]->isEnabled();
        status = panel1(d);
        click(d->cmdFrame[1]);
    }));
    // The same object as before: Cancel closes the dialog but does not unload the form, which is
    // why the empty choice, the disabled OK and the refusal are still there.
    QCOMPARE(formSlot<Dialog>().data(), d);
    QCOMPARE(boxes, allOf(false));
    QVERIFY(!okEnabled);
    QCOMPARE(status, AucuneFr);
    QVERIFY(!d->g_b_Rapport);
}

void TestChoixImpression::escapeCancels()
{
    QVERIFY(showModal([](Dialog *d) { click(d->cmdFrame[0]); }));
    Dialog *d = formSlot<Dialog>();
    QVERIFY(d->g_b_Rapport);

    QVERIFY(showModal([](Dialog *d) {
        tick(d->chk_Section[0]);
        // The key goes to a box rather than to the Cancel button, so Escape has to work wherever
        // the focus is. The change made to box 0 remains.
        QTest::keyClick(d->chk_Section[1], Qt::Key_Escape);
    }));
    QVERIFY(!d->g_b_Rapport);
    QCOMPARE(ticked(d), (QList<bool>{false, true, true, true, true, true}));
}

void TestChoixImpression::keysAsOnWindows_data()
{
    // The boxes come first in the tab order, so 6 steps from box 0 reach cmdFrame_0 and 7 reach
    // cmdFrame_1. Enter on a box acts as the default button, but on Annuler it must cancel.
    QTest::addColumn<int>("tabs");  // from the first box, once it is ticked off
    QTest::addColumn<QString>("on");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("rapport");
    QTest::newRow("Enter on a box: View/Print") << 0 << "chk_Section_0" << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter on a box: View/Print") << 2 << "chk_Section_2" << int(Qt::Key_Enter) << true;
    QTest::newRow("Enter on View/Print") << 6 << "cmdFrame_0" << int(Qt::Key_Return) << true;
    QTest::newRow("Enter on Annuler") << 7 << "cmdFrame_1" << int(Qt::Key_Return) << false;
    QTest::newRow("Escape") << 3 << "chk_Section_3" << int(Qt::Key_Escape) << false;
}

// The keys go where the keyboard is: View/Print is the default button, Escape cancels.
void TestChoixImpression::keysAsOnWindows()
{
    QFETCH(int, tabs);
    QFETCH(QString, on);
    QFETCH(int, key);
    QFETCH(bool, rapport);
    QString focus;
    QVERIFY(showModal([&](Dialog *d) {
        // A failure here leaves just this lambda. The dialog is then still visible, so showModal()
        // returns false and the test fails as well.
        QVERIFY(d->cmdFrame[0]->isDefault());
        // Also gives box 0 the focus from which the tabs are counted.
        tick(d->chk_Section[0]);
        // The focus moves with each Tab, so the widget is looked up again before each key.
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Noted before the last key, which closes the dialog.
        focus = QApplication::focusWidget()->objectName();
        // The Enter key of the keypad is sent with the keypad modifier, as a real keyboard would
        // do.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }));
    QCOMPARE(focus, on);
    Dialog *d = formSlot<Dialog>();
    QCOMPARE(d->g_b_Rapport, rapport);
    QCOMPARE(ticked(d), (QList<bool>{false, true, true, true, true, true}));
    if (rapport)
        QCOMPARE(sections(d), ticked(d));
}

void TestChoixImpression::otherWaysOutCancel_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("close box of the frame") << "close";
    QTest::newRow("dialog rejected") << "reject";
}

// Whatever way the dialog goes other than OK, the answer is Cancel and the choice stays as left.
void TestChoixImpression::otherWaysOutCancel()
{
    QFETCH(QString, way);
    // A first OK sets the answer to true, so that the false checked later must come from the
    // second way out.
    QVERIFY(showModal([](Dialog *d) {
        tick(d->chk_Section[2]);
        click(d->cmdFrame[0]);
    }));
    Dialog *d = formSlot<Dialog>();
    QVERIFY(d->g_b_Rapport);

    QVERIFY(showModal([way](Dialog *d) {
        tick(d->chk_Section[0]);
        // The second way calls reject() through QDialog; being virtual, it still reaches the
        // form's own version if there is one.
        if (way == QLatin1String("close"))
            d->close();
        else
            static_cast<QDialog *>(d)->reject();
    }));
    // Delivers pending deletions first, so that a form destroyed by closing would be noticed by
    // the next two checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(isFormLoaded<Dialog>());
    QCOMPARE(formSlot<Dialog>().data(), d);
    QVERIFY(!d->g_b_Rapport);
    QCOMPARE(d->result(), int(QDialog::Rejected));
    // Box 2 was unticked before the OK and box 0 before the cancel. The flags show both, so Cancel
    // does not bring back the earlier choice; a caller must look at g_b_Rapport first.
    const QList<bool> left{false, true, false, true, true, true};
    QCOMPARE(ticked(d), left);
    QCOMPARE(sections(d), left);
}

void TestChoixImpression::unloadStartsAfresh()
{
    QVERIFY(showModal([](Dialog *d) {
        // Leaves the form in the state furthest from a fresh one: nothing ticked and OK disabled.
        for (QCheckBox *box : d->chk_Section)
            tick(box);
        click(d->cmdFrame[1]);
    }));
    QVERIFY(formSlot<Dialog>()->Unload());
    // The form counts as unloaded once its deferred deletion has been delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!isFormLoaded<Dialog>());

    QList<bool> boxes;
    bool okEnabled = false;
    QString status = QStringLiteral("?");
    // Loads a new form, since none is left, with its boxes ticked and its flags false again.
    QVERIFY(showModal([&](Dialog *d) {
        boxes = ticked(d);
        okEnabled = d->cmdFrame[0]->isEnabled();
        status = panel1(d);
        QVERIFY(!d->g_b_Rapport);
        QCOMPARE(sections(d), allOf(false));
        click(d->cmdFrame[0]);
    }));
    QCOMPARE(boxes, allOf(true));
    QVERIFY(okEnabled);
    QCOMPARE(status, QString());
    QCOMPARE(sections(formSlot<Dialog>()), allOf(true));
}

void TestChoixImpression::captions_data()
{
    QTest::addColumn<QString>("langue");
    // The order must match the one in which captions() collects the texts. Blanks at either end
    // and the "&" of the shortcut keys are part of what is compared.
    QTest::addColumn<QStringList>("texts");  // title, cancel, its tip, OK, its tip, frame, boxes 0 to 5

    QTest::newRow("French") << "F"
                            << QStringList{" Velmora - Choix d'impression",
                                           " &Annuler",
                                           " Fermer la forme en cours ",
                                           "  &OK ",
                                           "  Voir / imprimer ",
                                           " Choix des sections à imprimer ",
                                           "Page couverture ",
                                           "Sommaire de la soumission ( taux ) ",
                                           "Résumé des protections et avenants choisis",
                                           "Description complète des maladies couvertes ",
                                           "Description complète des programmes d'assistance",
                                           "Quelques statistiques "};
    QTest::newRow("English") << "A"
                             << QStringList{" Velmora - Printing Options",
                                            " C&ancel ",
                                            " Close this form ",
                                            "  &OK ",
                                            "  Preview / print ",
                                            " Select the sections to print ",
                                            "Cover Page ",
                                            "Insurance illustration summary (rates)",
                                            "Summary of coverage and selected riders",
                                            "Full description of covered illnesses ",
                                            "Full description of assistance programs",
                                            "A few statistics "};
}

void TestChoixImpression::captions()
{
    QFETCH(QString, langue);
    QFETCH(QStringList, texts);
    // Loaded in the other language first: the language procedure must set every text.
    g_s_Langue = langue == QLatin1String("F") ? QStringLiteral("A") : QStringLiteral("F");
    // Loads the form with the other language's texts; showModal() then sets the language again on
    // the same form. A text that the procedure forgot would stay in the wrong language.
    dialog();
    g_s_Langue = langue;

    QStringList seen, unnamed{QStringLiteral("?")};
    bool boxOnTheRight = false;
    QVERIFY(showModal([&](Dialog *d) {
        seen << d->windowTitle() << d->cmdFrame[1]->text() << d->cmdFrame[1]->toolTip() << d->cmdFrame[0]->text()
             << d->cmdFrame[0]->toolTip() << d->SSFram_Sections->title();
        for (QCheckBox *box : d->chk_Section)
            seen << box->text();
        unnamed = TestSupport::unnamedControls(d);
        // The middle of the box must lie in the right half of the widget, that is, after its
        // caption.
        boxOnTheRight = indicator(d->chk_Section[0]).x() > d->chk_Section[0]->width() / 2;
        click(d->cmdFrame[1]);
    }));
    QCOMPARE(seen, texts);
    QCOMPARE(unnamed, QStringList());
    QVERIFY(boxOnTheRight);
    // value(0) gives an empty entry if nothing was recorded, so the comparison fails instead of
    // reading past the end.
    QCOMPARE(MessageBox::shown().value(0).title, texts[0]);
}

void TestChoixImpression::otherLanguageCodeChangesNothing()
{
    g_s_Langue = QStringLiteral("A");
    Dialog *d = dialog();
    g_s_Langue = QStringLiteral("X");
    // With a code that is neither "F" nor "A" the texts must stay as they were, here in English.
    d->Init_Lang_Velm_Imp();
    QCOMPARE(d->windowTitle(), QStringLiteral(" Velmora - Printing Options"));
    QCOMPARE(d->chk_Section[5]->text(), QStringLiteral("A few statistics "));
    QCOMPARE(d->cmdFrame[1]->text(), QStringLiteral(" C&ancel "));
}

void TestChoixImpression::statusBarPanels()
{
    Dialog *d = dialog();
    // Panel numbers start at 1, so this writes to panels[0].
    d->Set_StatusBar(QStringLiteral(" Un "), 1);
    QCOMPARE(panel1(d), QStringLiteral(" Un "));
    // Panels the bar does not have: ignored, without an error box.
    d->Set_StatusBar(QStringLiteral(" Deux "), 2);
    d->Set_StatusBar(QStringLiteral(" Zéro "), 0);
    d->Set_StatusBar(QStringLiteral(" Moins "), -1);
    // None of the three numbers may fall back on the existing panel, so its text is still the
    // first one.
    QCOMPARE(panel1(d), QStringLiteral(" Un "));
    QCOMPARE(MessageBox::shown().size(), 0);
}

QTEST_MAIN(TestChoixImpression)
#include "tst_choiximpression.moc"
