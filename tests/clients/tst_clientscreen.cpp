// The client screen as a whole: its lists, the chosen client, tabs, closing, captions and help.
#include "Accessibility.h"
#include "ClientsFixture.h"
#include "RichTextBox.h"
#include "frmAide.h"
#include "frmlogo.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

using namespace clients_test;

// Drives the client screen from outside, with mouse and keyboard events, and reads back its
// widgets. For each table row QtTest calls init, the case and cleanup, so each one starts with a
// new database and no forms. A case adds its rows and sets g_s_Langue before it calls open,
// because the screen fills its lists and captions while opening. Message boxes are recorded
// instead of shown, and many cases end by checking that there were none.
class TestClientScreen : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds these three slots by name: initTestCase runs once before the first case, init
    // and cleanup around every table row. Renaming one makes it an ordinary case.
    void initTestCase();
    void init();
    void cleanup();

    void listsInNameOrder_data();
    void listsInNameOrder();
    void chosenClient_data();
    void chosenClient();
    void telephoneAndPostalCode_data();
    void telephoneAndPostalCode();
    void clientWithoutBirthDate();
    void choosingAClientKeepsTheRepresentativeList();
    void positioningOnAnUnknownClient();
    // QtTest pairs a case with its table through the _data suffix, so the shared tables of the
    // fixture header need a slot of that name here.
    void typedNameFindsTheClient_data() { typedNames_data(); }
    void typedNameFindsTheClient();
    void typedOtherLetterFindsTheClient_data() { typedOtherLetters_data(); }
    void typedOtherLetterFindsTheClient();
    void emptyClientTable();
    void countCaptions_data();
    void countCaptions();
    void emptyRepresentativeTable();
    void databaseCannotBeOpened();

    void closeShowsMainWindow();
    void quitEndsTheProgram();
    void reopeningReadsAfresh();

    void captions_data();
    void captions();
    void namesForAssistiveTools_data();
    void namesForAssistiveTools();
    void helpTopics_data();
    void helpTopics();
    void missingHelpTopic();

private:
    // Short form for the cases. The screen is shown, translated, cleared for a new client and
    // active when this returns.
    frmAssureBase *open() { return m_fx.open(); }
    // The clients added, the current case's text typed into the client list.
    void typeIntoClientList(void (*addClients)(Fixture &));
    // Holds the temporary database and program folder from init to cleanup. Rows go in through its
    // own connection, not through the screen's.
    Fixture m_fx;
    // How often the program asked to end in the current case. The hook set in init raises it, so a
    // quit can be checked without stopping the test run.
    int m_terminated = 0;
};

// A _data slot runs before the first init of its case, so the locale set by the fixture would come
// too late for a table that formats dates. That is why it is set here as well.
void TestClientScreen::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
    // The tables of cases write dates as the regional settings do.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::Canada));
}

void TestClientScreen::init()
{
    // The fixture must come first: setUp installs a terminate hook that does nothing, which would
    // replace the counting one if the two steps were swapped.
    m_fx.setUp();
    m_terminated = 0;
    modUtil::setTerminateHook([this] { ++m_terminated; });
}

void TestClientScreen::cleanup()
{
    // QtTest calls cleanup after a failed case too, so a case may stop at any check without
    // closing its forms or restoring the globals itself.
    m_fx.tearDown();
}

// The representative with code 000000 is the one whose text depends on the language: stored names
// with a comma in French, a fixed text without one in English. Both texts fall between Arsenault
// and Tremblay, so the order is the same in the two rows.
void TestClientScreen::listsInNameOrder_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QStringList>("representatives");
    QTest::newRow("French") << "F" << QStringList{"Arsenault, Julie", "Représentant, Officiel", "Tremblay, Marc"};
    QTest::newRow("English") << "A" << QStringList{"Arsenault, Julie", "Official Representative", "Tremblay, Marc"};
}

