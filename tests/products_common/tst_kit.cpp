// The parts the calculator forms are built on, each on its own.
#include "ClientOnForm.h"
#include "ClientScreen.h"
#include "ErrorGate.h"
#include "Form.h"
#include "MessageBox.h"
#include "Posting.h"
#include "ProductToolBar.h"
#include "ReportHeader.h"
#include "SubmissionRecord.h"
#include "TestSupport.h"
#include "db/Recordset.h"
#include "modUtil.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// A client screen that records what a product form asks of it.
class FakeScreen : public ClientScreen
{
public:
    QStringList calls;
    // Returned by Appel_SaveAssureDeExterieur whatever it is asked. Tests that look at the result
    // set it to something other than 0, since 0 is also what Sauvegarder_Client_Nouveau gives when
    // nothing was saved.
    qint32 numberToGive = 0;
    QString entryNom;
    bool shown = false;

    void Afficher_Ecran() override
    {
        shown = true;
        calls << QStringLiteral("Afficher_Ecran");
    }
    void Set_Produit_En_Attente(const QString &nom, bool aFaire) override
    {
        // arg() writes the bool as a number, so the log reads (T100,1) for true and (T100,0) for
        // false; the expected lists are spelled that way.
        calls << QStringLiteral("Set_Produit_En_Attente(%1,%2)").arg(nom).arg(aFaire);
    }
    void Remplir_Variables_FuturAssurePrecedent() override { calls << QStringLiteral("snapshot"); }
    qint32 Appel_SaveAssureDeExterieur(bool precedent) override
    {
        calls << QStringLiteral("save(%1)").arg(precedent);
        return numberToGive;
    }
    // Blanks around the name asked about are ignored, those in entryNom are not. With entryNom
    // left empty, a blank name counts as present. The question leaves no entry in calls, so it
    // does not disturb the comparisons of that list.
    bool Entree_Contient(const QString &nom) const override { return nom.trimmed() == entryNom; }
    ReportIdentity Identite_Rapport() const override { return {}; }
};

// A number of 0 makes a new client, one not saved yet. The opening of the client screen is not
// filled in here: a test that depends on ecran sets it afterwards.
ClientOnForm held(qint32 no, const QString &nom)
{
    ClientOnForm c;
    c.lngNoAssure = no;
    c.Nom = nom;
    c.Prenom = QStringLiteral("Lucie");
    return c;
}

}  // namespace

// QtTest calls the private slots by itself. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row, with init() before and cleanup() after every one of
// those runs.
class TestKit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void arrival_data();
    void arrival();
    void newClientSavedThroughTheScreenThatHandedHimOver();
    void changeText();
    void sameClientBack_data();
    void sameClientBack();
    void toolbarAttachedToItsForm();
    void errorGate_data();
    void errorGate();
    void postingComesBackAsItWas();
    void toolbarWayBackAndClose();
    void recordRoundTrip();
    void recordNullFailsAsReadingNullAlwaysDid();
    void reportHeader_data();
    void reportHeader();
};

void TestKit::init()
{
    MessageBox::enableTesting(true);
    MessageBox::clearShown();
}

void TestKit::cleanup()
{
    // The screens the tests register are locals, already destroyed when this runs. Resetting the
    // registration keeps the next test from starting with one of them.
    ClientScreen::setLoaded(nullptr);
    MessageBox::enableTesting(false);
}

// The number decides as soon as one side has one; the last name decides between two clients
// numbered 0. So 1001 Gagnon against 1001 Roy is the same client, while 0 Gagnon against 0 Roy is
// another one.
void TestKit::arrival_data()
{
    QTest::addColumn<qint32>("heldNo");
    QTest::addColumn<QString>("heldNom");
    QTest::addColumn<qint32>("no");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("premier");
    QTest::addColumn<bool>("autre");
    QTest::addColumn<bool>("deuxNouveaux");

    QTest::newRow("no client yet") << 0 << "" << 1001 << "Gagnon" << true << true << false;
    QTest::newRow("same number") << 1001 << "Gagnon" << 1001 << "Gagnon" << false << false << false;
    QTest::newRow("same number, name changed") << 1001 << "Gagnon" << 1001 << "Roy" << false << false << false;
    QTest::newRow("another number") << 1001 << "Gagnon" << 1002 << "Gagnon" << false << true << false;
    QTest::newRow("two new, one last name") << 0 << "Gagnon" << 0 << "Gagnon" << false << false << true;
    QTest::newRow("two new, two last names") << 0 << "Gagnon" << 0 << "Roy" << false << true << true;
    // Same last name, yet another client: 0 against 1001 is a difference of numbers, and
    // deuxNouveaux needs both to be 0.
    QTest::newRow("new held, saved one comes") << 0 << "Gagnon" << 1001 << "Gagnon" << false << true << false;
}

