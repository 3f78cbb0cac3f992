/*
 * Drives the representative window with clicks and keys, then compares what it shows, the boxes it
 * raised and the rows left in tblRepresentant. Each test seeds its rows and sets the language
 * before the window opens, since the list and captions are built from them. Table-driven tests
 * take their cases from the slot of the same name ending in _data. The database is created once
 * and emptied before each case with its numbering restarted, so a new entry's number is known in
 * advance: one seeded row means the next is 2.
 */
#include "RepresentativesFixture.h"

using namespace rep_test;

// The records behind the representative window: the list, the rules, the save and the
// positioning, driven through the window as the user does.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the whole program; the database made here is shared by all the tests, and
    // reset() only empties its table.
    void initTestCase() { m_fx.setUp(); }
    // Runs before each data row, not just each function. It also puts the language back to French,
    // so a case that sets English does not affect the next.
    void init() { m_fx.reset(); }
    // Qt Test calls this after a failed check too, so a window left open or a fixed clock does not
    // reach the next case.
    void cleanup() { m_fx.tearDown(); }

    void list_data();
    void list();
    void rules_data();
    void rules();
    void savedRows();
    void postalCode_data();
    void postalCode();
    void postalCodeKept_data();
    void postalCodeKept();
    void refusedWrite_data();
    void refusedWrite();
    void officialRepresentative_data();
    void officialRepresentative();
    void unknownNumber_data();
    void unknownNumber();

private:
    frmRepresentant *newEntry();

    Fixture m_fx;
    // A widget needs the application object first; QTEST_MAIN creates it before this class. The
    // opener is hidden while the window is shown and is reused by all the cases.
    Opener m_opener;
};

// Opens the window and presses the button for a new representative, leaving the boxes ready for
// typing. Seed the table and set g_s_Langue before the call, because the window is already open
// and loaded when it returns.
frmRepresentant *TestRecords::newEntry()
{
    frmRepresentant *w = m_fx.open(&m_opener);
    QTest::mouseClick(w->cmdRep[0], Qt::LeftButton);
    return w;
}

void TestRecords::list_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QStringList>("names");  // "nom|prénom", a missing prénom stored as Null
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("caption");

    // The caption stays singular for 0 and 1 and takes the plural from 2, as the rows below show
    // with 1, 2 and 4.
    QTest::newRow("empty table") << "F" << QStringList() << QStringList() << " Représentant ( 0 ) ";
    QTest::newRow("one, English") << "A" << QStringList{"Tremblay|Luc"} << QStringList{"Tremblay, Luc"}
                                  << " Representative ( 1 ) ";
    // Plain character order would put "Dubois, Luc" before "dubois, Anne" and "émond" after
    // "Zorro". Here the two Dubois count as equal, so the first name decides, and é sorts as e.
    // "Zorro" has no first name and keeps the separator with nothing after it.
    QTest::newRow("name order without case or accents")
        << "F" << QStringList{"émond|Zoé", "Dubois|Luc", "Zorro", "dubois|Anne"}
        << QStringList{"dubois, Anne", "Dubois, Luc", "émond, Zoé", "Zorro, "} << " Représentants ( 4 ) ";
    // The French name pair is stored, but in English it is shown translated and without the comma.
    // The next row shows that French leaves it as an ordinary "nom, prénom" entry.
    QTest::newRow("official, English") << "A" << QStringList{"Tremblay|Luc", "Représentant|Officiel"}
                                       << QStringList{"Official Representative", "Tremblay, Luc"}
                                       << " Representatives ( 2 ) ";
    QTest::newRow("official, French") << "F" << QStringList{"Représentant|Officiel"}
                                      << QStringList{"Représentant, Officiel"} << " Représentant ( 1 ) ";
}

