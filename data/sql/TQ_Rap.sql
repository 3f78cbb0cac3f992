-- Report database: the tables through which the illustrations receive their rows.
-- The program only reads their layout and adds rows in memory; it never saves rows here.
-- The build makes it anew from this file whenever the file changes.
PRAGMA user_version = 7;

-- Velmora: requirement rows of the illustration (one per requirement found for the insured).
-- The program selects the sequence 1212, which no row carries, to get an empty set to add to.
CREATE TABLE tbl_Rap_Velmora_Exigence_codes (
    RapVelmExig_NoRec        INTEGER PRIMARY KEY AUTOINCREMENT,
    RapVelmExig_NoSeq        SMALLINT,
    RapVelmExig_CdExigence   TEXT(30),
    RapVelmoraExigTxt_Texte  TEXT(255),
    RapVelmExig_TraceMontant CURRENCY,
    RapVelmExig_TraceNbAge   SMALLINT
);

-- The header row every illustration receives first: the client and his representative, then the
-- columns of the product illustrated. The program selects the client number -911, which no row
-- carries, to get an empty set to add the row to. A "first name last name" column holds two names
-- of 50 characters, the most the screens and the saved submissions take, and the blank between.
CREATE TABLE tbl_Rap_Assure_Repres (
    Rap_NoRec            INTEGER PRIMARY KEY AUTOINCREMENT,
    As_NoAssure          INTEGER,
    As_Nom               TEXT(50),
    As_Prenom            TEXT(50),
    As_Prenom_Nom        TEXT(101),
    As_Adresse           TEXT(50),
    As_Ville             TEXT(50),
    As_Province          TEXT(50),
    As_CdPostal          TEXT(7),
    As_Notel             TEXT(30),
    As_NoRep             INTEGER,
    As_DtNais            DATETIME,
    As_Sexe              TEXT(1),
    As_Fumeur            TEXT(3),
    Zent_NoAssure        INTEGER,
    Zent_Age             SMALLINT,
    As_NbProduits        SMALLINT,
    As_DtCree            DATETIME,
    As_DtDerniereMaj     DATETIME,
    Re_NoRep             INTEGER,
    Re_Nom               TEXT(50),
    Re_Prenom            TEXT(50),
    Re_Prenom_Nom        TEXT(101),
    Re_Adresse           TEXT(50),
    Re_Ville             TEXT(50),
    Re_Province          TEXT(50),
    Re_CdPostal          TEXT(7),
    RE_Notel             TEXT(30),
    Re_DtCree            DATETIME,
    RE_DtDerniereMaj     DATETIME,
    T100_NoAssure        INTEGER,
    T100_Age             SMALLINT,
    T100_PrNom           TEXT(50),
    T100_PrDtNais        DATETIME,
    T100_PrAge           TEXT(50),
    T100_PrSexe          TEXT(10),
    T100_PrFumeur        TEXT(3),
    T100_Exigence        TEXT(250),
    Davr_NoAssure        INTEGER,
    Davr_Age             SMALLINT,
    Davr_Message         TEXT(250),
    Orbl_NoAssure        INTEGER,
    Orbl_Age             SMALLINT,
    Orbl_Classe          TEXT(2),
    Orbl_Salaire         CURRENCY,
    Orbl_AssEmploi       TEXT(3),
    Orbl_TotPrimeM_ProgA CURRENCY,
    Orbl_TotPrimeA_ProgA CURRENCY,
    Orbl_TotPrimeM_ProgB CURRENCY,
    Orbl_TotPrimeA_ProgB CURRENCY,
    Orbl_TotPrimeM_ProgC CURRENCY,
    Orbl_TotPrimeA_ProgC CURRENCY,
    Orbl_PrimeM_Total    CURRENCY,
    Orbl_PrimeA_Total    CURRENCY,
    Orbl_Exigence        TEXT(250),
    Corv_NoAssure        INTEGER,
    Corv_Classe          TEXT(2),
    Corv_Salaire         CURRENCY,
    Corv_Age             SMALLINT,
    Corv_CSST            TEXT(3),
    Corv_Prenom_Nom_Conj TEXT(101),
    Corv_DtNais_Conj     DATETIME,
    Corv_Sexe_Conj       TEXT(1),
    Corv_Age_Conj        SMALLINT,
    Corv_Fumeur_Conj     TEXT(3),
    Corv_Exigence        TEXT(250),
    Corv_Exigence_Conj   TEXT(250),
    Corv_Nbr_PAC         SMALLINT,
    Corv_Message         TEXT(250),
    Velm_NoAssure        INTEGER,
    Velm_Age             SMALLINT,
    Velm_PrNom           TEXT(50),
    Velm_PrDtNais        DATETIME,
    Velm_PrAge           TEXT(50),
    Velm_Exigence        TEXT(250),
    Velm_lblFumeur       TEXT(10),
    Velm_Montant         CURRENCY,
    Velm_lblPreneur      TEXT(15),
    Velm_lblRabais       TEXT(250),
    Velm_Desc_Exigence_1 TEXT(250),
    Velm_Desc_Exigence_2 TEXT(250),
    Velm_Desc_Exigence_3 TEXT(250),
    Velm_Desc_Exigence_4 TEXT(250),
    Velm_Desc_Exigence_5 TEXT(250),
    Velm_Desc_Exigence_6 TEXT(250)
);