void TestClientScreen::listsInNameOrder()
{
    QFETCH(QString, langue);
    QFETCH(QStringList, representatives);
    g_s_Langue = langue;
    m_fx.addRep(1, "Représentant", "Officiel", "000000");
    m_fx.addRep(2, "Tremblay", "Marc");
    m_fx.addRep(3, "Arsenault", "Julie");
    // Numbers run against the names on purpose of the check: Émond has the lowest number but must
    // come last, which a list in number order would fail. The accents must not push Émond or Côté
    // out of their alphabetical place.
    m_fx.addClient(1001, "Émond", "Zoé", QDate(1980, 3, 10), 2);
    m_fx.addClient(1002, "Côté", "", QDate(1980, 3, 10), 2);
    m_fx.addClient(1003, "Côté", "Alain", QDate(1980, 3, 10), 3);

    frmAssureBase *screen = open();
    QCOMPARE(items(screen->cboRepres), representatives);
    // A client without a first name keeps the separator.
    QCOMPARE(items(screen->cboAssureExistant), (QStringList{"Côté, ", "Côté, Alain", "Émond, Zoé"}));
    // Opening selects the first client and already shows its lines, without any choice by the
    // user.
    QCOMPARE(screen->cboAssureExistant->currentIndex(), 0);
    QCOMPARE(lines(screen->LstAssureExistant[0]).value(0), QStringLiteral("Côté, "));
    // Stands on its own first entry, Arsenault, although the client shown belongs to Tremblay.
    QCOMPARE(screen->cboRepres->currentText(), representatives.first());
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestClientScreen::chosenClient_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("right");

    // Both rows use this French text: the date follows the regional settings, not g_s_Langue.
    // Expected ages are for the fixture's day, 15 June 2024. The birthday of 20 November has not
    // come yet, so the age is 2024 - 1978 - 1 = 45. The next birthday is 158 days away and the
    // last one 208 days back, so the nearest age is 46.
    const QString longFr = QLocale().toString(QDate(1978, 11, 20), QLocale::LongFormat);
    QTest::newRow("French") << "F" << QStringList{"Gagnon, Lucie",  "12 rue des Érables",
                                                  "Laval   Québec", "H7N 2T4",
                                                  "(450) 555-0199", "Représentant :   Représentant , Officiel "}
                            << QStringList{"Sexe : F", "Fumeur : Oui", "Date de naissance : " + longFr,
                                           "Âge :  45 ( PPA = 46 )"};
    // English replaces the official representative's names, and here the text has a comma, unlike
    // the entry in the representative list.
    QTest::newRow("English") << "A" << QStringList{"Gagnon, Lucie",  "12 rue des Érables",
                                                   "Laval   Québec", "H7N 2T4",
                                                   "(450) 555-0199", "Representative : Official, Representative"}
                             << QStringList{"Sex : F", "Smoker : Yes", "Date of birth : " + longFr,
                                            "Age :  45 ( Nearest birthday = 46 )"};
}

void TestClientScreen::chosenClient()
{
    QFETCH(QString, langue);
    QFETCH(QStringList, left);
    QFETCH(QStringList, right);
    g_s_Langue = langue;
    // The blanks around the names are part of the case. In the French line the label's own blank
    // and the two stored ones give three blanks before the name, and the stored trailing blank
    // stands before the comma.
    m_fx.addRep(1, "  Représentant ", "Officiel ", "000000");
    m_fx.addRep(2, "Tremblay", "Marc");
    m_fx.addClient(1001, "Dubé", "Paul", QDate(1960, 1, 5), 2);
    m_fx.addClient(1002, "Gagnon", "Lucie", QDate(1978, 11, 20), 1,
                   {{"As_Sexe", "F"},
                    {"As_Fumeur", "Oui"},
                    {"As_Adresse", "12 rue des Érables"},
                    {"As_Ville", "Laval"},
                    {"As_Province", "Québec"},
                    {"As_CdPostal", "H7N 2T4"},
                    {"As_Notel", "4505550199"}});

    frmAssureBase *screen = open();
    chooseTab(screen->tabAssure, 1);
    // Dubé is at index 0 and shown on opening, so stepping to 1 makes the screen replace one
    // client's lines with another's.
    choose(screen->cboAssureExistant, 1);
    // In French the official representative's names are shown as stored, blanks included.
    QCOMPARE(lines(screen->LstAssureExistant[0]), left);
    QCOMPARE(lines(screen->LstAssureExistant[1]), right);
    QVERIFY(MessageBox::shown().isEmpty());
}

