-- Client database: clients, representatives, submissions and the client counter.
-- This file is applied again on every build to an existing database, so every statement
-- must leave the rows already there untouched (CREATE ... IF NOT EXISTS, INSERT OR IGNORE).
-- Declared types are the Jet kinds the program works with: TEXT(n), MEMO, BYTE, SMALLINT,
-- INTEGER, CURRENCY, DOUBLE, DATETIME, BOOLEAN; name columns sort with the NAME collation.

-- The last client number given out; the next client gets it plus one.
CREATE TABLE IF NOT EXISTS USys_tblNoAssure (
    Rec_Id           INTEGER NOT NULL PRIMARY KEY,
    DernierNo_Assure INTEGER NOT NULL DEFAULT 0
);
INSERT OR IGNORE INTO USys_tblNoAssure (Rec_Id, DernierNo_Assure) VALUES (1111, 1000);

CREATE TABLE IF NOT EXISTS tblRepresentant (
    Re_NoRep         INTEGER PRIMARY KEY AUTOINCREMENT,
    Re_Nom           TEXT(50) COLLATE NAME,
    Re_Prenom        TEXT(50) COLLATE NAME,
    Re_Adresse       TEXT(50),
    Re_Ville         TEXT(50),
    Re_Province      TEXT(50),
    Re_CdPostal      TEXT(7),
    Re_Notel         TEXT(30),
    Re_Code          TEXT(6),
    Re_DtCree        DATETIME,
    Re_DtDerniereMaj DATETIME
);
CREATE INDEX IF NOT EXISTS idxRepresentant_Nom ON tblRepresentant (Re_Nom, Re_Prenom);
-- The official representative, to whom clients belong until they have their own.
INSERT OR IGNORE INTO tblRepresentant (Re_NoRep, Re_Nom, Re_Prenom, Re_Province, Re_Code, Re_DtCree, Re_DtDerniereMaj)
VALUES (1, 'Représentant', 'Officiel', 'Québec', '000000', '2015-01-01 00:00:00', '2015-01-01 00:00:00');

CREATE TABLE IF NOT EXISTS tblAssureBase (
    As_NoAssure      INTEGER NOT NULL PRIMARY KEY,
    As_Nom           TEXT(50) COLLATE NAME,
    As_Prenom        TEXT(50) COLLATE NAME,
    As_Adresse       TEXT(50),
    As_Ville         TEXT(50),
    As_Province      TEXT(50),
    As_CdPostal      TEXT(7),
    As_Notel         TEXT(30),
    As_NoRep         INTEGER,
    As_DtNais        DATETIME,
    As_Sexe          TEXT(1),
    As_Fumeur        TEXT(3),
    As_NbProduits    SMALLINT DEFAULT 0,
    As_DtCree        DATETIME,
    As_DtDerniereMaj DATETIME
);
CREATE INDEX IF NOT EXISTS idxAssureBase_Nom ON tblAssureBase (As_Nom, As_Prenom);

-- The Velmora submission of a client: one row per client, under the number of a saved client.
-- The premiums are a record of what was shown at the save; reading the row back prices it again.
CREATE TABLE IF NOT EXISTS tblAssureVelmora (
    Velm_NoAssure               INTEGER NOT NULL PRIMARY KEY,
    Velm_DtCree                 DATETIME,
    Velm_Age                    SMALLINT,
    Velm_Sexe                   TEXT(1),
    Velm_Fumeur                 TEXT(3),
    Velm_Cd_MalGrave            TEXT(5),
    Velm_Mt_MalGrave            CURRENCY,
    Velm_Cd_Paiement            TEXT(5),
    Velm_Mal_Grave_MtPrime_Ann  CURRENCY,
    Velm_Mal_Grave_MtPrime_Mens CURRENCY,
    Velm_b_Ass_Vie              BOOLEAN NOT NULL DEFAULT 0,
    Velm_Ass_Vie_MtPrime_Ann    CURRENCY,
    Velm_Ass_Vie_MtPrime_Mens   CURRENCY,
    Velm_b_RP_Deces             BOOLEAN NOT NULL DEFAULT 0,
    Velm_RP_Deces_MtPrime_Ann   CURRENCY,
    Velm_RP_Deces_MtPrime_Mens  CURRENCY,
    Velm_b_ExoPrimes            BOOLEAN NOT NULL DEFAULT 0,
    Velm_ExoPrimes_MtPrime_Ann  CURRENCY,
    Velm_ExoPrimes_MtPrime_Mens CURRENCY,
    Velm_b_Rabais               BOOLEAN NOT NULL DEFAULT 0,
    Velm_Rabais_Programme       TEXT(20) DEFAULT '',
    Velm_bPreneur               BOOLEAN NOT NULL DEFAULT 0,
    Velm_b_Pr_Cie               BOOLEAN NOT NULL DEFAULT 0,
    Velm_PrNom                  TEXT(50) DEFAULT '',
    Velm_PrDtNais               DATETIME,
    Velm_PrAge                  SMALLINT,
    Velm_DtDerniereMaj          DATETIME
);