-- Velmora: the premium-refund table of the illustration, one row per policy year shown.
-- The program selects the client number -911, which no row carries, to get an empty set to add to.
CREATE TABLE tbl_Rap_Velm_Tableau_Remb_Primes (
    RPT_NoRec                      INTEGER PRIMARY KEY AUTOINCREMENT,
    RPT_NoAssure                   INTEGER,
    RPT_NbAnneeAss                 SMALLINT,
    RPT_NbAgeAtteint               SMALLINT,
    RPT_MtPrimes_Ann               CURRENCY,
    RPT_MtPrimes_Ann_Cumul         CURRENCY,
    RPT_Mt_Assure_MalGraves        CURRENCY,
    RPT_Mt_Remb_Primes_Progressif  CURRENCY,
    RPT_Mt_Remb_Primes_Au_Deces    CURRENCY,
    RPT_Mt_Capital_Assure_Au_Deces CURRENCY,
    RPT_TRace_Cd_Paiement          TEXT(5),
    RPT_Trace_Taux_Remboursement   CURRENCY,
    RPT_Trace_bGar_Ass_Vie         BOOLEAN,
    RPT_Trace_bGar_Remb_PD         BOOLEAN,
    RPT_Dt_Creation                DATETIME
);

-- Velmora: the title of each coverage the illustration lists, 1 to 7 in French, 11 to 17 in
-- English, in the same order: the three illness options, the three riders, the fees.
CREATE TABLE tbl_Rap_Velm_Garanties_Main (
    Rpt_NoSeqGarantie SMALLINT NOT NULL PRIMARY KEY,
    Rpt_Titre         TEXT(75)
);
INSERT INTO tbl_Rap_Velm_Garanties_Main (Rpt_NoSeqGarantie, Rpt_Titre) VALUES
    (1, 'Assurance maladies graves - 4 maladies'),
    (2, 'Assurance maladies graves - 24 maladies'),
    (3, 'Assurance maladies graves - 25 maladies'),
    (4, 'Avenant d''assurance vie'),
    (5, 'Avenant de remboursement des primes au décès'),
    (6, 'Avenant d''exonération des primes'),
    (7, 'Frais administratifs'),
    (11, 'Critical illness insurance - 4 illnesses'),
    (12, 'Critical illness insurance - 24 illnesses'),
    (13, 'Critical illness insurance - 25 illnesses'),
    (14, 'Life insurance rider'),
    (15, 'Refund of premiums on death rider'),
    (16, 'Premium waiver rider'),
    (17, 'Policy fees');

