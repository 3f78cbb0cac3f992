// The new-client entry: its rules, its saving with a number from the counter, the save on behalf
// of a product form and the modification of an existing client.
#include "StatusBar.h"
#include "ClientsFixture.h"
#include "frmAssureBaseModif.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace clients_test;

namespace {

// These three texts are compared whole with what the message box received, so the blanks at both
// ends count as much as the words.
const QString Invalid = QStringLiteral(" - La date de naissance est invalide ");
const QString NameBlank = QStringLiteral(" - Le nom ne peut être à blanc ");
const QString FirstNameBlank = QStringLiteral(" - Le prénom ne peut être à blanc ");

// The limit goes between the prefix and a fixed ending: " - Le nom ne peut dépasser " and 50 give
// " - Le nom ne peut dépasser 50 charactères ". The prefix arrives as UTF-8 bytes, hence fromUtf8
// for its accents.
QString tooLong(const char *prefix, int limit)
{
    return QString::fromUtf8(prefix) + QString::number(limit) + QStringLiteral(" charactères ");
}

// Gives a text of exactly n characters, so a row can sit right on a length limit or one past it.
QString repeat(int n)
{
    return QString(n, QLatin1Char('x'));
}

}  // namespace

// Qt Test calls the private slots in the order they are declared and runs init() and cleanup()
// around every data row, so a row starts from a new fixture and may count on the first client
// saved getting number 1001.
class TestNewClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void birthDate_data();
    void birthDate();
    void birthDateKeepsTheFocus_data();
    void birthDateKeepsTheFocus();
    void validation_data();
    void validation();
    void provinceDefault_data();
    void provinceDefault();

    void saveEditSaveKeepsTheNumber();
    void postalCodeAsTyped_data();
    void postalCodeAsTyped();
    void newAfterSave();
    void tabLandsOnTheTickedOption();
    void firstClientOfAnEmptyList();
    void counterFailureLeavesTheEntryUnsaved();
    void rowDeletedMeanwhile();

    void snapshotSavedWithItsOwnRepresentative();
    void saveOnBehalfOfAProductForm_data();
    void saveOnBehalfOfAProductForm();

    void modifyExistingClient();
    void nothingToModify();

private:
    frmAssureBase *open() { return m_fx.open(); }
    // Types a complete, valid client: Lucie Gagnon, born 20 November 1978.
    void typeClient(frmAssureBase *screen, const QString &nom = QStringLiteral("Gagnon"));
    // One fixture object serves the whole class. What isolates the tests is its setUp() and
    // tearDown() around each of them, not its lifetime.
    Fixture m_fx;
    FakeProducts m_products;
};

// Runs once, before any _data function. That order matters for the locale: birthDate_data()
// formats its expected long dates with the default QLocale, which must already be the one the
// screen will use.
void TestNewClient::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
    // The tables of cases write dates as the regional settings do.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::Canada));
}

// setUp() comes first because addRep() writes into the client file it prepares.
void TestNewClient::init()
{
    m_fx.setUp();
    m_products.install();
    // The representatives' combo lists them by name, not by number: index 0 is Arsenault (3) and
    // index 1 is Tremblay (2). Tests that choose index 1 therefore expect As_NoRep 2.
    m_fx.addRep(2, "Tremblay", "Marc");
    m_fx.addRep(3, "Arsenault", "Julie");
}

// Undoes init() in reverse order. Qt Test also calls it after a failed check has returned early
// from a test, so the next row still starts afresh.
void TestNewClient::cleanup()
{
    m_products.uninstall();
    m_fx.tearDown();
}

