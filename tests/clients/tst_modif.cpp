// The modification of an existing client, opened from the client screen's " &Modifier le client":
// the loading of the client, the rules of its fields, the change marks and the closing with or
// without a save.
#include "Accessibility.h"
#include "ClientsFixture.h"
#include "Colors.h"
#include "PostalCodeBox.h"
#include "frmAssureBaseModif.h"
#include "SessionEnd.h"
#include "frm_VB_YesNo.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace clients_test;

namespace {

// Separates two messages when one box reports several broken rules at once, as in the rows that
// expect a blank name and another fault together.
const QString P = QStringLiteral("\r\n\r\n");
// These texts are compared character for character with what the window shows, so their leading
// and trailing spaces, double spaces and spelling are part of the expectation. A change of wording
// in the window has to be repeated here.
const QString NameBlank = QStringLiteral(" - Le nom ne peut être à blanc ");
const QString FirstNameBlank = QStringLiteral(" - Le prénom ne peut être à blanc ");
const QString NameLong = QStringLiteral(" - Le nom ne peut dépasser 50 charactères ");
const QString CityLong = QStringLiteral(" - La ville ne peut dépasser 50 charactères ");
const QString TelLong = QStringLiteral(" - Le no de téléphone  ne peut dépasser 30 charactères ");
const QString Invalid = QStringLiteral(" - La date de naissance est invalide ");
const QString Question = QStringLiteral("Désirez-vous sauvegarder le dossier ");

// The expected ages depend on this date and on the test clock: 44 for this client, and 34 for the
// date 1990-01-01 typed in the Esc test. Moving either the date or the clock means recomputing
// those texts.
const QDate Born = QDate(1980, 3, 10);

// Uses the default locale instead of a fixed pattern, so the dates typed into the box and the
// dates expected from it follow the same locale settings of the run.
QString shortDate(const QDate &d)
{
    return QLocale().toString(d, QLocale::ShortFormat);
}

// The day count goes in at %1: minimumAge(29) gives "... est âgé de 29 jours . L'âge minimum est
// de 30 jours". The space before the full stop belongs to the expected text.
QString minimumAge(int days)
{
    return QStringLiteral("L'enfant à assurer est âgé de %1 jours . L'âge minimum est de 30 jours").arg(days);
}

// The user's answer to the save question; the question asked is kept.
void answer(bool yes, QString *asked)
{
    // The action is registered before the click that opens the question and runs once the dialog
    // appears. It writes through the captured pointer, so the caller's string has to outlive the
    // dialog.
    MessageBox::setNextDialogAction([yes, asked](QDialog *dialog) {
        // Any other kind of dialog gives null here and is rejected. The caller's string then stays
        // empty, and its comparison with the expected question fails.
        auto *yesNo = qobject_cast<frm_VB_YesNo *>(dialog);
        if (!yesNo)
            return int(QDialog::Rejected);
        *asked = dialog->windowTitle() + QStringLiteral(" | ") + yesNo->lbl_Msg->text() + QStringLiteral(" | ")
                 + yesNo->cmdAction[0]->text();
        // The dialog is made visible first so that the mouse click reaches a shown button. Button
        // 0 is Yes and button 1 is No; the value returned afterwards agrees with the button
        // pressed.
        yesNo->show();
        QTest::mouseClick(yesNo->cmdAction[yes ? 0 : 1], Qt::LeftButton);
        return int(yes ? QDialog::Accepted : QDialog::Rejected);
    });
}

// Types into a box; the checks of the box the focus came from run first, as they do before the
// user's first keystroke.
void typeIn(QLineEdit *box, const QString &text)
{
    // Arriving with the Tab reason makes a QLineEdit select its whole text, as it does for a user
    // tabbing through the form. If the box already has the focus, this call changes nothing.
    box->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    type(box, text);
    QCoreApplication::processEvents();
}

// Collects object names in the order of lblLabels, so an expected list has to follow that order
// too: "lblLabels_0" before "lblLabels_1". An empty list means that no label is marked.
QStringList redLabels(const frmAssureBaseModif *modif)
{
    QStringList out;
    for (QLabel *label : modif->lblLabels)
        if (isRed(label))
            out << label->objectName();
    return out;
}

}  // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after every data row.
// A typical test adds its clients through the fixture, opens the window with modify(), acts on it
// as a user would, then checks both the widgets and the database row. The language global has to
// be set before modify(), because the expected captions depend on it.
class TestModif : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a slot with the one of the same name ending in _data and runs the test once
    // for each row built there. Renaming one of the two without the other breaks the pair.
    void loadsTheClient_data();
    void loadsTheClient();
    void captions_data();
    void captions();
    void officialRepresentative_data();
    void officialRepresentative();
    void deletedRepresentativeIsKept();

    void validation_data();
    void validation();
    void birthDateKeepsTheFocus();
    void escapeRestoresTheStoredValue_data();
    void escapeRestoresTheStoredValue();
    void provinceDefault_data();
    void provinceDefault();
    void enterMovesOn_data();
    void enterMovesOn();

    void saveWithoutChange();
    void saveWritesTheFields();
    void failedUpdateKeepsTheWindowOpen();
    void closing_data();
    void closing();
    void reopenedAfterSaveDoesNotReread();
    void programEnd_data();
    void programEnd();

