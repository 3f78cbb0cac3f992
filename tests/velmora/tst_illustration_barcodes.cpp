// The summary page's barcodes as head office reads them: the illustration exported to PDF from the
// preview, and printed to a file through the preview's printing, its summary page rendered as a
// viewer or a scanner renders it and every symbol read with a standard PDF417 reader.
#include "FormFixture.h"
#include "ReportViewer.h"
#include "frmCrViewer.h"
#include "report/Report.h"

#include <QFileDialog>
#include <QImageReader>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextLayout>
#include <QGlyphRun>
#include <QRawFont>
#include <ZXing/ReadBarcode.h>

using namespace velmora_form_test;

namespace {

using product_form_test::StandInScreen;
namespace longest = product_form_test::longest;

const qint16 Age = 45;
const QString Version = QString::number(BREVIO_VERSION_MAJOR) + QLatin1Char('.') + QString::number(BREVIO_VERSION_MINOR)
                        + QLatin1Char('.') + QString::number(BREVIO_VERSION_PATCH);
// The longest discount programme a submission stores.
const QString LongestProgramme = QStringLiteral("Association Minières");

// Names, address and city in one script, each at the longest the file keeps.
struct Script {
    QString nom, prenom, reNom, rePrenom, payeur, adresse, ville;
    QString province;  // when set, the province too
    QStringList all() const
    {
        QStringList out{nom, prenom, reNom, rePrenom, payeur, adresse, ville};
        if (!province.isEmpty())
            out << province;
        return out;
    }
};

struct Case {
    bool longest = false;
    QString payor;      // "person", "company", or none
    QString programme;  // a discount's programme; none without a discount
    Script script;      // when set, in every name field, the address and the city
};

// `pieces` joined by `joint` again and again, cut to the 50 UTF-16 units a name, an address or a
// city holds, never inside a letter and never on the joint.
QString longestOf(const QStringList &pieces, const QString &joint = QStringLiteral("-"))
{
    const int width = 50;
    QString s;
    for (int i = 0; s.size() < width; ++i)
        s += (i > 0 ? joint : QString()) + pieces[i % pieces.size()];
    s.truncate(width);
    if (s.back().isHighSurrogate())
        s.back() = pieces[0].front();
    if (s.endsWith(joint))
        s.back() = pieces[0].front();
    return s;
}

Script script(const QStringList &noms, const QStringList &prenoms, const QStringList &adresse, const QStringList &ville,
              const QString &joint = QStringLiteral("-"))
{
    Script sc;
    sc.nom = longestOf(noms, joint);
    sc.prenom = longestOf(prenoms, joint);
    QStringList autres = noms;
    std::reverse(autres.begin(), autres.end());
    sc.reNom = longestOf(autres, joint);
    autres = prenoms;
    std::reverse(autres.begin(), autres.end());
    sc.rePrenom = longestOf(autres, joint);
    sc.payeur = longestOf(prenoms.mid(1) + noms, joint);
    sc.adresse = longestOf(adresse, QStringLiteral(" "));
    sc.ville = longestOf(ville, joint);
    return sc;
}

// An amount as the barcodes carry it: no grouping, only the decimals it needs, the regional
// decimal separator.
QString plainAmount(const Currency &c)
{
    QString s = QString::number(c.raw() / Currency::Scale);
    const qint64 fraction = qAbs(c.raw() % Currency::Scale);
    if (fraction != 0) {
        QString decimals = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        s += QLocale().decimalPoint() + decimals;
    }
    return s;
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The submission as head office rebuilds it: the client and representative the client screen
// handed over, then what the form holds, "|"-separated.
QString dataText(const ReportIdentity &id, const frmCalc_Velmora &f)
{
    const QString date = QStringLiteral("yyyyMMdd");
    const QStringList values{
        QStringLiteral("8"),
        Version,
        QStringLiteral("1"),
        id.Prenom,
        id.Nom,
        id.Adresse,
        id.Ville,
        id.Prov,
        QString(id.CdPostal).remove(QLatin1Char(' ')),
        id.Tel,
        id.DtNais.toString(date),
        id.Sexe,
        id.Re_Code,
        id.Re_Nom,
        id.Re_Prenom,
        flag(f.m_Fumeur.toLower() == QLatin1String("oui")),
        f.m_s_Cd_MalGrave,
        plainAmount(f.m_cur_MtMalGrave),
        f.m_s_CdPaiement,
        flag(f.m_bGar_AssVie),
        flag(f.m_bGar_RPDeces),
        flag(f.m_bGar_ExoPrimes),
        flag(f.m_b_Rabais),
        f.m_sRabaisProg,
        flag(f.m_b_Preneur),
        flag(f.m_b_Preneur_CIE),
        f.m_PrNom,
        f.m_PrDtNais == Clock::today() ? QString() : f.m_PrDtNais.toString(date),
        plainAmount(f.m_Total_Ann),
    };
    return QLatin1Char('|') + values.join(QLatin1Char('|')) + QLatin1Char('|');
}

// What a standard reader makes of `area` of the page: each symbol it reads there, by the place
// of its centre on the page (pixels).
QList<std::pair<QPoint, QString>> readArea(const QImage &page, const QRect &area)
{
    const QImage part = page.copy(area).convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(part.constBits(), part.width(), part.height(), ZXing::ImageFormat::Lum,
                                int(part.bytesPerLine()));
    QList<std::pair<QPoint, QString>> out;
    for (const ZXing::Result &r :
         ZXing::ReadBarcodes(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::PDF417))) {
        const ZXing::PointI c = ZXing::Center(r.position());
        out.append({area.topLeft() + QPoint(c.x, c.y), QString::fromStdString(r.text())});
    }
    return out;
}

// One page of a PDF as pdftoppm renders it at that resolution, in grey.
QImage renderPage(const QString &pdf, int page, int dpi)
{
    const QString base = pdf + QStringLiteral("-%1-%2").arg(page).arg(dpi);
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                                QString::number(page), QStringLiteral("-l"), QString::number(page),
                                                QStringLiteral("-gray"), QStringLiteral("-singlefile"), pdf, base});
    if (!pdftoppm.waitForFinished(120000) || pdftoppm.exitStatus() != QProcess::NormalExit || pdftoppm.exitCode() != 0)
        return {};
    return QImage(base + QStringLiteral(".pgm"));
}