void TestRecords::list()
{
    QFETCH(QString, langue);
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);
    QFETCH(QString, caption);

    // Numbers follow the order of the names in the data row, not the sorted order, so the expected
    // list cannot come out right by number alone.
    for (int i = 0; i < names.size(); ++i) {
        // "Tremblay|Luc" gives two parts. "Zorro" gives one, and the first name is then passed as
        // an invalid QVariant to be stored as Null.
        const QStringList parts = names[i].split('|');
        m_fx.add({{"Re_NoRep", i + 1},
                  {"Re_Nom", parts[0]},
                  {"Re_Prenom", parts.size() > 1 ? QVariant(parts[1]) : QVariant()},
                  {"Re_Code", "ABC123"}});
    }
    // Must come before the opening, since the count caption is written in the current language at
    // that time.
    g_s_Langue = langue;

    // As the client screen's check opens it: the count caption stays.
    frmRepresentant *w = m_fx.open(&m_opener, false);
    QCOMPARE(items(w->cboRepres), expected);
    QCOMPARE(w->fraRep[0]->title(), caption);
    QVERIFY(MessageBox::shown().isEmpty());
    // With no representative there is nothing to select or edit: index -1, the edit button off,
    // the name box empty. The name label stays black, because its red marks a refused blank name
    // and not an empty table.
    if (expected.isEmpty()) {
        QCOMPARE(w->cboRepres->currentIndex(), -1);
        QVERIFY(!w->cmdRep[1]->isEnabled());
        QVERIFY(w->txtRep[0]->text().isEmpty());
        QCOMPARE(labelColor(w->lblLabels[8]), QColor(255, 0, 0));
        QCOMPARE(labelColor(w->lblLabels[0]), QColor(0, 0, 0));
    } else {
        QCOMPARE(w->cboRepres->currentIndex(), 0);
        QVERIFY(w->cmdRep[1]->isEnabled());
        QVERIFY(!w->txtRep[0]->text().isEmpty());
    }
    // The opener's language call puts the plain caption in its place.
    w->Init_Lang_REP();
    QCOMPARE(w->fraRep[0]->title(), langue == "A" ? QString(" Representative ") : QString(" Représentant "));
}