// Digits are grouped from the right: the last four, the three before them, and the rest in
// brackets, filled with zeros to three places. So 5550101 gives (000) 555-0101, and 15145550101
// keeps all four leading digits as (1514). A stored text with a hyphen or blank is shown
// unchanged.
void TestClientScreen::telephoneAndPostalCode_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("telephone");
    QTest::newRow("ten digits") << "5145550101"
                                << "(514) 555-0101";
    QTest::newRow("seven digits") << "5550101"
                                  << "(000) 555-0101";
    QTest::newRow("eleven digits") << "15145550101"
                                   << "(1514) 555-0101";
    QTest::newRow("with a hyphen") << "514-555-0101"
                                   << "514-555-0101";
    QTest::newRow("with a blank") << "514 5550101"
                                  << "514 5550101";
    QTest::newRow("empty") << ""
                           << "";
}

void TestClientScreen::telephoneAndPostalCode()
{
    QFETCH(QString, stored);
    QFETCH(QString, telephone);
    m_fx.addRep(2, "Tremblay", "Marc");
    m_fx.addClient(1001, "Dubé", "Paul", QDate(1960, 1, 5), 2, {{"As_Notel", stored}, {"As_CdPostal", "G1R 4P5"}});
    frmAssureBase *screen = open();
    const QStringList left = lines(screen->LstAssureExistant[0]);
    QCOMPARE(left.value(3), QStringLiteral("G1R 4P5"));
    QCOMPARE(left.value(4), telephone);
}

