-- Report database: the tables through which the illustrations receive their rows.
-- The program only reads their layout and adds rows in memory; it never saves rows here.
-- The build makes it anew from this file whenever the file changes.
PRAGMA user_version = 1;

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