void TestKit::arrival()
{
    QFETCH(qint32, heldNo);
    QFETCH(QString, heldNom);
    QFETCH(qint32, no);
    QFETCH(QString, nom);
    QFETCH(bool, premier);
    QFETCH(bool, autre);
    QFETCH(bool, deuxNouveaux);
    // An empty held name stands for a form without a client. It needs a default ClientOnForm,
    // because held() would still put a first name in it.
    const Arrivee a = Comparer_Client(heldNom.isEmpty() ? ClientOnForm() : held(heldNo, heldNom), no, nom);
    QCOMPARE(a.premier, premier);
    QCOMPARE(a.autre, autre);
    QCOMPARE(a.deuxNouveaux, deuxNouveaux);
}

// The entry and the snapshot of a new client belong to the opening of the screen that handed him
// over: once that screen is gone, nothing is saved for him, not even by a new screen.
void TestKit::newClientSavedThroughTheScreenThatHandedHimOver()
{
    FakeScreen first;
    first.numberToGive = 1001;
    first.entryNom = QStringLiteral("Gagnon");
    ClientScreen::setLoaded(&first);
    ClientOnForm c = held(0, QStringLiteral("Gagnon"));
    // Read after setLoaded(&first), since the value ties the client to the opening that is current
    // at this moment. Read earlier, it would not belong to first.
    c.ecran = ClientScreen::loadedOpening();
    QVERIFY(Entree_Contient(c));
    QCOMPARE(Sauvegarder_Client_Nouveau(c, true), 1001);
    // The whole list is compared: one save was asked for, with precedent true, and nothing else.
    QCOMPARE(first.calls, QStringList{QStringLiteral("save(1)")});

    // Unloaded at the program's end, it still saves him until it is destroyed.
    ClientScreen::setUnloaded(&first);
    QCOMPARE(Sauvegarder_Client_Nouveau(c, false), 1001);

    // Same last name in its entry but another number to give. A match by name alone would show up
    // below as a true Entree_Contient or as 2002.
    FakeScreen second;
    second.numberToGive = 2002;
    second.entryNom = QStringLiteral("Gagnon");
    ClientScreen::setLoaded(&second);
    QVERIFY(!Entree_Contient(c));
    QCOMPARE(Sauvegarder_Client_Nouveau(c, true), 0);
    QVERIFY(second.calls.isEmpty());
}

void TestKit::changeText()
{
    // The label is kept as given, with its leading blank and its two trailing ones; just the two
    // values and the arrow between them are added.
    QCOMPARE(Texte_Changement(QStringLiteral(" / Âge  "), QStringLiteral("45"), QStringLiteral("46")),
             QStringLiteral(" / Âge  45 --> 46"));
}

// The client held is H, Non, 45, and each row gives what comes back. The expected text is the
// heading followed by the label of each changed field, in the order sex, smoker, age. With codes
// true, the old and new values follow the label, as in "H --> F"; with codes false the label
// stands alone.
void TestKit::sameClientBack_data()
{
    QTest::addColumn<QString>("sexe");
    QTest::addColumn<QString>("fumeur");
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("codes");
    QTest::addColumn<QString>("texte");

    QTest::newRow("nothing") << "H"
                             << "Non" << 45 << true << " Changement ";
    QTest::newRow("sex") << "F"
                         << "Non" << 45 << true << " Changement  / Sexe  H --> F";
    QTest::newRow("all three") << "F"
                               << "Oui" << 46 << true
                               << " Changement  / Sexe  H --> F / Fumeur  Non --> Oui / Age  45 --> 46";
    QTest::newRow("sex and smoker, no codes") << "F"
                                              << "Oui" << 45 << false << " Changement  / Sexe   / Fumeur  ";
}