// Fills the boxes through keys and focus changes, so the screen's own handlers run. The indexes of
// txtAssure are 0 last name, 1 first name, 2 birth date, 3 address, 4 city, 5 province and 6
// telephone.
void TestNewClient::typeClient(frmAssureBase *screen, const QString &nom)
{
    type(screen->txtAssure[0], nom);
    // The blanks around the name are deliberate: the save test expects "Lucie" in the client file,
    // which shows that the entry is trimmed.
    type(screen->txtAssure[1], QStringLiteral("  Lucie "));
    type(screen->txtAssure[2], QStringLiteral("1978-11-20"));
    // Leaving the box is what makes the screen check the date and work out the age; typing alone
    // is not relied on for it.
    leave(screen->txtAssure[2]);
    // Index 1 is not the option ticked on a blank entry, so the "F" and "Oui" found after a save
    // can only come from these two ticks.
    tick(screen->optSexe[1]);
    tick(screen->optFumeur[1]);
    type(screen->txtAssure[3], QStringLiteral("12 rue des Érables"));
    type(screen->txtAssure[4], QStringLiteral("Laval"));
    type(screen->txtAssure[5], QStringLiteral("Québec"));
    screen->MaskCdPostal->setFocus(Qt::TabFocusReason);
    // The box has an input mask, and keys go in at the cursor. Starting from place 0 lets "h7n2t4"
    // fill the mask from its beginning and come out as "H7N 2T4".
    screen->MaskCdPostal->setCursorPosition(0);
    QTest::keyClicks(screen->MaskCdPostal, QStringLiteral("h7n2t4"));
    type(screen->txtAssure[6], QStringLiteral("450 555-0199"));
}

// Each row gives a language and a typed date, then either the refusal expected or the age and long
// date. The dates are counted from today(), so the edges at 0, 29 and 30 days hold whatever day
// the test runs.
void TestNewClient::birthDate_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("longDate");
    QTest::addColumn<bool>("note");

    // Eight months past the 45th birthday makes the two ages differ: 45 in full years, 46 for the
    // number in brackets. At 30 days old both are 0.
    const QDate d45 = today().addYears(-45).addMonths(-8);
    const QString longFr = QLocale().toString(d45, QLocale::LongFormat);
    const QString tomorrow = QLocale().toString(today().addDays(1), QLocale::LongFormat);
    QTest::newRow("not a date") << "F"
                                << "abc" << Invalid << ""
                                << " Date invalide ! " << false;
    QTest::newRow("empty") << "F"
                           << "" << Invalid << ""
                           << " Date invalide ! " << false;
    // In English the note beside the age is expected even when the date is refused: it depends on
    // the language, not on the date.
    QTest::newRow("not a date, English") << "A"
                                         << "abc"
                                         << " - The date of birth is invalid "
                                         << ""
                                         << " Invalid date ! " << true;
    QTest::newRow("tomorrow") << "F" << today().addDays(1).toString(Qt::ISODate)
                              << " La date de naissance ( " + tomorrow + " ) est plus grande que la date du jour "
                              << ""
                              << " Date invalide ! " << false;
    // Today is not later than today, so this date passes the check against the future and is
    // refused by the minimum age instead, at 0 days.
    QTest::newRow("today") << "F" << today().toString(Qt::ISODate)
                           << "L'enfant à assurer est âgé de 0 jours . L'âge minimum est de 30 jours"
                           << ""
                           << " Date invalide ! " << false;
    QTest::newRow("29 days") << "F" << today().addDays(-29).toString(Qt::ISODate)
                             << "L'enfant à assurer est âgé de 29 jours . L'âge minimum est de 30 jours"
                             << ""
                             << " Date invalide ! " << false;
    QTest::newRow("29 days, English") << "A" << today().addDays(-29).toString(Qt::ISODate)
                                      << "The child is 29 days old . The minimum age is 30 days"
                                      << ""
                                      << " Invalid date ! " << true;
    // The first age accepted: 29 days is still refused in the rows above, 30 is not.
    QTest::newRow("30 days") << "F" << today().addDays(-30).toString(Qt::ISODate) << ""
                             << "0 (PPA = 0)" << QLocale().toString(today().addDays(-30), QLocale::LongFormat) << false;
    QTest::newRow("45 years 8 months") << "F" << d45.toString(Qt::ISODate) << ""
                                       << "45 (PPA = 46)" << longFr << false;
    // The long date is the same text as in the French row, because it follows the default locale
    // and not g_s_Langue.
    QTest::newRow("45 years 8 months, English") << "A" << d45.toString(Qt::ISODate) << ""
                                                << "45 (NB* = 46)" << longFr << true;
}