// The rows pair the last accepted length with the first refused one, 50 and 51 for the name, 30
// and 31 for the telephone. They also fix which message wins when several rules fail together.
void TestRecords::rules_data()
{
    QTest::addColumn<QString>("langue");
    // This order is not the index order of txtRep: the code is box 6 and the telephone box 5. The
    // province, box 4, is not typed here; refusedWrite covers it.
    QTest::addColumn<QStringList>("typed");  // code, nom, prénom, adresse, ville, téléphone
    QTest::addColumn<QString>("message");    // empty: the entry is saved
    // Index in txtRep of the box that must hold the focus after a refusal; -1 in the rows that
    // save, where it is not read.
    QTest::addColumn<int>("focus");
    QTest::addColumn<bool>("nomRed");

    const QString ok = QStringLiteral("ABC123");
    const QString a50(50, 'a'), a51(51, 'a');
    const QString t30(30, '5'), t31(31, '5');

    // The two blank-name messages are joined in one box, and the focus goes to the first of the
    // faulty boxes.
    QTest::newRow("both names blank") << "F" << QStringList{ok, "", "", "", "", ""}
                                      << "- Le nom ne peut être à blanc \n\n- Le prénom ne peut être à blanc " << 0
                                      << true;
    // Two blanks count as a blank name, the same as an empty box.
    QTest::newRow("both names blank, English")
        << "A" << QStringList{ok, "  ", "", "", "", ""} << "- The family name is blank \n\n- The first name is blank "
        << 0 << true;
    QTest::newRow("first name blank") << "F" << QStringList{ok, "Tremblay", " ", "", "", ""}
                                      << "- Le prénom ne peut être à blanc " << 1 << false;
    // The code message takes the place of the blank-name message instead of being added to it, and
    // the focus follows it to box 6. The name label is red all the same, so the colour does not
    // depend on which message is shown.
    QTest::newRow("blank name and a code of 5")
        << "F" << QStringList{"ABCDE", "", "Luc", "", "", ""} << "- Le code doit être de 6 charactères " << 6 << true;
    QTest::newRow("name of 50") << "F" << QStringList{ok, a50, "Luc", "", "", ""} << "" << -1 << false;
    // A name that is too long is refused without turning its label red; the red is for a blank
    // one.
    QTest::newRow("name of 51") << "F" << QStringList{ok, a51, "Luc", "", "", ""}
                                << "- Le nom ne peut dépasser  50 charactères " << 0 << false;
    QTest::newRow("name of 51, English") << "A" << QStringList{ok, a51, "Luc", "", "", ""}
                                         << "- The family name must have less than 50 characters " << 0 << false;
    QTest::newRow("first name of 51") << "F" << QStringList{ok, "Tremblay", a51, "", "", ""}
                                      << "- Le prénom ne peut dépasser  50 charactères " << 1 << false;
    QTest::newRow("city of 51, English") << "A" << QStringList{ok, "Tremblay", "Luc", "", a51, ""}
                                         << "- The city name must have less than 50 characters " << 3 << false;
    QTest::newRow("telephone of 30") << "F" << QStringList{ok, "Tremblay", "Luc", "", "", t30} << "" << -1 << false;
    QTest::newRow("telephone of 31") << "F" << QStringList{ok, "Tremblay", "Luc", "", "", t31}
                                     << "- Le no de téléphone ne peut dépasser  30 charactères " << 5 << false;
    // Four rules fail here: both names blank, the address at 51 and the telephone at 31. Only the
    // telephone message is shown, so a later length failure replaces what came before. The next
    // row stops at the address and shows the address message.
    QTest::newRow("the last length rule alone")
        << "F" << QStringList{ok, "", "", a51, "", t31} << "- Le no de téléphone ne peut dépasser  30 charactères " << 5
        << true;
    QTest::newRow("address of 51 after blank names")
        << "F" << QStringList{ok, "", "", a51, "", ""} << "- L'adresse ne peut dépasser  50 charactères " << 2 << true;
    // Six characters are typed, but the leading blank does not count, which leaves five and a
    // refusal.
    QTest::newRow("code with a leading blank") << "F" << QStringList{" ABCDE", "Tremblay", "Luc", "", "", ""}
                                               << "- Le code doit être de 6 charactères " << 6 << false;
    // Six characters are enough; the hyphen shows that they need not be letters or digits.
    QTest::newRow("code of 6, English") << "A" << QStringList{"XY-789", "Tremblay", "Luc", "", "", ""} << "" << -1
                                        << false;
}

void TestRecords::rules()
{
    QFETCH(QString, langue);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(int, focus);
    QFETCH(bool, nomRed);

    // A seeded row makes the outcome readable from the count: 2 when the entry was saved, 1 when
    // it was refused. The saved entry is then number 2.
    m_fx.add(1, "Gagnon", "Marie");
    g_s_Langue = langue;
    frmRepresentant *w = newEntry();
    // Puts the boxes in the order of the typed column, so that typed[i] goes into boxes[i].
    const QList<QLineEdit *> boxes = {w->txtRep[6], w->txtRep[0], w->txtRep[1],
                                      w->txtRep[2], w->txtRep[3], w->txtRep[5]};
    for (int i = 0; i < boxes.size(); ++i)
        typeInto(boxes[i], typed[i]);
    QTest::mouseClick(w->cmdAction[1], Qt::LeftButton);

    if (message.isEmpty()) {
        QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(boxTexts().join(" / ")));
        QCOMPARE(m_fx.count(), 2);
        const QVariantMap row = m_fx.row(2);
        QCOMPARE(row.value("Re_Nom").toString(), typed[1]);  // as typed, blanks included
        QCOMPARE(row.value("Re_Code").toString(), typed[0]);
        QVERIFY(!w->cmdAction[1]->isEnabled());
        return;
    }
    QCOMPARE(boxTexts(), QStringList{message});
    // A broken rule is reported as a warning, unlike a refusal by the database, which refusedWrite
    // expects without an icon.
    QCOMPARE(MessageBox::shown().first().icon, MessageBox::Warning);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->txtRep[focus]));
    QCOMPARE(labelColor(w->lblLabels[0]), nomRed ? QColor(255, 0, 0) : QColor(0, 0, 0));
    QCOMPARE(m_fx.count(), 1);
    // Still a new representative, as typed.
    QVERIFY(w->cmdAction[1]->isEnabled());
    QVERIFY(w->lblNouveauRep->isVisible());
    QCOMPARE(w->txtRep[1]->text(), typed[2]);
}

