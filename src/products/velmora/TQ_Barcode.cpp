#include "TQ_Barcode.h"

#include "Clock.h"
#include "Money.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "frmCalc_Velmora.h"
#include "modMain.h"
#include "modUtil.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <zint.h>

namespace {

const QString Module = QStringLiteral("TQ_BarCode");
const QString BarcodeVide = QStringLiteral("BARCODE_VIDE|");
constexpr int NbImages = 4;

// The program's version as the definition rows are keyed: major.minor.revision.
QString versionProduit()
{
    return QString::number(BREVIO_VERSION_MAJOR) + QChar('.') + QString::number(BREVIO_VERSION_MINOR) + QChar('.')
           + QString::number(BREVIO_VERSION_PATCH);
}

QString champ(const QString &valeur)
{
    return valeur + QChar('|');
}

QString drapeau(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

QString date(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// Blanks only, as the segments are cut: a segment of tabs is still data.
bool videOuBlancs(const QString &s)
{
    for (const QChar c : s)
        if (c != QChar(' '))
            return false;
    return true;
}

// Characters, not UTF-16 units: a segment never ends inside a name's surrogate pair.
QString sousTexte(const QList<uint> &car, qsizetype debut, qsizetype nb = -1)
{
    const QList<uint> part = car.mid(debut, nb);
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(part.constData()), part.size());
}

class Symbole
{
public:
    Symbole() : m_s(ZBarcode_Create())
    {
        if (!m_s)
            throw AppError(7, QStringLiteral("Mémoire insuffisante"));
    }
    ~Symbole() { ZBarcode_Delete(m_s); }
    Symbole(const Symbole &) = delete;
    Symbole &operator=(const Symbole &) = delete;
    zint_symbol *operator->() const { return m_s; }
    zint_symbol *get() const { return m_s; }

private:
    zint_symbol *m_s;
};

// The summary page prints the header symbol in a box of its own and each data symbol across the
// page's width in a box of this size (twips), at a whole number of device pixels a module, as
// large as the box allows but no larger than this module (0.42 mm, the templates' "largestModule"):
// a short text does not print as a band across the page.
constexpr double CadreLargeur = 10800;
constexpr double CadreHauteur = 1300;
constexpr double ModuleMax = 24;
// PDF417's quiet zone, on each side, in modules.
constexpr int Marge = 2;
// PDF417 rows three modules tall, as the standard asks of a row.
constexpr int HauteurRangee = 3;

// The symbol of `utf8` with `colonnes` data columns (0: the library's own choice); false when
// the data do not fit in that many columns.
bool encoder(Symbole &s, const QByteArray &utf8, int colonnes)
{
    s->symbology = BARCODE_PDF417;
    s->input_mode = UNICODE_MODE;
    s->option_2 = colonnes;
    s->output_options |= BARCODE_QUIET_ZONES;
    const int rc =
        ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(utf8.constData()), int(utf8.size()));
    if (rc >= ZINT_ERROR && colonnes == 0)
        throw AppError(5, QStringLiteral("Code à barres : ") + QString::fromUtf8(s->errtxt));
    return rc < ZINT_ERROR;
}

// The module, in twips, of symbol `s` printed in a data box.
double moduleDansCadre(const Symbole &s)
{
    const double module =
        std::min(CadreLargeur / (s->width + 2 * Marge), CadreHauteur / (s->rows * HauteurRangee + 2 * Marge));
    return std::min(module, ModuleMax);
}

// How many data columns print the text with the largest module, the narrowest symbol of those.
// A data segment carries up to 50 letters a name, an address or a city of three bytes each in
// UTF-8: left to the library's near-square shape, such a segment would print too fine to scan.
int colonnesPour(const QByteArray &utf8)
{
    int meilleures = 0;
    double meilleur = 0;
    for (int colonnes = 1; colonnes <= 30; ++colonnes) {
        Symbole s;
        if (!encoder(s, utf8, colonnes))
            continue;
        const double module = moduleDansCadre(s);
        if (module > meilleur) {
            meilleur = module;
            meilleures = colonnes;
        }
    }
    return meilleures;
}

QImage dessiner(const QString &sTexte, bool bEntete)
{
    if (sTexte.isEmpty()) {
        // PDF417 cannot hold nothing: an empty text is a blank picture, which the report still loads.
        QImage blanc(20, 20, QImage::Format_RGB32);
        blanc.fill(Qt::white);
        return blanc;
    }
    const QByteArray utf8 = sTexte.toUtf8();
    Symbole s;
    // The short header gets a narrow symbol of its own; the data segments are shaped to the box.
    encoder(s, utf8, bEntete ? 4 : colonnesPour(utf8));
    if (ZBarcode_Buffer(s.get(), 0) >= ZINT_ERROR)
        throw AppError(5, QStringLiteral("Code à barres : ") + QString::fromUtf8(s->errtxt));
    QImage image(s->bitmap_width, s->bitmap_height, QImage::Format_RGB888);
    for (int y = 0; y < s->bitmap_height; ++y)
        memcpy(image.scanLine(y), s->bitmap + size_t(y) * size_t(s->bitmap_width) * 3, size_t(s->bitmap_width) * 3);
    return image;
}

void ecrire(const QImage &image, const QString &chemin)
{
    QFile file(chemin);
    // The pictures carry the client's name, address and birth date.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (file.error() == QFileDevice::PermissionsError)
            throw AppError(70, QStringLiteral("Permission refusée"));
        throw AppError(75, QStringLiteral("Erreur d'accès au chemin/fichier"));
    }
    if (!image.save(&file, "BMP") || !file.flush())
        throw AppError(57, QStringLiteral("Erreur d'entrée/sortie de périphérique"));
}

}  // namespace