private:
    // The client screen, the client chosen in its list, and " &Modifier le client" clicked.
    frmAssureBaseModif *modify(qint32 no);
    // Shared by all the tests of the class; setUp() and tearDown() enclose each row, so a row has
    // to add the clients it needs itself.
    Fixture m_fx;
};

void TestModif::initTestCase()
{
    // Drop-down lists open without animation, so choosing an item does not depend on the timing of
    // an effect. The setting holds for the whole application, hence once for the run.
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
}

// Two representatives exist in every test. Roy, number 3, comes first in the window's list
// although added second, so choosing index 0 moves a client from representative 2 to 3. Number 1
// is added by one test only, and number 9 stays absent on purpose.
void TestModif::init()
{
    m_fx.setUp();
    m_fx.addRep(2, "Tremblay", "Marc");
    m_fx.addRep(3, "Roy", "Julie");
}

void TestModif::cleanup()
{
    m_fx.tearDown();
    // One test ends the desktop session. Qt Test calls cleanup() even after a failed check, so the
    // reset takes place in that case too and the next row starts with a running session.
    SessionEnd::reset();
}

// Goes through the client screen as a user does, so the number reaches the window by the program's
// own path. Returns null when the window did not open or did not become active, which is why
// callers verify the pointer before using it.
frmAssureBaseModif *TestModif::modify(qint32 no)
{
    frmAssureBase *screen = m_fx.open();
    chooseTab(screen->tabAssure, 1);
    // The list holds client numbers as item data, so the client is found by number and not by its
    // position or displayed name. A number absent from the list gives index -1.
    choose(screen->cboAssureExistant, screen->cboAssureExistant->findData(no));
    click(screen->cmdAssurExistantModif);
    // Checked before the instance is asked for, so that a refused opening ends in a null pointer
    // and a clear failure in the caller.
    if (!isFormLoaded<frmAssureBaseModif>())
        return nullptr;
    frmAssureBaseModif *modif = formInstance<frmAssureBaseModif>();
    modif->activateWindow();
    // A window left behind takes no focus change: the case would test nothing.
    if (!QTest::qWaitForWindowActive(modif))
        return nullptr;
    // Lets events still queued by the opening and the activation run, so a test sees the window
    // with its focus settled.
    QCoreApplication::processEvents();
    return modif;
}

// A null derniereMaj stands for a client never modified; the text then stops after the creation
// date. The nearestShown column is true for English alone, where the age text also carries an
// asterisk.
void TestModif::loadsTheClient_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QVariant>("derniereMaj");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("created");
    QTest::addColumn<bool>("nearestShown");

    QTest::newRow("French, never modified") << "F" << QVariant() << "44 ( PPA = 44 )"
                                            << " Créé le : 2020-01-05" << false;
    // The time 14:05:09 has a one-digit minute and second, which shows the padding: "14 h 05 min
    // 09 s".
    QTest::newRow("French, modified") << "F" << QVariant(QDateTime(QDate(2023, 2, 1), QTime(14, 5, 9)))
                                      << "44 ( PPA = 44 )"
                                      << " Créé le : 2020-01-05   Dernière modification : 2023-02-01 14 h 05 min 09 s"
                                      << false;
    // A last change at exactly 00:00:00 is expected to show its date alone, with no hours after
    // it.
    QTest::newRow("English, modified at midnight")
        << "A" << QVariant(QDateTime(QDate(2023, 2, 1), QTime(0, 0))) << "44 ( NB* = 44 )"
        << " Date created : 2020-01-05   Last modified : 2023-02-01" << true;
}

void TestModif::loadsTheClient()
{
    QFETCH(QString, langue);
    QFETCH(QVariant, derniereMaj);
    QFETCH(QString, age);
    QFETCH(QString, created);
    QFETCH(bool, nearestShown);
    g_s_Langue = langue;
    // Every field gets a value different from an empty or first choice, so a field that was not
    // loaded shows up: "F" has to select option 1 of the sex buttons, "Oui" option 1 of the smoker
    // buttons, and representative 3 has to read "Roy, Julie".
    m_fx.addClient(40000, "Auger", "Anne", Born, 3,
                   {{"As_Sexe", "F"},
                    {"As_Fumeur", "Oui"},
                    {"As_Adresse", "12 rue des Érables"},
                    {"As_Ville", "Lévis"},
                    {"As_Province", "Québec"},
                    {"As_CdPostal", "G6V 4Z2"},
                    {"As_Notel", "4185550101"},
                    {"As_DtCree", QDateTime(QDate(2020, 1, 5), QTime(9, 0))},
                    {"As_DtDerniereMaj", derniereMaj}});
    frmAssureBaseModif *modif = modify(40000);
    QVERIFY(modif);
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(modif->isVisible());
    // The client screen is hidden, not unloaded, while a client is being modified; the closing
    // tests find the same form visible again.
    QVERIFY(!formInstance<frmAssureBase>()->isVisible());
    QCOMPARE(modif->m_lngNoAssure, 40000);

    QStringList texts;
    // The array order, which the other tests rely on by index: 0 name, 1 first name, 2 birth date,
    // 3 address, 4 city, 5 province, 6 telephone. The postal code is not in it and has a box of
    // its own.
    for (QLineEdit *box : modif->txtAssure)
        texts << box->text();
    QCOMPARE(texts,
             (QStringList{"Auger", "Anne", shortDate(Born), "12 rue des Érables", "Lévis", "Québec", "4185550101"}));
    // On loading, the age text has spaces inside the parentheses, "44 ( PPA = 44 )". After a birth
    // date is entered, the other tests expect the tighter form "44 (PPA = 44)". Both forms are
    // deliberate expectations.
    QCOMPARE(modif->txtAge->text(), age);
    QCOMPARE(modif->lblDtNaisAuLong->text(), QLocale().toString(Born, QLocale::LongFormat));
    QVERIFY(modif->optSexe[1]->isChecked());
    QVERIFY(modif->optFumeur[1]->isChecked());
    QCOMPARE(modif->MaskCdPostal->text(), QStringLiteral("G6V 4Z2"));
    QCOMPARE(modif->cboRepres->currentText(), QStringLiteral("Roy, Julie"));
    QCOMPARE(modif->lblDtCree->text(), created);
    QCOMPARE(modif->lbl_PPA_NB->isVisible(), nearestShown);
    QCOMPARE(QApplication::focusWidget(), modif->txtAssure[0]);
    // Filling the boxes from the row must not count as a change by the user, or closing an
    // untouched window would ask whether to save it.
    QVERIFY(!modif->dataChanged());
    QVERIFY(modif->cmdToolBar[2]->isEnabled());
    QCOMPARE(TestSupport::unnamedControls(modif), QStringList());
}