void TestKit::sameClientBack()
{
    QFETCH(QString, sexe);
    QFETCH(QString, fumeur);
    QFETCH(int, age);
    QFETCH(bool, codes);
    QFETCH(QString, texte);
    ClientOnForm c = held(1001, QStringLiteral("Gagnon"));
    c.Sexe = QStringLiteral("H");
    c.Fumeur = QStringLiteral("Non");
    c.iAge = 45;
    // An arbitrary mark. The client handed back below does not set its own ecran, so replacing c
    // as a whole instead of field by field would lose the 7.
    c.ecran = 7;
    const ClientOnForm remis{1001, QStringLiteral("Gagnon"), QStringLiteral("Lucie"), sexe, fumeur, qint16(age)};

    // Works on c in place and returns what differed. The values before the change are therefore
    // found in change.texte alone once this has run, and the checks on c below expect the new
    // ones.
    const Changement change = Prendre_Changements(c, remis,
                                                  {QStringLiteral(" Changement "), QStringLiteral(" / Sexe  "),
                                                   QStringLiteral(" / Fumeur  "), QStringLiteral(" / Age  "), codes});

    QCOMPARE(change.texte, texte);
    QCOMPARE(change.sexe, sexe != QLatin1String("H"));
    QCOMPARE(change.fumeur, fumeur != QLatin1String("Non"));
    QCOMPARE(change.age, age != 45);
    // A text equal to the bare heading means that nothing changed, which is the case where any()
    // must be false.
    QCOMPARE(change.any(), texte != QLatin1String(" Changement "));
    QCOMPARE(c.Sexe, sexe);
    QCOMPARE(c.Fumeur, fumeur);
    QCOMPARE(c.iAge, qint16(age));
    // Still the client handed over by the same opening of the client screen.
    QCOMPARE(c.ecran, quint64(7));
}

namespace {

// A form as the toolbar knows one: its names for the buttons and notices, and its handlers.
class StandInForm : public Form
{
public:
    ProductToolBar *picToolBar = nullptr;
    QVector<QPushButton *> cmdToolBar;
    QPushButton *cmdHelp = nullptr;
    QLabel *lblInvalide = nullptr;
    QLabel *lblSaveAfaire = nullptr;
    QLabel *lblReCalcul = nullptr;
    QList<int> clics;
    int aides = 0;
    void cmdToolBar_Click(int Index) { clics << Index; }
    void cmdHelp_Click() { ++aides; }
};

}  // namespace

void TestKit::toolbarAttachedToItsForm()
{
    StandInForm form;
    const ProductToolBar::TextesFrancais textes{{QStringLiteral("&Quitter"), QStringLiteral("&Fermer"),
                                                 QStringLiteral("&Info client"), QStringLiteral("&Rapport"),
                                                 QStringLiteral("&Enregistrer")},
                                                QStringLiteral("&Aide"),
                                                QStringLiteral("Information invalide")};
    // attacher creates the bar and also fills the form's own pointers, which start out null. The
    // comparisons below check that they point to the bar's widgets and not to copies. The handlers
    // are passed as member functions and called on this form.
    ProductToolBar *bar =
        ProductToolBar::attacher(&form, &StandInForm::cmdToolBar_Click, &StandInForm::cmdHelp_Click, &textes);
    // A child widget reports isVisible() as true only while its window is shown, so without this
    // the checks on the notices at the end would fail.
    form.show();

    QCOMPARE(form.picToolBar, bar);
    QCOMPARE(form.cmdToolBar, bar->cmdToolBar);
    QCOMPARE(form.cmdHelp, bar->cmdHelp);
    QCOMPARE(form.lblInvalide->objectName(), QStringLiteral("lblInvalide"));
    QCOMPARE(form.lblSaveAfaire->objectName(), QStringLiteral("lblSaveAfaire"));
    QCOMPARE(form.lblReCalcul->objectName(), QStringLiteral("lblReCalcul"));
    QTest::mouseClick(form.cmdToolBar[3], Qt::LeftButton);
    QTest::mouseClick(form.cmdHelp, Qt::LeftButton);
    // One entry for one click: a button connected twice would give 3 twice.
    QCOMPARE(form.clics, QList<int>{3});
    QCOMPARE(form.aides, 1);
    QCOMPARE(form.cmdToolBar[3]->toolTip(), QStringLiteral(" Voir / imprimer "));
    QCOMPARE(form.lblInvalide->text(), QStringLiteral("Information invalide"));
    QCOMPARE(form.lblReCalcul->text(), QStringLiteral("Primes Re-Calculées"));
    QCOMPARE(form.lblSaveAfaire->text(), QStringLiteral(" Sauvegarde à faire "));

    // Premiums computed again for the same client: both notices, and a submission to save.
    bool bDataChanged = false;
    // The flag is taken by reference and raised by the bar, so the caller's own variable says that
    // there is something to save.
    bar->Primes_Recalculees(bDataChanged);
    QVERIFY(bDataChanged);
    QVERIFY(form.lblSaveAfaire->isVisible());
    QVERIFY(form.lblReCalcul->isVisible());
    QVERIFY(!form.lblInvalide->isVisible());
}

