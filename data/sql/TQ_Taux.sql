-- Rate database: rate tables, rules, requirement texts and barcode field definitions.
-- It holds no user data: the build makes it anew from this file whenever the file changes.
-- The product rate tables are added here as the products are built.
PRAGMA user_version = 1;

-- ---------------------------------------------------------------------------------------------
-- Velmora: premium rates, waiver rates, progressive premium-refund rates and underwriting
-- requirements.
--
-- THE RATES BELOW ARE SAMPLE RATES, made up from the simple formulas described here so that
-- every quote the Velmora form allows can be made. They are not the insurer's rates.
-- CURRENCY columns hold a count of ten-thousandths, hence CAST(round(x * 10000) AS INTEGER).
-- ---------------------------------------------------------------------------------------------

-- Annual rate per 1000 of the amount. One table per payment option; the 20-year table names
-- its plan column COMC.
CREATE TABLE tblVelmora_Taux_Paie_a_Vie (
    PAV_CdPlan_COMB          TEXT(5) NOT NULL,
    PAV_NbAge                SMALLINT NOT NULL,
    PAV_CdFumeur             TEXT(1) NOT NULL,
    PAV_Sexe                 TEXT(1) NOT NULL,
    PAV_CdVol_Assurance_STB1 TEXT(1) NOT NULL,
    PAV_MtTaux               CURRENCY,
    PRIMARY KEY (PAV_CdPlan_COMB, PAV_NbAge, PAV_CdFumeur, PAV_Sexe, PAV_CdVol_Assurance_STB1)
);
CREATE TABLE tblVelmora_Taux_Paie_20_Ans (
    P20_CdPlan_COMC          TEXT(5) NOT NULL,
    P20_NbAge                SMALLINT NOT NULL,
    P20_CdFumeur             TEXT(1) NOT NULL,
    P20_Sexe                 TEXT(1) NOT NULL,
    P20_CdVol_Assurance_STB1 TEXT(1) NOT NULL,
    P20_MtTaux               CURRENCY,
    PRIMARY KEY (P20_CdPlan_COMC, P20_NbAge, P20_CdFumeur, P20_Sexe, P20_CdVol_Assurance_STB1)
);
CREATE TABLE tblVelmora_Taux_Paie_65_Ans (
    P65_CdPlan_COMB          TEXT(5) NOT NULL,
    P65_NbAge                SMALLINT NOT NULL,
    P65_CdFumeur             TEXT(1) NOT NULL,
    P65_Sexe                 TEXT(1) NOT NULL,
    P65_CdVol_Assurance_STB1 TEXT(1) NOT NULL,
    P65_MtTaux               CURRENCY,
    PRIMARY KEY (P65_CdPlan_COMB, P65_NbAge, P65_CdFumeur, P65_Sexe, P65_CdVol_Assurance_STB1)
);

-- Waiver of premiums: rate per 100 of the premium waived, by age and sex.
CREATE TABLE tblVelmora_Taux_Exo_Primes (
    EXO_NbAge  SMALLINT NOT NULL,
    EXO_Sexe   TEXT(1) NOT NULL,
    EXO_MtTaux CURRENCY,
    PRIMARY KEY (EXO_NbAge, EXO_Sexe)
);

-- Progressive refund of premiums: share of the premiums paid refunded, by policy year (from 1).
CREATE TABLE tblVelmora_PC_Remb_Primes_Progressif (
    RPP_NbAnneeAss           SMALLINT NOT NULL PRIMARY KEY,
    RPP_Taux_Remb_Progressif CURRENCY
);

-- Underwriting requirements of an age band and an amount band (bounds inclusive), in sequence.
CREATE TABLE tblVelmora_Exigence (
    VelmoraExig_NoRec         INTEGER PRIMARY KEY AUTOINCREMENT,
    VelmoraExig_NbAge_De      SMALLINT,
    VelmoraExig_NbAge_A       SMALLINT,
    VelmoraExig_MontantMin    CURRENCY,
    VelmoraExig_MontantMax    CURRENCY,
    VelmoraExig_NoSeq         SMALLINT,
    VelmoraExig_CdExigence    TEXT(30),
    VelmoraExig_CdExigenceAng TEXT(30)
);
CREATE INDEX idxVelmora_Exigence_Bande ON tblVelmora_Exigence
    (VelmoraExig_NbAge_De, VelmoraExig_NbAge_A, VelmoraExig_MontantMin, VelmoraExig_MontantMax, VelmoraExig_NoSeq);

-- Texts of the requirements, keyed by the French code (the English text too).
CREATE TABLE tblVelmora_ExigenceTexte (
    VelmoraExigTxt_CdExigence TEXT(30) NOT NULL PRIMARY KEY,
    VelmoraExigTxt_Texte      TEXT(255),
    VelmoraExigTxt_TexteAng   TEXT(255)
);

-- Sample rates per 1000, for payment for life, at age a:
--     base(coverage) x growth(coverage)^a x smoker x sex x volume
-- rising with age, higher for smokers and for more illnesses, lower for larger amounts.
--   coverage (plan code suffix)              base at age 0   growth per year of age
--     critical illness, 4 illnesses  (004)       0.40             1.065
--     critical illness, 24 illnesses (024)       0.62             1.065
--     critical illness, 25 illnesses (025)       0.66             1.065
--     life rider, 4 illnesses        (0V1)       0.30             1.072
--     life rider, 24 or 25 illnesses (0V2)       0.32             1.072
--     refund at death, 4 illnesses   (0R1)       0.06             1.060
--     refund at death, 24 illnesses  (0R2)       0.09             1.060
--     refund at death, 25 illnesses  (0R3)       0.10             1.060
--   smoker: C (under 18) 1.00, N (non-smoker, 18 and over) 1.00, S (smoker, 18 and over) 1.85
--   sex: M 1.00, F 0.95
--   volume: 1 (up to 99 000) 1.00, 2 (up to 249 000) 0.92, 3 (above) 0.85
-- A shorter payment period costs more each year, the more so the longer the insured would
-- otherwise pay (taking 85 as the age payments would end for life):
--   paid in 20 years (MC), ages 0 to 60:   life rate x (1 + (65 - a) / 40)
--   paid to age 65 (MB), ages 1 to 45:     life rate x (1 + 10 / (65 - a))
-- Every rate is rounded to four decimals.
CREATE TEMP TABLE velm_courbe AS
WITH RECURSIVE
    garantie(suffixe, base, croissance) AS (
        VALUES ('004', 0.40, 1.065), ('024', 0.62, 1.065), ('025', 0.66, 1.065),
               ('0V1', 0.30, 1.072), ('0V2', 0.32, 1.072),
               ('0R1', 0.06, 1.060), ('0R2', 0.09, 1.060), ('0R3', 0.10, 1.060)),
    courbe(suffixe, age, taux, croissance) AS (
        SELECT suffixe, 0, base, croissance FROM garantie
        UNION ALL
        SELECT suffixe, age + 1, taux * croissance, croissance FROM courbe WHERE age < 60)
SELECT suffixe, age, taux FROM courbe;

CREATE TEMP TABLE velm_facteur AS
WITH
    fumeur(cd_fumeur, f_fumeur, age_min, age_max) AS (
        VALUES ('C', 1.00, 0, 17), ('N', 1.00, 18, 60), ('S', 1.85, 18, 60)),
    sexe(cd_sexe, f_sexe) AS (VALUES ('M', 1.00), ('F', 0.95)),
    volume(cd_vol, f_vol) AS (VALUES ('1', 1.00), ('2', 0.92), ('3', 0.85))
SELECT c.suffixe, c.age, cd_fumeur, cd_sexe, cd_vol, c.taux * f_fumeur * f_sexe * f_vol AS taux
FROM velm_courbe c, fumeur, sexe, volume
WHERE c.age BETWEEN age_min AND age_max;

INSERT INTO tblVelmora_Taux_Paie_a_Vie
    (PAV_CdPlan_COMB, PAV_NbAge, PAV_CdFumeur, PAV_Sexe, PAV_CdVol_Assurance_STB1, PAV_MtTaux)
SELECT 'MA' || suffixe, age, cd_fumeur, cd_sexe, cd_vol, CAST(round(round(taux, 4) * 10000) AS INTEGER)
FROM velm_facteur;

INSERT INTO tblVelmora_Taux_Paie_20_Ans
    (P20_CdPlan_COMC, P20_NbAge, P20_CdFumeur, P20_Sexe, P20_CdVol_Assurance_STB1, P20_MtTaux)
SELECT 'MC' || suffixe, age, cd_fumeur, cd_sexe, cd_vol,
       CAST(round(round(taux * (1 + (65 - age) / 40.0), 4) * 10000) AS INTEGER)
FROM velm_facteur;

INSERT INTO tblVelmora_Taux_Paie_65_Ans
    (P65_CdPlan_COMB, P65_NbAge, P65_CdFumeur, P65_Sexe, P65_CdVol_Assurance_STB1, P65_MtTaux)
SELECT 'MB' || suffixe, age, cd_fumeur, cd_sexe, cd_vol,
       CAST(round(round(taux * (1 + 10.0 / (65 - age)), 4) * 10000) AS INTEGER)
FROM velm_facteur
WHERE age BETWEEN 1 AND 45;

DROP TABLE velm_facteur;
DROP TABLE velm_courbe;

-- Sample waiver rates per 100 of the premium, ages 18 to 55 (the ages the rider is offered at):
--     3.00 x 1.03^(a - 18), x 1.15 for women; rounded to four decimals.
INSERT INTO tblVelmora_Taux_Exo_Primes (EXO_NbAge, EXO_Sexe, EXO_MtTaux)
WITH RECURSIVE
    exo(age, taux) AS (
        SELECT 18, 3.00
        UNION ALL
        SELECT age + 1, taux * 1.03 FROM exo WHERE age < 55),
    sexe(cd_sexe, f_sexe) AS (VALUES ('M', 1.00), ('F', 1.15))