void TestModif::captions_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QStringList>("expected");
    // The order of these texts is that of the list built in captions(); an entry added to one has
    // to be added at the same place in the other. Caption and tool tip are joined by a bar, so "
    // &Save|" means that the English button has no tool tip.
    QTest::newRow("French") << "F"
                            << QStringList{" Client existant - modifications",
                                           "Nom :",
                                           "Représentant :",
                                           "Âge :",
                                           " Enre&gistrer| Sauvegarder le dossier ",
                                           " &Fermer | Fermer cette forme ",
                                           " A&bandonner| Aucun changement au dossier ",
                                           QString(47, ' ') + "Client - modifications     ",
                                           "Sexe |Homme |Femme ",
                                           "Fumeur |Non|Oui",
                                           " Choisir un représentant "};
    QTest::newRow("English") << "A"
                             << QStringList{" Existing Customer - modifications",
                                            "Family Name:",
                                            "Representative:",
                                            "Age:",
                                            " &Save|",
                                            " &Close | Close this form ",
                                            " C&ancel| Cancel any changes ",
                                            QString(46, ' ') + "Customer - modifications     ",
                                            "Sex |Male |Female ",
                                            "Smoker |No|Yes",
                                            " Select a representative "};
}

void TestModif::captions()
{
    QFETCH(QString, langue);
    QFETCH(QStringList, expected);
    g_s_Langue = langue;
    m_fx.addClient(1001, "Auger", "Anne", Born, 2);
    frmAssureBaseModif *modif = modify(1001);
    QVERIFY(modif);
    // Joins caption and tool tip so that one comparison covers both. In the tool bar, button 1
    // closes, 2 saves and 3 abandons.
    auto button = [](QPushButton *b) { return b->text() + "|" + b->toolTip(); };
    const QStringList shown{modif->windowTitle(),
                            modif->lblLabels[0]->text(),
                            modif->lblLabels[8]->text(),
                            modif->lblAge->text(),
                            button(modif->cmdToolBar[2]),
                            button(modif->cmdToolBar[1]),
                            button(modif->cmdToolBar[3]),
                            modif->fraAssureBase[1]->title(),
                            modif->FrSexe->title() + "|" + modif->optSexe[0]->text() + "|" + modif->optSexe[1]->text(),
                            modif->FrFumeur->title() + "|" + modif->optFumeur[0]->text() + "|"
                                + modif->optFumeur[1]->text(),
                            modif->cboRepres->toolTip()};
    QCOMPARE(shown, expected);
}

// In English a fixed title replaces the stored name. In French the name is built from the row as
// it stands: " Représentant " + ", " + " Officiel" gives a space before the comma and two after
// it.
void TestModif::officialRepresentative_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("expected");
    QTest::newRow("English") << "A"
                             << "Official Representative";
    QTest::newRow("French") << "F"
                            << " Représentant ,  Officiel";
}

void TestModif::officialRepresentative()
{
    QFETCH(QString, langue);
    QFETCH(QString, expected);
    g_s_Langue = langue;
    m_fx.addRep(1, " Représentant ", " Officiel");
    m_fx.addClient(1001, "Auger", "Anne", Born, 1);
    frmAssureBaseModif *modif = modify(1001);
    QVERIFY(modif);
    QCOMPARE(modif->cboRepres->currentText(), expected);
    // Number 1 added here plus the two representatives of init(): the official one is listed among
    // the others, neither left out nor doubled.
    QCOMPARE(modif->cboRepres->count(), 3);
}