void TestClientScreen::clientWithoutBirthDate()
{
    m_fx.addRep(2, "Tremblay", "Marc");
    m_fx.addClient(1001, "Auger", "Anne", QDate(1980, 3, 10), 2);
    // An invalid QDate makes the fixture store Null. This client sorts second, so the screen opens
    // on one with a birth date and reaches this one by a choice.
    m_fx.addClient(1002, "Bélanger", "Bruno", QDate(), 2);
    frmAssureBase *screen = open();
    chooseTab(screen->tabAssure, 1);
    choose(screen->cboAssureExistant, 1);
    const QStringList right = lines(screen->LstAssureExistant[1]);
    QCOMPARE(right.value(2), QStringLiteral("Date de naissance : "));
    // The missing date is reported in the age line itself, and choosing such a client must not
    // raise a message box.
    QCOMPARE(right.value(3), QStringLiteral("Âge inconnu - Date de naissance invalide ! "));
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestClientScreen::choosingAClientKeepsTheRepresentativeList()
{
    // Arsenault sorts first and is selected on opening, while the client belongs to Tremblay. The
    // two must differ, or the case could not tell a list that stays from one that follows the
    // client.
    m_fx.addRep(2, "Tremblay", "Marc");
    m_fx.addRep(3, "Arsenault", "Julie");
    m_fx.addClient(1001, "Auger", "Anne", QDate(1980, 3, 10), 2);
    frmAssureBase *screen = open();
    QCOMPARE(screen->cboRepres->currentText(), QStringLiteral("Arsenault, Julie"));
    chooseTab(screen->tabAssure, 1);
    choose(screen->cboAssureExistant, 0);
    QCOMPARE(screen->cboRepres->currentText(), QStringLiteral("Arsenault, Julie"));
    QVERIFY(lines(screen->LstAssureExistant[0]).value(5).endsWith(QStringLiteral("Tremblay, Marc")));
}

void TestClientScreen::positioningOnAnUnknownClient()
{
    m_fx.addRep(2, "Tremblay", "Marc");
    m_fx.addClient(1001, "Auger", "Anne", QDate(1980, 3, 10), 2);
    m_fx.addClient(1002, "Bélanger", "Bruno", QDate(1981, 3, 10), 2);
    frmAssureBase *screen = open();
    // Moves off the first entry, so that a fall back to index 0 after the failed search would be
    // noticed.
    choose(screen->cboAssureExistant, 1);
    const QStringList before = lines(screen->LstAssureExistant[0]);

    // The argument is a client number, not a list index. For a number the list does not hold, the
    // screen reports error 9999 once and keeps both the selection and the lines shown.
    screen->Positionner_cboAssureExistant(4711);
    QCOMPARE(MessageBox::shown().size(), 1);
    const MessageBox::Shown box = MessageBox::shown().first();
    QCOMPARE(box.text, boxText("Positionner_cboAssureExistant",
                               " ERREUR - Combo Client mal affiché, No de client introuvable ", 9999));
    QCOMPARE(box.icon, MessageBox::NoIcon);
    QCOMPARE(screen->cboAssureExistant->currentIndex(), 1);
    QCOMPARE(lines(screen->LstAssureExistant[0]), before);

    // Empties the record of boxes, so the check after the next call sees only what that call
    // raises.
    MessageBox::clearShown();
    // A known number moves the selection from index 1 back to Auger and refreshes the lines as
    // well.
    screen->Positionner_cboAssureExistant(1001);
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(lines(screen->LstAssureExistant[0]).value(0), QStringLiteral("Auger, Anne"));
}

void TestClientScreen::typedNameFindsTheClient()
{
    typeIntoClientList(addClientsToFind);
}

void TestClientScreen::typedOtherLetterFindsTheClient()
{
    typeIntoClientList(addClientsWithOtherLetters);
}

// Body shared by the two typing cases. QFETCH reads the row of the case that is running, so it
// works in a helper, provided that case's table has these three columns. A failed check returns
// only from here, so the callers must have nothing left to do after the call.
void TestClientScreen::typeIntoClientList(void (*addClients)(Fixture &))
{
    QFETCH(bool, fromLast);
    QFETCH(QString, typed);
    QFETCH(QString, found);
    addClients(m_fx);
    // Must stay above the local variable named open, which hides the member function of that name
    // for the rest of the block.
    frmAssureBase *screen = open();
    chooseTab(screen->tabAssure, 1);
    // typeKeys sends its keys to whatever has the focus, so the list must have received it from
    // the change of tab alone.
    QVERIFY(screen->cboAssureExistant->hasFocus());
    // Sets where the search starts. From the last entry, a name higher up such as Âbel is found
    // only if the search goes round to the top.
    QTest::keyClick(screen->cboAssureExistant, fromLast ? Qt::Key_End : Qt::Key_Home);

    // A blank opens the drop-down: a name that holds one is typed into the open drop-down, where
    // Enter chooses.
    const bool open = typed.contains(QLatin1Char(' '));
    if (open)
        QTest::keyClick(screen->cboAssureExistant, Qt::Key_F4);
    // Checks both ways: open after F4, and still closed when the name holds no blank.
    QCOMPARE(screen->cboAssureExistant->view()->isVisible(), open);
    typeKeys(typed);
    if (open)
        QTest::keyClick(screen->cboAssureExistant->view(), Qt::Key_Return);
    QVERIFY(!screen->cboAssureExistant->view()->isVisible());
    QCOMPARE(screen->cboAssureExistant->currentText(), found);
    // The client's lines must follow the name found, not only the text in the list.
    QCOMPARE(lines(screen->LstAssureExistant[0]).value(0), found);
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestClientScreen::emptyClientTable()
{
    // A representative is present, so that only the client table is empty and no box can come from
    // the other one.
    m_fx.addRep(2, "Tremblay", "Marc");
    frmAssureBase *screen = open();
    QCOMPARE(screen->cboAssureExistant->count(), 0);
    QCOMPARE(screen->LstAssureExistant[0]->count(), 0);
    QCOMPARE(screen->LstAssureExistant[1]->count(), 0);
    // The language procedure writes the plural form whatever the count.
    QCOMPARE(screen->tabAssure->tabText(1), QStringLiteral(" Clients &existants ( 0 )"));

    // With no client to work on, the existing clients tab disables both the modify and the premium
    // buttons. Going back to the new client tab must enable the premium button again, since a new
    // client can still be entered there.
    chooseTab(screen->tabAssure, 1);
    QVERIFY(screen->fraAssureBase[2]->isVisible());
    QVERIFY(!screen->fraAssureBase[1]->isVisible());
    QVERIFY(!screen->cmdAssurExistantModif->isEnabled());
    QVERIFY(!screen->cmdCalcPrime->isEnabled());
    chooseTab(screen->tabAssure, 0);
    QVERIFY(screen->fraAssureBase[1]->isVisible());
    QVERIFY(screen->cmdCalcPrime->isEnabled());
    QVERIFY(MessageBox::shown().isEmpty());
}

// The tab's caption is written in two places. After opening it is plural even for one client, as
// in Clients ( 1 ), whereas a refill of the list chooses the form by the count. Only the rows with
// one client therefore differ between the two columns.
void TestClientScreen::countCaptions_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("clients");
    QTest::addColumn<QString>("afterOpening");
    QTest::addColumn<QString>("afterRefill");
    QTest::newRow("one, French") << "F" << 1 << " Clients &existants ( 1 )"
                                 << " Client &existant ( 1 )";
    QTest::newRow("two, French") << "F" << 2 << " Clients &existants ( 2 )"
                                 << " Clients &existants ( 2 )";
    QTest::newRow("one, English") << "A" << 1 << " Existing Customers ( 1 )"
                                  << " Existing Customer ( 1 )";
    QTest::newRow("twelve, English") << "A" << 12 << " Existing Customers ( 12 )"
                                     << " Existing Customers ( 12 )";
}

void TestClientScreen::countCaptions()
{
    QFETCH(QString, langue);
    QFETCH(int, clients);
    QFETCH(QString, afterOpening);
    QFETCH(QString, afterRefill);
    g_s_Langue = langue;
    // Without this row, showing a client would raise a box, as in emptyRepresentativeTable, and
    // the last check would fail.
    m_fx.addRep(2, "Tremblay", "Marc");
    // Two-digit numbers, Nom00 to Nom11, make each name different and keep name order equal to
    // number order.
    for (int i = 0; i < clients; ++i)
        m_fx.addClient(1001 + i, QStringLiteral("Nom%1").arg(i, 2, 10, QLatin1Char('0')), "Prénom", QDate(1980, 3, 10),
                       2);
    frmAssureBase *screen = open();
    QCOMPARE(screen->tabAssure->tabText(1), afterOpening);

    // A modified client re-reads the list.
    screen->Relire_Assure_Modif(1001);
    QCOMPARE(screen->tabAssure->tabText(1), afterRefill);
    // The refill gives the title above the list the same text as the tab, count included. The
    // language procedure alone writes it without a count, as the captions table expects.
    QCOMPARE(screen->lblTitreAssExistant->text(), afterRefill);
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestClientScreen::emptyRepresentativeTable()
{
    // Client 1001 refers to representative 2, which does not exist. The screen still opens,
    // reports error 3021 exactly once and leaves both lists of lines empty instead of half filled.
    m_fx.addClient(1001, "Auger", "Anne", QDate(1980, 3, 10), 2);
    frmAssureBase *screen = open();
    QCOMPARE(screen->cboRepres->count(), 0);
    // Showing the client cannot read its representative.
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(
        MessageBox::shown().first().text,
        boxText("Afficher_AssureBase", "BOF ou EOF est égal à True ou l'enregistrement actuel a été supprimé.", 3021));
    QCOMPARE(screen->LstAssureExistant[0]->count(), 0);
    QCOMPARE(screen->LstAssureExistant[1]->count(), 0);
}

void TestClientScreen::databaseCannotBeOpened()
{
    m_fx.addRep(2, "Tremblay", "Marc");
    m_fx.addClient(1001, "Auger", "Anne", QDate(1980, 3, 10), 2);
    // Replaces the path set by setUp, and must do so before the screen opens. The two rows above
    // are in the real database, so empty lists can only come from the failed opening. The next
    // setUp assigns the path again.
    g_s_Cnx_Assur = m_fx.folder() + QStringLiteral("/Absent.mdb") + g_s_Mot_Passe;
    frmAssureBase *screen = open();
    QCOMPARE(MessageBox::shown().size(), 1);
    // One box from Form_Load is the whole report: the later steps of opening must cope with the
    // missing data without adding boxes. The screen stays visible with its lists empty.
    QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral(" ERREUR / Procedure : Form_Load\r\n")));
    QCOMPARE(MessageBox::shown().first().icon, MessageBox::NoIcon);
    QVERIFY(screen->isVisible());
    QCOMPARE(screen->cboAssureExistant->count(), 0);
    QCOMPARE(screen->cboRepres->count(), 0);
    QCOMPARE(screen->cboChoixProduit->count(), 0);
}

