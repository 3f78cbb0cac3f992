// The head-office discount: its dialog, opened by a double click on the form's status bar, and
// what the form does with the answer.
#include "FormFixture.h"

#include <QWindow>

using namespace velmora_form_test;

// Drives the discount dialog through the form as a user would, then checks what reaches the form,
// its premium and the saved quote. A test gives answerRabais a lambda and then calls openRabais;
// the lambda runs while the dialog is up and copies what later checks need into locals. init sets
// up the fixture with one rate before a test and cleanup takes it down after, so tests don't build
// on each other's quote. MessageBox::shown() lists the dialog itself as well as its refusals, so
// the tests count both.
class TestRabais : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void programmeName_data();
    void programmeName();
    void cancelChangesNothing();
    void otherWaysOutAreCancel_data();
    void otherWaysOutAreCancel();
    void reopeningShowsTheFormsState();
    void englishCaptionsAndMessages();
    void onlyTheNameChanged();

private:
    frmCalc_Velmora *open();
    FormFixture m_fx;
};

void TestRabais::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

void TestRabais::init()
{
    m_fx.setUp();
    // 2.50 per 1000 on 100 000: 250.00 before the discount.
    m_fx.rate(QStringLiteral("MA004"), 45, QStringLiteral("2"), 2.50);
    // Comes after the rate is written and before a form is handed its client: the tests rely on
    // the form opening with a premium of 250.00.
    m_fx.load();
}

void TestRabais::cleanup()
{
    m_fx.tearDown();
}

// Hands the form client 1001, aged 45, the age the rate was written for. The list of boxes is
// emptied last, so whatever opening the form showed doesn't enter the counts the tests make.
frmCalc_Velmora *TestRabais::open()
{
    frmCalc_Velmora *f = m_fx.handOver(client(1001, 45));
    MessageBox::clearShown();
    return f;
}

void TestRabais::programmeName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");  // empty: saved
    QTest::addColumn<QString>("stored");

    const QString tooLong = QStringLiteral("  Le nom du programme ne peut dépasser 20 charactères ");
    const QString missing = QStringLiteral(" Le nom du programme est obligatoire");
    // The limit is inclusive: 20 characters pass and 21 are refused.
    QTest::newRow("20 characters") << QString(20, 'p') << "" << QString(20, 'p');
    QTest::newRow("21 characters") << QString(21, 'p') << tooLong << "";
    // 24 characters are typed, yet the name is accepted and stored as 20, so the length is judged
    // after the outer blanks are removed. By the same trimming, the blanks-only row below counts
    // as a missing name.
    QTest::newRow("20 inside blanks") << "  " + QString(20, 'p') + "  "
                                      << "" << QString(20, 'p');
    QTest::newRow("blank") << "" << missing << "";
    QTest::newRow("blanks only") << "    " << missing << "";
}

void TestRabais::programmeName()
{
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(QString, stored);
    frmCalc_Velmora *f = open();

    bool stillOpen = false;
    // Must be registered before openRabais, which shows the dialog this lambda answers. A failed
    // QCOMPARE or QVERIFY in here returns from the lambda only, not from the test.
    answerRabais([&](frmVelmo_Rabais *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral(" Velmora - Rabais"));
        QVERIFY(!d->txt_Programme->isEnabled());
        tick(d->chkRabais);
        // Ticking the box both enables the name field and moves the focus to it, so a user can
        // type at once.
        QVERIFY(d->txt_Programme->isEnabled());
        QCOMPARE(QApplication::focusWidget(), d->txt_Programme);
        QTest::keyClicks(d->txt_Programme, typed);
        click(d->cmd_Action[0]);
        // Save closes the dialog only when it accepts the name; after a refusal the dialog stays
        // up and has to be cancelled here for openRabais to return.
        stillOpen = d->isVisible();
        if (stillOpen)
            click(d->cmd_Action[1]);  // the user gives up
    });
    openRabais(f);

    if (refusal.isEmpty()) {
        QVERIFY(!stillOpen);
        QCOMPARE(MessageBox::shown().size(), 1);  // the dialog alone
        QVERIFY(f->m_b_Rabais);
        QCOMPARE(f->m_sRabaisProg, stored);
        QVERIFY(shownOnForm(f->fra_Rabais));
        QCOMPARE(f->lbl_Rabais_Program->text(), QStringLiteral("Programme: ") + stored);
        // The discount takes 10 % off 250.00, giving 225.00 a year; the month is 9 % of that,
        // 20.25.
        QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("225,00"));
        QCOMPARE(f->txt_Base_MtPrime_M->text(), fr("20,25"));
    } else {
        QVERIFY(stillOpen);
        const QList<MessageBox::Shown> boxes = MessageBox::shown();
        QCOMPARE(boxes.size(), 2);  // the dialog, then its refusal
        QCOMPARE(boxes[1].text, refusal);
        QCOMPARE(boxes[1].title, g_s_Titre_App);  // no title of its own
        QCOMPARE(boxes[1].icon, MessageBox::Warning);
        QVERIFY(!f->m_b_Rabais);
        QVERIFY(!shownOnForm(f->fra_Rabais));
        QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("250,00"));
    }
}