// A rectangle in twips from the paper's corner, in the pixels of a rendering at that resolution.
QRect pixels(const QRect &twips, int dpi)
{
    return QRect(QPoint(qFloor(twips.left() * dpi / 1440.0), qFloor(twips.top() * dpi / 1440.0)),
                 QPoint(qCeil((twips.right() + 1) * dpi / 1440.0) - 1, qCeil((twips.bottom() + 1) * dpi / 1440.0) - 1));
}

// The four symbols as the reader reads them off one rendering of the summary page, a column of
// two at a time (it does not take in two symbols side by side): each one's text, or "(unread)".
QStringList readSymbols(const QString &pdf, const report::Layout &layout, int dpi)
{
    QList<report::ObjectRecord> boxes;
    for (int n = 0; n < 4; ++n)
        boxes += layout.objectsNamed(QStringLiteral("picCodeBarre%1").arg(n));
    if (boxes.size() != 4)
        return {};
    const QImage page = renderPage(pdf, boxes[0].page, dpi);
    if (page.isNull())
        return {};
    QStringList out(4, QStringLiteral("(unread)"));
    for (int column = 0; column < 2; ++column) {
        const QRect area =
            pixels(boxes[column].rect.united(boxes[column + 2].rect).adjusted(-100, -100, 100, 100), dpi);
        for (const auto &[centre, text] : readArea(page, area))
            for (int n = column; n < 4; n += 2)
                if (pixels(boxes[n].rect, dpi).contains(centre))
                    out[n] = text;
    }
    return out;
}

// How the symbols of one page are stored in a PDF, as pdfimages lists them, each described; empty
// when they are stored one bit a pixel without loss, one pixel a module, modules square and no
// narrower than 0.25 mm (101 pixels an inch).
QStringList badlyStored(const QString &pdf, int page)
{
    QList<QStringList> images;
    if (!TestSupport::storedImages(pdf, page, images))
        return {QStringLiteral("pdfimages failed on %1").arg(pdf)};
    if (images.size() != 4)
        return {QStringLiteral("%1 pictures on the page, not 4").arg(images.size())};
    QStringList out;
    for (const QStringList &c : images) {
        const int xPpi = c.value(12).toInt();
        if (c.value(7) != QLatin1String("1") || c.value(8) == QLatin1String("jpeg") || xPpi > 101
            || c.value(13).toInt() != xPpi)
            out << c.join(QLatin1Char(' '));
    }
    return out;
}