void TestClientScreen::closeShowsMainWindow()
{
    frmlogo *logo = formInstance<frmlogo>();
    frmAssureBase *screen = open();
    // Hiding a window keeps its minimized state, so the main window is now both hidden and
    // minimized. Closing the client screen must undo both.
    logo->showMinimized();
    logo->hide();
    click(screen->cmdToolBar[1]);
    QVERIFY(screen->isUnloaded());
    QVERIFY(logo->isVisible());
    QVERIFY(!logo->isMinimized());
    // Closing only leaves this screen and must not ask the program to end.
    QCOMPARE(m_terminated, 0);
}

void TestClientScreen::quitEndsTheProgram()
{
    // Same start as closeShowsMainWindow, but button 0 quits: the hook is called exactly once, the
    // screen is unloaded and the main window stays hidden.
    frmlogo *logo = formInstance<frmlogo>();
    frmAssureBase *screen = open();
    logo->hide();
    click(screen->cmdToolBar[0]);
    QCOMPARE(m_terminated, 1);
    QVERIFY(screen->isUnloaded());
    QVERIFY(!logo->isVisible());
}

void TestClientScreen::reopeningReadsAfresh()
{
    m_fx.addRep(2, "Tremblay", "Marc");
    m_fx.addClient(1002, "Bélanger", "Bruno", QDate(1981, 3, 10), 2);
    frmAssureBase *first = open();
    // Leaves the first screen on the second tab, so the check for tab 0 further down shows that
    // the new one does not inherit it.
    chooseTab(first->tabAssure, 1);
    QCOMPARE(first->cboAssureExistant->count(), 1);
    click(first->cmdToolBar[1]);
    // Carries out deletions queued with deleteLater, so the pointer first must not be used after
    // this line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Added while no client screen is open. Auger sorts before Bélanger, so it must appear in the
    // list and also be the client shown on opening.
    m_fx.addClient(1001, "Auger", "Anne", QDate(1980, 3, 10), 2);
    frmAssureBase *second = open();
    QCOMPARE(second->tabAssure->currentIndex(), 0);
    QCOMPARE(items(second->cboAssureExistant), (QStringList{"Auger, Anne", "Bélanger, Bruno"}));
    QCOMPARE(lines(second->LstAssureExistant[0]).value(0), QStringLiteral("Auger, Anne"));
}