// Follows one window through three saves: a new entry, a change to it, then a change to another
// representative. Each part relies on the list and selection left by the one before.
void TestRecords::savedRows()
{
    m_fx.add(1, "Tremblay", "Luc");
    m_fx.add(2, "Gagnon", "Marie");
    const QDateTime created(QDate(2024, 6, 15), QTime(10, 30, 0));
    // The clock is fixed before the save, so the two dates of the new row can be compared exactly.
    Clock::setNow(created);
    frmRepresentant *w = newEntry();
    typeInto(w->txtRep[6], "XYZ789");
    typeInto(w->txtRep[0], "Bergeron");
    typeInto(w->txtRep[1], "Anne");
    typeInto(w->txtRep[3], "Sherbrooke");
    QTest::mouseClick(w->cmdAction[1], Qt::LeftButton);
    QVERIFY(MessageBox::shown().isEmpty());

    QVariantMap row = m_fx.row(3);
    QCOMPARE(row.value("Re_Nom").toString(), QString("Bergeron"));
    QCOMPARE(row.value("Re_Ville").toString(), QString("Sherbrooke"));
    QCOMPARE(row.value("Re_DtCree").toDateTime(), created);
    QCOMPARE(row.value("Re_DtDerniereMaj").toDateTime(), created);
    // Read again, in name order, on the new representative.
    QCOMPARE(items(w->cboRepres), (QStringList{"Bergeron, Anne", "Gagnon, Marie", "Tremblay, Luc"}));
    QCOMPARE(w->cboRepres->currentText(), QString("Bergeron, Anne"));
    // Opening with the language call left the plain caption without a count, so the count of 3
    // comes from the list being read again after the save.
    QCOMPARE(w->fraRep[0]->title(), QString(" Représentants ( 3 ) "));
    QCOMPARE(w->txtRep[6]->text(), QString("XYZ789"));
    QVERIFY(!w->txtRep[0]->isEnabled());
    QVERIFY(!w->lblNouveauRep->isVisible());
    QVERIFY(w->cmdRep[0]->isEnabled() && w->cmdRep[1]->isEnabled() && w->cboRepres->isEnabled());

    // A change keeps the creation and moves the last update; the list is not read again.
    const QDateTime changed(QDate(2024, 7, 1), QTime(8, 0, 0));
    // A second time, different from the first, is what lets the checks tell the creation date from
    // the last update.
    Clock::setNow(changed);
    QTest::mouseClick(w->cmdRep[1], Qt::LeftButton);
    typeInto(w->txtRep[0], "Zed");
    QTest::mouseClick(w->cmdAction[1], Qt::LeftButton);
    QVERIFY(MessageBox::shown().isEmpty());
    row = m_fx.row(3);
    QCOMPARE(row.value("Re_Nom").toString(), QString("Zed"));
    QCOMPARE(row.value("Re_DtCree").toDateTime(), created);
    QCOMPARE(row.value("Re_DtDerniereMaj").toDateTime(), changed);
    // In name order "Zed, Anne" would come last. It stays at index 0 because the entry's text is
    // changed in place, without sorting again.
    QCOMPARE(items(w->cboRepres), (QStringList{"Zed, Anne", "Gagnon, Marie", "Tremblay, Luc"}));
    QCOMPARE(w->cboRepres->currentText(), QString("Zed, Anne"));
    // Number 1 still has the date the fixture gave it, so the update touched row 3 alone.
    QCOMPARE(m_fx.row(1).value("Re_DtDerniereMaj").toDateTime(), QDateTime(QDate(2021, 3, 4), QTime(10, 0)));

    // Another representative chosen and changed: its own row only.
    w->cboRepres->setCurrentIndex(2);
    // Index 2 is Tremblay, number 1. The list now holds the numbers 3, 2 and 1 in that order, so a
    // save that took the list position for the number would write to the wrong row.
    QTest::mouseClick(w->cmdRep[1], Qt::LeftButton);
    typeInto(w->txtRep[5], "819 555-0199");
    QTest::mouseClick(w->cmdAction[1], Qt::LeftButton);
    QCOMPARE(m_fx.row(1).value("Re_Notel").toString(), QString("819 555-0199"));
    QCOMPARE(m_fx.row(3).value("Re_Notel").toString(), QString(""));
    QCOMPARE(w->cboRepres->currentText(), QString("Tremblay, Luc"));
}