-- The Kestal 2000 - T100 submission of a client: one row per client, under the number of a saved
-- client. The premiums are a record of what was shown at the save; reading the row back prices it
-- again. The owner columns are written whether there is an owner or not.
CREATE TABLE IF NOT EXISTS tblAssureT100 (
    T100_NoAssure       INTEGER NOT NULL PRIMARY KEY,
    T100_DtCree         DATETIME,
    T100_Age            SMALLINT,
    T100_Sexe           TEXT(1),
    T100_Fumeur         TEXT(3),
    T100_MtBase         CURRENCY,
    T100_MtBase_PrimeA  CURRENCY,
    T100_MtBase_PrimeM  CURRENCY,
    T100_bGarEPP        BOOLEAN NOT NULL DEFAULT 0,
    T100_MtEPP_PrimeA   CURRENCY,
    T100_MtEPP_PrimeM   CURRENCY,
    T100_bGarEPA        BOOLEAN NOT NULL DEFAULT 0,
    T100_MtEPA_PrimeA   CURRENCY,
    T100_MtEPA_PrimeM   CURRENCY,
    T100_bGarEPP25      BOOLEAN NOT NULL DEFAULT 0,
    T100_MtEPP25_PrimeA CURRENCY,
    T100_MtEPP25_PrimeM CURRENCY,
    T100_bGarDIMTI      BOOLEAN NOT NULL DEFAULT 0,
    T100_MtGarDIMTI     CURRENCY,
    T100_MtDIMTI_PrimeA CURRENCY,
    T100_MtDIMTI_PrimeM CURRENCY,
    T100_bGarDID        BOOLEAN NOT NULL DEFAULT 0,
    T100_MtGarDID       CURRENCY,
    T100_MtDID_PrimeA   CURRENCY,
    T100_MtDID_PrimeM   CURRENCY,
    T100_bGarRIP        BOOLEAN NOT NULL DEFAULT 0,
    T100_DureeGarRIP    SMALLINT,
    T100_MtRIP_PrimeA   CURRENCY,
    T100_MtRIP_PrimeM   CURRENCY,
    T100_bGarGA         BOOLEAN NOT NULL DEFAULT 0,
    T100_MtGarGA        CURRENCY,
    T100_MtGA_PrimeA    CURRENCY,
    T100_MtGA_PrimeM    CURRENCY,
    T100_bGarAE         BOOLEAN NOT NULL DEFAULT 0,
    T100_MtGarAE        CURRENCY,
    T100_MtAE_PrimeA    CURRENCY,
    T100_MtAE_PrimeM    CURRENCY,
    T100_bPreneur       BOOLEAN NOT NULL DEFAULT 0,
    T100_PrNom          TEXT(50) DEFAULT '',
    T100_PrPrenom       TEXT(50) DEFAULT '',
    T100_PrDtNais       DATETIME,
    T100_PrAge          SMALLINT,
    T100_PrSexe         TEXT(1),
    T100_PrFumeur       TEXT(3),
    T100_DtDerniereMaj  DATETIME
);