void TestKit::errorGate_data()
{
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::addColumn<bool>("open");
    QTest::newRow("no error") << false << false << true;
    // The error sits in the second place, so a gate that looked at the first flag alone would fail
    // here.
    QTest::newRow("one error") << false << true << false;
    QTest::newRow("two errors") << true << true << false;
}

void TestKit::errorGate()
{
    QFETCH(bool, first);
    QFETCH(bool, second);
    QFETCH(bool, open);
    QWidget window;
    auto *save = new QPushButton(&window);
    auto *print = new QPushButton(&window);
    auto *invalide = new QLabel(&window);
    // Needed before the check on the label: in a hidden window isVisible() would be false in every
    // row, and the rows with errors would fail.
    window.show();
    QCOMPARE(Appliquer_Erreurs({first, second}, save, print, invalide), open);
    QCOMPARE(save->isEnabled(), open);
    QCOMPARE(print->isEnabled(), open);
    QCOMPARE(invalide->isVisible(), !open);
}

void TestKit::postingComesBackAsItWas()
{
    bool posting = false;
    {
        // Sets the flag for as long as the object lives and then puts back the value it found, not
        // simply false. Here outer finds false and inner finds true, so the end of inner leaves
        // true and the end of outer leaves false. The object needs a name: an unnamed one would
        // end within its own statement.
        const Posting outer(posting);
        QVERIFY(posting);
        {
            const Posting inner(posting);
            QVERIFY(posting);
        }
        // The inner setting ended; the outer one still holds.
        QVERIFY(posting);
    }
    QVERIFY(!posting);
}

void TestKit::toolbarWayBackAndClose()
{
    FakeScreen screen;
    ClientScreen::setLoaded(&screen);
    // On the heap because closing the bar ends in the deletion of the form; a local would be
    // destroyed twice. The QPointer turns null when the form goes, which the last check relies on.
    QPointer<Form> form = new Form;
    auto *bar = new ProductToolBar(form);
    form->show();

    // The form is hidden but kept. The screen is shown first and told of the waiting product
    // second, and the comparison of the list holds that order.
    bar->backToClients(QStringLiteral("T100"), true);
    QVERIFY(!form->isVisible());
    QCOMPARE(screen.calls,
             (QStringList{QStringLiteral("Afficher_Ecran"), QStringLiteral("Set_Produit_En_Attente(T100,1)")}));

    screen.calls.clear();
    bar->close();
    // Closing leaves no product waiting: an empty name and false. Afficher_Ecran is not among the
    // calls.
    QCOMPARE(screen.calls, QStringList{QStringLiteral("Set_Produit_En_Attente(,0)")});
    QVERIFY(form->isUnloaded());
    // Deferred deletions wait for an event loop, and none runs here, so they are delivered by
    // hand. The form must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!form);
}