// Letters are stored as capitals, and the blank in the middle is stored only when something
// follows it: "h7n" gives "H7N", while "h7n2" gives "H7N 2".
void TestRecords::postalCode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    QTest::newRow("nothing") << ""
                             << "";
    QTest::newRow("complete, small letters") << "h7n2k3"
                                             << "H7N 2K3";
    QTest::newRow("first half") << "h7n"
                                << "H7N";
    QTest::newRow("four places") << "h7n2"
                                 << "H7N 2";
}

void TestRecords::postalCode()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    m_fx.add(1, "Gagnon", "Marie");
    frmRepresentant *w = newEntry();
    typeInto(w->txtRep[6], "ABC999");
    typeInto(w->txtRep[0], "Roy");
    typeInto(w->txtRep[1], "Paul");
    QTest::mouseClick(w->MaskCdPostal, Qt::LeftButton);
    // The click leaves the cursor where the mouse landed in the mask; Home brings it to the first
    // place so that the keys fill the code from its start.
    QTest::keyClick(w->MaskCdPostal, Qt::Key_Home);
    QTest::keyClicks(w->MaskCdPostal, typed);
    QTest::mouseClick(w->cmdAction[1], Qt::LeftButton);

    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(m_fx.row(2).value("Re_CdPostal"), QVariant(stored));
    // Shown back as it was typed.
    QCOMPARE(w->cboRepres->currentText(), QString("Roy, Paul"));
    // The mask shows free places as underscores. "H7N 2__" becomes "H7N 2" once they are turned
    // into blanks and trimmed, which can be compared with the stored text.
    QCOMPARE(w->MaskCdPostal->displayText().replace('_', ' ').trimmed(), stored);
}

void TestRecords::postalCodeKept_data()
{
    QTest::addColumn<QString>("before");  // stored when the window opens
    QTest::addColumn<QString>("typed");   // over the whole box; empty: the box left alone
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");

    QTest::newRow("correct code") << "H7N 2K3"
                                  << "h2x1y4"
                                  << "H2X 1Y4"
                                  << "H2X 1Y4";
    QTest::newRow("correct code with its blank") << "H7N 2K3"
                                                 << "H2X 1Y4"
                                                 << "H2X 1Y4"
                                                 << "H2X 1Y4";
    // The digits cannot start it: they leave the code as it was; the first letter replaces it.
    QTest::newRow("digits first, over a code") << "H7N 2K3"
                                               << "123abc"
                                               << "A__ ___"
                                               << "A";
    // The same keys as over an existing code must give the same result, so nothing of the old code
    // survives. The letter a takes the first place; b and c are refused because the second place
    // does not take a letter.
    QTest::newRow("digits first, empty box") << ""
                                             << "123abc"
                                             << "A__ ___"
                                             << "A";
    // The leading blank holds a place: with it the 1 sits second in the mask. Trimming the code on
    // reading or saving would move its characters to other places.
    QTest::newRow("older shifted code, left alone") << " 1  2 3"
                                                    << ""
                                                    << "_1_ 2_3"
                                                    << " 1  2 3";
    // The display gains the mask's blank, but the box was not touched, so the row keeps the six
    // characters it had.
    QTest::newRow("older code without its blank, left alone") << "H2X1Y4"
                                                              << ""
                                                              << "H2X 1Y4"
                                                              << "H2X1Y4";
}