SELECT age, cd_sexe, CAST(round(round(taux * f_sexe, 4) * 10000) AS INTEGER) FROM exo, sexe;

-- Sample progressive refund, policy years 1 to 101 (an insured of 0 reaches 100 in year 101):
-- nothing in years 1 to 9, 10 % in year 10, then 6 points more a year up to 100 % from year 25.
INSERT INTO tblVelmora_PC_Remb_Primes_Progressif (RPP_NbAnneeAss, RPP_Taux_Remb_Progressif)
WITH RECURSIVE
    annee(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM annee WHERE n < 101)
SELECT n, CAST(round(CASE WHEN n < 10 THEN 0
                          WHEN n >= 25 THEN 1
                          ELSE 0.10 + 0.06 * (n - 10) END * 10000) AS INTEGER)
FROM annee;

-- Sample requirements. Age bands 0-17, 18-40, 41-50, 51-60 and amount bands 25 000-100 000,
-- 100 000-250 000, 250 000-500 000, 500 000-1 000 000 (the first two are one band under 18);
-- a band starts one ten-thousandth above the end of the one before it, so no amount falls
-- between two bands.
INSERT INTO tblVelmora_ExigenceTexte (VelmoraExigTxt_CdExigence, VelmoraExigTxt_Texte, VelmoraExigTxt_TexteAng) VALUES
    ('DJ',   'Déclaration juvénile signée par le parent ou le tuteur', 'Juvenile statement signed by the parent or guardian'),
    ('QM',   'Questionnaire médical rempli par le proposant', 'Medical questionnaire completed by the applicant'),
    ('AU',   'Analyse d''urine', 'Urinalysis'),
    ('PARA', 'Examen paramédical', 'Paramedical examination'),
    ('PS',   'Profil sanguin complet', 'Complete blood profile'),
    ('ECG',  'Électrocardiogramme au repos', 'Resting electrocardiogram'),
    ('ECGE', 'Électrocardiogramme à l''effort', 'Exercise electrocardiogram'),
    ('RMT',  'Rapport du médecin traitant', 'Attending physician''s statement'),
    ('QF',   'Questionnaire financier', 'Financial questionnaire'),
    ('RXP',  'Radiographie pulmonaire', 'Chest X-ray');

INSERT INTO tblVelmora_Exigence
    (VelmoraExig_NbAge_De, VelmoraExig_NbAge_A, VelmoraExig_MontantMin, VelmoraExig_MontantMax,
     VelmoraExig_NoSeq, VelmoraExig_CdExigence, VelmoraExig_CdExigenceAng)
WITH
    bande(no_bande, age_de, age_a, montant_min, montant_max) AS (VALUES
        (1,  0, 17,  25000,       250000),
        (2,  0, 17, 250000.0001,  500000),
        (3,  0, 17, 500000.0001, 1000000),
        (4, 18, 40,  25000,       100000),
        (5, 18, 40, 100000.0001,  250000),
        (6, 18, 40, 250000.0001,  500000),
        (7, 18, 40, 500000.0001, 1000000),
        (8, 41, 50,  25000,       100000),
        (9, 41, 50, 100000.0001,  250000),
        (10, 41, 50, 250000.0001,  500000),
        (11, 41, 50, 500000.0001, 1000000),
        (12, 51, 60,  25000,       100000),
        (13, 51, 60, 100000.0001,  250000),
        (14, 51, 60, 250000.0001,  500000),
        (15, 51, 60, 500000.0001, 1000000)),
    exigence(no_bande, no_seq, cd) AS (VALUES
        (1, 1, 'DJ'),
        (2, 1, 'DJ'), (2, 2, 'RMT'),
        (3, 1, 'DJ'), (3, 2, 'RMT'), (3, 3, 'QF'),
        (4, 1, 'QM'),
        (5, 1, 'QM'), (5, 2, 'AU'),
        (6, 1, 'PARA'), (6, 2, 'AU'), (6, 3, 'PS'),
        (7, 1, 'PARA'), (7, 2, 'AU'), (7, 3, 'PS'), (7, 4, 'ECG'), (7, 5, 'QF'),
        (8, 1, 'QM'), (8, 2, 'AU'),
        (9, 1, 'PARA'), (9, 2, 'AU'), (9, 3, 'PS'),
        (10, 1, 'PARA'), (10, 2, 'AU'), (10, 3, 'PS'), (10, 4, 'ECG'),
        (11, 1, 'PARA'), (11, 2, 'AU'), (11, 3, 'PS'), (11, 4, 'ECG'), (11, 5, 'RMT'), (11, 6, 'QF'),
        (12, 1, 'PARA'), (12, 2, 'AU'),
        (13, 1, 'PARA'), (13, 2, 'AU'), (13, 3, 'PS'), (13, 4, 'ECG'),
        (14, 1, 'PARA'), (14, 2, 'AU'), (14, 3, 'PS'), (14, 4, 'ECG'), (14, 5, 'RMT'),
        (15, 1, 'PARA'), (15, 2, 'AU'), (15, 3, 'PS'), (15, 4, 'ECGE'), (15, 5, 'RMT'), (15, 6, 'QF'),
        (15, 7, 'RXP')),
    -- The English code of each French one.
    code(cd, cd_ang) AS (VALUES
        ('DJ', 'JS'), ('QM', 'MQ'), ('AU', 'UA'), ('PARA', 'PARA'), ('PS', 'BP'), ('ECG', 'ECG'),
        ('ECGE', 'XECG'), ('RMT', 'APS'), ('QF', 'FQ'), ('RXP', 'CXR'))
SELECT b.age_de, b.age_a, CAST(round(b.montant_min * 10000) AS INTEGER), CAST(round(b.montant_max * 10000) AS INTEGER),
       e.no_seq, e.cd, c.cd_ang
FROM bande b JOIN exigence e ON e.no_bande = b.no_bande JOIN code c ON c.cd = e.cd
ORDER BY b.no_bande, e.no_seq;

-- ---------------------------------------------------------------------------------------------
-- Submission barcode: which fields the illustration's barcodes carry, and in which order.
-- A list belongs to one product (8: Velmora), one program version (major.minor.revision) and
-- one encoding version; a program built under another version number finds no list of its own
-- and encodes no field until rows are added for it.
-- An entry either names a field itself or points to a group of sub-fields that replaces it.
-- Enc_SubDescDictId says which vocabulary a sub-field's name belongs to:
-- 1 identification, 5 client, 6 representative.
-- ---------------------------------------------------------------------------------------------
CREATE TABLE t_Enc_Definition (
    Enc_IdProduit       SMALLINT NOT NULL,
    Enc_VersionProduit  TEXT(20) NOT NULL,
    Enc_VersionEnc      SMALLINT NOT NULL,
    Enc_Sequence        SMALLINT NOT NULL,
    Enc_NomCtrlVar      TEXT(50),
    Enc_TypeCtrlVar     TEXT(20),
    Enc_SubDefinitionId INTEGER,
    Enc_Actif           BOOLEAN NOT NULL DEFAULT 0,
    PRIMARY KEY (Enc_IdProduit, Enc_VersionProduit, Enc_VersionEnc, Enc_Sequence)
);
CREATE TABLE t_Enc_SubDefinition (
    Enc_SubDefinitionId INTEGER NOT NULL,
    Enc_Sequence        SMALLINT NOT NULL,
    Enc_NomCtrlVar      TEXT(50),
    Enc_TypeCtrlVar     TEXT(20),
    Enc_SubDescDictId   SMALLINT,
    Enc_Actif           BOOLEAN NOT NULL DEFAULT 0,
    PRIMARY KEY (Enc_SubDefinitionId, Enc_Sequence)
);

-- Groups 1 (identification), 2 (client) and 3 (representative).
INSERT INTO t_Enc_SubDefinition
    (Enc_SubDefinitionId, Enc_Sequence, Enc_NomCtrlVar, Enc_TypeCtrlVar, Enc_SubDescDictId, Enc_Actif)
VALUES
    (1, 1, 'produit',         'String', 1, 1),
    (1, 2, 'versionproduit',  'String', 1, 1),
    (1, 3, 'versionenc',      'String', 1, 1),
    (2, 1, 'm_Rap_Prenom',    'String', 5, 1),
    (2, 2, 'm_Rap_Nom',       'String', 5, 1),
    (2, 3, 'm_Rap_Adresse',   'String', 5, 1),
    (2, 4, 'm_Rap_Ville',     'String', 5, 1),
    (2, 5, 'm_Rap_Prov',      'String', 5, 1),
    (2, 6, 'm_Rap_CdPostal',  'String', 5, 1),
    (2, 7, 'm_Rap_Tel',       'String', 5, 1),
    (2, 8, 'm_Rap_DtNais',    'Date',   5, 1),
    (2, 9, 'm_Rap_Sexe',      'String', 5, 1),
    (3, 1, 'm_Rap_Re_Code',   'String', 6, 1),
    (3, 2, 'm_Rap_Re_Nom',    'String', 6, 1),
    (3, 3, 'm_Rap_Re_Prenom', 'String', 6, 1);

-- Velmora, version 2015.1.0, encoding 1.
INSERT INTO t_Enc_Definition
    (Enc_IdProduit, Enc_VersionProduit, Enc_VersionEnc, Enc_Sequence, Enc_NomCtrlVar, Enc_TypeCtrlVar,
     Enc_SubDefinitionId, Enc_Actif)