// The client refers to representative 9, which no test adds. The window has to warn and leave the
// list without a selection, yet a save without a new choice must keep the number 9 in the row.
void TestModif::deletedRepresentativeIsKept()
{
    m_fx.addClient(1001, "Auger", "Anne", Born, 9);
    frmAssureBaseModif *modif = modify(1001);
    QVERIFY(modif);
    // The client screen says its own word first about the missing representative.
    QCOMPARE(shownTexts().filter("Représentant").size(), 1);
    // The window's own message comes last, after the one from the client screen. The count above
    // also shows that this word appears in a single box, so the window does not repeat its
    // warning.
    QCOMPARE(shownTexts().last(), QStringLiteral(" Représentant non trouvé - SVP Re-sélectionner "));
    QCOMPARE(MessageBox::shown().last().icon, MessageBox::Warning);
    QCOMPARE(modif->cboRepres->currentIndex(), -1);

    // Saved with nothing selected in the list. The modification date proves that a write took
    // place, so the 9 still found in the row was kept by the save and not merely left by a save
    // that did nothing.
    click(modif->cmdToolBar[2]);
    QVERIFY(!isFormLoaded<frmAssureBaseModif>());
    QCOMPARE(m_fx.client(1001).value("As_NoRep").toInt(), 9);
    QVERIFY(!m_fx.client(1001).value("As_DtDerniereMaj").isNull());
}

// Each row gives the contents of the boxes, then the expected outcome. The boxes column holds one
// entry per message box, so two faults reported together are one string joined by the separator. A
// row with an empty focus also expects no message and no red label.
void TestModif::validation_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QDate>("born");  // invalid: the letters "abc"
    QTest::addColumn<QString>("ville");
    QTest::addColumn<QString>("tel");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("focus");  // empty: the window closed after its save
    QTest::addColumn<QStringList>("red");

    // The function is qualified because the variable being declared has the same name and hides it
    // inside its own initialiser.
    const QDate today = clients_test::today();
    const QString x50(50, 'x');
    const QString x51(51, 'x');
    // Two kinds of fault at once: the blank first name turns its label red, while the telephone
    // that is too long gives a message and takes the focus but leaves its label as it was.
    QTest::newRow("blank first name, 31-character telephone")
        << "Auger"
        << " " << Born << "Lévis" << QString(31, '5') << QStringList{FirstNameBlank + P + TelLong} << "txtAssure_6"
        << QStringList{"lblLabels_1"};
    QTest::newRow("blank names") << ""
                                 << "" << Born << "Lévis"
                                 << "" << QStringList{NameBlank + P + FirstNameBlank} << "txtAssure_0"
                                 << QStringList{"lblLabels_0", "lblLabels_1"};
    // Fifty characters is the longest name accepted; the next row adds one character and has to be
    // refused.
    QTest::newRow("50-character name") << x50 << "Anne" << Born << ""
                                       << "" << QStringList() << "" << QStringList();
    QTest::newRow("51-character name") << x51 << "Anne" << Born << ""
                                       << "" << QStringList{NameLong} << "txtAssure_0" << QStringList();
    QTest::newRow("51-character city") << "Auger"
                                       << "Anne" << Born << x51 << "" << QStringList{CityLong} << "txtAssure_4"
                                       << QStringList();
    QTest::newRow("letters for a birth date")
        << "Auger"
        << "Anne" << QDate() << ""
        << "" << QStringList{Invalid} << "txtAssure_2" << QStringList{"lblLabels_2"};
    // A future date has its own message, quoting the date in long format, instead of the one for
    // an invalid date or for the minimum age.
    QTest::newRow("born tomorrow") << "Auger"
                                   << "Anne" << today.addDays(1) << ""
                                   << ""
                                   << QStringList{" La date de naissance ( "
                                                  + QLocale().toString(today.addDays(1), QLocale::LongFormat)
                                                  + " ) est plus grande que la date du jour "}
                                   << "txtAssure_2" << QStringList{"lblLabels_2"};
    // The minimum age is tested at its edges: 0 and 29 days are refused with the count in the
    // message, and 30 days is accepted, so the limit itself is included.
    QTest::newRow("born today") << "Auger"
                                << "Anne" << today << ""
                                << "" << QStringList{minimumAge(0)} << "txtAssure_2" << QStringList{"lblLabels_2"};
    QTest::newRow("born 29 days ago") << "Auger"
                                      << "Anne" << today.addDays(-29) << ""
                                      << "" << QStringList{minimumAge(29)} << "txtAssure_2"
                                      << QStringList{"lblLabels_2"};
    QTest::newRow("born 30 days ago") << "Auger"
                                      << "Anne" << today.addDays(-30) << ""
                                      << "" << QStringList() << "" << QStringList();
}

// The family name typed, then Save: the checks of the box just left show one box, and Save acts
// only on a valid record.
void TestModif::validation()
{
    QFETCH(QString, nom);
    QFETCH(QString, prenom);
    QFETCH(QDate, born);
    QFETCH(QString, ville);
    QFETCH(QString, tel);
    QFETCH(QStringList, boxes);
    QFETCH(QString, focus);
    QFETCH(QStringList, red);
    m_fx.addClient(1001, "Auger", "Anne", Born, 2);
    frmAssureBaseModif *modif = modify(1001);
    QVERIFY(modif);
    // The entry as the user left it; what each leaving said on the way is not the case here.
    modif->txtAssure[6]->setText(tel);
    // setText() moves no focus, so filling these boxes runs none of the checks tied to leaving a
    // box. The invalid date of a row becomes the letters "abc" here.
    modif->txtAssure[4]->setText(ville);
    modif->txtAssure[2]->setText(born.isValid() ? shortDate(born) : QStringLiteral("abc"));
    modif->txtAssure[1]->setText(prenom);
    // The name comes last and by keyboard, so this is the box that the click on Save makes the
    // user leave. Typing alone has to stay silent, even when other boxes already hold faults.
    typeIn(modif->txtAssure[0], nom);
    QVERIFY(MessageBox::shown().isEmpty());

    click(modif->cmdToolBar[2]);
    QCOMPARE(shownTexts(), boxes);
    // An empty focus marks the rows that have to save. The window is gone by then, so the check
    // turns to the stored row and returns before its widgets are touched again.
    if (focus.isEmpty()) {
        QVERIFY(!isFormLoaded<frmAssureBaseModif>());
        QCOMPARE(m_fx.client(1001).value("As_Nom").toString(), nom);
        // The column holds a date with a time; the comparison is limited to the date part.
        QCOMPARE(m_fx.client(1001).value("As_DtNais").toDateTime().date(), born);
        return;
    }
    QVERIFY(modif->isVisible());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(redLabels(modif), red);
    // A record with a fault disables Save. That is how the click which brought up the message ends
    // without a write, and the stored name below is still the original one.
    QVERIFY(!modif->cmdToolBar[2]->isEnabled());
    QCOMPARE(m_fx.client(1001).value("As_Nom").toString(), QStringLiteral("Auger"));
}