// A code saves as it shows, shows again as it was, and later saves leave it as it is.
void TestRecords::postalCodeKept()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);

    m_fx.add({{"Re_NoRep", 1},
              {"Re_Nom", "Gagnon"},
              {"Re_Prenom", "Marie"},
              {"Re_Code", "ABC123"},
              {"Re_CdPostal", before}});
    frmRepresentant *w = m_fx.open(&m_opener);
    QTest::mouseClick(w->cmdRep[1], Qt::LeftButton);
    if (!typed.isEmpty()) {
        QTest::mouseClick(w->MaskCdPostal, Qt::LeftButton);
        // The whole content is selected, so the first accepted key replaces the old code instead
        // of filling in around it.
        QTest::keySequence(w->MaskCdPostal, QKeySequence::SelectAll);
        QTest::keyClicks(w->MaskCdPostal, typed);
        QCOMPARE(w->MaskCdPostal->displayText(), shown);
        // Leaves the box before the save, so that whatever the window does on leaving it is part
        // of the check.
        tabOut(w->MaskCdPostal);
    }
    // Gives the save a change to write even in the rows where the postal code is left alone.
    typeInto(w->txtRep[5], "450 555-0101");
    QTest::mouseClick(w->cmdAction[1], Qt::LeftButton);
    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(boxTexts().join(" / ")));
    QCOMPARE(m_fx.row(1).value("Re_CdPostal").toString(), stored);
    QCOMPARE(w->MaskCdPostal->displayText(), shown);

    // Closing and opening again makes the next check depend on the stored row, not on text still
    // in the box.
    QTest::mouseClick(w->cmdToolBar[1], Qt::LeftButton);
    QVERIFY(w->isUnloaded());
    w = m_fx.open(&m_opener);
    QCOMPARE(w->MaskCdPostal->displayText(), shown);

    // Another field changed and saved: the code is written back unchanged.
    QTest::mouseClick(w->cmdRep[1], Qt::LeftButton);
    typeInto(w->txtRep[5], "450 555-0102");
    QTest::mouseClick(w->cmdAction[1], Qt::LeftButton);
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(m_fx.row(1).value("Re_Notel").toString(), QString("450 555-0102"));
    QCOMPARE(m_fx.row(1).value("Re_CdPostal").toString(), stored);
    QCOMPARE(w->MaskCdPostal->displayText(), shown);
}

// Entries that pass the window's own rules and are refused by the database. The province has no
// length rule in the window. The name is 52 characters with its outer blanks, which the window
// does not count but which would be stored, since names are saved as typed.
void TestRecords::refusedWrite_data()
{
    QTest::addColumn<bool>("nouveau");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");

    QTest::newRow("province of 51, new") << true << 4 << QString(51, 'p') << "Re_Province";
    QTest::newRow("province of 51, edit") << false << 4 << QString(51, 'p') << "Re_Province";
    QTest::newRow("name of 50 within blanks, edit") << false << 0 << " " + QString(50, 'n') + " "
                                                    << "Re_Nom";
}