VALUES
    (8, '2015.1.0', 1,  1, 'Identification',   'Groupe',   1,    1),
    (8, '2015.1.0', 1,  2, 'Client',           'Groupe',   2,    1),
    (8, '2015.1.0', 1,  3, 'Representant',     'Groupe',   3,    1),
    (8, '2015.1.0', 1,  4, 'm_Fumeur',         'Boolean',  NULL, 1),
    (8, '2015.1.0', 1,  5, 'm_s_Cd_MalGrave',  'String',   NULL, 1),
    (8, '2015.1.0', 1,  6, 'm_cur_MtMalGrave', 'Currency', NULL, 1),
    (8, '2015.1.0', 1,  7, 'm_s_CdPaiement',   'String',   NULL, 1),
    (8, '2015.1.0', 1,  8, 'm_bGar_AssVie',    'Boolean',  NULL, 1),
    (8, '2015.1.0', 1,  9, 'm_bGar_RPDeces',   'Boolean',  NULL, 1),
    (8, '2015.1.0', 1, 10, 'm_bGar_ExoPrimes', 'Boolean',  NULL, 1),
    (8, '2015.1.0', 1, 11, 'm_b_Rabais',       'Boolean',  NULL, 1),
    (8, '2015.1.0', 1, 12, 'm_sRabaisProg',    'String',   NULL, 1),
    (8, '2015.1.0', 1, 13, 'm_b_Preneur',      'Boolean',  NULL, 1),
    (8, '2015.1.0', 1, 14, 'm_b_Preneur_CIE',  'Boolean',  NULL, 1),
    (8, '2015.1.0', 1, 15, 'm_PrNom',          'String',   NULL, 1),
    (8, '2015.1.0', 1, 16, 'm_PrDtNais',       'Date',     NULL, 1),
    (8, '2015.1.0', 1, 17, 'm_Total_Ann',      'Currency', NULL, 1);

-- ---------------------------------------------------------------------------------------------
-- Kestal 2000 - T100: base premium rates by amount band, rider rates, underwriting
-- requirements with their texts, and the cash and paid-up values of the illustration.
--
-- THE RATES BELOW ARE SAMPLE RATES, made up from the simple formulas described here so that
-- every quote the Kestal form allows can be made. They are not the insurer's rates.
-- Ages are ages at the nearest birthday: the form quotes insureds of 0 to 80.
-- CURRENCY columns hold a count of ten-thousandths, hence CAST(round(x * 10000) AS INTEGER).
-- ---------------------------------------------------------------------------------------------

-- Base premium per 1000 of the base amount, by age, sex ("H"/"F"), smoker status ("Oui"/"Non")
-- and amount band (bounds inclusive; the first band that holds the amount wins).
CREATE TABLE tblT100Base (
    T100Base_NoRec      INTEGER PRIMARY KEY AUTOINCREMENT,
    T100Base_NbAge      SMALLINT NOT NULL,
    T100Base_Sexe       TEXT(1) NOT NULL,
    T100Base_Fumeur     TEXT(3) NOT NULL,
    T100Base_MtPrime    CURRENCY,
    T100Base_MontantMin CURRENCY,
    T100Base_MontantMax CURRENCY
);
CREATE INDEX idxT100Base_Bande ON tblT100Base (T100Base_NbAge, T100Base_Sexe, T100Base_Fumeur, T100Base_MontantMin);

-- Waiver of premiums (EPP for the owner, EPA for the insured): rate per 100 of the premiums.
CREATE TABLE tbl_Gar_EPP (
    EPP_NoRec   INTEGER PRIMARY KEY AUTOINCREMENT,
    EPP_NbAge   SMALLINT NOT NULL,
    EPP_Sexe    TEXT(1) NOT NULL,
    EPP_MtPrime CURRENCY,
    UNIQUE (EPP_NbAge, EPP_Sexe)
);

-- Waiver of premiums on the owner's death or disability until the insured turns 25: rate per
-- 100 of the premiums, by the owner's age and the number of premiums still to pay.
CREATE TABLE tbl_Gar_EPP25 (
    EPP25_NoRec     INTEGER PRIMARY KEY AUTOINCREMENT,
    EPP25_NbAge     SMALLINT NOT NULL,
    EPP25_NbrePRIME SMALLINT NOT NULL,
    EPP25_MtPrime   CURRENCY,
    UNIQUE (EPP25_NbAge, EPP25_NbrePRIME)
);

-- Accidental death and dismemberment, single (DIMTI) and double (DID): rate per 1000.
CREATE TABLE tbl_Gar_DIMTI (
    DIMTI_NoRec   INTEGER PRIMARY KEY AUTOINCREMENT,
    DIMTI_NbAge   SMALLINT NOT NULL UNIQUE,
    DIMTI_MtPrime CURRENCY
);
CREATE TABLE tbl_Gar_DID (
    DID_NoRec   INTEGER PRIMARY KEY AUTOINCREMENT,
    DID_NbAge   SMALLINT NOT NULL UNIQUE,
    DID_MtPrime CURRENCY
);

-- Full refund of premiums after a duration in years: rate per 10 of the premiums. The form
-- offers the durations this table holds for the insured's age.
CREATE TABLE tbl_Gar_RIP (
    RIP_NoRec   INTEGER PRIMARY KEY AUTOINCREMENT,
    RIP_NbAge   SMALLINT NOT NULL,
    RIP_NbDuree SMALLINT NOT NULL,
    RIP_MtPrime CURRENCY,
    UNIQUE (RIP_NbAge, RIP_NbDuree)
);

-- Guaranteed insurability: rate per 1000 of the GA amount.
CREATE TABLE tbl_Gar_GA40 (
    GA40_NoRec   INTEGER PRIMARY KEY AUTOINCREMENT,
    GA40_NbAge   SMALLINT NOT NULL UNIQUE,
    GA40_MtPrime CURRENCY
);

-- Underwriting requirement of an age and a band of the amount insured (base + GA), bounds
-- inclusive. Age 61 stands for every age above 60.
CREATE TABLE tblT100Exigence (
    T100Exig_NoRec      INTEGER PRIMARY KEY AUTOINCREMENT,
    T100Exig_NbAge      SMALLINT NOT NULL,
    T100Exig_MontantMin CURRENCY,
    T100Exig_MontantMax CURRENCY,
    T100Exig_NoExigence SMALLINT
);
CREATE INDEX idxT100Exigence_Bande ON tblT100Exigence (T100Exig_NbAge, T100Exig_MontantMin);

-- The text of a requirement as the illustration prints it (the Kestal illustration is in
-- French only); at most 250 characters, the width of the report column that receives it.
CREATE TABLE tblT100ExigenceTexte (
    T100ExigTxt_NoRec      INTEGER PRIMARY KEY AUTOINCREMENT,
    T100ExigTxt_NoExigence SMALLINT NOT NULL UNIQUE,
    T100ExigTxt_Texte      TEXT(250)
);

-- Cash value and paid-up amount per 1000 of the base amount, by age at issue and policy year.
CREATE TABLE tblT100ValRachat (
    Rachat_NoRec      INTEGER PRIMARY KEY AUTOINCREMENT,
    Rachat_NbAge      SMALLINT NOT NULL,
    Rachat_NbDuree    SMALLINT NOT NULL,
    Rachat_MtAss_Lib  CURRENCY,
    Rachat_MtVal_Rac  CURRENCY,
    UNIQUE (Rachat_NbAge, Rachat_NbDuree)
);