void TestModif::birthDateKeepsTheFocus()
{
    m_fx.addClient(1001, "Auger", "Anne", Born, 2);
    frmAssureBaseModif *modif = modify(1001);
    QVERIFY(modif);
    typeIn(modif->txtAssure[2], "abc");
    // The attempt to leave is what runs the date check. It has to report the fault once and bring
    // the focus back, with the long date replaced by a notice and the ages emptied so that no age
    // of the former date remains.
    leave(modif->txtAssure[2]);
    QCOMPARE(shownTexts(), QStringList{Invalid});
    QCOMPARE(QApplication::focusWidget(), modif->txtAssure[2]);
    QCOMPARE(modif->lblDtNaisAuLong->text(), QStringLiteral(" Date invalide ! "));
    QVERIFY(isRed(modif->lblDtNaisAuLong));
    QVERIFY(isRed(modif->lblLabels[2]));
    QCOMPARE(modif->txtAge->text(), QString());

    // Thirty days old: both ages are 0.
    MessageBox::clearShown();
    typeIn(modif->txtAssure[2], shortDate(today().addDays(-30)));
    leave(modif->txtAssure[2]);
    // Empty because the message of the first half was cleared; shown boxes otherwise accumulate.
    // This time the focus moves on to the address, and the red mark of the date label has to
    // disappear.
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(QApplication::focusWidget(), modif->txtAssure[3]);
    QCOMPARE(modif->txtAge->text(), QStringLiteral("0 (PPA = 0)"));
    QVERIFY(!isRed(modif->lblLabels[2]));
}

// The birth date is a case apart because Esc has to bring back the ages computed from it as well
// as its text.
void TestModif::escapeRestoresTheStoredValue_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("city") << 4;
    QTest::newRow("birth date") << 2;
}

void TestModif::escapeRestoresTheStoredValue()
{
    QFETCH(int, index);
    m_fx.addClient(1001, "Auger", "Anne", Born, 2, {{"As_Ville", "Lévis"}});
    frmAssureBaseModif *modif = modify(1001);
    QVERIFY(modif);
    // Another date validated first: Esc brings back the stored one and its ages.
    typeIn(modif->txtAssure[2], shortDate(QDate(1990, 1, 1)));
    leave(modif->txtAssure[2]);
    QCOMPARE(modif->txtAge->text(), QStringLiteral("34 (PPA = 34)"));
    typeIn(modif->txtAssure[1], "Annie");
    // Unfinished text for either box, and not a valid date. Esc comes while the box still has the
    // focus, so the text is discarded before any check on leaving could report it.
    typeIn(modif->txtAssure[index], "2000-01-01x");
    QTest::keyClick(modif->txtAssure[index], Qt::Key_Escape);

    const QString stored = index == 2 ? shortDate(Born) : QStringLiteral("Lévis");
    QCOMPARE(modif->txtAssure[index]->text(), stored);
    // The restored text is wholly selected, so the next keystroke replaces it.
    QCOMPARE(modif->txtAssure[index]->selectedText(), stored);
    // Esc acts on one box alone: the first name typed just before stays as the user left it.
    QCOMPARE(modif->txtAssure[1]->text(), QStringLiteral("Annie"));
    // With index 2 the stored date returns and the age goes from 34 back to 44. With the city, the
    // date 1990-01-01 entered earlier stays, and so does its age of 34.
    QCOMPARE(modif->txtAge->text(), index == 2 ? QStringLiteral("44 (PPA = 44)") : QStringLiteral("34 (PPA = 34)"));
    // Esc inside a box undoes the entry and must not close the window.
    QVERIFY(isFormLoaded<frmAssureBaseModif>());
}

// Leaving the city proposes "Québec" in French when the province is empty or made of blanks. A
// province already present is respected, and in English nothing is proposed.
void TestModif::provinceDefault_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("expected");
    QTest::newRow("French, empty") << "F"
                                   << ""
                                   << "Québec";
    QTest::newRow("French, blanks") << "F"
                                    << "   "
                                    << "Québec";
    QTest::newRow("French, Ontario") << "F"
                                     << "Ontario"
                                     << "Ontario";
    QTest::newRow("English, empty") << "A"
                                    << ""
                                    << "";
}