void TestRecords::refusedWrite()
{
    QFETCH(bool, nouveau);
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QString, field);

    m_fx.add(1, "Gagnon", "Marie");
    // The whole row is kept, so the later comparison also notices a partly written change, such as
    // the address alone.
    const QVariantMap before = m_fx.row(1);
    frmRepresentant *w = m_fx.open(&m_opener);
    QTest::mouseClick(w->cmdRep[nouveau ? 0 : 1], Qt::LeftButton);
    // A code and both names are needed to get past the window's rules; otherwise the entry would
    // stop there and never reach the database.
    if (nouveau) {
        typeInto(w->txtRep[6], "NEW001");
        typeInto(w->txtRep[0], "Roy");
        typeInto(w->txtRep[1], "Paul");
    }
    // A valid change typed along with the faulty one: it must stay in its box after the refusal
    // and must not be in the table.
    typeInto(w->txtRep[2], "12 rue des Érables");
    typeInto(w->txtRep[box], text);
    QTest::mouseClick(w->cmdAction[1], Qt::LeftButton);

    // The database's refusal, reported once; nothing of the save reached the table.
    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    // Only the start, which names the module and procedure, is compared exactly. The rest carries
    // the refusal's own wording, so the check asks just for the column name.
    QVERIFY(shown[0].text.startsWith(" ERREUR / Module : frmRepresentant\r\n\r\n ERREUR / Procedure : Save_Rep\r\n"));
    QVERIFY2(shown[0].text.contains(field), qPrintable(shown[0].text));
    QCOMPARE(shown[0].icon, MessageBox::NoIcon);
    QCOMPARE(m_fx.count(), 1);
    QCOMPARE(m_fx.row(1), before);

    // Nothing typed is lost: same mode, same texts, the focus on the faulty box.
    QCOMPARE(w->txtRep[box]->text(), text);
    QCOMPARE(w->txtRep[2]->text(), QString("12 rue des Érables"));
    QVERIFY(w->cmdAction[1]->isEnabled());
    QVERIFY(w->txtRep[0]->isEnabled());
    QCOMPARE(w->lblNouveauRep->isVisible(), nouveau);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->txtRep[box]));

    // Esc gives back what is stored, not what was refused.
    if (!nouveau) {
        // The stored address of number 1 is "10 rue Principale", built by the fixture from the
        // number. A new entry has no stored row to go back to, so this part is for the edit cases.
        QTest::keyClick(w->txtRep[2], Qt::Key_Escape);
        QCOMPARE(w->txtRep[2]->text(), before.value("Re_Adresse").toString());
    }

    // Corrected, the entry saves once.
    MessageBox::clearShown();
    // typeInto selects the old text first, so the correction replaces the refused text completely.
    typeInto(w->txtRep[box], box == 0 ? QString("Roy") : QString("Ontario"));
    QTest::mouseClick(w->cmdAction[1], Qt::LeftButton);
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(m_fx.count(), nouveau ? 2 : 1);
    // The corrected entry is number 2, so the refused attempt used up no number.
    QCOMPARE(m_fx.row(nouveau ? 2 : 1).value(field).toString(), box == 0 ? QString("Roy") : QString("Ontario"));
    QCOMPARE(w->cboRepres->count(), nouveau ? 2 : 1);
    QVERIFY(!w->cmdAction[1]->isEnabled());
}

// In English the window shows a translation of the stored French pair. These rows check that a
// save does not write the translation over the French names unless the name was really changed.
void TestRecords::officialRepresentative_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("typedNom");  // empty: left as shown
    QTest::addColumn<QString>("storedNom");

    QTest::newRow("names untouched") << "Représentant"
                                     << "Officiel"
                                     << ""
                                     << "Représentant";
    // The pair is recognised in spite of its outer blanks, and they are still there after the
    // save.
    QTest::newRow("stored with blanks") << " Représentant "
                                        << "Officiel  "
                                        << ""
                                        << " Représentant ";
    // The translated name typed again, even with a leading blank, counts as no change and the
    // French name stays stored.
    QTest::newRow("English name typed again") << "Représentant"
                                              << "Officiel"
                                              << " Official"
                                              << "Représentant";
    // A different family name is stored as typed. The first name, still shown as the translation,
    // goes back to "Officiel", and the entry then reads "Bureau, Officiel".
    QTest::newRow("renamed") << "Représentant"
                             << "Officiel"
                             << "Bureau"
                             << "Bureau";
}

