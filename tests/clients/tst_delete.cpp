// The client deletion window: choosing clients, deleting them with their submissions in one
// transaction per visit, cancelling, failures and closing.
#include "Accessibility.h"
#include "ClientsFixture.h"
#include "NameListView.h"
#include "Openers.h"
#include "RichTextBox.h"
#include "frmAide.h"
#include "frmAssure_Delete.h"
#include "frmlogo.h"

#include <QLabel>
#include <QPushButton>

using namespace clients_test;

namespace {

// Entry t here goes with entry t of KeyColumns. The order matters as well: statementsInOrder
// expects the deletions in this order, and the 6 and 18 expected from submissionRows come from its
// six tables.
const QStringList SubmissionTables = {"tblAssureZentaro", "tblAssureT100",        "tblAssureDaviro",
                                      "tblAssureOrbelis", "tblAssureCorvantique", "tblAssureVelmora"};
// The key column of the table at the same index in SubmissionTables; the helpers index both lists
// with one counter, so a table added to one needs its column added to the other at the same place.
const QStringList KeyColumns = {"Zent_NoAssure", "T100_NoAssure", "Davr_NoAssure",
                                "Orbl_NoAssure", "Corv_NoAssure", "Velm_NoAssure"};

// The spaces at both ends belong to the text: the cases compare whole messages, so trimming them
// here makes those comparisons fail.
const QString EndMessage = QStringLiteral("  FIN de la destruction des clients choisis  ");
const QString CancelMessage = QStringLiteral(" La destruction des clients choisis, est annulée ");
const QString TotalPrefix = QStringLiteral(" Nombre total de clients détruits : ");

// Clients 1001 to 1006, whose names list them in number order.
const QStringList Names = {"Arsenault", "Bélanger", "Côté", "Dubé", "Émond", "Fortin"};

// More clients than a 16-bit count holds.
constexpr int ManyClients = 32770;

}  // namespace

// A case adds its clients through the fixture, opens the window from the main window, drives it
// with simulated clicks and keys, then compares lists, labels, messages and tables. Runs of
// deletion stay in the open transaction of the visit, so a case that checks what was really
// deleted must first close the window, by Unload(), its Close button or the end of the program.
class TestDelete : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opening_data();
    void opening();
    void everyControlIsNamed();
    void transfers_data();
    void transfers();
    void ctrlClickThenRight();
    void typedNameFindsTheClient_data() { typedNames_data(); }
    void typedNameFindsTheClient();
    void typedOtherLetterFindsTheClient_data() { typedOtherLetters_data(); }
    void typedOtherLetterFindsTheClient();
    void lastOfManyClientsDeleted();
    void manyClientsBothWays();
    void typedNameAmongMovedEntries();
    void leftHeadingAfterCancel_data();
    void leftHeadingAfterCancel();

    void statementsInOrder_data();
    void statementsInOrder();
    void runsCommitOnce_data();
    void runsCommitOnce();
    void runCancelCloseDeletesNothing();
    void cancelDuringSecondRun();
    void entryWaitingThroughCancel();
    void failureUndoesTheVisit();
    void closingDuringRunIsRefused_data();
    void closingDuringRunIsRefused();
    void programEndWhileIdleCommits();
    void reopeningStartsAFreshVisit();

    void help_data();
    void help();

private:
    frmAssure_Delete *open();
    // The clients added, the current case's text typed into the list of existing clients.
    void typeIntoLeftList(void (*addClients)(Fixture &));
    // Past the six names, clients 1001 onwards are "Client 00001", "Client 00002"... in number order.
    void addClients(int count, bool withSubmissions = true);
    void addSubmissions(qint32 no);
    int submissionRows(qint32 no);
    // Moves the entries of the left list at these rows to the right, by Ctrl+click and ">".
    void choose(frmAssure_Delete *w, const QList<int> &rows);
    // Takes the whole left list whatever is selected in it. A run then starts from the last entry,
    // which the failure case relies on.
    void chooseAll(frmAssure_Delete *w) { click(w->cmdRightAll); }
    // Four clients; a run deletes the first and the third, the second waits on the right, Cancel.
    frmAssure_Delete *cancelWhileOneWaits();

    // One fixture for the whole class, set up by init() and torn down by cleanup(), so clients
    // added by one case or data row do not reach the next.
    Fixture f;
};

void TestDelete::initTestCase()
{
    Openers::registerAll();
}

// Qt Test calls this before every case and every data row. The language is put back to French
// here, so a row that sets English leaves nothing behind.
void TestDelete::init()
{
    f.setUp();
    // The main window sets the session's language when it loads; the cases set theirs afterwards.
    formInstance<frmlogo>();
    g_s_Langue = QStringLiteral("F");
    for (const QString &name : {QStringLiteral("rUravez.rtf"), QStringLiteral("rUravez - eng.rtf")}) {
        QFile topic(QDir(f.folder()).filePath(name));
        QVERIFY(topic.open(QIODevice::WriteOnly));
        // The topic's text carries its own file name, so help() can tell from the text displayed
        // which of the two files was loaded.
        topic.write("{\\rtf1\\ansi Sujet " + name.toUtf8() + "\\par}");
    }
}

// Runs after a case that failed too, so a case may leave early through QVERIFY without undoing
// anything itself.
void TestDelete::cleanup()
{
    f.tearDown();
}

// Goes through the main window, as a user does. The result is null if the window did not load, so
// callers check it with QVERIFY before touching a control.
frmAssure_Delete *TestDelete::open()
{
    formInstance<frmlogo>()->Appel_DeleteAssure();
    return isFormLoaded<frmAssure_Delete>() ? formInstance<frmAssure_Delete>() : nullptr;
}