void TestNewClient::birthDate()
{
    QFETCH(QString, langue);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, age);
    QFETCH(QString, longDate);
    QFETCH(bool, note);
    // Set before the screen opens, so that what the screen shows or hides by language, such as the
    // note, is already settled when it appears.
    g_s_Langue = langue;
    frmAssureBase *screen = open();
    type(screen->txtAssure[2], typed);
    leave(screen->txtAssure[2]);

    if (message.isEmpty()) {
        QVERIFY(MessageBox::shown().isEmpty());
    } else {
        // A failed QCOMPARE returns from the test, so this count also protects the calls to
        // first() below from an empty list.
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text, message);
        QCOMPARE(MessageBox::shown().first().icon, MessageBox::Warning);
    }
    QCOMPARE(screen->txtAge->text(), age);
    QCOMPARE(screen->lblDtNaisAuLong->text(), longDate);
    // The long-date label serves for both outcomes: the date in words when accepted, a short
    // refusal in red otherwise. The field's own label turns red with it.
    QCOMPARE(isRed(screen->lblDtNaisAuLong), !message.isEmpty());
    QCOMPARE(isRed(screen->lblLabels[2]), !message.isEmpty());
    QCOMPARE(screen->lbl_PPA_NB->isVisible(), note);
    // With the last name blank, the focus may leave an invalid date.
    QVERIFY(!screen->txtAssure[2]->hasFocus());
}

void TestNewClient::birthDateKeepsTheFocus_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("kept");
    // No reading order makes a date of this, since neither of the first two numbers can be a
    // month.
    QTest::newRow("invalid") << "31-31-1980" << true;
    QTest::newRow("valid") << "1980-03-10" << false;
}

// The counterpart of the last check in birthDate(): once a last name is present, leaving an
// invalid date brings the focus back to it, while a valid one lets it go.
void TestNewClient::birthDateKeepsTheFocus()
{
    QFETCH(QString, typed);
    QFETCH(bool, kept);
    frmAssureBase *screen = open();
    type(screen->txtAssure[0], QStringLiteral("Gagnon"));
    leave(screen->txtAssure[0]);
    // Makes sure the screen has taken the last name as filled before the date is tried, since the
    // outcome depends on it.
    QVERIFY(!isRed(screen->lblLabels[0]));
    type(screen->txtAssure[2], typed);
    leave(screen->txtAssure[2]);
    QCOMPARE(screen->txtAssure[2]->hasFocus(), kept);
    QCOMPARE(MessageBox::shown().size(), kept ? 1 : 0);
}

// "boxes" holds one text per message box, in the order shown. "focus" is the index in txtAssure of
// the field that must hold the focus after the refusal.
void TestNewClient::validation_data()
{
    QTest::addColumn<QStringList>("fields");  // the seven fields as typed
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("focus");  // -1: valid
    QTest::addColumn<bool>("nameRed");

    const QString date = QStringLiteral("1980-03-10");
    QTest::newRow("valid") << QStringList{"Gagnon", "Lucie", date, "", "", "", ""} << QStringList{} << -1 << false;
    QTest::newRow("name of 50") << QStringList{repeat(50), "Lucie", date, "", "", "", ""} << QStringList{} << -1
                                << false;
    // The label stays plain although the name is refused: nameRed is expected only where the last
    // name is blank.
    QTest::newRow("name of 51") << QStringList{repeat(51), "Lucie", date, "", "", "", ""}
                                << QStringList{tooLong(" - Le nom ne peut dépasser ", 50)} << 0 << false;
    // 54 characters as typed but 50 once trimmed, so the limit applies to the trimmed text.
    QTest::newRow("name of 50 with blanks")
        << QStringList{"  " + repeat(50) + "  ", "Lucie", date, "", "", "", ""} << QStringList{} << -1 << false;
    QTest::newRow("first name of 51") << QStringList{"Gagnon", repeat(51), date, "", "", "", ""}
                                      << QStringList{tooLong(" - Le prénom ne peut dépasser ", 50)} << 1 << false;
    QTest::newRow("telephone of 30") << QStringList{"Gagnon", "Lucie", date, "", "", "", repeat(30)} << QStringList{}
                                     << -1 << false;
    QTest::newRow("telephone of 31") << QStringList{"Gagnon", "Lucie", date, "", "", "", repeat(31)}
                                     << QStringList{tooLong(" - Le no de téléphone  ne peut dépasser ", 30)} << 6
                                     << false;
    // A single blank counts as no name. Both faults share one box, separated by an empty line, and
    // the focus goes to the first of them.
    QTest::newRow("both names blank") << QStringList{" ", "", date, "", "", "", ""}
                                      << QStringList{NameBlank + "\r\n\r\n" + FirstNameBlank} << 0 << true;
    QTest::newRow("first name blank") << QStringList{"Gagnon", "", date, "", "", "", ""} << QStringList{FirstNameBlank}
                                      << 1 << false;
    // Two faults but one message: the excess length is told and the blank name is not, though its
    // label stays red. The focus follows the message, to the address.
    QTest::newRow("name blank, address too long")
        << QStringList{"", "Lucie", date, repeat(51), "", "", ""}
        << QStringList{tooLong(" - L'adresse ne peut dépasser ", 50)} << 3 << true;
    // With two fields too long, only the later one is told and gets the focus: the city (4), not
    // the last name (0).
    QTest::newRow("name and city too long") << QStringList{repeat(51), "Lucie", date, "", repeat(51), "", ""}
                                            << QStringList{tooLong(" - La ville ne peut dépasser ", 50)} << 4 << false;
    // The date has a box of its own, shown before the one for the names, and the focus goes to the
    // date rather than to the blank name.
    QTest::newRow("bad date, name blank")
        << QStringList{"", "Lucie", "abc", "", "", "", ""} << QStringList{Invalid, NameBlank} << 2 << true;
}