-- Corvantique: the one submission of a client, the columns in the order they are written.
-- The term-to-100 columns are no longer offered and always hold 0.
CREATE TABLE IF NOT EXISTS tblAssureCorvantique (
    Corv_NoAssure                          INTEGER NOT NULL PRIMARY KEY,
    Corv_DtCree                            DATETIME,
    Corv_Age                               SMALLINT,
    Corv_Sexe                              TEXT(1),
    Corv_Fumeur                            TEXT(3),
    Corv_Classe                            TEXT(2),
    Corv_MtSalaire                         CURRENCY,
    Corv_b_CSST                            BOOLEAN NOT NULL DEFAULT 0,
    Corv_b_PAC                             BOOLEAN NOT NULL DEFAULT 0,
    Corv_Nb_PAC                            SMALLINT,
    Corv_b_Conj                            BOOLEAN NOT NULL DEFAULT 0,
    Corv_Conj_Nom                          TEXT(50) COLLATE NAME,
    Corv_Conj_Prenom                       TEXT(50) COLLATE NAME,
    Corv_Conj_Sexe                         TEXT(1),
    Corv_Conj_Fumeur                       TEXT(3),
    Corv_Conj_DtNais                       DATETIME,
    Corv_Conj_Age                          SMALLINT,
    Corv_b_VIE_T1                          BOOLEAN NOT NULL DEFAULT 0,
    Corv_VIE_T1_MtIndem                    CURRENCY,
    Corv_VIE_T1_MtPrime_Ann                CURRENCY,
    Corv_VIE_T1_MtPrime_Mens               CURRENCY,
    Corv_VIE_T1_MtBAGA                     CURRENCY,
    Corv_VIE_T1_MtBAGA_Prime_Ann           CURRENCY,
    Corv_VIE_T1_MtBAGA_Prime_Mens          CURRENCY,
    Corv_b_VIE_T100                        BOOLEAN NOT NULL DEFAULT 0,
    Corv_VIE_T100_MtIndem                  SMALLINT,
    Corv_VIE_T100_MtPrime_Ann              SMALLINT,
    Corv_VIE_T100_MtPrime_Mens             SMALLINT,
    Corv_VIE_T100_MtBAGA                   SMALLINT,
    Corv_VIE_T100_MtBAGA_Prime_Ann         SMALLINT,
    Corv_VIE_T100_MtBAGA_Prime_Mens        SMALLINT,
    Corv_b_VIE_MMA                         BOOLEAN NOT NULL DEFAULT 0,
    Corv_VIE_MMA_MtIndem                   CURRENCY,
    Corv_VIE_MMA_MtPrime_Ann               CURRENCY,
    Corv_VIE_MMA_MtPrime_Mens              CURRENCY,
    Corv_b_VIE_Conj_T1                     BOOLEAN NOT NULL DEFAULT 0,
    Corv_VIE_Conj_T1_MtIndem               CURRENCY,
    Corv_VIE_Conj_T1_MtPrime_Ann           CURRENCY,
    Corv_VIE_Conj_T1_MtPrime_Mens          CURRENCY,
    Corv_VIE_Conj_MMA_MtIndem              CURRENCY,
    Corv_VIE_Conj_MMA_MtPrime_Ann          CURRENCY,
    Corv_VIE_Conj_MMA_MtPrime_Mens         CURRENCY,
    Corv_b_VIE_Conj_T100                   BOOLEAN NOT NULL DEFAULT 0,
    Corv_VIE_Conj_T100_MtIndem             SMALLINT,
    Corv_VIE_Conj_T100_MtPrime_Ann         SMALLINT,
    Corv_VIE_Conj_T100_MtPrime_Mens        SMALLINT,
    Corv_b_VIE_PAC                         BOOLEAN NOT NULL DEFAULT 0,
    Corv_VIE_PAC_MtPrime_Ann               CURRENCY,
    Corv_VIE_PAC_MtPrime_Mens              CURRENCY,
    Corv_b_INVAL_1_Base                    BOOLEAN NOT NULL DEFAULT 0,
    Corv_INVAL_1_NbDuree                   SMALLINT,
    Corv_INVAL_1_NbCarence                 SMALLINT,
    Corv_INVAL_1_NbOccPropre               SMALLINT,
    Corv_INVAL_1_MtIndem                   CURRENCY,
    Corv_INVAL_1_MtPrime_Ann               CURRENCY,
    Corv_INVAL_1_MtPrime_Mens              CURRENCY,
    Corv_b_INVAL_1_InvalPartiel            BOOLEAN NOT NULL DEFAULT 0,
    Corv_INVAL_1_InvalPartiel_MtPrime_Ann  CURRENCY,
    Corv_INVAL_1_InvalPartiel_MtPrime_Mens CURRENCY,
    Corv_b_INVAL_1_Indexation              BOOLEAN NOT NULL DEFAULT 0,
    Corv_INVAL_1_Index_CdIndex             TEXT(4),
    Corv_INVAL_1_Index_MtPrime_Ann         CURRENCY,
    Corv_INVAL_1_Index_MtPrime_Mens        CURRENCY,
    Corv_b_INVAL_1_BAGA                    BOOLEAN NOT NULL DEFAULT 0,
    Corv_INVAL_1_BAGA_MtIndem              CURRENCY,
    Corv_INVAL_1_BAGA_MtPrime_Ann          CURRENCY,
    Corv_INVAL_1_BAGA_MtPrime_Mens         CURRENCY,
    Corv_b_INVAL_2_Base                    BOOLEAN NOT NULL DEFAULT 0,
    Corv_INVAL_2_NbDuree                   SMALLINT,
    Corv_INVAL_2_NbCarence                 SMALLINT,
    Corv_INVAL_2_NbOccPropre               SMALLINT,
    Corv_INVAL_2_MtIndem                   CURRENCY,
    Corv_INVAL_2_MtPrime_Ann               CURRENCY,
    Corv_INVAL_2_MtPrime_Mens              CURRENCY,
    Corv_b_INVAL_2_InvalPartiel            BOOLEAN NOT NULL DEFAULT 0,
    Corv_INVAL_2_InvalPartiel_MtPrime_Ann  CURRENCY,
    Corv_INVAL_2_InvalPartiel_MtPrime_Mens CURRENCY,
    Corv_b_INVAL_2_Indexation              BOOLEAN NOT NULL DEFAULT 0,
    Corv_INVAL_2_Index_CdIndex             TEXT(4),
    Corv_INVAL_2_Index_MtPrime_Ann         CURRENCY,
    Corv_INVAL_2_Index_MtPrime_Mens        CURRENCY,
    Corv_b_INVAL_2_BAGA                    BOOLEAN NOT NULL DEFAULT 0,
    Corv_INVAL_2_BAGA_MtIndem              TEXT(20),
    Corv_INVAL_2_BAGA_MtPrime_Ann          CURRENCY,
    Corv_INVAL_2_BAGA_MtPrime_Mens         CURRENCY,
    Corv_b_INVAL_FGE                       BOOLEAN NOT NULL DEFAULT 0,
    Corv_INVAL_FGE_MtIndem                 CURRENCY,
    Corv_INVAL_FGE_MtPrime_Ann             CURRENCY,
    Corv_INVAL_FGE_MtPrime_Mens            CURRENCY,
    Corv_b_MAL_Base                        BOOLEAN NOT NULL DEFAULT 0,
    Corv_MAL_CdProtect                     TEXT(1),
    Corv_b_MAL_Medicament                  BOOLEAN NOT NULL DEFAULT 0,
    Corv_MAL_Base_MtPrime_Ann              CURRENCY,
    Corv_MAL_Base_MtPrime_Mens             CURRENCY,
    Corv_b_MAL_Dentaire                    BOOLEAN NOT NULL DEFAULT 0,
    Corv_MAL_Dentaire_MtPrime_Ann          CURRENCY,
    Corv_MAL_Dentaire_MtPrime_Mens         CURRENCY,
    Corv_b_MAL_Redoute                     BOOLEAN NOT NULL DEFAULT 0,
    Corv_MAL_Redoute_MtIndem               CURRENCY,
    Corv_MAL_Redoute_MtPrime_Ann           CURRENCY,
    Corv_MAL_Redoute_MtPrime_Mens          CURRENCY,
    Corv_DtDerniereMaj                     DATETIME
);

-- Submissions of products no longer offered: nothing writes or reads them any more, but a client's
-- deletion still clears them, so only their key is kept.
CREATE TABLE IF NOT EXISTS tblAssureZentaro (
    Zent_NoAssure INTEGER NOT NULL PRIMARY KEY
);
CREATE TABLE IF NOT EXISTS tblAssureDaviro (
    Davr_NoAssure INTEGER NOT NULL PRIMARY KEY
);
CREATE TABLE IF NOT EXISTS tblAssureOrbelis (
    Orbl_NoAssure INTEGER NOT NULL PRIMARY KEY
);