void TestModif::provinceDefault()
{
    QFETCH(QString, langue);
    QFETCH(QString, province);
    QFETCH(QString, expected);
    g_s_Langue = langue;
    m_fx.addClient(1001, "Auger", "Anne", Born, 2, {{"As_Province", province}});
    frmAssureBaseModif *modif = modify(1001);
    QVERIFY(modif);
    typeIn(modif->txtAssure[4], "Lévis");
    leave(modif->txtAssure[4]);
    QCOMPARE(QApplication::focusWidget(), modif->txtAssure[5]);
    // When no value is expected to be filled in, the box has to hold the province as stored.
    QCOMPARE(modif->txtAssure[5]->text(), expected.isEmpty() ? province : expected);
}

// Boxes are given by object name and not by index, because the postal code box lies outside the
// txtAssure array.
void TestModif::enterMovesOn_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("first name") << "txtAssure_1"
                                << "txtAssure_2";
    QTest::newRow("city") << "txtAssure_4"
                          << "txtAssure_5";
    QTest::newRow("postal code") << "MaskCdPostal"
                                 << "txtAssure_6";
}

void TestModif::enterMovesOn()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    // The province is already filled, so leaving the city has nothing to propose and the row tests
    // the move of the focus alone.
    m_fx.addClient(1001, "Auger", "Anne", Born, 2, {{"As_Province", "Québec"}});
    frmAssureBaseModif *modif = modify(1001);
    QVERIFY(modif);
    auto *box = modif->findChild<QLineEdit *>(from);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Return);
    // The move to the next box may still be waiting in the event queue, so it is let through
    // before the focus is read.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
}

// A client numbered above what 16 bits hold saves like any other.
void TestModif::saveWithoutChange()
{
    // Save writes even when nothing was edited: the modification date takes the current time and
    // As_NbProduits goes from 2 to 0, while the creation date stays. The second client has the
    // same values, so an update reaching too many rows would show in it.
    const QDateTime created(QDate(2020, 1, 5), QTime(9, 0));
    m_fx.addClient(1001, "Auger", "Anne", Born, 2, {{"As_DtCree", created}, {"As_NbProduits", 2}});
    m_fx.addClient(40002, "Bélanger", "Bruno", Born, 2, {{"As_DtCree", created}, {"As_NbProduits", 2}});
    frmAssureBaseModif *modif = modify(40002);
    QVERIFY(modif);
    // The clock is set after the window has opened, so 11:45:30 can be found in the row only if
    // the time is read at the save and not at the opening.
    Clock::setNow(QDateTime(today(), QTime(11, 45, 30)));
    click(modif->cmdToolBar[2]);

    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(!isFormLoaded<frmAssureBaseModif>());
    QCOMPARE(m_fx.client(40002).value("As_DtDerniereMaj").toDateTime(), QDateTime(today(), QTime(11, 45, 30)));
    QCOMPARE(m_fx.client(40002).value("As_DtCree").toDateTime(), created);
    QCOMPARE(m_fx.client(40002).value("As_NbProduits").toInt(), 0);
    QCOMPARE(m_fx.client(40002).value("As_Nom").toString(), QStringLiteral("Bélanger"));
    // The other client is untouched.
    QCOMPARE(m_fx.client(1001).value("As_DtCree").toDateTime(), created);
    QCOMPARE(m_fx.client(1001).value("As_NbProduits").toInt(), 2);
    frmAssureBase *screen = formInstance<frmAssureBase>();
    QVERIFY(screen->isVisible());
    // Back on the client screen, the client just saved is still the one selected, although it is
    // not the first in the list.
    QCOMPARE(screen->cboAssureExistant->currentText(), QStringLiteral("Bélanger, Bruno"));
}

// Follows entries through the clean-up done on the way to the row: "  Aubé " loses its outer
// blanks and "g6v4z2" becomes "G6V 4Z2". The fields are filled in screen order, as their checks
// run when each one is left.
void TestModif::saveWritesTheFields()
{
    m_fx.addClient(1001, "Auger", "Anne", Born, 2,
                   {{"As_DtCree", QDateTime(QDate(2020, 1, 5), QTime(9, 0))}, {"As_NbProduits", 3}});
    frmAssureBaseModif *modif = modify(1001);
    QVERIFY(modif);
    typeIn(modif->txtAssure[0], "  Aubé ");
    typeIn(modif->txtAssure[3], "5 rue Principale");
    typeIn(modif->txtAssure[4], "Lévis");
    // The province is not typed anywhere in this test. Leaving the city while the province is
    // empty fills in the "Québec" expected in the row below.
    leave(modif->txtAssure[4]);
    typeIn(modif->MaskCdPostal, "g6v4z2");
    typeIn(modif->txtAssure[6], "4185550101");
    tick(modif->optSexe[1]);
    tick(modif->optFumeur[1]);
    choose(modif->cboRepres, 0);
    QVERIFY(MessageBox::shown().isEmpty());
    click(modif->cmdToolBar[2]);

    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(!isFormLoaded<frmAssureBaseModif>());
    const QVariantMap row = m_fx.client(1001);
    QCOMPARE(row.value("As_Nom").toString(), QStringLiteral("Aubé"));
    QCOMPARE(row.value("As_Adresse").toString(), QStringLiteral("5 rue Principale"));
    QCOMPARE(row.value("As_Ville").toString(), QStringLiteral("Lévis"));
    QCOMPARE(row.value("As_Province").toString(), QStringLiteral("Québec"));
    QCOMPARE(row.value("As_CdPostal").toString(), QStringLiteral("G6V 4Z2"));
    QCOMPARE(row.value("As_Notel").toString(), QStringLiteral("4185550101"));
    QCOMPARE(row.value("As_Sexe").toString(), QStringLiteral("F"));
    QCOMPARE(row.value("As_Fumeur").toString(), QStringLiteral("Oui"));
    QCOMPARE(row.value("As_NoRep").toInt(), 3);
    QCOMPARE(row.value("As_NbProduits").toInt(), 0);
    QCOMPARE(row.value("As_DtCree").toDateTime(), QDateTime(QDate(2020, 1, 5), QTime(9, 0)));
    // The client screen has to show the new name in its drop-down list and in its first list box,
    // which requires reading the clients again after the save.
    QCOMPARE(items(formInstance<frmAssureBase>()->cboAssureExistant), QStringList{"Aubé, Anne"});
    QCOMPARE(lines(formInstance<frmAssureBase>()->LstAssureExistant[0]).value(0), QStringLiteral("Aubé, Anne"));
}

