/*
 * Checks that ChangeMarks notes which watched controls have changed, whether the user or the form
 * made the change, except while the form is posting values. init() builds a small window whose
 * controls already hold their starting values, then watches four of its five controls. The posting
 * state reaches ChangeMarks through a callback that reads m_posting, so the tests switch it simply
 * by setting the field. Real key presses stand for the user and direct setter calls for the form.
 */
#include "ChangeMarks.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtTest>

class TestChangeMarks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void oneChange_data();
    void oneChange();
    void clearForgetsEveryMark();
    void unwatchedControlsLeaveNoMark();

private:
    // Parent of the controls below: deleting it in cleanup() frees them, and the other pointers
    // must not be used after that.
    QWidget *m_window = nullptr;
    QLineEdit *m_box = nullptr;
    QCheckBox *m_check = nullptr;
    QRadioButton *m_yes = nullptr;
    QRadioButton *m_no = nullptr;
    QComboBox *m_list = nullptr;
    bool m_posting = false;
    ChangeMarks *m_marks = nullptr;
};

void TestChangeMarks::init()
{
    m_posting = false;
    m_window = new QWidget;
    auto *layout = new QVBoxLayout(m_window);
    m_box = new QLineEdit(QStringLiteral("Tremblay"), m_window);
    m_check = new QCheckBox(QStringLiteral("Fumeur"), m_window);
    m_yes = new QRadioButton(QStringLiteral("Oui"), m_window);
    m_no = new QRadioButton(QStringLiteral("Non"), m_window);
    // Radio buttons with the same parent exclude one another. Starting on "Non" leaves "Oui"
    // unchecked, so choosing it is a real change.
    m_no->setChecked(true);
    m_list = new QComboBox(m_window);
    m_list->addItems({QStringLiteral("Québec"), QStringLiteral("Ontario"), QStringLiteral("Manitoba")});
    for (QWidget *w : {static_cast<QWidget *>(m_box), static_cast<QWidget *>(m_check), static_cast<QWidget *>(m_yes),
                       static_cast<QWidget *>(m_no), static_cast<QWidget *>(m_list)})
        layout->addWidget(w);
    // Created once the starting values are in. Filling an empty combo box makes its first entry
    // current, and that change must come before watch() or it could leave a mark.
    m_marks = new ChangeMarks([this] { return m_posting; }, m_window);
    m_marks->watch(m_box);
    m_marks->watch(m_check);
    // m_no is left out on purpose: unwatchedControlsLeaveNoMark() relies on it.
    m_marks->watch(m_yes);
    m_marks->watch(m_list);
    m_window->show();
    QApplication::setActiveWindow(m_window);
    // Key presses and focus need an active window, so the test waits for it here.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestChangeMarks::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestChangeMarks::oneChange_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("marked");

    // Four controls and four ways of changing them give sixteen rows. Only "user" and "form" are
    // expected to leave a mark.
    for (const char *control : {"line edit", "check box", "radio button", "combo box"}) {
        const QString c = QString::fromLatin1(control);
        QTest::newRow(qPrintable(c + ": user")) << c << "user" << true;
        // The form's own changes count outside posting: a value it fills in is one to save.
        QTest::newRow(qPrintable(c + ": form")) << c << "form" << true;
        QTest::newRow(qPrintable(c + ": form while posting")) << c << "posting" << false;
        QTest::newRow(qPrintable(c + ": same value again")) << c << "same" << false;
    }
}

void TestChangeMarks::oneChange()
{
    QFETCH(QString, control);
    QFETCH(QString, how);
    QFETCH(bool, marked);

    QWidget *target = nullptr;
    std::function<void()> byUser;
    std::function<void()> byForm;
    std::function<void()> sameAgain;
    if (control == "line edit") {
        target = m_box;
        byUser = [this] { QTest::keyClicks(m_box, QStringLiteral("-Roy")); };
        byForm = [this] { m_box->setText(QStringLiteral("Gagnon")); };
        // This and the other sameAgain actions set the value the control has had since init(): the
        // same text, an unchecked box, an unchecked button, entry 0. Changing a starting value
        // there would turn them into real changes.
        sameAgain = [this] { m_box->setText(m_box->text()); };
    } else if (control == "check box") {
        target = m_check;
        byUser = [this] { QTest::keyClick(m_check, Qt::Key_Space); };
        byForm = [this] { m_check->setChecked(true); };
        sameAgain = [this] { m_check->setChecked(false); };
    } else if (control == "radio button") {
        target = m_yes;
        byUser = [this] { QTest::keyClick(m_yes, Qt::Key_Space); };
        byForm = [this] { m_yes->setChecked(true); };
        sameAgain = [this] { m_yes->setChecked(false); };
    } else {
        target = m_list;
        byUser = [this] { QTest::keyClick(m_list, Qt::Key_Down); };
        byForm = [this] { m_list->setCurrentIndex(2); };
        sameAgain = [this] { m_list->setCurrentIndex(0); };
    }
    target->setFocus();
    // Checked after the focus has moved, so it also shows that entering a control leaves no mark.
    QVERIFY(!m_marks->anyMarked());

    if (how == "user") {
        byUser();
    } else if (how == "form") {
        byForm();
    } else if (how == "posting") {
        // Raised just around the form's change. The marks are read after it is lowered again, so
        // the change must have been ignored when it happened, not merely hidden.
        m_posting = true;
        byForm();
        m_posting = false;
    } else {
        sameAgain();
    }

    QCOMPARE(m_marks->isMarked(target), marked);
    QCOMPARE(m_marks->anyMarked(), marked);
    // A mark stays once posting starts.
    m_posting = true;
    QCOMPARE(m_marks->anyMarked(), marked);
}

void TestChangeMarks::clearForgetsEveryMark()
{
    QTest::keyClicks(m_box, QStringLiteral("x"));
    m_check->setChecked(true);
    m_list->setCurrentIndex(1);
    QVERIFY(m_marks->isMarked(m_box) && m_marks->isMarked(m_check) && m_marks->isMarked(m_list));

    m_marks->clear();
    QVERIFY(!m_marks->anyMarked());
    for (QWidget *w : {static_cast<QWidget *>(m_box), static_cast<QWidget *>(m_check), static_cast<QWidget *>(m_list)})
        QVERIFY(!m_marks->isMarked(w));

    // The controls are still watched after the marks are cleared.
    m_list->setCurrentIndex(2);
    QVERIFY(m_marks->isMarked(m_list));
    // The box still holds the typed "x", yet stays unmarked: a mark records a change since
    // clear(), not a difference from the first value.
    QVERIFY(!m_marks->isMarked(m_box));
}

void TestChangeMarks::unwatchedControlsLeaveNoMark()
{
    // The radio button that is not watched changes too when the watched one is chosen.
    m_yes->setChecked(true);
    QVERIFY(m_marks->isMarked(m_yes));
    QVERIFY(!m_marks->isMarked(m_no));

    m_marks->clear();
    // Declared on the stack although it has a parent. It is destroyed when the test returns,
    // before cleanup() deletes the window, and takes itself off the parent's list, so it is not
    // deleted twice.
    QLineEdit other(m_window);
    other.setText(QStringLiteral("autre"));
    QVERIFY(!m_marks->isMarked(&other));
    QVERIFY(!m_marks->anyMarked());
}

QTEST_MAIN(TestChangeMarks)
#include "tst_changemarks.moc"
