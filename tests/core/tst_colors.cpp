/*
 * Checks that Colors changes a widget's text and background through its palette, and that the one
 * leaves the other alone. The first test runs on a label, a check box and an entry box, turning
 * each red and then black.
 */
#include "Colors.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

class TestColors : public QObject
{
    Q_OBJECT

private slots:
    void captionAndText_data();
    void captionAndText();
    void backgroundKeepsTheText();
};

void TestColors::captionAndText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("label") << "label";
    QTest::newRow("check box") << "check box";
    QTest::newRow("entry box") << "entry box";
}

void TestColors::captionAndText()
{
    QFETCH(QString, kind);

    QLabel label;
    QCheckBox check;
    QLineEdit box;
    // The casts give the three branches a common type, which the conditional operator needs.
    QWidget *w = kind == "label"       ? static_cast<QWidget *>(&label)
                 : kind == "check box" ? static_cast<QWidget *>(&check)
                                       : static_cast<QWidget *>(&box);

    // A caption is drawn with WindowText, an entry box's text with Text: both must follow.
    Colors::setRed(w, true);
    QCOMPARE(w->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(w->palette().color(QPalette::Text), QColor(255, 0, 0));
    QCOMPARE(Colors::textColor(w), Colors::red());

    // The same widget goes back to black, so both palette roles must be written again and not just
    // the one its kind draws with.
    Colors::setRed(w, false);
    QCOMPARE(w->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QCOMPARE(w->palette().color(QPalette::Text), QColor(0, 0, 0));
    QCOMPARE(Colors::textColor(w), Colors::black());
}

void TestColors::backgroundKeepsTheText()
{
    QLineEdit box;
    Colors::setRed(&box, true);
    // The background is set after the red text, so a setter that replaced the whole palette would
    // lose the red and fail below.
    Colors::setBackColor(&box, Colors::toolTipColor());
    QCOMPARE(Colors::backColor(&box), Colors::toolTipColor());
    QCOMPARE(Colors::textColor(&box), Colors::red());
    Colors::setBackColor(&box, Colors::white());
    QCOMPARE(Colors::backColor(&box), QColor(255, 255, 255));
}

QTEST_MAIN(TestColors)
#include "tst_colors.moc"