// A province longer than its column passes the rules but not the write: the window stays open with
// the user's entry, and the row keeps its stored values.
void TestModif::failedUpdateKeepsTheWindowOpen()
{
    m_fx.addClient(1001, "Auger", "Anne", Born, 2, {{"As_Province", "Québec"}});
    frmAssureBaseModif *modif = modify(1001);
    QVERIFY(modif);
    // The province has no length rule of its own, so 51 characters get past the checks and are
    // refused by the database. The name is changed as well, to show that the failed write leaves
    // the whole row alone and not just the field at fault.
    typeIn(modif->txtAssure[5], QString(51, 'p'));
    typeIn(modif->txtAssure[0], "Tremblay");
    leave(modif->txtAssure[0]);
    QVERIFY(MessageBox::shown().isEmpty());
    click(modif->cmdToolBar[2]);

    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral(" ERREUR / Procedure : Save_Assure")));
    QVERIFY(isFormLoaded<frmAssureBaseModif>());
    QVERIFY(modif->isVisible());
    // The flag has to stay false after a failed write, since it stands for a save made during this
    // visit.
    QVERIFY(!modif->m_bSave);
    QCOMPARE(modif->txtAssure[0]->text(), QStringLiteral("Tremblay"));
    QCOMPARE(m_fx.client(1001).value("As_Nom").toString(), QStringLiteral("Auger"));
    QVERIFY(m_fx.client(1001).value("As_DtDerniereMaj").isNull());
    // Nothing of the failed write waits in the row: Esc brings back the stored name.
    modif->txtAssure[0]->setFocus(Qt::OtherFocusReason);
    // Esc reads the stored value. "Auger" and not "Tremblay" shows that the refused name was not
    // left behind as if it had been saved.
    QTest::keyClick(modif->txtAssure[0], Qt::Key_Escape);
    QCOMPARE(modif->txtAssure[0]->text(), QStringLiteral("Auger"));

    // Corrected, the same visit saves.
    MessageBox::clearShown();
    // Both fields are entered again: Esc has just undone the name, and the province has to fit its
    // column for the second write to succeed.
    typeIn(modif->txtAssure[0], "Tremblay");
    typeIn(modif->txtAssure[5], "Ontario");
    click(modif->cmdToolBar[2]);
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(!isFormLoaded<frmAssureBaseModif>());
    QCOMPARE(m_fx.client(1001).value("As_Nom").toString(), QStringLiteral("Tremblay"));
    QCOMPARE(m_fx.client(1001).value("As_Province").toString(), QStringLiteral("Ontario"));
    QCOMPARE(formInstance<frmAssureBase>()->cboAssureExistant->currentText(), QStringLiteral("Tremblay, Anne"));
}

// An action comes first, then a tool bar button. Leaving the name box counts as a change even with
// the same text in it, so closing then asks to save. An invalid record closes without a question,
// as it could not be saved, and abandoning asks nothing even after a change.
void TestModif::closing_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("button");  // 1 close, 3 abandon
    QTest::addColumn<int>("yes");     // -1: no question expected
    QTest::addColumn<bool>("written");

    QTest::newRow("untouched, close") << "F"
                                      << "" << 1 << -1 << false;
    QTest::newRow("name left, close, yes") << "F"
                                           << "leave name" << 1 << 1 << true;
    QTest::newRow("name left, close, no") << "F"
                                          << "leave name" << 1 << 0 << false;
    QTest::newRow("English, name left, close, yes") << "A"
                                                    << "leave name" << 1 << 1 << true;
    QTest::newRow("representative changed, close") << "F"
                                                   << "representative" << 1 << 1 << true;
    QTest::newRow("51-character city, close") << "F"
                                              << "long city" << 1 << -1 << false;
    QTest::newRow("changed, abandon") << "F"
                                      << "representative" << 3 << -1 << false;
}