// The fonts of a PDF as pdffonts lists them: each font's name and its "emb" column.
QStringList pdfFonts(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QStringList out;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // name, type (one or more words), encoding, emb, sub, uni, object ID: read from the right.
    for (const QString &line : lines.mid(2)) {
        const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.size() >= 7)
            out << w.first() + QLatin1Char(' ') + w[w.size() - 5];
    }
    return out;
}

// A text as compared with what pdftotext reads: blanks and line ends left out, and hyphens, which
// it drops where a line ends on one.
QString withoutBlanks(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("[\\s-]")));
    return s;
}

// The text pdftotext reads inside a rectangle (twips) of a page, as withoutBlanks leaves it.
QString textIn(const QString &pdf, int page, const QRect &twips)
{
    const QRect pt(QPoint(twips.left() / 20 - 1, twips.top() / 20 - 1),
                   QPoint(twips.right() / 20 + 1, twips.bottom() / 20 + 1));
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
             QStringLiteral("-x"), QString::number(pt.x()), QStringLiteral("-y"), QString::number(pt.y()),
             QStringLiteral("-W"), QString::number(pt.width()), QStringLiteral("-H"), QString::number(pt.height()),
             QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("(pdftotext failed)");
    return withoutBlanks(QString::fromUtf8(p.readAllStandardOutput()));
}

// The letters of a printed text that its font, fallbacks included, draws as the empty box.
QStringList unprintable(const report::ObjectRecord &o)
{
    QTextLayout line(o.laidOut.isEmpty() ? o.text : o.laidOut, o.style->font);
    line.beginLayout();
    line.createLine();
    line.endLayout();
    QStringList out;
    for (const QGlyphRun &run : line.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        if (std::find(glyphs.cbegin(), glyphs.cend(), 0u) != glyphs.cend())
            out << QStringLiteral("a letter in %1").arg(run.rawFont().familyName());
    }
    return out;
}

}  // namespace

Q_DECLARE_METATYPE(Case)

class TestIllustrationBarcodes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void summaryBarcodesScan_data();
    void summaryBarcodesScan();
    void namesOfEveryScript_data();
    void namesOfEveryScript();

private:
    enum { Exported, Printed };
    // Illustrates the case, then reads the summary's symbols off the renderings (file, dpi) named.
    void scan(const QString &langue, const Case &cas, const QList<std::pair<int, int>> &renderings);
    // The illustration as view/print shows it for that case, exported to `exported` and printed
    // to `printed` from the preview; its layout, and the data text its barcodes must give.
    const report::Layout *illustrate(const QString &langue, const Case &c, const QString &exported,
                                     const QString &printed, QString &data);
    QString m_exported;
    QString m_printed;
    const report::Layout *m_layout = nullptr;
    product_form_test::ProductFolder m_fx{QStringLiteral("essai-velmora")};
    StandInScreen m_screen;
    QTemporaryDir m_out;
};

void TestIllustrationBarcodes::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
    QVERIFY(m_out.isValid());
    // A letter page at 600 dpi is more than Qt reads by default.
    QImageReader::setAllocationLimit(256);
}

void TestIllustrationBarcodes::init()
{
    m_fx.setUp();
    frmCalc_Velmora::Register();
    m_screen.install();
}

void TestIllustrationBarcodes::cleanup()
{
    m_screen.remove();
    m_fx.tearDown(ProductForms::Velmora);
    g_s_Langue = QStringLiteral("F");
    QLocale::setDefault(QLocale::c());
}