// Controls are looked up by object name, where a number after the underscore is the index in the
// screen's array, as in txtAssure_0. Names follow the language: F for French, A for English.
void TestClientScreen::namesForAssistiveTools_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("name box, F") << "F"
                                 << "txtAssure_0"
                                 << "Nom :";
    QTest::newRow("birth date box, A") << "A"
                                       << "txtAssure_2"
                                       << "Date of birth:";
    QTest::newRow("age box, F") << "F"
                                << "txtAge"
                                << "Âge :";
    QTest::newRow("postal code, F") << "F"
                                    << "MaskCdPostal"
                                    << "Code postal :";
    QTest::newRow("representative, A") << "A"
                                       << "cboRepres"
                                       << "Representative:";
    QTest::newRow("client lines, F") << "F"
                                     << "LstAssureExistant_0"
                                     << "Client choisi — nom, adresse et représentant";
    QTest::newRow("client ages, A") << "A"
                                    << "LstAssureExistant_1"
                                    << "Selected customer — sex, smoker, birth and age";
    // This button's caption is only a question mark, so its name has to come from elsewhere than
    // the visible text.
    QTest::newRow("product help, F") << "F"
                                     << "cmdInfo_1"
                                     << "Aide sur le produit choisi";
}

// What a screen reader reads for each control: every one has a name, and the boxes take their
// labels' captions.
void TestClientScreen::namesForAssistiveTools()
{
    QFETCH(QString, langue);
    QFETCH(QString, control);
    QFETCH(QString, name);
    g_s_Langue = langue;
    m_fx.addRep(1, "Représentant", "Officiel", "000000");
    m_fx.addClient(1001, QStringLiteral("Gagnon"), QStringLiteral("Lucie"), QDate(1979, 3, 1), 1);
    frmAssureBase *screen = open();
    // Joined into one text and compared with an empty one, so that a failure prints the names of
    // the controls concerned.
    QCOMPARE(TestSupport::unnamedControls(screen).join(QLatin1Char(' ')), QString());
    auto *w = screen->findChild<QWidget *>(control);
    QVERIFY2(w, qPrintable(control));
    QCOMPARE(TestSupport::accessibleName(w), name);
}