void TestRabais::cancelChangesNothing()
{
    frmCalc_Velmora *f = open();
    setRabais(f, true, QStringLiteral("Club Or"));
    QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("225,00"));
    // Saves the quote, which hides the unsaved marker. Starting from a saved state lets the last
    // check prove that cancelling doesn't bring the marker back.
    click(f->cmdToolBar[4]);
    QVERIFY(!shownOnForm(f->lblSaveAfaire));

    // Unticked, then cancelled; and a new name, then cancelled.
    answerRabais([](frmVelmo_Rabais *d) {
        tick(d->chkRabais);
        QVERIFY(!d->txt_Programme->isEnabled());
        // Unticking empties the name at once, inside the dialog only: the form must still hold
        // Club Or after Cancel.
        QCOMPARE(d->txt_Programme->text(), QString());
        click(d->cmd_Action[1]);
    });
    openRabais(f);
    // The second opening starts again from the form's state, with the box ticked and the name
    // field enabled, so a name can be typed without ticking first.
    answerRabais([](frmVelmo_Rabais *d) {
        type(d->txt_Programme, QStringLiteral("Autre"));
        click(d->cmd_Action[1]);
    });
    openRabais(f);

    QVERIFY(f->m_b_Rabais);
    QCOMPARE(f->m_sRabaisProg, QStringLiteral("Club Or"));
    QCOMPARE(f->lbl_Rabais_Program->text(), QStringLiteral("Programme: Club Or"));
    QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("225,00"));
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
}

void TestRabais::otherWaysOutAreCancel_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("before");  // the programme in force; empty for no discount
    // Two ways out by two starting states give four rows. The discount in force matters because
    // cancelling must then keep Club Or rather than merely leave the quote without a discount.
    for (const char *way : {"close box", "Escape"}) {
        QTest::addRow("%s, no discount", way) << way << "";
        QTest::addRow("%s, a discount in force", way) << way << "Club Or";
    }
}

// A name refused by Save, then the frame's close box or Escape: the dialog goes as with Cancel and
// nothing of the refused entry reaches the quote, its illustration or its barcode.
void TestRabais::otherWaysOutAreCancel()
{
    QFETCH(QString, way);
    QFETCH(QString, before);
    frmCalc_Velmora *f = open();
    if (!before.isEmpty())
        setRabais(f, true, before);
    const QString premium = f->txt_Base_MtPrime_A->text();
    // setRabais may have left entries in the list; emptying it makes the count of two below cover
    // this opening alone.
    MessageBox::clearShown();

    // Both start at the failing value, so the test can't pass if the lambda never runs.
    bool refused = false, stillOpen = true;
    answerRabais([&](frmVelmo_Rabais *d) {
        // With a discount in force the box is already ticked, and a second tick would remove it
        // and disable the name field.
        if (!d->chkRabais->isChecked())
            tick(d->chkRabais);
        type(d->txt_Programme, QString(21, 'p'));
        click(d->cmd_Action[0]);
        refused = d->isVisible();
        if (way == QLatin1String("close box"))
            d->windowHandle()->close();  // as the window manager's close box asks it
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        stillOpen = d->isVisible();
    });
    openRabais(f);

    QVERIFY(refused);
    QVERIFY(!stillOpen);
    QCOMPARE(MessageBox::shown().size(), 2);  // the dialog and its refusal, no other box
    QCOMPARE(f->m_b_Rabais, !before.isEmpty());
    QCOMPARE(f->m_sRabaisProg, before);
    QCOMPARE(shownOnForm(f->fra_Rabais), !before.isEmpty());
    QCOMPARE(f->txt_Base_MtPrime_A->text(), premium);

    // Saving after the dialog is gone shows whether the refused name leaked into what is stored,
    // not just into what the form displays.
    click(f->cmdToolBar[4]);
    const QVariantMap row = m_fx.submission(1001);
    QCOMPARE(row.value("Velm_b_Rabais").toBool(), !before.isEmpty());
    QCOMPARE(row.value("Velm_Rabais_Programme").toString(), before);
}