BarcodeSubmission BarcodeSubmission::from(const frmCalc_Velmora &form)
{
    BarcodeSubmission s;
    s.m_Fumeur = form.m_Fumeur;
    s.m_s_Cd_MalGrave = form.m_s_Cd_MalGrave;
    s.m_cur_MtMalGrave = form.m_cur_MtMalGrave;
    s.m_s_CdPaiement = form.m_s_CdPaiement;
    s.m_bGar_AssVie = form.m_bGar_AssVie;
    s.m_bGar_RPDeces = form.m_bGar_RPDeces;
    s.m_bGar_ExoPrimes = form.m_bGar_ExoPrimes;
    s.m_b_Rabais = form.m_b_Rabais;
    s.m_sRabaisProg = form.m_sRabaisProg;
    s.m_b_Preneur = form.m_b_Preneur;
    s.m_b_Preneur_CIE = form.m_b_Preneur_CIE;
    s.m_PrNom = form.m_PrNom;
    s.m_PrDtNais = form.m_PrDtNais;
    s.m_Total_Ann = form.m_Total_Ann;
    return s;
}

TQ_Barcode::TQ_Barcode() = default;
TQ_Barcode::~TQ_Barcode() = default;

void TQ_Barcode::Client(const ReportIdentity &frmClient)
{
    m_frmClient = frmClient;
}

void TQ_Barcode::Velmora(const BarcodeSubmission &frmVelmora)
{
    m_frmVelmora = frmVelmora;
}

QString TQ_Barcode::Fichier_Image(int n)
{
    return g_s_Chemin_App + QStringLiteral("image") + QString::number(n) + QStringLiteral(".bmp");
}

const ReportIdentity &TQ_Barcode::client() const
{
    if (!m_frmClient)
        throw modUtil::rt::error(modUtil::rt::ObjectNotSet);
    return *m_frmClient;
}

const BarcodeSubmission &TQ_Barcode::velmora() const
{
    if (!m_frmVelmora)
        throw modUtil::rt::error(modUtil::rt::ObjectNotSet);
    return *m_frmVelmora;
}