// Numbers start at 1001 in both branches. With submissions, each client gets one row in each of
// the six tables, so submissionRows() gives 6 for a client left intact.
void TestDelete::addClients(int count, bool withSubmissions)
{
    // Names has six entries, so a larger count needs generated names. The number is padded to five
    // digits to make name order equal number order: i = 1 gives "Client 00001" and number 1001, i
    // = 32770 gives "Client 32770" and number 33770.
    if (count > Names.size()) {
        // One statement: tens of thousands of clients row by row would take the case's whole time.
        f.cn().Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                      "INSERT INTO tblAssureBase (As_NoAssure, As_Nom, As_Prenom, As_Sexe, As_Fumeur, "
                                      "As_NoRep, As_NbProduits) "
                                      "SELECT 1000 + i, 'Client ' || substr('0000' || i, -5), 'Prénom ' || i, 'H', "
                                      "'Non', 1, 0 FROM n"),
                       {count});
        // The flag sits in the loop condition, so without submissions the loop ends at once. The
        // numbers are read back from tblAssureBase, which means any client already in that table
        // gets a row too.
        for (int t = 0; withSubmissions && t < SubmissionTables.size(); ++t)
            f.cn().Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT As_NoAssure FROM tblAssureBase")
                               .arg(SubmissionTables[t], KeyColumns[t]));
        // Leaving here keeps the loop below from indexing Names past its end.
        return;
    }
    for (int i = 0; i < count; ++i) {
        // For i = 2 this adds client 1003, "Côté", "Prénom 3", which the lists show as "Côté,
        // Prénom 3".
        f.addClient(1001 + i, Names[i], QStringLiteral("Prénom %1").arg(i + 1), QDate(1970, 1, 1), 1);
        if (withSubmissions)
            addSubmissions(1001 + i);
    }
}

void TestDelete::addSubmissions(qint32 no)
{
    // Table and column names cannot be bound as SQL parameters, so they are put into the text; the
    // client number is bound.
    for (int t = 0; t < SubmissionTables.size(); ++t)
        f.cn().Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(SubmissionTables[t], KeyColumns[t]), {no});
}

// Adds up the client's rows over the six tables: 6 for an untouched client of addSubmissions(), 0
// once his submissions are gone.
int TestDelete::submissionRows(qint32 no)
{
    int rows = 0;
    for (int t = 0; t < SubmissionTables.size(); ++t)
        rows += TestSupport::rowCount(
            f.cn(), QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(SubmissionTables[t], KeyColumns[t]), {no});
    return rows;
}

// The rows are positions in the left list as it stands before the call. Every click comes before
// the button is pressed, so no entry shifts while the others are being selected.
void TestDelete::choose(frmAssure_Delete *w, const QList<int> &rows)
{
    // The first click has no modifier and so replaces whatever selection the window had; the
    // following ones use Ctrl to add to it. With Ctrl on the first click too, an entry left
    // selected earlier would be moved along with the rest.
    for (int k = 0; k < rows.size(); ++k)
        QTest::mouseClick(w->lstAll->viewport(), Qt::LeftButton, k == 0 ? Qt::NoModifier : Qt::ControlModifier,
                          rowPlace(w->lstAll, rows[k]));
    click(w->cmdRightOne);
}

// ---------------------------------------------------------------------------------------------
// The window and the choice of clients

void TestDelete::opening_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("deleteCaption");
    QTest::addColumn<QString>("cancelCaption");
    QTest::addColumn<QString>("closeCaption");

    QTest::newRow("French") << "F"
                            << "  Destruction de dossiers  "
                            << "Clients existants "
                            << "Clients à détruire ( 0 )"
                            << " &Détruire ces clients"
                            << " &Annuler  destruction"
                            << " &Fermer ";
    // "Customers" has a capital in the heading at opening, whereas leftHeadingAfterCancel_data()
    // expects "Existing customers" after a run: these are two different texts.
    QTest::newRow("English") << "A"
                             << " File deletion "
                             << "Existing Customers "
                             << "Customers to delete ( 0 )"
                             << " &Delete these customers"
                             << " &Cancel deletion"
                             << " &Close ";
}

void TestDelete::opening()
{
    QFETCH(QString, langue);
    QFETCH(QString, caption);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, deleteCaption);
    QFETCH(QString, cancelCaption);
    QFETCH(QString, closeCaption);
    addClients(3);
    // Set after init() has loaded the main window, which writes the language itself, and before
    // open(), as the captions are compared right after the opening.
    g_s_Langue = langue;
    frmAssure_Delete *w = open();
    QVERIFY(w);

    QCOMPARE(w->windowTitle(), caption);
    QVERIFY(w->isVisible());
    // The main window is hidden for as long as this one is open; runsCommitOnce() checks that it
    // comes back at closing.
    QVERIFY(!formInstance<frmlogo>()->isVisible());
    QCOMPARE(w->lblAll->text(), left);
    QCOMPARE(w->lblSelected->text(), right);
    QCOMPARE(w->cmdDelete->text(), deleteCaption);
    QCOMPARE(w->cmdAnnulerDelete->text(), cancelCaption);
    QCOMPARE(w->cmdToolBar[1]->text(), closeCaption);
    QCOMPARE(lines(w->lstAll), QStringList({"Arsenault, Prénom 1", "Bélanger, Prénom 2", "Côté, Prénom 3"}));
    QCOMPARE(w->lstAll->currentRow(), 0);
    QCOMPARE(w->lstSelected->count(), 0);
    // Nothing is chosen and nothing has been deleted yet, so there is neither a run to start nor
    // one to cancel.
    QVERIFY(!w->cmdDelete->isEnabled());
    QVERIFY(!w->cmdAnnulerDelete->isEnabled());
    QVERIFY(w->lblToTalDelete->isHidden());
    QVERIFY(w->lbl_DeleteEnCours->isHidden());
    QVERIFY(w->cmdToolBar[1]->isEnabled());
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestDelete::everyControlIsNamed()
{
    addClients(1);
    frmAssure_Delete *w = open();
    QVERIFY(w);
    QCOMPARE(TestSupport::unnamedControls(w), QStringList());
    // findChildren also searches nested containers. The failure message gives the class, because a
    // control without an object name has nothing better to identify it.
    for (QWidget *child : w->findChildren<QWidget *>())
        if (qobject_cast<QAbstractButton *>(child) || qobject_cast<QAbstractItemView *>(child))
            QVERIFY2(!child->objectName().isEmpty(), qPrintable(child->metaObject()->className()));
}