namespace {

struct Row {
    QString code;
    Currency montant;
    bool choisi = false;
    qint16 age = 0;
    QString nom;
    Currency prime;

    // The record keeps the addresses of this Row's fields, for writing and for reading, so it must
    // not outlive the Row. The order of the columns matters too: they are read in turn, and a
    // failure at Age leaves Nom untouched.
    SubmissionRecord record()
    {
        SubmissionRecord r;
        r.column("Code", &code)
            .column("Montant", &montant)
            .column("Choisi", &choisi)
            .column("Age", &age)
            .trimmed("Nom", &nom)
            .column("Prime", &prime, SubmissionRecord::SaveOnly);
        return r;
    }
};

void makeTable(TestSupport::FixtureDb &db)
{
    // Everything but the key accepts Null, which the Null test needs for Age and for the Prime it
    // leaves out.
    db.exec(QStringLiteral("CREATE TABLE tblEssai (Cle INTEGER NOT NULL PRIMARY KEY, Code TEXT(5), Montant CURRENCY, "
                           "Choisi BOOLEAN, Age SMALLINT, Nom TEXT(20), Prime CURRENCY)"));
}

}  // namespace

// What the save writes, the reload reads back; save-only columns stay as the form has them, and
// texts go without their surrounding blanks.
void TestKit::recordRoundTrip()
{
    TestSupport::FixtureDb db;
    makeTable(db);
    Row saved{QStringLiteral("24Mal"),      Currency::fromUnits(100000), true, 45,
              QStringLiteral("  Club Or "), Currency::fromCents(1620)};
    {
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM tblEssai WHERE Cle=?"), db.connection(), db::adOpenDynamic,
                db::adLockBatchOptimistic, {7});
        rs.AddNew();
        // The key is not among the columns of record(), so it is set by hand; the table refuses a
        // row without it.
        rs.setValue(QStringLiteral("Cle"), 7);
        saved.record().Ecrire(rs);
        // With batch locking the new row stays in the recordset until this call; without it the
        // query below would find an empty table.
        rs.UpdateBatch(db::adAffectCurrent);
    }
    const QVariantMap stored = TestSupport::firstRow(db.connection(), QStringLiteral("SELECT * FROM tblEssai"));
    // Looked up in the table itself, which shows that the blanks are removed on saving and not
    // merely on reading.
    QCOMPARE(stored.value("Nom").toString(), QStringLiteral("Club Or"));
    QCOMPARE(stored.value("Prime").value<Currency>(), Currency::fromCents(1620));

    Row read;
    // Differs from the 16.20 in the table, so a reload that touched this save-only column would be
    // noticed.
    read.prime = Currency::fromUnits(1);
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM tblEssai WHERE Cle=?"), db.connection(), db::adOpenStatic, db::adLockReadOnly,
            {7});
    read.record().Lire(rs);
    QCOMPARE(read.code, QStringLiteral("24Mal"));
    QCOMPARE(read.montant, Currency::fromUnits(100000));
    QVERIFY(read.choisi);
    QCOMPARE(read.age, qint16(45));
    QCOMPARE(read.nom, QStringLiteral("Club Or"));
    QCOMPARE(read.prime, Currency::fromUnits(1));
}

void TestKit::recordNullFailsAsReadingNullAlwaysDid()
{
    TestSupport::FixtureDb db;
    makeTable(db);
    db.exec(QStringLiteral("INSERT INTO tblEssai (Cle, Code, Montant, Choisi, Age, Nom) VALUES (7, '04Mal', 250000, 1, "
                           "NULL, 'x')"));
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM tblEssai"), db.connection(), db::adOpenStatic, db::adLockReadOnly);
    Row read;
    // The lambda works on read by reference, so what was filled in before the error can still be
    // examined afterwards.
    const auto error = TestSupport::errorOf([&] { read.record().Lire(rs); });
    QVERIFY(error);
    QCOMPARE(error->number(), qint32(94));
    // The columns before the Null one were read.
    QCOMPARE(read.code, QStringLiteral("04Mal"));
    QVERIFY(read.choisi);
    // The table holds 'x' here. Nom comes after Age in the record, so an empty value shows that
    // reading stopped at the Null. Lire does not undo what it had already filled in.
    QCOMPARE(read.nom, QString());
}