void TestNewClient::validation()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, boxes);
    QFETCH(int, focus);
    QFETCH(bool, nameRed);
    frmAssureBase *screen = open();
    // Each field is left after typing so that its own handler runs, as for a user going through
    // the screen. Every row must therefore supply all seven texts.
    for (int i = 0; i < 7; ++i) {
        type(screen->txtAssure[i], fields[i]);
        leave(screen->txtAssure[i]);
    }
    // Leaving a bad date may already have shown a box. Clearing here keeps only those the save
    // button causes.
    MessageBox::clearShown();
    click(screen->cmdActionNvAssure[1]);

    QCOMPARE(shownTexts(), boxes);
    for (const MessageBox::Shown &box : MessageBox::shown())
        QCOMPARE(box.icon, MessageBox::Warning);
    QCOMPARE(isRed(screen->lblLabels[0]), nameRed);
    // A valid entry is written under the first number, 1001, with its name trimmed. A refused one
    // writes nothing, and leaves Save enabled and New disabled so the user can correct it.
    if (focus < 0) {
        QCOMPARE(m_fx.clientCount(), 1);
        QCOMPARE(m_fx.client(1001).value("As_Nom").toString(), fields[0].trimmed());
    } else {
        QCOMPARE(m_fx.clientCount(), 0);
        QVERIFY(screen->txtAssure[focus]->hasFocus());
        QVERIFY(screen->cmdActionNvAssure[1]->isEnabled());
        QVERIFY(!screen->cmdActionNvAssure[2]->isEnabled());
    }
}

// The province is filled in only in French, when a city is typed and no province is there yet. The
// row with " " as city shows that a blank does not count as one.
void TestNewClient::provinceDefault_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("shown");
    QTest::newRow("French, city typed") << "F"
                                        << "Laval"
                                        << ""
                                        << "Québec";
    QTest::newRow("French, province typed") << "F"
                                            << "Ottawa"
                                            << "Ontario"
                                            << "Ontario";
    QTest::newRow("French, no city") << "F"
                                     << " "
                                     << ""
                                     << "";
    QTest::newRow("English") << "A"
                             << "Laval"
                             << ""
                             << "";
}

void TestNewClient::provinceDefault()
{
    QFETCH(QString, langue);
    QFETCH(QString, city);
    QFETCH(QString, province);
    QFETCH(QString, shown);
    g_s_Langue = langue;
    frmAssureBase *screen = open();
    // Put in directly rather than typed, so the province box has not had the focus before Enter
    // brings it there from the city.
    screen->txtAssure[5]->setText(province);
    type(screen->txtAssure[4], city);
    // Enter moves on as Tab does.
    QTest::keyClick(screen->txtAssure[4], Qt::Key_Return);
    QVERIFY(screen->txtAssure[5]->hasFocus());
    QCOMPARE(screen->txtAssure[5]->text(), shown);
    // The whole text must be selected on arrival, so that typing replaces the proposed province.
    // Where nothing is proposed, both sides are empty.
    QCOMPARE(screen->txtAssure[5]->selectedText(), shown);
}