// A script of presses: "2" selects the left entry at that row alone, "+2" adds it with Ctrl;
// ">", ">>", "<", "<<" press the buttons; "r1" makes right entry 1 current; "d2" double-clicks
// left entry 2, "D0" right entry 0.
void TestDelete::transfers_data()
{
    // The letters are the initials, without accents, of clients 1001 to 1005: A, B, C, D, E. The
    // expected current row of the left list is -1 when that list ends up empty.
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("right");
    QTest::addColumn<int>("leftCurrent");
    QTest::addColumn<bool>("deleteEnabled");

    // B leaves row 1 and the current row stays 1, which is now C.
    QTest::newRow("one to the right") << QStringList{"1", ">"} << QStringList{"A", "C", "D", "E"} << QStringList{"B"}
                                      << 1 << true;
    // E leaves row 4, which no longer exists, so the current row falls back to 3.
    QTest::newRow("last entry: the one before becomes current")
        << QStringList{"4", ">"} << QStringList{"A", "B", "C", "D"} << QStringList{"E"} << 3 << true;
    QTest::newRow("nothing selected: nothing moves, first current")
        << QStringList{"clear", ">"} << QStringList{"A", "B", "C", "D", "E"} << QStringList{} << 0 << false;
    // A goes right, leaving B, C, D, E; row 1 is then C, which goes right too. Entry 0 on the
    // right is A, and it returns after E instead of before B, as row 3.
    QTest::newRow("back to the end, not to its place")
        << QStringList{"0", ">", "1", ">", "r0", "<"} << QStringList{"B", "D", "E", "A"} << QStringList{"C"} << 3
        << true;
    // Moving the whole list back makes its last entry current, hence 4.
    QTest::newRow("all and back: former order")
        << QStringList{">>", "<<"} << QStringList{"A", "B", "C", "D", "E"} << QStringList{} << 4 << false;
    QTest::newRow("all to the right") << QStringList{">>"} << QStringList{} << QStringList{"A", "B", "C", "D", "E"}
                                      << -1 << true;
    // C goes right from row 2, then A from row 0, so the right list is C, A. The double-click on
    // its entry 0 sends C back to the end of the left list, at row 3.
    QTest::newRow("double-clicks") << QStringList{"d2", "d0", "D0"} << QStringList{"B", "D", "E", "C"}
                                   << QStringList{"A"} << 3 << true;
}

void TestDelete::transfers()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, left);
    QFETCH(QStringList, right);
    QFETCH(int, leftCurrent);
    QFETCH(bool, deleteEnabled);
    // No submissions are needed, as this case never starts a run.
    addClients(5, false);
    frmAssure_Delete *w = open();
    QVERIFY(w);

    const auto at = [](NameListView *list, int row) { return rowPlace(list, row); };
    // The second press of a double-click comes as the double-click event itself.
    const auto doubleClick = [&at](NameListView *list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at(list, row));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at(list, row));
    };
    // The four button scripts are compared whole and "clear" by name before the tests on a first
    // letter; a bare number falls through to the last branch. Case separates "d" for the left list
    // from "D" for the right one.
    for (const QString &step : script) {
        if (step == QLatin1String(">"))
            click(w->cmdRightOne);
        else if (step == QLatin1String(">>"))
            click(w->cmdRightAll);
        else if (step == QLatin1String("<"))
            click(w->cmdLeftOne);
        else if (step == QLatin1String("<<"))
            click(w->cmdLeftAll);
        else if (step == QLatin1String("clear"))
            w->lstAll->clearSelection();
        else if (step.startsWith('r'))
            QTest::mouseClick(w->lstSelected->viewport(), Qt::LeftButton, {}, at(w->lstSelected, step.mid(1).toInt()));
        else if (step.startsWith('d'))
            doubleClick(w->lstAll, step.mid(1).toInt());
        else if (step.startsWith('D'))
            doubleClick(w->lstSelected, step.mid(1).toInt());
        else if (step.startsWith('+'))
            QTest::mouseClick(w->lstAll->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              at(w->lstAll, step.mid(1).toInt()));
        else
            QTest::mouseClick(w->lstAll->viewport(), Qt::LeftButton, {}, at(w->lstAll, step.toInt()));
        // Lets pending events be handled before the next step works out where its row stands on
        // screen.
        QCoreApplication::processEvents();
    }

    // Form D splits an accented letter into its base letter and a combining mark, and the second
    // left(1) keeps the base letter: "Émond" gives "É", then "E".
    const auto initials = [](const NameListView *list) {
        QStringList out;
        for (const QString &line : lines(list))
            out << line.left(1).normalized(QString::NormalizationForm_D).left(1);
        return out;
    };
    QCOMPARE(initials(w->lstAll), left);
    QCOMPARE(initials(w->lstSelected), right);
    QCOMPARE(w->lstAll->currentRow(), leftCurrent);
    QCOMPARE(w->lblSelected->text(), QStringLiteral("Clients à détruire ( %1 )").arg(right.size()));
    QCOMPARE(w->cmdDelete->isEnabled(), deleteEnabled);
    // Moving entries never changes the count of the last fill.
    QCOMPARE(w->lblAll->text(), QStringLiteral("Clients existants "));
    // Each entry keeps its client number wherever it went.
    for (NameListView *list : {w->lstAll, w->lstSelected})
        for (int i = 0; i < list->count(); ++i) {
            const QModelIndex entry = list->model()->index(i, 0);
            // The surname before the comma gives the expected number: "Côté, Prénom 3" gives
            // "Côté", at index 2 in Names, so 1003. An unknown name would give index -1 and number
            // 1000, which no client has.
            QCOMPARE(entry.data(Qt::UserRole).toInt(),
                     1001 + int(Names.indexOf(entry.data().toString().section(',', 0, 0))));
        }
}