void TestKit::reportHeader_data()
{
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("prenomNom");
    QTest::newRow("names") << "Lucie"
                           << "Gagnon"
                           << "Lucie Gagnon";
    // The blank between the two names is written even when the first one is empty, hence the
    // leading blank in the result.
    QTest::newRow("no first name") << ""
                                   << "Gagnon"
                                   << " Gagnon";
    // Fifty and fifty, the most the client screen takes, with the blank between them.
    QTest::newRow("longest names") << QString(50, QLatin1Char('P')) << QString(50, QLatin1Char('N'))
                                   << QString(50, QLatin1Char('P')) + QStringLiteral(" ")
                                          + QString(50, QLatin1Char('N'));
}

// The common part of the header row, in the report database's own table.
void TestKit::reportHeader()
{
    QFETCH(QString, prenom);
    QFETCH(QString, nom);
    QFETCH(QString, prenomNom);
    TestSupport::FixtureDb db(QStringLiteral("TQ_Rap.mdb"));
    db.applySqlFile(QStringLiteral("TQ_Rap.sql"));
    ReportIdentity id;
    id.lngNoAss = 1001;
    id.Nom = nom;
    id.Prenom = prenom;
    id.Ville = QStringLiteral("Laval");
    id.CdPostal = QStringLiteral("H7N 2T4");
    id.Sexe = QStringLiteral("F");
    id.Fumeur = QStringLiteral("Oui");
    id.DtNais = QDate(1979, 3, 1);
    id.lngNoRep = 2;
    id.Re_Nom = QStringLiteral("Tremblay");
    id.Re_Prenom = QStringLiteral("Marc");
    id.Re_Tel = QStringLiteral("4505550199");

    db::Recordset rs;
    // A number that matches no row: the recordset is opened for its columns, to add to, and the
    // count of 0 confirms it.
    rs.Open(QStringLiteral("SELECT * FROM tbl_Rap_Assure_Repres WHERE As_NoAssure=-911"), db.connection(),
            db::adOpenDynamic, db::adLockBatchOptimistic);
    QCOMPARE(rs.RecordCount(), 0);
    rs.AddNew();
    ReportHeader::Ecrire_Client(rs, id, {true, false});
    ReportHeader::Ecrire_Representant(rs, id);

    // Read back from the row being added; the test does not call UpdateBatch, so these are the
    // values as the two writers set them.
    QCOMPARE(rs.value(QStringLiteral("As_NoAssure")).toInt(), 1001);
    // The separate name columns get fixed letters whatever the client is called. The real name is
    // in the joined column, which is where the rows of the table differ.
    QCOMPARE(rs.text(QStringLiteral("As_Nom")), QStringLiteral("a"));
    QCOMPARE(rs.text(QStringLiteral("As_Prenom")), QStringLiteral("a"));
    QCOMPARE(rs.text(QStringLiteral("As_Prenom_Nom")), prenomNom);
    QCOMPARE(rs.text(QStringLiteral("As_CdPostal")), QStringLiteral("H7N 2T4"));
    QCOMPARE(rs.value(QStringLiteral("As_DtNais")).toDate(), QDate(1979, 3, 1));
    // Stays Null although the identity says "Oui", with the flags {true, false} given to
    // Ecrire_Client. Re_NoRep below is likewise Null despite the representative's number 2.
    QVERIFY(rs.isNull(QStringLiteral("As_Fumeur")));
    QCOMPARE(rs.text(QStringLiteral("Re_Nom")), QStringLiteral("a"));
    QCOMPARE(rs.text(QStringLiteral("Re_Prenom")), QStringLiteral("b"));
    QCOMPARE(rs.text(QStringLiteral("Re_Prenom_Nom")), QStringLiteral("Marc Tremblay"));
    QCOMPARE(rs.text(QStringLiteral("RE_Notel")), QStringLiteral("4505550199"));
    QVERIFY(rs.isNull(QStringLiteral("Re_NoRep")));
}

QTEST_MAIN(TestKit)
#include "tst_kit.moc"