// Texts are compared character for character, including leading and trailing blanks and the & that
// marks the shortcut letter. An empty toolTip is an expectation too: the help and save buttons
// have one in French and none in English.
void TestClientScreen::captions_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("window, F") << "F"
                               << "frmAssureBase"
                               << " Client(s) - Informations de base"
                               << "";
    QTest::newRow("window, A") << "A"
                               << "frmAssureBase"
                               << " Customer(s) - Basic information"
                               << "";
    QTest::newRow("representative, A") << "A"
                                       << "cmdToolBar_2"
                                       << "&Representative"
                                       << " Modify the representative file";
    QTest::newRow("representative, F") << "F"
                                       << "cmdToolBar_2"
                                       << "&Représentant"
                                       << " Modifier dossier représentant  ";
    QTest::newRow("help, A") << "A"
                             << "cmdHelp"
                             << " &Help Customer"
                             << "";
    QTest::newRow("help, F") << "F"
                             << "cmdHelp"
                             << " A&ide client"
                             << " Comment utiliser cette forme ";
    QTest::newRow("new, F") << "F"
                            << "cmdActionNvAssure_2"
                            << " &Nouveau client"
                            << "";
    QTest::newRow("new, A") << "A"
                            << "cmdActionNvAssure_2"
                            << " &New customer"
                            << "";
    QTest::newRow("save, A") << "A"
                             << "cmdActionNvAssure_1"
                             << " &Save"
                             << "";
    QTest::newRow("save, F") << "F"
                             << "cmdActionNvAssure_1"
                             << " Enre&gistrer"
                             << " Sauvegarder le dossier ";
    QTest::newRow("edit, A") << "A"
                             << "cmdActionNvAssure_0"
                             << " &Edit customer"
                             << "";
    QTest::newRow("quit, F") << "F"
                             << "cmdToolBar_0"
                             << " &Quitter"
                             << " Quitter le logiciel d'illustrations  ";
    QTest::newRow("close, A") << "A"
                              << "cmdToolBar_1"
                              << " &Close "
                              << " Close this form ";
    QTest::newRow("product list, F") << "F"
                                     << "cboChoixProduit"
                                     << ""
                                     << " Choisir un  produit ";
    QTest::newRow("launch, A") << "A"
                               << "cmdCalcPrime"
                               << " &Premium calculation"
                               << " Enter or edit an illustration ";
    QTest::newRow("launch, F") << "F"
                               << "cmdCalcPrime"
                               << "&Calcul des primes"
                               << " Entrée ou modifier une soumission ";
    QTest::newRow("birth date, A") << "A"
                                   << "lblLabels_2"
                                   << "Date of birth:"
                                   << "";
    QTest::newRow("address, A") << "A"
                                << "lblLabels_3"
                                << "Street address:"
                                << "";
    QTest::newRow("smoker yes, A") << "A"
                                   << "optFumeur_1"
                                   << "Yes"
                                   << "";
    QTest::newRow("sex frame, F") << "F"
                                  << "FrSexe"
                                  << "Sexe "
                                  << "";
    QTest::newRow("existing title, A") << "A"
                                       << "lblTitreAssExistant"
                                       << "Existing Customers "
                                       << "";
    QTest::newRow("choose client, F") << "F"
                                      << "lblChoisirAss"
                                      << " C&hoisir un client"
                                      << "";
    QTest::newRow("modify client, A") << "A"
                                      << "cmdAssurExistantModif"
                                      << " &Edit customer"
                                      << " Edit the selected customer";
    QTest::newRow("product info, A") << "A"
                                     << "cmdInfo_1"
                                     << "?"
                                     << " Help for the selected product ";
}