// The first save takes a number from the counter. Edit then reopens the same entry, and the second
// save must update that row: same number, same counter, still one client.
void TestNewClient::saveEditSaveKeepsTheNumber()
{
    frmAssureBase *screen = open();
    choose(screen->cboRepres, 1);  // Tremblay, Marc
    typeClient(screen);
    click(screen->cmdActionNvAssure[1]);

    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(screen->m_NA_lngNoAssure, 1001);
    QCOMPARE(m_fx.counter(), 1001);
    QVariantMap row = m_fx.client(1001);
    QCOMPARE(row.value("As_Nom").toString(), QStringLiteral("Gagnon"));
    QCOMPARE(row.value("As_Prenom").toString(), QStringLiteral("Lucie"));
    // The column holds a date and time; a birth date is stored as the start of its day.
    QCOMPARE(row.value("As_DtNais").toDateTime(), QDate(1978, 11, 20).startOfDay());
    QCOMPARE(row.value("As_Sexe").toString(), QStringLiteral("F"));
    QCOMPARE(row.value("As_Fumeur").toString(), QStringLiteral("Oui"));
    QCOMPARE(row.value("As_Adresse").toString(), QStringLiteral("12 rue des Érables"));
    QCOMPARE(row.value("As_Ville").toString(), QStringLiteral("Laval"));
    QCOMPARE(row.value("As_Province").toString(), QStringLiteral("Québec"));
    QCOMPARE(row.value("As_CdPostal").toString(), QStringLiteral("H7N 2T4"));
    QCOMPARE(row.value("As_Notel").toString(), QStringLiteral("450 555-0199"));
    QCOMPARE(row.value("As_NoRep").toInt(), 2);
    QCOMPARE(row.value("As_NbProduits").toInt(), 0);
    // The equality holds only while the test's clock stands still between the save and this line.
    // The date of last update stays null for a new client.
    QCOMPARE(row.value("As_DtCree").toDateTime(), Clock::now());
    QVERIFY(row.value("As_DtDerniereMaj").isNull());

    // Saved: locked, Edit and New offered.
    QVERIFY(!screen->txtAssure[0]->isEnabled());
    QVERIFY(!screen->cboRepres->isEnabled());
    QVERIFY(!screen->cmdActionNvAssure[1]->isEnabled());
    QVERIFY(screen->cmdActionNvAssure[0]->isEnabled());
    QVERIFY(screen->cmdActionNvAssure[2]->isEnabled());

    click(screen->cmdActionNvAssure[0]);
    QVERIFY(screen->txtAssure[0]->isEnabled());
    QVERIFY(!screen->cmdActionNvAssure[0]->isEnabled());
    QVERIFY(screen->cmdActionNvAssure[1]->isEnabled());
    type(screen->txtAssure[3], QStringLiteral("40 boulevard Laurier"));
    // Moves the clock an hour on, so that the date written by the second save can be told from
    // that of the first.
    Clock::setNow(Clock::now().addSecs(3600));
    click(screen->cmdActionNvAssure[1]);

    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(screen->m_NA_lngNoAssure, 1001);
    QCOMPARE(m_fx.counter(), 1001);
    QCOMPARE(m_fx.clientCount(), 1);
    row = m_fx.client(1001);
    QCOMPARE(row.value("As_Adresse").toString(), QStringLiteral("40 boulevard Laurier"));
    // The clock now reads an hour later than at the first save, so this shows that saving again
    // writes As_DtCree anew.
    QCOMPARE(row.value("As_DtCree").toDateTime(), Clock::now());
    // The visit's count of new clients grew once.
    QCOMPARE(screen->cboSession->count(), 1);
    QCOMPARE(screen->cboSession->currentText(), QStringLiteral("Gagnon, Lucie 1001"));
}

// The mask wants letter, digit, letter, then digit, letter, digit. For "123abc", the digits 1, 2
// and 3 are refused at the first place, "a" is taken there as "A", and "b" and "c" are refused at
// the second, which needs a digit: "A" is stored.
void TestNewClient::postalCodeAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");  // the client's line in the existing-client list
    QTest::newRow("lower case") << "h7n2t4"
                                << "H7N 2T4"
                                << "H7N 2T4";
    // Keys that do not fit their place are refused; nothing slides to a later place.
    QTest::newRow("digits first") << "123abc"
                                  << "A"
                                  << "A";
    // An incomplete code is saved as far as it goes, without the mask's separating blank at its
    // end.
    QTest::newRow("half a code") << "h7n"
                                 << "H7N"
                                 << "H7N";
}