void TestDelete::ctrlClickThenRight()
{
    addClients(6, false);
    frmAssure_Delete *w = open();
    QVERIFY(w);
    choose(w, {1, 3, 4});
    QCOMPARE(lines(w->lstSelected), QStringList({"Bélanger, Prénom 2", "Dubé, Prénom 4", "Émond, Prénom 5"}));
    QCOMPARE(lines(w->lstAll), QStringList({"Arsenault, Prénom 1", "Côté, Prénom 3", "Fortin, Prénom 6"}));
    QCOMPARE(w->lblSelected->text(), QStringLiteral("Clients à détruire ( 3 )"));
    QVERIFY(w->cmdDelete->isEnabled());
    // The last of the three entries moved becomes current on the right. The ">>" button behaves
    // differently: manyClientsBothWays() expects row 0 after it.
    QCOMPARE(w->lstSelected->currentRow(), 2);
}

void TestDelete::typedNameFindsTheClient()
{
    typeIntoLeftList(addClientsToFind);
}

void TestDelete::typedOtherLetterFindsTheClient()
{
    typeIntoLeftList(addClientsWithOtherLetters);
}

// The parameter hides the member addClients() in this function, so the call below runs the
// function passed in, which receives the fixture. A failed check in here returns to the calling
// case without stopping it, so a caller should do nothing after this call.
void TestDelete::typeIntoLeftList(void (*addClients)(Fixture &))
{
    QFETCH(bool, fromLast);
    QFETCH(QString, typed);
    QFETCH(QString, found);
    addClients(f);
    frmAssure_Delete *w = open();
    QVERIFY(w);
    QTest::mouseClick(w->lstAll->viewport(), Qt::LeftButton, {}, rowPlace(w->lstAll, 1));
    // Home or End puts the current entry at one end of the list, so the search starts from the
    // place the data row asks for whatever the click selected.
    QTest::keyClick(w->lstAll, fromLast ? Qt::Key_End : Qt::Key_Home);

    typeKeys(typed);
    // value() gives an empty string when there is no current row (-1), so a failed search shows as
    // a failed comparison and not as an index out of range.
    QCOMPARE(lines(w->lstAll).value(w->lstAll->currentRow()), found);
    // The client found is the one chosen, and goes to the right.
    click(w->cmdRightOne);
    QCOMPARE(lines(w->lstSelected), QStringList({found}));
}

void TestDelete::lastOfManyClientsDeleted()
{
    addClients(ManyClients);
    // 33770: the client number goes past 32767 as well, not just the count of clients.
    const qint32 last = 1000 + ManyClients;
    frmAssure_Delete *w = open();
    QVERIFY(w);
    // Filling the list with this many clients must not have raised any message.
    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(w->lstAll->count(), ManyClients);
    // As with a few clients, the heading has no count until a run or a cancel writes it.
    QCOMPARE(w->lblAll->text(), QStringLiteral("Clients existants "));
    QCOMPARE(lines(w->lstAll).last(), QStringLiteral("Client 32770, Prénom 32770"));

    choose(w, {ManyClients - 1});
    QCOMPARE(lines(w->lstSelected), QStringList({"Client 32770, Prénom 32770"}));
    QCOMPARE(w->lblSelected->text(), QStringLiteral("Clients à détruire ( 1 )"));
    // Queued before the click because the run shows its end message during the click. That no
    // answer is pending afterwards shows that the message took this one.
    MessageBox::setNextAnswer(MessageBox::Ok);
    click(w->cmdDelete);
    QCOMPARE(shownTexts(), QStringList({EndMessage}));
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    QCOMPARE(w->lblAll->text(), QStringLiteral("Clients existants ( 32769 )"));
    QCOMPARE(w->lblToTalDelete->text(), TotalPrefix + QStringLiteral("1"));

    // Closes by the button instead of Unload(), so this case also covers the commit made on that
    // path.
    click(w->cmdToolBar[1]);
    QVERIFY(!isFormLoaded<frmAssure_Delete>());
    QVERIFY(f.client(last).isEmpty());
    QCOMPARE(submissionRows(last), 0);
    QCOMPARE(f.clientCount(), ManyClients - 1);
    // The neighbour, client 33769, keeps his six rows: the deletion hit exactly the number chosen.
    QCOMPARE(submissionRows(last - 1), 6);
}