-- Velmora: the coverage rows of one illustration (the illness coverage, the riders chosen, the
-- fees). The program selects the client number -911, which no row carries.
CREATE TABLE tbl_Rap_Velm_Garanties_UnAssure (
    Rpt_NoRec          INTEGER PRIMARY KEY AUTOINCREMENT,
    Rpt_NoSeqGarantie  SMALLINT,
    Rpt_NoAssure       INTEGER,
    Rpt_bSelect        BOOLEAN,
    Rpt_Titre          TEXT(75),
    Rpt_TxtMontant     CURRENCY,
    Rpt_MtPrime_M      CURRENCY,
    Rpt_MtPrime_A      CURRENCY,
    Rpt_OptionPaiement TEXT(75)
);

-- Velmora: the comparison of options, one row: the monthly total of each illness option (4, 24,
-- 25 illnesses), payment option (for life, to age 65, 20 years) and rider variant (illness
-- alone, with the refund rider, with the life rider), as printed; then the note under the table.
CREATE TABLE tbl_Rap_Velm_Comparatif (
    Rpt_NoRec         INTEGER PRIMARY KEY AUTOINCREMENT,
    Rpt_Mt_4_Vie_Mal  TEXT(10),
    Rpt_Mt_4_Vie_Remb TEXT(10),
    Rpt_Mt_4_Vie_Vie  TEXT(10),
    Rpt_Mt_4_65_Mal   TEXT(10),
    Rpt_Mt_4_65_Remb  TEXT(10),
    Rpt_Mt_4_65_Vie   TEXT(10),
    Rpt_Mt_4_20_Mal   TEXT(10),
    Rpt_Mt_4_20_Remb  TEXT(10),
    Rpt_Mt_4_20_Vie   TEXT(10),
    Rpt_Mt_24_Vie_Mal  TEXT(10),
    Rpt_Mt_24_Vie_Remb TEXT(10),
    Rpt_Mt_24_Vie_Vie  TEXT(10),
    Rpt_Mt_24_65_Mal   TEXT(10),
    Rpt_Mt_24_65_Remb  TEXT(10),
    Rpt_Mt_24_65_Vie   TEXT(10),
    Rpt_Mt_24_20_Mal   TEXT(10),
    Rpt_Mt_24_20_Remb  TEXT(10),
    Rpt_Mt_24_20_Vie   TEXT(10),
    Rpt_Mt_25_Vie_Mal  TEXT(10),
    Rpt_Mt_25_Vie_Remb TEXT(10),
    Rpt_Mt_25_Vie_Vie  TEXT(10),
    Rpt_Mt_25_65_Mal   TEXT(10),
    Rpt_Mt_25_65_Remb  TEXT(10),
    Rpt_Mt_25_65_Vie   TEXT(10),
    Rpt_Mt_25_20_Mal   TEXT(10),
    Rpt_Mt_25_20_Remb  TEXT(10),
    Rpt_Mt_25_20_Vie   TEXT(10),
    Rpt_TxtComparatif  TEXT,
    Rpt_NoAssure       INTEGER
);

-- Velmora: pages of the French illustration that a representative may choose; the form opens it
-- and writes nothing to it.
CREATE TABLE tbl_Rap_Velm_Page_Selection (
    Rpt_NoPage   SMALLINT NOT NULL PRIMARY KEY,
    Rpt_Titre    TEXT(75),
    Rpt_bSelect  BOOLEAN
);