void TQ_Barcode::EncodeBarcode(const QString &sProduct, const QString &sEncodingVersion)
{
    try {
        const QString sVersion = versionProduit();
        const bool bVelmora = sProduct.trimmed().toInt() == 8;

        m_cnTaux = std::make_unique<db::Connection>();
        m_cnTaux->Open(g_s_Provider + g_s_Cnx_Taux);

        // An entry whose group has active sub-fields gives one row per sub-field; any other entry
        // gives one row with Null sub-field columns.
        db::Recordset rs;
        rs.Open(QStringLiteral(
                    "SELECT t_Enc_Definition.Enc_Sequence AS Sequence,"
                    " t_Enc_Definition.Enc_NomCtrlVar AS SequenceNomCtrlVar,"
                    " t_Enc_Definition.Enc_TypeCtrlVar AS SequenceTypeCtrlVar,"
                    " sbqry.Enc_Sequence AS SubSequence, sbqry.Enc_NomCtrlVar AS SubSequenceNomCtrlVar,"
                    " sbqry.Enc_TypeCtrlVar AS SubSequenceTypeCtrlVar, sbqry.Enc_SubDescDictId AS SubSequenceID"
                    " FROM t_Enc_Definition LEFT JOIN"
                    " (SELECT Enc_Sequence, Enc_NomCtrlVar, Enc_TypeCtrlVar, Enc_SubDefinitionId, Enc_SubDescDictId"
                    " FROM t_Enc_SubDefinition WHERE t_Enc_SubDefinition.Enc_Actif = 1) AS sbqry"
                    " ON sbqry.Enc_SubDefinitionId = t_Enc_Definition.Enc_SubDefinitionId"
                    " WHERE (t_Enc_Definition.Enc_Actif = 1) AND (Enc_IdProduit = ?)"
                    " AND (Enc_VersionProduit = ?) AND (Enc_VersionEnc = ?)"
                    " ORDER BY t_Enc_Definition.Enc_Sequence ASC, sbqry.Enc_Sequence ASC"),
                *m_cnTaux, db::adOpenStatic, db::adLockReadOnly, {sProduct, sVersion, sEncodingVersion});

        QString sData = QStringLiteral("|");
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            if (rs.isNull(QStringLiteral("SubSequenceID"))) {
                if (bVelmora)
                    sData += EncodeProductField(rs.text(QStringLiteral("SequenceNomCtrlVar")),
                                                rs.text(QStringLiteral("SequenceTypeCtrlVar")));
                continue;
            }
            const QString sNom = rs.text(QStringLiteral("SubSequenceNomCtrlVar"));
            const QString sType = rs.text(QStringLiteral("SubSequenceTypeCtrlVar"));
            switch (rs.text(QStringLiteral("SubSequenceID")).trimmed().toInt()) {
            case 1:
                sData += EncodeIdentField(sNom, sProduct, sVersion, sEncodingVersion);
                break;
            case 5:
                sData += EncodeClientField(sNom, sType);
                break;
            case 6:
                sData += EncodeRepresentantField(sNom, sType);
                break;
            default:
                break;
            }
        }
        rs.Close();

        QString sEntete;
        if (bVelmora)
            sEntete =
                g_s_Langue == QLatin1String("A") ? QStringLiteral("|K7350-207|3|") : QStringLiteral("|K7350-204|3|");
        WriteBarcodeImages(sData, sEntete);
    } catch (const std::exception &) {
        const AppError e = modUtil::currentError();
        modUtil::LogErr(Module, QStringLiteral("EncodeBarcode"), QStringLiteral(" Msg ..."), e.number(),
                        e.description());
        // Pictures of an earlier illustration must not pass for this one's.
        for (int i = 0; i < NbImages; ++i)
            if (!QFile::remove(Fichier_Image(i)))
                break;
    }
}

QString TQ_Barcode::EncodeIdentField(const QString &sNom, const QString &sProduct, const QString &sVersionProduit,
                                     const QString &sEncodingVersion) const
{
    const QString nom = sNom.toLower();
    if (nom == QLatin1String("produit"))
        return champ(sProduct);
    if (nom == QLatin1String("versionproduit"))
        return champ(sVersionProduit);
    if (nom == QLatin1String("versionenc"))
        return champ(sEncodingVersion);
    return {};
}

QString TQ_Barcode::EncodeRepresentantField(const QString &sNom, const QString & /*sType*/) const
{
    const QString nom = sNom.toLower();
    if (nom == QLatin1String("m_rap_re_code"))
        return champ(client().Re_Code);
    if (nom == QLatin1String("m_rap_re_nom"))
        return champ(client().Re_Nom);
    if (nom == QLatin1String("m_rap_re_prenom"))
        return champ(client().Re_Prenom);
    return {};
}