void TestDelete::manyClientsBothWays()
{
    addClients(ManyClients, false);
    frmAssure_Delete *w = open();
    QVERIFY(w);
    const QString first = QStringLiteral("Client 00001, Prénom 1");
    const QString last = QStringLiteral("Client 32770, Prénom 32770");

    // Every entry selected with Ctrl+A goes to the right in its order.
    QTest::mouseClick(w->lstAll->viewport(), Qt::LeftButton, {}, rowPlace(w->lstAll, 0));
    // The click just before gives the list an entry to work from; Ctrl+A then extends the
    // selection to all 32770 rows.
    QTest::keyClick(w->lstAll, Qt::Key_A, Qt::ControlModifier);
    click(w->cmdRightOne);
    QCOMPARE(w->lstAll->count(), 0);
    QCOMPARE(w->lstSelected->count(), ManyClients);
    QCOMPARE(lines(w->lstSelected).first(), first);
    QCOMPARE(lines(w->lstSelected).last(), last);
    QCOMPARE(w->lblSelected->text(), QStringLiteral("Clients à détruire ( 32770 )"));
    QVERIFY(w->cmdDelete->isEnabled());

    click(w->cmdLeftAll);
    QCOMPARE(w->lstSelected->count(), 0);
    QCOMPARE(w->lstAll->count(), ManyClients);
    QCOMPARE(w->lstAll->currentRow(), ManyClients - 1);
    QCOMPARE(lines(w->lstAll).first(), first);
    QCOMPARE(lines(w->lstAll).last(), last);
    QVERIFY(!w->cmdDelete->isEnabled());

    // A range by Shift+click, from the second entry to the one before the last.
    QTest::mouseClick(w->lstAll->viewport(), Qt::LeftButton, {}, rowPlace(w->lstAll, 1));
    // Rows 1 to 32768 are selected, which is 32768 entries, so just the first and the last client
    // stay on the left.
    QTest::mouseClick(w->lstAll->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowPlace(w->lstAll, ManyClients - 2));
    click(w->cmdRightOne);
    QCOMPARE(lines(w->lstAll), QStringList({first, last}));
    QCOMPARE(w->lblSelected->text(), QStringLiteral("Clients à détruire ( 32768 )"));
    // The last of the 32768 entries moved stands at row 32767. It was the one before the last on
    // the left, so its client number is 33769.
    QCOMPARE(w->lstSelected->currentRow(), ManyClients - 3);
    QCOMPARE(w->lstSelected->model()->index(ManyClients - 3, 0).data(Qt::UserRole).toInt(), 1000 + ManyClients - 1);

    // The two entries left join the end of the right list, at rows 32768 and 32769, so the first
    // client now stands just before the last one.
    click(w->cmdRightAll);
    QCOMPARE(w->lstSelected->count(), ManyClients);
    QCOMPARE(lines(w->lstSelected).mid(ManyClients - 2), QStringList({first, last}));
    QCOMPARE(w->lstSelected->currentRow(), 0);
    QCOMPARE(w->lblAll->text(), QStringLiteral("Clients existants "));
}

// Entries moved back stand at the end of the left list, out of name order, and entries waiting
// on the right through a cancel are read again: typing still finds them.
void TestDelete::typedNameAmongMovedEntries()
{
    addClientsToFind(f);
    frmAssure_Delete *w = open();
    QVERIFY(w);
    choose(w, {0, 2});  // Âbel and Côté
    QTest::mouseClick(w->lstSelected->viewport(), Qt::LeftButton, {}, rowPlace(w->lstSelected, 0));
    click(w->cmdLeftOne);
    QCOMPARE(lines(w->lstAll).last(), QStringLiteral("Âbel, Anne"));
    QTest::mouseClick(w->lstAll->viewport(), Qt::LeftButton, {}, rowPlace(w->lstAll, 0));
    typeKeys(QStringLiteral("abel"));
    // Two of the twelve clients went right and one came back, which leaves eleven on the left;
    // Âbel is the last of them, at row 10.
    QCOMPARE(w->lstAll->currentRow(), 10);
    QCOMPARE(lines(w->lstAll).value(10), QStringLiteral("Âbel, Anne"));

    // Côté deleted; then every other client waits on the right through a cancel.
    click(w->cmdDelete);
    // The left list now holds eleven clients, Côté having gone with the run.
    click(w->cmdRightAll);
    click(w->cmdAnnulerDelete);
    // The cancel fills the left list again with all twelve clients, Côté included, but leaves the
    // eleven waiting on the right: those eleven are in both lists.
    QCOMPARE(w->lstAll->count(), 12);
    QCOMPARE(w->lstSelected->count(), 11);
    QTest::mouseClick(w->lstSelected->viewport(), Qt::LeftButton, {}, rowPlace(w->lstSelected, 0));
    typeKeys(QStringLiteral("ZOEL"));
    QCOMPARE(lines(w->lstSelected).value(w->lstSelected->currentRow()), QStringLiteral("Zoël, Éric"));
    click(w->cmdLeftOne);
    QCOMPARE(lines(w->lstAll).last(), QStringLiteral("Zoël, Éric"));
    // Zoël is now on the left twice. The copy moved back is the thirteenth entry, at row 12, and
    // it still carries number 1012.
    QCOMPARE(w->lstAll->model()->index(12, 0).data(Qt::UserRole).toInt(), 1012);
    QVERIFY(w->Unload());
    QCOMPARE(f.clientCount(), 12);
}

void TestDelete::leftHeadingAfterCancel_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("clients");
    QTest::addColumn<QString>("afterRun");
    QTest::addColumn<QString>("afterCancel");

    // After a run the heading has no leading space and stays plural even at 0. After a cancel it
    // starts with a space and becomes singular for one client, so the two texts must be kept
    // apart.
    QTest::newRow("French, one client") << "F" << 1 << "Clients existants ( 0 )"
                                        << " Client existant ( 1 )";
    QTest::newRow("French, three") << "F" << 3 << "Clients existants ( 2 )"
                                   << " Clients existants ( 3 )";
    QTest::newRow("English, one client") << "A" << 1 << "Existing customers ( 0 )"
                                         << " Existing customer ( 1 )";
    QTest::newRow("English, three") << "A" << 3 << "Existing customers ( 2 )"
                                    << " Existing customers ( 3 )";
    // The counts are 32770 less the one client deleted, then 32770 again after the cancel.
    QTest::newRow("French, past 32 767") << "F" << ManyClients << "Clients existants ( 32769 )"
                                         << " Clients existants ( 32770 )";
}

void TestDelete::leftHeadingAfterCancel()
{
    QFETCH(QString, langue);
    QFETCH(int, clients);
    QFETCH(QString, afterRun);
    QFETCH(QString, afterCancel);
    addClients(clients);
    g_s_Langue = langue;
    frmAssure_Delete *w = open();
    QVERIFY(w);
    choose(w, {0});
    click(w->cmdDelete);
    QCOMPARE(w->lblAll->text(), afterRun);
    click(w->cmdAnnulerDelete);
    QCOMPARE(w->lblAll->text(), afterCancel);
    QCOMPARE(w->lstAll->count(), clients);
}