-- Kestal 2000 - T100: the title, code and summary of each coverage the illustration can list,
-- by coverage code (0 the base coverage, then the riders by the index of their box; no 8).
CREATE TABLE tbl_Rap_T100_Garanties_Main (
    Rpt_NoSeqGarantie SMALLINT NOT NULL PRIMARY KEY,
    Rpt_TitreGarantie TEXT(75),
    Rpt_CodeGarantie  TEXT(25),
    Rpt_Texte_Resume  MEMO
);
INSERT INTO tbl_Rap_T100_Garanties_Main (Rpt_NoSeqGarantie, Rpt_TitreGarantie, Rpt_CodeGarantie, Rpt_Texte_Resume) VALUES
    (0, 'Assurance temporaire 100 ans', 'T100',
     'Capital payable au décès de l''assuré, à primes nivelées payables jusqu''à l''âge de 100 ans.'),
    (1, 'Exonération des primes du preneur', 'E.P.P.',
     'Exonère du paiement des primes de la police dans les situations touchant le preneur que prévoit le contrat.'),
    (2, 'Exonération des primes de l''assuré', 'E.P.A.',
     'Exonère du paiement des primes de la police dans les situations touchant l''assuré que prévoit le contrat.'),
    (3, 'Exonération des primes décès et invalidité du preneur', 'E.P.P. 25',
     'Exonère du paiement des primes en cas de décès ou d''invalidité du preneur, selon les conditions du contrat.'),
    (4, 'Décès accidentel et mutilation', 'D.I.M.T.I.',
     'Protection additionnelle en cas de décès accidentel ou de mutilation de l''assuré, pour le montant choisi.'),
    (5, 'Décès accidentel et mutilation double', 'D.I.D.',
     'Protection en cas de décès accidentel ou de mutilation de l''assuré, dans sa forme double, pour le montant choisi.'),
    (6, 'Remboursement intégral des primes', 'R.I.P.',
     'Remboursement des primes payées, selon la durée choisie et les conditions du contrat.'),
    (7, 'Garantie d''assurabilité', 'G.A.',
     'Permet à l''assuré de souscrire plus tard de l''assurance supplémentaire sans preuve d''assurabilité, pour le montant choisi.'),
    (9, 'Assurance des enfants', 'A.E.',
     'Assure les enfants de l''assuré pour le montant choisi, selon les conditions du contrat.');