QString TQ_Barcode::EncodeClientField(const QString &sNom, const QString & /*sType*/) const
{
    const QString nom = sNom.toLower();
    if (nom == QLatin1String("m_rap_prenom"))
        return champ(client().Prenom);
    if (nom == QLatin1String("m_rap_nom"))
        return champ(client().Nom);
    if (nom == QLatin1String("m_rap_adresse"))
        return champ(client().Adresse);
    if (nom == QLatin1String("m_rap_ville"))
        return champ(client().Ville);
    if (nom == QLatin1String("m_rap_prov"))
        return champ(client().Prov);
    if (nom == QLatin1String("m_rap_cdpostal"))
        return champ(QString(client().CdPostal).remove(QChar(' ')));
    if (nom == QLatin1String("m_rap_tel"))
        return champ(client().Tel);
    if (nom == QLatin1String("m_rap_dtnais"))
        return champ(date(client().DtNais));
    if (nom == QLatin1String("m_rap_sexe"))
        return champ(client().Sexe);
    return {};
}

QString TQ_Barcode::EncodeProductField(const QString &sNom, const QString & /*sType*/) const
{
    const QString nom = sNom.toLower();
    if (nom == QLatin1String("m_fumeur"))
        return champ(drapeau(velmora().m_Fumeur.toLower() == QLatin1String("oui")));
    if (nom == QLatin1String("m_s_cd_malgrave"))
        return champ(velmora().m_s_Cd_MalGrave);
    if (nom == QLatin1String("m_cur_mtmalgrave"))
        return champ(Money::plainNumber(velmora().m_cur_MtMalGrave));
    if (nom == QLatin1String("m_s_cdpaiement"))
        return champ(velmora().m_s_CdPaiement);
    if (nom == QLatin1String("m_bgar_assvie"))
        return champ(drapeau(velmora().m_bGar_AssVie));
    if (nom == QLatin1String("m_bgar_rpdeces"))
        return champ(drapeau(velmora().m_bGar_RPDeces));
    if (nom == QLatin1String("m_bgar_exoprimes"))
        return champ(drapeau(velmora().m_bGar_ExoPrimes));
    if (nom == QLatin1String("m_b_rabais"))
        return champ(drapeau(velmora().m_b_Rabais));
    if (nom == QLatin1String("m_srabaisprog"))
        return champ(velmora().m_sRabaisProg);
    if (nom == QLatin1String("m_b_preneur"))
        return champ(drapeau(velmora().m_b_Preneur));
    if (nom == QLatin1String("m_b_preneur_cie"))
        return champ(drapeau(velmora().m_b_Preneur_CIE));
    if (nom == QLatin1String("m_prnom"))
        return champ(velmora().m_PrNom);
    if (nom == QLatin1String("m_prdtnais")) {
        // The form keeps today's date when no person pays.
        const QDate d = velmora().m_PrDtNais;
        return champ(d == Clock::today() ? QString() : date(d));
    }
    if (nom == QLatin1String("m_total_ann"))
        return champ(Money::plainNumber(velmora().m_Total_Ann));
    return {};
}

void TQ_Barcode::WriteBarcodeImages(const QString &sData, const QString &sEntete)
{
    sProd1.clear();
    sProd2.clear();
    sProd3.clear();

    const QList<uint> car = sData.toUcs4();
    // A third is never a half: plain rounding of length / 3.
    const qsizetype n = (car.size() + 1) / 3;
    if (n > 0) {
        sProd1 = sousTexte(car, 0, n);
        sProd2 = sousTexte(car, n, n);
        sProd3 = sousTexte(car, 2 * n);
    }

    GenerateBarcode(sEntete, 0, true);
    GenerateBarcode(sProd1, 1, false);
    if (videOuBlancs(sProd2))
        sProd2 = BarcodeVide;
    GenerateBarcode(sProd2, 2, false);
    if (videOuBlancs(sProd3))
        sProd3 = BarcodeVide;
    GenerateBarcode(sProd3, 3, false);
}

void TQ_Barcode::GenerateBarcode(const QString &sTexte, qint16 iNoImage, bool bEntete)
{
    ecrire(dessiner(sTexte, bEntete), Fichier_Image(iNoImage));
}