// ---------------------------------------------------------------------------------------------
// Deleting

void TestDelete::statementsInOrder_data()
{
    QTest::addColumn<bool>("withSubmissions");
    QTest::addColumn<QStringList>("trace");

    // A run starts from the last client chosen, so 1002 comes before 1001. Each client gives seven
    // lines: his six submissions in the order of SubmissionTables, then his own record.
    QStringList every;
    for (const QString &client : {QStringLiteral("1002"), QStringLiteral("1001")}) {
        for (const QString &table : SubmissionTables)
            every << table + ' ' + client;
        every << QStringLiteral("tblAssureBase ") + client;
    }
    QTest::newRow("clients with a submission of every product") << true << every;
    // A statement that deletes no row fires no trigger, so without submissions the client records
    // alone leave a trace.
    QTest::newRow("clients without submissions") << false << QStringList{"tblAssureBase 1002", "tblAssureBase 1001"};
}

void TestDelete::statementsInOrder()
{
    QFETCH(bool, withSubmissions);
    QFETCH(QStringList, trace);
    addClients(3, withSubmissions);
    // Each row a statement deletes leaves a line of trace, in the transaction of the visit.
    f.cn().Execute(QStringLiteral("CREATE TABLE tblTrace (Seq INTEGER PRIMARY KEY, Ligne TEXT(60))"));
    // Extended together with the list of tables, so that index 6 pairs tblAssureBase with
    // As_NoAssure.
    QStringList keyed = KeyColumns;
    keyed << QStringLiteral("As_NoAssure");
    QStringList tables = SubmissionTables;
    tables << QStringLiteral("tblAssureBase");
    // One trigger per table, each writing the table's name and the client's number; a submission
    // of client 1002 leaves for example "tblAssureDaviro 1002".
    for (int t = 0; t < tables.size(); ++t)
        f.cn().Execute(QStringLiteral("CREATE TRIGGER tr%1 AFTER DELETE ON %1 BEGIN "
                                      "INSERT INTO tblTrace (Ligne) VALUES ('%1 ' || old.%2); END")
                           .arg(tables[t], keyed[t]));

    frmAssure_Delete *w = open();
    QVERIFY(w);
    choose(w, {0, 1});
    click(w->cmdDelete);
    // The lines of trace belong to the visit's transaction, so the window must close, and commit,
    // before they are read below.
    QVERIFY(w->Unload());

    QStringList seen;
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT Ligne FROM tblTrace ORDER BY Seq"), f.cn());
    for (; !rs.eof(); rs.MoveNext())
        seen << rs.text(QStringLiteral("Ligne"));
    QCOMPARE(seen, trace);
    QCOMPARE(submissionRows(1001) + submissionRows(1002), 0);
    QCOMPARE(submissionRows(1003), withSubmissions ? 6 : 0);
    QCOMPARE(f.clientCount(), 1);
    QCOMPARE(f.counter(), 1000);
}

void TestDelete::runsCommitOnce_data()
{
    // Each number in the list is one run: how many clients it takes from the top of the left list.
    QTest::addColumn<QList<int>>("runs");
    QTest::addColumn<int>("total");

    QTest::newRow("3 then 2") << QList<int>{3, 2} << 5;
    QTest::newRow("1") << QList<int>{1} << 1;
}

void TestDelete::runsCommitOnce()
{
    QFETCH(QList<int>, runs);
    QFETCH(int, total);
    addClients(5);
    frmAssure_Delete *w = open();
    QVERIFY(w);
    for (int run : runs) {
        QList<int> rows;
        // The rows start from 0 again for each run because the clients already deleted have left
        // the list: with 3 then 2, the second run's rows 0 and 1 are clients 1004 and 1005.
        for (int i = 0; i < run; ++i)
            rows << i;
        choose(w, rows);
        click(w->cmdDelete);
        QCOMPARE(w->lstSelected->count(), 0);
        QVERIFY(!w->cmdDelete->isEnabled());
        // Cancel stays available after a run, since closing the window is what makes the deletions
        // final.
        QVERIFY(w->cmdAnnulerDelete->isEnabled());
        QVERIFY(w->lstAll->isEnabled());
        QVERIFY(w->cmdToolBar[1]->isEnabled());
        QVERIFY(!w->lblSelected->isHidden());
        QVERIFY(w->lbl_DeleteEnCours->isHidden());
    }
    QCOMPARE(w->lblToTalDelete->text(), TotalPrefix + QString::number(total));
    QVERIFY(!w->lblToTalDelete->isHidden());
    // One end message per run, and nothing else shown.
    QCOMPARE(shownTexts(), QVector<QString>(runs.size(), EndMessage).toList());
    // Another connection still sees every client: nothing is committed before the window closes.
    QCOMPARE(f.clientCount(), 5);

    // This single closing makes the deletions of all the runs final.
    QVERIFY(w->Unload());
    QCOMPARE(f.clientCount(), 5 - total);
    QVERIFY(formInstance<frmlogo>()->isVisible());
}

frmAssure_Delete *TestDelete::cancelWhileOneWaits()
{
    addClients(4);
    frmAssure_Delete *w = open();
    // QVERIFY returns without a value, so it cannot be used in a function that returns a pointer;
    // the callers check the result.
    if (!w)
        return nullptr;
    choose(w, {0, 2});
    click(w->cmdDelete);
    // The run removed 1001 and 1003, so row 0 is now client 1002.
    choose(w, {0});  // Bélanger waits on the right through the cancel
    click(w->cmdAnnulerDelete);
    return w;
}