-- Sample base rates per 1000, ages 0 to 80:
--     1.20 x 1.055^a x sex x smoker x band, rounded to the cent
--   sex: H 1.00, F 0.80
--   smoker: "Non" 1.00, "Oui" 1.75 from age 18 (one rate under 18 whatever is declared)
--   band:   10 000 -    24 999.9999   1.10
--           25 000 -    49 999.9999   1.00
--           50 000 -    99 999.9999   0.95
--          100 000 -   249 999.9999   0.90
--          250 000 -   499 999.9999   0.86
--          500 000 - 1 000 000        0.83
-- A band starts one ten-thousandth above the end of the one before it, so no amount from
-- 10 000 to 1 000 000 (the form's range) falls between two bands.
INSERT INTO tblT100Base
    (T100Base_NbAge, T100Base_Sexe, T100Base_Fumeur, T100Base_MtPrime, T100Base_MontantMin, T100Base_MontantMax)
WITH RECURSIVE
    courbe(age, taux) AS (
        SELECT 0, 1.20
        UNION ALL
        SELECT age + 1, taux * 1.055 FROM courbe WHERE age < 80),
    sexe(cd_sexe, f_sexe) AS (VALUES ('H', 1.00), ('F', 0.80)),
    fumeur(cd_fumeur, f_fumeur) AS (VALUES ('Non', 1.00), ('Oui', 1.75)),
    bande(montant_min, montant_max, f_bande) AS (VALUES
        (  10000,        24999.9999, 1.10),
        (  25000,        49999.9999, 1.00),
        (  50000,        99999.9999, 0.95),
        ( 100000,       249999.9999, 0.90),
        ( 250000,       499999.9999, 0.86),
        ( 500000,      1000000,      0.83))
SELECT age, cd_sexe, cd_fumeur,
       CAST(round(round(taux * f_sexe * CASE WHEN age < 18 THEN 1.00 ELSE f_fumeur END * f_bande, 2) * 10000)
            AS INTEGER),
       CAST(round(montant_min * 10000) AS INTEGER), CAST(round(montant_max * 10000) AS INTEGER)
FROM courbe, sexe, fumeur, bande
ORDER BY age, cd_sexe, cd_fumeur, montant_min;

-- Sample waiver rates per 100 of the premiums, ages 18 to 55 (EPP is offered to owners of 18
-- to 55, EPA to insureds of 18 to 55): 2.50 x 1.045^(a - 18), x 1.20 for women; to the cent.
INSERT INTO tbl_Gar_EPP (EPP_NbAge, EPP_Sexe, EPP_MtPrime)
WITH RECURSIVE
    courbe(age, taux) AS (
        SELECT 18, 2.50
        UNION ALL
        SELECT age + 1, taux * 1.045 FROM courbe WHERE age < 55),
    sexe(cd_sexe, f_sexe) AS (VALUES ('H', 1.00), ('F', 1.20))
SELECT age, cd_sexe, CAST(round(round(taux * f_sexe, 2) * 10000) AS INTEGER)
FROM courbe, sexe
ORDER BY age, cd_sexe;

-- Sample EPP25 rates per 100 of the premiums, owners of 18 to 54 and 1 to 25 premiums left,
-- never past the owner's 60th birthday: 1.20 x 1.05^(a - 18) x (1 + n / 20); to the cent.
-- (The form asks for min(25 - insured's age, 60 - owner's age) premiums, insureds being 0 to 17.)
INSERT INTO tbl_Gar_EPP25 (EPP25_NbAge, EPP25_NbrePRIME, EPP25_MtPrime)
WITH RECURSIVE
    courbe(age, taux) AS (
        SELECT 18, 1.20
        UNION ALL
        SELECT age + 1, taux * 1.05 FROM courbe WHERE age < 54),
    nombre(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM nombre WHERE n < 25)
SELECT age, n, CAST(round(round(taux * (1 + n / 20.0), 2) * 10000) AS INTEGER)
FROM courbe, nombre
WHERE n <= 60 - age
ORDER BY age, n;

-- Sample accidental death rates per 1000, ages 0 to 60 (the ages both riders are offered at):
-- DIMTI 0.60 + 0.01 a, DID 1.10 + 0.02 a.
INSERT INTO tbl_Gar_DIMTI (DIMTI_NbAge, DIMTI_MtPrime)
WITH RECURSIVE age(a) AS (SELECT 0 UNION ALL SELECT a + 1 FROM age WHERE a < 60)
SELECT a, CAST(round((0.60 + 0.01 * a) * 10000) AS INTEGER) FROM age;

INSERT INTO tbl_Gar_DID (DID_NbAge, DID_MtPrime)
WITH RECURSIVE age(a) AS (SELECT 0 UNION ALL SELECT a + 1 FROM age WHERE a < 60)
SELECT a, CAST(round((1.10 + 0.02 * a) * 10000) AS INTEGER) FROM age;

-- Sample refund-of-premium rates per 10 of the premiums, ages 0 to 55 (the ages RIP is offered
-- at), for the durations of 10, 15, 20, 25 and 30 years that end by the insured's 75th
-- birthday (so every age has at least 10, 15 and 20): 0.45 x 1.03^a x duration, to the cent,
-- the shorter durations costing more:
--   duration: 10 years 2.60, 15 years 1.80, 20 years 1.35, 25 years 1.10, 30 years 0.95
INSERT INTO tbl_Gar_RIP (RIP_NbAge, RIP_NbDuree, RIP_MtPrime)
WITH RECURSIVE
    courbe(age, taux) AS (
        SELECT 0, 0.45
        UNION ALL
        SELECT age + 1, taux * 1.03 FROM courbe WHERE age < 55),
    duree(nb_duree, f_duree) AS (VALUES (10, 2.60), (15, 1.80), (20, 1.35), (25, 1.10), (30, 0.95))
SELECT age, nb_duree, CAST(round(round(taux * f_duree, 2) * 10000) AS INTEGER)
FROM courbe, duree
WHERE age + nb_duree <= 75
ORDER BY age, nb_duree;

-- Sample guaranteed-insurability rates per 1000, ages 0 to 37 (the ages GA is offered at):
-- 0.85 x 1.02^a, to the cent.
INSERT INTO tbl_Gar_GA40 (GA40_NbAge, GA40_MtPrime)
WITH RECURSIVE
    courbe(age, taux) AS (
        SELECT 0, 0.85
        UNION ALL
        SELECT age + 1, taux * 1.02 FROM courbe WHERE age < 37)
SELECT age, CAST(round(round(taux, 2) * 10000) AS INTEGER) FROM courbe;

-- Sample requirements, one per age and band of the amount insured (base + GA: 10 000 to
-- 1 025 000 on the form). Age bands 0-17, 18-40, 41-50, 51-60 and 61 (above 60); amount
-- bands 0-100 000, 100 000-250 000, 250 000-500 000, 500 000-1 000 000 and 1 000 000-
-- 5 000 000, each starting one ten-thousandth above the end of the one before it.
INSERT INTO tblT100ExigenceTexte (T100ExigTxt_NoExigence, T100ExigTxt_Texte) VALUES
    (1,  'Déclaration d''assurabilité juvénile signée par le parent ou le tuteur.'),
    (2,  'Déclaration juvénile signée par le parent ou le tuteur; rapport du médecin traitant.'),
    (3,  'Déclaration juvénile signée par le parent ou le tuteur; rapport du médecin traitant; '
         || 'questionnaire financier du preneur.'),
    (4,  'Questionnaire médical rempli par le proposant.'),
    (5,  'Questionnaire médical; analyse d''urine.'),
    (6,  'Examen paramédical; analyse d''urine; profil sanguin complet.'),
    (7,  'Examen paramédical; analyse d''urine; profil sanguin complet; électrocardiogramme au repos.'),
    (8,  'Examen paramédical; analyse d''urine; profil sanguin complet; électrocardiogramme au repos; '
         || 'questionnaire financier.'),
    (9,  'Examen médical complet; analyse d''urine; profil sanguin complet; électrocardiogramme à l''effort; '
         || 'rapport du médecin traitant; questionnaire financier; rapport d''inspection.'),
    (10, 'Examen paramédical; analyse d''urine; profil sanguin complet; rapport du médecin traitant.'),
    (11, 'Examen médical complet; analyse d''urine; profil sanguin complet; électrocardiogramme au repos; '
         || 'rapport du médecin traitant; évaluation cognitive.'),
    (12, 'Examen médical complet; analyses de sang et d''urine; électrocardiogramme à l''effort; '
         || 'radiographie pulmonaire; rapport du médecin traitant; questionnaire financier; rapport d''inspection.');

INSERT INTO tblT100Exigence (T100Exig_NbAge, T100Exig_MontantMin, T100Exig_MontantMax, T100Exig_NoExigence)
WITH RECURSIVE
    age(a) AS (SELECT 0 UNION ALL SELECT a + 1 FROM age WHERE a < 61),
    bande_age(age_de, age_a, no_bande_age) AS (VALUES
        (0, 17, 1), (18, 40, 2), (41, 50, 3), (51, 60, 4), (61, 61, 5)),
    bande_montant(no_bande_montant, montant_min, montant_max) AS (VALUES
        (1,        0,          100000),
        (2,   100000.0001,     250000),
        (3,   250000.0001,     500000),
        (4,   500000.0001,    1000000),
        (5,  1000000.0001,    5000000)),
    -- The requirement of each age band (rows) and amount band (columns 1 to 5).
    exigence(no_bande_age, no_bande_montant, no_exigence) AS (VALUES
        (1, 1, 1),  (1, 2, 2),  (1, 3, 2),  (1, 4, 3),  (1, 5, 3),
        (2, 1, 4),  (2, 2, 5),  (2, 3, 6),  (2, 4, 8),  (2, 5, 9),
        (3, 1, 5),  (3, 2, 6),  (3, 3, 7),  (3, 4, 8),  (3, 5, 9),
        (4, 1, 6),  (4, 2, 7),  (4, 3, 8),  (4, 4, 9),  (4, 5, 9),
        (5, 1, 10), (5, 2, 11), (5, 3, 11), (5, 4, 12), (5, 5, 12))
SELECT a, CAST(round(m.montant_min * 10000) AS INTEGER), CAST(round(m.montant_max * 10000) AS INTEGER), e.no_exigence
FROM age
    JOIN bande_age b ON a BETWEEN b.age_de AND b.age_a
    JOIN exigence e ON e.no_bande_age = b.no_bande_age
    JOIN bande_montant m ON m.no_bande_montant = e.no_bande_montant
ORDER BY a, m.montant_min;

-- Sample cash and paid-up values per 1000, ages at issue 0 to 80, policy years 1 to the year
-- the insured reaches 100. With A(y) = 0.08 + 0.92 (y / 100)^2 the single premium of 1 at
-- attained age y, a the age at issue and t the policy year:
--   reserve      (A(a + t) - A(a)) / (1 - A(a))
--   cash value   1000 x reserve x surrender scale: 0 before year 10, then (t - 9) / 10 up to 1
--   paid-up      cash value / A(a + t)
-- both to the cent: both grow with the years and reach 1000 at 100.
INSERT INTO tblT100ValRachat (Rachat_NbAge, Rachat_NbDuree, Rachat_MtAss_Lib, Rachat_MtVal_Rac)
WITH RECURSIVE
    age(a) AS (SELECT 0 UNION ALL SELECT a + 1 FROM age WHERE a < 80),
    annee(a, t) AS (
        SELECT a, 1 FROM age
        UNION ALL
        SELECT a, t + 1 FROM annee WHERE a + t < 100),
    prime_unique(a, t, a_emission, a_atteint) AS (
        SELECT a, t, 0.08 + 0.92 * (a / 100.0) * (a / 100.0), 0.08 + 0.92 * ((a + t) / 100.0) * ((a + t) / 100.0)
        FROM annee),
    valeur(a, t, rachat, a_atteint) AS (
        SELECT a, t, 1000 * (a_atteint - a_emission) / (1 - a_emission)
                     * CASE WHEN t < 10 THEN 0 ELSE min(1.0, (t - 9) / 10.0) END,
               a_atteint
        FROM prime_unique)
SELECT a, t, CAST(round(round(rachat / a_atteint, 2) * 10000) AS INTEGER), CAST(round(round(rachat, 2) * 10000) AS INTEGER)
FROM valeur
ORDER BY a, t;

-- ---------------------------------------------------------------------------------------------
-- Corvantique: life, disability and health rates, the disability factors and maxima, the
-- product parameters, underwriting requirements with their texts, and the occupations of the
-- class chooser.
--
-- THE RATES BELOW ARE SAMPLE RATES, made up from the simple formulas described here so that
-- every quote the Corvantique form allows can be made. They are not the insurer's rates.
-- Ages the form asks for: 18 to 80 for life, 18 to 59 for disability, 18 to 64 for health and
-- critical illness. Classes: 4A, 3A, 2A, A, B, PA.
-- CURRENCY columns hold a count of ten-thousandths, hence CAST(round(x * 10000) AS INTEGER).
-- ---------------------------------------------------------------------------------------------

-- Product parameters: the rate module reads the first row only.
CREATE TABLE tblCorv_Param (
    Corv_Param_ID                 INTEGER PRIMARY KEY AUTOINCREMENT,
    Corv_FactPrimeMens            CURRENCY,
    Corv_BAGA_Facteur             CURRENCY,
    Corv_Inval_MtMaxAbsolu        CURRENCY,
    Corv_Inval_FraisFixes         CURRENCY,
    Corv_Inval_FraisFixes_Facteur CURRENCY,
    Corv_Inval_Gar_InvalPartielle CURRENCY
);

-- T1 and T100 per 1000 of the amount, under 100 000 (_PP100) and from 100 000 (_PG100), by sex
-- and smoker status; MMA per 1000 by sex; children's coverage per 1000 of a fixed 10 000.
CREATE TABLE tblCorv_Vie_T1 (
    T1_NbAge       SMALLINT NOT NULL PRIMARY KEY,
    T1_HFumN_PP100 CURRENCY,
    T1_HFumO_PP100 CURRENCY,
    T1_FFumN_PP100 CURRENCY,
    T1_FFumO_PP100 CURRENCY,
    T1_HFumN_PG100 CURRENCY,
    T1_HFumO_PG100 CURRENCY,
    T1_FFumN_PG100 CURRENCY,
    T1_FFumO_PG100 CURRENCY,
    T1_GarMMA_H    CURRENCY,
    T1_GarMMA_F    CURRENCY,
    T1_GarPAC      CURRENCY
);

CREATE TABLE tblCorv_Vie_T100 (
    T100_NbAge       SMALLINT NOT NULL PRIMARY KEY,
    T100_HFumN_PP100 CURRENCY,
    T100_HFumO_PP100 CURRENCY,
    T100_FFumN_PP100 CURRENCY,
    T100_FFumO_PP100 CURRENCY,
    T100_HFumN_PG100 CURRENCY,
    T100_HFumO_PG100 CURRENCY,
    T100_FFumN_PG100 CURRENCY,
    T100_FFumO_PG100 CURRENCY
);

-- Premium-waiver loading of T100: a fraction added to 1 (0.05 makes the rate 5 % higher).
CREATE TABLE tblCorv_Vie_T100_ExoPrimes (
    Exo_NoRec      INTEGER PRIMARY KEY AUTOINCREMENT,
    Exo_NbAge      SMALLINT NOT NULL,
    Exo_TauxHomme  CURRENCY,
    Exo_TauxFemme  CURRENCY
);

-- Largest monthly disability benefit by band of annual salary (bounds inclusive) and family
-- situation; a spouse with one child or more reads IMS_DED_Conj_2_Enf.
CREATE TABLE tblCorv_Inv_Max_Selon_Salaire_Deductions (
    IMS_NoRec          INTEGER PRIMARY KEY AUTOINCREMENT,
    IMS_MtSalaire_De   CURRENCY,
    IMS_MtSalaire_A    CURRENCY,
    IMS_DED_Aucune     CURRENCY,
    IMS_DED_Conjoint   CURRENCY,
    IMS_DED_1_Enf      CURRENCY,
    IMS_DED_2_Enf      CURRENCY,
    IMS_DED_3_Enf      CURRENCY,
    IMS_DED_Conj_2_Enf CURRENCY
);

-- Disability factors. Risk class: the factor and the tier table ("A", "2A", "4A") of each
-- occupation class. Sex and CSST code sex as 'M'/'F'.
CREATE TABLE tblCorv_Inv_Fact_ClasseRisque (
    CLR_CdClasseRisque TEXT(2) NOT NULL PRIMARY KEY,
    CLR_CdTable        TEXT(2),
    CLR_Facteur        CURRENCY
);

CREATE TABLE tblCorv_Inv_Fact_Sexe (
    SEX_NbAge   SMALLINT NOT NULL,
    SEX_CdSexe  TEXT(1) NOT NULL,
    SEX_Facteur CURRENCY,
    PRIMARY KEY (SEX_NbAge, SEX_CdSexe)
);

CREATE TABLE tblCorv_Inv_Fact_Fumeur (
    FUM_Oui_Non BOOLEAN NOT NULL PRIMARY KEY,
    FUM_Facteur CURRENCY
);

CREATE TABLE tblCorv_Inv_Fact_CSST (
    CSST_NbAge    SMALLINT NOT NULL,
    CSST_CdClasse TEXT(2) NOT NULL,
    CSST_CdSexe   TEXT(1) NOT NULL,
    CSST_Facteur  CURRENCY,
    PRIMARY KEY (CSST_NbAge, CSST_CdClasse, CSST_CdSexe)
);

-- Own-occupation factor by class and own-occupation period in years (the form offers 2 and 5).
CREATE TABLE tblCorv_Inv_Fact_OccPropre (
    OCP_CdClasse TEXT(2) NOT NULL,
    OCP_NbDuree  SMALLINT NOT NULL,
    OCP_Facteur  CURRENCY,
    PRIMARY KEY (OCP_CdClasse, OCP_NbDuree)
);

-- Tier base rates per 100 of monthly benefit, one row per age: a column per benefit duration
-- (2 and 5 years; to age 55, 60, 65) and waiting period (14 to 180 days).
CREATE TABLE tblCorv_Inv_Classe_A (
    IA_NbAge SMALLINT NOT NULL PRIMARY KEY,
    IA_2_14 CURRENCY,
    IA_2_30 CURRENCY,
    IA_2_60 CURRENCY,
    IA_2_90 CURRENCY,
    IA_2_120 CURRENCY,
    IA_2_180 CURRENCY,
    IA_5_14 CURRENCY,
    IA_5_30 CURRENCY,
    IA_5_60 CURRENCY,
    IA_5_90 CURRENCY,
    IA_5_120 CURRENCY,
    IA_5_180 CURRENCY,
    IA_55_14 CURRENCY,
    IA_55_30 CURRENCY,
    IA_55_60 CURRENCY,
    IA_55_90 CURRENCY,
    IA_55_120 CURRENCY,
    IA_55_180 CURRENCY,
    IA_60_14 CURRENCY,
    IA_60_30 CURRENCY,
    IA_60_60 CURRENCY,
    IA_60_90 CURRENCY,
    IA_60_120 CURRENCY,
    IA_60_180 CURRENCY,
    IA_65_14 CURRENCY,
    IA_65_30 CURRENCY,
    IA_65_60 CURRENCY,
    IA_65_90 CURRENCY,
    IA_65_120 CURRENCY,
    IA_65_180 CURRENCY
);

CREATE TABLE tblCorv_Inv_Classe_2A (
    I2A_NbAge SMALLINT NOT NULL PRIMARY KEY,
    I2A_2_14 CURRENCY,
    I2A_2_30 CURRENCY,
    I2A_2_60 CURRENCY,
    I2A_2_90 CURRENCY,
    I2A_2_120 CURRENCY,
    I2A_2_180 CURRENCY,
    I2A_5_14 CURRENCY,
    I2A_5_30 CURRENCY,
    I2A_5_60 CURRENCY,
    I2A_5_90 CURRENCY,
    I2A_5_120 CURRENCY,
    I2A_5_180 CURRENCY,
    I2A_55_14 CURRENCY,
    I2A_55_30 CURRENCY,
    I2A_55_60 CURRENCY,
    I2A_55_90 CURRENCY,
    I2A_55_120 CURRENCY,
    I2A_55_180 CURRENCY,
    I2A_60_14 CURRENCY,
    I2A_60_30 CURRENCY,
    I2A_60_60 CURRENCY,
    I2A_60_90 CURRENCY,
    I2A_60_120 CURRENCY,
    I2A_60_180 CURRENCY,
    I2A_65_14 CURRENCY,
    I2A_65_30 CURRENCY,
    I2A_65_60 CURRENCY,
    I2A_65_90 CURRENCY,
    I2A_65_120 CURRENCY,
    I2A_65_180 CURRENCY
);

CREATE TABLE tblCorv_Inv_Classe_4A (
    I4A_NbAge SMALLINT NOT NULL PRIMARY KEY,
    I4A_2_14 CURRENCY,
    I4A_2_30 CURRENCY,
    I4A_2_60 CURRENCY,
    I4A_2_90 CURRENCY,
    I4A_2_120 CURRENCY,
    I4A_2_180 CURRENCY,
    I4A_5_14 CURRENCY,
    I4A_5_30 CURRENCY,
    I4A_5_60 CURRENCY,
    I4A_5_90 CURRENCY,
    I4A_5_120 CURRENCY,
    I4A_5_180 CURRENCY,
    I4A_55_14 CURRENCY,
    I4A_55_30 CURRENCY,
    I4A_55_60 CURRENCY,
    I4A_55_90 CURRENCY,
    I4A_55_120 CURRENCY,
    I4A_55_180 CURRENCY,
    I4A_60_14 CURRENCY,
    I4A_60_30 CURRENCY,
    I4A_60_60 CURRENCY,
    I4A_60_90 CURRENCY,
    I4A_60_120 CURRENCY,
    I4A_60_180 CURRENCY,
    I4A_65_14 CURRENCY,
    I4A_65_30 CURRENCY,
    I4A_65_60 CURRENCY,
    I4A_65_90 CURRENCY,
    I4A_65_120 CURRENCY,
    I4A_65_180 CURRENCY
);

-- Inflation-protection factor on the tier premium, by benefit duration (55, 60, 65): indexed
-- (IPC) or fixed.
CREATE TABLE tblCorv_Inv_Index_Inflation (
    PROT_NbAge   SMALLINT NOT NULL PRIMARY KEY,
    PROT_IPC_55  CURRENCY,
    PROT_FIXE_55 CURRENCY,
    PROT_IPC_60  CURRENCY,
    PROT_FIXE_60 CURRENCY,
    PROT_IPC_65  CURRENCY,
    PROT_FIXE_65 CURRENCY
);

-- Business overhead expense per 100 of monthly benefit, professional classes 3A and 4A.
CREATE TABLE tblCorv_Inv_FraisGenEnt (
    FGE_NbAge    SMALLINT NOT NULL PRIMARY KEY,
    FGE_HFumN_3A CURRENCY,
    FGE_HFumO_3A CURRENCY,
    FGE_FFumN_3A CURRENCY,
    FGE_FFumO_3A CURRENCY,
    FGE_HFumN_4A CURRENCY,
    FGE_HFumO_4A CURRENCY,
    FGE_FFumN_4A CURRENCY,
    FGE_FFumO_4A CURRENCY
);

-- Yearly health premiums by class, protection ("I" individual, "M" single parent, "F" family)
-- and age band (bounds inclusive): with drugs, without drugs, dental.
CREATE TABLE tblCorv_Mal_AvecMedicament (
    AMED_NoRec     INTEGER PRIMARY KEY AUTOINCREMENT,
    AMED_Classe    TEXT(2) NOT NULL,
    AMED_CdProtect TEXT(1) NOT NULL,
    AMED_NbAge_De  SMALLINT,
    AMED_NbAge_A   SMALLINT,
    AMED_Taux_An   CURRENCY
);

CREATE TABLE tblCorv_Mal_SansMedicament (
    SMED_NoRec     INTEGER PRIMARY KEY AUTOINCREMENT,
    SMED_Classe    TEXT(2) NOT NULL,
    SMED_CdProtect TEXT(1) NOT NULL,
    SMED_NbAge_De  SMALLINT,
    SMED_NbAge_A   SMALLINT,
    SMED_Taux_An   CURRENCY
);

CREATE TABLE tblCorv_Mal_Dentaire (
    DENT_NoRec     INTEGER PRIMARY KEY AUTOINCREMENT,
    DENT_Classe    TEXT(2) NOT NULL,
    DENT_CdProtect TEXT(1) NOT NULL,
    DENT_NbAge_De  SMALLINT,
    DENT_NbAge_A   SMALLINT,
    DENT_Taux_An   CURRENCY
);

-- Factor on the yearly health ("DME") and dental ("DDE") premiums of a class, valid from
-- AJUST_DateDebut to AJUST_DateFin, both days included.
CREATE TABLE tblCorv_AjustTaux_Mal_Dent (
    AJUST_NoRec     INTEGER PRIMARY KEY AUTOINCREMENT,
    AJUST_CdPlan    TEXT(3) NOT NULL,
    AJUST_Classe    TEXT(2) NOT NULL,
    AJUST_Facteur   CURRENCY,
    AJUST_DateDebut DATETIME,
    AJUST_DateFin   DATETIME
);

-- Critical illness per 1000 of the amount, by sex and smoker status.
CREATE TABLE tblCorv_Mal_Redoute (
    RED_NbAge SMALLINT NOT NULL PRIMARY KEY,
    RED_HFumN CURRENCY,
    RED_HFumO CURRENCY,
    RED_FFumN CURRENCY,
    RED_FFumO CURRENCY
);

-- Underwriting requirement of an age band and an amount band (bounds inclusive), and its text as
-- the illustration prints it (at most 250 characters, the report column's width).
CREATE TABLE tblCorv_Exigence (
    CorvExig_NoRec      INTEGER PRIMARY KEY AUTOINCREMENT,
    CorvExig_NbAge_De   SMALLINT,
    CorvExig_NbAge_A    SMALLINT,
    CorvExig_MontantMin CURRENCY,
    CorvExig_MontantMax CURRENCY,
    CorvExig_CdExigence TEXT(10)
);

CREATE TABLE tblCorv_ExigenceTexte (
    CorvExigTxt_NoRec      INTEGER PRIMARY KEY AUTOINCREMENT,
    CorvExigTxt_CdExigence TEXT(10) NOT NULL,
    CorvExigTxt_Texte      TEXT(250)
);

-- Occupations of the class chooser, listed by description.
CREATE TABLE tblCorv_Classe (
    CLA_NoRec      INTEGER PRIMARY KEY AUTOINCREMENT,
    CLA_DescClasse TEXT(100) NOT NULL COLLATE NAME,
    CLA_CdClasse   TEXT(2) NOT NULL
);

-- Guaranteed values per 1000 of term-to-100 insurance, by age at issue and policy year: cash
-- value and reduced paid-up insurance, for a woman or a man, smoker (FumO) or not (FumN).
CREATE TABLE tblCorv_ValRachat (
    Rachat_NoRec          INTEGER PRIMARY KEY AUTOINCREMENT,
    Rachat_NbAge          SMALLINT NOT NULL,
    Rachat_NbDuree        SMALLINT NOT NULL,
    Mt_ValRachat_Fem_FumO DOUBLE,
    Mt_ValRachat_Fem_FumN DOUBLE,
    Mt_ValRachat_Hom_FumO DOUBLE,
    Mt_ValRachat_Hom_FumN DOUBLE,
    Mt_AssVieLib_Fem_FumO DOUBLE,
    Mt_AssVieLib_Fem_FumN DOUBLE,
    Mt_AssVieLib_Hom_FumO DOUBLE,
    Mt_AssVieLib_Hom_FumN DOUBLE
);

INSERT INTO tblCorv_Param (Corv_FactPrimeMens, Corv_BAGA_Facteur, Corv_Inval_MtMaxAbsolu, Corv_Inval_FraisFixes,
                           Corv_Inval_FraisFixes_Facteur, Corv_Inval_Gar_InvalPartielle)
VALUES (900, 2500, 100000000, 5000, 8500, 1500);

-- Sample life rates per 1000, ages 18 to 80, to the cent:
--   T1 man non-smoker under 100 000: 0.80 x 1.07^(a - 18)
--   T100 man non-smoker under 100 000: 4.00 x 1.06^(a - 18)
--   smoker x 1.80 (T100 x 1.60), woman x 0.80 (T100 x 0.85), from 100 000 x 0.85 (T100 x 0.90)
--   MMA: man 0.50 x 1.06^(a - 18), woman x 0.80; children's coverage 0.60 at every age.
INSERT INTO tblCorv_Vie_T1
    (T1_NbAge, T1_HFumN_PP100, T1_HFumO_PP100, T1_FFumN_PP100, T1_FFumO_PP100, T1_HFumN_PG100, T1_HFumO_PG100,
     T1_FFumN_PG100, T1_FFumO_PG100, T1_GarMMA_H, T1_GarMMA_F, T1_GarPAC)
WITH RECURSIVE courbe(age, t1, mma) AS (
    SELECT 18, 0.80, 0.50
    UNION ALL
    SELECT age + 1, t1 * 1.07, mma * 1.06 FROM courbe WHERE age < 80)
SELECT age,
       CAST(round(round(t1, 2) * 10000) AS INTEGER),
       CAST(round(round(t1 * 1.80, 2) * 10000) AS INTEGER),
       CAST(round(round(t1 * 0.80, 2) * 10000) AS INTEGER),
       CAST(round(round(t1 * 0.80 * 1.80, 2) * 10000) AS INTEGER),
       CAST(round(round(t1 * 0.85, 2) * 10000) AS INTEGER),
       CAST(round(round(t1 * 1.80 * 0.85, 2) * 10000) AS INTEGER),
       CAST(round(round(t1 * 0.80 * 0.85, 2) * 10000) AS INTEGER),
       CAST(round(round(t1 * 0.80 * 1.80 * 0.85, 2) * 10000) AS INTEGER),
       CAST(round(round(mma, 2) * 10000) AS INTEGER),
       CAST(round(round(mma * 0.80, 2) * 10000) AS INTEGER),
       6000
FROM courbe;

INSERT INTO tblCorv_Vie_T100
    (T100_NbAge, T100_HFumN_PP100, T100_HFumO_PP100, T100_FFumN_PP100, T100_FFumO_PP100, T100_HFumN_PG100,
     T100_HFumO_PG100, T100_FFumN_PG100, T100_FFumO_PG100)
WITH RECURSIVE courbe(age, t) AS (
    SELECT 18, 4.00
    UNION ALL
    SELECT age + 1, t * 1.06 FROM courbe WHERE age < 80)
SELECT age,
       CAST(round(round(t, 2) * 10000) AS INTEGER),
       CAST(round(round(t * 1.60, 2) * 10000) AS INTEGER),
       CAST(round(round(t * 0.85, 2) * 10000) AS INTEGER),
       CAST(round(round(t * 0.85 * 1.60, 2) * 10000) AS INTEGER),
       CAST(round(round(t * 0.90, 2) * 10000) AS INTEGER),
       CAST(round(round(t * 1.60 * 0.90, 2) * 10000) AS INTEGER),
       CAST(round(round(t * 0.85 * 0.90, 2) * 10000) AS INTEGER),
       CAST(round(round(t * 0.85 * 1.60 * 0.90, 2) * 10000) AS INTEGER)
FROM courbe;

-- Sample waiver loadings, ages 18 to 80: man 0.03 + 0.001 (a - 18), woman x 1.20.
INSERT INTO tblCorv_Vie_T100_ExoPrimes (Exo_NbAge, Exo_TauxHomme, Exo_TauxFemme)
WITH RECURSIVE age(a) AS (SELECT 18 UNION ALL SELECT a + 1 FROM age WHERE a < 80)
SELECT a, CAST(round((0.03 + 0.001 * (a - 18)) * 10000) AS INTEGER),
       CAST(round((0.03 + 0.001 * (a - 18)) * 1.20 * 10000) AS INTEGER)
FROM age;

-- Sample maxima: salary bands of 5 000 from 0 to 250 000, then one band to 99 999 999, each
-- starting one ten-thousandth above the end of the one before it, so that no salary falls
-- between two bands. No spouse nor child: 60 % of the band's top monthly salary, to the nearest
-- hundred (benefits are chosen by hundreds), at most 10 000; spouse x 0.95, one child x 0.97, two x
-- 0.94, three or more x 0.91, spouse and children x 0.90, each to the nearest hundred.
INSERT INTO tblCorv_Inv_Max_Selon_Salaire_Deductions
    (IMS_MtSalaire_De, IMS_MtSalaire_A, IMS_DED_Aucune, IMS_DED_Conjoint, IMS_DED_1_Enf, IMS_DED_2_Enf,
     IMS_DED_3_Enf, IMS_DED_Conj_2_Enf)
WITH RECURSIVE
    bande(de, a) AS (
        SELECT 0, 4999.9999
        UNION ALL
        SELECT a + 0.0001, CASE WHEN a + 5000 >= 250000 THEN 99999999 ELSE a + 5000 END
        FROM bande WHERE a < 99999999),
    maxi(de, a, m) AS (SELECT de, a, min(10000, min(a, 250000) * 0.60 / 12) FROM bande)
SELECT CAST(round(de * 10000) AS INTEGER), CAST(round(a * 10000) AS INTEGER),
       CAST(round(m / 100) * 100 * 10000 AS INTEGER),
       CAST(round(m * 0.95 / 100) * 100 * 10000 AS INTEGER),
       CAST(round(m * 0.97 / 100) * 100 * 10000 AS INTEGER),
       CAST(round(m * 0.94 / 100) * 100 * 10000 AS INTEGER),
       CAST(round(m * 0.91 / 100) * 100 * 10000 AS INTEGER),
       CAST(round(m * 0.90 / 100) * 100 * 10000 AS INTEGER)
FROM maxi;

-- Sample class factors and tier tables.
INSERT INTO tblCorv_Inv_Fact_ClasseRisque (CLR_CdClasseRisque, CLR_CdTable, CLR_Facteur) VALUES
    ('4A', '4A', 9000), ('3A', '4A', 10000), ('2A', '2A', 10000), ('A', 'A', 10000), ('B', 'A', 12500),
    ('PA', 'A', 15000);

-- Sample sex factors, ages 18 to 59: man 1.00, woman 1.40 - 0.005 (a - 18).
INSERT INTO tblCorv_Inv_Fact_Sexe (SEX_NbAge, SEX_CdSexe, SEX_Facteur)
WITH RECURSIVE age(a) AS (SELECT 18 UNION ALL SELECT a + 1 FROM age WHERE a < 59)
SELECT a, 'M', 10000 FROM age
UNION ALL
SELECT a, 'F', CAST(round((1.40 - 0.005 * (a - 18)) * 10000) AS INTEGER) FROM age;

INSERT INTO tblCorv_Inv_Fact_Fumeur (FUM_Oui_Non, FUM_Facteur) VALUES (0, 10000), (1, 12500);

-- Sample CSST factors (no workers' compensation), ages 18 to 59, the same for both sexes:
-- 4A 0.95, 3A 0.93, 2A 0.90, A 0.88, B 0.85, PA 0.82.
INSERT INTO tblCorv_Inv_Fact_CSST (CSST_NbAge, CSST_CdClasse, CSST_CdSexe, CSST_Facteur)
WITH RECURSIVE
    age(a) AS (SELECT 18 UNION ALL SELECT a + 1 FROM age WHERE a < 59),
    classe(cd, f) AS (VALUES ('4A', 0.95), ('3A', 0.93), ('2A', 0.90), ('A', 0.88), ('B', 0.85), ('PA', 0.82)),
    sexe(cd) AS (VALUES ('M'), ('F'))
SELECT a, classe.cd, sexe.cd, CAST(round(f * 10000) AS INTEGER)
FROM age, classe, sexe
ORDER BY a, classe.cd, sexe.cd;

-- Sample own-occupation factors: 2 years 1.00, 5 years 1.08, every class.
INSERT INTO tblCorv_Inv_Fact_OccPropre (OCP_CdClasse, OCP_NbDuree, OCP_Facteur)
WITH classe(cd) AS (VALUES ('4A'), ('3A'), ('2A'), ('A'), ('B'), ('PA'))
SELECT cd, 2, 10000 FROM classe
UNION ALL
SELECT cd, 5, 10800 FROM classe;

-- Sample tier rates per 100 of monthly benefit, ages 18 to 59:
--     12.00 x table x 1.045^(a - 18) x duration x waiting, to the cent (a year)
--   table:    A 1.30, 2A 1.10, 4A 0.90
--   duration: 2 years 0.60, 5 years 0.80, to 55 1.00, to 60 1.10, to 65 1.20
--   waiting:  14 days 1.60, 30 days 1.30, 60 days 1.10, 90 days 1.00, 120 days 0.90, 180 days 0.80
-- (each column below multiplies by duration x waiting).
INSERT INTO tblCorv_Inv_Classe_A (IA_NbAge,
    IA_2_14, IA_2_30, IA_2_60, IA_2_90, IA_2_120, IA_2_180,
    IA_5_14, IA_5_30, IA_5_60, IA_5_90, IA_5_120, IA_5_180,
    IA_55_14, IA_55_30, IA_55_60, IA_55_90, IA_55_120, IA_55_180,
    IA_60_14, IA_60_30, IA_60_60, IA_60_90, IA_60_120, IA_60_180,
    IA_65_14, IA_65_30, IA_65_60, IA_65_90, IA_65_120, IA_65_180)
WITH RECURSIVE courbe(age, taux) AS (
    SELECT 18, 12.00 * 1.30
    UNION ALL
    SELECT age + 1, taux * 1.045 FROM courbe WHERE age < 59)
SELECT age,
       CAST(round(round(taux * 0.96, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.78, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.66, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.60, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.54, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.48, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.28, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.04, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.88, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.80, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.72, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.64, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.60, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.30, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.10, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.00, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.90, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.80, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.76, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.43, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.21, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.10, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.99, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.88, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.92, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.56, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.32, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.20, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.08, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.96, 2) * 10000) AS INTEGER)
FROM courbe;

INSERT INTO tblCorv_Inv_Classe_2A (I2A_NbAge,
    I2A_2_14, I2A_2_30, I2A_2_60, I2A_2_90, I2A_2_120, I2A_2_180,
    I2A_5_14, I2A_5_30, I2A_5_60, I2A_5_90, I2A_5_120, I2A_5_180,
    I2A_55_14, I2A_55_30, I2A_55_60, I2A_55_90, I2A_55_120, I2A_55_180,
    I2A_60_14, I2A_60_30, I2A_60_60, I2A_60_90, I2A_60_120, I2A_60_180,
    I2A_65_14, I2A_65_30, I2A_65_60, I2A_65_90, I2A_65_120, I2A_65_180)
WITH RECURSIVE courbe(age, taux) AS (
    SELECT 18, 12.00 * 1.10
    UNION ALL
    SELECT age + 1, taux * 1.045 FROM courbe WHERE age < 59)
SELECT age,
       CAST(round(round(taux * 0.96, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.78, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.66, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.60, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.54, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.48, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.28, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.04, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.88, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.80, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.72, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.64, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.60, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.30, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.10, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.00, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.90, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.80, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.76, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.43, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.21, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.10, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.99, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.88, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.92, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.56, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.32, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.20, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.08, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.96, 2) * 10000) AS INTEGER)
FROM courbe;

INSERT INTO tblCorv_Inv_Classe_4A (I4A_NbAge,
    I4A_2_14, I4A_2_30, I4A_2_60, I4A_2_90, I4A_2_120, I4A_2_180,
    I4A_5_14, I4A_5_30, I4A_5_60, I4A_5_90, I4A_5_120, I4A_5_180,
    I4A_55_14, I4A_55_30, I4A_55_60, I4A_55_90, I4A_55_120, I4A_55_180,
    I4A_60_14, I4A_60_30, I4A_60_60, I4A_60_90, I4A_60_120, I4A_60_180,
    I4A_65_14, I4A_65_30, I4A_65_60, I4A_65_90, I4A_65_120, I4A_65_180)
WITH RECURSIVE courbe(age, taux) AS (
    SELECT 18, 12.00 * 0.90
    UNION ALL
    SELECT age + 1, taux * 1.045 FROM courbe WHERE age < 59)
SELECT age,
       CAST(round(round(taux * 0.96, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.78, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.66, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.60, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.54, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.48, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.28, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.04, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.88, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.80, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.72, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.64, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.60, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.30, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.10, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.00, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.90, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.80, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.76, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.43, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.21, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.10, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.99, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.88, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.92, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.56, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.32, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.20, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 1.08, 2) * 10000) AS INTEGER),
       CAST(round(round(taux * 0.96, 2) * 10000) AS INTEGER)
FROM courbe;

-- Sample inflation-protection factors, ages 18 to 59: indexed 0.25 + 0.002 (a - 18) x duration
-- (to 55 1.00, to 60 1.10, to 65 1.20); fixed 60 % of the indexed one.
INSERT INTO tblCorv_Inv_Index_Inflation
    (PROT_NbAge, PROT_IPC_55, PROT_FIXE_55, PROT_IPC_60, PROT_FIXE_60, PROT_IPC_65, PROT_FIXE_65)
WITH RECURSIVE age(a, f) AS (
    SELECT 18, 0.25
    UNION ALL
    SELECT a + 1, f + 0.002 FROM age WHERE a < 59)
SELECT a,
       CAST(round(f * 10000) AS INTEGER), CAST(round(f * 0.60 * 10000) AS INTEGER),
       CAST(round(f * 1.10 * 10000) AS INTEGER), CAST(round(f * 1.10 * 0.60 * 10000) AS INTEGER),
       CAST(round(f * 1.20 * 10000) AS INTEGER), CAST(round(f * 1.20 * 0.60 * 10000) AS INTEGER)
FROM age;

-- Sample overhead expense rates per 100 of monthly benefit, ages 18 to 59, to the cent:
-- 1.20 x 1.04^(a - 18); smoker x 1.50, woman x 1.10, class 4A x 1.15.
INSERT INTO tblCorv_Inv_FraisGenEnt
    (FGE_NbAge, FGE_HFumN_3A, FGE_HFumO_3A, FGE_FFumN_3A, FGE_FFumO_3A, FGE_HFumN_4A, FGE_HFumO_4A,
     FGE_FFumN_4A, FGE_FFumO_4A)
WITH RECURSIVE courbe(age, t) AS (
    SELECT 18, 1.20
    UNION ALL
    SELECT age + 1, t * 1.04 FROM courbe WHERE age < 59)
SELECT age,
       CAST(round(round(t, 2) * 10000) AS INTEGER),
       CAST(round(round(t * 1.50, 2) * 10000) AS INTEGER),
       CAST(round(round(t * 1.10, 2) * 10000) AS INTEGER),
       CAST(round(round(t * 1.10 * 1.50, 2) * 10000) AS INTEGER),
       CAST(round(round(t * 1.15, 2) * 10000) AS INTEGER),
       CAST(round(round(t * 1.15 * 1.50, 2) * 10000) AS INTEGER),
       CAST(round(round(t * 1.15 * 1.10, 2) * 10000) AS INTEGER),
       CAST(round(round(t * 1.15 * 1.10 * 1.50, 2) * 10000) AS INTEGER)
FROM courbe;

-- Sample yearly health premiums, to the cent: individual with drugs 900.00, without drugs
-- 630.00, dental 420.00; x class (4A and 3A 1.00, 2A 1.05, A 1.10, B 1.15, PA 1.20)
-- x protection (I 1.00, M 1.60, F 2.40) x age band (18-29 1.00, 30-39 1.15, 40-49 1.35,
-- 50-59 1.60, 60-64 1.90).
INSERT INTO tblCorv_Mal_AvecMedicament (AMED_Classe, AMED_CdProtect, AMED_NbAge_De, AMED_NbAge_A, AMED_Taux_An)
WITH
    classe(cd, f) AS (VALUES ('4A', 1.00), ('3A', 1.00), ('2A', 1.05), ('A', 1.10), ('B', 1.15), ('PA', 1.20)),
    protection(cd, f) AS (VALUES ('I', 1.00), ('M', 1.60), ('F', 2.40)),
    bande(de, a, f) AS (VALUES (18, 29, 1.00), (30, 39, 1.15), (40, 49, 1.35), (50, 59, 1.60), (60, 64, 1.90))
SELECT classe.cd, protection.cd, de, a, CAST(round(round(900.00 * classe.f * protection.f * bande.f, 2) * 10000) AS INTEGER)
FROM classe, protection, bande
ORDER BY classe.cd, protection.cd, de;

INSERT INTO tblCorv_Mal_SansMedicament (SMED_Classe, SMED_CdProtect, SMED_NbAge_De, SMED_NbAge_A, SMED_Taux_An)
WITH
    classe(cd, f) AS (VALUES ('4A', 1.00), ('3A', 1.00), ('2A', 1.05), ('A', 1.10), ('B', 1.15), ('PA', 1.20)),
    protection(cd, f) AS (VALUES ('I', 1.00), ('M', 1.60), ('F', 2.40)),
    bande(de, a, f) AS (VALUES (18, 29, 1.00), (30, 39, 1.15), (40, 49, 1.35), (50, 59, 1.60), (60, 64, 1.90))
SELECT classe.cd, protection.cd, de, a, CAST(round(round(630.00 * classe.f * protection.f * bande.f, 2) * 10000) AS INTEGER)
FROM classe, protection, bande
ORDER BY classe.cd, protection.cd, de;

INSERT INTO tblCorv_Mal_Dentaire (DENT_Classe, DENT_CdProtect, DENT_NbAge_De, DENT_NbAge_A, DENT_Taux_An)
WITH
    classe(cd, f) AS (VALUES ('4A', 1.00), ('3A', 1.00), ('2A', 1.05), ('A', 1.10), ('B', 1.15), ('PA', 1.20)),
    protection(cd, f) AS (VALUES ('I', 1.00), ('M', 1.60), ('F', 2.40)),
    bande(de, a, f) AS (VALUES (18, 29, 1.00), (30, 39, 1.15), (40, 49, 1.35), (50, 59, 1.60), (60, 64, 1.90))
SELECT classe.cd, protection.cd, de, a, CAST(round(round(420.00 * classe.f * protection.f * bande.f, 2) * 10000) AS INTEGER)
FROM classe, protection, bande
ORDER BY classe.cd, protection.cd, de;

-- Sample adjustments, every class, health and dental: 1.00 until the end of 2024, 1.03 from
-- 2025 to the end of 2099.
INSERT INTO tblCorv_AjustTaux_Mal_Dent (AJUST_CdPlan, AJUST_Classe, AJUST_Facteur, AJUST_DateDebut, AJUST_DateFin)
WITH
    plan(cd) AS (VALUES ('DME'), ('DDE')),
    classe(cd) AS (VALUES ('4A'), ('3A'), ('2A'), ('A'), ('B'), ('PA')),
    periode(f, debut, fin) AS (VALUES
        (1.00, '2000-01-01 00:00:00', '2024-12-31 00:00:00'),
        (1.03, '2025-01-01 00:00:00', '2099-12-31 00:00:00'))
SELECT plan.cd, classe.cd, CAST(round(f * 10000) AS INTEGER), debut, fin
FROM plan, classe, periode
ORDER BY plan.cd, classe.cd, debut;

-- Sample critical-illness rates per 1000, ages 18 to 64, to the cent: man non-smoker
-- 1.00 x 1.07^(a - 18); smoker x 1.90, woman x 0.90.
INSERT INTO tblCorv_Mal_Redoute (RED_NbAge, RED_HFumN, RED_HFumO, RED_FFumN, RED_FFumO)
WITH RECURSIVE courbe(age, t) AS (
    SELECT 18, 1.00
    UNION ALL
    SELECT age + 1, t * 1.07 FROM courbe WHERE age < 64)
SELECT age,
       CAST(round(round(t, 2) * 10000) AS INTEGER),
       CAST(round(round(t * 1.90, 2) * 10000) AS INTEGER),
       CAST(round(round(t * 0.90, 2) * 10000) AS INTEGER),
       CAST(round(round(t * 0.90 * 1.90, 2) * 10000) AS INTEGER)
FROM courbe;

-- Sample requirements: age bands 0-40, 41-50, 51-60 and 61-99; amount bands from 0 to
-- 1 000, 2 500, 5 000 and 99 999 999, each starting one ten-thousandth above the end of the one
-- before it. The amount searched is a monthly disability benefit, or a life amount counted at a
-- hundredth (100 000 of life insurance weighs as 1 000 a month).
INSERT INTO tblCorv_ExigenceTexte (CorvExigTxt_CdExigence, CorvExigTxt_Texte) VALUES
    ('E1', 'Déclaration d''assurabilité signée par le proposant.'),
    ('E2', 'Questionnaire médical rempli par le proposant.'),
    ('E3', 'Questionnaire médical; analyse d''urine.'),
    ('E4', 'Examen paramédical; analyse d''urine; profil sanguin complet.'),
    ('E5', 'Examen paramédical; analyse d''urine; profil sanguin complet; électrocardiogramme au repos.'),
    ('E6', 'Examen médical complet; analyses de sang et d''urine; électrocardiogramme à l''effort; '
           || 'rapport du médecin traitant; questionnaire financier.');

INSERT INTO tblCorv_Exigence (CorvExig_NbAge_De, CorvExig_NbAge_A, CorvExig_MontantMin, CorvExig_MontantMax,
                              CorvExig_CdExigence)
WITH
    bande_age(no_bande_age, age_de, age_a) AS (VALUES (1, 0, 40), (2, 41, 50), (3, 51, 60), (4, 61, 99)),
    bande_montant(no_bande_montant, montant_min, montant_max) AS (VALUES
        (1,      0,              1000),
        (2,   1000.0001,        2500),
        (3,   2500.0001,        5000),
        (4,   5000.0001,    99999999)),
    -- The requirement of each age band (rows) and amount band (columns 1 to 4).
    exigence(no_bande_age, no_bande_montant, cd) AS (VALUES
        (1, 1, 'E1'), (1, 2, 'E2'), (1, 3, 'E3'), (1, 4, 'E5'),
        (2, 1, 'E2'), (2, 2, 'E3'), (2, 3, 'E4'), (2, 4, 'E5'),
        (3, 1, 'E3'), (3, 2, 'E4'), (3, 3, 'E5'), (3, 4, 'E6'),
        (4, 1, 'E4'), (4, 2, 'E5'), (4, 3, 'E6'), (4, 4, 'E6'))
SELECT b.age_de, b.age_a, CAST(round(m.montant_min * 10000) AS INTEGER), CAST(round(m.montant_max * 10000) AS INTEGER),
       e.cd
FROM exigence e
    JOIN bande_age b ON b.no_bande_age = e.no_bande_age
    JOIN bande_montant m ON m.no_bande_montant = e.no_bande_montant
ORDER BY b.age_de, m.montant_min;

-- Sample occupations of the class chooser.
INSERT INTO tblCorv_Classe (CLA_DescClasse, CLA_CdClasse) VALUES
    ('Actuaire', '4A'), ('Architecte', '4A'), ('Avocat', '4A'), ('Comptable agréé', '4A'),
    ('Dentiste', '4A'), ('Ingénieur', '4A'), ('Médecin', '4A'), ('Pharmacien', '4A'),
    ('Agent immobilier', '3A'), ('Conseiller financier', '3A'), ('Infirmier', '3A'), ('Enseignant', '3A'),
    ('Commis de bureau', '2A'), ('Représentant des ventes', '2A'), ('Technicien de laboratoire', '2A'),
    ('Coiffeur', 'A'), ('Cuisinier', 'A'), ('Électricien', 'A'), ('Mécanicien automobile', 'A'),
    ('Camionneur', 'B'), ('Charpentier-menuisier', 'B'), ('Plombier', 'B'),
    ('Couvreur', 'PA'), ('Bûcheron', 'PA'), ('Monteur de lignes', 'PA');
