#pragma once

#include "ClientScreen.h"
#include "Currency.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

class frmCalc_Velmora;

namespace db {
class Connection;
}

// What the barcodes carry of a Velmora submission: the form's published members of the same names.
struct BarcodeSubmission {
    QString m_Fumeur;  // "Oui" or "Non"
    QString m_s_Cd_MalGrave;
    Currency m_cur_MtMalGrave;
    QString m_s_CdPaiement;
    bool m_bGar_AssVie = false;
    bool m_bGar_RPDeces = false;
    bool m_bGar_ExoPrimes = false;
    bool m_b_Rabais = false;
    QString m_sRabaisProg;
    bool m_b_Preneur = false;
    bool m_b_Preneur_CIE = false;
    QString m_PrNom;
    QDate m_PrDtNais;  // today when there is no person payor
    Currency m_Total_Ann;

    static BarcodeSubmission from(const frmCalc_Velmora &form);
};

// Encodes a submission into the four barcode pictures of the illustration's summary: picture 0
// holds the header code of the illustration's language, pictures 1 to 3 the three segments of the
// "|"-separated field list. Which fields, in which order, is read from the rate database's
// definition tables for the product, the program's version and the encoding version.
class TQ_Barcode
{
public:
    TQ_Barcode();
    ~TQ_Barcode();
    TQ_Barcode(const TQ_Barcode &) = delete;
    TQ_Barcode &operator=(const TQ_Barcode &) = delete;

    // The three segments of the last encoding, an empty second or third one replaced by "BARCODE_VIDE|".
    QString sProd1;
    QString sProd2;
    QString sProd3;

    // The client and representative fields (the client screen's identity of the last hand-over).
    void Client(const ReportIdentity &frmClient);
    // The submission fields.
    void Velmora(const BarcodeSubmission &frmVelmora);

    // Writes the four pictures. Never fails to its caller: a failure is logged, and leaves none of
    // the pictures behind, so that the illustration shows no barcode rather than a stale one.
    void EncodeBarcode(const QString &sProduct, const QString &sEncodingVersion);

    // Where picture n (0 to 3) is written: "image<n>.bmp" in the program folder. The report
    // templates load them from there.
    static QString Fichier_Image(int n);

private:
    QString EncodeIdentField(const QString &sNom, const QString &sProduct, const QString &sVersionProduit,
                             const QString &sEncodingVersion) const;
    QString EncodeRepresentantField(const QString &sNom, const QString &sType) const;
    QString EncodeClientField(const QString &sNom, const QString &sType) const;
    QString EncodeProductField(const QString &sNom, const QString &sType) const;
    void WriteBarcodeImages(const QString &sData, const QString &sEntete);
    void GenerateBarcode(const QString &sTexte, qint16 iNoImage, bool bEntete);

    const ReportIdentity &client() const;
    const BarcodeSubmission &velmora() const;

    std::optional<ReportIdentity> m_frmClient;
    std::optional<BarcodeSubmission> m_frmVelmora;
    std::unique_ptr<db::Connection> m_cnTaux;
};