void TestRabais::reopeningShowsTheFormsState()
{
    frmCalc_Velmora *f = open();
    // These start opposite to what the first look must find, and the second look expects the
    // reverse of the first, so a lambda that didn't run is caught both times.
    bool ticked = true, enabled = true;
    QString name = QStringLiteral("?");
    auto look = [&](frmVelmo_Rabais *d) {
        ticked = d->chkRabais->isChecked();
        enabled = d->txt_Programme->isEnabled();
        name = d->txt_Programme->text();
        click(d->cmd_Action[1]);
    };
    answerRabais(look);
    openRabais(f);
    QVERIFY(!ticked);
    QVERIFY(!enabled);
    QCOMPARE(name, QString());

    setRabais(f, true, QStringLiteral("  Club Or "));
    // The form keeps the trimmed name, and the reopened dialog shows that name rather than what
    // was typed.
    QCOMPARE(f->m_sRabaisProg, QStringLiteral("Club Or"));
    answerRabais(look);
    openRabais(f);
    QVERIFY(ticked);
    QVERIFY(enabled);
    QCOMPARE(name, QStringLiteral("Club Or"));

    // Saved unticked: no discount, the minimum back at 25 000.
    setRabais(f, false);
    QVERIFY(!f->m_b_Rabais);
    QCOMPARE(f->m_sRabaisProg, QString());
    QVERIFY(!shownOnForm(f->fra_Rabais));
    QVERIFY(f->txt_Mal_Grave_Mt->toolTip().startsWith(QStringLiteral(" Min = ") + fr("25 000")));
    QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("250,00"));
}

void TestRabais::englishCaptionsAndMessages()
{
    // Set before the form is opened, so that the form and the dialog are both built in English.
    g_s_Langue = QStringLiteral("A");
    frmCalc_Velmora *f = open();
    QString caption, save, cancel, cancelTip, box;
    answerRabais([&](frmVelmo_Rabais *d) {
        caption = d->windowTitle();
        save = d->cmd_Action[0]->text();
        cancel = d->cmd_Action[1]->text();
        cancelTip = d->cmd_Action[1]->toolTip();
        box = d->chkRabais->text();
        tick(d->chkRabais);
        QTest::keyClicks(d->txt_Programme, QString(21, 'p'));
        click(d->cmd_Action[0]);
        click(d->cmd_Action[1]);
    });
    openRabais(f);
    QCOMPARE(caption, QStringLiteral(" Velmora - Discount "));
    QCOMPARE(save, QStringLiteral(" &Save"));
    QCOMPARE(cancel, QStringLiteral(" C&ancel"));
    QCOMPARE(cancelTip, QStringLiteral(" Cancel any changes / close this form"));
    QCOMPARE(box, QStringLiteral(" Discount approved by head office "));
    // The dialog is recorded before its refusal, so the last entry is the refusal.
    QCOMPARE(MessageBox::shown().last().text, QStringLiteral(" The program name must have less than 20 characters "));

    setRabais(f, true, QStringLiteral("Gold"));
    QCOMPARE(f->lbl_Rabais_Program->text(), QStringLiteral("Program: Gold"));
}

void TestRabais::onlyTheNameChanged()
{
    frmCalc_Velmora *f = open();
    setRabais(f, true, QStringLiteral("Club Or"));
    click(f->cmdToolBar[4]);
    QVERIFY(!shownOnForm(f->lblSaveAfaire));

    setRabais(f, true, QStringLiteral("Club Argent"));
    QCOMPARE(f->lbl_Rabais_Program->text(), QStringLiteral("Programme: Club Argent"));
    QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("225,00"));
    // The premium is the same 225.00 under both names, so the name alone has to mark the quote as
    // unsaved.
    QVERIFY(shownOnForm(f->lblSaveAfaire));

    // Back to the saved name: nothing left to save.
    setRabais(f, true, QStringLiteral("Club Or"));
    // The marker follows a comparison with the saved quote, not the mere fact that something was
    // edited: restoring Club Or hides it without another save.
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
}

// Supplies a QApplication, which the widgets, key clicks and focus checks need.
QTEST_MAIN(TestRabais)
#include "tst_rabais.moc"