void TestRecords::officialRepresentative()
{
    QFETCH(QString, nom);
    QFETCH(QString, prenom);
    QFETCH(QString, typedNom);
    QFETCH(QString, storedNom);

    m_fx.add(1, nom, prenom, "000000");
    m_fx.add(2, "Tremblay", "Luc");
    g_s_Langue = "A";
    frmRepresentant *w = m_fx.open(&m_opener);
    QCOMPARE(w->cboRepres->currentText(), QString("Official Representative"));
    QCOMPARE(w->txtRep[0]->text(), QString("Official"));
    QCOMPARE(w->txtRep[1]->text(), QString("Representative"));

    QTest::mouseClick(w->cmdRep[1], Qt::LeftButton);
    // Esc gives back the stored French name.
    typeInto(w->txtRep[1], "Other");
    QTest::keyClick(w->txtRep[1], Qt::Key_Escape);
    QCOMPARE(w->txtRep[1]->text(), prenom);
    // The box now holds the French text after Esc, so the English is typed again; the save must
    // still store the French first name, blanks included.
    typeInto(w->txtRep[1], "Representative");
    // Changes something besides the names, so the save has a real change to write when they are
    // left untouched.
    typeInto(w->txtRep[2], "1 Place Ardenix");
    if (!typedNom.isEmpty())
        typeInto(w->txtRep[0], typedNom);
    QTest::mouseClick(w->cmdAction[1], Qt::LeftButton);
    QVERIFY(MessageBox::shown().isEmpty());

    const QVariantMap row = m_fx.row(1);
    QCOMPARE(row.value("Re_Nom").toString(), storedNom);
    QCOMPARE(row.value("Re_Prenom").toString(), prenom);
    QCOMPARE(row.value("Re_Adresse").toString(), QString("1 Place Ardenix"));
    // While the stored family name is unchanged the row is still the official representative and
    // shows translated; once renamed it is listed like the others, from its stored names.
    if (storedNom == nom) {
        QCOMPARE(w->cboRepres->currentText(), QString("Official Representative"));
        QCOMPARE(w->txtRep[0]->text(), QString("Official"));
    } else {
        QCOMPARE(w->cboRepres->currentText(), storedNom + ", " + prenom);
    }
}

void TestRecords::unknownNumber_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("description");

    QTest::newRow("French") << "F"
                            << " Erreur - Représentant mal positionné ";
    QTest::newRow("English") << "A"
                             << " Error while positioning the representative file  ";
}

// Asking for a number that is not in the list must report the error and leave the window where it
// was.
void TestRecords::unknownNumber()
{
    QFETCH(QString, langue);
    QFETCH(QString, description);

    m_fx.add(1, "Gagnon", "Marie");
    m_fx.add(2, "Tremblay", "Luc");
    g_s_Langue = langue;
    frmRepresentant *w = m_fx.open(&m_opener);
    // Moves off the first entry, so that a failed positioning which fell back to index 0 would be
    // noticed.
    w->cboRepres->setCurrentIndex(1);
    QCOMPARE(w->txtRep[0]->text(), QString("Tremblay"));

    // Only numbers 1 and 2 exist. The 9999 expected below is the error number in the report, not
    // the number asked for.
    w->Positionner_cboRepres(999);
    QCOMPARE(boxTexts(), QStringList{errorBox("Positionner_cboRepres", description, 9999)});
    QCOMPARE(MessageBox::shown().first().icon, MessageBox::NoIcon);
    QVERIFY(readLog().contains(description));
    QCOMPARE(w->cboRepres->currentIndex(), 1);
    QCOMPARE(w->txtRep[0]->text(), QString("Tremblay"));

    // Empties the record of boxes, so the check after the valid call sees only what that call
    // raised. Number 1 then shows that positioning still works after the error.
    MessageBox::clearShown();
    w->Positionner_cboRepres(1);
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(w->txtRep[0]->text(), QString("Gagnon"));
}

// The class with Q_OBJECT is defined in this source file, so its generated code has to be included
// here, after the class, for the slots to be found.
QTEST_MAIN(TestRecords)
#include "tst_records.moc"