// The client screen's postal-code box stores what it shows, and shows it back so.
void TestNewClient::postalCodeAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    frmAssureBase *screen = open();
    typeClient(screen);
    // typeClient() has left a full code in the box. It must be emptied and the cursor put back at
    // the start, or the keys below would not meet the mask's first place.
    screen->MaskCdPostal->selectAll();
    QTest::keyClick(screen->MaskCdPostal, Qt::Key_Delete);
    screen->MaskCdPostal->setCursorPosition(0);
    QTest::keyClicks(screen->MaskCdPostal, typed);
    click(screen->cmdActionNvAssure[1]);

    QCOMPARE(m_fx.client(1001).value("As_CdPostal").toString(), stored);
    click(screen->cmdActionNvAssure[2]);
    chooseTab(screen->tabAssure, 1);
    QCOMPARE(screen->LstAssureExistant[0]->item(3)->text(), shown);
}

// Follows the blank entry that New prepares after a save, and when the saved client joins the list
// on the second tab.
void TestNewClient::newAfterSave()
{
    m_fx.addClient(1000, "Auger", "Anne", QDate(1980, 3, 10), 2);
    frmAssureBase *screen = open();
    typeClient(screen);
    click(screen->cmdActionNvAssure[1]);
    // Right after the save, the tab's title already counts two clients while the combo still lists
    // one. The new client joins it once New is clicked, as the last check shows.
    QCOMPARE(items(screen->cboAssureExistant), QStringList{"Auger, Anne"});
    QCOMPARE(screen->tabAssure->tabText(1), QStringLiteral(" Clients &existants ( 2 )"));

    click(screen->cmdActionNvAssure[2]);
    for (QLineEdit *box : screen->txtAssure)
        QCOMPARE(box->text(), QString());
    QCOMPARE(screen->txtAge->text(), QString());
    // Trimmed because a masked QLineEdit returns the mask's separators even when nothing is typed,
    // here the blank in the middle.
    QCOMPARE(screen->MaskCdPostal->text().trimmed(), QString());
    QVERIFY(screen->optSexe[0]->isChecked());
    QVERIFY(screen->optFumeur[0]->isChecked());
    for (int i = 0; i < 3; ++i)
        QVERIFY(isRed(screen->lblLabels[i]));
    QVERIFY(screen->txtAssure[0]->isEnabled());
    QVERIFY(screen->txtAssure[0]->hasFocus());
    // Zero marks an entry not yet saved. Were the old number kept, the next save would take the
    // entry for the client just saved.
    QCOMPARE(screen->m_NA_lngNoAssure, 0);
    QVERIFY(!screen->cmdActionNvAssure[2]->isEnabled());
    QVERIFY(!screen->cmdActionNvAssure[0]->isEnabled());
    QVERIFY(screen->cmdActionNvAssure[1]->isEnabled());
    // The saved client is on the second tab.
    QCOMPARE(items(screen->cboAssureExistant), (QStringList{"Auger, Anne", "Gagnon, Lucie"}));
}

// After "Nouveau client" has ticked "Homme" and "Non" again, Tab from the birth date lands on them,
// not on the options the saved client had.
void TestNewClient::tabLandsOnTheTickedOption()
{
    frmAssureBase *screen = open();
    // typeClient() ticks the second option of both groups, so the saved client differs from the
    // defaults that New restores.
    typeClient(screen);
    click(screen->cmdActionNvAssure[1]);
    click(screen->cmdActionNvAssure[2]);
    QVERIFY(screen->optSexe[0]->isChecked());
    QVERIFY(screen->optFumeur[0]->isChecked());

    screen->txtAssure[2]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), screen->optSexe[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), screen->optFumeur[0]);
    // Going backwards must also land on the ticked option, which is why Backtab is tried as well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), screen->optSexe[0]);
}

// The title changes with the count: singular at 1, as here, and plural at 0 and 2, as other tests
// expect.
void TestNewClient::firstClientOfAnEmptyList()
{
    frmAssureBase *screen = open();
    typeClient(screen);
    click(screen->cmdActionNvAssure[1]);
    QCOMPARE(screen->tabAssure->tabText(1), QStringLiteral(" Client &existant ( 1 )"));
    QCOMPARE(screen->lblTitreAssExistant->text(), QStringLiteral(" Client &existant ( 1 )"));
    QVERIFY(screen->cmdCalcPrime->isEnabled());
}