void TestModif::closing()
{
    QFETCH(QString, langue);
    QFETCH(QString, action);
    QFETCH(int, button);
    QFETCH(int, yes);
    QFETCH(bool, written);
    g_s_Langue = langue;
    m_fx.addClient(1001, "Auger", "Anne", Born, 2);
    frmAssureBaseModif *modif = modify(1001);
    QVERIFY(modif);
    if (action == QLatin1String("leave name")) {
        leave(modif->txtAssure[0]);
    } else if (action == QLatin1String("representative")) {
        choose(modif->cboRepres, 0);
    } else if (action == QLatin1String("long city")) {
        typeIn(modif->txtAssure[4], QString(51, 'v'));
        leave(modif->txtAssure[4]);
        QCOMPARE(shownTexts(), QStringList{CityLong});
        // The fault has disabled Save, which is the state in which closing is expected to drop the
        // entry silently.
        QVERIFY(!modif->cmdToolBar[2]->isEnabled());
    }
    // Drops the message about the long city, so the later check for no message concerns the
    // closing alone.
    MessageBox::clearShown();
    QString asked;
    if (yes >= 0)
        answer(yes == 1, &asked);
    click(modif->cmdToolBar[button]);

    QVERIFY(!isFormLoaded<frmAssureBaseModif>());
    // A prepared answer that was not used would still be counted here, so zero shows that the
    // expected question did appear.
    QCOMPARE(MessageBox::pendingDialogActions(), 0);
    // The text kept by answer() is title, question and Yes caption joined by bars, so one
    // comparison covers the language of all three.
    if (yes >= 0)
        QCOMPARE(asked, langue == QLatin1String("A")
                            ? QStringLiteral("Save data | Do you want to save the changes  | &Yes")
                            : QStringLiteral("Sauvegarde des données | ") + Question + QStringLiteral(" | &Oui"));
    else
        QCOMPARE(shownTexts(), QStringList());
    // The client was added without a modification date, and a save sets one. Its presence
    // therefore tells whether the closing wrote the row, even when no field has a new value.
    QCOMPARE(!m_fx.client(1001).value("As_DtDerniereMaj").isNull(), written);
    frmAssureBase *screen = formInstance<frmAssureBase>();
    QVERIFY(screen->isVisible());
    QCOMPARE(screen->cboAssureExistant->currentText(), QStringLiteral("Auger, Anne"));
}

// The second visit starts anew: nothing saved in it, nothing re-read at its closing.
void TestModif::reopenedAfterSaveDoesNotReread()
{
    // Two clients, so that the second visit is made to another record than the one saved in the
    // first. A save flag or change mark surviving the first visit would be caught right after the
    // reopening.
    m_fx.addClient(1001, "Auger", "Anne", Born, 2);
    m_fx.addClient(1002, "Bélanger", "Bruno", Born, 2);
    frmAssureBaseModif *modif = modify(1001);
    QVERIFY(modif);
    click(modif->cmdToolBar[2]);
    QVERIFY(!isFormLoaded<frmAssureBaseModif>());

    modif = modify(1002);
    QVERIFY(modif);
    QVERIFY(!modif->m_bSave);
    QVERIFY(!modif->dataChanged());
    // A client added behind the screen's back shows only when the list is read again.
    m_fx.addClient(1003, "Côté", "Carl", Born, 2);
    click(modif->cmdToolBar[1]);
    QVERIFY(!isFormLoaded<frmAssureBaseModif>());
    // Clients 1001 and 1002 are listed, not 1003: closing without a save leaves the list of the
    // client screen as it was read at the opening.
    QCOMPARE(formInstance<frmAssureBase>()->cboAssureExistant->count(), 2);
}

// The same unsaved change meets two ways of ending the program. A normal quit asks and saves on
// Yes; the end of the session asks nothing, writes nothing to the row and leaves a line naming the
// client in the error log.
void TestModif::programEnd_data()
{
    QTest::addColumn<bool>("sessionEnd");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("logged");

    QTest::newRow("quit: asked") << false << true << "";
    // Nobody is there to answer: nothing is saved unasked, and the log says what was left.
    QTest::newRow("end of the desktop session: not asked")
        << true << false << "              Desc:  Modifications du client 1001 non sauvegardées\r\n";
}

void TestModif::programEnd()
{
    QFETCH(bool, sessionEnd);
    QFETCH(bool, written);
    QFETCH(QString, logged);
    m_fx.addClient(1001, "Auger", "Anne", Born, 2);
    frmAssureBaseModif *modif = modify(1001);
    QVERIFY(modif);
    choose(modif->cboRepres, 0);
    QVERIFY(modif->dataChanged());
    QString asked;
    // Yes is prepared in both rows. At the end of the session it must go unused, so the string
    // stays empty; had the question been asked there, the change would have been saved and the
    // checks below would fail.
    answer(true, &asked);

    if (sessionEnd)
        SessionEnd::end();
    else
        modUtil::End_App();

    QVERIFY(!isFormLoaded<frmAssureBaseModif>());
    QCOMPARE(asked.isEmpty(), sessionEnd);
    QCOMPARE(!m_fx.client(1001).value("As_DtDerniereMaj").isNull(), written);
    // After a normal quit the log must hold no "Desc:" entry at all. After the end of the session
    // it has to contain the exact line, with its leading blanks and its line ending. The log's
    // content is printed when the check fails.
    const QString log = TestSupport::readFile(g_s_Log_Err);
    if (logged.isEmpty())
        QVERIFY2(!log.contains(QStringLiteral("Desc:")), qPrintable(log));
    else
        QVERIFY2(log.contains(logged), qPrintable(log));
}

// Supplies main() with a QApplication and runs the slots. The include after it brings in the
// meta-object code, needed because the class with Q_OBJECT is declared in a source file and not in
// a header.
QTEST_MAIN(TestModif)
#include "tst_modif.moc"