-- Kestal 2000 - T100: the coverage rows of one illustration. The program selects the client number
-- -911, which no row carries, to get an empty set to add to.
CREATE TABLE tbl_Rap_T100_Garanties_UnAssure (
    Rpt_NoSeqGarantie     SMALLINT,
    Rpt_NoAssure          INTEGER,
    Rpt_bSelect           BOOLEAN,
    Rpt_TxMontantGarantie TEXT(50),
    Rpt_MtPrime_A         CURRENCY,
    Rpt_MtPrime_M         CURRENCY,
    Rpt_TitreGarantie     TEXT(75),
    Rpt_CodeGarantie      TEXT(25),
    Rpt_Texte_Resume      MEMO,
    Rpt_NoRec             INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Kestal 2000 - T100: the cash and reduced paid-up values of one illustration, one row per year of
-- insurance. The program selects the year 10000, which no row carries.
CREATE TABLE tbl_Rap_T100_ValRachat_UnAssure (
    Rpt_NbAgeAtteint     SMALLINT,
    Rpt_NbAnneeAss       SMALLINT,
    Rpt_Txt_MtValRachat  TEXT(50),
    Rpt_Txt_MtAssLiberee TEXT(50),
    Rpt_NoRec            INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Corvantique: the master texts of the 23 coverage lines, the coverage rows of one illustration
-- and its cash values. The program selects -911 and the year 10000, which no row carries, to get
-- empty sets to add to.
CREATE TABLE tbl_Rap_CORV_Garanties_Main (
    Rpt_NoSeqGarantie       SMALLINT NOT NULL PRIMARY KEY,
    Rpt_CodeGarantie        TEXT(25),
    Rpt_TitreGarantie       TEXT(115),
    Rpt_TitreGarantie_Ligne TEXT(115),
    Rpt_Texte_Memo          MEMO
);
INSERT INTO tbl_Rap_CORV_Garanties_Main (Rpt_NoSeqGarantie, Rpt_CodeGarantie, Rpt_TitreGarantie, Rpt_TitreGarantie_Ligne, Rpt_Texte_Memo) VALUES
    (1, 'T1', 'Assurance vie temporaire 1 an (T1)', 'Assurance vie temporaire 1 an (T1) de l''assuré',
     'Au décès de l''assuré, pendant que la protection est en vigueur, Ardenix Assurance verse le montant d''assurance au bénéficiaire désigné. Cette assurance temporaire d''un an se renouvelle selon les conditions du contrat. C''est la garantie de base de Corvantique : toutes les autres garanties s''y ajoutent.'),
    (2, 'BAGA T1', 'Option d''assurabilité – T1', 'Option d''assurabilité (BAGA) de l''assurance vie T1 de l''assuré',
     'Cette option donne à l''assuré le droit d''acheter plus tard de l''assurance vie additionnelle sans avoir à fournir de nouvelle preuve d''assurabilité, aux dates et aux conditions prévues au contrat. Le montant indiqué est celui de l''assurance additionnelle que l''assuré pourra acheter.'),
    (3, 'T100', 'Assurance vie temporaire 100 ans (T100)', 'Assurance vie temporaire 100 ans (T100) de l''assuré',
     'Au décès de l''assuré, Ardenix Assurance verse le montant d''assurance au bénéficiaire désigné. Les primes sont nivelées et payables jusqu''à l''âge de 100 ans. Le contrat prévoit des valeurs de rachat et une assurance libérée réduite garanties, présentées dans le tableau des valeurs de la présente illustration.'),
    (4, 'BAGA T100', 'Option d''assurabilité – T100', 'Option d''assurabilité (BAGA) de l''assurance vie T100 de l''assuré',
     'Cette option donne à l''assuré le droit d''acheter plus tard de l''assurance vie T100 additionnelle sans avoir à fournir de nouvelle preuve d''assurabilité, aux dates et aux conditions prévues au contrat. Le montant indiqué est celui de l''assurance additionnelle que l''assuré pourra acheter.'),
    (5, 'MMA', 'Mort ou mutilation accidentelle (MMA)', 'Mort ou mutilation accidentelle (MMA) de l''assuré',
     'Cette garantie verse une prestation si l''assuré décède des suites d''un accident, ou s''il subit à la suite d''un accident une mutilation couverte, comme la perte d''un membre ou de la vue. La prestation s''ajoute à l''assurance vie et s''établit selon le barème et les conditions du contrat.'),
    (6, 'T1 CONJ', 'Assurance vie T1 – conjoint', 'Assurance vie temporaire 1 an (T1) du conjoint',
     'Le conjoint de l''assuré a sa propre assurance vie temporaire d''un an : à son décès, pendant que la protection est en vigueur, Ardenix Assurance verse le montant d''assurance au bénéficiaire désigné. La protection se renouvelle selon les conditions du contrat.'),
    (7, 'MMA CONJ', 'Mort ou mutilation accidentelle – conjoint', 'Mort ou mutilation accidentelle (MMA) du conjoint',
     'Cette garantie verse une prestation si le conjoint décède des suites d''un accident, ou s''il subit à la suite d''un accident une mutilation couverte, comme la perte d''un membre ou de la vue. La prestation s''ajoute à l''assurance vie du conjoint et s''établit selon le barème et les conditions du contrat.'),
    (8, 'T100 CONJ', 'Assurance vie T100 – conjoint', 'Assurance vie temporaire 100 ans (T100) du conjoint',
     'Au décès du conjoint, Ardenix Assurance verse le montant d''assurance au bénéficiaire désigné. Les primes sont nivelées et payables jusqu''à ce que le conjoint atteigne l''âge de 100 ans, selon les conditions du contrat.'),
    (9, 'PAC', 'Assurance des personnes à charge', 'Assurance vie et MMA des enfants à charge',
     'Cette garantie protège les enfants à charge de l''assuré en cas de décès et de mort ou mutilation accidentelle, pour le montant fixe prévu au contrat. Une seule garantie couvre tous les enfants à charge, quel que soit leur nombre, selon les conditions du contrat.'),
    (10, 'INV 1', 'Invalidité – palier 1', 'Assurance invalidité – indemnité mensuelle, palier 1',
     'L''assurance invalidité verse à l''assuré une indemnité mensuelle lorsqu''une maladie ou un accident l''empêche de travailler, une fois le délai de carence écoulé et pendant la durée des prestations indiquée. Pendant la période d''occupation propre, l''assuré est reconnu invalide s''il ne peut exercer les tâches de sa propre profession. Les définitions, exclusions et limites sont celles du contrat.'),
    (11, 'PART 1', 'Invalidité partielle – palier 1', 'Complément d''invalidité partielle – palier 1',
     'Cet avenant étend la protection du palier 1 à l''invalidité partielle : lorsque l''assuré peut reprendre une partie de ses tâches ou travailler à temps partiel, une partie de l''indemnité mensuelle du palier lui est versée, selon les conditions du contrat. L''avenant n''a pas de montant propre : il s''applique à l''indemnité du palier 1.'),
    (12, 'INDEX 1 FIXE', 'Protection contre l''inflation – palier 1', 'Protection contre l''inflation – palier 1 (indexation fixe)',
     'Cet avenant indexe l''indemnité mensuelle du palier 1 afin qu''elle conserve sa valeur au fil des années. Selon cette formule, l''indemnité augmente chaque année selon un taux fixe, pendant la période indiquée, selon les conditions du contrat.'),
    (13, 'INDEX 1 IPC', 'Protection contre l''inflation – palier 1', 'Protection contre l''inflation – palier 1 (indexation selon l''IPC)',
     'Cet avenant indexe l''indemnité mensuelle du palier 1 afin qu''elle conserve sa valeur au fil des années. Selon cette formule, l''indemnité suit chaque année l''indice des prix à la consommation (IPC), entre le minimum et le maximum indiqués, selon les conditions du contrat.'),
    (14, 'ASSUR 1', 'Assurance additionnelle – palier 1', 'Droit d''achat d''assurance additionnelle (BAGA) – palier 1',
     'Cet avenant garantit à l''assuré le droit d''augmenter plus tard son indemnité mensuelle d''invalidité sans avoir à prouver de nouveau son assurabilité médicale, aux dates et aux conditions prévues au contrat, notamment la justification financière de la hausse. Le montant indiqué est l''indemnité mensuelle additionnelle que l''assuré pourra acheter.'),
    (15, 'INV 2', 'Invalidité – palier 2', 'Assurance invalidité – indemnité mensuelle, palier 2',
     'Le palier 2 s''ajoute au palier 1 et verse à l''assuré une indemnité mensuelle supplémentaire lorsqu''une maladie ou un accident l''empêche de travailler, une fois son propre délai de carence écoulé et pendant sa propre durée des prestations. Pendant la période d''occupation propre, l''assuré est reconnu invalide s''il ne peut exercer les tâches de sa propre profession. Les définitions, exclusions et limites sont celles du contrat.'),
    (16, 'PART 2', 'Invalidité partielle – palier 2', 'Complément d''invalidité partielle – palier 2',
     'Cet avenant étend la protection du palier 2 à l''invalidité partielle : lorsque l''assuré peut reprendre une partie de ses tâches ou travailler à temps partiel, une partie de l''indemnité mensuelle du palier lui est versée, selon les conditions du contrat. L''avenant n''a pas de montant propre : il s''applique à l''indemnité du palier 2.'),
    (17, 'INDEX 2 FIXE', 'Protection contre l''inflation – palier 2', 'Protection contre l''inflation – palier 2 (indexation fixe)',
     'Cet avenant indexe l''indemnité mensuelle du palier 2 afin qu''elle conserve sa valeur au fil des années. Selon cette formule, l''indemnité augmente chaque année selon un taux fixe, pendant la période indiquée, selon les conditions du contrat.'),
    (18, 'INDEX 2 IPC', 'Protection contre l''inflation – palier 2', 'Protection contre l''inflation – palier 2 (indexation selon l''IPC)',
     'Cet avenant indexe l''indemnité mensuelle du palier 2 afin qu''elle conserve sa valeur au fil des années. Selon cette formule, l''indemnité suit chaque année l''indice des prix à la consommation (IPC), entre le minimum et le maximum indiqués, selon les conditions du contrat.'),
    (19, 'ASSUR 2', 'Assurance additionnelle – palier 2', 'Droit d''achat d''assurance additionnelle (BAGA) – palier 2',
     'Cet avenant garantit à l''assuré le droit d''augmenter plus tard l''indemnité mensuelle de son palier 2 sans avoir à prouver de nouveau son assurabilité médicale, aux dates et aux conditions prévues au contrat, notamment la justification financière de la hausse. Le montant indiqué est l''indemnité mensuelle additionnelle que l''assuré pourra acheter.'),
    (20, 'FGE', 'Frais généraux d''entreprise', 'Assurance frais généraux d''entreprise (FGE)',
     'Pendant une invalidité de l''assuré, cette garantie rembourse les frais d''exploitation de son entreprise ou de son cabinet, comme le loyer, les services publics et le salaire des employés, jusqu''à concurrence du montant mensuel indiqué. Les frais admissibles et les conditions de versement sont ceux du contrat.'),
    (21, 'MAL', 'Assurance maladie', 'Assurance maladie (assurance voyage comprise)',
     'Cette garantie rembourse une partie des frais de soins de santé admissibles que le régime public ne couvre pas, pour l''assuré et, selon la protection choisie, pour son conjoint et ses enfants à charge. Elle comprend une assurance voyage pour les frais médicaux d''urgence engagés en voyage. Lorsqu''il est choisi, le complément d''assurance médicaments rembourse une partie du coût des médicaments admissibles. Les frais admissibles et les plafonds sont ceux du contrat.'),
    (22, 'DENT', 'Frais dentaires', 'Assurance frais dentaires',
     'Cette garantie rembourse une partie des frais de soins dentaires admissibles, comme les examens, les nettoyages et les obturations, selon les soins et les plafonds prévus au contrat. Elle s''ajoute à l''assurance maladie et suit la même protection : individuelle, monoparentale ou familiale.'),
    (23, 'MR', 'Maladies redoutées', 'Assurance maladies redoutées de l''assuré',
     'Cette garantie verse en un seul paiement le montant d''assurance indiqué lorsque l''assuré reçoit le diagnostic d''une maladie grave couverte, par exemple certains cancers, l''infarctus ou l''accident vasculaire cérébral, et qu''il remplit les conditions du contrat. L''assuré utilise cette somme à son gré. La liste des maladies couvertes et leurs définitions figurent au contrat.');

CREATE TABLE tbl_Rap_Corv_Garanties_UnAssure (
    Rpt_NoSeqGarantie       SMALLINT,
    Rpt_NoAssure            INTEGER,
    Rpt_bSelect             BOOLEAN NOT NULL DEFAULT 0,
    Rpt_CodeGarantie        TEXT(25),
    Rpt_TxtCarence          TEXT(50),
    Rpt_TxtDuree            TEXT(50),
    Rpt_Occup               TEXT(50),
    Rpt_Info                TEXT(50),
    Rpt_Medic               TEXT(50),
    Rpt_MtIndem             CURRENCY,
    Rpt_MtPrime_A           CURRENCY,
    Rpt_MtPrime_M           CURRENCY,
    Rpt_TitreGarantie       TEXT(115),
    Rpt_TitreGarantie_Ligne TEXT(115),
    Rpt_Texte_Memo          MEMO,
    Rpt_NoRec               INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tbl_Rap_CORV_ValRachat_UnAssure (
    Rpt_NbAgeAtteint     SMALLINT,
    Rpt_NbAnneeAss       SMALLINT,
    Rpt_Txt_MtValRachat  TEXT(50),
    Rpt_Txt_MtAssLiberee TEXT(50),
    Rpt_lblTitre         TEXT(80),
    Rpt_lblAge           TEXT(11),
    Rpt_lblAnAss         TEXT(17),
    Rpt_lblValRachat     TEXT(27),
    Rpt_AssLib           TEXT(50),
    Rpt_NoRec            INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Kestal 2000 - T100: what the illustration's subreports are designed on (the coverage rows, the
-- cash values); at run time they receive the form's rows instead.
CREATE VIEW qry_Rap_T100_Garanties_UnAssure AS
    SELECT Rpt_NoSeqGarantie, Rpt_NoAssure, Rpt_bSelect, Rpt_TxMontantGarantie, Rpt_MtPrime_A, Rpt_MtPrime_M,
           Rpt_TitreGarantie, Rpt_CodeGarantie, Rpt_Texte_Resume
    FROM tbl_Rap_T100_Garanties_UnAssure;
CREATE VIEW qry_Rap_T100_ValRachat_UnAssure AS
    SELECT Rpt_NbAgeAtteint, Rpt_NbAnneeAss, Rpt_Txt_MtValRachat, Rpt_Txt_MtAssLiberee
    FROM tbl_Rap_T100_ValRachat_UnAssure;