// A save that gets no number must leave the entry as it was, so that the same entry can be saved
// once the counter is back, without typing it again.
void TestNewClient::counterFailureLeavesTheEntryUnsaved()
{
    // The counter's row goes away before the record sets are set up again and the screen opens, so
    // the save finds no number to take.
    m_fx.cn().Execute(QStringLiteral("DELETE FROM USys_tblNoAssure"));
    modAssure::Initialiser_RecordSets();
    frmAssureBase *screen = open();
    typeClient(screen);
    click(screen->cmdActionNvAssure[1]);

    const QList<MessageBox::Shown> boxes = MessageBox::shown();
    QCOMPARE(boxes.size(), 2);  // the counter's own report, then the save's
    // Only a part is looked for, as this report may carry more text around it; the save's own
    // message is compared whole.
    QVERIFY(boxes[0].text.contains(QStringLiteral(" Erreur-Fatale Prochain NoAssure non trouvé !")));
    QCOMPARE(boxes[1].text, boxText("Save_Nouvel_Assure", " ERREUR FATALE - Prochain No Client, introuvable ", 9999));
    QCOMPARE(boxes[1].icon, MessageBox::NoIcon);
    QCOMPARE(m_fx.clientCount(), 0);
    QCOMPARE(screen->m_NA_lngNoAssure, 0);
    // Shown as it is: not saved, still open to be saved.
    QVERIFY(screen->txtAssure[0]->isEnabled());
    QVERIFY(screen->cmdActionNvAssure[1]->isEnabled());
    QVERIFY(!screen->cmdActionNvAssure[0]->isEnabled());
    QCOMPARE(screen->tabAssure->tabText(1), QStringLiteral(" Clients &existants ( 0 )"));
    QCOMPARE(screen->statBar->panels[0]->text(), QString());

    // The counter holds the last number given, not the next one: with 1500 in it, the client gets
    // 1501.
    m_fx.cn().Execute(QStringLiteral("INSERT INTO USys_tblNoAssure (Rec_Id, DernierNo_Assure) VALUES (1111, 1500)"));
    MessageBox::clearShown();
    click(screen->cmdActionNvAssure[1]);
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(screen->m_NA_lngNoAssure, 1501);
    QCOMPARE(m_fx.clientCount(), 1);
    QVERIFY(!screen->cmdActionNvAssure[1]->isEnabled());
}

// The entry keeps number 1001 after its row is gone, so saving again looks for that row. It must
// report that it is missing, not add a new one, and leave Save enabled.
void TestNewClient::rowDeletedMeanwhile()
{
    frmAssureBase *screen = open();
    typeClient(screen);
    click(screen->cmdActionNvAssure[1]);
    m_fx.cn().Execute(QStringLiteral("DELETE FROM tblAssureBase"));
    click(screen->cmdActionNvAssure[0]);
    click(screen->cmdActionNvAssure[1]);
    QCOMPARE(shownTexts(),
             QStringList{boxText("Save_Nouvel_Assure",
                                 " ERREUR FATALE - Enregistrement du nouveau Client, introuvable ", 9999)});
    QCOMPARE(m_fx.clientCount(), 0);
    QCOMPARE(screen->m_NA_lngNoAssure, 1001);
    QVERIFY(screen->cmdActionNvAssure[1]->isEnabled());
}

// The entry handed to a product form is kept apart from the one on the screen. Saving the first
// must use its own name and representative, even when the screen has since moved on to another
// client.
void TestNewClient::snapshotSavedWithItsOwnRepresentative()
{
    frmAssureBase *screen = open();
    choose(screen->cboRepres, 1);  // Tremblay
    typeClient(screen);
    click(screen->cmdCalcPrime);
    QVERIFY(m_products.handedOver(ProductForms::Velmora));
    // Handed over before any save, the client travels with number 0.
    QCOMPARE(m_products.received(ProductForms::Velmora).client.lngNoAssure, 0);

    // Back on the screen, another client is typed for another representative.
    m_products.back(ProductForms::Velmora, QStringLiteral("Velmora"), true);
    click(screen->cmdActionNvAssure[2]);
    choose(screen->cboRepres, 0);  // Arsenault
    typeClient(screen, QStringLiteral("Roy"));

    // The product form saves its previous client's submission.
    QVERIFY(screen->Appel_SaveAssureDeExterieur(true));
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(screen->m_NA_P_lngNoAssure, 1001);
    QCOMPARE(screen->m_NA_lngNoAssure, 0);
    const QVariantMap row = m_fx.client(1001);
    QCOMPARE(row.value("As_Nom").toString(), QStringLiteral("Gagnon"));
    // Tremblay's number, from the time of the hand-over. Arsenault's 3 here would mean the combo's
    // present choice had been used.
    QCOMPARE(row.value("As_NoRep").toInt(), 2);
    QCOMPARE(items(screen->cboAssureExistant), QStringList{"Gagnon, Lucie"});
    QVERIFY(screen->txtAssure[0]->isEnabled());
}