void TestDelete::runCancelCloseDeletesNothing()
{
    frmAssure_Delete *w = cancelWhileOneWaits();
    QVERIFY(w);
    QCOMPARE(shownTexts(), QStringList({EndMessage, CancelMessage}));
    // The total goes back to 0, as the clients it counted have been restored.
    QCOMPARE(w->lblToTalDelete->text(), TotalPrefix + QStringLiteral("0"));
    QVERIFY(!w->cmdAnnulerDelete->isEnabled());
    QCOMPARE(lines(w->lstAll),
             QStringList({"Arsenault, Prénom 1", "Bélanger, Prénom 2", "Côté, Prénom 3", "Dubé, Prénom 4"}));
    QCOMPARE(lines(w->lstSelected), QStringList({"Bélanger, Prénom 2"}));
    QVERIFY(w->Unload());
    QCOMPARE(f.clientCount(), 4);
    for (qint32 no = 1001; no <= 1004; ++no)
        QCOMPARE(submissionRows(no), 6);
}

// The first run takes 1001 and 1002, the second the three others. A cancel in the middle of the
// second must bring back the clients of both.
void TestDelete::cancelDuringSecondRun()
{
    addClients(5);
    frmAssure_Delete *w = open();
    QVERIFY(w);
    choose(w, {0, 1});
    click(w->cmdDelete);
    chooseAll(w);
    // The user presses Cancel as soon as the first client of the second run leaves the list.
    QMetaObject::Connection pressed = connect(w->lstSelected->model(), &QAbstractItemModel::rowsRemoved, this, [&] {
        // Disconnected first, because later removals from the right list would press Cancel again.
        // The handle is captured by reference and has its value by then: the signal comes during
        // the click below, after connect() has returned.
        disconnect(pressed);
        QVERIFY(w->cmdAnnulerDelete->isEnabled());
        QTest::mouseClick(w->cmdAnnulerDelete, Qt::LeftButton);
    });
    click(w->cmdDelete);

    // The end of the first run, the cancel, then the end of the second run, which still reports
    // its end after being cancelled.
    QCOMPARE(shownTexts(), QStringList({EndMessage, CancelMessage, EndMessage}));
    QCOMPARE(w->lblToTalDelete->text(), TotalPrefix + QStringLiteral("0"));
    QVERIFY(!w->cmdAnnulerDelete->isEnabled());
    QCOMPARE(w->lstAll->count(), 5);
    QCOMPARE(w->lstSelected->count(), 0);
    QVERIFY(w->Unload());
    QCOMPARE(f.clientCount(), 5);
}

// A client deleted by a run of the visit keeps his entry on the left; deleting it again
// deletes nothing and counts again. A client waiting on the right through a cancel is his own.
void TestDelete::entryWaitingThroughCancel()
{
    frmAssure_Delete *w = cancelWhileOneWaits();
    QVERIFY(w);
    QCOMPARE(lines(w->lstSelected), QStringList({"Bélanger, Prénom 2"}));

    click(w->cmdDelete);
    QCOMPARE(w->lblToTalDelete->text(), TotalPrefix + QStringLiteral("1"));
    // Bélanger was in both lists after the cancel. The run removes the entry on the right and
    // leaves the one on the left, although the client is already deleted in the transaction.
    QCOMPARE(lines(w->lstAll),
             QStringList({"Arsenault, Prénom 1", "Bélanger, Prénom 2", "Côté, Prénom 3", "Dubé, Prénom 4"}));
    choose(w, {1});
    QCOMPARE(w->lstSelected->model()->index(0, 0).data(Qt::UserRole).toInt(), 1002);
    // Drops the messages of the earlier runs and the cancel, so the next comparison sees this
    // run's alone.
    MessageBox::clearShown();
    click(w->cmdDelete);
    QCOMPARE(shownTexts(), QStringList({EndMessage}));
    // The total is 2 for a single client, since the second run counts an entry whose client was
    // already gone. The database loses just one: 4 - 1 = 3.
    QCOMPARE(w->lblToTalDelete->text(), TotalPrefix + QStringLiteral("2"));
    QVERIFY(w->Unload());
    QCOMPARE(f.clientCount(), 3);
    QVERIFY(f.client(1002).isEmpty());
    QCOMPARE(submissionRows(1002), 0);
    // Three clients remain with six submissions each: 3 × 6 = 18.
    QCOMPARE(submissionRows(1001) + submissionRows(1003) + submissionRows(1004), 18);
}

