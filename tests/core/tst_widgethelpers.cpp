/*
 * Drives real Qt line edits through the entry helpers: selecting a box's text, Enter moving on,
 * select-all on entry and digits-only input. Two boxes stacked in one window form the fixture,
 * rebuilt for every test and data row, so focus can be seen leaving one box and reaching the
 * other. The focus and typing tests attach a helper first, then send simulated keys or mouse
 * events and compare focus, text and selection. The window has to be active before that, since Qt
 * gives keyboard focus to widgets of the active window.
 */
#include "WidgetHelpers.h"
#include "modMain.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

class TestWidgetHelpers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void selectionnerTexte_data();
    void selectionnerTexte();
    void selectionnerTexteLeavesOtherControls_data();
    void selectionnerTexteLeavesOtherControls();

    void enterMovesOn_data();
    void enterMovesOn();
    void enterInABoxWithoutTheHelperStays();
    void entrySelectsAll_data();
    void entrySelectsAll();
    void dragOnEntryKeepsItsChoice();
    void digitsOnly();

private:
    // Parent of the two boxes, so deleting it in cleanup() deletes them as well; their pointers
    // are valid only between init() and cleanup().
    QWidget *m_window = nullptr;
    QLineEdit *m_first = nullptr;
    QLineEdit *m_second = nullptr;
};

void TestWidgetHelpers::init()
{
    m_window = new QWidget;
    auto *layout = new QVBoxLayout(m_window);
    // Creation order fixes the tab order: first, then second. The Enter and Tab tests rely on it.
    m_first = new QLineEdit(m_window);
    m_second = new QLineEdit(m_window);
    m_first->setObjectName("first");
    m_second->setObjectName("second");
    layout->addWidget(m_first);
    layout->addWidget(m_second);
    m_window->show();
    QApplication::setActiveWindow(m_window);
    // When this fails, QtTest skips the test body, so no focus check runs against an inactive
    // window.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestWidgetHelpers::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestWidgetHelpers::selectionnerTexte_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");

    QTest::newRow("eight characters, caret at the start") << "Tremblay" << 0;
    QTest::newRow("eight characters, caret inside") << "Tremblay" << 3;
    // The text is 13 QString characters long, so this caret sits at the very end; accented letters
    // count as one each.
    QTest::newRow("accented text") << "Bélanger-Côté" << 13;
    QTest::newRow("empty") << "" << 0;
}

void TestWidgetHelpers::selectionnerTexte()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);

    m_first->setText(text);
    m_first->setCursorPosition(cursor);
    modMain::Selectionner_Texte(m_first);
    // QLineEdit reports -1 when nothing is selected, the only possible outcome for an empty box.
    // Otherwise the selection has to start at 0 wherever the caret stood.
    QCOMPARE(m_first->selectionStart(), text.isEmpty() ? -1 : 0);
    QCOMPARE(m_first->selectedText().length(), text.length());
    QCOMPARE(m_first->text(), text);
}

void TestWidgetHelpers::selectionnerTexteLeavesOtherControls_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("label") << "label";
    QTest::newRow("button") << "button";
    QTest::newRow("drop-down list without a text box") << "list";
    QTest::newRow("no control") << "none";
}

void TestWidgetHelpers::selectionnerTexteLeavesOtherControls()
{
    QFETCH(QString, kind);

    QLabel label(QStringLiteral("Nom :"));
    // Without this flag a label could never hold a selection, and the hasSelectedText() check
    // below would prove nothing.
    label.setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton button(QStringLiteral("&Oui"));
    QComboBox list;
    list.addItems({QStringLiteral("Québec"), QStringLiteral("Ontario")});
    // Picks the second entry rather than the default first, so a reset of the list to index 0
    // would show.
    list.setCurrentIndex(1);

    // The "none" row falls through to a null pointer, which the call has to accept. The casts give
    // the branches one common type.
    QWidget *control = kind == "label"    ? static_cast<QWidget *>(&label)
                       : kind == "button" ? static_cast<QWidget *>(&button)
                       : kind == "list"   ? static_cast<QWidget *>(&list)
                                          : nullptr;
    modMain::Selectionner_Texte(control);

    QCOMPARE(label.text(), QStringLiteral("Nom :"));
    QVERIFY(!label.hasSelectedText());
    QCOMPARE(button.text(), QStringLiteral("&Oui"));
    QCOMPARE(list.currentIndex(), 1);
}