// Both rows change the last name behind the hidden screen, once with the same text and once with
// none, to see whether the rules are applied again at that moment.
void TestNewClient::saveOnBehalfOfAProductForm_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("saved");
    QTest::newRow("valid entry") << "Gagnon" << true;
    QTest::newRow("last name emptied after the hand-over") << "" << false;
}

void TestNewClient::saveOnBehalfOfAProductForm()
{
    QFETCH(QString, nom);
    QFETCH(bool, saved);
    frmAssureBase *screen = open();
    typeClient(screen);
    click(screen->cmdCalcPrime);
    QVERIFY(!screen->isVisible());
    screen->txtAssure[0]->setText(nom);

    // With false, the screen's current entry is saved, and its number goes to m_NA_lngNoAssure. A
    // result other than zero means saved.
    QCOMPARE(screen->Appel_SaveAssureDeExterieur(false) != 0, saved);
    if (saved) {
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(screen->m_NA_lngNoAssure, 1001);
        QCOMPARE(m_fx.clientCount(), 1);
        QVERIFY(!screen->txtAssure[0]->isEnabled());
    } else {
        // The rule's message alone: no error about the hidden screen.
        QCOMPARE(shownTexts(), QStringList{NameBlank});
        QCOMPARE(screen->m_NA_lngNoAssure, 0);
        QCOMPARE(m_fx.clientCount(), 0);
    }
}

// Covers the way to the modification window and back: the chosen client's number goes out, the
// window shows that client, and the list is read again when the number returns.
void TestNewClient::modifyExistingClient()
{
    m_fx.addClient(1001, "Auger", "Anne", QDate(1980, 3, 10), 2);
    m_fx.addClient(1002, "Bélanger", "Bruno", QDate(1981, 3, 10), 2);
    frmAssureBase *screen = open();
    chooseTab(screen->tabAssure, 1);
    choose(screen->cboAssureExistant, 1);
    click(screen->cmdAssurExistantModif);

    QVERIFY(isFormLoaded<frmAssureBaseModif>());
    frmAssureBaseModif *modif = formInstance<frmAssureBaseModif>();
    QVERIFY(modif->isVisible());
    QVERIFY(!screen->isVisible());
    QCOMPARE(modif->m_lngNoAssure, 1002);
    QCOMPARE(modif->txtAssure[0]->text(), QStringLiteral("Bélanger"));
    QCOMPARE(modif->txtAssure[1]->text(), QStringLiteral("Bruno"));

    // The modification window saved a new name, then hands the number back.
    m_fx.cn().Execute(QStringLiteral("UPDATE tblAssureBase SET As_Nom = 'Aubé' WHERE As_NoAssure = 1002"));
    screen->Relire_Assure_Modif(1002);
    QVERIFY(MessageBox::shown().isEmpty());
    // The new name changes the client's place: "Aubé" sorts before "Auger", so client 1002 moves
    // from index 1 to 0, and the selection must follow the client, not the position.
    QCOMPARE(items(screen->cboAssureExistant), (QStringList{"Aubé, Bruno", "Auger, Anne"}));
    QCOMPARE(screen->cboAssureExistant->currentIndex(), 0);
    QCOMPARE(lines(screen->LstAssureExistant[0]).value(0), QStringLiteral("Aubé, Bruno"));
    click(modif->cmdToolBar[1]);
    QVERIFY(screen->isVisible());
}

void TestNewClient::nothingToModify()
{
    frmAssureBase *screen = open();
    // The handler is called directly, so the check does not depend on the button being clickable
    // while the list is empty.
    screen->cmdAssurExistantModif_Click();
    QCOMPARE(shownTexts(), QStringList{" Aucun client à modifier "});
    QCOMPARE(MessageBox::shown().first().icon, MessageBox::Warning);
    QVERIFY(!isFormLoaded<frmAssureBaseModif>());
}

// The screens are widgets and need a QApplication, which QTEST_MAIN creates; the guiless variant
// would not do here.
QTEST_MAIN(TestNewClient)
#include "tst_newclient.moc"