void TestDelete::failureUndoesTheVisit()
{
    addClients(5);
    // The refusal comes at the fifth table, when 1005, 1004 and 1003 and four submissions of 1002
    // have already been deleted. ABORT undoes just the failing statement and leaves the
    // transaction open, so bringing back the rest depends on the window.
    f.cn().Execute(
        QStringLiteral("CREATE TRIGGER trRefus BEFORE DELETE ON tblAssureCorvantique "
                       "WHEN old.Corv_NoAssure = 1002 BEGIN SELECT RAISE(ABORT, 'Destruction refusée'); END"));
    f.addClient(1006, QStringLiteral("Fortin"), QStringLiteral("Paul"), QDate(1970, 1, 1), 1);
    frmAssure_Delete *w = open();
    QVERIFY(w);
    choose(w, {5});  // Fortin, deleted by an earlier run of the visit
    click(w->cmdDelete);
    // Still six clients: the run that took Fortin is not committed yet.
    QCOMPARE(f.clientCount(), 6);
    MessageBox::clearShown();
    // Taken from the last: 1005, 1004, 1003, then 1002 fails.
    chooseAll(w);
    click(w->cmdDelete);

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown[0].text.contains(QStringLiteral(" ERREUR / Procedure : DELETE_AssuresChoisis")));
    QVERIFY(shown[0].text.contains(QStringLiteral("Destruction refusée")));
    QCOMPARE(shown[1].text, EndMessage);
    // The failure cancels the count of the whole visit, including the one client of the earlier
    // run.
    QCOMPARE(w->lblToTalDelete->text(), TotalPrefix + QStringLiteral("0"));
    QVERIFY(!w->cmdAnnulerDelete->isEnabled());
    QCOMPARE(w->lstSelected->count(), 0);
    // Every client of the visit is back, so the left list shows them all again.
    QCOMPARE(w->lstAll->count(), 6);
    QCOMPARE(w->lblAll->text(), QStringLiteral("Clients existants ( 6 )"));
    // Fourteen spaces, then "Msg...", alone on a line of the log. MultilineOption makes ^ and $
    // match at each line, and the optional \r accepts both kinds of line ending.
    const QRegularExpression logMessage(QStringLiteral("^ {14}Msg\\.\\.\\.\\r?$"), QRegularExpression::MultilineOption);
    QVERIFY(TestSupport::readFile(QDir(f.folder()).filePath(QStringLiteral("TQ_Err.Log"))).contains(logMessage));

    // A new transaction is open: a later run is committed at closing as in a fresh visit.
    choose(w, {0});
    click(w->cmdDelete);
    QCOMPARE(w->lblToTalDelete->text(), TotalPrefix + QStringLiteral("1"));
    QVERIFY(w->Unload());
    QCOMPARE(f.clientCount(), 5);
    QVERIFY(f.client(1001).isEmpty());
    for (qint32 no = 1002; no <= 1005; ++no)
        QCOMPARE(submissionRows(no), 6);
    // Fortin was deleted by a successful run, but before the failure in the same visit, so he must
    // be back. He was added without submissions, hence the check on his record.
    QVERIFY(!f.client(1006).isEmpty());
}

void TestDelete::closingDuringRunIsRefused_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("refused");
    QTest::newRow("French") << "F"
                            << " Impossible de fermer maintenant, destruction en cours ";
    QTest::newRow("English") << "A"
                             << " Delete in progress, can not close now ";
}

void TestDelete::closingDuringRunIsRefused()
{
    QFETCH(QString, langue);
    QFETCH(QString, refused);
    addClients(3);
    g_s_Langue = langue;
    frmAssure_Delete *w = open();
    QVERIFY(w);
    chooseAll(w);
    // Both flags start as true, so the case fails if the handler never runs.
    bool closed = true;
    bool closeEnabled = true;
    QMetaObject::Connection asked = connect(w->lstSelected->model(), &QAbstractItemModel::rowsRemoved, this, [&] {
        // One attempt to close is enough; without this, each of the three removals would try again
        // and add a message.
        disconnect(asked);
        closeEnabled = w->cmdToolBar[1]->isEnabled();
        // Closes the window itself, since the Close button is disabled during a run and clicking
        // it would test nothing.
        closed = w->close();
    });
    click(w->cmdDelete);

    QVERIFY(!closed);
    QVERIFY(!closeEnabled);
    QVERIFY(w->isVisible());
    QCOMPARE(shownTexts().first(), refused);
    // The refusal and the end message: the attempt to close did not interrupt the run, which went
    // on to delete all three clients.
    QCOMPARE(shownTexts().size(), 2);
    QVERIFY(w->lblToTalDelete->text().endsWith(QStringLiteral(" 3")));
    QVERIFY(w->Unload());
    QCOMPARE(f.clientCount(), 0);
}

void TestDelete::programEndWhileIdleCommits()
{
    addClients(3);
    frmAssure_Delete *w = open();
    QVERIFY(w);
    choose(w, {0, 1});
    click(w->cmdDelete);
    modUtil::End_App();
    // Deletions asked for with deleteLater() wait for an event loop, and the case does not return
    // to one here, so they are carried out by hand before checking which forms are still loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!isFormLoaded<frmAssure_Delete>());
    // The main window, unloaded by the ending, is not brought back.
    QVERIFY(!isFormLoaded<frmlogo>());
    QCOMPARE(f.clientCount(), 1);
}

void TestDelete::reopeningStartsAFreshVisit()
{
    addClients(3);
    frmAssure_Delete *w = open();
    QVERIFY(w);
    choose(w, {0});
    click(w->cmdDelete);
    QVERIFY(w->Unload());
    // Carries out pending deferred deletions before the window is opened a second time, so nothing
    // of the first visit is left waiting to be destroyed during the second.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = open();
    QVERIFY(w);
    // The first visit's deletion is committed, so the new one has nothing to cancel and no total
    // to show.
    QVERIFY(!w->cmdAnnulerDelete->isEnabled());
    QVERIFY(w->lblToTalDelete->isHidden());
    QCOMPARE(lines(w->lstAll), QStringList({"Bélanger, Prénom 2", "Côté, Prénom 3"}));
    QVERIFY(w->Unload());
    QCOMPARE(f.clientCount(), 2);
}

// ---------------------------------------------------------------------------------------------
// Help

void TestDelete::help_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("topic");
    // The texts are those init() wrote into the two topic files, one for each language.
    QTest::newRow("French") << "F"
                            << "Sujet rUravez.rtf";
    QTest::newRow("English") << "A"
                             << "Sujet rUravez - eng.rtf";
}

void TestDelete::help()
{
    QFETCH(QString, langue);
    QFETCH(QString, topic);
    g_s_Langue = langue;
    // No client was added, so this also opens the window on an empty list, which must not raise a
    // message.
    frmAssure_Delete *w = open();
    QVERIFY(w);
    click(w->cmdHelp);
    QVERIFY(isFormLoaded<frmAide>());
    QVERIFY(formInstance<frmAide>()->isVisible());
    // trimmed() takes off the line end that the closing \par of the topic may leave in the plain
    // text.
    QCOMPARE(formInstance<frmAide>()->TexteAide->toPlainText().trimmed(), topic);
    QVERIFY(MessageBox::shown().isEmpty());
}

// Supplies main() with the application object the widgets need. The .moc file included after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDelete)
#include "tst_delete.moc"