void TestWidgetHelpers::enterMovesOn_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void TestWidgetHelpers::enterMovesOn()
{
    QFETCH(int, key);
    WidgetHelpers::enterActsAsTab(m_first);
    m_first->setFocus();
    QVERIFY(m_first->hasFocus());

    // Has to exist before the key is sent. A count of 0 afterwards shows that Enter was taken
    // before the line edit could treat it as a confirmed entry.
    QSignalSpy returned(m_first, &QLineEdit::returnPressed);
    QTest::keyClick(m_first, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QVERIFY(m_second->hasFocus());
    QCOMPARE(returned.count(), 0);
    QCOMPARE(m_first->text(), QString());
}

void TestWidgetHelpers::enterInABoxWithoutTheHelperStays()
{
    // The counter-check: if Enter acted as Tab here, focus would wrap from the last box to the
    // first.
    m_second->setFocus();
    QTest::keyClick(m_second, Qt::Key_Return);
    QVERIFY(m_second->hasFocus());
}

void TestWidgetHelpers::entrySelectsAll_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("Tab") << false;
    QTest::newRow("mouse click") << true;
}

void TestWidgetHelpers::entrySelectsAll()
{
    QFETCH(bool, byMouse);
    WidgetHelpers::selectAllOnEntry(m_second);
    m_second->setText(QStringLiteral("H2X 1Y4"));
    // Focus starts in the other box, so that the Tab or the click below really is an entry into
    // the second one.
    m_first->setFocus();

    // A plain QLineEdit puts the caret where it is clicked, so the mouse row shows the helper's
    // own effect.
    if (byMouse)
        QTest::mouseClick(m_second, Qt::LeftButton, Qt::NoModifier, QPoint(4, m_second->height() / 2));
    else
        QTest::keyClick(m_first, Qt::Key_Tab);

    QVERIFY(m_second->hasFocus());
    QCOMPARE(m_second->selectedText(), QStringLiteral("H2X 1Y4"));
    QCOMPARE(m_second->selectionStart(), 0);

    // Typing then replaces the whole entry.
    QTest::keyClicks(m_second, QStringLiteral("G1R"));
    QCOMPARE(m_second->text(), QStringLiteral("G1R"));

    // A later click inside the box, once it has the focus, places the caret as usual.
    QTest::mouseClick(m_second, Qt::LeftButton, Qt::NoModifier, QPoint(4, m_second->height() / 2));
    QVERIFY(!m_second->hasSelectedText());
}

void TestWidgetHelpers::dragOnEntryKeepsItsChoice()
{
    WidgetHelpers::selectAllOnEntry(m_second);
    // 45 characters, long enough that a drag over a third of the box covers only part of them.
    const QString name = QStringLiteral("Tremblay Bélanger Lafontaine Côté des Érables");
    m_second->setText(name);
    m_first->setFocus();

    const int y = m_second->height() / 2;
    QTest::mousePress(m_second, Qt::LeftButton, Qt::NoModifier, QPoint(2, y));
    QTest::mouseMove(m_second, QPoint(m_second->width() / 3, y));
    QTest::mouseRelease(m_second, Qt::LeftButton, Qt::NoModifier, QPoint(m_second->width() / 3, y));

    QVERIFY(m_second->hasSelectedText());
    // Selecting everything once the button is released would give all 45 characters and fail here.
    QVERIFY(m_second->selectedText().length() < name.length());
}

void TestWidgetHelpers::digitsOnly()
{
    WidgetHelpers::digitsOnly(m_first);
    m_first->setFocus();
    QTest::keyClicks(m_first, QStringLiteral("a1-b2 3.x"));
    // Of the nine keys typed only 1, 2 and 3 get through; letters, dash, space and dot are dropped
    // one by one.
    QCOMPARE(m_first->text(), QStringLiteral("123"));
    // Pasted text goes through the same rule.
    m_first->insert(QStringLiteral("4a"));
    // The insertion is refused as a whole: the 4 is not kept when an "a" comes with it.
    QCOMPARE(m_first->text(), QStringLiteral("123"));
    m_first->insert(QStringLiteral("45"));
    // The caret is still behind the 3, so an all-digit insertion is appended.
    QCOMPARE(m_first->text(), QStringLiteral("12345"));
}

QTEST_MAIN(TestWidgetHelpers)
#include "tst_widgethelpers.moc"