void TestClientScreen::captions()
{
    QFETCH(QString, langue);
    QFETCH(QString, control);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    g_s_Langue = langue;
    frmAssureBase *screen = open();
    // findChild searches only below the screen, so the window's own row needs the screen itself.
    QWidget *w = control == QLatin1String("frmAssureBase") ? screen : screen->findChild<QWidget *>(control);
    QVERIFY2(w, qPrintable(control));
    // Each kind of control keeps its caption in a different property. QAbstractButton covers
    // option buttons as well as push buttons. A drop-down list matches no branch and leaves this
    // empty, which is what the product list's row expects.
    QString shown;
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        shown = b->text();
    else if (auto *l = qobject_cast<QLabel *>(w))
        shown = l->text();
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        shown = g->title();
    else if (w == screen)
        shown = screen->windowTitle();
    QCOMPARE(shown, caption);
    QCOMPARE(w->toolTip(), toolTip);
    // Checked again in every row, whichever control the row names, like the hidden label below.
    QCOMPARE(screen->tabAssure->tabText(0),
             langue == QLatin1String("F") ? QStringLiteral(" Nouveau client ") : QStringLiteral(" New customer "));
    QVERIFY(!screen->lbl_PPA_NB->isVisible());
}

// The help button's topic depends on the tab and the language. The product button's topic depends
// on the product chosen, given as its index in the product list: 0 opens a Velmora topic, 1 the
// T100 one.
void TestClientScreen::helpTopics_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("product");  // -2: the help button
    QTest::addColumn<QString>("topic");
    QTest::newRow("new client, F") << "F" << 0 << -2 << "aAssNouv.rtf";
    QTest::newRow("new client, A") << "A" << 0 << -2 << "aAssNouv- eng.rtf";
    QTest::newRow("existing, F") << "F" << 1 << -2 << "aAssExis.rtf";
    QTest::newRow("existing, A") << "A" << 1 << -2 << "aAssExis - eng.rtf";
    QTest::newRow("Velmora, F") << "F" << 0 << 0 << "Velmora_Pop_Up.rtf";
    QTest::newRow("Velmora, A") << "A" << 0 << 0 << "Velmora_Pop_Up_eng.RTF";
    QTest::newRow("T100, A") << "A" << 0 << 1 << "Inf_T100.RTF";
}

void TestClientScreen::helpTopics()
{
    QFETCH(QString, langue);
    QFETCH(int, tab);
    QFETCH(int, product);
    QFETCH(QString, topic);
    g_s_Langue = langue;
    m_fx.addRep(2, "Tremblay", "Marc");
    m_fx.addClient(1001, "Auger", "Anne", QDate(1980, 3, 10), 2);
    frmAssureBase *screen = open();
    chooseTab(screen->tabAssure, tab);
    // A negative product goes to the help button. Otherwise the product must be chosen first,
    // because the button beside the list explains the current choice.
    if (product >= 0) {
        choose(screen->cboChoixProduit, product);
        click(screen->cmdInfo[1]);
    } else {
        click(screen->cmdHelp);
    }
    // Asked before formInstance, which hands out a form even if none was opened, as open relies
    // on, and so would not prove that the click loaded the help window.
    QVERIFY(isFormLoaded<frmAide>());
    frmAide *aide = formInstance<frmAide>();
    QVERIFY(aide->isVisible());
    // The topic is appended directly, so g_s_Chemin_App has to end with a separator. setUp has
    // written a small file for each topic in the table.
    QCOMPARE(aide->TexteAide->fileName(), g_s_Chemin_App + topic);
    QVERIFY(screen->isVisible());
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestClientScreen::missingHelpTopic()
{
    frmAssureBase *screen = open();
    // This is the topic for a French screen on its first tab, the state open leaves. setUp created
    // the file, so it has to be removed after that, and the check stops the case if it was not
    // there.
    QVERIFY(QFile::remove(m_fx.folder() + QStringLiteral("/aAssNouv.rtf")));
    click(screen->cmdHelp);
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral(" ERREUR / Procedure : cmdHelp_Click\r\n")));
    // A missing topic is shown as a warning, unlike the failed Form_Load, whose box has no icon.
    QCOMPARE(MessageBox::shown().first().icon, MessageBox::Warning);
}

// Supplies main with a QApplication and runs the slots. As the class with Q_OBJECT is declared in
// a .cpp file, its moc output has to be included below, or the program does not link.
QTEST_MAIN(TestClientScreen)
#include "tst_clientscreen.moc"