const report::Layout *TestIllustrationBarcodes::illustrate(const QString &langue, const Case &c,
                                                           const QString &exported, const QString &printed,
                                                           QString &data)
{
    g_s_Langue = langue;
    QLocale::setDefault(langue == QLatin1String("A") ? QLocale(QLocale::English, QLocale::Canada)
                                                     : QLocale(QLocale::French, QLocale::Canada));
    const QDate dtNais = clients_test::today().addYears(-Age);
    m_screen.id = c.longest ? product_form_test::longestIdentity(1001, Age, dtNais)
                            : product_form_test::sampleIdentity(1001, Age, dtNais);
    m_screen.id.Re_Code = QStringLiteral("R04217");  // as long as a representative's code is
    const Script &sc = c.script;
    if (!sc.nom.isEmpty()) {
        m_screen.id.Nom = sc.nom;
        m_screen.id.Prenom = sc.prenom;
        m_screen.id.Re_Nom = sc.reNom;
        m_screen.id.Re_Prenom = sc.rePrenom;
        m_screen.id.Adresse = m_screen.id.Re_Adresse = sc.adresse;
        m_screen.id.Ville = m_screen.id.Re_Ville = sc.ville;
        if (!sc.province.isEmpty())
            m_screen.id.Prov = m_screen.id.Re_Prov = sc.province;
    }
    m_fx.load(&mod_Velmora::Initialiser_RecordSets);
    frmCalc_Velmora *f = product_form_test::handOver<frmCalc_Velmora>(
        ProductForms::Velmora,
        client(1001, Age, m_screen.id.Sexe, m_screen.id.Fumeur, m_screen.id.Nom, m_screen.id.Prenom));
    tick(f->opt_Mal_Grave[1]);
    typeAmount(f, c.longest ? QStringLiteral("1000000") : QStringLiteral("75000"));
    tick(f->chk_Gar[2]);
    if (!c.payor.isEmpty()) {
        chooseTab(f->tabGar, 1);
        tick(f->chkPreneur);
        const bool company = c.payor == QLatin1String("company");
        type(f->txtPr_Nom, !sc.payeur.isEmpty() ? sc.payeur
                           : c.longest          ? longest::Personne
                           : company            ? QStringLiteral("Placements Gagnon inc.")
                                                : QStringLiteral("Jean Tremblay"));
        leave(f->txtPr_Nom);
        if (company) {
            tick(f->chk_Preneur_Cie);
        } else {
            type(f->txtPr_DtNais, QStringLiteral("1950-02-28"));
            leave(f->txtPr_DtNais);
        }
        chooseTab(f->tabGar, 0);
    }
    if (!c.programme.isEmpty())
        setRabais(f, true, c.programme);
    click(f->cmdToolBar[4]);
    MessageBox::clearShown();

    answerSections(Toutes);
    const report::Layout *layout = nullptr;
    MessageBox::setNextDialogAction([&](QDialog *shown) {
        auto *viewer = qobject_cast<frmCrViewer *>(shown);
        if (!viewer)
            return int(QDialog::Rejected);
        viewer->show();
        if (!QTest::qWaitForWindowExposed(viewer))
            return int(QDialog::Rejected);
        // The user exports the illustration, then prints it, the printer writing a file.
        MessageBox::setNextDialogAction([&](QDialog *dialog) {
            auto *fd = qobject_cast<QFileDialog *>(dialog);
            if (!fd)
                return int(QDialog::Rejected);
            fd->selectFile(exported);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(viewer->CRViewer1->cmdExporter, Qt::LeftButton);
        MessageBox::setNextDialogAction([&](QDialog *dialog) {
            auto *pd = qobject_cast<QPrintDialog *>(dialog);
            if (!pd)
                return int(QDialog::Rejected);
            pd->printer()->setOutputFileName(printed);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(viewer->CRViewer1->cmdImprimer, Qt::LeftButton);
        layout = &viewer->CRViewer1->reportSource()->lastLayout();
        return int(QDialog::Rejected);
    });
    click(f->cmdToolBar[3]);
    [] { QCOMPARE(MessageBox::pendingDialogActions(), 0); }();
    data = dataText(m_screen.id, *f);
    return layout;
}

void TestIllustrationBarcodes::summaryBarcodesScan_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<Case>("cas");
    for (const char *langue : {"F", "A"}) {
        const QString l = QLatin1String(langue);
        QTest::addRow("%s, person payor", langue) << l << Case{false, QStringLiteral("person"), QString(), {}};
        QTest::addRow("%s, company payor", langue) << l << Case{false, QStringLiteral("company"), QString(), {}};
        QTest::addRow("%s, discount", langue) << l << Case{false, QString(), QStringLiteral("Association Mineurs"), {}};
        QTest::addRow("%s, longest values", langue) << l << Case{true, QStringLiteral("person"), LongestProgramme, {}};
    }
}

// All four symbols read at every resolution, from the exported file and from the printed one; the
// three data symbols give the submission back, the first the header code of the language.
void TestIllustrationBarcodes::summaryBarcodesScan()
{
    QFETCH(QString, langue);
    QFETCH(Case, cas);
    scan(langue, cas,
         {{Exported, 150}, {Exported, 200}, {Exported, 300}, {Exported, 400}, {Exported, 600}, {Printed, 300}});
}

void TestIllustrationBarcodes::namesOfEveryScript_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<Case>("cas");
    const auto row = [](const char *name, const char *langue, const Script &sc) {
        QTest::newRow(name) << QString::fromLatin1(langue)
                            << Case{true, QStringLiteral("person"), LongestProgramme, sc};
    };
    row("Polish", "F",
        script({QStringLiteral("Brzęczyszczykiewicz"), QStringLiteral("Źdźbło"), QStringLiteral("Żółkiewska"),
                QStringLiteral("Ślęzak")},
               {QStringLiteral("Łucja"), QStringLiteral("Małgorzata"), QStringLiteral("Jędrzej"),
                QStringLiteral("Bożęna")},
               {QStringLiteral("ul."), QStringLiteral("Źródlana"), QStringLiteral("15"), QStringLiteral("m."),
                QStringLiteral("Łąkowa"), QStringLiteral("Gęślą"), QStringLiteral("Jaźń")},
               {QStringLiteral("Szczebrzeszyn"), QStringLiteral("Łęczyca"), QStringLiteral("Kędzierzyn"),
                QStringLiteral("Koźle")}));
    row("Turkish", "A",
        script({QStringLiteral("Yıldırımoğlu"), QStringLiteral("Çağlayan"), QStringLiteral("Öztürkçü"),
                QStringLiteral("Güneşli")},
               {QStringLiteral("İlkşükrü"), QStringLiteral("Ağça"), QStringLiteral("Gülşen"), QStringLiteral("Çiğdem")},
               {QStringLiteral("Şişli"), QStringLiteral("Mahallesi"), QStringLiteral("Çırağan"),
                QStringLiteral("Caddesi"), QStringLiteral("No:"), QStringLiteral("18/Ğ")},
               {QStringLiteral("Kahramanmaraş"), QStringLiteral("Şanlıurfa"), QStringLiteral("Gümüşhane")}));
    row("Greek", "F",
        script({QStringLiteral("Χατζηγεωργίου"), QStringLiteral("Παπαδόπουλος"), QStringLiteral("Ψαλτάκη")},
               {QStringLiteral("Αικατερίνη"), QStringLiteral("Ελευθέριος"), QStringLiteral("Ξανθή")},
               {QStringLiteral("Οδός"), QStringLiteral("Ηρώδου"), QStringLiteral("Αττικού"),
                QStringLiteral("Ϋψηλάντου"), QStringLiteral("47")},
               {QStringLiteral("Θεσσαλονίκη"), QStringLiteral("Αλεξανδρούπολη")}));
    row("Cyrillic", "A",
        script({QStringLiteral("Щербаковская"), QStringLiteral("Жуковский"), QStringLiteral("Ёлкина"),
                QStringLiteral("Хрущёва")},
               {QStringLiteral("Святославовна"), QStringLiteral("Александра"), QStringLiteral("Фёдор")},
               {QStringLiteral("улица"), QStringLiteral("Чкалова"), QStringLiteral("дом"), QStringLiteral("15"),
                QStringLiteral("Щёлковское"), QStringLiteral("шоссе")},
               {QStringLiteral("Петропавловск"), QStringLiteral("Камчатский"), QStringLiteral("Южно"),
                QStringLiteral("Сахалинск")}));
    // Three bytes a letter, and one outside the first plane.
    row("Chinese", "F",
        script({QStringLiteral("欧阳诸葛司马慕容上官皇甫令狐𠮷")}, {QStringLiteral("龙凤麒麟鸾鹤鹏鹰燕雀鸳鸯翡翠琉璃")},
               {QStringLiteral("北京市朝阳区建国门外大街甲十二号国际贸易中心写字楼")},
               {QStringLiteral("乌鲁木齐呼和浩特石家庄哈尔滨齐齐哈尔")}, QString()));
    // The most bytes a segment can carry: every text at its longest in three-byte letters.
    Script most =
        script({QStringLiteral("欧阳诸葛司马慕容上官皇甫令狐")}, {QStringLiteral("龙凤麒麟鸾鹤鹏鹰燕雀鸳鸯翡翠琉璃")},
               {QStringLiteral("北京市朝阳区建国门外大街甲十二号国际贸易中心写字楼")},
               {QStringLiteral("乌鲁木齐呼和浩特石家庄哈尔滨齐齐哈尔")}, QString());
    most.province = longestOf({QStringLiteral("内蒙古自治区新疆维吾尔自治区广西壮族自治区")}, QString());
    row("Chinese, every field", "A", most);
    row("Korean", "A",
        script({QStringLiteral("남궁독고황보제갈선우사공서문")}, {QStringLiteral("빛나리아름슬기한별새롬보람")},
               {QStringLiteral("서울특별시 강남구 테헤란로 152 강남파이낸스센터")},
               {QStringLiteral("서귀포제주청주춘천원주강릉")}, QString()));
}

// Names of every script at their longest: the four symbols still read at every resolution once,
// from the exported file or the printed one, and every name prints, in fonts the files carry.
void TestIllustrationBarcodes::namesOfEveryScript()
{
    QFETCH(QString, langue);
    QFETCH(Case, cas);
    scan(langue, cas, {{Exported, 150}, {Printed, 200}, {Exported, 300}, {Printed, 600}});
    if (!m_layout)
        return;

    QStringList failures;
    for (const QString &pdf : {m_exported, m_printed}) {
        const QString file = QFileInfo(pdf).fileName();
        const QStringList fonts = pdfFonts(pdf);
        if (fonts.isEmpty())
            failures << QStringLiteral("%1: pdffonts lists no font").arg(file);
        for (const QString &font : fonts)
            if (!font.endsWith(QLatin1String(" yes")))
                failures << QStringLiteral("%1: not embedded: %2").arg(file, font);
        for (const QString &name : cas.script.all()) {
            int found = 0;
            for (const report::ObjectRecord &o : m_layout->objects) {
                if (!o.text.contains(name))
                    continue;
                ++found;
                const QString printed = textIn(pdf, o.page, o.rect);
                if (printed != withoutBlanks(o.text))
                    failures << QStringLiteral("%1: %2 gives %3").arg(file, report::describe(o), printed);
                for (const QString &missing : unprintable(o))
                    failures << QStringLiteral("%1: %2 draws %3 as a box").arg(file, report::describe(o), missing);
            }
            if (found == 0)
                failures << QStringLiteral("%1 printed nowhere").arg(name);
        }
    }
    QVERIFY2(TestSupport::noneLogged(failures), "names not printed as they are (logged above)");
}

void TestIllustrationBarcodes::scan(const QString &langue, const Case &cas,
                                    const QList<std::pair<int, int>> &renderings)
{
    const QString kept = qEnvironmentVariable("BREVIO_PAGES_DIR");
    const QString folder = kept.isEmpty() ? m_out.path() : kept;
    const QString stem =
        QStringLiteral("barcodes-%1").arg(QTest::currentDataTag()).remove(QLatin1Char(',')).replace(' ', '-');
    m_exported = QDir(folder).filePath(stem + QStringLiteral("-export.pdf"));
    m_printed = QDir(folder).filePath(stem + QStringLiteral("-print.pdf"));
    QString data;
    m_layout = illustrate(langue, cas, m_exported, m_printed, data);
    QVERIFY(m_layout);
    QVERIFY(QFile::exists(m_exported));
    QVERIFY(QFile::exists(m_printed));

    const QString header =
        langue == QLatin1String("A") ? QStringLiteral("|K7350-207|3|") : QStringLiteral("|K7350-204|3|");
    const int page = m_layout->objectsNamed(QStringLiteral("picCodeBarre0")).value(0).page;
    QStringList failures;
    for (const QString &pdf : {m_exported, m_printed})
        for (const QString &stored : badlyStored(pdf, page))
            failures << QStringLiteral("%1: %2").arg(QFileInfo(pdf).fileName(), stored);
    QStringList figures;
    for (const auto &[source, dpi] : renderings) {
        const QString &pdf = source == Exported ? m_exported : m_printed;
        const QString what = QStringLiteral("%1 at %2 dpi").arg(source == Exported ? "export" : "print").arg(dpi);
        const QStringList read = readSymbols(pdf, *m_layout, dpi);
        QCOMPARE(read.size(), 4);
        figures << QStringLiteral("%1: %2/4").arg(what).arg(4 - read.count(QStringLiteral("(unread)")));
        if (read[0] != header)
            failures << QStringLiteral("%1, header: %2").arg(what, read[0]);
        for (int n = 1; n < 4; ++n)
            if (read[n] == QLatin1String("(unread)"))
                failures << QStringLiteral("%1, data symbol %2 unread").arg(what).arg(n);
        const QString joined = read[1] + read[2] + read[3];
        if (!read.mid(1).contains(QStringLiteral("(unread)")) && joined != data)
            failures << QStringLiteral("%1: the data symbols give\n  %2\nnot\n  %3").arg(what, joined, data);
    }
    qInfo().noquote() << QTest::currentDataTag() << "-" << figures.join(QStringLiteral(", "));
    QVERIFY2(TestSupport::noneLogged(failures), "symbols unread or misread (logged above)");
}

QTEST_MAIN(TestIllustrationBarcodes)
#include "tst_illustration_barcodes.moc"
